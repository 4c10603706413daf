// The collection file and the trade list.
#include "uCardCollection.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "uAppLanguages.h"
#include "uAppMethods.h"
#include "uCardMethods.h"
#include "uMessageIds.h"

namespace {

int32_t PositivePart(int64_t v) {
    if (v <= 0)
        return 0;
    return static_cast<int32_t>(std::min<int64_t>(v, std::numeric_limits<int32_t>::max()));
}

// A count: decimal digits with an optional "+" sign, hexadecimal digits after "0x", or
// decimal digits with a decimal exponent ("1e5", as spreadsheets write large numbers). A
// count beyond the largest 32-bit value is that value: a file's count is never lost to 0.
// False for anything else, negative numbers included.
constexpr int64_t kMaxCount = std::numeric_limits<int32_t>::max();

bool TryParseCount(std::string_view s, int32_t &value) {
    constexpr int64_t kMax = kMaxCount;
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    if (s.empty())
        return false;
    auto digit = [](char c, int base) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (base == 16 && c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (base == 16 && c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    // Digits in a base from the start of s, saturated at kMax; the count of digits read.
    auto number = [&digit](std::string_view t, int base, int64_t &v) {
        size_t n = 0;
        v = 0;
        for (; n < t.size(); ++n) {
            const int d = digit(t[n], base);
            if (d < 0)
                break;
            v = std::min<int64_t>(v * base + d, kMaxCount);
        }
        return n;
    };
    int64_t v = 0;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        if (number(s.substr(2), 16, v) != s.size() - 2)
            return false;
    } else {
        const size_t n = number(s, 10, v);
        if (n == 0)
            return false;
        if (n < s.size()) {
            std::string_view e = s.substr(n);
            if (e.front() != 'e' && e.front() != 'E')
                return false;
            e.remove_prefix(1);
            if (!e.empty() && e.front() == '+')
                e.remove_prefix(1);
            int64_t exponent = 0;
            if (e.empty() || number(e, 10, exponent) != e.size())
                return false;
            for (int64_t k = 0; k < exponent && v > 0 && v < kMax; ++k)
                v = std::min<int64_t>(v * 10, kMax);
        }
    }
    value = static_cast<int32_t>(v);
    return true;
}

std::string TradeLine(int32_t count, const TCardInfoItem &card) {
    return std::to_string(count) + " x " + card.CollectorCode + " " + TitleText(card, true);
}

} // namespace

int32_t TCardCollectionItem::Surplus() const {
    return PositivePart(int64_t{Owned} - Target);
}
int32_t TCardCollectionItem::Missing() const {
    return PositivePart(int64_t{Target} - Owned);
}

const char *const CollectionHeaderLines[CollectionHeaderLineCount] = {
    "#",
    "# Merrask CCG/LCG collection file",
    "#",
    "# Extension sets:",
    "# AE = Arkham Edition",
    "# AP = Arkham Premium starter",
    "# UT = Unspeakable Tales",
    "# FR = Forbidden Relics",
    "# EE = Eldritch Edition (+Yithian)",
    "# MN = Masks of Nyarlathotep",
    "# EP = Eldritch Premium",
    "# FC = Forgotten Cities",
    "# ASM = Asylum - Spawn of Madness",
    "# AKD = Asylum - Kingsport Dreams",
    "# ACC = Asylum - Conspiracies of Chaos",
    "# ADD = Asylum - Dunwich Denizens",
    "# AMM = Asylum - Mountains of Madness",
    "# AAH = Asylum - Ancient Horrors",
    "# CS = LCG Core Set",
    "# ASL = Asylum - The Spawn of the Sleeper",
    "# AHS = Asylum - The Horror Beneath the Surface",
    "# AAD = Asylum - The Antediluvian Dreams",
    "# ATT = Asylum - The Terror of the Tides",
    "# ATS = Asylum - The Thing From the Shore",
    "# APY = Asylum - The Path to Y'ha-nthlei",
    "# ATH = Asylum - Twilight Horror",
    "# AMD = Asylum - In Memory of Day",
    "# ADN = Asylum - In the Dread of Night",
    "# ASK = Asylum - Search for the Silver Key",
    "# ASD = Asylum - Sleep of the Dead",
    "# AJK = Asylum - Journey to Unknown Kadath",
    "# SOA = Secrets of Arkham Expansion",
    "# YWD = Asylum - Whispers in the Dark",
    "# YME = Asylum - Murmurs of Evil",
    "# YSC = Asylum - The Spoken Covenant",
    "# YWB = Asylum - The Wailer Below",
    "# YSW = Asylum - Screams from Within",
    "# YTC = Asylum - The Cacophony",
    "# OST = The Order of the Silver Twilight Expansion",
    "# RTB = Asylum - The Twilight Beckons",
    "# RPT = Asylum - Perilous Trials",
    "# RIF = Asylum - Initiations of the Favored",
    "# RAA = Asylum - Aspirations of Ascension",
    "# RGS = Asylum - The Gleaming Spiral",
    "# RTC = Asylum - That Which Consumes",
    "# FLS = Asylum - Spawn of Madness",
    "# FLK = Asylum - Kingsport Dreams",
    "# FLC = Asylum - Conspiracies of Chaos",
    "# FLD = Asylum - Dunwich Denizens",
    "# FLM = Asylum - The Mountains of Madness",
    "# FLA = Asylum - Ancient Horrors",
    "# ARS = Asylum - The Shifting Sands",
    "# ARJ = Asylum - Curse of the Jade Emperor",
    "# ARB = Asylum - The Breathing Jungle",
    "# ARN = Asylum - Never Night",
    "# ART = Asylum - Into Tartarus",
    "# ARM = Asylum - Shadow of the Monolith",
    "# VWB = Asylum - Written and Bound",
    "# VWP = Asylum - Words of Power",
    "# VER = Asylum - Ebla Restored",
    "# VLR = Asylum - Lost Rites",
    "# VUP = Asylum - The Unspeakable Pages",
    "# VTA = Asylum - Touched by the Abyss",
    "# SOK = Seekers of Knowledge Expansion",
    "# KAG = The Key and The Gate Expansion",
    "# TIV = Terror in Venice Expansion",
    "# DOTU = Denizens of the Underworld Expansion",
    "# TSB = The Sleeper Below",
    "# FTGG = For the Greater Good",
    "# TTY = The Thousand Young",
    "# TMM = The Mark of Madness",
    "#",
    "# File format is: Card ID{tab}Owned quantity{tab}Target Quantity",
    "#",
};

std::string CollectionFileText(const TCardDatabase &database) {
    std::string text;
    for (const char *line : CollectionHeaderLines) {
        text += line;
        text += "\r\n";
    }
    for (const TCardInfoItem *card : database.AllCards) {
        text += card->CollectorCode;
        text += '\t';
        text += std::to_string(card->Collection.Owned);
        text += '\t';
        text += std::to_string(card->Collection.Target);
        text += "\r\n";
    }
    return text;
}

namespace {

// The first fields of a tab-separated line (up to three); the count of fields, all of
// them counted.
size_t FirstTabFields(std::string_view line, std::string_view (&fields)[3]) {
    size_t count = 0;
    for (size_t start = 0;; ++count) {
        const size_t tab = line.find('\t', start);
        if (count < 3)
            fields[count] = line.substr(start, tab == std::string_view::npos ? tab : tab - start);
        if (tab == std::string_view::npos)
            return count + 1;
        start = tab + 1;
    }
}

// The cards of a card list by collector code, in an open-addressing table of card list
// positions (a few bytes a card, where a map of codes to lists would take some hundred):
// each slot holds the first card of a code, Next links the further cards of the code in card
// list order, and Lines counts the lines read for a code (kept at its first card).
class TCodeIndex {
  public:
    explicit TCodeIndex(const TCardList &cards)
        : m_cards(cards), m_next(static_cast<size_t>(cards.Count()), -1),
          m_lines(static_cast<size_t>(cards.Count()), 0) {
        size_t size = 16;
        while (size < 2 * static_cast<size_t>(cards.Count()))
            size *= 2;
        m_slots.assign(size, -1);
        // Last card first, so that each code's chain ends up in card list order.
        for (int32_t i = cards.Count() - 1; i >= 0; --i) {
            int32_t &slot = Slot(cards[i]->CollectorCode);
            m_next[static_cast<size_t>(i)] = slot;
            slot = i;
        }
    }

    // The card list position of the card a line of this code goes to; -1 for no card.
    int32_t TakeLine(std::string_view code) {
        const int32_t first = Slot(code);
        if (first < 0)
            return -1;
        int32_t card = first;
        for (uint32_t k = m_lines[static_cast<size_t>(first)]++; k > 0; --k) {
            const int32_t next = m_next[static_cast<size_t>(card)];
            if (next < 0)
                break;
            card = next;
        }
        return card;
    }

  private:
    // The slot of a code: the one holding its first card, or the empty one where it would go.
    int32_t &Slot(std::string_view code) {
        const size_t mask = m_slots.size() - 1;
        for (size_t s = std::hash<std::string_view>{}(code)&mask;; s = (s + 1) & mask) {
            int32_t &slot = m_slots[s];
            if (slot < 0 || std::string_view(m_cards[slot]->CollectorCode) == code)
                return slot;
        }
    }

    const TCardList &m_cards;
    std::vector<int32_t> m_slots;
    std::vector<int32_t> m_next;
    std::vector<uint32_t> m_lines;
};

} // namespace

void ReadCollectionText(std::string_view text, TCardDatabase &database) {
    // A text of another encoding, or no text at all, is not a collection file: reading it
    // as one would find nothing, and the zeros would then replace the user's counts.
    if (text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF")
        throw EAppError("The collection file is not a Windows-1252 text (UTF-16)");
    if (text.find('\0') != std::string_view::npos)
        throw EAppError("The collection file is not a text (it holds NUL bytes)");

    // Cards that share a collector code (two extensions with the same code) each write a
    // line of their own; the k-th line of a code goes to the k-th card of that code in card
    // list order, and any further line to the last card of the code. With unique codes
    // this is the plain "the line's card" rule.
    TCodeIndex codes(database.AllCards);

    // The counts are taken only once the whole file is known to be a collection file: until
    // then they wait beside the cards, by card list position (Owned < 0: no line yet).
    std::vector<TCardCollectionItem> counts(static_cast<size_t>(database.AllCards.Count()),
                                            TCardCollectionItem{-1, 0});
    bool found = false;
    bool content = false; // a line that is neither empty nor a comment
    std::string_view line;
    for (TTextLineReader lines(SkipByteOrderMark(text)); lines.Next(line);) {
        if (line.empty() || line.front() == ';')
            continue;
        const std::string_view trimmed = Trim(line);
        if (!trimmed.empty() && trimmed.front() != '#')
            content = true;
        std::string_view fields[3];
        const size_t fieldCount = FirstTabFields(line, fields);
        if (fieldCount < 2)
            continue;
        int32_t owned = 0;
        if (!TryParseCount(fields[1], owned))
            continue;
        int32_t target = owned;
        if (fieldCount > 2 && !TryParseCount(fields[2], target))
            target = owned;
        const int32_t index = codes.TakeLine(fields[0]);
        if (index < 0)
            continue;
        counts[static_cast<size_t>(index)] = {owned, target};
        found = true;
    }
    if (content && !found)
        throw EAppError("The collection file holds no line of a card of the card list");
    for (int32_t i = 0; i < database.AllCards.Count(); ++i) {
        const TCardCollectionItem &c = counts[static_cast<size_t>(i)];
        if (c.Owned >= 0)
            database.AllCards[i]->Collection = c;
    }
}

void TCardDatabase::LoadCollection(const std::string &path) {
    ReadCollectionText(ReadFileBytes(path, MaxCollectionFileSize), *this);
}

void TCardDatabase::SaveCollection(const std::string &path) {
    WriteFileAtomic(path, CollectionFileText(*this));
}

std::vector<std::string> TradeListLines(const TCardDatabase &database, int language) {
    std::vector<std::string> lines;
    lines.push_back(Msg(TMsg::msgCardsIHave, language));
    for (const TCardInfoItem *card : database.AllCards)
        if (int32_t n = card->Collection.Surplus(); n > 0)
            lines.push_back(TradeLine(n, *card));
    lines.emplace_back();
    lines.push_back(Msg(TMsg::msgCardsIWant, language));
    for (const TCardInfoItem *card : database.AllCards)
        if (int32_t n = card->Collection.Missing(); n > 0)
            lines.push_back(TradeLine(n, *card));
    return lines;
}

std::string TradeListText(const TCardDatabase &database, int language) {
    std::string text;
    for (const std::string &line : TradeListLines(database, language)) {
        text += line;
        text += "\r\n";
    }
    return text;
}
