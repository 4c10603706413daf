/*
 * Implements the INI store on an in-memory vector of lines, m_lines, read from the file by Reload.
 * Each read scans those lines with SectionName, Entry, FindSection and FindKey, so the first
 * section of a name and the first key inside it win. Writes edit the vector through SetValue or
 * RemoveSection. Changed then writes the whole vector back, joined with CR LF, unless BeginUpdate
 * has raised m_updateDepth; in that case the outermost EndUpdate writes it. TIniSections parses a
 * text once into maps keyed by upper-cased names, with the same first-occurrence rules.
 */
#include "uIniFiles.h"

#include "uAppMethods.h"
#include "uUserPaths.h"

#include <charconv>
#include <filesystem>
#include <optional>

namespace {

// Lines end with CR LF, LF or a lone CR (as some editors save); a leading byte-order mark
// is not part of the first line.
std::vector<std::string> SplitLines(std::string_view data) {
    const std::vector<std::string_view> views = SplitTextLines(SkipByteOrderMark(data));
    return std::vector<std::string>(views.begin(), views.end());
}

// Only EAppError from ReadFileBytes becomes an empty line list, so a missing file starts empty;
// any other exception propagates.
std::vector<std::string> ReadLines(const std::string &path) {
    std::string data;
    try {
        data = ReadFileBytes(path);
    } catch (const EAppError &) {
        return {};
    }
    return SplitLines(data);
}

// Every line, the last included, gets CR LF; the reserve counts two extra bytes per line, so "a"
// and "bc" give the 7 bytes "a\r\nbc\r\n".
std::string JoinLines(const std::vector<std::string> &lines) {
    std::string out;
    size_t total = 0;
    for (const auto &l : lines)
        total += l.size() + 2;
    out.reserve(total);
    for (const auto &l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// "[Name]" -> Name; nullopt when the line is not a section header.
std::optional<std::string_view> SectionName(std::string_view line) {
    // Text after the first ']' is ignored, so "[Main] ; note" names Main; "[]" gives an empty
    // name.
    std::string_view t = Trim(line);
    if (t.size() < 2 || t.front() != '[')
        return std::nullopt;
    size_t close = t.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return Trim(t.substr(1, close - 1));
}

struct KeyValue {
    std::string_view Key;
    std::string_view Value;
};

// The comment test uses the trimmed line but '=' is found in the raw line, so "  Size = 10" gives
// key "Size" and value " 10", and "=x" gives an empty key.
std::optional<KeyValue> Entry(std::string_view line) {
    std::string_view t = Trim(line);
    if (t.empty() || t.front() == ';')
        return std::nullopt;
    size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    // The value is kept exactly as written (a custom separator such as " x " keeps its
    // spaces); only the key is trimmed.
    return KeyValue{Trim(line.substr(0, eq)), line.substr(eq + 1)};
}

// Index range [begin, end) of the body of the first section named `section`, or nullopt.
struct Range {
    // Begin is always Header + 1; End is the next header line or lines.size(); RemoveSection
    // erases from Header to End, and SetValue inserts no later than End.
    size_t Header;
    size_t Begin;
    size_t End;
};

std::optional<Range> FindSection(const std::vector<std::string> &lines, std::string_view section) {
    for (size_t i = 0; i < lines.size(); ++i) {
        auto name = SectionName(lines[i]);
        if (name && SameText(*name, section)) {
            // The body stops at any header, whatever its name, so a later section with the same
            // name gets its own range, which FindSection never returns.
            size_t j = i + 1;
            while (j < lines.size() && !SectionName(lines[j]))
                ++j;
            return Range{i, i + 1, j};
        }
    }
    return std::nullopt;
}

std::optional<size_t> FindKey(const std::vector<std::string> &lines, const Range &r,
                              std::string_view key) {
    for (size_t i = r.Begin; i < r.End; ++i) {
        auto e = Entry(lines[i]);
        if (e && SameText(e->Key, key))
            return i;
    }
    return std::nullopt;
}

std::optional<std::string> Lookup(const std::vector<std::string> &lines, std::string_view section,
                                  std::string_view key) {
    auto r = FindSection(lines, section);
    if (!r)
        return std::nullopt;
    auto k = FindKey(lines, *r, key);
    if (!k)
        return std::nullopt;
    // Entry cannot fail here, because FindKey returns only indices where it succeeded.
    return std::string(Entry(lines[*k])->Value);
}

void SetValue(std::vector<std::string> &lines, std::string_view section, std::string_view key,
              std::string_view value) {
    // Written as "key=value" with no spaces and the key exactly as passed.
    std::string entry = std::string(key) + "=" + std::string(value);
    auto r = FindSection(lines, section);
    if (!r) {
        // A new section goes at the end after one blank line, unless the file is empty or already
        // ends blank: ["[A]","x=1"] becomes ["[A]","x=1","","[B]","k=v"].
        if (!lines.empty() && !Trim(lines.back()).empty())
            lines.emplace_back();
        lines.push_back("[" + std::string(section) + "]");
        lines.push_back(std::move(entry));
        return;
    }
    if (auto k = FindKey(lines, *r, key)) {
        lines[*k] = std::move(entry);
        return;
    }
    // Append after the last non-blank line of the section.
    size_t at = r->End;
    // With body "a=1","" and End 3, at moves from 3 to 2, so the entry lands before the blank
    // separator; an all-blank body stops at Begin.
    while (at > r->Begin && Trim(lines[at - 1]).empty())
        --at;
    lines.insert(lines.begin() + static_cast<long>(at), std::move(entry));
}

void RemoveSection(std::vector<std::string> &lines, std::string_view section) {
    // Each pass rescans from the start and erases one section, header and body, until no section
    // of that name remains.
    while (auto r = FindSection(lines, section))
        lines.erase(lines.begin() + static_cast<long>(r->Header),
                    lines.begin() + static_cast<long>(r->End));
}

} // namespace

bool TryParseIniInteger(std::string_view text, int &value) {
    std::string_view t = Trim(text);
    // The hex form needs at least one digit after "0x", and every character must be consumed
    // ("0x1G" fails); the uint32_t wraps, so "0xFFFFFFFF" gives -1.
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        uint32_t v = 0;
        auto r = std::from_chars(t.data() + 2, t.data() + t.size(), v, 16);
        if (r.ec != std::errc() || r.ptr != t.data() + t.size())
            return false;
        value = static_cast<int>(v);
        return true;
    }
    int32_t v = 0;
    if (!TryParseInt(t, v))
        return false;
    value = v;
    return true;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view def) const {
    auto v = Lookup(m_lines, section, key);
    return v ? *v : std::string(def);
}

int TIniFile::ReadInteger(std::string_view section, std::string_view key, int def) const {
    auto v = Lookup(m_lines, section, key);
    int value = def;
    if (v && TryParseIniInteger(*v, value))
        return value;
    return def;
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
    auto v = Lookup(m_lines, section, key);
    if (!v)
        return def;
    std::string_view t = Trim(*v);
    // Only a trimmed "T" or "t" is true, so "True" or "1" read false; def applies only to a
    // missing key.
    return t == "T" || t == "t";
}

int TIniFile::ReadEnum(std::string_view section, std::string_view key,
                       const std::vector<std::string_view> &words, int def) const {
    auto v = Lookup(m_lines, section, key);
    if (!v)
        return def;
    // The value is trimmed here, unlike ReadString, and the index of the first matching word is
    // returned.
    for (size_t i = 0; i < words.size(); ++i)
        if (SameText(Trim(*v), words[i]))
            return static_cast<int>(i);
    return def;
}

bool TIniFile::ValueExists(std::string_view section, std::string_view key) const {
    return Lookup(m_lines, section, key).has_value();
}

bool TIniFile::SectionExists(std::string_view section) const {
    return FindSection(m_lines, section).has_value();
}

std::vector<std::string> TIniFile::ReadSectionKeys(std::string_view section) const {
    const auto &lines = m_lines;
    std::vector<std::string> keys;
    auto r = FindSection(lines, section);
    if (!r)
        return keys;
    for (size_t i = r->Begin; i < r->End; ++i) {
        auto e = Entry(lines[i]);
        if (!e)
            continue;
        // A linear, case-insensitive check keeps only the first spelling, so "Size" then "SIZE"
        // yields just "Size".
        bool seen = false;
        for (const auto &k : keys)
            seen = seen || SameText(k, e->Key);
        if (!seen)
            keys.emplace_back(e->Key);
    }
    return keys;
}

TIniFile::TIniFile(std::string path) : m_path(std::move(path)) {
    Reload();
}

TIniFile::TIniFile(std::string path, std::string fallbackPath)
    : m_path(std::move(path)), m_fallbackPath(std::move(fallbackPath)) {
    Reload();
}

void TIniFile::Reload() {
    std::error_code ec;
    // When exists fails it returns false, so the fallback is read.
    const bool useFallback = !m_fallbackPath.empty() && !std::filesystem::exists(m_path, ec);
    m_lines = ReadLines(useFallback ? m_fallbackPath : m_path);
    // Pending changes are dropped, so an EndUpdate after Reload writes nothing new.
    m_unwritten = false;
}

void TIniFile::BeginUpdate() {
    ++m_updateDepth;
}

void TIniFile::EndUpdate() {
    // An unmatched EndUpdate leaves the depth at 0 but still writes pending changes.
    if (m_updateDepth > 0)
        --m_updateDepth;
    if (m_updateDepth == 0 && m_unwritten)
        WriteFile();
}

void TIniFile::Changed() {
    // The flag is set before writing, so when WriteFile throws it stays set and the next write or
    // EndUpdate tries again.
    m_unwritten = true;
    if (m_updateDepth == 0)
        WriteFile();
}

void TIniFile::WriteFile() {
    // The folder is created only when a fallback path was given.
    if (!m_fallbackPath.empty())
        CreateFolders(std::filesystem::path(m_path).parent_path().string());
    // m_unwritten is cleared only once WriteFileAtomic has returned.
    WriteFileAtomic(m_path, JoinLines(m_lines));
    m_unwritten = false;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    SetValue(m_lines, section, key, value);
    // A line break written into the file starts a new line when it is read again; the lines
    // in memory are those the file would give back.
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value))
        m_lines = SplitLines(JoinLines(m_lines));
    Changed();
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "T" : "F");
}

void TIniFile::EraseSection(std::string_view section) {
    // Erasing a missing section leaves the file unwritten.
    if (!FindSection(m_lines, section))
        return;
    RemoveSection(m_lines, section);
    Changed();
}

TIniSections::TIniSections(std::string_view text) {
    const std::vector<std::string> lines = SplitLines(text);
    // Counts every split line, including those before the first section or in skipped sections.
    m_lineCount = lines.size();
    // Entries go to the first section of each name; a later section of the same name, and
    // lines before the first section, are skipped, as TIniFile does.
    TEntries *current = nullptr;
    for (const std::string &line : lines) {
        if (auto name = SectionName(line)) {
            // A repeated name fails to insert, so current becomes null and the lines below are
            // skipped until a new name appears.
            auto [it, inserted] = m_sections.try_emplace(AsciiUpperCase(*name));
            current = inserted ? &it->second : nullptr;
            continue;
        }
        if (!current)
            continue;
        if (auto e = Entry(line))
            current->try_emplace(AsciiUpperCase(e->Key), std::string(e->Value));
    }
}

bool TIniSections::SectionExists(std::string_view section) const {
    return m_sections.count(AsciiUpperCase(section)) != 0;
}

const std::string *TIniSections::Find(std::string_view section, std::string_view key) const {
    auto s = m_sections.find(AsciiUpperCase(section));
    if (s == m_sections.end())
        return nullptr;
    auto k = s->second.find(AsciiUpperCase(key));
    return k == s->second.end() ? nullptr : &k->second;
}
