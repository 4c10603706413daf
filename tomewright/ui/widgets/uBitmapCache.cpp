/*
 * Maps a fixed table of picture names to indices and turns each name into a pixmap. A picture
 * drawn at build time is preferred; otherwise the SVG resource is rendered. RenderPicture is the
 * single drawing path: it tries the raster resources through ReadyDrawnPicture, then falls back to
 * QSvgRenderer. TBitmapCache memoises the results in one map keyed by index, size and density, so
 * Bitmap, Fitted, DrawSize, CopyTo and Draw all share each rendered pixmap. Both resource files
 * are registered once, before the first path into them is read.
 */
#include "widgets/uBitmapCache.h"

#include "uImageList.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QResource>
#include <QScreen>
#include <QSvgRenderer>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

// The pictures live in a resource file of this static library: nothing refers to its data
// directly, so it is registered by hand before the first picture is read.
static void RegisterPictureResources() {
    // Q_INIT_RESOURCE must be used outside any namespace, so the registration sits in this
    // file-scope function rather than in the anonymous namespace.
    Q_INIT_RESOURCE(pictures);
    Q_INIT_RESOURCE(raster);
}

namespace {

void EnsurePictureResources() {
    // The lambda runs once, on the first call. C++ guarantees that a function-local static is
    // initialised only once, even when callers arrive concurrently.
    static const bool registered = [] {
        RegisterPictureResources();
        return true;
    }();
    (void)registered;
}

// A name's position is its cache index. The counts are 1 empty + 5 + 23 + 5 + 32 menu names + 2 +
// 18 + 2 + 20 + 24, which gives 132 entries and matches BitmapCacheCount. For example,
// MAIN_MENU_ABOUT_DOWN lands at 34. Inserting a name shifts every later index.
std::vector<std::string> BuildNames() {
    std::vector<std::string> n;
    n.reserve(BitmapCacheCount);
    n.push_back("");
    for (const char *s : {"WORK_IN_PROGRESS_100", "WORK_IN_PROGRESS_150", "UNDO_GLYPH",
                          "BUTTON_CLOSEWINDOW", "BUTTON_MINIMIZEWINDOW"})
        n.push_back(s);
    for (const char *s :
         {"BUTTON_ENGLISH",     "BUTTON_FRENCH",      "BUTTON_COPY",        "BUTTON_GREENBACK",
          "BUTTON_GREYBACK",    "BUTTON_SCRATCHPAD",  "BUTTON_RECYCLE",     "BUTTON_DECREMENT",
          "BUTTON_INCREMENT",   "BUTTON_DECK_DRAWER", "BUTTON_DECK_NEW",    "BUTTON_DECK_OPEN",
          "BUTTON_OPEN_MRU",    "BUTTON_DECK_SAVE",   "BUTTON_DECK_SAVEAS", "BUTTON_DECK_SORT",
          "BUTTON_DECK_CHECK",  "BUTTON_DECK_IMPORT", "BUTTON_DECK_EXPORT", "BUTTON_DECK_PRINT",
          "BUTTON_DECK_SEARCH", "BUTTON_ZOOM_MINUS",  "BUTTON_ZOOM_PLUS"})
        n.push_back(s);
    for (const char *s : {"ABOUT_MAIN_BACK", "ABOUT_MAIN_TEXT_BACK", "OPTIONS_SHADEANGLE",
                          "OPTIONS_SHADEHEIGHT", "OPTIONS_SHADEDIFFUSION"})
        n.push_back(s);
    // Each menu word yields four names in suffix order, so MAIN_MENU_DECK_DOWN comes right after
    // MAIN_MENU_ABOUT_UPMASK.
    for (const char *w :
         {"ABOUT", "DECK", "OPTIONS", "COLLECTION", "CARDS", "STORIES", "CARDPICS", "CARDTEXT"})
        for (const char *suffix : {"_DOWN", "_DOWNMASK", "_UP", "_UPMASK"})
            n.push_back(std::string("MAIN_MENU_") + w + suffix);
    n.push_back("B4223_DOWN_MASK");
    n.push_back("B4223_UP_MASK");
    for (const char *w : {"MIDDLEWORD", "STARTWORD", "UNIQUE", "NONUNIQUE", "BOTHUNIQUE",
                          "ASCENDING", "DESCENDING", "UNDO", "VOID"})
        for (const char *suffix : {"_DOWN", "_UP"})
            n.push_back(std::string("B4223_") + w + suffix);
    n.push_back("B3838_DOWN_MASK");
    n.push_back("B3838_UP_MASK");
    for (const char *w : {"UNDO", "AGENCY", "MERRASK", "HASTUR", "MISKATONIC", "NEUTRAL",
                          "SHUBNIGGURATH", "SILVERTWILIGHT", "SYNDICATE", "YOGSOTHOTH"})
        for (const char *suffix : {"_DOWN", "_UP"})
            n.push_back(std::string("B3838_") + w + suffix);
    for (const char *s :
         {"B2222_DOWN_MASK",  "B2222_UP_MASK",      "B2222_STAYONTOP_DOWN", "B2222_STAYONTOP_UP",
          "B10223_DOWN_MASK", "B10223_DOWN",        "B10223_UP_MASK",       "B10223_UP",
          "B3846_DOWN_MASK",  "B3846_UNDO_DOWN",    "B3846_UP_MASK",        "B3846_UNDO_UP",
          "CARD_BACK",        "COST_BACK",          "SKILL_BACK",           "GLYPH_REEDITED",
          "PRINT_FIRSTPAGE",  "PRINT_FULLPAGE",     "PRINT_LASTPAGE",       "PRINT_NEXTPAGE",
          "PRINT_PAGEWIDTH",  "PRINT_PREVIOUSPAGE", "PRINT_PRINTER",        "PRINT_ZOOM100"})
        n.push_back(s);
    return n;
}

const std::vector<std::string> &Names() {
    static const std::vector<std::string> names = BuildNames();
    return names;
}

const QPixmap &NullPixmap() {
    static const QPixmap empty;
    return empty;
}

// Turns the ratio into thousandths so that keys compare exactly: 1.5 gives 1500 and 1.25 gives
// 1250. Ratios closer together than half a thousandth share one key.
int RatioKey(qreal ratio) {
    return int(std::lround(ratio * 1000));
}

} // namespace

qreal ScreenPixelRatio() {
    // The search starts at 1, so with no screens, or only screens below 1, the result is 1.
    qreal ratio = 1.0;
    for (QScreen *s : QGuiApplication::screens())
        ratio = std::max(ratio, s->devicePixelRatio());
    return ratio;
}

const char *BitmapCacheName(int index) {
    // The index is checked against the list's own size as well as the constant, so a list shorter
    // than BitmapCacheCount returns "" rather than indexing past its end.
    if (index < 0 || index >= BitmapCacheCount || index >= int(Names().size()))
        return "";
    return Names()[static_cast<size_t>(index)].c_str();
}

int BitmapCacheIndex(std::string_view name) {
    if (name.empty())
        return -1;
    const auto &names = Names();
    // The scan starts at 1, so the empty entry 0 never matches. It is a linear search over the
    // table.
    for (size_t i = 1; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<int>(i);
    return -1;
}

QString PictureResource(std::string_view name) {
    EnsurePictureResources();
    return QStringLiteral(":/pictures/") +
           QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())) +
           QStringLiteral(".svg");
}

QImage ReadyDrawnPicture(std::string_view name, int ratio, QSize size) {
    // Raster copies exist only for ratios 1 and 2. Any other ratio returns a null image, so the
    // caller renders the SVG instead.
    if (ratio != 1 && ratio != 2)
        return {};
    EnsurePictureResources();
    QString path = QStringLiteral(":/raster/") +
                   QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    if (size.isValid())
        path += QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
    const QResource resource(path +
                             (ratio == 1 ? QStringLiteral(".argb") : QStringLiteral("@2x.argb")));
    if (!resource.isValid())
        return {};
    // "TWPX", width, height, then the pixels (see tools/render-pictures).
    const QByteArray bytes = resource.uncompressedData();
    constexpr qsizetype kHeader = 8;
    uint16_t stored[2] = {};
    if (bytes.size() < kHeader || !bytes.startsWith("TWPX"))
        return {};
    // The two 16-bit dimensions follow the four-byte tag and are read in the machine's byte order.
    // Using memcpy avoids an unaligned read.
    std::memcpy(stored, bytes.constData() + 4, sizeof stored);
    const int width = stored[0], height = stored[1];
    // The data must be exactly the header plus 4 bytes per pixel. A 10x10 picture needs 8 + 400 =
    // 408 bytes; any other length gives a null image.
    if (bytes.size() != kHeader + qsizetype(width) * height * 4)
        return {};
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // Copying row by row through scanLine means the copy does not depend on the image's line
    // stride.
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), bytes.constData() + kHeader + qsizetype(y) * width * 4,
                    size_t(width) * 4);
    return image;
}

namespace {

// The ready-drawn copy of a picture at its natural size or at a further size drawn at build
// time, for the two common screen ratios.
QPixmap RasterPicture(std::string_view name, qreal ratio, QSize size = QSize()) {
    // The ratios are compared as exact doubles, so 1.5, or a ratio such as 1.999, skips the raster
    // copies.
    if (ratio != 1.0 && ratio != 2.0)
        return {};
    QPixmap picture = QPixmap::fromImage(ReadyDrawnPicture(name, int(ratio), size));
    // Setting the ratio makes the logical size the pixel size divided by the ratio: 64 device
    // pixels count as 32 logical pixels at ratio 2.
    if (!picture.isNull())
        picture.setDevicePixelRatio(ratio);
    return picture;
}

} // namespace

QPixmap RenderPicture(std::string_view name, QSize size, qreal ratio) {
    // A ratio of zero or below stands for the highest ratio among the screens.
    if (ratio <= 0)
        ratio = ScreenPixelRatio();
    // The ready-drawn picture serves at the further sizes drawn at build time (looked up
    // first: those pictures are seldom at their natural size), and at its natural size,
    // whether asked for or given.
    if (size.isValid())
        if (QPixmap ready = RasterPicture(name, ratio, size); !ready.isNull())
            return ready;
    // The natural-size raster copy is used when no size was asked for, or when its logical size
    // equals the requested one.
    if (QPixmap ready = RasterPicture(name, ratio);
        !ready.isNull() && (!size.isValid() || ready.deviceIndependentSize().toSize() == size))
        return ready;
    // The drawing is read once, for its natural size and for the rendering.
    QSvgRenderer renderer(PictureResource(name));
    // With no size asked for, the SVG's default size is used. An unreadable SVG leaves the size
    // invalid, so the result is a null pixmap.
    if (!size.isValid())
        size = renderer.isValid() ? renderer.defaultSize() : QSize();
    if (!size.isValid() || size.isEmpty())
        return {};
    return TImageList::RenderSvg(renderer, size, ratio);
}

TBitmapCache::TBitmapCache() = default;

const QPixmap &TBitmapCache::Bitmap(int index) const {
    return Bitmap(index, ScreenPixelRatio());
}

const QPixmap &TBitmapCache::Bitmap(std::string_view name) const {
    return Bitmap(BitmapCacheIndex(name));
}

const QPixmap &TBitmapCache::Bitmap(int index, qreal ratio) const {
    // Entry 0 and out-of-range indices all return the one static null pixmap, so the reference
    // outlives the call.
    if (index <= 0 || index >= BitmapCacheCount)
        return NullPixmap();
    // Rendered at first use at each density: the start-up draws only the pictures it shows.
    const auto [it, added] = m_pictures.try_emplace(TKey{index, 0, 0, RatioKey(ratio)});
    if (added)
        it->second = RenderPicture(BitmapCacheName(index), QSize(), ratio);
    return it->second;
}

const QPixmap &TBitmapCache::Fitted(std::string_view name, QSize box, qreal ratio) const {
    const int index = BitmapCacheIndex(name);
    // An unknown name (index -1), entry 0, or a box with a zero side returns the shared null
    // pixmap without touching the map.
    if (index <= 0 || box.isEmpty())
        return NullPixmap();
    const auto [it, added] =
        m_pictures.try_emplace(TKey{index, box.width(), box.height(), RatioKey(ratio)});
    if (added) {
        // Drawn afresh at the fitted size rather than scaled down from a drawn picture: a
        // pixmap's own scaling counts device pixels and would halve the picture at ratio 2.
        const QSize natural = Bitmap(index, ratio).deviceIndependentSize().toSize();
        // An empty natural size leaves the fitted entry cached as null.
        if (!natural.isEmpty())
            it->second = RenderPicture(name, natural.scaled(box, Qt::KeepAspectRatio), ratio);
    }
    return it->second;
}

QSize TBitmapCache::DrawSize(int index) const {
    const QPixmap &pm = Bitmap(index);
    // The size is measured on the pixmap at the screens' density but returned in logical pixels,
    // so it is the same at ratio 1 and at ratio 2.
    return pm.isNull() ? QSize() : pm.deviceIndependentSize().toSize();
}

void TBitmapCache::CopyTo(int index, QPixmap *target) const {
    if (!target)
        return;
    *target = Bitmap(index);
}

void TBitmapCache::CopyTo(int index, QLabel *holder) const {
    if (!holder)
        return;
    holder->setPixmap(Bitmap(index));
}

void TBitmapCache::Draw(QPainter &painter, int x, int y, int index, bool transparent) const {
    // A painter that is not active has no device, so it falls back to the screens' density.
    const QPixmap &pm =
        painter.device() ? Bitmap(index, painter.device()->devicePixelRatioF()) : Bitmap(index);
    if (pm.isNull())
        return;
    // The target rectangle is in logical pixels, so drawPixmap maps the device pixels one to one
    // instead of rescaling them.
    const QRect target(QPoint(x, y), pm.deviceIndependentSize().toSize());
    if (!transparent)
        painter.fillRect(target, painter.background());
    painter.drawPixmap(target, pm);
}
