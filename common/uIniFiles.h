// The configuration file: a Windows-style INI text file ("[Section]" lines, "Key=Value"
// lines). Section and key names match case-insensitively (ASCII letters only). Every read
// opens the file afresh, so it sees what the last write left, and every write goes to the
// file at once (through a temporary file renamed over the target).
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
#include <vector>

class TIniFile {
public:
    explicit TIniFile(std::string path) : m_path(std::move(path)) {}
    const std::string& FileName() const { return m_path; }

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view def) const;
    // Decimal text, or hexadecimal after "0x"; anything else gives def.
    int ReadInteger(std::string_view section, std::string_view key, int def) const;
    // "T"/"t" true, "F"/"f" false, any other text false; a missing key gives def.
    bool ReadBool(std::string_view section, std::string_view key, bool def) const;
    // One of the words, matched case-insensitively; a missing key or an unknown word gives def.
    int ReadEnum(std::string_view section, std::string_view key,
                 const std::vector<std::string_view>& words, int def) const;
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
    std::string m_path;
};

// Parses an integer the way the configuration file stores them: decimal with an optional
// sign, or hexadecimal after "0x"/"0X". False when the text is not a number.
bool TryParseIniInteger(std::string_view text, int& value);
