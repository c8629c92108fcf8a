#pragma once
// A menu button: a text label drawn with a bitmap font in one of four looks (normal,
// hover, pressed, disabled), with a glow that fades in while the cursor is over it, a
// sound when the cursor reaches it, and a click made of a press and a release inside it.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "render/text_renderer.h"
#include "widgets/menu_sounds.h"

namespace gemrake {

// What every button shares: the label font's four looks (one glyph layout, four sheets)
// and the two glow pictures.
class ButtonLooks {
  public:
    explicit ButtonLooks(SpriteRenderer& renderer) : renderer_(renderer) {}
    ~ButtonLooks();
    ButtonLooks(const ButtonLooks&) = delete;
    ButtonLooks& operator=(const ButtonLooks&) = delete;

    // 0, or kGenericFailure when a glow picture cannot be loaded (the loader has shown
    // which); missing font sheets only make their look invisible.
    int Load();

    FontFace normal, disabled, hover, pressed;
    Texture glow, strongGlow;

  private:
    SpriteRenderer& renderer_;
};

// Hands the shared looks to the buttons: loaded when the first button asks for them,
// released when the last button holding them is gone.
class ButtonLooksSource {
  public:
    explicit ButtonLooksSource(SpriteRenderer& renderer) : renderer_(renderer) {}
    // Null when the looks cannot be loaded.
    std::shared_ptr<ButtonLooks> Acquire();
    // Buttons alive that hold the looks.
    long Users() const { return current_.use_count(); }
    SpriteRenderer& Renderer() { return renderer_; }

  private:
    SpriteRenderer& renderer_;
    std::weak_ptr<ButtonLooks> current_;
};

// What the widgets draw with, sound with and read their layout through.
struct MenuContext {
    SpriteRenderer& renderer;
    MenuSounds& sounds;
    ButtonLooksSource& looks;
};

class MenuButton {
  public:
    // `name` is the button's section in the buttons layout file and its key in section
    // "Buttons" of the menu string table, which gives the label unless `text` is given
    // (a missing entry reads "PLAY"). Without the shared looks the button has no label,
    // no position and no hit area.
    MenuButton(MenuContext& context, std::string_view name,
               std::optional<std::u16string_view> text = std::nullopt);

    // Strictly inside the hit rectangle.
    bool HitTest(int px, int py) const {
        return left < px && px < right && top < py && py < bottom;
    }
    // A press starts a click when the button takes presses and the point is inside.
    bool Press(int px, int py);
    // True (a click) when the press started inside and the point is still inside.
    bool Release(int px, int py);
    // The centre of the hit rectangle, where keyboard navigation puts the cursor.
    Point Centre() const { return {left + (right - left) / 2, top + (bottom - top) / 2}; }
    // Back to the read position, enabled and taking input, label transparent until drawn.
    void Reset();
    // One frame: the glow follows the cursor (only while `active`), then the label is
    // drawn centred on (x, y) with the screen's scale and alpha. `mainStyle` switches the
    // glow fully on and off and draws it stronger.
    void UpdateAndDraw(int cursorX, int cursorY, double scale, double alpha, bool active,
                       bool mainStyle);

    bool Loaded() const { return looks_ != nullptr; }
    const std::string& Name() const { return name_; }

    int x = 0;
    int y = 0;
    bool enabled = true;
    bool interactive = true;  // false while a dialog covers the button
    Argb labelColour = kOpaqueWhite;
    Argb glowColour{0x00FFFFFFu};
    std::u16string label;
    int homeX = 0;
    int homeY = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    bool pressed = false;
    double glowSpeed = 1.0;  // glow change per tick
    double glow = 0.0;       // 0..255
    bool hovering = false;   // the cursor was over the button at the last draw

  private:
    void DrawGlow(double scale, bool mainStyle);

    MenuContext& context_;
    std::string name_;
    std::shared_ptr<ButtonLooks> looks_;
};

}  // namespace gemrake
