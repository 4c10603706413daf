// The page bar of the browser and deck windows: a textured bar with one selector button per
// page and, to their right, a label for a count; and the framed text button they are made of.
#pragma once

#include <functional>
#include <span>

class QLabel;
class QWidget;
class TEZTexturePanel;
class TFlatButton;

// A framed text button of a window's bars and pages (page and panel selectors, commands):
// bold 12-pixel text, focus by tab and click.
TFlatButton *NewFramedButton(QWidget *parent, const char *name);

struct TPageBar {
    TEZTexturePanel *Panel = nullptr;
    QLabel *Count = nullptr;
};

// Builds a page bar in parent: the panel is named barName, the buttons pageNames (one per
// slot of buttons, which receives them; a click calls showPage with the page's index), the
// right-aligned count label countName.
TPageBar NewPageBar(QWidget *parent, const char *barName, std::span<const char *const> pageNames,
                    std::span<TFlatButton *> buttons, const char *countName,
                    std::function<void(int)> showPage);

// Lays a page bar out across the top of its parent, width wide and height high: the buttons
// from the left, each as wide as its text needs (at least 96 pixels), then the count label
// in the rest.
void PlacePageBar(const TPageBar &bar, std::span<TFlatButton *const> buttons, int width,
                  int height);
