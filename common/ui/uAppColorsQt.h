// Applying the colour sets of the current theme to Qt controls, and the gradient background
// that every window paints.
#pragma once

#include "uAppColors.h"

#include <QColor>
#include <initializer_list>
#include <vector>

class QPainter;
class QWidget;

// A header view with this property set to true paints its sections from its palette; the
// colour sets then give it no style sheet.
inline constexpr char ThemedSectionsProperty[] = "themedSections";

// Applies a colour set to each control, by kind:
// - a textured panel takes the gradient colours, background, gradient or plain texture,
//   shadow switch, colour, angle, diffusion and height, and the text colour;
// - a vertical gradient panel takes the text colour, top colour and bottom colour (the top
//   colour again when the gradient is off);
// - a label takes the text colour;
// - a grid (any item view) takes the unselected text and background colours, the selected
//   ones for its selection and the title colours for its header;
// - a flat transparent button takes the button text colour;
// - any other widget is a plain panel: background and text colour.
void ApplyColorSet(const TColorSet &set, std::initializer_list<QWidget *> controls);
void ApplyColorSet(const TColorSet &set, const std::vector<QWidget *> &controls);

// Paints the window background: the vertical gradient of the screen border set (the top
// colour alone when its gradient is off).
void PaintBackground(const TColorManager &manager, QWidget *window, QPainter &painter);

// The status colours of a grid's cells: the box of the copies a deck holds (black on green)
// and the collection's gauge of copies owned against copies missing, darker on a selected row.
// They keep their meaning, green for held or owned and red for missing, whatever the theme.
struct TStatusColors {
    QColor HeldBack{0x3c, 0xc8, 0x3c}, HeldFont{Qt::black};
    QColor Owned{0x7B, 0xFF, 0x69}, Missing{0xFF, 0xC0, 0xC0}, GaugeFont{Qt::black};
    QColor OwnedSelected{0x00, 0x80, 0x00}, MissingSelected{0xC0, 0x00, 0x00},
        GaugeFontSelected{Qt::white};
};

// The colours of a grid from the client area set; a theme's -1 draws as black.
struct TGridColors {
    QColor TitleBack, TitleFont, SelectedBack, SelectedFont, UnselectedBack, UnselectedFont;
    TStatusColors Status;
};
TGridColors GridColors(const TColorSet &clientArea);
