/*
 * Draws the card text window's faction symbols, resource tokens, struggle and boost icons, type
 * bands and plates with QPainter, at device-pixel resolution. TCardDisplayPictures registers one
 * drawing function per picture in its image lists. Each picture's index in a list is the order in
 * which it was added. FactionRow and RowColors turn a faction number into a colour row and that
 * row's colours, using the same kRows table that orders the faction and resource pictures.
 */
#include "display/uCardDisplayPictures.h"

#include "uCardConstants.h"
#include "widgets/uBitmapCache.h"

#include <QFont>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// One colour row: Symbol is the drawing name handed to RenderPicture; Panel fills the resource
// token; Light and Caption are only read by RowColors.
struct TRowInfo {
    const char *Symbol; // faction symbol drawing
    QRgb Panel, Light, Caption;
};
// By colour row: Agency, Miskatonic, Syndicate, Merrask, Hastur, Yog-Sothoth,
// Shub-Niggurath, Neutral, Silver Twilight.
const TRowInfo kRows[TCardDisplayPictures::FactionRowCount] = {
    {"FACTION_AGENCY", 0x8E88D2, 0xE6D8E9, 0x000000},
    {"FACTION_MISKATONIC", 0xDBBC79, 0xEADCCF, 0x000000},
    {"FACTION_SYNDICATE", 0x090303, 0xC9C1BF, 0xFFFFFF},
    {"FACTION_MERRASK", 0x030903, 0xBEC2CB, 0xFFFFFF},
    {"FACTION_HASTUR", 0xB6B100, 0xECE4B6, 0x000000},
    {"FACTION_YOGSOTHOTH", 0x8345AA, 0xDACBDE, 0xFFFFFF},
    {"FACTION_SHUBNIGGURATH", 0x954D50, 0xE2C8D1, 0xFFFFFF},
    {"FACTION_NEUTRAL", 0xC3B1B1, 0xD9CDD1, 0x000000},
    {"FACTION_SILVERTWILIGHT", 0x5F6272, 0xD5DADF, 0x000000},
};

// Order must stay arcane, combat, investigation, terror, since the icon and boost lists are
// indexed in this order.
const char *const kIconDrawings[] = {"ICON_ARCANE", "ICON_COMBAT", "ICON_INVESTIGATION",
                                     "ICON_TERROR"};

const QColor kOutline(0x15, 0x17, 0x1F);
const QColor kIvory(0xF3, 0xEA, 0xD2);

// Sizes are in device-independent pixels: at a device pixel ratio of 1.5, NewPicture(32, 32) backs
// 48 x 48 real pixels while painters still draw in 32-unit coordinates. Without a QGuiApplication
// the ratio falls back to 1. The transparent fill keeps everything outside the drawn shapes
// see-through.
QPixmap NewPicture(int w, int h) {
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap p(QSize(qRound(w * ratio), qRound(h * ratio)));
    p.setDevicePixelRatio(ratio);
    p.fill(Qt::transparent);
    return p;
}

// A resource: a round token in the faction's panel colour with its symbol inside.
QPixmap ResourcePicture(QColor colour, const QPixmap &symbol) {
    QPixmap p = NewPicture(32, 32);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    // Gradient centred up and left of the middle (16, 16), so the token looks lit from the top
    // left.
    QRadialGradient fill(QPointF(12, 10), 22);
    fill.setColorAt(0, colour.lighter(160));
    fill.setColorAt(1, colour.darker(140));
    painter.setBrush(fill);
    painter.setPen(QPen(kOutline, 1.5));
    // Inset by 1.5 so the 1.5-wide outline (0.75 each side) stays inside the 32 x 32 picture.
    painter.drawEllipse(QRectF(1.5, 1.5, 29, 29));
    // The Zoog token passes a null symbol and draws its own mark instead.
    if (!symbol.isNull())
        painter.drawPixmap(QRect(7, 7, 18, 18), symbol);
    return p;
}

// The Zoog resource: a sand-coloured token with a small three-toed print.
QPixmap ZoogPicture() {
    QPixmap p = ResourcePicture(QColor(0xB0, 0x8A, 0x55), QPixmap());
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kOutline);
    // The pad first, then the three toes above it.
    painter.drawEllipse(QRectF(11, 15, 10, 9));
    painter.drawEllipse(QRectF(8, 9, 5, 6));
    painter.drawEllipse(QRectF(13.5, 6.5, 5, 6));
    painter.drawEllipse(QRectF(19, 9, 5, 6));
    return p;
}

// A card type band: a dark vertical plate with the type's name written bottom to top.
QPixmap TypeBand(int height, const QString &name, QColor accent) {
    QPixmap p = NewPicture(32, height);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 32, 0);
    fill.setColorAt(0, accent.darker(170));
    fill.setColorAt(0.5, accent);
    fill.setColorAt(1, accent.darker(170));
    painter.setBrush(fill);
    painter.setPen(QPen(kOutline, 1.5));
    // The plate spans x 3.5 to 28.5; its height of height - 1.5 keeps the outline inside the top
    // and bottom edges.
    painter.drawRoundedRect(QRectF(3.5, 0.75, 25, height - 1.5), 5, 5);
    // Origin to the plate's centre, then a quarter turn counter-clockwise, so text laid out
    // horizontally runs upward. For height 88 the text box is x -41 to 41 and y -10 to 10 in the
    // rotated frame.
    painter.translate(16, height / 2.0);
    painter.rotate(-90);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    painter.setFont(font);
    painter.setPen(kIvory);
    painter.drawText(QRectF(-height / 2.0 + 3, -10, height - 6, 20), Qt::AlignCenter, name);
    return p;
}

// The transient plate: an amber strip with the word, below the resources.
QPixmap TransientPlate() {
    QPixmap p = NewPicture(74, 32);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 6, 0, 26);
    fill.setColorAt(0, QColor(0xF2, 0xB9, 0x3B));
    fill.setColorAt(1, QColor(0xA8, 0x6E, 0x12));
    painter.setBrush(fill);
    painter.setPen(QPen(kOutline, 1.5));
    painter.drawRoundedRect(QRectF(1.5, 6.5, 71, 19), 9, 9);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    font.setBold(true);
    font.setItalic(true);
    painter.setFont(font);
    painter.setPen(kOutline);
    painter.drawText(QRectF(0, 6, 74, 20), Qt::AlignCenter, QStringLiteral("Transient"));
    return p;
}

// The skill plate: an ivory shield with a dark rim, for a black number.
QPixmap SkillShield() {
    QPixmap p = NewPicture(32, 32);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shield;
    // Flat top, straight sides down to y 15, then two curves meeting in a point at (16, 30).
    shield.moveTo(3.5, 2.5);
    shield.lineTo(28.5, 2.5);
    shield.lineTo(28.5, 15);
    shield.cubicTo(28.5, 23, 22, 27, 16, 30);
    shield.cubicTo(10, 27, 3.5, 23, 3.5, 15);
    shield.closeSubpath();
    QLinearGradient fill(0, 2, 0, 30);
    fill.setColorAt(0, QColor(0xFB, 0xF6, 0xE8));
    fill.setColorAt(1, QColor(0xD8, 0xCB, 0xA6));
    painter.setBrush(fill);
    painter.setPen(QPen(QColor(0x2F, 0x5F, 0xB8), 2));
    painter.drawPath(shield);
    return p;
}

} // namespace

// Each picture is drawn when the card text window first needs it: a card shows only a few of
// them, and drawing them all would slow the program's start.
TCardDisplayPictures::TCardDisplayPictures() {
    // row is a reference into the static kRows, so capturing it by reference stays valid after the
    // loop ends. Index k of m_factions and of m_resources is colour row k.
    for (const TRowInfo &row : kRows) {
        m_factions.AddDeferred([&row] { return RenderPicture(row.Symbol, QSize(32, 32)); });
        m_resources.AddDeferred([&row] {
            return ResourcePicture(QColor(row.Panel), RenderPicture(row.Symbol, QSize(18, 18)));
        });
    }
    // Added after the nine rows, so it lands at index 9, the value of ZoogResource.
    m_resources.AddDeferred(ZoogPicture);
    for (const char *icon : kIconDrawings) {
        m_icons.AddDeferred([icon] { return RenderPicture(icon, QSize(32, 32)); });
        m_boosts.AddDeferred([icon] { return RenderPicture(icon, QSize(48, 48)); });
    }
    // Each call builds a separate drawing function with its own height, name and accent copied in.
    const auto band = [](int height, const char *name, QColor accent) {
        return [=] { return TypeBand(height, QString::fromLatin1(name), accent); };
    };
    // The order of these seven additions must match TSingle, since Picture(spX) looks pictures up
    // by position.
    m_singles.AddDeferred(band(97, "CONSPIRACY", QColor(0x5A, 0x3C, 0x78)));
    m_singles.AddDeferred(band(88, "CHARACTER", QColor(0x3C, 0x5A, 0x7A)));
    m_singles.AddDeferred(band(88, "EVENT", QColor(0x7A, 0x3C, 0x3C)));
    m_singles.AddDeferred(band(88, "SUPPORT", QColor(0x3C, 0x6A, 0x4A)));
    m_singles.AddDeferred(TransientPlate);
    m_singles.AddDeferred([] { return RenderPicture("COST_BACK", QSize(32, 32)); });
    m_singles.AddDeferred(SkillShield);
}

int TCardDisplayPictures::FactionRow(int faction) {
    // Factions 1-9 to their colour rows: Agency, Miskatonic, Syndicate, Silver Twilight,
    // Merrask, Hastur, Yog-Sothoth, Shub-Niggurath, Neutral.
    static const int rows[] = {-1, 0, 1, 2, 8, 3, 4, 5, 6, 7};
    return faction >= 0 && faction <= 9 ? rows[faction] : -1;
}

TFactionColors TCardDisplayPictures::RowColors(int row) {
    // Any row outside 0-8, including the -1 from FactionRow, uses row 7 (Neutral).
    const TRowInfo &r = kRows[row >= 0 && row < FactionRowCount ? row : 7];
    return {QColor(r.Panel), QColor(r.Light), QColor(r.Caption)};
}

QPixmap TCardDisplayPictures::CardTypePicture(int cardType) const {
    switch (cardType) {
    case TCardType::ctConspiracy:
        return m_singles.Picture(spConspiracy);
    case TCardType::ctCharacter:
        return m_singles.Picture(spCharacter);
    case TCardType::ctEvent:
        return m_singles.Picture(spEvent);
    case TCardType::ctSupport:
        return m_singles.Picture(spSupport);
    default:
        return QPixmap();
    }
}
