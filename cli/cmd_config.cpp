// config show: every main setting after the configuration file has been read.
#include "CliCommon.h"
#include "udmConfiguration.h"

namespace cli {
namespace {

int RunConfig(Context &ctx) {
    ArgReader args(ctx.Args);
    std::string sub = args.Positional("sub-command (show)");
    if (sub != "show")
        throw UsageError("unknown config sub-command: " + sub);
    args.ExpectEnd();
    // The settings as the start-up reads them; a missing or damaged card list does not
    // matter here. "GUILanguage" shows the file's value, whatever --lang says.
    IConfigurationHost quiet;
    TdmConfiguration config(ctx.DataDir, quiet);
    for (const auto &s : config.MainSettings())
        PrintLine(s.Section + "\t" + s.Key + "\t" + s.Value);
    return ExitCode::kOk;
}

CommandRegistrar reg("config", RunConfig);

} // namespace
} // namespace cli
