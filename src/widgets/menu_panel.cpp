/*
 * Each panel owns one texture. The constructor loads it and the destructor releases it through the
 * stored renderer. The move constructor hands the texture over and clears the source's record, so
 * only the new panel releases it.
 */
#include "widgets/menu_panel.h"

#include <algorithm>

namespace gemrake {

MenuPanel::MenuPanel(SpriteRenderer& renderer, double px, double py, std::string_view picture,
                     bool isCentred, std::optional<Rect> sourceRect)
    : x(px),
      y(py),
      homeX(px),
      homeY(py),
      centred(isCentred),
      source(sourceRect),
      file(picture),
      renderer_(&renderer) {
    // The result is not kept; a failed load leaves texture id 0, which Loaded reports.
    renderer.LoadTexture(texture, file);
}

MenuPanel::MenuPanel(MenuPanel&& other) noexcept
    : x(other.x),
      y(other.y),
      homeX(other.homeX),
      homeY(other.homeY),
      drawn(other.drawn),
      tint(other.tint),
      tintAlpha(other.tintAlpha),
      centred(other.centred),
      source(other.source),
      file(std::move(other.file)),
      texture(other.texture),
      renderer_(other.renderer_) {
    // Without this, both destructors would release the same handle.
    other.texture = Texture{};
}

MenuPanel::~MenuPanel() {
    renderer_->ReleaseTexture(texture);
}

void MenuPanel::SetTint(uint8_t red, uint8_t green, uint8_t blue) {
    tint = Argb::FromBytes(tint.A(), red, green, blue);
}

void MenuPanel::Draw(double scale, double alpha) {
    drawn = true;
    SpriteDrawParams p;
    p.x = x;
    p.y = y;
    p.centred = centred;
    p.colour =
        Argb::FromBytes(uint8_t(std::clamp(alpha, 0.0, 255.0)), tint.R(), tint.G(), tint.B());
    p.sourceRect = source;
    p.scale = Vec2f{float(scale), float(scale)};
    renderer_->DrawTexture(texture, p);
}

}  // namespace gemrake
