// Deck exports: delimited text, the HTML page, the spoiler text, the OCTGN deck (XML) and
// the Lackey deck list. Each format appends text lines (Windows-1252) for a deck;
// BuildDeckExport assembles what the export command writes (the HTML page complete with
// its statistics table and footer) and DeckExportBytes turns the lines into the bytes of
// the file: each line followed by CR LF, in Windows-1252, except the OCTGN deck, which is
// UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "uAppMethods.h"
#include "uIniFiles.h"

class TDeckList;
class TCardStats;
class TCardInfoItem;

// Values of the "ExportFileOptions" enumerations.
namespace ExportFormats {
enum TExportFormat { efHtml = 0, efText = 1, efSpoiler = 2, efXmlOnline = 3, efLackeyText = 4 };
} // namespace ExportFormats
using TExportFormat = ExportFormats::TExportFormat;
namespace ExportSeparators {
enum TExportSeparator { esNone = 0, esTabulation = 1, esSpace = 2, esSemicolon = 3, esCustom = 4 };
} // namespace ExportSeparators
using TExportSeparator = ExportSeparators::TExportSeparator;
namespace ExportDestinations {
enum TExportDestination { edFile = 0, edClipboard = 1 };
} // namespace ExportDestinations
using TExportDestination = ExportDestinations::TExportDestination;

// The words stored in the configuration file for each enumeration, in index order.
extern const std::vector<std::string_view> ExportFormatWords;
extern const std::vector<std::string_view> ExportSeparatorWords;
extern const std::vector<std::string_view> ExportDestinationWords;

// A failure of an export shown in a message box: the box's title and its text (both in
// the language of the export).
class EExportError : public EAppError {
  public:
    EExportError(std::string title, const std::string &text)
        : EAppError(text), Title(std::move(title)) {}
    std::string Title;
};

// ---------------------------------------------------------------------------------------
// Pieces

// The event date in the long date format of the user's locale (UserFormatLocale("LC_TIME")),
// as Windows-1252 text: "March 14, 2009", "14 mars 2009" ...
std::string LongDateText(const TDate &date);
// The separator of the delimited text for a TExportSeparator value: "", a tab, a space,
// ";", or the custom separator.
std::string ExportSeparatorText(TExportSeparator separator, const std::string &customSeparator);
// The HTML text of a value: HtmlEscape (spaces as "&nbsp;").
std::string HtmlText(const std::string &text);
// A value made safe inside a double-quoted attribute: & < > " ' as references, control
// characters dropped; other bytes unchanged.
std::string HtmlAttributeText(const std::string &text);
// Text and attribute values of XML: & < > (and " ' for attributes) as references; control
// characters, which XML 1.0 cannot hold, become spaces.
std::string XmlText(const std::string &text);
std::string XmlAttributeText(const std::string &text);
// The title written by the card-table formats: CleanForExport of the plain title.
std::string ExportTitle(const TCardInfoItem &card);

// The address of the program's home page (a build setting).
std::string HomePageAddress();

// ---------------------------------------------------------------------------------------
// The five formats. Labels and messages are in language (0 French, 1 English).

void ExportDelimitedText(const TDeckList &deck, std::vector<std::string> &lines,
                         TExportSeparator separator, bool longSetNames,
                         const std::string &customSeparator, int language);
// The body fragment of the HTML page.
void ExportHtml(const TDeckList &deck, std::vector<std::string> &lines, bool longSetNames,
                int language);
// The statistics table of the HTML page, from the statistics of the draw deck.
void ExportHtmlStatistics(const TCardStats &stats, std::vector<std::string> &lines, int language);
// The complete page: head, body fragment, statistics table, the footer link to homePage.
void ExportHtmlPage(const TDeckList &deck, std::vector<std::string> &lines, bool longSetNames,
                    int language, const std::string &homePage = HomePageAddress());
void ExportSpoiler(const TDeckList &deck, std::vector<std::string> &lines, bool longSetNames,
                   int language);
// Reads the conversion file at conversionPath; a missing file throws EExportError with the
// missing-file message, any failure reading it the incorrect-file message (title: "Export
// to OCTGN XML format"). Nothing is appended when it throws.
void ExportOctgn(const TDeckList &deck, std::vector<std::string> &lines,
                 const std::string &conversionPath, int language);
void ExportLackey(const TDeckList &deck, std::vector<std::string> &lines);

// ---------------------------------------------------------------------------------------
// OCTGN conversion file

constexpr const char *OctgnConversionFileName = "Vdk2Octgn.txt";

// "Vdk2Octgn.txt": [Sets] maps an extension code to the OCTGN id prefix of that
// extension's cards; [Cards] maps a CollectorCode to a complete OCTGN id.
class TOctgnConversion {
  public:
    explicit TOctgnConversion(std::string_view text);
    // The id of a card: the trimmed [Sets] prefix of its extension followed by its Number
    // with at least three digits; without a prefix, the [Cards] value of its
    // CollectorCode; "" when neither exists.
    std::string CardId(const TCardInfoItem &card) const;

  private:
    TIniSections m_sections;
};

// ---------------------------------------------------------------------------------------
// The export command

struct TDeckExportOptions {
    TExportFormat Format = TExportFormat::efHtml;
    TExportSeparator Separator = TExportSeparator::esTabulation;
    std::string CustomSeparator = " x ";
    bool LongSetNames = false;
    // The language of the labels and messages: 0 French, 1 English.
    int Language = 0;
};

// The lines the export command builds for the format (the HTML page complete);
// appFolder holds the OCTGN conversion file. May throw EExportError (OCTGN).
std::vector<std::string> BuildDeckExport(const TDeckList &deck, const TDeckExportOptions &options,
                                         const std::string &appFolder);
// The bytes of the export file or clipboard text: every line followed by CR LF; UTF-8 for
// the OCTGN format, Windows-1252 otherwise.
std::string DeckExportBytes(const std::vector<std::string> &lines, TExportFormat format);
// Builds the export and writes it to path through WriteFileAtomic. An export without lines
// writes nothing; returns whether a file was written.
bool WriteDeckExport(const TDeckList &deck, const TDeckExportOptions &options,
                     const std::string &appFolder, const std::string &path);

// Save dialog of a format: the extension (".htm", ".o8d", ".txt"), the message numbers of
// the filter and of the title, and the proposed file name: the deck file's name without
// folder, its extension replaced ("" for a deck without a file name).
std::string ExportFileExtension(TExportFormat format);
int ExportFilterMessage(TExportFormat format);
int ExportTitleMessage(TExportFormat format);
std::string ExportDefaultFileName(const std::string &deckFileName, TExportFormat format);
