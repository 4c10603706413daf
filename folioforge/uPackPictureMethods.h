// Pictures for image packs: the on-disk form of a card's picture path and building all three
// packs from one picture folder tree. (EncodeJpeg, for drawing pictures, is declared with
// the image packs in uImagePackClasses.h.)
#pragma once

#include "uImagePackBuilder.h"
#include "uRGBBitmap.h"

#include <string>
#include <vector>

// A card's ImagePath ("01 Arkham Edition\F11.jpg") with '/' between folders, as the
// picture is stored under the picture folder tree on this system.
std::string ImagePathOnDisk(const std::string &imagePath);

// Builds "CCGPics.dat", "LCGPics1.dat" and "LCGPics2.dat" into packFolder from the picture
// tree at pictureFolder (ending with '/'), each exactly as the builder's build command does,
// the log receiving every line. Returns the three results in pack order.
std::vector<TPackCommandResult> BuildAllImagePacks(const TCardDatabase &database,
                                                   const std::string &packFolder,
                                                   const std::string &pictureFolder,
                                                   IPackBuilderLog &log);
