// The configuration file: a Windows-style INI text file ("[Section]" lines, "Key=Value"
// lines). Section and key names match case-insensitively (ASCII letters only). The file is
// read into memory once, when the object is made, and every read is served from there.
// A write changes the memory and goes to the file at once (through a temporary file renamed
// over the target), unless it is part of an update group: then the file is written once, when
// the group ends, so that a sequence of writes costs one write and a sequence cut short leaves
// the previous file whole. Either way the file holds, after each write or group, exactly what
// writing it key by key would leave.
//
// Rules for odd content, applied the same way by every read and write:
// - lines without "=" outside a section header, and lines starting with ';', are ignored;
// - spaces around keys are trimmed; values are taken exactly as written, spaces and quotes
//   included;
// - when a section appears twice, or a key twice inside the sections of the same name, the
//   first occurrence wins on reading and is the one a write replaces;
// - a missing file reads as empty; it is created at the first write.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TIniFile {
  public:
    // Reads the file; a missing or unreadable file reads as empty.
    explicit TIniFile(std::string path);
    // Reads path, or fallbackPath while path does not exist; writes always go to path (whose
    // folder is created when missing). An installation's shipped file is read until the
    // user's own copy has been written.
    TIniFile(std::string path, std::string fallbackPath);
    const std::string &FileName() const { return m_path; }
    // Reads the file again; changes not yet written are dropped.
    void Reload();

    // Update groups nest; the file is written when the outermost group ends and something
    // changed. EndUpdate throws EAppError when the file cannot be written (the changes stay
    // in memory and go with the next write).
    void BeginUpdate();
    void EndUpdate();
    // Runs `writes` as one update group. When `writes` throws, what it changed is still
    // written (as key-by-key writes would have left it) and the exception goes on.
    template <class F> void Update(F &&writes) {
        BeginUpdate();
        try {
            writes();
        } catch (...) {
            try {
                EndUpdate();
            } catch (...) {
                // The first failure is the one to report.
            }
            throw;
        }
        EndUpdate();
    }

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view def) const;
    // Decimal text, or hexadecimal after "0x"; anything else gives def.
    int ReadInteger(std::string_view section, std::string_view key, int def) const;
    // "T"/"t" true, "F"/"f" false, any other text false; a missing key gives def.
    bool ReadBool(std::string_view section, std::string_view key, bool def) const;
    // One of the words, matched case-insensitively; a missing key or an unknown word gives def.
    int ReadEnum(std::string_view section, std::string_view key,
                 const std::vector<std::string_view> &words, int def) const;
    bool ValueExists(std::string_view section, std::string_view key) const;
    bool SectionExists(std::string_view section) const;
    // The keys of a section, in file order (first occurrences only).
    std::vector<std::string> ReadSectionKeys(std::string_view section) const;

    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    // Writes "T" or "F".
    void WriteBool(std::string_view section, std::string_view key, bool value);
    void EraseSection(std::string_view section);

  private:
    // Writes the file now unless an update group is open.
    void Changed();
    void WriteFile();

    std::string m_path;
    std::string m_fallbackPath;
    std::vector<std::string> m_lines;
    int m_updateDepth = 0;
    bool m_unwritten = false;
};

// Parses an integer the way the configuration file stores them: decimal with an optional
// sign, or hexadecimal after "0x"/"0X". False when the text is not a number.
bool TryParseIniInteger(std::string_view text, int &value);

// A section-and-key text parsed once from memory, with the same layout rules as TIniFile:
// section headers, entries, comment lines, trimmed keys, case-insensitive names, and the
// first occurrence of a section or of a key inside it winning. Values are kept exactly as
// written; readers that ignore spaces around values trim them themselves. Deck files are
// read this way.
class TIniSections {
  public:
    // Parses bytes split into lines at CR LF, LF or a lone CR, after any leading
    // byte-order mark.
    explicit TIniSections(std::string_view text);

    bool SectionExists(std::string_view section) const;
    // The value as written, or nullptr when the section or the key is missing.
    const std::string *Find(std::string_view section, std::string_view key) const;
    // Number of lines of the parsed text.
    size_t LineCount() const { return m_lineCount; }

  private:
    using TEntries = std::unordered_map<std::string, std::string>; // upper-case key -> value
    std::unordered_map<std::string, TEntries> m_sections;          // upper-case name -> entries
    size_t m_lineCount = 0;
};
