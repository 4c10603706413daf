// Card markup: the one reader of the card text markup (game text, erratum, flavour text)
// and the renderings built on it: plain text, forum BBCode and HTML. The card text window's
// rich-text rendering walks the same items, so every rendering agrees on what a tag does.
//
// The markup in short: characters below 32 are dropped; "[WORD]" is a tag looked up in the
// markup tag table (MarkupTagTable, case-insensitive). A style tag (BOLD, NORM, HEADER,
// ITALIC, ITABOLD, FLAVOR) gives its style to the text collected since the previous run
// ended; BR and the icon tags end the run in the normal style and then break the line or
// insert the icon; COMMA and QUOTE add ";" or a double quote to the run; STORYBOOST marks
// the place of the story boost icons and does not end the run; any other bracketed text
// stays literal, brackets included. A "[" without a closing "]" is literal up to the end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Style of a run of text.
enum class TMarkupStyle : uint8_t {
    Normal,     // NORM, text before BR or an icon, and text left at the end
    Bold,       // BOLD
    Heading,    // HEADER
    Italic,     // ITALIC
    BoldItalic, // ITABOLD
    Flavor,     // FLAVOR
};

enum class TMarkupItemKind : uint8_t {
    Run,        // Text in Style; never empty
    LineBreak,  // BR: the next run starts a new line (BR after BR still gives one item each)
    Icon,       // Tag is an icon tag, TMarkupTag::mtARCANE..mtARKHAM (10-22)
    StoryBoost, // STORYBOOST: the place of the card's story boost icons. The run being
                // collected goes on past it, so the text before the mark comes in the Run
                // item that follows (with the text after the mark).
};

struct TMarkupItem {
    TMarkupItemKind Kind = TMarkupItemKind::Run;
    TMarkupStyle Style = TMarkupStyle::Normal;
    int Tag =
        0; // markup tag index for Icon (and TMarkupTag::mtBR / TMarkupTag::mtSTORYBOOST); 0 for Run
    std::string Text; // Run only
};

// Reads a markup text item by item:
//     TMarkupReader reader(markup);
//     TMarkupItem item;
//     while (reader.Next(item)) { ... }
// The reader refers to the markup text, which must outlive it.
class TMarkupReader {
  public:
    explicit TMarkupReader(std::string_view markup) : m_text(markup) {}
    // Fills item with the next item; false when the markup is exhausted.
    bool Next(TMarkupItem &item);

  private:
    std::string_view m_text;
    size_t m_pos = 0;
    std::string m_run;         // text collected for the current run
    bool m_hasPending = false; // an item to hand out after the run just handed out
    TMarkupItemKind m_pendingKind = TMarkupItemKind::LineBreak;
    int m_pendingTag = 0;
    bool m_done = false;

    void TakeRun(TMarkupItem &item, TMarkupStyle style);
};

// Every item of a markup text, in order.
std::vector<TMarkupItem> TokenizeMarkup(std::string_view markup);

// What a tag word stands for, by tag index (mt* of uCardConstants.h).
bool IsStyleTag(int tag);         // BOLD, NORM, HEADER, ITALIC, ITABOLD, FLAVOR
bool IsIconTag(int tag);          // ARCANE .. ARKHAM (10-22)
TMarkupStyle StyleOfTag(int tag); // the style a style tag ends its run with; Normal otherwise

// One line of plain text: tags replaced by their plain text (BR one space, ARCANE "A",
// AGENCY "[Agency]" ...), style tags and STORYBOOST removed, unknown tags kept as written.
std::string MarkupToPlain(std::string_view markup);

// Forum BBCode: bold "[b]..[/b]", heading "[b][color=blue]..[/color][/b]", italic
// "[i]..[/i]", bold italic "[b][i]..[/i][/b]", flavour "[i][size=10]..[/size][/i]";
// BR gives CR LF; icons give their BBCode tokens (":arcane:", ":blackagency:" ...).
std::string MarkupToBBCode(std::string_view markup);

// HTML fragment: text through HtmlEscape (spaces as "&nbsp;"); bold <b>, italic <i>, bold
// italic <b><i>, heading <b> in blue, flavour <i> in dark grey; BR gives "<br>"; icons are
// written as bracketed words ("[Arcane]", "[Agency]", "[arkham]").
std::string MarkupToHtml(std::string_view markup);

// The bracketed word an icon tag is written as in HTML and other picture-less views;
// "" for a tag that is not an icon.
std::string IconTagWord(int tag);

// Text for the card-table exports: drops every 0x85 (ellipsis), writes "a" for "\xE4" (a
// umlaut), and drops every double quote when the text begins with one.
std::string CleanForExport(std::string_view text);
