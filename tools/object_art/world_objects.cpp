// Per-world devices and gems: gems ("Gems.ini"), exits ("Exit.ini" with the shared glow),
// teleports ("Teleport.ini") and covers ("cover.ini").

#include <cmath>
#include <string>

#include "artkit/draw.h"
#include "object_art/families.h"
#include "object_art/poses.h"
#include "object_art/props.h"

namespace gemrake::art::objects {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Divides a frame index by a count. Frac(f, 8) over 8 frames gives 0 to 0.875, so a loop never
// repeats its first frame. Frac(f, 15) over 16 frames reaches 1 on the last frame, so a one-shot
// ends on its final pose.
double Frac(int f, int n) {
    return double(f) / n;
}
std::string WorldDir(int w) {
    return "Data/game/worlds/" + std::to_string(w) + "/";
}

// Gem colours from the cheapest (Gem1) to the dearest (Gem6).
const uint32_t kGemColors[6] = {0xE8323C, 0x2FC45A, 0x2F7BE8, 0xF5C21B, 0xA445E0, 0xEAF6FF};

void Gem(cairo_t* cr, int world, int index, double t) {
    const Color outline = PaletteOfHero().outline;
    // Index 0..5 picks a colour from kGemColors, and every world uses the same list.
    Color c = Rgb(kGemColors[index]);
    const double cx = 16;
    const double cy = 16;
    double sway = std::sin(t * 2 * kPi);
    SavedState s(cr);
    cairo_translate(cr, cx, cy);
    // Narrowing the gem to 88% of its width at sway ±1 makes it look as if it is turning.
    cairo_scale(cr, 1.0 - 0.12 * std::abs(sway), 1.0);  // slow turn
    cairo_new_path(cr);
    // World 2 draws a crystal, world 3 a cabochon, and any other world the cut brilliant.
    switch (world) {
        case 2:  // a hexagonal crystal
            PathPolygon(cr, {{0, -12}, {8, -6}, {8, 6}, {0, 12}, {-8, 6}, {-8, -6}});
            FillShaded(cr, Lighten(c, 0.35), Darken(c, 0.25), -12, 12, outline, 1.6);
            Line(cr, {0, -12}, {0, 12}, 1.0, WithAlpha(Lighten(c, 0.6), 0.8));
            Line(cr, {-8, -6}, {0, -1}, 1.0, WithAlpha(Lighten(c, 0.5), 0.6));
            Line(cr, {8, -6}, {0, -1}, 1.0, WithAlpha(Darken(c, 0.3), 0.6));
            break;
        case 3: {  // an oval cabochon in a gold setting
            PathEllipse(cr, 0, 0, 11, 12);
            FillShaded(cr, Rgb(0xFFE07A), Rgb(0xC08A14), -12, 12, outline, 1.6);
            cairo_new_path(cr);
            PathEllipse(cr, 0, 0, 7.5, 8.5);
            FillShaded(cr, Lighten(c, 0.4), Darken(c, 0.3), -8.5, 8.5, outline, 1.2);
            break;
        }
        default:  // a cut brilliant seen from the side
            PathPolygon(cr, {{-6, -9}, {6, -9}, {11, -3}, {0, 12}, {-11, -3}});
            FillShaded(cr, Lighten(c, 0.35), Darken(c, 0.25), -9, 12, outline, 1.6);
            Line(cr, {-11, -3}, {11, -3}, 1.0, WithAlpha(Darken(c, 0.35), 0.8));
            Line(cr, {-3, -3}, {0, 12}, 1.0, WithAlpha(Lighten(c, 0.4), 0.6));
            Line(cr, {3, -3}, {0, 12}, 1.0, WithAlpha(Darken(c, 0.3), 0.6));
            break;
    }
    // A highlight sweeping across as it turns.
    Shine(cr, -4 + 6 * sway, -5, 2.4, 1.6, 0.85);
    // The twinkle grows and fades while t is in (0.55, 0.8); with 8 frames, only t = 0.625 and t =
    // 0.75 fall inside.
    if (t > 0.55 && t < 0.8) {
        Twinkle(cr, 6, -8, 4.0 * std::sin((t - 0.55) / 0.25 * kPi), Rgb(0xFFFFFF));
    }
}

// ---- exits: a door 40 wide and 60 tall in a 64 x 80 frame, bottom on the cell floor.

constexpr double kDoorX = 12;
// The opening spans x 12 to 52 and is centred on x = 32. Its arch is centred at y = kDoorTop + 14
// = 36, where the straight sides end.
constexpr double kDoorW = 40;
constexpr double kDoorTop = 22;
constexpr double kFloor = 80;

void DoorFrame(cairo_t* cr, int world) {
    const WorldPalette& w = PaletteOfWorld(world);
    cairo_new_path(cr);
    // Arch around the opening.
    cairo_move_to(cr, kDoorX - 6, kFloor);
    cairo_line_to(cr, kDoorX - 6, kDoorTop + 14);
    // A radius of 26 makes the frame 6 px wider than the opening. Going from π to 2π passes over
    // the top because y grows downward.
    cairo_arc(cr, 32, kDoorTop + 14, kDoorW / 2 + 6, kPi, 2 * kPi);
    cairo_line_to(cr, kDoorX + kDoorW + 6, kFloor);
    cairo_close_path(cr);
    // World 3 uses its trim colour for the stone, and other worlds use their ground colour.
    Color stone = world == 3 ? w.trim : w.ground;
    FillShadedBase(cr, stone, kDoorTop - 6, kFloor, w.outline, 2.0);
    // World 1 gets four accent ovals and world 3 gets two columns of four small bars on the
    // frame's sides. Other worlds get two short cracks.
    if (world == 1) {
        for (auto l : {Vec2{10, 34}, Vec2{52, 40}, Vec2{18, 20}, Vec2{46, 22}}) {
            cairo_new_path(cr);
            PathEllipse(cr, l.x, l.y, 4.5, 3.0);
            FillOutlined(cr, w.accent, w.outline, 1.2);
        }
    } else if (world == 3) {
        for (int i = 0; i < 4; ++i) {
            cairo_new_path(cr);
            PathRoundedRect(cr, 7.5, 44 + i * 8, 3, 5, 1);
            FillFlat(cr, w.accent);
            cairo_new_path(cr);
            PathRoundedRect(cr, 53.5, 44 + i * 8, 3, 5, 1);
            FillFlat(cr, w.accent);
        }
    } else {
        Line(cr, {kDoorX - 6, 50}, {kDoorX, 50}, 1.0, w.groundDark);
        Line(cr, {kDoorX + kDoorW, 58}, {kDoorX + kDoorW + 6, 58}, 1.0, w.groundDark);
    }
}

void DoorOpening(cairo_t* cr, double spin, double strength, int world) {
    const WorldPalette& w = PaletteOfWorld(world);
    cairo_new_path(cr);
    // This is the same outline as the opening, 6 px inside the frame's arch.
    cairo_move_to(cr, kDoorX, kFloor);
    cairo_line_to(cr, kDoorX, kDoorTop + 14);
    cairo_arc(cr, 32, kDoorTop + 14, kDoorW / 2, kPi, 2 * kPi);
    cairo_line_to(cr, kDoorX + kDoorW, kFloor);
    cairo_close_path(cr);
    SavedState s(cr);
    // Keeps the outline as the current path for the fill, and also clips the rings and glow to the
    // doorway.
    cairo_clip_preserve(cr);
    FillShaded(cr, Mix(w.glow, Rgb(0xFFFFFF), 0.5 * strength), Darken(w.glow, 0.5), kDoorTop,
               kFloor, Color{0, 0, 0, 0});
    for (int i = 0; i < 4; ++i) {
        // Rings grow 20 px per unit of spin, start 8 px apart and wrap at 32, fading out as they
        // reach it. A spin of 0.5 gives radii 10, 18, 26 and 2.
        double r = std::fmod(spin * 20 + i * 8, 32);
        cairo_new_path(cr);
        PathEllipse(cr, 32, 52, r, r * 1.2);
        SetColor(cr, WithAlpha(Rgb(0xFFFFFF), 0.5 * strength * (1 - r / 32)));
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
    }
    Glow(cr, 32, 56, 18, WithAlpha(Rgb(0xFFFFFF), 0.6 * strength));
}

// The closed door panels; open 0..1 swings them aside.
void DoorPanels(cairo_t* cr, int world, double open, double lockDrop) {
    const WorldPalette& w = PaletteOfWorld(world);
    // Each panel's width shrinks from 20 px as open grows. Once it is below 0.5 px, which means
    // open is above 0.975, the panels are skipped.
    double half = kDoorW / 2 * (1.0 - open);
    if (half > 0.5) {
        for (int side : {-1, 1}) {
            // The left panel keeps to the left jamb and the right panel to the right jamb, ending
            // at x = 52 whatever half is.
            double x0 = side < 0 ? kDoorX : 32 + (kDoorW / 2 - half);
            cairo_new_path(cr);
            cairo_rectangle(cr, x0, kDoorTop + 2, half, kFloor - kDoorTop - 2);
            SavedState s(cr);
            cairo_new_path(cr);
            cairo_move_to(cr, kDoorX, kFloor);
            cairo_line_to(cr, kDoorX, kDoorTop + 14);
            cairo_arc(cr, 32, kDoorTop + 14, kDoorW / 2, kPi, 2 * kPi);
            cairo_line_to(cr, kDoorX + kDoorW, kFloor);
            cairo_close_path(cr);
            // Clips to the arched opening so that the tall rectangle drawn below takes the arch's
            // shape at its top.
            cairo_clip(cr);
            cairo_new_path(cr);
            cairo_rectangle(cr, x0, kDoorTop - 6, half, kFloor - kDoorTop + 6);
            Color wood = world == 2 ? Rgb(0x6E5238) : (world == 3 ? Rgb(0x3A7E8E) : w.trim);
            FillShadedBase(cr, wood, kDoorTop, kFloor, w.outline, 1.8);
            for (double y : {36.0, 62.0}) {
                Line(cr, {x0 + 1, y}, {x0 + half - 1, y}, 3.0,
                     world == 2 ? Rgb(0x50545C) : Darken(wood, 0.35));
            }
        }
    }
    // The lock is drawn until lockDrop reaches 1. It falls from y = 50 with the square of lockDrop
    // and reaches the floor at 80; a lockDrop of 0.5 gives y = 57.5.
    if (lockDrop < 1.0) {
        double y = 50 + 30 * lockDrop * lockDrop;
        cairo_new_path(cr);
        cairo_arc(cr, 32, y - 4, 3.5, kPi, 2 * kPi);
        SetColor(cr, w.outline);
        cairo_set_line_width(cr, 2.8);
        cairo_stroke(cr);
        cairo_new_path(cr);
        PathRoundedRect(cr, 27, y - 4, 10, 9, 2);
        FillShaded(cr, Rgb(0xFFE07A), Rgb(0xC08A14), y - 4, y + 5, w.outline, 1.6);
        cairo_new_path(cr);
        PathCircle(cr, 32, y, 1.3);
        FillFlat(cr, w.outline);
    }
}

// ---- teleports: a pad on the floor of its cell, 64 x 64 frames, bottom on the floor.

void TeleportPad(cairo_t* cr, int world, bool entrance, double t, double work) {
    const WorldPalette& w = PaletteOfWorld(world);
    Color beam = entrance ? w.glow : Mix(w.glow, Rgb(0xFFFFFF), 0.35);
    // Idle strength swings between 0.35 and 0.75. Work adds up to 0.45 more, so strength can reach
    // 1.2 during a use.
    double strength = 0.55 + 0.2 * std::sin(t * 2 * kPi) + 0.45 * work;
    // A column of light with motes moving down (entrance) or up (exit).
    cairo_new_path(cr);
    cairo_rectangle(cr, 18, 10, 28, 50);
    // The beam fades from fully transparent at its top (y 10) to its strongest at the pad (y 60).
    FillShaded(cr, WithAlpha(beam, 0.0), WithAlpha(Lighten(beam, 0.2), 0.7 * strength), 10, 60,
               Color{0, 0, 0, 0});
    for (int i = 0; i < 5; ++i) {
        // Five motes, spaced a fifth of a loop apart, each travel 44 px. They move down from y 14
        // on an entrance and up from y 58 on an exit.
        double u = std::fmod(t + i / 5.0, 1.0);
        double y = entrance ? 14 + 44 * u : 58 - 44 * u;
        // fmod(i × 7.3, 20) scatters the motes at offsets 0, 7.3, 14.6, 1.9 and 9.2 px from x =
        // 22.
        double x = 22 + std::fmod(i * 7.3, 20.0);
        // Sizes are 0 at both ends of the travel, so the motes appear and vanish without popping.
        Twinkle(cr, x, y, 2.2 * std::sin(u * kPi), WithAlpha(Lighten(beam, 0.6), 0.9));
    }
    // The extra glow appears only while the pad is working, growing from radius 10 to radius 32.
    if (work > 0) {
        Glow(cr, 32, 40, 10 + 22 * work, WithAlpha(Lighten(beam, 0.5), 0.7 * work));
    }
    // The stone ring of the pad.
    cairo_new_path(cr);
    PathEllipse(cr, 32, 57.5, 21, 6);
    // The rim uses trim in world 3, light ground in world 1, and ground in other worlds.
    Color rim = world == 3 ? w.trim : (world == 1 ? w.groundLight : w.ground);
    FillShadedBase(cr, rim, 51.5, 63.5, w.outline, 2.0);
    cairo_new_path(cr);
    PathEllipse(cr, 32, 56.5, 15, 3.6);
    FillFlat(cr, WithAlpha(Lighten(beam, 0.3), 0.6 + 0.4 * strength));
    // Runes: arrows down on an entrance, up on an exit.
    for (double x : {20.0, 44.0}) {
        double y = 58;
        cairo_new_path(cr);
        if (entrance) {
            PathPolygon(cr, {{x - 2.5, y - 1.5}, {x + 2.5, y - 1.5}, {x, y + 1.8}});
        } else {
            PathPolygon(cr, {{x - 2.5, y + 1.5}, {x + 2.5, y + 1.5}, {x, y - 1.8}});
        }
        FillFlat(cr, Lighten(beam, 0.5));
    }
}

// ---- covers: something the hero hides behind, 64 x 64, bottom on the floor (row 52).

void Cover(cairo_t* cr, int world, double sway, bool eyes, double blink) {
    const WorldPalette& w = PaletteOfWorld(world);
    if (world == 1) {  // a leafy bush
        const Vec2 blobs[] = {{20, 40}, {44, 40}, {32, 32}, {24, 28}, {40, 27}, {32, 42}};
        for (size_t i = 0; i < std::size(blobs); ++i) {
            cairo_new_path(cr);
            // Upper blobs (y < 35) sway 1.5 px per unit and lower ones 0.6 px, so the bush bends
            // from its base.
            double dx = sway * (blobs[i].y < 35 ? 1.5 : 0.6);
            // The two bottom blobs are a pixel larger than the rest.
            PathCircle(cr, blobs[i].x + dx, blobs[i].y, i < 2 ? 12 : 11);
            FillShaded(cr, w.accentLight, w.accentDark, blobs[i].y - 12, blobs[i].y + 12, w.outline,
                       2.0);
        }
        for (auto b : {Vec2{26, 30}, Vec2{38, 36}, Vec2{31, 24}}) {
            cairo_new_path(cr);
            PathCircle(cr, b.x + sway, b.y, 1.8);
            FillOutlined(cr, Rgb(0xE8323C), w.outline, 0.8);
        }
    } else if (world == 2) {  // a heavy curtain hung in an alcove
        cairo_new_path(cr);
        PathRoundedRect(cr, 12, 8, 40, 45, 3);
        FillFlat(cr, Darken(w.ground, 0.55));
        // Five folds, each 8 px wide, span the 40 px alcove. Folds further right swing further,
        // and odd folds hang 1.5 px shorter.
        for (int i = 0; i < 5; ++i) {
            double x = 12 + i * 8;
            double bottom = 52 + (i % 2 == 0 ? 0 : -1.5) + sway * 0.4 * i;
            cairo_new_path(cr);
            cairo_move_to(cr, x, 10);
            cairo_line_to(cr, x + 8, 10);
            cairo_curve_to(cr, x + 8 + sway, 30, x + 9 + sway, 45, x + 8 + sway, bottom);
            cairo_line_to(cr, x + sway, bottom);
            cairo_curve_to(cr, x + sway, 45, x - 1 + sway, 30, x, 10);
            cairo_close_path(cr);
            FillShaded(cr, Rgb(0xB8323A), Rgb(0x6A1620), 10, 52, w.outline, 1.5);
        }
        Limb(cr, {9, 9}, {55, 9}, 3.5, w.trim, w.outline, 1.4);
    } else {  // a big clay urn
        cairo_new_path(cr);
        cairo_move_to(cr, 24, 12);
        cairo_line_to(cr, 40, 12);
        cairo_curve_to(cr, 40, 18, 52, 22, 51, 36);
        cairo_curve_to(cr, 50, 48, 42, 52, 36, 52);
        cairo_line_to(cr, 28, 52);
        cairo_curve_to(cr, 22, 52, 14, 48, 13, 36);
        cairo_curve_to(cr, 12, 22, 24, 18, 24, 12);
        cairo_close_path(cr);
        FillShaded(cr, Rgb(0xE08A4A), Rgb(0x9A4A1E), 12, 52, w.outline, 2.0);
        Limb(cr, {22, 12}, {42, 12}, 3.5, Rgb(0xC86A32), w.outline, 1.4);
        Line(cr, {15, 34}, {49, 34}, 2.4, w.accent);
        Line(cr, {17, 40}, {47, 40}, 1.2, w.trim);
        Shine(cr, 22, 28, 2.5, 5.0, 0.35 + 0.1 * sway);
    }
    if (eyes) {
        // The eyes sit higher behind the curtain (y 30) than behind the bush or urn (y 34).
        double y = world == 2 ? 30 : 34;
        double open = 1.0 - blink;
        for (double x : {28.0, 36.0}) {
            cairo_new_path(cr);
            // The eye's height never drops below 15% of its open height, leaving a slit when it is
            // shut.
            PathEllipse(cr, x + sway * 0.5, y, 2.4, 3.0 * std::max(open, 0.15));
            FillOutlined(cr, Rgb(0xFFFFFF), PaletteOfHero().outline, 1.0);
            // Pupils show only while open is above 0.4: a blink of 0.5 keeps them, and a blink of
            // 1 hides them.
            if (open > 0.4) {
                cairo_new_path(cr);
                PathCircle(cr, x + 0.8 + sway * 0.5, y + 0.4, 1.2);
                FillFlat(cr, PaletteOfHero().eye);
            }
        }
    }
}

}  // namespace

void AddWorldObjects(ArtSet& set) {
    // ------------------------------------------------------------ gems
    IniWriter gems;
    gems.Comment("Gems: 32 x 32 frames centred on the cell centre. GemN_W is gem N of world W.");
    gems.Section("GEMS");
    gems.Real("Stars_delay", 40.0);
    gems.Int("CollideRect_Width", 24);
    gems.Int("CollideRect_Height", 24);
    // Each of the three worlds gets six gem strips, Gem1 to Gem6. Each strip is added to the INI
    // under the name GemN_W.
    for (int world = 1; world <= 3; ++world) {
        for (int g = 0; g < 6; ++g) {
            std::string prefix = "Gem" + std::to_string(g + 1) + "_" + std::to_string(world);
            // Eight frames per gem match the Frac(f, 8) loop in its drawer.
            AnimationSpec anim = Anim(prefix.c_str(), 8, 4, 32, 32, 0.1);
            gems.Animation(
                set.AddStrip("gems", WorldDir(world) + "gems/Gem" + std::to_string(g + 1) + ".dds",
                             anim, PictureFormat::DdsArgb,
                             [world, g](cairo_t* cr, int f) { Gem(cr, world, g, Frac(f, 8)); }));
        }
    }
    set.AddIni(std::string(kConfigFolder) + "Gems.ini", gems);
    for (int world = 1; world <= 3; ++world) {
        // Rims for each world's gem folder are added after all of the gem strips.
        set.AddRims(WorldDir(world) + "gems/", RimOfWorld(world));
    }

    // ------------------------------------------------------------ exits
    IniWriter exit;
    exit.Comment("Exits: 64 x 80 frames standing on the floor of the exit's cell; HeightN");
    exit.Comment("(world N) is the picture's height above that floor.");
    exit.Section("EXIT");
    for (int world = 1; world <= 3; ++world) {
        // Every world reports 80, the full frame height, because each frame stands on the floor.
        exit.Int("Height" + std::to_string(world), 80);
    }
    const AnimationSpec appear = Anim("Appear", 16, 4, 64, 80, 0.2);
    const AnimationSpec stand = Anim("Stand", 8, 4, 64, 80, 0.15);
    const AnimationSpec closed = Anim("Closed", 4, 4, 64, 80, 0.06);
    const AnimationSpec open = Anim("Open", 12, 4, 64, 80, 0.2);
    const AnimationSpec glow = Anim("Glow", 8, 4, 64, 80, 0.15);
    for (int world = 1; world <= 3; ++world) {
        std::string dir = WorldDir(world) + "blocks/";
        std::string sheet = "exits_world" + std::to_string(world);
        // Exit strips go onto one sheet per world.
        set.AddStrip(sheet, dir + "Exit_Appear.dds", appear, PictureFormat::DdsDxt5,
                     [world](cairo_t* cr, int f) {
                         // Rises out of the floor, then its doorway lights up.
                         double t = Frac(f, 15);
                         // The door rises over the first 60% of t, and the opening lights up only
                         // from t = 0.5.
                         double rise = Keys(t, {{0.0, 0.0}, {0.6, 1.0}});
                         SavedState s(cr);
                         // The drawing is clipped to the frame, then pushed down by up to 62 px.
                         // Whatever is still below row 80 is hidden, so the door seems to rise out
                         // of the floor.
                         cairo_rectangle(cr, 0, 0, 64, kFloor);
                         cairo_clip(cr);
                         cairo_translate(cr, 0, (1.0 - rise) * 62);
                         DoorFrame(cr, world);
                         DoorOpening(cr, t * 2, Keys(t, {{0.5, 0.0}, {1.0, 1.0}}), world);
                         // A fixed seed keeps the sparkles in the same places on every frame.
                         Sparkles(cr, 32, 50, 22, t * 2, 6, 41, Rgb(0xFFFFFF));
                     });
        set.AddStrip(sheet, dir + "Exit_Stand.dds", stand, PictureFormat::DdsDxt5,
                     [world](cairo_t* cr, int f) {
                         DoorFrame(cr, world);
                         DoorOpening(cr, Frac(f, 8), 1.0, world);
                     });
        set.AddStrip(sheet, dir + "Exit_Closed.dds", closed, PictureFormat::DdsDxt5,
                     [world](cairo_t* cr, int f) {
                         DoorFrame(cr, world);
                         DoorOpening(cr, 0, 0.2, world);
                         DoorPanels(cr, world, 0.0, 0.0);
                         // A glint shows only on frame 2 of the 4.
                         if (f == 2) {
                             Twinkle(cr, 35, 47, 3, Rgb(0xFFFFFF));
                         }
                     });
        set.AddStrip(sheet, dir + "Exit_Closed_Open.dds", open, PictureFormat::DdsDxt5,
                     [world](cairo_t* cr, int f) {
                         // Over the 12 frames the lock drops first, up to t = 0.35. The panels
                         // then swing aside, while the opening brightens from 0.2 to full from t =
                         // 0.3.
                         double t = Frac(f, 11);
                         DoorFrame(cr, world);
                         DoorOpening(cr, t, Keys(t, {{0.3, 0.2}, {1.0, 1.0}}), world);
                         DoorPanels(cr, world, Keys(t, {{0.35, 0.0}, {1.0, 1.0}}),
                                    Keys(t, {{0.0, 0.0}, {0.35, 1.0}}));
                     });
    }
    // The four specs are listed once for all worlds, because each world's strips share them and
    // differ only by folder.
    exit.Animation(appear).Animation(stand).Animation(closed).Animation(open);
    // One glow strip serves all worlds and is stored on the world 1 sheet. Its radius pulses
    // between 24 and 36 px.
    exit.Animation(set.AddStrip("exits_world1", "Data/game/effects/Exit_Glow.dds", glow,
                                PictureFormat::DdsDxt5, [](cairo_t* cr, int f) {
                                    double pulse = 0.8 + 0.2 * std::sin(Frac(f, 8) * 2 * kPi);
                                    Glow(cr, 32, 50, 30 * pulse, WithAlpha(Rgb(0xFFF2B0), 0.9));
                                }));
    set.AddIni(std::string(kConfigFolder) + "Exit.ini", exit);

    // ------------------------------------------------------------ teleports
    IniWriter tele;
    tele.Comment("Teleports: 64 x 64 frames whose bottom is the floor of the cell; the top");
    tele.Comment("edge is HeightN pixels above the cell centre. Work plays once per use.");
    const AnimationSpec tStand = Anim("Stand", 8, 4, 64, 64, 0.12);
    const AnimationSpec tWork = Anim("Work", 12, 4, 64, 64, 0.25);
    for (bool entrance : {true, false}) {
        // Entrance and exit pads each get their own section, with the same heights and animation
        // specs.
        tele.Section(entrance ? "TPortIn" : "TPortOut");
        for (int world = 1; world <= 3; ++world) {
            tele.Int("Height" + std::to_string(world), 44);
        }
        tele.Animation(tStand).Animation(tWork);
        for (int world = 1; world <= 3; ++world) {
            std::string base = WorldDir(world) + "objects/Teleport_" + (entrance ? "in" : "out");
            // A world's teleports and covers share one sheet.
            std::string sheet = "teleports_covers_world" + std::to_string(world);
            set.AddStrip(sheet, base + "_stand.dds", tStand, PictureFormat::DdsDxt5,
                         [world, entrance](cairo_t* cr, int f) {
                             TeleportPad(cr, world, entrance, Frac(f, 8), 0.0);
                         });
            set.AddStrip(sheet, base + "_work.dds", tWork, PictureFormat::DdsDxt5,
                         [world, entrance](cairo_t* cr, int f) {
                             double t = Frac(f, 11);
                             // Work rises to 1 a quarter of the way through, then fades to 0 by
                             // the end, so the glow peaks early.
                             TeleportPad(cr, world, entrance, t,
                                         Keys(t, {{0.0, 0.0}, {0.25, 1.0}, {1.0, 0.0}}));
                         });
        }
    }
    set.AddIni(std::string(kConfigFolder) + "Teleport.ini", tele);

    // ------------------------------------------------------------ covers
    IniWriter cover;
    cover.Comment("Covers: 64 x 64 frames centred on the cell centre (bottom of the cover on");
    cover.Comment("the floor, row 52). Stand idles; In shows the hero peeking out.");
    cover.Section("COVER");
    const AnimationSpec cStand = Anim("Stand", 8, 4, 64, 64, 0.08);
    const AnimationSpec cIn = Anim("In", 8, 4, 64, 64, 0.1);
    cover.Animation(cStand).Animation(cIn);
    for (int world = 1; world <= 3; ++world) {
        std::string dir = WorldDir(world) + "blocks/";
        std::string sheet = "teleports_covers_world" + std::to_string(world);
        set.AddStrip(sheet, dir + "cover.dds", cStand, PictureFormat::DdsDxt5,
                     [world](cairo_t* cr, int f) {
                         // Stand sways with the full amplitude of ±1, once per loop.
                         Cover(cr, world, std::sin(Frac(f, 8) * 2 * kPi), false, 0.0);
                     },
                     {52}, {32});
        set.AddStrip(sheet, dir + "cover_in.dds", cIn, PictureFormat::DdsDxt5,
                     [world](cairo_t* cr, int f) {
                         // In sways half as much as Stand and blinks over frames 4 to 6, with
                         // values 0.5, 1 and 0.5.
                         Cover(cr, world, 0.5 * std::sin(Frac(f, 8) * 2 * kPi), true,
                               f == 5 ? 1.0 : (f == 4 || f == 6 ? 0.5 : 0.0));
                     },
                     {52}, {32});
    }
    set.AddIni(std::string(kConfigFolder) + "cover.ini", cover);
}

}  // namespace gemrake::art::objects
