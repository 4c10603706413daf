// The "deck" command and its sub-commands. Each sub-command ("show", "filename", and the
// ones other files add: "check", "stats", ...) registers itself with a static
// DeckCommandRegistrar; "deck SUB ARGS" runs it with ctx.Args holding ARGS.
#pragma once

#include "CliCommon.h"

#include <map>
#include <memory>
#include <string>

class TDeckList;
class TdmConfiguration;

namespace cli {

std::map<std::string, CommandFn> &DeckCommands();
struct DeckCommandRegistrar {
    DeckCommandRegistrar(const std::string &name, CommandFn fn) {
        DeckCommands()[name] = std::move(fn);
    }
};

// The last step of a deck sub-command's argument reading: takes the deck file (the one
// positional argument left; nothing may follow), loads the installation into config, then
// reads the deck file into deck with the installation's cards. A missing file prints
// message 99 ("The deck file does not exist !"); a file the reader rejects prints the
// reader's message. Both on standard error, returning false.
bool LoadDeckArgument(Context &ctx, ArgReader &args, std::unique_ptr<TdmConfiguration> &config,
                      TDeckList &deck);

} // namespace cli
