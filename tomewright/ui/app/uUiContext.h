// What the windows need of the run: the configuration module (card database, filters, colour
// manager, settings), the deck session (the current deck, its history and file), the glyph
// cache, the interface language and its messages. The application object owns it and hands it
// to each window it creates, so nothing of the run lives in a global.
//
// The interface language and the colours change only through SetLanguage and SetColors, which
// save the change once and tell every window by a signal.
#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <string>

class TdmConfiguration;
class TBitmapCache;
class TColorManager;
class TCardPictures;
class TDeckSession;

class TUiContext : public QObject {
    Q_OBJECT
  public:
    TUiContext(TdmConfiguration &config, TBitmapCache &bitmaps);
    ~TUiContext() override;
    TUiContext(const TUiContext &) = delete;
    TUiContext &operator=(const TUiContext &) = delete;

    TdmConfiguration &Config() const { return m_config; }
    TBitmapCache &Bitmaps() const { return m_bitmaps; }
    TColorManager &Colors() const;
    TDeckSession &DeckSession() const { return *m_session; }
    // The picture lists of the card grids, rendered on first use.
    TCardPictures &Pictures() const;

    // The interface language: 0 French, 1 English.
    int Language() const;
    // Message n of the message table in the interface language: as Windows-1252 bytes, and
    // as a QString for the controls.
    std::string Msg(int n) const;
    QString QMsg(int n) const;

    // Switches the interface language (anything but English is French), saves it and emits
    // LanguageChanged; nothing when it is already in force. A file that cannot take it is
    // logged: the language still changes for this run.
    void SetLanguage(int language);
    // Puts the four colour sets of `colors` in force with the settings the configuration
    // holds, saves them together, and emits ColorsChanged. Returns the reason the file could
    // not take them (empty when saved); they are in force for this run either way.
    std::string SetColors(const TColorManager &colors);

  signals:
    void LanguageChanged(int language);
    void ColorsChanged();

  private:
    TdmConfiguration &m_config;
    TBitmapCache &m_bitmaps;
    std::unique_ptr<TDeckSession> m_session;
    mutable std::unique_ptr<TCardPictures> m_pictures;
};
