#include "CliData.h"

#include "uAppLanguages.h"
#include "uMessageIds.h"

namespace cli {

namespace {

// Prints the start-up messages of the collection and the user card status on standard
// error, in the language of the command (--lang, or the configuration file's when --lang
// is not given, which the start-up has read by the time any message is shown). Once the
// card list is known to be missing the command fails with message 0, so later start-up
// messages are left out.
class CliHost : public IConfigurationHost {
  public:
    explicit CliHost(const Context &ctx) : m_ctx(ctx) {}
    void ShowStartupMessage(int message, int language) override {
        if (message == 0)
            m_cardListMissing = true;
        if (m_cardListMissing)
            return;
        PrintError(Msg(message, m_ctx.LangGiven ? m_ctx.Language : language));
    }

  private:
    const Context &m_ctx;
    bool m_cardListMissing = false;
};

} // namespace

std::unique_ptr<TdmConfiguration> LoadInstallation(Context &ctx) {
    CliHost host(ctx);
    auto config = std::make_unique<TdmConfiguration>(ctx.DataDir, host);
    if (!ctx.LangGiven)
        ctx.Language = config->Language;
    if (config->CardListMissing)
        throw EAppError(Msg(TMsg::msgCardListMissing, ctx.Language));
    if (!config->CardListLoadError.empty())
        throw EAppError(config->CardListLoadError);
    return config;
}

} // namespace cli
