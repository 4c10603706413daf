/*
 * Decides where files are read and written. A program folder the user may write to keeps every
 * file; otherwise the configuration file goes under the configuration base folder and every other
 * file under the data base folder, each inside an application subfolder. The environment is
 * captured once in TUserEnvironment; when HOME is unset, the home folder comes from the account
 * entry. Reads prefer an existing copy in the user folder, and writes create the user folder
 * first.
 */
#include "uUserPaths.h"

#include "uAppMethods.h"

#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The folder name under the user's configuration and data folders, shared by both programs
// and the command line so that the packs Folioforge writes are the ones Tomewright reads.
constexpr const char *kAppFolderName = "tomewright";
// The one file name sent to the configuration folder; SameText makes the comparison.
constexpr const char *kConfigFileName = "Tomewright.INI";

std::string EnvText(const char *name) {
    const char *v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

bool Absolute(const std::string &path) {
    // Only a leading '/' counts as absolute.
    return !path.empty() && path.front() == '/';
}

// An XDG base folder: the variable's value when it is an absolute path (a relative one is
// not valid and is ignored), otherwise home + fallback; empty when neither is usable.
std::string BaseFolder(const std::string &variable, const std::string &home, const char *fallback) {
    // With XDG_CONFIG_HOME unset or relative and HOME set to /home/u, the result is /home/u joined
    // by WithTrailingSeparator to ".config/".
    if (Absolute(variable))
        return WithTrailingSeparator(variable);
    if (Absolute(home))
        return WithTrailingSeparator(home) + fallback;
    return {};
}

} // namespace

// Walks the prefixes ending at each '/', so "/a/b/" tries "/a" and then "/a/b". The empty prefix
// before a leading slash is skipped, an existing path of any kind is passed over, and the first
// failing mkdir stops the walk.
void CreateFolders(const std::string &folder) {
    std::string path;
    size_t from = 0;
    while (from < folder.size()) {
        size_t slash = folder.find('/', from);
        if (slash == std::string::npos)
            slash = folder.size();
        path = folder.substr(0, slash);
        from = slash + 1;
        if (path.empty())
            continue;
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0)
            continue;
        if (::mkdir(path.c_str(), 0700) != 0)
            return;
    }
}

TUserEnvironment TUserEnvironment::Current() {
    TUserEnvironment env;
    env.Home = EnvText("HOME");
    if (env.Home.empty()) {
        // A session without HOME: the account's home folder.
        long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
        // sysconf may return -1 when there is no limit; the fixed size is then used.
        std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
        struct passwd pw {};
        struct passwd *found = nullptr;
        if (::getpwuid_r(::getuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found &&
            found->pw_dir)
            env.Home = found->pw_dir;
    }
    env.XdgConfigHome = EnvText("XDG_CONFIG_HOME");
    env.XdgDataHome = EnvText("XDG_DATA_HOME");
    return env;
}

bool FolderWritable(const std::string &folder) {
    return !folder.empty() && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

TUserPaths::TUserPaths(std::string programFolder)
    : m_programFolder(WithTrailingSeparator(std::move(programFolder))),
      m_configFolder(m_programFolder), m_dataFolder(m_programFolder) {}

TUserPaths::TUserPaths(std::string programFolder, bool programFolderWritable,
                       const TUserEnvironment &env)
    : TUserPaths(std::move(programFolder)) {
    // A writable program folder keeps the portable layout.
    if (programFolderWritable)
        return;
    const std::string config = BaseFolder(env.XdgConfigHome, env.Home, ".config/");
    const std::string data = BaseFolder(env.XdgDataHome, env.Home, ".local/share/");
    // Both bases must be usable; otherwise everything stays in the program folder.
    if (config.empty() || data.empty())
        return;
    m_portable = false;
    m_configFolder = config + kAppFolderName + "/";
    m_dataFolder = data + kAppFolderName + "/";
}

TUserPaths TUserPaths::ForProgramFolder(const std::string &programFolder) {
    return TUserPaths(programFolder, FolderWritable(programFolder), TUserEnvironment::Current());
}

const std::string &TUserPaths::UserFolderFor(const std::string &fileName) const {
    return SameText(fileName, kConfigFileName) ? m_configFolder : m_dataFolder;
}

std::string TUserPaths::ReadPath(const std::string &fileName) const {
    return ReadFolder(fileName) + fileName;
}

std::string TUserPaths::ReadFolder(const std::string &fileName) const {
    // A portable installation never looks in the user folders.
    if (!m_portable && FileExists(UserFolderFor(fileName) + fileName))
        return UserFolderFor(fileName);
    return m_programFolder;
}

std::string TUserPaths::WritePath(const std::string &fileName) const {
    return WriteFolder(fileName) + fileName;
}

std::string TUserPaths::WriteFolder(const std::string &fileName) const {
    const std::string &folder = UserFolderFor(fileName);
    // Nothing is created when portable: the program folder already exists.
    if (!m_portable)
        CreateFolders(folder);
    return folder;
}
