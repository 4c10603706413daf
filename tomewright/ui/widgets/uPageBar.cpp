/*
 * Builds and lays out a page bar: a textured panel holding framed selector buttons and a
 * right-aligned count label. NewPageBar creates the widgets and connects each button to the page
 * callback. It sets no geometry, so PlacePageBar must then be called with the same buttons to
 * position them.
 */
#include "widgets/uPageBar.h"

#include "uBorderlessForm.h"
#include "uEzTexturePanel.h"
#include "uFlatButtons.h"

#include <QLabel>

TFlatButton *NewFramedButton(QWidget *parent, const char *name) {
    auto *b = new TFlatButton(parent);
    b->setObjectName(name);
    b->SetFramed(true);
    b->setFocusPolicy(Qt::StrongFocus);
    SetPixelFont(b, 12, true);
    return b;
}

TPageBar NewPageBar(QWidget *parent, const char *barName, std::span<const char *const> pageNames,
                    std::span<TFlatButton *> buttons, const char *countName,
                    std::function<void(int)> showPage) {
    TPageBar bar;
    bar.Panel = new TEZTexturePanel(parent);
    bar.Panel->setObjectName(barName);
    bar.Panel->SetBevelOuter(TBevelCut::bvNone);
    // Stops at the shorter of the two spans; any extra slots in buttons are left untouched.
    for (size_t i = 0; i < buttons.size() && i < pageNames.size(); ++i) {
        buttons[i] = NewFramedButton(bar.Panel, pageNames[i]);
        QObject::connect(buttons[i], &QAbstractButton::clicked, bar.Panel,
                         [showPage, i] { showPage(int(i)); });
    }
    bar.Count = NewTransparentLabel(bar.Panel);
    bar.Count->setObjectName(countName);
    bar.Count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetPixelFont(bar.Count, 12, true);
    bar.Panel->SetShadeKind(bar.Count, TShadeKind::skText);
    return bar;
}

void PlacePageBar(const TPageBar &bar, std::span<TFlatButton *const> buttons, int width,
                  int height) {
    bar.Panel->setGeometry(0, 0, width, height);
    int x = 4;
    for (TFlatButton *b : buttons) {
        // Each button is at least 96 pixels wide with 4-pixel gaps; two 96-pixel buttons leave x
        // at 204, so the label starts at 212.
        const int bw = std::max(96, b->sizeHint().width() + 16);
        b->setGeometry(x, 3, bw, height - 6);
        x += bw + 4;
    }
    // The width is clamped to 0 when the buttons already fill the bar.
    bar.Count->setGeometry(x + 8, 0, std::max(0, width - x - 16), height);
}
