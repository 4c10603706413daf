// The one place where the windows convert text, colours and pictures between the logic
// libraries and Qt: Windows-1252 bytes <-> QString, Windows-layout colours <-> QColor, and
// 24-bit RGB bitmaps -> QImage.
#pragma once

#include "uAppColors.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <string>
#include <string_view>

// Windows-1252 bytes to a QString.
QString ToQ(std::string_view cp1252);
// A QString to Windows-1252 bytes (characters without a Windows-1252 form become '?').
std::string FromQ(const QString &text);

// A path as the file system stores it (its bytes) to a QString, decoded as the file system
// decodes names, and back: paths are never Windows-1252 text.
QString FileNameToQ(std::string_view path);
std::string FileNameFromQ(const QString &path);

// A Windows-layout colour (red in the low byte) to a QColor; clNone (-1) gives `none`.
QColor ToQColor(TColor color, const QColor &none = QColor(Qt::black));
// A QColor to the Windows layout (alpha dropped).
TColor FromQColor(const QColor &color);

struct TRGBBitmap;
// A copy of a 24-bit RGB bitmap; an empty bitmap gives a null image.
QImage ToQImage(const TRGBBitmap &bitmap);
