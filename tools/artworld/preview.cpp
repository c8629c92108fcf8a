// The level preview's pictures: per world a 10 x 10 tile set (blocks and concrete in the
// 16 edge pieces the level view uses, ice, ladder, hand bar, teleport, the six gems, the
// key, the world's monster and the cover), and the pictures every world shares (bomb,
// decoy, trap, hammer, knight, ghost, the hero appearing and the glowing exit). Drawn
// at the tiles' own size, pixel for pixel, so they stay crisp at a tenth of a cell.

#include <cmath>
#include <string>
#include <vector>

#include "artworld/families.h"
#include "artworld/icons.h"
#include "artworld/world_palette.h"

namespace gemrake::artworld {

namespace {

// Every tile picture is 10 by 10 pixels; the monster, cover, shared pictures and animation frames
// use their own sizes of 12, 14 and 20.
constexpr int kTile = 10;
// Gem colours from the cheapest (Gem1) to the dearest (Gem6), as in play.
constexpr uint32_t kGemColours[6] = {0xE8323C, 0x2FC45A, 0x2F7BE8, 0xF5C21B, 0xA445E0, 0xEAF6FF};

// Fills an axis-aligned rectangle in one colour; the fill consumes the path.
void Rect1(cairo_t* cr, double x, double y, double w, double h, Rgb c, double alpha = 1.0) {
    cairo_rectangle(cr, x, y, w, h);
    SetColour(cr, c, alpha);
    cairo_fill(cr);
}

// One block piece at (x0, 0): the face with its small courses, lit on an open top,
// shaded on an open bottom and outlined on the open sides.
void BlockTile(cairo_t* cr, int x0, const WorldPalette& p, PieceSides s, bool concrete) {
    // Concrete and brick share this drawing and differ only in the three palette shades and the
    // face markings.
    Rgb face = concrete ? p.concrete : p.brick;
    Rgb light = concrete ? p.concreteLight : p.brickLight;
    Rgb dark = concrete ? p.concreteDark : p.brickDark;
    Rect1(cr, x0, 0, kTile, kTile, face);
    if (concrete) {
        // A plain slab with a rivet: clearly the hard kind.
        Rect1(cr, x0 + 4, 4, 2, 2, p.rivet);
    } else {
        Rgb mortar = p.mortar;
        // Mortar joints offset like laid bricks: a horizontal joint at y 4, a vertical one at x 3
        // above it and at x 7 below it.
        Rect1(cr, x0, 4, kTile, 1, mortar, 0.8);
        Rect1(cr, x0 + 3, 0, 1, 4, mortar, 0.8);
        Rect1(cr, x0 + 7, 5, 1, 5, mortar, 0.8);
        if (!s.d) {
            Rect1(cr, x0, 9, kTile, 1, mortar, 0.8);
        }
    }
    // A false side flag marks an open side; closed sides get no band or outline, so joined pieces
    // read as one mass.
    if (!s.u) {
        Rect1(cr, x0, 0, kTile, 2, light);
        if (p.world == 1 && !concrete) {
            Rect1(cr, x0, 0, kTile, 1, p.accentLight);  // the forest's grass
        }
    }
    if (!s.d) {
        Rect1(cr, x0, 8, kTile, 2, dark);
    }
    if (!s.l) {
        Rect1(cr, x0, 0, 1, kTile, p.outline, 0.85);
    }
    if (!s.r) {
        Rect1(cr, x0 + 9, 0, 1, kTile, p.outline, 0.85);
    }
    // Drawn after the light band so the outline's top row sits over it; forest brick is left out
    // here so its grass row stays.
    if (!s.u && (p.world != 1 || concrete)) {
        Rect1(cr, x0, 0, kTile, 1, p.outline, 0.6);
    }
    if (!s.d) {
        Rect1(cr, x0, 9, kTile, 1, p.outline, 0.85);
    }
}

// Piece k sits at x = 10k, drawn with the sides PieceSidesOf gives for k, so the strip is 160 by
// 10 pixels.
Picture PieceStrip(const WorldPalette& p, bool concrete) {
    Canvas c(kTile * 16, kTile);
    for (int k = 0; k < 16; ++k) {
        BlockTile(c.cr(), k * kTile, p, PieceSidesOf(k), concrete);
    }
    return c.ToPicture();
}

Picture Ice() {
    Canvas c(kTile, kTile);
    cairo_t* cr = c.cr();
    // Translucent at alpha 0.55 so whatever lies behind the ice shows through.
    Rect1(cr, 0, 0, kTile, kTile, Hex(0xBFEFFF), 0.55);
    Rect1(cr, 0, 0, kTile, 2, Hex(0xFFFFFF), 0.9);
    cairo_move_to(cr, 2, 8);
    cairo_line_to(cr, 6, 3);
    SetColour(cr, Hex(0xFFFFFF), 0.9);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    return c.ToPicture();
}

Picture Ladder(const WorldPalette& p) {
    Canvas c(kTile, kTile);
    cairo_t* cr = c.cr();
    // Rungs are drawn before the rails so the rails cover the rung ends; the one-pixel dark
    // columns on the outer edges shade each rail.
    for (int y : {1, 4, 7}) {
        Rect1(cr, 2, y, 6, 1, p.ladderLight);
    }
    Rect1(cr, 1, 0, 2, kTile, p.ladder);
    Rect1(cr, 7, 0, 2, kTile, p.ladder);
    Rect1(cr, 1, 0, 1, kTile, p.ladderDark);
    Rect1(cr, 8, 0, 1, kTile, p.ladderDark);
    return c.ToPicture();
}

Picture HandBar(const WorldPalette& p) {
    Canvas c(kTile, kTile);
    cairo_t* cr = c.cr();
    // The bar occupies rows 1 to 3 only, lit on top and shaded beneath, leaving the rest of the
    // tile transparent.
    Rect1(cr, 0, 1, kTile, 2, p.bar);
    Rect1(cr, 0, 1, kTile, 1, p.barLight);
    Rect1(cr, 0, 3, kTile, 1, p.barDark, 0.8);
    return c.ToPicture();
}

Picture Teleport(const WorldPalette& p) {
    Canvas c(kTile, kTile);
    cairo_t* cr = c.cr();
    // A glow with core 0.3 fills the tile, and the ring is tinted a quarter toward the world's
    // accent so each world's teleport differs.
    Glow(cr, 5, 5, 5, Hex(0xB48CFF), 0.9, 0.3);
    cairo_arc(cr, 5, 5, 3.2, 0, 2 * M_PI);
    SetColour(cr, Mix(Hex(0x7C4DFF), p.accentLight, 0.25));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    return c.ToPicture();
}

Picture Gem(int kind) {
    Canvas c(kTile, kTile);
    cairo_t* cr = c.cr();
    // kind is an index 0 to 5 into kGemColours; the shape is a flat-topped five-sided cut with a
    // two-pixel highlight near the top-left.
    Rgb colour = Hex(kGemColours[kind]);
    cairo_move_to(cr, 1, 3.5);
    cairo_line_to(cr, 3, 1);
    cairo_line_to(cr, 7, 1);
    cairo_line_to(cr, 9, 3.5);
    cairo_line_to(cr, 5, 9);
    cairo_close_path(cr);
    FillOutline(cr, colour, kUiInk, 1);
    Rect1(cr, 3, 2, 2, 1, {1, 1, 1}, 0.9);
    return c.ToPicture();
}

Picture Key(const WorldPalette& p) {
    Canvas c(kTile, kTile);
    cairo_t* cr = c.cr();
    // Blended a fifth toward the world's accent, so each world's key is slightly tinted; a ring
    // head on the left, a shaft to the right and two teeth under its far end.
    Rgb gold = Mix(Hex(0xFFD84A), p.accentLight, 0.2);
    cairo_arc(cr, 3, 3.5, 2.2, 0, 2 * M_PI);
    FillOutline(cr, gold, kUiInk, 1);
    Rect1(cr, 4.5, 3, 5, 1.6, gold);
    Rect1(cr, 7, 4.6, 1.2, 2, gold);
    Rect1(cr, 8.6, 4.6, 1.2, 1.5, gold);
    return c.ToPicture();
}

// The world's regular monster as a head: troll, cyclops, mummy.
Picture MonsterHead(int world) {
    Canvas c(12, 12);
    cairo_t* cr = c.cr();
    const Rgb skins[3] = {Hex(0x5FA84A), Hex(0x7C6CC8), Hex(0xD8C9A0)};
    // world must be 1 to 3; it picks the skin and the face details.
    Rgb skin = skins[world - 1];
    cairo_arc(cr, 6, 6.5, 4.8, 0, 2 * M_PI);
    FillOutline(cr, skin, kUiInk, 1.2);
    // World 2 gets one large eye; the other worlds get two small eyes, in their own colour in
    // world 3.
    if (world == 2) {
        cairo_arc(cr, 6, 5.5, 2, 0, 2 * M_PI);
        FillOutline(cr, {1, 1, 1}, kUiInk, 0.8);
        Rect1(cr, 5.5, 5, 1.2, 1.2, kUiInk);
    } else {
        for (double x : {4.0, 8.0}) {
            Rect1(cr, x - 0.8, 4.6, 1.6, 1.6, world == 3 ? Hex(0xFF5040) : kUiInk);
        }
    }
    if (world == 1) {
        Rect1(cr, 3.5, 8, 1, 1.6, {1, 1, 1});  // tusks
        Rect1(cr, 7.5, 8, 1, 1.6, {1, 1, 1});
    }
    if (world == 3) {
        for (double y : {3.0, 7.5}) {
            Rect1(cr, 1.5, y, 9, 0.8, Darker(skin, 0.35));  // bandages
        }
    }
    return c.ToPicture();
}

Picture CoverBush(const WorldPalette& p) {
    Canvas c(14, 14);
    cairo_t* cr = c.cr();
    // Seeded by world, so each world's bush differs but comes out the same on every run; the
    // second blob takes its values from the same rng after the first.
    Rng rng(uint32_t(40 + p.world));
    BlobPath(cr, 7, 8, 6, 5, 7, rng, 0.15);
    FillOutline(cr, Mix(p.accent, p.brickDark, 0.25), kUiInk, 1.1);
    // A smaller highlight blob up and to the left, filled without an outline.
    BlobPath(cr, 5, 6, 3, 2.5, 6, rng, 0.1);
    SetColour(cr, p.accentLight, 0.8);
    cairo_fill(cr);
    return c.ToPicture();
}

Picture Bomb() {
    Canvas c(12, 12);
    cairo_t* cr = c.cr();
    // A ball with a glint, a fuse curving up to the right and a spark at its tip, all inside 12
    // pixels.
    cairo_arc(cr, 5.5, 7, 4.2, 0, 2 * M_PI);
    FillOutline(cr, Hex(0x30323C), kUiInk, 1);
    Rect1(cr, 3.5, 4.5, 1.5, 1.5, {1, 1, 1}, 0.7);
    cairo_move_to(cr, 8, 3.5);
    cairo_curve_to(cr, 9, 2, 10, 2.5, 10.5, 1.5);
    SetColour(cr, Hex(0xC8A060));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    Rect1(cr, 10, 0.5, 1.6, 1.6, Hex(0xFFD040));
    return c.ToPicture();
}

// Pellow's head, drawn for 12 pixels (the interface's head has outlines too heavy at
// this size), with the decoy's dashed ring around it.
Picture FakeHero() {
    Canvas c(12, 12);
    cairo_t* cr = c.cr();
    // Face first, then a half-disc cap over its top, then two eye pixels; the dashed ring of
    // 1.5-pixel dashes around everything marks it as the decoy.
    cairo_arc(cr, 6, 6.8, 3.8, 0, 2 * M_PI);
    FillOutline(cr, Hex(0xFFC98F), kUiInk, 0.8);
    cairo_arc(cr, 6, 6.2, 4.1, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    FillOutline(cr, Hex(0xE8383A), kUiInk, 0.8);
    Rect1(cr, 4, 7.5, 1, 1, kUiInk);
    Rect1(cr, 7, 7.5, 1, 1, kUiInk);
    cairo_arc(cr, 6, 6.5, 5.5, 0, 2 * M_PI);
    SetColour(cr, {1, 1, 1}, 0.85);
    double dash[] = {1.5, 1.5};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    return c.ToPicture();
}

Picture Trap() {
    Canvas c(12, 12);
    cairo_t* cr = c.cr();
    Rect1(cr, 1, 8, 10, 2, Hex(0x6A6E78));
    // Five spikes, 2 pixels wide, covering x 1 to 11 and rising to y 4 above the base bar, filled
    // as one path.
    for (int x = 1; x <= 9; x += 2) {
        cairo_move_to(cr, x, 8);
        cairo_line_to(cr, x + 1, 4);
        cairo_line_to(cr, x + 2, 8);
    }
    cairo_close_path(cr);
    SetColour(cr, Hex(0xC8CCD6));
    cairo_fill(cr);
    Rect1(cr, 1, 9.5, 10, 0.8, kUiInk);
    return c.ToPicture();
}

Picture Hammer() {
    Canvas c(12, 12);
    cairo_t* cr = c.cr();
    // The handle and head are drawn upright around the centre and the whole hammer tilts 45
    // degrees; save and restore undo the transform.
    cairo_save(cr);
    cairo_translate(cr, 6, 6);
    cairo_rotate(cr, -M_PI / 4);
    cairo_rectangle(cr, -0.9, -1, 1.8, 6.5);
    FillOutline(cr, Hex(0xA8743C), kUiInk, 0.8);
    cairo_rectangle(cr, -3.5, -4, 7, 3);
    FillOutline(cr, Hex(0x9AA2AE), kUiInk, 0.8);
    cairo_restore(cr);
    return c.ToPicture();
}

// The stone knight faces right; the preview mirrors it for the left-facing code.
Picture Knight() {
    Canvas c(12, 12);
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 2, 11);
    cairo_line_to(cr, 2, 5);
    cairo_curve_to(cr, 2, 1, 10, 1, 10, 5);
    cairo_line_to(cr, 10, 11);
    cairo_close_path(cr);
    FillOutline(cr, Hex(0x8E939C), kUiInk, 1);
    Rect1(cr, 6, 5, 4, 1.4, kUiInk);           // the visor slit, on the side it faces
    Rect1(cr, 5.5, 0.5, 1, 2, Hex(0xC83C3C));  // plume
    return c.ToPicture();
}

Picture Ghost() {
    Canvas c(12, 12);
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 1.5, 11);
    cairo_line_to(cr, 1.5, 6);
    cairo_curve_to(cr, 1.5, 0.5, 10.5, 0.5, 10.5, 6);
    cairo_line_to(cr, 10.5, 11);
    cairo_line_to(cr, 8.5, 9.5);
    cairo_line_to(cr, 6, 11);
    cairo_line_to(cr, 3.5, 9.5);
    cairo_close_path(cr);
    // Filled at alpha 0.9 so the ghost is slightly see-through; the path ends in a zigzag hem.
    FillOutline(cr, Hex(0xEAF0FF), kUiInk, 1, 0.9);
    Rect1(cr, 3.8, 4.5, 1.4, 2, kUiInk);
    Rect1(cr, 6.8, 4.5, 1.4, 2, kUiInk);
    return c.ToPicture();
}

// The hero's start: Pellow's head rising out of a burst of sparkles and settling.
Strip HeroAppear() {
    std::vector<Picture> frames;
    const int n = 16;
    for (int f = 0; f < n; ++f) {
        Canvas c(20, 20);
        cairo_t* cr = c.cr();
        // t runs from 0 on the first frame to 1 on the last; grow reaches 1 at t = 0.625, so the
        // head is full size from frame index 10 on.
        double t = double(f) / (n - 1);
        double grow = std::min(1.0, t * 1.6);
        // The halo fades from alpha 0.7 to 0.28 over the animation.
        Glow(cr, 10, 11, 9, Hex(0xFFF0A0), 0.7 * (1.0 - t * 0.6), 0.2);
        for (int k = 0; k < 4; ++k) {
            // Four sparkles a quarter turn apart circle once while closing in from radius 8 to 5.
            double a = t * 2 * M_PI + k * M_PI / 2;
            double r = 8.0 - 3.0 * t;
            StarPath(cr, 10 + r * std::cos(a), 11 + r * std::sin(a), 1.8, 0.7, 4);
            SetColour(cr, Hex(0xFFFFFF), 0.9);
            cairo_fill(cr);
        }
        // The head is left out while grow is at most 0.1, which is only frame 0.
        if (grow > 0.1) {
            HeroHead(cr, 10, 11, 6.0 * grow);
        }
        frames.push_back(c.ToPicture());
    }
    // Sixteen 20 by 20 frames lay out as a 128 by 60 strip, six to a row.
    return MakeStrip(frames, 0.25);
}

// The exit: a doorway whose inner light pulses.
Strip ExitGlow() {
    std::vector<Picture> frames;
    const int n = 8;
    for (int f = 0; f < n; ++f) {
        Canvas c(20, 20);
        cairo_t* cr = c.cr();
        // pulse is 0.5 on frame 0, 1 on frame 2 and 0 on frame 6; a frame 8 would equal frame 0,
        // so the loop repeats without a jump.
        double pulse = 0.5 + 0.5 * std::sin(2 * M_PI * f / n);
        cairo_move_to(cr, 3, 19);
        cairo_line_to(cr, 3, 8);
        cairo_arc(cr, 10, 8, 7, M_PI, 2 * M_PI);
        cairo_line_to(cr, 17, 19);
        cairo_close_path(cr);
        // The dark door frame first, then the inner arch filled with a gradient that brightens
        // with pulse, then a glow whose alpha goes from 0.25 to 0.6.
        FillOutline(cr, Hex(0x6A4A2A), kUiInk, 1.2);
        cairo_move_to(cr, 6, 19);
        cairo_line_to(cr, 6, 9);
        cairo_arc(cr, 10, 9, 4, M_PI, 2 * M_PI);
        cairo_line_to(cr, 14, 19);
        cairo_close_path(cr);
        FillVertical(cr, 5, Mix(Hex(0xFFF4B0), Hex(0xFFFFFF), pulse), 19,
                     Mix(Hex(0xFFB030), Hex(0xFFE070), pulse));
        Glow(cr, 10, 13, 9, Hex(0xFFE080), 0.25 + 0.35 * pulse);
        frames.push_back(c.ToPicture());
    }
    // Eight 20 by 20 frames make a 64 by 60 strip, three to a row.
    return MakeStrip(frames, 0.15);
}

}  // namespace

void GeneratePreview(Sink& sink) {
    for (int world = 1; world <= 3; ++world) {
        const WorldPalette& p = PaletteOf(world);
        // Each world's files go to its own numbered folder, and all of them land on the one
        // "preview" contact sheet.
        const std::string dir = "Data/menu/previewworlds/" + std::to_string(world) + "/";
        const std::string sheet = "preview";
        // Both Targa kinds the reader takes.
        sink.WritePicture(sheet, dir + "block1.tga", PieceStrip(p, false), Format::TgaRle);
        sink.WritePicture(sheet, dir + "concrete.tga", PieceStrip(p, true), Format::Tga);
        sink.WritePicture(sheet, dir + "ice.tga", Ice(), Format::Tga);
        sink.WritePicture(sheet, dir + "ladder.tga", Ladder(p), Format::TgaRle);
        sink.WritePicture(sheet, dir + "hbar.tga", HandBar(p), Format::Tga);
        sink.WritePicture(sheet, dir + "teleport.tga", Teleport(p), Format::TgaRle);
        sink.WritePicture(sheet, dir + "key.dds", Key(p), Format::DdsArgb);
        // Gem files are numbered 1 to 6 while Gem takes 0 to 5.
        for (int g = 0; g < 6; ++g) {
            sink.WritePicture(sheet, dir + "gem" + std::to_string(g + 1) + ".tga", Gem(g),
                              Format::Tga);
        }
        sink.WritePicture(sheet, dir + "monster.dds", MonsterHead(world), Format::DdsArgb);
        sink.WritePicture(sheet, dir + "cover.dds", CoverBush(p), Format::DdsArgb);
    }
    // The shared pictures are written once, after the three worlds, into the common folder.
    const std::string common = "Data/menu/previewworlds/common/";
    sink.WritePicture("preview", common + "bomb.dds", Bomb(), Format::DdsArgb);
    sink.WritePicture("preview", common + "fakehero.dds", FakeHero(), Format::DdsArgb);
    sink.WritePicture("preview", common + "trap.dds", Trap(), Format::DdsArgb);
    sink.WritePicture("preview", common + "hammer.dds", Hammer(), Format::DdsArgb);
    sink.WritePicture("preview", common + "knight.dds", Knight(), Format::DdsArgb);
    sink.WritePicture("preview", common + "ghost.dds", Ghost(), Format::DdsArgb);
    // The two animations go through WriteStrip, so their sheet items keep the frames.
    sink.WriteStrip("preview", common + "hero.dds", HeroAppear(), Format::DdsArgb);
    sink.WriteStrip("preview", common + "exit.dds", ExitGlow(), Format::DdsArgb);
}

}  // namespace gemrake::artworld
