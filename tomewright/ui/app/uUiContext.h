// What the windows need of the run: the configuration module (card database, filters, colour
// manager, current deck, settings), the glyph cache, the interface language and its messages.
// The application object owns every object named here and hands the context to each window it
// creates, so nothing of the run lives in a global.
#pragma once

#include <QString>

#include <memory>
#include <string>

class TdmConfiguration;
class TBitmapCache;
class TColorManager;
class TCardPictures;

class TUiContext {
  public:
    TUiContext(TdmConfiguration &config, TBitmapCache &bitmaps);
    ~TUiContext();
    TUiContext(const TUiContext &) = delete;
    TUiContext &operator=(const TUiContext &) = delete;

    TdmConfiguration &Config() const { return m_config; }
    TBitmapCache &Bitmaps() const { return m_bitmaps; }
    TColorManager &Colors() const;
    // The picture lists of the card grids, rendered on first use.
    TCardPictures &Pictures() const;

    // The interface language: 0 French, 1 English.
    int Language() const;
    // Message n of the message table in the interface language: as Windows-1252 bytes, and
    // as a QString for the controls.
    std::string Msg(int n) const;
    QString QMsg(int n) const;

  private:
    TdmConfiguration &m_config;
    TBitmapCache &m_bitmaps;
    mutable std::unique_ptr<TCardPictures> m_pictures;
};
