// The deck editor: the deck session's deck on five pages (draw deck, stories, general
// information, statistics, scratch pad), the file commands (new, open, open recent, save, save
// as) and the deck commands (sort, check, sample draw, export, print). Its pages change the
// deck through the session and follow the session's signals, whoever made the change.
#pragma once

#include "grid/uCardGrid.h"
#include "grid/uCardMetaType.h"
#include "widgets/uToolForm.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;
class TCardGrid;
class TCardInfoItem;
class TCardListModel;
class TCardStats;
class TDeckList;
class TFlatButton;
class TGlyphButton;
class TMRUMenu;
class TStatisticsView;
class TThemedMenu;
struct TDeckChange;
class TDeckSession;

class TfmDeck : public TToolForm {
    Q_OBJECT
  public:
    enum class TPage { Deck, Stories, Informations, Statistics, ScratchPad };
    static constexpr int PageCount = 5;
    // The information fields, in page order (the date and the notes come apart).
    static constexpr int TextFieldCount = 9;
    static constexpr int MinimumWidth = 560;

    // What a file dialog is asked: its title, its filter ("text|pattern|text|pattern") and
    // the folder or path it starts from.
    struct TFileDialogRequest {
        QString Title;
        QString Filter;
        QString Start;
    };
    // Shows a file dialog; returns the chosen path, empty when cancelled. The editor starts
    // with the system's open and save dialogs; tests put their own answers in place.
    using TFileDialog = std::function<QString(QWidget *parent, const TFileDialogRequest &)>;
    TFileDialog OpenFileDialog;
    TFileDialog SaveFileDialog;

    explicit TfmDeck(TUiContext &context, QWidget *parent = nullptr);
    ~TfmDeck() override;

    // Asked before anything replaces the deck and before the program ends: a modified deck
    // is offered for saving; false when the user cancelled (or the save did not happen).
    bool CloseQuery();
    // A new deck from the default values, without asking (the start-up's new deck).
    void NewDeck();
    // While the card data load at start-up there is no deck yet: the status bar judges none
    // (an empty deck's verdict would only flash before the new deck replaces it).
    void SetAwaitingCards(bool awaiting);
    // Reads a deck file into the current deck; on failure shows the error and leaves a new
    // deck. Does not ask about the deck it replaces (the callers do).
    void OpenDeck(const QString &path);
    // Sets a text field of the information page (page order: deck title, deck format,
    // author, event, player name, player ID, team, e-mail, web site) as if typed.
    void SetInformationField(int field, const QString &text);
    // Replaces the notes, as if typed.
    void SetNotes(const QStringList &lines);
    // The close query, then the deck opened when it lets go of the current deck.
    void OpenDeckAfterQuery(const QString &path);
    // The close query, then the import of a file chosen already (a file dropped on a window).
    void ImportFileAfterQuery(const QString &path);

    // The title bar's commands.
    void RunNew();
    void RunOpen();
    void RunOpenRecent(const QString &path);
    // true when the deck was written.
    bool RunSave();
    bool RunSaveAs();
    void RunSort();
    void RunCheck();
    void RunImport();
    void RunExport();
    void RunPrint();
    void RunSampleDraw();
    // Lists what changed in the deck since its saved file.
    void RunCompareWithFile();
    // The path the save dialog proposes.
    QString ProposedFileName() const;

    bool Modified() const;

    void ShowPage(TPage page);
    TPage Page() const { return m_page; }

    // Acts as a click on action slot `slot` of a row of the draw-deck, scratch-pad or
    // stories grid.
    void RunDeckAction(int row, int slot);
    void RunScratchPadAction(int row, int slot);
    void RunStoryAction(int row, int slot);
    // The same for a click on a slot of one of the three grids, and for a key typed on a
    // row of one (see RunGridKey in the source for the keys).
    void RunGridAction(TCardGrid *grid, int row, int slot);
    void RunGridKey(TCardGrid *grid, int row, TRowKey key, int digit);
    // Cards dropped on a page's grid: from a browser they are added (one copy each to the
    // draw deck, to the scratchpad or to the stories), between the draw deck and the
    // scratchpad they move. One step of the history.
    void DropCards(TPage page, const TCardDrag &drag);
    // Opens the column chooser of a grid column (1-7) at a screen position.
    void ChooseColumn(TCardGrid *grid, int column, QPoint globalPos);
    // The shared layouts changed in another window: headers and widths again.
    void RefreshHeaders();

    TCardGrid *DeckGrid() const { return m_deckGrid; }
    // The controls of the stories, information and scratch pad pages: asking for one builds
    // its page when it has not been shown yet.
    TCardGrid *StoriesGrid() { return EnsurePage(TPage::Stories), m_storiesGrid; }
    TCardGrid *ScratchPadGrid() { return EnsurePage(TPage::ScratchPad), m_scratchGrid; }
    TCardListModel *StoriesModel() { return EnsurePage(TPage::Stories), m_storiesModel; }
    TCardListModel *ScratchPadModel() { return EnsurePage(TPage::ScratchPad), m_scratchModel; }
    // The statistics page's view, built at the first call.
    TStatisticsView *Statistics();
    // The live deck check: the verdict of the chosen format (a click opens the deck check).
    QLabel *StoriesCountLabel() { return EnsurePage(TPage::Stories), m_storiesCount; }
    QLabel *StoriesPresetNote() { return EnsurePage(TPage::Stories), m_presetNote; }
    QComboBox *DomainList() { return EnsurePage(TPage::Stories), m_domains; }
    TFlatButton *QuickSelectionButton() { return EnsurePage(TPage::Stories), m_quickButton; }
    TThemedMenu *QuickSelectionMenu() { return EnsurePage(TPage::Stories), m_quickMenu; }
    QLineEdit *TextField(int i) { return EnsurePage(TPage::Informations), m_fields[size_t(i)]; }
    QDateEdit *DateField() { return EnsurePage(TPage::Informations), m_date; }
    QPlainTextEdit *NotesField() { return EnsurePage(TPage::Informations), m_notes; }
    QLabel *HandLabel(int i) const { return m_handLabels[size_t(i)]; }
    // Under each figure: the chance of at least one copy in the starting hand.
    QLabel *HandAtLeastLabel(int i) const { return m_handAtLeast[size_t(i)]; }

    void ApplyLanguage() override;
    void ApplyColors() override;

  signals:
    // The card of a grid's current row (nullptr: none); the card display windows show it.
    void CurrentCardChanged(const TCardInfoItem *card);
    // The sample-draw window on its draw page (0) or its probability page (1).
    void SampleDrawRequested(int page);
    void PrintRequested();
    void DeckFinderRequested();
    // A column of the card grid layout or of the stories grid layout was changed here.
    void GridLayoutChanged();
    void StoriesGridLayoutChanged();

  protected:
    void PlaceTitleBar() override;

  private:
    class TTypeCounts;

    TDeckSession &Session() const;
    const TDeckList &Deck() const;
    void BuildTitleBar();
    void BuildPageBar();
    void BuildStatusBar();
    void BuildDeckPage();
    void BuildStoriesPage();
    void BuildInformationPage();
    void BuildStatisticsPage();
    void BuildScratchPadPage();
    // Builds a page that has not been built yet (the stories, information and scratch pad
    // pages wait until first needed), with its texts, colours and contents.
    void EnsurePage(TPage page);
    TCardGrid *NewGrid(TCardListModel *model, QWidget *parent, const char *name);
    void PlaceControls();
    void FitColumns(TCardGrid *grid);

    // The pages follow a change of the deck, made here or anywhere else.
    void OnDeckChanged(const TDeckChange &change);
    // Shows why a file could not be opened (the session has started a new deck).
    void ShowOpenFailure(const std::string &text);
    // The notes as typed, line by line.
    std::vector<std::string> TypedNotes() const;

    // Refreshing the pages: select the row of `card` when listed, else keep the row.
    void RefreshAll();
    void RefreshDeckGrid(const TCardInfoItem *card = nullptr);
    void RefreshStoriesGrid(const TCardInfoItem *card = nullptr);
    void RefreshScratchPadGrid(const TCardInfoItem *card = nullptr);
    void RefreshStatistics();
    void LoadInformationFields();
    void LoadDomainList();
    void UpdateStatus();
    // The deck checked again for the format chosen in the status bar.
    void UpdateVerdict();
    void ElideVerdict();
    void ShowRowCard(TCardGrid *grid);
    void ShowCountLabel();
    // The stories page's name with the deck's story count, and on the page the preset the
    // stories come from, when they are exactly one.
    void ShowStoriesCount();
    // The three starting-hand figures and, under each, the chance of at least one copy.
    void ShowStartingHand();
    void ApplyStoryPreset(int setIndex);
    void BuildQuickMenu();
    void ShowSeeMoreLink();

    TPage m_page = TPage::Deck;
    bool m_loadingFields = false;
    // The folder of the deck file last opened or saved: the file dialogs start there.
    QString m_lastFolder;
    int m_totalCards = 0;
    // Statistics not yet shown by the statistics view (its page is hidden).
    std::unique_ptr<TCardStats> m_pendingStats;

    std::array<TGlyphButton *, 11> m_commands{};
    TMRUMenu *m_recentMenu = nullptr;
    QAction *m_compareAction = nullptr;
    TEZTexturePanel *m_pageBar = nullptr;
    std::array<TFlatButton *, PageCount> m_pageButtons{};
    QLabel *m_countLabel = nullptr;
    TEZTexturePanel *m_statusBar = nullptr;
    QLabel *m_modifiedLabel = nullptr;
    QLabel *m_fileLabel = nullptr;
    QComboBox *m_checkFormat = nullptr;
    TFlatButton *m_verdict = nullptr;
    bool m_awaitingCards = false;
    std::array<QWidget *, PageCount> m_pages{};

    TTypeCounts *m_typeCounts = nullptr;
    TCardListModel *m_deckModel = nullptr;
    TCardGrid *m_deckGrid = nullptr;

    QLabel *m_domainsLabel = nullptr;
    QComboBox *m_domains = nullptr;
    QLabel *m_storiesCountCaption = nullptr;
    QLabel *m_storiesCount = nullptr;
    QLabel *m_presetNote = nullptr;
    TFlatButton *m_quickButton = nullptr;
    TThemedMenu *m_quickMenu = nullptr;
    TCardListModel *m_storiesModel = nullptr;
    TCardGrid *m_storiesGrid = nullptr;

    std::array<QLabel *, TextFieldCount + 2> m_fieldLabels{};
    std::array<QLineEdit *, TextFieldCount> m_fields{};
    QDateEdit *m_date = nullptr;
    QPlainTextEdit *m_notes = nullptr;

    TStatisticsView *m_stats = nullptr;
    QVBoxLayout *m_statsLayout = nullptr;
    QLabel *m_handTitle = nullptr;
    std::array<QLabel *, 3> m_handLabels{};
    std::array<QLabel *, 3> m_handAtLeast{};
    QLabel *m_seeMore = nullptr;

    TCardListModel *m_scratchModel = nullptr;
    TCardGrid *m_scratchGrid = nullptr;
    // The cards last edited on the stories and scratch pad pages before they were built.
    const TCardInfoItem *m_pendingStoriesCard = nullptr;
    const TCardInfoItem *m_pendingScratchCard = nullptr;
};
