// The program's own message box: a borderless modal window with a title bar and a message
// panel in the theme's colours, an icon by kind, the message text and a row of buttons in a
// fixed order. It returns the result of the button pressed.
#pragma once

#include "uBorderlessForm.h"

#include <cstdint>
#include <string>
#include <vector>

class TFlatButton;

namespace MsgDlgTypes {
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
} // namespace MsgDlgTypes
using TMsgDlgType = MsgDlgTypes::TMsgDlgType;

// The buttons, in the order they are laid out left to right.
namespace MsgDlgBtns {
enum TMsgDlgBtn {
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp
};
} // namespace MsgDlgBtns
using TMsgDlgBtn = MsgDlgBtns::TMsgDlgBtn;
constexpr int MsgDlgBtnCount = 11;

// A set of buttons: bit b for button b.
using TMsgDlgButtons = uint32_t;
constexpr TMsgDlgButtons MsgButtons(std::initializer_list<TMsgDlgBtn> buttons) {
    TMsgDlgButtons set = 0;
    for (TMsgDlgBtn b : buttons)
        set |= 1u << b;
    return set;
}
constexpr TMsgDlgButtons mbYesNo = (1u << TMsgDlgBtn::mbYes) | (1u << TMsgDlgBtn::mbNo);
constexpr TMsgDlgButtons mbYesNoCancel =
    (1u << TMsgDlgBtn::mbYes) | (1u << TMsgDlgBtn::mbNo) | (1u << TMsgDlgBtn::mbCancel);
constexpr TMsgDlgButtons mbOKCancel = (1u << TMsgDlgBtn::mbOK) | (1u << TMsgDlgBtn::mbCancel);
constexpr TMsgDlgButtons mbOKOnly = 1u << TMsgDlgBtn::mbOK;

// Results.
namespace TModalResult {
enum : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
    mrHelp = 0
};
} // namespace TModalResult

// Caption of a button in the given language (0 French, 1 English), Windows-1252.
std::string MsgDlgButtonCaption(TMsgDlgBtn button, int language);
// The result a button returns.
int MsgDlgButtonResult(TMsgDlgBtn button);

class TfmMessageDlg : public TBorderlessForm {
    Q_OBJECT
  public:
    // Texts are Windows-1252 bytes; an empty title leaves the title bar empty. The buttons
    // are captioned in the given interface language.
    TfmMessageDlg(const std::string &title, const std::string &text, TMsgDlgButtons buttons,
                  TMsgDlgType kind, int language, QWidget *parent = nullptr);

    // The button of a kind, nullptr when the dialog does not have it.
    TFlatButton *Button(TMsgDlgBtn button) const;
    std::vector<TFlatButton *> Buttons() const;
    QString Text() const;
    QString Title() const;
    TMsgDlgType Kind() const { return m_kind; }
    // The result of the button pressed (TModalResult::mrNone while none was).
    int Result() const { return m_result; }

    // Runs the dialog modally and returns the result of the button pressed (the cancel
    // result when the window is closed otherwise).
    int Execute();

  protected:
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void Press(TMsgDlgBtn button);

    TMsgDlgType m_kind;
    TCaptionBar *m_titleBar;
    TEZTexturePanel *m_panel;
    QLabel *m_text;
    QLabel *m_icon = nullptr;
    TFlatButton *m_buttons[MsgDlgBtnCount] = {};
    TMsgDlgBtn m_cancelButton = TMsgDlgBtn::mbCancel;
    TMsgDlgBtn m_defaultButton = TMsgDlgBtn::mbOK;
    int m_result = TModalResult::mrNone;
    bool m_pressed = false;
};

// Shows the message dialog and returns the result of the button pressed.
int MessageDialog(const std::string &title, const std::string &text, TMsgDlgButtons buttons,
                  TMsgDlgType kind, int language);
