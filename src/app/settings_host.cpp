// What the high-score and options screens ask of the program: the effects volume, the
// display depths, the game's score and the web pages.

#include "app/application.h"
#include "platform/web_page.h"

namespace gemrake {

void Application::SetEffectsVolume(int volume) {
    if (audio_) {
        audio_->SetEffectsVolume(volume);
    }
}

bool Application::DepthAvailable(int depth) const {
    int format = depth == 16 ? GlDevice::kFormatR5G6B5 : GlDevice::kFormatX8R8G8B8;
    return graphics_.ModeSupported(kScreenWidth, kScreenHeight, format) != 0;
}

int32_t Application::GameScore() const {
    return session_ ? session_->score : 0;
}

void Application::ClearGameScore() {
    if (session_) {
        session_->score = 0;
    }
}

void Application::OpenPage(const std::string& address) {
    std::string error;
    if (OpenWebPage(address, &error)) {
        log_.Write("Page opened: %s\n", address.c_str());
    } else {
        // Not an error for the player: the page is simply not shown.
        log_.Write("Page not opened (%s): %s\n", error.c_str(), address.c_str());
    }
}

}  // namespace gemrake
