// The deck: its line lists, the deck file (".vdk"), the deck-level editing operations of
// the deck editor, the story presets, the default file name, and the user card status file
// (a deck file whose quantities are status codes).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "uAppMethods.h"
#include "uCardClasses.h"

class TDeckSortEngine;

// ---------------------------------------------------------------------------------------
// One line of a deck list: a card of the card database (never owned) and a quantity.

class TDeckCardItem {
  public:
    TDeckCardItem(TCardInfoItem *card, int32_t qty) : Card(card), Qty(qty) {}

    TCardInfoItem *Card;
    // Copies of a draw-deck line (1 or more); not used for story, domain and scratch-pad lines.
    int32_t Qty;
};

// ---------------------------------------------------------------------------------------
// An ordered list of deck lines. It owns its lines: deleting a line or clearing the list
// frees them. The cards the lines refer to belong to the card database.

class TDeckCardList {
  public:
    TDeckCardList() = default;
    TDeckCardList(const TDeckCardList &) = delete;
    TDeckCardList &operator=(const TDeckCardList &) = delete;

    int32_t Count() const { return static_cast<int32_t>(m_items.size()); }
    // Throws EAppError "List index out of bounds (i)" outside 0..Count-1.
    TDeckCardItem *Items(int32_t index) const;
    TDeckCardItem *operator[](int32_t index) const {
        return m_items[static_cast<size_t>(index)].get();
    }
    // Appends a line (card, qty); returns its index.
    int32_t Add(TCardInfoItem *card, int32_t qty);
    // Removes and frees the line at index (out of range: EAppError as Items).
    void Delete(int32_t index);
    void Clear();
    // Index of the first line whose card's ID equals id exactly (case-sensitive), or -1.
    int32_t IndexOfID(std::string_view id) const;

    // In-place sorts (lines equal under the order keep no particular order):
    // the deck sort order configured by the user in engine;
    void SortDeckOrder(TDeckSortEngine &engine);
    // by title without the unique mark, ascending, ignoring case;
    void SortByTitle();
    // by faction sort weight, then card number, ascending.
    void SortByFactionNumber();

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

  private:
    std::vector<std::unique_ptr<TDeckCardItem>> m_items;
};

// ---------------------------------------------------------------------------------------
// Story presets: ready-made story selections, keyed by a set index and captioned with that
// set's name.

struct TStoryPreset {
    int SetIndex;       // key of the preset: index of the set
    const char *Prefix; // story card IDs are Prefix + First ... Prefix + Last
    int First;
    int Last;
};
constexpr int StoryPresetCount = 7;
extern const TStoryPreset StoryPresets[StoryPresetCount];
// The preset of every new deck ("The Shifting Sands").
constexpr int DefaultStoryPreset = 48;

// The preset with that set index, or nullptr.
const TStoryPreset *FindStoryPreset(int setIndex);
// Caption of a preset: the name of its set.
std::string StoryPresetCaption(const TStoryPreset &preset);
// Story card IDs of a preset, in order.
std::vector<std::string> StoryPresetIDs(const TStoryPreset &preset);

// ---------------------------------------------------------------------------------------
// The database's domain, story and deck cards by ID (the first card of each ID in list
// order), built once for reading many deck files in a row, so that the reader does not
// index the lists again for every file. Valid while the database keeps its cards.

class TDeckCardIndex {
  public:
    explicit TDeckCardIndex(TCardDatabase &database);
    using TMap = std::unordered_map<std::string, TCardInfoItem *>;
    const TMap &Domains() const { return m_domains; }
    const TMap &Stories() const { return m_stories; }
    const TMap &Deck() const { return m_deck; }

  private:
    TMap m_domains, m_stories, m_deck;
};

// ---------------------------------------------------------------------------------------
// The deck.

// The largest file read as a deck file (deck finder, user card status, deck commands): a
// deck of a thousand lines takes some tens of kilobytes; anything larger is refused unread.
constexpr uint64_t MaxDeckFileSize = uint64_t{16} << 20;

// The bytes of a deck file, or EAppError with what is wrong with it in language: missing,
// not a regular file, unreadable (with the system's reason), or larger than MaxDeckFileSize.
std::string ReadDeckFileBytes(const std::string &path, int language);
// The message of one of those problems, in language.
std::string DeckFileReadErrorText(const EFileReadError &error, int language);

class TDeckList {
  public:
    // An empty deck, as after Clear. mainDeck is fixed for the life of the deck: the main
    // deck keeps every card's DeckSelection equal to the card's use in the deck.
    explicit TDeckList(bool mainDeck = false);
    // Clears the deck (which resets DeckSelection for a main deck), then frees the lists.
    ~TDeckList();
    TDeckList(const TDeckList &) = delete;
    TDeckList &operator=(const TDeckList &) = delete;

    std::string EventName;
    std::string PlayerName;
    std::string DeckTitle;
    // Only the day is kept: the files store "yyyymmdd" and nothing shows a time of day.
    TDate EventDate;
    std::string Team;
    std::string Author;
    std::string Email;
    std::string WebSite;
    std::string DeckFormat;
    std::string PlayerID;
    uint8_t DomainsType = 0; // domain kind 0-7; 0 = none chosen
    TDeckCardList Domains;
    TDeckCardList Stories;
    TDeckCardList Deck;
    std::vector<std::string> Notes;
    TDeckCardList ScratchPad;
    std::string FileName; // file last loaded or saved; empty for a new deck
    const bool MainDeck;

    // Resets DeckSelection of the deck's draw-deck and story cards (main deck), empties the
    // ten texts, sets EventDate to today, DomainsType to 0, and empties every list and
    // FileName.
    void Clear();

    // Reads a deck file into this deck: Clear, FileName = path, then the sections. Throws
    // EAppError with a message in language (0 French, 1 English): the file is missing, not
    // a regular file, cannot be read (with the system's reason), is larger than
    // MaxDeckFileSize, is empty, is no deck file (a UTF-16 mark, no section of a deck
    // file), or breaks a rule of the sections (the first one broken), leaving the deck
    // partly filled. index: the database's cards by ID, when the caller keeps one.
    void LoadFromFile(const std::string &path, TCardDatabase &database, int language,
                      const TDeckCardIndex *index = nullptr);
    // The same from the bytes of a deck file (FileName = path).
    void LoadFromText(std::string_view bytes, TCardDatabase &database, int language,
                      const std::string &path = std::string(),
                      const TDeckCardIndex *index = nullptr);
    // The bytes SaveToFile writes.
    std::string FileText() const;
    // Writes the deck file atomically, then sets FileName. On failure throws EAppError,
    // and the previous file and FileName stay as they were.
    void SaveToFile(const std::string &path);

    // Default file name (no folder, no extension) from a template such as
    // "[DATE] - [EVENT] - [PLAYER] ([TITLE])"; "*" when the template or the result is empty.
    std::string MakeFileName(std::string_view nameTemplate) const;

    // Editing operations of the deck editor (the editor marks the deck modified).
    // Sets the draw-deck quantity of the card (appending a line when it has none).
    void SetDeckQty(TCardInfoItem *card, int32_t qty);
    // Deletes the card's draw-deck line, if any.
    void RemoveFromDeck(TCardInfoItem *card);
    // Appends a story line unless the card is already a story of the deck.
    void AddStory(TCardInfoItem *card);
    // Deletes the card's story line, if any.
    void RemoveStory(TCardInfoItem *card);
    // Empties the stories.
    void ClearStories();
    // Replaces the stories by those of the preset with that set index that exist among the
    // database's story cards, in preset order. An unknown key only empties the stories.
    void ApplyStoryPreset(int setIndex, TCardDatabase &database);
    // Sets DomainsType, then refills Domains with the kind's default domain cards.
    void SetDomainsType(int kind, TCardDatabase &database);
    // Empties Domains and adds the default domain cards of DomainsType found among the
    // database's domain cards, in table order (none for kind 0).
    void FillDefaultDomains(TCardDatabase &database);
    // Appends a scratch-pad line unless the card is already on the scratch pad.
    void AddToScratchPad(TCardInfoItem *card);
    // Deletes the card's scratch-pad line, if any.
    void RemoveFromScratchPad(TCardInfoItem *card);

  private:
    void SetSelection(TCardInfoItem *card, int32_t value) const;
};

// ---------------------------------------------------------------------------------------
// The user card status file ("UserCardStatus.vdk"): a deck file whose draw-deck
// quantities are status codes (1 unrestricted and legal, 2 restricted, 3 banned).

// Does nothing when the file does not exist. Otherwise reads the whole file with the deck
// reader (its errors, in language, go to the caller, and nothing is applied), then applies
// the code of each draw-deck line, in file order, to the line's card.
void ApplyUserStatusFile(const std::string &path, TCardDatabase &database, int language);
