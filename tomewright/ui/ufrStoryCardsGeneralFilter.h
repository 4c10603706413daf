// The story browser's "General" filter panel: title (from the start or anywhere) and number,
// the game text, errata and illustrator searches, the rarity (Fixed, Promo, Story) and the
// owned quantity, over the story filters.
#pragma once

#include "ufrCustomFilter.h"

#include <array>
#include <memory>

class QLineEdit;
class TCardFilterText;
class TStoryFilters;

class TfrStoryCardsGeneralFilter : public TfrCustomFilter {
    Q_OBJECT
  public:
    TfrStoryCardsGeneralFilter(TUiContext &context, TStoryFilters &filters,
                               QWidget *parent = nullptr);
    ~TfrStoryCardsGeneralFilter() override;

    void LoadFromSettings() override;
    QWidget *MainPanel() const override;
    void ApplyLanguage() override;

    // The rarity ordinals the rarity list offers, in list order (the empty entry first).
    static const std::array<int, 4> &ListedRarities();

  private:
    struct TTextRow {
        int Message;
        TCardFilterText *Filter;
        QLabel *Label;
        QLineEdit *Edit;
    };
    void TitleEdited(const QString &text);
    void NumberEdited(const QString &text);
    void SetTitlePosition(uint8_t position);
    void ShowSwitches();

    TStoryFilters &m_filters;
    TEZTexturePanel *m_main;
    QLabel *m_laTitle, *m_laNumber;
    QLineEdit *m_edTitle, *m_edNumber;
    TGlyphButton *m_sbTitleStart, *m_sbTitleAnywhere;
    std::array<TTextRow, 3> m_texts{};
    QLabel *m_laRarity;
    QComboBox *m_cbRarity;
    QLabel *m_laOwned;
    std::unique_ptr<TAttributeRow> m_owned;
};
