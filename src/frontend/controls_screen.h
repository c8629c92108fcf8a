#pragma once
// The controls screen: the pages for the keyboard, the controller and the mouse.

#include <filesystem>
#include <memory>

#include "widgets/menu_panel.h"

namespace gemrake {

class ControlsScreen {
  public:
    void Load(SpriteRenderer& renderer, const std::filesystem::path& menuSurfacesIni);
    void Release();
    void Draw(double scale, double alpha);

    // An entry of the key grid waits for a key: Enter, the arrows and Escape do not act
    // on the screen's buttons meanwhile.
    bool capturing = false;

  private:
    std::unique_ptr<MenuPanel> keyboard_, controller_, mouse_;
};

}  // namespace gemrake
