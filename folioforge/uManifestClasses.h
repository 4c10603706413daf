// The installation manifest: for each listed file its name, description, group, size and
// MD5 digest, written as key=value lines into "VDKManifest.dat".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

constexpr const char *kManifestFileName = "VDKManifest.dat";

class TQVManifestItem {
  public:
    TQVManifestItem(std::string fileName, std::string description, int32_t group)
        : FileName(std::move(fileName)), Description(std::move(description)), Group(group) {}

    std::string FileName; // relative to the folder the manifest describes
    std::string Description;
    int32_t Group = 0;
    int64_t Size = -1;    // -1 until measured, and when missing or not openable
    std::string MD5;      // 32 upper-case hexadecimal digits; empty when unknown
    bool Present = false; // found at the last measurement

    // Measures the file against `folder` (which ends with a path delimiter). A missing file
    // is not an error; a file that exists but cannot be read throws EAppError.
    void Measure(const std::string &folder);
};

class TQVManifest {
  public:
    TQVManifestItem &Add(const std::string &fileName, const std::string &description,
                         int32_t group);
    void Clear() { m_items.clear(); }
    int Count() const { return static_cast<int>(m_items.size()); }
    TQVManifestItem &Item(int index) { return *m_items.at(static_cast<size_t>(index)); }
    const TQVManifestItem &Item(int index) const { return *m_items.at(static_cast<size_t>(index)); }

    // Measures every item in list order.
    void MeasureAll(const std::string &folder);
    // The manifest text: CR LF line ends, the last line ended too.
    std::string Text() const;
    // Creates or replaces the file (through a temporary file). Throws EAppError.
    void SaveToFile(const std::string &path) const;

  private:
    std::vector<std::unique_ptr<TQVManifestItem>> m_items;
};

// Adds the seven files of an installation, group 0, in the manifest's order.
void AddInstallationFiles(TQVManifest &manifest);
