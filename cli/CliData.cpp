#include "CliData.h"

#include "uAppLanguages.h"

namespace cli {

namespace {

class CliHost : public IConfigurationHost {
public:
    void ShowStartupMessage(int message) override {
        if (message != 0) PrintError(Msg(message));
    }
};

} // namespace

std::unique_ptr<TdmConfiguration> LoadInstallation(Context& ctx) {
    CliHost host;
    auto config = std::make_unique<TdmConfiguration>(ctx.DataDir, host);
    if (ctx.LangGiven) CurrentLanguage = ctx.Language;
    ctx.Language = CurrentLanguage;
    if (config->CardListMissing) throw EAppError(Msg(0));
    if (!config->CardListLoadError.empty()) throw EAppError(config->CardListLoadError);
    return config;
}

} // namespace cli
