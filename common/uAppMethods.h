// Small helpers shared by both programs: the error type, Windows-1252 text conversion,
// whole-file reads and atomic file writes.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A failure reported to the user with its message text (Windows-1252 bytes).
class EAppError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Windows-1252 bytes to UTF-8. Undefined bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the
// C1 control of the same value, so the conversion never fails and round-trips.
std::string Cp1252ToUtf8(std::string_view text);
// UTF-8 to Windows-1252. Characters with no Windows-1252 form become '?'; bytes that are
// not valid UTF-8 are taken as Windows-1252 bytes unchanged.
std::string Utf8ToCp1252(std::string_view text);
// Windows-1252 bytes to UTF-16, one unit per byte, into out (resized to the text's length);
// undefined bytes map as in Cp1252ToUtf8.
void Cp1252ToUtf16(std::string_view text, std::u16string &out);

// ASCII-only case folding and comparison (accented letters compare exactly).
inline char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}
std::string AsciiUpperCase(std::string_view s);
std::string AsciiLowerCase(std::string_view s);
bool SameText(std::string_view a, std::string_view b);
// Removes leading and trailing bytes <= ' ' (control characters and spaces). Inline: the
// card list load trims every field.
inline std::string_view Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ')
        --e;
    return s.substr(b, e - b);
}
// Splits a text into lines at CR LF, LF and CR. A text ending with a line end has no empty
// last line; an empty text has no line.
std::vector<std::string_view> SplitTextLines(std::string_view text);
// The same lines one after another, without building their list:
//   for (TTextLineReader lines(text); lines.Next(line);) ...
class TTextLineReader {
  public:
    explicit TTextLineReader(std::string_view text);
    // The next line (without its end); false after the last one.
    bool Next(std::string_view &line);

  private:
    const char *Find(const char *from, char c) const;
    const char *m_p;
    const char *m_end;
    const char *m_cr; // the next CR and LF at or after a passed point, kept until passed
    const char *m_lf;
};
// The text without a leading UTF-8 byte-order mark (which text editors may put in front
// of a file they save).
std::string_view SkipByteOrderMark(std::string_view text);

// Why a file could not be read.
namespace FileProblems {
enum TFileProblem {
    fpMissing = 0,    // nothing at the path (or a link to nothing)
    fpNotRegular = 1, // a folder, a FIFO, a device or a socket
    fpUnreadable = 2, // no permission, a loop of links, an input error...
    fpTooLarge = 3,   // larger than the reader allows
};
} // namespace FileProblems
using TFileProblem = FileProblems::TFileProblem;

// A file that could not be read: what() is "Cannot read file PATH : REASON" in English;
// readers that speak to the user turn Problem into a message of their own.
class EFileReadError : public EAppError {
  public:
    EFileReadError(TFileProblem problem, const std::string &path, const std::string &reason);
    TFileProblem Problem;
    std::string Path;
    std::string Reason; // the system's text ("Permission denied", ...)
};

// A file that could not be written: what() is "Cannot write file PATH : REASON" in English.
class EFileWriteError : public EAppError {
  public:
    EFileWriteError(const std::string &path, const std::string &reason);
    std::string Path;
    std::string Reason; // the system's text ("Read-only file system", ...)
};

// Reads a whole regular file (or a link to one) as bytes, at most maxBytes of them. Anything
// else is refused without being opened for reading, so a FIFO never blocks and a device is
// never read. Throws EFileReadError.
std::string ReadFileBytes(const std::string &path, uint64_t maxBytes = UINT64_MAX);

// A file written in full under a temporary name beside its target and put in the target's
// place only by Commit, so a failed write leaves the old file intact. A symbolic link is
// written through to the file it names (the temporary file goes beside that file); the new
// file keeps the mode and, where allowed, the owner of the old one; a file with other hard
// links is rewritten in place once the complete copy exists, so the links stay shared. A
// target that is not a regular file (a folder, a FIFO, a device, a socket) is refused by the
// constructor: nothing is ever opened for writing there, so nothing blocks.
class TSafeFileReplace {
  public:
    // Throws EFileWriteError for a target that cannot be replaced.
    explicit TSafeFileReplace(const std::string &path);
    // Removes the temporary file unless committed.
    ~TSafeFileReplace();
    TSafeFileReplace(const TSafeFileReplace &) = delete;
    TSafeFileReplace &operator=(const TSafeFileReplace &) = delete;

    // Where the new file is written before Commit (the caller creates it).
    const std::string &TempPath() const { return m_temp; }
    // The mode a new temporary file is created with (the old file's, or 0666 less the umask).
    unsigned TempMode() const { return m_mode; }
    // Gives the complete temporary file the old file's mode and owner, flushes it to the disk
    // and puts it in the target's place. Throws EFileWriteError; the temporary file is then
    // removed.
    void Commit();
    // Removes the temporary file.
    void Discard();

  private:
    std::string m_path;   // as given (for messages)
    std::string m_target; // the file the links lead to
    std::string m_temp;
    bool m_exists = false;
    unsigned m_mode = 0666;
    unsigned m_uid = 0, m_gid = 0;
    unsigned long m_links = 1;
    bool m_done = false;
};

// Writes bytes through a TSafeFileReplace: to a temporary file flushed to the disk, then put
// in the target's place. Throws EFileWriteError on failure, and for a target that is not a
// regular file.
void WriteFileAtomic(const std::string &path, std::string_view bytes);
// A fresh hidden name beside path (same folder) for a file that is written first and then
// renamed over path.
std::string TempFileNameBeside(const std::string &path);
// Renames the file at path to path + suffix beside it, or, when that name is taken, to
// path + suffix + "-2", "-3", ...: an earlier file of such a name is never replaced. Returns
// the new name; throws EAppError when the file cannot be renamed.
std::string MoveAsideToFreeName(const std::string &path, const std::string &suffix);
bool FileExists(const std::string &path);

// Folder of the running executable, ending with '/'.
std::string ExecutableFolder();
// Appends '/' when missing.
std::string WithTrailingSeparator(std::string folder);

// Parses a whole decimal integer (optional sign, no spaces); false when not a number or
// out of the range of int32.
bool TryParseInt(std::string_view s, int32_t &value);

// A calendar date (no time of day).
struct TDate {
    int Year = 1899;
    int Month = 12;
    int Day = 30;
    bool operator==(const TDate &) const = default;
    auto operator<=>(const TDate &) const = default;
};
bool IsValidDate(int year, int month, int day);
TDate Today();
// "yyyymmdd"
std::string FormatDateYMD(const TDate &d);
// Decodes "yyyymmdd" (characters 1-4, 5-6, 7-8); false when a part is not a number or the
// date is invalid.
bool TryDecodeDateYMD(std::string_view s, TDate &d);
