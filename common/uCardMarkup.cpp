/*
 * Turns card text markup into a stream of items and renders it as plain text, BBCode or HTML.
 * TMarkupReader::Next scans the text once and gathers literal characters into a run. A style tag
 * closes the run and gives it that style, a line break or icon tag yields its own item, and COMMA
 * and QUOTE add a character to the run. When a break or icon follows gathered text, the run is
 * returned first and the break or icon is held as pending for the next call. Each renderer loops
 * on Next with one reused item and maps each item kind to its output; story boost items write
 * nothing in any of the three.
 */
#include "uCardMarkup.h"

#include "uCardConstants.h"

namespace {

// Bytes below 32 (tab, CR and LF included) count as control; the cast keeps bytes 0x80-0xFF from
// reading as negative and being dropped.
bool IsControl(char c) {
    return static_cast<unsigned char>(c) < 32;
}

// Appends text without its control characters.
void AppendVisible(std::string &out, std::string_view text) {
    for (char c : text)
        if (!IsControl(c))
            out += c;
}

// What a rendering writes before and after a run, by TMarkupStyle.
struct TStyleTags {
    const char *Open;
    const char *Close;
};
// Rows are indexed by the TMarkupStyle value, so both style tables must keep the order given in
// their row comments.
constexpr int kStyleCount = 6;

constexpr TStyleTags kBBCodeStyles[kStyleCount] = {
    {"", ""},                            // Normal
    {"[b]", "[/b]"},                     // Bold
    {"[b][color=blue]", "[/color][/b]"}, // Heading
    {"[i]", "[/i]"},                     // Italic
    {"[b][i]", "[/i][/b]"},              // BoldItalic
    {"[i][size=10]", "[/size][/i]"},     // Flavor
};

constexpr TStyleTags kHtmlStyles[kStyleCount] = {
    {"", ""},                                       // Normal
    {"<b>", "</b>"},                                // Bold
    {"<b><font color=\"#0000FF\">", "</font></b>"}, // Heading
    {"<i>", "</i>"},                                // Italic
    {"<b><i>", "</i></b>"},                         // BoldItalic
    {"<i><font color=\"#404040\">", "</font></i>"}, // Flavor
};

// A Normal run is written bare, since its open and close strings are empty.
void AppendRun(std::string &out, const TStyleTags (&styles)[kStyleCount], TMarkupStyle style,
               std::string_view text) {
    const TStyleTags &tags = styles[static_cast<size_t>(style)];
    out += tags.Open;
    out += text;
    out += tags.Close;
}

} // namespace

// NORM counts as a style tag so that it ends a run, but StyleOfTag maps it to Normal, so that run
// gets no styling.
bool IsStyleTag(int tag) {
    switch (tag) {
    case TMarkupTag::mtBOLD:
    case TMarkupTag::mtNORM:
    case TMarkupTag::mtHEADER:
    case TMarkupTag::mtITALIC:
    case TMarkupTag::mtITABOLD:
    case TMarkupTag::mtFLAVOR:
        return true;
    default:
        return false;
    }
}

// Tags 10-22: the four struggle icons, the eight faction icons and ARKHAM; STORYBOOST (23) is
// outside the range and handled on its own.
bool IsIconTag(int tag) {
    return tag >= TMarkupTag::mtARCANE && tag <= TMarkupTag::mtARKHAM;
}

TMarkupStyle StyleOfTag(int tag) {
    switch (tag) {
    case TMarkupTag::mtBOLD:
        return TMarkupStyle::Bold;
    case TMarkupTag::mtHEADER:
        return TMarkupStyle::Heading;
    case TMarkupTag::mtITALIC:
        return TMarkupStyle::Italic;
    case TMarkupTag::mtITABOLD:
        return TMarkupStyle::BoldItalic;
    case TMarkupTag::mtFLAVOR:
        return TMarkupStyle::Flavor;
    default:
        return TMarkupStyle::Normal;
    }
}

// The swap avoids copying the text, and the clear leaves m_run empty for the next run.
void TMarkupReader::TakeRun(TMarkupItem &item, TMarkupStyle style) {
    item.Kind = TMarkupItemKind::Run;
    item.Style = style;
    item.Tag = 0;
    item.Text.swap(m_run); // hands the run over and keeps the item's old buffer for reuse
    m_run.clear();
}

// Returns false only when the text is used up, no run is left and nothing is pending.
bool TMarkupReader::Next(TMarkupItem &item) {
    if (m_hasPending) {
        m_hasPending = false;
        item.Kind = m_pendingKind;
        item.Style = TMarkupStyle::Normal;
        item.Tag = m_pendingTag;
        item.Text.clear();
        return true;
    }
    while (m_pos < m_text.size()) {
        const char c = m_text[m_pos];
        if (c != '[') {
            if (!IsControl(c))
                m_run += c;
            ++m_pos;
            continue;
        }
        // Example "Fight[BOLD] now[BR]": the first call returns run "Fight" styled Bold. The
        // second gathers " now", meets [BR], returns that run as Normal and keeps the break
        // pending. The third returns the break and the fourth returns false.
        const size_t close = m_text.find(']', m_pos + 1);
        if (close == std::string_view::npos) {
            // An unclosed bracket is no tag: the rest of the text is literal.
            AppendVisible(m_run, m_text.substr(m_pos));
            m_pos = m_text.size();
            break;
        }
        // The word is looked up as written: a control character inside the brackets makes
        // it no tag (and is dropped from the literal text like anywhere else).
        const std::string_view word = m_text.substr(m_pos + 1, close - m_pos - 1);
        m_pos = close + 1;
        const int tag = MarkupTagIndex(word);
        // A style tag styles the text gathered before it, not the text after it.
        if (IsStyleTag(tag)) {
            // A style tag after an empty run writes nothing.
            if (m_run.empty())
                continue;
            TakeRun(item, StyleOfTag(tag));
            return true;
        }
        if (tag == TMarkupTag::mtBR || IsIconTag(tag)) {
            const TMarkupItemKind kind =
                tag == TMarkupTag::mtBR ? TMarkupItemKind::LineBreak : TMarkupItemKind::Icon;
            if (m_run.empty()) {
                item.Kind = kind;
                item.Style = TMarkupStyle::Normal;
                item.Tag = tag;
                item.Text.clear();
            } else {
                // The gathered text must come out before the break or icon to keep the order, so
                // the break or icon waits in the pending fields.
                TakeRun(item, TMarkupStyle::Normal);
                m_hasPending = true;
                m_pendingKind = kind;
                m_pendingTag = tag;
            }
            return true;
        }
        switch (tag) {
        case TMarkupTag::mtCOMMA:
            m_run += ';';
            break;
        case TMarkupTag::mtQUOTE:
            m_run += '"';
            break;
        // The boost item does not close the run: text gathered before the tag stays in m_run and
        // comes out in a later run, after the boost item.
        case TMarkupTag::mtSTORYBOOST:
            item.Kind = TMarkupItemKind::StoryBoost;
            item.Style = TMarkupStyle::Normal;
            item.Tag = tag;
            item.Text.clear();
            return true;
        default:
            // Not a tag: the bracketed text stays as written.
            m_run += '[';
            AppendVisible(m_run, word);
            m_run += ']';
            break;
        }
    }
    // Text left at the end with no closing style tag comes out as a Normal run.
    if (!m_run.empty()) {
        TakeRun(item, TMarkupStyle::Normal);
        return true;
    }
    return false;
}

std::vector<TMarkupItem> TokenizeMarkup(std::string_view markup) {
    std::vector<TMarkupItem> items;
    TMarkupReader reader(markup);
    TMarkupItem item;
    // Pushing a copy is needed because the same item is reused and its buffer is swapped with the
    // reader's on each run.
    while (reader.Next(item))
        items.push_back(item);
    return items;
}

std::string MarkupToPlain(std::string_view markup) {
    std::string out;
    out.reserve(markup.size());
    TMarkupReader reader(markup);
    TMarkupItem item;
    while (reader.Next(item)) {
        switch (item.Kind) {
        case TMarkupItemKind::Run:
            out += item.Text;
            break;
        case TMarkupItemKind::LineBreak:
            // A line break uses the BR row's plain substitution, and an icon uses its own tag's
            // row.
            out += MarkupTagTable[TMarkupTag::mtBR].PlainText;
            break;
        case TMarkupItemKind::Icon:
            out += MarkupTagTable[item.Tag].PlainText;
            break;
        case TMarkupItemKind::StoryBoost:
            break;
        }
    }
    return out;
}

std::string MarkupToBBCode(std::string_view markup) {
    std::string out;
    out.reserve(markup.size() + 16);
    TMarkupReader reader(markup);
    TMarkupItem item;
    while (reader.Next(item)) {
        switch (item.Kind) {
        case TMarkupItemKind::Run:
            AppendRun(out, kBBCodeStyles, item.Style, item.Text);
            break;
        case TMarkupItemKind::LineBreak:
            out += "\r\n";
            break;
        case TMarkupItemKind::Icon:
            out += MarkupTagTable[item.Tag].BBCode;
            break;
        case TMarkupItemKind::StoryBoost:
            break;
        }
    }
    return out;
}

// For the struggle icons, tag 10 (ARCANE) maps to IconTable row 1 and so on up to TERROR, giving
// "[" + icon name + "]". The other icon tags reuse their plain-text substitution, and any other
// tag gives "".
std::string IconTagWord(int tag) {
    if (tag >= TMarkupTag::mtARCANE && tag <= TMarkupTag::mtTERROR)
        return std::string("[") + IconTable[tag - TMarkupTag::mtARCANE + TIconKind::icArcane].Name +
               "]";
    if (IsIconTag(tag))
        return MarkupTagTable[tag].PlainText; // "[Agency]" ... "[arkham]"
    return {};
}

std::string MarkupToHtml(std::string_view markup) {
    std::string out;
    TMarkupReader reader(markup);
    TMarkupItem item;
    while (reader.Next(item)) {
        switch (item.Kind) {
        case TMarkupItemKind::Run:
            // The text is escaped before the style tags are wrapped around it, so the tags
            // themselves stay markup.
            AppendRun(out, kHtmlStyles, item.Style, HtmlEscape(item.Text));
            break;
        case TMarkupItemKind::LineBreak:
            out += "<br>";
            break;
        case TMarkupItemKind::Icon:
            out += HtmlEscape(IconTagWord(item.Tag));
            break;
        case TMarkupItemKind::StoryBoost:
            break;
        }
    }
    return out;
}

// When the text starts with a double quote, every double quote is dropped, not only the outer
// ones. Bytes 0x85 are removed and 0xE4 becomes 'a' in every case.
std::string CleanForExport(std::string_view text) {
    const bool dropQuotes = !text.empty() && text.front() == '"';
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\x85')
            continue;
        if (c == '"' && dropQuotes)
            continue;
        out += c == '\xE4' ? 'a' : c;
    }
    return out;
}
