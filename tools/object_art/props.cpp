/*
 * Draws reusable props onto a caller's cairo context with artkit's path and fill helpers: a trap's
 * jaws, twinkling sparkles, a slanted floor portal and a bomb. DrawTrapJaws and Portal translate
 * to their anchor and scale inside a SavedState scope, while Sparkles and DrawBomb draw at
 * absolute coordinates. Sparkles builds its Rng from the seed on every call, so a given seed
 * places the same twinkles on every frame and only t changes their sizes.
 */
#include "object_art/props.h"

#include <cmath>

#include "artkit/draw.h"
#include "artkit/image.h"
#include "artkit/random.h"

namespace gemrake::art::objects {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

void DrawTrapJaws(cairo_t* cr, double cx, double baseY, double open, double scale) {
    const HeroPalette& h = PaletteOfHero();
    SavedState s(cr);
    cairo_translate(cr, cx, baseY);
    cairo_scale(cr, scale, scale);
    // Base plate.
    cairo_new_path(cr);
    PathRoundedRect(cr, -9, -3, 18, 3, 1.2);
    FillShaded(cr, h.steelLight, h.steelDark, -3, 0, h.outline, 1.4);
    // Two toothed jaws hinged at the plate's ends, swinging up and together.
    for (int side : {-1, 1}) {
        SavedState j(cr);
        cairo_translate(cr, side * 9.0, -2.0);
        // Open 0 gives 1.45 rad, which stands the jaws nearly upright; open 1 gives 0, which
        // leaves them flat along the plate.
        double a = (1.0 - open) * 1.45;  // shut: stand upright
        // The sign flip mirrors the rotation so that the two jaws swing toward each other.
        cairo_rotate(cr, side * -a);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        double len = 11.0;
        // Five points alternate between y −1 and −4, giving two tooth tips at −4 along the jaw's
        // edge.
        for (int i = 0; i <= 4; ++i) {
            double x = -side * (len * i / 4.0);
            cairo_line_to(cr, x, (i % 2 == 0) ? -1.0 : -4.0);
        }
        cairo_line_to(cr, -side * len, 1.5);
        cairo_line_to(cr, 0, 1.5);
        cairo_close_path(cr);
        FillShaded(cr, h.steelLight, h.steelDark, -4, 1.5, h.outline, 1.3);
    }
    cairo_new_path(cr);
    PathCircle(cr, 0, -1.5, 1.8);
    FillOutlined(cr, Rgb(0xB8323A), h.outline, 1.0);
}

void Sparkles(cairo_t* cr, double cx, double cy, double spread, double t, int count, uint64_t seed,
              const Color& color) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        double ang = rng.Uniform(0.0, 2.0 * kPi);
        double dist = rng.Uniform(0.3, 1.0) * spread;
        double phase = rng.Uniform(0.0, 1.0);
        // Each twinkle's life wraps within [0, 1), so its size rises from 0 to 3.5 at life 0.5 and
        // shrinks back to 0.
        double life = std::fmod(t + phase, 1.0);
        double size = 3.5 * std::sin(life * kPi);
        // Vertical offsets are stretched 1.3 times, which spreads the cloud taller than it is
        // wide.
        Twinkle(cr, cx + std::cos(ang) * dist, cy + std::sin(ang) * dist * 1.3, size,
                WithAlpha(color, 0.9 * color.a));
    }
}

void Portal(cairo_t* cr, double cx, double floorY, double radius, double strength, double spin,
            const Color& color) {
    // Nothing is drawn at zero or negative strength.
    if (strength <= 0.0) {
        return;
    }
    SavedState s(cr);
    cairo_translate(cr, cx, floorY);
    // Squashing y to 0.32 turns every circle drawn below into a flat ellipse lying on the floor.
    cairo_scale(cr, 1.0, 0.32);
    Glow(cr, 0, 0, radius * 1.5, WithAlpha(color, 0.55 * strength));
    cairo_new_path(cr);
    PathCircle(cr, 0, 0, radius);
    FillRadial(cr, 0, 0, radius, WithAlpha(Darken(color, 0.6), 0.9 * strength),
               WithAlpha(color, 0.8 * strength));
    cairo_set_line_width(cr, 2.5);
    for (int i = 0; i < 3; ++i) {
        // Three arcs, each 1.4 rad long and spaced 120° apart, are turned by spin whole turns.
        double a0 = spin * 2 * kPi + i * 2 * kPi / 3;
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, radius * 0.7, a0, a0 + 1.4);
        SetColor(cr, WithAlpha(Lighten(color, 0.6), strength));
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    PathCircle(cr, 0, 0, radius);
    SetColor(cr, WithAlpha(Lighten(color, 0.4), strength));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
}

void DrawBomb(cairo_t* cr, double cx, double cy, double r, double spark, double flash) {
    const HeroPalette& h = PaletteOfHero();
    // Fuse.
    cairo_new_path(cr);
    cairo_move_to(cr, cx + r * 0.45, cy - r * 0.85);
    cairo_curve_to(cr, cx + r * 0.7, cy - r * 1.3, cx + r * 1.0, cy - r * 1.1, cx + r * 1.05,
                   cy - r * 1.35);
    SetColor(cr, Rgb(0x8A6A3A));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_new_path(cr);
    PathRoundedRect(cr, cx + r * 0.2, cy - r * 1.05, r * 0.55, r * 0.35, 1.0);
    FillOutlined(cr, h.steelDark, h.outline, 1.2);
    // Body.
    cairo_new_path(cr);
    PathCircle(cr, cx, cy, r);
    // A flash of 0 keeps the first body colour and a flash of 1 gives the second.
    Color body = Mix(Rgb(0x2B2F45), Rgb(0xE83A3A), flash);
    FillShaded(cr, Lighten(body, 0.25), Darken(body, 0.3), cy - r, cy + r, h.outline, 1.8);
    Shine(cr, cx - r * 0.35, cy - r * 0.4, r * 0.3, r * 0.2, 0.75);
    if (spark > 0.0) {
        Vec2 tip{cx + r * 1.05, cy - r * 1.35};
        Glow(cr, tip.x, tip.y, 5.0 * spark, WithAlpha(Rgb(0xFFB030), 0.8));
        Twinkle(cr, tip.x, tip.y, 3.2 * spark, Rgb(0xFFF07A));
    }
}

}  // namespace gemrake::art::objects
