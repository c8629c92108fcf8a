/*
 * Loads the looks all buttons share and runs each button. Acquire hands out one ButtonLooks
 * through a weak pointer: the first button to ask loads it, and it goes with the last button
 * holding it. The constructor derives the hit rectangle from the measured label. Press and Release
 * pair into a click, and UpdateAndDraw steps the glow, draws it, then draws the label in the look
 * its state picks.
 */
#include "widgets/menu_button.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/ini_file.h"
#include "resources/string_table.h"
#include "widgets/menu_config.h"

namespace gemrake {

namespace {

constexpr const char* kButtonMetrics = "data\\menu\\fonts\\button_font.ufpt";

Argb WhiteWithAlpha(double alpha) {
    // Clamped before the cast so no value wraps into the alpha byte: 300.0 gives 0xFFFFFFFF and
    // -5.0 gives 0x00FFFFFF.
    uint32_t a = uint32_t(std::clamp(alpha, 0.0, 255.0));
    return Argb((a << 24) | 0xFFFFFFu);
}

}  // namespace

ButtonLooks::~ButtonLooks() {
    for (FontFace* f : {&normal, &disabled, &hover, &pressed}) {
        f->Release(renderer_);
    }
    renderer_.ReleaseTexture(glow);
    renderer_.ReleaseTexture(strongGlow);
}

int ButtonLooks::Load() {
    normal.LoadFont(renderer_, "data\\menu\\fonts\\button_font.dds", kButtonMetrics);
    disabled.LoadFont(renderer_, "data\\menu\\fonts\\button_font_dis.dds", "");
    hover.LoadFont(renderer_, "data\\menu\\fonts\\button_font_hover.dds", "");
    pressed.LoadFont(renderer_, "data\\menu\\fonts\\button_font_pressed.dds", "");
    // The four looks share one glyph layout.
    for (FontFace* f : {&disabled, &hover, &pressed}) {
        // The three other looks load without a metrics file and copy normal's glyph layout, so
        // this must follow normal's load.
        f->SetMetrics(normal.Glyphs().Metrics());
    }
    // Only the glow pictures make Load fail; when the first one fails, the strong glow is not
    // tried.
    if (renderer_.LoadTexture(glow, "data\\menu\\fonts\\button_font_glow.dds") < 0 ||
        renderer_.LoadTexture(strongGlow, "data\\menu\\fonts\\button_font_glow_02.dds") < 0) {
        return kGenericFailure;
    }
    return 0;
}

std::shared_ptr<ButtonLooks> ButtonLooksSource::Acquire() {
    if (std::shared_ptr<ButtonLooks> looks = current_.lock()) {
        return looks;
    }
    auto looks = std::make_shared<ButtonLooks>(renderer_);
    // A failed load drops the partly loaded looks and leaves current_ empty, so the next Acquire
    // tries again.
    if (looks->Load() < 0) {
        return nullptr;
    }
    current_ = looks;
    return looks;
}

MenuButton::MenuButton(MenuContext& context, std::string_view name,
                       std::optional<std::u16string_view> text)
    : context_(context), name_(name) {
    looks_ = context.looks.Acquire();
    // Stopping here leaves every edge at 0, so HitTest is false everywhere and the button never
    // takes a press.
    if (!looks_) {
        return;
    }
    const InstallFolder& install = context.renderer.Archive().Install();
    label = text ? std::u16string(*text)
                 : GetString("Buttons", name_, u"PLAY", 255, install.Resolve(kMenuStringTable));
    std::filesystem::path layout = install.Resolve(kMenuButtonsIni);
    x = homeX = IniReadBoundedInt(layout, name_, "Xpos", 600);
    y = homeY = IniReadBoundedInt(layout, name_, "Ypos", 600);
    enabled = interactive = true;
    labelColour = kOpaqueWhite;
    pressed = false;
    double w = looks_->normal.MeasureText(1.0, label);
    int h = looks_->normal.CellHeight();
    // The hit area is 4 px wider than the label on each side and 6 px inside the cell at top and
    // bottom: a width of 100 and a cell of 40 at (600, 600) give 546..654 by 586..614.
    left = int(x - w * 0.5 - 4);
    right = int(w * 0.5 + x + 4);
    top = y - h / 2 + 6;
    bottom = y + h / 2 - 6;
    glowSpeed = IniReadReal(layout, "Glow", "Speed", "1", 21);
    glow = 0.0;
    glowColour = Argb(0x00FFFFFFu);
    hovering = false;
}

bool MenuButton::Press(int px, int py) {
    pressed = enabled && interactive && HitTest(px, py);
    return pressed;
}

bool MenuButton::Release(int px, int py) {
    bool click = pressed && HitTest(px, py);
    pressed = false;
    return click;
}

void MenuButton::Reset() {
    x = homeX;
    y = homeY;
    enabled = interactive = true;
    labelColour = Argb(0x00FFFFFFu);
    hovering = pressed = false;
}

void MenuButton::DrawGlow(double scale, bool mainStyle) {
    SpriteRenderer& r = context_.renderer;
    const Texture& picture = mainStyle ? looks_->strongGlow : looks_->glow;
    SpriteDrawParams p;
    p.centred = true;
    p.colour = glowColour;
    p.scale = Vec2f{float(scale), float(scale)};
    p.y = y;
    // The main style draws each glow twice, stacking it stronger.
    auto place = [&](int at) {
        p.x = at;
        for (int n = mainStyle ? 2 : 1; n > 0; --n) {
            r.DrawTexture(picture, p);
        }
    };
    r.SetBlendMode(BlendMode::Glow);
    // Glows every 15 px from left, then once at right: 546..654 gives 546, 561, ..., 651 and 654,
    // nine in all.
    if (right - left < 15) {
        place(x);
    } else {
        for (int at = left; at < right; at += 15) {
            place(at);
        }
        place(right);
    }
    r.SetBlendMode(BlendMode::Normal);
}

void MenuButton::UpdateAndDraw(int cursorX, int cursorY, double scale, double alpha, bool active,
                               bool mainStyle) {
    if (!looks_) {
        return;
    }
    const double d = context_.renderer.Context().InterfaceStep;
    bool inside = HitTest(cursorX, cursorY);
    // The glow rises only while the button could take a click under the cursor; the main style
    // jumps straight to 255 or 0.
    if (active && enabled && interactive && !pressed && inside) {
        glow += d * glowSpeed;
        if (glow > 255.0 || mainStyle) {
            glow = 255.0;
        }
    } else {
        glow -= d * glowSpeed;
        if (glow < 0.0 || mainStyle) {
            glow = 0.0;
        }
    }
    glowColour = WhiteWithAlpha(std::trunc(glow));
    if (active && glow > 0.0) {
        DrawGlow(scale, mainStyle);
    }
    labelColour = WhiteWithAlpha(alpha);
    SpriteRenderer& r = context_.renderer;
    if (!enabled) {
        looks_->disabled.DrawText(r, label, x, y, scale, false, true, labelColour);
        return;
    }
    if (interactive && inside) {
        // The sound plays only on the frame the cursor enters, not on every frame it stays over
        // the button.
        if (!hovering) {
            context_.sounds.Play(SoundId::MenuActivateButton);
        }
        hovering = true;
    } else {
        hovering = false;
    }
    const FontFace& font = pressed                 ? looks_->pressed
                           : interactive && inside ? looks_->hover
                                                   : looks_->normal;
    font.DrawText(r, label, x, y, scale, false, true, labelColour);
}

}  // namespace gemrake
