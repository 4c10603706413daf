// The program object of Tomewright: runs the start-up sequence (windows and configuration
// module created in their fixed order), offers the start-up's visual services to the
// configuration module, and destroys everything in order at the end.
#pragma once

#include "udmConfiguration.h"

#include <string>

class TTomewrightApp : public IConfigurationHost {
  public:
    // Creates the main window, the progress window, the configuration module (which reads
    // the configuration and loads the data files of appFolder), then the other windows.
    explicit TTomewrightApp(std::string appFolder);
    // Destroys the windows, then the configuration module and the glyph cache.
    ~TTomewrightApp() override;
    TTomewrightApp(const TTomewrightApp &) = delete;
    TTomewrightApp &operator=(const TTomewrightApp &) = delete;

    // Shows the main window; its first show restores the tool windows.
    void Show();
    // The start-up asked to end (no card list): the program shows its main window for an
    // instant and ends without running its event loop, so nothing is written.
    bool TerminateRequested() const { return m_terminate; }

    // The start-up's visual services.
    void ShowStartupMessage(int message, int language) override;
    void ShowLoadError(const std::string &text) override;
    void RequestTerminate() override;
    ICardLoadProgress *Progress() override;

  private:
    bool m_terminate = false;
};

// The application title, "Merrask Deck Builder", given to the application object.
void InitApplicationObject();
