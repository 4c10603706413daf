/*
 * Converts the logic libraries' Windows-1252 text, byte-string paths, Windows-layout colours and
 * RGB bitmaps to and from their Qt forms. Text passes through UTF-8 in both directions, while
 * paths use Qt's file-name codec instead.
 */
#include "uTextBridge.h"

#include "uAppMethods.h"
#include "uRGBBitmap.h"

#include <QFile>

#include <cstring>

QString ToQ(std::string_view cp1252) {
    const std::string utf8 = Cp1252ToUtf8(cp1252);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string FromQ(const QString &text) {
    const QByteArray utf8 = text.toUtf8();
    return Utf8ToCp1252(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

QString FileNameToQ(std::string_view path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string FileNameFromQ(const QString &path) {
    return QFile::encodeName(path).toStdString();
}

QColor ToQColor(TColor color, const QColor &none) {
    if (color == clNone)
        return none;
    return QColor(ColorRed(color), ColorGreen(color), ColorBlue(color));
}

TColor FromQColor(const QColor &color) {
    return RGBColor(color.red(), color.green(), color.blue());
}

QImage ToQImage(const TRGBBitmap &bitmap) {
    // A pixel buffer shorter than Stride times Height would make the row copies read past its end,
    // so such a bitmap also gives a null image.
    if (bitmap.Empty() ||
        bitmap.Pixels.size() < bitmap.Stride() * static_cast<size_t>(bitmap.Height))
        return {};
    QImage image(bitmap.Width, bitmap.Height, QImage::Format_RGB888);
    for (int y = 0; y < bitmap.Height; ++y)
        std::memcpy(image.scanLine(y), bitmap.Row(y), bitmap.Stride());
    return image;
}
