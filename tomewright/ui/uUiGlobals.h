// The objects of the run that every window reaches: the configuration module, the glyph
// cache and the windows created at start-up. They are set by the start-up (TTomewrightApp)
// and cleared when the program ends; a window that is not created yet is nullptr.
#pragma once

class TdmConfiguration;
class TBitmapCache;
class TfmMain;
class TfmProgress;
class TfmCardDisplay;
class TfmCardImageDisplay;
class TfmAbout;
class TfmDeck;
class TfmCards;
class TfmStories;

extern TdmConfiguration *dmConfiguration;
extern TBitmapCache *BitmapCache;
extern TfmMain *fmMain;
extern TfmProgress *fmProgress;
extern TfmCardDisplay *fmCardDisplay;
extern TfmCardImageDisplay *fmCardImageDisplay;
extern TfmAbout *fmAbout;
extern TfmDeck *fmDeck;
extern TfmCards *fmCards;
extern TfmStories *fmStories;
