// The frame of the report windows (the deck import, the lists of cards a command reports):
// a caption bar over a textured panel laid out top to bottom, in the theme's colours, and the
// report of a list of card lines with OK, or with a question and Yes / No.
#pragma once

#include "uBorderlessForm.h"

#include <QString>
#include <QStringList>

#include <vector>

class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QVBoxLayout;
class TCaptionBar;
class TCardInfoItem;
class TEZTexturePanel;
class TFlatButton;
class TUiContext;

struct TReportFrame {
    TCaptionBar *TitleBar;
    TEZTexturePanel *Panel;
    QVBoxLayout *Body;
};

// Builds the frame in a modal window with the given caption.
TReportFrame BuildFrame(TBorderlessForm &form, TUiContext &context, const QString &caption);
// A wrapped text line of the panel.
QLabel *AddLabel(TReportFrame &frame, const QString &text, const char *name);
// A read-only list of lines, taking the panel's spare height.
QPlainTextEdit *AddList(TReportFrame &frame, const QString &accessibleName);
TFlatButton *AddButton(QHBoxLayout *row, QWidget *parent, const QString &caption, const char *name);
// The theme's colours on the caption bar, the panel and the given widgets.
void ApplyFrameColors(const TBorderlessForm &form, const TReportFrame &frame,
                      std::vector<QWidget *> work);

// A list of lines under a text, with a question and Yes / No, or with OK alone.
class TCardListReport : public TBorderlessForm {
  public:
    TCardListReport(TUiContext &context, const QString &caption, const QString &text,
                    const QStringList &lines, const QString &question, QWidget *parent);
};

// A card as a report line: its ID and its title.
QString CardLine(const TCardInfoItem &card);
