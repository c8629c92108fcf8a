#include "frontend/controls_screen.h"

#include "frontend/menu_kit.h"
#include "platform/ini_file.h"

namespace gemrake {

void ControlsScreen::Load(SpriteRenderer& renderer, const std::filesystem::path& ini) {
    Release();
    auto panel = [&](const char* section, const char* file) {
        return SurfacePanel(renderer, ini, section, file);
    };
    keyboard_ = panel("ControlsPage", "controlspage.dds");
    controller_ = panel("ControlsPageJoystick", "controlspage_joystick.dds");
    mouse_ = panel("ControlsPageMouse", "controlspage_mouse.dds");
    capturing = false;
}

void ControlsScreen::Release() {
    keyboard_.reset();
    controller_.reset();
    mouse_.reset();
}

void ControlsScreen::Draw(double scale, double alpha) {
    for (auto* p : {&keyboard_, &controller_, &mouse_}) {
        if (*p) {
            (*p)->Draw(scale, alpha);
        }
    }
}

}  // namespace gemrake
