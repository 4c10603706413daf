// tomewright-cli: the command-line face of Tomewright's and Folioforge's logic.
#include "CliCommon.h"
#include "CliHelp.h"

#include "uAppMethods.h"

#include <iostream>

namespace {

void Usage() {
    std::cerr << "usage: tomewright-cli [--data DIR] [--lang fr|en] COMMAND [ARGS...]\n"
                 "commands:";
    for (const auto &[name, fn] : cli::Commands())
        std::cerr << ' ' << name;
    std::cerr << "\nrun 'tomewright-cli --help' for help\n";
}

std::vector<std::string> CommandNames() {
    std::vector<std::string> names;
    for (const auto &[name, fn] : cli::Commands())
        names.push_back(name);
    return names;
}

} // namespace

static int Run(int argc, char **argv, cli::Context &ctx) {
    int i = 1;
    try {
        for (; i < argc; ++i) {
            std::string a = argv[i];
            if (a == "--data" && i + 1 < argc) {
                ctx.DataDir = WithTrailingSeparator(argv[++i]);
            } else if (a == "--help" || a == "-h") {
                std::cout << cli::ProgramHelp(CommandNames());
                return cli::ExitCode::kOk;
            } else if (a == "--version") {
                std::cout << cli::VersionText() << '\n';
                return cli::ExitCode::kOk;
            } else if (a == "--lang" && i + 1 < argc) {
                std::string l = AsciiLowerCase(argv[++i]);
                if (l != "fr" && l != "en")
                    throw cli::UsageError("--lang takes fr or en");
                ctx.LangGiven = true;
                ctx.Language = l == "en" ? 1 : 0;
            } else {
                break;
            }
        }
        if (i >= argc) {
            Usage();
            return cli::ExitCode::kUsage;
        }
        std::string command = argv[i++];
        auto it = cli::Commands().find(command);
        if (it == cli::Commands().end()) {
            Usage();
            return cli::ExitCode::kUsage;
        }
        ctx.Args.assign(argv + i, argv + argc);
        if (cli::AsksForHelp(ctx.Args)) {
            std::string help;
            if (!ctx.Args.empty() && !ctx.Args[0].starts_with('-'))
                help = cli::SubCommandHelp(command, ctx.Args[0]);
            if (help.empty())
                help = cli::CommandHelp(command);
            std::cout << (help.empty() ? "usage: tomewright-cli " + command + " ...\n" : help);
            return cli::ExitCode::kOk;
        }
        return it->second(ctx);
    } catch (const cli::UsageError &e) {
        std::cerr << "tomewright-cli: " << e.what() << '\n';
        return cli::ExitCode::kUsage;
    } catch (const std::exception &e) {
        cli::PrintError(e.what());
        return cli::ExitCode::kFailed;
    }
}

int main(int argc, char **argv) {
    cli::Context ctx;
    ctx.DataDir = ExecutableFolder();
    const int status = Run(argc, argv, ctx);
    // Output that could not be written is a failure, whatever the command thought.
    return cli::FinishOutput(status, ctx.Language);
}
