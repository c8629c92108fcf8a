/*
 * Holds what the front end's screens share: the button set, created and released as a whole, and
 * the three fonts loaded from the menu data. It also holds helpers for layout positions, surface
 * panels, screen-switch sounds and the white text colour.
 */
#include "frontend/menu_kit.h"

#include <algorithm>
#include <string>

#include "platform/ini_file.h"

namespace gemrake {

void MenuButtonSet::Create(MenuContext& context) {
    // Button i is made for ButtonId i with that id's name from the table, so array index and id
    // agree.
    for (int i = 0; i < kMenuButtonCount; ++i) {
        buttons_[size_t(i)] = std::make_unique<MenuButton>(context, ButtonName(ButtonId(i)));
    }
    // Until this point, every slot of buttons_ is null. Callers such as the level button update
    // check Created() before they index into the set.
    created_ = true;
}

void MenuButtonSet::Release() {
    for (std::unique_ptr<MenuButton>& b : buttons_) {
        b.reset();
    }
    created_ = false;
}

void MenuButtonSet::SetInteractive(std::initializer_list<ButtonId> ids, bool interactive) {
    // Each id's button is dereferenced, so the set must already be created.
    for (ButtonId id : ids) {
        (*this)[id].interactive = interactive;
    }
}

void MenuFonts::Load(TextureLoader& loader) {
    constexpr const char* kTextMetrics = "data\\menu\\fonts\\highscorefont.ufpt";
    title.LoadFont(loader, "data\\menu\\fonts\\title_font.dds",
                   "data\\menu\\fonts\\title_font.ufpt");
    text.LoadFont(loader, "data\\menu\\fonts\\highscorefont.dds", kTextMetrics);
    // The player-name font is the text font's glyphs in another colour.
    playerName.LoadFont(loader, "data\\menu\\fonts\\player_name_in_menu_font.dds", "");
    // The player-name font has no metrics file of its own, so it takes the text font's metrics.
    // The text font must therefore be loaded first.
    playerName.SetMetrics(text.Glyphs().Metrics());
}

void MenuFonts::Release(TextureLoader& loader) {
    title.Release(loader);
    text.Release(loader);
    playerName.Release(loader);
}

Point ReadPosition(const std::filesystem::path& ini, std::string_view section) {
    return {IniReadBoundedInt(ini, section, "Xpos", 600),
            IniReadBoundedInt(ini, section, "Ypos", 600)};
}

std::unique_ptr<MenuPanel> SurfacePanel(SpriteRenderer& renderer, const std::filesystem::path& ini,
                                        std::string_view section, std::string_view file) {
    Point at = ReadPosition(ini, section);
    return std::make_unique<MenuPanel>(renderer, at.x, at.y,
                                       "data\\menu\\surfaces\\" + std::string(file), false);
}

void PlaySwitchSound(MenuSounds& sounds, Random& random) {
    static constexpr SoundId kSwitch[3] = {SoundId::MenuSwitchScreen1, SoundId::MenuSwitchScreen2,
                                           SoundId::MenuSwitchScreen3};
    // Next() % 3 picks an index from 0 to 2.
    sounds.Play(kSwitch[random.Next() % 3]);
}

Argb MenuWhite(double alpha) {
    // Alpha is clamped, truncated and put in the top byte over white. For example, 127.9 gives
    // 0x7FFFFFFF, 300 gives 0xFFFFFFFF and -5 gives 0x00FFFFFF.
    return Argb((uint32_t(std::clamp(alpha, 0.0, 255.0)) << 24) | 0xFFFFFFu);
}

}  // namespace gemrake
