// The sample decks, user card status and collection of the sample installation.
#include "SampleDecks.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

#include "SampleRandom.h"
#include "uAppMethods.h"
#include "uCardClasses.h"
#include "uCardConstants.h"
#include "uDeckClasses.h"

namespace {

// What makes a sample deck illegal for the deck check (or not).
enum class TTwist {
    None,          // a legal constructed deck
    Short,         // 40-49 cards: sealed deck only
    Banned,        // one card that is not tournament legal
    TwoRestricted, // two different restricted cards
    FourCopies,    // four copies of one title
    ElevenStories, // a story too many
    Empty,         // stories only, no draw deck
    OctgnIds,      // a legal constructed deck whose every card has an OCTGN id
};

// Extension codes that the sample conversion file (data/files/Vdk2Octgn.txt) gives neither
// an id prefix nor card entries: their cards export to OCTGN with an empty id.
const char *const CodesWithoutOctgnIds[] = {"AE", "AP", "UT", "FR", "EE", "MN", "EP", "FC"};

// Returns false only when the card's extension code equals one of the eight listed codes; each
// comparison is between the code's text and a C string. Pool uses it only for the OctgnIds twist.
bool HasOctgnId(const TCardInfoItem &c) {
    const std::string_view code = ExtensionCode(c.Extension);
    return std::none_of(std::begin(CodesWithoutOctgnIds), std::end(CodesWithoutOctgnIds),
                        [code](const char *w) { return code == w; });
}

// One fixed sample deck. Build reads every field. Cards caps the draw-deck total, and a pool that
// runs short leaves the deck smaller. A zero in Factions[1] means a single-faction deck.
struct TDeckPlan {
    const char *Folder; // sub-folder of the deck folder ("" for the folder itself)
    const char *Title;
    const char *Event;
    const char *Player;
    TDate Date;
    int DomainKind;
    int StoryPreset; // set index of a story preset
    int Factions[2]; // factions the deck draws from (besides neutral cards); 0 none
    int Cards;       // draw-deck total
    TTwist Twist;
    int ScratchPad; // scratch-pad cards
    std::vector<const char *> Notes;
};

// Windows-1252 texts are written with escapes.
const std::vector<TDeckPlan> &Plans() {
    // The table is built once, on the first call. Plans are built in this order from one shared
    // generator, so reordering, adding or removing a plan changes the contents of every later deck
    // for the same seed.
    static const std::vector<TDeckPlan> plans = {
        {"",
         "Agency Dragnet",
         "Club Night",
         "Ana\xEFs Roux",
         {2009, 3, 14},
         1,
         48,
         {TFaction::fcAgency, 0},
         52,
         TTwist::None,
         4,
         {"Mulligan for an early support.", "", "Keep the lantern for the last story."}},
        {"",
         "Campus Irregulars",
         "Club Night",
         "Tom Beck",
         {2009, 3, 14},
         2,
         0,
         {TFaction::fcMiskatonic, TFaction::fcAgency},
         50,
         TTwist::None,
         0,
         {}},
        {"",
         "Yellow Sign Tempo",
         "",
         "L\xE9"
         "a Marchand",
         {2010, 6, 2},
         5,
         4,
         {TFaction::fcHastur, 0},
         56,
         TTwist::None,
         3,
         {"First draft; needs testing."}},
        {"",
         "Dark Young Stampede",
         "Summer Open",
         "Hugo Lind",
         {2010, 7, 21},
         3,
         15,
         {TFaction::fcShubNiggurath, 0},
         60,
         TTwist::None,
         6,
         {"Round 1 win", "Round 2 loss", "Round 3 win"}},
        {"",
         "Twilight Lodge",
         "",
         "",
         {2011, 1, 9},
         4,
         28,
         {TFaction::fcSilverTwilight, 0},
         50,
         TTwist::None,
         0,
         {}},
        {"",
         "Syndicate Money",
         "Harbour League",
         "Ines Vale",
         {2011, 2, 26},
         6,
         6,
         {TFaction::fcSyndicate, 0},
         51,
         TTwist::None,
         2,
         {"Cost curve: 2-2-3-4."}},
        {"",
         "Gate and Key",
         "Harbour League",
         "Oskar N\xE6ss",
         {2011, 2, 26},
         7,
         1,
         {TFaction::fcYogSothoth, TFaction::fcMiskatonic},
         54,
         TTwist::None,
         1,
         {}},
        {"",
         "Sealed Pool",
         "Sealed Sunday",
         "Rosa Quint",
         {2011, 5, 8},
         1,
         48,
         {TFaction::fcMerrask, TFaction::fcAgency},
         42,
         TTwist::Short,
         0,
         {"Built from six boosters."}},
        {"",
         "Forbidden Engine",
         "",
         "Tom Beck",
         {2011, 9, 30},
         2,
         48,
         {TFaction::fcAgency, 0},
         50,
         TTwist::Banned,
         0,
         {"Uses a banned card on purpose."}},
        {"",
         "Double Restriction",
         "",
         "Ana\xEFs Roux",
         {2012, 1, 15},
         5,
         48,
         {TFaction::fcHastur, TFaction::fcSyndicate},
         50,
         TTwist::TwoRestricted,
         2,
         {}},
        {"",
         "Four of a Kind",
         "",
         "Hugo Lind",
         {2012, 2, 1},
         0,
         48,
         {TFaction::fcMiskatonic, 0},
         53,
         TTwist::FourCopies,
         0,
         {"Four copies of the key character:", "too many for constructed."}},
        {"",
         "Eleven Stories",
         "",
         "",
         {2012, 3, 3},
         3,
         48,
         {TFaction::fcShubNiggurath, TFaction::fcHastur},
         50,
         TTwist::ElevenStories,
         0,
         {}},
        {"",
         "Empty Shell",
         "",
         "",
         {2012, 4, 4},
         0,
         48,
         {0, 0},
         0,
         TTwist::Empty,
         5,
         {"Only the scratch pad so far."}},
        {"",
         "Neutral Ground",
         "Caf\xE9 Cup",
         "Zo\xE9 Brun",
         {2012, 6, 16},
         6,
         0,
         {TFaction::fcNeutral, 0},
         50,
         TTwist::None,
         0,
         {"All neutral \x96 no faction cards.", "",
          "\x93"
          "Quoted\x94 note with \x80 signs."}},
        {"Tournaments",
         "Agency Control",
         "Regional Championship",
         "Ana\xEFs Roux",
         {2012, 9, 22},
         1,
         48,
         {TFaction::fcAgency, TFaction::fcMiskatonic},
         55,
         TTwist::None,
         2,
         {"Top 8."}},
        {"Tournaments",
         "Hastur Burn",
         "Regional Championship",
         "Hugo Lind",
         {2012, 9, 22},
         5,
         4,
         {TFaction::fcHastur, 0},
         50,
         TTwist::None,
         0,
         {}},
        {"Tournaments",
         "Cthonian Rush",
         "Regional Championship",
         "Rosa Quint",
         {2012, 9, 22},
         4,
         15,
         {TFaction::fcShubNiggurath, TFaction::fcYogSothoth},
         58,
         TTwist::None,
         3,
         {"Lost in the final.", "", "Side: more events."}},
        {"Tournaments",
         "Lodge Draft",
         "Draft Night",
         "Ines Vale",
         {2012, 10, 5},
         4,
         28,
         {TFaction::fcSilverTwilight, TFaction::fcMerrask},
         40,
         TTwist::Short,
         0,
         {"Booster draft, 3 packs."}},
        {"Tournaments/Archive",
         "Old Merrask",
         "Winter Open",
         "Oskar N\xE6ss",
         {2008, 12, 6},
         7,
         1,
         {TFaction::fcMerrask, 0},
         50,
         TTwist::None,
         0,
         {}},
        {"Tournaments/Archive",
         "Syndicate Swarm",
         "Winter Open",
         "Zo\xE9 Brun",
         {2008, 12, 6},
         6,
         6,
         {TFaction::fcSyndicate, TFaction::fcAgency},
         52,
         TTwist::None,
         1,
         {"Rated 4/5."}},
        // Decks for the card-table programs: every story and draw-deck card has an OCTGN id.
        {"Online",
         "Online Agency",
         "Online League",
         "Tom Beck",
         {2013, 2, 9},
         1,
         15,
         {TFaction::fcAgency, TFaction::fcMiskatonic},
         50,
         TTwist::OctgnIds,
         0,
         {"Played on the card table."}},
        {"Online",
         "Online Hastur",
         "Online League",
         "L\xE9"
         "a Marchand",
         {2013, 2, 16},
         5,
         28,
         {TFaction::fcHastur, TFaction::fcSyndicate},
         52,
         TTwist::OctgnIds,
         1,
         {}},
    };
    return plans;
}

// Banned and restricted cards therefore never enter a pool. The twists add them on purpose through
// AddFirst.
bool Playable(const TCardInfoItem &c) {
    return c.TournamentLegal && !c.Restricted;
}

// The cards of the user card status file: the first playable character is restricted and
// the first playable support banned. The sample decks keep clear of both, so that the legal
// ones stay legal under the user status.
struct TStatusCards {
    // Either field stays null when the card list has no playable card of that type.
    // WriteUserStatus then writes no line for it.
    TCardInfoItem *Restricted = nullptr;
    TCardInfoItem *Banned = nullptr;
};

// Scans DeckCards in card list order and takes the first playable character and the first playable
// support. The choice is made from card list legality alone, before the user status file exists.
TStatusCards ChooseStatusCards(TCardDatabase &db) {
    auto first = [&db](uint8_t type) -> TCardInfoItem * {
        for (TCardInfoItem *c : db.DeckCards)
            if (c->CardType == type && Playable(*c))
                return c;
        return nullptr;
    };
    return {first(TCardType::ctCharacter), first(TCardType::ctSupport)};
}

// Holds references to the database, the status cards and the generator, so all three must outlive
// the builder. WriteSampleDecks keeps them as locals around the loop.
class TDeckBuilder {
  public:
    TDeckBuilder(TCardDatabase &db, const TStatusCards &status, TSampleRandom &random)
        : m_db(db), m_status(status), m_random(random) {}

    // Clears the deck, then fills the header, domains, stories and notes, then the draw deck from
    // the shuffled pool. The twist cards and the scratch pad come last. The scratch pad reads the
    // same pool, so it draws nothing extra from the generator.
    void Build(TDeckList &deck, const TDeckPlan &plan) {
        deck.Clear();
        deck.DeckTitle = plan.Title;
        deck.EventName = plan.Event;
        deck.PlayerName = plan.Player;
        deck.EventDate = plan.Date;
        if (*plan.Player) {
            const std::string who = FirstWord(plan.Player);
            deck.Author = plan.Player;
            deck.Email = who + "@example.org";
            deck.WebSite = "http://decks.example.org/" + who;
            // The id comes from the numeric value of the player's first byte: 'T' is 84, so "Tom
            // Beck" gets 1000 + 588, written as "P1588".
            deck.PlayerID = "P" + std::to_string(1000 + static_cast<int>(plan.Player[0]) * 7);
        }
        // A team is named only for decks that have an event.
        deck.Team = *plan.Event ? "Harbour Crew" : "";
        deck.DeckFormat = plan.Twist == TTwist::Short ? "Sealed" : "Constructed";
        deck.SetDomainsType(plan.DomainKind, m_db);
        deck.ApplyStoryPreset(plan.StoryPreset, m_db);
        // Only removes stories from the end. If the preset gives eleven or fewer, nothing changes.
        if (plan.Twist == TTwist::ElevenStories)
            TrimStories(deck, 11);
        for (const char *line : plan.Notes)
            deck.Notes.emplace_back(line);

        const std::vector<TCardInfoItem *> pool = Pool(plan);
        std::map<int32_t, int> titleCopies;
        int total = 0;
        // The first pool card gets four copies. Recording 4 against its title makes 3 - copies
        // negative for every card sharing that TitleKey, so the loop adds no more of it.
        if (plan.Twist == TTwist::FourCopies && !pool.empty()) {
            deck.SetDeckQty(pool.front(), 4);
            titleCopies[pool.front()->TitleKey] = 4;
            total = 4;
        }
        for (TCardInfoItem *card : pool) {
            if (total >= plan.Cards)
                break;
            // Skips the four-copy card, which is already in the deck.
            if (deck.Deck.IndexOfID(card->ID) >= 0)
                continue;
            int &copies = titleCopies[card->TitleKey];
            // Each card takes a random count, capped by the copies its title may still take and by
            // the cards still missing. With 2 copies of the title already in and 5 cards missing,
            // a draw of 3 gives min(3, 1, 5) = 1.
            const int qty = std::min({m_random.Range(1, 3), 3 - copies, plan.Cards - total});
            if (qty <= 0)
                continue;
            deck.SetDeckQty(card, qty);
            copies += qty;
            total += qty;
        }
        // AddFirst searches all of DeckCards, not the pool, so it can find the non-legal card that
        // Pool filtered out. The card is added on top of plan.Cards.
        if (plan.Twist == TTwist::Banned)
            AddFirst(deck, [](const TCardInfoItem &c) { return !c.TournamentLegal; });
        if (plan.Twist == TTwist::TwoRestricted) {
            AddFirst(deck, [](const TCardInfoItem &c) { return c.Restricted; });
            // Captures the deck by reference so the test sees the first restricted card. It then
            // picks a different one.
            AddFirst(deck, [&deck](const TCardInfoItem &c) {
                return c.Restricted && deck.Deck.IndexOfID(c.ID) < 0;
            });
        }
        // Takes cards from the end of the shuffled pool. The fill loop starts at the front, so
        // these are the cards least likely to be in the draw deck. The count is capped by the pool
        // size, which covers the Empty plan.
        for (int i = 0; i < plan.ScratchPad && i < static_cast<int>(pool.size()); ++i)
            deck.AddToScratchPad(pool[pool.size() - 1 - static_cast<size_t>(i)]);
    }

  private:
    // The first word of a name in lower-case ASCII letters, for addresses.
    static std::string FirstWord(const std::string &s) {
        // Takes the text up to the first space, or the whole string if there is none. It keeps
        // only the bytes a-z after lower-casing, so Windows-1252 accented bytes drop out: the é of
        // "Zoé" is not kept.
        std::string word;
        for (char c : AsciiLowerCase(s.substr(0, s.find(' '))))
            if (c >= 'a' && c <= 'z')
                word += c;
        return word;
    }

    // Playable deck cards of the plan's factions and neutral ones, in a shuffled order.
    std::vector<TCardInfoItem *> Pool(const TDeckPlan &plan) {
        // The status cards are excluded so that legal decks stay legal under the user status. The
        // test on Factions[1] keeps a zero entry from matching cards whose faction is 0. Because
        // || short-circuits, Chance is drawn only for neutral cards outside the plan's factions. A
        // plan whose faction is neutral takes every neutral card without a draw.
        std::vector<TCardInfoItem *> pool;
        for (TCardInfoItem *c : m_db.DeckCards) {
            if (!Playable(*c) || c == m_status.Restricted || c == m_status.Banned)
                continue;
            if (plan.Twist == TTwist::OctgnIds && !HasOctgnId(*c))
                continue;
            const bool inFaction = c->Faction == plan.Factions[0] ||
                                   (plan.Factions[1] && c->Faction == plan.Factions[1]);
            if (inFaction || (c->Faction == TFaction::fcNeutral && m_random.Chance(150)))
                pool.push_back(c);
        }
        // Before this line the pool is in DeckCards order. The shuffle decides which cards the
        // fill loop reaches first.
        m_random.Shuffle(pool);
        return pool;
    }

    // Adds one copy of the first matching card in card list order. It does nothing if no card
    // matches.
    template <class TPred> void AddFirst(TDeckList &deck, TPred pred) {
        for (TCardInfoItem *c : m_db.DeckCards)
            if (pred(*c)) {
                deck.SetDeckQty(c, 1);
                return;
            }
    }

    static void TrimStories(TDeckList &deck, int count) {
        while (deck.Stories.Count() > count)
            deck.Stories.Delete(deck.Stories.Count() - 1);
    }

    // m_status refers to the caller's TStatusCards, so that object must live as long as the
    // builder.
    TCardDatabase &m_db;
    const TStatusCards &m_status;
    TSampleRandom &m_random;
};

// Writes the status file as a deck whose quantities are status codes: 2 marks the restricted card
// and 3 the banned one. The path is plain concatenation, so folder must end with a separator.
std::string WriteUserStatus(const std::string &folder, const TStatusCards &cards) {
    TDeckList status;
    status.EventDate = TDate{2012, 1, 1};
    status.DeckTitle = "User card status";
    if (cards.Restricted)
        status.SetDeckQty(cards.Restricted, 2);
    if (cards.Banned)
        status.SetDeckQty(cards.Banned, 3);
    status.Notes = {
        "Quantities are status codes: 1 unrestricted and legal, 2 restricted, 3 banned."};
    const std::string path = folder + "UserCardStatus.vdk";
    status.SaveToFile(path);
    return path;
}

// Every card consumes one roll and one Chance draw. Range(4, 9) is drawn only for the top band and
// Range(0, 4) only when Chance fails, so the number of draws varies per card and depends on card
// order. A roll of 72 falls below 85 but not below 70 and gives 2 owned.
std::string WriteCollection(const std::string &folder, TCardDatabase &db, TSampleRandom &random) {
    for (TCardInfoItem *c : db.AllCards) {
        const int roll = random.Below(100);
        c->Collection.Owned = roll < 45   ? 0
                              : roll < 70 ? 1
                              : roll < 85 ? 2
                              : roll < 95 ? 3
                                          : random.Range(4, 9);
        // When Chance holds, the target follows ownership capped at 3. Otherwise it is drawn
        // independently of what is owned.
        c->Collection.Target =
            random.Chance(700) ? std::min(c->Collection.Owned, 3) : random.Range(0, 4);
    }
    const std::string path = folder + "Collection.txt";
    db.SaveCollection(path);
    return path;
}

} // namespace

// Reads CardList.dat from the folder, builds every planned deck, then writes the user status and
// the collection. It returns the written paths in that order, decks first. It throws EAppError
// when a deck folder cannot be created.
std::vector<std::string> WriteSampleDecks(const std::string &folder, uint64_t seed) {
    const std::string root = WithTrailingSeparator(folder);
    TCardDatabase db;
    db.LoadCardList(root + "CardList.dat");

    // Decks and collection draw from separate forked generators. Adding a deck plan shifts the
    // draws of the decks that follow it, but not the collection's draws.
    TSampleRandom random(seed ^ 0x5DEECE66Dull);
    TSampleRandom deckRandom = random.Fork(1);
    TSampleRandom collectionRandom = random.Fork(2);

    std::vector<std::string> written;
    // Chosen before the builder exists, because Pool excludes these cards.
    const TStatusCards statusCards = ChooseStatusCards(db);
    TDeckBuilder builder(db, statusCards, deckRandom);
    for (const TDeckPlan &plan : Plans()) {
        std::string dir = root + SampleDeckFolder + "/";
        if (*plan.Folder)
            dir += std::string(plan.Folder) + "/";
        std::error_code ec;
        // Existing folders are not an error. Any other failure is reported through ec and rethrown
        // as EAppError.
        std::filesystem::create_directories(dir, ec);
        if (ec)
            throw EAppError("Cannot create the folder " + dir + ": " + ec.message());
        TDeckList deck;
        builder.Build(deck, plan);
        // Decks in the deck folder itself are named by title only. Decks in sub-folders put date,
        // event and player first, so decks from one event sort together.
        const std::string name = *plan.Folder
                                     ? deck.MakeFileName("[DATE] - [EVENT] - [PLAYER] ([TITLE])")
                                     : deck.MakeFileName("[TITLE]");
        // File names hold player and event names: the file system takes them in UTF-8.
        deck.SaveToFile(dir + Cp1252ToUtf8(name) + ".vdk");
        written.push_back(deck.FileName);
    }
    written.push_back(WriteUserStatus(root, statusCards));
    written.push_back(WriteCollection(root, db, collectionRandom));
    return written;
}
