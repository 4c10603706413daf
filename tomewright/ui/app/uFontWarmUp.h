// Starts the system font configuration on a thread of its own. Reading the font configuration
// and its caches takes several milliseconds the first time any text is measured; started
// before the application object, it runs while the program connects to the display and builds
// its first windows. The font configuration may be used from any thread, so nothing waits for
// the warm-up but its own end, when the object is destroyed.
#pragma once

#include <thread>

class TFontWarmUp {
  public:
    TFontWarmUp();
    ~TFontWarmUp();
    TFontWarmUp(const TFontWarmUp &) = delete;
    TFontWarmUp &operator=(const TFontWarmUp &) = delete;

  private:
    std::thread m_thread;
};
