// Folioforge's commands without their window: the folder instructions, building and
// testing an image pack, and writing the installation manifest. Each command reports line
// by line to a log sink, so that the window and the command line print the same lines.
#pragma once

#include "uImagePackClasses.h"

#include <string>
#include <vector>

class TCardDatabase;
class TUserPaths;
class TCardInfoItem;

// Where a builder command reports.
class IPackBuilderLog {
  public:
    virtual ~IPackBuilderLog() = default;
    // Empties the log.
    virtual void Clear() = 0;
    // Appends one line (the window also processes pending events here).
    virtual void Add(const std::string &line) = 0;
    // Appends a line that sums a command up (its totals, or the failure that stopped it);
    // the window also shows these lines above the log, where they are seen at once.
    virtual void AddTotal(const std::string &line) { Add(line); }
    // Pictures handled so far out of the cards taken for the pack, and how many of them
    // were not found (a build) or not found or unreadable (a test). Reported before the
    // first card and after each one.
    virtual void Progress(int done, int total, int missing) {
        (void)done;
        (void)total;
        (void)missing;
    }
    // The last picture read by a test; nullptr empties the test picture.
    virtual void ShowPicture(const TRGBBitmap *picture) { (void)picture; }
};

// A log kept as lines in memory.
class TStringListLog : public IPackBuilderLog {
  public:
    std::vector<std::string> Lines;
    void Clear() override { Lines.clear(); }
    void Add(const std::string &line) override { Lines.push_back(line); }
};

// The pack list: index 0 "1 - CCG Cards", 1 "2 - LCG Cards 1", 2 "3 - LCG Cards 2"; -1 (no
// entry selected) has an empty file name and an empty set list.
std::string PackFileName(int pack);
TPackSetList PackSetList(int pack);

// The cards that have a picture in the pack, in the order of AllCards: every card whose
// extension's set is in the pack's set list, except types none (0) and Domain (3).
std::vector<const TCardInfoItem *> CardsTakenForPack(const TCardDatabase &database, int pack);

// A picture's path relative to the origin folder as the log shows it: with this system's
// path delimiter ("05 Eldritch Edition/C12.jpg").
std::string LogImagePath(const TCardInfoItem &card);

// The log text shown when the pack selection changes; the sub-folders are written with
// this system's path delimiter.
void WriteFolderInstructions(int pack, IPackBuilderLog &log);

struct TPackCommandResult {
    bool Completed = false;  // false when the command stopped after logging a failure
    int ImageCount = 0;      // pictures written (build) or directory entries (test)
    int NotFound = 0;        // pictures not found (build) or not indexed (test)
    int Errors = 0;          // pictures that could not be read (test)
    bool PackOpened = false; // the tested pack opened (test)
    // Why the pack itself failed, for the command line: the open error of a tested pack
    // that did not open, or the write error that stopped a build.
    std::string Failure;
    // A build that wrote nothing: the origin folder does not exist or holds no picture of
    // the pack; any previous pack was left in place.
    bool PackKept = false;
};

// Builds the pack `pack` into programFolder from the picture tree at originFolder (taken
// as typed: no path delimiter is added).
TPackCommandResult BuildImagePack(const TCardDatabase &database, int pack,
                                  const std::string &programFolder, const std::string &originFolder,
                                  IPackBuilderLog &log);

// Tests the pack `pack` in programFolder against the card list.
TPackCommandResult TestImagePack(const TCardDatabase &database, int pack,
                                 const std::string &programFolder, IPackBuilderLog &log);

// Writes programFolder + "VDKManifest.dat" listing the installation's files, and puts the
// file's text into the log. Throws EAppError when a listed file cannot be read or the
// manifest cannot be written.
void BuildManifest(const std::string &programFolder, IPackBuilderLog &log);
// The same for an installation whose written files may lie in the user's folders: each
// listed file is measured where the programs read it, and the manifest is written where
// the programs write their files.
void BuildManifest(const TUserPaths &paths, IPackBuilderLog &log);
