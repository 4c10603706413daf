// The base of the five tool windows that the main window switches on and off (card
// browser, story browser, deck editor, card text window, card picture window): a borderless
// window with a caption bar and a close button, its section of the configuration file
// (position, size and "Visible"), and its language and colour hooks.
#pragma once

#include "uBorderlessForm.h"

#include <string>

class TFlatButton;
class TGlyphButton;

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
    TToolForm(TToolWindow which, std::string section, bool withSize, int captionMessage,
              QWidget *parent = nullptr);

    TToolWindow Which() const { return m_which; }
    const std::string &Section() const { return m_section; }
    TCaptionBar *TitleBar() const { return m_titleBar; }
    TGlyphButton *CloseButton() const { return m_close; }
    // The work area under the caption bar (client area colours), where the window's
    // contents go; it follows the window's size.
    TEZTexturePanel *ClientPanel() const { return m_client; }

    // Reads "Top", "Left" (and "Width", "Height") and "Visible" ("T"/"F", default "F"), then
    // tells the main window to show or hide the window accordingly.
    virtual void LoadPosition();
    // Writes the position (and size) and "Visible" from the main window's record.
    virtual void SavePosition();

    // The window's place in the default layout (the main window's layout reset).
    QPoint HomePosition() const { return m_home; }

    void ApplyLanguage() override;
    void ApplyColors() override;

  protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Places the window at its home position with the given size.
    void PlaceAtHome(QPoint home, QSize size);
    // Lays the caption bar across the top of the window and the work area below it; called
    // on every resize.
    virtual void PlaceTitleBar();

  private:
    void SetClosePictures();

    TToolWindow m_which;
    std::string m_section;
    bool m_withSize;
    int m_captionMessage;
    QPoint m_home;
    TCaptionBar *m_titleBar;
    TGlyphButton *m_close;
    TEZTexturePanel *m_client;
};
