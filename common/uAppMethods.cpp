#include "uAppMethods.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

// Unicode code points of bytes 0x80-0x9F in Windows-1252 (undefined ones keep their value).
constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t CodePointOf(unsigned char b) {
    if (b >= 0x80 && b < 0xA0)
        return kHigh[b - 0x80];
    return b;
}

void AppendUtf8(std::string &out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

int ByteFor(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp)
            return 0x80 + i;
    return -1;
}

} // namespace

std::string Cp1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (unsigned char b : text)
        AppendUtf8(out, CodePointOf(b));
    return out;
}

void Cp1252ToUtf16(std::string_view text, std::u16string &out) {
    out.resize(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        out[i] = static_cast<char16_t>(CodePointOf(static_cast<unsigned char>(text[i])));
}

std::string Utf8ToCp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        int len = b < 0x80           ? 1
                  : (b >> 5) == 0x6  ? 2
                  : (b >> 4) == 0xE  ? 3
                  : (b >> 3) == 0x1E ? 4
                                     : 0;
        bool ok = len > 0 && i + len <= text.size();
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; ok && k < len; ++k) {
            unsigned char c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80)
                ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        int mapped = ByteFor(cp);
        out.push_back(mapped < 0 ? '?' : static_cast<char>(mapped));
        i += len;
    }
    return out;
}

std::string AsciiUpperCase(std::string_view s) {
    std::string r(s);
    for (char &c : r)
        c = AsciiUpper(c);
    return r;
}

std::string AsciiLowerCase(std::string_view s) {
    std::string r(s);
    for (char &c : r)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return r;
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i]) != AsciiUpper(b[i]))
            return false;
    return true;
}

TTextLineReader::TTextLineReader(std::string_view text)
    : m_p(text.data()), m_end(text.data() + text.size()), m_cr(Find(m_p, '\r')),
      m_lf(Find(m_p, '\n')) {}

const char *TTextLineReader::Find(const char *from, char c) const {
    const void *q =
        from < m_end ? std::memchr(from, c, static_cast<size_t>(m_end - from)) : nullptr;
    return q ? static_cast<const char *>(q) : m_end;
}

bool TTextLineReader::Next(std::string_view &line) {
    if (m_p >= m_end)
        return false;
    if (m_cr < m_p)
        m_cr = Find(m_p, '\r');
    if (m_lf < m_p)
        m_lf = Find(m_p, '\n');
    const char *q = std::min(m_cr, m_lf);
    line = std::string_view(m_p, static_cast<size_t>(q - m_p));
    m_p = q == m_end ? m_end : (*q == '\r' && q + 1 < m_end && q[1] == '\n') ? q + 2 : q + 1;
    return true;
}

std::vector<std::string_view> SplitTextLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::string_view line;
    for (TTextLineReader reader(text); reader.Next(line);)
        lines.push_back(line);
    return lines;
}

std::string_view SkipByteOrderMark(std::string_view text) {
    return text.substr(0, 3) == "\xEF\xBB\xBF" ? text.substr(3) : text;
}

EFileReadError::EFileReadError(TFileProblem problem, const std::string &path,
                               const std::string &reason)
    : EAppError("Cannot read file " + path + " : " + reason), Problem(problem), Path(path),
      Reason(reason) {}

EFileWriteError::EFileWriteError(const std::string &path, const std::string &reason)
    : EAppError("Cannot write file " + path + " : " + reason), Path(path), Reason(reason) {}

std::string ReadFileBytes(const std::string &path, uint64_t maxBytes) {
    const auto fail = [&path](TFileProblem problem, int error) {
        throw EFileReadError(problem, path,
                             problem == TFileProblem::fpNotRegular ? "not a regular file"
                             : problem == TFileProblem::fpTooLarge ? std::strerror(EFBIG)
                                                                   : std::strerror(error));
    };
    // Only plain files: a folder holds no bytes, a FIFO would block the read, a device may
    // never end. The type is looked at before anything is opened.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        fail(errno == ENOENT || errno == ENOTDIR ? TFileProblem::fpMissing
                                                 : TFileProblem::fpUnreadable,
             errno);
    if (!S_ISREG(st.st_mode))
        fail(TFileProblem::fpNotRegular, 0);
    if (static_cast<uint64_t>(st.st_size) > maxBytes)
        fail(TFileProblem::fpTooLarge, EFBIG);
    // Opened without blocking, in case another kind of file took the name meanwhile.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        fail(errno == ENOENT ? TFileProblem::fpMissing : TFileProblem::fpUnreadable, errno);
    struct TClose {
        int Fd;
        ~TClose() { ::close(Fd); }
    } closeGuard{fd};
    if (::fstat(fd, &st) != 0)
        fail(TFileProblem::fpUnreadable, errno);
    if (!S_ISREG(st.st_mode))
        fail(TFileProblem::fpNotRegular, 0);
    if (static_cast<uint64_t>(st.st_size) > maxBytes)
        fail(TFileProblem::fpTooLarge, EFBIG);
    // Read to the end, whatever the size said: a file that grows meanwhile is still bounded.
    std::string data(static_cast<size_t>(st.st_size), '\0');
    size_t got = 0;
    for (;;) {
        if (got == data.size()) {
            // The buffer is full: a small read tells whether the file goes on, so that a file
            // of the size it said is held once, not in a buffer grown for nothing.
            char probe[4096];
            const ssize_t n = ::read(fd, probe, sizeof(probe));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                fail(TFileProblem::fpUnreadable, errno);
            if (n == 0)
                break;
            const size_t more = static_cast<size_t>(n);
            if (static_cast<uint64_t>(got) + more > maxBytes)
                fail(TFileProblem::fpTooLarge, EFBIG);
            data.resize(static_cast<size_t>(std::min<uint64_t>(
                maxBytes, std::max<uint64_t>({data.size() * 2, got + more, 4096}))));
            std::memcpy(data.data() + got, probe, more);
            got += more;
            continue;
        }
        const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(TFileProblem::fpUnreadable, errno);
        }
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    data.resize(got);
    return data;
}

std::string TempFileNameBeside(const std::string &path) {
    namespace fs = std::filesystem;
    fs::path target(path);
    fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    static std::mt19937_64 rng{std::random_device{}()};
    return (folder / ("." + target.filename().string() + ".tmp" + std::to_string(getpid()) + "-" +
                      std::to_string(rng() % 1000000)))
        .string();
}

namespace {

// Follows symbolic links from path to the file they finally name (which may not exist
// yet); a relative link is taken from the link's folder. A loop of links gives ELOOP.
std::string ResolveLinks(const std::string &path) {
    namespace fs = std::filesystem;
    fs::path current(path);
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(current, ec)))
            return current.string();
        const fs::path link = fs::read_symlink(current, ec);
        if (ec)
            throw EFileWriteError(path, ec.message());
        current = link.is_absolute() ? link : current.parent_path() / link;
    }
    throw EFileWriteError(path, std::strerror(ELOOP));
}

// Writes all bytes to an open descriptor; false with errno set on failure.
bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Copies the complete temporary file over an existing file with other hard links, in place,
// so that every link keeps sharing it; the file is truncated to the copy's length last.
void CopyInPlace(const std::string &path, const std::string &temp, const std::string &target) {
    const int in = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        throw EFileWriteError(path, std::strerror(errno));
    const int out = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        throw EFileWriteError(path, std::strerror(error));
    }
    bool ok = true;
    int error = 0;
    struct stat st {};
    if (::fstat(out, &st) != 0 || !S_ISREG(st.st_mode)) {
        ok = false;
        error = EINVAL;
    }
    std::vector<char> buffer(1 << 20);
    off_t total = 0;
    while (ok) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            error = errno;
            break;
        }
        ok = WriteAll(out, std::string_view(buffer.data(), static_cast<size_t>(n)));
        error = errno;
        total += n;
    }
    if (ok) {
        ok = ::ftruncate(out, total) == 0 && ::fsync(out) == 0;
        error = errno;
    }
    ::close(in);
    if (::close(out) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok)
        throw EFileWriteError(path, std::strerror(error));
}

} // namespace

TSafeFileReplace::TSafeFileReplace(const std::string &path) : m_path(path) {
    // A symbolic link is written through: the file it names is replaced, the link stays.
    m_target = ResolveLinks(path);
    struct stat st {};
    m_exists = ::stat(m_target.c_str(), &st) == 0;
    if (!m_exists && errno != ENOENT)
        throw EFileWriteError(path, std::strerror(errno));
    if (m_exists && S_ISDIR(st.st_mode))
        throw EFileWriteError(path, std::strerror(EISDIR));
    // A FIFO would block the write until a reader comes, a device is no file to replace:
    // neither is written.
    if (m_exists && !S_ISREG(st.st_mode))
        throw EFileWriteError(path, "not a regular file");
    if (m_exists) {
        m_mode = st.st_mode & 07777;
        m_uid = st.st_uid;
        m_gid = st.st_gid;
        m_links = st.st_nlink;
    }
    m_temp = TempFileNameBeside(m_target);
}

TSafeFileReplace::~TSafeFileReplace() {
    Discard();
}

void TSafeFileReplace::Discard() {
    if (m_done)
        return;
    m_done = true;
    std::error_code ec;
    std::filesystem::remove(m_temp, ec);
}

void TSafeFileReplace::Commit() {
    namespace fs = std::filesystem;
    if (m_done)
        throw EFileWriteError(m_path, std::strerror(EINVAL));
    // The new file keeps the mode (and, where allowed, the owner) of the file it replaces,
    // and its data reach the disk before it becomes the file.
    const int fd = ::open(m_temp.c_str(), O_RDONLY | O_CLOEXEC);
    bool ok = fd >= 0;
    int error = errno;
    if (ok && m_exists) {
        ok = ::fchmod(fd, static_cast<mode_t>(m_mode)) == 0;
        error = errno;
        if (::fchown(fd, m_uid, m_gid) != 0) {
            // Only a privileged user may give a file away; the mode is what matters.
        }
    }
    if (ok) {
        ok = ::fsync(fd) == 0;
        error = errno;
    }
    if (fd >= 0)
        ::close(fd);
    if (!ok) {
        Discard();
        throw EFileWriteError(m_path, std::strerror(error));
    }
    // A file with other hard links is rewritten in place once the complete copy exists, so
    // the links keep sharing it; should that fail, the copy replaces it as for any file.
    if (m_exists && m_links > 1) {
        try {
            CopyInPlace(m_path, m_temp, m_target);
            Discard();
            return;
        } catch (const EAppError &) {
        }
    }
    std::error_code ec;
    fs::rename(m_temp, m_target, ec);
    if (ec) {
        const std::string reason = ec.message();
        Discard();
        throw EFileWriteError(m_path, reason);
    }
    m_done = true;
}

void WriteFileAtomic(const std::string &path, std::string_view bytes) {
    TSafeFileReplace replace(path);
    const int fd = ::open(replace.TempPath().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          static_cast<mode_t>(replace.TempMode()));
    if (fd < 0)
        throw EFileWriteError(path, std::strerror(errno));
    bool ok = WriteAll(fd, bytes);
    int writeError = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        writeError = errno;
    }
    if (!ok)
        throw EFileWriteError(path, std::strerror(writeError));
    replace.Commit();
}

std::string MoveAsideToFreeName(const std::string &path, const std::string &suffix) {
    constexpr int kAttempts = 1000;
    for (int n = 1; n <= kAttempts; ++n) {
        const std::string candidate = path + suffix + (n == 1 ? "" : "-" + std::to_string(n));
        // The kernel refuses to replace an existing name; a file system that cannot promise
        // that gets a look first, which only a file created in between could defeat.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE) == 0)
            return candidate;
        if (errno == EEXIST)
            continue;
        if (errno != EINVAL && errno != ENOSYS)
            throw EAppError("Cannot rename file " + path + " : " + std::strerror(errno));
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(candidate, ec)))
            continue;
        std::filesystem::rename(path, candidate, ec);
        if (ec)
            throw EAppError("Cannot rename file " + path + " : " + ec.message());
        return candidate;
    }
    throw EAppError("Cannot rename file " + path + " : " + std::strerror(EEXIST));
}

bool FileExists(const std::string &path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::string WithTrailingSeparator(std::string folder) {
    if (folder.empty() || folder.back() != '/')
        folder.push_back('/');
    return folder;
}

std::string ExecutableFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return "./";
    return WithTrailingSeparator(exe.parent_path().string());
}

bool TryParseInt(std::string_view s, int32_t &value) {
    if (s.empty())
        return false;
    const char *b = s.data();
    const char *e = b + s.size();
    if (*b == '+') {
        ++b;
        // One sign at most: "+-5" is not a number.
        if (b != e && *b == '-')
            return false;
    }
    if (b == e)
        return false;
    int32_t v = 0;
    auto r = std::from_chars(b, e, v);
    if (r.ec != std::errc() || r.ptr != e)
        return false;
    value = v;
    return true;
}

bool IsValidDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    int max = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    return day <= max;
}

TDate Today() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return TDate{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

std::string FormatDateYMD(const TDate &d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", d.Year % 10000, d.Month % 100, d.Day % 100);
    return buf;
}

bool TryDecodeDateYMD(std::string_view s, TDate &d) {
    int32_t y = 0, m = 0, dd = 0;
    if (!TryParseInt(s.substr(0, 4), y))
        return false;
    if (s.size() < 5 || !TryParseInt(s.substr(4, 2), m))
        return false;
    if (s.size() < 7 || !TryParseInt(s.substr(6, 2), dd))
        return false;
    if (!IsValidDate(y, m, dd))
        return false;
    d = TDate{y, m, dd};
    return true;
}
