// Pop-up menus drawn in the colours of the theme: every item measured 12 pixels wider and
// 2 pixels taller than the default, its caption 12 pixels from the left on one vertically
// centred line, a separator drawn as a one-pixel line across the middle of its row. The
// recent-files menu (TMRUMenu) uses the work area grid colours.
#pragma once

#include <QColor>
#include <QMenu>
#include <QProxyStyle>

#include <functional>
#include <span>
#include <string>

class TMRUController;
class TColorSet;
class TColorManager;

struct TMenuColors {
    QColor NormalBack{Qt::white}, NormalText{Qt::black};
    QColor SelectedBack{0x30, 0x60, 0xC0}, SelectedText{Qt::white};
    QColor DisabledBack{0xE8, 0xE8, 0xE8}, DisabledText{0x80, 0x80, 0x80};
};

// The menu colours of the work area grid: unselected and selected rows; disabled items on
// the header colours.
TMenuColors GridMenuColors(const TColorSet &clientArea);

class TThemedMenuStyle : public QProxyStyle {
  public:
    TThemedMenuStyle();
    TMenuColors Colors;

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
};

class TThemedMenu : public QMenu {
    Q_OBJECT
  public:
    explicit TThemedMenu(QWidget *parent = nullptr);
    ~TThemedMenu() override;
    void SetColors(const TMenuColors &colors);
    const TMenuColors &Colors() const { return m_style->Colors; }

  private:
    TThemedMenuStyle *m_style;
};

// The column menu of a grid header: the names of the offered grid columns in the interface
// language, the current one checked, opened at a screen position on the work area grid
// colours. Returns the column chosen, -1 when the menu closed without a choice.
int ChooseGridColumn(QWidget *parent, const TColorManager &colors, int language,
                     std::span<const int> columns, int current, QPoint globalPos);

// The recent-files menu: "Find a deck..." first, then, when there are recent files, a
// separator and one item per file ("&1 - name.vdk", its hint the full path). The list is
// pruned of missing files just before the menu opens.
class TMRUMenu : public TThemedMenu {
    Q_OBJECT
  public:
    explicit TMRUMenu(QWidget *parent = nullptr);
    ~TMRUMenu() override;

    // Binds the list and the two commands; rebuilds the menu.
    // The interface language of the menu's first item.
    void SetLanguage(int language) { m_language = language; }
    // The colour sets the menu takes its colours from each time it opens.
    void SetColorManager(const TColorManager *colors) { m_colors = colors; }
    void Setup(TMRUController *controller, std::function<void()> findDeck,
               std::function<void(const std::string &)> openFile);
    // Builds the items again from the list (also after a change of language).
    void Rebuild();

  private:
    const TColorManager *m_colors = nullptr;
    int m_language = 0;
    TMRUController *m_controller = nullptr;
    std::function<void()> m_findDeck;
    std::function<void(const std::string &)> m_openFile;
};
