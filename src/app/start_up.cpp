// The checks the start-up makes before it opens anything, and how it gives up: the
// install folder must hold game data, a pack given to play must exist, and the display
// settings must be able to start the display.

#include <cstdio>
#include <filesystem>

#include "app/application.h"
#include "platform/file_system.h"
#include "platform/types.h"

namespace gemrake {

int Application::StartUpFailed(const std::string& reason) {
    log_.Write("%s\n", reason.c_str());
    startUpError_ = reason;
    return kGenericFailure;
}

void Application::ReportUnwritableUserFiles(bool logOpen, const std::string& logProblem) {
    if (!logOpen) {
        std::fprintf(stderr,
                     "gemrake3: the log file %s cannot be opened (%s): the game goes on "
                     "without a log\n",
                     user_.UserFile("Gemrake3.log").c_str(), logProblem.c_str());
    }
    std::string problem = user_.WriteProblem();
    if (!problem.empty()) {
        // The game plays; each save that fails says so in the log, and the files already
        // there stay as they are.
        std::string text = "The user folder " + user_.Path().string() + " " + problem +
                           ": settings, players and scores are not saved";
        log_.Write("%s\n", text.c_str());
        std::fprintf(stderr, "gemrake3: %s\n", text.c_str());
    }
    // The bindings are read from this file at every level start and by the controls
    // screen; something that cannot be read under its name leaves them all unset.
    const std::filesystem::path controls = user_.UserFile("Controls.ini");
    std::error_code ec;
    std::string why;
    if (std::filesystem::symlink_status(controls, ec).type() !=
            std::filesystem::file_type::not_found &&
        !ReadTextFile(controls, &why)) {
        log_.Write(
            "Controls.ini cannot be read, %s: no key or button is bound, and the controls "
            "screen cannot save the bindings\n",
            why.c_str());
    }
}

int Application::CheckInstall() {
    std::error_code ec;
    // Without this check a wrong folder gives a black window, or a message box for every
    // picture the game cannot load.
    if (!std::filesystem::is_directory(install_.Resolve("Data"), ec)) {
        std::string text = "No game data in \"" + install_.Root().string() +
                           "\": it holds no \"Data\" folder. Name the folder that holds the "
                           "game's data with --data.";
        messages_->Show(kWindowTitle, text);
        return StartUpFailed(text);
    }
    if (!replayError_.empty()) {
        return StartUpFailed(replayError_);
    }
    if (options_.play && !std::filesystem::is_regular_file(install_.Resolve(*options_.play), ec)) {
        const std::filesystem::path pack = install_.Resolve(*options_.play);
        const char* what = std::filesystem::is_directory(pack, ec) ? "is a folder, not a level pack"
                           : std::filesystem::exists(pack, ec)     ? "is not a regular file"
                                                                   : "does not exist";
        return StartUpFailed("The level pack " + *options_.play + " " + what);
    }
    return 0;
}

bool Application::SettingsCanStartDisplay() const {
    bool fullScreen =
        options_.fullScreen ? *options_.fullScreen : ReadDisplaySetting("FullScreen", 3) != 0;
    int depth = ReadDisplaySetting("Depth", 3);
    return !fullScreen || depth == 16 || depth == 32;
}

void Application::ChooseSettingsFile() {
    std::error_code ec;
    const std::filesystem::path shipped = install_.Resolve("Data\\Config\\Config.ini");
    settingsFile_ = user_.UserFile("Config.ini");
    bool usable = std::filesystem::exists(settingsFile_, ec);
    if (std::string why; usable && !ReadTextFile(settingsFile_, &why)) {
        // A stray folder or an unreadable file under the name counts as a missing file.
        log_.Write("Config.ini cannot be read, %s: the shipped settings are used\n", why.c_str());
        usable = false;
    }
    if (!usable) {
        settingsFile_ = shipped;
        builtInSettings_ = !std::filesystem::exists(settingsFile_, ec);
    }
    if (SettingsCanStartDisplay()) {
        return;
    }
    // A damaged or emptied file would keep the game from ever starting; the player's file
    // is left as it is, and this run uses usable values.
    const int fullScreen = ReadDisplaySetting("FullScreen", 3);
    const int depth = ReadDisplaySetting("Depth", 3);
    bool useShipped = false;
    if (settingsFile_ != shipped && std::filesystem::exists(shipped, ec)) {
        settingsFile_ = shipped;
        useShipped = SettingsCanStartDisplay();
    }
    builtInSettings_ = !useShipped;
    log_.Write(
        "Config.ini -> the display can't start with FullScreen = %d, Depth = %d: the %s "
        "settings are used\n",
        fullScreen, depth, useShipped ? "shipped" : "built-in");
}

}  // namespace gemrake
