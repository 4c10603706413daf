#include "udmConfiguration.h"

#include "uAppLanguages.h"
#include "uMessageIds.h"
#include "uSortClasses.h"

#include <chrono>
#include <filesystem>
#include <mutex>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr const char *kIniFileName = "Tomewright.INI";
constexpr const char *kPrint = "PrintOptions";
constexpr const char *kDefaults = "DefaultValues";
constexpr const char *kNaming = "FileNamingOptions";
constexpr const char *kExport = "ExportFileOptions";
constexpr const char *kGeneral = "GeneralOptions";
constexpr const char *kDisplay = "DisplayOptions";

// The nine header texts of "DefaultValues", in file order.
struct TextSetting {
    const char *Key;
    std::string TdmConfiguration::*Member;
};
constexpr TextSetting kDefaultTexts[] = {
    {"Event", &TdmConfiguration::Event},         {"PlayerName", &TdmConfiguration::PlayerName},
    {"DeckTitle", &TdmConfiguration::DeckTitle}, {"Team", &TdmConfiguration::Team},
    {"Author", &TdmConfiguration::Author},       {"Email", &TdmConfiguration::Email},
    {"WebSite", &TdmConfiguration::WebSite},     {"DeckFormat", &TdmConfiguration::DeckFormat},
    {"PlayerID", &TdmConfiguration::PlayerID},
};
constexpr TextSetting kFontTexts[] = {
    {"FixedTitleFont", &TdmConfiguration::FixedTitleFont},
    {"CardTitleFont", &TdmConfiguration::CardTitleFont},
    {"MiscTitleFont", &TdmConfiguration::MiscTitleFont},
};

const char *TF(bool b) {
    return b ? "T" : "F";
}

} // namespace

TDate DecodeSettingsDate(std::string_view text) {
    TDate d;
    return TryDecodeDateYMD(text, d) ? d : Today();
}

TdmConfiguration::TdmConfiguration(std::string appFolder, IConfigurationHost &host)
    : TdmConfiguration(TUserPaths::ForProgramFolder(appFolder), host) {}

TdmConfiguration::TdmConfiguration(std::string appFolder)
    : TdmConfiguration(TUserPaths::ForProgramFolder(appFolder)) {}

TdmConfiguration::TdmConfiguration(TUserPaths paths)
    : TdmConfiguration(std::move(paths), nullptr) {}

TdmConfiguration::TdmConfiguration(std::string appFolder, TCardDataLoad load)
    : TdmConfiguration(TUserPaths::ForProgramFolder(appFolder), nullptr,
                       load == TCardDataLoad::Held) {}

TdmConfiguration::TdmConfiguration(TUserPaths paths, IConfigurationHost &host)
    : TdmConfiguration(std::move(paths), &host) {}

TdmConfiguration::TdmConfiguration(TUserPaths paths, IConfigurationHost *host, bool loadHeld)
    : AppFolder(paths.ProgramFolder()), Paths(std::move(paths)),
      IniPath(Paths.UserFolderFor(kIniFileName) + kIniFileName),
      // Until the user's own copy exists, the installation's configuration file is read.
      m_ini(IniPath, Paths.Portable() ? std::string() : AppFolder + kIniFileName),
      m_loadHeld(loadHeld && !host) {
    StartUp(host);
}

TdmConfiguration::~TdmConfiguration() {
    // A load still running writes into the objects freed below; a held one runs first.
    ReleaseCardDataLoad();
    if (m_cardDataLoad.valid())
        m_cardDataLoad.wait();
    // Objects go in the order the exit sequence fixes; the card database is last because
    // every other object refers to its records.
    ImagePacks.reset();
    RecentFiles.reset();
    CardGridColumns.reset();
    StoriesGridColumns.reset();
    DeckFinderFilters.reset();
    CardFilters.reset();
    StoryFilters.reset();
    CurrentDeck.reset();
    ColorManager.reset();
    CardDatabase.reset();
}

void TdmConfiguration::StartUp(IConfigurationHost *host) {
    CurrentDeck = std::make_unique<TDeckList>(true);
    RecentFiles = std::make_unique<TMRUController>();
    CardGridColumns = std::make_unique<TGridColumnData>(TGridColumnData::CardGridDefaults);
    StoriesGridColumns = std::make_unique<TGridColumnData>(TGridColumnData::StoriesGridDefaults);
    DeckFinderFilters = std::make_unique<TDeckFilters>();
    DeckFinderFilters->SearchFolder = AppFolder;
    CardFilters = std::make_unique<TCardFilters>();
    StoryFilters = std::make_unique<TStoryFilters>();
    CardDatabase = std::make_unique<TCardDatabase>();
    ImagePacks = std::make_unique<TImagePacks>();
    ColorManager = std::make_unique<TColorManager>();

    LoadSettings();

    const std::string cardList = AppFolder + "CardList.dat";
    // Without a card list the program ends at once: the steps that need it would only report
    // failures of their own.
    CardListMissing = !FileExists(cardList);
    if (!host) {
        // The thread works on objects nobody else touches until FinishStartUp; it reports
        // nothing itself, and the progress window is left to the wait in FinishStartUp.
        m_startUpPending = true;
        if (!CardListMissing)
            m_cardDataLoad = std::async(std::launch::async, [this, cardList] {
                // The thread that builds the windows meanwhile comes first.
                setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
                // Whatever the outcome, even an exception that the future passes on.
                struct TEndNotice {
                    TdmConfiguration &Config;
                    ~TEndNotice() { Config.CardDataLoadEnded(); }
                } notice{*this};
                {
                    std::unique_lock<std::mutex> lock(m_loadEndLock);
                    m_loadReleased.wait(lock, [this] { return !m_loadHeld; });
                }
                return LoadCardData(cardList, nullptr);
            });
        else
            m_loadEnded = true;
        return;
    }
    m_loadEnded = true;
    if (CardListMissing)
        ReportMissingCardList(*host);
    else
        ReportCardData(LoadCardData(cardList, host->Progress()), *host);
}

void TdmConfiguration::ReportMissingCardList(IConfigurationHost &host) {
    host.ShowStartupMessage(TMsg::msgCardListMissing, Language);
    host.RequestTerminate();
}

void TdmConfiguration::FinishStartUp(IConfigurationHost &host) {
    if (!m_startUpPending)
        return;
    m_startUpPending = false;
    ReleaseCardDataLoad();
    if (CardListMissing) {
        ReportMissingCardList(host);
        return;
    }
    ICardLoadProgress *progress = host.Progress();
    bool ended = false;
    {
        const std::lock_guard<std::mutex> lock(m_loadEndLock);
        ended = m_loadEnded;
    }
    using namespace std::chrono_literals;
    if (progress && !ended && m_cardDataLoad.wait_for(0s) != std::future_status::ready) {
        progress->SetCaption(Msg(TMsg::msgLoadingCaption, Language));
        progress->SetText(Msg(TMsg::msgLoadingCards, Language), 0);
        progress->Show();
        // Each text given lets the window appear once the wait is long, and keeps it painted.
        while (m_cardDataLoad.wait_for(25ms) != std::future_status::ready)
            progress->SetText(Msg(TMsg::msgLoadingCards, Language), 0);
        progress->Hide();
    }
    ReportCardData(m_cardDataLoad.get(), host);
}

void TdmConfiguration::CardDataLoadEnded() {
    const std::lock_guard<std::mutex> lock(m_loadEndLock);
    m_loadEnded = true;
    if (m_whenLoaded)
        m_whenLoaded();
    m_whenLoaded = nullptr;
}

void TdmConfiguration::ReleaseCardDataLoad() {
    {
        const std::lock_guard<std::mutex> lock(m_loadEndLock);
        if (!m_loadHeld)
            return;
        m_loadHeld = false;
    }
    m_loadReleased.notify_all();
}

void TdmConfiguration::WhenCardDataLoaded(std::function<void()> callback) {
    const std::lock_guard<std::mutex> lock(m_loadEndLock);
    if (!m_loadEnded) {
        m_whenLoaded = std::move(callback);
        return;
    }
    m_whenLoaded = nullptr;
    if (callback)
        callback();
}

TdmConfiguration::TCardDataOutcome TdmConfiguration::LoadCardData(const std::string &cardList,
                                                                  ICardLoadProgress *progress) {
    TCardDataOutcome outcome;
    try {
        CardDatabase->LoadCardList(cardList, progress, Language);
    } catch (const std::exception &e) {
        // A damaged card list ends the start-up here, as a missing one does: no collection,
        // user status, sorting or image packs, and the program ends without writing.
        outcome.CardListFailed = true;
        outcome.CardListError = e.what();
        return outcome;
    }

    // The collection and the user card status change the records in place; a failure of
    // either is reported and the start-up goes on.
    const std::string collection = Paths.ReadPath("Collection.txt");
    try {
        CardDatabase->LoadCollection(collection);
    } catch (const std::exception &) {
        outcome.CollectionFailed = true;
        // Anything standing at that name (an unreadable file, a folder) is the user's.
        std::error_code ec;
        outcome.CollectionFileExists = std::filesystem::exists(collection, ec);
    }
    try {
        ApplyUserStatusFile(Paths.ReadPath("UserCardStatus.vdk"), *CardDatabase, Language);
    } catch (const std::exception &) {
        outcome.UserStatusFailed = true;
    }

    // Packs that are missing or unreadable stay closed; the card picture window then
    // shows no picture for their sets. A pack the user built is preferred to the shipped one.
    ImagePacks->OpenAll([this](const std::string &fileName) { return Paths.ReadPath(fileName); });
    return outcome;
}

void TdmConfiguration::ReportCardData(const TCardDataOutcome &outcome, IConfigurationHost &host) {
    if (outcome.CardListFailed) {
        CardListLoadError = outcome.CardListError;
        host.ShowLoadError(CardListLoadError, Language);
        host.RequestTerminate();
        return;
    }
    // Both browsers show their lists in the order of their sort engines. This runs on the
    // host's thread: the browsers' sorting pages read the engines while the load runs.
    SortDeckCards(*CardDatabase, m_cardSort);
    SortStoryCards(*CardDatabase, m_storySort);
    if (outcome.CollectionFailed) {
        CollectionLoadFailed = outcome.CollectionFileExists;
        host.ShowStartupMessage(TMsg::msgCollectionUnreadable, Language);
    }
    if (outcome.UserStatusFailed)
        host.ShowStartupMessage(TMsg::msgUserStatusUnreadable, Language);
}

void TdmConfiguration::LoadSettings() {
    PrintWithID = m_ini.ReadBool(kPrint, "PrintWithID", false);
    for (const auto &f : kFontTexts)
        this->*f.Member = m_ini.ReadString(kPrint, f.Key, "Arial");

    for (const auto &t : kDefaultTexts)
        this->*t.Member = m_ini.ReadString(kDefaults, t.Key, "");
    Date = DecodeSettingsDate(m_ini.ReadString(kDefaults, "Date", FormatDateYMD(Today())));
    DVSMaxCard3 = m_ini.ReadBool(kDefaults, "DVSMaxCard3", true);
    HoverPicture = m_ini.ReadBool(kDisplay, "HoverPicture", true);

    FileNameTemplate = m_ini.ReadString(kNaming, "FileNameTemplate", "");

    Format = static_cast<TExportFormat>(
        m_ini.ReadEnum(kExport, "Format", ExportFormatWords, TExportFormat::efHtml));
    TextSeparator = static_cast<TExportSeparator>(m_ini.ReadEnum(
        kExport, "TextSeparator", ExportSeparatorWords, TExportSeparator::esTabulation));
    CustomSeparator = m_ini.ReadString(kExport, "CustomSeparator", " x ");
    Destination = static_cast<TExportDestination>(
        m_ini.ReadEnum(kExport, "Destination", ExportDestinationWords, TExportDestination::edFile));
    ExportLongSetNames = m_ini.ReadInteger(kExport, "ExportLongSetNames", 0) != 0;

    // An enumeration like the export options: spaces around the word do not count.
    Language = LanguageIndex(Trim(m_ini.ReadString(kGeneral, "GUILanguage", "FR")));

    if (ColorManager)
        ColorManager->Load(m_ini);
    if (RecentFiles)
        RecentFiles->Load(m_ini);
    if (CardGridColumns)
        CardGridColumns->Load(m_ini, "CardGridData");
    if (StoriesGridColumns)
        StoriesGridColumns->Load(m_ini, "StoriesGridData");

    // The sort orders, then the filter settings.
    m_cardSort.LoadFromIni(m_ini);
    m_storySort.LoadFromIni(m_ini);
    m_deckSort.LoadFromIni(m_ini);
    if (CardFilters)
        CardFilters->LoadFromIni(m_ini);
    if (StoryFilters)
        StoryFilters->LoadFromIni(m_ini);
}

void TdmConfiguration::SaveSettings() {
    // One write of the file for the whole sequence.
    m_ini.Update([&] {
        m_ini.WriteBool(kPrint, "PrintWithID", PrintWithID);
        for (const auto &f : kFontTexts)
            m_ini.WriteString(kPrint, f.Key, this->*f.Member);

        for (const auto &t : kDefaultTexts)
            m_ini.WriteString(kDefaults, t.Key, this->*t.Member);
        m_ini.WriteString(kDefaults, "Date", FormatDateYMD(Date));
        m_ini.WriteBool(kDefaults, "DVSMaxCard3", DVSMaxCard3);
        m_ini.WriteBool(kDisplay, "HoverPicture", HoverPicture);

        m_ini.WriteString(kNaming, "FileNameTemplate", FileNameTemplate);

        if (ColorManager)
            ColorManager->Save(m_ini);

        if (CardFilters)
            CardFilters->SaveToIni(m_ini);
        if (StoryFilters)
            StoryFilters->SaveToIni(m_ini);
    });
}

void TdmConfiguration::SaveExportOptions() {
    m_ini.Update([&] {
        m_ini.WriteString(kExport, "Format", ExportFormatWords.at(static_cast<size_t>(Format)));
        m_ini.WriteString(kExport, "TextSeparator",
                          ExportSeparatorWords.at(static_cast<size_t>(TextSeparator)));
        m_ini.WriteString(kExport, "CustomSeparator", CustomSeparator);
        m_ini.WriteString(kExport, "Destination",
                          ExportDestinationWords.at(static_cast<size_t>(Destination)));
        m_ini.WriteInteger(kExport, "ExportLongSetNames", ExportLongSetNames ? 1 : 0);
    });
}

void TdmConfiguration::SaveLanguage() {
    m_ini.WriteString(kGeneral, "GUILanguage", LanguageCode(Language));
}

void TdmConfiguration::SaveCardGridColumns() {
    m_ini.Update([&] { CardGridColumns->Save(m_ini, "CardGridData"); });
}

void TdmConfiguration::SaveStoriesGridColumns() {
    m_ini.Update([&] { StoriesGridColumns->Save(m_ini, "StoriesGridData"); });
}

void TdmConfiguration::FillDefaultDomains() {
    CurrentDeck->FillDefaultDomains(*CardDatabase);
}

void TdmConfiguration::SaveCardSort() {
    m_ini.Update([&] { m_cardSort.SaveToIni(m_ini); });
}

void TdmConfiguration::SaveStorySort() {
    m_ini.Update([&] { m_storySort.SaveToIni(m_ini); });
}

void TdmConfiguration::SaveDeckSort() {
    m_ini.Update([&] { m_deckSort.SaveToIni(m_ini); });
}

std::vector<TSettingValue> TdmConfiguration::MainSettings() const {
    std::vector<TSettingValue> v;
    v.push_back({kPrint, "PrintWithID", TF(PrintWithID)});
    for (const auto &f : kFontTexts)
        v.push_back({kPrint, f.Key, this->*f.Member});
    for (const auto &t : kDefaultTexts)
        v.push_back({kDefaults, t.Key, this->*t.Member});
    v.push_back({kDefaults, "Date", FormatDateYMD(Date)});
    v.push_back({kDefaults, "DVSMaxCard3", TF(DVSMaxCard3)});
    v.push_back({kNaming, "FileNameTemplate", FileNameTemplate});
    v.push_back(
        {kExport, "Format", std::string(ExportFormatWords.at(static_cast<size_t>(Format)))});
    v.push_back({kExport, "TextSeparator",
                 std::string(ExportSeparatorWords.at(static_cast<size_t>(TextSeparator)))});
    v.push_back({kExport, "CustomSeparator", CustomSeparator});
    v.push_back({kExport, "Destination",
                 std::string(ExportDestinationWords.at(static_cast<size_t>(Destination)))});
    v.push_back({kExport, "ExportLongSetNames", ExportLongSetNames ? "1" : "0"});
    v.push_back({kGeneral, "GUILanguage", LanguageCode(Language)});
    return v;
}
