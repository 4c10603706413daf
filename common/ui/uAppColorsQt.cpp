/*
 * Turns a colour set into widget colours. ApplyColorSet hands each control to ApplyOne, which
 * tests the control's kind in a fixed order and stops at the first match, so a textured panel or a
 * grid never falls through to the plain-panel palette. Grids take their colours from GridColors,
 * and table headers also get a style sheet built from those colours. PaintBackground paints the
 * screen border set's gradient over a whole window.
 */
#include "uAppColorsQt.h"

#include "uEzTexturePanel.h"
#include "uFlatButtons.h"
#include "uTextBridge.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTableView>

namespace {
QString Css(const QColor &c) {
    // Gives a "#rrggbb" string, the form Qt style sheets accept; alpha is dropped.
    return c.name(QColor::HexRgb);
}
} // namespace

TGridColors GridColors(const TColorSet &s) {
    // The status colours stay at TStatusColors' fixed defaults; only the six grid colours follow
    // the set.
    return {ToQColor(s.GridTitleBack()),
            ToQColor(s.GridTitleFont()),
            ToQColor(s.GridSelectedBack()),
            ToQColor(s.GridSelectedFont()),
            ToQColor(s.GridUnselectedBack()),
            ToQColor(s.GridUnselectedFont()),
            TStatusColors{}};
}

static void ApplyOne(const TColorSet &set, QWidget *w) {
    if (!w)
        return;
    const QColor top = ToQColor(set.BackTop());
    const QColor bottom = ToQColor(set.EffectiveBottom());
    const QColor text = ToQColor(set.LabelFont());
    // Each branch returns, so the order of the tests decides which kind a widget that matches
    // several is treated as.
    if (auto *panel = qobject_cast<TEZTexturePanel *>(w)) {
        TEZTextureSettings &s = panel->Settings();
        // Batches the setters, so the panel's change handler runs once at EndUpdate instead of
        // once per setting.
        s.BeginUpdate();
        s.SetGradientColor1(top);
        // The second gradient colour is the set's raw bottom colour, not EffectiveBottom as used
        // for the other panels.
        s.SetGradientColor2(ToQColor(set.BackBottom()));
        s.SetTextureType(set.GradientEnabled() ? TTextureType::ttGradient : TTextureType::ttNone);
        s.SetShadeShow(set.ShadeEnabled());
        s.SetShadeColor(ToQColor(set.Shade()));
        s.SetShadeAngle(set.ShadeAngle());
        s.SetShadeDiffusion(set.ShadeDiffusion());
        s.SetShadeHeight(set.ShadeHeight());
        panel->SetColor(top);
        panel->SetFontColor(text);
        s.EndUpdate();
        return;
    }
    if (auto *vg = qobject_cast<TVerticalGradientPanel *>(w)) {
        vg->SetFontColor(text);
        vg->SetTopColor(top);
        vg->SetBottomColor(bottom);
        return;
    }
    if (auto *label = qobject_cast<QLabel *>(w)) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, text);
        p.setColor(QPalette::Text, text);
        label->setPalette(p);
        return;
    }
    if (auto *grid = qobject_cast<QAbstractItemView *>(w)) {
        const TGridColors g = GridColors(set);
        QPalette p = grid->palette();
        // Both the active and the inactive groups are set, so a grid keeps its colours when its
        // window loses focus.
        for (auto group : {QPalette::Active, QPalette::Inactive}) {
            p.setColor(group, QPalette::Base, g.UnselectedBack);
            p.setColor(group, QPalette::AlternateBase, g.UnselectedBack);
            p.setColor(group, QPalette::Text, g.UnselectedFont);
            p.setColor(group, QPalette::Highlight, g.SelectedBack);
            p.setColor(group, QPalette::HighlightedText, g.SelectedFont);
            p.setColor(group, QPalette::Button, g.TitleBack);
            p.setColor(group, QPalette::ButtonText, g.TitleFont);
        }
        grid->setPalette(p);
        // Header sections are styled by a style sheet. The title colour darkened by factor 140
        // draws the section dividers.
        if (auto *table = qobject_cast<QTableView *>(grid)) {
            const QString css =
                QString("QHeaderView::section { background-color: %1; color: %2; "
                        "border: 0px; border-right: 1px solid %3; "
                        "border-bottom: 1px solid %3; padding: 0px 3px; }")
                    .arg(Css(g.TitleBack), Css(g.TitleFont), Css(g.TitleBack.darker(140)));
            // Headers flagged with ThemedSectionsProperty, and hidden headers, keep their current
            // look.
            for (QHeaderView *header : {table->horizontalHeader(), table->verticalHeader()})
                if (!header->property(ThemedSectionsProperty).toBool() && !header->isHidden())
                    header->setStyleSheet(css);
        }
        // Repaints the cells at once with the new palette.
        grid->viewport()->update();
        return;
    }
    if (auto *button = qobject_cast<TFlatButton *>(w)) {
        button->SetFontColor(ToQColor(set.TransSBFont()));
        return;
    }
    // Any other widget is filled with the top colour; auto-fill is needed for the palette's Window
    // colour to be painted at all.
    QPalette p = w->palette();
    p.setColor(QPalette::Window, top);
    p.setColor(QPalette::WindowText, text);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void ApplyColorSet(const TColorSet &set, std::initializer_list<QWidget *> controls) {
    ApplyColorSet(set, std::vector<QWidget *>(controls));
}

void ApplyColorSet(const TColorSet &set, const std::vector<QWidget *> &controls) {
    for (QWidget *w : controls)
        ApplyOne(set, w);
}

void PaintBackground(const TColorManager &manager, QWidget *window, QPainter &painter) {
    // Only the screen border set is used, whatever window this is.
    const TColorSet &s = manager.ScreenBorder;
    PaintVerticalGradient(painter, window->rect(), ToQColor(s.BackTop()),
                          ToQColor(s.EffectiveBottom()));
}
