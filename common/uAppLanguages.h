// Interface languages and the numbered message table shared by both programs.
//
// Every visible text comes in French and English, French first. The message table holds
// MESSAGE_COUNT messages; message n in language l is entry 2n + l of the table. Texts are
// returned as Windows-1252 bytes, with CR LF line breaks inside multi-line messages.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Language indexes.
constexpr int LANG_FRENCH = 0;
constexpr int LANG_ENGLISH = 1;
constexpr int LANGUAGE_COUNT = 2;

// Language codes, as stored in the configuration key "GUILanguage": "FR" then "EN".
extern const char *const LanguageCodes[LANGUAGE_COUNT];

// The code of a language index ("FR" for 0, "EN" for 1; any other index gives "FR").
std::string LanguageCode(int language);

// Looks a code up among "FR" and "EN", ignoring case; any other code gives 0 (French).
int LanguageIndex(std::string_view code);

// Number of messages in the table.
constexpr int MESSAGE_COUNT = 464;

// Text of message n in the given language (0 French, 1 English; any other value French),
// as Windows-1252. A number outside the table gives an empty text.
std::string Msg(int n, int language);

// Replaces each "%d" of text, in order, by the next number written in decimal. A "%"
// that is not followed by "d" is kept as it is ("100%"); placeholders beyond the numbers
// given are kept unchanged and surplus numbers are ignored.
std::string FormatMsg(std::string_view text, std::initializer_list<long long> numbers);
// Msg(n, language) with its "%d" placeholders filled in: MsgFmt(5, language, {line, total}).
std::string MsgFmt(int n, int language, std::initializer_list<long long> numbers);

// Picks the text of a (French, English) pair by the language (any value but 1 French).
std::string LangText(std::string_view french, std::string_view english, int language);
