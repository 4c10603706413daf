// The statistics view shared by the card browser and the deck editor: the statistics grid
// (18 rows of counts and sums by faction under a header of faction symbols) at the left, a
// movable splitter, and at the right the charts of the selected row: the factions pie with
// the distribution bars under it, or the subtypes / keywords horizontal bars.
#pragma once

#include "uStatsClasses.h"

#include <QAbstractTableModel>
#include <QWidget>

class QSplitter;
class QTableView;
class TChartView;
class TUiContext;

// The grid's model: the header row is the horizontal header ("Total" and the faction
// symbols); model row r - 1 is grid row r (1-18).
class TStatsGridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit TStatsGridModel(TUiContext &context, QObject *parent = nullptr);

    void SetStats(const TCardStats &stats);
    const TCardStats &Stats() const { return m_stats; }
    // The labels again (language changed).
    void RefreshTexts();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    TUiContext &m_context;
    TCardStats m_stats;
};

class TStatisticsView : public QWidget {
    Q_OBJECT
  public:
    explicit TStatisticsView(TUiContext &context, QWidget *parent = nullptr);

    // Shows statistics: the grid, then the charts of the selected row.
    void SetStats(const TCardStats &stats);
    const TCardStats &Stats() const { return m_model->Stats(); }
    // The selected grid row (1-18), 1 at creation.
    int SelectedRow() const { return m_selectedRow; }
    void SelectRow(int row);

    QTableView *Grid() const { return m_grid; }

    void ApplyLanguage();
    void ApplyColors();

  protected:
    void resizeEvent(QResizeEvent *event) override;

  private:
    void RefreshCharts();
    void FitColumns();
    void PlaceSplitter();

    TUiContext &m_context;
    TStatsGridModel *m_model;
    QSplitter *m_splitter;
    QTableView *m_grid;
    QWidget *m_chartArea;
    TChartView *m_pie;
    TChartView *m_distribution;
    TChartView *m_bars;
    int m_selectedRow = 1;
    bool m_splitterMoved = false;
    // The width the grid needs to show every column whole.
    int m_gridWidth = 0;
};
