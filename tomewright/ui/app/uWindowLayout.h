// The default places of the main window and the five tool windows on a screen, used at the
// first start (no saved position) and by the layout reset. Two arrangements, the first that
// fits the screen's available area without any window over another:
//
// - side by side (wide screens): the main window at the top left, the card browser and the
//   deck editor side by side under it down to the bottom, the card text window and the card
//   picture window one over the other in a column at the right edge;
// - in columns (smaller screens): the main window at the top left with the card text and
//   picture windows side by side under it, and right of them the card browser over the deck
//   editor, from the top of the screen to the bottom.
//
// The card browser and the deck editor take all the room their arrangement leaves (never less
// than their smallest size); the story browser takes the card browser's place, the one or the
// other being in use. The other windows keep their sizes. On a screen too small for either
// arrangement, the windows are placed in columns at their smallest, kept on the screen and,
// where they fit there, under the main window.
#pragma once

#include "widgets/uToolForm.h"

#include <QRect>

#include <array>

struct TWindowLayout {
    QRect Main;
    std::array<QRect, ToolWindowCount> Tools; // indexed by TToolWindow
    // Whether every window found a place of its own.
    bool Fits = false;
};

// screen: the available area of the screen; main: the main window's size; sizes: the room
// each tool window needs (used for the windows whose size the layout keeps: the card text
// and picture windows, the text window at its tallest); minimums: each tool window's smallest
// size. Sizes and minimums are indexed by TToolWindow.
TWindowLayout DesignedLayout(const QRect &screen, const QSize &main,
                             const std::array<QSize, ToolWindowCount> &sizes,
                             const std::array<QSize, ToolWindowCount> &minimums);
