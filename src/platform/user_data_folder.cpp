/*
 * Sets up the per-user folder, checks that it can be written, and performs the start-up reads of
 * settings and the pack list. ReadStartSettings reads the user's copy of Config.ini, which
 * PrepareUserFolder copies in from the install folder.
 */
#include "platform/user_data_folder.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/ini_file.h"

namespace gemrake {

void UserDataFolder::PrepareUserFolder(const InstallFolder& install) const {
    std::error_code ec;
    // Passing ec keeps a failure from throwing; any failure is ignored here.
    std::filesystem::create_directories(folder_, ec);
    CopyFileIfAbsent(install.Resolve("Data\\Config\\Config.ini"), UserFile("Config.ini"));
    CopyFileIfAbsent(install.Resolve("Data\\Config\\Controls.ini"), UserFile("Controls.ini"));
}

std::string UserDataFolder::WriteProblem() const {
    std::error_code ec;
    // When no folder is there, creating it yields an error code for the message.
    if (!std::filesystem::is_directory(folder_, ec)) {
        std::filesystem::create_directories(folder_, ec);
        return "cannot be created (" +
               (ec ? ec.message() : std::string("something else stands under its name")) + ")";
    }
    // Making files in a folder needs both write and search (execute) permission on it.
    if (::access(folder_.c_str(), W_OK | X_OK) != 0) {
        return std::string("cannot be written (") + std::strerror(errno) + ")";
    }
    return {};
}

StartSettings ReadStartSettings(const UserDataFolder& user) {
    StartSettings s;
    std::filesystem::path config = user.UserFile("Config.ini");
    // The stated defaults apply when the file or the key is absent.
    s.musicVolume = IniReadInt(config, "CONFIG", "DefaultVolume", 50);
    s.runStr = IniReadString(config, "CONFIG", "RunStr", "", 1024);
    return s;
}

std::vector<std::string> DiscoverPacks(const InstallFolder& install, const std::string& runStr) {
    std::vector<std::string> packs;
    if (!runStr.empty()) {
        packs.push_back(runStr);
    }
    size_t first = packs.size();
    for (const std::string& name : install.ListFiles("packs\\standard", "*.gkp")) {
        packs.push_back("packs\\standard\\" + name);
    }
    // std::string compares as unsigned bytes: upper-case letters sort before lower-case.
    std::sort(packs.begin() + long(first), packs.end());
    return packs;
}

}  // namespace gemrake
