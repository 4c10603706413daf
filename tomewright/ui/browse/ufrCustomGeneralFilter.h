// The base of the "General" filter panels of the card and story browsers: a grid of captions
// and rows whose first row is the title search (the title field with its "from the start" and
// "anywhere" switches, then the number field); each panel adds its own rows below it.
#pragma once

#include "browse/ufrCustomFilter.h"

#include <memory>

class QGridLayout;

class TfrCustomGeneralFilter : public TfrCustomFilter {
    Q_OBJECT
  public:
    ~TfrCustomGeneralFilter() override;

    // The title search, then the panel's own rows.
    void LoadFromSettings() override;
    QWidget *MainPanel() const override;
    void ApplyLanguage() override;

  protected:
    // The title row spans titleSpan columns of the grid after the captions; a title field
    // that stretches takes the room the row has, otherwise the row ends in free space.
    TfrCustomGeneralFilter(TUiContext &context, TCardFilterTitle &title, TCardFilterNumber &number,
                           int titleSpan, bool titleStretches, QWidget *parent);

    // The grid the panel adds its rows to, from row 1 on.
    QGridLayout &Grid() const { return *m_grid; }
    TTitleSearch &Title() const { return *m_title; }
    TEZTexturePanel *Main() const { return m_main; }
    // Sets the panel's own controls from the members (the updating flag is held).
    virtual void LoadRows() = 0;
    // Captions, hints and names of the panel's own controls (the updating flag is held).
    virtual void ApplyLanguageToRows() = 0;

  private:
    TEZTexturePanel *m_main;
    std::unique_ptr<TTitleSearch> m_title;
    QGridLayout *m_grid;
};
