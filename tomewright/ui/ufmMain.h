// The main window: a small launcher strip that switches the five tool windows on and off,
// opens the collection, options and about windows, switches the interface language, resets
// the window layout and ends the program when it is closed. It also owns the picture lists
// and the cell painter that every card grid of the program uses.
#pragma once

#include "uBorderlessForm.h"
#include "uImageList.h"
#include "uToolForm.h"

#include <array>
#include <functional>

class QAction;
class TCardInfoItem;
class TGlyphButton;

// The version shown in captions: major.minor.release of the build, "N/A" when unknown.
QString ProgramVersion();
// "Merrask Deck Builder", the application title.
QString ApplicationTitle();

class TfmMain : public TBorderlessForm {
    Q_OBJECT
  public:
    explicit TfmMain(QWidget *parent = nullptr);
    ~TfmMain() override;

    // --- Services for the other windows

    // Records that a tool window is shown or hidden: sets the button state, swaps its
    // pictures when the state changes, and shows or hides the window when `apply` is true.
    void SetWindowShown(TToolWindow window, bool shown, bool apply);
    // The button state of a tool window: 1 shown, 0 hidden, -1 not yet set.
    int WindowState(TToolWindow window) const { return m_states[window]; }
    // Tells the card text window to show a card (nullptr clears it).
    void ShowCurrentCard(TCardInfoItem *card);
    // Paints one grid cell of a card (column of the column table) in rect, with the
    // painter's pen and font.
    void PaintCardCell(QPainter &painter, const QRect &rect, int column,
                       const TCardInfoItem &card) const;
    // Draws the faction icon 4 pixels from the left and 1 from the top of rect; faction 0
    // draws nothing.
    void PaintFactionIcon(QPainter &painter, const QRect &rect, int faction) const;
    // Draws the card's status glyph with its top-left corner at (x, y).
    void PaintStatusGlyph(const TCardInfoItem &card, QPainter &painter, int x, int y) const;
    // The status glyph index of a card, -1 for none.
    static int StatusGlyphIndex(const TCardInfoItem &card);
    // Writes the hint box.
    void SetHint(const QString &text);
    QString Hint() const;

    // The picture lists shared with the rest of the program.
    const TImageList &IMLFactions() const { return m_factions; }
    const TImageList &IMLStatus() const { return m_status; }
    const TImageList &IMLSeries() const { return m_series; }
    const TImageList &IMLSmallGlyphs() const { return m_smallGlyphs; }
    // Faction index (1-9) to its icon index in IMLFactions; -1 for faction 0.
    static int FactionIconIndex(int faction);

    // --- Commands (the actions run them)

    void ToggleWindow(TToolWindow window);
    void SetLanguage(int language);
    void ResetLayout();
    void RunCollection();
    void RunOptions();
    void RunAbout();
    void BringToFront();

    // The modal windows built later plug in here: the collection window, and the options
    // window returning whether it was confirmed.
    std::function<void()> CollectionRunner;
    std::function<bool()> OptionsRunner;

    // --- Re-application of texts and colours

    void ApplyLanguage() override;
    void ApplyColors() override;
    // Enables the button of the language not in force.
    void UpdateLanguageButtons();

    // True once the first show has run (the start-up is finished).
    bool StartupFinished() const { return m_startupFinished; }
    // Runs the exit sequence's writes: positions, recent files and settings; errors are
    // ignored.
    void SaveOnExit();

    // Controls (for the windows that build on this one and for tests).
    QAction *Action(const char *name) const;
    TGlyphButton *WindowButton(TToolWindow window) const { return m_windowButtons[window]; }
    TGlyphButton *EnglishButton() const { return m_english; }
    TGlyphButton *FrenchButton() const { return m_french; }
    QLabel *CaptionLabel() const { return m_titleBar->Caption(); }
    QLabel *CardsLabel() const { return m_cardsLabel; }

  signals:
    // Emitted once, at the end of the first show.
    void FirstShown();

  protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

  private:
    struct THintTarget {
        QWidget *Widget;
        int Message;
    };
    // A picture button on `parent` whose hint shows in the hint box while the mouse is over it.
    TGlyphButton *NewHintButton(QWidget *parent, const char *name, QRect geometry, int hintMessage);
    void SetButtonPictures(TGlyphButton *button, const char *word, bool down);
    void LoadPictureLists();
    void FirstShow();
    QAction *NewAction(const char *name, QKeySequence shortcut, std::function<void()> run);
    void ShowHintOf(QWidget *widget);
    // Texts again in this window and in the tool windows.
    void ApplyLanguageToAll();
    void RunModal(TGlyphButton *button, const char *word, const std::function<void()> &run);

    TCaptionBar *m_titleBar;
    TEZTexturePanel *m_menuBar;
    TEZTexturePanel *m_hintBox;
    QLabel *m_hintLabel;
    QLabel *m_cardsLabel;
    TGlyphButton *m_english;
    TGlyphButton *m_french;
    TGlyphButton *m_minimize;
    TGlyphButton *m_close;
    std::array<TGlyphButton *, ToolWindowCount> m_windowButtons{};
    TGlyphButton *m_collection;
    TGlyphButton *m_options;
    TGlyphButton *m_about;
    std::array<int, ToolWindowCount> m_states{-1, -1, -1, -1, -1};
    std::vector<THintTarget> m_hints;
    QWidget *m_hovered = nullptr;
    std::vector<QAction *> m_actions;
    TImageList m_factions{16, 16};
    TImageList m_status{18, 18};
    TImageList m_series{20, 16};
    TImageList m_smallGlyphs{22, 17};
    bool m_firstShowDone = false;
    bool m_startupFinished = false;
    bool m_exitDone = false;
};

// The tool window of a kind (nullptr when not created).
TToolForm *ToolWindow(TToolWindow window);
