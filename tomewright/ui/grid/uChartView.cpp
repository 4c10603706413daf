#include "grid/uChartView.h"

#include "uTextBridge.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QHorizontalStackedBarSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QTimer>
#include <QValueAxis>

TChartView::TChartView(TChartKind kind, QWidget *parent) : QChartView(parent), m_kind(kind) {
    auto *c = new QChart();
    c->legend()->hide();
    c->setBackgroundVisible(false);
    c->setPlotAreaBackgroundVisible(false);
    c->setMargins(QMargins(4, 4, 4, 4));
    c->setAnimationOptions(QChart::NoAnimation);
    // The view comes with a chart of its own, which it gives up without freeing it.
    QChart *unused = chart();
    setChart(c);
    delete unused;
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(QStringLiteral("background: transparent"));
    Rebuild();
}

void TChartView::ClearSeries() {
    m_points.clear();
    ScheduleRebuild();
}

void TChartView::AddPoint(double value, const QString &label, const QColor &color) {
    m_points.push_back({value, label, color});
    ScheduleRebuild();
}

void TChartView::ScheduleRebuild() {
    // Points usually come in a burst: the series is rebuilt once, after the burst.
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_rebuildPending)
            Rebuild();
    });
}

void TChartView::AddPoint(double value, std::string_view label, const QColor &color) {
    AddPoint(value, ToQ(label), color);
}

void TChartView::SetTitle(const QString &title) {
    chart()->setTitle(title);
}

QString TChartView::Title() const {
    return chart()->title();
}

void TChartView::SetBackgroundPicture(const QImage &picture) {
    m_background = picture;
    viewport()->update();
}

void TChartView::SetTextColor(const QColor &color) {
    m_textColor = color;
    ScheduleRebuild();
}

void TChartView::showEvent(QShowEvent *event) {
    if (m_rebuildPending)
        Rebuild();
    QChartView::showEvent(event);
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

void TChartView::Rebuild() {
    m_rebuildPending = false;
    QChart *c = chart();
    c->removeAllSeries();
    c->legend()->setVisible(false);
    // A removed axis is no longer owned by the chart.
    for (QAbstractAxis *axis : c->axes()) {
        c->removeAxis(axis);
        delete axis;
    }
    c->setTitleBrush(m_textColor);
    if (m_kind == TChartKind::Pie) {
        auto *series = new QPieSeries();
        for (const TPoint &p : m_points) {
            QPieSlice *s = series->append(p.Label, p.Value);
            s->setBrush(p.Color);
            s->setPen(QPen(m_textColor.lightness() > 128 ? QColor(0, 0, 0, 90)
                                                         : QColor(255, 255, 255, 90)));
            s->setLabelBrush(m_textColor);
        }
        series->setPieSize(0.9);
        c->addSeries(series);
        // The slices are named in a legend beside the pie, which never runs out of the view
        // the way labels around a pie do in a narrow chart.
        QFont legendFont = c->legend()->font();
        legendFont.setPixelSize(10);
        c->legend()->setFont(legendFont);
        c->legend()->setVisible(true);
        c->legend()->setAlignment(Qt::AlignRight);
        c->legend()->setShowToolTips(true);
        c->legend()->setLabelColor(m_textColor);
        return;
    }
    // One set per point holding its value at its own category, so each bar has its colour.
    QAbstractBarSeries *series = m_kind == TChartKind::Bar
                                     ? static_cast<QAbstractBarSeries *>(new QStackedBarSeries())
                                     : new QHorizontalStackedBarSeries();
    QStringList categories;
    for (size_t i = 0; i < m_points.size(); ++i) {
        auto *set = new QBarSet(m_points[i].Label);
        for (size_t j = 0; j < m_points.size(); ++j)
            *set << (i == j ? m_points[i].Value : 0.0);
        set->setColor(m_points[i].Color);
        set->setBorderColor(m_points[i].Color.darker(130));
        series->append(set);
        categories << m_points[i].Label;
    }
    series->setBarWidth(0.7);
    c->addSeries(series);
    auto *cat = new QBarCategoryAxis();
    cat->append(categories);
    cat->setLabelsBrush(m_textColor);
    cat->setGridLineVisible(false);
    // Names of subtypes and keywords are read in full: the chart gives them the room.
    cat->setTruncateLabels(false);
    auto *val = new QValueAxis();
    val->setLabelsBrush(m_textColor);
    val->setLabelFormat(QStringLiteral("%d"));
    double maxValue = 0;
    for (const TPoint &p : m_points)
        maxValue = std::max(maxValue, p.Value);
    val->setRange(0, maxValue > 0 ? maxValue : 1);
    val->applyNiceNumbers();
    QColor grid = m_textColor;
    grid.setAlpha(50);
    val->setGridLineColor(grid);
    if (m_kind == TChartKind::Bar) {
        c->addAxis(cat, Qt::AlignBottom);
        c->addAxis(val, Qt::AlignLeft);
    } else {
        c->addAxis(cat, Qt::AlignLeft);
        c->addAxis(val, Qt::AlignBottom);
    }
    series->attachAxis(cat);
    series->attachAxis(val);
}
