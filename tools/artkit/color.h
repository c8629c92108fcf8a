#pragma once
// Colours and the palettes every generated picture is painted from: one palette per
// world, and one shared by the hero and the interface, so pictures made by different
// generators still look like one game.

#include <cstdint>

namespace gemrake::art {

// A colour with channels 0..1, not premultiplied.
struct Color {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 1.0;
};

// 0xRRGGBB, opaque.
constexpr Color Rgb(uint32_t hex) {
    return Color{double((hex >> 16) & 0xFF) / 255.0, double((hex >> 8) & 0xFF) / 255.0,
                 double(hex & 0xFF) / 255.0, 1.0};
}

Color WithAlpha(const Color& c, double alpha);
// Mixes toward white (amount 0..1).
Color Lighten(const Color& c, double amount);
// Mixes toward black (amount 0..1).
Color Darken(const Color& c, double amount);
// a + (b - a) x t on every channel, alpha included.
Color Mix(const Color& a, const Color& b, double t);
// 0xAARRGGBB.
uint32_t ToArgb(const Color& c);

// Colours of one world's material. Names say what they are used for; each main
// colour has a lighter and a darker step for shading.
struct WorldPalette {
    Color outline;                          // the dark line around every shape
    Color ground, groundLight, groundDark;  // world 1 earth, world 2 stone, world 3 sandstone
    Color accent, accentLight, accentDark;  // world 1 leaves, world 2 blue slate, world 3 turquoise
    Color trim, trimLight, trimDark;        // world 1 wood, world 2 iron, world 3 gold
    Color glow;                             // magic light: teleports, exits, sparkles
    Color shadow;                           // translucent shade for holes and undersides
    Color sky;                              // the world's backdrop hue
};

// world 1 = earth and forest, 2 = stone halls, 3 = desert tombs; other values give world 1.
const WorldPalette& PaletteOfWorld(int world);

// Colours of the hero (Pellow) and of the interface drawn around the play view.
struct HeroPalette {
    Color outline;
    Color skin, skinLight, skinDark;
    Color suit, suitLight, suitDark;  // round yellow body suit
    Color hat, hatLight, hatDark;     // red miner's cap
    Color boots, bootsLight;
    Color gloves;
    Color steel, steelLight, steelDark;  // tool heads
    Color wood, woodLight;               // tool handles
    Color eyeWhite, eye;
    Color lamp;                          // cap lamp and sparkles
    Color panel, panelLight, panelDark;  // interface panels
    Color text, textShadow;
};

const HeroPalette& PaletteOfHero();

}  // namespace gemrake::art
