// Painting the cells of every card grid: the picture lists the cells draw with (factions,
// status glyphs, series icons, small glyphs) and one item delegate that paints a cell of a
// card model (TCardListModel) from its card and its grid column.
#pragma once

#include "grid/uCardListModel.h"
#include "uImageList.h"

#include <QStyledItemDelegate>

#include <string>

class TBitmapCache;
class TCardInfoItem;
struct TStatusColors;
class TUiContext;

// The picture lists of the card grids, rendered once for the run.
class TCardPictures {
  public:
    TCardPictures();

    const TImageList &IMLFactions() const { return m_factions; }
    const TImageList &IMLStatus() const { return m_status; }
    const TImageList &IMLSeries() const { return m_series; }
    const TImageList &IMLSmallGlyphs() const { return m_smallGlyphs; }

    // Faction index (1-9) to its icon index in IMLFactions; -1 for faction 0.
    static int FactionIconIndex(int faction);
    // The status glyph index of a card, -1 for none.
    static int StatusGlyphIndex(const TCardInfoItem &card);

    // Draws the faction icon 4 pixels from the left and 1 from the top of rect; faction 0
    // draws nothing.
    void PaintFactionIcon(QPainter &painter, const QRect &rect, int faction) const;
    // Draws the card's status glyph with its top-left corner at (x, y).
    void PaintStatusGlyph(const TCardInfoItem &card, QPainter &painter, int x, int y) const;
    // Paints one grid cell of a card (column of the column table) in rect, with the
    // painter's pen and font.
    void PaintCardCell(QPainter &painter, const QRect &rect, int column, const TCardInfoItem &card,
                       const TBitmapCache &bitmaps) const;

  private:
    TImageList m_factions{16, 16};
    TImageList m_status{18, 18};
    TImageList m_series{20, 16};
    TImageList m_smallGlyphs{22, 17};
};

// Paints the cells of a card grid over a TCardListModel: the grid colours of the theme, the
// card cells through TCardPictures, and the action cells ("1", "2", "3", to scratch pad,
// remove) of the browsers. One instance per view.
class TCardCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    // Width of one action cell; the action column holds five.
    static constexpr int ActionCellWidth = 18;
    static constexpr int ActionCount = 5;
    static constexpr int RowHeight = 20;
    // Width of the story grids' action column (one add or remove button).
    static constexpr int StoryActionWidth = 25;

    explicit TCardCellDelegate(TUiContext &context, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The action under x (relative to the cell's left edge): 0-4, or -1 outside.
    static int ActionAt(int x);
    // The same for an action column of slotCount slots.
    static int ActionAt(int x, int slotCount);

    // The collection cells: the width of the minus and plus buttons of a quantity cell, the
    // margin of the copy button.
    static constexpr int QuantityButtonWidth = 18;
    static constexpr int CopyMargin = 6;
    // The button of a quantity cell of the given width under x (relative to the cell's left
    // edge): -1 the minus button, +1 the plus button, 0 between them.
    static int QuantityStepAt(int x, int width);
    // Whether x (relative to the cell's left edge) is on the copy button of a cell.
    static bool OnCopyButton(int x, int width);
    // The number of quarters of the owned gauge filled for an owned quantity (0-4).
    static int GaugeQuarters(int owned);
    // Paints the minus and plus pictures at both ends of rect; the space between is left.
    void PaintStepButtons(QPainter &painter, const QRect &rect) const;
    // Paints the copy picture centred in rect.
    void PaintCopyButton(QPainter &painter, const QRect &rect) const;

  private:
    void PaintActions(QPainter &painter, const QRect &rect, int count,
                      const TStatusColors &status) const;
    // The add button of a story card not in the deck, the remove button of one in it.
    void PaintStoryAction(QPainter &painter, const QRect &rect, bool inDeck) const;
    // The draw-deck line's minus, quantity, plus, remove and to scratch pad.
    void PaintDeckLineActions(QPainter &painter, const QRect &rect, int qty) const;
    // The scratch-pad line's 1, 2, 3 (the copies the deck holds on the highlight picture)
    // and remove.
    void PaintScratchPadActions(QPainter &painter, const QRect &rect, int held) const;
    // A picture of the bitmap cache fitted to one action slot, drawn at the density of the
    // painter's device (the bitmap cache keeps it by name, size and density).
    const QPixmap &SlotPicture(QPainter &painter, const char *name) const;
    static qreal PixelRatio(const QPainter &painter);
    void PaintCollectionCell(QPainter &painter, const QRect &rect, TModelColumn::TKind column,
                             const TCardInfoItem &card, bool selected,
                             const TStatusColors &status) const;
    // The pictures of the collection cells, fitted to their buttons at the painter's density.
    const QPixmap &ButtonPicture(QPainter &painter, const char *name) const;

    TUiContext &m_context;
};
