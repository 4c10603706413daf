// The pictures of the sample installation: a JPEG card face for every card that has a
// picture, laid out as the folder tree of image folders that the pack builder reads, the
// three image packs built from that tree with the builder's own code, and the printout's
// header picture.
//
// Every picture is drawn in code from the card record alone (faction colours, title, type,
// cost, skill and icons, an abstract pattern seeded by the card's image key), so the same
// card list always gives the same pictures.
#pragma once

#include <string>
#include <vector>

#include "uRGBBitmap.h"

class TCardDatabase;
class TCardInfoItem;

// Folder of the picture tree inside the installation: the builder's default origin folder.
constexpr const char *SamplePictureFolderName = "CardImages";
// Quality of the written JPEG files.
constexpr int SamplePictureQuality = 80;

// Size of a card's picture, chosen from its image key: mostly 300 x 420 and 358 x 500, some
// small pictures whose smaller side is at most 244 pixels (they get the white frame when
// loaded, two of them lying right on the limit), and story cards wider than high.
void SamplePictureSize(const TCardInfoItem &card, int &width, int &height);

// Draws the card face of `card` into `bitmap` (resized to SamplePictureSize).
void DrawSampleCardPicture(const TCardInfoItem &card, TRGBBitmap &bitmap);

// Draws the printout's header banner (640 x 160).
void DrawSampleHeaderPicture(TRGBBitmap &bitmap);

// Text drawn with the built-in 5 x 7 font at `scale`, top-left corner at (x, y), clipped to
// the bitmap. Windows-1252 accented letters are drawn as their base letter; other
// characters outside ASCII as '?'.
void DrawSampleText(TRGBBitmap &bitmap, int x, int y, const std::string &text, int scale,
                    uint32_t color);
// Width in pixels of `text` drawn at `scale` (0 for an empty text).
int SampleTextWidth(const std::string &text, int scale);

// The cards that get a picture: every card an image pack takes, in pack order, each image
// path once.
std::vector<const TCardInfoItem *> SampleCardsWithPictures(const TCardDatabase &database);

// Writes the picture of every card that has one under folder + "CardImages/" (one folder
// per image folder, files named after the card's image path). Returns the picture folder,
// ending with '/'; `pictureCount` receives the number of files written.
std::string WriteSamplePictures(const std::string &folder, const TCardDatabase &database,
                                int *pictureCount = nullptr);

// Builds "CCGPics.dat", "LCGPics1.dat" and "LCGPics2.dat" into `folder` from the picture
// tree at `pictureFolder` (ending with '/') exactly as the pack builder does. Returns the
// three pack paths. Throws EAppError when a build stops or misses a picture.
std::vector<std::string> WriteSampleImagePacks(const std::string &folder,
                                               const std::string &pictureFolder,
                                               const TCardDatabase &database);

// Writes the printout's header picture "header.jpg" into `folder`; returns its path.
std::string WriteSampleHeaderPicture(const std::string &folder);
