// The sample draw window: the player shuffles the deck and draws cards from it as a
// solitaire test of opening hands; a second page shows, for every card of the deck, the
// probability of drawing exactly one copy in the next one to eight draws, given the cards
// drawn, and under it the probability of drawing at least one.
#pragma once

#include "grid/uCardMetaType.h"
#include "uBorderlessForm.h"
#include "uRandomization.h"
#include "uStatsClasses.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QImage>

#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QScrollArea;
class QTableView;
class TCardInfoItem;
class TDeckList;
class TFlatButton;
class TUiContext;

// One drawn card: its thumbnail from the image packs, or a face drawn from the card's
// faction, collector code and title. Clicking it shows the card.
class TDrawTile : public QAbstractButton {
    Q_OBJECT
  public:
    // picture: the card's thumbnail, or a null image for the drawn face.
    TDrawTile(TUiContext &context, const TCardInfoItem &card, const QImage &picture,
              QWidget *parent = nullptr);
    const TCardInfoItem &Card() const { return m_card; }
    bool HasPicture() const { return !m_picture.isNull(); }
    // 166 x 120 for conspiracies and stories, 120 x 166 for every other card.
    static QSize TileSize(const TCardInfoItem &card);
    // The light colour of the card's faction that fills a drawn face.
    static QColor FaceColor(const TCardInfoItem &card);

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    void PaintFace(QPainter &painter) const;

    TUiContext &m_context;
    const TCardInfoItem &m_card;
    QImage m_picture;
};

// The rows of the probability page: one per draw-deck line of the probability engine.
class TProbabilityModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    static constexpr int ColumnCount = 11;
    // Each row's card, for the hover picture.
    enum TRole { CardRole = Qt::UserRole + 1 };
    TProbabilityModel(TUiContext &context, const TProbabilityEngine &engine, QObject *parent);
    // The engine was computed again; header texts follow the language.
    void Refresh();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    const TCardInfoItem *CardAt(int row) const;

  private:
    TUiContext &m_context;
    const TProbabilityEngine &m_engine;
};

class TfmDeckDrawer : public TBorderlessForm {
    Q_OBJECT
  public:
    enum class TPage { Drawn = 0, Probabilities = 1 };
    static constexpr int DesignWidth = 822;
    static constexpr int DesignHeight = 486;
    // How long a new draw keeps shuffling.
    static constexpr int ShuffleTime = 300;
    static constexpr int MinimumShufflePasses = 5;
    // Copies put in the library at most: far above any real deck, low enough that a deck
    // file with absurd quantities cannot exhaust memory or make a shuffle pass crawl.
    static constexpr int MaxLibraryCards = 10000;

    // Opens the window on a page (0 drawn cards, 1 probabilities) over the deck's draw deck
    // and returns when it is closed. showCard, when given, shows a card the player clicks in
    // the card display windows.
    static void Execute(TUiContext &context, const TDeckList &deck, int page, QWidget *parent,
                        std::function<void(const TCardInfoItem *)> showCard = {});

    TfmDeckDrawer(TUiContext &context, const TDeckList &deck, TPage page,
                  QWidget *parent = nullptr);
    ~TfmDeckDrawer() override;

    // Empties the drawn cards and the library, fills the library from the draw deck and
    // shuffles it for ShuffleTime milliseconds (at least MinimumShufflePasses passes).
    void NewDraw();
    // Draws up to `count` cards from the top of the library (all that remain when fewer).
    void Draw(int count);
    void DrawAll();
    // A new draw, then eight cards.
    void Mulligan();

    void ShowPage(TPage page);
    TPage Page() const { return m_page; }

    const std::vector<const TCardInfoItem *> &Library() const { return m_library; }
    const std::vector<const TCardInfoItem *> &Drawn() const { return m_drawn; }
    const std::vector<TDrawTile *> &Tiles() const { return m_tiles; }
    const TProbabilityEngine &Probabilities() const { return m_engine; }
    QTableView *ProbabilityGrid() const { return m_grid; }
    // Under the heading: what the two figures of a cell are.
    QCheckBox *UsePicturesBox() const { return m_usePictures; }
    // The draw buttons: shuffle, mulligan, draw 8, draw 1, draw all.
    TFlatButton *DrawButton(int i) const { return m_drawButtons[size_t(i)]; }
    TFlatButton *PageButton(TPage page) const { return m_pageButtons[size_t(page)]; }
    // Shortens the shuffle (scripted runs and tests); the default is ShuffleTime.
    void SetShuffleTime(int milliseconds) { m_shuffleTime = milliseconds; }
    // Back to 800 x 520 pixels, centred on the screen; the settings are saved.
    void ResetLayout();

    void ApplyLanguage() override;
    void ApplyColors() override;

  signals:
    // The player clicked a tile or selected a row of the probability grid.
    void CardChosen(const TCardInfoItem *card);

  protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void done(int result) override;

  private:
    void BuildDrawPage();
    void BuildProbabilityPage();
    void PlaceControls();
    void LayoutTiles();
    void DrawOne();
    void AfterButton();
    void ComputeProbabilities();
    void ShowLibrarySize();
    void ClearTiles();
    void SaveSettings();
    QImage Thumbnail(const TCardInfoItem &card) const;

    TUiContext &m_context;
    const TDeckList &m_deck;
    TPage m_page;
    bool m_firstShow = true;
    bool m_shuffling = false;
    bool m_saved = false;
    int m_shuffleTime = ShuffleTime;
    TRandomGenerator m_random;
    TShuffleSeed m_seed;
    std::vector<const TCardInfoItem *> m_library;
    std::vector<const TCardInfoItem *> m_drawn;
    std::vector<TDrawTile *> m_tiles;
    TProbabilityEngine m_engine;

    TCaptionBar *m_titleBar = nullptr;
    TFlatButton *m_close = nullptr;
    TEZTexturePanel *m_pageBar = nullptr;
    std::array<TFlatButton *, 2> m_pageButtons{};
    TEZTexturePanel *m_drawPage = nullptr;
    QLabel *m_deckBack = nullptr;
    QLabel *m_librarySize = nullptr;
    std::array<TFlatButton *, 5> m_drawButtons{};
    QCheckBox *m_usePictures = nullptr;
    QScrollArea *m_area = nullptr;
    QWidget *m_tileHolder = nullptr;
    TEZTexturePanel *m_probabilityPage = nullptr;
    QLabel *m_heading = nullptr;
    QLabel *m_legend = nullptr;
    QTableView *m_grid = nullptr;
    TProbabilityModel *m_model = nullptr;
};
