// Loads the installation folder for a CLI command exactly as Tomewright's start-up does.
#pragma once

#include "CliCommon.h"
#include "udmConfiguration.h"

#include <memory>

namespace cli {

// The start-up messages a load printed: a command whose result depends on that data can
// then refuse to go on.
struct StartupMessages {
    bool CollectionUnreadable = false; // message 1: the collection counts are all 0
    bool UserStatusUnreadable = false; // message 2: no user card status applied
};

// Runs the configuration module's start-up on ctx.DataDir, then applies --lang.
// A missing card list throws message 0; a damaged card list throws its load error;
// start-up messages 1 and 2 are printed on standard error, noted in *shown when given,
// and the command goes on.
std::unique_ptr<TdmConfiguration> LoadInstallation(Context &ctx, StartupMessages *shown = nullptr);

} // namespace cli
