// The regular monsters of the three worlds (troll, cyclops, mummy), the two stone
// creatures (an armoured knight and a ghost), their INI files and "Monster_Death.ini".

#include <cmath>
#include <string>

#include "object_art/families.h"
#include "object_art/kinds.h"
#include "object_art/poses.h"
#include "object_art/props.h"

namespace gemrake::art::objects {

namespace {

// Builds the art and the INI files for the game's monsters. AddMonsters runs AddRegular over each
// entry of kRegular, then AddStone for the knight and the ghost, then writes the shared death
// settings. Each builder makes its figure kind, fills one IniWriter with a section and keys, and
// registers every strip through a local add lambda that lowers the drawing onto the feet row
// (Death excepted) and records the strip in the INI. Only after all strips are added does it hand
// the INI and the rim settings to the ArtSet.
constexpr double kPi = 3.14159265358979323846;
// Guide lines passed to each strip: the feet row for every strip but Death, and the centre column
// for all of them.
const std::vector<int> kFeetGuide = {kFeetRow};
const std::vector<int> kCentreGuide = {int(kCentreX)};

// One regular monster: world picks the palette and the rim, and the strings name the INI file, its
// section and the folder and sheet of its strips.
struct RegularMonster {
    Creature creature;
    int world;
    const char* file;     // "Monster_Troll.ini"
    const char* section;  // "TROLL"
    const char* folder;   // "troll"
    // Also sets the animation speed of Run, ClimbSide and Scramble, so the legs keep pace with the
    // ground.
    double runSpeed;      // pixels per tick
};

const RegularMonster kRegular[] = {
    {Creature::Troll, 1, "Monster_Troll.ini", "TROLL", "troll", 1.0},
    {Creature::Cyclops, 2, "Monster_Cyclop.ini", "CYCLOP", "cyclop", 1.1},
    {Creature::Mummy, 3, "Monster_Mummy.ini", "Mummy", "mummy", 1.15},
};

// Position of frame f in a strip as a fraction; callers pass the frame count to loop (t never
// reaches 1) or the count minus one so the last frame lands on 1.0, e.g. Frac(15, 15) = 1.0 for
// the 16-frame Appear2.
double Frac(int f, int n) {
    return double(f) / n;
}

// The whole figure spinning about the frame's centre (flung by a bomb).
void Tumble(cairo_t* cr, const FigureKind& k, int f, int n) {
    // Rotates about (32, 32) and moves back by (-32, -30), so the figure turns about a point 2 px
    // above where it is drawn; with n = 8 each frame adds 45 degrees and frame 0 is upright.
    SavedState s(cr);
    cairo_translate(cr, 32.0, 32.0);
    cairo_rotate(cr, 2.0 * kPi * f / n);
    cairo_translate(cr, -32.0, -30.0);
    DrawFigure(cr, k, TumblePose(Frac(f, n)));
}

// Keys written the same way for regular and stone creatures; only the speed and the collision
// height differ.
void CommonKeys(IniWriter& ini, double runSpeed, int collideHeight) {
    ini.Int("Height", 20);
    ini.Int("CollideRect_Width", 24);
    ini.Int("CollideRect_Height", collideHeight);
    ini.Real("vx_run_ground", runSpeed);
}

// A regular monster is touched over its body's height.
constexpr int kRegularCollideHeight = 34;
// A stone creature's box reaches above the top of its cell (it is as tall as its figure),
// so it holds the point at the top of a decoy standing in the cell (a decoy is 40 px
// tall): walking into a decoy ends it.
constexpr int kStoneCollideHeight = 42;

// Writes the section keys before any animation, since each add call appends that strip's animation
// to the INI in the order the strips are added.
void AddRegular(ArtSet& set, const RegularMonster& m) {
    auto kind = MakeFigureKind(m.creature);
    const FigureKind& k = *kind;
    const WorldPalette& wp = PaletteOfWorld(m.world);
    const std::string dir = std::string("Data/game/monsters/") + m.folder + "/";
    const std::string sheet = std::string("monster_") + m.folder;
    IniWriter ini;
    ini.Comment(std::string("The regular monster of world ") + std::to_string(m.world) + ".");
    ini.Comment("Speeds in pixels per tick (85 ticks a second). Frames are 64 x 64, drawn");
    ini.Comment("centred on (posx, posy), posy being Height pixels above the feet (row 52).");
    ini.Section(m.section);
    CommonKeys(ini, m.runSpeed, kRegularCollideHeight);
    ini.Real("vy_climbup", 0.9);
    ini.Real("vy_climbdown", 1.1);
    ini.Real("vy_startfall", 1.0);
    ini.Real("vy_fall", 0.12);
    ini.Real("vy_maxfall", 5.0);
    ini.Real("jump_speed", 1.3);
    ini.Real("jump_frame", 4.0);

    // Standing figures drop so their soles touch the frame's bottom; Death stays centred.
    auto add = [&](const char* prefix, AnimationSpec anim, const ArtSet::FrameDraw& draw) {
        // Death is told apart by its prefix alone, so it stays centred for Tumble's rotation about
        // the frame's middle.
        bool drop = std::string(prefix) != "Death";
        // Captures draw and drop by value.
        ArtSet::FrameDraw placed = [draw, drop](cairo_t* cr, int f) {
            if (drop) {
                cairo_translate(cr, 0, kFigureDrop);
            }
            draw(cr, f);
        };
        ini.Animation(set.AddStrip(sheet, dir + prefix + ".dds", anim, PictureFormat::DdsArgb,
                                   placed, drop ? kFeetGuide : std::vector<int>{}, kCentreGuide));
    };
    // A cell is 40 px, so crossing one takes 40 / runSpeed ticks and the 8 frames are spread over
    // that: troll 8 / 40 = 0.2, mummy 8 / (40 / 1.15) = 0.23.
    double cycle = 8.0 / (40.0 / m.runSpeed);  // one stride cycle per cell

    add("Appear2", Anim("Appear2", 16, 4, 64, 64, 0.25), [&](cairo_t* cr, int f) {
        double t = Frac(f, 15);
        // The portal opens by t = 0.3, holds until 0.75 and closes by the last frame.
        double strength = Keys(t, {{0.0, 0.0}, {0.3, 1.0}, {0.75, 1.0}, {1.0, 0.0}});
        Portal(cr, kCentreX, kFeetY, 18.0, strength, t * 1.5, wp.glow);
        Sparkles(cr, kCentreX, kFeetY - 14.0, 14.0, t * 2.0, 6, 17, Lighten(wp.glow, 0.5));
    });
    add("Appear", Anim("Appear", 12, 4, 64, 64, 0.2), [&](cairo_t* cr, int f) {
        // Rises out of the floor through the portal.
        double t = Frac(f, 11);
        double rise = Keys(t, {{0.0, 0.0}, {0.85, 1.0}});
        SavedState s(cr);
        // Clips to everything above the floor line so the part of the body still below the floor
        // stays hidden.
        cairo_rectangle(cr, 0, 0, 64, kFeetY + 1.0);
        cairo_clip(cr);
        // Starts 46 px low and reaches its standing place once rise hits 1 at t = 0.85; the hands
        // begin 10 px higher and come down as it climbs out.
        cairo_translate(cr, 0, (1.0 - rise) * 46.0);
        Pose p = StandPose(0.0, false);
        p.handFront = {40.0, 26.0 + 10.0 * rise};
        p.handBack = {23.0, 27.0 + 10.0 * rise};
        p.face = t < 0.9 ? Face::Angry : Face::Normal;
        DrawFigure(cr, k, p);
    });
    add("Run", Anim("Run", 8, 4, 64, 64, cycle), [&](cairo_t* cr, int f) {
        GroundShadow(cr, kCentreX, kFeetY, 10, 2);
        Pose p = RunPose(Frac(f, 8));
        p.face = Face::Angry;
        DrawFigure(cr, k, p);
    });
    add("Stand_Ground", Anim("Stand_Ground", 8, 4, 64, 64, 0.1), [&](cairo_t* cr, int f) {
        GroundShadow(cr, kCentreX, kFeetY, 10, 2);
        Pose p = StandPose(Frac(f, 8), f == 6);
        // Looks one way for frames 0 to 3 and the other for frames 4 to 7.
        p.look = (f / 4) % 2 == 0 ? 1.0 : 0.2;
        DrawFigure(cr, k, p);
    });
    add("Stand_Ladder", Anim("Stand_Ladder", 4, 4, 64, 64, 0.06),
        [&](cairo_t* cr, int f) { DrawFigure(cr, k, LadderStandPose(Frac(f, 4))); });
    add("Stand_HBar", Anim("Stand_HBar", 8, 4, 64, 64, 0.1),
        [&](cairo_t* cr, int f) { DrawFigure(cr, k, HangPose(Frac(f, 8))); });
    add("Fall", Anim("Fall", 4, 4, 64, 64, 0.25),
        [&](cairo_t* cr, int f) { DrawFigure(cr, k, FallPose(Frac(f, 4))); });
    add("ClimbSide", Anim("ClimbSide", 8, 4, 64, 64, cycle),
        [&](cairo_t* cr, int f) { DrawFigure(cr, k, ClimbSidePose(Frac(f, 8))); });
    add("ClimbUp", Anim("ClimbUp", 8, 4, 64, 64, 0.2),
        [&](cairo_t* cr, int f) { DrawFigure(cr, k, ClimbPose(Frac(f, 8))); });
    // Plays the climb backwards: frame 0 uses t = 1.0, frame 7 uses t = 0.125.
    add("ClimbDown", Anim("ClimbDown", 8, 4, 64, 64, 0.24),
        [&](cairo_t* cr, int f) { DrawFigure(cr, k, ClimbPose(Frac(8 - f, 8))); });
    add("Scramble", Anim("Scramble", 8, 4, 64, 64, cycle), [&](cairo_t* cr, int f) {
        Pose p = ScramblePose(Frac(f, 8));
        p.face = Face::Angry;
        DrawFigure(cr, k, p);
    });
    add("Jump", Anim("Jump", 12, 4, 64, 64, 0.25),
        [&](cairo_t* cr, int f) { DrawFigure(cr, k, JumpOutPose(Frac(f, 11))); });
    add("Teleport", Anim("Teleport", 16, 4, 64, 64, 0.3), [&](cairo_t* cr, int f) {
        // Frame 0: standing; frame 15: gone (played backwards to come out).
        double t = Frac(f, 15);
        // Gone by t = 0.75; the next two values squeeze it to a tenth of its width and stretch it
        // to 1.3 times its height by t = 0.7.
        double fade = Keys(t, {{0.0, 1.0}, {0.75, 0.0}});
        // The glow's radius and alpha follow sin(t * pi), so they are zero at both ends and
        // largest at the middle frame.
        Glow(cr, kCentreX, 32.0, 8.0 + 20.0 * std::sin(t * kPi),
             WithAlpha(wp.glow, 0.6 * std::sin(t * kPi)));
        DrawFigureFaded(cr, k, StandPose(0.0, false), fade, Keys(t, {{0.0, 1.0}, {0.7, 0.1}}),
                        Keys(t, {{0.0, 1.0}, {0.7, 1.3}}));
        // Skips only frame 0 (frame 1 already has t of about 0.067), so the standing first frame
        // is clean.
        if (t > 0.05) {
            Sparkles(cr, kCentreX, 30.0, 6.0 + 14.0 * t, t * 2.5, 8, 23, Lighten(wp.glow, 0.4));
        }
    });
    add("Death", Anim("Death", 8, 4, 64, 64, 0.3),
        [&](cairo_t* cr, int f) { Tumble(cr, k, f, 8); });
    add("Trapped", Anim("Trapped", 8, 4, 64, 64, 0.2), [&](cairo_t* cr, int f) {
        Pose p = StrugglePose(Frac(f, 8));
        DrawFigure(cr, k, p);
        DrawTrapJaws(cr, 35.0, kFeetY + 1.0, 0.15, 0.9);
    });
    set.AddIni(std::string(kConfigFolder) + m.file, ini);
    // The portal of Appear2 is light itself and needs no rim.
    set.AddRims(dir, RimOfWorld(m.world), {"Appear2.dds"});
}

struct StoneCreature {
    Creature creature;
    const char* file;
    const char* section;
    const char* folder;
    double runSpeed;
};

// Stone creatures get only Run, Turn and Death, with no climbing or falling keys in their section.
void AddStone(ArtSet& set, const StoneCreature& m) {
    auto kind = MakeFigureKind(m.creature);
    const FigureKind& k = *kind;
    bool ghost = m.creature == Creature::Ghost;
    const std::string dir = std::string("Data/game/monsters/") + m.folder + "/";
    const std::string sheet = std::string("monster_") + m.folder;
    IniWriter ini;
    ini.Comment(ghost ? "The ghost: paces its floor and turns to face the hero behind it."
                      : "The armoured knight: a statue that paces its floor, back and forth.");
    ini.Comment("Frames are 64 x 64 like the other creatures; Turn goes from facing right");
    ini.Comment("(frame 0) to facing left (last frame).");
    ini.Section(m.section);
    CommonKeys(ini, m.runSpeed, kStoneCollideHeight);

    // One pose function for Run and Turn: the ghost is built from a default Pose, its hip, hands
    // and mouth swaying on one sine phase, while the knight is a running pose holding a sword.
    auto pose = [&](double t) {
        if (ghost) {
            Pose p;
            double a = t * 2.0 * kPi;
            // The hip bobs between 36.5 and 39.5 over the cycle.
            p.hip = {kCentreX, 40.0 - 2.0 - 1.5 * std::sin(a)};
            p.lean = 0.12;
            p.handFront = {kCentreX + 11.0, 37.0 + 2.0 * std::sin(a + 1.0)};
            p.handBack = {kCentreX + 7.0, 39.0 + 2.0 * std::sin(a + 2.0)};
            p.footFront = {kCentreX + 4.0 * std::sin(a), kFeetY};  // drives the hem
            p.mouthOpen = 0.4 + 0.3 * std::sin(a);
            return p;
        }
        Pose p = RunPose(t);
        p.lean = 0.06;
        p.held = Held::Sword;
        p.heldAngle = 0.5;
        p.handFront = {kCentreX + 7.0, 38.0};
        p.face = Face::Angry;
        return p;
    };
    // Standing figures drop so their soles touch the frame's bottom; Death stays centred.
    auto add = [&](const char* prefix, AnimationSpec anim, const ArtSet::FrameDraw& draw) {
        bool drop = std::string(prefix) != "Death";
        ArtSet::FrameDraw placed = [draw, drop](cairo_t* cr, int f) {
            if (drop) {
                cairo_translate(cr, 0, kFigureDrop);
            }
            draw(cr, f);
        };
        ini.Animation(set.AddStrip(sheet, dir + prefix + ".dds", anim, PictureFormat::DdsArgb,
                                   placed, drop ? kFeetGuide : std::vector<int>{}, kCentreGuide));
    };
    // Same stride rule as the regular monsters: the knight at 0.8 gives 8 / 50 = 0.16.
    add("Run", Anim("Run", 8, 4, 64, 64, 8.0 / (40.0 / m.runSpeed)), [&](cairo_t* cr, int f) {
        GroundShadow(cr, kCentreX, kFeetY, 10, 2, ghost ? 0.18 : 0.3);
        Pose p = pose(Frac(f, 8));
        if (ghost) {
            DrawFigureFaded(cr, k, p, 0.88);
        } else {
            DrawFigure(cr, k, p);
        }
    });
    add("Turn", Anim("Turn", 8, 4, 64, 64, 0.25), [&](cairo_t* cr, int f) {
        double t = Frac(f, 7);
        // Runs from 1 at frame 0 to -1 at frame 7, the negative half being the mirrored,
        // left-facing figure.
        double sx = std::cos(t * kPi);
        Pose p = pose(0.0);
        GroundShadow(cr, kCentreX, kFeetY, 10, 2, ghost ? 0.18 : 0.3);
        // Frames 3 and 4 (|cos| about 0.22) show the back view with the limbs spread evenly and
        // nothing held, in place of a nearly flat figure.
        if (std::abs(sx) < 0.5) {
            p.back = true;
            p.handFront = {kCentreX + 9.0, 38.0};
            p.handBack = {kCentreX - 9.0, 38.0};
            p.footFront = {kCentreX + 4.0, kFeetY};
            p.footBack = {kCentreX - 4.0, kFeetY};
            p.held = Held::None;
            DrawFigureFaded(cr, k, p, ghost ? 0.88 : 1.0, 1.0, 1.0);
        } else {
            // Keeps the side while stopping the figure from getting thinner than 0.65: frame 1
            // keeps 0.90, frame 2's 0.62 becomes 0.65 and frame 5's -0.62 becomes -0.65.
            double s = (sx < 0 ? -1.0 : 1.0) * std::max(std::abs(sx), 0.65);
            DrawFigureFaded(cr, k, p, ghost ? 0.88 : 1.0, s, 1.0);
        }
    });
    add("Death", Anim("Death", 8, 4, 64, 64, 0.3), [&](cairo_t* cr, int f) {
        if (ghost) {
            // The ghost bursts into wisps rather than tumbling like a body.
            double t = Frac(f, 7);
            // Over the 8 frames the ghost fades to nothing while widening to 1.5 times and
            // flattening to 0.7 of its height.
            DrawFigureFaded(cr, k, pose(0.0), 1.0 - t, 1.0 + 0.5 * t, 1.0 - 0.3 * t);
            Sparkles(cr, kCentreX, 30.0, 8.0 + 18.0 * t, t, 8, 31, Rgb(0xDDEBFF));
        } else {
            Tumble(cr, k, f, 8);
        }
    });
    set.AddIni(std::string(kConfigFolder) + m.file, ini);
    // Stone creatures walk the halls and the tombs: a neutral light rim suits both.
    set.AddRims(dir, kNeutralRim);
}

}  // namespace

// Regular monsters in world order, then the two stone creatures, then the death settings shared by
// all of them.
void AddMonsters(ArtSet& set) {
    for (const RegularMonster& m : kRegular) {
        AddRegular(set, m);
    }
    AddStone(set, {Creature::Knight, "Monster_Stoneman.ini", "STONEMAN", "stoneman", 0.8});
    AddStone(set, {Creature::Ghost, "Monster_Stoneman2.ini", "Stoneman2", "stoneman2", 1.0});

    // A separate file with its own section and its own fall speeds for the flung monster.
    IniWriter death;
    death.Comment("A monster flung by a bomb: its Death animation falls out of view.");
    death.Section("MONSTERDEATH");
    death.Real("vy_fall", 0.16);
    death.Real("vy_maxfall", 9.0);
    set.AddIni(std::string(kConfigFolder) + "Monster_Death.ini", death);
}

}  // namespace gemrake::art::objects
