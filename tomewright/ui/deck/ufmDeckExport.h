// The export options window: the destination, the format, the set names and the separator
// of the delimited text, each chosen in a row of buttons of which exactly one is pressed.
// The window keeps no state of its own: the pressed buttons are read when it is confirmed,
// and the options are then stored in the configuration and written to its file at once.
#pragma once

#include "deck/uDeckDialog.h"

#include <array>

class QAbstractButton;
class QButtonGroup;
class QGroupBox;
class QLineEdit;
class TFlatButton;
class TUiContext;

class TfmDeckExport : public TDeckDialog {
    Q_OBJECT
  public:
    // The choice buttons, by what they choose.
    enum TChoice {
        chFile,
        chClipboard,
        chText,
        chHtml,
        chSpoiler,
        chLackeyText,
        chOctgn,
        chAbbreviated,
        chComplete,
        chNoSeparator,
        chTabulation,
        chSpace,
        chSemicolon,
        chCustom,
        ChoiceCount
    };

    // The pressed buttons and the custom separator reflect the configuration's options.
    explicit TfmDeckExport(TUiContext &context, QWidget *parent = nullptr);

    // Runs modally; true when confirmed (the options are then set and written).
    bool Execute();

    QAbstractButton *Choice(TChoice choice) const { return m_choices.at(size_t(choice)); }

    void ApplyColors() override;

  private:
    // Shows the groups the pressed format uses, and the custom box with Customized.
    void UpdateVisibility();
    bool Pressed(TChoice choice) const;
    // Stores the pressed choices in the configuration, writes them, closes confirmed.
    void Confirm();

    std::array<QAbstractButton *, ChoiceCount> m_choices{};
    QGroupBox *m_destination;
    QGroupBox *m_formats;
    QGroupBox *m_setNames;
    QGroupBox *m_separators;
    QLineEdit *m_custom;
    TFlatButton *m_ok;
    TFlatButton *m_cancel;
};
