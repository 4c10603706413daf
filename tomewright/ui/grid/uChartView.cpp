#include "grid/uChartView.h"

#include "uTextBridge.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QHorizontalStackedBarSeries>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QTimer>
#include <QValueAxis>

#include <algorithm>
#include <iterator>

namespace {

// Space kept free around the chart, and between the title and what lies under it.
constexpr int kMargin = 4;
constexpr int kTitleGap = 4;
// The pie keeps at least this much room beside or above its legend.
constexpr int kMinimumPie = 70;
// Legend type sizes tried in turn, largest first, until every name fits whole.
constexpr int kLegendPixelSizes[] = {11, 10, 9, 8};

QFont TitleFont(const QFont &base) {
    QFont font = base;
    font.setPixelSize(12);
    font.setBold(true);
    return font;
}

// The words of a text on as few lines as fit a width; a word longer than the width has a
// line of its own.
QStringList WrapWords(const QString &text, const QFontMetrics &metrics, int width) {
    QStringList lines;
    QString line;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

} // namespace

TChartView::TChartView(TChartKind kind, QWidget *parent)
    : QChartView(new QChart(), parent), m_kind(kind) {
    QChart *c = chart();
    // The view draws the title and the legend itself (they wrap and take columns).
    c->legend()->hide();
    c->setBackgroundVisible(false);
    c->setPlotAreaBackgroundVisible(false);
    c->setMargins(QMargins(kMargin, kMargin, kMargin, kMargin));
    c->setAnimationOptions(QChart::NoAnimation);
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    // The page shows through: the view fills nothing itself (drawBackground draws the copy
    // of the page behind it). Done without a style sheet, whose own style would be made
    // and applied to every chart when the page is first shown.
    setBackgroundBrush(Qt::NoBrush);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    m_legendFont = font();
}

void TChartView::ClearSeries() {
    m_points.clear();
    ScheduleUpdate();
}

void TChartView::AddPoint(double value, const QString &label, const QColor &color) {
    m_points.push_back({value, label, color});
    ScheduleUpdate();
}

void TChartView::AddPoint(double value, std::string_view label, const QColor &color) {
    AddPoint(value, ToQ(label), color);
}

void TChartView::SetPoints(std::vector<TPoint> points) {
    m_points = std::move(points);
    m_updatePending = true;
    UpdateChart();
}

void TChartView::ScheduleUpdate() {
    // Points added one by one usually come in a burst: the chart follows once, after it.
    if (m_updatePending)
        return;
    m_updatePending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_updatePending)
            UpdateChart();
    });
}

void TChartView::SetTitle(const QString &title) {
    if (title == m_title)
        return;
    m_title = title;
    setAccessibleName(title);
    LayoutTitle();
    LayoutLegend();
    viewport()->update();
}

void TChartView::SetBackgroundPicture(const QImage &picture) {
    m_background = picture;
    viewport()->update();
}

void TChartView::SetTextColor(const QColor &color) {
    if (color == m_textColor)
        return;
    m_textColor = color;
    if (m_categoryAxis) {
        m_categoryAxis->setLabelsBrush(m_textColor);
        m_valueAxis->setLabelsBrush(m_textColor);
        QColor grid = m_textColor;
        grid.setAlpha(50);
        m_valueAxis->setGridLineColor(grid);
    }
    if (m_pie)
        UpdatePie();
    viewport()->update();
}

QAbstractSeries *TChartView::Series() const {
    if (m_pie)
        return m_pie;
    return m_bars;
}

void TChartView::showEvent(QShowEvent *event) {
    QChartView::showEvent(event);
    if (m_updatePending)
        UpdateChart();
}

void TChartView::resizeEvent(QResizeEvent *event) {
    QChartView::resizeEvent(event);
    LayoutTitle();
    LayoutLegend();
}

void TChartView::FitCategoryLabels() {
    if (m_kind != TChartKind::Bar || !m_categoryAxis || m_categories.isEmpty())
        return;
    // In a narrow view the names under the bars take a smaller type: the chart hides a name
    // wider than its bar's room, and the last one ("10+") is the first to go.
    const QRectF plot = chart()->plotArea();
    const qreal width = plot.width() > 0 ? plot.width() : viewport()->width() - 60;
    const qreal room = width / qreal(m_categories.size()) - 4;
    QFont labels = m_categoryFont;
    for (qreal size = m_categoryFont.pointSizeF(); size >= 6; size -= 0.5) {
        labels.setPointSizeF(size);
        const QFontMetricsF metrics(labels);
        qreal widest = 0;
        for (const QString &name : m_categories)
            widest = std::max(widest, metrics.horizontalAdvance(name));
        if (widest <= room)
            break;
    }
    if (m_categoryAxis->labelsFont() != labels)
        m_categoryAxis->setLabelsFont(labels);
}

void TChartView::UpdateChart() {
    // A hidden chart waits until it is shown.
    if (!isVisible())
        return;
    m_updatePending = false;
    MakeSeries();
    if (m_kind == TChartKind::Pie)
        UpdatePie();
    else
        UpdateBars();
    LayoutTitle();
    LayoutLegend();
    DescribePoints();
    viewport()->update();
}

void TChartView::MakeSeries() {
    if (m_pie || m_bars)
        return;
    QChart *c = chart();
    if (m_kind == TChartKind::Pie) {
        m_pie = new QPieSeries();
        m_pie->setPieSize(0.9);
        c->addSeries(m_pie);
        return;
    }
    m_bars = m_kind == TChartKind::Bar ? static_cast<QAbstractBarSeries *>(new QStackedBarSeries())
                                       : new QHorizontalStackedBarSeries();
    m_bars->setBarWidth(0.7);
    c->addSeries(m_bars);
    m_categoryAxis = new QBarCategoryAxis();
    m_categoryAxis->setGridLineVisible(false);
    // Names of subtypes and keywords are read in full: the chart gives them the room.
    m_categoryAxis->setTruncateLabels(false);
    m_categoryFont = m_categoryAxis->labelsFont();
    // The plot's width is known once the chart is laid out.
    connect(c, &QChart::plotAreaChanged, this, [this] { FitCategoryLabels(); });
    m_valueAxis = new QValueAxis();
    m_valueAxis->setLabelFormat(QStringLiteral("%d"));
    m_categoryAxis->setLabelsBrush(m_textColor);
    m_valueAxis->setLabelsBrush(m_textColor);
    QColor grid = m_textColor;
    grid.setAlpha(50);
    m_valueAxis->setGridLineColor(grid);
    c->addAxis(m_categoryAxis, m_kind == TChartKind::Bar ? Qt::AlignBottom : Qt::AlignLeft);
    c->addAxis(m_valueAxis, m_kind == TChartKind::Bar ? Qt::AlignLeft : Qt::AlignBottom);
    m_bars->attachAxis(m_categoryAxis);
    m_bars->attachAxis(m_valueAxis);
}

void TChartView::UpdatePie() {
    if (!m_pie)
        return;
    QList<QPieSlice *> slices = m_pie->slices();
    const qsizetype count = qsizetype(m_points.size());
    while (slices.size() > count)
        m_pie->remove(slices.takeLast()); // frees the slice
    const QPen edge(m_textColor.lightness() > 128 ? QColor(0, 0, 0, 90)
                                                  : QColor(255, 255, 255, 90));
    // New slices go in together: each addition makes the chart's (hidden) legend renew the
    // markers of every slice.
    QList<QPieSlice *> added;
    for (qsizetype i = slices.size(); i < count; ++i)
        added << new QPieSlice(m_points[size_t(i)].Label, m_points[size_t(i)].Value);
    if (!added.isEmpty()) {
        m_pie->append(added); // takes them
        slices << added;
    }
    for (qsizetype i = 0; i < count; ++i) {
        const TPoint &p = m_points[size_t(i)];
        QPieSlice *slice = slices[i];
        if (slice->value() != p.Value)
            slice->setValue(p.Value);
        if (slice->label() != p.Label)
            slice->setLabel(p.Label);
        if (slice->brush().color() != p.Color)
            slice->setBrush(p.Color);
        if (slice->pen() != edge)
            slice->setPen(edge);
    }
}

void TChartView::UpdateBars() {
    if (!m_bars)
        return;
    // One bar set per colour, each holding its points' values at their own categories and 0
    // elsewhere, so that every bar has its colour.
    std::vector<QColor> colors;
    for (const TPoint &p : m_points)
        if (std::find(colors.begin(), colors.end(), p.Color) == colors.end())
            colors.push_back(p.Color);
    while (m_sets.size() > colors.size()) {
        m_bars->remove(m_sets.back()); // frees the set
        m_sets.pop_back();
    }
    while (m_sets.size() < colors.size()) {
        auto *set = new QBarSet(QString());
        m_bars->append(set);
        m_sets.push_back(set);
    }
    const qsizetype count = qsizetype(m_points.size());
    for (size_t k = 0; k < m_sets.size(); ++k) {
        QBarSet *set = m_sets[k];
        if (set->color() != colors[k]) {
            set->setColor(colors[k]);
            set->setBorderColor(colors[k].darker(130));
        }
        if (set->count() > count)
            set->remove(int(count), int(set->count() - count));
        for (qsizetype i = 0; i < count; ++i) {
            const TPoint &p = m_points[size_t(i)];
            const double value = p.Color == colors[k] ? p.Value : 0.0;
            if (i >= set->count())
                set->append(value);
            else if (set->at(int(i)) != value)
                set->replace(int(i), value);
        }
    }
    QStringList categories;
    for (const TPoint &p : m_points)
        categories << p.Label;
    if (categories != m_categories) {
        m_categories = categories;
        m_categoryAxis->setCategories(categories);
        FitCategoryLabels();
    }
    double maxValue = 0;
    for (const TPoint &p : m_points)
        maxValue = std::max(maxValue, p.Value);
    m_valueAxis->setRange(0, maxValue > 0 ? maxValue : 1);
    m_valueAxis->applyNiceNumbers();
}

void TChartView::LayoutTitle() {
    const QFontMetrics metrics(TitleFont(font()));
    const int width = std::max(1, viewport()->width() - 2 * kMargin);
    m_titleLines = WrapWords(m_title, metrics, width);
}

void TChartView::LayoutLegend() {
    m_legend.clear();
    const QFontMetrics titleMetrics(TitleFont(font()));
    const int titleHeight = m_titleLines.isEmpty()
                                ? 0
                                : int(m_titleLines.size()) * titleMetrics.lineSpacing() + kTitleGap;
    QMargins margins(kMargin, kMargin + titleHeight, kMargin, kMargin);
    const QRect area =
        viewport()->rect().adjusted(kMargin, kMargin + titleHeight, -kMargin, -kMargin);
    if (m_kind == TChartKind::Pie && !m_points.empty() && area.width() > 0 && area.height() > 0) {
        const int count = int(m_points.size());
        bool placed = false;
        for (const int pixelSize : kLegendPixelSizes) {
            QFont legendFont = font();
            legendFont.setPixelSize(pixelSize);
            const QFontMetrics metrics(legendFont);
            const int rowHeight = metrics.height() + 3;
            const int marker = std::max(6, metrics.ascent() - 2);
            int textWidth = 0;
            for (const TPoint &p : m_points)
                textWidth = std::max(textWidth, metrics.horizontalAdvance(p.Label));
            const int columnWidth = marker + 5 + textWidth + 10;
            // Beside the pie: as many rows as the height holds, then more columns.
            const int rowsBeside = std::max(1, area.height() / rowHeight);
            const int columnsBeside = (count + rowsBeside - 1) / rowsBeside;
            // Under it: as many columns as the width holds, then more rows.
            const int columnsUnder = std::max(1, area.width() / columnWidth);
            const int rowsUnder = (count + columnsUnder - 1) / columnsUnder;
            int columns = 0, rows = 0;
            QRect box;
            if (columnsBeside * columnWidth + kMinimumPie <= area.width()) {
                columns = columnsBeside;
                rows = (count + columns - 1) / columns;
                const int w = columns * columnWidth, h = rows * rowHeight;
                box = QRect(area.right() + 1 - w, area.top() + (area.height() - h) / 2, w, h);
                margins.setRight(kMargin + w);
            } else if (rowsUnder * rowHeight + kMinimumPie <= area.height()) {
                columns = columnsUnder;
                rows = rowsUnder;
                const int w = columns * columnWidth, h = rows * rowHeight;
                box = QRect(area.left() + (area.width() - w) / 2, area.bottom() + 1 - h, w, h);
                margins.setBottom(kMargin + h);
            } else {
                continue;
            }
            m_legendFont = legendFont;
            for (int i = 0; i < count; ++i) {
                const int column = i / rows, row = i % rows;
                const QPoint at(box.left() + column * columnWidth, box.top() + row * rowHeight);
                TLegendEntry entry;
                entry.Marker = QRect(at.x(), at.y() + (rowHeight - marker) / 2, marker, marker);
                entry.Text = QRect(at.x() + marker + 5, at.y(), textWidth + 2, rowHeight);
                entry.Shown = m_points[size_t(i)].Label;
                m_legend.push_back(entry);
            }
            placed = true;
            break;
        }
        if (!placed) {
            // Too small for any whole legend: one column beside the pie, names cut short.
            QFont legendFont = font();
            legendFont.setPixelSize(kLegendPixelSizes[std::size(kLegendPixelSizes) - 1]);
            m_legendFont = legendFont;
            const QFontMetrics metrics(legendFont);
            const int rowHeight = metrics.height() + 3;
            const int marker = std::max(6, metrics.ascent() - 2);
            const int w = std::max(0, area.width() / 2);
            const int textWidth = std::max(0, w - marker - 5);
            for (int i = 0; i < count && (i + 1) * rowHeight <= area.height(); ++i) {
                const QPoint at(area.right() + 1 - w, area.top() + i * rowHeight);
                TLegendEntry entry;
                entry.Marker = QRect(at.x(), at.y() + (rowHeight - marker) / 2, marker, marker);
                entry.Text = QRect(at.x() + marker + 5, at.y(), textWidth, rowHeight);
                entry.Shown =
                    metrics.elidedText(m_points[size_t(i)].Label, Qt::ElideRight, textWidth);
                m_legend.push_back(entry);
            }
            margins.setRight(kMargin + w);
        }
    }
    if (chart()->margins() != margins)
        chart()->setMargins(margins);
}

void TChartView::DescribePoints() {
    // What the chart shows, for a screen reader: each label with its value.
    QStringList parts;
    for (const TPoint &p : m_points)
        parts << QStringLiteral("%1: %2").arg(p.Label).arg(p.Value);
    setAccessibleDescription(parts.join(QStringLiteral(", ")));
}

void TChartView::drawBackground(QPainter *painter, const QRectF &rect) {
    if (!m_background.isNull()) {
        painter->save();
        painter->resetTransform();
        painter->drawImage(viewport()->rect(), m_background);
        painter->restore();
        return;
    }
    QChartView::drawBackground(painter, rect);
}

void TChartView::drawForeground(QPainter *painter, const QRectF &rect) {
    QChartView::drawForeground(painter, rect);
    painter->save();
    painter->resetTransform();
    painter->setPen(m_textColor);
    const QFont titleFont = TitleFont(font());
    painter->setFont(titleFont);
    const int lineSpacing = QFontMetrics(titleFont).lineSpacing();
    int y = kMargin;
    for (const QString &line : m_titleLines) {
        painter->drawText(QRect(kMargin, y, viewport()->width() - 2 * kMargin, lineSpacing),
                          Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, line);
        y += lineSpacing;
    }
    if (!m_legend.empty()) {
        painter->setFont(m_legendFont);
        const QColor edge =
            m_textColor.lightness() > 128 ? QColor(255, 255, 255, 120) : QColor(0, 0, 0, 120);
        for (size_t i = 0; i < m_legend.size() && i < m_points.size(); ++i) {
            const TLegendEntry &entry = m_legend[i];
            painter->setPen(edge);
            painter->setBrush(m_points[i].Color);
            painter->drawRect(entry.Marker.adjusted(0, 0, -1, -1));
            painter->setPen(m_textColor);
            painter->drawText(entry.Text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                              entry.Shown);
        }
    }
    painter->restore();
}
