// deck print in tomewright-cli. The printout paints with Qt, which no other command needs:
// so that they start without loading it, this command hands its arguments to the program
// "tomewright-print" beside this one, which holds every command and the painting. The other
// program replaces this one, so its output and exit status are the command's.
#include "../CmdDeck.h"

#include "uAppMethods.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace cli {
namespace {

int ForwardPrint(Context &ctx) {
    const std::string program = ExecutableFolder() + "tomewright-print";
    std::vector<std::string> args = {program, "--data", ctx.DataDir};
    if (ctx.LangGiven) {
        args.emplace_back("--lang");
        args.emplace_back(ctx.Language == 1 ? "en" : "fr");
    }
    args.emplace_back("deck");
    args.emplace_back("print");
    args.insert(args.end(), ctx.Args.begin(), ctx.Args.end());
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::fflush(stdout);
    std::fflush(stderr);
    execv(program.c_str(), argv.data());
    // Only a failed start comes back here.
    PrintError("The printing program " + program + " cannot be started: " + std::strerror(errno));
    return ExitCode::kFailed;
}

DeckCommandRegistrar regPrint("print", ForwardPrint);

} // namespace
} // namespace cli
