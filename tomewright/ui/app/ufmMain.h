// The main window: a small launcher strip that switches the five tool windows on and off,
// opens the collection, options and about windows, switches the interface language, resets
// the window layout and ends the program when it is closed. It routes the card that a grid
// selects to the card display window. What the rest of the program must do in answer (refresh
// the browsers, start a new deck) it announces by signals, which the application connects.
#pragma once

#include "app/uProgramInfo.h"
#include "grid/uCardMetaType.h"
#include "uBorderlessForm.h"
#include "widgets/uToolForm.h"

#include <array>
#include <functional>

class TQuickAddBox;
class QAction;
class TCardInfoItem;
class TGlyphButton;
class TUiContext;
class TfmCardDisplay;

class TfmMain : public TBorderlessForm {
    Q_OBJECT
  public:
    explicit TfmMain(TUiContext &context, QWidget *parent = nullptr);

    // The tool windows the main window switches, by kind (a missing one is nullptr), and the
    // card display window that ShowCurrentCard fills.
    void SetToolWindows(const std::array<TToolForm *, ToolWindowCount> &forms,
                        TfmCardDisplay *cardDisplay);
    TToolForm *ToolWindow(TToolWindow window) const { return m_forms[window]; }
    ~TfmMain() override;

    // --- Services for the other windows

    // Records that a tool window is shown or hidden: sets the button state, swaps its
    // pictures when the state changes, and shows or hides the window when `apply` is true.
    void SetWindowShown(TToolWindow window, bool shown, bool apply);
    // The button state of a tool window: 1 shown, 0 hidden, -1 not yet set.
    int WindowState(TToolWindow window) const { return m_states[window]; }
    // Shows a card in the card display window: a story card in the story layout, any other
    // card in the normal layout; nullptr clears it.
    void ShowCurrentCard(const TCardInfoItem *card);
    // Writes the hint box; an empty text gives the box back to the first steps (below).
    void SetHint(const QString &text);
    QString Hint() const;

    // The very first start (no configuration file yet): the first show opens the card browser,
    // the deck editor and the card text window in the designed layout instead of restoring.
    void SetFirstStart(bool firstStart) { m_firstStart = firstStart; }
    // Until the user has opened the card browser and the deck editor once each (kept in the
    // configuration file), the hint box says what their buttons do while no hint is shown.
    bool FirstStepsShown() const;

    // --- Commands (the actions run them)

    void ToggleWindow(TToolWindow window);
    void ResetLayout();
    void RunCollection();
    void RunOptions();
    void RunAbout();
    // Ctrl+F: the quick-add box over the deck editor (shown first when hidden).
    void RunQuickAdd();
    void BringToFront();

    // The modal windows built later plug in here: the collection window, and the options
    // window returning whether it was confirmed.
    std::function<void()> CollectionRunner;
    std::function<bool()> OptionsRunner;
    // Asked before the program ends: false keeps it open (the deck editor's save query).
    std::function<bool()> CloseQuery;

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
    QLabel *CaptionLabel() const { return m_titleBar->Caption(); }

  signals:
    // The first show restored the tool windows: the browsers fill their lists.
    void ToolWindowsRestored();
    // Emitted once, at the end of the first show.
    void FirstShown();
    // The collection window closed: quantities may have changed.
    void CollectionClosed();

  protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Minimising hides the shown tool windows with the main window; restoring shows them again.
    void changeEvent(QEvent *event) override;

  private:
    struct THintTarget {
        QWidget *Widget;
        int Message;
    };
    // A picture button on `parent` whose hint shows in the hint box while the mouse is over it.
    TGlyphButton *NewHintButton(QWidget *parent, const char *name, QRect geometry, int hintMessage);
    void SetButtonPictures(TGlyphButton *button, const char *word, bool down);
    // The tool windows that exist, in the given order.
    std::vector<TToolForm *> ToolForms(std::initializer_list<TToolWindow> order) const;
    void FirstShow();
    // Moves every window to its place in the designed layout of the screen shown on.
    void PlaceWindowsInLayout();
    QAction *NewAction(const char *name, QKeySequence shortcut, std::function<void()> run);
    void ShowHintOf(QWidget *widget);
    void RunModal(TGlyphButton *button, const char *word, const std::function<void()> &run);
    // The first steps' text for the windows not yet opened, empty when both were.
    QString FirstStepsText() const;
    // Writes the hint box, the text made smaller when it does not fit on its one line.
    void ShowInHintBox(const QString &text);

    TUiContext &m_context;
    std::array<TToolForm *, ToolWindowCount> m_forms{};
    TfmCardDisplay *m_cardDisplay = nullptr;
    TQuickAddBox *m_quickAdd = nullptr;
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
    bool m_firstShowDone = false;
    bool m_startupFinished = false;
    bool m_exitDone = false;
    bool m_firstStart = false;
    // Whether the user has opened the card browser and the deck editor with their switches.
    bool m_cardsOpened = false;
    bool m_deckOpened = false;
    // The tool windows hidden because the main window was minimised.
    std::vector<TToolForm *> m_hiddenByMinimize;
};
