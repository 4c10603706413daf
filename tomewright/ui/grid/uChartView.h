// The chart view: a title and one series of points (value, label, colour) drawn as a pie,
// vertical bars or horizontal bars (chosen when the view is built), over an optional
// background picture that the window copies from the page behind it.
#pragma once

#include <QChartView>
#include <QColor>
#include <QImage>
#include <QString>

#include <string_view>
#include <vector>

class QChart;

enum class TChartKind { Pie, Bar, HorizontalBar };

class TChartView : public QChartView {
    Q_OBJECT
  public:
    struct TPoint {
        double Value = 0;
        QString Label;
        QColor Color;
    };

    explicit TChartView(TChartKind kind, QWidget *parent = nullptr);

    TChartKind Kind() const { return m_kind; }
    void ClearSeries();
    void AddPoint(double value, const QString &label, const QColor &color);
    // Label as Windows-1252 bytes.
    void AddPoint(double value, std::string_view label, const QColor &color);
    int PointCount() const { return static_cast<int>(m_points.size()); }
    const std::vector<TPoint> &Points() const { return m_points; }
    void SetTitle(const QString &title);
    QString Title() const;
    void SetChartVisible(bool visible) { setVisible(visible); }
    void SetBackgroundPicture(const QImage &picture);
    // Colour of the title, labels and axes.
    void SetTextColor(const QColor &color);

  protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void showEvent(QShowEvent *event) override;

  private:
    void ScheduleRebuild();
    void Rebuild();

    TChartKind m_kind;
    std::vector<TPoint> m_points;
    QImage m_background;
    QColor m_textColor{Qt::black};
    bool m_rebuildPending = false;
};
