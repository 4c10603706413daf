/*
 * Runs FcInit on its own thread, joined when the object is destroyed.
 */
#include "app/uFontWarmUp.h"

#include <fontconfig/fontconfig.h>

TFontWarmUp::TFontWarmUp() : m_thread([] { FcInit(); }) {}

TFontWarmUp::~TFontWarmUp() {
    m_thread.join();
}
