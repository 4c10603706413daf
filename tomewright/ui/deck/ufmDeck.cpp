/*
 * Runs the deck editor window: a title bar of file and deck commands, a page bar over five pages
 * (draw deck, stories, information, statistics, scratch pad) and a status bar with the modified
 * mark, the file name and a live format check. The deck and its undo stack live in the context's
 * TDeckSession. Every change goes through Session().Edit with a TDeckChange naming the touched
 * parts, and it comes back through DeckChanged to OnDeckChanged, which refreshes only those parts.
 * The stories, information and scratch pad pages are built on first need by EnsurePage; refreshes
 * aimed at them before that park the card to select, and statistics wait in m_pendingStats until
 * their page shows. PlaceControls lays out every control by hand, and commands that replace the
 * deck ask CloseQuery first.
 */
#include "deck/ufmDeck.h"

#include "app/uInterfaceLocale.h"
#include "app/uUiContext.h"
#include "app/uUiLog.h"
#include "browse/ufmStories.h"
#include "deck/uDeckExportCommand.h"
#include "deck/uDeckSession.h"
#include "deck/uSavedFileDifferences.h"
#include "deck/ufmDeckCheck.h"
#include "deck/ufmDeckImport.h"
#include "deck/ufmDeckSorting.h"
#include "grid/uCardCellDelegate.h"
#include "grid/uCardGrid.h"
#include "grid/uCardListModel.h"
#include "grid/uStatisticsView.h"
#include "uAppClasses.h"
#include "uAppColorsQt.h"
#include "uAppLanguages.h"
#include "uAppMethods.h"
#include "uCardColumns.h"
#include "uCardConstants.h"
#include "uDeckCheck.h"
#include "uDeckClasses.h"
#include "uEzTexturePanel.h"
#include "uFlatButtons.h"
#include "uMessageIds.h"
#include "uStatsClasses.h"
#include "uTextBridge.h"
#include "udmConfiguration.h"
#include "widgets/uBitmapCache.h"
#include "widgets/uDateField.h"
#include "widgets/uPageBar.h"
#include "widgets/uThemedMenu.h"
#include "widgets/ufmMessageDlg.h"

#include <QComboBox>

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QUndoStack>
#include <algorithm>
#include <array>
#include <numeric>
#include <span>
#include <utility>

namespace {
// Whether the drag holds a card of the draw deck's kind (deck cards) or of the stories'.
bool AnyDeckCard(const TCardDrag &drag, bool deckCards) {
    // True when at least one card of the drag has IsDeckCard equal to deckCards. A drop filter
    // therefore accepts a mixed drag, and DropCards drops the cards of the other kind afterwards.
    return std::any_of(drag.Cards.begin(), drag.Cards.end(),
                       [&](const TCardInfoItem *card) { return card->IsDeckCard() == deckCards; });
}
} // namespace

namespace {

// The window's caption message, also the title of the save-before-closing question in CloseQuery.
constexpr int kCaptionMessage = TMsg::msgDeckCaption;
// Heights in pixels of the page bar at the top and the status bar at the bottom; PlaceControls
// fits the pages between them.
constexpr int kPageBarHeight = 30;
constexpr int kStatusBarHeight = 24;

// The title bar's commands, left to right (the narrow arrow stands right of "open"), with
// their pictures, hints and object names.
// The file commands also have the desktop's usual shortcuts, named in their hints.
struct TCommand {
    const char *Name;
    const char *Picture;
    int Hint;
    // Button width in pixels; the recent-files arrow is 13 wide, the others 24.
    int Width;
    // Left at its default, the combination means no shortcut: CommandShortcut turns it into an
    // empty sequence, and BuildTitleBar then makes no action for the command.
    QKeyCombination Keys = {};
};
// The order of this table is the order of the buttons, and TCommandIndex below indexes both this
// table and m_commands, so the two must list the commands in the same order.
constexpr TCommand kCommands[] = {
    {"SBNew", "BUTTON_DECK_NEW", TMsg::msgNewDeckHint, 24, Qt::CTRL | Qt::Key_N},
    {"SBOpen", "BUTTON_DECK_OPEN", TMsg::msgOpenDeckHint, 24, Qt::CTRL | Qt::Key_O},
    {"SBOpenRecent", "BUTTON_OPEN_MRU", TMsg::msgRecentDecksHint, 13},
    {"SBSave", "BUTTON_DECK_SAVE", TMsg::msgSaveDeckHint, 24, Qt::CTRL | Qt::Key_S},
    {"SBSaveAs", "BUTTON_DECK_SAVEAS", TMsg::msgSaveDeckAsHint, 24,
     Qt::CTRL | Qt::SHIFT | Qt::Key_S},
    {"SBSort", "BUTTON_DECK_SORT", TMsg::msgSortDeckHint, 24},
    {"SBCheck", "BUTTON_DECK_CHECK", TMsg::msgCheckDeckHint, 24},
    {"SBDraw", "BUTTON_DECK_DRAWER", TMsg::msgSampleDrawHint, 24},
    {"SBImport", "BUTTON_DECK_IMPORT", TMsg::msgImportCaption, 24},
    {"SBExport", "BUTTON_DECK_EXPORT", TMsg::msgExportDeckHint, 24},
    {"SBPrint", "BUTTON_DECK_PRINT", TMsg::msgPrintDeckHint, 24, Qt::CTRL | Qt::Key_P},
};

// The shortcut of a command, empty for none.
QKeySequence CommandShortcut(const TCommand &command) {
    return command.Keys == QKeyCombination() ? QKeySequence() : QKeySequence(command.Keys);
}
constexpr int kCommandCount = int(std::size(kCommands));
enum TCommandIndex {
    ciNew,
    ciOpen,
    ciRecent,
    ciSave,
    ciSaveAs,
    ciSort,
    ciCheck,
    ciDraw,
    ciImport,
    ciExport,
    ciPrint
};

// Page captions and button object names, indexed by TPage (Stories is index 1 in both, as
// ShowStoriesCount relies on).
constexpr int kPageMessages[] = {TMsg::msgDeckPage, TMsg::msgStoriesPage, TMsg::msgInformationsPage,
                                 TMsg::msgStatistics, TMsg::msgScratchPadPage};
const char *const kPageNames[] = {"SBPageDeck", "SBPageStories", "SBPageInformations",
                                  "SBPageStatistics", "SBPageScratchPad"};

// The text fields of the information page in page order, their labels and deck members.
struct TTextField {
    int Label;
    // A pointer to a string member of TDeckList, read and written as deck.*Member, so one loop
    // handles every text field.
    std::string TDeckList::*Member;
    const char *Name;
};
// Index i here is the field's index everywhere: m_fields[i], m_fieldLabels[i] and merge id
// kMergeTextField + i, which spans 100 to 108 for these nine fields.
const TTextField kTextFields[TfmDeck::TextFieldCount] = {
    {TMsg::msgDeckTitle, &TDeckList::DeckTitle, "EDDeckTitle"},
    {TMsg::msgDeckFormat, &TDeckList::DeckFormat, "EDDeckFormat"},
    {TMsg::msgAuthor, &TDeckList::Author, "EDAuthor"},
    {TMsg::msgEvent, &TDeckList::EventName, "EDEvent"},
    {TMsg::msgPlayerName, &TDeckList::PlayerName, "EDPlayerName"},
    {TMsg::msgPlayerID, &TDeckList::PlayerID, "EDPlayerID"},
    {TMsg::msgTeam, &TDeckList::Team, "EDTeam"},
    {TMsg::msgEmail, &TDeckList::Email, "EDEmail"},
    {TMsg::msgWebSite, &TDeckList::WebSite, "EDWebSite"},
};
// The date picker stands after the event field.
constexpr int kDateAfterField = 3;

// Merge ids of the undo history: typing into one field is one change.
constexpr int kMergeTextField = 100; // + field index
// The date and the notes merge under ids of their own, above the text fields' 100 to 108.
// Successive changes of one control merge into one undo step, but never with another control's
// changes.
constexpr int kMergeDate = 200;
constexpr int kMergeNotes = 201;

// "Deck files (*.vdk)|*.vdk|All files (*.*)|*.*" as a Qt dialog filter: the descriptions,
// which carry their patterns, one per entry.
QString DialogFilter(const QString &filter) {
    // Example: "A (*.a)|*.a|B (*)|*" splits into four parts; the even ones, the descriptions, are
    // kept and joined as "A (*.a);;B (*)".
    const QStringList parts = filter.split('|');
    QStringList entries;
    for (int i = 0; i < parts.size(); i += 2)
        entries << parts[i];
    return entries.join(QStringLiteral(";;"));
}

// The default dialogs, set into OpenFileDialog and SaveFileDialog by the constructor; open,
// save-as and import all call through those members, not through these functions.
QString SystemOpenDialog(QWidget *parent, const TfmDeck::TFileDialogRequest &request) {
    return QFileDialog::getOpenFileName(parent, request.Title, request.Start,
                                        DialogFilter(request.Filter));
}

QString SystemSaveDialog(QWidget *parent, const TfmDeck::TFileDialogRequest &request) {
    return QFileDialog::getSaveFileName(parent, request.Title, request.Start,
                                        DialogFilter(request.Filter));
}

// Field-by-field conversion; a TDate out of range gives an invalid QDate.
QDate ToQDate(const TDate &d) {
    return QDate(d.Year, d.Month, d.Day);
}

TDate FromQDate(const QDate &d) {
    return TDate{d.year(), d.month(), d.day()};
}

} // namespace

// ---------------------------------------------------------------------------------------
// The line above the draw-deck grid: per card type its count and "(      = sum)", a cost
// picture drawn over the six spaces. Four entries in a row, or two rows of two when the
// window is narrow.

class TfmDeck::TTypeCounts : public QWidget {
  public:
    // Paints the type counts line; SetStats feeds it and TfmDeck places it over the draw-deck
    // grid.
    TTypeCounts(TUiContext &context, QWidget *parent) : QWidget(parent), m_context(context) {
        setObjectName("PATypeCounts");
        SetPixelFont(this, 12, true);
        // The widget only paints, so clicks pass through it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // For each of the four types t, the count comes from Value(t, 0) and the sum text from
    // DisplayText(5 + t, 0).
    void SetStats(const TCardStats &stats) {
        for (int t = 0; t < 4; ++t) {
            m_counts[size_t(t)] = stats.Value(t, 0);
            m_sums[size_t(t)] = ToQ(stats.DisplayText(5 + t, 0));
        }
        Refresh();
    }
    // Only the accessible name is built here, with an empty sum read as 0; the painted text is
    // built again in paintEvent from Lead and Tail.
    void Refresh() {
        QStringList texts;
        for (int t = 0; t < 4; ++t)
            texts << Caption(t) + ' ' + QString::number(m_counts[size_t(t)]) + " (= " +
                         (m_sums[size_t(t)].isEmpty() ? QStringLiteral("0") : m_sums[size_t(t)]) +
                         ')';
        setAccessibleName(texts.join(QStringLiteral(", ")));
        update();
    }

  protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        // One row when the four entries fit at their natural widths, else two rows of two, each
        // half the height.
        const bool oneRow = RowsFor(width()) == 1;
        const int columns = oneRow ? 4 : 2;
        const int rowHeight = height() / (oneRow ? 1 : 2);
        const QFontMetrics metrics(font());
        const QPixmap icon = CostIcon(rowHeight);
        // One row: the entries spread evenly; two rows: two columns of equal width.
        const int spare = oneRow ? std::max(0, width() - TotalWidth()) / 4 : 0;
        int left = 0;
        for (int t = 0; t < 4; ++t) {
            const int column = t % columns;
            if (column == 0)
                left = 0;
            // In two rows each cell is half the width, and left goes back to 0 when column 0 comes
            // round again, at t = 2.
            const int cellWidth = oneRow ? EntryWidth(t) + spare : width() / 2;
            const QRect cell(left, (t / columns) * rowHeight, cellWidth, rowHeight);
            left += cellWidth;
            const QString lead = Lead(t);
            // The same 6-pixel margin that EntryWidth counts; then the lead, the cost picture, and
            // the tail after a 2-pixel gap.
            int x = cell.left() + 6;
            painter.drawText(QRect(x, cell.top(), cell.width(), cell.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, lead);
            x += metrics.horizontalAdvance(lead);
            const QSize iconSize = icon.deviceIndependentSize().toSize();
            // The picture is centred in the row height; deviceIndependentSize keeps its layout
            // size the same on high-density screens.
            painter.drawPixmap(x, cell.top() + (cell.height() - iconSize.height()) / 2, icon);
            x += iconSize.width() + 2;
            painter.drawText(QRect(x, cell.top(), std::max(0, cell.right() - x), cell.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, Tail(t));
        }
    }

  private:
    // The four type captions are consecutive messages starting at msgDeckHeaderCharacters.
    QString Caption(int t) const { return m_context.QMsg(TMsg::msgDeckHeaderCharacters + t); }
    QString Lead(int t) const {
        return Caption(t) + ' ' + QString::number(m_counts[size_t(t)]) + QStringLiteral("  (");
    }
    QString Tail(int t) const { return QStringLiteral("= %1)").arg(m_sums[size_t(t)]); }
    QPixmap CostIcon(int rowHeight) const {
        // The height is the row height less 4, capped at 18 and at least 1, and the width is twice
        // that. A 26-pixel row gives 18 by 36; a 20-pixel row gives 16 by 32.
        const int size = std::max(1, std::min(rowHeight - 4, 18));
        return m_context.Bitmaps().Fitted("COST_BACK", QSize(size * 2, size), devicePixelRatioF());
    }
    int EntryWidth(int t) const {
        const QFontMetrics metrics(font());
        // 6 of margin, the lead, 20 for the picture, the tail and 12 of room; RowsFor compares the
        // widget width against the sum of the four.
        return 6 + metrics.horizontalAdvance(Lead(t)) + 20 + metrics.horizontalAdvance(Tail(t)) +
               12;
    }
    int TotalWidth() const {
        int sum = 0;
        for (int t = 0; t < 4; ++t)
            sum += EntryWidth(t);
        return sum;
    }

  public:
    // Two rows when the four entries do not fit in one.
    int RowsFor(int width) const { return width >= TotalWidth() ? 1 : 2; }

  private:
    TUiContext &m_context;
    // Zero counts and empty sums until the first SetStats.
    std::array<int, 4> m_counts{};
    std::array<QString, 4> m_sums{};
};

// ---------------------------------------------------------------------------------------
// Building

TfmDeck::TfmDeck(TUiContext &context, QWidget *parent)
    : TToolForm(context, TToolWindow::twDeck, "Deck", true, kCaptionMessage, parent) {
    setObjectName("fmDeck");
    SetResizable(true);
    setMinimumSize(MinimumWidth, 370);
    OpenFileDialog = SystemOpenDialog;
    SaveFileDialog = SystemSaveDialog;

    TDeckSession &session = Session();
    // Refreshing is driven by the session's signals: each edit made through Session() comes back
    // as a DeckChanged naming the parts it touched.
    connect(&session, &TDeckSession::DeckChanged, this, &TfmDeck::OnDeckChanged);
    connect(&session, &TDeckSession::ModifiedChanged, this, &TfmDeck::UpdateStatus);
    connect(&session, &TDeckSession::FileChanged, this, &TfmDeck::UpdateStatus);
    // Undo and redo act on the session's stack, so they cover every edit of the deck. The window
    // shortcut context lets them fire from whichever child control of this window has focus.
    QAction *undo = session.UndoStack()->createUndoAction(this);
    undo->setShortcut(QKeySequence::Undo);
    undo->setShortcutContext(Qt::WindowShortcut);
    addAction(undo);
    QAction *redo = session.UndoStack()->createRedoAction(this);
    // Ctrl+Shift+Z and Ctrl+Y, each once: the platform's redo keys may already hold one of
    // them, and a sequence given twice makes the shortcut ambiguous and dead.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence &keys :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
        if (!redoKeys.contains(keys))
            redoKeys.append(keys);
    redo->setObjectName("ACTRedo");
    undo->setObjectName("ACTUndo");
    redo->setShortcuts(redoKeys);
    redo->setShortcutContext(Qt::WindowShortcut);
    addAction(redo);

    // ShowPage and PlaceControls use the bars' buttons and labels, so the bars are built before
    // the pages.
    BuildTitleBar();
    BuildPageBar();
    BuildStatusBar();
    // The stories, information and scratch pad pages are built when first needed: many
    // sessions never open some of them, and building them all would slow the start.
    BuildDeckPage();
    // Only the statistics page's hand strip is built here; Statistics() adds the view itself on
    // first use.
    BuildStatisticsPage();

    PlaceAtHome(QPoint(0, 274), QSize(820, 560));
    // The first page is shown before texts and colours exist; ApplyLanguage lays the controls out
    // again once its texts are set.
    ShowPage(TPage::Deck);
    ApplyLanguage();
    ApplyColors();
    // Fills the grids, fields and status from whatever deck the session already holds.
    RefreshAll();
}

TfmDeck::~TfmDeck() = default;

// The deck and its history belong to the context's session, not to this window. Deck() only reads
// it; changes go through Session().
TDeckSession &TfmDeck::Session() const {
    return Context().DeckSession();
}

const TDeckList &TfmDeck::Deck() const {
    return Session().Deck();
}

void TfmDeck::BuildTitleBar() {
    const TBitmapCache &bitmaps = Context().Bitmaps();
    for (int i = 0; i < kCommandCount; ++i) {
        auto *b = new TGlyphButton(TitleBar());
        b->setObjectName(kCommands[i].Name);
        b->resize(kCommands[i].Width, 24);
        // The same picture for both states of the button; ApplyColors sets it again after a theme
        // change.
        const QPixmap &picture = bitmaps.Bitmap(kCommands[i].Picture);
        b->SetPictures(picture, picture);
        b->setFocusPolicy(Qt::TabFocus);
        m_commands[size_t(i)] = b;
    }
    m_recentMenu = new TMRUMenu(this);
    m_recentMenu->setObjectName("PMRecentFiles");
    m_recentMenu->SetColorManager(&Context().Colors());
    // The first callback asks for the deck finder. A chosen recent file goes to RunOpenRecent,
    // which first offers to save a modified deck.
    m_recentMenu->Setup(
        Context().Config().RecentFiles.get(), [this] { emit DeckFinderRequested(); },
        [this](const std::string &path) { RunOpenRecent(FileNameToQ(path)); });
    // Connects button i to slot and, when the command has keys, also a window-wide action running
    // the same slot. The action is named ACT plus the button name without its first two letters;
    // for example, SBNew gives ACTNew.
    const auto on = [this](int i, auto slot) {
        connect(m_commands[size_t(i)], &QAbstractButton::clicked, this, slot);
        const QKeySequence keys = CommandShortcut(kCommands[i]);
        if (keys.isEmpty())
            return;
        auto *action = new QAction(this);
        action->setObjectName(QStringLiteral("ACT") + QLatin1String(kCommands[i].Name + 2));
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, slot);
    };
    on(ciNew, [this] { RunNew(); });
    on(ciOpen, [this] { RunOpen(); });
    // The recent arrow runs no command; it opens the recent-files menu under itself.
    on(ciRecent, [this] {
        TGlyphButton *arrow = m_commands[ciRecent];
        m_recentMenu->popup(arrow->mapToGlobal(QPoint(0, arrow->height())));
    });
    on(ciSave, [this] { RunSave(); });
    on(ciSaveAs, [this] { RunSaveAs(); });
    on(ciSort, [this] { RunSort(); });
    on(ciCheck, [this] { RunCheck(); });
    on(ciDraw, [this] { RunSampleDraw(); });
    on(ciImport, [this] { RunImport(); });
    on(ciExport, [this] { RunExport(); });
    on(ciPrint, [this] { RunPrint(); });

    // Comparing with the saved file has no title-bar button (the bar must fit the narrowest
    // window): a shortcut of the window, and an entry at the foot of the recent-files menu.
    m_compareAction = new QAction(this);
    m_compareAction->setObjectName("ACTCompareWithFile");
    m_compareAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    m_compareAction->setShortcutContext(Qt::WindowShortcut);
    addAction(m_compareAction);
    connect(m_compareAction, &QAction::triggered, this, [this] { RunCompareWithFile(); });
    // The menu rebuilds its items whenever the list changes; the entry goes back at its foot
    // each time it opens.
    connect(m_recentMenu, &QMenu::aboutToShow, this, [this] {
        // A long file name is shortened in its middle: the menu fits half the screen's width.
        const QFontMetrics metrics(m_recentMenu->font());
        // Half the available width of the window's screen, or 600 pixels while the window has no
        // screen.
        const int widest = screen() ? screen()->availableGeometry().width() / 2 : 600;
        // Only entries with a status tip are shortened; the compare action gets none here.
        for (QAction *file : m_recentMenu->actions())
            if (!file->statusTip().isEmpty())
                file->setText(metrics.elidedText(file->text(), Qt::ElideMiddle, widest));
        // The compare entry is still in the menu when no rebuild happened since the last opening;
        // adding it again would show it twice.
        if (m_recentMenu->actions().contains(m_compareAction))
            return;
        m_recentMenu->addSeparator();
        m_recentMenu->addAction(m_compareAction);
    });
}

void TfmDeck::BuildPageBar() {
    // NewPageBar fills m_pageButtons and calls back with the page's index, which is cast to TPage.
    const TPageBar bar = NewPageBar(ClientPanel(), "PAPageBar", kPageNames, m_pageButtons,
                                    "LADeckCount", [this](int page) { ShowPage(TPage(page)); });
    m_pageBar = bar.Panel;
    m_countLabel = bar.Count;
}

void TfmDeck::BuildStatusBar() {
    m_statusBar = new TEZTexturePanel(ClientPanel());
    m_statusBar->setObjectName("PAStatusBar");
    m_statusBar->SetBevelOuter(TBevelCut::bvNone);
    m_modifiedLabel = NewTransparentLabel(m_statusBar);
    m_modifiedLabel->setObjectName("LAModified");
    m_modifiedLabel->setAlignment(Qt::AlignCenter);
    m_modifiedLabel->setFrameShape(QFrame::StyledPanel);
    SetPixelFont(m_modifiedLabel, 12, true);
    m_fileLabel = NewTransparentLabel(m_statusBar);
    m_fileLabel->setObjectName("LAFileName");
    m_fileLabel->setFrameShape(QFrame::StyledPanel);
    SetPixelFont(m_fileLabel, 12, false);
    // The deck checked as it is built, for the format the player chose (kept with the window's
    // place); a click on the verdict opens the full check.
    m_checkFormat = new QComboBox(m_statusBar);
    m_checkFormat->setObjectName("CBCheckFormat");
    SetPixelFont(m_checkFormat, 11, false);
    m_checkFormat->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The item data is the format's index, which UpdateVerdict reads back as TCheckedFormat.
    for (int f = 0; f < CheckedFormatCount; ++f)
        m_checkFormat->addItem(QString(), f);
    const int saved = int(Context().Config().Ini().ReadInteger(Section(), "CheckFormat", 0));
    // A stored value out of range is clamped to the first or last format instead of leaving the
    // list with no choice.
    m_checkFormat->setCurrentIndex(std::clamp(saved, 0, CheckedFormatCount - 1));
    // activated fires only on a choice by the user, not on the setCurrentIndex above, so loading
    // the saved format writes nothing back.
    connect(m_checkFormat, &QComboBox::activated, this, [this](int index) {
        // A failed write is only logged; the verdict still follows the new choice for this run.
        try {
            Context().Config().Ini().WriteInteger(Section(), "CheckFormat", index);
        } catch (const std::exception &e) {
            qCWarning(lcUi) << "checked format not saved:" << e.what();
        }
        UpdateVerdict();
    });
    m_verdict = new TFlatButton(m_statusBar);
    m_verdict->setObjectName("SBDeckVerdict");
    m_verdict->setFocusPolicy(Qt::StrongFocus);
    SetPixelFont(m_verdict, 11, true);
    connect(m_verdict, &QAbstractButton::clicked, this, [this] { RunCheck(); });
}

void TfmDeck::SetAwaitingCards(bool awaiting) {
    // While cards are awaited, UpdateVerdict hides the button and runs no check.
    m_awaitingCards = awaiting;
    UpdateVerdict();
}

void TfmDeck::UpdateVerdict() {
    // Nothing to update before BuildStatusBar has made the button.
    if (!m_verdict)
        return;
    // Hidden as well as empty while there is no deck, so that no unnamed button is reached.
    m_verdict->setEnabled(!m_awaitingCards);
    m_verdict->setVisible(!m_awaitingCards);
    if (m_awaitingCards) {
        m_verdict->setText(QString());
        m_verdict->setToolTip(QString());
        m_verdict->setAccessibleName(QString());
        return;
    }
    const auto format = TCheckedFormat(m_checkFormat->currentData().toInt());
    // The whole deck is checked at each call: after every deck change, each format choice and each
    // language change.
    const TFormatVerdict verdict = FormatVerdict(
        CheckDeck(Deck(), Context().Config().DVSMaxCard3, Context().Language()), format);
    // A mark before the verdict tells at a glance, in the theme's own text colour.
    QString text = (verdict.Valid ? QStringLiteral("\u2714 ") : QStringLiteral("\u2716 ")) +
                   ToQ(verdict.Heading);
    // The reason is added only for an invalid verdict; with MoreReasons 2 the text ends in "
    // (+2)".
    if (!verdict.Valid && !verdict.FirstReason.empty())
        text += QLatin1Char(' ') + ToQ(verdict.FirstReason);
    if (verdict.MoreReasons > 0)
        text += QStringLiteral(" (+%1)").arg(verdict.MoreReasons);
    // The full text goes into the tool tip and the accessible name; ElideVerdict reads it from the
    // accessible name to fit the button's width.
    m_verdict->setToolTip(text);
    m_verdict->setAccessibleName(text);
    ElideVerdict();
}

void TfmDeck::ElideVerdict() {
    // A resize only fits the verdict's text again; the check runs when the deck changes.
    const QString text = m_verdict->accessibleName();
    if (text.isEmpty()) {
        UpdateVerdict();
        return;
    }
    // The text is cut at its end to the button's width less 10 pixels; a button 10 pixels wide or
    // less shows no text.
    m_verdict->setText(m_verdict->fontMetrics().elidedText(text, Qt::ElideRight,
                                                           std::max(0, m_verdict->width() - 10)));
}

void TfmDeck::DropCards(TPage page, const TCardDrag &drag) {
    const bool stories = page == TPage::Stories;
    std::vector<TCardInfoItem *> cards;
    // Only cards of the target's kind are kept: story cards for the stories page, deck cards for
    // the others. A drag with none of them changes nothing.
    for (TCardInfoItem *card : drag.Cards)
        if (card->IsDeckCard() != stories)
            cards.push_back(card);
    if (cards.empty())
        return;
    // A drag from any origin other than the browser counts as a move.
    const bool move = drag.Origin != TCardDragOrigin::Browser;
    // The change names the parts OnDeckChanged must refresh and the first card, which the refilled
    // grids select.
    TDeckChange what{TDeckChange::DrawDeck | TDeckChange::ScratchPad, cards.front()};
    if (stories)
        what.Parts = TDeckChange::Stories;
    // One Edit for the whole drop, so it is one undo step however many cards it holds.
    Session().Edit(
        move ? QStringLiteral("move cards") : QStringLiteral("drop cards"),
        [&](TDeckList &deck) {
            for (TCardInfoItem *card : cards) {
                switch (page) {
                case TPage::Stories:
                    deck.AddStory(card);
                    break;
                case TPage::ScratchPad:
                    if (move)
                        deck.RemoveFromDeck(card);
                    deck.AddToScratchPad(card);
                    break;
                default:
                    if (move) {
                        // From the scratchpad: the card goes into the deck, one copy unless
                        // the deck already holds some.
                        deck.RemoveFromScratchPad(card);
                        // A card moved from the scratch pad gets one copy only when the deck has
                        // none (DeckSelection 0 or below); a quantity already in the deck is kept.
                        if (card->DeckSelection <= 0)
                            deck.SetDeckQty(card, 1);
                    } else if (card->DeckSelection < MaxSteppedQuantity) {
                        deck.SetDeckQty(card, std::max(card->DeckSelection, 0) + 1);
                    }
                    break;
                }
            }
        },
        what);
}

TCardGrid *TfmDeck::NewGrid(TCardListModel *model, QWidget *parent, const char *name) {
    auto *grid = new TCardGrid(Context(), model, parent);
    grid->setObjectName(name);
    connect(grid, &TCardGrid::ActionClicked, this,
            [this, grid](int row, int slot) { RunGridAction(grid, row, slot); });
    connect(grid, &TCardGrid::RowKeyPressed, this,
            [this, grid](int row, TRowKey key, int digit) { RunGridKey(grid, row, key, digit); });
    connect(grid, &TCardGrid::FocusReceived, this, [this, grid] { ShowRowCard(grid); });
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, grid](int s) {
        // Only header sections 1 to ShownSlots choose a column; section 0 and the sections past
        // the shown slots are ignored.
        if (s >= 1 && s <= grid->CardModel()->ShownSlots())
            ChooseColumn(grid, s, QCursor::pos());
    });
    // A new current row updates the card display only while this grid has focus.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this, grid] {
        if (grid->hasFocus())
            ShowRowCard(grid);
    });
    return grid;
}

void TfmDeck::BuildDeckPage() {
    auto *page = new QWidget(ClientPanel());
    m_pages[size_t(TPage::Deck)] = page;
    m_typeCounts = new TTypeCounts(Context(), page);
    m_deckModel =
        new TCardListModel(Context(), *Context().Config().CardGridColumns,
                           TCardListModel::TActions::DeckLine, TCardListModel::SlotCount, this);
    m_deckModel->setObjectName("MDDeck");
    m_deckGrid = NewGrid(m_deckModel, page, "SGDeck");
    m_deckGrid->SetDragOrigin(TCardDragOrigin::DrawDeck);
    // The draw deck takes moves from the scratch pad and browser drags holding at least one deck
    // card.
    m_deckGrid->SetDropFilter([](const TCardDrag &drag) {
        return drag.Origin == TCardDragOrigin::ScratchPad ||
               (drag.Origin == TCardDragOrigin::Browser && AnyDeckCard(drag, true));
    });
    connect(m_deckGrid, &TCardGrid::CardsDropped, this,
            [this](const TCardDrag &drag) { DropCards(TPage::Deck, drag); });
}

void TfmDeck::BuildStoriesPage() {
    auto *page = new QWidget(ClientPanel());
    m_pages[size_t(TPage::Stories)] = page;
    m_domainsLabel = NewTransparentLabel(page);
    SetPixelFont(m_domainsLabel, 12, true);
    m_domains = new QComboBox(page);
    m_domains->setObjectName("CBDomains");
    m_domainsLabel->setBuddy(m_domains);
    // The item data is the domain kind, the index into DomainKindTable; LoadDomainList finds the
    // item by it.
    for (int kind = 0; kind < DomainKindCount; ++kind)
        m_domains->addItem(ToQ(DomainKindTable[kind].Name), kind);
    connect(m_domains, &QComboBox::activated, this, [this](int index) {
        const int kind = m_domains->itemData(index).toInt();
        // Choosing the kind the deck already has makes no undo step.
        if (kind == Deck().DomainsType)
            return;
        // The change is reported for the stories as well as the information, so both refresh.
        Session().Edit(
            QStringLiteral("domains"),
            [&](TDeckList &deck) { deck.SetDomainsType(kind, *Context().Config().CardDatabase); },
            {TDeckChange::Stories | TDeckChange::Information});
    });
    m_storiesCountCaption = NewTransparentLabel(page);
    SetPixelFont(m_storiesCountCaption, 12, true);
    m_storiesCount = NewTransparentLabel(page);
    m_storiesCount->setObjectName("LAStoriesCount");
    m_storiesCount->setIndent(6);
    SetPixelFont(m_storiesCount, 12, true);
    m_quickButton = NewFramedButton(page, "SBQuickSelection");
    m_quickMenu = new TThemedMenu(this);
    m_quickMenu->setObjectName("PMQuickSelection");
    connect(m_quickButton, &QAbstractButton::clicked, this, [this] {
        // The colours are taken at each opening, so the menu follows a theme changed since the
        // last one.
        m_quickMenu->SetColors(GridMenuColors(Context().Colors().ClientArea));
        m_quickMenu->popup(m_quickButton->mapToGlobal(QPoint(0, m_quickButton->height())));
    });
    m_storiesModel = new TCardListModel(Context(), *Context().Config().StoriesGridColumns,
                                        TCardListModel::TActions::Story,
                                        TCardListModel::StoryGridSlotCount, this);
    m_storiesModel->SetShownSlots(TCardListModel::StoryGridSlotCount);
    m_storiesGrid = NewGrid(m_storiesModel, page, "SGStories");
    // The stories take only browser drags holding at least one card that is not a deck card.
    m_storiesGrid->SetDropFilter([](const TCardDrag &drag) {
        return drag.Origin == TCardDragOrigin::Browser && AnyDeckCard(drag, false);
    });
    connect(m_storiesGrid, &TCardGrid::CardsDropped, this,
            [this](const TCardDrag &drag) { DropCards(TPage::Stories, drag); });
    // Says where the stories of a new deck come from, so that stories added on top of them
    // do not surprise the player at the deck check.
    m_presetNote = NewTransparentLabel(page);
    m_presetNote->setObjectName("LAStoriesPreset");
    m_presetNote->setWordWrap(true);
    m_presetNote->setContentsMargins(8, 0, 8, 2);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(6, 4, 6, 2);
    top->setSpacing(6);
    top->addWidget(m_domainsLabel);
    top->addWidget(m_domains, 1);
    top->addSpacing(8);
    top->addWidget(m_storiesCountCaption);
    top->addWidget(m_storiesCount);
    top->addStretch(0);
    top->addWidget(m_quickButton);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(top);
    layout->addWidget(m_presetNote);
    layout->addWidget(m_storiesGrid, 1);
    m_domains->setMinimumWidth(120);
    m_quickButton->setMinimumHeight(24);
}

void TfmDeck::BuildScratchPadPage() {
    auto *page = new QWidget(ClientPanel());
    m_pages[size_t(TPage::ScratchPad)] = page;
    m_scratchModel =
        new TCardListModel(Context(), *Context().Config().CardGridColumns,
                           TCardListModel::TActions::ScratchPad, TCardListModel::SlotCount, this);
    m_scratchGrid = NewGrid(m_scratchModel, page, "SGScratchPad");
    m_scratchGrid->SetDragOrigin(TCardDragOrigin::ScratchPad);
    // The scratch pad takes moves from the draw deck and browser drags holding at least one deck
    // card.
    m_scratchGrid->SetDropFilter([](const TCardDrag &drag) {
        return drag.Origin == TCardDragOrigin::DrawDeck ||
               (drag.Origin == TCardDragOrigin::Browser && AnyDeckCard(drag, true));
    });
    connect(m_scratchGrid, &TCardGrid::CardsDropped, this,
            [this](const TCardDrag &drag) { DropCards(TPage::ScratchPad, drag); });
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_scratchGrid);
}

void TfmDeck::EnsurePage(TPage page) {
    // A non-null entry in m_pages marks the page as built; each page is built once.
    if (m_pages[size_t(page)])
        return;
    switch (page) {
    case TPage::Stories:
        BuildStoriesPage();
        break;
    case TPage::Informations:
        BuildInformationPage();
        break;
    case TPage::ScratchPad:
        BuildScratchPadPage();
        break;
    case TPage::Deck:
    case TPage::Statistics:
        return; // built with the window
    }
    // Hidden at once: ShowPage decides what is visible, and a page built for SetInformationField
    // stays out of view.
    m_pages[size_t(page)]->hide();
    // The new page's texts, colours and contents come from the same calls as the rest of the
    // window. The cards parked while its grid was missing are taken and cleared, so their rows are
    // selected now.
    ApplyLanguage();
    ApplyColors();
    RefreshStoriesGrid(std::exchange(m_pendingStoriesCard, nullptr));
    RefreshScratchPadGrid(std::exchange(m_pendingScratchCard, nullptr));
    LoadInformationFields();
    LoadDomainList();
}

void TfmDeck::BuildInformationPage() {
    auto *page = new QWidget(ClientPanel());
    m_pages[size_t(TPage::Informations)] = page;
    auto *layout = new QGridLayout(page);
    layout->setContentsMargins(10, 8, 10, 6);
    layout->setHorizontalSpacing(10);
    layout->setVerticalSpacing(4);
    int row = 0;
    // Makes the label for slot at the current row: the field index, then TextFieldCount for the
    // date and TextFieldCount + 1 for the notes. The caller moves row on after adding the control.
    const auto newLabel = [&](size_t slot, QWidget *buddy) {
        QLabel *label = NewTransparentLabel(page);
        SetPixelFont(label, 12, true);
        label->setBuddy(buddy);
        m_fieldLabels[slot] = label;
        layout->addWidget(label, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
    };
    for (int i = 0; i < TextFieldCount; ++i) {
        auto *edit = new QLineEdit(page);
        edit->setObjectName(kTextFields[i].Name);
        m_fields[size_t(i)] = edit;
        newLabel(size_t(i), edit);
        layout->addWidget(edit, row++, 1);
        // Each keystroke is an Edit merged under kMergeTextField + i, so typing into one field is
        // one undo step. m_loadingFields keeps the texts set by LoadInformationFields from being
        // recorded.
        connect(edit, &QLineEdit::textChanged, this, [this, i](const QString &text) {
            if (m_loadingFields)
                return;
            Session().Edit(
                QStringLiteral("information field"),
                [&](TDeckList &deck) { deck.*kTextFields[i].Member = FromQ(text); },
                {TDeckChange::Information}, kMergeTextField + i);
        });
        // The date's row follows field index 3, the event, and comes before the player name.
        if (i == kDateAfterField) {
            m_date = new TDateField(page);
            m_date->setObjectName("DTEventDate");
            m_date->setCalendarPopup(true);
            m_date->setDisplayFormat(InterfaceDateFormat(Context().Language()));
            newLabel(TextFieldCount, m_date);
            layout->addWidget(m_date, row++, 1, Qt::AlignLeft);
            connect(m_date, &QDateEdit::dateChanged, this, [this](const QDate &date) {
                // An invalid date is not written to the deck.
                if (m_loadingFields || !date.isValid())
                    return;
                Session().Edit(
                    QStringLiteral("event date"),
                    [&](TDeckList &deck) { deck.EventDate = FromQDate(date); },
                    {TDeckChange::Information}, kMergeDate);
            });
        }
    }
    m_notes = new QPlainTextEdit(page);
    m_notes->setObjectName("MONotes");
    m_notes->setTabChangesFocus(true);
    newLabel(TextFieldCount + 1, m_notes);
    m_fieldLabels[TextFieldCount + 1]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_fieldLabels[TextFieldCount + 1], row, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_notes, row, 1);
    layout->setRowStretch(row, 1);
    layout->setColumnStretch(1, 1);
    // The notes are read back whole through TypedNotes at each change and merged under
    // kMergeNotes.
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this] {
        if (m_loadingFields)
            return;
        Session().Edit(
            QStringLiteral("notes"), [this](TDeckList &deck) { deck.Notes = TypedNotes(); },
            {TDeckChange::Information}, kMergeNotes);
    });
}

void TfmDeck::BuildStatisticsPage() {
    auto *page = new QWidget(ClientPanel());
    m_pages[size_t(TPage::Statistics)] = page;
    // The statistics view itself is built when the page is first shown (StatisticsView):
    // its grid and charts cost more at start-up than all the other pages.
    m_handTitle = NewTransparentLabel(page);
    m_handTitle->setObjectName("LAHandTitle");
    m_handTitle->setWordWrap(true);
    SetPixelFont(m_handTitle, 12, true);
    auto *hand = new QHBoxLayout;
    hand->setSpacing(16);
    // Three starting-hand figures, each a label over its at-least-one-copy line; ShowStartingHand
    // fills them.
    for (size_t i = 0; i < 3; ++i) {
        m_handLabels[i] = NewTransparentLabel(page);
        m_handLabels[i]->setObjectName(QStringLiteral("LAHand%1").arg(i + 1));
        SetPixelFont(m_handLabels[i], 12, true);
        m_handAtLeast[i] = NewTransparentLabel(page);
        m_handAtLeast[i]->setObjectName(QStringLiteral("LAHandAtLeast%1").arg(i + 1));
        SetPixelFont(m_handAtLeast[i], 11, false);
        auto *figure = new QVBoxLayout;
        figure->setSpacing(0);
        figure->addWidget(m_handLabels[i]);
        figure->addWidget(m_handAtLeast[i]);
        hand->addLayout(figure);
    }
    hand->addStretch(1);
    m_seeMore = new QLabel(page);
    m_seeMore->setObjectName("LASeeMore");
    m_seeMore->setTextFormat(Qt::RichText);
    m_seeMore->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_seeMore->setFocusPolicy(Qt::StrongFocus);
    SetPixelFont(m_seeMore, 12, true);
    // The link asks for the sample draw with 1, the title-bar command with 0.
    connect(m_seeMore, &QLabel::linkActivated, this, [this] { emit SampleDrawRequested(1); });
    hand->addWidget(m_seeMore);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 4);
    layout->setSpacing(2);
    // Kept so that Statistics() can put the view above the hand strip later.
    m_statsLayout = layout;
    auto *strip = new QVBoxLayout;
    strip->setContentsMargins(8, 2, 8, 0);
    strip->setSpacing(2);
    strip->addWidget(m_handTitle);
    strip->addLayout(hand);
    layout->addLayout(strip);
}

TStatisticsView *TfmDeck::Statistics() {
    // The view is built on first call and inserted at index 0 of the page layout, above the hand
    // strip, with stretch 1 so it takes the page's spare height.
    if (!m_stats) {
        m_stats = new TStatisticsView(Context(), m_pages[size_t(TPage::Statistics)]);
        m_statsLayout->insertWidget(0, m_stats, 1); // it applies language and colours itself
    }
    return m_stats;
}

// ---------------------------------------------------------------------------------------
// Layout

void TfmDeck::PlaceTitleBar() {
    TToolForm::PlaceTitleBar();
    // The command buttons stand against the title bar's right edge, so they are placed again
    // whenever the bar is.
    PlaceControls();
}

void TfmDeck::PlaceControls() {
    // Nothing to place until BuildDeckPage has run.
    if (!m_deckGrid)
        return;
    // The commands stand at the right of the caption bar, left of the close button.
    int x = TitleBar()->width() - 25 - 6;
    for (int i = kCommandCount - 1; i >= 0; --i) {
        TGlyphButton *b = m_commands[size_t(i)];
        const int gap = i == ciOpen ? 0 : 2; // the arrow clings to "open"
        x -= b->width();
        b->move(x, 1);
        x -= gap;
    }
    // The caption keeps 6 pixels on the left and stops 4 pixels short of the leftmost command.
    TitleBar()->SetCaptionMargins(6, TitleBar()->width() - x + 4);

    const QRect client = ClientPanel()->rect();
    const int w = client.width();
    m_pageBar->setGeometry(0, 0, w, kPageBarHeight);
    int bx = 4;
    const int countWidth =
        QFontMetrics(m_countLabel->font()).horizontalAdvance(m_countLabel->text()) + 12;
    // Room for the page buttons: the width less 8 of margins, the count's text width plus 12, and
    // a 4-pixel gap between each two buttons.
    const int room = w - 8 - countWidth - 4 * (PageCount - 1);
    // The page buttons share what the count leaves, each at least as wide as its caption;
    // a narrow window gives them a smaller, lighter font and less room around it.
    int padding = 8;
    // The buttons' size hints plus padding each, computed again after the font change because size
    // hints follow the font.
    const auto natural = [this, &padding] {
        int sum = 0;
        for (TFlatButton *b : m_pageButtons)
            sum += b->sizeHint().width() + padding;
        return sum;
    };
    // The large font is set first each time, so a window widened again gets it back.
    for (TFlatButton *b : m_pageButtons)
        SetPixelFont(b, 12, true);
    if (natural() > room) {
        for (TFlatButton *b : m_pageButtons)
            SetPixelFont(b, 11, false);
        padding = 2;
    }
    // Leftover room is shared evenly, at most 24 pixels per button. With five buttons, 100 spare
    // pixels give 20 each, and 200 spare pixels are capped at 120, giving 24 each.
    const int extra = std::max(0, std::min(24 * PageCount, room - natural())) / PageCount;
    for (TFlatButton *b : m_pageButtons) {
        const int bw = b->sizeHint().width() + padding + extra;
        b->setGeometry(bx, 3, bw, kPageBarHeight - 6);
        bx += bw + 4;
    }
    // The deck count takes what is right of the buttons, less 6 pixels.
    m_countLabel->setGeometry(bx, 0, std::max(0, w - bx - 6), kPageBarHeight);

    m_statusBar->setGeometry(0, client.height() - kStatusBarHeight, w, kStatusBarHeight);
    // At least 80 pixels, or the modified text's width plus 16, measured even while the label is
    // empty, so the layout does not jump when the deck becomes modified.
    const int modifiedWidth = std::max(
        80,
        QFontMetrics(m_modifiedLabel->font()).horizontalAdvance(Context().QMsg(TMsg::msgModified)) +
            16);
    m_modifiedLabel->setGeometry(2, 2, modifiedWidth, kStatusBarHeight - 4);
    // The file name and the live check share the rest in halves (the verdict is elided at its
    // end and whole in its tool tip).
    const int rest = std::max(0, w - modifiedWidth - 8);
    const int checkWidth = rest / 2;
    // The format list shows its longest name whole, in either language, and leaves the
    // verdict half the room at least.
    const int formatWidth =
        std::min(m_checkFormat->sizeHint().width(), std::max(80, checkWidth / 2));
    const int fileWidth = std::max(0, rest - checkWidth - 4);
    m_fileLabel->setGeometry(modifiedWidth + 6, 2, fileWidth, kStatusBarHeight - 4);
    const int checkX = modifiedWidth + 6 + fileWidth + 4;
    m_checkFormat->setGeometry(checkX, 2, formatWidth, kStatusBarHeight - 4);
    m_verdict->setGeometry(checkX + formatWidth + 2, 2, std::max(0, checkWidth - formatWidth - 2),
                           kStatusBarHeight - 4);
    ElideVerdict();

    const int top = kPageBarHeight + 2;
    const QRect pageRect(0, top, w, std::max(0, client.height() - top - kStatusBarHeight - 2));
    // Each built page gets the same rectangle, shown or hidden.
    for (QWidget *page : m_pages)
        if (page)
            page->setGeometry(pageRect);
    const int rows = m_typeCounts->RowsFor(w);
    // 26 pixels for one row of counts, 44 for two.
    const int countsHeight = rows == 1 ? 26 : 44;
    m_typeCounts->setGeometry(0, 0, w, countsHeight);
    m_deckGrid->setGeometry(2, countsHeight + 2, std::max(0, w - 4),
                            std::max(0, pageRect.height() - countsHeight - 4));
    // The grids of the other pages take their size from their page's layout, which has not
    // run yet when the page is hidden: they are fitted to the page's width.
    for (TCardGrid *grid : {m_deckGrid, m_storiesGrid, m_scratchGrid}) {
        if (!grid)
            continue;
        if (grid != m_deckGrid)
            grid->resize(std::max(0, w - 4), grid->height());
        FitColumns(grid);
    }
}

// ---------------------------------------------------------------------------------------
// Pages

void TfmDeck::ShowPage(TPage page) {
    // A page not yet built is built first; the loop then shows only this page and lowers only its
    // button.
    EnsurePage(page);
    m_page = page;
    for (int i = 0; i < PageCount; ++i) {
        if (m_pages[size_t(i)])
            m_pages[size_t(i)]->setVisible(int(page) == i);
        m_pageButtons[size_t(i)]->SetLowered(int(page) == i);
    }
    // Placed again because a page just built has no geometry yet.
    PlaceControls();
    // Choosing a page gives the keyboard focus to its grid (the deck title on the
    // information page).
    switch (page) {
    case TPage::Deck:
        m_deckGrid->setFocus();
        break;
    case TPage::Stories:
        m_storiesGrid->setFocus();
        break;
    case TPage::Informations:
        m_fields[0]->setFocus();
        break;
    case TPage::Statistics:
        // Statistics computed while another page was in view are handed over now; the first visit
        // also builds the view through Statistics().
        if (m_pendingStats) {
            Statistics()->SetStats(*m_pendingStats);
            m_pendingStats.reset();
        }
        Statistics()->Grid()->setFocus();
        break;
    case TPage::ScratchPad:
        m_scratchGrid->setFocus();
        break;
    }
}

// ---------------------------------------------------------------------------------------
// Refreshing

void TfmDeck::RefreshAll() {
    // Fills everything from the current deck; the refreshes aimed at pages not yet built return
    // early.
    RefreshDeckGrid();
    RefreshStoriesGrid();
    RefreshScratchPadGrid();
    LoadInformationFields();
    LoadDomainList();
    ShowStoriesCount();
    UpdateStatus();
}

namespace {

std::vector<const TCardInfoItem *> CardsOf(const TDeckCardList &list) {
    std::vector<const TCardInfoItem *> cards;
    // Lines without a card are left out.
    cards.reserve(size_t(list.Count()));
    for (const auto &line : list)
        if (line->Card)
            cards.push_back(line->Card);
    return cards;
}

// Fills a grid, then selects the row of `card` when listed, else the row the grid had
// (clamped to the last row).
void Refill(TCardGrid *grid, TCardListModel *model, const TDeckCardList &list,
            const TCardInfoItem *card) {
    // The current row and scroll position are taken before SetCards replaces the rows, and the
    // scroll position is put back after.
    const QModelIndex current = grid->currentIndex();
    const int kept = current.isValid() ? current.row() : 0;
    const int scroll = grid->verticalScrollBar()->value();
    model->SetCards(CardsOf(list));
    grid->verticalScrollBar()->setValue(scroll);
    const int row = card ? model->RowOf(card) : -1;
    // Example: row 7 was current, no card is given and 5 rows remain, so row 4 is selected. An
    // empty list passes -1.
    grid->SelectRow(row >= 0 ? row : std::min(kept, model->rowCount() - 1));
}

} // namespace

void TfmDeck::RefreshDeckGrid(const TCardInfoItem *card) {
    Refill(m_deckGrid, m_deckModel, Deck().Deck, card);
    // Every draw-deck refill also recomputes the statistics, type counts, hand figures and deck
    // count.
    RefreshStatistics();
}

void TfmDeck::RefreshStoriesGrid(const TCardInfoItem *card) {
    if (!m_storiesGrid) {
        // The page, when built, selects the card last edited.
        if (card)
            m_pendingStoriesCard = card;
        return;
    }
    Refill(m_storiesGrid, m_storiesModel, Deck().Stories, card);
    m_storiesCount->setText(QString::number(Deck().Stories.Count()));
    m_storiesCount->setAccessibleName(m_storiesCountCaption->text() + ' ' + m_storiesCount->text());
}

namespace {

// The preset whose stories the deck holds, exactly; nullptr when none.
const TStoryPreset *PresetOfStories(const TDeckList &deck) {
    // The sorted id lists are compared, so order does not matter but the number of copies of each
    // id does. An empty stories list matches no preset.
    std::vector<std::string> held;
    for (const auto &line : deck.Stories)
        if (line->Card)
            held.push_back(line->Card->ID);
    std::sort(held.begin(), held.end());
    for (const TStoryPreset &preset : StoryPresets) {
        std::vector<std::string> ids = StoryPresetIDs(preset);
        std::sort(ids.begin(), ids.end());
        if (!held.empty() && ids == held)
            return &preset;
    }
    return nullptr;
}

} // namespace

void TfmDeck::ShowStoriesCount() {
    // The stories page button carries the count at each call, as "caption (12)".
    const int count = Deck().Stories.Count();
    const QString page = QStringLiteral("%1 (%2)").arg(
        Context().QMsg(kPageMessages[size_t(TPage::Stories)]), QString::number(count));
    TFlatButton *button = m_pageButtons[size_t(TPage::Stories)];
    button->setText(page);
    button->setAccessibleName(page);
    // The preset note lives on the stories page; before that page is built, only the button is
    // updated.
    if (!m_presetNote)
        return;
    const TStoryPreset *preset = PresetOfStories(Deck());
    m_presetNote->setVisible(preset != nullptr);
    if (preset)
        m_presetNote->setText(Context().QMsg(TMsg::msgStoriesFromPreset) +
                              ToQ(StoryPresetCaption(*preset)));
}

void TfmDeck::RefreshScratchPadGrid(const TCardInfoItem *card) {
    if (!m_scratchGrid) {
        if (card)
            m_pendingScratchCard = card;
        return;
    }
    Refill(m_scratchGrid, m_scratchModel, Deck().ScratchPad, card);
}

void TfmDeck::RefreshStatistics() {
    TCardStats stats;
    stats.Compute(Deck());
    // Kept for ShowStartingHand and ShowCountLabel, which are also called on language changes
    // without new statistics.
    m_totalCards = stats.Total().TotalCards();
    // The statistics view rebuilds its grid and charts: only when it is in view, else when
    // its page is next shown.
    if (m_page == TPage::Statistics) {
        Statistics()->SetStats(stats);
        m_pendingStats.reset();
    } else {
        // A copy waits here; ShowPage hands it to the view and drops it.
        m_pendingStats = std::make_unique<TCardStats>(stats);
    }
    m_typeCounts->SetStats(stats);
    ShowStartingHand();
    ShowCountLabel();
    // The counts line may need one row more or less, the deck count more room.
    PlaceControls();
}

void TfmDeck::ShowStartingHand() {
    const auto labels = StartingHandLabels(m_totalCards);
    const auto atLeast = StartingHandAtLeastTexts(m_totalCards);
    for (size_t i = 0; i < 3; ++i) {
        m_handLabels[i]->setText(ToQ(labels[i]));
        m_handAtLeast[i]->setText(Context().QMsg(TMsg::msgAtLeastOneCopy) + QLatin1Char(' ') +
                                  ToQ(atLeast[i]));
        m_handLabels[i]->setAccessibleName(m_handLabels[i]->text() + QStringLiteral(", ") +
                                           m_handAtLeast[i]->text());
    }
}

void TfmDeck::ShowCountLabel() {
    m_countLabel->setText(ToQ(FormatMsg(Context().Msg(TMsg::msgDeckCardCount), {m_totalCards})));
    m_countLabel->setAccessibleName(m_countLabel->text());
}

void TfmDeck::LoadInformationFields() {
    // All controls of the information page are made together, and m_notes last, so this one check
    // covers them all.
    if (!m_notes)
        return;
    // Set while loading, so the controls' change handlers record no undo step.
    m_loadingFields = true;
    const TDeckList &deck = Deck();
    // Only what differs is set again: the field being typed into keeps its cursor.
    for (int i = 0; i < TextFieldCount; ++i) {
        const QString text = ToQ(deck.*kTextFields[i].Member);
        if (m_fields[size_t(i)]->text() != text)
            m_fields[size_t(i)]->setText(text);
    }
    if (m_date->date() != ToQDate(deck.EventDate))
        m_date->setDate(ToQDate(deck.EventDate));
    QStringList notes;
    for (const std::string &line : deck.Notes)
        notes << ToQ(line);
    if (m_notes->toPlainText() != notes.join('\n'))
        m_notes->setPlainText(notes.join('\n'));
    m_loadingFields = false;
}

void TfmDeck::LoadDomainList() {
    if (!m_domains)
        return;
    const int index = m_domains->findData(int(Deck().DomainsType));
    // A kind not in the list selects the first item rather than none.
    m_domains->setCurrentIndex(std::max(0, index));
}

void TfmDeck::UpdateStatus() {
    m_modifiedLabel->setText(Modified() ? Context().QMsg(TMsg::msgModified) : QString());
    m_modifiedLabel->setAccessibleName(m_modifiedLabel->text());
    const std::string &file = Deck().FileName;
    QString shown;
    if (file.empty()) {
        shown = Context().QMsg(TMsg::msgNewFile);
    } else {
        // Relative to the program folder when the deck lies inside it, else the full path.
        const QString path = QDir::cleanPath(FileNameToQ(file));
        const QString folder = QDir::cleanPath(FileNameToQ(Context().Config().AppFolder));
        const QString relative = QDir(folder).relativeFilePath(path);
        // With the program folder /a, the deck /a/decks/x.vdk shows as decks/x.vdk; /b/x.vdk gives
        // ../b/x.vdk and so shows its full path.
        shown = relative.startsWith(QStringLiteral("..")) ? path : relative;
    }
    m_fileLabel->setText(QStringLiteral(" ") + shown);
    // The tool tip holds the file name in full, and is empty for a deck without a file.
    m_fileLabel->setToolTip(FileNameToQ(file));
    m_fileLabel->setAccessibleName(shown);
}

void TfmDeck::ShowRowCard(TCardGrid *grid) {
    // Only a window in view speaks for the card display (and a page not built has no grid).
    if (!grid || !isVisible())
        return;
    const QModelIndex current = grid->currentIndex();
    // No current row tells the display there is no card.
    emit CurrentCardChanged(current.isValid() ? grid->CardModel()->CardAt(current.row()) : nullptr);
}

void TfmDeck::RefreshHeaders() {
    for (TCardGrid *grid : {m_deckGrid, m_storiesGrid, m_scratchGrid}) {
        if (!grid)
            continue;
        // Headers may name other columns after a layout change, so the widths are fitted again and
        // the rows repainted.
        grid->RefreshHeaders();
        FitColumns(grid);
        grid->viewport()->update();
    }
}

void TfmDeck::FitColumns(TCardGrid *grid) {
    // A window narrower than the card columns narrows the wide ones (texts cut with an
    // ellipsis), never below 64 pixels nor by more than 60 % of what they could give, so that
    // more of each row stays in view; beyond that the grid scrolls sideways.
    constexpr int kNarrowest = 64;
    constexpr double kMostGiven = 0.6;
    const TCardListModel *model = grid->CardModel();
    // The action cells' width comes off the room before any column is narrowed.
    const int actions = TCardCellDelegate::ActionCellWidth * model->ActionSlotCount();
    int natural = 0, spare = 0;
    for (int column = 1; column < model->columnCount(); ++column) {
        const int width = GridColumnWidth(model->Column(column).GridColumn);
        natural += width;
        spare += std::max(0, width - kNarrowest);
    }
    const int room = grid->width() - actions - grid->verticalScrollBar()->sizeHint().width() - 4;
    // Columns 200, 100 and 50 give natural 350 and spare 136 + 36 + 0 = 172. A room of 280 gives
    // 70 / 172 ≈ 0.41, so 200 becomes 145 and 100 becomes 86. A room of 100 caps the share at 0.6.
    const double given =
        spare > 0 ? std::clamp(double(natural - room) / spare, 0.0, kMostGiven) : 0.0;
    for (int column = 1; column < model->columnCount(); ++column) {
        const int width = GridColumnWidth(model->Column(column).GridColumn);
        const int narrowed = width - int(std::max(0, width - kNarrowest) * given);
        // A column is never set below 4 pixels.
        grid->setColumnWidth(column, std::max(4, narrowed));
    }
}

// ---------------------------------------------------------------------------------------
// Following the deck

bool TfmDeck::Modified() const {
    return Session().Modified();
}

void TfmDeck::OnDeckChanged(const TDeckChange &change) {
    // The change's card is selected in each refilled grid.
    const TCardInfoItem *card = change.Card;
    if (change.Touches(TDeckChange::DrawDeck)) {
        RefreshDeckGrid(card);
        // After a removal the current row holds another card, so the card display is told.
        if (change.Removed)
            ShowRowCard(m_deckGrid);
    }
    if (change.Touches(TDeckChange::Stories)) {
        RefreshStoriesGrid(card);
        ShowStoriesCount();
        if (change.Removed)
            ShowRowCard(m_storiesGrid);
    }
    if (change.Touches(TDeckChange::ScratchPad)) {
        // A change of the draw deck only changes the counts the scratch pad shows.
        if (change.Parts == (TDeckChange::DrawDeck | TDeckChange::ScratchPad) && m_scratchModel)
            m_scratchModel->RefreshDeckCounts();
        else
            RefreshScratchPadGrid(card);
        // When the draw deck changed too, its grid has already spoken; this keeps the scratch
        // pad's row from overriding it.
        if (change.Removed && !change.Touches(TDeckChange::DrawDeck))
            ShowRowCard(m_scratchGrid);
    }
    if (change.Touches(TDeckChange::Information)) {
        LoadInformationFields();
        LoadDomainList();
    }
    // When the change replaces the deck and the deck has a file, that file's folder becomes the
    // start folder of the next open and save.
    if (change.Replaced && !Deck().FileName.empty())
        m_lastFolder = QFileInfo(FileNameToQ(Deck().FileName)).absolutePath();
    UpdateStatus();
    UpdateVerdict();
}

void TfmDeck::ApplyStoryPreset(int setIndex) {
    Session().Edit(QStringLiteral("story preset"),
                   [&](TDeckList &deck) {
                       // -1, the quick menu's clear entry, empties the stories; any other value
                       // applies the preset with that set index.
                       if (setIndex < 0)
                           deck.ClearStories();
                       else
                           deck.ApplyStoryPreset(setIndex, *Context().Config().CardDatabase);
                   },
                   {TDeckChange::Stories});
}

// ---------------------------------------------------------------------------------------
// Grid clicks and keys

void TfmDeck::RunDeckAction(int row, int slot) {
    const TDeckList &deck = Deck();
    if (row < 0 || row >= deck.Deck.Count())
        return;
    TDeckCardItem *line = deck.Deck[row];
    TCardInfoItem *card = line->Card;
    // Slots 0 minus, 2 plus, 3 remove, 4 to the scratch pad; slot 1 and any other do nothing here.
    switch (slot) {
    case 0:
        // Removal needs the remove slot: the quantity never goes below 1 here.
        if (line->Qty > 1)
            Session().SetDeckQuantity(card, line->Qty - 1);
        break;
    case 2:
        // Plus stops at MaxSteppedQuantity.
        if (line->Qty < MaxSteppedQuantity)
            Session().SetDeckQuantity(card, line->Qty + 1);
        break;
    case 3:
        Session().RemoveFromDeck(card);
        break;
    case 4:
        Session().AddToScratchPad(card);
        break;
    default:
        break;
    }
}

void TfmDeck::RunScratchPadAction(int row, int slot) {
    const TDeckList &deck = Deck();
    if (row < 0 || row >= deck.ScratchPad.Count())
        return;
    TCardInfoItem *card = deck.ScratchPad[row]->Card;
    // Slots 0 to 2 set the deck quantity to 1 to 3 whatever it was; slot 1, for example, gives 2
    // copies. The row is then selected again.
    if (slot >= 0 && slot <= 2) {
        Session().SetDeckQuantity(card, slot + 1);
        m_scratchGrid->SelectRow(row);
    } else if (slot == 3) {
        Session().RemoveFromScratchPad(card);
    }
}

void TfmDeck::RunStoryAction(int row, int slot) {
    const TDeckList &deck = Deck();
    // A story line has only the remove slot, 0.
    if (slot == 0 && row >= 0 && row < deck.Stories.Count())
        Session().RemoveStory(deck.Stories[row]->Card);
}

void TfmDeck::RunGridAction(TCardGrid *grid, int row, int slot) {
    if (grid == m_deckGrid)
        RunDeckAction(row, slot);
    else if (grid == m_scratchGrid)
        RunScratchPadAction(row, slot);
    else if (grid == m_storiesGrid)
        RunStoryAction(row, slot);
}

void TfmDeck::RunGridKey(TCardGrid *grid, int row, TRowKey key, int digit) {
    // The keys reach the same action slots as the clicks: on a draw-deck line minus, plus,
    // remove and to scratch pad; on a scratch-pad line the copies 1 to 3 and remove; on a
    // story its remove.
    int slot = -1;
    if (grid == m_deckGrid) {
        switch (key) {
        case TRowKey::StepDown:
            slot = 0;
            break;
        case TRowKey::StepUp:
            slot = 2;
            break;
        case TRowKey::Remove:
            slot = 3;
            break;
        case TRowKey::Insert:
            slot = 4;
            break;
        default:
            break;
        }
    } else if (grid == m_scratchGrid) {
        // Digits 1 to 3 map to slots 0 to 2; other digits do nothing.
        if (key == TRowKey::Digit && digit >= 1 && digit <= 3)
            slot = digit - 1;
        else if (key == TRowKey::Remove)
            slot = 3;
    } else if (key == TRowKey::Remove) {
        slot = 0;
    }
    if (slot >= 0)
        RunGridAction(grid, row, slot);
}

void TfmDeck::ChooseColumn(TCardGrid *grid, int column, QPoint globalPos) {
    if (column < 1 || column > grid->CardModel()->ShownSlots())
        return;
    const bool stories = grid == m_storiesGrid;
    TdmConfiguration &config = Context().Config();
    TGridColumnData &layout = stories ? *config.StoriesGridColumns : *config.CardGridColumns;
    const int slot = column - 1;
    // The stories grid offers the story browser's columns, the others every card column.
    std::array<int, GridColumnCount> cardColumns{};
    // Every card column, numbered 0 up to GridColumnCount - 1.
    std::iota(cardColumns.begin(), cardColumns.end(), 0);
    const std::span<const int> columns =
        stories ? std::span<const int>(TfmStories::MenuColumns()) : cardColumns;
    const int chosen = ChooseGridColumn(this, Context().Colors(), Context().Language(), columns,
                                        layout.Column(slot), globalPos);
    // A negative result changes nothing.
    if (chosen < 0)
        return;
    layout.SetColumn(slot, chosen);
    try {
        if (stories)
            config.SaveStoriesGridColumns();
        else
            config.SaveCardGridColumns();
    } catch (const std::exception &e) {
        // The layout still changes for this run.
        qCWarning(lcUi) << "grid columns not saved:" << e.what();
    }
    // Every grid's headers and widths are redone, and the matching signal tells its listeners
    // which layout changed.
    RefreshHeaders();
    if (stories)
        emit StoriesGridLayoutChanged();
    else
        emit GridLayoutChanged();
}

// ---------------------------------------------------------------------------------------
// File commands

void TfmDeck::NewDeck() {
    // Replaces the deck without asking about unsaved changes; RunNew asks first.
    Session().NewDeck();
}

void TfmDeck::RunNew() {
    if (CloseQuery())
        Session().NewDeck();
}

void TfmDeck::ShowOpenFailure(const std::string &text) {
    // The load error's text follows the message's own text in one error dialog.
    MessageDialog(std::string(), Context().Msg(TMsg::msgErrorWhileLoadingDeck) + text, mbOKOnly,
                  TMsgDlgType::mtError, Context().Language());
}

void TfmDeck::OpenDeck(const QString &path) {
    std::string error;
    if (!Session().OpenDeck(FileNameFromQ(path), error))
        ShowOpenFailure(error);
}

void TfmDeck::RunOpen() {
    if (!CloseQuery())
        return;
    const QString path =
        OpenFileDialog(this, {Context().QMsg(TMsg::msgLoadDeck),
                              Context().QMsg(TMsg::msgDeckFileFilter), m_lastFolder});
    // An empty path means the dialog was cancelled, and nothing opens.
    if (!path.isEmpty())
        OpenDeck(path);
}

void TfmDeck::RunOpenRecent(const QString &path) {
    if (!CloseQuery())
        return;
    OpenDeck(path);
}

// Empty text gives no lines rather than one empty line; otherwise the text splits at each newline,
// so "a\n" gives "a" and an empty last line.
std::vector<std::string> TfmDeck::TypedNotes() const {
    std::vector<std::string> lines;
    const QString notes = m_notes->toPlainText();
    if (!notes.isEmpty())
        for (const QString &line : notes.split('\n'))
            lines.push_back(FromQ(line));
    return lines;
}

bool TfmDeck::RunSave() {
    // A deck without a file goes to Save As. The result tells whether the deck was written.
    if (Deck().FileName.empty())
        return RunSaveAs();
    std::string error;
    if (!Session().SaveDeck(Deck().FileName, error)) {
        // The previous file stays whole and the deck stays modified.
        MessageDialog(std::string(), error, mbOKOnly, TMsgDlgType::mtError, Context().Language());
        return false;
    }
    return true;
}

QString TfmDeck::ProposedFileName() const {
    const TDeckList &deck = Deck();
    if (!deck.FileName.empty())
        return FileNameToQ(deck.FileName);
    // Example: template result "x" and last folder /d give /d/x.vdk; with no last folder, just
    // x.vdk.
    const QString name =
        ToQ(deck.MakeFileName(Context().Config().FileNameTemplate)) + QStringLiteral(".vdk");
    return m_lastFolder.isEmpty() ? name : QDir(m_lastFolder).filePath(name);
}

bool TfmDeck::RunSaveAs() {
    const QString path =
        SaveFileDialog(this, {Context().QMsg(TMsg::msgSaveDeck),
                              Context().QMsg(TMsg::msgDeckFileFilter), ProposedFileName()});
    if (path.isEmpty())
        return false;
    std::string error;
    if (!Session().SaveDeck(FileNameFromQ(path), error)) {
        MessageDialog(std::string(), error, mbOKOnly, TMsgDlgType::mtError, Context().Language());
        return false;
    }
    // The folder is remembered only after a successful save.
    m_lastFolder = QFileInfo(path).absolutePath();
    return true;
}

bool TfmDeck::CloseQuery() {
    if (!Modified())
        return true;
    // Returns true when the caller may drop the deck: it is unmodified, it was saved, or the
    // player chose No. Cancel or a closed dialog give false.
    const int answer =
        MessageDialog(Context().Msg(kCaptionMessage), Context().Msg(TMsg::msgSaveModifiedDeck),
                      mbYesNoCancel, TMsgDlgType::mtConfirmation, Context().Language());
    switch (answer) {
    case TModalResult::mrYes:
        // A cancelled or failed save keeps the deck and refuses.
        RunSave();
        return !Modified();
    case TModalResult::mrNo:
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------
// Deck commands

void TfmDeck::RunSort() {
    // When Execute returns false nothing changes. Otherwise the chosen order is saved and applied
    // to the draw deck as one undo step.
    if (!TfmDeckSorting::Execute(Context(), this))
        return;
    TdmConfiguration &config = Context().Config();
    try {
        config.SaveDeckSort();
    } catch (const std::exception &e) {
        // The order still applies for this run.
        qCWarning(lcUi) << "deck sort not saved:" << e.what();
    }
    Session().Edit(QStringLiteral("sort"),
                   [&](TDeckList &deck) { deck.Deck.SortDeckOrder(config.DeckSortEngine()); },
                   {TDeckChange::DrawDeck});
}

void TfmDeck::RunCheck() {
    TfmDeckCheck::Execute(Context(), Deck(), this);
}

void TfmDeck::RunExport() {
    RunDeckExport(Context(), Deck(), this);
}

void TfmDeck::RunImport() {
    // An import makes a new deck, as opening a file does: a modified deck is offered for
    // saving first, and the imported cards never take the open deck's file name, so a save
    // cannot write them over that file. The import shows its report and changes nothing
    // unless the player confirms it.
    if (!CloseQuery())
        return;
    // The import's file choice goes through OpenFileDialog, with no start folder.
    const auto chooseFile = [this](QWidget *parent, const QString &title, const QString &filter) {
        return OpenFileDialog(parent, {title, filter, QString()});
    };
    RunDeckImport(Context(), Session(), this, chooseFile);
}

void TfmDeck::RunCompareWithFile() {
    ShowSavedFileDifferences(Context(), Deck(), this);
}

void TfmDeck::SetInformationField(int field, const QString &text) {
    // Builds the information page if needed and sets the text through the field, so its handler
    // records the edit as an undo step; an index out of range is ignored.
    EnsurePage(TPage::Informations);
    if (field >= 0 && field < TextFieldCount)
        m_fields[size_t(field)]->setText(text);
}

void TfmDeck::SetNotes(const QStringList &lines) {
    EnsurePage(TPage::Informations);
    // Through the notes control, so the change is recorded as one notes edit.
    m_notes->setPlainText(lines.join(QLatin1Char('\n')));
}

void TfmDeck::ImportFileAfterQuery(const QString &path) {
    if (!CloseQuery())
        return;
    // The chooser returns the given path whatever title or filter is asked, so no dialog opens.
    RunDeckImport(Context(), Session(), this,
                  [path](QWidget *, const QString &, const QString &) { return path; });
}

void TfmDeck::OpenDeckAfterQuery(const QString &path) {
    if (CloseQuery())
        OpenDeck(path);
}

void TfmDeck::RunPrint() {
    emit PrintRequested();
}

void TfmDeck::RunSampleDraw() {
    emit SampleDrawRequested(0);
}

// ---------------------------------------------------------------------------------------
// Texts and colours

void TfmDeck::BuildQuickMenu() {
    // Cleared first, since ApplyLanguage rebuilds it at each language change. Each entry applies
    // its preset's SetIndex; the last one clears the stories.
    m_quickMenu->clear();
    for (const TStoryPreset &preset : StoryPresets) {
        QAction *a = m_quickMenu->addAction(ToQ(StoryPresetCaption(preset)));
        const int key = preset.SetIndex;
        connect(a, &QAction::triggered, this, [this, key] { ApplyStoryPreset(key); });
    }
    m_quickMenu->addSeparator();
    QAction *clear = m_quickMenu->addAction(Context().QMsg(TMsg::msgClearAll));
    connect(clear, &QAction::triggered, this, [this] { ApplyStoryPreset(-1); });
}

void TfmDeck::ShowSeeMoreLink() {
    // The link in the text colour of the work area, underlined, so that it reads on any theme.
    const QColor color = m_seeMore->palette().color(QPalette::WindowText);
    m_seeMore->setText(QStringLiteral("<a href=\"more\" style=\"color:%1\">%2</a>")
                           .arg(color.name(), Context().QMsg(TMsg::msgSeeMore).toHtmlEscaped()));
}

void TfmDeck::ApplyLanguage() {
    TToolForm::ApplyLanguage();
    // Before BuildDeckPage only the base part applies; the constructor calls this again once the
    // controls exist.
    if (!m_deckGrid)
        return;
    for (int i = 0; i < kCommandCount; ++i) {
        const QString hint = Context().QMsg(kCommands[i].Hint);
        // The tool tip names the shortcut as well; the accessible name is the hint alone.
        m_commands[size_t(i)]->setToolTip(HintWithShortcut(hint, CommandShortcut(kCommands[i])));
        m_commands[size_t(i)]->setAccessibleName(hint);
    }
    m_recentMenu->SetLanguage(Context().Language());
    m_compareAction->setText(Context().QMsg(TMsg::msgCompareCommand));
    if (m_date)
        m_date->setDisplayFormat(InterfaceDateFormat(Context().Language()));
    m_compareAction->setToolTip(Context().QMsg(TMsg::msgCompareCommand));
    m_recentMenu->Rebuild();
    for (int i = 0; i < PageCount; ++i) {
        m_pageButtons[size_t(i)]->setText(Context().QMsg(kPageMessages[i]));
        m_pageButtons[size_t(i)]->setAccessibleName(Context().QMsg(kPageMessages[i]));
    }
    ShowStoriesCount();
    {
        const int names[] = {TMsg::msgConstructedName, TMsg::msgSealedName, TMsg::msgDraftName};
        for (int f = 0; f < CheckedFormatCount; ++f)
            m_checkFormat->setItemText(f, Context().QMsg(names[f]));
        m_checkFormat->setAccessibleName(Context().QMsg(TMsg::msgLiveCheckFormat));
        m_checkFormat->setToolTip(Context().QMsg(TMsg::msgLiveCheckFormat));
        UpdateVerdict();
    }
    // The texts of each page built on demand are set only once it exists; EnsurePage calls this
    // again when one is built.
    if (m_storiesGrid) {
        m_domainsLabel->setText(Context().QMsg(TMsg::msgDomainsLabel));
        m_domains->setAccessibleName(Context().QMsg(TMsg::msgDomainsLabel));
        m_storiesCountCaption->setText(Context().QMsg(TMsg::msgSelectedStories));
        m_storiesCountCaption->setMinimumWidth(m_storiesCountCaption->sizeHint().width());
        m_quickButton->setText(Context().QMsg(TMsg::msgQuickSelection));
        m_quickButton->setAccessibleName(Context().QMsg(TMsg::msgQuickSelection));
        m_quickButton->setMinimumWidth(m_quickButton->sizeHint().width() + 12);
        BuildQuickMenu();
        m_storiesGrid->setAccessibleName(Context().QMsg(TMsg::msgStoriesPage));
    }
    if (m_notes) {
        for (int i = 0; i < TextFieldCount; ++i) {
            const QString label = Context().QMsg(kTextFields[i].Label);
            m_fieldLabels[size_t(i)]->setText(label);
            m_fields[size_t(i)]->setAccessibleName(label);
        }
        m_fieldLabels[TextFieldCount]->setText(QStringLiteral("Date"));
        m_date->setAccessibleName(QStringLiteral("Date"));
        m_fieldLabels[TextFieldCount + 1]->setText(QStringLiteral("Notes"));
        m_notes->setAccessibleName(QStringLiteral("Notes"));
    }
    m_deckGrid->setAccessibleName(Context().QMsg(TMsg::msgDeckPage));
    if (m_scratchGrid)
        m_scratchGrid->setAccessibleName(Context().QMsg(TMsg::msgScratchPadPage));
    if (m_stats)
        m_stats->ApplyLanguage();
    m_handTitle->setText(Context().QMsg(TMsg::msgStartingHandTitle));
    const QString seeMore = Context().QMsg(TMsg::msgSeeMore);
    m_seeMore->setAccessibleName(seeMore);
    ShowSeeMoreLink();
    m_typeCounts->Refresh();
    RefreshHeaders();
    ShowStartingHand();
    ShowCountLabel();
    // Sets the stories count's accessible name again, which starts with the caption text just
    // changed.
    RefreshStoriesGrid();
    UpdateStatus();
    // New texts change widths, so the layout runs last.
    PlaceControls();
}

void TfmDeck::ApplyColors() {
    TToolForm::ApplyColors();
    if (!m_deckGrid)
        return;
    const TColorManager &colors = Context().Colors();
    const TBitmapCache &bitmaps = Context().Bitmaps();
    for (int i = 0; i < kCommandCount; ++i) {
        const QPixmap &picture = bitmaps.Bitmap(kCommands[i].Picture);
        m_commands[size_t(i)]->SetPictures(picture, picture);
    }
    // The bars and their labels take the menu bar's colours; the page contents take the work
    // area's.
    ApplyColorSet(colors.MenuBar,
                  {m_pageBar, m_countLabel, m_statusBar, m_modifiedLabel, m_fileLabel, m_verdict});
    for (TFlatButton *b : m_pageButtons)
        ApplyColorSet(colors.MenuBar, {b});
    // The pages not built yet take their colours when they are built.
    std::vector<QWidget *> labels{m_typeCounts,    m_handTitle,     m_handLabels[0],
                                  m_handLabels[1], m_handLabels[2], m_seeMore};
    labels.insert(labels.end(), m_handAtLeast.begin(), m_handAtLeast.end());
    if (m_notes)
        labels.insert(labels.end(), m_fieldLabels.begin(), m_fieldLabels.end());
    if (m_storiesGrid)
        labels.insert(labels.end(),
                      {m_domainsLabel, m_storiesCountCaption, m_storiesCount, m_quickButton});
    ApplyColorSet(colors.ClientArea, labels);
    ShowSeeMoreLink();
    // Each grid that exists repaints in the new colours.
    for (TCardGrid *grid : {m_deckGrid, m_storiesGrid, m_scratchGrid})
        if (grid)
            grid->ApplyColors();
    if (m_stats)
        m_stats->ApplyColors();
}
