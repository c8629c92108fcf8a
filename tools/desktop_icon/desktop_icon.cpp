#include "desktop_icon/desktop_icon.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "artkit/color.h"
#include "artkit/draw.h"

namespace gemrake::art {
namespace {

// The icon is drawn on a 256-unit square and scaled to the size asked for.
constexpr double kUnits = 256.0;

// The earth block of the first world with its grass top, filling most of the square.
void DrawBlock(cairo_t* cr, double line) {
    const WorldPalette& world = PaletteOfWorld(1);
    cairo_new_path(cr);
    PathRoundedRect(cr, 14, 22, 228, 220, 34);
    FillShaded(cr, world.groundLight, world.groundDark, 22, 242, world.outline, line);
    SavedState clip(cr);
    PathRoundedRect(cr, 14, 22, 228, 220, 34);
    cairo_clip(cr);
    // Grass hanging over the top edge in rounded tufts.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, kUnits, 0);
    cairo_line_to(cr, kUnits, 64);
    for (int i = 0; i < 6; ++i) {
        double x1 = kUnits - 42.7 * i;
        double x0 = x1 - 42.7;
        cairo_curve_to(cr, x1 - 8, 88, x0 + 8, 88, x0, 64);
    }
    cairo_close_path(cr);
    FillShaded(cr, world.accentLight, world.accentDark, 22, 86, world.outline, line);
    // Stones in the earth.
    for (auto [x, y, r] :
         {std::array{52.0, 206.0, 9.0}, {206.0, 200.0, 7.0}, {190.0, 228.0, 5.0}}) {
        cairo_new_path(cr);
        PathEllipse(cr, x, y, r * 1.3, r);
        FillOutlined(cr, world.groundDark, WithAlpha(world.outline, 0.6), line * 0.5);
    }
}

// The hero's pick lying across the block behind the gem.
void DrawPick(cairo_t* cr, double line) {
    const HeroPalette& hero = PaletteOfHero();
    Limb(cr, {46, 214}, {196, 64}, 16, hero.wood, hero.outline, line);
    cairo_new_path(cr);
    // The head: a curved blade across the handle's end.
    cairo_move_to(cr, 136, 34);
    cairo_curve_to(cr, 178, 30, 214, 52, 232, 96);
    cairo_curve_to(cr, 206, 74, 176, 64, 146, 62);
    cairo_close_path(cr);
    FillShaded(cr, hero.steelLight, hero.steelDark, 34, 96, hero.outline, line);
}

// The first world's red brilliant, seen from the side, with its facets and a sparkle.
void DrawGem(cairo_t* cr, double line, bool detail) {
    const Color outline = PaletteOfHero().outline;
    const Color red = Rgb(0xE8323C);
    SavedState s(cr);
    cairo_translate(cr, 124, 150);
    cairo_scale(cr, 0.84, 0.84);
    line /= 0.84;
    cairo_new_path(cr);
    PathPolygon(cr, {{-50, -70}, {50, -70}, {92, -22}, {0, 94}, {-92, -22}});
    FillShaded(cr, Lighten(red, 0.35), Darken(red, 0.25), -70, 94, outline, line);
    double facet = std::max(line * 0.6, 1.0);
    Line(cr, {-92, -22}, {92, -22}, facet, WithAlpha(Darken(red, 0.35), 0.8));
    if (detail) {
        Line(cr, {-24, -22}, {0, 94}, facet, WithAlpha(Lighten(red, 0.4), 0.7));
        Line(cr, {24, -22}, {0, 94}, facet, WithAlpha(Darken(red, 0.3), 0.7));
        Line(cr, {-24, -22}, {-10, -70}, facet, WithAlpha(Lighten(red, 0.4), 0.6));
        Line(cr, {24, -22}, {10, -70}, facet, WithAlpha(Darken(red, 0.3), 0.6));
    }
    Shine(cr, -34, -44, 18, 11, 0.85);
    Twinkle(cr, 66, -66, detail ? 26 : 34, Rgb(0xFFFFFF));
}

}  // namespace

Image DrawDesktopIcon(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Context();
    double scale = size / kUnits;
    cairo_scale(cr, scale, scale);
    // An outline of at least one pixel (and three units on large icons).
    double line = std::max(1.2 / scale, 6.0);
    bool detail = size >= 48;
    DrawBlock(cr, line);
    if (detail) {
        DrawPick(cr, line);
    }
    DrawGem(cr, line, detail);
    return canvas.ToImage();
}

}  // namespace gemrake::art
