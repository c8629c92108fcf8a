/*
 * Derives colours by per-channel linear mixing and packs them into 32-bit ARGB, and builds the
 * fixed world and hero palettes once, at static initialisation, from hex base colours. Each light
 * or dark step is a Mix toward white or black. The lookups return references into these constant
 * tables, so every caller shares one copy of each palette.
 */
#include "artkit/color.h"

#include <algorithm>
#include <cmath>

namespace gemrake::art {

Color WithAlpha(const Color& c, double alpha) {
    return Color{c.r, c.g, c.b, alpha};
}

// t is not clamped, so values outside 0..1 extrapolate past a or b, and only ToArgb clamps later.
// For example, a.r 0.2, b.r 1.0 and t 0.5 give 0.6.
Color Mix(const Color& a, const Color& b, double t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                 a.a + (b.a - a.a) * t};
}

// The white target carries c's own alpha, so alpha stays unchanged and only the colour channels
// move.
Color Lighten(const Color& c, double amount) {
    return Mix(c, Color{1.0, 1.0, 1.0, c.a}, amount);
}

Color Darken(const Color& c, double amount) {
    return Mix(c, Color{0.0, 0.0, 0.0, c.a}, amount);
}

// Each channel is clamped to 0..1, scaled by 255 and rounded half away from zero, so 0.5 becomes
// 128 and out-of-range channels saturate at 0 or 255.
uint32_t ToArgb(const Color& c) {
    auto byte = [](double v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
    };
    return (byte(c.a) << 24) | (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
}

namespace {

WorldPalette MakeWorld(uint32_t outline, uint32_t ground, uint32_t accent, uint32_t trim,
                       uint32_t glow, uint32_t sky) {
    WorldPalette p;
    p.outline = Rgb(outline);
    p.ground = Rgb(ground);
    p.groundLight = Lighten(p.ground, 0.28);
    p.groundDark = Darken(p.ground, 0.3);
    p.accent = Rgb(accent);
    p.accentLight = Lighten(p.accent, 0.3);
    p.accentDark = Darken(p.accent, 0.3);
    p.trim = Rgb(trim);
    p.trimLight = Lighten(p.trim, 0.3);
    p.trimDark = Darken(p.trim, 0.3);
    p.glow = Rgb(glow);
    // The shadow is the ground darkened 70 percent toward black, then set to alpha 0.55 so
    // whatever lies under it shows through.
    p.shadow = WithAlpha(Darken(p.ground, 0.7), 0.55);
    p.sky = Rgb(sky);
    return p;
}

const WorldPalette kWorlds[3] = {
    // Earth and forest: warm brown soil, leaf green, honey wood, spring-green magic.
    MakeWorld(0x2A1A10, 0x9A6434, 0x4CAF3A, 0xC8893E, 0x9CFF6A, 0x8FD3F5),
    // Stone halls: cool grey stone, blue slate, dark iron, violet-blue magic.
    MakeWorld(0x161A26, 0x7C8494, 0x4F79B8, 0x5B5E66, 0x8AB4FF, 0x3B3F5C),
    // Desert tombs: sandstone, turquoise faience, gold, hot orange magic.
    MakeWorld(0x2E1A0C, 0xD9AE62, 0x2FB5A8, 0xE8B422, 0xFFB347, 0xF6C977),
};

HeroPalette MakeHero() {
    HeroPalette p;
    p.outline = Rgb(0x1E1428);
    p.skin = Rgb(0xFFC98F);
    p.skinLight = Lighten(p.skin, 0.35);
    p.skinDark = Darken(p.skin, 0.2);
    p.suit = Rgb(0xFFCC1E);
    p.suitLight = Lighten(p.suit, 0.4);
    p.suitDark = Darken(p.suit, 0.22);
    p.hat = Rgb(0xE8383A);
    p.hatLight = Lighten(p.hat, 0.3);
    p.hatDark = Darken(p.hat, 0.3);
    p.boots = Rgb(0x3E64D8);
    p.bootsLight = Lighten(p.boots, 0.3);
    p.gloves = Rgb(0xF4F4F4);
    p.steel = Rgb(0xA9B4C2);
    p.steelLight = Lighten(p.steel, 0.45);
    p.steelDark = Darken(p.steel, 0.35);
    p.wood = Rgb(0xA0612C);
    p.woodLight = Lighten(p.wood, 0.3);
    p.eyeWhite = Rgb(0xFFFFFF);
    p.eye = Rgb(0x1E1428);
    p.lamp = Rgb(0xFFF6A0);
    p.panel = Rgb(0x2D3A78);
    p.panelLight = Lighten(p.panel, 0.3);
    p.panelDark = Darken(p.panel, 0.35);
    p.text = Rgb(0xFFF4D6);
    p.textShadow = WithAlpha(Rgb(0x0C0814), 0.7);
    return p;
}

const HeroPalette kHero = MakeHero();

}  // namespace

const WorldPalette& PaletteOfWorld(int world) {
    // Worlds are counted from 1; any number outside 1..3, including 0 and negatives, falls back to
    // the first palette rather than indexing out of the array.
    return (world >= 1 && world <= 3) ? kWorlds[world - 1] : kWorlds[0];
}

const HeroPalette& PaletteOfHero() {
    return kHero;
}

}  // namespace gemrake::art
