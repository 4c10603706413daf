// The quick-add search: titles as the title filter folds them, collector codes and numbers,
// the cards that start with the text first, a limit.
#include "../TestCards.h"

#include "uCardClasses.h"
#include "uCardSearch.h"

#include <gtest/gtest.h>

namespace {

class CardSearchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Add("Abel Harrow", 1);
        Add("P\xE8re \xC9loi", 2); // the card list's Windows-1252
        Add("Harrow's Lantern", 3);
        Add("Lantern", 12);
        m_story = testcards::MakeCard([](TCardInfoItem &c) {
            c.Title = "Sunken Abbey";
            c.Number = 40;
            c.CardType = TCardType::ctStory;
        });
        m_stories.Add(m_story.get());
    }
    void Add(const char *title, int number) {
        m_cards.push_back(testcards::MakeCard([&](TCardInfoItem &c) {
            c.Title = title;
            c.Number = number;
        }));
        m_deck.Add(m_cards.back().get());
    }
    std::vector<std::string> Titles(std::string_view typed, size_t limit = 10) {
        std::vector<std::string> titles;
        for (const TCardInfoItem *card :
             FindCardsByTitleOrNumber(typed, {&m_deck, &m_stories}, limit))
            titles.push_back(card->Title);
        return titles;
    }

    std::vector<std::unique_ptr<TCardInfoItem>> m_cards;
    std::unique_ptr<TCardInfoItem> m_story;
    TCardList m_deck, m_stories;
};

TEST_F(CardSearchTest, TitlesAndNumbersFoldedWithTheTitleStartsFirst) {
    using V = std::vector<std::string>;
    const struct {
        const char *Typed;
        V Expected;
    } cases[] = {
        {"harrow", V{"Harrow's Lantern", "Abel Harrow"}}, // start of title before anywhere
        {"  LANTERN ", V{"Lantern", "Harrow's Lantern"}}, // case and spaces ignored
        {"pere eloi", V{"P\xE8re \xC9loi"}},              // accents ignored both ways
        {"P\xC8RE", V{"P\xE8re \xC9loi"}},
        {"ab", V{"Abel Harrow", "Sunken Abbey"}}, // stories are searched too
        {"C12", V{"Lantern"}},                    // the collector number
        {"c1", V{"Abel Harrow", "Lantern"}},      // C1 and C12
        {"", V{}},
        {"   ", V{}},
        {"zzz", V{}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Titles(c.Typed), c.Expected) << c.Typed;
}

TEST_F(CardSearchTest, TheLimitKeepsTheBestMatches) {
    EXPECT_EQ(Titles("harrow", 1), std::vector<std::string>{"Harrow's Lantern"});
    EXPECT_TRUE(Titles("harrow", 0).empty());
}

} // namespace
