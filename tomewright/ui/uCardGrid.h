// The view of every card grid: a table over a TCardListModel, painted by TCardCellDelegate,
// with uniform rows, whole-row selection, the theme's grid colours, column widths from the
// column table, and headers that mark the columns the user can choose (a small triangle at
// their right).
#pragma once

#include <QHeaderView>
#include <QTableView>

#include "uAppColorsQt.h"

class TCardListModel;
class TCardCellDelegate;
class TUiContext;

class TCardGridHeader : public QHeaderView {
    Q_OBJECT
  public:
    explicit TCardGridHeader(QWidget *parent = nullptr);
    // Sections from this one on carry the triangle (the chooser columns).
    void SetFirstChooserSection(int section) { m_firstChooser = section; }

  protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

  private:
    int m_firstChooser = 1;
};

class TCardGrid : public QTableView {
    Q_OBJECT
  public:
    TCardGrid(TUiContext &context, TCardListModel *model, QWidget *parent = nullptr);

    TCardListModel *CardModel() const { return m_model; }
    TCardCellDelegate *Delegate() const { return m_delegate; }
    // Header texts and column widths from the layout again.
    void RefreshHeaders();
    void ApplyColors();
    // Selects a model row (and makes it current) without scrolling more than needed.
    void SelectRow(int row);

  private:
    TUiContext &m_context;
    TCardListModel *m_model;
    TCardCellDelegate *m_delegate;
    TCardGridHeader *m_header;
};
