#pragma once
// The per-user folder that holds the player's settings, the profile file and the log,
// and the start-up reads that happen before any window exists.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace gemrake {

class UserDataFolder {
  public:
    explicit UserDataFolder(std::filesystem::path folder = DefaultUserDataFolder())
        : folder_(std::move(folder)) {}

    const std::filesystem::path& Path() const { return folder_; }
    std::filesystem::path UserFile(std::string_view name) const {
        return folder_ / std::string(name);
    }

    // Creates the folder and copies the default "Config.ini" and "Controls.ini" from the
    // install folder's "Data\Config\" into it, never overwriting an existing copy.
    // Failures are silent: later reads then give the defaults and writes do nothing.
    void PrepareUserFolder(const InstallFolder& install) const;

    // Empty when the folder exists and files can be made in it; otherwise why not, in
    // words fit for a log line ("cannot be written (Read-only file system)").
    std::string WriteProblem() const;

  private:
    std::filesystem::path folder_;
};

struct StartSettings {
    int musicVolume = 50;  // "DefaultVolume"
    std::string runStr;    // "RunStr": a pack to run directly, relative to the install folder
};

StartSettings ReadStartSettings(const UserDataFolder& user);

// Pack files to load, in order: the direct-run pack first when there is one, then every
// "packs\standard\*.gkp" sorted by a byte-wise, case-sensitive comparison of the path.
std::vector<std::string> DiscoverPacks(const InstallFolder& install, const std::string& runStr);

}  // namespace gemrake
