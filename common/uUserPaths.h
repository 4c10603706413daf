// Where the programs read and write the files they keep (the configuration file, the
// collection, the user card status, the image packs and the manifest).
//
// A program folder the user may write to is a portable installation: every file lies in it,
// read and written there. A program folder the user may not write to (an installation owned
// by the system) keeps its files as shipped; the files the programs write go to the user's
// folders instead: the configuration file to the configuration folder
// ($XDG_CONFIG_HOME/tomewright, by default ~/.config/tomewright), every other file to the data
// folder ($XDG_DATA_HOME/tomewright, by default ~/.local/share/tomewright). A file found in the
// user's folder is read in preference to the program folder's copy, so that what was written
// once is what the next run reads.
#pragma once

#include <string>

// The parts of the environment the decision reads.
struct TUserEnvironment {
    std::string Home;          // $HOME, or the home folder of the user's account entry
    std::string XdgConfigHome; // $XDG_CONFIG_HOME as set (may be empty or relative)
    std::string XdgDataHome;   // $XDG_DATA_HOME as set

    // The environment of this process.
    static TUserEnvironment Current();
};

class TUserPaths {
  public:
    // Every file in programFolder: a portable installation.
    explicit TUserPaths(std::string programFolder);
    // Decides from whether the program folder is writable and from env. Without any usable
    // home folder the program folder stays the only place (its writes then fail as usual).
    TUserPaths(std::string programFolder, bool programFolderWritable, const TUserEnvironment &env);
    // The decision for a program folder on this machine: its writability for this user and
    // this process's environment.
    static TUserPaths ForProgramFolder(const std::string &programFolder);

    // The program folder, ending with '/'.
    const std::string &ProgramFolder() const { return m_programFolder; }
    // True when every file is read and written in the program folder.
    bool Portable() const { return m_portable; }
    // The folders written to, ending with '/' (the program folder when portable).
    const std::string &ConfigFolder() const { return m_configFolder; }
    const std::string &DataFolder() const { return m_dataFolder; }

    // The user folder that takes fileName: the configuration folder for the configuration
    // file, the data folder for any other file.
    const std::string &UserFolderFor(const std::string &fileName) const;
    // Where fileName is read: the user folder's copy when that file exists, otherwise the
    // program folder's (whether it exists or not).
    std::string ReadPath(const std::string &fileName) const;
    // The folder of ReadPath(fileName), ending with '/'.
    std::string ReadFolder(const std::string &fileName) const;
    // Where fileName is written. The user folder is created (mode 0700) when missing; a
    // folder that cannot be created is left to the write to report.
    std::string WritePath(const std::string &fileName) const;
    // The folder of WritePath(fileName), created like it, ending with '/'.
    std::string WriteFolder(const std::string &fileName) const;

  private:
    std::string m_programFolder;
    bool m_portable = true;
    std::string m_configFolder;
    std::string m_dataFolder;
};

// True when this process may create and rename files in folder (an existing folder that is
// writable and searchable for the user, on a file system mounted for writing).
bool FolderWritable(const std::string &folder);

// Creates folder and its missing parents; new folders get mode 0700 (the user's own files).
// A folder that cannot be created is left to the write that follows to report.
void CreateFolders(const std::string &folder);
