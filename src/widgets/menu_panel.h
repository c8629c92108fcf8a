#pragma once
// A picture of the menus (a background plate, a page, an icon) drawn at a fixed place
// with the scale and alpha of the screen it belongs to. The panel owns its texture.

#include <optional>
#include <string>
#include <string_view>

#include "render/sprite_renderer.h"

namespace gemrake {

class MenuPanel {
  public:
    // Loads the picture (a missing one shows the loader's message and draws nothing).
    MenuPanel(SpriteRenderer& renderer, double x, double y, std::string_view file, bool centred,
              std::optional<Rect> source = std::nullopt);
    ~MenuPanel();
    MenuPanel(MenuPanel&& other) noexcept;
    MenuPanel(const MenuPanel&) = delete;
    MenuPanel& operator=(const MenuPanel&) = delete;
    MenuPanel& operator=(MenuPanel&&) = delete;

    // Draws the picture (or its source rectangle) at (x, y), scaled on both axes, in the
    // tint's colour with the alpha given (cut to 0..255), and marks the panel drawn.
    void Draw(double scale, double alpha);
    // The tint's colour bytes (the options screen tints its volume bars).
    void SetTint(uint8_t red, uint8_t green, uint8_t blue);

    bool Loaded() const { return texture.texture != 0; }

    double x = 0.0;
    double y = 0.0;
    double homeX = 0.0;  // where the panel was made; kept for screens that move panels
    double homeY = 0.0;
    bool drawn = false;  // the front end clears it for every panel at each frame's start
    Argb tint = kOpaqueWhite;
    double tintAlpha = 255.0;
    bool centred = false;
    std::optional<Rect> source;
    std::string file;
    Texture texture;

  private:
    SpriteRenderer* renderer_;
};

}  // namespace gemrake
