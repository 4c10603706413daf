// Loads the installation folder for a CLI command exactly as Tomewright's start-up does.
#pragma once

#include "CliCommon.h"
#include "udmConfiguration.h"

#include <memory>

namespace cli {

// Runs the configuration module's start-up on ctx.DataDir, then applies --lang.
// A missing card list throws message 0; a damaged card list throws its load error;
// start-up messages 1 and 2 are printed on standard error and the command goes on.
std::unique_ptr<TdmConfiguration> LoadInstallation(Context &ctx);

} // namespace cli
