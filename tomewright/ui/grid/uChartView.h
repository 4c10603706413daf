// The chart view: a title and one series of points (value, label, colour) drawn as a pie,
// vertical bars or horizontal bars (chosen when the view is built), over an optional
// background picture that the window copies from the page behind it.
//
// The series, its axes and its slices or bar sets are made once, when the chart is first
// shown, and then updated in place: new points change values, labels and colours of what is
// there, so a chart that follows a selection or an edited deck never rebuilds its scene. A
// hidden chart keeps its points and updates when it is shown.
//
// The title wraps onto more lines where the view is too narrow for it, and the pie's legend
// is drawn by the view in as many columns as the room beside (or under) the pie needs, in a
// smaller type when it must, so that no name is cut.
#pragma once

#include <QChartView>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <string_view>
#include <vector>

class QAbstractBarSeries;
class QAbstractSeries;
class QBarCategoryAxis;
class QBarSet;
class QChart;
class QPieSeries;
class QValueAxis;

enum class TChartKind { Pie, Bar, HorizontalBar };

class TChartView : public QChartView {
    Q_OBJECT
  public:
    struct TPoint {
        double Value = 0;
        QString Label;
        QColor Color;
    };
    // One entry of the pie's legend, in viewport coordinates.
    struct TLegendEntry {
        QRect Marker;
        QRect Text;
        QString Shown; // the label as drawn
    };

    explicit TChartView(TChartKind kind, QWidget *parent = nullptr);

    TChartKind Kind() const { return m_kind; }
    void ClearSeries();
    void AddPoint(double value, const QString &label, const QColor &color);
    // Label as Windows-1252 bytes.
    void AddPoint(double value, std::string_view label, const QColor &color);
    // All the points at once, in place of the previous ones.
    void SetPoints(std::vector<TPoint> points);
    int PointCount() const { return static_cast<int>(m_points.size()); }
    const std::vector<TPoint> &Points() const { return m_points; }
    void SetTitle(const QString &title);
    QString Title() const { return m_title; }
    // The title as laid out: one text per line.
    QStringList TitleLines() const { return m_titleLines; }
    void SetChartVisible(bool visible) { setVisible(visible); }
    void SetBackgroundPicture(const QImage &picture);
    // Colour of the title, labels and axes.
    void SetTextColor(const QColor &color);

    // The series shown (made when the chart is first shown; nullptr before).
    QAbstractSeries *Series() const;
    // The pie's legend as last laid out (empty for bars).
    const std::vector<TLegendEntry> &LegendEntries() const { return m_legend; }

  protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void drawForeground(QPainter *painter, const QRectF &rect) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

  private:
    void ScheduleUpdate();
    void UpdateChart();
    void MakeSeries();
    void UpdatePie();
    void UpdateBars();
    void LayoutTitle();
    void LayoutLegend();
    // Sizes the names under the bars so that each fits its bar's room.
    void FitCategoryLabels();
    void DescribePoints();

    TChartKind m_kind;
    std::vector<TPoint> m_points;
    QString m_title;
    QStringList m_titleLines;
    QImage m_background;
    QColor m_textColor{Qt::black};
    bool m_updatePending = false;

    QPieSeries *m_pie = nullptr;
    QAbstractBarSeries *m_bars = nullptr;
    std::vector<QBarSet *> m_sets; // one per colour of the points, in order of appearance
    QBarCategoryAxis *m_categoryAxis = nullptr;
    QValueAxis *m_valueAxis = nullptr;
    QStringList m_categories;
    QFont m_categoryFont; // the names' type before any fitting

    std::vector<TLegendEntry> m_legend;
    QFont m_legendFont;
};
