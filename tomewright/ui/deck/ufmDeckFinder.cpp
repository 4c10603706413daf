/*
 * The deck finder window has two pages. On the criteria page the user picks a search folder and a
 * few filter rows, each a kind with a card, text or date editor. The results page lists the found
 * deck files beside a preview of the current one. Editors write straight into the configuration's
 * DeckFinderFilters, guarded by m_loading while code itself fills them. StartSearch creates a
 * TDeckSearch that a zero-interval timer steps in slices of about 15 ms, the results model growing
 * row by row. The current result is loaded into m_previewDeck and shown as preview lines whose
 * left slots edit the open deck or emit copy signals.
 */
#include "deck/ufmDeckFinder.h"
#include "app/uUiLog.h"

#include "app/uInterfaceLocale.h"
#include "app/uUiContext.h"
#include "deck/uDeckEditing.h"
#include "deck/uDeckSession.h"
#include "display/uHoverPicture.h"
#include "grid/uCardCellDelegate.h"
#include "uAppColorsQt.h"
#include "uAppLanguages.h"
#include "uCardColumns.h"
#include "uCardMethods.h"
#include "uFlatButtons.h"
#include "uMessageIds.h"
#include "uTextBridge.h"
#include "udmConfiguration.h"
#include "widgets/uBitmapCache.h"
#include "widgets/uDateField.h"
#include "widgets/uPageBar.h"

#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <filesystem>

namespace {

// Layout sizes in pixels. Filter row i sits at kRowTop + i * kRowStep, so the second row (i = 1)
// is at y = 136, and its "and" label is 28 pixels lower, at 164.
constexpr int kCaptionHeight = 26;
constexpr int kButtonHeight = 28;
constexpr int kRowTop = 78;
constexpr int kRowStep = 58;
constexpr int kKindWidth = 190;
// A slice of the scan runs this long before the event loop gets the hand again.
constexpr int kSliceMilliseconds = 15;

// Messages of the window.
constexpr int kCaption = 116, kSearchFrom = 117, kFindWhat = 118, kAnd = 119, kSearch = 120,
              kResults = 121, kStop = 122, kBack = 123, kOpen = 124, kClose = 7;

// A page of the window: a panel in the work area colours.
TEZTexturePanel *NewPage(QWidget *parent, const char *name) {
    // Every page and button bar is such a panel, with no outer bevel, so the pages sit flush
    // inside the window's 3-pixel border.
    auto *page = new TEZTexturePanel(parent);
    page->setObjectName(name);
    page->SetBevelOuter(TBevelCut::bvNone);
    return page;
}

// Paints the result rows in the grid colours of the theme, paths shortened in the middle.
class TResultsDelegate : public QStyledItemDelegate {
  public:
    // Only a reference to the context is kept, so the context must outlive the delegate; the
    // colours are read from it at each paint.
    TResultsDelegate(TUiContext &context, QObject *parent)
        : QStyledItemDelegate(parent), m_context(context) {}
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // The result rows take the preview's row height, so the results list and the preview
        // beside it have rows of the same height.
        size.setHeight(TDeckPreviewDelegate::RowHeight);
        return size;
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override {
        painter->save();
        // The theme colours are read on every paint, so a colour change shows at the next repaint
        // without a new delegate.
        const TGridColors colors = GridColors(m_context.Colors().ClientArea);
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, selected ? colors.SelectedBack : colors.UnselectedBack);
        painter->setPen(selected ? colors.SelectedFont : colors.UnselectedFont);
        painter->setFont(option.font);
        // A 4-pixel margin on each side; eliding in the middle keeps both the start of a long
        // relative path and its file name visible.
        const QRect r = option.rect.adjusted(4, 0, -4, 0);
        painter->drawText(
            r, Qt::AlignLeft | Qt::AlignVCenter,
            option.fontMetrics.elidedText(index.data().toString(), Qt::ElideMiddle, r.width()));
        painter->restore();
    }

  private:
    TUiContext &m_context;
};

// Shared by the results list and the preview list: one current row, no in-place editing, and no
// horizontal scroll bar, because the delegates elide text to the row width instead.
void SetUpList(QListView *view, const char *name) {
    view->setObjectName(name);
    view->setUniformItemSizes(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QListView *NewList(QWidget *parent, const char *name) {
    auto *view = new QListView(parent);
    SetUpList(view, name);
    return view;
}

// The copy picture of headers and field lines, and the slot pictures of card lines.
const QPixmap &SlotPicture(TUiContext &context, const char *name) {
    // DrawSlotPicture skips a null pixmap, so a picture that comes back null here leaves its slot
    // empty.
    return context.Bitmaps().Bitmap(name);
}

void DrawSlotPicture(QPainter &p, const QRect &slot, const QPixmap &picture) {
    if (picture.isNull())
        return;
    // The picture is a square of SlotWidth - 2, inset one pixel from the slot's left and centred
    // vertically. For example, with a slot width of 16 and a slot 20 high, a 14 by 14 picture is
    // drawn 3 pixels below the slot's top.
    const QSize size(TDeckPreviewDelegate::SlotWidth - 2, TDeckPreviewDelegate::SlotWidth - 2);
    const QRect target(slot.left() + 1, slot.top() + (slot.height() - size.height()) / 2,
                       size.width(), size.height());
    p.drawPixmap(target, picture);
}

bool IsFieldLine(uint8_t kind) {
    // Field lines are the TPreviewLine values from plEventName to plPlayerID inclusive, so this
    // test depends on that enum order. RunPreviewAction also numbers the fields as Kind -
    // plEventName.
    return kind >= TPreviewLine::plEventName && kind <= TPreviewLine::plPlayerID;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Results model

TDeckFinderResultsModel::TDeckFinderResultsModel(const TDeckFilters &filters, QObject *parent)
    : QAbstractListModel(parent), m_filters(filters) {}

// A full reset: used when Results has been replaced or may have shrunk, which Appended cannot
// report.
void TDeckFinderResultsModel::Reload() {
    beginResetModel();
    m_rows = int(m_filters.Results.size());
    endResetModel();
}

// m_rows is the count the view has been told of. Rows found since then are announced as one
// insertion; for example m_rows 3 and 5 results insert rows 3 and 4. A count that did not grow
// does nothing.
void TDeckFinderResultsModel::Appended() {
    const int rows = int(m_filters.Results.size());
    if (rows <= m_rows)
        return;
    beginInsertRows(QModelIndex(), m_rows, rows - 1);
    m_rows = rows;
    endInsertRows();
}

int TDeckFinderResultsModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : m_rows;
}

QVariant TDeckFinderResultsModel::data(const QModelIndex &index, int role) const {
    // Both counts are checked: Results can hold paths the view has not yet been told of through
    // Appended, and such rows stay hidden until then.
    if (!index.isValid() || index.row() >= m_rows ||
        size_t(index.row()) >= m_filters.Results.size())
        return {};
    const std::string &path = m_filters.Results[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        // The list shows each path relative to the search folder, and the tool tip gives the full
        // path.
        return FileNameToQ(RelativeDeckPath(path, m_filters.SearchFolder));
    case Qt::ToolTipRole:
        return FileNameToQ(path);
    default:
        return {};
    }
}

// ---------------------------------------------------------------------------------------
// Preview model and delegate

TDeckPreviewModel::TDeckPreviewModel(TUiContext &context, QObject *parent)
    : QAbstractListModel(parent), m_context(context) {}

// The lines are moved in and the whole list is reset, so any current row and selection of the
// preview are lost.
void TDeckPreviewModel::SetLines(std::vector<TDeckPreviewInfo> lines) {
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

const TDeckPreviewInfo *TDeckPreviewModel::Line(int row) const {
    // Null for any row out of range, including -1 from an invalid index; every caller checks the
    // pointer.
    return row >= 0 && size_t(row) < m_lines.size() ? &m_lines[size_t(row)] : nullptr;
}

void TDeckPreviewModel::Repaint() {
    // Tells the views that every row changed, so they repaint after the deck selection or the
    // language changed. It does nothing on an empty list, where the last index would be -1.
    if (!m_lines.empty())
        emit dataChanged(index(0), index(int(m_lines.size()) - 1));
}

int TDeckPreviewModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant TDeckPreviewModel::data(const QModelIndex &index, int role) const {
    // Line is asked first; an invalid index has row -1, so line is null and the following test
    // returns an empty value either way.
    const TDeckPreviewInfo *line = Line(index.row());
    if (!index.isValid() || !line)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: {
        // The line as a screen reader should say it: caption and value, quantity and title.
        if (IsFieldLine(line->Kind))
            return ToQ(PreviewFieldCaption(line->Kind, m_context.Language()) + " " + line->Text);
        // Deck lines are spoken with their quantity first, such as "2 x " and the title.
        if (line->Kind == TPreviewLine::plDeck)
            return QString::number(line->Qty) + " x " + ToQ(line->Text);
        return ToQ(line->Text);
    }
    case KindRole:
        return int(line->Kind);
    case CardRole:
        // Null for lines without a card, such as headers and fields; THoverPicture reads this role
        // to show the card under the mouse.
        return QVariant::fromValue<const TCardInfoItem *>(line->Card);
    case QtyRole:
        return line->Qty;
    default:
        return {};
    }
}

TGridRowDelegate::TGridRowDelegate(TUiContext &context, int rowHeight, QObject *parent)
    : QStyledItemDelegate(parent), m_context(context), m_rowHeight(rowHeight) {}

QSize TGridRowDelegate::sizeHint(const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(m_rowHeight);
    return size;
}

// Fills the row in the selected or unselected grid colour, sets the matching pen and the option's
// font, and returns that text colour so callers can derive other colours from it.
QColor TGridRowDelegate::PaintRowBackground(QPainter &painter, const QStyleOptionViewItem &option,
                                            bool selected) const {
    const TGridColors colors = GridColors(m_context.Colors().ClientArea);
    painter.fillRect(option.rect, selected ? colors.SelectedBack : colors.UnselectedBack);
    const QColor text = selected ? colors.SelectedFont : colors.UnselectedFont;
    painter.setPen(text);
    painter.setFont(option.font);
    return text;
}

TDeckPreviewDelegate::TDeckPreviewDelegate(TUiContext &context, QObject *parent)
    : TGridRowDelegate(context, RowHeight, parent) {}

void TDeckPreviewDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const {
    // The save is matched by a restore on every path: the early return restores itself, and every
    // other path, including a caught exception, reaches the final restore.
    painter->save();
    // Nothing may leave a paint event: a failure leaves the line with its background.
    try {
        const QColor text =
            PaintRowBackground(*painter, option, option.state & QStyle::State_Selected);
        const QFont normal = option.font;
        QFont bold = normal;
        bold.setBold(true);

        const auto *model = static_cast<const TDeckPreviewModel *>(index.model());
        const TDeckPreviewInfo *line = model->Line(index.row());
        if (!line) {
            painter->restore();
            return;
        }
        const QRect r = option.rect;
        // slot(k) is the k-th square column at the row's left, SlotWidth wide and one pixel
        // shorter at top and bottom. Slot 0 is leftmost, the same numbering
        // TDeckPreviewList::SlotAt uses for clicks.
        const auto slot = [&r](int k) {
            return QRect(r.left() + k * SlotWidth, r.top() + 1, SlotWidth, r.height() - 2);
        };
        // Draws s from left to 2 pixels before the row's right edge, elided at the end. It returns
        // the x just after the shown text so the next piece can follow; the width is clamped to 0
        // when left is already past the edge.
        const auto drawText = [&](int left, const QString &s, const QFont &font) {
            painter->setFont(font);
            const QRect area(left, r.top(), std::max(0, r.right() - left - 2), r.height());
            const QString shown = QFontMetrics(font).elidedText(s, Qt::ElideRight, area.width());
            painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, shown);
            return left + QFontMetrics(font).horizontalAdvance(shown);
        };
        // A 22-pixel faction icon, then the card's title cell in the rest of the row; lines
        // without a card draw nothing here.
        const auto drawCard = [&](int left) {
            if (!line->Card)
                return;
            m_context.Pictures().PaintFactionIcon(*painter, QRect(left, r.top(), 22, r.height()),
                                                  line->Card->Faction);
            painter->setFont(normal);
            m_context.Pictures().PaintCardCell(
                *painter, QRect(left + 22, r.top(), r.right() - left - 22, r.height()),
                TGridColumn::gcTitle, *line->Card, m_context.Bitmaps());
        };
        // Text on deck and scratch pad lines starts after the four slots plus a 4-pixel gap.
        // Headers, stories and notes start after two slots, and field lines after one.
        const int afterSlots = 4 * SlotWidth + 4;
        switch (line->Kind) {
        case TPreviewLine::plError:
            // Only the first error line is bold.
            drawText(r.left() + 4, ToQ(line->Text), index.row() == 0 ? bold : normal);
            break;
        case TPreviewLine::plInformationsHeader:
            drawText(r.left() + 2 * SlotWidth + 4, ToQ(line->Text), bold);
            break;
        case TPreviewLine::plStoriesHeader:
        case TPreviewLine::plDeckHeader:
        case TPreviewLine::plScratchPadHeader:
        case TPreviewLine::plNotesHeader:
            // Headers show the copy picture in slot 1, the slot that RunPreviewAction acts on for
            // header lines.
            DrawSlotPicture(*painter, slot(1), SlotPicture(m_context, "BUTTON_COPY"));
            drawText(r.left() + 2 * SlotWidth + 4, ToQ(line->Text), bold);
            break;
        case TPreviewLine::plStory: {
            // A story whose card already has a DeckSelection shows the green picture instead of
            // the increment one, and RunPreviewAction ignores slot 1 on such a line.
            const bool held = line->Card && line->Card->DeckSelection > 0;
            DrawSlotPicture(*painter, slot(1),
                            SlotPicture(m_context, held ? "BUTTON_GREENBACK" : "BUTTON_INCREMENT"));
            drawCard(r.left() + 2 * SlotWidth + 4);
            break;
        }
        case TPreviewLine::plDeck:
        case TPreviewLine::plScratchPad: {
            // Slots 0 to 2 are the quantity boxes 1 to 3. The box equal to DeckSelection is filled
            // green with a black digit, and the others are framed in the text colour at alpha 110.
            // For example DeckSelection 2 fills slot 1, while 0, or a line without a card, fills
            // none.
            const int held = line->Card ? line->Card->DeckSelection : 0;
            QColor frame = text;
            frame.setAlpha(110);
            painter->setFont(bold);
            for (int k = 0; k < 3; ++k) {
                const QRect box = slot(k).adjusted(1, 0, -1, 0);
                if (held == k + 1) {
                    painter->fillRect(box, QColor(0x3c, 0xc8, 0x3c));
                    painter->setPen(Qt::black);
                } else {
                    painter->setPen(frame);
                    painter->drawRect(box.adjusted(0, 0, -1, -1));
                    painter->setPen(text);
                }
                painter->drawText(box, Qt::AlignCenter, QString::number(k + 1));
            }
            painter->setPen(text);
            // Slot 3 is the scratch pad picture, which RunPreviewAction maps to adding the card to
            // the scratch pad.
            DrawSlotPicture(*painter, slot(3), SlotPicture(m_context, "BUTTON_SCRATCHPAD"));
            int left = r.left() + afterSlots;
            if (line->Kind == TPreviewLine::plDeck)
                left = drawText(left, QString::number(line->Qty) + QStringLiteral(" x"), bold) + 2;
            drawCard(left);
            break;
        }
        case TPreviewLine::plNote:
            drawText(r.left() + 2 * SlotWidth + 4, ToQ(line->Text), normal);
            break;
        default:
            if (IsFieldLine(line->Kind)) {
                // Field lines show the copy picture in slot 0, then the bold caption with a
                // trailing space, then the value 2 pixels further right.
                DrawSlotPicture(*painter, slot(0), SlotPicture(m_context, "BUTTON_COPY"));
                const int left = drawText(
                    r.left() + SlotWidth + 4,
                    ToQ(PreviewFieldCaption(line->Kind, m_context.Language())) + ' ', bold);
                drawText(left + 2, ToQ(line->Text), normal);
            }
            break;
        }
    } catch (const std::exception &e) {
        qCWarning(lcUiDeck, "A preview line was not painted: %s", e.what());
    } catch (...) {
        qCWarning(lcUiDeck, "A preview line was not painted: a failure of unknown type");
    }
    painter->restore();
}

// ---------------------------------------------------------------------------------------
// Card drop-downs

TCardChoiceModel::TCardChoiceModel(const TCardList &cards, bool deckCards, QObject *parent)
    : QAbstractListModel(parent), m_cards(cards.begin(), cards.end()), m_deckCards(deckCards) {}

// The model holds pointers to the database's card items, so it is reloaded whenever the window is
// shown, in showEvent.
void TCardChoiceModel::Reload(const TCardList &cards) {
    beginResetModel();
    m_cards.assign(cards.begin(), cards.end());
    endResetModel();
}

int TCardChoiceModel::RowOf(const TCardInfoItem *card) const {
    // A linear search. A card that is missing or null gives -1, which leaves the drop-down with no
    // current item.
    const auto it = std::find(m_cards.begin(), m_cards.end(), card);
    return it == m_cards.end() ? -1 : int(it - m_cards.begin());
}

const TCardInfoItem *TCardChoiceModel::CardAt(int row) const {
    return row >= 0 && size_t(row) < m_cards.size() ? m_cards[size_t(row)] : nullptr;
}

int TCardChoiceModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_cards.size());
}

QVariant TCardChoiceModel::data(const QModelIndex &index, int role) const {
    const TCardInfoItem *card = CardAt(index.row());
    if (!index.isValid() || !card)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        // The title first, so that typing its first letters in the closed box finds it.
        return ToQ(TitleText(*card, true)) + QStringLiteral("  (") + ToQ(card->ID) + ')';
    case CardRole:
        return QVariant::fromValue(card);
    default:
        return {};
    }
}

TCardChoiceDelegate::TCardChoiceDelegate(TUiContext &context, QObject *parent)
    : TGridRowDelegate(context, TCardCellDelegate::RowHeight, parent) {}

void TCardChoiceDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const {
    painter->save();
    try {
        // Hovering is painted like selection, so the row under the mouse in the open list is
        // highlighted.
        PaintRowBackground(*painter, option,
                           option.state & (QStyle::State_Selected | QStyle::State_MouseOver));
        const auto *model = static_cast<const TCardChoiceModel *>(index.model());
        if (const TCardInfoItem *card = model->CardAt(index.row())) {
            const TCardPictures &pictures = m_context.Pictures();
            const TBitmapCache &bitmaps = m_context.Bitmaps();
            QRect cell = option.rect;
            // next(width) cuts a part of that width off the cell's left and narrows the cell. In a
            // 400-pixel row from x = 0, a deck card gets its ID icon at 0 to 95, type at 96 to
            // 181, faction at 182 to 205 and title from 206; a story card gets ID then title.
            const auto next = [&cell](int width) {
                QRect part(cell.left(), cell.top(), width, cell.height());
                cell.setLeft(cell.left() + width);
                return part;
            };
            pictures.PaintCardCell(*painter, next(96), TGridColumn::gcIDIcon, *card, bitmaps);
            if (model->DeckCards()) {
                pictures.PaintCardCell(*painter, next(86), TGridColumn::gcType, *card, bitmaps);
                pictures.PaintFactionIcon(*painter, next(24), card->Faction);
            }
            pictures.PaintCardCell(*painter, cell, TGridColumn::gcTitle, *card, bitmaps);
        }
    } catch (const std::exception &e) {
        qCWarning(lcUiDeck, "A card of the choice list was not painted: %s", e.what());
    } catch (...) {
        qCWarning(lcUiDeck, "A card of the choice list was not painted: a failure of unknown type");
    }
    painter->restore();
}

// ---------------------------------------------------------------------------------------
// The window

TfmDeckFinder::TfmDeckFinder(TUiContext &context, QWidget *parent)
    : TBorderlessForm(parent, TKind::Dialog), m_context(context),
      m_filters(*context.Config().DeckFinderFilters) {
    SetColorManager(&context.Colors());
    setObjectName("fmDeckFinder");
    setModal(true);
    SetResizable(true);
    // The dialog can be resized down to 760 by 420; it opens with a 900 by 560 client area.
    setMinimumSize(760, 420);
    SetClientSize(900, 560);

    m_titleBar = new TCaptionBar(this);
    m_titleBar->setObjectName("PATitleBar");
    m_titleBar->SetCaptionMargins(8, 100);
    AddDragHandle(m_titleBar);
    m_close = new TFlatButton(m_titleBar);
    m_close->setObjectName("SBClose");
    SetPixelFont(m_close, 12, true);
    connect(m_close, &QAbstractButton::clicked, this, &QDialog::reject);

    // Two models shared by all rows; ShowRowEditor gives each row's card box one or the other
    // depending on the row's kind.
    m_deckCards = new TCardChoiceModel(context.Config().CardDatabase->DeckCards, true, this);
    m_storyCards = new TCardChoiceModel(context.Config().CardDatabase->StoryCards, false, this);

    BuildCriteriaPage();
    BuildResultsPage();

    m_scanTimer = new QTimer(this);
    m_scanTimer->setObjectName("TMScan");
    // With interval 0 the timer fires whenever the event loop is idle, and each ScanSlice returns
    // after about 15 ms, so input and painting run between slices.
    m_scanTimer->setInterval(0);
    connect(m_scanTimer, &QTimer::timeout, this, &TfmDeckFinder::ScanSlice);

    // ApplyLanguage fills the kind boxes before LoadCriteria sets their current index; with empty
    // boxes that index could not be set.
    ApplyLanguage();
    ApplyColors();
    LoadCriteria();
    ShowPage(TPage::Criteria);
    CenterOnScreen();
}

TfmDeckFinder::~TfmDeckFinder() = default;

void TfmDeckFinder::BuildCriteriaPage() {
    m_criteriaPage = NewPage(this, "PACriteria");
    m_searchFromLabel = NewTransparentLabel(m_criteriaPage);
    m_searchFromLabel->setObjectName("LASearchFrom");
    SetPixelFont(m_searchFromLabel, 12, true);
    m_folder = new QLineEdit(m_criteriaPage);
    m_folder->setObjectName("EDSearchFolder");
    m_searchFromLabel->setBuddy(m_folder);
    connect(m_folder, &QLineEdit::textChanged, this, [this](const QString &text) {
        // m_loading is set while LoadCriteria fills the box from the filters, so that filling it
        // does not write the folder back.
        if (m_loading)
            return;
        // An empty box searches nowhere (never the whole file system).
        const std::string folder = FileNameFromQ(text.trimmed());
        m_filters.SearchFolder = folder.empty() ? folder : WithTrailingSeparator(folder);
    });
    m_folderButton = NewFramedButton(m_criteriaPage, "SBFolder");
    m_folderButton->setText(QStringLiteral("..."));
    connect(m_folderButton, &QAbstractButton::clicked, this, &TfmDeckFinder::ChooseFolder);

    m_findWhatLabel = NewTransparentLabel(m_criteriaPage);
    m_findWhatLabel->setObjectName("LAFindWhat");
    SetPixelFont(m_findWhatLabel, 12, true);

    auto *cardDelegate = new TCardChoiceDelegate(m_context, this);
    // Each row has a kind box and three editors placed on the same spot; ShowRowEditor shows only
    // the one that the row's kind uses.
    for (int i = 0; i < RowCount; ++i) {
        TRow &row = m_rows[size_t(i)];
        const QString n = QString::number(i + 1);
        row.Kind = new QComboBox(m_criteriaPage);
        row.Kind->setObjectName("CBKind" + n);
        // As many visible items as there are kinds, so the whole kind list opens without
        // scrolling.
        row.Kind->setMaxVisibleItems(DeckFilterKindCount);
        row.Card = new QComboBox(m_criteriaPage);
        row.Card->setObjectName("CBCard" + n);
        row.Card->setItemDelegate(cardDelegate);
        row.Card->setMaxVisibleItems(16);
        // A list of 16 rows under the box rather than one covering the screen around the
        // current card.
        row.Card->setStyleSheet(QStringLiteral("combobox-popup: 0;"));
        row.Text = new QLineEdit(m_criteriaPage);
        row.Text->setObjectName("EDText" + n);
        row.Date = new TDateField(m_criteriaPage);
        row.Date->setObjectName("DTDate" + n);
        row.Date->setCalendarPopup(true);
        row.Date->setDisplayFormat(InterfaceDateFormat(m_context.Language()));
        // The "and" label goes between rows, so the last row has none; PlaceControls,
        // ApplyLanguage and ApplyColors test row.And for null.
        if (i + 1 < RowCount) {
            row.And = NewTransparentLabel(m_criteriaPage);
            row.And->setObjectName("LAAnd" + n);
            SetPixelFont(row.And, 12, true);
        }
        // The handlers capture this reference, so every edit goes straight into the stored filter
        // description of row i.
        TDeckFilterDescription &d = m_filters.Descriptions[size_t(i)];
        connect(row.Kind, &QComboBox::currentIndexChanged, this, [this, i, &d](int kind) {
            // A negative index arrives when the box is emptied, as ApplyLanguage does before
            // refilling it.
            if (m_loading || kind < 0)
                return;
            d.Kind = uint8_t(kind);
            ShowRowEditor(i);
        });
        connect(row.Card, &QComboBox::currentIndexChanged, this, [this, &d, &row](int index) {
            if (m_loading)
                return;
            const auto *model = static_cast<const TCardChoiceModel *>(row.Card->model());
            (model->DeckCards() ? d.DeckCard : d.StoryCard) = model->CardAt(index);
        });
        connect(row.Text, &QLineEdit::textChanged, this, [this, &d](const QString &text) {
            if (!m_loading)
                d.Text = FromQ(text);
        });
        connect(row.Date, &QDateEdit::dateChanged, this, [this, &d](QDate date) {
            if (!m_loading)
                d.Date = TDate{date.year(), date.month(), date.day()};
        });
    }
    // The button bar is a child of the criteria page, so it hides with that page.
    m_criteriaBar = NewPage(m_criteriaPage, "PACriteriaButtons");
    m_searchButton = NewFramedButton(m_criteriaBar, "BBSearch");
    connect(m_searchButton, &QAbstractButton::clicked, this, &TfmDeckFinder::StartSearch);
    m_resultsButton = NewFramedButton(m_criteriaBar, "BBResults");
    connect(m_resultsButton, &QAbstractButton::clicked, this, [this] { ShowPage(TPage::Results); });
}

void TfmDeckFinder::BuildResultsPage() {
    m_resultsPage = NewPage(this, "PAResults");
    // The model reads m_filters.Results itself and is told of changes only through Reload and
    // Appended.
    m_resultsModel = new TDeckFinderResultsModel(m_filters, this);
    m_resultsView = NewList(m_resultsPage, "SGResults");
    m_resultsView->setModel(m_resultsModel);
    m_resultsView->setItemDelegate(new TResultsDelegate(m_context, this));
    connect(m_resultsView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // While a search runs, moving in the results list loads no deck; FinishSearch
                // previews the current row once the scan ends.
                if (!Searching())
                    Preview(current.row());
            });
    // Enter or a double click on a found deck opens it.
    connect(m_resultsView, &QAbstractItemView::activated, this, [this] { OpenCurrent(); });

    m_previewModel = new TDeckPreviewModel(m_context, this);
    m_previewView = new TDeckPreviewList(m_resultsPage);
    SetUpList(m_previewView, "SGPreview");
    m_previewView->setModel(m_previewModel);
    // The hover picture reads the card of the line under the mouse through CardRole.
    THoverPicture::ForView(m_context, m_previewView, TDeckPreviewModel::CardRole);
    m_previewView->setItemDelegate(new TDeckPreviewDelegate(m_context, this));
    // Clicks and keys on the slots both end in RunPreviewAction; a key arrives with its row, which
    // is ignored, since PreviewKeyPressed reads the current row.
    connect(m_previewView, &TDeckPreviewList::SlotClicked, this, &TfmDeckFinder::RunPreviewAction);
    connect(m_previewView, &TDeckPreviewList::LineKeyPressed, this,
            [this](int, int key) { PreviewKeyPressed(key); });
    connect(m_previewView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // Only lines with a card emit CurrentCardChanged; moving onto a header, field or
                // note line emits nothing.
                const TDeckPreviewInfo *line = m_previewModel->Line(current.row());
                if (line && line->Card)
                    emit CurrentCardChanged(line->Card);
            });

    m_resultsBar = NewPage(m_resultsPage, "PAResultsButtons");
    m_progress = NewTransparentLabel(m_resultsBar);
    m_progress->setObjectName("LAProgress");
    m_progress->setTextFormat(Qt::PlainText);
    m_stopButton = NewFramedButton(m_resultsBar, "BBStop");
    connect(m_stopButton, &QAbstractButton::clicked, this, &TfmDeckFinder::StopSearch);
    m_backButton = NewFramedButton(m_resultsBar, "BBBack");
    connect(m_backButton, &QAbstractButton::clicked, this, [this] { ShowPage(TPage::Criteria); });
    m_openButton = NewFramedButton(m_resultsBar, "BBOpen");
    connect(m_openButton, &QAbstractButton::clicked, this, &TfmDeckFinder::OpenCurrent);
}

// ---------------------------------------------------------------------------------------
// Layout

void TfmDeckFinder::resizeEvent(QResizeEvent *event) {
    TBorderlessForm::resizeEvent(event);
    PlaceControls();
}

void TfmDeckFinder::PlaceControls() {
    // Resize events can come during construction (SetClientSize runs before the pages exist), and
    // the Open button is the last control built, so nothing is placed until then.
    if (!m_openButton)
        return;
    const int w = width(), h = height();
    m_titleBar->setGeometry(3, 3, w - 6, kCaptionHeight);
    // The close button is at least 84 pixels wide and sits 4 pixels in from the title bar's right
    // end.
    const int closeWidth = std::max(84, m_close->sizeHint().width() + 16);
    m_close->setGeometry(w - 6 - closeWidth - 4, 2, closeWidth, kCaptionHeight - 4);
    // Both pages get the same rectangle under the title bar; ShowPage keeps only one of them
    // visible.
    const QRect page(3, kCaptionHeight + 6, w - 6, h - kCaptionHeight - 9);
    m_criteriaPage->setGeometry(page);
    m_resultsPage->setGeometry(page);
    const int pw = page.width() - 8, ph = page.height() - 4;

    const auto buttonWidth = [](TFlatButton *b) {
        return std::max(120, b->sizeHint().width() + 24);
    };
    // Criteria page.
    const int labelWidth =
        std::max(
            QFontMetrics(m_searchFromLabel->font()).horizontalAdvance(m_searchFromLabel->text()),
            QFontMetrics(m_findWhatLabel->font()).horizontalAdvance(m_findWhatLabel->text())) +
        12;
    m_searchFromLabel->setGeometry(10, 10, labelWidth, 24);
    // The folder box stops short of the 40-pixel "..." button at pw - 40, but is never narrower
    // than 80 pixels.
    m_folder->setGeometry(labelWidth + 14, 10, std::max(80, pw - labelWidth - 62), 24);
    m_folderButton->setGeometry(pw - 40, 10, 40, 24);
    m_findWhatLabel->setGeometry(10, 48, labelWidth, 24);
    for (int i = 0; i < RowCount; ++i) {
        const TRow &row = m_rows[size_t(i)];
        const int y = kRowTop + i * kRowStep;
        row.Kind->setGeometry(30, y, kKindWidth, 26);
        // Card and text editors fill the width after the kind box, while the date editor is a
        // fixed 160 pixels.
        const QRect editor(30 + kKindWidth + 10, y, pw - kKindWidth - 40, 26);
        row.Card->setGeometry(editor);
        row.Text->setGeometry(editor);
        row.Date->setGeometry(editor.left(), y, 160, 26);
        if (row.And)
            row.And->setGeometry(46, y + 28, 120, 26);
    }
    const int barHeight = kButtonHeight + 10;
    const QRect bar(0, page.height() - barHeight, page.width(), barHeight);
    m_criteriaBar->setGeometry(bar);
    m_resultsBar->setGeometry(bar);
    // Buttons are laid from the right, hidden ones skipped, with 8 pixels between them. In an
    // 800-pixel bar, a 120-pixel Results button covers 672 to 791, and Search ends 8 pixels before
    // it.
    int x = bar.width() - 8;
    for (TFlatButton *b : {m_resultsButton, m_searchButton}) {
        if (b->isHidden())
            continue;
        const int bw = buttonWidth(b);
        x -= bw;
        b->setGeometry(x, 5, bw, kButtonHeight);
        x -= 8;
    }

    // Results page: the list on the left, the preview on the right, buttons below.
    const int listHeight = ph - barHeight - 2;
    // The results list takes two fifths of the width. With pw 880 it is 352 wide, and the preview
    // starts at x = 364.
    const int listWidth = pw * 2 / 5;
    m_resultsView->setGeometry(6, 6, listWidth, listHeight - 6);
    m_previewView->setGeometry(listWidth + 12, 6, pw - listWidth - 8, listHeight - 6);
    x = bar.width() - 8;
    for (TFlatButton *b : {m_openButton, m_backButton, m_stopButton}) {
        if (b->isHidden())
            continue;
        const int bw = buttonWidth(b);
        x -= bw;
        b->setGeometry(x, 5, bw, kButtonHeight);
        x -= 8;
    }
    // The progress label takes whatever is left of the leftmost visible button, clamped to zero
    // width.
    m_progress->setGeometry(10, 5, std::max(0, x - 14), kButtonHeight);
}

void TfmDeckFinder::ShowPage(TPage page) {
    m_page = page;
    m_criteriaPage->setVisible(page == TPage::Criteria);
    m_resultsPage->setVisible(page == TPage::Results);
    UpdateButtons();
    if (page == TPage::Results)
        m_resultsView->setFocus();
    else
        m_searchButton->setFocus();
}

void TfmDeckFinder::UpdateButtons() {
    m_resultsButton->setVisible(!m_filters.Results.empty());
    // Showing and hiding buttons changes the right-to-left placement, so PlaceControls runs at the
    // end of this method.
    m_stopButton->setVisible(Searching());
    m_backButton->setVisible(!Searching());
    // Open only appears when no search runs and a result is current.
    m_openButton->setVisible(!Searching() && m_resultsView->currentIndex().isValid());
    m_progress->setVisible(Searching());
    PlaceControls();
}

// ---------------------------------------------------------------------------------------
// Criteria

void TfmDeckFinder::LoadCriteria() {
    // All editors are set with m_loading on, so their change handlers write nothing back into the
    // filters.
    m_loading = true;
    m_folder->setText(FileNameToQ(m_filters.SearchFolder));
    for (int i = 0; i < RowCount; ++i) {
        const TDeckFilterDescription &d = m_filters.Descriptions[size_t(i)];
        TRow &row = m_rows[size_t(i)];
        row.Kind->setCurrentIndex(d.Kind);
        row.Text->setText(ToQ(d.Text));
        row.Date->setDate(QDate(d.Date.Year, d.Date.Month, d.Date.Day));
        ShowRowEditor(i);
    }
    m_loading = false;
    // The results of the last search stay in the stored filters, so the list is rebuilt from them
    // each time the criteria are loaded.
    m_resultsModel->Reload();
}

void TfmDeckFinder::ShowRowEditor(int i) {
    const TDeckFilterDescription &d = m_filters.Descriptions[size_t(i)];
    TRow &row = m_rows[size_t(i)];
    // The editor follows the kind's place in TDeckFilterKind: deck and story show a card box,
    // dfkEventName to dfkFileName a text box, and dfkFileAgeAfter and later kinds a date. A kind
    // in none of these ranges shows no editor.
    const bool card = d.Kind == TDeckFilterKind::dfkDeck || d.Kind == TDeckFilterKind::dfkStory;
    const bool text =
        d.Kind >= TDeckFilterKind::dfkEventName && d.Kind <= TDeckFilterKind::dfkFileName;
    const bool date = d.Kind >= TDeckFilterKind::dfkFileAgeAfter;
    if (card) {
        const bool deck = d.Kind == TDeckFilterKind::dfkDeck;
        TCardChoiceModel *model = deck ? m_deckCards : m_storyCards;
        // This can run with m_loading off, from a kind change, so it is raised here and restored
        // afterwards. Switching the model and setting the current row would otherwise write a card
        // into the filters.
        const bool wasLoading = m_loading;
        m_loading = true;
        if (row.Card->model() != model)
            row.Card->setModel(model);
        row.Card->setCurrentIndex(model->RowOf(deck ? d.DeckCard : d.StoryCard));
        m_loading = wasLoading;
    }
    row.Card->setVisible(card);
    row.Text->setVisible(text);
    row.Date->setVisible(date);
    const QString kindCaption = ToQ(DeckFilterKindCaption(d.Kind, m_context.Language()));
    // Each editor's accessible name is the kind caption with the row number, such as the caption
    // followed by " 2".
    for (QWidget *editor : std::initializer_list<QWidget *>{row.Card, row.Text, row.Date})
        editor->setAccessibleName(kindCaption + ' ' + QString::number(i + 1));
}

void TfmDeckFinder::ChooseFolder() {
    // The folder dialog opens at the current search folder. A cancelled dialog gives an empty
    // string and changes nothing; a chosen folder goes through the box's textChanged handler into
    // the filters.
    const QString folder = QFileDialog::getExistingDirectory(this, m_searchFromLabel->text(),
                                                             FileNameToQ(m_filters.SearchFolder),
                                                             QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return;
    m_folder->setText(FileNameToQ(WithTrailingSeparator(FileNameFromQ(folder))));
}

// ---------------------------------------------------------------------------------------
// Search

void TfmDeckFinder::StartSearch() {
    // A running search is ended first. The preview state is cleared, so the next Preview loads its
    // deck even if the path is the same as before.
    StopSearch();
    m_filters.Build();
    m_previewDeck.Clear();
    m_previewPath.clear();
    m_previewed = false;
    m_previewModel->SetLines({});
    // The results model is reset after Build, so the list matches m_filters.Results before the
    // scan starts appending.
    m_resultsModel->Reload();
    m_search = std::make_unique<TDeckSearch>(m_filters, *m_context.Config().CardDatabase,
                                             m_context.Language());
    m_progress->clear();
    ShowPage(TPage::Results);
    // The scan starts once the window has been redrawn.
    m_scanTimer->start();
}

// Steps the search until 15 ms have passed. Found results are announced once per slice, so a slice
// that finds 3 decks inserts 3 rows in one call. A Folder step shows the current folder, elided in
// the middle, in the progress label.
void TfmDeckFinder::ScanSlice() {
    // Without a search the timer has nothing to drive, so it stops.
    if (!m_search) {
        m_scanTimer->stop();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    bool found = false;
    while (clock.elapsed() < kSliceMilliseconds) {
        const TDeckSearch::TStep step = m_search->Step();
        if (step == TDeckSearch::TStep::Done) {
            if (found)
                m_resultsModel->Appended();
            FinishSearch();
            return;
        }
        if (step == TDeckSearch::TStep::Found)
            found = true;
        else if (step == TDeckSearch::TStep::Folder)
            m_progress->setText(m_progress->fontMetrics().elidedText(
                FileNameToQ(m_search->CurrentFolder()), Qt::ElideMiddle, m_progress->width()));
    }
    if (found)
        m_resultsModel->Appended();
}

// Does nothing when no search runs, so StartSearch and done can always call it; rows found but not
// yet announced are shown before finishing.
void TfmDeckFinder::StopSearch() {
    if (!m_search)
        return;
    m_resultsModel->Appended();
    FinishSearch();
}

void TfmDeckFinder::FinishSearch() {
    m_scanTimer->stop();
    // Files too large for a deck were passed over unread: the line under the results says so.
    std::vector<std::string> skipped;
    // The skipped list is taken before the search object is destroyed.
    if (m_search)
        skipped = m_search->Skipped();
    m_search.reset();
    m_progress->clear();
    // The progress line names the first skipped file relative to the search folder, plus a count
    // of the others; with 3 skipped files it ends in " (+2)".
    if (!skipped.empty())
        m_progress->setText(
            m_context.QMsg(TMsg::msgDeckFileSkipped) +
            FileNameToQ(RelativeDeckPath(skipped.front(), m_filters.SearchFolder)) +
            (skipped.size() > 1 ? QStringLiteral(" (+%1)").arg(skipped.size() - 1) : QString()));
    UpdateButtons();
    m_resultsView->setFocus();
    // Now that no search runs, the first result becomes current if none is, and the current row is
    // previewed. The second UpdateButtons shows Open once a row is current.
    if (m_resultsModel->rowCount() > 0) {
        const QModelIndex first = m_resultsModel->index(0);
        if (!m_resultsView->currentIndex().isValid())
            m_resultsView->setCurrentIndex(first);
        Preview(m_resultsView->currentIndex().row());
    }
    UpdateButtons();
}

// ---------------------------------------------------------------------------------------
// Preview and copies

void TfmDeckFinder::Preview(int row) {
    if (row < 0 || size_t(row) >= m_filters.Results.size())
        return;
    const std::string &path = m_filters.Results[size_t(row)];
    if (m_previewed && path == m_previewPath)
        return;
    m_previewPath = path;
    m_previewed = true;
    ++m_previewReads;
    TdmConfiguration &config = m_context.Config();
    // A deck that fails to load leaves an empty preview deck and error lines in the list, so the
    // slot actions have nothing to copy from it.
    try {
        m_previewDeck.LoadFromFile(path, *config.CardDatabase, m_context.Language());
        m_previewModel->SetLines(BuildDeckPreview(m_previewDeck, m_context.Language()));
    } catch (const std::exception &e) {
        // The preview says why the deck cannot be shown.
        qCInfo(lcUiDeck, "The deck %s was not previewed: %s", path.c_str(), e.what());
        m_previewDeck.Clear();
        m_previewModel->SetLines(DeckPreviewError(e.what(), m_context.Language()));
    }
    UpdateButtons();
}

// Gives a slot meaning by line kind. Editing actions need m_editing and repaint the preview
// afterwards, because the held quantities come from DeckSelection. Note and field copies only emit
// signals and return without a repaint.
void TfmDeckFinder::RunPreviewAction(int row, int slot) {
    const TDeckPreviewInfo *line = m_previewModel->Line(row);
    if (!line)
        return;
    const TDeckList &current = m_context.DeckSession().Deck();
    switch (line->Kind) {
    case TPreviewLine::plStoriesHeader:
        if (slot != 1 || !m_editing)
            return;
        {
            // The current stories are collected first, because removing them while walking
            // current.Stories would change that list. Then the previewed stories are added, so the
            // deck's stories are replaced.
            std::vector<TCardInfoItem *> stories;
            for (const auto &l : current.Stories)
                stories.push_back(l->Card);
            for (TCardInfoItem *card : stories)
                m_editing->RemoveStory(card);
            for (const auto &l : m_previewDeck.Stories)
                m_editing->AddStory(l->Card);
        }
        break;
    case TPreviewLine::plDeckHeader:
        if (slot != 1 || !m_editing)
            return;
        // Each previewed card takes its previewed quantity; cards of the current deck that are not
        // in the preview keep theirs.
        for (const auto &l : m_previewDeck.Deck)
            m_editing->SetDeckQuantity(l->Card, l->Qty);
        break;
    case TPreviewLine::plScratchPadHeader:
        if (slot != 1 || !m_editing)
            return;
        for (const auto &l : m_previewDeck.ScratchPad)
            m_editing->AddToScratchPad(l->Card);
        break;
    case TPreviewLine::plNotesHeader:
        if (slot == 1) {
            QStringList lines;
            for (const std::string &note : m_previewDeck.Notes)
                lines << ToQ(note);
            emit NotesCopyRequested(lines);
        }
        return;
    case TPreviewLine::plStory:
        if (slot != 1 || !m_editing || !line->Card || line->Card->DeckSelection > 0)
            return;
        m_editing->AddStory(line->Card);
        break;
    case TPreviewLine::plDeck:
    case TPreviewLine::plScratchPad:
        if (!m_editing || !line->Card)
            return;
        // Slots 0 to 2 set the quantity to 1 to 3, and slot 3 adds the card to the scratch pad;
        // this also holds on scratch pad lines. Any other slot does nothing.
        if (slot >= 0 && slot <= 2)
            m_editing->SetDeckQuantity(line->Card, slot + 1);
        else if (slot == 3)
            m_editing->AddToScratchPad(line->Card);
        else
            return;
        break;
    default:
        if (IsFieldLine(line->Kind) && slot == 0)
            emit FieldCopyRequested(line->Kind - TPreviewLine::plEventName, ToQ(line->Text));
        return;
    }
    m_previewModel->Repaint();
}

void TfmDeckFinder::PreviewKeyPressed(int key) {
    // The slots from the keyboard: 1, 2, 3 set the quantity, S puts the card on the scratch
    // pad, C (or Enter) copies a header's section, a story or a field.
    const int row = m_previewView->currentIndex().row();
    const TDeckPreviewInfo *line = m_previewModel->Line(row);
    if (!line)
        return;
    // Key 1 gives slot 0 and quantity 1. C or Enter gives slot 0 on a field line and slot 1 on
    // every other line.
    if (key >= Qt::Key_1 && key <= Qt::Key_3)
        RunPreviewAction(row, key - Qt::Key_1);
    else if (key == Qt::Key_S)
        RunPreviewAction(row, 3);
    else if (key == Qt::Key_C || key == Qt::Key_Return || key == Qt::Key_Enter)
        RunPreviewAction(row, IsFieldLine(line->Kind) ? 0 : 1);
}

void TfmDeckFinder::OpenCurrent() {
    const int row = m_resultsView->currentIndex().row();
    if (Searching() || row < 0 || size_t(row) >= m_filters.Results.size())
        return;
    const std::string path = m_filters.Results[size_t(row)];
    // The window closes, as accepted, only when the deck session now has that file open; otherwise
    // it stays open and repaints the preview.
    emit OpenDeckRequested(FileNameToQ(path));
    // The deck editor opened the file when the current deck is now that file.
    if (m_context.DeckSession().FilePath() == path)
        accept();
    else
        m_previewView->viewport()->update();
}

// ---------------------------------------------------------------------------------------
// Showing, settings, closing

int TfmDeckFinder::Execute() {
    return exec();
}

void TfmDeckFinder::showEvent(QShowEvent *event) {
    // The settings are skipped when Ctrl is held as the window opens (a way out of a saved
    // position off the screen).
    if (!(QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier))
        LoadSettings();
    // The card lists are reloaded each time the window is shown; m_loading keeps the resulting
    // changes in the card boxes from writing into the filters.
    m_loading = true;
    m_deckCards->Reload(m_context.Config().CardDatabase->DeckCards);
    m_storyCards->Reload(m_context.Config().CardDatabase->StoryCards);
    m_loading = false;
    ApplyLanguage();
    ApplyColors();
    LoadCriteria();
    // The window reopens on the results page when a previous search left results, with the first
    // result made current if none was.
    ShowPage(m_filters.Results.empty() ? TPage::Criteria : TPage::Results);
    if (!m_filters.Results.empty() && !m_resultsView->currentIndex().isValid())
        m_resultsView->setCurrentIndex(m_resultsModel->index(0));
    TBorderlessForm::showEvent(event);
}

void TfmDeckFinder::LoadSettings() {
    const TIniFile &ini = m_context.Config().Ini();
    const std::string folder = ini.ReadString("DeckFinder", "SearchFolder", "");
    std::error_code ec;
    // A saved folder is used only if it is still a directory. The error_code overload reports a
    // failure as false rather than throwing, and otherwise the folder in the filters is kept.
    if (!folder.empty() && std::filesystem::is_directory(folder, ec))
        m_filters.SearchFolder = WithTrailingSeparator(folder);
    LoadBounds(ini, "DeckFinder", true);
}

void TfmDeckFinder::SaveSettings() {
    TIniFile &ini = m_context.Config().Ini();
    try {
        // The folder and the window bounds are written in one Update call; a failure is logged and
        // nothing is rethrown.
        ini.Update([&] {
            ini.WriteString("DeckFinder", "SearchFolder", m_filters.SearchFolder);
            SaveBounds(ini, "DeckFinder", true);
        });
    } catch (const std::exception &e) {
        // The settings stay as they were in the file; the window still closes.
        qCWarning(lcUiDeck, "The deck finder settings were not saved: %s", e.what());
    }
}

// Accept, reject and the close button all end here, so every closing stops a running search and
// saves the settings first.
void TfmDeckFinder::done(int result) {
    StopSearch();
    SaveSettings();
    TBorderlessForm::done(result);
}

// ---------------------------------------------------------------------------------------
// Texts and colours

void TfmDeckFinder::ApplyLanguage() {
    const QString caption = m_context.QMsg(kCaption);
    m_titleBar->SetCaptionText(caption);
    setWindowTitle(caption);
    setAccessibleName(caption);
    // Each button's accessible name is the same message as its text.
    const auto setButton = [this](TFlatButton *b, int message) {
        b->setText(m_context.QMsg(message));
        b->setAccessibleName(m_context.QMsg(message));
    };
    setButton(m_close, kClose);
    for (const auto &row : m_rows)
        row.Date->setDisplayFormat(InterfaceDateFormat(m_context.Language()));
    setButton(m_searchButton, kSearch);
    setButton(m_resultsButton, kResults);
    setButton(m_stopButton, kStop);
    setButton(m_backButton, kBack);
    setButton(m_openButton, kOpen);
    m_searchFromLabel->setText(m_context.QMsg(kSearchFrom));
    m_folder->setAccessibleName(m_context.QMsg(kSearchFrom));
    m_folderButton->setToolTip(m_context.QMsg(kSearchFrom));
    m_folderButton->setAccessibleName(m_context.QMsg(kSearchFrom));
    m_findWhatLabel->setText(m_context.QMsg(kFindWhat));
    const bool wasLoading = m_loading;
    m_loading = true;
    for (int i = 0; i < RowCount; ++i) {
        TRow &row = m_rows[size_t(i)];
        // The current kind is kept across the clear and refill. Clearing makes the index -1, so
        // the first kind is chosen when none was current.
        const int kind = row.Kind->currentIndex();
        row.Kind->clear();
        for (int k = 0; k < DeckFilterKindCount; ++k)
            row.Kind->addItem(ToQ(DeckFilterKindCaption(k, m_context.Language())));
        row.Kind->setCurrentIndex(std::max(0, kind));
        row.Kind->setAccessibleName(m_context.QMsg(kFindWhat) + ' ' + QString::number(i + 1));
        if (row.And)
            row.And->setText(m_context.QMsg(kAnd));
        // ShowRowEditor also renames the row's editors in the new language.
        ShowRowEditor(i);
    }
    m_loading = wasLoading;
    m_resultsView->setAccessibleName(m_context.QMsg(kResults));
    m_previewView->setAccessibleName(ToQ(Msg(TMsg::msgInformationsPage, m_context.Language())));
    m_previewModel->Repaint();
    PlaceControls();
}

void TfmDeckFinder::ApplyColors() {
    const TColorManager &colors = m_context.Colors();
    // The title bar uses the caption colours, labels, pages and lists the work area colours, and
    // both button bars with their buttons the menu bar colours.
    ApplyColorSet(colors.CaptionBar, {m_titleBar, m_titleBar->Caption(), m_close});
    std::vector<QWidget *> labels{m_searchFromLabel, m_findWhatLabel};
    for (const TRow &row : m_rows)
        if (row.And)
            labels.push_back(row.And);
    ApplyColorSet(colors.ClientArea, labels);
    ApplyColorSet(colors.ClientArea,
                  {m_criteriaPage, m_resultsPage, m_folderButton, m_resultsView, m_previewView});
    ApplyColorSet(colors.MenuBar, {m_criteriaBar, m_resultsBar, m_progress, m_searchButton,
                                   m_resultsButton, m_stopButton, m_backButton, m_openButton});
    update();
}

// ---------------------------------------------------------------------------------------
// The preview list

TDeckPreviewList::TDeckPreviewList(QWidget *parent) : QListView(parent) {}

// Returns the row and slot under pos, the slot being the x offset in the row divided by SlotWidth.
// With a width of 20, x = 45 gives slot 2. Points outside any row or past the SlotCount slots give
// {-1, -1}.
std::pair<int, int> TDeckPreviewList::SlotAt(const QPoint &pos) const {
    const QModelIndex index = indexAt(pos);
    if (!index.isValid())
        return {-1, -1};
    const int x = pos.x() - visualRect(index).left();
    if (x < 0 || x >= SlotCount * TDeckPreviewDelegate::SlotWidth)
        return {-1, -1};
    return {index.row(), x / TDeckPreviewDelegate::SlotWidth};
}

void TDeckPreviewList::mousePressEvent(QMouseEvent *event) {
    QListView::mousePressEvent(event);
    // A left press remembers its slot; a release over the same slot makes the click, so moving off
    // the slot before releasing cancels it.
    m_pressed = event->button() == Qt::LeftButton ? SlotAt(event->position().toPoint())
                                                  : std::pair<int, int>{-1, -1};
}

void TDeckPreviewList::mouseDoubleClickEvent(QMouseEvent *event) {
    // The second press of a double click may come as a double click alone: its release is
    // a click of its own.
    QListView::mouseDoubleClickEvent(event);
    m_pressed = event->button() == Qt::LeftButton ? SlotAt(event->position().toPoint())
                                                  : std::pair<int, int>{-1, -1};
}

void TDeckPreviewList::mouseReleaseEvent(QMouseEvent *event) {
    QListView::mouseReleaseEvent(event);
    const std::pair<int, int> pressed = m_pressed;
    // The pressed slot is cleared before the signal, so a stray release later cannot repeat the
    // click.
    m_pressed = {-1, -1};
    if (event->button() == Qt::LeftButton && pressed.first >= 0 &&
        SlotAt(event->position().toPoint()) == pressed)
        emit SlotClicked(pressed.first, pressed.second);
}

void TDeckPreviewList::keyPressEvent(QKeyEvent *event) {
    const int key = event->key();
    const bool ours = (key >= Qt::Key_1 && key <= Qt::Key_3) || key == Qt::Key_S ||
                      key == Qt::Key_C || key == Qt::Key_Return || key == Qt::Key_Enter;
    // These keys are handled only on a current row, with no modifier except Shift or Keypad, so
    // keypad digits work. Other keys, and combinations such as Ctrl+C, go on to the list's own
    // handling.
    if (!ours || !currentIndex().isValid() ||
        (event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))) {
        QListView::keyPressEvent(event);
        return;
    }
    event->accept();
    emit LineKeyPressed(currentIndex().row(), key);
}
