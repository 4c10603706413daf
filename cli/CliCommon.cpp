/*
 * Provides the command-line tool's shared helpers: the command registry, splitting of option
 * values, scanning of arguments, and output that escapes control bytes before converting
 * Windows-1252 to UTF-8. PrintLine and FinishOutput share g_outputError. Errno is cleared before
 * each write, and NoteOutputError keeps only the first failure's reason, which FinishOutput
 * reports after flushing. ArgReader removes arguments from m_args as they match, so ExpectEnd
 * belongs after every other call.
 */
#include "CliCommon.h"

#include "uAppLanguages.h"
#include "uAppMethods.h"
#include "uMessageIds.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <iostream>

namespace cli {

// The function-local static is built on first call, so static CommandRegistrar objects in other
// files can register before main without depending on initialization order.
std::map<std::string, CommandFn> &Commands() {
    static std::map<std::string, CommandFn> commands;
    return commands;
}

// Every pass pushes a part, so parts is never empty at back(). For "a,b," the pushes are "a", "b"
// and "", and the last is popped. An empty text pushes "" and then pops it, giving no part.
std::vector<std::string> SplitCommas(const std::string &text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        parts.push_back(
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    if (parts.back().empty())
        parts.pop_back();
    return parts;
}

namespace {

// Writes the byte as a backslash and three octal digits. For example, ESC (27 = 0*64 + 3*8 + 3)
// becomes "\033".
void AppendOctal(std::string &out, unsigned char c) {
    out += '\\';
    out += static_cast<char>('0' + ((c >> 6) & 7));
    out += static_cast<char>('0' + ((c >> 3) & 7));
    out += static_cast<char>('0' + (c & 7));
}

// Appends the escape of a control byte; false when c is no control byte.
bool AppendControl(std::string &out, unsigned char c, bool keepTabs) {
    switch (c) {
    case '\t':
        if (keepTabs)
            return false;
        out += "\\t";
        return true;
    case '\n':
        out += "\\n";
        return true;
    case '\r':
        out += "\\r";
        return true;
    default:
        // Printable ASCII and every byte from 0x80 up return false and are copied by the caller.
        // Only bytes below 0x20 and DEL reach the octal form here.
        if (c >= 0x20 && c != 0x7F)
            return false;
        AppendOctal(out, c);
        return true;
    }
}

} // namespace

std::string EscapeControls(std::string_view cp1252, bool keepTabs) {
    std::string out;
    out.reserve(cp1252.size());
    for (char ch : cp1252) {
        const auto c = static_cast<unsigned char>(ch);
        // The bytes Windows-1252 leaves undefined stand for C1 controls.
        if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) {
            AppendOctal(out, c);
            continue;
        }
        if (!AppendControl(out, c, keepTabs))
            out += ch;
    }
    return out;
}

std::string EscapeFileName(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '\\') {
            out += "\\\\";
            ++i;
            continue;
        }
        if (c < 0x80) {
            if (!AppendControl(out, c, false))
                out += static_cast<char>(c);
            ++i;
            continue;
        }
        // A UTF-8 sequence is kept whole, unless it is malformed or a C1 control.
        const size_t n = (c & 0xE0) == 0xC0 && c >= 0xC2   ? 2
                         : (c & 0xF0) == 0xE0              ? 3
                         : (c & 0xF8) == 0xF0 && c <= 0xF4 ? 4
                                                           : 0;
        bool ok = n > 0 && i + n <= bytes.size();
        for (size_t k = 1; ok && k < n; ++k)
            ok = (static_cast<unsigned char>(bytes[i + k]) & 0xC0) == 0x80;
        // C2 80 to C2 9F encode U+0080 to U+009F, the C1 controls. Their lead byte is escaped
        // here, and the continuation byte is then escaped on the next pass, giving "\302\200".
        if (ok && n == 2 && c == 0xC2 && static_cast<unsigned char>(bytes[i + 1]) < 0xA0)
            ok = false;
        // Only the lead byte is escaped, and scanning resumes at the next byte, so each byte of a
        // truncated sequence is judged on its own.
        if (!ok) {
            AppendOctal(out, c);
            ++i;
            continue;
        }
        out.append(bytes.substr(i, n));
        i += n;
    }
    return out;
}

namespace {
// The system's reason of the first write to standard output that failed (0: none yet).
int g_outputError = 0;
} // namespace

// Falls back to EIO when the failed write left errno at 0. A later failure never overwrites the
// first reason.
void NoteOutputError() {
    if (g_outputError == 0 && (std::ferror(stdout) || !std::cout.good()))
        g_outputError = errno ? errno : EIO;
}

void PrintLine(const std::string &cp1252) {
    errno = 0;
    std::cout << Cp1252ToUtf8(EscapeControls(cp1252)) << '\n';
    NoteOutputError();
}
// The last piece is always printed, so text ending in CR LF ends with an empty line, and empty
// text prints one empty line.
void PrintLinesOf(std::string_view cp1252) {
    for (size_t pos; (pos = cp1252.find("\r\n")) != std::string_view::npos;
         cp1252.remove_prefix(pos + 2))
        PrintLine(std::string(cp1252.substr(0, pos)));
    PrintLine(std::string(cp1252));
}

// Unlike PrintLine, the CR LF pairs are kept in the output between escaped pieces rather than
// escaped themselves.
void PrintError(const std::string &cp1252) {
    std::string text;
    std::string_view rest = cp1252;
    for (size_t pos; (pos = rest.find("\r\n")) != std::string_view::npos;
         rest.remove_prefix(pos + 2))
        text += EscapeControls(rest.substr(0, pos)) + "\r\n";
    text += EscapeControls(rest);
    std::cerr << Cp1252ToUtf8(text) << '\n';
}

// A failure keeps a nonzero status as it is: kUsage stays 2, and only kOk becomes kFailed.
int FinishOutput(int status, int language) {
    errno = 0;
    std::cout.flush(); // which flushes stdout too
    NoteOutputError();
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    if (!flushed && g_outputError == 0)
        g_outputError = errno ? errno : EIO;
    NoteOutputError();
    if (flushed && g_outputError == 0)
        return status;
    PrintError(Msg(TMsg::msgOutputNotWritten, language) + std::strerror(g_outputError));
    return status == ExitCode::kOk ? ExitCode::kFailed : status;
}

// Only the first occurrence is taken. The next argument is its value even if it starts with "--".
bool ArgReader::Take(const std::string &name, std::string &value) {
    for (size_t i = 0; i < m_args.size(); ++i) {
        if (m_args[i] == name) {
            if (i + 1 >= m_args.size())
                throw UsageError("missing value after " + name);
            value = m_args[i + 1];
            m_args.erase(m_args.begin() + static_cast<long>(i),
                         m_args.begin() + static_cast<long>(i) + 2);
            return true;
        }
    }
    return false;
}

std::vector<std::string> ArgReader::TakeAll(const std::string &name) {
    std::vector<std::string> values;
    std::string v;
    while (Take(name, v))
        values.push_back(v);
    return values;
}

bool ArgReader::Flag(const std::string &name) {
    for (size_t i = 0; i < m_args.size(); ++i) {
        if (m_args[i] == name) {
            m_args.erase(m_args.begin() + static_cast<long>(i));
            return true;
        }
    }
    return false;
}

// Returns the first argument not starting with "--". An option's value that has not been taken yet
// would be returned here, so Take every option before calling Positional.
std::string ArgReader::Positional(const std::string &what) {
    for (size_t i = 0; i < m_args.size(); ++i) {
        if (m_args[i].rfind("--", 0) != 0) {
            std::string v = m_args[i];
            m_args.erase(m_args.begin() + static_cast<long>(i));
            return v;
        }
    }
    throw UsageError("missing " + what);
}

void ArgReader::ExpectEnd() const {
    if (!m_args.empty())
        throw UsageError("unexpected argument: " + m_args.front());
}

} // namespace cli
