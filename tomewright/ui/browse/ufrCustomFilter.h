// The base of the filter panels: an editor of filter settings that a browser hosts in its
// filter area. A panel writes every change of its controls straight into the members of the
// settings holder it was given, then emits FilterChanged; the host refreshes its list. A
// panel never runs a filter itself.
//
// The host creates a panel, places it (or its MainPanel) in its filter area, connects
// FilterChanged, and calls Initialize. Later it calls LoadFromSettings after resetting the
// filters, ApplyLanguage after a language change and ApplyColors after a theme change.
#pragma once

#include <QWidget>

#include <memory>
#include <span>
#include <string_view>
#include <vector>

class QAbstractButton;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QSpinBox;
class TAttributeRow;
class TCardFilterAttribute;
class TCardFilterNumber;
class TCardFilterRarity;
class TCardFilterText;
class TCardFilterTitle;
class TEZTexturePanel;
class TGlyphButton;
class TUiContext;

class TfrCustomFilter : public QWidget {
    Q_OBJECT
  public:
    explicit TfrCustomFilter(TUiContext &context, QWidget *parent = nullptr);
    ~TfrCustomFilter() override;

    // ApplyLanguage, ApplyColors, then LoadFromSettings.
    virtual void Initialize();
    // Sets every control from the current members, without writing or notifying.
    virtual void LoadFromSettings() {}
    // The panel that fills this widget and carries every control.
    virtual QWidget *MainPanel() const = 0;
    // The host window was resized.
    virtual void Resized() {}
    // Captions, hints and accessible names in the interface language.
    virtual void ApplyLanguage() {}
    // The colours of the current theme (the client area set).
    virtual void ApplyColors();

    // Tells the host that a member changed.
    void NotifyChanged();
    // True while the panel sets its own controls: their change events then neither write to
    // the members nor notify.
    bool Updating() const { return m_updating > 0; }

  signals:
    void FilterChanged();

  protected:
    // Sets the updating flag for its lifetime.
    class TUpdating {
      public:
        explicit TUpdating(TfrCustomFilter &panel) : m_panel(panel) { ++m_panel.m_updating; }
        ~TUpdating() { --m_panel.m_updating; }
        TUpdating(const TUpdating &) = delete;
        TUpdating &operator=(const TUpdating &) = delete;

      private:
        TfrCustomFilter &m_panel;
    };

    TUiContext &Context() const { return m_context; }
    QString QMsg(int n) const;
    int Language() const;

    // Creates the textured panel that fills this widget; the panels call it once, first.
    TEZTexturePanel *CreateMainPanel(const char *name);
    // A caption label on the main panel's surface (its text casts the panel's shadow).
    QLabel *NewLabel(QWidget *parent, const char *name);
    // A picture button with the glyph cache's raised and pressed pictures. A checkable
    // button shows its pressed picture while checked.
    TGlyphButton *NewGlyphButton(QWidget *parent, const char *name, std::string_view up,
                                 std::string_view down, bool checkable);
    // Checks or unchecks a button without its change events.
    static void SetOn(QAbstractButton *button, bool on);
    // The hint of a control and, for a picture-only control, its accessible name.
    static void SetHint(QWidget *control, const QString &hint, bool nameToo);

    // The controls ApplyColors gives the client area colours besides the main panel:
    // labels take the label colour, text buttons the button colour, check boxes the label
    // colour on a transparent background, trees the grid colours.
    std::vector<QWidget *> m_colored;

  private:
    // The control groups that several panels share build their controls as the panel would.
    friend class TTitleSearch;
    friend class TTextSearches;

    TUiContext &m_context;
    TEZTexturePanel *m_main = nullptr;
    int m_updating = 0;
};

// One attribute row of a panel: a label, an operator list and a number field, editing a
// TCardFilterAttribute. The list offers the operators 0 to 4 (" = X" only when asked), each
// entry carrying its operator number; the number field shows only for " =", " >=" and
// " <=". Every change writes the member and notifies.
class TAttributeRow {
  public:
    // The label is the panel's (NewLabel); the list and the field go on parent.
    TAttributeRow(TfrCustomFilter &owner, QWidget *parent, TCardFilterAttribute &filter,
                  QLabel *label, bool withIsX, int maxValue, const char *name);

    QLabel *Label;
    QComboBox *Operators;
    QSpinBox *Value;

    // Selects the member's operator (the empty entry when not offered) and shows its value.
    void Load();
    void ApplyLanguage(const QString &caption);

  private:
    void ShowValueField();

    TfrCustomFilter &m_owner;
    TCardFilterAttribute &m_filter;
};

// The texts of the operator lists, for operators 0 to 4 (with their leading spaces).
QString AttributeOperatorText(int op);

// The title search of a panel: the title field with its "from the start" and "anywhere"
// switches, and the number field. Title and number exclude each other: typing in one
// clears the other. Every change writes the members and notifies; the panel lays the
// controls out.
class TTitleSearch {
  public:
    TTitleSearch(TfrCustomFilter &owner, QWidget *parent, TCardFilterTitle &title,
                 TCardFilterNumber &number);

    QLabel *TitleLabel;
    QLineEdit *TitleEdit;
    TGlyphButton *StartSwitch;
    TGlyphButton *AnywhereSwitch;
    QLabel *NumberLabel;
    QLineEdit *NumberEdit;

    // Sets the fields and the switches from the members (the panel holds its updating flag).
    void Load();
    // Presses the switch of the member's position.
    void ShowSwitches();
    void ApplyLanguage();

  private:
    void TitleEdited(const QString &text);
    void NumberEdited(const QString &text);
    void SetPosition(uint8_t position);

    TfrCustomFilter &m_owner;
    TCardFilterTitle &m_title;
    TCardFilterNumber &m_number;
};

// The text searches of a panel (a label and a field per text filter), then the rarity list
// and the owned quantity row. Every change writes the members and notifies.
class TTextSearches {
  public:
    struct TText {
        int Message;             // caption
        TCardFilterText *Filter; // the member the field edits
        const char *Name;        // object names "LA" + Name and "ED" + Name
    };
    // rarities: the rarity ordinals the list offers, in list order (the empty entry first).
    TTextSearches(TfrCustomFilter &owner, QWidget *parent, std::span<const TText> texts,
                  std::span<const int> rarities, TCardFilterRarity &rarity,
                  TCardFilterAttribute &owned);
    ~TTextSearches();

    // Puts the rows into grid from row on, a label in column 0 and its controls from
    // column 1; row ends after the last.
    void AddToGrid(QGridLayout &grid, int &row) const;
    // Sets every control from the members (the panel holds its updating flag).
    void Load();
    void ApplyLanguage();

  private:
    struct TTextRow {
        int Message;
        TCardFilterText *Filter;
        QLabel *Label;
        QLineEdit *Edit;
    };

    TfrCustomFilter &m_owner;
    std::vector<std::unique_ptr<TTextRow>> m_texts;
    TCardFilterRarity &m_rarity;
    QLabel *m_laRarity;
    QComboBox *m_cbRarity;
    QLabel *m_laOwned;
    std::unique_ptr<TAttributeRow> m_owned;
};
