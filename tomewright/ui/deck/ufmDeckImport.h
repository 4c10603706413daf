// Decks from and to the card-table formats, in the windows: the import command (a file, its
// format, then a report of what was read and of every line that was not, shown before the
// deck changes, with Cancel), the question before an OCTGN export with cards that would get
// no id, and the report of an export that lost cards when it was read back.
#pragma once

#include <QString>

#include <functional>
#include <string>
#include <vector>

#include "uBorderlessForm.h"
#include "uDeckImport.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QScrollArea;
class QPlainTextEdit;
class TCardDatabase;
class TDeckList;
class TFlatButton;
class TOctgnConversion;
class TUiContext;
class TDeckSession;

// Asks for the file to import: (parent, caption, filter in Qt's form) -> path, empty when
// cancelled. The default opens the platform's open dialog; tests give their own.
using TImportFileChooser =
    std::function<QString(QWidget *parent, const QString &caption, const QString &filter)>;

// The import report window: the file's format (guessed, and changeable), what was read, every
// line not understood or ambiguous, for each line that names no card a choice among the
// closest titles (or none, the default), and the Import and Cancel buttons. Nothing changes
// until Import is pressed.
class TfmDeckImport : public TBorderlessForm {
    Q_OBJECT
  public:
    TfmDeckImport(TUiContext &context, const std::string &fileName, std::string bytes,
                  QWidget *parent = nullptr);
    ~TfmDeckImport() override;

    // What the file holds read in the chosen format, with the cards chosen for its lines
    // (TImportIssue::Replacement).
    const TDeckImport &Import() const { return m_import; }
    TImportFormat Format() const;
    void SetFormat(TImportFormat format);

    // One box per line with suggestions, in line order: "Do not import this line", then the
    // closest titles.
    const std::vector<QComboBox *> &SuggestionBoxes() const { return m_suggestionBoxes; }

  private:
    void ReadFile();
    void FillSuggestions();
    // The summary, the note and the Import button for what would be imported.
    void ShowTotals();

    TUiContext &m_context;
    std::string m_bytes;
    std::unique_ptr<TOctgnConversion> m_conversion;
    TDeckImport m_import;
    TCaptionBar *m_titleBar;
    TEZTexturePanel *m_panel;
    QComboBox *m_format;
    QLabel *m_summary;
    QPlainTextEdit *m_report;
    QLabel *m_suggestionsTitle;
    QScrollArea *m_suggestionsArea;
    QWidget *m_suggestions = nullptr;
    std::vector<QComboBox *> m_suggestionBoxes;
    QLabel *m_note;
    TFlatButton *m_importButton;
    TFlatButton *m_cancelButton;
};

// The import command of the deck editor: asks for a file (chooseFile, or the open dialog),
// reads it, shows the report, and on Import makes the imported cards the session's new deck
// (no file holds it yet, so it is modified and a save asks for a name). True when the deck
// changed.
bool RunDeckImport(TUiContext &context, TDeckSession &session, QWidget *parent,
                   const TImportFileChooser &chooseFile);
bool RunDeckImport(TUiContext &context, TDeckSession &session, QWidget *parent);

// Before an OCTGN export: when cards of the deck would get an empty id, lists them and asks
// whether to export anyway. True to go on (also when every card has an id, or when the
// conversion file is missing, which the export itself reports).
bool ConfirmOctgnEmptyIds(TUiContext &context, const TDeckList &deck, QWidget *parent);

// After an export to a file: when the read-back found cards lost or changed, lists them. An
// export that lost nothing, or a format without a reader, shows nothing.
void ShowExportReadBackReport(TUiContext &context, const TExportReadBack &readBack,
                              QWidget *parent);
