#include "app/uUiContext.h"

#include "grid/uCardCellDelegate.h"
#include "uAppLanguages.h"
#include "uTextBridge.h"
#include "udmConfiguration.h"

TUiContext::TUiContext(TdmConfiguration &config, TBitmapCache &bitmaps)
    : m_config(config), m_bitmaps(bitmaps) {}

TUiContext::~TUiContext() = default;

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
