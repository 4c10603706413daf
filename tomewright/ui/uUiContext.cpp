/*
 * Answers the UI context's questions from the configuration module: its colour manager, its
 * language, and messages in that language as std::string or QString.
 */
#include "uUiContext.h"

#include "uAppLanguages.h"
#include "uTextBridge.h"
#include "udmConfiguration.h"

TColorManager &TUiContext::Colors() const {
    return *m_config.ColorManager;
}

int TUiContext::Language() const {
    return m_config.Language;
}

std::string TUiContext::Msg(int n) const {
    return ::Msg(n, Language());
}

QString TUiContext::QMsg(int n) const {
    return ToQ(Msg(n));
}
