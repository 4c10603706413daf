// The default places of the main window and the five tool windows on a screen: the main
// window at the top left, the card browser (or the story browser, in the same place) and
// the deck editor side by side under it, the card text and picture windows where they cover
// the least. Used at the first start (no saved position) and by the layout reset.
#pragma once

#include "widgets/uToolForm.h"

#include <QRect>

#include <array>

struct TWindowLayout {
    QRect Main;
    std::array<QRect, ToolWindowCount> Tools; // indexed by TToolWindow
};

// screen: the available area of the screen; main: the main window's size; sizes and
// minimums: each tool window's wanted and smallest size, indexed by TToolWindow. A window
// keeps its wanted size unless it does not fit; then it shrinks, never below its minimum.
TWindowLayout DesignedLayout(const QRect &screen, const QSize &main,
                             const std::array<QSize, ToolWindowCount> &sizes,
                             const std::array<QSize, ToolWindowCount> &minimums);
