// What a desktop player expects of the window beyond the game's own handling of it:
// Alt+Enter between full screen and the window, the window's size and the picture's
// scaling kept in "Config.ini", the pause panel when the window loses the focus in play,
// the pointer handed back at the game pointer's place, the screenshot key, and the
// player's own controller mappings.

#include <ctime>
#include <system_error>

#include "app/application.h"
#include "platform/file_system.h"
#include "platform/image.h"
#include "platform/ini_file.h"
#include "platform/keycodes.h"
#include "platform/png_writer.h"

namespace gemrake {
namespace {

// The window's icon in the install folder, and the largest side taken from it.
constexpr const char* kWindowIcon = "Data\\icon.png";
constexpr int kWindowIconSide = 256;

// The file name of a screenshot taken at `when`, numbered when one of that second exists.
std::filesystem::path FreeScreenshotName(const UserDataFolder& user, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::error_code ec;
    for (int n = 1;; ++n) {
        std::string name = std::string(kScreenshotPrefix) + stamp +
                           (n > 1 ? "-" + std::to_string(n) : std::string()) + ".png";
        std::filesystem::path file = user.UserFile(name);
        if (!std::filesystem::exists(file, ec)) {
            return file;
        }
    }
}

}  // namespace

WindowSettings Application::ReadWindowSettings() const {
    WindowSettings ws;
    ws.title = kWindowTitle;
    ws.appId = kDesktopAppId;
    // The desktop icon's picture, which the data set carries as well; without it the
    // window simply has no icon of its own.
    if (auto bytes = ReadBinaryFile(install_.Resolve(kWindowIcon))) {
        if (ImageResult icon = DecodeImage(*bytes); icon && icon.image->width <= kWindowIconSide) {
            ws.icon = std::move(*icon.image);
        }
    }
    ws.fullScreen = fullScreen_ != 0;
    ws.width = ReadDisplaySetting("WindowWidth", kScreenWidth);
    ws.height = ReadDisplaySetting("WindowHeight", kScreenHeight);
    ws.maximized = ReadDisplaySetting("WindowMaximized", 0) != 0;
    int scaling = ReadDisplaySetting("IntegerScaling", int(IntegerScaling::WhenItFits));
    ws.presentation.integerScaling =
        scaling >= 0 && scaling <= 2 ? IntegerScaling(scaling) : IntegerScaling::WhenItFits;
    ws.presentation.smooth = ReadDisplaySetting("SmoothScaling", 1) != 0;
    return ws;
}

void Application::StoreWindowSettings() {
    if (!window_) {
        return;
    }
    // Only into the player's own settings: a file made of these keys alone would read as
    // full screen at an unusable depth at the next start.
    std::filesystem::path config = user_.UserFile("Config.ini");
    std::error_code ec;
    if (!std::filesystem::exists(config, ec)) {
        return;
    }
    Size size = window_->WindowedSize();
    bool maximized = window_->IsMaximized();
    std::vector<IniSetting> changed;
    auto store = [&](const char* key, int value, int fallback) {
        if (IniReadInt(config, "CONFIG", key, fallback) != value) {
            changed.push_back({key, std::to_string(value)});
        }
    };
    store("WindowWidth", size.width, kScreenWidth);
    store("WindowHeight", size.height, kScreenHeight);
    store("WindowMaximized", maximized ? 1 : 0, 0);
    if (!changed.empty()) {
        WriteUserSettings(changed);
    }
}

bool Application::HandleWindowKey(const WindowEvent& event) {
    if (event.virtualKey == vk::kReturn && event.alt) {
        if (!event.repeat) {
            ToggleFullScreen();
        }
        return true;
    }
    if (event.virtualKey == vk::kF12) {
        if (!event.repeat) {
            SaveScreenshotToUserFolder();
        }
        return true;
    }
    return false;
}

void Application::ToggleFullScreen() {
    bool on = !window_->IsFullScreen();
    std::string error;
    if (!window_->SetFullScreen(on, &error)) {
        log_.Write("Full screen not switched %s: %s\n", on ? "on" : "off", error.c_str());
        return;
    }
    fullScreen_ = on ? 1 : 0;
    log_.Write("Full screen switched %s (Alt+Enter)\n", on ? "on" : "off");
    std::filesystem::path config = user_.UserFile("Config.ini");
    std::error_code ec;
    if (std::filesystem::exists(config, ec)) {
        WriteUserSettings({{"FullScreen", on ? "1" : "0"}});
    }
}

void Application::WriteUserSettings(const std::vector<IniSetting>& settings) {
    std::string why;
    if (!IniWriteStrings(user_.UserFile("Config.ini"), "CONFIG", settings, &why)) {
        std::string keys;
        for (const IniSetting& s : settings) {
            keys += (keys.empty() ? "" : ", ") + s.key + " = " + s.value;
        }
        log_.Write("Config.ini -> %s not saved: %s\n", keys.c_str(), why.c_str());
    }
}

void Application::SaveScreenshotToUserFolder() {
    if (!graphics_.DeviceExists() || !renderer_) {
        return;
    }
    // Between frames the drawing surface still holds the frame last shown.
    std::vector<uint32_t> pixels = renderer_->ReadPixels();
    std::filesystem::path file = FreeScreenshotName(user_, std::time(nullptr));
    if (WritePng(file, graphics_.Backend()->TargetWidth(), graphics_.Backend()->TargetHeight(),
                 pixels.data(), false)) {
        log_.Write("Screenshot saved: %s\n", file.c_str());
    } else {
        log_.Write("Screenshot not saved: cannot write %s\n", file.c_str());
    }
}

void Application::WindowFocusChanged(const WindowEvent& event) {
    // A replay or demo plays on: its recording has no pause.
    if (event.active || ctx_.appState != AppState::InGame || !playInterface_ || replay_) {
        return;
    }
    // An inactive window only slows the frames: without the panel the monsters would go
    // on chasing a player who switched to another window.
    playInterface_->RequestPause();
    log_.Write("The window lost the focus in play: pause\n");
    if (!event.minimized && window_) {
        // The system pointer comes back where the player saw the game's.
        const MouseCursor& cursor = playInterface_->Cursor();
        window_->WarpPointerToPicture({cursor.x, cursor.y}, kScreenWidth, kScreenHeight);
    }
}

void Application::LoadControllerMappings() {
    std::filesystem::path file = user_.UserFile(kControllerMappingsFile);
    std::error_code ec;
    if (script_ || !std::filesystem::exists(file, ec)) {
        return;
    }
    // Read here, without waiting: a pipe or a folder under the name is refused with its
    // reason, and SDL gets only text.
    std::string error;
    std::optional<std::string> text = ReadTextFile(file, &error);
    int added = text ? AddControllerMappings(*text, &error) : -1;
    if (added < 0) {
        log_.Write("Controller mappings not read from %s: %s\n", file.c_str(), error.c_str());
        return;
    }
    log_.Write("Controller mappings read from %s: %d\n", file.c_str(), added);
    // A pad attached before its mapping was known is usable now.
    input_.DevicesChanged();
}

}  // namespace gemrake
