/*
 * Builds the flat list of print lines for a deck and sums its draw-deck quantities.
 * BuildPrintLines adds the domain section, the story section and the draw deck in that order. It
 * counts lines against the first page so that the draw deck breaks into pages, each break marked
 * by a continuation line. TPrintLineList::Items gives bounds-checked access to the result.
 */
#include "uPrintClasses.h"

#include "uAppLanguages.h"
#include "uAppMethods.h"
#include "uCardConstants.h"
#include "uDeckClasses.h"
#include "uMessageIds.h"

const TPrintLineItem &TPrintLineList::Items(int32_t index) const {
    // Any index below 0 or at or past Count throws, including every index on an empty list.
    if (index < 0 || index >= Count())
        throw EAppError("List index out of bounds (" + std::to_string(index) + ")");
    return m_items[static_cast<size_t>(index)];
}

namespace {
// The defaults (empty caption, index -1) suit the kinds that show no caption and point into no
// list.
TPrintLineItem Line(uint8_t kind, std::string caption = std::string(), int32_t index = -1) {
    TPrintLineItem item;
    item.Kind = kind;
    item.Caption = std::move(caption);
    item.Index = index;
    return item;
}
} // namespace

void BuildPrintLines(const TDeckList &deck, int language, TPrintLineList &lines) {
    using namespace TPrintLineKind;
    lines.Clear();
    int lineCount = 0;
    // Kind 0, or any kind at or past DomainKindCount, prints no domain section, so DomainKindTable
    // is only read within its range.
    if (deck.DomainsType != 0 && deck.DomainsType < DomainKindCount) {
        TPrintLineItem title = Line(plSectionTitle, Msg(TMsg::msgDomains, language));
        title.TopLine = true;
        lines.Add(std::move(title));
        TPrintLineItem kind = Line(plDomainKind, DomainKindTable[deck.DomainsType].Name);
        kind.BottomLine = true;
        lines.Add(std::move(kind));
        lines.Add(Line(plSpacer));
        // The title, the kind and the spacer are three lines counted against the first page.
        lineCount = 3;
    }
    if (deck.Stories.Count() > 0) {
        TPrintLineItem title = Line(plSectionTitle, Msg(TMsg::msgStories, language));
        title.TopLine = true;
        lines.Add(std::move(title));
        for (int32_t i = 0; i < deck.Stories.Count(); ++i) {
            TPrintLineItem story = Line(plStory, std::string(), i);
            story.BottomLine = i == deck.Stories.Count() - 1;
            lines.Add(std::move(story));
        }
        lines.Add(Line(plSpacer));
        // The count is the title, each story and the spacer: 4 stories add 6 lines.
        lineCount += deck.Stories.Count() + 2;
    }
    if (deck.Deck.Count() == 0)
        return;
    // The deck title is the same word in both languages and does not count against the page.
    TPrintLineItem title = Line(plSectionTitle, "Deck");
    title.TopLine = true;
    lines.Add(std::move(title));
    int limit = PrintFirstPageLines;
    for (int32_t i = 0; i < deck.Deck.Count(); ++i) {
        // This is checked before each card. With 3 domain lines and 6 story lines, 33 cards fit on
        // the first page, and a continuation line comes before the 34th. Each later page takes 43
        // cards. A full page followed by no further card gets no continuation line.
        if (lineCount == limit) {
            TPrintLineItem more = Line(plContinuation);
            more.BottomLine = true;
            lines.Add(std::move(more));
            limit = PrintPageLines;
            lineCount = 0;
        }
        TPrintLineItem card = Line(plDeckCard, std::string(), i);
        // The first card on each page gets a rule over it. On the first page this happens only
        // when no domain or story lines came before.
        card.TopLine = lineCount == 0;
        lines.Add(std::move(card));
        ++lineCount;
    }
    // The total line follows the last card without a page check.
    TPrintLineItem total = Line(plTotal);
    total.BottomLine = true;
    lines.Add(std::move(total));
}

int64_t PrintTotalQuantity(const TDeckList &deck) {
    int64_t total = 0;
    // The sum is kept in 64 bits, so large quantities on many lines cannot overflow it.
    for (const auto &line : deck.Deck)
        total += line->Qty;
    return total;
}
