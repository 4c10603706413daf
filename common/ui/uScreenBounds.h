// Window bounds read from the configuration file, made usable on the screens at hand.
#pragma once

#include <QList>
#include <QRect>

// The saved bounds (left, top, width, height, any values) fitted to the available screen
// areas: the size is at most that of the screen area the window overlaps most (the first
// area when it overlaps none) and at least 1 x 1, and the window is moved inside that
// area. The sums are done without overflow whatever the values. With no screen area the
// bounds are only limited to a sane range.
QRect FitSavedBounds(int left, int top, int width, int height, const QList<QRect> &screens);
