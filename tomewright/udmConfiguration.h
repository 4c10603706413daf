// The configuration module: creates and owns every shared model object for the whole run,
// reads and writes the configuration file "Tomewright.INI", and loads the data files that
// lie beside the program. It is plain logic: the few visual things of the start-up (message
// boxes, the progress window, the error box) reach it through IConfigurationHost, which the
// windows implement and which the CLI and the tests implement with do-nothing versions.
#pragma once

#include "uAppClasses.h"
#include "uAppColors.h"
#include "uAppMethods.h"
#include "uCardClasses.h"
#include "uDeckClasses.h"
#include "uDeckExports.h"
#include "uDeckFinderClasses.h"
#include "uFilterClasses.h"
#include "uImagePackClasses.h"
#include "uIniFiles.h"
#include "uSortClasses.h"
#include "uUserPaths.h"

#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>

// What the start-up needs from the windows.
class IConfigurationHost {
  public:
    virtual ~IConfigurationHost() = default;
    // Shows start-up message 0, 1 or 2, in language, as an error with one OK button and no
    // title.
    virtual void ShowStartupMessage(int /*message*/, int /*language*/) {}
    // Shows an unexpected error of the card list load as an error, in language.
    virtual void ShowLoadError(const std::string & /*text*/, int /*language*/) {}
    // Asks the application to end as soon as its event loop starts.
    virtual void RequestTerminate() {}
    // The progress window shown while the card list loads.
    virtual ICardLoadProgress *Progress() { return nullptr; }
};

// One setting as written in the configuration file (for listing every setting).
struct TSettingValue {
    std::string Section;
    std::string Key;
    std::string Value;
};

class TdmConfiguration {
  public:
    // Runs the start-up of the configuration module on the installation folder appFolder
    // (the program's own folder in the programs). A missing or damaged card list ends the
    // start-up at that point: the message or the error is shown through host, the database
    // stays empty and host.RequestTerminate is called.
    TdmConfiguration(std::string appFolder, IConfigurationHost &host);
    // The same with the places of the files the program writes already decided (the
    // constructor above decides them for appFolder on this machine: see uUserPaths.h).
    TdmConfiguration(TUserPaths paths, IConfigurationHost &host);
    // The same start-up, shown later: reads the settings, then loads the card data (the card
    // list, the collection, the user card status, the browsers' sorting and the image packs)
    // on a thread of its own while the caller builds what does not need them. Nothing is shown
    // and nothing needs the window system until FinishStartUp.
    explicit TdmConfiguration(std::string appFolder);
    explicit TdmConfiguration(TUserPaths paths);
    // The same, the card data load held until ReleaseCardDataLoad (or FinishStartUp, or the
    // destructor): a program that shows its windows before the cards starts the load once
    // they are shown, so that building them does not share the processor and the memory
    // caches with it.
    enum class TCardDataLoad { Now, Held };
    TdmConfiguration(std::string appFolder, TCardDataLoad load);
    ~TdmConfiguration();
    TdmConfiguration(const TdmConfiguration &) = delete;
    TdmConfiguration &operator=(const TdmConfiguration &) = delete;

    // Ends a start-up begun without a host: waits for the card data (the progress window
    // appears when the wait is long), sorts the browsers' lists, then shows through host what
    // the start-up found wrong and asks it to terminate after a missing or damaged card list,
    // as the constructors with a host do. Until it has returned, the card database and the
    // image packs belong to the loading thread: nothing else may touch them (the sort engines
    // may be read). Does nothing after a start-up with a host, or the second time.
    void FinishStartUp(IConfigurationHost &host);
    // Runs callback once the card data load begun without a host has ended: on the loading
    // thread as the load ends, or at once when it has ended already or none runs. The
    // callback must be short and must not touch the card data: it tells the thread that
    // calls FinishStartUp, which then does not wait. One callback at a time; an empty one
    // cancels the one given before (once this returns, that one neither runs nor will run).
    void WhenCardDataLoaded(std::function<void()> callback);
    // Lets a held card data load begin; does nothing otherwise.
    void ReleaseCardDataLoad();

    std::string AppFolder;
    // Where the files the program writes are read and written: AppFolder for a portable
    // installation, the user's own folders when AppFolder is not writable.
    TUserPaths Paths;
    // The configuration file written (and read once it exists).
    std::string IniPath;
    std::unique_ptr<TCardDatabase> CardDatabase;
    std::unique_ptr<TImagePacks> ImagePacks;
    // The current deck: the main deck shown and edited by the deck editor.
    std::unique_ptr<TDeckList> CurrentDeck;
    // Recently used deck files ("LastFiles").
    std::unique_ptr<TMRUController> RecentFiles;
    // Column layouts of the card grids ("CardGridData") and story grids ("StoriesGridData").
    std::unique_ptr<TGridColumnData> CardGridColumns;
    std::unique_ptr<TGridColumnData> StoriesGridColumns;
    // The deck finder's criteria, search folder (AppFolder at start) and results.
    std::unique_ptr<TDeckFilters> DeckFinderFilters;
    // Filters of the card browser ("MainFilters") and of the story browser ("StoryFilters").
    std::unique_ptr<TCardFilters> CardFilters;
    std::unique_ptr<TStoryFilters> StoryFilters;
    // The four colour sets of the interface (theme 2 until the configuration is read).
    std::unique_ptr<TColorManager> ColorManager;

    // The interface language ("GUILanguage"): 0 French, 1 English.
    int Language = LANG_FRENCH;

    // True when the card list was missing at start (message 0 was shown).
    bool CardListMissing = false;
    // The text of the error that ended the card list load, empty when none.
    std::string CardListLoadError;
    // True when "Collection.txt" existed but could not be read at start: the counts in
    // memory are then not the user's, and must not silently replace the file.
    bool CollectionLoadFailed = false;

    // "PrintOptions"
    bool PrintWithID = false;
    std::string FixedTitleFont = "Arial";
    std::string CardTitleFont = "Arial";
    std::string MiscTitleFont = "Arial";
    // "DefaultValues"
    std::string Event, PlayerName, DeckTitle, Team, Author, Email, WebSite, DeckFormat, PlayerID;
    TDate Date = Today();
    bool DVSMaxCard3 = true;
    // "FileNamingOptions"
    std::string FileNameTemplate;
    // "ExportFileOptions"
    TExportFormat Format = TExportFormat::efHtml;
    TExportSeparator TextSeparator = TExportSeparator::esTabulation;
    std::string CustomSeparator = " x ";
    TExportDestination Destination = TExportDestination::edFile;
    bool ExportLongSetNames = false;
    // "DisplayOptions": a card row's picture shown when the pointer rests on it.
    bool HoverPicture = true;

    TIniFile &Ini() { return m_ini; }

    // The sort engines of the card browser, the story browser and the deck editor, with the
    // levels of their configuration sections.
    TCardSortEngine &CardSortEngine() { return m_cardSort; }
    TStorySortEngine &StorySortEngine() { return m_storySort; }
    TDeckSortEngine &DeckSortEngine() { return m_deckSort; }

    void LoadSettings();
    void SaveSettings();
    void SaveExportOptions();
    void SaveLanguage();
    // Write one grid column layout to its section.
    void SaveCardGridColumns();
    void SaveStoriesGridColumns();
    // Empties the current deck's domains and adds the default domain cards of its domain
    // kind that exist among the database's domain cards (none for kind 0).
    void FillDefaultDomains();
    // Write the levels of one sort engine to its section.
    void SaveCardSort();
    void SaveStorySort();
    void SaveDeckSort();

    // Every setting of "PrintOptions", "DefaultValues", "FileNamingOptions",
    // "ExportFileOptions" and "GeneralOptions", in file order, values as written.
    std::vector<TSettingValue> MainSettings() const;

  private:
    // What the card data load found wrong, reported on the host's thread.
    struct TCardDataOutcome {
        bool CardListFailed = false;
        std::string CardListError;
        bool CollectionFailed = false;
        bool CollectionFileExists = false; // when it failed
        bool UserStatusFailed = false;
    };

    // Runs the start-up; without a host, the card data load on a thread and nothing is
    // reported until FinishStartUp.
    TdmConfiguration(TUserPaths paths, IConfigurationHost *host, bool loadHeld = false);
    void StartUp(IConfigurationHost *host);
    // Reads the card data into the database and the image packs; reports through nothing but
    // its result, so that it can run on another thread.
    TCardDataOutcome LoadCardData(const std::string &cardList, ICardLoadProgress *progress);
    void ReportCardData(const TCardDataOutcome &outcome, IConfigurationHost &host);
    // Marks the load ended and runs the callback given to WhenCardDataLoaded (loading thread).
    void CardDataLoadEnded();
    void ReportMissingCardList(IConfigurationHost &host);

    TIniFile m_ini;
    TCardSortEngine m_cardSort;
    TStorySortEngine m_storySort;
    TDeckSortEngine m_deckSort;
    // The card data load running in the background, until FinishStartUp.
    std::future<TCardDataOutcome> m_cardDataLoad;
    bool m_startUpPending = false;
    // Whether the card data load has ended, and who to tell when it does.
    std::mutex m_loadEndLock;
    bool m_loadEnded = false;
    std::function<void()> m_whenLoaded;
    // A held load waits for this to turn false (under m_loadEndLock).
    std::condition_variable m_loadReleased;
    bool m_loadHeld = false;
};

// Reads the "Date" key's text: "yyyymmdd", anything that does not decode gives today.
TDate DecodeSettingsDate(std::string_view text);
