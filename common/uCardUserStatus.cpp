// User card status: the overrides of a card's tournament status chosen by the user.
#include "uCardClasses.h"

#include "uCardConstants.h"

namespace {

// Notices put in front of the erratum, in card markup: a heading run and a line break.
constexpr const char *kUnrestrictedNotice = "This card is unrestricted by user choice.[header][br]";
constexpr const char *kUnbannedNotice = "This card is unbanned by user choice.[header][br]";
constexpr const char *kRestrictedNotice = "This card is restricted by user choice.[header][br]";
constexpr const char *kBannedNotice = "This card is banned by user choice.[header][br]";

} // namespace

void TCardInfoItem::ApplyUserStatus(int32_t code) {
    auto notice = [this](const char *text) { Erratum.insert(0, text); };
    switch (code) {
    case 1:
        if (Restricted) {
            Restricted = false;
            notice(kUnrestrictedNotice);
        }
        if (!TournamentLegal) {
            TournamentLegal = true;
            notice(kUnbannedNotice);
        }
        break;
    case 2:
        if (!Restricted) {
            Restricted = true;
            notice(kRestrictedNotice);
        }
        if (!TournamentLegal) {
            TournamentLegal = true;
            notice(kUnbannedNotice);
        }
        break;
    case 3:
        Restricted = false;
        if (TournamentLegal) {
            TournamentLegal = false;
            notice(kBannedNotice);
        }
        break;
    default:
        break;
    }
    SearchErratum = FoldForSearch(Erratum);
}
