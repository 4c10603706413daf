/*
 * Draws pop-up menus in theme colours through a Fusion-based proxy style that each TThemedMenu
 * owns, and builds two menus on it: a grid header's column chooser and the recent-files menu. The
 * style's Colors field is the shared state: SetColors writes it and repaints, and the drawing
 * overrides read it on every paint. TMRUMenu refreshes those colours and prunes its controller's
 * list each time it is about to open. Rebuild recreates the items from the controller's files and
 * forwards clicks to the two commands bound in Setup.
 */
#include "widgets/uThemedMenu.h"

#include "uAppClasses.h"
#include "uAppColors.h"
#include "uAppColorsQt.h"
#include "uAppLanguages.h"
#include "uCardColumns.h"
#include "uMessageIds.h"
#include "uTextBridge.h"

#include <QPainter>
#include <QStyleOptionMenuItem>
#include <QTextDocument>

TMenuColors GridMenuColors(const TColorSet &clientArea) {
    const TGridColors g = GridColors(clientArea);
    TMenuColors c;
    c.NormalBack = g.UnselectedBack;
    c.NormalText = g.UnselectedFont;
    c.SelectedBack = g.SelectedBack;
    c.SelectedText = g.SelectedFont;
    c.DisabledBack = g.TitleBack;
    c.DisabledText = g.TitleFont;
    return c;
}

TThemedMenuStyle::TThemedMenuStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

QSize TThemedMenuStyle::sizeFromContents(ContentsType type, const QStyleOption *option,
                                         const QSize &size, const QWidget *widget) const {
    QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
    // Each menu item gets 12 more pixels of width, matching the 12-pixel left indent that
    // drawControl gives the caption, and 2 more of height; other content types keep the Fusion
    // size.
    if (type == CT_MenuItem)
        s += QSize(12, 2);
    return s;
}

void TThemedMenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                     QPainter *painter, const QWidget *widget) const {
    if (element == PE_PanelMenu || element == PE_FrameMenu) {
        painter->fillRect(option->rect, Colors.NormalBack);
        // Only the frame gets an outline; the rectangle shrinks by one pixel on the right and
        // bottom because drawRect with a one-pixel pen covers width + 1 pixels.
        if (element == PE_FrameMenu) {
            painter->setPen(Colors.NormalText);
            painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        }
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void TThemedMenuStyle::drawControl(ControlElement element, const QStyleOption *option,
                                   QPainter *painter, const QWidget *widget) const {
    if (element != CE_MenuItem) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (!item)
        return;
    const QRect r = item->rect;
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        painter->fillRect(r, Colors.NormalBack);
        // The separator is a one-pixel line at the row's vertical middle: a 9-pixel row at top 40
        // gets its line at y 44.
        painter->fillRect(QRect(r.left(), r.top() + r.height() / 2, r.width(), 1),
                          Colors.NormalText);
        return;
    }
    const bool enabled = item->state & State_Enabled;
    // Selection counts only on enabled items, so a hovered disabled item keeps the disabled
    // colours.
    const bool selected = enabled && (item->state & State_Selected);
    const QColor back =
        !enabled ? Colors.DisabledBack : (selected ? Colors.SelectedBack : Colors.NormalBack);
    const QColor text =
        !enabled ? Colors.DisabledText : (selected ? Colors.SelectedText : Colors.NormalText);
    painter->fillRect(r, back);
    painter->setPen(text);
    painter->setFont(item->font);
    QString caption = item->text;
    // The part after a tab, where a shortcut text goes, is dropped, so only the caption is drawn.
    const int tab = caption.indexOf('\t');
    if (tab >= 0)
        caption = caption.left(tab);
    // TextShowMnemonic underlines the character after an ampersand instead of printing the
    // ampersand, as in the "&1 - name" captions of the recent-files menu.
    painter->drawText(r.adjusted(12, 0, -4, 0),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
                      caption);
}

TThemedMenu::TThemedMenu(QWidget *parent) : QMenu(parent), m_style(new TThemedMenuStyle()) {
    setStyle(m_style);
    setToolTipsVisible(true);
}

TThemedMenu::~TThemedMenu() {
    setStyle(nullptr);
    delete m_style;
}

void TThemedMenu::SetColors(const TMenuColors &colors) {
    m_style->Colors = colors;
    update();
}

int ChooseGridColumn(QWidget *parent, const TColorManager &colors, int language,
                     std::span<const int> columns, int current, QPoint globalPos) {
    // The menu lives on the stack: exec blocks until it closes and returns the triggered action,
    // or null when it was dismissed.
    TThemedMenu menu(parent);
    menu.setObjectName("PMColumns");
    menu.SetColors(GridMenuColors(colors.ClientArea));
    for (int id : columns) {
        QAction *a = menu.addAction(ToQ(GridColumnName(id, language)));
        a->setCheckable(true);
        a->setChecked(current == id);
        a->setData(id);
    }
    const QAction *chosen = menu.exec(globalPos);
    return chosen ? chosen->data().toInt() : -1;
}

TMRUMenu::TMRUMenu(QWidget *parent) : TThemedMenu(parent) {
    // Colours and the file list are refreshed at every opening, so a theme change or a missing
    // file shows up the next time the menu opens.
    connect(this, &QMenu::aboutToShow, this, [this] {
        if (m_colors)
            SetColors(GridMenuColors(m_colors->ClientArea));
        if (m_controller)
            m_controller->Prune();
    });
}

TMRUMenu::~TMRUMenu() {
    // Clears the controller's OnRebuildMenu hook before this menu is destroyed; the callback given
    // to the controller in Setup captures this menu.
    if (m_controller)
        m_controller->OnRebuildMenu = nullptr;
}

void TMRUMenu::Setup(TMRUController *controller, std::function<void()> findDeck,
                     std::function<void(const std::string &)> openFile) {
    m_controller = controller;
    m_findDeck = std::move(findDeck);
    m_openFile = std::move(openFile);
    // With a controller, rebuilding goes through the callback handed to it; without one, the menu
    // is built at once and holds only the find command.
    if (m_controller)
        m_controller->Setup([this] { Rebuild(); });
    else
        Rebuild();
}

void TMRUMenu::Rebuild() {
    clear();
    QAction *find = addAction(ToQ(Msg(TMsg::msgFindDeck, m_language)));
    connect(find, &QAction::triggered, this, [this] {
        if (m_findDeck)
            m_findDeck();
    });
    if (!m_controller || m_controller->Count() == 0)
        return;
    addSeparator();
    for (int i = 0; i < m_controller->Count(); ++i) {
        // The path is copied, and the lambda below captures that copy, so each item opens the file
        // it was built for even if the controller's list changes later.
        const std::string path = m_controller->Files()[static_cast<size_t>(i)];
        // Deck paths are file-system bytes: the caption (ASCII around the file name) and the
        // hint show them as the file system names them.
        QAction *a = addAction(FileNameToQ(m_controller->MenuCaption(i)));
        // A tool tip that looks like markup is shown as rich text: such a path goes out
        // escaped so that its hint shows it as written.
        const QString hint = FileNameToQ(path);
        a->setToolTip(Qt::mightBeRichText(hint)
                          ? Qt::convertFromPlainText(hint, Qt::WhiteSpaceNoWrap)
                          : hint);
        a->setStatusTip(hint);
        connect(a, &QAction::triggered, this, [this, path] {
            if (m_openFile)
                m_openFile(path);
        });
    }
}
