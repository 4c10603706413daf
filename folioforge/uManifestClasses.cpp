/*
 * Measures and writes the installation manifest. Each TQVManifestItem finds its file in a folder,
 * ignoring case when the exact name is absent, and records its size, MD5 and presence. TQVManifest
 * owns the items in the order they were added and renders them as a FileCount line plus five
 * key=value lines per file.
 */
#include "uManifestClasses.h"

#include "uAppMethods.h"
#include "uMD5Methods.h"

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

namespace {

// The file's path in `folder`. File names are matched without regard to case, as on the
// file systems the manifest's names were chosen for ("CardList.Dat" is "CardList.dat").
std::string ResolveInFolder(const std::string &folder, const std::string &fileName) {
    std::string path = folder + fileName;
    // The exact name is tried first, so the folder is listed only when that name is missing; if
    // the folder cannot be listed, ec is set and the exact path is returned.
    if (FileExists(path))
        return path;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end;
         !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        // The first case-insensitive match is taken; when two names differ only in case, the
        // directory order decides which one wins.
        if (SameText(name, fileName) && FileExists(folder + name))
            return folder + name;
    }
    return path;
}

} // namespace

void TQVManifestItem::Measure(const std::string &folder) {
    const std::string path = ResolveInFolder(folder, FileName);
    if (!FileExists(path)) {
        Size = -1;
        MD5.clear();
        Present = false;
        return;
    }
    // Size stays -1 when the file cannot be opened or stat'ed, but MD5OfFile still runs and throws
    // for an unreadable file.
    Size = -1;
    if (std::FILE *f = std::fopen(path.c_str(), "rb")) {
        struct stat st {};
        if (fstat(fileno(f), &st) == 0)
            Size = static_cast<int64_t>(st.st_size);
        std::fclose(f);
    }
    MD5 = MD5OfFile(path);
    Present = true;
}

TQVManifestItem &TQVManifest::Add(const std::string &fileName, const std::string &description,
                                  int32_t group) {
    m_items.push_back(std::make_unique<TQVManifestItem>(fileName, description, group));
    return *m_items.back();
}

void TQVManifest::MeasureAll(const std::string &folder) {
    for (auto &item : m_items)
        item->Measure(folder);
}

std::string TQVManifest::Text() const {
    std::string text = "FileCount=" + std::to_string(m_items.size()) + "\r\n";
    for (size_t i = 0; i < m_items.size(); ++i) {
        const TQVManifestItem &item = *m_items[i];
        text += "FileName" + std::to_string(i) + "=" + item.FileName + "\r\n";
        // Keys after FileName are built from the file name itself, such as
        // "CardList.Dat.Size=1234"; only the FileName keys use the index, which counts from 0.
        text += item.FileName + ".Size=" + std::to_string(item.Size) + "\r\n";
        text += item.FileName + ".Desc=" + item.Description + "\r\n";
        text += item.FileName + ".Group=" + std::to_string(item.Group) + "\r\n";
        text += item.FileName + ".MD5=" + item.MD5 + "\r\n";
    }
    return text;
}

void TQVManifest::SaveToFile(const std::string &path) const {
    WriteFileAtomic(path, Text());
}

void AddInstallationFiles(TQVManifest &manifest) {
    static const char *const kFiles[7][2] = {
        {"Tomewright.exe", "Tomewright application"}, {"CardList.Dat", "Card database file"},
        {"Readme.txt", "English informations file"},  {"Lisezmoi.txt", "French informations file"},
        {"CCGPics.dat", "CCG pictures file"},         {"LCGPics1.dat", "LCG pictures file 1"},
        {"LCGPics2.dat", "LCG pictures file 2"},
    };
    for (const auto &f : kFiles)
        manifest.Add(f[0], f[1], 0);
}
