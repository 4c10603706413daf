/*
 * Paints every cell of the card grids. TCardPictures builds four picture lists whose pictures are
 * rendered only on first draw, and PaintCardCell picks, by grid column, between elided text, the
 * faction icon, the status glyph, series icons and rows of small glyphs. TCardCellDelegate::paint
 * fills the background with the theme's grid colours, reads the card, the column and the action
 * kind from the model's roles, and hands the cell to the action painters, to the collection
 * painter or to TCardPictures. Action and collection pictures come from the bitmap cache, fitted
 * to their slot at the painter's pixel ratio. The static hit tests (ActionAt, QuantityStepAt,
 * OnCopyButton) map a click's x to the same slots the painters draw.
 */
#include "grid/uCardCellDelegate.h"
#include "app/uUiLog.h"

#include "app/uUiContext.h"
#include "grid/uCardListModel.h"
#include "uAppColorsQt.h"
#include "uCardClasses.h"
#include "uCardColumns.h"
#include "uCardConstants.h"
#include "uTextBridge.h"
#include "udmConfiguration.h"
#include "widgets/uBitmapCache.h"

#include <QPainter>

#include <algorithm>

namespace {

// Icons of the faction picture list, in list order.
const char *const kFactionIcons[] = {
    "FACTION_AGENCY",     "FACTION_MERRASK",    "FACTION_HASTUR",
    "FACTION_MISKATONIC", "FACTION_NEUTRAL",    "FACTION_SHUBNIGGURATH",
    "FACTION_SYNDICATE",  "FACTION_YOGSOTHOTH", "FACTION_SILVERTWILIGHT"};

// Status glyphs by index; the other indexes of the list stay empty.
struct TStatusPicture {
    // Position in the status picture list at which this glyph must sit.
    int Index;
    const char *Name;
};
// Listed sparsely. The constructor walks every index below kStatusCount and fills the unnamed ones
// with a null pixmap, so each named glyph keeps its Index as its list position. StatusGlyphIndex
// returns only indexes named here.
const TStatusPicture kStatusPictures[] = {
    {3, "STATUS_ERRATUM"},           {5, "STATUS_BANNED"},      {13, "STATUS_BANNED_REPRINTS"},
    {14, "STATUS_ERRATUM_REPRINTS"}, {15, "STATUS_RESTRICTED"}, {16, "STATUS_RESTRICTED_REPRINTS"},
    {17, "STATUS_REPRINTS"},
};
// Must exceed the largest Index (17). An entry at or above it would never be added to the list.
constexpr int kStatusCount = 18;

// Order matters: SteadfastGlyph returns positions in this array, e.g. 4 is GLYPH_AGENCY and 12 is
// GLYPH_SILVERTWILIGHT.
const char *const kSmallGlyphs[] = {
    "GLYPH_ARCANE",        "GLYPH_COMBAT",        "GLYPH_INVESTIGATION", "GLYPH_TERROR",
    "GLYPH_AGENCY",        "GLYPH_MISKATONIC",    "GLYPH_SYNDICATE",     "GLYPH_MERRASK",
    "GLYPH_HASTUR",        "GLYPH_SHUBNIGGURATH", "GLYPH_YOGSOTHOTH",    "GLYPH_ARKHAM",
    "GLYPH_SILVERTWILIGHT"};

// Small glyph of a steadfast letter, -1 for a gap.
int SteadfastGlyph(char c) {
    // Any letter not listed, a space included, gives -1. DrawGlyphRow still advances x for it, so
    // the letter keeps one glyph's width.
    switch (c) {
    case 'A':
        return 4;
    case 'C':
        return 7;
    case 'H':
        return 8;
    case 'M':
        return 5;
    case 'N':
        return 9;
    case 'S':
        return 6;
    case 'T':
        return 12;
    case 'Y':
        return 10;
    default:
        return -1;
    }
}

void DrawCellText(QPainter &p, const QRect &r, const QString &text, Qt::Alignment align) {
    // A rect with no width (e.g. the series column's rect after its 21-pixel offset, in a very
    // narrow cell) leaves nothing to elide into.
    if (r.width() <= 0)
        return;
    // Cuts long text at the right with an ellipsis, so it fits in r's width on one line.
    const QString shown = p.fontMetrics().elidedText(text, Qt::ElideRight, r.width());
    p.drawText(r, int(align | Qt::AlignVCenter) | Qt::TextSingleLine, shown);
}

// The glyph row of a text of letters, starting at x, vertically centred in r.
void DrawGlyphRow(QPainter &p, const TImageList &glyphs, const QRect &r, int x,
                  const std::string &letters, int (*glyph)(char)) {
    // Centred on r: an 18-high r and the 17-high small glyphs give y = r.top() + 0.
    const int y = r.top() + (r.height() - glyphs.Height()) / 2;
    // Every letter advances one glyph width whether it maps to a glyph or not. Callers rely on
    // this when they centre a row as letters.size() * Width().
    for (char c : letters) {
        glyphs.Draw(p, x, y, glyph(c));
        x += glyphs.Width();
    }
}

} // namespace

// ---------------------------------------------------------------------------------------
// Picture lists

// The pictures are drawn when a cell first needs them: most grids show a few of them only.
TCardPictures::TCardPictures() {
    // Each lambda captures the name and the list's glyph size by value. Rendering waits until the
    // list first draws that entry.
    for (const char *name : kFactionIcons)
        m_factions.AddDeferred(
            [name, size = m_factions.Size()] { return RenderPicture(name, size); });
    // Walks every status index, so that list position equals Index. A blank QPixmap holds each
    // unused slot.
    for (int i = 0; i < kStatusCount; ++i) {
        const char *drawing = nullptr;
        for (const TStatusPicture &s : kStatusPictures)
            if (s.Index == i)
                drawing = s.Name;
        if (drawing)
            m_status.AddDeferred(
                [drawing, size = m_status.Size()] { return RenderPicture(drawing, size); });
        else
            m_status.Add(QPixmap());
    }
    for (int i = 0; i < SeriesIconCount; ++i)
        m_series.AddDeferred([i, size = m_series.Size()] {
            // The names are zero-padded to two digits: i = 7 renders "SERIES_07".
            return RenderPicture(
                QStringLiteral("SERIES_%1").arg(i, 2, 10, QChar('0')).toStdString(), size);
        });
    for (const char *name : kSmallGlyphs)
        m_smallGlyphs.AddDeferred(
            [name, size = m_smallGlyphs.Size()] { return RenderPicture(name, size); });
}

int TCardPictures::FactionIconIndex(int faction) {
    // Maps a faction number to its position in kFactionIcons. Faction 0 gives -1, so no icon is
    // drawn.
    static const int kIndex[FactionCount] = {-1, 0, 3, 6, 8, 1, 2, 7, 5, 4};
    // Out-of-range factions are refused before the fixed-size table is indexed; they also draw
    // nothing.
    if (faction < 0 || faction >= FactionCount)
        return -1;
    return kIndex[faction];
}

void TCardPictures::PaintFactionIcon(QPainter &painter, const QRect &rect, int faction) const {
    const int icon = FactionIconIndex(faction);
    if (icon < 0)
        return;
    // Uses the whole cell, not the inset rect of PaintCardCell.
    m_factions.Draw(painter, rect.left() + 4, rect.top() + 1, icon);
}

int TCardPictures::StatusGlyphIndex(const TCardInfoItem &card) {
    // The order of the tests sets the priority: not tournament legal, then restricted, then
    // erratum. Reprints pick the reprint variant of whichever applies. A restricted card with an
    // erratum and reprints gives 16 (STATUS_RESTRICTED_REPRINTS). Only a card with none of these,
    // and no reprints, gives -1.
    const bool reprints = !card.Reprints.empty();
    if (!card.TournamentLegal)
        return reprints ? 13 : 5;
    if (card.Restricted)
        return reprints ? 16 : 15;
    if (!card.Erratum.empty())
        return reprints ? 14 : 3;
    return reprints ? 17 : -1;
}

void TCardPictures::PaintStatusGlyph(const TCardInfoItem &card, QPainter &painter, int x,
                                     int y) const {
    const int glyph = StatusGlyphIndex(card);
    if (glyph >= 0)
        m_status.Draw(painter, x, y, glyph);
}

void TCardPictures::PaintCardCell(QPainter &painter, const QRect &cell, int column,
                                  const TCardInfoItem &card, const TBitmapCache &bitmaps) const {
    // Every column except the faction icon draws inside this inset: 2 pixels left and right, 1 top
    // and bottom.
    const QRect r = cell.adjusted(2, 1, -2, -1);
    // The cell's text, for the columns that show one.
    const auto text = [&] { return ToQ(ColumnText(card, column)); };
    switch (column) {
    case TGridColumn::gcIDIcon:
        // The 20-wide series icon sits at the left; the text starts 21 pixels in, after it.
        m_series.Draw(painter, r.left(), r.top() + (r.height() - m_series.Height()) / 2,
                      card.SeriesIcon);
        DrawCellText(painter, r.adjusted(21, 0, 0, 0), text(), Qt::AlignLeft);
        break;
    case TGridColumn::gcIDCaption:
    case TGridColumn::gcIllustrator:
        DrawCellText(painter, r, text(), Qt::AlignLeft);
        break;
    case TGridColumn::gcFactionIcon:
        PaintFactionIcon(painter, cell, card.Faction);
        break;
    case TGridColumn::gcTitle: {
        // The text loses 18 pixels at the right only when a glyph will be drawn there (the status
        // list is 18 wide, placed at r.right() - 16).
        const bool glyph = StatusGlyphIndex(card) >= 0;
        DrawCellText(painter, glyph ? r.adjusted(0, 0, -18, 0) : r, text(), Qt::AlignLeft);
        // Called in every case: PaintStatusGlyph draws nothing for index -1.
        PaintStatusGlyph(card, painter, r.right() - 16,
                         r.top() + (r.height() - m_status.Height()) / 2);
        break;
    }
    case TGridColumn::gcIcons: {
        const std::string letters = ColumnText(card, column);
        // The row is centred: 3 letters are 66 pixels wide, so in a 100-wide r they start at
        // r.left() + 17.
        const int width = int(letters.size()) * m_smallGlyphs.Width();
        DrawGlyphRow(painter, m_smallGlyphs, r, r.left() + (r.width() - width) / 2, letters,
                     IconIndexOfLetter);
        break;
    }
    case TGridColumn::gcAllStats: {
        // Static, so each index is looked up once per run and not once per cell.
        static const int kCostBack = BitmapCacheIndex("COST_BACK");
        static const int kSkillBack = BitmapCacheIndex("SKILL_BACK");
        int x = r.left();
        // Draws the background picture with "=value" in a 26-pixel box 14 pixels to its right. An
        // empty value draws nothing, but x still moves on by 40, so the later slots stay aligned
        // across rows.
        auto picture = [&](int index, const std::string &value) {
            if (value.empty())
                return;
            const QSize s = bitmaps.DrawSize(index);
            bitmaps.Draw(painter, x, r.top() + (r.height() - s.height()) / 2, index);
            DrawCellText(painter, QRect(x + 14, r.top(), 26, r.height()),
                         QStringLiteral("=") + ToQ(value), Qt::AlignLeft);
        };
        picture(kCostBack, card.CostText);
        x += 40;
        picture(kSkillBack, card.SkillText);
        x += 40;
        // The icons follow the two 40-pixel slots left-aligned, unlike the centred icons column.
        DrawGlyphRow(painter, m_smallGlyphs, r, x, card.Icons, IconIndexOfLetter);
        break;
    }
    case TGridColumn::gcSteadfast: {
        // Read straight from the card, not through ColumnText.
        const std::string &letters = card.Steadfast;
        const int width = int(letters.size()) * m_smallGlyphs.Width();
        DrawGlyphRow(painter, m_smallGlyphs, r, r.left() + (r.width() - width) / 2, letters,
                     SteadfastGlyph);
        break;
    }
    default:
        // Any other column shows its text centred.
        DrawCellText(painter, r, text(), Qt::AlignHCenter);
        break;
    }
}

// ---------------------------------------------------------------------------------------
// Delegate

TCardCellDelegate::TCardCellDelegate(TUiContext &context, QObject *parent)
    : QStyledItemDelegate(parent), m_context(context) {}

int TCardCellDelegate::ActionAt(int x) {
    return ActionAt(x, ActionCount);
}

int TCardCellDelegate::ActionAt(int x, int slotCount) {
    // Negative x is refused explicitly: integer division would round -5 / 18 to slot 0.
    if (x < 0)
        return -1;
    // x = 40 gives slot 2 (40 / 18). x = 95 gives 5, which is refused in a five-slot column.
    const int k = x / ActionCellWidth;
    return k < slotCount ? k : -1;
}

QSize TCardCellDelegate::sizeHint(const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Keeps the base width and forces every row to the fixed height.
    size.setHeight(RowHeight);
    return size;
}

void TCardCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const {
    // The save/restore pair keeps this cell's pen, font and bold changes from reaching the next
    // cell. The restore runs after the catch blocks, on both paths.
    painter->save();
    // Nothing may leave a paint event: a failure leaves the cell with its background.
    try {
        // The colours are read at each paint, so a theme change shows on the next repaint.
        const TGridColors colors = GridColors(m_context.Colors().ClientArea);
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, selected ? colors.SelectedBack : colors.UnselectedBack);
        painter->setPen(selected ? colors.SelectedFont : colors.UnselectedFont);
        painter->setFont(option.font);
        const auto *card = index.data(TCardListModel::CardRole).value<const TCardInfoItem *>();
        const auto column = index.data(TCardListModel::ColumnRole).value<TModelColumn>();
        // A row without a card keeps only its background.
        if (card) {
            if (column.Kind == TModelColumn::TKind::Actions) {
                using TActions = TCardListModel::TActions;
                const auto actions = TActions(index.data(TCardListModel::ActionsRole).toInt());
                // Centres the 18-pixel slot vertically. Only the Story case uses it.
                const int top = option.rect.top() + (option.rect.height() - ActionCellWidth) / 2;
                switch (actions) {
                case TActions::DeckLine:
                    // DeckSelection carries the quantity in a deck line and the count of copies
                    // held in the other layouts.
                    PaintDeckLineActions(*painter, option.rect, card->DeckSelection);
                    break;
                case TActions::ScratchPad:
                    PaintScratchPadActions(*painter, option.rect, card->DeckSelection);
                    break;
                case TActions::Story:
                    painter->drawPixmap(option.rect.left() + 1, top + 1,
                                        SlotPicture(*painter, "BUTTON_RECYCLE"));
                    break;
                default:
                    PaintActions(*painter, option.rect, card->DeckSelection, colors.Status);
                    break;
                }
            } else if (column.Kind == TModelColumn::TKind::StoryAction) {
                // A story card counts as in the deck when its DeckSelection is above 0.
                PaintStoryAction(*painter, option.rect, card->DeckSelection > 0);
            } else if (column.IsCollection()) {
                PaintCollectionCell(*painter, option.rect, column.Kind, *card, selected,
                                    colors.Status);
            } else
                m_context.Pictures().PaintCardCell(*painter, option.rect, column.GridColumn, *card,
                                                   m_context.Bitmaps());
        }
    } catch (const std::exception &e) {
        // Nothing leaves a paint: the cell stays as far as it was drawn.
        qCWarning(lcUiGrid, "Cell %d,%d was not painted: %s", index.row(), index.column(),
                  e.what());
    } catch (...) {
        qCWarning(lcUiGrid, "Cell %d,%d was not painted: a failure of unknown type", index.row(),
                  index.column());
    }
    // Reached after a normal paint and after a caught failure alike.
    painter->restore();
}

void TCardCellDelegate::PaintActions(QPainter &painter, const QRect &rect, int count,
                                     const TStatusColors &status) const {
    // The slots are ActionCellWidth squares centred vertically. Each box is inset 1 pixel on every
    // side.
    const int top = rect.top() + (rect.height() - ActionCellWidth) / 2;
    const QColor text = painter.pen().color();
    QColor frame = text;
    // The frame is the text colour at alpha 110 of 255, so unheld boxes look fainter.
    frame.setAlpha(110);
    QFont bold = painter.font();
    bold.setBold(true);
    // The bold font stays on the painter for the rest of the cell; paint's restore undoes it.
    painter.setFont(bold);
    for (int k = 0; k < 3; ++k) {
        const QRect box(rect.left() + k * ActionCellWidth + 1, top + 1, ActionCellWidth - 2,
                        ActionCellWidth - 2);
        // The box of the number of copies the deck holds.
        const bool held = count == k + 1;
        if (held) {
            painter.fillRect(box, status.HeldBack);
            painter.setPen(status.HeldFont);
        } else {
            painter.setPen(frame);
            // A 1-pixel pen draws a rect one pixel wider and taller than given. Shrinking it by 1
            // keeps the frame inside the box.
            painter.drawRect(box.adjusted(0, 0, -1, -1));
            // The pen is reset here because a held box before this one left HeldFont on the
            // painter.
            painter.setPen(text);
        }
        painter.drawText(box, Qt::AlignCenter, QString::number(k + 1));
    }
    // Slots 3 and 4 follow the three number boxes, matching ActionAt's indexes 3 and 4.
    const int x3 = rect.left() + 3 * ActionCellWidth + 1;
    painter.drawPixmap(x3, top + 1, SlotPicture(painter, "BUTTON_SCRATCHPAD"));
    painter.drawPixmap(x3 + ActionCellWidth, top + 1, SlotPicture(painter, "BUTTON_RECYCLE"));
}

void TCardCellDelegate::PaintStoryAction(QPainter &painter, const QRect &rect, bool inDeck) const {
    const QPixmap &picture = SlotPicture(painter, inDeck ? "BUTTON_RECYCLE" : "BUTTON_INCREMENT");
    // Logical size: the pixel size divided by the pixmap's ratio, so centring stays right on
    // high-density screens.
    const QSize shown = picture.deviceIndependentSize().toSize();
    painter.drawPixmap(rect.left() + (rect.width() - shown.width()) / 2,
                       rect.top() + (rect.height() - shown.height()) / 2, picture);
}

const QPixmap &TCardCellDelegate::SlotPicture(QPainter &painter, const char *name) const {
    // Fitted 2 pixels smaller than the slot, leaving the 1-pixel margin the painters add.
    return m_context.Bitmaps().Fitted(name, QSize(ActionCellWidth - 2, ActionCellWidth - 2),
                                      PixelRatio(painter));
}

qreal TCardCellDelegate::PixelRatio(const QPainter &painter) {
    // A painter without a device falls back to ratio 1.
    return painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
}

void TCardCellDelegate::PaintDeckLineActions(QPainter &painter, const QRect &rect, int qty) const {
    const int top = rect.top() + (rect.height() - ActionCellWidth) / 2;
    const auto slotLeft = [&](int k) { return rect.left() + k * ActionCellWidth + 1; };
    painter.drawPixmap(slotLeft(0), top + 1, SlotPicture(painter, "BUTTON_DECREMENT"));
    QFont bold = painter.font();
    bold.setBold(true);
    painter.setFont(bold);
    // The quantity may reach two digits: it may spill over the slot's margins.
    const QRect box(slotLeft(1) - 3, top, ActionCellWidth + 4, ActionCellWidth);
    painter.drawText(box, Qt::AlignCenter, QString::number(qty));
    painter.drawPixmap(slotLeft(2), top + 1, SlotPicture(painter, "BUTTON_INCREMENT"));
    painter.drawPixmap(slotLeft(3), top + 1, SlotPicture(painter, "BUTTON_RECYCLE"));
    painter.drawPixmap(slotLeft(4), top + 1, SlotPicture(painter, "BUTTON_SCRATCHPAD"));
}

void TCardCellDelegate::PaintScratchPadActions(QPainter &painter, const QRect &rect,
                                               int held) const {
    const int top = rect.top() + (rect.height() - ActionCellWidth) / 2;
    const QColor text = painter.pen().color();
    QFont bold = painter.font();
    bold.setBold(true);
    painter.setFont(bold);
    for (int k = 0; k < 3; ++k) {
        const QRect box(rect.left() + k * ActionCellWidth + 1, top + 1, ActionCellWidth - 2,
                        ActionCellWidth - 2);
        // The number of copies the deck holds: black over the highlight picture.
        if (held == k + 1) {
            // The highlight goes under the number at the box's top-left, and the number is drawn
            // black over it.
            painter.drawPixmap(box.topLeft(), SlotPicture(painter, "BUTTON_GREENBACK"));
            painter.setPen(Qt::black);
        } else {
            painter.setPen(text);
        }
        painter.drawText(box, Qt::AlignCenter, QString::number(k + 1));
    }
    painter.drawPixmap(rect.left() + 3 * ActionCellWidth + 1, top + 1,
                       SlotPicture(painter, "BUTTON_RECYCLE"));
}

// ---------------------------------------------------------------------------------------
// Collection cells

int TCardCellDelegate::QuantityStepAt(int x, int width) {
    // The minus band is tested first, so it wins where the two bands overlap. In a 30-wide cell, x
    // = 14 gives -1, although it also lies in the plus band [12, 30).
    if (x >= 0 && x < QuantityButtonWidth)
        return -1;
    if (x >= width - QuantityButtonWidth && x < width)
        return 1;
    return 0;
}

bool TCardCellDelegate::OnCopyButton(int x, int width) {
    // Leaves a 6-pixel dead margin at each side: a 40-wide cell answers true for x from 6 to 33.
    return x >= CopyMargin && x < width - CopyMargin;
}

int TCardCellDelegate::GaugeQuarters(int owned) {
    // Negative counts show an empty gauge. Four or more copies show a full gauge.
    return std::clamp(owned, 0, 4);
}

const QPixmap &TCardCellDelegate::ButtonPicture(QPainter &painter, const char *name) const {
    return m_context.Bitmaps().Fitted(name, QSize(QuantityButtonWidth - 2, QuantityButtonWidth - 2),
                                      PixelRatio(painter));
}

void TCardCellDelegate::PaintStepButtons(QPainter &painter, const QRect &rect) const {
    const QPixmap &minus = ButtonPicture(painter, "BUTTON_DECREMENT");
    const QPixmap &plus = ButtonPicture(painter, "BUTTON_INCREMENT");
    const int top =
        rect.top() + (rect.height() - minus.deviceIndependentSize().toSize().height()) / 2;
    painter.drawPixmap(rect.left() + 1, top, minus);
    // rect.right() is left + width - 1, so the plus picture starts 1 pixel inside the last
    // 18-pixel band, mirroring the minus picture's 1-pixel inset at the left.
    painter.drawPixmap(rect.right() + 1 - QuantityButtonWidth + 1, top, plus);
}

void TCardCellDelegate::PaintCopyButton(QPainter &painter, const QRect &rect) const {
    const QPixmap &copy = ButtonPicture(painter, "BUTTON_COPY");
    const QSize size = copy.deviceIndependentSize().toSize();
    painter.drawPixmap(rect.left() + (rect.width() - size.width()) / 2,
                       rect.top() + (rect.height() - size.height()) / 2, copy);
}

void TCardCellDelegate::PaintCollectionCell(QPainter &painter, const QRect &rect,
                                            TModelColumn::TKind column, const TCardInfoItem &card,
                                            bool selected, const TStatusColors &status) const {
    using TKind = TModelColumn::TKind;
    const TCardCollectionItem &c = card.Collection;
    QFont bold = painter.font();
    bold.setBold(true);
    switch (column) {
    case TKind::Owned: {
        PaintStepButtons(painter, rect);
        // The gauge between the buttons: a quarter per copy owned, full from four copies.
        const QRect gauge = rect.adjusted(QuantityButtonWidth, 2, -QuantityButtonWidth, -2);
        const QColor owned = selected ? status.OwnedSelected : status.Owned;
        const QColor empty = selected ? status.MissingSelected : status.Missing;
        // A 60-wide gauge with 3 copies owned fills 45 pixels. With 6 owned it fills all 60, and
        // the text still shows 6.
        const int filled = gauge.width() * GaugeQuarters(c.Owned) / 4;
        // The empty colour covers the whole gauge first; the owned part is painted over it.
        painter.fillRect(gauge, empty);
        painter.fillRect(QRect(gauge.left(), gauge.top(), filled, gauge.height()), owned);
        painter.setFont(bold);
        painter.setPen(selected ? status.GaugeFontSelected : status.GaugeFont);
        painter.drawText(gauge, Qt::AlignCenter, QString::number(c.Owned));
        break;
    }
    case TKind::Target:
        PaintStepButtons(painter, rect);
        painter.setFont(bold);
        // The target is centred in the space between the two buttons.
        painter.drawText(rect.adjusted(QuantityButtonWidth, 0, -QuantityButtonWidth, 0),
                         Qt::AlignCenter, QString::number(c.Target));
        break;
    case TKind::Copy:
        PaintCopyButton(painter, rect);
        break;
    case TKind::Surplus:
    case TKind::Missing: {
        const int n = column == TKind::Surplus ? c.Surplus() : c.Missing();
        // A count of zero or less leaves the cell blank.
        if (n > 0)
            painter.drawText(rect, Qt::AlignCenter, QString::number(n));
        break;
    }
    default:
        break;
    }
}
