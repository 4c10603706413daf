// The deck finder window: up to four criteria rows over the deck files of a folder tree, the
// search run in slices of the event loop (Stop answers at once), the list of the files
// found, and the preview of the selected file, from which the player copies stories, cards,
// notes and fields into the current deck. Criteria and results live in the configuration's
// TDeckFilters, so the window shows them again when it is reopened.
#pragma once

#include "grid/uCardMetaType.h"
#include "uBorderlessForm.h"
#include "uDeckClasses.h"
#include "uDeckFinderClasses.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

#include <array>
#include <memory>
#include <vector>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QListView;
class QTimer;
class TFlatButton;
class TUiContext;
class IDeckEditing;

// The files found, as paths relative to the search folder (shortened in the middle by the
// view when too long).
class TDeckFinderResultsModel : public QAbstractListModel {
    Q_OBJECT
  public:
    explicit TDeckFinderResultsModel(const TDeckFilters &filters, QObject *parent = nullptr);
    // The list changed entirely (a new search, or the window opens).
    void Reload();
    // Results were appended to the filters' list since the last call.
    void Appended();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

  private:
    const TDeckFilters &m_filters;
    int m_rows = 0;
};

// The lines of the preview. Card lines give their card (CardRole) and every line its kind
// (KindRole); the text role reads the line as it is drawn.
class TDeckPreviewModel : public QAbstractListModel {
    Q_OBJECT
  public:
    enum TRole { KindRole = Qt::UserRole + 1, CardRole, QtyRole };
    TDeckPreviewModel(TUiContext &context, QObject *parent = nullptr);
    void SetLines(std::vector<TDeckPreviewInfo> lines);
    const std::vector<TDeckPreviewInfo> &Lines() const { return m_lines; }
    const TDeckPreviewInfo *Line(int row) const;
    // Repaints every line (the current deck changed).
    void Repaint();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

  private:
    TUiContext &m_context;
    std::vector<TDeckPreviewInfo> m_lines;
};

// The base of the finder's delegates: rows of one height, painted on the grid colours of the
// client area.
class TGridRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    TGridRowDelegate(TUiContext &context, int rowHeight, QObject *parent);
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

  protected:
    // Fills the row with the selected or unselected background, then takes the matching text
    // colour as pen and the option's font; returns the text colour.
    QColor PaintRowBackground(QPainter &painter, const QStyleOptionViewItem &option,
                              bool selected) const;

    TUiContext &m_context;

  private:
    int m_rowHeight;
};

// Paints the preview lines: the copy pictures and the 18-pixel slots, the captions, the
// quantity, the faction icon and the title as the card grid draws them.
class TDeckPreviewDelegate : public TGridRowDelegate {
    Q_OBJECT
  public:
    static constexpr int SlotWidth = 18;
    static constexpr int RowHeight = 20;
    explicit TDeckPreviewDelegate(TUiContext &context, QObject *parent = nullptr);
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

// The preview list: a list that owns its clicks and keys. A click (press and release on the
// same slot of the same line, the second of a double click too) on one of the four slots at
// the left of a line, and the keys 1, 2, 3, S, C and Enter on the current line, come out as
// signals.
class TDeckPreviewList : public QListView {
    Q_OBJECT
  public:
    static constexpr int SlotCount = 4;
    explicit TDeckPreviewList(QWidget *parent = nullptr);

  signals:
    void SlotClicked(int row, int slot);
    void LineKeyPressed(int row, int key);

  protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    // The line and slot under a point of the viewport; {-1, -1} off the slots.
    std::pair<int, int> SlotAt(const QPoint &pos) const;
    std::pair<int, int> m_pressed{-1, -1};
};

// The cards of a drop-down of the criteria rows: every deck card or every story card.
class TCardChoiceModel : public QAbstractListModel {
    Q_OBJECT
  public:
    enum TRole { CardRole = Qt::UserRole + 1 };
    TCardChoiceModel(const TCardList &cards, bool deckCards, QObject *parent = nullptr);
    // The cards again, in the list's present order (the card sort order may have changed).
    void Reload(const TCardList &cards);
    int RowOf(const TCardInfoItem *card) const;
    const TCardInfoItem *CardAt(int row) const;
    bool DeckCards() const { return m_deckCards; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

  private:
    std::vector<const TCardInfoItem *> m_cards;
    bool m_deckCards;
};

// Draws a drop-down item: the identifier with its series icon, for deck cards the type and
// the faction icon, then the title.
class TCardChoiceDelegate : public TGridRowDelegate {
    Q_OBJECT
  public:
    explicit TCardChoiceDelegate(TUiContext &context, QObject *parent = nullptr);
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

class TfmDeckFinder : public TBorderlessForm {
    Q_OBJECT
  public:
    enum class TPage { Criteria, Results };
    static constexpr int RowCount = TDeckFilters::DescriptionCount;

    explicit TfmDeckFinder(TUiContext &context, QWidget *parent = nullptr);
    ~TfmDeckFinder() override;

    // Where the preview's copies of stories and cards go.
    void SetDeckEditing(IDeckEditing *editing) { m_editing = editing; }

    // Shows the window modally (its settings are read as it is shown).
    int Execute();

    // The "Search" button: builds the filters, empties the results and starts the scan.
    void StartSearch();
    // The "Stop" button: ends the scan; the results found so far stay.
    void StopSearch();
    bool Searching() const { return m_search != nullptr; }
    void ShowPage(TPage page);
    TPage Page() const { return m_page; }
    // Previews the file of a result row (nothing when it is already previewed).
    void Preview(int row);
    // Acts as a click on slot k of a preview line.
    void RunPreviewAction(int row, int slot);
    // The "Open deck" button: asks to open the current result in the deck editor.
    void OpenCurrent();
    // How many times a deck file was read for the preview.
    int PreviewReads() const { return m_previewReads; }

    QListView *ResultsView() const { return m_resultsView; }
    QListView *PreviewView() const { return m_previewView; }
    TDeckFinderResultsModel *ResultsModel() const { return m_resultsModel; }
    TDeckPreviewModel *PreviewModel() const { return m_previewModel; }
    QComboBox *KindBox(int row) const { return m_rows[size_t(row)].Kind; }
    QComboBox *CardBox(int row) const { return m_rows[size_t(row)].Card; }
    QLineEdit *TextEdit(int row) const { return m_rows[size_t(row)].Text; }
    QDateEdit *DateEdit(int row) const { return m_rows[size_t(row)].Date; }

    void ApplyLanguage() override;
    void ApplyColors() override;

  signals:
    // The player asked to open a found deck: the deck editor runs its close query, then
    // opens the file. The finder closes when the current deck is that file afterwards.
    void OpenDeckRequested(const QString &path);
    // The previewed notes are to replace the deck editor's notes.
    void NotesCopyRequested(const QStringList &lines);
    // A previewed general field is to go into the deck editor's edit field: field 0 to 8 in
    // the order event, player name, deck title, team, author, e-mail, web site, deck
    // format, player ID.
    void FieldCopyRequested(int field, const QString &value);
    // The card of the selected preview line (nullptr: none); the card windows show it.
    void CurrentCardChanged(const TCardInfoItem *card);

  public:
    void done(int result) override;

  protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

  private:
    struct TRow {
        QComboBox *Kind = nullptr;
        QComboBox *Card = nullptr;
        QLineEdit *Text = nullptr;
        QDateEdit *Date = nullptr;
        QLabel *And = nullptr;
    };
    void BuildCriteriaPage();
    void BuildResultsPage();
    void PlaceControls();
    void LoadSettings();
    void SaveSettings();
    void LoadCriteria();
    void ShowRowEditor(int row);
    void ScanSlice();
    void FinishSearch();
    void ChooseFolder();
    void UpdateButtons();
    void PreviewKeyPressed(int key);

    TUiContext &m_context;
    TDeckFilters &m_filters;
    IDeckEditing *m_editing = nullptr;
    TPage m_page = TPage::Criteria;
    bool m_loading = false;

    std::unique_ptr<TDeckSearch> m_search;
    // The deck of the preview and the path it was read from.
    TDeckList m_previewDeck{false};
    std::string m_previewPath;
    bool m_previewed = false;
    int m_previewReads = 0;

    TCaptionBar *m_titleBar = nullptr;
    TFlatButton *m_close = nullptr;
    TEZTexturePanel *m_criteriaPage = nullptr;
    QLabel *m_searchFromLabel = nullptr;
    QLineEdit *m_folder = nullptr;
    TFlatButton *m_folderButton = nullptr;
    QLabel *m_findWhatLabel = nullptr;
    std::array<TRow, RowCount> m_rows{};
    TEZTexturePanel *m_criteriaBar = nullptr;
    TFlatButton *m_searchButton = nullptr;
    TFlatButton *m_resultsButton = nullptr;
    TCardChoiceModel *m_deckCards = nullptr;
    TCardChoiceModel *m_storyCards = nullptr;

    TEZTexturePanel *m_resultsPage = nullptr;
    QListView *m_resultsView = nullptr;
    TDeckFinderResultsModel *m_resultsModel = nullptr;
    TDeckPreviewList *m_previewView = nullptr;
    TDeckPreviewModel *m_previewModel = nullptr;
    TEZTexturePanel *m_resultsBar = nullptr;
    QLabel *m_progress = nullptr;
    TFlatButton *m_stopButton = nullptr;
    TFlatButton *m_backButton = nullptr;
    TFlatButton *m_openButton = nullptr;
    QTimer *m_scanTimer = nullptr;
};
