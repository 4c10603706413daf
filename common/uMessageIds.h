// Names of the numbered messages (uAppLanguages.h). Code names a message rather than writing
// its number; a table of messages inside one file may name its entries with local constants.
#pragma once

namespace TMsg {
enum : int {
    // Start-up
    msgCardListMissing = 0,
    msgCollectionUnreadable = 1,
    msgUserStatusUnreadable = 2,
    // The card list load (progress window)
    msgLoadingCaption = 3,
    msgLoadingCards = 4,
    msgPreparingCards = 5, // "%d/%d"
    msgIndexingCards = 6,
    // Deck information labels
    msgEvent = 10,
    msgPlayerName = 11,
    msgDeckTitle = 12,
    msgTeam = 13,
    msgAuthor = 14,
    msgEmail = 15,
    msgWebSite = 16,
    msgDeckFormat = 17,
    msgPlayerID = 18,
    // Exports
    msgStatistics = 42,
    msgOctgnTitle = 61,
    msgDomains = 66,
    msgStories = 67,
    msgOctgnMissing = 68,
    msgOctgnIncorrect = 69,
    msgDeckCardCount = 97, // "%d"
    // The deck file reader
    msgDeckFileMissing = 99,
    msgBadEventDate = 100,
    msgBadDomainsCount = 101,
    msgBadDomainCard = 102, // "%d": position
    msgBadStoriesCount = 103,
    msgBadStoryCard = 104, // "%d": position
    msgBadDeckCount = 105,
    msgBadDeckCard = 106,     // "%d": position
    msgBadDeckQuantity = 107, // "%d": position
    // Deck check
    msgNoEvent = 286,
    msgNoPlayer = 287,
    msgNoTitle = 288,
    msgStoriesCount = 289,
    msgConstructedOk = 290,
    msgConstructedFailed = 291,
    msgConstructedSize = 292, // "%d"
    msgCopies = 293,
    msgSealedOk = 294,
    msgSealedFailed = 295,
    msgDraftOk = 296,
    msgDraftFailed = 297,
    msgSealedSize = 298, // "%d"
    msgDraftSize = 299,  // "%d"
    msgRestricted = 300, // "%d"
    msgIllegal = 301,
    // The trade list
    msgCardsIHave = 335,
    msgCardsIWant = 336,
    // Deck import, export read-back, OCTGN empty ids
    msgImportNotUnderstood = 354, // "%d": line
    msgImportUnknownCard = 355,   // "%d": line
    msgImportAmbiguous = 356,     // "%d": line
    msgImportBadQuantity = 357,   // "%d": line
    msgImportFoundByTitle = 358,  // "%d": line
    msgImportOtherCards = 359,
    msgImportCaption = 360,
    msgImportFilter = 361,
    msgImportFormat = 362,
    msgImportFormatOctgn = 363,
    msgImportFormatLackey = 364,
    msgImportFormatText = 365,
    msgImportSummary = 366, // "%d": draw-deck cards, "%d": stories
    msgImportAllUnderstood = 367,
    msgImportReplaces = 368,
    msgImportNothing = 369,
    msgImportButton = 370,
    msgImportCancel = 371,
    msgOctgnEmptyIds = 372,
    msgOctgnExportAnyway = 373,
    msgReadBackCaption = 374,
    msgReadBackOk = 375,
    msgReadBackDiffers = 376,
    msgReadBackLost = 377,
    msgReadBackChanged = 378,
    msgReadBackQuantities = 379, // ": %d in the deck, %d in the file"
    msgReadBackAdded = 380,
    msgReadBackStory = 381,
    msgImportReportTitle = 382,
    msgImportTooLarge = 383,
    msgLacksButton = 384,
    msgLacksHint = 385,
    msgLacksText = 386,
    msgLacksQuantities = 387, // ": %d missing (%d in the deck, %d owned)"
    msgLacksNothing = 388,
    msgCompareCommand = 389,
    msgCompareText = 390,
    msgCompareNoFile = 391,
    msgCompareSame = 392,
    msgCompareRemoved = 393,
    msgCompareQuantities = 394, // ": %d in the file, %d in the deck"
    msgCompareDomainKind = 395,
    msgCompareInFile = 396,
    msgCompareInDeck = 397,
    msgCompareNoDomainKind = 398,
    // The collection window
    msgCollectionKeptAs = 399, // followed by the new name of the file
    // The deck file reader: what is wrong with a file that holds no deck
    msgDeckFileEmpty = 400,
    msgNotADeckFile = 401,
    msgDeckFileUnreadable = 402, // followed by the system's reason
    msgDeckFileNotRegular = 403,
    msgDeckFileTooLarge = 404, // "%d": the bound in megabytes
    msgDeckFileSkipped = 405,  // followed by the file's path (deck finder)
    // Files that could not be written
    msgCollectionNotSaved = 406, // followed by the path and the system's reason
    msgCollectionRetry = 407,
    msgSettingsNotSaved = 408, // followed by the path and the system's reason
    // Deck import, export read-back
    msgImportMoreIssues = 409, // "%d": lines left out of the report
    msgReadBackPrinting = 410, // "deck card -> file card"
    // tomewright-cli
    msgOutputNotWritten = 411, // followed by the system's reason
    // The main window's first steps and the shortcut lists (F1)
    msgIntroCards = 412,
    msgIntroDeck = 413,
    msgIntroShortcuts = 414,
    msgShortcutsTitle = 415,
    msgShortcutsHere = 416,
    msgShortcutsEverywhere = 417,
    msgResetLayoutCommand = 418,
    msgMainToTopCommand = 419,
    msgShortcutsNone = 420,
    // Started without a display
    msgNoDisplay = 421,
    msgNoDisplayVirtual = 422,
    msgNoDisplayCli = 423,
    // The deck editor's stories page
    msgStoriesFromPreset = 424, // followed by the preset's caption
    // The deck editor's live deck check
    msgConstructedName = 425,
    msgSealedName = 426,
    msgDraftName = 427,
    msgLiveCheckFormat = 428,
    // Draw probabilities: at least one copy beside exactly one
    msgAtLeastOneCopy = 429,
    msgExactlyOneCopy = 430,
    msgProbabilityCellLegend = 431,
    // The print preview's PDF file
    msgSaveAsPdf = 432,
    msgPdfNotSaved = 433, // followed by the path and the system's reason
    // A failure that escaped an event handler, followed by its cause
    msgUnexpectedFailure = 434,
    // Display options, quick add, dropped files
    msgDisplayPage = 435,
    msgHoverPictureOption = 436,
    msgQuickAddCaption = 437,
    msgQuickAddField = 438,
    msgQuickAddKeys = 439,
    msgQuickAdded = 440,
    msgQuickAddNothing = 441,
    msgQuickAddAtMost = 442,
    msgDropUnknownFile = 443,
    // Import suggestions
    msgImportClosestTitles = 444, // followed by the titles
    msgImportAs = 445,
    msgImportSkipLine = 446,
    msgImportSuggestionsFor = 447, // "%d": line
    // Saved filters
    msgSavedFilters = 448,
    msgSaveFiltersAs = 449,
    msgRenameSavedFilter = 450,
    msgDeleteSavedFilter = 451,
    msgSavedFilterName = 452,
    msgSavedFilterNameInvalid = 453,
    msgSavedFilterReplace = 454, // followed by the name
    msgSavedFilterDelete = 455,  // followed by the name
    msgNoSavedFilters = 456,
    msgSavedFiltersUnwritten = 457, // followed by the system's reason
    // Deck membership filter
    msgDeckMembership = 458,
    msgDeckMembershipAll = 459,
    msgDeckMembershipIn = 460,
    msgDeckMembershipOut = 461,
    // The player's guide (F1)
    msgGuideTitle = 462,
    msgIntroGuide = 463,
    // Window texts (a name ending in "First" starts a run of consecutive messages)
    msgClose = 7,
    msgCloseScreen = 8,
    msgAlwaysOnTop = 9,
    msgPrintCaption = 19,
    msgDeckCaption = 27,
    msgSaveModifiedDeck = 28,
    msgNewDeckHint = 29,
    msgOpenDeckHint = 30,
    msgRecentDecksHint = 31,
    msgSaveDeckHint = 32,
    msgSaveDeckAsHint = 33,
    msgSortDeckHint = 34,
    msgCheckDeckHint = 35,
    msgSampleDrawHint = 36,
    msgExportDeckHint = 37,
    msgPrintDeckHint = 38,
    msgDeckPage = 39,
    msgStoriesPage = 40,
    msgInformationsPage = 41,
    msgScratchPadPage = 43,
    msgDomainsLabel = 44,
    msgSelectedStories = 45,
    msgModified = 46,
    msgNewFile = 48,
    msgDeckFileFilter = 49,
    msgLoadDeck = 50,
    msgSaveDeck = 51,
    msgFindDeck = 52,
    msgActionsColumn = 53,
    msgQuickSelection = 64,
    msgClearAll = 65,
    msgDeckHeaderCharacters = 70,
    msgFactionsChart = 74,
    msgStartingHandTitle = 95,
    msgSeeMore = 96,
    msgErrorWhileLoadingDeck = 98,
    msgCardsButton = 125,
    msgStatisticsChart = 131,
    msgCapabilitiesPanel = 136,
    msgTitleFilter = 144,
    msgNumberFilter = 145,
    msgUniquenessFilter = 146,
    msgFactionFilter = 147,
    msgTypeFilter = 148,
    msgSubtypesFilter = 149,
    msgKeywordsFilter = 150,
    msgTitleFromStart = 151,
    msgTitleAnywhere = 152,
    msgAnyUniqueness = 153,
    msgOnlyNonUnique = 154,
    msgOnlyUnique = 155,
    msgAllFactions = 156,
    msgAllTypes = 157,
    msgRarityFilter = 162,
    msgQuantityOwnedFilter = 163,
    msgTransientFilter = 170,
    msgStoryIcons = 173,
    msgResourceKindFirst = 174,
    msgAllSetsCards = 179,
    msgFilterCardsWith = 180,
    msgExcludeSets = 183,
    msgAnyCapability = 191,
    msgAllCapabilities = 192,
    msgClearCapabilities = 193,
    msgFileNameFormat = 214,
    msgThemes = 218,
    msgThemeScreenTitle = 219,
    msgThemeTitleButton = 220,
    msgThemeMenuOption1 = 221,
    msgThemeMenuOption2 = 222,
    msgThemeWorkAreaText = 223,
    msgThemeWorkAreaButton = 224,
    msgThemeSystemInputs = 225,
    msgThemeGrid = 236,
    msgThemeGridTitle = 239,
    msgAbout = 252,
    msgEnjoyGame = 263,
    msgDrawCaption = 302,
    msgDrawnCards = 307,
    msgDrawProbabilities = 308,
    msgDrawProbabilityLabel = 309,
    msgDrawColumnFirst = 310,
    msgDrawDeckLabel = 311,
    msgDrawShowPictures = 315,
    msgCopyColumn = 330,
    msgShowErratum = 340,
    msgAvailableQuantity = 341,
    msgIllustrator = 342,
    msgOtherEditions = 343,
    msgExportCardText = 344,
    msgCardExportMenuFirst = 345,
};
} // namespace TMsg
