// The deck check: whether a deck may be played in the three tournament formats
// (constructed, sealed deck, booster draft), and why not. A pure function of the deck and
// the copies option; the deck check window and the CLI only lay out its report lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TDeckList;

// Kinds of report lines.
enum class TDeckCheckLineKind : uint8_t {
    Warning, // warning bullet, plain text: a general information field is missing
    Failed,  // failure bullet, bold text: heading of a format the deck fails
    Reason,  // reason bullet, plain text: why the format fails
    Card,    // plain text without bullet: a card listed under a reason
    Ok,      // bold centred text: the format is valid
    Empty,   // an empty line (shown as a line holding one space); Text is empty
};

struct TDeckCheckLine {
    TDeckCheckLineKind Kind;
    std::string Text; // Windows-1252, in the current interface language
    bool operator==(const TDeckCheckLine &) const = default;
};

// The word of a kind as the CLI prints it: "warning", "failed", "reason", "card", "ok",
// "empty".
const char *DeckCheckKindWord(TDeckCheckLineKind kind);

// Cards whose IDs escape the copies limit: never over the limit.
extern const char *const UnlimitedCopiesIDs[2];
// The card that may have up to this many copies of its title, whatever the option.
extern const char *const WideLimitCardID;
constexpr int32_t WideLimitCopies = 8;

// Runs the check. maxCard3 is the option "maximum copies per title is 3" (off: 4). The
// lines come in this order: the missing-information warnings, an empty line, then the
// constructed, sealed deck and booster draft verdicts, each followed by an empty line.
// Texts in language (0 French, 1 English).
std::vector<TDeckCheckLine> CheckDeck(const TDeckList &deck, bool maxCard3, int language);

// The three formats of the check, in report order.
enum class TCheckedFormat : uint8_t { Constructed, Sealed, Draft };
constexpr int CheckedFormatCount = 3;

// One format's verdict, for a status line: its heading line ("... Ok" or "... incorrect:"),
// and when it fails, its first reason and how many reasons follow that one.
struct TFormatVerdict {
    bool Valid = false;
    std::string Heading;
    std::string FirstReason;
    int MoreReasons = 0;
};

// Picks one format's verdict out of the lines CheckDeck made.
TFormatVerdict FormatVerdict(const std::vector<TDeckCheckLine> &lines, TCheckedFormat format);
