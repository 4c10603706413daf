// User card status: the overrides of a card's tournament status chosen by the user.
#include "uCardClasses.h"

#include "uAppLanguages.h"
#include "uCardConstants.h"

#include <unordered_map>

namespace {

// Notices put in front of the erratum, in card markup: a heading run and a line break.
enum TNotice : int { ntUnrestricted, ntUnbanned, ntRestricted, ntBanned };
constexpr const char *kNotices[4][LANGUAGE_COUNT] = {
    {"Cette carte n'est plus restreinte par choix de l'utilisateur.[header][br]",
     "This card is unrestricted by user choice.[header][br]"},
    {"Cette carte n'est plus bannie par choix de l'utilisateur.[header][br]",
     "This card is unbanned by user choice.[header][br]"},
    {"Cette carte est restreinte par choix de l'utilisateur.[header][br]",
     "This card is restricted by user choice.[header][br]"},
    {"Cette carte est bannie par choix de l'utilisateur.[header][br]",
     "This card is banned by user choice.[header][br]"},
};

// Changes the status flags for the code and reports each change's notice, in order.
template <typename TReport>
void ChangeStatus(TCardInfoItem &card, int32_t code, int language, TReport report) {
    // Any language other than English reads French, as the message table does.
    const int l = language == LANG_ENGLISH ? LANG_ENGLISH : LANG_FRENCH;
    auto notice = [&](TNotice n) { report(kNotices[n][l]); };
    switch (code) {
    case 1:
        if (card.Restricted) {
            card.Restricted = false;
            notice(ntUnrestricted);
        }
        if (!card.TournamentLegal) {
            card.TournamentLegal = true;
            notice(ntUnbanned);
        }
        break;
    case 2:
        if (!card.Restricted) {
            card.Restricted = true;
            notice(ntRestricted);
        }
        if (!card.TournamentLegal) {
            card.TournamentLegal = true;
            notice(ntUnbanned);
        }
        break;
    case 3:
        card.Restricted = false;
        if (card.TournamentLegal) {
            card.TournamentLegal = false;
            notice(ntBanned);
        }
        break;
    default:
        break;
    }
}

} // namespace

void TCardInfoItem::ApplyUserStatus(int32_t code, int language) {
    ChangeStatus(*this, code, language, [this](const char *text) { Erratum.insert(0, text); });
    SearchErratum = FoldForSearch(Erratum);
}

void TCardInfoItem::ApplyUserStatuses(const std::vector<std::pair<TCardInfoItem *, int32_t>> &codes,
                                      int language) {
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
        ChangeStatus(*card, code, language, [&list](const char *text) { list.push_back(text); });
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
        card->SearchErratum = FoldForSearch(card->Erratum);
    }
}
