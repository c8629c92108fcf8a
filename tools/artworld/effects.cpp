// Effect strips: sparkles, waves, dust, bomb fire and light, splinters, and each
// world's hole foam (the crumbs lining the walls of a hole being dug). Speeds are
// frames per tick at 85 ticks a second; an effect that ends with its animation
// (waves) has a last frame that is nearly empty, so it never pops out of view.

#include <cmath>
#include <functional>

#include "artworld/families.h"
#include "artworld/world_palette.h"

namespace gemrake::artworld {

namespace {

using FramePainter = std::function<void(cairo_t* cr, int index, double t)>;

// Paints `count` frames of w x h; t runs from 0 on the first frame to 1 on the last.
std::vector<Picture> Frames(int count, int w, int h, const FramePainter& paint) {
    // Each frame gets a fresh canvas, so nothing drawn in one frame carries into the next; the
    // painter only sees its own index and the normalised time.
    std::vector<Picture> out;
    for (int i = 0; i < count; ++i) {
        Canvas c(w, h);
        // With a single frame t is 0, which avoids dividing by zero. With 8 frames, frame 3 gets t
        // = 3/7 ≈ 0.43 and frame 7 gets exactly 1, so the first and last frames are drawn at the
        // ends of any t-driven motion.
        paint(c.cr(), i, count > 1 ? double(i) / (count - 1) : 0.0);
        out.push_back(c.ToPicture());
    }
    return out;
}

// Shared colours: kGold and kWhite for the sparkles, kFire for the bomb fire and its field spark,
// kInk for the splinters' outline.
const Rgb kWhite{1, 1, 1};
const Rgb kGold = Hex(0xFFD84A);
const Rgb kFire = Hex(0xFF8A1E);
const Rgb kInk = Hex(0x1E1428);

// A four-pointed twinkle with thin diagonal rays.
void Twinkle(cairo_t* cr, double cx, double cy, double size, double angle, Rgb core, double alpha) {
    // Saving the state confines the translate and rotate to the two stars. The Glow afterwards is
    // drawn in the restored, unrotated space but at the same centre, so a round glow is unaffected
    // by the angle.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    StarPath(cr, 0, 0, size, size * 0.22, 4);
    SetColour(cr, core, alpha);
    cairo_fill(cr);
    // The second, smaller star is turned a further 45 degrees, so its four points fall between the
    // first star's points and the two together show eight rays.
    cairo_rotate(cr, M_PI / 4);
    StarPath(cr, 0, 0, size * 0.55, size * 0.12, 4);
    SetColour(cr, core, alpha * 0.8);
    cairo_fill(cr);
    cairo_restore(cr);
    Glow(cr, cx, cy, size * 0.45, kWhite, alpha);
}

Strip GemStar() {
    // A golden twinkle that turns and breathes; 8 frames over about a third of a second.
    return MakeStrip(Frames(8, 32, 32,
                            [](cairo_t* cr, int, double t) {
                                // sin(t·π) rises from 0 to 1 at mid-strip and back to 0, so the
                                // size goes from 11 to about 14.5 and back to 11; frames 0 and 7
                                // are the same size.
                                double s = 11 + 3.5 * std::sin(t * M_PI);
                                Twinkle(cr, 16, 16, s, t * M_PI / 4, kGold, 1.0);
                                // The white twinkle shares the gold one's angle at 55% of its size
                                // and is drawn over it as its bright core.
                                Twinkle(cr, 16, 16, s * 0.55, t * M_PI / 4, kWhite, 1.0);
                            }),
                     0.25);
}

// Uses the same frame count, canvas size and speed as GemStar, so the glow and the sparkle stay
// frame for frame in step when drawn together.
Strip GemStarField() {
    // The glow drawn under each gem sparkle, frame for frame.
    return MakeStrip(Frames(8, 32, 32,
                            [](cairo_t* cr, int, double t) {
                                // The glow radius breathes from 13 to 16 and back, in phase with
                                // the sparkle's size.
                                Glow(cr, 16, 16, 13 + 3 * std::sin(t * M_PI), kWhite, 0.9);
                            }),
                     0.25);
}

Strip SmallStar() {
    return MakeStrip(Frames(8, 16, 16,
                            [](cairo_t* cr, int, double t) {
                                // Here the sine covers a full period. The size starts at 5, rises
                                // to about 7.5 near t = 0.25, dips to about 2.5 near t = 0.75 and
                                // is back at 5 on the last frame.
                                double s = 5 + 2.5 * std::sin(t * 2 * M_PI);
                                // The star turns a quarter turn (π/2) over the strip.
                                Twinkle(cr, 8, 8, s, t * M_PI / 2, Hex(0xFFF6B0), 1.0);
                            }),
                     0.15);
}

// An expanding ring that fades out.
std::vector<Picture> Wave(int count, int size, Rgb colour, double width, bool doubleRing) {
    return Frames(count, size, size, [=](cairo_t* cr, int, double t) {
        double c = size / 2.0;
        // The radius grows from 3 at t = 0 to c − 1 at t = 1 (31 for a 64-pixel canvas), so the
        // ring stays one pixel inside the edge. The 0.8 power makes it move fastest at the start.
        double r = 3 + (c - 4) * std::pow(t, 0.8);
        // Alpha falls from 1 to exactly 0 on the last frame. The 1.7 power keeps it high early on:
        // at t = 0.5 it is still about 0.69.
        double a = 1 - std::pow(t, 1.7);
        // With doubleRing a second, inner ring is drawn at 62% of the radius and at a lower
        // opacity (0.55 against 0.9).
        for (int ring = 0; ring < (doubleRing ? 2 : 1); ++ring) {
            double rr = r * (ring == 0 ? 1.0 : 0.62);
            // cairo_arc joins any current point to the arc's start with a line. Starting a new
            // path keeps each ring a closed circle on its own.
            cairo_new_path(cr);
            cairo_arc(cr, c, c, rr, 0, 2 * M_PI);
            SetColour(cr, colour, a * (ring == 0 ? 0.9 : 0.55));
            // The stroke thins to half its width by the last frame.
            cairo_set_line_width(cr, width * (1 - 0.5 * t));
            cairo_stroke(cr);
            // The stroke consumed the path, so the same arc is laid again. It gets a thin white
            // highlight, 0.35 of the coloured ring's width, drawn on top of it.
            cairo_arc(cr, c, c, rr, 0, 2 * M_PI);
            SetColour(cr, kWhite, a * 0.7);
            cairo_set_line_width(cr, width * 0.35 * (1 - 0.5 * t));
            cairo_stroke(cr);
        }
    });
}

Strip Dust() {
    // A puff that swells and thins; the particle itself fades out as well.
    return MakeStrip(Frames(8, 32, 32,
                            [](cairo_t* cr, int i, double t) {
                                Rng rng(50 + i);
                                // Opacity falls linearly from 0.85 to 0.34 on the last frame.
                                double a = 0.85 * (1 - 0.6 * t);
                                for (int k = 0; k < 5; ++k) {
                                    // Five blobs are placed at 72-degree steps, offset by 0.3 rad.
                                    // They drift outward from 3 to 8 pixels from the centre while
                                    // growing by 2 pixels in each direction.
                                    double ang = k * 2 * M_PI / 5 + 0.3;
                                    double d = 3 + 5 * t;
                                    double x = 16 + d * std::cos(ang), y = 16 + d * std::sin(ang);
                                    // Each blob's seed depends only on k and not on the frame. A
                                    // blob therefore keeps its outline from frame to frame and
                                    // only moves and swells.
                                    Rng blob(70 + k);
                                    BlobPath(cr, x, y, 6 + 2 * t, 5 + 2 * t, 6, blob, 0.15);
                                    SetColour(cr, Hex(0xD8CCB4), a);
                                    cairo_fill(cr);
                                }
                                // A faint off-centre highlight at (13, 13), fading to nothing by
                                // the last frame.
                                Glow(cr, 13, 13, 8, kWhite, 0.35 * (1 - t));
                                (void)rng;
                            }),
                     0.12);
}

// A tumbling shard: the frames turn it in depth (its width changes), the particle
// spins it in the plane.
Strip Splinter(bool wood) {
    Rgb face = wood ? Hex(0xB07A3C) : Hex(0x8C8C96);
    Rgb light = wood ? Hex(0xE0B070) : Hex(0xC8C8D2);
    return MakeStrip(Frames(8, 16, 16,
                            [=](cairo_t* cr, int, double t) {
                                // The cosine spans 7/8 of a turn over the strip, and t = i/7, so
                                // frame i sits at i × 45°. The squash values run |cos|: 1, 0.71,
                                // 0, 0.71, 1, 0.71, 0, 0.71, and the next step after the last
                                // frame wraps back to 1 evenly.
                                double squash = std::fabs(std::cos(t * 2 * M_PI * 7 / 8));
                                cairo_save(cr);
                                cairo_translate(cr, 8, 8);
                                // The horizontal scale runs from 0.25 (edge-on) to 1 (face-on).
                                // The 0.25 floor keeps the shard from shrinking to a line.
                                cairo_scale(cr, 0.25 + 0.75 * squash, 1);
                                // The wood splinter is a long thin quad; the stone one is a
                                // broader pentagon. Both are centred on the translated origin (8,
                                // 8).
                                if (wood) {
                                    cairo_move_to(cr, -2, -7);
                                    cairo_line_to(cr, 2.5, -5);
                                    cairo_line_to(cr, 1.5, 7);
                                    cairo_line_to(cr, -2.5, 5);
                                } else {
                                    cairo_move_to(cr, -5, -4);
                                    cairo_line_to(cr, 3, -6);
                                    cairo_line_to(cr, 6, 2);
                                    cairo_line_to(cr, -1, 6);
                                    cairo_line_to(cr, -6, 2);
                                }
                                cairo_close_path(cr);
                                // The path is built under the scale but the state is restored
                                // before filling. The outline is therefore stroked with an
                                // unscaled pen, and its 1.2 width stays even instead of being
                                // squashed with the shape.
                                cairo_restore(cr);
                                // The face colour moves toward the light colour by up to half as
                                // the shard turns face-on.
                                FillOutline(cr, Mix(face, light, squash * 0.5), kInk, 1.2);
                            }),
                     0.4);
}

Strip BombFlash() {
    // A flickering ball of fire (looping); seventeen of them make the blast cloud.
    return MakeStrip(Frames(8, 64, 64,
                            [](cairo_t* cr, int i, double) {
                                // Seeding with the frame index gives each frame a different but
                                // reproducible outline, which makes the flicker. The three blobs
                                // draw from the one generator in turn, so their shapes differ from
                                // each other too.
                                Rng rng(300 + i);
                                // Layers from outside in: a wide glow, the outlined fire ball, a
                                // smaller brighter blob, and a small hot core, each shifted
                                // slightly up and left.
                                Glow(cr, 32, 32, 30, kFire, 0.55);
                                BlobPath(cr, 32, 32, 21, 20, 9, rng, 0.22);
                                FillOutline(cr, kFire, Hex(0x7A1E08), 2.0);
                                BlobPath(cr, 31, 30, 14, 13, 8, rng, 0.25);
                                SetColour(cr, Hex(0xFFC83C));
                                cairo_fill(cr);
                                BlobPath(cr, 30, 28, 7, 6, 7, rng, 0.3);
                                SetColour(cr, Hex(0xFFF6C8));
                                cairo_fill(cr);
                            }),
                     0.35);
}

Strip LightRays(int size, Rgb colour, double alpha, int rays) {
    // A soft sunburst; turned as it fades, the rays sweep.
    return MakeStrip(
        Frames(1, size, size,
               [=](cairo_t* cr, int, double) {
                   double c = size / 2.0;
                   // Rays alternate wide (±0.12 rad) and narrow (±0.07 rad). All the wedges go
                   // into a single path and are filled at once.
                   for (int k = 0; k < rays; ++k) {
                       double a = k * 2 * M_PI / rays;
                       double w = (k % 2 ? 0.07 : 0.12);
                       cairo_move_to(cr, c, c);
                       // Each wedge runs from the centre to one pixel inside the canvas edge, so
                       // its rounded end is not clipped.
                       cairo_arc(cr, c, c, c - 1, a - w, a + w);
                       cairo_close_path(cr);
                   }
                   // The radial gradient fades from the given alpha at the centre to 0 at radius
                   // c, so the rays thin out toward their tips.
                   cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, c);
                   cairo_pattern_add_color_stop_rgba(g, 0, colour.r, colour.g, colour.b, alpha);
                   cairo_pattern_add_color_stop_rgba(g, 1, colour.r, colour.g, colour.b, 0);
                   cairo_set_source(cr, g);
                   cairo_fill(cr);
                   // The context holds its own reference to the source set above, so the pattern
                   // can be released right after the fill.
                   cairo_pattern_destroy(g);
                   // One frame at speed 0: the strip never advances by itself.
                   Glow(cr, c, c, c * 0.45, colour, alpha);
               }),
        0.0);
}

Strip SoftLight(int size, Rgb colour, double alpha) {
    return MakeStrip(Frames(1, size, size,
                            [=](cairo_t* cr, int, double) {
                                // The radius is one pixel short of half the canvas, so the glow
                                // fits inside it.
                                Glow(cr, size / 2.0, size / 2.0, size / 2.0 - 1, colour, alpha,
                                     0.15);
                            }),
                     0.0);
}

Strip HeroWave() {
    // A bright ring with a spark in it, drawn with the glow blend around the hero as he
    // materialises.
    return MakeStrip(Frames(10, 32, 32,
                            [](cairo_t* cr, int, double t) {
                                // Alpha and the ring's line width fall linearly. The ring grows
                                // from radius 3 to 14 while its line thins from 3.5 to 0.5.
                                double a = 1 - t;
                                cairo_arc(cr, 16, 16, 3 + 11 * t, 0, 2 * M_PI);
                                SetColour(cr, Hex(0xFFF0A0), a);
                                cairo_set_line_width(cr, 3 * a + 0.5);
                                cairo_stroke(cr);
                                // The central twinkle shrinks from 9 to 1 and turns t radians,
                                // about 57 degrees by the last frame.
                                Twinkle(cr, 16, 16, 8 * a + 1, t, kWhite, a);
                            }),
                     0.3);
}

Strip BombFieldSpark() {
    return MakeStrip(Frames(4, 32, 32,
                            [](cairo_t* cr, int i, double) {
                                Glow(cr, 16, 16, 12, kFire, 0.8);
                                // Odd frames are 3 pixels bigger than even ones (7 against 10),
                                // and each frame turns 0.4 rad further, so the four frames flicker
                                // over the steady glow.
                                Twinkle(cr, 16, 16, 7 + (i % 2) * 3, i * 0.4, Hex(0xFFF6C8), 1.0);
                            }),
                     0.3);
}

// ---- hole foam ----

// Crumb shapes for the foam: the black strip is the crumb's dark rim, the white strip
// its body drawn on top, a little smaller, in the world's earth colour.
std::vector<Picture> Crumbs(const WorldPalette& p, int variant, bool rim, int count) {
    // The palette is captured by reference. That is sound here because Frames paints every frame
    // before Crumbs returns.
    return Frames(count, 16, 16, [=, &p](cairo_t* cr, int i, double t) {
        // The seed is made from world, variant and frame: world 2, variant 1, frame 3 gives 213. A
        // rim and a body with the same world, variant and frame draw the same random values, so
        // the rim traces the body's shape, only bigger.
        Rng rng(uint32_t(p.world * 100 + variant * 10 + i));
        // grow starts at 0.7, reaches 1 at t = 2/3 and then holds. With 4 frames, t = 0, 1/3, 2/3,
        // 1 gives 0.7, 0.85, 1 and 1.
        double grow = 0.7 + 0.3 * std::min(1.0, t * 1.5);
        // Variant 1 crumbs are slightly larger (5 against 4.3). The rim adds 1.6 pixels to the
        // radius so it shows around the body drawn on top.
        double r = (variant == 1 ? 5.0 : 4.3) * grow + (rim ? 1.6 : 0.0);
        if (variant == 1) {
            BlobPath(cr, 8, 8.5, r, r * 0.85, 7, rng, 0.15);
        } else {
            // Angular chips.
            cairo_new_path(cr);
            for (int k = 0; k < 5; ++k) {
                // i × 0.5 turns the chip by half a radian per frame, which is what turns the loose
                // crumbs as they fall.
                double a = k * 2 * M_PI / 5 + rng.Real(-0.3, 0.3) + i * 0.5;
                double rr = r * rng.Real(0.75, 1.05);
                double x = 8 + rr * std::cos(a), y = 8.5 + rr * std::sin(a);
                // The first vertex starts the path; the others extend it.
                k == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
            }
            cairo_close_path(cr);
        }
        if (rim) {
            SetColour(cr, p.outline, 0.9);
            cairo_fill(cr);
        } else {
            // The gradient starts at a point up and left of the centre (6.5, 7) and spreads out to
            // r + 1 around the centre, giving the body a lit upper-left side.
            cairo_pattern_t* g = cairo_pattern_create_radial(6.5, 7, 0.5, 8, 8.5, r + 1);
            Rgb light = p.world == 2 ? p.brickLight : p.brickLight;
            cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
            cairo_pattern_add_color_stop_rgb(g, 1, p.brickDark.r, p.brickDark.g, p.brickDark.b);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
    });
}

void GenerateFoam(Sink& sink, IniDoc& ini, int world) {
    const WorldPalette& p = PaletteOf(world);
    const std::string fx = "Data/game/effects/";
    const std::string w = std::to_string(world);
    const std::string sheet = "foam_world" + w;
    // Both edge variants use 4 frames at speed 0.25. The black and white strips of a variant share
    // their seeds, so each body frame lies over its own rim frame.
    Strip black1 = MakeStrip(Crumbs(p, 1, true, 4), 0.25);
    Strip white1 = MakeStrip(Crumbs(p, 1, false, 4), 0.25);
    Strip black2 = MakeStrip(Crumbs(p, 2, true, 4), 0.25);
    Strip white2 = MakeStrip(Crumbs(p, 2, false, 4), 0.25);
    // Names join world and variant: world 2, variant 1 gives "edgefoam_black21.dds". All strips go
    // onto the one contact sheet "foam_world" + world.
    sink.WriteStrip(sheet, fx + "edgefoam_black" + w + "1.dds", black1, Format::DdsArgbExact);
    sink.WriteStrip(sheet, fx + "edgefoam_white" + w + "1.dds", white1, Format::DdsArgbExact);
    sink.WriteStrip(sheet, fx + "edgefoam_black" + w + "2.dds", black2, Format::DdsArgbExact);
    sink.WriteStrip(sheet, fx + "edgefoam_white" + w + "2.dds", white2, Format::DdsArgbExact);
    // Loose crumbs falling into the hole: they turn as they drop.
    Strip foamBlack = MakeStrip(Crumbs(p, 2, true, 6), 0.2);
    // The loose crumbs reuse the chip variant with 6 frames, so grow and the per-frame turn are
    // spread over more steps, at a slower 0.2.
    Strip foamWhite = MakeStrip(Crumbs(p, 2, false, 6), 0.2);
    sink.WriteStrip(sheet, fx + "foam_black" + w + ".dds", foamBlack, Format::DdsArgbExact);
    sink.WriteStrip(sheet, fx + "foam_white" + w + ".dds", foamWhite, Format::DdsArgbExact);

    // Only the black strips' animation data goes into the section. The white strips have the same
    // frame count and speed.
    ini.Section("FOAM_" + w);
    ini.Animation("EdgeFoam", black1.anim);
    ini.Animation("Foam", foamBlack.anim);
}

}  // namespace

void GenerateEffects(Sink& sink) {
    const std::string fx = "Data/game/effects/";
    const std::string sheet = "effects";
    // One INI document collects every common effect. Its strips are written as they are made, and
    // the INI is written once at the end.
    IniDoc common("; Common effect animations: frames per tick at 85 ticks a second.");
    common.Section("CommonEffects");

    // Each strip is written to the effects sheet and its animation entry is added under
    // CommonEffects right after.
    Strip gemStar = GemStar(), gemField = GemStarField();
    sink.WriteStrip(sheet, fx + "gemstar.dds", gemStar, Format::DdsArgbExact);
    sink.WriteStrip(sheet, fx + "gemstar_field.dds", gemField, Format::DdsArgbExact);
    common.Animation("GemStar", gemStar.anim);
    common.Animation("GemStarField", gemField.anim);
    // The sparkles of hidden gems use the same strips, a little faster.
    AnimInfo monsterStar = gemStar.anim;
    // Copies of the gem strips' animation data with only the speed raised from 0.25 to 0.3. No new
    // picture is written for these entries.
    monsterStar.speed = 0.3;
    common.Animation("MonsterStar", monsterStar);
    AnimInfo monsterField = gemField.anim;
    monsterField.speed = 0.3;
    common.Animation("MonsterStarField", monsterField);

    Strip smallStar = SmallStar();
    sink.WriteStrip(sheet, fx + "SmallStar.dds", smallStar, Format::DdsArgbExact);
    common.Animation("SmallStar", smallStar.anim);

    // Teleport: 16 frames on a 64-pixel canvas with a double ring of width 5. The exit wave below
    // is a single, wider ring (6) at a slower 0.3.
    Strip teleport = MakeStrip(Wave(16, 64, Hex(0xC060FF), 5, true), 0.35);
    sink.WriteStrip(sheet, fx + "teleport_wave1.dds", teleport, Format::DdsArgbExact);
    common.Animation("TeleportWave1", teleport.anim);

    Strip exitWave = MakeStrip(Wave(16, 64, Hex(0xFFE070), 6, false), 0.3);
    sink.WriteStrip(sheet, fx + "Exit_wave.dds", exitWave, Format::DdsArgbExact);
    common.Animation("ExitWave", exitWave.anim);

    Strip dust = Dust();
    sink.WriteStrip(sheet, fx + "Dust.dds", dust, Format::DdsArgbExact);
    common.Animation("Dust", dust.anim);

    Strip splinterStone = Splinter(false), splinterWood = Splinter(true);
    sink.WriteStrip(sheet, fx + "Bomb_particle_1.dds", splinterStone, Format::DdsArgbExact);
    sink.WriteStrip(sheet, fx + "Bomb_particle_2.dds", splinterWood, Format::DdsArgbExact);
    // Only the stone splinter's data goes under SplinterPart. The wood strip has the same 8 frames
    // and speed.
    common.Animation("SplinterPart", splinterStone.anim);

    Strip flash = BombFlash();
    sink.WriteStrip(sheet, fx + "bomb_part.dds", flash, Format::DdsArgbExact);
    common.Animation("BombFlash", flash.anim);

    Strip light1 = LightRays(256, Hex(0xFFF2C0), 0.55, 16);
    Strip light2 = SoftLight(256, Hex(0xFFE8B0), 0.7);
    // The two 256-pixel light fields are the only pictures here stored as DXT5; every other effect
    // uses exact A8R8G8B8.
    sink.WriteStrip(sheet, fx + "bomb_light_field_1.dds", light1, Format::DdsDxt5);
    sink.WriteStrip(sheet, fx + "bomb_light_field_2.dds", light2, Format::DdsDxt5);
    common.Animation("BombLightWave1", light1.anim);
    common.Animation("BombLightWave2", light2.anim);

    Strip heroWave = HeroWave();
    sink.WriteStrip(sheet, fx + "Hero_Wave.dds", heroWave, Format::DdsArgbExact);
    common.Animation("HeroWave", heroWave.anim);

    Strip itemLight = LightRays(64, Hex(0xFFF8D8), 0.8, 12);
    sink.WriteStrip(sheet, fx + "Item_Lightfield.dds", itemLight, Format::DdsArgbExact);
    common.Animation("ItemLightfield", itemLight.anim);

    // The bomb's field pictures go to the items folder rather than the effects folder, but they
    // still appear on the effects sheet and in CommonEffects.
    Strip bombField = SoftLight(64, Hex(0xFF7A30), 0.7);
    Strip bombField2 = BombFieldSpark();
    sink.WriteStrip(sheet, "Data/game/items/bomb_field.dds", bombField, Format::DdsArgbExact);
    sink.WriteStrip(sheet, "Data/game/items/bomb_field2.dds", bombField2, Format::DdsArgbExact);
    common.Animation("BombField", bombField.anim);
    common.Animation("BombField2", bombField2.anim);

    // Written only after every animation entry has been added.
    sink.WriteIni("Data/config/CommonEffects.ini", common);

    IniDoc foam("; Hole foam of each world: crumbs at the edges of holes being dug.");
    // Worlds 1 to 3 all go into one foam document, each in its own FOAM_n section, written once
    // after the loop.
    for (int world = 1; world <= 3; ++world) {
        GenerateFoam(sink, foam, world);
    }
    sink.WriteIni("Data/config/foam.ini", foam);
}

}  // namespace gemrake::artworld
