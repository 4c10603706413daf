#include "uPrintReport.h"

#include "uAppLanguages.h"
#include "uCardConstants.h"
#include "uCardMethods.h"
#include "uDeckClasses.h"
#include "uDeckExports.h"
#include "uTextBridge.h"
#include "udmConfiguration.h"

#include <QBuffer>
#include <QDate>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QResource>
#include <QSvgRenderer>

#include <cmath>
#include <map>
#include <memory>

#ifndef TW_HOME_PAGE
#define TW_HOME_PAGE ""
#endif

// The report's drawings live in a resource file of this static library: nothing refers to
// its data directly, so it is registered by hand before the first report.
static void RegisterReportPictures() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(report);
        return true;
    }();
    (void)registered;
}

namespace {

constexpr double kMmPerPoint = 25.4 / 72.0;
// Text is laid out in hundredths of a millimetre so that font sizes in points keep their
// fractions (fonts take whole pixel sizes).
constexpr double kTextUnits = 100.0;
constexpr double kRulePoints = 1.5;
// Texts that no font setting replaces keep the report template's font.
const QString kTemplateFont = QStringLiteral("Times New Roman");
constexpr double kFrameRight = 178.594;

// Header fields: label position, value position, value width, rule height.
struct THeaderField {
    double LabelLeft, LabelTop, ValueLeft, ValueTop, ValueWidth, RuleTop;
};
const THeaderField kHeaderFields[7] = {
    {1.852, 32.808, 19.579, 33.338, 82.021, 37.571},    // event
    {104.246, 32.808, 117.475, 33.338, 61.383, 37.571}, // date
    {1.852, 38.894, 32.544, 39.423, 146.315, 43.656},   // deck title
    {1.852, 44.979, 32.544, 45.508, 69.056, 49.742},    // player
    {104.246, 44.979, 118.798, 45.508, 60.061, 49.742}, // team
    {1.852, 51.065, 32.544, 51.594, 69.056, 55.827},    // e-mail
    {104.246, 51.065, 122.767, 51.594, 55.827, 55.827}, // player ID
};
const char *const kLabelsEnglish[7] = {"Event", "Date",         "Deck Title", "Player Name",
                                       "Team",  "Player Email", "Player ID"};
const char *const kLabelsFrench[7] = {
    "Tournoi", "Date", "Titre du deck", "Nom du joueur", "Equipe", "Email du joueur", "ID Joueur"};

QFont MakeFont(const QString &family, double points, bool bold, bool italic = false) {
    QFont f(family);
    f.setPixelSize(std::max(1, int(std::lround(points * kMmPerPoint * kTextUnits))));
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

QString PictureResource(std::string_view name) {
    return QStringLiteral(":/report/") +
           QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())) +
           QStringLiteral(".svg");
}

QString LongDate(const TDate &d) {
    // The same long date as the exports: the system's format (see uInterfaceLocale.h).
    const QDate date(d.Year, d.Month, d.Day);
    return date.isValid() ? ToQ(LongDateText(d)) : QString();
}

} // namespace

TDeckPrintReport::TDeckPrintReport(const TDeckList &deck, const TdmConfiguration &config,
                                   int language)
    : m_deck(deck), m_withID(config.PrintWithID), m_language(language) {
    RegisterReportPictures();
    const char *const *labels = language == LANG_ENGLISH ? kLabelsEnglish : kLabelsFrench;
    for (size_t i = 0; i < 7; ++i)
        m_labels[i] = QString::fromLatin1(labels[i]);
    m_values = {ToQ(deck.EventName),  LongDate(deck.EventDate), ToQ(deck.DeckTitle),
                ToQ(deck.PlayerName), ToQ(deck.Team),           ToQ(deck.Email),
                ToQ(deck.PlayerID)};
    m_footer1 = language == LANG_ENGLISH ? QStringLiteral("Printed using Merrask Deck Builder")
                                         : QStringLiteral("Imprimé avec Merrask Deck Builder");
    m_footer2 = QStringLiteral(TW_HOME_PAGE);
    m_fixedFamily = ToQ(config.FixedTitleFont);
    m_cardFamily = ToQ(config.CardTitleFont);
    m_miscFamily = ToQ(config.MiscTitleFont);
    // A missing or unreadable picture leaves the header without one.
    m_picture.load(QString::fromLocal8Bit(config.AppFolder + "header.jpg"));
    BuildPrintLines(deck, language, m_lines);
    Paginate();
}

TDeckPrintReport::~TDeckPrintReport() = default;

int TDeckPrintReport::LinesPerPage() {
    const double detail = PageHeightMm - 2 * MarginMm - HeaderHeightMm - FooterHeightMm;
    return int(std::floor(detail / DetailHeightMm + 1e-9));
}

void TDeckPrintReport::Paginate() {
    // Lines flow into the detail area; a page ends when it is full, and after every
    // continuation line, which marks the end of a page of the deck section.
    m_pages.clear();
    const int capacity = LinesPerPage();
    int first = 0;
    int count = 0;
    for (int i = 0; i < m_lines.Count(); ++i) {
        if (count == capacity) {
            m_pages.emplace_back(first, count);
            first = i;
            count = 0;
        }
        ++count;
        if (m_lines.Items(i).Kind == TPrintLineKind::plContinuation && i + 1 < m_lines.Count()) {
            m_pages.emplace_back(first, count);
            first = i + 1;
            count = 0;
        }
    }
    if (count > 0 || m_pages.empty())
        m_pages.emplace_back(first, count);
}

std::pair<int, int> TDeckPrintReport::PageLines(int page) const {
    if (page < 0 || page >= PageCount())
        return {0, 0};
    return m_pages[size_t(page)];
}

void TDeckPrintReport::Text(QPainter &painter, const QFont &font, const QRectF &rect, int flags,
                            const QString &text) const {
    if (text.isEmpty())
        return;
    painter.save();
    painter.scale(1.0 / kTextUnits, 1.0 / kTextUnits);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QRectF r(rect.left() * kTextUnits, rect.top() * kTextUnits, rect.width() * kTextUnits,
                   rect.height() * kTextUnits);
    // No box of a page shows more than some hundreds of characters: a longer text (a deck
    // title of megabytes) is cut where the page would end it anyway before it is measured,
    // so that measuring, eliding and drawing it cost what a page holds.
    constexpr qsizetype kMostShown = 2000;
    QString shown = text.size() > kMostShown ? text.left(kMostShown) : text;
    // A single line longer than its box is condensed (down to three quarters of its width,
    // for fonts wider than the designed ones) and then ends with an ellipsis, rather than
    // running into the next field.
    if (flags & Qt::TextSingleLine) {
        QFont narrow = font;
        const double width = QFontMetricsF(font).horizontalAdvance(shown);
        if (width > r.width() && width > 0) {
            narrow.setStretch(std::max(75, int(std::floor(100.0 * r.width() / width))));
            painter.setFont(narrow);
        }
        shown = QFontMetricsF(narrow).elidedText(shown, Qt::ElideRight, r.width());
    }
    painter.drawText(r, flags, shown);
    painter.restore();
}

void TDeckPrintReport::Picture(QPainter &painter, const QString &resource,
                               const QRectF &rect) const {
    // Each drawing is parsed once per report; pages repaint from the parsed drawings.
    std::unique_ptr<QSvgRenderer> &renderer = m_renderers[resource];
    if (!renderer)
        renderer = std::make_unique<QSvgRenderer>(resource);
    if (renderer->isValid())
        renderer->render(&painter, rect);
}

void TDeckPrintReport::PaintPage(QPainter &painter, int page) const {
    if (page < 0 || page >= PageCount())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(MarginMm, MarginMm);
    PaintHeader(painter);
    const auto [first, count] = m_pages[size_t(page)];
    for (int i = 0; i < count; ++i) {
        painter.save();
        painter.translate(0, HeaderHeightMm + i * DetailHeightMm);
        PaintLine(painter, m_lines.Items(first + i));
        painter.restore();
    }
    painter.translate(0, PageHeightMm - 2 * MarginMm - FooterHeightMm);
    PaintFooter(painter, page);
    painter.restore();
}

void TDeckPrintReport::PaintHeader(QPainter &painter) const {
    if (!m_picture.isNull()) {
        // The picture fills its 120 x 30 box as far as its proportions allow, centred.
        const QRectF box(30, 2, 120, 30);
        QSizeF size = QSizeF(m_picture.size()).scaled(box.size(), Qt::KeepAspectRatio);
        const QRectF target(box.left() + (box.width() - size.width()) / 2,
                            box.top() + (box.height() - size.height()) / 2, size.width(),
                            size.height());
        painter.drawImage(target, m_picture);
    }
    const QFont label = MakeFont(m_fixedFamily, 11, true);
    const QFont value = MakeFont(m_miscFamily, 10, false);
    const QPen rule(Qt::black, 0.5 * kMmPerPoint);
    for (size_t i = 0; i < 7; ++i) {
        const THeaderField &f = kHeaderFields[i];
        // A label has the room up to its value.
        Text(painter, label, QRectF(f.LabelLeft, f.LabelTop, f.ValueLeft - f.LabelLeft - 0.8, 6),
             Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_labels[i]);
        Text(painter, value, QRectF(f.ValueLeft, f.ValueTop, f.ValueWidth, 4.2),
             Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_values[i]);
        painter.setPen(rule);
        painter.drawLine(QPointF(f.ValueLeft, f.RuleTop),
                         QPointF(f.ValueLeft + f.ValueWidth, f.RuleTop));
    }
}

void TDeckPrintReport::PaintLine(QPainter &painter, const TPrintLineItem &line) const {
    using namespace TPrintLineKind;
    const double h = DetailHeightMm;
    const QPen frame(Qt::black, kRulePoints * kMmPerPoint, Qt::SolidLine, Qt::SquareCap);
    painter.setPen(frame);
    if (line.Kind != plSpacer) {
        painter.drawLine(QPointF(0, 0), QPointF(0, h));
        painter.drawLine(QPointF(kFrameRight, 0), QPointF(kFrameRight, h));
    }
    if (line.TopLine)
        painter.drawLine(QPointF(0, 0), QPointF(kFrameRight, 0));
    if (line.BottomLine)
        painter.drawLine(QPointF(0, h), QPointF(kFrameRight, h));

    const int single = Qt::TextSingleLine | Qt::AlignTop;
    const QFont card = MakeFont(m_cardFamily, 8, false);
    const QFont section = MakeFont(m_fixedFamily, 10, true, true);
    const double textTop = 0.529;
    const double textHeight = h - textTop;
    const TCardInfoItem *c = nullptr;
    if (line.Kind == plStory && line.Index >= 0 && line.Index < m_deck.Stories.Count())
        c = m_deck.Stories[line.Index]->Card;
    else if (line.Kind == plDeckCard && line.Index >= 0 && line.Index < m_deck.Deck.Count())
        c = m_deck.Deck[line.Index]->Card;

    switch (line.Kind) {
    case plSectionTitle:
        Text(painter, section, QRectF(1.852, 0.2, 150, h - 0.2), single | Qt::AlignLeft,
             ToQ(line.Caption));
        break;
    case plDomainKind:
        Text(painter, card, QRectF(9.26, textTop, 98.954, textHeight), single | Qt::AlignLeft,
             ToQ(line.Caption));
        break;
    case plContinuation:
        Text(painter, MakeFont(kTemplateFont, 10, true, true), QRectF(169.863, 0, 8.5, h),
             single | Qt::AlignLeft, QStringLiteral(".../..."));
        break;
    case plTotal:
        Text(painter, MakeFont(m_fixedFamily, 10, true), QRectF(156.898, 0.2, 13, h - 0.2),
             single | Qt::AlignLeft, QStringLiteral("TOTAL"));
        Text(painter, MakeFont(m_cardFamily, 8, true), QRectF(170.127, textTop, 6.085, textHeight),
             single | Qt::AlignRight, QString::number(PrintTotalQuantity(m_deck)));
        break;
    default:
        break;
    }
    if (!c)
        return;
    const double titleLeft = m_withID ? 23.0 : 9.26;
    const double titleWidth = m_withID ? 85.0 : 98.954;
    const QString title = ToQ(TitleText(*c, true));
    Text(painter, card, QRectF(titleLeft, textTop, titleWidth, textHeight), single | Qt::AlignLeft,
         title);
    if (m_withID) {
        Picture(painter,
                PictureResource(
                    QStringLiteral("SERIES_%1")
                        .arg(std::clamp(c->SeriesIcon, 0, SeriesIconCount - 1), 2, 10, QChar('0'))
                        .toStdString()),
                QRectF(9.26, textTop, 3.44, 3.44));
        Text(painter, card, QRectF(13.494, textTop, 8.731, textHeight), single | Qt::AlignLeft,
             ToQ(c->NumberText));
    }
    if (line.Kind == plDeckCard) {
        Text(painter, card, QRectF(1.852, textTop, 6.085, textHeight), single | Qt::AlignRight,
             QString::number(m_deck.Deck[line.Index]->Qty) + QLatin1Char('x'));
        Text(painter, card, QRectF(109.273, textTop, 28.84, textHeight), single | Qt::AlignLeft,
             QString::fromLatin1(FactionName(c->Faction)));
        Text(painter, card, QRectF(139.436, textTop, 16.933, textHeight), single | Qt::AlignLeft,
             ToQ(TypeName(*c)));
    }
    const QRectF mark(157.163, textTop, 3.44, 3.44);
    if (c->Restricted)
        Picture(painter, PictureResource("STATUS_RESTRICTED"), mark);
    if (!c->TournamentLegal)
        Picture(painter, PictureResource("STATUS_BANNED"), mark);
}

void TDeckPrintReport::PaintFooter(QPainter &painter, int page) const {
    // The page number in the template's font; the program's name and address in Arial.
    const QFont small = MakeFont(kTemplateFont, 8, false);
    const QFont footer = MakeFont(QStringLiteral("Arial"), 8, false);
    const int single = Qt::TextSingleLine | Qt::AlignTop | Qt::AlignLeft;
    Text(painter, small, QRectF(2.646, 1.852, 6.5, 4), single, QStringLiteral("Page"));
    Text(painter, small, QRectF(9.525, 1.852, 4.0, 4), single, QString::number(page + 1));
    Text(painter, small, QRectF(13.758, 1.852, 3.4, 4), single, QStringLiteral("/"));
    Text(painter, small, QRectF(17.463, 1.852, 8, 4), single, QString::number(PageCount()));
    const int wrapped = Qt::TextWordWrap | Qt::AlignTop | Qt::AlignRight;
    Text(painter, footer, QRectF(110.861, 1.058, 67.998, 3.4), wrapped, m_footer1);
    Text(painter, footer, QRectF(103.188, 4.498, 75.936, 5.4), wrapped, m_footer2);
}

bool TDeckPrintReport::Render(QPagedPaintDevice &device, int first, int last) const {
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(QPageLayout::Portrait);
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // Device units to millimetres: the painter's coordinates start at the paper's corner
    // (no device margins) and grow by the device's resolution.
    const double perMm = device.logicalDpiX() / 25.4;
    const double perMmY = device.logicalDpiY() / 25.4;
    first = std::clamp(first, 0, PageCount() - 1);
    last = last < 0 ? PageCount() - 1 : std::clamp(last, first, PageCount() - 1);
    for (int page = first; page <= last; ++page) {
        if (page > first && !device.newPage()) {
            painter.end();
            return false;
        }
        painter.save();
        painter.scale(perMm, perMmY);
        PaintPage(painter, page);
        painter.restore();
    }
    return painter.end();
}

QByteArray TDeckPrintReport::PdfBytes(const QString &creator) const {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(DocumentName());
        writer.setCreator(creator);
        writer.setResolution(1200);
        if (!Render(writer))
            return {};
    }
    return buffer.data();
}
