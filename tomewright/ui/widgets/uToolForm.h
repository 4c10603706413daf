// The base of the five tool windows that the main window switches on and off (card
// browser, story browser, deck editor, card text window, card picture window): a borderless
// window with a caption bar and a close button, its section of the configuration file
// (position, size and "Visible"), and its language and colour hooks. A tool window never
// calls the main window: it reports by signals, which the main window connects.
#pragma once

#include "uBorderlessForm.h"

#include <string>

class TFlatButton;
class TGlyphButton;
class TUiContext;

namespace ToolWindows {
enum TToolWindow { twCards, twStories, twDeck, twCardText, twCardPics };
} // namespace ToolWindows
using TToolWindow = ToolWindows::TToolWindow;
constexpr int ToolWindowCount = 5;

class TToolForm : public TBorderlessForm {
    Q_OBJECT
  public:
    // section: the configuration section; withSize: whether "Width" and "Height" are kept;
    // captionMessage: the message number of the caption.
    TToolForm(TUiContext &context, TToolWindow which, std::string section, bool withSize,
              int captionMessage, QWidget *parent = nullptr);

    TToolWindow Which() const { return m_which; }
    const std::string &Section() const { return m_section; }

    // Reads "Top", "Left" (and "Width", "Height") and "Visible" ("T"/"F", default "F"), then
    // asks to be shown or hidden accordingly (VisibilityRequested).
    virtual void LoadPosition();
    // Writes the position (and size) and "Visible": the state of the window's switch.
    virtual void SavePosition();

    // The state of the main window's switch for this window, kept here for SavePosition.
    void SetSwitchedOn(bool on) { m_switchedOn = on; }
    bool SwitchedOn() const { return m_switchedOn; }

    // The window's place in the default layout (the main window's layout reset).
    QPoint HomePosition() const { return m_home; }
    // Moves the window to its place in the default layout; a window whose size is kept
    // (browsers, deck editor) takes the layout's size too.
    void PlaceInLayout(const QRect &place);

    void ApplyLanguage() override;
    void ApplyColors() override;

  signals:
    // The window asks to be shown or hidden (close button, restored position): the main
    // window switches it and shows or hides it.
    void VisibilityRequested(TToolWindow which, bool visible);
    // The window system closed the window: the main window only turns its switch off.
    void ClosedBySystem(TToolWindow which);

  protected:
    TCaptionBar *TitleBar() const { return m_titleBar; }
    // The work area under the caption bar (client area colours), where the window's
    // contents go; it follows the window's size.
    TEZTexturePanel *ClientPanel() const { return m_client; }
    TUiContext &Context() const { return m_context; }
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Places the window at its home position with the given size.
    void PlaceAtHome(QPoint home, QSize size);
    // Lays the caption bar across the top of the window and the work area below it; called
    // on every resize.
    virtual void PlaceTitleBar();

  private:
    void SetClosePictures();

    TUiContext &m_context;
    TToolWindow m_which;
    bool m_switchedOn = false;
    std::string m_section;
    bool m_withSize;
    int m_captionMessage;
    QPoint m_home;
    TCaptionBar *m_titleBar;
    TGlyphButton *m_close;
    TEZTexturePanel *m_client;
};
