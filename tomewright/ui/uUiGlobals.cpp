/*
 * Defines the shared pointers to the configuration module, the glyph cache and the start-up
 * windows, each nullptr until it is set.
 */
#include "uUiGlobals.h"

TdmConfiguration *dmConfiguration = nullptr;
TBitmapCache *BitmapCache = nullptr;
TfmMain *fmMain = nullptr;
TfmProgress *fmProgress = nullptr;
TfmCardDisplay *fmCardDisplay = nullptr;
TfmCardImageDisplay *fmCardImageDisplay = nullptr;
TfmAbout *fmAbout = nullptr;
TfmDeck *fmDeck = nullptr;
TfmCards *fmCards = nullptr;
TfmStories *fmStories = nullptr;
