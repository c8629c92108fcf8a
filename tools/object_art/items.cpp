// Item pick-ups and the objects the hero places with them: "Item.ini", "Trap.ini",
// "Bomb.ini", "FakeHero.ini".

#include <cmath>
#include <string>

#include "object_art/families.h"
#include "object_art/kinds.h"
#include "object_art/poses.h"
#include "object_art/props.h"

namespace gemrake::art::objects {

namespace {

// Draws the item pick-ups and the placed trap, bomb and decoy, and writes one settings file for
// each group. AddItems fills four IniWriter blocks in turn. Each strip's per-frame callable goes
// to ArtSet::AddStrip, the result is recorded in the matching writer, and each writer is handed to
// AddIni once its strips are in. The five pick-up strips share the bob offset and the glint, while
// the placed objects are keyed on a 0..1 phase from Frac. The doll and decoy pictures reuse the
// hero figure kind, scaled down.
constexpr double kPi = 3.14159265358979323846;
const std::string kItems = "Data/game/items/";

// Phase of frame f of n. Loops divide by the frame count and one-shots by count - 1, so a
// one-shot's last frame reaches 1.
double Frac(int f, int n) {
    return double(f) / n;
}

// Key picture for a world: world 2 gets the second metal and a ring bow, world 3 an ankh bow, and
// any other value the clover bow; the bow's inner stone uses that world's accent colour. The shaft
// and bit are drawn first, so the bow overlaps the top of the shaft.
void Key(cairo_t* cr, int world) {
    const HeroPalette& h = PaletteOfHero();
    const WorldPalette& w = PaletteOfWorld(world);
    Color metal = world == 2 ? Rgb(0xB9C3D0) : Rgb(0xF2C230);
    // Shaft and bit.
    Limb(cr, {16, 12}, {16, 27}, 3.4, metal, h.outline, 1.5);
    cairo_new_path(cr);
    PathPolygon(cr, {{17, 20}, {22, 20}, {22, 23}, {20, 23}, {20, 25.5}, {17, 25.5}});
    FillOutlined(cr, metal, h.outline, 1.3);
    cairo_new_path(cr);
    switch (world) {
        case 2:  // an iron ring bow with a blue stone
            PathCircle(cr, 16, 8.5, 5.8);
            FillShadedBase(cr, metal, 3, 14, h.outline, 1.6);
            cairo_new_path(cr);
            PathCircle(cr, 16, 8.5, 2.6);
            FillOutlined(cr, w.accent, h.outline, 1.2);
            break;
        case 3:  // an ankh loop
            PathEllipse(cr, 16, 7.5, 4.6, 5.6);
            FillShadedBase(cr, metal, 2, 13, h.outline, 1.6);
            cairo_new_path(cr);
            PathEllipse(cr, 16, 7.5, 2.0, 3.0);
            FillFlat(cr, w.accent);
            Limb(cr, {10.5, 14}, {21.5, 14}, 3.2, metal, h.outline, 1.4);
            break;
        default:  // a clover bow
            // Three lobes lie 4 pixels from (16, 8): the angles ±0.9 place two above and to the
            // sides, and π places one straight below, toward the shaft.
            for (double a : {-0.9, 0.9, kPi}) {
                cairo_new_path(cr);
                PathCircle(cr, 16 + std::sin(a) * 4.0, 8.0 - std::cos(a) * 4.0, 3.6);
                FillShadedBase(cr, metal, 2, 13, h.outline, 1.4);
            }
            cairo_new_path(cr);
            PathCircle(cr, 16, 8.0, 2.0);
            FillOutlined(cr, w.accent, h.outline, 1.0);
            break;
    }
    Shine(cr, 14.5, 6.5, 1.4, 0.9, 0.8);
}

// Tilts the hammer by -0.6 radians about the icon centre; SavedState undoes the rotation on
// return.
void HammerIcon(cairo_t* cr) {
    SavedState s(cr);
    cairo_translate(cr, 16, 16);
    cairo_rotate(cr, -0.6);
    cairo_translate(cr, -16, -16);
    DrawSledgehammer(cr, {16, 27}, 0.0, 0.95);
}

// Draws the hero with its feet point (kCentreX, kFeetY) moved to (x, feet) and scaled by scale
// about that point. The last translate acts on the drawing first, so the feet land on the origin
// before scaling. The glow is painted before the figure, so it sits behind it.
void FakeHeroFigure(cairo_t* cr, const FigureKind& hero, const Pose& pose, double x, double feet,
                    double scale) {
    SavedState s(cr);
    cairo_translate(cr, x, feet);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -kCentreX, -kFeetY);
    // A shimmering double: the real figure with a cool glow around it.
    Glow(cr, kCentreX, 32, 22, WithAlpha(Rgb(0x9FE8FF), 0.45));
    DrawFigure(cr, hero, pose);
}

// StandPose at phase t plus a hand wave of sin(4πt). That makes two waves per loop, so with t =
// f/8 the eight frames repeat without a jump.
Pose WavingPose(double t) {
    Pose p = StandPose(t, false);
    double wave = std::sin(t * 2.0 * kPi * 2.0);
    p.handFront = {40.0 + 3.0 * wave, 17.0};
    p.face = Face::Happy;
    p.headTilt = 0.08 * wave;
    return p;
}

// A small puff of smoke, age 0..1.
void Puff(cairo_t* cr, double cx, double cy, double age, double size) {
    // Nothing is drawn for ages outside the open interval 0..1.
    if (age <= 0.0 || age >= 1.0) {
        return;
    }
    for (int i = 0; i < 6; ++i) {
        // Six lobes 60 degrees apart spread out from 0.3·size to 1.1·size, flattened to 0.7
        // vertically; each lobe shrinks to 40% of 0.45·size and fades out as age nears 1.
        double a = i * kPi / 3.0 + 0.4;
        double d = size * (0.3 + 0.8 * age);
        cairo_new_path(cr);
        PathCircle(cr, cx + std::cos(a) * d, cy + std::sin(a) * d * 0.7,
                   size * 0.45 * (1.0 - 0.6 * age));
        FillOutlined(cr, WithAlpha(Rgb(0xF2F0EA), 1.0 - age),
                     WithAlpha(Rgb(0x6A6A78), 0.8 * (1.0 - age)), 1.0);
    }
}

}  // namespace

// The hero kind made here is used by reference in the doll and decoy callables below.
void AddItems(ArtSet& set) {
    auto heroKind = MakeFigureKind(Creature::Hero);
    const FigureKind& hero = *heroKind;

    // ------------------------------------------------------------ pick-ups
    IniWriter item;
    item.Comment("Items lying on the level. Pictures are 32 x 32 with their bottom on the");
    item.Comment("floor of the cell: the game puts an item's top edge <name>_Height above it.");
    item.Section("ITEM");
    item.Int("CollideRect_Width", 24);
    item.Int("CollideRect_Height", 40);
    // Every pick-up gets a <name>_Height of 32, the full picture height.
    for (const char* name : {"Key", "FakeHero", "Trap", "Bomb", "Hammer"}) {
        item.Int(std::string(name) + "_Height", 32);
    }
    // bob(f) = 1.5·sin(2πf/8) - 1.5 stays within -3..0 (f 0 gives -1.5, f 2 gives 0, f 6 gives
    // -3), so the picture only lifts above the floor and never sinks into it.
    auto bob = [](int f) { return 1.5 * std::sin(Frac(f, 8) * 2.0 * kPi) - 1.5; };
    // Twinkle near the top right on frames 2 and 3 only, larger on frame 3.
    auto glint = [](cairo_t* cr, int f) {
        if (f == 2 || f == 3) {
            Twinkle(cr, 22, 8, f == 2 ? 2.5 : 3.5, Rgb(0xFFFFFF));
        }
    };
    // One spec is shared by the three key strips: Key.dds is for world 1, Key2.dds and Key3.dds
    // for the others.
    AnimationSpec keySpec = Anim("Key", 8, 4, 32, 32, 0.12);
    for (int world = 1; world <= 3; ++world) {
        std::string file = world == 1 ? "Key.dds" : "Key" + std::to_string(world) + ".dds";
        set.AddStrip("items", kItems + file, keySpec, PictureFormat::DdsArgb,
                     [&, world](cairo_t* cr, int f) {
                         cairo_translate(cr, 0, bob(f));
                         Key(cr, world);
                         glint(cr, f);
                     });
    }
    // The ini gets a single Key animation; the three world variants share its layout and speed.
    item.Animation(keySpec);
    item.Animation(set.AddStrip("items", kItems + "FakeHero.dds",
                                Anim("FakeHero", 8, 4, 32, 32, 0.12), PictureFormat::DdsArgb,
                                [&](cairo_t* cr, int f) {
                                    cairo_translate(cr, 0, bob(f));
                                    // A little Pellow doll on a round base.
                                    cairo_new_path(cr);
                                    PathEllipse(cr, 16, 29, 9, 2.5);
                                    FillOutlined(cr, Rgb(0x9FE8FF), PaletteOfHero().outline, 1.2);
                                    // The doll's feet stand on the centre of the base ellipse,
                                    // (16, 29), at 0.58 scale.
                                    FakeHeroFigure(cr, hero, StandPose(0.0, false), 16, 29, 0.58);
                                    glint(cr, f);
                                }));
    item.Animation(set.AddStrip("items", kItems + "Trap.dds", Anim("Trap", 8, 4, 32, 32, 0.12),
                                PictureFormat::DdsArgb, [&](cairo_t* cr, int f) {
                                    cairo_translate(cr, 0, bob(f));
                                    DrawTrapJaws(cr, 16, 26, 0.55, 1.1);
                                    glint(cr, f);
                                }));
    item.Animation(set.AddStrip("items", kItems + "Bomb.dds", Anim("Bomb", 8, 4, 32, 32, 0.12),
                                PictureFormat::DdsArgb, [&](cairo_t* cr, int f) {
                                    cairo_translate(cr, 0, bob(f));
                                    DrawBomb(cr, 15, 19, 9, 0.0, 0.0);
                                    glint(cr, f);
                                }));
    item.Animation(set.AddStrip("items", kItems + "hammer.dds", Anim("Hammer", 8, 4, 32, 32, 0.12),
                                PictureFormat::DdsArgb, [&](cairo_t* cr, int f) {
                                    cairo_translate(cr, 0, bob(f));
                                    HammerIcon(cr);
                                    glint(cr, f);
                                }));
    set.AddIni(std::string(kConfigFolder) + "Item.ini", item);

    // ------------------------------------------------------------ placed trap
    IniWriter trap;
    trap.Comment("The trap the hero sets: catches monsters once it has unfolded, the hero");
    trap.Comment("only after AppearDelay more ticks. Stand and Appear are 64 x 32 with their");
    trap.Comment("bottom on the cell floor; Catch is 64 x 64 laid out like a creature frame.");
    trap.Section("Trap");
    trap.Int("Height", 32);
    // 85 ticks, which is one second at the 85 ticks a second given in Hero.ini's comments.
    trap.Int("AppearDelay", 85);
    trap.Animation(set.AddStrip("placed", kItems + "Trap_Stand.dds",
                                Anim("Stand", 4, 4, 64, 32, 0.08), PictureFormat::DdsArgb,
                                [&](cairo_t* cr, int f) {
                                    // The values 1.0 and 1.2 are also the end state of the Appear
                                    // strip below, so the two strips join without a jump.
                                    DrawTrapJaws(cr, 32, 32, 1.0, 1.2);
                                    if (f == 1) {
                                        Twinkle(cr, 24, 21, 3.0, Rgb(0xFFFFFF));
                                    }
                                }));
    trap.Animation(
        set.AddStrip("placed", kItems + "Trap_Appear.dds", Anim("Appear", 8, 4, 64, 32, 0.25),
                     PictureFormat::DdsArgb, [&](cairo_t* cr, int f) {
                         double t = Frac(f, 7);
                         // With t = f/7, the last of the 8 frames reaches 1. The first value
                         // overshoots to 1.1 at t 0.7 and settles at 1.0, while the second rises
                         // from 0.6 to 1.2 by t 0.4.
                         DrawTrapJaws(cr, 32, 32, Keys(t, {{0.0, 0.0}, {0.7, 1.1}, {1.0, 1.0}}),
                                      1.2 * Keys(t, {{0.0, 0.5}, {0.4, 1.0}}));
                         // On frames 0 and 7, t is 0 and 1, where Puff draws nothing.
                         Puff(cr, 32, 28, t, 8);
                     }));
    trap.Animation(set.AddStrip(
        "placed", kItems + "Trap_Catch.dds", Anim("Catch", 8, 4, 64, 64, 0.3),
        PictureFormat::DdsArgb,
        [&](cairo_t* cr, int f) {
            // Laid out like a creature frame: the soles' line is the bottom row.
            cairo_translate(cr, 0, kFigureDrop);
            double t = Frac(f, 7);
            // The jaws snap from 1.0 to 0.1 by t 0.3, rebound slightly to 0.2 and settle at 0.15.
            double open = Keys(t, {{0.0, 1.0}, {0.3, 0.1}, {0.45, 0.2}, {0.6, 0.15}});
            DrawTrapJaws(cr, 35, kFeetY + 1.0, open, 0.9);
            double hit = Keys(t, {{0.25, 0.0}, {0.35, 1.0}, {0.8, 0.0}});
            // The hit test sits in the loop condition, so no rays are drawn while hit is 0.05 or
            // below. Six rays from 1.05π to 1.95π fan out above (35, 44), growing from radius 9 to
            // 17 at full hit.
            for (int i = 0; i < 6 && hit > 0.05; ++i) {
                double a = kPi * (1.05 + 0.18 * i);
                Vec2 c{35, 44};
                Line(cr, {c.x + std::cos(a) * 9, c.y + std::sin(a) * 9},
                     {c.x + std::cos(a) * (9 + 8 * hit), c.y + std::sin(a) * (9 + 8 * hit)}, 1.6,
                     WithAlpha(Rgb(0xFFF07A), hit));
            }
        },
        {kFeetRow}, {int(kCentreX)}));
    set.AddIni(std::string(kConfigFolder) + "Trap.ini", trap);

    // ------------------------------------------------------------ bomb
    IniWriter bomb;
    bomb.Comment("The bomb: burns for ExplodeDelay ticks after it has landed. 32 x 32 frames,");
    bomb.Comment("bottom on the cell floor (its height is Bomb_Height of Item.ini).");
    bomb.Section("Bomb");
    // 170 ticks, which is two seconds at 85 ticks a second.
    bomb.Int("ExplodeDelay", 170);
    bomb.Animation(
        set.AddStrip("placed", kItems + "Bomb_Stand.dds", Anim("Stand", 8, 4, 32, 32, 0.3),
                     PictureFormat::DdsArgb, [&](cairo_t* cr, int f) {
                         double pulse = 0.5 + 0.5 * std::sin(Frac(f, 8) * 2.0 * kPi);
                         // The shadow is drawn before the scale, so only the bomb pulses.
                         GroundShadow(cr, 15, 31, 9, 1.5);
                         // The bomb grows up to 5% wider and shorter by the same factor about its
                         // bottom point (15, 31), which keeps its area.
                         double s = 1.0 + 0.05 * pulse;
                         cairo_translate(cr, 15, 31);
                         cairo_scale(cr, s, 1.0 / s);
                         cairo_translate(cr, -15, -31);
                         // The fourth value is 0.8 on even frames and 1.0 on odd ones; the fifth
                         // follows the pulse.
                         DrawBomb(cr, 15, 21, 9.5, 0.6 + 0.4 * ((f % 2) ? 1.0 : 0.5), 0.5 * pulse);
                     }));
    bomb.Animation(
        set.AddStrip("placed", kItems + "Bomb_Appear.dds", Anim("Appear", 8, 4, 32, 32, 0.3),
                     PictureFormat::DdsArgb, [&](cairo_t* cr, int f) {
                         double t = Frac(f, 7);
                         // Falls in from 14 pixels up, lands at t 0.45, hops 4 pixels and lands
                         // again at 0.85; sq flattens it to 0.8 high after the first landing,
                         // about its bottom point. The y offset is applied inside the scale, so sq
                         // scales it too.
                         double y = Keys(t, {{0.0, -14.0}, {0.45, 0.0}, {0.65, -4.0}, {0.85, 0.0}});
                         double sq = Keys(t, {{0.4, 1.0}, {0.5, 0.8}, {0.65, 1.05}, {0.9, 1.0}});
                         GroundShadow(cr, 15, 31, 9 * (0.6 + 0.4 * t), 1.5);
                         cairo_translate(cr, 15, 31);
                         cairo_scale(cr, 1.0 / sq, sq);
                         cairo_translate(cr, -15, -31 + y);
                         // The fourth value is 0.7 once t passes 0.6, and 0 before that.
                         DrawBomb(cr, 15, 21, 9.5, t > 0.6 ? 0.7 : 0.0, 0.0);
                     }));
    set.AddIni(std::string(kConfigFolder) + "Bomb.ini", bomb);

    // ------------------------------------------------------------ decoy
    IniWriter fake;
    fake.Comment("The decoy: a shimmering double of Pellow that the monsters chase for Life");
    fake.Comment("ticks. Frames are 32 x 40 with the feet on the bottom row (the cell floor).");
    fake.Section("FAKEHERO");
    fake.Int("Height", 40);
    // 600 ticks, about seven seconds at 85 ticks a second.
    fake.Int("Life", 600);
    // Decoy figures are drawn at 0.74 of the hero's size, with their feet at (16, 39), the bottom
    // row of the 32 x 40 frame.
    const double scale = 0.74;
    fake.Animation(set.AddStrip("placed", kItems + "FakeHero_Stand.dds",
                                Anim("Stand", 8, 8, 32, 40, 0.12), PictureFormat::DdsArgb,
                                [&](cairo_t* cr, int f) {
                                    FakeHeroFigure(cr, hero, WavingPose(Frac(f, 8)), 16, 39, scale);
                                }));
    fake.Animation(set.AddStrip("placed", kItems + "FakeHero_Appear.dds",
                                Anim("Appear", 8, 8, 32, 40, 0.25), PictureFormat::DdsArgb,
                                [&](cairo_t* cr, int f) {
                                    double t = Frac(f, 7);
                                    // Grows with an overshoot to 1.08 at t 0.8 before resting at
                                    // full size.
                                    double grow = Keys(t, {{0.2, 0.05}, {0.8, 1.08}, {1.0, 1.0}});
                                    FakeHeroFigure(cr, hero, WavingPose(0.0), 16, 39, scale * grow);
                                    Puff(cr, 16, 28, t, 9);
                                }));
    fake.Animation(set.AddStrip("placed", kItems + "FakeHero_Disappear.dds",
                                Anim("Disappear", 8, 8, 32, 40, 0.25), PictureFormat::DdsArgb,
                                [&](cairo_t* cr, int f) {
                                    double t = Frac(f, 7);
                                    double shrink = Keys(t, {{0.0, 1.0}, {0.6, 0.0}});
                                    // The figure shrinks to nothing by t 0.6 and is no longer
                                    // drawn once below 0.02.
                                    if (shrink > 0.02) {
                                        Pose p = StandPose(0.0, false);
                                        p.face = Face::Surprised;
                                        FakeHeroFigure(cr, hero, p, 16, 39, scale * shrink);
                                    }
                                    // The puff's age is keyed to end at 0.99 rather than 1,
                                    // because Puff draws nothing at age 1 or more; this keeps
                                    // smoke on the last frame.
                                    Puff(cr, 16, 26, Keys(t, {{0.1, 0.0}, {1.0, 0.99}}), 10);
                                }));
    set.AddIni(std::string(kConfigFolder) + "FakeHero.ini", fake);
    // Items show in every world; the decoy's vanishing puff is smoke, without an edge.
    set.AddRims(kItems, kNeutralRim, {"FakeHero_Disappear.dds"});
}

}  // namespace gemrake::art::objects
