// The comic strips shown between levels: Pellow's story in painted pages. The village's
// lantern gems are stolen by the trolls; Pellow follows the trail through the forest,
// the stone halls and the desert tombs, and brings every gem home. Each page is one
// scene with a caption, drawn with the same figures as the game's own strips.
//
// Which level numbers show which pages is "Data\Config\Comics.ini", written by the build
// from data/comics/ with the level numbers of the packs.

#include <cmath>
#include <string>
#include <vector>

#include "artkit/draw.h"
#include "artkit/random.h"
#include "object_art/families.h"
#include "object_art/figure.h"
#include "object_art/kinds.h"
#include "object_art/poses.h"
#include "object_art/props.h"

namespace gemrake::art::objects {

namespace {

// Used by StoneArch's half circle and the tomb carvings' ray angles.
constexpr double kPi = 3.14159265358979323846;
constexpr int kPageW = 760, kPageH = 480;
// Scene rows are placed from this: most scenes draw their ground at kGroundY - 20, - 10 or
// kGroundY and set the figures' feet a few tens of rows below it.
constexpr double kGroundY = 380;  // where the figures stand on most pages
// The scenes are drawn this much higher than they are laid out, so the figures' feet stay
// clear of a two-line caption; the ground reaches down past the page's bottom to match.
constexpr double kLift = 26;
// AddComics shifts every scene up by kLift, so scene row 506 lands on page row 480; Hills and
// Ground fill down to here, and every scene draws Ground, so the page's foot is covered.
constexpr double kSceneBottom = kPageH + kLift;

const Color kInk = Rgb(0x1E1526);
const Color kCaptionPaper = Rgb(0xFFF4D6);
const Color kLanternGlow = Rgb(0xFFE27A);
// Six colours; each use indexes them with a constant below 6 or modulo 6.
const Color kGemColours[] = {Rgb(0x40D8F0), Rgb(0xFF5A7A), Rgb(0x7CE85A),
                             Rgb(0xFFD84A), Rgb(0xB57CFF), Rgb(0xFF9E3D)};

// A vertical gradient over scene rows 0 to kPageH, which under the lift are page rows -26 to 454;
// the strip below is left to Ground. The pattern can be released after the fill because cairo
// keeps its own reference to a source.
void Sky(cairo_t* cr, const Color& top, const Color& bottom) {
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, kPageW, kPageH);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kPageH);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// maxY bounds the rows so the stars stay in the upper sky: 160 rows in VillageLit, 260 in
// LanternsAgain; the seed fixes the sequence of positions, sizes and strengths.
void Stars(cairo_t* cr, int count, uint64_t seed, double maxY) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        double x = rng.Uniform(0, kPageW), y = rng.Uniform(0, maxY);
        Twinkle(cr, x, y, rng.Uniform(1.5, 4.0), WithAlpha(Rgb(0xFFF6D0), rng.Uniform(0.5, 1.0)));
    }
}

// A row of rounded hills along `y`, as a silhouette down to the bottom of the page.
void Hills(cairo_t* cr, double y, double height, const Color& colour, uint64_t seed) {
    // Seven curves 120 wide start at x 0, 120 ... 720, the last ending at 840 past the page edge,
    // so the line to (kPageW, kSceneBottom) closes the shape off the page. Both control points of
    // a hump share a peak 0.3 to 1.0 height above y, and its end dips 0 to 0.3 height: y 300 with
    // height 80 puts the peaks between rows 220 and 276.
    Rng rng(seed);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, kSceneBottom);
    cairo_line_to(cr, 0, y);
    for (double x = 0; x < kPageW; x += 120) {
        double peak = y - rng.Uniform(0.3, 1.0) * height;
        cairo_curve_to(cr, x + 30, peak, x + 90, peak, x + 120, y - rng.Uniform(0, 0.3) * height);
    }
    cairo_line_to(cr, kPageW, kSceneBottom);
    cairo_close_path(cr);
    FillFlat(cr, colour);
}

void Ground(cairo_t* cr, double y, const Color& top, const Color& bottom) {
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, y, kPageW, kSceneBottom - y);
    // The transparent, zero-width outline leaves the ink line along the top edge as the ground's
    // only border.
    FillShaded(cr, top, bottom, y, kSceneBottom, WithAlpha(kInk, 0.0), 0.0);
    Line(cr, {0, y}, {double(kPageW), y}, 3, kInk);
}

void Tree(cairo_t* cr, double x, double groundY, double h, const Color& leaves) {
    cairo_new_path(cr);
    // The trunk is 0.12 h wide and 0.45 h tall; three leaf triangles follow, each 0.09 h narrower
    // and 0.22 h higher, bottom first so the upper ones overlap. With h 230 the top apex is at
    // groundY - 0.89 h, about 205 rows up.
    cairo_rectangle(cr, x - h * 0.06, groundY - h * 0.45, h * 0.12, h * 0.45);
    FillOutlined(cr, Rgb(0x6B4226), kInk, 2.5);
    for (int i = 0; i < 3; ++i) {
        double w = h * (0.42 - i * 0.09), top = groundY - h * (0.35 + i * 0.22);
        cairo_new_path(cr);
        PathPolygon(cr, {{x - w, top + h * 0.28}, {x, top - h * 0.1}, {x + w, top + h * 0.28}});
        FillShaded(cr, Lighten(leaves, 0.15), Darken(leaves, 0.2), top - h * 0.1, top + h * 0.28,
                   kInk, 2.5);
    }
}

void House(cairo_t* cr, double x, double groundY, double w, bool lit) {
    // The walls are 0.7 w tall and the roof overhangs 0.12 w past each wall and rises 0.5 w: for w
    // 110 that is 77 rows of wall and a 55-row roof.
    double h = w * 0.7;
    cairo_new_path(cr);
    cairo_rectangle(cr, x - w / 2, groundY - h, w, h);
    FillShaded(cr, Rgb(0xE8C99A), Rgb(0xB8925E), groundY - h, groundY, kInk, 3);
    cairo_new_path(cr);
    PathPolygon(
        cr, {{x - w * 0.62, groundY - h}, {x, groundY - h - w * 0.5}, {x + w * 0.62, groundY - h}});
    FillShaded(cr, Rgb(0xC8503C), Rgb(0x8A2E26), groundY - h - w * 0.5, groundY - h, kInk, 3);
    Color window = lit ? kLanternGlow : Rgb(0x2B2F4A);
    // The glow goes down before the window so the window's outline stays on top of it.
    if (lit) {
        Glow(cr, x - w * 0.2, groundY - h * 0.55, w * 0.3, WithAlpha(kLanternGlow, 0.35));
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, x - w * 0.3, groundY - h * 0.7, w * 0.2, w * 0.2);
    FillOutlined(cr, window, kInk, 2);
    cairo_new_path(cr);
    cairo_rectangle(cr, x + w * 0.08, groundY - h * 0.6, w * 0.22, h * 0.6);
    FillOutlined(cr, Rgb(0x7A4A2A), kInk, 2);
}

// A faceted gem centred on (x, y).
void Gem(cairo_t* cr, double x, double y, double r, const Color& c) {
    cairo_new_path(cr);
    // Five points: a flat top 0.55 r either side, shoulders r across, and the point r below the
    // centre. The outline is 0.15 r but never under 1.2, so size-8 gems keep 1.2 and the size-16
    // gem gets 2.4.
    PathPolygon(cr, {{x - r, y - r * 0.3},
                     {x - r * 0.55, y - r * 0.8},
                     {x + r * 0.55, y - r * 0.8},
                     {x + r, y - r * 0.3},
                     {x, y + r}});
    FillShaded(cr, Lighten(c, 0.35), Darken(c, 0.25), y - r, y + r, kInk, std::max(1.2, r * 0.15));
    // The girdle line joins the two widest points.
    Line(cr, {x - r, y - r * 0.3}, {x + r, y - r * 0.3}, std::max(0.8, r * 0.08),
         WithAlpha(kInk, 0.6));
    Shine(cr, x - r * 0.35, y - r * 0.5, r * 0.22, r * 0.14, 0.85);
}

// The village's lantern post: a tall post with a beam and three lanterns, each holding
// a gem when `lit`.
void LanternPost(cairo_t* cr, double x, double groundY, double scale, bool lit) {
    // Everything scales from a 230-row post: the beam is 190 wide, and lanterns hang at x - 80, x
    // and x + 80, centred 70 below the top; at scale 0.8 the post is 184 rows tall.
    double top = groundY - 230 * scale;
    cairo_new_path(cr);
    cairo_rectangle(cr, x - 7 * scale, top, 14 * scale, groundY - top);
    FillShaded(cr, Rgb(0x9A6A3C), Rgb(0x5E3A1E), top, groundY, kInk, 3);
    cairo_new_path(cr);
    cairo_rectangle(cr, x - 95 * scale, top + 10 * scale, 190 * scale, 12 * scale);
    FillOutlined(cr, Rgb(0x8A5A30), kInk, 3);
    for (int i = 0; i < 3; ++i) {
        double lx = x + (i - 1) * 80 * scale, ly = top + 70 * scale;
        Line(cr, {lx, top + 22 * scale}, {lx, ly - 22 * scale}, 2.5, kInk);
        if (lit) {
            Glow(cr, lx, ly, 70 * scale, WithAlpha(kLanternGlow, 0.55));
        }
        cairo_new_path(cr);
        PathRoundedRect(cr, lx - 16 * scale, ly - 22 * scale, 32 * scale, 44 * scale, 6 * scale);
        FillOutlined(cr, lit ? WithAlpha(Rgb(0xFFF2B0), 0.9) : WithAlpha(Rgb(0x3A3A50), 0.9), kInk,
                     3);
        if (lit) {
            // Lit lanterns hold one gem each, in the first three colours.
            Gem(cr, lx, ly, 11 * scale, kGemColours[i]);
        }
    }
}

// The sack of gems (a bulging bag with gems peeking out of its neck).
void Sack(cairo_t* cr, double x, double y, double r, bool gems) {
    cairo_new_path(cr);
    PathEllipse(cr, x, y, r, r * 0.85);
    FillShaded(cr, Rgb(0xD9B27A), Rgb(0x9A7444), y - r, y + r, kInk, 3);
    if (gems) {
        // Four gems step 0.3 r across the neck from x - 0.45 r, alternate ones 0.15 r higher, in
        // colours 2 to 5.
        for (int i = 0; i < 4; ++i) {
            Gem(cr, x - r * 0.45 + i * r * 0.3, y - r * 0.8 - (i % 2) * r * 0.15, r * 0.22,
                kGemColours[(i + 2) % 6]);
        }
    }
    // The tie goes on last, crossing the gems' lower points at 0.6 r above the centre.
    Line(cr, {x - r * 0.5, y - r * 0.6}, {x + r * 0.5, y - r * 0.6}, 3, kInk);
}

// One of the game's figures standing with its feet at (x, feetY), `scale` times the size
// of its 64-pixel frame, facing right (or left).
void Figure(cairo_t* cr, Creature creature, const Pose& pose, double x, double feetY, double scale,
            bool facingLeft = false) {
    // A new figure kind is made on each call.
    std::unique_ptr<FigureKind> kind = MakeFigureKind(creature);
    SavedState saved(cr);
    // Together the three steps map the frame's feet point (kCentreX, kFeetY) onto (x, feetY):
    // cairo applies the last-set transform first, so the frame is shifted to put that point at the
    // origin, scaled (a negative x scale mirrors it to face left), then moved to the target.
    cairo_translate(cr, x, feetY);
    cairo_scale(cr, facingLeft ? -scale : scale, scale);
    cairo_translate(cr, -kCentreX, -kFeetY);
    DrawFigure(cr, *kind, pose);
}

Pose Cheering() {
    // StandPose with a happy, open mouth and both hands set near frame row 22; LanternsAgain uses
    // it.
    Pose p = StandPose(0.25, false);
    p.face = Face::Happy;
    p.handFront = {40.0, 22.0};
    p.handBack = {24.0, 22.0};
    p.mouthOpen = 0.6;
    return p;
}

Pose Carrying() {
    // A leaning run pose with both hands brought close together, which Homecoming pairs with the
    // sack drawn above the hero.
    Pose p = RunPose(0.15);
    p.lean = 0.08;
    p.handFront = {34.0, 28.0};
    p.handBack = {30.0, 29.0};
    p.face = Face::Happy;
    return p;
}

void Caption(cairo_t* cr, const std::vector<std::string>& lines) {
    // On the page itself, not lifted with the scene.
    SavedState saved(cr);
    // Resetting the matrix undoes the kLift shift, so the caption is laid out on page rows.
    cairo_identity_matrix(cr);
    // Each line takes 26 rows plus 22 of padding: two lines make a box 74 tall whose top is 480 -
    // 74 - 14 = 392, with baselines at 423 and 449.
    const double h = 26.0 * lines.size() + 22;
    const double y = kPageH - h - 14;
    cairo_new_path(cr);
    // The shadow is the same box moved 4 right and 4 down, filled first so the paper covers most
    // of it.
    PathRoundedRect(cr, 18, y + 4, kPageW - 36, h, 10);
    FillFlat(cr, WithAlpha(Rgb(0x000000), 0.35));
    cairo_new_path(cr);
    PathRoundedRect(cr, 14, y, kPageW - 36, h, 10);
    FillOutlined(cr, kCaptionPaper, kInk, 3);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 21);
    SetColor(cr, Rgb(0x3A2418));
    for (size_t i = 0; i < lines.size(); ++i) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, lines[i].c_str(), &e);
        // Subtracting x_bearing centres the drawn glyphs rather than the pen origin, on x 369.
        cairo_move_to(cr, (kPageW - 22) / 2.0 - e.width / 2 - e.x_bearing, y + 31 + 26.0 * i);
        cairo_show_text(cr, lines[i].c_str());
    }
    // Clears the current point left by the last move_to.
    cairo_new_path(cr);
}

// The page's frame: a dark border like a comic panel's.
void Border(cairo_t* cr) {
    cairo_new_path(cr);
    // A 6-wide stroke on a rectangle inset by 3 covers the outer 6 pixels on every side, right to
    // the page edge.
    cairo_rectangle(cr, 3, 3, kPageW - 6, kPageH - 6);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

// ---------------------------------------------------------------- the scenes

void VillageLit(cairo_t* cr) {
    Sky(cr, Rgb(0x1E2A5E), Rgb(0xF0955A));
    Stars(cr, 25, 11, 160);
    Hills(cr, 300, 80, Rgb(0x3E4A78), 3);
    Ground(cr, kGroundY - 20, Rgb(0x4E8A3A), Rgb(0x2E5A24));
    House(cr, 120, kGroundY - 10, 110, true);
    House(cr, 630, kGroundY - 10, 120, true);
    LanternPost(cr, 380, kGroundY, 1.0, true);
    // Scaled 2.6 and mirrored, the hero faces the lantern post at x 380.
    Figure(cr, Creature::Hero, StandPose(0.2, false), 520, kGroundY + 20, 2.6, true);
    Caption(cr, {"Every night the lantern gems light up Pellow's village."});
}

void VillageRobbed(cairo_t* cr) {
    Sky(cr, Rgb(0x0B1030), Rgb(0x26305A));
    Stars(cr, 45, 12, 220);
    cairo_new_path(cr);
    PathCircle(cr, 110, 80, 34);
    FillOutlined(cr, Rgb(0xF4F0D8), kInk, 3);
    Hills(cr, 300, 70, Rgb(0x1C2244), 4);
    Ground(cr, kGroundY - 20, Rgb(0x2A4A3A), Rgb(0x16281E));
    House(cr, 90, kGroundY - 10, 100, false);
    LanternPost(cr, 250, kGroundY, 0.9, false);
    for (double x : {600.0, 660.0, 720.0, 770.0}) {
        Tree(cr, x, kGroundY, 230, Rgb(0x1F4A2C));
    }
    Figure(cr, Creature::Troll, RunPose(0.3), 420, kGroundY + 25, 3.0);
    // Drawn after the first troll so it lies over it, 35 right of its feet.
    Sack(cr, 455, kGroundY - 150, 34, true);
    Figure(cr, Creature::Troll, RunPose(0.75), 530, kGroundY + 25, 2.7);
    // A dropped gem left behind the running trolls.
    Gem(cr, 360, kGroundY + 5, 9, kGemColours[1]);
    Caption(cr, {"But one dark night the trolls crept in", "and carried every gem away!"});
}

void SettingOff(cairo_t* cr) {
    Sky(cr, Rgb(0x7EC8F2), Rgb(0xFFF0C0));
    Glow(cr, 120, 120, 110, WithAlpha(Rgb(0xFFF2A0), 0.8));
    Hills(cr, 300, 60, Rgb(0x8CC0A0), 5);
    Ground(cr, kGroundY - 20, Rgb(0x6CB84A), Rgb(0x3E7A2E));
    for (double x : {470.0, 540.0, 610.0, 680.0, 750.0}) {
        // The int(x) % 3 term staggers the bases: the trees at 470 and 680 sit 12 lower, 610 sits
        // 6 lower, 540 and 750 not at all.
        Tree(cr, x, kGroundY - 5 + (int(x) % 3) * 6, 250, Rgb(0x2E7A3C));
    }
    for (int i = 0; i < 4; ++i) {
        Gem(cr, 330 + i * 45, kGroundY + 10 - (i % 2) * 6, 8, kGemColours[(i + 3) % 6]);
    }
    Pose p = StandPose(0.1, false);
    p.held = Held::Pick;
    p.heldAngle = 0.3;
    p.handFront = {38.0, 34.0};
    p.face = Face::Angry;
    Figure(cr, Creature::Hero, p, 220, kGroundY + 25, 3.6);
    Caption(cr, {"Pellow took up his pick:", "\"I will bring back every last gem!\""});
}

void StoneArch(cairo_t* cr, double x, double top, double w, double bottom) {
    // Builds the outline only; the caller fills it. The sides rise to top + w/2, where a half
    // circle of radius w/2 joins them, so the crown is at top: HallsGate's (520, 150, 170) spans x
    // 435 to 605 with the arc centred on row 235.
    cairo_new_path(cr);
    cairo_move_to(cr, x - w / 2, bottom);
    cairo_line_to(cr, x - w / 2, top + w / 2);
    cairo_arc(cr, x, top + w / 2, w / 2, kPi, 2 * kPi);
    cairo_line_to(cr, x + w / 2, bottom);
    cairo_close_path(cr);
}

void Torch(cairo_t* cr, double x, double y) {
    // The glow goes first so the handle, hanging 26 below y, and the flame, rising 30 above it,
    // are drawn over it.
    Glow(cr, x, y - 12, 60, WithAlpha(Rgb(0xFFB040), 0.5));
    cairo_new_path(cr);
    cairo_rectangle(cr, x - 4, y, 8, 26);
    FillOutlined(cr, Rgb(0x6A4A2A), kInk, 2);
    cairo_new_path(cr);
    PathPolygon(cr, {{x - 9, y}, {x, y - 30}, {x + 9, y}});
    FillShaded(cr, Rgb(0xFFF0A0), Rgb(0xFF7A20), y - 30, y, kInk, 2);
}

void StoneWall(cairo_t* cr, const Color& stone) {
    // A darker gradient of the stone shows through the 4-pixel joints between the 86 x 32 blocks.
    Sky(cr, Darken(stone, 0.35), Darken(stone, 0.6));
    for (int row = 0; row < 12; ++row) {
        for (int col = -1; col < 10; ++col) {
            // Odd rows shift half a block; columns -1 to 9 reach past both page edges, and 12 rows
            // of 36 reach row 430.
            double x = col * 90 + (row % 2) * 45, y = row * 36;
            cairo_new_path(cr);
            PathRoundedRect(cr, x + 2, y + 2, 86, 32, 4);
            FillShaded(cr, Lighten(stone, 0.05), Darken(stone, 0.15), y, y + 34,
                       WithAlpha(kInk, 0.7), 1.5);
        }
    }
}

void HallsGate(cairo_t* cr) {
    Sky(cr, Rgb(0x5A7AA8), Rgb(0xC8D8E8));
    Hills(cr, 330, 50, Rgb(0x6A8A78), 6);
    Ground(cr, kGroundY - 10, Rgb(0x5E9A48), Rgb(0x35602A));
    // The halls' front: a wall of blocks with a great dark arch.
    cairo_new_path(cr);
    // The wall runs from row 60 to kGroundY + 10, 20 rows past this scene's ground line, and is
    // drawn over the ground.
    cairo_rectangle(cr, 280, 60, 480, kGroundY - 50);
    FillShaded(cr, Rgb(0x9AA4B4), Rgb(0x5E6878), 60, kGroundY, kInk, 3);
    for (int row = 0; row < 9; ++row) {
        Line(cr, {280, 60 + row * 36.0}, {760, 60 + row * 36.0}, 1.5, WithAlpha(kInk, 0.5));
    }
    StoneArch(cr, 520, 150, 170, kGroundY - 10);
    // A heavier 4-wide outline sets the dark opening off from the wall.
    FillShaded(cr, Rgb(0x14121E), Rgb(0x2A2438), 150, kGroundY, kInk, 4);
    Torch(cr, 400, 200);
    Torch(cr, 640, 200);
    // Five gems from x 250 to 470, alternate ones 5 rows higher, in colours 0 to 4.
    for (int i = 0; i < 5; ++i) {
        Gem(cr, 250 + i * 55, kGroundY + 12 - (i % 2) * 5, 8, kGemColours[i % 6]);
    }
    Figure(cr, Creature::Hero, StandPose(0.4, false), 130, kGroundY + 30, 3.0);
    Caption(cr, {"The trail of gems left the woods", "and led into the old stone halls."});
}

void HallsGuards(cairo_t* cr) {
    StoneWall(cr, Rgb(0x7A8496));
    Ground(cr, kGroundY, Rgb(0x5A6070), Rgb(0x30343E));
    // Two pillars 60 wide, centred on x 90 and 670, from row 20 down to the ground line.
    for (double x : {90.0, 670.0}) {
        cairo_new_path(cr);
        cairo_rectangle(cr, x - 30, 20, 60, kGroundY - 20);
        FillShaded(cr, Rgb(0xB8C0CC), Rgb(0x6A7080), 20, kGroundY, kInk, 3);
    }
    Torch(cr, 250, 120);
    Torch(cr, 510, 120);
    Figure(cr, Creature::Knight, RunPose(0.4), 270, kGroundY + 25, 3.6);
    Pose c = StandPose(0.6, false);
    c.handFront = {40.0, 30.0};
    // Mirrored, the cyclops faces the knight at x 270, with the gem floating between and above
    // them.
    Figure(cr, Creature::Cyclops, c, 500, kGroundY + 25, 3.6, true);
    Gem(cr, 460, kGroundY - 100, 16, kGemColours[0]);
    Caption(cr, {"Stone knights walk these halls, and the",
                 "one-eyed guards keep every gem they find."});
}

void Dunes(cairo_t* cr) {
    Sky(cr, Rgb(0xF08A4A), Rgb(0xFFE2A0));
    // The glow and the sun's disc share the centre (600, 210); the two hill rows follow, far row
    // first.
    Glow(cr, 600, 210, 140, WithAlpha(Rgb(0xFFF4C0), 0.9));
    cairo_new_path(cr);
    PathCircle(cr, 600, 210, 46);
    FillFlat(cr, Rgb(0xFFF8D8));
    Hills(cr, 310, 60, Rgb(0xD89A5A), 7);
    Hills(cr, 350, 40, Rgb(0xE8B470), 8);
}

void DesertTombs(cairo_t* cr) {
    Dunes(cr);
    // A sunken tomb: a stone doorway half under the sand.
    cairo_new_path(cr);
    // The doorway is a trapezoid 280 wide at the ground, narrowing to 200 at row 190; the dark
    // opening and the lintel bar go on top of it before the sand.
    PathPolygon(cr, {{380, kGroundY}, {420, 190}, {620, 190}, {660, kGroundY}});
    FillShaded(cr, Rgb(0xE2C07A), Rgb(0xA8844A), 190, kGroundY, kInk, 3);
    cairo_new_path(cr);
    cairo_rectangle(cr, 480, 250, 80, kGroundY - 250);
    FillShaded(cr, Rgb(0x1A1410), Rgb(0x3A2A18), 250, kGroundY, kInk, 3);
    cairo_new_path(cr);
    cairo_rectangle(cr, 460, 235, 120, 18);
    FillOutlined(cr, Rgb(0x3EC8C0), kInk, 3);
    Ground(cr, kGroundY, Rgb(0xF0C888), Rgb(0xC8965A));
    Figure(cr, Creature::Hero, RunPose(0.2), 220, kGroundY + 28, 3.2);
    Caption(cr, {"The last gems were carried across the sand,", "down into the sunken tombs."});
}

void TombSleepers(cairo_t* cr) {
    StoneWall(cr, Rgb(0xC8A060));
    // Carvings of the tombs: suns and eyes in the stone.
    for (int i = 0; i < 4; ++i) {
        // Four carvings 180 apart from x 110, each with eight rays every 45 degrees from radius 26
        // to 36.
        double x = 110 + i * 180, y = 90;
        cairo_new_path(cr);
        PathCircle(cr, x, y, 20);
        FillOutlined(cr, Rgb(0x3EC8C0), kInk, 2.5);
        for (int k = 0; k < 8; ++k) {
            double a = k * kPi / 4;
            Line(cr, {x + std::cos(a) * 26, y + std::sin(a) * 26},
                 {x + std::cos(a) * 36, y + std::sin(a) * 36}, 3, Rgb(0xE8C060));
        }
    }
    Ground(cr, kGroundY, Rgb(0xB89050), Rgb(0x7A5A30));
    for (int i = 0; i < 9; ++i) {
        // Nine gems in two rows: i / 5 picks the row, so gems 0 to 4 sit 26 apart from x 470 and
        // gems 5 to 8 sit 13 further right and 16 higher; gem 6 lands at (509, kGroundY - 24).
        Gem(cr, 470 + (i % 5) * 26 + (i / 5) * 13, kGroundY - 8 - (i / 5) * 16, 12,
            kGemColours[i % 6]);
    }
    Figure(cr, Creature::Mummy, StandPose(0.3, false), 330, kGroundY + 25, 3.6);
    // The ghost's feet are 40 above the ground line, so it floats.
    Figure(cr, Creature::Ghost, StandPose(0.8, false), 640, kGroundY - 40, 2.8, true);
    Caption(cr, {"Down there the sleepers guard the gems.", "They do not like to be woken..."});
}

void Homecoming(cairo_t* cr) {
    Sky(cr, Rgb(0x9ED0F0), Rgb(0xFFE6B0));
    Glow(cr, 640, 300, 150, WithAlpha(Rgb(0xFFF0A0), 0.9));
    Hills(cr, 320, 60, Rgb(0x9AC8A8), 9);
    Ground(cr, kGroundY - 20, Rgb(0x6CB84A), Rgb(0x3E7A2E));
    House(cr, 560, kGroundY - 10, 100, false);
    House(cr, 690, kGroundY - 10, 90, false);
    LanternPost(cr, 440, kGroundY, 0.8, false);
    Figure(cr, Creature::Hero, Carrying(), 200, kGroundY + 28, 3.2);
    // The sack's centre is 163 rows above the hero's feet and 5 right of them.
    Sack(cr, 205, kGroundY - 135, 40, true);
    Caption(cr, {"With every gem in his sack,", "Pellow came home at last."});
}

void LanternsAgain(cairo_t* cr) {
    Sky(cr, Rgb(0x141C4A), Rgb(0x3A3A78));
    Stars(cr, 50, 13, 260);
    Hills(cr, 310, 70, Rgb(0x242C5A), 10);
    Ground(cr, kGroundY - 20, Rgb(0x3E6A3A), Rgb(0x1E3A20));
    House(cr, 100, kGroundY - 10, 110, true);
    House(cr, 660, kGroundY - 10, 110, true);
    LanternPost(cr, 380, kGroundY, 1.0, true);
    Sparkles(cr, 380, 180, 200, 0.3, 14, 21, Rgb(0xFFF2A0));
    Figure(cr, Creature::Hero, Cheering(), 520, kGroundY + 22, 2.8);
    Caption(cr, {"That night the lanterns shone brighter than ever.", "THE END"});
}

// An output file name and the function that paints its scene in lifted scene coordinates.
struct ComicPage {
    const char* file;
    void (*paint)(cairo_t*);
};

// Pages are painted and added in this order; AddComics puts each file under Data/game/comics/.
const ComicPage kPages[] = {
    {"village_1.jpg", VillageLit}, {"village_2.jpg", VillageRobbed}, {"village_3.jpg", SettingOff},
    {"halls_1.jpg", HallsGate},    {"halls_2.jpg", HallsGuards},     {"tombs_1.jpg", DesertTombs},
    {"tombs_2.jpg", TombSleepers}, {"home_1.jpg", Homecoming},       {"home_2.jpg", LanternsAgain},
};

}  // namespace

void AddComics(ArtSet& set) {
    for (const ComicPage& page : kPages) {
        Canvas canvas(kPageW, kPageH);
        cairo_t* cr = canvas.Context();
        // Lifting the whole scene by kLift keeps the figures' feet clear of a two-line caption;
        // Caption undoes the shift for itself.
        cairo_translate(cr, 0, -kLift);
        page.paint(cr);
        // Reset before Border so the frame sits on the page itself.
        cairo_identity_matrix(cr);
        Border(cr);
        // Every page is 760 wide, over WriteSheets' 300-pixel test, so the comics sheet shows the
        // pages at scale 1.
        set.AddPicture("comics", std::string("Data/game/comics/") + page.file, canvas.ToImage(),
                       PictureFormat::Jpeg);
    }
}

}  // namespace gemrake::art::objects
