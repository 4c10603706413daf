// The printed deck list as a list of lines: one line per section title, spacer, domain kind,
// story and draw-deck card, with continuation marks where a page ends and the total at the
// end. The report drives its detail band with one line per record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TDeckList;

namespace TPrintLineKind {
enum : uint8_t {
    plSectionTitle = 0, // the caption in the section-title label
    plSpacer = 1,       // nothing, not even the left and right frame rules
    plDomainKind = 2,   // the caption (the domain kind's name) in the card-title label
    plStory = 3,        // a story of the deck (Index into Stories)
    plDeckCard = 4,     // a draw-deck line (Index into Deck)
    plContinuation = 5, // ".../..." at the right: the deck goes on on the next page
    plTotal = 6,        // "TOTAL" and the sum of the draw deck's quantities
};
} // namespace TPrintLineKind

struct TPrintLineItem {
    uint8_t Kind = TPrintLineKind::plSpacer;
    int32_t Index = -1; // position in Stories (kind 3) or Deck (kind 4); -1 otherwise
    std::string Caption;
    bool BottomLine = false; // a rule under the line
    bool TopLine = false;    // a rule over the line
};

class TPrintLineList {
  public:
    int32_t Count() const { return static_cast<int32_t>(m_items.size()); }
    // Throws EAppError "List index out of bounds (i)" outside 0..Count-1.
    const TPrintLineItem &Items(int32_t index) const;
    void Add(TPrintLineItem item) { m_items.push_back(std::move(item)); }
    void Clear() { m_items.clear(); }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

  private:
    std::vector<TPrintLineItem> m_items;
};

// Deck lines on the first page (after the domain and story sections, which count against it)
// and on every further page.
constexpr int PrintFirstPageLines = 42;
constexpr int PrintPageLines = 43;

// Rebuilds lines from the deck: the domain section (when a domain kind is chosen), the story
// section (when there are stories), then, when the draw deck is not empty, the "Deck" title,
// the card lines with a continuation line each time a page is full, and the total line.
// Section titles are messages 66 and 67 in language.
void BuildPrintLines(const TDeckList &deck, int language, TPrintLineList &lines);

// The sum of the draw deck's quantities (the total line's number), wide enough for any deck file.
int64_t PrintTotalQuantity(const TDeckList &deck);
