// The help and version texts of tomewright-cli. The same texts feed the manual page, which
// the build generates by running the built CLI (tools/make-cli-man), so the two never differ.
//
// Layout rules the manual page generator relies on: a heading is a line at column 0 ending
// with ':'; an option or a command is a line indented by two spaces, its name separated from
// its description by at least two spaces; a description continues on lines indented deeper.
#pragma once

#include <string>
#include <vector>

namespace cli {

// The whole-program help: usage, common options, the commands given, exit status, files.
std::string ProgramHelp(const std::vector<std::string> &commands);
// The help of one command word; empty when the word has no help text.
std::string CommandHelp(const std::string &command);
// The help of a sub-command ("deck import"): its usage and description; empty when it has
// none.
std::string SubCommandHelp(const std::string &command, const std::string &sub);
// The one-line summary of a command word; empty when it has none.
std::string CommandSummary(const std::string &command);
// "tomewright-cli (Tomewright) VERSION".
std::string VersionText();
// True when args (the words after the command) ask for the command's help.
bool AsksForHelp(const std::vector<std::string> &args);

} // namespace cli
