// The story browser: the story cards of the database that pass the story filters, in the
// order of the story sort engine; the pages of every browser (the grid alone, the three story
// filter panels, the four sort levels limited to the story keys). From the grid's action
// column the player adds a story card to the current deck or removes it.
#pragma once

#include "browse/uCardBrowserBase.h"

#include <array>

class TfmStories : public TCardBrowserBase {
    Q_OBJECT
  public:
    // The filter panels, in the order of their buttons.
    enum class TPanel { None = -1, General, Abilities, Sets };
    // The story grid shows the first four slots of the stories grid layout.
    static constexpr int GridSlotCount = TCardListModel::StoryGridSlotCount;

    explicit TfmStories(TUiContext &context, QWidget *parent = nullptr);
    ~TfmStories() override;

    void ShowFilterPanel(TPanel panel) { ShowPanel(int(panel)); }
    TPanel FilterPanelKind() const { return TPanel(PanelIndex()); }

    // The sort keys the key lists offer, in list order.
    static const std::array<int, 5> &ListedSortKeys();
    // The grid columns the column menu offers, in menu order.
    static const std::array<int, 7> &MenuColumns();

  protected:
    TfrCustomFilter *NewFilterPanel(int panel, QWidget *area) override;
    void ResetFilterSettings() override;
    void SelectCards(TCardList &accepted) const override;
    void SaveSortLevels() override;
    void SortCards() override;
    void SaveGridLayout() override;
    // The add button of a story outside the deck adds it; the remove button takes it out.
    void RunAction(int row, int action) override;
    // Insert, Enter, + or 1 add the story to the deck; Delete, - or 0 take it out.
    void RunKey(int row, TRowKey key, int digit) override;
};
