/*
 * Implements the sample draw window. Its draw page shuffles the deck into a library and deals
 * cards onto tiles. Its probability page shows a table of figures that the engine computes per
 * card from the cards drawn so far. TDrawTile paints one drawn card, either from its thumbnail or,
 * when there is none, as a coloured face with its code and title. TProbabilityModel reads its rows
 * from the window's engine member and is reset after each compute. Every draw button runs its
 * action and then AfterButton, which recomputes the engine. The first shuffle waits until the
 * window is first shown, and done saves the bounds and the picture option once.
 */
#include "deck/ufmDeckDrawer.h"
#include "app/uUiLog.h"

#include "app/uUiContext.h"
#include "display/uHoverPicture.h"
#include "grid/uCardCellDelegate.h"
#include "uAppColorsQt.h"
#include "uAppLanguages.h"
#include "uCardClasses.h"
#include "uCardMethods.h"
#include "uDeckClasses.h"
#include "uEzTexturePanel.h"
#include "uFlatButtons.h"
#include "uImagePackClasses.h"
#include "uMessageIds.h"
#include "uTextBridge.h"
#include "udmConfiguration.h"
#include "widgets/uBitmapCache.h"
#include "widgets/uPageBar.h"
#include "widgets/ufmMessageDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTableView>
#include <QTimer>

namespace {

// The ini section that holds the window's bounds and its picture option.
constexpr const char *kSection = "DeckDrawer";
constexpr int kTitleHeight = 26;
constexpr int kPageBarHeight = 30;
// Width of the column holding the deck picture and the draw buttons. The scroll area of tiles
// starts at this x.
constexpr int kLeftColumn = 150;
constexpr int kCheckHeight = 24;
constexpr int kTileGap = 4;
// Vertical step between rows of tiles: the tallest tile (166) plus 4.
constexpr int kRowStep = 170;

constexpr int kShuffleGlyph = 3;
constexpr int kDeckBackGlyph = 120;
// Captions of the draw buttons: shuffle, mulligan (a fixed word), draw 8, draw 1, draw all.
constexpr int kDrawMessages[5] = {303, -1, 304, 305, 306};
// In the same order as kDrawMessages and m_drawButtons. A -1 in kDrawMessages means ApplyLanguage
// writes the fixed word instead of a message.
const char *const kDrawNames[5] = {"SBShuffle", "SBMulligan", "SBDraw8", "SBDraw1", "SBDrawAll"};

// The light faction colours of the drawn faces, by faction index (0 unknown ... 9 neutral).
constexpr QRgb kFaceColors[10] = {0xD9CDD1, 0xE6D8E9, 0xEADCCF, 0xC9C1BF, 0xD5DADF,
                                  0xBEC2CB, 0xECE4B6, 0xDACBDE, 0xE2C8D1, 0xD9CDD1};

} // namespace

// ---------------------------------------------------------------------------------------
// Tiles

TDrawTile::TDrawTile(TUiContext &context, const TCardInfoItem &card, const QImage &picture,
                     QWidget *parent)
    : QAbstractButton(parent), m_context(context), m_card(card), m_picture(picture) {
    // The size is fixed by the card's orientation, so LayoutTiles can read it back through size().
    setFixedSize(TileSize(card));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    const QString title = ToQ(TitleText(card, false));
    setAccessibleName(title);
    setAccessibleDescription(ToQ(card.CollectorCode + " " + TypeName(card)));
    setToolTip(ToQ(TitleText(card, true)));
}

QSize TDrawTile::TileSize(const TCardInfoItem &card) {
    const bool landscape =
        card.CardType == TCardType::ctConspiracy || card.CardType == TCardType::ctStory;
    // Conspiracies and stories are landscape tiles (166 wide, 120 high); every other type is
    // portrait (120 by 166).
    return landscape ? QSize(166, 120) : QSize(120, 166);
}

QColor TDrawTile::FaceColor(const TCardInfoItem &card) {
    // Stories, and factions above 9, take the table's first colour; any other card indexes the
    // table by its faction.
    if (card.CardType == TCardType::ctStory || card.Faction > 9)
        return QColor(QRgb(kFaceColors[0]));
    return QColor(QRgb(kFaceColors[card.Faction]));
}

void TDrawTile::paintEvent(QPaintEvent *) {
    QPainter p(this);
    if (!m_picture.isNull()) {
        // A picture whose shape differs from the tile's (a landscape picture of a character)
        // keeps its proportions, centred on the tile's face colour.
        const QSize size = m_picture.size().scaled(this->size(), Qt::KeepAspectRatio);
        // Example: a 166×120 picture scaled into a 120×166 tile becomes 120×86 and is placed at
        // (0, 40), which leaves bands above and below it.
        const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2),
                           size);
        // The face colour is filled in only when the scaled picture leaves part of the tile
        // uncovered.
        if (target != rect())
            p.fillRect(rect(), FaceColor(m_card));
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, m_picture);
    } else
        PaintFace(p);
    // Tiles take focus by Tab. The dotted rectangle marks the focused tile and is drawn over the
    // picture or the face.
    if (hasFocus()) {
        p.setPen(QPen(palette().highlight().color(), 2, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void TDrawTile::PaintFace(QPainter &p) const {
    p.setRenderHint(QPainter::Antialiasing);
    const QRect r = rect();
    p.fillRect(r, FaceColor(m_card));
    // A white border for the living-card-game sets, black for the collectible era.
    p.setPen(QPen(m_card.Extension > 16 ? Qt::white : Qt::black, 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(r).adjusted(1.5, 1.5, -1.5, -1.5), 8, 8);

    const QRect inset = r.adjusted(4, 4, -4, -4);
    // Factions 1 to 9 get an icon in the inset's top-right corner. The code band beside it stops
    // 34 pixels short of the right edge, so the text stays clear of the icon.
    if (m_card.Faction >= 1 && m_card.Faction <= 9)
        m_context.Pictures().IMLFactions().Draw(p, inset.right() + 1 - 33, inset.top() + 1,
                                                TCardPictures::FactionIconIndex(m_card.Faction));
    p.setPen(Qt::black);
    QFont code(QStringLiteral("Arial"));
    code.setPointSize(10);
    code.setBold(true);
    p.setFont(code);
    const QRect codeBand(inset.left() + 2, inset.top(), inset.width() - 2 - 34, 34);
    p.drawText(
        codeBand, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        QFontMetrics(code).elidedText(ToQ(m_card.CollectorCode), Qt::ElideRight, codeBand.width()));
    QFont title(QStringLiteral("Arial"));
    title.setPointSize(9);
    p.setFont(title);
    // The title keeps 2 pixels from the inset's sides, clear of the border.
    const QRect titleRect(inset.left() + 2, inset.top() + 36, inset.width() - 4,
                          r.bottom() + 1 - 6 - (inset.top() + 36));
    // The title starts 36 pixels below the inset's top, under the 34-pixel code band, and ends 6
    // pixels above the tile's bottom. On a 166-high tile that makes it 166 − 6 − 40 = 120 pixels
    // tall, with the text word-wrapped inside.
    p.drawText(titleRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               ToQ(TitleText(m_card, true)));
}

// ---------------------------------------------------------------------------------------
// The probability grid

TProbabilityModel::TProbabilityModel(TUiContext &context, const TProbabilityEngine &engine,
                                     QObject *parent)
    : QAbstractTableModel(parent), m_context(context), m_engine(engine) {}

// An empty reset is enough because rowCount and data read the engine directly. The header signal
// redraws the column captions, which ApplyLanguage relies on after a change of language.
void TProbabilityModel::Refresh() {
    beginResetModel();
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

int TProbabilityModel::rowCount(const QModelIndex &parent) const {
    // A flat table: any valid parent has no children.
    return parent.isValid() ? 0 : m_engine.Count();
}

int TProbabilityModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

const TCardInfoItem *TProbabilityModel::CardAt(int row) const {
    // Rows outside the engine's range give nullptr, so callers test the card before using it.
    if (row < 0 || row >= m_engine.Count())
        return nullptr;
    return m_engine.Items(row).Card;
}

QVariant TProbabilityModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= m_engine.Count())
        return {};
    const TProbabilityItem &item = m_engine.Items(index.row());
    const int c = index.column();
    switch (role) {
    case CardRole:
        return QVariant::fromValue(item.Card);
    case Qt::DisplayRole:
        // Column 0 shows the title, column 1 the item's Remaining count and column 2 its Drawn
        // count. From column 3 on, column c shows the engine's figures for index c − 2, so column
        // 3 reads P(1) and AtLeast(1).
        if (c == 0)
            return item.Card ? ToQ(TitleText(*item.Card, true)) : QString();
        if (c == 1)
            return QString::number(item.Remaining);
        if (c == 2)
            return QString::number(item.Drawn);
        // The chance of exactly one copy, and under it the chance of at least one.
        if (item.P(c - 2) == "-")
            return ToQ(item.P(c - 2));
        // A "-" from P is shown alone. Otherwise the cell holds two lines, and the row height set
        // in BuildProbabilityPage leaves room for both.
        return ToQ(item.P(c - 2)) + QLatin1Char('\n') + ToQ(item.AtLeast(c - 2));
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        // In the first three columns the tooltip is empty and the accessible text repeats the
        // displayed text. Figure columns give both chances in one sentence, each with its caption.
        if (c <= 2)
            return role == Qt::ToolTipRole ? QVariant() : data(index, Qt::DisplayRole);
        if (item.P(c - 2) == "-")
            return ToQ(item.P(c - 2));
        return QStringLiteral("%1 %2 %, %3 %4 %")
            .arg(m_context.QMsg(TMsg::msgExactlyOneCopy), ToQ(item.P(c - 2)),
                 m_context.QMsg(TMsg::msgAtLeastOneCopy), ToQ(item.AtLeast(c - 2)));
    case Qt::TextAlignmentRole:
        if (c == 0)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        if (c <= 2)
            return int(Qt::AlignCenter);
        return int(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant TProbabilityModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    // Sections 0 to 3 take consecutive messages starting at msgDrawColumnFirst. From section 4 on,
    // message 314 is formatted with section − 2, so section 4 passes 2.
    if (section >= 0 && section <= 3)
        return m_context.QMsg(TMsg::msgDrawColumnFirst + section);
    if (section < ColumnCount)
        return ToQ(MsgFmt(314, m_context.Language(), {section - 2}));
    return {};
}

// ---------------------------------------------------------------------------------------
// The window

void TfmDeckDrawer::Execute(TUiContext &context, const TDeckList &deck, int page, QWidget *parent,
                            std::function<void(const TCardInfoItem *)> showCard) {
    // Page 1 opens on the probabilities; any other value opens on the drawn cards.
    TfmDeckDrawer drawer(context, deck, page == 1 ? TPage::Probabilities : TPage::Drawn, parent);
    // The drawer is the connection's context object, so the connection ends when the window is
    // destroyed at the end of Execute.
    if (showCard)
        connect(&drawer, &TfmDeckDrawer::CardChosen, &drawer,
                [showCard](const TCardInfoItem *card) { showCard(card); });
    drawer.exec();
}

TfmDeckDrawer::TfmDeckDrawer(TUiContext &context, const TDeckList &deck, TPage page,
                             QWidget *parent)
    : TBorderlessForm(parent, TKind::Dialog), m_context(context), m_deck(deck), m_page(page) {
    SetColorManager(&context.Colors());
    setObjectName("fmDeckDrawer");
    setModal(true);
    SetResizable(true);
    setMinimumSize(640, 400);
    SetClientSize(DesignWidth, DesignHeight);
    // The shuffle is seeded from where the pointer was when the window opened.
    const QPoint pointer = QCursor::pos();
    // The seed is passed to every ShufflePass in NewDraw, along with the pointer position read at
    // that moment.
    m_seed = {pointer.x(), pointer.y()};

    m_titleBar = new TCaptionBar(this);
    m_titleBar->setObjectName("PATitleBar");
    m_titleBar->SetCaptionMargins(8, 90);
    m_close = new TFlatButton(m_titleBar);
    m_close->setObjectName("SBClose");
    SetPixelFont(m_close, 12, true);
    // Close rejects the dialog; done still saves the settings.
    connect(m_close, &QAbstractButton::clicked, this, &QDialog::reject);

    m_pageBar = new TEZTexturePanel(this);
    m_pageBar->setObjectName("PAPages");
    m_pageBar->SetBevelOuter(TBevelCut::bvNone);
    const char *const pageNames[2] = {"SBPageDrawn", "SBPageProbabilities"};
    for (int i = 0; i < 2; ++i) {
        m_pageButtons[size_t(i)] = NewFramedButton(m_pageBar, pageNames[i]);
        // The button index is cast to TPage, so buttons 0 and 1 stand for the enum's first two
        // values, which ShowPage treats as Drawn and Probabilities.
        connect(m_pageButtons[size_t(i)], &QAbstractButton::clicked, this,
                [this, i] { ShowPage(TPage(i)); });
    }

    // Both pages are built before the texts, colours and geometry are applied, because
    // ApplyLanguage, ApplyColors and PlaceControls use their widgets.
    BuildDrawPage();
    BuildProbabilityPage();

    auto *reset = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_L), this);
    // Ctrl+Alt+L puts the window back to its default size and position.
    connect(reset, &QShortcut::activated, this, &TfmDeckDrawer::ResetLayout);

    CenterOnScreen();
    // The saved bounds are loaded after centring, so a stored position replaces the centred one.
    LoadBounds(context.Config().Ini(), kSection, true);
    // The picture option is off when the ini has no value for it.
    m_usePictures->setChecked(context.Config().Ini().ReadBool(kSection, "UsePictures", false));
    ApplyLanguage();
    ApplyColors();
    PlaceControls();
}

TfmDeckDrawer::~TfmDeckDrawer() {
    // The grid's model reads the probability engine, a member that goes before the child
    // widgets do.
    m_grid->setModel(nullptr);
}

void TfmDeckDrawer::BuildDrawPage() {
    m_drawPage = new TEZTexturePanel(this);
    m_drawPage->setObjectName("PADrawnCards");
    m_drawPage->SetBevelOuter(TBevelCut::bvNone);
    m_deckBack = new QLabel(m_drawPage);
    m_deckBack->setObjectName("IMDeckBack");
    m_deckBack->setAlignment(Qt::AlignCenter);
    // The 120-pixel deck picture starts at x = 15, which leaves 15 pixels on each side within the
    // 150-pixel left column.
    m_deckBack->setGeometry(15, 6, 120, 166);
    m_deckBack->setPixmap(m_context.Bitmaps().Bitmap(kDeckBackGlyph));
    m_deckBack->setScaledContents(true);
    AddDragHandle(m_deckBack);
    m_librarySize = new QLabel(m_drawPage);
    m_librarySize->setObjectName("LALibrary");
    m_librarySize->setAlignment(Qt::AlignCenter);
    // The 68×48 count badge is centred on the deck picture. QRect's centre of (15, 6, 120, 166) is
    // (74, 88), so the badge stands at (40, 64).
    m_librarySize->setGeometry(m_deckBack->geometry().center().x() - 34,
                               m_deckBack->geometry().center().y() - 24, 68, 48);
    m_librarySize->setStyleSheet(
        QStringLiteral("QLabel { background: rgba(0, 0, 0, 150); border-radius: 10px; }"));
    // Mouse events pass through the badge to the deck picture below it, which serves as the drag
    // handle.
    m_librarySize->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont big = m_librarySize->font();
    big.setPixelSize(34);
    big.setBold(true);
    m_librarySize->setFont(big);
    SetWidgetTextColor(m_librarySize, Qt::white);

    for (int i = 0; i < 5; ++i) {
        TFlatButton *b = NewFramedButton(m_drawPage, kDrawNames[i]);
        // The buttons stack 34 pixels apart from y = 180, below the deck picture, which ends at y
        // = 172. The fifth button stands at y = 316.
        b->setGeometry(8, 180 + i * 34, kLeftColumn - 16, 30);
        m_drawButtons[size_t(i)] = b;
    }
    m_drawButtons[0]->SetGlyph(m_context.Bitmaps().Bitmap(kShuffleGlyph));
    // Buttons act on release (a pressed button shows lowered meanwhile); after each one the
    // probability page is computed again. A failure is shown, and the window goes on.
    const auto act = [this](TFlatButton *button, std::function<void()> action) {
        connect(button, &QAbstractButton::clicked, this, [this, action] {
            try {
                action();
                // AfterButton runs only when the action did not throw.
                AfterButton();
            } catch (const std::exception &e) {
                qCWarning(lcUiDeck, "The draw failed: %s", e.what());
                MessageDialog(std::string(), e.what(), mbOKOnly, TMsgDlgType::mtError,
                              m_context.Language());
            }
        });
    };
    act(m_drawButtons[0], [this] { NewDraw(); });
    act(m_drawButtons[1], [this] { Mulligan(); });
    act(m_drawButtons[2], [this] { Draw(8); });
    act(m_drawButtons[3], [this] { Draw(1); });
    act(m_drawButtons[4], [this] { DrawAll(); });

    m_usePictures = new QCheckBox(m_drawPage);
    m_usePictures->setObjectName("CBUsePictures");
    m_usePictures->setFocusPolicy(Qt::StrongFocus);

    m_area = new QScrollArea(m_drawPage);
    m_area->setObjectName("SBXDrawnCards");
    // The holder is not resized by the area; LayoutTiles sets its size from the tiles it places.
    m_area->setWidgetResizable(false);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setFrameShape(QFrame::StyledPanel);
    // Created without a parent; setWidget gives the scroll area ownership of it.
    m_tileHolder = new QWidget;
    m_tileHolder->setObjectName("PATiles");
    m_area->setWidget(m_tileHolder);
}

void TfmDeckDrawer::BuildProbabilityPage() {
    m_probabilityPage = new TEZTexturePanel(this);
    m_probabilityPage->setObjectName("PAProbabilities");
    m_probabilityPage->SetBevelOuter(TBevelCut::bvNone);
    m_heading = NewTransparentLabel(m_probabilityPage);
    m_heading->setObjectName("LAProbabilities");
    SetPixelFont(m_heading, 13, true);
    m_legend = NewTransparentLabel(m_probabilityPage);
    m_legend->setObjectName("LAProbabilityLegend");
    SetPixelFont(m_legend, 11, false);
    // The model keeps a reference to m_engine, which is why the destructor detaches the model from
    // the grid.
    m_model = new TProbabilityModel(m_context, m_engine, this);
    m_grid = new QTableView(m_probabilityPage);
    m_grid->setObjectName("SGProbabilities");
    m_grid->setModel(m_model);
    // Hovering a row shows the picture of the card that the model returns for CardRole.
    THoverPicture::ForView(m_context, m_grid, TProbabilityModel::CardRole);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setTextElideMode(Qt::ElideRight);
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->hide();
    // Two lines of figures in each row: exactly one copy, at least one copy.
    m_grid->verticalHeader()->setDefaultSectionSize(2 * m_grid->fontMetrics().lineSpacing() + 6);
    m_grid->horizontalHeader()->setTextElideMode(Qt::ElideRight);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setHighlightSections(false);
    // Small enough for "8 cartes" to fit a 50-pixel column.
    QFont headerFont = m_grid->horizontalHeader()->font();
    headerFont.setPixelSize(11);
    m_grid->horizontalHeader()->setFont(headerFont);
    // The title column is 211 pixels wide and the figure columns 50 each. Because the header's
    // resize mode is Fixed, the user cannot change these widths.
    m_grid->setColumnWidth(0, 211);
    for (int c = 1; c < TProbabilityModel::ColumnCount; ++c)
        m_grid->setColumnWidth(c, 50);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // Row changes are announced only while the grid has focus, so a change of the
                // current row while the grid is unfocused (after a model reset, for example) emits
                // nothing.
                if (m_grid->hasFocus() && current.isValid())
                    if (const TCardInfoItem *card = m_model->CardAt(current.row()))
                        emit CardChosen(card);
            });
}

void TfmDeckDrawer::PlaceControls() {
    const int w = width();
    const int h = height();
    m_titleBar->setGeometry(3, 3, w - 6, kTitleHeight);
    // The close button's left edge stands 80 pixels from the right edge.
    m_close->setGeometry(w - 80 - 3, 2, 76, kTitleHeight - 4);
    // The page bar starts at 3 + 26 + 2 = 31, and the pages start 32 pixels lower, at y = 63.
    const int barTop = 3 + kTitleHeight + 2;
    m_pageBar->setGeometry(3, barTop, w - 6, kPageBarHeight);
    int x = 4;
    for (TFlatButton *b : m_pageButtons) {
        // Each page button is at least 120 pixels wide, or its text width plus 16 when that is
        // larger.
        const int bw = std::max(120, b->sizeHint().width() + 16);
        b->setGeometry(x, 3, bw, kPageBarHeight - 6);
        x += bw + 4;
    }
    // Both pages share one rectangle, and ShowPage shows only one of them. On an 800×520 window
    // the rectangle is 794×454, starting at y = 63.
    const QRect page(3, barTop + kPageBarHeight + 2, w - 6, h - (barTop + kPageBarHeight + 2) - 3);
    m_drawPage->setGeometry(page);
    m_probabilityPage->setGeometry(page);

    const int areaLeft = kLeftColumn;
    // The check box sits at the page's bottom, under the scroll area. On a 454-high page it stands
    // at y = 428, and the area spans y = 4 to 424.
    m_usePictures->setGeometry(areaLeft, page.height() - kCheckHeight - 2,
                               page.width() - areaLeft - 4, kCheckHeight);
    m_area->setGeometry(areaLeft, 4, page.width() - areaLeft - 4,
                        page.height() - kCheckHeight - 10);
    m_heading->setGeometry(8, 4, page.width() - 16, 24);
    m_legend->setGeometry(8, 28, page.width() - 16, 18);
    m_grid->setGeometry(4, 50, page.width() - 8, page.height() - 54);
    // Tiles are laid out again here because the number of tiles per row depends on the viewport's
    // width.
    LayoutTiles();
}

void TfmDeckDrawer::resizeEvent(QResizeEvent *event) {
    TBorderlessForm::resizeEvent(event);
    PlaceControls();
}

void TfmDeckDrawer::ApplyLanguage() {
    const QString caption = m_context.QMsg(TMsg::msgDrawCaption);
    m_titleBar->SetCaptionText(caption);
    setWindowTitle(caption);
    setAccessibleName(caption);
    m_close->setText(m_context.QMsg(TMsg::msgClose));
    m_close->setAccessibleName(m_context.QMsg(TMsg::msgClose));
    m_pageButtons[0]->setText(m_context.QMsg(TMsg::msgDrawnCards));
    m_pageButtons[1]->setText(m_context.QMsg(TMsg::msgDrawProbabilities));
    for (int i = 0; i < 5; ++i)
        m_drawButtons[size_t(i)]->setText(kDrawMessages[i] < 0 ? QStringLiteral("Mulligan")
                                                               : m_context.QMsg(kDrawMessages[i]));
    m_usePictures->setText(m_context.QMsg(TMsg::msgDrawShowPictures));
    m_heading->setText(m_context.QMsg(TMsg::msgDrawProbabilityLabel));
    m_legend->setText(m_context.QMsg(TMsg::msgProbabilityCellLegend));
    m_deckBack->setAccessibleName(m_context.QMsg(TMsg::msgDrawDeckLabel));
    m_grid->setAccessibleName(m_context.QMsg(TMsg::msgDrawProbabilities));
    m_area->setAccessibleName(m_context.QMsg(TMsg::msgDrawnCards));
    // The model is refreshed so the table's column captions pick up the new language.
    m_model->Refresh();
    ShowLibrarySize();
}

void TfmDeckDrawer::ApplyColors() {
    const TColorManager &colors = m_context.Colors();
    ApplyColorSet(colors.CaptionBar, {m_titleBar, m_titleBar->Caption(), m_close});
    ApplyColorSet(colors.MenuBar, {m_pageBar, m_pageButtons[0], m_pageButtons[1]});
    std::vector<QWidget *> client{m_drawPage, m_probabilityPage, m_heading, m_legend, m_grid};
    for (TFlatButton *b : m_drawButtons)
        client.push_back(b);
    ApplyColorSet(colors.ClientArea, client);
    // The check box lies on the page like a label: the label's text colour, no background.
    m_usePictures->setAutoFillBackground(false);
    SetWidgetTextColor(m_usePictures, m_heading->palette().color(QPalette::WindowText));
    // The tiles lie on the client area's background colour.
    const TGridColors grid = GridColors(colors.ClientArea);
    QPalette pal = m_area->palette();
    // The tile background is the client area's unselected grid colour, darkened to 115 %.
    pal.setColor(QPalette::Window, grid.UnselectedBack.darker(115));
    m_area->setPalette(pal);
    m_area->viewport()->setPalette(pal);
    m_area->viewport()->setAutoFillBackground(true);
    m_tileHolder->setPalette(pal);
    update();
}

void TfmDeckDrawer::ShowPage(TPage page) {
    m_page = page;
    m_drawPage->setVisible(page == TPage::Drawn);
    m_probabilityPage->setVisible(page == TPage::Probabilities);
    m_pageButtons[0]->SetLowered(page == TPage::Drawn);
    m_pageButtons[1]->SetLowered(page == TPage::Probabilities);
    // The Draw 1 button takes the focus on the draw page, and the grid takes it on the probability
    // page.
    if (page == TPage::Drawn)
        m_drawButtons[3]->setFocus();
    else
        m_grid->setFocus();
}

void TfmDeckDrawer::showEvent(QShowEvent *event) {
    TBorderlessForm::showEvent(event);
    // Only the first show sets the page and starts a draw; later shows keep the current draw.
    if (!m_firstShow)
        return;
    m_firstShow = false;
    ShowPage(m_page);
    // The first draw runs once the window is on screen.
    QTimer::singleShot(0, this, [this] {
        NewDraw();
        // The probabilities are computed after the first shuffle, from an empty list of drawn
        // cards.
        ComputeProbabilities();
    });
}

// ---------------------------------------------------------------------------------------
// Drawing

void TfmDeckDrawer::ClearTiles() {
    // The window owns the tiles through m_tiles, so it deletes them itself before clearing the
    // list.
    for (TDrawTile *t : m_tiles)
        delete t;
    m_tiles.clear();
}

void TfmDeckDrawer::NewDraw() {
    // The shuffle loop below processes events, which can deliver a button click. m_shuffling makes
    // NewDraw and Draw return at once until the loop is over.
    if (m_shuffling)
        return;
    // The tiles, the drawn cards and the library are emptied so that a new draw starts from the
    // whole deck. The loop then adds one library entry per copy, MaxLibraryCards at most in total:
    // two lines of 3 and 2 copies give 5 entries.
    ClearTiles();
    m_drawn.clear();
    m_library.clear();
    // Quantities come from deck files; a hostile one must not make the library eat memory.
    for (const auto &line : m_deck.Deck)
        for (int32_t i = 0; i < line->Qty && m_library.size() < size_t(MaxLibraryCards); ++i)
            m_library.push_back(line->Card);
    ShowLibrarySize();
    LayoutTiles();

    // Shuffle for a while, reading the pointer between passes so that its movements feed the
    // seeds; the buttons wait meanwhile.
    m_shuffling = true;
    // Disabling the buttons takes the focus from the one pressed; it gets it back after.
    QPointer<QWidget> focused = focusWidget();
    for (TFlatButton *b : m_drawButtons)
        b->setEnabled(false);
    // QPointer becomes null if the window is destroyed while events are processed. The loop then
    // stops and the method returns without touching any member.
    QPointer<TfmDeckDrawer> alive(this);
    QCoreApplication::processEvents();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QElapsedTimer timer;
    timer.start();
    int passes = 0;
    // At least MinimumShufflePasses passes are made, then more until m_shuffleTime milliseconds
    // have gone by since the timer started.
    while (alive && (passes < MinimumShufflePasses || timer.elapsed() < m_shuffleTime)) {
        const QPoint pointer = QCursor::pos();
        ShufflePass(m_random, m_library, pointer.x(), pointer.y(), m_seed);
        ++passes;
        QCoreApplication::processEvents();
    }
    // The cursor is restored before the alive check, so the wait cursor does not stay even when
    // the window is gone.
    QApplication::restoreOverrideCursor();
    if (!alive)
        return;
    m_shuffling = false;
    for (TFlatButton *b : m_drawButtons)
        b->setEnabled(true);
    if (focused && focused->isVisible())
        focused->setFocus();
}

void TfmDeckDrawer::DrawOne() {
    if (m_library.empty())
        return;
    const TCardInfoItem *card = m_library.front();
    // Cards are drawn from the front of the library.
    m_library.erase(m_library.begin());
    m_drawn.push_back(card);
    auto *tile = new TDrawTile(m_context, *card, Thumbnail(*card), m_tileHolder);
    // The tile's click shows its card, through the same CardChosen signal the probability grid
    // uses.
    connect(tile, &QAbstractButton::clicked, this, [this, card] { emit CardChosen(card); });
    tile->show();
    m_tiles.push_back(tile);
}

void TfmDeckDrawer::Draw(int count) {
    if (m_shuffling)
        return;
    const size_t before = m_drawn.size();
    for (int i = 0; i < count && !m_library.empty(); ++i)
        DrawOne();
    ShowLibrarySize();
    // When nothing was drawn (empty library, or a count of 0), the tiles are left where they are.
    if (m_drawn.size() == before)
        return;
    LayoutTiles();
    if (!m_tiles.empty())
        m_area->ensureWidgetVisible(m_tiles.back(), 0, kTileGap);
}

void TfmDeckDrawer::DrawAll() {
    // Draws whatever is left in the library. When it is empty, Draw draws nothing and returns
    // after the count update.
    Draw(int(m_library.size()));
}

void TfmDeckDrawer::Mulligan() {
    // A mulligan reshuffles the whole deck, including the cards already drawn, and draws a fresh
    // 8.
    NewDraw();
    Draw(8);
}

void TfmDeckDrawer::AfterButton() {
    ComputeProbabilities();
}

void TfmDeckDrawer::ComputeProbabilities() {
    // The engine works from the deck's lines and the cards drawn so far, and the model reset then
    // shows the new figures.
    m_engine.Compute(m_deck.Deck, m_drawn);
    m_model->Refresh();
}

void TfmDeckDrawer::ShowLibrarySize() {
    m_librarySize->setText(QString::number(m_library.size()));
    m_librarySize->setAccessibleName(
        QStringLiteral("%1: %2").arg(m_context.QMsg(TMsg::msgDrawDeckLabel)).arg(m_library.size()));
}

QImage TfmDeckDrawer::Thumbnail(const TCardInfoItem &card) const {
    // The check box is read only when a card is drawn. With no picture, the empty image makes the
    // tile paint its face.
    if (!m_usePictures->isChecked() || !m_context.Config().ImagePacks)
        return QImage();
    try {
        TRGBBitmap bitmap;
        m_context.Config().ImagePacks->LoadCardThumbnail(card.Extension, card.SortKey(), bitmap);
        return ToQImage(bitmap);
    } catch (const std::exception &e) {
        // No picture: the tile draws the card's face instead.
        qCDebug(lcUiDeck, "No thumbnail for card %s: %s", card.ID.c_str(), e.what());
        return QImage();
    }
}

void TfmDeckDrawer::LayoutTiles() {
    // Left to right from (2, 2), 4 pixels apart; a tile that would not fit starts a new row
    // 170 pixels lower.
    if (!m_area)
        return;
    const int width = m_area->viewport()->width();
    int x = 2;
    int y = 2;
    int bottom = 0;
    for (TDrawTile *tile : m_tiles) {
        const QSize size = tile->size();
        // Example: with a 500-pixel viewport and portrait tiles, the tiles stand at x = 2, 126,
        // 250 and 374. A fifth tile would need 498 + 124 > 500, so it starts the next row at y =
        // 172.
        if (width < x + size.width() + kTileGap) {
            x = 2;
            y += kRowStep;
        }
        tile->move(x, y);
        x += size.width() + kTileGap;
        bottom = std::max(bottom, y + size.height());
    }
    // The holder is never shorter than the viewport, so the background colour fills the whole
    // area.
    m_tileHolder->resize(width, std::max(bottom + 2, m_area->viewport()->height()));
}

// ---------------------------------------------------------------------------------------
// Settings

void TfmDeckDrawer::ResetLayout() {
    // The reset size is 800×520. It is centred and saved at once, so the next opening uses it as
    // well.
    resize(800, 520);
    CenterOnScreen();
    SaveSettings();
}

void TfmDeckDrawer::SaveSettings() {
    try {
        TIniFile &ini = m_context.Config().Ini();
        // Both values are written within a single Update call.
        ini.Update([&] {
            SaveBounds(ini, kSection, true);
            ini.WriteBool(kSection, "UsePictures", m_usePictures->isChecked());
        });
    } catch (const std::exception &e) {
        // The settings could not be written: the window closes all the same.
        qCWarning(lcUiDeck, "The sample draw settings were not saved: %s", e.what());
    }
}

void TfmDeckDrawer::done(int result) {
    // m_saved makes the settings save only once, even if done is called again.
    if (!m_saved) {
        m_saved = true;
        SaveSettings();
    }
    TBorderlessForm::done(result);
}
