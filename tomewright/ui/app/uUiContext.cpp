/*
 * Implements the run context. It holds references to the configuration and the glyph cache, owns a
 * deck session built from that configuration, and creates the card pictures on first request. A
 * language or colour change is written into the configuration and then saved. A failed save is
 * logged, and a signal is emitted so that the windows update.
 */
#include "app/uUiContext.h"

#include "app/uUiLog.h"
#include "deck/uDeckSession.h"
#include "grid/uCardCellDelegate.h"
#include "uAppColors.h"
#include "uAppLanguages.h"
#include "uTextBridge.h"
#include "udmConfiguration.h"

TUiContext::TUiContext(TdmConfiguration &config, TBitmapCache &bitmaps)
    : m_config(config), m_bitmaps(bitmaps), m_session(std::make_unique<TDeckSession>(config)) {}

TUiContext::~TUiContext() = default;

// Pictures is const, yet it creates the picture lists on the first call through the mutable
// pointer; later calls return that same object.
TCardPictures &TUiContext::Pictures() const {
    if (!m_pictures)
        m_pictures = std::make_unique<TCardPictures>();
    return *m_pictures;
}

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

void TUiContext::SetLanguage(int language) {
    // Any value other than LANG_ENGLISH becomes LANG_FRENCH, so 7 means French. The test below
    // compares the mapped value, so asking for the language in force neither saves nor signals.
    language = language == LANG_ENGLISH ? LANG_ENGLISH : LANG_FRENCH;
    if (language == m_config.Language)
        return;
    m_config.Language = language;
    // The language is set before the save, so a save that throws leaves it in force for this run,
    // and the signal is still emitted.
    try {
        m_config.SaveLanguage();
    } catch (const std::exception &e) {
        qCWarning(lcUi) << "interface language not saved:" << e.what();
    }
    emit LanguageChanged(language);
}

std::string TUiContext::SetColors(const TColorManager &colors) {
    TColorManager &inForce = Colors();
    // Copies the values of colour sets 0 to 3 into the manager in force; the rest of that manager
    // stays as it was.
    for (int s = 0; s < 4; ++s)
        inForce.Set(s).SetValues(colors.Set(s).Values());
    // The menu bar's buttons write in its text colour.
    inForce.MenuBar.SetValue(ColorIdentifiers::ciTransSBFont, inForce.MenuBar.LabelFont());
    // Stays empty when the save succeeds; the caller tests for that.
    std::string failure;
    try {
        m_config.SaveSettings();
    } catch (const std::exception &e) {
        qCWarning(lcUi) << "settings not saved:" << e.what();
        failure = e.what();
    }
    // Emitted whether or not the save failed, since the new colours are in force either way.
    emit ColorsChanged();
    return failure;
}
