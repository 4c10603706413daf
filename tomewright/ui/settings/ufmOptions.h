// The options window: four pages (print options, default deck values, the file name
// template, the colour themes), the language buttons, Ok and Cancel. The colours are edited
// on a copy of the colour sets, shown at once on this window and in its preview; only Ok
// copies them and the other fields into the configuration module and writes the settings.
#pragma once

#include "uAppColors.h"
#include "uBorderlessForm.h"

#include <array>
#include <vector>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QStackedWidget;
class TColorSwatch;
class TFlatButton;
class TGlyphButton;
class TThemePreview;
class TUiContext;
class IDialogServices;

class TfmOptions : public TBorderlessForm {
    Q_OBJECT
  public:
    enum class TPage { Print, Defaults, FileNaming, Themes, Display };
    // The rows of the swatch table, top to bottom, and its columns.
    enum TSwatchRow { srCaptionBar, srMenuBar, srWorkArea, srScreenBorder, SwatchRowCount };
    enum TSwatchColumn { scTop, scBottom, scText, scButton, scShade, SwatchColumnCount };
    enum TStepper { stAngle, stHeight, stDiffusion, StepperCount };
    // The default values, in the order of their fields.
    enum TDefault {
        dvDeckTitle,
        dvDeckFormat,
        dvAuthor,
        dvEvent,
        dvPlayerName,
        dvPlayerID,
        dvTeam,
        dvEmail,
        dvWebSite,
        DefaultCount
    };

    explicit TfmOptions(TUiContext &context, QWidget *parent = nullptr);
    ~TfmOptions() override;

    // The colour and font dialogs (the standard ones unless a test gives its own).
    void SetDialogs(IDialogServices *dialogs) { m_dialogs = dialogs; }

    // Runs modally; true when the options were confirmed with Ok.
    bool Execute();

    void ShowPage(TPage page);
    TPage Page() const { return m_page; }
    // Fills every swatch, stepper and check box and the preview from theme n.
    void ChooseTheme(int n);
    // The theme selected in the list, -1 for none.
    int SelectedTheme() const;
    // The colour sets being edited.
    const TColorManager &EditedColors() const { return m_edited; }
    // The internal clipboard of the swatches (Ctrl+click copies, Shift+click pastes).
    TColor SwatchClipboard() const { return m_swatchClipboard; }
    // The file name the template gives for the current deck, as the preview shows it.
    QString FileNamePreview() const;

    void ApplyLanguage() override;
    void ApplyColors() override;

    TFlatButton *PageButton(TPage page) const { return m_pageButtons[size_t(page)]; }
    // A swatch of the table, nullptr where the row has none.
    TColorSwatch *Swatch(TSwatchRow row, TSwatchColumn column) const;
    // A grid swatch: background (font false) or font, of the title, selected or unselected
    // row (0-2).
    TColorSwatch *GridSwatch(bool font, int kind) const;
    QSpinBox *Stepper(TSwatchRow row, TStepper stepper) const;
    QCheckBox *GradientBox(TSwatchRow row) const { return m_gradient[size_t(row)]; }
    QCheckBox *ShadeBox(TSwatchRow row) const { return m_shadeOn[size_t(row)]; }
    TFlatButton *FontButton(int index) const { return m_fontButtons[size_t(index)]; }
    QLabel *FontSample(int index) const { return m_fontSamples[size_t(index)]; }
    QLineEdit *DefaultField(TDefault field) const { return m_defaults[size_t(field)]; }

  protected:
    void resizeEvent(QResizeEvent *event) override;

  private:
    struct TColorEditor {
        TColorSwatch *Swatch;
        int Set;                 // index of the colour set (TColorManager::Set)
        int Id;                  // colour identifier
        int NameRow, NameColumn; // messages naming it: row and column
    };
    void BuildCaptionBar();
    void BuildPrintPage();
    void BuildDefaultsPage();
    void BuildFileNamingPage();
    void BuildThemesPage();
    void BuildDisplayPage();
    TColorSwatch *NewSwatch(QWidget *parent, int set, int id, int nameRow, int nameColumn);
    void PlaceControls();
    // Every field from the configuration module, every editor from the edited colours.
    void LoadFields();
    void LoadColorEditors();
    // An editor changed a value of the edited colours.
    void ColorEdited();
    void SwatchActivated(const TColorEditor &editor, Qt::KeyboardModifiers keys);
    void ShowFontSamples();
    void UpdateFileNamePreview();
    void Confirm();

    TUiContext &m_context;
    IDialogServices *m_dialogs;
    TColorManager m_edited;
    TColor m_swatchClipboard = 0;
    bool m_loading = false;
    TPage m_page = TPage::Print;
    std::array<QString, 3> m_fonts;

    TCaptionBar *m_titleBar;
    TFlatButton *m_ok;
    TFlatButton *m_cancel;
    TGlyphButton *m_english;
    TGlyphButton *m_french;
    TEZTexturePanel *m_pageBar;
    std::array<TFlatButton *, 5> m_pageButtons{};
    TEZTexturePanel *m_client;
    QStackedWidget *m_pages;
    std::vector<QLabel *> m_labels; // labels with a message, for texts and colours
    std::vector<int> m_labelMessages;

    // Print
    QCheckBox *m_printWithID;
    QCheckBox *m_hoverPicture = nullptr;
    std::array<TFlatButton *, 3> m_fontButtons{};
    std::array<QLabel *, 3> m_fontSamples{};
    // Defaults
    std::array<QLineEdit *, DefaultCount> m_defaults{};
    QDateEdit *m_date;
    QLabel *m_dateLabel;
    // File naming
    QLineEdit *m_template;
    QLabel *m_templatePreview;
    QLabel *m_templateHelp;
    // Themes
    QListWidget *m_themes;
    TThemePreview *m_preview;
    std::vector<TColorEditor> m_colorEditors;
    std::array<std::array<QSpinBox *, StepperCount>, SwatchRowCount> m_steppers{};
    std::array<QCheckBox *, SwatchRowCount> m_gradient{};
    std::array<QCheckBox *, SwatchRowCount> m_shadeOn{};
};
