// Interface languages, the message table and placeholder formatting.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../TestSupport.h"
#include "uAppLanguages.h"

namespace {

// Counts every occurrence, restarting one character after each match so that overlapping matches
// count too: "aaa" holds "aa" twice, and "%%d" holds "%d" once.
size_t CountOf(const std::string &text, const std::string &what) {
    size_t count = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
        ++count;
    return count;
}

} // namespace

// Language 0 is French and language 1 is English; Msg picks between them by its second argument.
TEST(AppLanguages, FrenchIsLanguageZero) {
    EXPECT_EQ(Msg(7, LANG_FRENCH), "Fermer");
    EXPECT_EQ(Msg(7, LANG_ENGLISH), "Close");
}

TEST(AppLanguages, TableHas354MessagesAndOnly47IsEmpty) {
    // The program's 354 messages, then the blocks appended for later features.
    ASSERT_GE(MESSAGE_COUNT, 354);
    // Message 47 is the only empty one, in both languages; every other number below MESSAGE_COUNT
    // must have text.
    for (int n = 0; n < MESSAGE_COUNT; ++n) {
        for (int lang : {LANG_FRENCH, LANG_ENGLISH}) {
            if (n == 47)
                EXPECT_EQ(Msg(n, lang), "") << "message 47, language " << lang;
            else
                EXPECT_FALSE(Msg(n, lang).empty()) << "message " << n << ", language " << lang;
        }
    }
    // 353 is the last of the first 354 messages, so its two texts pin the end of that block.
    EXPECT_EQ(Msg(353, LANG_FRENCH), "Image de la carte");
    EXPECT_EQ(Msg(353, LANG_ENGLISH), "Card image display");
}

// Numbers below 0, or at or past MESSAGE_COUNT, return empty text instead of failing.
TEST(AppLanguages, NumbersOutsideTheTableGiveEmptyText) {
    EXPECT_EQ(Msg(MESSAGE_COUNT, LANG_FRENCH), "");
    EXPECT_EQ(Msg(-1, LANG_FRENCH), "");
    EXPECT_EQ(Msg(100000, LANG_ENGLISH), "");
}

struct MessageCase {
    int n;
    int language;
    const char *text; // Windows-1252 bytes
};

TEST(AppLanguages, TrickyMessagesAreByteExact) {
    // Texts are compared byte for byte in Windows-1252. A literal is split after a hex escape such
    // as \xE7 because a following a, d or e would otherwise be read as more hex digits of the same
    // escape.
    const MessageCase cases[] = {
        {0, LANG_FRENCH, "Fichier de description des cartes absent !"},
        {1, LANG_ENGLISH,
         "Error reading the collection file !\r\nCheck if the Collection.txt file is present "
         "and\r\nthat it is not used by another application."},
        {5, LANG_FRENCH, "Pr\xE9paration des cartes %d/%d"},
        {10, LANG_FRENCH, "Ev\xE9nement"},
        {15, LANG_ENGLISH, "Email"},
        {22, LANG_FRENCH, "Ajuster \xE0 100%"},
        {28, LANG_FRENCH, "Le deck actuel a \xE9t\xE9 modifi\xE9. Voulez-vous le sauvegarder ?"},
        {44, LANG_ENGLISH, "Domains:"},
        {49, LANG_FRENCH, "Fichiers Deck (*.vdk)|*.vdk|Tous les fichiers (*.*)|*.*"},
        {68, LANG_FRENCH,
         "Le fichier de conversion \"Vdk2Octgn.txt\" n'est pas disponible.\r\nImpossible "
         "d'exporter le deck dans le format OCTGN."},
        {98, LANG_FRENCH, "Erreur au chargement du deck : "},
        {98, LANG_ENGLISH, "Error while loading deck: "},
        {198, LANG_FRENCH,
         "Interface utilisateur en fran\xE7"
         "ais"},
        {200, LANG_ENGLISH, "Titles font name :"},
        {235, LANG_FRENCH,
         "Th\xE8mes pr\xE9"
         "d\xE9"
         "dinis"},
        {244, LANG_ENGLISH, "Stories screen  (Ctrl+Alt+S)"},
        {252, LANG_FRENCH, "A propos ..."},
        {266, LANG_ENGLISH, " Destination "},
        {269, LANG_FRENCH, " Format d'export "},
        {278, LANG_ENGLISH, " Delimiter type for text format "},
        {334, LANG_ENGLISH,
         "An error occured saving the main collection file.\r\nCheck that no other application "
         "is using the file.\r\nDo you want to stay in the collection manager and retry ?"},
        {341, LANG_FRENCH, "Quantit\xE9 disponible : "},
        {341, LANG_ENGLISH, "Available quantity : "},
        {345, LANG_ENGLISH, "--- Plain text exports to clipboard ---"},
        {350, LANG_FRENCH,
         "--- Exporter dans le presse-papier au format BBCode pour \"Le C\xE9nacle\" ---"},
        {350, LANG_ENGLISH, "--- Le C\xE9nacle BBCode exports to clipboard ---"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Msg(c.n, c.language), c.text) << "message " << c.n << ", language " << c.language;
}

TEST(AppLanguages, FileNameFormatHelpKeepsItsLinesAndForbiddenCharacters) {
    // Message 215 is the help text for file name formats. Both languages have 12 CR LF line breaks
    // and end with the same list of forbidden characters.
    const std::string fr = Msg(215, LANG_FRENCH);
    const std::string en = Msg(215, LANG_ENGLISH);
    EXPECT_EQ(CountOf(fr, "\r\n"), 12u);
    EXPECT_EQ(CountOf(en, "\r\n"), 12u);
    EXPECT_NE(fr.find("\r\n\r\nExemple : [DATE] - [EVENT] - [PLAYER] ([TITLE])\r\n"),
              std::string::npos);
    EXPECT_NE(fr.find("\r\n  [DATE] : Date de l'\xE9v\xE9nement (format YYYYMMDD)\r\n"),
              std::string::npos);
    // The list is compared with the tail of each text, so it must end the message exactly.
    const std::string forbidden = " : < > / \\ : * ? \" | \xA4";
    EXPECT_EQ(fr.substr(fr.size() - forbidden.size()), forbidden);
    EXPECT_EQ(en.substr(en.size() - forbidden.size()), forbidden);
}

TEST(AppLanguages, LineBreaksAreAlwaysCrLf) {
    for (int n = 0; n < MESSAGE_COUNT; ++n)
        for (int lang : {LANG_FRENCH, LANG_ENGLISH}) {
            // Equal counts of LF, CR and CR LF mean no bare LF or CR appears; "a\nb", for example,
            // holds one LF but no CR LF and fails.
            const std::string t = Msg(n, lang);
            EXPECT_EQ(CountOf(t, "\n"), CountOf(t, "\r\n")) << "message " << n;
            EXPECT_EQ(CountOf(t, "\r"), CountOf(t, "\r\n")) << "message " << n;
        }
}

TEST(AppLanguages, PlaceholdersMatchInBothLanguages) {
    // This map gives the number of %d placeholders in each message. Both languages must agree on
    // the count, so MsgFmt fills the same numbers into either text.
    const std::map<int, size_t> expected = {{5, 2},
                                            {97, 1},
                                            {102, 1},
                                            {104, 1},
                                            {106, 1},
                                            {107, 1},
                                            {127, 1},
                                            {292, 1},
                                            {298, 1},
                                            {299, 1},
                                            {300, 1},
                                            {314, 1},
                                            // deck import and export read-back
                                            {354, 1},
                                            {355, 1},
                                            {356, 1},
                                            {357, 1},
                                            {358, 1},
                                            {366, 2},
                                            {379, 2},
                                            // what the deck lacks, comparing with the file
                                            {387, 3},
                                            {394, 2},
                                            // data safety: deck file bound, import report
                                            {404, 1},
                                            {409, 1},
                                            // the closest titles of an import line
                                            {447, 1}};
    for (int n = 0; n < MESSAGE_COUNT; ++n) {
        auto it = expected.find(n);
        // Messages absent from the map must hold no %d at all, which catches a placeholder added
        // to one language only.
        const size_t want = it == expected.end() ? 0 : it->second;
        EXPECT_EQ(CountOf(Msg(n, LANG_FRENCH), "%d"), want) << "message " << n;
        EXPECT_EQ(CountOf(Msg(n, LANG_ENGLISH), "%d"), want) << "message " << n;
        // English texts must not use %s either.
        EXPECT_EQ(CountOf(Msg(n, LANG_ENGLISH), "%s"), 0u) << "message " << n;
    }
}

TEST(AppLanguages, LanguageIndexIgnoresCaseAndDefaultsToFrench) {
    // Only the exact two-letter codes, in any case, map to English. Empty, unknown, shorter,
    // longer or space-padded codes all fall back to 0, which is French.
    const std::pair<const char *, int> cases[] = {
        {"FR", 0}, {"EN", 1}, {"en", 1},  {"eN", 1},  {"fr", 0},  {"DE", 0},
        {"", 0},   {"E", 0},  {"ENG", 0}, {" EN", 0}, {"EN ", 0},
    };
    for (const auto &[code, index] : cases)
        EXPECT_EQ(LanguageIndex(code), index) << code;
    EXPECT_EQ(LanguageCode(LANG_FRENCH), "FR");
    EXPECT_EQ(LanguageCode(LANG_ENGLISH), "EN");
    // An index outside the table is written as FR.
    EXPECT_EQ(LanguageCode(5), "FR");
    // Every language's code reads back to its own index.
    for (int i = 0; i < LANGUAGE_COUNT; ++i)
        EXPECT_EQ(LanguageIndex(LanguageCode(i)), i);
}

TEST(AppLanguages, FormatFillsPlaceholdersInOrder) {
    // Numbers fill the %d placeholders from left to right: 12 takes the first and 340 the second.
    EXPECT_EQ(MsgFmt(5, LANG_FRENCH, {12, 340}), "Pr\xE9paration des cartes 12/340");
    EXPECT_EQ(MsgFmt(5, LANG_ENGLISH, {12, 340}), "Preparing cards 12/340");
    EXPECT_EQ(MsgFmt(292, LANG_ENGLISH, {37}),
              "The deck must contain at least 50 cards, there are 37.");
    EXPECT_EQ(MsgFmt(107, LANG_ENGLISH, {-3}), "Invalid deck cards quantity at position -3 !");
    // A "%" that is no placeholder stays.
    EXPECT_EQ(MsgFmt(22, LANG_FRENCH, {1}), "Ajuster \xE0 100%");
    EXPECT_EQ(FormatMsg(Msg(309, LANG_ENGLISH), {1}), "Probability % to get a card drawing:");
    EXPECT_EQ(FormatMsg("%", {1}), "%");
    // In "%%d" the first % is not followed by d and stays as it is; the second "%d" takes 4,
    // giving "%4".
    EXPECT_EQ(FormatMsg("%%d", {4}), "%4");
    // Missing numbers leave their placeholders; surplus numbers are ignored.
    EXPECT_EQ(FormatMsg("%d/%d", {7}), "7/%d");
    EXPECT_EQ(FormatMsg("%d", {1, 2, 3}), "1");
    // Numbers are 64-bit, so the largest signed value prints in full.
    EXPECT_EQ(FormatMsg("%d", {9223372036854775807LL}), "9223372036854775807");
}

// The first text is French. Only LANG_ENGLISH picks the second one; any other number, such as 3 or
// -1, gives the French text.
TEST(AppLanguages, LangTextPicksFromAPair) {
    EXPECT_EQ(LangText("Oui", "Yes", LANG_FRENCH), "Oui");
    EXPECT_EQ(LangText("Oui", "Yes", LANG_ENGLISH), "Yes");
    EXPECT_EQ(LangText("Oui", "Yes", 3), "Oui");
    EXPECT_EQ(LangText("Oui", "Yes", -1), "Oui");
}
