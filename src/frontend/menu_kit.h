#pragma once
// What the front end's screens share: the 43 buttons, the three fonts, the sounds and
// the layout files.

#include <array>
#include <filesystem>
#include <memory>

#include "frontend/menu_screens.h"
#include "platform/random.h"
#include "render/text_renderer.h"
#include "widgets/menu_button.h"
#include "widgets/menu_panel.h"
#include "widgets/menu_sounds.h"

namespace gemrake {

class MenuButtonSet {
  public:
    // Makes every button, in their fixed order.
    void Create(MenuContext& context);
    // Releases them in the same order.
    void Release();
    bool Created() const { return created_; }

    MenuButton& operator[](ButtonId id) { return *buttons_[size_t(id)]; }
    const MenuButton& operator[](ButtonId id) const { return *buttons_[size_t(id)]; }

    // Makes the buttons take input or not (a dialog covers them).
    void SetInteractive(std::initializer_list<ButtonId> ids, bool interactive);

  private:
    std::array<std::unique_ptr<MenuButton>, kMenuButtonCount> buttons_;
    bool created_ = false;
};

struct MenuFonts {
    FontFace title;       // screen titles
    FontFace text;        // numbers, labels, the name being typed
    FontFace playerName;  // the player line and the other names of the list

    void Load(TextureLoader& loader);
    void Release(TextureLoader& loader);
};

// Xpos and Ypos of a section of a layout file (600 each when missing).
Point ReadPosition(const std::filesystem::path& ini, std::string_view section);
// A picture of the menu surfaces folder with its top-left corner at the section's place.
std::unique_ptr<MenuPanel> SurfacePanel(SpriteRenderer& renderer, const std::filesystem::path& ini,
                                        std::string_view section, std::string_view file);

// One of the three screen-switch sounds, at random.
void PlaySwitchSound(MenuSounds& sounds, Random& random);

// White with the alpha given, cut to 0..255.
Argb MenuWhite(double alpha);

}  // namespace gemrake
