// Window bounds read from the configuration file, made usable on the screens at hand.
#pragma once

#include <QList>
#include <QRect>

// The saved bounds (left, top, width, height, any values) fitted to the available screen
// areas: the size is at most that of the screen area the window overlaps most (the first
// area when it overlaps none) and at least 1 x 1; the place is kept unless the window
// could not be reached there, else it is moved just enough that its top edge and 100 x 30
// pixels of its title bar lie inside that area. The sums are done without overflow whatever the
// values. With no screen area the bounds are only limited to a sane range.
QRect FitSavedBounds(int left, int top, int width, int height, const QList<QRect> &screens);
