// Renders every SVG picture of a folder at its natural size, for screens of device pixel
// ratio 1 and 2, into ready-drawn picture files and a resource file listing them. The programs
// load these pictures as they are instead of drawing the SVG pictures at start-up.
//
//   render-pictures SVG_FOLDER OUT_FOLDER [SIZES]
//
// Writes OUT_FOLDER/NAME.argb and OUT_FOLDER/NAME@2x.argb for each SVG_FOLDER/NAME.svg, and
// OUT_FOLDER/raster.qrc (prefix "/raster"). The SIZES file names further sizes to draw some
// pictures at (lines "NAME WIDTHxHEIGHT...", NAME may end with "*"; "#" starts a comment):
// NAME-WIDTHxHEIGHT.argb and NAME-WIDTHxHEIGHT@2x.argb. The pictures are drawn as the programs draw
// them (antialiased, on a transparent picture), so both give the same pixels. A ready-drawn file
// holds "TWPX", the width and the height (16-bit each), then the premultiplied ARGB pixels
// row by row, all in the byte order of the machine that builds: loading it needs no image
// decoder, and the resource compiler compresses it.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdint>
#include <cstdio>

namespace {

QImage Render(QSvgRenderer &svg, QSize size, int ratio) {
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    svg.render(&painter);
    return image;
}

bool WriteReadyDrawn(const QImage &image, const QString &path) {
    QByteArray bytes("TWPX");
    const uint16_t size[2] = {static_cast<uint16_t>(image.width()),
                              static_cast<uint16_t>(image.height())};
    bytes.append(reinterpret_cast<const char *>(size), sizeof size);
    for (int y = 0; y < image.height(); ++y)
        bytes.append(reinterpret_cast<const char *>(image.constScanLine(y)), image.width() * 4);
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// The further sizes of each picture name pattern, from the SIZES file.
struct TSizes {
    QString Pattern;
    std::vector<QSize> Sizes;
};

bool ReadSizes(const QString &path, std::vector<TSizes> &out) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList words = in.readLine()
                                      .section(QLatin1Char('#'), 0, 0)
                                      .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        TSizes entry{words[0], {}};
        for (int i = 1; i < words.size(); ++i) {
            const QStringList wh = words[i].split(QLatin1Char('x'));
            const int w = wh.value(0).toInt(), h = wh.value(1).toInt();
            if (wh.size() != 2 || w < 1 || h < 1 || w > 1024 || h > 1024)
                return false;
            entry.Sizes.emplace_back(w, h);
        }
        out.push_back(entry);
    }
    return true;
}

bool Matches(const QString &pattern, const QString &name) {
    return pattern.endsWith(QLatin1Char('*')) ? name.startsWith(pattern.chopped(1))
                                              : name == pattern;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: render-pictures SVG_FOLDER OUT_FOLDER [SIZES]\n");
        return 2;
    }
    // No window is shown: the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir in(QString::fromLocal8Bit(argv[1]));
    const QDir out(QString::fromLocal8Bit(argv[2]));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "render-pictures: cannot create %s\n", argv[2]);
        return 1;
    }
    std::vector<TSizes> extra;
    if (argc == 4 && !ReadSizes(QString::fromLocal8Bit(argv[3]), extra)) {
        std::fprintf(stderr, "render-pictures: cannot read the sizes in %s\n", argv[3]);
        return 1;
    }
    QByteArray qrc = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/raster\">\n";
    for (const QString &file : in.entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name)) {
        QSvgRenderer svg(in.filePath(file));
        if (!svg.isValid() || svg.defaultSize().isEmpty()) {
            std::fprintf(stderr, "render-pictures: cannot read %s\n", qPrintable(file));
            return 1;
        }
        const QString name = file.chopped(4);
        // The natural size first (its file names no size), then the further ones.
        std::vector<std::pair<QString, QSize>> sizes{{name, svg.defaultSize()}};
        for (const TSizes &entry : extra)
            if (Matches(entry.Pattern, name))
                for (QSize size : entry.Sizes)
                    sizes.emplace_back(
                        name + QStringLiteral("-%1x%2").arg(size.width()).arg(size.height()), size);
        for (const auto &[base, size] : sizes)
            for (int ratio : {1, 2}) {
                const QString ready = base + (ratio == 1 ? QString() : QStringLiteral("@2x")) +
                                      QStringLiteral(".argb");
                if (!WriteReadyDrawn(Render(svg, size, ratio), out.filePath(ready))) {
                    std::fprintf(stderr, "render-pictures: cannot write %s\n", qPrintable(ready));
                    return 1;
                }
                qrc += "    <file>" + ready.toUtf8() + "</file>\n";
            }
    }
    qrc += "</qresource>\n</RCC>\n";
    QSaveFile list(out.filePath(QStringLiteral("raster.qrc")));
    if (!list.open(QIODevice::WriteOnly) || list.write(qrc) != qrc.size() || !list.commit()) {
        std::fprintf(stderr, "render-pictures: cannot write raster.qrc\n");
        return 1;
    }
    return 0;
}
