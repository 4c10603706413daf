// Shared plumbing of tomewright-cli: the parsed common options, command registration,
// argument helpers and the exit codes.
#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

namespace ExitCodes {
enum ExitCode { kOk = 0, kFailed = 1, kUsage = 2 };
} // namespace ExitCodes
using ExitCode = ExitCodes::ExitCode;

// A usage error: printed on standard error, exit status 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Context {
    std::string DataDir; // installation folder, with a trailing '/'
    bool LangGiven = false;
    int Language = 0;              // 0 French, 1 English (after --lang or the configuration file)
    std::vector<std::string> Args; // arguments after the command word
};

using CommandFn = std::function<int(Context &)>;

// Registers a command word; each cli/cmd_*.cpp file registers its own commands with a
// static CommandRegistrar.
std::map<std::string, CommandFn> &Commands();
struct CommandRegistrar {
    CommandRegistrar(const std::string &name, CommandFn fn) { Commands()[name] = std::move(fn); }
};

// The comma-separated parts of an option value, in order. Empty parts are kept ("a,,b" gives
// "a", "", "b"), except the one after a final comma; an empty value gives no part.
std::vector<std::string> SplitCommas(const std::string &text);

// Prints UTF-8 to standard output from program text (Windows-1252 bytes), one line: the
// text's control characters (what a file may hold: a line break, an escape sequence that
// would act on the terminal) are written escaped, as ls -b writes them ("\n", "\r",
// "\033"); tabulations, which separate the output's fields, stay.
void PrintLine(const std::string &cp1252);
// Prints a text holding CR LF pairs (BBCode line breaks) as one output line per piece.
void PrintLinesOf(std::string_view cp1252);
// Prints on standard error: the CR LF pairs of the program's messages break lines; every
// other control character is escaped as by PrintLine.
void PrintError(const std::string &cp1252);
// Windows-1252 text with its control characters escaped (bytes below 32 but TAB when
// keepTabs, DEL, and the bytes Windows-1252 leaves undefined, which become C1 controls).
std::string EscapeControls(std::string_view cp1252, bool keepTabs = true);
// A file name as the file system holds it (UTF-8 bytes, or anything), ready for a terminal
// and a line of its own: control characters (C0, DEL, C1), tabulations, backslashes and
// bytes that are not UTF-8 are escaped ("\n", "\t", "\\", "\377"), the rest is kept.
std::string EscapeFileName(std::string_view bytes);

// Flushes standard output at the end of a command: a write that failed (a full disk, a
// closed pipe) is reported on standard error with the system's reason, in language, and
// turns an exit status of 0 into 1.
int FinishOutput(int status, int language);
// Notes the reason of a write to standard output that just failed (call after writing to it
// other than through PrintLine), for FinishOutput to report.
void NoteOutputError();

// Simple option scanner over Context::Args: options may appear in any order.
class ArgReader {
  public:
    explicit ArgReader(std::vector<std::string> args) : m_args(std::move(args)) {}
    // Removes "--name VALUE" and returns VALUE; empty optional when absent.
    bool Take(const std::string &name, std::string &value);
    // Every occurrence of "--name VALUE", in order.
    std::vector<std::string> TakeAll(const std::string &name);
    // Removes a flag "--name"; true when present.
    bool Flag(const std::string &name);
    // Removes and returns the next positional argument; throws UsageError when none.
    std::string Positional(const std::string &what);
    // Throws UsageError when anything is left.
    void ExpectEnd() const;

  private:
    std::vector<std::string> m_args;
};

} // namespace cli
