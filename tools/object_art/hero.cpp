// The hero Pellow: twenty animations and "Hero.ini".

#include <cmath>

#include "artkit/random.h"
#include "object_art/families.h"
#include "object_art/kinds.h"
#include "object_art/poses.h"
#include "object_art/props.h"

namespace gemrake::art::objects {

namespace {

// Registers the hero's sprite strips and writes his settings file. AddHero opens an IniWriter with
// the HERO movement and timing keys, then sends each animation through the local add helper. That
// helper wraps a per-frame drawing callable, hands it to ArtSet::AddStrip and records the result
// in the ini. Every callable gets the cairo context and a frame index, and turns the index into a
// phase with frac before posing and drawing the figure kind made for Creature::Hero. The RIP strip
// bypasses add, so its spec is read back from the last strip in the set. The HERODEATH and RIP
// sections are written only after all strips, and the finished writer is then passed to AddIni.
constexpr double kPi = 3.14159265358979323846;
// Guide rows passed with the strips: the feet row is used only for strips whose figures are
// dropped to stand on it, while every strip added through add gets the centre column.
const std::vector<int> kFeetGuide = {kFeetRow};
const std::vector<int> kCentreGuide = {int(kCentreX)};

// Earth chunks thrown up by a dig, `age` 0..1 after the strike.
void DirtBurst(cairo_t* cr, double x, double y, double age, uint64_t seed) {
    // Nothing is drawn outside the open interval, so callers can pass negative ages before the
    // strike and ages past 1 after it.
    if (age <= 0.0 || age >= 1.0) {
        return;
    }
    // The seed is the same on every frame, so each chunk gets the same velocity and size each time
    // and moves smoothly from frame to frame instead of jumping.
    Rng rng(seed);
    const Color dirt = Rgb(0x8A5A2E);
    for (int i = 0; i < 7; ++i) {
        double vx = rng.Uniform(-6.0, 9.0);
        double vy = rng.Uniform(-14.0, -6.0);
        // Ballistic path: x drifts linearly, y starts upward (vy is negative) and 18·age² pulls it
        // back down; e.g. vy = -10 at age 0.5 gives py = y - 5 + 4.5.
        double px = x + vx * age * 1.3;
        double py = y + vy * age + 18.0 * age * age;
        // Chunks shrink to half their starting size by age 1.
        double r = rng.Uniform(1.0, 2.2) * (1.0 - 0.5 * age);
        cairo_new_path(cr);
        PathCircle(cr, px, py, r);
        // Chunks 0, 3 and 6 are lightened to break up the colour.
        FillOutlined(cr, i % 3 == 0 ? Lighten(dirt, 0.25) : dirt,
                     WithAlpha(PaletteOfHero().outline, 0.8), 1.0);
    }
}

}  // namespace

// Fills an AnimationSpec with the sheet layout (frame count, frames per row, frame size) and
// playback speed, always starting at frame 0.
AnimationSpec Anim(const char* prefix, int frames, int perLine, int width, int height,
                   double speed) {
    AnimationSpec a;
    a.prefix = prefix;
    a.frameCount = frames;
    a.framesInLine = perLine;
    a.frameWidth = width;
    a.frameHeight = height;
    a.animSpeed = speed;
    a.startFrame = 0.0;
    return a;
}

// The ini calls are made in this order: the HERO keys first, then one animation for each strip
// added below, then the HERODEATH and RIP sections at the end.
void AddHero(ArtSet& set) {
    auto hero = MakeFigureKind(Creature::Hero);
    const FigureKind& k = *hero;
    const HeroPalette& hp = PaletteOfHero();
    const std::string dir = "Data/game/hero/";
    IniWriter ini;
    ini.Comment("Pellow, the hero: movement, timing and animations.");
    ini.Comment("Speeds are pixels per tick (85 ticks a second), times in seconds.");
    ini.Comment("Frames are 64 x 64, drawn centred on (posx, posy): posy is Height pixels");
    ini.Comment("above the feet, so the feet stand on row 52 of every frame.");
    ini.Section("HERO");
    ini.Int("DigFrame", 5);
    ini.Int("Height", 20);
    ini.Int("CollideRect_Width", 20);
    ini.Int("CollideRect_Height", 36);
    ini.Real("time_stand2_start", 4.0);
    ini.Real("time_stand2_interval_min", 7.0);
    ini.Real("time_stand2_interval_max", 14.0);
    ini.Real("vx_run_ground", 1.4);
    ini.Real("vy_climbup", 1.2);
    ini.Real("vy_climbdown", 1.4);
    ini.Real("vy_startfall", 1.0);
    ini.Real("vy_fall", 0.12);
    ini.Real("vy_maxfall", 5.5);
    ini.Real("vy_hammer", 1.0);
    ini.Real("cover_disappear", 6.0);
    ini.Real("cover_appear", 10.0);
    ini.Real("cover_fast_appear", 20.0);

    // Standing figures are dropped so their soles touch the frame's bottom edge; the
    // tumbling death pieces stay centred.
    auto add = [&](const char* sheet, const char* file, AnimationSpec anim,
                   const ArtSet::FrameDraw& draw, bool drop = true) {
        // The wrapper copies draw and drop. The drop shift is applied before the caller draws, so
        // the poses can be written in the frame's own coordinates.
        ArtSet::FrameDraw placed = [draw, drop](cairo_t* cr, int f) {
            if (drop) {
                cairo_translate(cr, 0, kFigureDrop);
            }
            draw(cr, f);
        };
        // Dropped strips get the feet-row guide; undropped ones get an empty row list but still
        // the centre column.
        ini.Animation(set.AddStrip(sheet, dir + file, anim, PictureFormat::DdsArgb, placed,
                                   drop ? kFeetGuide : std::vector<int>{}, kCentreGuide));
    };
    // Phase of frame f out of n. Looping strips divide by their frame count, so the last frame
    // stops one step short of 1 (8 frames give 0 to 0.875). One-shot strips divide by count - 1,
    // so their last frame reaches exactly 1.
    auto frac = [](int f, int n) { return double(f) / n; };

    add("hero_1_moves", "run.dds", Anim("Run", 8, 4, 64, 64, 0.28), [&](cairo_t* cr, int f) {
        Pose p = RunPose(frac(f, 8));
        GroundShadow(cr, kCentreX, kFeetY, 9, 2);
        DrawFigure(cr, k, p);
    });
    add("hero_1_moves", "stand_ground.dds", Anim("Stand_Ground", 16, 4, 64, 64, 0.1),
        [&](cairo_t* cr, int f) {
            GroundShadow(cr, kCentreX, kFeetY, 9, 2);
            // The second StandPose argument is set only on frames 13 and 14 of the 16.
            DrawFigure(cr, k, StandPose(frac(f, 16), f == 13 || f == 14));
        });
    add("hero_1_moves", "stand_ground2.dds", Anim("Stand_Ground2", 24, 4, 64, 64, 0.16),
        [&](cairo_t* cr, int f) {
            // Idle fidget: a look around, a scratch under the cap, a tap of the foot.
            double t = frac(f, 23);
            // t = f/23 spans 0..1 over the 24 frames. The fidget is keyed in three stretches:
            // looking around until 0.38, the scratch from 0.38 to 0.76, and the foot taps from
            // 0.76 to 0.92.
            Pose p = StandPose(0.0, false);
            p.look = Keys(t, {{0.0, 1.0}, {0.1, -1.0}, {0.3, -1.0}, {0.38, 1.0}});
            p.headTilt = Keys(t, {{0.0, 0.0},
                                  {0.1, -0.15},
                                  {0.3, -0.15},
                                  {0.38, 0.0},
                                  {0.45, 0.12},
                                  {0.7, 0.12},
                                  {0.78, 0.0}});
            double scratch = Keys(t, {{0.38, 0.0}, {0.46, 1.0}, {0.68, 1.0}, {0.76, 0.0}});
            // The jiggle is scaled by scratch, so it fades in and out with the hand's move. The
            // Lerp by scratch blends from the pose's own hand (0) to the cap spot (1).
            double wiggle = scratch * std::sin(t * 60.0) * 1.5;
            p.handFront = Lerp(p.handFront, {37.0 + wiggle, 14.0}, scratch);
            if (scratch > 0.5) {
                p.face = Face::Happy;
            }
            // Two taps peak at t 0.8 and 0.88; at tap 1 the front foot is 1 pixel ahead of its
            // spot and 2.5 pixels above the feet line.
            double tap = Keys(t, {{0.76, 0.0}, {0.8, 1.0}, {0.84, 0.0}, {0.88, 1.0}, {0.92, 0.0}});
            p.footFront = {36.0 + 1.0 * tap, kFeetY - 2.5 * tap};
            GroundShadow(cr, kCentreX, kFeetY, 9, 2);
            DrawFigure(cr, k, p);
        });
    add("hero_1_moves", "fall.dds", Anim("Fall", 4, 4, 64, 64, 0.25),
        [&](cairo_t* cr, int f) { DrawFigure(cr, k, FallPose(frac(f, 4))); });

    add("hero_2_climb", "stand_ladder.dds", Anim("Stand_Ladder", 4, 4, 64, 64, 0.05),
        [&](cairo_t* cr, int f) { DrawFigure(cr, k, LadderStandPose(frac(f, 4))); });
    add("hero_2_climb", "climbup.dds", Anim("ClimbUp", 8, 4, 64, 64, 0.26),
        [&](cairo_t* cr, int f) { DrawFigure(cr, k, ClimbPose(frac(f, 8))); });
    add("hero_2_climb", "climbdown.dds", Anim("ClimbDown", 8, 4, 64, 64, 0.3),
        [&](cairo_t* cr, int f) { DrawFigure(cr, k, ClimbPose(frac(8 - f, 8))); });
    add("hero_2_climb", "climbside.dds", Anim("ClimbSide", 8, 4, 64, 64, 0.28),
        [&](cairo_t* cr, int f) { DrawFigure(cr, k, ClimbSidePose(frac(f, 8))); });
    add("hero_2_climb", "stand_hbar.dds", Anim("Stand_HBar", 8, 4, 64, 64, 0.1),
        [&](cairo_t* cr, int f) { DrawFigure(cr, k, HangPose(frac(f, 8))); });
    add("hero_2_climb", "scramble.dds", Anim("Scramble", 8, 4, 64, 64, 0.28),
        [&](cairo_t* cr, int f) { DrawFigure(cr, k, ScramblePose(frac(f, 8))); });

    // Digging: 12 frames, the pick strikes between frames 5 and 6 (DigFrame 5).
    const double strike = 5.5 / 11.0;
    // Builds a frame callable around a pose function that takes (phase, strike phase); the shadow
    // is drawn only when asked, which is only for the ground dig. pose and shadow are copied into
    // the returned callable.
    auto dig = [&](Pose (*pose)(double, double), bool shadow) {
        return [&, pose, shadow](cairo_t* cr, int f) {
            // frac(f, 11) runs the 12 frames from 0 to 1, so strike = 0.5 lies halfway between
            // frame 5 (0.4545) and frame 6 (0.5455).
            double t = frac(f, 11);
            if (shadow) {
                GroundShadow(cr, kCentreX, kFeetY, 9, 2);
            }
            DrawFigure(cr, k, pose(t, strike));
            // Dirt age is (t - strike) / (1 - strike) * 1.1: negative up to frame 5, 0.1 at frame
            // 6, 0.9 at frame 10 and 1.1 at frame 11, where DirtBurst draws nothing. So chunks
            // show on frames 6 to 10. The seed is the constant 11, so the burst is identical in
            // all three dig strips.
            DirtBurst(cr, 56.0, kFeetY + 1.0, (t - strike) / (1.0 - strike) * 1.1, 11);
        };
    };
    add("hero_3_dig", "dig_ground.dds", Anim("Dig_Ground", 12, 4, 64, 64, 0.3), dig(DigPose, true));
    add("hero_3_dig", "dig_ladder.dds", Anim("Dig_Ladder", 12, 4, 64, 64, 0.3),
        dig(LadderDigPose, false));
    add("hero_3_dig", "dig_hbar.dds", Anim("Dig_HBar", 12, 4, 64, 64, 0.3),
        dig(HangDigPose, false));
    add("hero_3_dig", "hammer.dds", Anim("WithHammer", 8, 4, 64, 64, 0.3), [&](cairo_t* cr, int f) {
        double t = frac(f, 8);
        DrawFigure(cr, k, HammerPose(t));
        // The impact rays flash around t 0.8 and are skipped while impact is 0.05 or less.
        double impact = Keys(t, {{0.72, 0.0}, {0.8, 1.0}, {0.97, 0.0}});
        if (impact > 0.05) {
            for (int i = 0; i < 5; ++i) {
                // Five angles from 0.1π to 0.9π in steps of 0.2π. Subtracting the sine puts the
                // fan above the strike point. Each ray grows from radius 6 to 6 + 7·impact and
                // fades with impact.
                double a = kPi * (0.1 + 0.2 * i);
                Vec2 c{40.0, kFeetY + 2.0};
                Line(cr, {c.x + std::cos(a) * 6.0, c.y - std::sin(a) * 6.0},
                     {c.x + std::cos(a) * (6.0 + 7.0 * impact),
                      c.y - std::sin(a) * (6.0 + 7.0 * impact)},
                     1.6, WithAlpha(hp.lamp, impact));
            }
        }
    });

    add("hero_4_magic", "appear.dds", Anim("Appear", 16, 4, 64, 64, 0.25), [&](cairo_t* cr, int f) {
        // A column of light narrows onto the spot and leaves Pellow standing there.
        double t = frac(f, 15);
        // beam is full by t 0.25, eases to 0.8 by t 0.7 and closes at t 1; the body starts fading
        // in only at 0.3.
        double beam = Keys(t, {{0.0, 0.0}, {0.25, 1.0}, {0.7, 0.8}, {1.0, 0.0}});
        double body = Keys(t, {{0.3, 0.0}, {0.85, 1.0}});
        // The figure starts tall and thin (1.6 high and 1/1.6 = 0.625 wide at t 0.3), overshoots
        // to 0.92 and settles at 1. Passing 1/stretch and stretch as the two scales keeps width
        // times height at 1.
        double stretch = Keys(t, {{0.3, 1.6}, {0.8, 0.92}, {0.9, 1.05}, {1.0, 1.0}});
        if (beam > 0.0) {
            cairo_new_path(cr);
            // The light column is 24·beam wide, centred on the figure, and runs from the frame top
            // down to the feet; the shaded fill goes from transparent at the top to 0.55·beam
            // alpha at the feet.
            cairo_rectangle(cr, kCentreX - 12.0 * beam, 0, 24.0 * beam, kFeetY);
            FillShaded(cr, WithAlpha(hp.lamp, 0.0), WithAlpha(hp.lamp, 0.55 * beam), 0, kFeetY,
                       Color{0, 0, 0, 0});
            GroundShadow(cr, kCentreX, kFeetY, 14 * beam, 3 * beam, 0.0);
            cairo_new_path(cr);
            PathEllipse(cr, kCentreX, kFeetY, 15 * beam, 3.5 * beam);
            FillFlat(cr, WithAlpha(hp.lamp, 0.6 * beam));
        }
        DrawFigureFaded(cr, k, StandPose(0.0, false), body, 1.0 / stretch, stretch);
        // The sparkle radius shrinks from 20 to 10 as t goes from 0 to 1.
        Sparkles(cr, kCentreX, 32.0, 20.0 * (1.0 - 0.5 * t), t * 2.0, 8, 3,
                 Mix(hp.lamp, Rgb(0xFFFFFF), 0.4));
    });
    add("hero_4_magic", "teleport.dds", Anim("Teleport", 16, 4, 64, 64, 0.3),
        [&](cairo_t* cr, int f) {
            // Frame 0 is Pellow as he stands; by frame 15 he has whirled away into light.
            double t = frac(f, 15);
            // The fade ends at t 0.75, while the squeeze to 0.08 wide and 1.35 tall is complete by
            // 0.7.
            double fade = Keys(t, {{0.0, 1.0}, {0.75, 0.0}});
            double thin = Keys(t, {{0.0, 1.0}, {0.7, 0.08}});
            double tall = Keys(t, {{0.0, 1.0}, {0.7, 1.35}});
            // sin(πt) makes the glow peak mid-strip (radius 30 at t 0.5) and vanish at both ends.
            Glow(cr, kCentreX, 32.0, 8.0 + 22.0 * std::sin(t * kPi),
                 WithAlpha(Rgb(0x9FE8FF), 0.7 * std::sin(t * kPi)));
            // The second StandPose flag is on once t passes 0.2.
            DrawFigureFaded(cr, k, StandPose(0.0, t > 0.2), fade, thin, tall);
            if (t > 0.05) {
                Sparkles(cr, kCentreX, 30.0, 6.0 + 16.0 * t, t * 2.5, 9, 5, Rgb(0xBFF4FF));
            }
        });
    add("hero_4_magic", "exit.dds", Anim("Exit", 16, 4, 64, 64, 0.2), [&](cairo_t* cr, int f) {
        // Turns to the door, waves goodbye and steps through, shrinking into it.
        double t = frac(f, 15);
        Pose p = StandPose(0.0, false);
        // With t = f/15, frames 0 to 7 (t up to 0.467) wave, and frames 8 to 15 step through the
        // door.
        if (t < 0.5) {
            p.face = Face::Happy;
            // sin(8πt) completes two full waves over the first half of the strip.
            double wave = std::sin(t * 4.0 * kPi * 2.0);
            p.handFront = {40.0 + 3.0 * wave, 18.0};
            p.headTilt = 0.1 * wave;
            DrawFigure(cr, k, p);
        } else {
            // Reuses the ladder stance with the hands and feet reset. u runs from 0 to 1 over the
            // second half, so at frame 15 the figure is fully transparent and at 0.4 of its size.
            Pose b = LadderStandPose(0.0);
            b.handFront = {38.0, 36.0};
            b.handBack = {26.0, 36.0};
            b.footFront = {36.0, kFeetY};
            b.footBack = {28.0, kFeetY};
            double u = (t - 0.5) / 0.5;
            DrawFigureFaded(cr, k, b, 1.0 - u, 1.0 - 0.6 * u, 1.0 - 0.6 * u);
        }
    });

    // Each half spins about the frame centre (32, 32), one full turn over the 8 frames, the upper
    // half one way and the lower the other. The second translate puts figure point (32, 24) of the
    // upper half, or (32, 46) of the lower half, on that pivot, so each piece turns about its own
    // middle. SavedState undoes the transform after the frame.
    auto tumble = [&](bool upper) {
        return [&, upper](cairo_t* cr, int f) {
            SavedState s(cr);
            cairo_translate(cr, 32.0, 32.0);
            cairo_rotate(cr, (upper ? 1.0 : -1.0) * 2.0 * kPi * f / 8.0);
            cairo_translate(cr, -32.0, upper ? -24.0 : -46.0);
            DrawHeroHalf(cr, k, TumblePose(double(f) / 8.0), upper);
        };
    };
    // drop is false because the pieces tumble about the frame centre, so neither the feet shift
    // nor the feet guide applies.
    add("hero_5_death", "death.dds", Anim("Death", 8, 4, 64, 64, 0.3), tumble(true), false);
    add("hero_5_death", "death_hammer.dds", Anim("DeathHammer", 8, 4, 64, 64, 0.3), tumble(false),
        false);
    // Added directly instead of through add: there is no figure drop, and the strip's own guides
    // (row 48, the grave's base, and column 32) are passed at the end.
    set.AddStrip("hero_5_death", dir + "rip.dds", Anim("RIP", 12, 4, 64, 64, 0.2),
                 PictureFormat::DdsArgb,
                 [&](cairo_t* cr, int f) {
                     // The grave drops in, bounces once, and a flower sprouts beside it.
                     double t = f / 11.0;
                     // squash scales the grave's height about its base: 1.15 on frame 0, 0.8 at t
                     // 0.1, a rebound to 1.06, then rest at 1 by 0.32. The width scale
                     // 1/sqrt(squash) makes up only part of the change; for example, 0.8 high is
                     // 1.118 wide.
                     double squash = Keys(t, {{0.0, 1.15}, {0.1, 0.8}, {0.22, 1.06}, {0.32, 1.0}});
                     const double base = 48.0;
                     GroundShadow(cr, 32, base, 17, 3, 0.35);
                     {
                         SavedState s(cr);
                         cairo_translate(cr, 32, base);
                         cairo_scale(cr, 1.0 / std::sqrt(squash), squash);
                         cairo_new_path(cr);
                         // Grave outline in base-relative coordinates: straight sides rising 20
                         // pixels, topped by a half circle of radius 12, so the stone spans y
                         // -32..0, the range its shading uses.
                         cairo_move_to(cr, -12, 0);
                         cairo_line_to(cr, -12, -20);
                         cairo_arc(cr, 0, -20, 12, kPi, 2 * kPi);
                         cairo_line_to(cr, 12, 0);
                         cairo_close_path(cr);
                         FillShaded(cr, Rgb(0xC4CAD2), Rgb(0x7D8591), -32, 0, hp.outline, 2.0);
                         cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                                                CAIRO_FONT_WEIGHT_BOLD);
                         cairo_set_font_size(cr, 9.0);
                         cairo_move_to(cr, -8.5, -13.0);
                         SetColor(cr, Rgb(0x4A505A));
                         cairo_show_text(cr, "RIP");
                         cairo_new_path(cr);
                         Line(cr, {-9, -6}, {9, -6}, 1.2, Rgb(0x8E96A2));
                         // Pellow's cap hangs on the top corner.
                         cairo_new_path(cr);
                         cairo_arc(cr, 5.0, -27.0, 7.0, kPi * 1.0, kPi * 2.0);
                         cairo_close_path(cr);
                         FillShaded(cr, hp.hatLight, hp.hatDark, -34, -27, hp.outline, 1.6);
                         cairo_new_path(cr);
                         PathPolygon(cr, {{9, -28.5}, {17, -27.5}, {16.5, -26.0}, {9, -26.5}});
                         FillOutlined(cr, hp.hatDark, hp.outline, 1.2);
                         cairo_new_path(cr);
                         PathCircle(cr, 5.0, -30.5, 2.0);
                         FillOutlined(cr, hp.lamp, hp.outline, 1.0);
                     }
                     // The stem grows to 12 pixels between t 0.4 and 0.9. Petals and centre appear
                     // once grow passes 0.5, with r growing from 0 to 3.5.
                     double grow = Keys(t, {{0.4, 0.0}, {0.9, 1.0}});
                     if (grow > 0.0) {
                         double h = 12.0 * grow;
                         Limb(cr, {20, base}, {21, base - h}, 1.6, Rgb(0x4CAF3A), hp.outline, 1.0);
                         if (grow > 0.5) {
                             double r = 3.5 * (grow - 0.5) * 2.0;
                             for (int i = 0; i < 5; ++i) {
                                 // The petals sit 72 degrees apart, each 0.8·r from the flower
                                 // centre, with radius 0.6·r.
                                 double a = i * 2.0 * kPi / 5.0;
                                 cairo_new_path(cr);
                                 PathCircle(cr, 21 + std::cos(a) * r * 0.8,
                                            base - h + std::sin(a) * r * 0.8, r * 0.6);
                                 FillOutlined(cr, Rgb(0xFF8FC8), hp.outline, 0.9);
                             }
                             cairo_new_path(cr);
                             PathCircle(cr, 21, base - h, r * 0.5);
                             FillOutlined(cr, hp.suit, hp.outline, 0.9);
                         }
                     }
                 },
                 {48}, {32});
    // This strip bypassed add, so its spec is read from the last strip in the set, which is the
    // RIP strip just added.
    ini.Animation(set.Strips().back().anim);

    ini.Section("HERODEATH");
    // Separate fall speeds for the death pieces and for the grave, in the same pixels-per-tick
    // units as HERO.
    ini.Real("vy_fall", 0.16);
    ini.Real("vy_maxfall", 9.0);
    ini.Section("RIP");
    ini.Real("vy_fall", 0.22);
    ini.Real("vy_maxfall", 7.0);
    set.AddIni(std::string(kConfigFolder) + "Hero.ini", ini);
}

}  // namespace gemrake::art::objects
