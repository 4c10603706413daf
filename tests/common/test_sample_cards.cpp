// The sample card list generator (tools/make-sample-data): the list reads back through the
// real card list loader and covers the whole game vocabulary, deterministically; the card
// pictures and image packs of the sample installation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../TestSupport.h"
#include "SampleCards.h"
#include "SampleInstallation.h"
#include "SamplePictures.h"
#include "WordLists.h"
#include "uAppMethods.h"
#include "uCardClasses.h"
#include "uCardConstants.h"
#include "uImagePackBuilder.h"
#include "uImagePackClasses.h"
#include "uPackPictureMethods.h"

namespace {

// Builds the sample list bytes and reads them through LoadCardListData, the loader used for a real
// card list, so the tests check the list as parsed rather than the generator's own records.
std::unique_ptr<TCardDatabase> Load(const TSampleOptions &options) {
    auto db = std::make_unique<TCardDatabase>();
    db->LoadCardListData(BuildSampleCardListData(options));
    return db;
}

// The default sample list, loaded once for the whole file.
const TCardDatabase &Sample() {
    // Function-local static: built on the first call and then shared by every test that calls
    // Sample(), so tests only read it.
    static const std::unique_ptr<TCardDatabase> db = Load(TSampleOptions{});
    return *db;
}

// IndexOfID gives a negative index for an unknown ID, turned into null so callers can assert on it
// with the ID in the message.
const TCardInfoItem *FindID(const TCardDatabase &db, const std::string &id) {
    int i = db.AllCards.IndexOfID(id);
    return i < 0 ? nullptr : db.AllCards[i];
}

// Every markup tag word found between brackets in a text.
void CollectTags(const std::string &text, std::set<int> &tags) {
    // Each search restarts one past the last '[', and an unmatched '[' ends the scan. For "[A] x
    // [B]" the indexes of "A" and "B" are added. Whatever MarkupTagIndex gives for a word that is
    // not a tag is added as well, which is how a stray bracketed word shows up in the coverage
    // check.
    for (size_t open = text.find('['); open != std::string::npos; open = text.find('[', open + 1)) {
        size_t close = text.find(']', open);
        if (close == std::string::npos)
            break;
        tags.insert(MarkupTagIndex(std::string_view(text).substr(open + 1, close - open - 1)));
    }
}

// One set per vocabulary dimension, each holding every index seen on any card.
struct TCoverage {
    std::set<int> Extensions, Factions, Types, Rarities, Subtypes, Keywords, Abilities, Tags;
};

TCoverage CoverageOf(const TCardDatabase &db) {
    TCoverage c;
    for (const TCardInfoItem *card : db.AllCards) {
        c.Extensions.insert(card->Extension);
        c.Factions.insert(card->Faction);
        c.Types.insert(card->CardType);
        c.Rarities.insert(card->Rarity);
        // Bit 0 is skipped, matching the ranges from 1 that ExpectFullCoverage expects for these
        // dimensions.
        for (int i = 1; i < SubtypeCount; ++i)
            if (card->Subtypes.test(static_cast<size_t>(i)))
                c.Subtypes.insert(i);
        for (int i = 1; i < KeywordCount; ++i)
            if (card->Keywords.test(static_cast<size_t>(i)))
                c.Keywords.insert(i);
        for (int i = 1; i < AbilityCount; ++i)
            if (card->Abilities.test(static_cast<size_t>(i)))
                c.Abilities.insert(i);
        // Tags are gathered from game text, erratum and flavour text alike.
        CollectTags(card->GameText, c.Tags);
        CollectTags(card->Erratum, c.Tags);
        CollectTags(card->FlavorText, c.Tags);
    }
    return c;
}

// Inclusive at both ends: Range(1, 3) is {1, 2, 3}; from greater than to gives an empty set.
std::set<int> Range(int from, int to) {
    std::set<int> s;
    for (int i = from; i <= to; ++i)
        s.insert(i);
    return s;
}

// Set equality requires every index of a range and rejects any index outside it; extensions and
// factions start at 0, the other dimensions at 1.
void ExpectFullCoverage(const TCardDatabase &db) {
    TCoverage c = CoverageOf(db);
    EXPECT_EQ(c.Extensions, Range(0, ExtensionCount - 1));
    EXPECT_EQ(c.Factions, Range(0, FactionCount - 1));
    EXPECT_EQ(c.Types, Range(1, CardTypeCount - 1));
    EXPECT_EQ(c.Rarities, Range(1, RarityCount - 1));
    EXPECT_EQ(c.Subtypes, Range(1, SubtypeCount - 1));
    EXPECT_EQ(c.Keywords, Range(1, KeywordCount - 1));
    EXPECT_EQ(c.Abilities, Range(1, AbilityCount - 1));
    // Every tag, and no bracketed word that is not a tag.
    EXPECT_EQ(c.Tags, Range(1, MarkupTagCount - 1));
}

} // namespace

// Each generated line is parsed on its own and must give the ID, extension and number of the
// generator's record at the same position; the loaded list must then hold the default count, so no
// line was dropped.
TEST(SampleCards, EveryLineParsesWithTheCardListReader) {
    auto cards = GenerateSampleCards(TSampleOptions{});
    auto lines = SampleCardLines(cards);
    ASSERT_EQ(lines.size(), static_cast<size_t>(SampleDefaultCardCount));
    for (size_t i = 0; i < lines.size(); ++i) {
        TCardInfoItem card;
        ASSERT_NO_THROW(card.ParseLine(lines[i])) << "line " << i << ": " << lines[i];
        EXPECT_EQ(card.ID, cards[i].ID);
        EXPECT_EQ(card.Extension, cards[i].Extension);
        EXPECT_EQ(card.Number, cards[i].Number);
    }
    EXPECT_EQ(Sample().AllCards.Count(), SampleDefaultCardCount);
}

TEST(SampleCards, EverySubtypeKeywordAndAbilityTokenIsKnown) {
    std::vector<std::string> messages;
    // The sink collects every message of the load by reference into the local vector.
    SetDiagnosticSink([&messages](std::string_view m) { messages.emplace_back(m); });
    auto db = Load({SampleMinCardCount, 3});
    // Cleared before the checks, so that no later code writes into this vector once it is gone.
    SetDiagnosticSink(nullptr);
    // The load traces only its final count: no rejected line, no unknown token.
    ASSERT_EQ(messages.size(), 1u) << (messages.empty() ? std::string() : messages.back());
    EXPECT_EQ(messages[0], "Read card count = " + std::to_string(SampleMinCardCount));
}

TEST(SampleCards, CoversTheWholeVocabulary) {
    ExpectFullCoverage(Sample());
}

// Several seeds at the smallest size, so full coverage does not hang on one lucky seed.
TEST(SampleCards, SmallestListsStillCoverTheVocabulary) {
    for (uint64_t seed : {1ull, 2ull, 77ull}) {
        SCOPED_TRACE(seed);
        auto db = Load({SampleMinCardCount, seed});
        EXPECT_EQ(db->AllCards.Count(), SampleMinCardCount);
        ExpectFullCoverage(*db);
    }
}

TEST(SampleCards, StoryPresetCardsExistAsStories) {
    struct TPreset {
        const char *Prefix;
        int First;
        int Count;
    };
    // Each preset is a prefix and a run of numbers: {"EEF", 241, 10} checks EEF241 to EEF250, each
    // of which must exist as a story card.
    const TPreset presets[] = {{"1F", 1, 10},    {"3F", 1, 10},    {"EEF", 241, 10}, {"EPS", 1, 10},
                               {"CSF", 156, 10}, {"SOAF", 51, 10}, {"AARLF", 1, 12}};
    for (const auto &p : presets)
        for (int n = p.First; n < p.First + p.Count; ++n) {
            std::string id = p.Prefix + std::to_string(n);
            const TCardInfoItem *card = FindID(Sample(), id);
            ASSERT_NE(card, nullptr) << id;
            EXPECT_EQ(card->CardType, TCardType::ctStory) << id;
        }
}

TEST(SampleCards, DomainKindCardsExistAsDomains) {
    // Kind 0 is skipped; every default domain ID of each other kind must be a domain card.
    for (int kind = 1; kind < DomainKindCount; ++kind)
        for (const char *id : DomainKindTable[kind].DefaultDomainIDs) {
            const TCardInfoItem *card = FindID(Sample(), id);
            ASSERT_NE(card, nullptr) << id;
            EXPECT_EQ(card->CardType, TCardType::ctDomain) << id;
        }
}

TEST(SampleCards, CopyLimitExceptionsExistAsDeckCards) {
    // These fixed IDs must be present and be deck cards.
    for (const char *id : {"5U129", "5U132", "AMMF16"}) {
        const TCardInfoItem *card = FindID(Sample(), id);
        ASSERT_NE(card, nullptr) << id;
        EXPECT_TRUE(card->IsDeckCard()) << id;
    }
}

// insert(...).second is false on a repeat, so any duplicate ID, collector code, picture path or
// sort key fails; numbers must lie in 1 to 4095.
TEST(SampleCards, KeysAndPicturePathsAreUnique) {
    std::set<std::string> ids, codes, paths;
    std::set<int32_t> keys;
    for (const TCardInfoItem *card : Sample().AllCards) {
        EXPECT_TRUE(ids.insert(card->ID).second) << card->ID;
        EXPECT_TRUE(codes.insert(card->CollectorCode).second) << card->CollectorCode;
        EXPECT_TRUE(paths.insert(card->ImagePath()).second) << card->ImagePath();
        EXPECT_TRUE(keys.insert(card->SortKey()).second) << card->ID;
        EXPECT_GT(card->Number, 0);
        EXPECT_LT(card->Number, 4096);
    }
}

TEST(SampleCards, HoldsTheSpecialCasesOfTheFormat) {
    std::map<std::string, int> seen;
    // Adding 0 still creates the entry, so a case that no card shows stays in the map with 0 and
    // fails the check below.
    auto count = [&seen](const char *what, bool yes) { seen[what] += yes ? 1 : 0; };
    for (const TCardInfoItem *c : Sample().AllCards) {
        count("unique", c->IsUnique());
        count("non-unique", c->Uniqueness == TUniqueness::unNonUnique);
        count("X cost", c->CostText == "X" && c->Cost == -1);
        count("numeric cost", c->Cost >= 0);
        count("non-numeric skill", !c->SkillText.empty() && c->Skill == -1);
        count("restricted", c->Restricted && c->TournamentLegal);
        count("banned", !c->TournamentLegal && !c->Restricted);
        count("premium 1", c->PremiumLevel == 1);
        count("premium 2", c->PremiumLevel == 2);
        count("arkham", c->Arkham);
        count("errata", !c->Erratum.empty());
        count("steadfast", c->SteadfastCount > 0);
        count("two subtypes", c->Subtypes.count() == 2);
        count("transient", c->ResourceKind == 1);
        count("zoog resource", c->ResourceKind == 2);
        count("asterisk title", c->Title.find('"') != std::string::npos);
        count("asterisk subtitle", c->Subtitle.find('"') != std::string::npos);
        count("accented title", FoldForSearch(c->Title) != AsciiUpperCase(c->Title));
        count("title Ab", c->Title.rfind("Ab", 0) == 0);
        // The literal is split so that the hex escape ends before the 'b', which would otherwise
        // be read as part of the escape.
        count("title \xC2"
              "b",
              c->Title.rfind("\xC2"
                             "b",
                             0) == 0);
        count("story boost", c->CardType == TCardType::ctStory && !c->StoryIcons.empty() &&
                                 c->GameText.find("[STORYBOOST]") != std::string::npos);
        count("story abilities", c->CardType == TCardType::ctStory && c->Abilities.any());
        // A three-character number text with '0' in the middle, such as "007".
        count("padded number", c->NumberText.size() == 3 && c->NumberText[1] == '0');
    }
    for (const auto &[what, n] : seen)
        EXPECT_GT(n, 0) << what;
    // The story, domain and deck lists together must account for every card.
    EXPECT_TRUE(Sample().StoryAbilities.any());
    EXPECT_EQ(Sample().StoryCards.Count() + Sample().DomainCards.Count() +
                  Sample().DeckCards.Count(),
              Sample().AllCards.Count());
}

TEST(SampleCards, ReprintsShareTitleAndTitleKeyAcrossExtensions) {
    int groupsAcrossExtensions = 0;
    for (const TCardInfoItem *c : Sample().AllCards) {
        // Each group of two or more printings is visited once, from its first member.
        if (c->Reprints.size() < 2 || c->Reprints[0] != c)
            continue;
        std::set<int> extensions;
        for (const TCardInfoItem *r : c->Reprints) {
            EXPECT_EQ(r->Title, c->Title);
            EXPECT_EQ(r->TitleKey, c->TitleKey);
            EXPECT_EQ(r->GameText, c->GameText);
            extensions.insert(r->Extension);
        }
        // A set as large as the group means no two printings of it share an extension.
        EXPECT_EQ(extensions.size(), c->Reprints.size()) << c->Title;
        ++groupsAcrossExtensions;
    }
    EXPECT_GT(groupsAcrossExtensions, 100);
    // The list ends on a printing whose other printings are not in the list.
    EXPECT_NE(Sample().AllCards[Sample().AllCards.Count() - 1]->ReprintGroup, -1);
}

TEST(SampleCards, TitleKeysFollowTitles) {
    std::map<std::string, int32_t> keyOfTitle;
    std::set<int32_t> keys;
    for (const TCardInfoItem *c : Sample().AllCards) {
        // The first card of a title records its key; every later card of that title must carry the
        // same key, and each new title must bring a key no other title has used.
        auto [it, added] = keyOfTitle.emplace(c->Title, c->TitleKey);
        EXPECT_EQ(it->second, c->TitleKey) << c->Title;
        if (added) {
            EXPECT_TRUE(keys.insert(c->TitleKey).second) << c->Title;
        }
    }
}

TEST(SampleCards, SameSeedSameBytesOtherSeedOtherBytes) {
    // The same options give identical bytes; changing only the seed changes them.
    TSampleOptions a{1000, 5};
    EXPECT_EQ(BuildSampleCardListData(a), BuildSampleCardListData(a));
    TSampleOptions b{1000, 6};
    EXPECT_NE(BuildSampleCardListData(a), BuildSampleCardListData(b));
}

TEST(SampleCards, TheLargestListKeepsIdsUniqueAndNumbersInRange) {
    auto cards = GenerateSampleCards({SampleMaxCardCount, 9});
    ASSERT_EQ(cards.size(), static_cast<size_t>(SampleMaxCardCount));
    std::set<std::string> ids;
    for (const auto &c : cards) {
        EXPECT_TRUE(ids.insert(c.ID).second) << c.ID;
        // ASSERT stops at the first number out of range instead of reporting every one after it.
        ASSERT_LT(c.Number, 4096) << c.ID;
    }
}

TEST(SampleCards, RejectsSizesOutsideTheBounds) {
    // Sizes below the minimum, above the maximum or negative are all refused.
    EXPECT_THROW(GenerateSampleCards({SampleMinCardCount - 1, 1}), EAppError);
    EXPECT_THROW(GenerateSampleCards({SampleMaxCardCount + 1, 1}), EAppError);
    EXPECT_THROW(GenerateSampleCards({-5, 1}), EAppError);
}

TEST(SampleCards, EveryAbilityHasItsPhrase) {
    std::set<int> phrased;
    // Every phrase code must name a positive ability index, no two phrases may share one, and
    // together they must cover every ability from 1 up.
    for (const auto &p : Words().AbilityPhrases) {
        int a = AbilityIndex(p.Code);
        EXPECT_GT(a, 0) << p.Code;
        EXPECT_TRUE(phrased.insert(a).second) << p.Code;
    }
    EXPECT_EQ(phrased, Range(1, AbilityCount - 1));
}

// ---------------------------------------------------------------------------------------
// Pictures and image packs of the sample installation

TEST(SamplePictures, EveryCardWithAPictureIsDrawnAndPacked) {
    const testfix::TTempFolder out;
    TSampleInstallOptions options;
    options.OutDir = out.Folder();
    options.Cards = {SampleMinCardCount, 11};
    // A whole installation is written with the smallest list and seed 11, then read back from the
    // folder.
    WriteSampleInstallation(options);

    TCardDatabase db;
    db.LoadCardList(out.Folder() + "CardList.dat");
    const std::string pictures = out.Folder() + SamplePictureFolderName + "/";
    int framed = 0, unframed = 0, pictureCount = 0;
    for (int pack = 0; pack < kImagePackCount; ++pack) {
        // The cards CardsTakenForPack gives for a pack must match the pack's image count; the
        // counts summed over all packs must equal the cards with pictures.
        const std::vector<const TCardInfoItem *> cards = CardsTakenForPack(db, pack);
        TImagePack imagePack;
        imagePack.OpenPack(out.Folder() + PackFileName(pack));
        ASSERT_FALSE(imagePack.FileName().empty()) << PackFileName(pack);
        EXPECT_EQ(imagePack.ImageCount(), static_cast<int32_t>(cards.size())) << PackFileName(pack);
        pictureCount += static_cast<int>(cards.size());
        for (const TCardInfoItem *card : cards) {
            SCOPED_TRACE(card->ImagePath());
            const std::string bytes = ReadFileBytes(pictures + ImagePathOnDisk(card->ImagePath()));
            int width = 0, height = 0, expectedWidth = 0, expectedHeight = 0;
            // The JPEG size of the picture on disk must be the size SamplePictureSize gives for
            // that card.
            JpegDimensions(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size(), width,
                           height);
            SamplePictureSize(*card, expectedWidth, expectedHeight);
            EXPECT_EQ(width, expectedWidth);
            EXPECT_EQ(height, expectedHeight);
            const int32_t index = imagePack.IndexOfKey(card->SortKey());
            ASSERT_GE(index, 0);
            // A few pictures on each side of the frame limit are read back from the pack.
            const bool small = std::min(width, height) <= kImageFrameLimit;
            if ((small ? framed : unframed) < 3) {
                TRGBBitmap bitmap;
                imagePack.LoadBitmap(index, 10, 0, bitmap);
                const int frame = small ? 2 * kImageFrameWidth : 0;
                EXPECT_EQ(bitmap.Width, width + frame);
                EXPECT_EQ(bitmap.Height, height + frame);
                ++(small ? framed : unframed);
            }
        }
    }
    EXPECT_EQ(pictureCount, static_cast<int>(SampleCardsWithPictures(db).size()));
    // Exactly three of each kind means the list holds at least three pictures on each side of the
    // limit.
    EXPECT_EQ(framed, 3);
    EXPECT_EQ(unframed, 3);

    const std::string header = ReadFileBytes(out.Folder() + "header.jpg");
    TRGBBitmap banner;
    DecodeJpeg(reinterpret_cast<const uint8_t *>(header.data()), header.size(), banner);
    // The banner header must decode to 640 by 160.
    EXPECT_EQ(banner.Width, 640);
    EXPECT_EQ(banner.Height, 160);
}

TEST(SamplePictures, NoPicturesWritesNeitherPicturesNorPacks) {
    const testfix::TTempFolder out;
    TSampleInstallOptions options;
    options.OutDir = out.Folder();
    options.Cards = {SampleMinCardCount, 11};
    // With pictures off, only the card list is written: no picture folder and no pack file.
    options.Pictures = false;
    WriteSampleInstallation(options);
    EXPECT_TRUE(FileExists(out.Folder() + "CardList.dat"));
    EXPECT_FALSE(std::filesystem::exists(out.Folder() + SamplePictureFolderName));
    for (int pack = 0; pack < kImagePackCount; ++pack)
        EXPECT_FALSE(FileExists(out.Folder() + PackFileName(pack))) << PackFileName(pack);
}

TEST(SamplePictures, PicturesAreDeterministicAndDifferBetweenCards) {
    const TCardDatabase &db = Sample();
    const std::vector<const TCardInfoItem *> cards = SampleCardsWithPictures(db);
    ASSERT_GE(cards.size(), 2u);
    TRGBBitmap first, again, other;
    DrawSampleCardPicture(*cards[0], first);
    DrawSampleCardPicture(*cards[0], again);
    // Drawing the same card twice must give equal bitmaps and equal JPEG bytes.
    EXPECT_TRUE(first == again);
    EXPECT_EQ(EncodeJpeg(first, SamplePictureQuality), EncodeJpeg(again, SamplePictureQuality));
    // Another card of the same size still gives another picture.
    for (size_t i = 1; i < cards.size(); ++i) {
        DrawSampleCardPicture(*cards[i], other);
        // Only a later card of the same size is compared, and only the first one found; if none
        // has that size, nothing is checked.
        if (other.Width == first.Width && other.Height == first.Height) {
            EXPECT_FALSE(first == other);
            break;
        }
    }
}

TEST(SamplePictures, AccentedLettersAreDrawnAsTheirBaseLetter) {
    struct TCase {
        const char *Text;
        const char *Base;
    };
    // Each case is one byte, drawn on white 12 by 16 bitmaps with the same arguments as its base
    // letter; the results must match pixel for pixel and must not be all white, so a glyph really
    // was drawn.
    for (const TCase &c : {TCase{"\xE9", "e"}, TCase{"\xC9", "E"}, TCase{"\xE7", "c"},
                           TCase{"\xD6", "O"}, TCase{"\xFF", "y"}, TCase{"\x9A", "s"}}) {
        TRGBBitmap drawn, base;
        drawn.SetSize(12, 16);
        drawn.Fill(255, 255, 255);
        base = drawn;
        DrawSampleText(drawn, 1, 1, c.Text, 2, 0x000000);
        DrawSampleText(base, 1, 1, c.Base, 2, 0x000000);
        EXPECT_TRUE(drawn == base) << c.Base;
        EXPECT_FALSE(drawn.Pixels == std::vector<uint8_t>(drawn.Pixels.size(), 255)) << c.Base;
    }
    // Empty text is 0 wide, and "ab" with 1 gives 11.
    EXPECT_EQ(SampleTextWidth("", 2), 0);
    EXPECT_EQ(SampleTextWidth("ab", 1), 11);
}
