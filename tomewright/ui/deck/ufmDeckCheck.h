// The deck check window: the report of the deck against the rules of the three tournament
// formats, with the choice of the copies limit per title (3 or 4). The report is laid out
// from the lines of CheckDeck: warnings, failed formats and reasons behind bullet pictures,
// valid formats centred, over the part of the window's textured work area behind it.
#pragma once

#include "deck/uDeckDialog.h"
#include "uImageList.h"

class TDeckList;
class TFlatButton;
class TRichTextView;
class TUiContext;

class TfmDeckCheck : public TDeckDialog {
    Q_OBJECT
  public:
    // Pictures of the bullet list, by index.
    enum TBullet { buWarning, buFailed, buReason };

    // The toggles show the configuration's option; the check runs once.
    TfmDeckCheck(TUiContext &context, const TDeckList &deck, QWidget *parent = nullptr);

    // Checks the deck and shows the report modally.
    static void Execute(TUiContext &context, const TDeckList &deck, QWidget *parent);

    // The toggles of the copies limit: 3 and 4.

    void ApplyColors() override;

  private:
    // Sets the option ("maximum copies per title is 3") and checks again.
    void SetLimit3(bool on);
    void RunCheck();
    // Gives the report the part of the work area's background that lies behind it.
    void CopyReportBackground();

    const TDeckList &m_deck;
    TFlatButton *m_close;
    QLabel *m_limitLabel;
    TFlatButton *m_limit3;
    TFlatButton *m_limit4;
    TRichTextView *m_report;
    TImageList m_bullets{16, 16};
    QColor m_textColor;
};
