// The "deck" command and its sub-commands. Each sub-command ("show", "filename", and the
// ones other files add: "check", "stats", ...) registers itself with a static
// DeckCommandRegistrar; "deck SUB ARGS" runs it with ctx.Args holding ARGS.
#pragma once

#include "CliCommon.h"

#include <map>
#include <string>

class TDeckList;
class TdmConfiguration;

namespace cli {

std::map<std::string, CommandFn>& DeckCommands();
struct DeckCommandRegistrar {
    DeckCommandRegistrar(const std::string& name, CommandFn fn) { DeckCommands()[name] = std::move(fn); }
};

// Reads the deck file at path into deck with the installation's cards. A missing file
// prints message 99 ("The deck file does not exist !"); a file the reader rejects prints the
// reader's message. Both on standard error, returning false.
bool LoadDeckArgument(const TdmConfiguration& config, const std::string& path, TDeckList& deck);

} // namespace cli
