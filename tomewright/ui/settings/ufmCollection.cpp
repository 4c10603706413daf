/*
 * Runs the modal collection window, where the owned and target counts of the database's cards are
 * edited and then saved to the collection file when the window closes. The filter fields feed
 * RefreshList, which selects cards through a filter engine into m_listed and hands them to the
 * card-list model. Grid signals and the bulk buttons change the counts of those listed cards in
 * place and only ask the model to repaint. Construction snapshots the collection text, and done
 * calls WriteCollectionFile, which writes only when the text differs and may keep the window open
 * after a failed write.
 */
#include "settings/ufmCollection.h"
#include "app/uUiLog.h"

#include "app/uUiContext.h"
#include "deck/uDeckSession.h"
#include "deck/ufmDeckImport.h"
#include "grid/uCardCellDelegate.h"
#include "grid/uCardGrid.h"
#include "grid/uCardListModel.h"
#include "uAppColorsQt.h"
#include "uAppMethods.h"
#include "uCardCollection.h"
#include "uCardColumns.h"
#include "uCardConstants.h"
#include "uDeckImport.h"
#include "uFlatButtons.h"
#include "uMessageIds.h"
#include "uTextBridge.h"
#include "udmConfiguration.h"
#include "widgets/uBitmapCache.h"
#include "widgets/uCardListReport.h"
#include "widgets/uDialogServices.h"
#include "widgets/ufmMessageDlg.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QSpinBox>

#include <filesystem>
#include <stdexcept>

namespace {

constexpr int kWidth = 755;
constexpr int kHeight = 552;
constexpr int kCaption = 316;
constexpr int kCloseMessage = 7;
// There is one message per filter label, in the order of m_filterLabels and of the field positions
// in PlaceControls.
constexpr int kFilterMessages[] = {317, 318, 319, 320};
constexpr int kBackupMessage = 321;
constexpr int kTradeMessage = 322;
constexpr int kBackupFilter = 324;
constexpr int kBackupTitle = 325;
constexpr int kSaveFailed = 334;
constexpr int kTradeListCopied = 337;
constexpr int kBulkMessage = 338;
constexpr int kOwnedHeader = 329;
constexpr int kCopyHeader = 330;
constexpr int kTargetHeader = 331;

constexpr int kQuantityWidth = 100;
// Each bulk button is a square this wide, the same width as the grid's quantity buttons.
constexpr int kBulkButton = TCardCellDelegate::QuantityButtonWidth;

// The operators of the owned quantity filter, in list order.
const char *const kOperatorTexts[] = {"", " =", " >=", " <="};
// This table runs parallel to kOperatorTexts: the list's index chooses the operator, and index 0,
// the empty entry, means no quantity filter.
const uint8_t kOperators[] = {TAttributeOperator::aoNone, TAttributeOperator::aoEqual,
                              TAttributeOperator::aoAtLeast, TAttributeOperator::aoAtMost};

// Each entry gives the model column, its header message and its starting width in pixels. The
// title column is later stretched over the free width.
std::vector<TCardListModel::TFixedColumn> CollectionColumns() {
    using TKind = TModelColumn::TKind;
    return {
        {TModelColumn::OfCard(TGridColumn::gcFactionIcon), 326, 52},
        {TModelColumn::OfCard(TGridColumn::gcIDIcon), 327, 74},
        {TModelColumn::OfCard(TGridColumn::gcTitle), 328, 260},
        {TModelColumn::Own(TKind::Owned), kOwnedHeader, kQuantityWidth},
        {TModelColumn::Own(TKind::Copy), kCopyHeader, 46},
        {TModelColumn::Own(TKind::Target), kTargetHeader, kQuantityWidth},
        {TModelColumn::Own(TKind::Surplus), 332, 40},
        {TModelColumn::Own(TKind::Missing), 333, 44},
    };
}

// The button is framed, bold and focusable by both Tab and click. Callers may narrow the focus
// policy afterwards, as the bulk buttons do.
TFlatButton *NewButton(QWidget *parent, const char *name, int pixelSize) {
    auto *b = new TFlatButton(parent);
    b->setObjectName(name);
    b->SetFramed(true);
    b->setFocusPolicy(Qt::StrongFocus);
    SetPixelFont(b, pixelSize, true);
    return b;
}

// One step of a bulk operation on a quantity.
int32_t Applied(TfmCollection::TBulk operation, int32_t value) {
    // Minus stops at 0 and Plus stops at INT32_MAX, so 0 stays 0 and INT32_MAX stays INT32_MAX.
    // One, Two and Three set the value whatever it was before.
    switch (operation) {
    case TfmCollection::TBulk::Minus:
        return value > 0 ? value - 1 : 0;
    case TfmCollection::TBulk::One:
        return 1;
    case TfmCollection::TBulk::Two:
        return 2;
    case TfmCollection::TBulk::Three:
        return 3;
    case TfmCollection::TBulk::Plus:
        return value < INT32_MAX ? value + 1 : value;
    }
    // A value outside the enumeration leaves the count unchanged.
    return value;
}

} // namespace

TfmCollection::TfmCollection(TUiContext &context, QWidget *parent)
    : TBorderlessForm(parent, TKind::Dialog), m_context(context), m_dialogs(&StandardDialogs()) {
    SetColorManager(&context.Colors());
    setObjectName("fmCollection");
    setModal(true);
    SetClientSize(kWidth, kHeight);

    m_titleBar = new TCaptionBar(this);
    m_titleBar->setObjectName("PATitleBar");
    m_titleBar->setGeometry(3, 3, kWidth - 6, 26);
    m_titleBar->SetCaptionMargins(8, 100);
    m_close = NewButton(m_titleBar, "SBClose", 12);
    m_close->setGeometry(kWidth - 6 - 88, 2, 84, 22);
    // Close only accepts the dialog; done then decides whether the window really closes.
    connect(m_close, &QAbstractButton::clicked, this, &QDialog::accept);

    m_toolBar = new TEZTexturePanel(this);
    m_toolBar->setObjectName("PAToolBar");
    m_toolBar->SetBevelOuter(TBevelCut::bvNone);
    m_backup = NewButton(m_toolBar, "SBBackup", 12);
    m_trade = NewButton(m_toolBar, "SBTradeList", 12);
    m_backup->SetGlyph(
        m_context.Bitmaps().Fitted("BUTTON_DECK_SAVE", QSize(18, 18), devicePixelRatioF()));
    m_trade->SetGlyph(
        m_context.Bitmaps().Fitted("BUTTON_COPY", QSize(18, 18), devicePixelRatioF()));
    connect(m_backup, &QAbstractButton::clicked, this, [this] { Backup(); });
    connect(m_trade, &QAbstractButton::clicked, this, [this] { MakeTradeList(); });
    m_lacks = NewButton(m_toolBar, "SBDeckLacks", 12);
    m_lacks->SetGlyph(
        m_context.Bitmaps().Fitted("BUTTON_DECK_CHECK", QSize(18, 18), devicePixelRatioF()));
    connect(m_lacks, &QAbstractButton::clicked, this, [this] { ShowDeckLacks(); });

    m_client = new TEZTexturePanel(this);
    m_client->setObjectName("PAClient");
    m_client->SetBevelOuter(TBevelCut::bvNone);
    BuildFilters();

    m_model = new TCardListModel(context, CollectionColumns(), this);
    m_grid = new TCardGrid(context, m_model, m_client);
    m_grid->setObjectName("SGCollection");
    m_grid->horizontalHeader()->setStretchLastSection(false);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every column keeps its set width except the title column, which takes whatever width
    // remains.
    m_grid->horizontalHeader()->setSectionResizeMode(cTitle, QHeaderView::Stretch);
    m_grid->horizontalHeader()->setSectionsClickable(false);
    connect(m_grid, &TCardGrid::QuantityStepped, this, &TfmCollection::StepQuantity);
    connect(m_grid, &TCardGrid::CopyClicked, this, &TfmCollection::CopyOwnedToTarget);
    connect(m_grid, &TCardGrid::RowKeyPressed, this, &TfmCollection::RunKey);
    // Whenever a column changes width, the bulk buttons move so they stay above their columns.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this] { PlaceBulkRow(); });
    BuildBulkRow();

    // Layout, texts and colours come before the first list. Meanwhile m_settingUp stops the filter
    // signals they fire from refreshing the list.
    PlaceControls();
    ApplyLanguage();
    ApplyColors();
    // From here on each filter change refreshes the list; the first list is built explicitly on
    // the next line.
    m_settingUp = false;
    RefreshList();
    CenterOnScreen();

    // A collection file that could not be read at start holds counts the program does not
    // know: the zeros in memory must not silently replace it. (A missing file has nothing
    // to lose.)
    TdmConfiguration &config = m_context.Config();
    std::error_code ec;
    // The file's status is read without following a link, and an error sets ec and counts as no
    // file. So a failed load with no file on disk records nothing to protect.
    if (config.CollectionLoadFailed && std::filesystem::exists(std::filesystem::symlink_status(
                                           config.Paths.ReadPath("Collection.txt"), ec)))
        m_countsNotFromFile = CollectionFileText(*config.CardDatabase);
    // These are the counts as they stand when the window opens. WriteCollectionFile writes nothing
    // if the counts are the same when the window closes.
    m_countsAtOpen = CollectionFileText(*config.CardDatabase);
}

TfmCollection::~TfmCollection() = default;

std::string TfmCollection::CollectionPath() const {
    // The collection is written to WritePath, which may differ from the ReadPath it was read from.
    return m_context.Config().Paths.WritePath("Collection.txt");
}

// ---------------------------------------------------------------------------------------
// Building

void TfmCollection::BuildFilters() {
    const char *const names[] = {"LANumber", "LARarity", "LASets", "LAOwned"};
    // The loop is bounded by m_filterLabels, so names needs one entry for each label.
    for (size_t i = 0; i < m_filterLabels.size(); ++i) {
        m_filterLabels[i] = NewTransparentLabel(m_client);
        m_filterLabels[i]->setObjectName(names[i]);
        SetPixelFont(m_filterLabels[i], 12, true);
        m_client->SetShadeKind(m_filterLabels[i], TShadeKind::skText);
    }
    m_number = new QLineEdit(m_client);
    m_number->setObjectName("EDNumber");
    // Digits only: the collector number of the cards to list.
    m_number->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), this));
    // Every filter field reports to FiltersChanged, which ignores changes during setup.
    connect(m_number, &QLineEdit::textChanged, this, [this] { FiltersChanged(); });

    m_rarity = new QComboBox(m_client);
    m_rarity->setObjectName("CBRarity");
    connect(m_rarity, &QComboBox::currentIndexChanged, this, [this] { FiltersChanged(); });
    m_sets = new QComboBox(m_client);
    m_sets->setObjectName("CBSets");
    m_sets->setMaxVisibleItems(20);
    connect(m_sets, &QComboBox::currentIndexChanged, this, [this] { FiltersChanged(); });
    m_ownedOperator = new QComboBox(m_client);
    m_ownedOperator->setObjectName("CBOwnedOperator");
    // The operator list is filled once; its entries are symbols, not messages.
    for (const char *op : kOperatorTexts)
        m_ownedOperator->addItem(QString::fromLatin1(op));
    connect(m_ownedOperator, &QComboBox::currentIndexChanged, this, [this] { FiltersChanged(); });
    m_ownedValue = new QSpinBox(m_client);
    m_ownedValue->setObjectName("SEOwned");
    // The compared quantity runs from 0 to 9999.
    m_ownedValue->setRange(0, 9999);
    connect(m_ownedValue, &QSpinBox::valueChanged, this, [this] { FiltersChanged(); });
}

void TfmCollection::BuildBulkRow() {
    m_bulkLabel = NewTransparentLabel(m_client);
    m_bulkLabel->setObjectName("LABulk");
    SetPixelFont(m_bulkLabel, 12, true);
    m_client->SetShadeKind(m_bulkLabel, TShadeKind::skText);
    m_bulkRow = new QWidget(m_client);
    m_bulkRow->setObjectName("SGBulk");
    m_bulkRow->setAutoFillBackground(true);
    // The pictures at the screen's density, as the grids draw theirs.
    const QPixmap minus = m_context.Bitmaps().Fitted(
        "BUTTON_DECREMENT", QSize(kBulkButton - 4, kBulkButton - 4), devicePixelRatioF());
    const QPixmap plus = m_context.Bitmaps().Fitted(
        "BUTTON_INCREMENT", QSize(kBulkButton - 4, kBulkButton - 4), devicePixelRatioF());
    // Builds one row of five buttons. k is both the array index and the TBulk value, so the button
    // order must follow TBulk: Minus, One, Two, Three, Plus.
    const auto make = [&](std::array<TFlatButton *, 5> &row, bool target) {
        const char *const names[] = {"Minus", "One", "Two", "Three", "Plus"};
        for (int k = 0; k < 5; ++k) {
            TFlatButton *b = NewButton(
                m_bulkRow, (std::string(target ? "SBTarget" : "SBOwned") + names[k]).c_str(), 11);
            // Tab focus only means a mouse click on a bulk button does not take the focus away
            // from the grid.
            b->setFocusPolicy(Qt::TabFocus);
            // Buttons 1 to 3 show their digit, which is also the count they set.
            if (k == 0)
                b->SetGlyph(minus);
            else if (k == 4)
                b->SetGlyph(plus);
            else
                b->setText(QString::number(k));
            // The target flag picks the Target or the Owned count of every listed card.
            connect(b, &QAbstractButton::clicked, this,
                    [this, k, target] { ApplyBulk(TBulk(k), target); });
            row[size_t(k)] = b;
        }
    };
    make(m_bulkOwned, false);
    make(m_bulkTarget, true);
    m_bulkCopy = NewButton(m_bulkRow, "SBCopyAll", 11);
    m_bulkCopy->setFocusPolicy(Qt::TabFocus);
    m_bulkCopy->SetGlyph(m_context.Bitmaps().Fitted(
        "BUTTON_COPY", QSize(kBulkButton - 4, kBulkButton - 4), devicePixelRatioF()));
    connect(m_bulkCopy, &QAbstractButton::clicked, this, [this] { CopyAllOwnedToTarget(); });
}

void TfmCollection::PlaceControls() {
    // w is the width inside the 3-pixel border; the title bar, the tool bar and the client panel
    // all use it.
    const int w = width() - 6;
    m_titleBar->setGeometry(3, 3, w, 26);
    m_close->move(w - 88, 2);
    m_toolBar->setGeometry(3, 32, w, 36);
    // Each tool button is its text's width plus 12, at least 150 pixels, and sits 8 pixels after
    // the previous button.
    m_backup->setGeometry(6, 5, std::max(m_backup->sizeHint().width() + 12, 150), 26);
    m_trade->setGeometry(m_backup->geometry().right() + 8, 5,
                         std::max(m_trade->sizeHint().width() + 12, 150), 26);
    m_lacks->setGeometry(m_trade->geometry().right() + 8, 5,
                         std::max(m_lacks->sizeHint().width() + 12, 150), 26);
    m_client->setGeometry(3, 71, w, height() - 74);

    // Filter row: a label above each field.
    struct TPlace {
        int X, Width;
    };
    // These are the x position and width of each filter field. The owned field is split further
    // down into a 64-pixel operator list and, 6 pixels to its right, an 80-pixel spin box,
    // together filling its 150 pixels.
    const TPlace places[] = {{8, 120}, {140, 150}, {302, 250}, {564, 150}};
    // Each label gets 30 pixels more than its field, so a label's text may run past its field.
    for (size_t i = 0; i < m_filterLabels.size(); ++i)
        m_filterLabels[i]->setGeometry(places[i].X, 4, places[i].Width + 30, 18);
    m_number->setGeometry(places[0].X, 24, places[0].Width, 26);
    m_rarity->setGeometry(places[1].X, 24, places[1].Width, 26);
    m_sets->setGeometry(places[2].X, 24, places[2].Width, 26);
    m_ownedOperator->setGeometry(places[3].X, 24, 64, 26);
    m_ownedValue->setGeometry(places[3].X + 70, 24, 80, 26);

    m_bulkLabel->setGeometry(8, 58, w - 16, 18);
    // The grid starts below the filter fields (y 24-50), the bulk label (58-76) and the bulk row
    // (80-104).
    const int gridTop = 106;
    m_grid->setGeometry(4, gridTop, m_client->width() - 8, m_client->height() - gridTop - 4);
    PlaceBulkRow();
}

void TfmCollection::PlaceBulkRow() {
    // Returns until both the bulk row and the grid exist.
    if (!m_bulkRow || !m_grid)
        return;
    // The row lies over the grid's columns: its buttons sit in the owned, copy and target
    // positions.
    const int left = m_grid->x() + m_grid->frameWidth();
    m_bulkRow->setGeometry(left, 80, m_grid->viewport()->width(), 24);
    const auto columnLeft = [this](int column) { return m_grid->columnViewportPosition(column); };
    const auto placeFive = [&](std::array<TFlatButton *, 5> &row, int column) {
        const int room = m_grid->columnWidth(column);
        // The five buttons are centred in the column, starting (room - 5 x side) / 2 pixels in.
        // When the column is narrower than five buttons, they start at its left edge and run past
        // its right edge.
        int x = columnLeft(column) + std::max(0, (room - 5 * kBulkButton) / 2);
        for (TFlatButton *b : row) {
            b->setGeometry(x, 3, kBulkButton, kBulkButton);
            x += kBulkButton;
        }
    };
    placeFive(m_bulkOwned, cOwned);
    placeFive(m_bulkTarget, cTarget);
    // The 24 x 20 copy-all button is centred in the copy column.
    m_bulkCopy->setGeometry(columnLeft(cCopy) + (m_grid->columnWidth(cCopy) - 24) / 2, 2, 24, 20);
}

void TfmCollection::resizeEvent(QResizeEvent *event) {
    TBorderlessForm::resizeEvent(event);
    PlaceControls();
}

TFlatButton *TfmCollection::BulkButton(TBulk operation, bool target) const {
    // The TBulk value indexes the row built in BuildBulkRow.
    return (target ? m_bulkTarget : m_bulkOwned)[size_t(operation)];
}

// ---------------------------------------------------------------------------------------
// Texts and colours

void TfmCollection::ApplyLanguage() {
    // The old flag is saved and restored, so a call during construction leaves setup unfinished,
    // while a later call ends with the filters active again. Without the flag, clearing and
    // refilling the rarity list would refresh the card list.
    const bool settingUp = m_settingUp;
    m_settingUp = true;
    const QString caption = m_context.QMsg(kCaption);
    m_titleBar->SetCaptionText(caption);
    setWindowTitle(caption);
    setAccessibleName(caption);
    m_close->setText(m_context.QMsg(kCloseMessage));
    m_backup->setText(m_context.QMsg(kBackupMessage));
    m_trade->setText(m_context.QMsg(kTradeMessage));
    m_lacks->setText(m_context.QMsg(TMsg::msgLacksButton));
    m_lacks->setAccessibleName(m_context.QMsg(TMsg::msgLacksButton));
    m_lacks->setToolTip(m_context.QMsg(TMsg::msgLacksHint));
    for (size_t i = 0; i < m_filterLabels.size(); ++i)
        m_filterLabels[i]->setText(m_context.QMsg(kFilterMessages[i]));
    m_number->setAccessibleName(m_context.QMsg(kFilterMessages[0]));
    m_rarity->setAccessibleName(m_context.QMsg(kFilterMessages[1]));
    m_sets->setAccessibleName(m_context.QMsg(kFilterMessages[2]));
    m_ownedOperator->setAccessibleName(m_context.QMsg(kFilterMessages[3]));
    m_ownedValue->setAccessibleName(m_context.QMsg(kFilterMessages[3]));

    const int language = m_context.Language();
    // The chosen rarity survives the refill. A -1 from an empty list becomes 0, the empty entry
    // that means no rarity filter.
    const int rarity = std::max(0, m_rarity->currentIndex());
    m_rarity->clear();
    // Entry 0 is empty so that index 0 means any rarity, as RefreshList reads it.
    for (int r = 0; r < RarityCount; ++r)
        m_rarity->addItem(ToQ(r == 0 ? "" : RarityName(r, language)));
    m_rarity->setCurrentIndex(rarity);
    // The set names come from SetTable rather than the message table, so the list is filled once,
    // with an empty first entry meaning any set.
    if (m_sets->count() == 0) {
        m_sets->addItem(QString());
        for (int s = 0; s < SetCount; ++s)
            m_sets->addItem(ToQ(SetTable[s].Name));
    }

    m_bulkLabel->setText(m_context.QMsg(kBulkMessage));
    const QString bulkNames[] = {QStringLiteral("-1"), QStringLiteral("= 1"), QStringLiteral("= 2"),
                                 QStringLiteral("= 3"), QStringLiteral("+1")};
    // Screen readers hear the column's header followed by the step, for example the owned header
    // and +1.
    for (int k = 0; k < 5; ++k) {
        m_bulkOwned[size_t(k)]->setAccessibleName(m_context.QMsg(kOwnedHeader) + ' ' +
                                                  bulkNames[k]);
        m_bulkTarget[size_t(k)]->setAccessibleName(m_context.QMsg(kTargetHeader) + ' ' +
                                                   bulkNames[k]);
    }
    m_bulkCopy->setAccessibleName(m_context.QMsg(kCopyHeader));
    m_bulkRow->setAccessibleName(m_context.QMsg(kBulkMessage));
    m_grid->setAccessibleName(caption);
    m_grid->RefreshHeaders();
    // The title column's stretch is set again after the headers are refreshed.
    m_grid->horizontalHeader()->setSectionResizeMode(cTitle, QHeaderView::Stretch);
    m_settingUp = settingUp;
    // New texts can change the tool buttons' widths, so the layout is redone.
    PlaceControls();
}

void TfmCollection::ApplyColors() {
    const TColorManager &colors = m_context.Colors();
    ApplyColorSet(colors.CaptionBar, {m_titleBar, m_titleBar->Caption(), m_close});
    ApplyColorSet(colors.MenuBar, {m_toolBar, m_backup, m_trade, m_lacks});
    std::vector<QWidget *> client{m_client, m_bulkLabel};
    client.insert(client.end(), m_filterLabels.begin(), m_filterLabels.end());
    ApplyColorSet(colors.ClientArea, client);
    // The bulk row looks like a one-row grid: the unselected row colours.
    const TGridColors grid = GridColors(colors.ClientArea);
    // The row fills its own background, so its Window colour becomes the row's colour.
    QPalette pal = m_bulkRow->palette();
    pal.setColor(QPalette::Window, grid.UnselectedBack);
    m_bulkRow->setPalette(pal);
    for (TFlatButton *b : m_bulkOwned)
        b->SetFontColor(grid.UnselectedFont);
    for (TFlatButton *b : m_bulkTarget)
        b->SetFontColor(grid.UnselectedFont);
    m_bulkCopy->SetFontColor(grid.UnselectedFont);
    m_grid->ApplyColors();
    update();
}

int TfmCollection::Execute() {
    // Texts and colours are applied again each time the window is shown, so it matches the current
    // language and colours even if they changed since it was built.
    ApplyLanguage();
    ApplyColors();
    CenterOnScreen();
    return exec();
}

// ---------------------------------------------------------------------------------------
// The list

void TfmCollection::FiltersChanged() {
    if (m_settingUp)
        return;
    RefreshList();
}

void TfmCollection::RefreshList() {
    // The current card is remembered as an item, not as a row, because the new filters may move or
    // drop its row.
    const TCardInfoItem *remembered = CurrentCard();
    bool ok = false;
    const int number = m_number->text().toInt(&ok);
    // An empty, zero or unparsable number becomes -1, which means no number filter.
    m_filters.Number.Number = ok && number > 0 ? number : -1;
    m_filters.Rarity.Rarity = uint8_t(std::max(0, m_rarity->currentIndex()));
    m_filters.Sets.Sets.reset();
    // Index 0 of the set list is the empty entry, so index s stands for set s - 1. With no bit
    // set, there is no set filter.
    if (const int set = m_sets->currentIndex() - 1; set >= 0 && set < SetCount)
        m_filters.Sets.Sets.set(size_t(set));
    const int op = std::max(0, m_ownedOperator->currentIndex());
    m_filters.OwnedQuantity.Operator = kOperators[op];
    m_filters.OwnedQuantity.Value = m_ownedValue->value();

    TCardFilterEngine engine;
    m_filters.BuildEngine(engine);
    TCardList accepted;
    engine.Select(m_context.Config().CardDatabase->AllCards, accepted);
    // m_listed holds pointers to the database's card items, so every count edited through it
    // changes the database directly.
    m_listed.assign(accepted.begin(), accepted.end());
    m_model->SetCards({m_listed.begin(), m_listed.end()});
    const int row = remembered ? m_model->RowOf(remembered) : -1;
    // The remembered card stays selected if it is still listed. Otherwise row 0 is selected and
    // the list scrolls back to the top.
    m_grid->SelectRow(row >= 0 ? row : 0);
    if (row < 0)
        m_grid->scrollToTop();
}

TCardInfoItem *TfmCollection::CurrentCard() const {
    const QModelIndex current = m_grid->currentIndex();
    // With no current index, or a row beyond m_listed, there is no card.
    if (!current.isValid() || current.row() >= int(m_listed.size()))
        return nullptr;
    return m_listed[size_t(current.row())];
}

void TfmCollection::RowChanged(int row) {
    m_model->RefreshRow(row);
}

void TfmCollection::StepQuantity(int row, TModelColumn::TKind quantity, int step) {
    // Only the sign of step counts: -3 acts as a single Minus, and 0 does nothing. Any quantity
    // other than Target steps the owned count.
    if (row < 0 || row >= int(m_listed.size()) || step == 0)
        return;
    TCardCollectionItem &c = m_listed[size_t(row)]->Collection;
    int32_t &value = quantity == TModelColumn::TKind::Target ? c.Target : c.Owned;
    value = Applied(step < 0 ? TBulk::Minus : TBulk::Plus, value);
    // Only this row is repainted.
    RowChanged(row);
}

void TfmCollection::CopyOwnedToTarget(int row) {
    if (row < 0 || row >= int(m_listed.size()))
        return;
    TCardCollectionItem &c = m_listed[size_t(row)]->Collection;
    c.Target = c.Owned;
    RowChanged(row);
}

void TfmCollection::RunKey(int row, TRowKey key, int digit) {
    if (row < 0 || row >= int(m_listed.size()))
        return;
    switch (key) {
    case TRowKey::Digit:
        // A digit key sets the owned count to that digit outright, not as a step.
        m_listed[size_t(row)]->Collection.Owned = digit;
        RowChanged(row);
        break;
    case TRowKey::StepUp:
        StepQuantity(row, TModelColumn::TKind::Owned, 1);
        break;
    case TRowKey::StepDown:
        StepQuantity(row, TModelColumn::TKind::Owned, -1);
        break;
    default:
        break;
    }
}

void TfmCollection::ApplyBulk(TBulk operation, bool target) {
    // Only the cards the filters list are changed. For example, Minus on a listed card that owns 0
    // leaves 0.
    for (TCardInfoItem *card : m_listed) {
        int32_t &value = target ? card->Collection.Target : card->Collection.Owned;
        value = Applied(operation, value);
    }
    // All rows are repainted once, after the loop.
    m_model->RefreshAllRows();
}

void TfmCollection::CopyAllOwnedToTarget() {
    for (TCardInfoItem *card : m_listed)
        card->Collection.Target = card->Collection.Owned;
    m_model->RefreshAllRows();
}

// ---------------------------------------------------------------------------------------
// Backup, trade list, closing

void TfmCollection::Backup() {
    // The proposed name is Collection_ followed by today's date as yyyyMMdd, then .txt.
    const QString proposed = QStringLiteral("Collection_") +
                             QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) +
                             QStringLiteral(".txt");
    const QString path =
        m_dialogs->SaveFileName(this, m_context.QMsg(kBackupTitle), m_context.QMsg(kBackupFilter),
                                QStringLiteral("txt"), proposed);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    try {
        // The backup holds the counts in memory, including this window's unsaved edits.
        m_context.Config().CardDatabase->SaveCollection(path.toStdString());
    } catch (const std::exception &e) {
        // The failure is logged and shown, and the window stays open.
        qCWarning(lcUiSettings, "The collection backup was not written: %s", e.what());
        MessageDialog(std::string(), e.what(), mbOKOnly, TMsgDlgType::mtError,
                      m_context.Language());
    }
}

void TfmCollection::MakeTradeList() {
    const int language = m_context.Language();
    // The trade list is built from the whole card database, not from m_listed, and replaces the
    // clipboard's text.
    QApplication::clipboard()->setText(
        ToQ(TradeListText(*m_context.Config().CardDatabase, language)));
    MessageDialog(std::string(), Msg(kTradeListCopied, language), mbOKOnly,
                  TMsgDlgType::mtInformation, language);
}

void TfmCollection::ShowDeckLacks() {
    ShowCollectionLacks(m_context, m_context.DeckSession().Deck(), this);
}

// Returns true when the window may close.
bool TfmCollection::WriteCollectionFile() {
    TdmConfiguration &config = m_context.Config();
    const std::string path = CollectionPath();
    try {
        // Nothing changed: the file stays as it is (and an unreadable one is not replaced).
        const std::string counts = CollectionFileText(*config.CardDatabase);
        // When the counts are unchanged, nothing is written and the window may close.
        if (counts == m_countsAtOpen)
            return true;
        // This is set only when the file existed but could not be read. It is handled once,
        // because it is reset before the save.
        if (m_countsNotFromFile) {
            // The file that could not be read is moved aside when the new one would replace
            // it; one read from the program folder is not replaced and stays where it is.
            std::string kept = config.Paths.ReadPath("Collection.txt");
            // kept ends up as the name the unreadable file has after this step, and the message
            // shows that name.
            if (kept == path)
                kept = MoveAsideToFreeName(path, ".unreadable");
            m_countsNotFromFile.reset();
            MessageDialog(std::string(),
                          m_context.Msg(TMsg::msgCollectionKeptAs) + "\r\n" +
                              FromQ(FileNameToQ(kept)),
                          mbOKOnly, TMsgDlgType::mtInformation, m_context.Language());
        }
        config.CardDatabase->SaveCollection(path);
        // The file now holds the counts in memory: later closings write it as usual.
        config.CollectionLoadFailed = false;
        // The new snapshot means closing again with no further edits writes nothing.
        m_countsAtOpen = counts;
        return true;
    } catch (const std::exception &e) {
        // The file and the system's reason are named (a read-only folder is no other
        // application); No leaves the window without saving.
        const auto *failure = dynamic_cast<const EFileWriteError *>(&e);
        const std::string text = m_context.Msg(TMsg::msgCollectionNotSaved) + "\r\n" +
                                 FromQ(FileNameToQ(failure ? failure->Path : path)) + "\r\n" +
                                 (failure ? failure->Reason : std::string(e.what())) + "\r\n\r\n" +
                                 m_context.Msg(TMsg::msgCollectionRetry);
        qCWarning(lcUiSettings, "The collection was not saved: %s", e.what());
        const int answer = MessageDialog(std::string(), text, mbYesNo, TMsgDlgType::mtConfirmation,
                                         m_context.Language());
        // Yes means retry: false makes done return without closing. No returns true, so the window
        // closes without saving.
        return answer != TModalResult::mrYes;
    }
}

void TfmCollection::done(int result) {
    // Once a close has passed the write, later calls to done close without writing again.
    if (!m_closing && !WriteCollectionFile())
        return;
    m_closing = true;
    TBorderlessForm::done(result);
}

void ShowCollectionLacks(TUiContext &context, const TDeckList &deck, QWidget *parent) {
    using namespace TMsg;
    const int language = context.Language();
    // Only the given deck is checked against the collection.
    const std::vector<TLackingCard> lacking = CollectionLacks({&deck});
    // When nothing is missing, a plain message is shown instead of the report.
    if (lacking.empty()) {
        MessageDialog(Msg(msgLacksButton, language), Msg(msgLacksNothing, language),
                      MsgButtons({TMsgDlgBtn::mbOK}), TMsgDlgType::mtInformation, language);
        return;
    }
    QStringList lines;
    // Each line is the card followed by its missing, needed and owned counts. The difference is
    // taken in long long: needed 3 and owned 1 give 2, 3, 1.
    for (const TLackingCard &c : lacking)
        lines << CardLine(*c.Card) +
                     ToQ(MsgFmt(msgLacksQuantities, language,
                                {static_cast<long long>(c.Needed) - c.Owned, c.Needed, c.Owned}));
    TCardListReport report(context, context.QMsg(msgLacksButton), context.QMsg(msgLacksText), lines,
                           QString(), parent);
    // The report is modal, so this call returns only after it is closed.
    report.exec();
}
