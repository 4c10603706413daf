#include "uTomewrightApp.h"

#include "uAppColorsQt.h"
#include "uAppLanguages.h"
#include "uBitmapCache.h"
#include "uTextBridge.h"
#include "uUiGlobals.h"
#include "ufmAbout.h"
#include "ufmCardDisplay.h"
#include "ufmCardImageDisplay.h"
#include "ufmCards.h"
#include "ufmDeck.h"
#include "ufmMain.h"
#include "ufmMessageDlg.h"
#include "ufmProgress.h"
#include "ufmStories.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

void InitApplicationObject() {
    QApplication::setApplicationName(QStringLiteral("Tomewright"));
    QApplication::setApplicationDisplayName(ApplicationTitle());
    QApplication::setQuitOnLastWindowClosed(false);
}

TTomewrightApp::TTomewrightApp(std::string appFolder) {
    InitApplicationObject();
    fmMain = new TfmMain();
    fmProgress = new TfmProgress();
    // The configuration module creates the glyph cache and the colour manager among its
    // objects; the cache is a window-side object, made here at that point of the order.
    BitmapCache = new TBitmapCache();
    dmConfiguration = new TdmConfiguration(std::move(appFolder), *this);
    CurrentLanguage = dmConfiguration->Language;
    SetAppColors(dmConfiguration->ColorManager.get());
    fmCardDisplay = new TfmCardDisplay(fmMain);
    fmCardImageDisplay = new TfmCardImageDisplay(fmMain);
    fmAbout = new TfmAbout(fmMain);
    fmDeck = new TfmDeck(fmMain);
    fmCards = new TfmCards(fmMain);
    fmStories = new TfmStories(fmMain);
}

namespace {
// Deletes one of the run's objects and clears its global, so nothing reaches it afterwards.
template <class T> void Destroy(T *&object) {
    delete object;
    object = nullptr;
}
} // namespace

TTomewrightApp::~TTomewrightApp() {
    Destroy(fmStories);
    Destroy(fmCards);
    Destroy(fmDeck);
    Destroy(fmAbout);
    Destroy(fmCardImageDisplay);
    Destroy(fmCardDisplay);
    Destroy(fmProgress);
    Destroy(fmMain);
    SetAppColors(nullptr);
    Destroy(dmConfiguration);
    Destroy(BitmapCache);
}

void TTomewrightApp::Show() {
    fmMain->show();
}

void TTomewrightApp::ShowStartupMessage(int message, int language) {
    MessageDialog(std::string(), Msg(message, language), mbOKOnly, TMsgDlgType::mtError);
}

void TTomewrightApp::ShowLoadError(const std::string &text) {
    QMessageBox::critical(nullptr, ApplicationTitle(), ToQ(text));
}

void TTomewrightApp::RequestTerminate() {
    m_terminate = true;
}

ICardLoadProgress *TTomewrightApp::Progress() {
    return fmProgress;
}
