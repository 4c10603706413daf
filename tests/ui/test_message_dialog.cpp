// The program's message dialog: button order, results, captions, keyboard and layout.
#include "uUiTestSupport.h"

#include "uAppLanguages.h"
#include "uFlatButtons.h"
#include "uTextBridge.h"
#include "widgets/ufmMessageDlg.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class MessageDialogTest : public ::testing::Test {
  protected:
    // Calls TestApp() before each test, ahead of any dialog the test builds.
    void SetUp() override { TestApp(); }
    // The interface language of the dialogs made by a test.
    int m_language = LANG_FRENCH;
};

// Checks the two buttons share a row with Yes to the left, then that pressing No ends Execute with
// 7.
TEST_F(MessageDialogTest, YesIsLaidLeftOfNoAndNoReturns7) {
    TfmMessageDlg dlg("", "Question ?", mbYesNo, TMsgDlgType::mtConfirmation, m_language);
    TFlatButton *yes = dlg.Button(TMsgDlgBtn::mbYes);
    TFlatButton *no = dlg.Button(TMsgDlgBtn::mbNo);
    ASSERT_TRUE(yes && no);
    EXPECT_LT(yes->geometry().right(), no->geometry().left());
    EXPECT_EQ(yes->geometry().top(), no->geometry().top());
    // Execute waits until the dialog closes, so the click is queued on a zero-delay timer and runs
    // from inside that wait; with the button as the timer's context, the call is dropped if the
    // button is gone.
    QTimer::singleShot(0, no, [no] { no->click(); });
    EXPECT_EQ(dlg.Execute(), 7);
}

TEST_F(MessageDialogTest, MessageDialogReturnsTheButtonPressed) {
    // With the watcher set to mbNo, MessageDialog is expected to give mrNo, and the watcher to
    // record one entry holding the message body, not the title.
    TMessageWatcher watcher(TMsgDlgBtn::mbNo);
    EXPECT_EQ(MessageDialog("Titre", "Texte", mbYesNoCancel, TMsgDlgType::mtWarning, LANG_FRENCH),
              TModalResult::mrNo);
    ASSERT_EQ(watcher.Texts.size(), 1u);
    EXPECT_EQ(watcher.Texts[0], QStringLiteral("Texte"));
}

// One button's expectations: the value that MsgDlgButtonResult and Execute give for it, and its
// captions in French and English.
struct TButtonCase {
    TMsgDlgBtn Button;
    int Result;
    const char *French;
    const char *English;
};

TEST_F(MessageDialogTest, EveryButtonHasItsResultAndCaptions) {
    const TButtonCase cases[] = {
        {TMsgDlgBtn::mbYes, 6, "Oui", "Yes"},
        {TMsgDlgBtn::mbNo, 7, "Non", "No"},
        {TMsgDlgBtn::mbOK, 1, "OK", "OK"},
        {TMsgDlgBtn::mbCancel, 2, "Annuler", "Cancel"},
        {TMsgDlgBtn::mbAbort, 3, "Abandonner", "Abort"},
        {TMsgDlgBtn::mbRetry, 4, "Réessayer", "Retry"},
        {TMsgDlgBtn::mbIgnore, 5, "Ignorer", "Ignore"},
        {TMsgDlgBtn::mbAll, 8, "Tous", "All"},
        {TMsgDlgBtn::mbNoToAll, 9, "Non à tous", "No to all"},
        {TMsgDlgBtn::mbYesToAll, 10, "Oui à tous", "YesToAll"},
        {TMsgDlgBtn::mbHelp, 0, "Aide", "Help"},
    };
    for (const TButtonCase &c : cases) {
        EXPECT_EQ(MsgDlgButtonResult(c.Button), c.Result) << c.English;
        // Some captions carry accented letters, so the UTF-8 literals go through
        // QString::fromUtf8.
        EXPECT_EQ(ToQ(MsgDlgButtonCaption(c.Button, LANG_FRENCH)), QString::fromUtf8(c.French));
        EXPECT_EQ(ToQ(MsgDlgButtonCaption(c.Button, LANG_ENGLISH)), QString::fromUtf8(c.English));

        // A dialog holding only this button; its caption is checked against the French one because
        // m_language is French in this test.
        TfmMessageDlg dlg("", "x", MsgButtons({c.Button}), TMsgDlgType::mtCustom, m_language);
        TFlatButton *b = dlg.Button(c.Button);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), QString::fromUtf8(c.French));
        QTimer::singleShot(0, b, [b] { b->click(); });
        EXPECT_EQ(dlg.Execute(), c.Result) << c.English;
    }
}

TEST_F(MessageDialogTest, ButtonsFollowTheTableOrderInOneCentredRow) {
    // Sets every bit below MsgDlgBtnCount, one per button: a count of 4 would give 0b1111.
    const TMsgDlgButtons all = (1u << MsgDlgBtnCount) - 1;
    TfmMessageDlg dlg("", "x", all, TMsgDlgType::mtInformation, m_language);
    const std::vector<TFlatButton *> buttons = dlg.Buttons();
    ASSERT_EQ(buttons.size(), size_t(MsgDlgBtnCount));
    for (int b = 1; b < MsgDlgBtnCount; ++b) {
        // Each button lies to the right of the one before it in enum order, and all share mbYes's
        // width.
        EXPECT_LT(dlg.Button(TMsgDlgBtn(b - 1))->x(), dlg.Button(TMsgDlgBtn(b))->x());
        EXPECT_EQ(dlg.Button(TMsgDlgBtn(b))->width(), dlg.Button(TMsgDlgBtn::mbYes)->width());
    }
    QWidget *panel = buttons.front()->parentWidget();
    const int left = buttons.front()->x();
    // QRect::right() is left + width - 1, hence the extra 1: a panel 400 wide whose last button
    // ends at 379 has a right margin of 20, which must match a first button at x 20, give or take
    // one pixel.
    const int right = panel->width() - buttons.back()->geometry().right() - 1;
    EXPECT_LE(std::abs(left - right), 1);
}

TEST_F(MessageDialogTest, EscapeGivesTheCancelResult) {
    struct TCase {
        TMsgDlgButtons Buttons;
        int Expected;
    };
    // Escape is expected to give Cancel when it is offered, otherwise No, otherwise OK.
    for (const TCase &c :
         {TCase{mbYesNoCancel, TModalResult::mrCancel}, TCase{mbYesNo, TModalResult::mrNo},
          TCase{mbOKOnly, TModalResult::mrOk}}) {
        TfmMessageDlg dlg("", "x", c.Buttons, TMsgDlgType::mtWarning, m_language);
        QTimer::singleShot(0, &dlg, [&dlg] { QTest::keyClick(&dlg, Qt::Key_Escape); });
        EXPECT_EQ(dlg.Execute(), c.Expected);
    }
}

TEST_F(MessageDialogTest, ReturnPressesTheDefaultButton) {
    TfmMessageDlg dlg("", "x", mbOKCancel, TMsgDlgType::mtWarning, m_language);
    QTimer::singleShot(0, &dlg, [&dlg] {
        // The window is activated and OK given focus before the key, so Return reaches the dialog
        // with OK focused.
        dlg.activateWindow();
        dlg.Button(TMsgDlgBtn::mbOK)->setFocus();
        QTest::keyClick(&dlg, Qt::Key_Return);
    });
    EXPECT_EQ(dlg.Execute(), TModalResult::mrOk);
}

TEST_F(MessageDialogTest, CaptionsFollowTheInterfaceLanguage) {
    // The language is read when the dialog is built, so it is changed first.
    m_language = LANG_ENGLISH;
    TfmMessageDlg dlg("", "x", mbYesNoCancel, TMsgDlgType::mtConfirmation, m_language);
    EXPECT_EQ(dlg.Button(TMsgDlgBtn::mbYes)->text(), QStringLiteral("Yes"));
    EXPECT_EQ(dlg.Button(TMsgDlgBtn::mbCancel)->text(), QStringLiteral("Cancel"));
}

TEST_F(MessageDialogTest, TextIsWrappedToHalfTheScreenAndTheIconIsAtTheLeft) {
    const std::string longText(600, 'w');
    // Eighty copies of a short phrase make 1120 characters, with spaces where the label can break
    // lines.
    std::string words;
    for (int i = 0; i < 80; ++i)
        words += "quelques mots ";
    TfmMessageDlg dlg("Titre", words, mbOKOnly, TMsgDlgType::mtError, m_language);
    const int half = QGuiApplication::primaryScreen()->availableGeometry().width() / 2;
    QLabel *text = dlg.findChild<QLabel *>("LAMessage");
    QLabel *icon = dlg.findChild<QLabel *>("IMIcon");
    ASSERT_TRUE(text && icon);
    // The label may be up to 2 pixels wider than half the primary screen's available width.
    EXPECT_LE(text->width(), half + 2);
    EXPECT_GT(text->height(), 2 * text->fontMetrics().height()) << "wrapped on several lines";
    EXPECT_LT(icon->geometry().right(), text->x());
    EXPECT_EQ(icon->size(), QSize(32, 32));
    EXPECT_EQ(dlg.Title(), QStringLiteral("Titre"));
    EXPECT_GT(dlg.Button(TMsgDlgBtn::mbOK)->y(), text->geometry().bottom());
}

TEST_F(MessageDialogTest, CustomKindHasNoIconAndLineBreaksAreKept) {
    // mtCustom is expected to give no icon label, and Text() is expected to return the \r\n pair
    // as one \n.
    TfmMessageDlg dlg("", "ligne 1\r\nligne 2", mbOKOnly, TMsgDlgType::mtCustom, m_language);
    EXPECT_EQ(dlg.findChild<QLabel *>("IMIcon"), nullptr);
    EXPECT_EQ(dlg.Text(), QStringLiteral("ligne 1\nligne 2"));
}

} // namespace
