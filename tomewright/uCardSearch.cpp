/*
 * Scans each list once and sorts hits into two groups. A card whose folded title starts with the
 * folded text, or whose collector code or number starts with the raw text, joins the first group.
 * A card whose folded title only contains the text joins the second. The scan stops as soon as the
 * first group reaches the limit. Otherwise the second group is appended afterwards, only until the
 * limit is reached.
 */
#include "uCardSearch.h"

#include "uAppMethods.h"
#include "uCardClasses.h"
#include "uCardConstants.h"

#include <cctype>

namespace {

// Compares byte by byte with std::tolower, so only letters are folded; accents are not, unlike
// FoldForSearch.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (prefix.size() > text.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

} // namespace

std::vector<TCardInfoItem *> FindCardsByTitleOrNumber(std::string_view typed,
                                                      std::initializer_list<TCardList *> lists,
                                                      size_t limit) {
    // Trimming comes first, so surrounding spaces neither count as text nor block a prefix match
    // on the code or number.
    typed = Trim(typed);
    const std::string folded = FoldForSearch(typed);
    std::vector<TCardInfoItem *> first, others;
    if (folded.empty() || limit == 0)
        return first;
    for (TCardList *list : lists) {
        for (int32_t i = 0; i < list->Count(); ++i) {
            TCardInfoItem *card = (*list)[i];
            const std::string_view title = card->SearchTitle();
            if (title.starts_with(folded) || StartsWithIgnoringCase(card->CollectorCode, typed) ||
                StartsWithIgnoringCase(card->NumberText, typed)) {
                first.push_back(card);
                if (first.size() == limit)
                    return first;
            } else if (others.size() < limit && title.find(folded) != std::string_view::npos) {
                others.push_back(card);
            }
        }
    }
    for (TCardInfoItem *card : others) {
        if (first.size() == limit)
            break;
        first.push_back(card);
    }
    return first;
}
