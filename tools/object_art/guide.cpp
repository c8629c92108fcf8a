// The guide: the arrow at the edge of the view that points to the nearest gem, key or
// exit ("Guide.ini").

#include <cmath>

#include "artkit/draw.h"
#include "object_art/families.h"

namespace gemrake::art::objects {

namespace {
// Builds the guide's pictures and its INI. An 8-frame arrow strip and a 4-frame cloud strip are
// each registered with the ArtSet, with their animation entries written under GUIDE, then two
// Common values follow. The finished INI is added under the config folder, while the pictures go
// under the interface folder.
constexpr double kPi = 3.14159265358979323846;
}

void AddGuide(ArtSet& set) {
    const HeroPalette& h = PaletteOfHero();
    const std::string dir = "Data/game/interface/guide/";
    IniWriter ini;
    ini.Comment("The guide: an arrow pointing down at angle 0 (the game turns it toward the");
    ini.Comment("target) around a ring where the target's picture is shown. Played once.");
    ini.Comment("The ring holds the largest target, an exit of 64 x 80.");
    ini.Section("GUIDE");
    ini.Animation(set.AddStrip("guide", dir + "arrow.dds", Anim("Arrow", 8, 4, 128, 128, 0.3),
                               PictureFormat::DdsArgb, [&](cairo_t* cr, int f) {
                                   // Pops in: grows past full size, settles. The first
                                   // frame is small but not empty (a zero scale would
                                   // leave the drawing context unusable).
                                   double t = (f + 1) / 8.0;
                                   // t runs from 0.125 to 1 over frames 0 to 7. The scale rises to
                                   // about 1.14 at frame 4, starting near 0.24 at frame 0 (t
                                   // 0.125), and eases back to exactly 1.0 on the last frame.
                                   double s =
                                       t < 0.6 ? t / 0.6 * 1.15 : 1.15 - 0.15 * (t - 0.6) / 0.4;
                                   cairo_translate(cr, 64, 64);
                                   cairo_scale(cr, s, s);
                                   Glow(cr, 0, 0, 46, WithAlpha(h.lamp, 0.35));
                                   cairo_new_path(cr);
                                   // The triangle points down below the ring (y 33 to 54), which
                                   // is the angle-0 direction the INI comments describe.
                                   PathPolygon(cr, {{-12, 33}, {12, 33}, {0, 54}});
                                   FillShaded(cr, h.hatLight, h.hatDark, 33, 54, h.outline, 2.0);
                                   cairo_new_path(cr);
                                   PathCircle(cr, 0, 0, 36);
                                   SetColor(cr, WithAlpha(h.panel, 0.55));
                                   // The ring is stroked twice on the preserved path, a 5-wide
                                   // outline and then a 2.6-wide suit-coloured line on top, so a
                                   // dark rim shows on both sides.
                                   cairo_fill_preserve(cr);
                                   SetColor(cr, h.outline);
                                   cairo_set_line_width(cr, 5.0);
                                   cairo_stroke_preserve(cr);
                                   SetColor(cr, h.suit);
                                   cairo_set_line_width(cr, 2.6);
                                   cairo_stroke(cr);
                               }));
    ini.Animation(set.AddStrip("guide", dir + "Cloud.dds", Anim("Cloud", 4, 4, 64, 64, 0.1),
                               PictureFormat::DdsDxt5, [&](cairo_t* cr, int f) {
                                   for (int i = 0; i < 5; ++i) {
                                       // Five puffs are spaced 72 degrees apart on a 10 by 6
                                       // ellipse, and the whole ring turns 0.3 radians a frame;
                                       // later puffs are filled over earlier ones.
                                       double a = i * 2 * kPi / 5 + f * 0.3;
                                       cairo_new_path(cr);
                                       PathCircle(cr, 32 + std::cos(a) * 10, 32 + std::sin(a) * 6,
                                                  11);
                                       FillShaded(cr, Rgb(0xFFFFFF), Rgb(0xC8D4E8), 20, 44,
                                                  WithAlpha(h.outline, 0.6), 1.5);
                                   }
                               }));
    ini.Section("Common");
    ini.Real("speed_alpha", 8.0);
    ini.Real("gem_delay", 2.0);
    // The INI goes to kConfigFolder, not to dir where the strips are written.
    set.AddIni(std::string(kConfigFolder) + "Guide.ini", ini);
}

}  // namespace gemrake::art::objects
