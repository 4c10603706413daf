// The card markup reader and the plain, BBCode and HTML renderings built on it.
#include "uCardConstants.h"
#include "uCardMarkup.h"

#include <gtest/gtest.h>

namespace {

// ---------------------------------------------------------------------------------------
// Reader: the items a renderer walks.

struct ItemCase {
    const char *Name;
    const char *Markup;
    std::vector<TMarkupItem> Expected;
};

// Builds a text item with its style, Normal by default. Tag keeps its default because Describe
// does not print it for runs.
TMarkupItem Run(const char *text, TMarkupStyle style = TMarkupStyle::Normal) {
    TMarkupItem item;
    item.Kind = TMarkupItemKind::Run;
    item.Style = style;
    item.Text = text;
    return item;
}
// A line break item always carries the mtBR tag, as the reader is expected to emit it.
TMarkupItem Break() {
    TMarkupItem item;
    item.Kind = TMarkupItemKind::LineBreak;
    item.Tag = TMarkupTag::mtBR;
    return item;
}
TMarkupItem Icon(int tag) {
    TMarkupItem item;
    item.Kind = TMarkupItemKind::Icon;
    item.Tag = tag;
    return item;
}
TMarkupItem Boost() {
    TMarkupItem item;
    item.Kind = TMarkupItemKind::StoryBoost;
    item.Tag = TMarkupTag::mtSTORYBOOST;
    return item;
}

// Converts an item to a short string so that lists can be compared and a mismatch prints readably.
// Only the fields that matter for each kind are printed, so for example a Run's Tag is never
// compared. "?" covers a Kind value outside the four listed.
std::string Describe(const TMarkupItem &item) {
    switch (item.Kind) {
    case TMarkupItemKind::Run:
        return "Run(" + std::to_string(static_cast<int>(item.Style)) + ",'" + item.Text + "')";
    case TMarkupItemKind::LineBreak:
        return "Break";
    case TMarkupItemKind::Icon:
        return "Icon(" + std::to_string(item.Tag) + ")";
    case TMarkupItemKind::StoryBoost:
        return "Boost";
    }
    return "?";
}

// Each description ends with a space, so two lists compare equal exactly when their item
// descriptions match in order.
std::string Describe(const std::vector<TMarkupItem> &items) {
    std::string s;
    for (const auto &item : items)
        s += Describe(item) + " ";
    return s;
}

class MarkupItems : public testing::TestWithParam<ItemCase> {};

TEST_P(MarkupItems, ReadsRunsInOrder) {
    const ItemCase &c = GetParam();
    EXPECT_EQ(Describe(TokenizeMarkup(c.Markup)), Describe(c.Expected)) << c.Markup;
}

// A style tag styles the text before it and closes that run; text after it starts Normal. A style
// tag after an empty run adds nothing. Comma and quote tags become literal characters inside the
// run. Story boost is emitted at once while its run keeps growing. Unknown, empty or unclosed
// brackets are kept as literal text. Control characters are dropped everywhere, yet one inside
// brackets still prevents the tag from being recognised.
INSTANTIATE_TEST_SUITE_P(
    Reader, MarkupItems,
    testing::Values(ItemCase{"Empty", "", {}},
                    ItemCase{"StyleTagAppliesToTextBefore",
                             "Forced Response:[BOLD] When",
                             {Run("Forced Response:", TMarkupStyle::Bold), Run(" When")}},
                    ItemCase{"EveryStyle",
                             "a[bold]b[norm]c[header]d[italic]e[itabold]f[flavor]",
                             {Run("a", TMarkupStyle::Bold), Run("b"),
                              Run("c", TMarkupStyle::Heading), Run("d", TMarkupStyle::Italic),
                              Run("e", TMarkupStyle::BoldItalic), Run("f", TMarkupStyle::Flavor)}},
                    ItemCase{"StyleTagAfterEmptyRunGivesNothing", "[bold][italic]x", {Run("x")}},
                    ItemCase{"BreakEndsRunNormal", "a[br]b", {Run("a"), Break(), Run("b")}},
                    ItemCase{"BreakAfterEmptyRun", "[br][br]", {Break(), Break()}},
                    ItemCase{"IconEndsRunNormal",
                             "2[arcane] icons",
                             {Run("2"), Icon(TMarkupTag::mtARCANE), Run(" icons")}},
                    ItemCase{"FactionAndArkhamIcons",
                             "[agency][Arkham]",
                             {Icon(TMarkupTag::mtAGENCY), Icon(TMarkupTag::mtARKHAM)}},
                    ItemCase{"CommaAndQuoteStayInRun",
                             "a[comma]b[QUOTE]c[bold]",
                             {Run("a;b\"c", TMarkupStyle::Bold)}},
                    ItemCase{"StoryBoostKeepsRunGoing",
                             "be[storyboost]fore[bold]",
                             {Boost(), Run("before", TMarkupStyle::Bold)}},
                    ItemCase{"UnknownTagIsLiteral", "[Bolder]x", {Run("[Bolder]x")}},
                    ItemCase{"EmptyBracketsAreLiteral", "[]", {Run("[]")}},
                    ItemCase{"UnclosedBracketIsLiteral", "text [unclosed", {Run("text [unclosed")}},
                    ItemCase{"UnclosedTagWordIsLiteral", "text [bold", {Run("text [bold")}},
                    ItemCase{"BracketInsideBracket", "a[b[bold]c", {Run("a[b[bold]c")}},
                    ItemCase{"ControlCharactersDropped", "a\tb\r\nc", {Run("abc")}},
                    ItemCase{"ControlCharacterInsideBracketsMakesNoTag",
                             "x[BO\tLD]y[bold]",
                             {Run("x[BOLD]y", TMarkupStyle::Bold)}},
                    ItemCase{"ControlCharacterInUnclosedBracketDropped", "x[a\tb", {Run("x[ab")}}),
    [](const testing::TestParamInfo<ItemCase> &info) { return std::string(info.param.Name); });

// Once the text is used up, Next keeps returning false on every later call instead of failing or
// starting over.
TEST(MarkupReader, NextKeepsReturningFalseAtTheEnd) {
    TMarkupReader reader("a");
    TMarkupItem item;
    ASSERT_TRUE(reader.Next(item));
    EXPECT_FALSE(reader.Next(item));
    EXPECT_FALSE(reader.Next(item));
}

// ---------------------------------------------------------------------------------------
// Plain text and BBCode

struct RenderCase {
    const char *Name;
    const char *Markup;
    const char *Plain;
    const char *BBCode;
};

class MarkupRenderings : public testing::TestWithParam<RenderCase> {};

TEST_P(MarkupRenderings, Plain) {
    EXPECT_EQ(MarkupToPlain(GetParam().Markup), GetParam().Plain);
}

TEST_P(MarkupRenderings, BBCode) {
    EXPECT_EQ(MarkupToBBCode(GetParam().Markup), GetParam().BBCode);
}

// Plain text drops styles, turns each break into one space, shows struggle icons as one letter and
// faction icons as bracketed names. BBCode wraps each styled run in its codes, writes breaks as
// CRLF, shows icons as colon tokens and faction icons as their steadfast tokens. Both renderings
// ignore story boost and keep accents and bracket text that is not a tag.
INSTANTIATE_TEST_SUITE_P(
    Converters, MarkupRenderings,
    testing::Values(
        RenderCase{"Empty", "", "", ""},
        RenderCase{"BoldThenBreak", "Action:[bold] Draw a card.[br]Then...",
                   "Action: Draw a card. Then...", "[b]Action:[/b] Draw a card.\r\nThen..."},
        RenderCase{"InlineIcon", "2[arcane] icons", "2A icons", "2:arcane: icons"},
        RenderCase{"BoldAfterEmptyRun", "[bold]x[br][bold]y", "x y", "x\r\ny"},
        RenderCase{"Tab", "a\tb[bold]", "ab", "[b]ab[/b]"},
        RenderCase{"TabInsideBrackets", "a[br\t]b", "a[br]b", "a[br]b"},
        RenderCase{"UnclosedBracket", "Gain 1 [arcane", "Gain 1 [arcane", "Gain 1 [arcane"},
        RenderCase{"UnknownTag", "[Bolder] x", "[Bolder] x", "[Bolder] x"},
        RenderCase{"CaseInsensitiveTag", "x[Bold]", "x", "[b]x[/b]"},
        RenderCase{"Literals", "a[comma]b[quote]", "a;b\"", "a;b\""},
        RenderCase{"Styles", "h[header]i[italic]bi[itabold]f[flavor]n[norm]", "hibifn",
                   "[b][color=blue]h[/color][/b][i]i[/i][b][i]bi[/i][/b]"
                   "[i][size=10]f[/size][/i]n"},
        RenderCase{"StruggleIcons", "[investigation][combat][terror]", "ICT",
                   ":investigation::combat::terror:"},
        RenderCase{"FactionIcons",
                   "[agency][miskatonic][syndicate][silvertwilight][merrask][hastur]"
                   "[yog-sothoth][shub-niggurath][arkham]",
                   "[Agency][Miskatonic][Syndicate][SilverTwilight][Merrask][Hastur]"
                   "[Yog-Sothoth][Shub-Niggurath][arkham]",
                   ":blackagency::blmiskatonic::blacksyndicate:STblack::blackmerrask:"
                   ":blackhastur::blackyog::blackshubb::arkham:"},
        RenderCase{"StoryBoostIgnored", "be[storyboost]fore[bold] after", "before after",
                   "[b]before[/b] after"},
        RenderCase{"DoubleBreak", "a[br][br]b", "a  b", "a\r\n\r\nb"},
        RenderCase{"IconAfterStyledRun", "x[bold][terror]", "xT", "[b]x[/b]:terror:"},
        RenderCase{"AccentsKept", "\xC9lan [bold]\xE9t\xE9", "\xC9lan \xE9t\xE9",
                   "[b]\xC9lan [/b]\xE9t\xE9"}),
    [](const testing::TestParamInfo<RenderCase> &info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------------------------
// HTML

struct HtmlCase {
    const char *Name;
    const char *Markup;
    const char *Html;
};

class MarkupHtml : public testing::TestWithParam<HtmlCase> {};

TEST_P(MarkupHtml, Renders) {
    EXPECT_EQ(MarkupToHtml(GetParam().Markup), GetParam().Html);
}

// HTML escapes run text as HtmlEscape does, so spaces become &nbsp;. Styles become b, i and font
// tags, breaks become <br>, icons become the bracketed words from IconTagWord, and the quote tag
// is escaped to &quot;. Tabs are dropped by the reader, not turned into spaces.
INSTANTIATE_TEST_SUITE_P(
    Html, MarkupHtml,
    testing::Values(HtmlCase{"Empty", "", ""},
                    HtmlCase{"EscapedBold", "a&<b>[bold]", "<b>a&amp;&lt;b&gt;</b>"},
                    HtmlCase{"SpacesAndAccents", "\xE9t\xE9 x", "&eacute;t&eacute;&nbsp;x"},
                    HtmlCase{"Styles", "h[header]i[italic]bi[itabold]f[flavor]",
                             "<b><font color=\"#0000FF\">h</font></b><i>i</i><b><i>bi</i></b>"
                             "<i><font color=\"#404040\">f</font></i>"},
                    HtmlCase{"Break", "x[br]y", "x<br>y"},
                    HtmlCase{"Icons", "[arcane][combat][investigation][terror][agency][arkham]",
                             "[Arcane][Combat][Investigation][Terror][Agency][arkham]"},
                    HtmlCase{"QuoteLiteral", "[quote]", "&quot;"},
                    HtmlCase{"TabDropped", "a\tb", "ab"}),
    [](const testing::TestParamInfo<HtmlCase> &info) { return std::string(info.param.Name); });

// Only icon tags have a word; style tags and story boost give an empty string.
TEST(MarkupHtml, IconTagWordOnlyForIcons) {
    EXPECT_EQ(IconTagWord(TMarkupTag::mtSHUBNIGGURATH), "[Shub-Niggurath]");
    EXPECT_EQ(IconTagWord(TMarkupTag::mtBOLD), "");
    EXPECT_EQ(IconTagWord(TMarkupTag::mtSTORYBOOST), "");
}

// ---------------------------------------------------------------------------------------
// CleanForExport

struct CleanCase {
    const char *Name;
    const char *Text;
    const char *Clean;
};

class CleanText : public testing::TestWithParam<CleanCase> {};

TEST_P(CleanText, Cleans) {
    EXPECT_EQ(CleanForExport(GetParam().Text), GetParam().Clean);
}

// Export cleaning removes the ellipsis byte, replaces the umlaut shown, and leaves the other
// accents. Quotes are all removed only when the text begins with one. A quote that comes first
// only after the ellipsis is removed still counts as inner, so the check is made on the input as
// given.
INSTANTIATE_TEST_SUITE_P(
    Export, CleanText,
    testing::Values(CleanCase{"Empty", "", ""},
                    CleanCase{"Ellipsis", "Wait\x85 and\x85", "Wait and"},
                    CleanCase{"Umlaut", "K\xE4the", "Kathe"},
                    CleanCase{"LeadingQuoteDropsAllQuotes", "\"Quoted\" \"text\"", "Quoted text"},
                    CleanCase{"InnerQuotesKept", "The \"One\"", "The \"One\""},
                    CleanCase{"QuoteAfterEllipsisKept", "\x85\"a\"", "\"a\""},
                    CleanCase{"OtherAccentsKept", "\xC9t\xE9 \xC4", "\xC9t\xE9 \xC4"}),
    [](const testing::TestParamInfo<CleanCase> &info) { return std::string(info.param.Name); });

} // namespace
