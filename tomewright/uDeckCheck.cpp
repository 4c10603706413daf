// The deck check.
#include "uDeckCheck.h"

#include <unordered_map>

#include "uAppLanguages.h"
#include "uAppMethods.h"
#include "uCardMethods.h"
#include "uDeckClasses.h"
#include "uMessageIds.h"

const char *const UnlimitedCopiesIDs[2] = {"5U129", "5U132"};
const char *const WideLimitCardID = "AMMF16";

const char *DeckCheckKindWord(TDeckCheckLineKind kind) {
    switch (kind) {
    case TDeckCheckLineKind::Warning:
        return "warning";
    case TDeckCheckLineKind::Failed:
        return "failed";
    case TDeckCheckLineKind::Reason:
        return "reason";
    case TDeckCheckLineKind::Card:
        return "card";
    case TDeckCheckLineKind::Ok:
        return "ok";
    case TDeckCheckLineKind::Empty:
        return "empty";
    }
    // Reached only for a value outside the enumerators; it gives an empty word.
    return "";
}

namespace {

using namespace TMsg;

// An exact, case-sensitive comparison with each listed ID.
bool IsUnlimited(const std::string &id) {
    for (const char *unlimited : UnlimitedCopiesIDs)
        if (id == unlimited)
            return true;
    return false;
}

class TCheckReport {
  public:
    std::vector<TDeckCheckLine> Lines;

    // Text defaults to empty, which is what Empty lines rely on.
    void Add(TDeckCheckLineKind kind, std::string text = std::string()) {
        Lines.push_back({kind, std::move(text)});
    }
    void Empty() { Add(TDeckCheckLineKind::Empty); }
    // The cards of a list, one plain line each.
    void Cards(const TDeckCardList &list) {
        for (const auto &line : list)
            Add(TDeckCheckLineKind::Card,
                "       " + line->Card->CollectorCode + "  " + TitleText(*line->Card, true));
    }
};

} // namespace

std::vector<TDeckCheckLine> CheckDeck(const TDeckList &deck, bool maxCard3, int language) {
    TCheckReport report;

    // 1. The general information the tournament organisers need.
    const std::pair<const std::string *, int> fields[] = {{&deck.EventName, msgNoEvent},
                                                          {&deck.PlayerName, msgNoPlayer},
                                                          {&deck.DeckTitle, msgNoTitle}};
    for (const auto &[value, message] : fields)
        if (Trim(*value).empty())
            report.Add(TDeckCheckLineKind::Warning, Msg(message, language));
    report.Empty();

    // 2. The derived values, visiting the draw deck in deck order.
    const int32_t limit = maxCard3 ? 3 : 4;
    // Stories must number exactly 10 or 12 for any format to pass.
    const int32_t storyCount = deck.Stories.Count();
    const bool storiesOk = storyCount == 10 || storyCount == 12;
    int64_t total = 0;
    std::unordered_map<int32_t, int64_t> titleCounts;
    // First pass: copies are summed per TitleKey, so different versions of one title count
    // together. Two lines of 2 copies with the same key give 4, over a limit of 3. A line without
    // a card adds to the total but to no title.
    for (const auto &line : deck.Deck) {
        total += line->Qty;
        if (line->Card)
            titleCounts[line->Card->TitleKey] += line->Qty;
    }
    TDeckCardList overLimit;
    TDeckCardList illegal;
    int64_t restricted = 0;
    for (const auto &line : deck.Deck) {
        TCardInfoItem *card = line->Card;
        if (!card)
            continue;
        // Every line of a title sees the same sum, so each line of an over-limit title is listed,
        // each with its own quantity.
        const int64_t titleCount = titleCounts[card->TitleKey];
        bool over;
        // The order decides: unlimited IDs first, then the wide-limit card against WideLimitCopies
        // whatever maxCard3 says, then the option's limit.
        if (IsUnlimited(card->ID))
            over = false;
        else if (card->ID == WideLimitCardID)
            over = titleCount > WideLimitCopies;
        else
            over = titleCount > limit;
        if (over)
            overLimit.Add(card, line->Qty);
        if (!card->TournamentLegal)
            illegal.Add(card, line->Qty);
        // Counts lines, not copies: one restricted line of 3 copies counts 1, two restricted lines
        // count 2 and fail every format.
        if (card->Restricted)
            ++restricted;
    }
    // Shown sorted by title; sorting once serves every format.
    illegal.SortByTitle();
    overLimit.SortByTitle();

    // 3. Constructed format.
    const bool constructedFails =
        overLimit.Count() > 0 || illegal.Count() > 0 || !storiesOk || total < 50 || restricted >= 2;
    // When a format fails, its reasons follow in a fixed order: stories, size, illegal cards,
    // restricted, copies. Each card list comes right after its reason.
    if (constructedFails) {
        report.Add(TDeckCheckLineKind::Failed, Msg(msgConstructedFailed, language));
        report.Empty();
        if (!storiesOk)
            report.Add(TDeckCheckLineKind::Reason, Msg(msgStoriesCount, language));
        // The actual total is passed to the message; 48 copies give a size reason quoting 48.
        if (total < 50)
            report.Add(TDeckCheckLineKind::Reason, MsgFmt(msgConstructedSize, language, {total}));
        if (illegal.Count() > 0) {
            report.Add(TDeckCheckLineKind::Reason, Msg(msgIllegal, language));
            report.Cards(illegal);
        }
        if (restricted >= 2)
            report.Add(TDeckCheckLineKind::Reason, MsgFmt(msgRestricted, language, {restricted}));
        if (overLimit.Count() > 0) {
            report.Add(TDeckCheckLineKind::Reason, Msg(msgCopies, language));
            report.Cards(overLimit);
        }
    } else {
        report.Add(TDeckCheckLineKind::Ok, Msg(msgConstructedOk, language));
    }
    report.Empty();

    // 4. Sealed deck and booster draft: the same rules, without the copies limit.
    const bool limitedFails = illegal.Count() > 0 || !storiesOk || total < 40 || restricted >= 2;
    // limitedFails is computed once, so the sealed and draft verdicts always agree; only their
    // messages differ.
    struct TLimitedFormat {
        int Failed, Size, Ok;
    };
    for (const TLimitedFormat &format :
         {TLimitedFormat{msgSealedFailed, msgSealedSize, msgSealedOk},
          TLimitedFormat{msgDraftFailed, msgDraftSize, msgDraftOk}}) {
        if (limitedFails) {
            report.Add(TDeckCheckLineKind::Failed, Msg(format.Failed, language));
            report.Empty();
            if (!storiesOk)
                report.Add(TDeckCheckLineKind::Reason, Msg(msgStoriesCount, language));
            if (total < 40)
                report.Add(TDeckCheckLineKind::Reason, MsgFmt(format.Size, language, {total}));
            if (illegal.Count() > 0) {
                report.Add(TDeckCheckLineKind::Reason, Msg(msgIllegal, language));
                report.Cards(illegal);
            }
            if (restricted >= 2)
                report.Add(TDeckCheckLineKind::Reason,
                           MsgFmt(msgRestricted, language, {restricted}));
        } else {
            report.Add(TDeckCheckLineKind::Ok, Msg(format.Ok, language));
        }
        report.Empty();
    }
    // The lines are moved out of the local report rather than copied.
    return std::move(report.Lines);
}

TFormatVerdict FormatVerdict(const std::vector<TDeckCheckLine> &lines, TCheckedFormat format) {
    // Each format's part of the report begins with its heading, valid or failed; the reasons
    // of a failed format follow until the next heading.
    TFormatVerdict verdict;
    // Starting at -1 makes the first heading section 0, Constructed. Warnings before any heading
    // belong to no section.
    int section = -1;
    for (const TDeckCheckLine &line : lines) {
        if (line.Kind == TDeckCheckLineKind::Ok || line.Kind == TDeckCheckLineKind::Failed) {
            // The heading after the wanted format ends the scan, so its reasons are never counted.
            // For Sealed (1), the third heading makes section 2 and stops it. If the format's
            // heading never comes, the verdict stays invalid with an empty heading.
            if (++section > int(format))
                break;
            if (section == int(format)) {
                verdict.Valid = line.Kind == TDeckCheckLineKind::Ok;
                verdict.Heading = line.Text;
            }
        } else if (section == int(format) && line.Kind == TDeckCheckLineKind::Reason) {
            // Only Reason lines count; the Card lines under a reason do not. A constructed failure
            // with a stories reason and a size reason gives the stories text and MoreReasons 1.
            if (verdict.FirstReason.empty())
                verdict.FirstReason = line.Text;
            else
                ++verdict.MoreReasons;
        }
    }
    return verdict;
}
