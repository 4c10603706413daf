// User card status: the overrides of a card's tournament status chosen by the user.
#include "uCardClasses.h"

#include "uCardConstants.h"

#include <unordered_map>

namespace {

// Notices put in front of the erratum, in card markup: a heading run and a line break.
constexpr const char *kUnrestrictedNotice = "This card is unrestricted by user choice.[header][br]";
constexpr const char *kUnbannedNotice = "This card is unbanned by user choice.[header][br]";
constexpr const char *kRestrictedNotice = "This card is restricted by user choice.[header][br]";
constexpr const char *kBannedNotice = "This card is banned by user choice.[header][br]";

// Changes the status flags for the code and reports each change's notice, in order.
template <typename TNotice> void ChangeStatus(TCardInfoItem &card, int32_t code, TNotice notice) {
    switch (code) {
    case 1:
        if (card.Restricted) {
            card.Restricted = false;
            notice(kUnrestrictedNotice);
        }
        if (!card.TournamentLegal) {
            card.TournamentLegal = true;
            notice(kUnbannedNotice);
        }
        break;
    case 2:
        if (!card.Restricted) {
            card.Restricted = true;
            notice(kRestrictedNotice);
        }
        if (!card.TournamentLegal) {
            card.TournamentLegal = true;
            notice(kUnbannedNotice);
        }
        break;
    case 3:
        card.Restricted = false;
        if (card.TournamentLegal) {
            card.TournamentLegal = false;
            notice(kBannedNotice);
        }
        break;
    default:
        break;
    }
}

} // namespace

void TCardInfoItem::ApplyUserStatus(int32_t code) {
    ChangeStatus(*this, code, [this](const char *text) { Erratum = text + Erratum; });
    SearchTextsChanged();
}

void TCardInfoItem::ApplyUserStatuses(
    const std::vector<std::pair<TCardInfoItem *, int32_t>> &codes) {
    // Notices of each card in the order they are given; each goes in front of the
    // erratum, so the last one ends up first.
    std::unordered_map<TCardInfoItem *, std::vector<const char *>> notices;
    std::vector<TCardInfoItem *> order;
    for (const auto &[card, code] : codes) {
        if (!card)
            continue;
        auto [it, inserted] = notices.try_emplace(card);
        if (inserted)
            order.push_back(card);
        std::vector<const char *> &list = it->second;
        ChangeStatus(*card, code, [&list](const char *text) { list.push_back(text); });
    }
    for (TCardInfoItem *card : order) {
        const std::vector<const char *> &list = notices[card];
        if (!list.empty()) {
            std::string erratum;
            for (auto text = list.rbegin(); text != list.rend(); ++text)
                erratum += *text;
            erratum += card->Erratum;
            card->Erratum = std::move(erratum);
        }
        card->SearchTextsChanged();
    }
}
