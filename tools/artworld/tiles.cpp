// The static cells of the level view. Block pictures come in 16 pieces, one per
// combination of solid neighbours, so a run of blocks reads as one mass with an
// outline only where it meets open space. Every material pattern repeats every
// 40 pixels in both directions, so neighbouring cells join without a seam.

#include <cmath>
#include <functional>

#include "artworld/families.h"
#include "artworld/world_palette.h"

namespace gemrake::artworld {

namespace {

// Cell size in pixels. Every piece is kCell square, piece rows place piece i at i * kCell, and
// every material pattern repeats with this period.
constexpr int kCell = 40;

using Sides = PieceSides;

// Which neighbours are solid for each piece number the level view picks.
constexpr Sides kPieceSides[16] = {
    {0, 0, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {0, 1, 0, 0}, {1, 0, 1, 0},
    {0, 0, 1, 1}, {0, 1, 0, 1}, {1, 1, 0, 0}, {0, 1, 1, 0}, {1, 0, 0, 1}, {1, 1, 1, 0},
    {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 0, 1}, {1, 1, 1, 1},
};

// Which neighbours are blocks for each ruin edge piece (left, right, up, down order).
struct Lrud {
    // The flag order is left, right, up, down, the same order MockScreen's kEdge index uses.
    bool l, r, u, d;
};
// Entry i describes piece i of the concrete_destroy_add row: eleven pieces, 40 pixels apart. Entry
// 5 has a block on all four sides.
constexpr Lrud kRuinEdgeSides[11] = {
    {0, 1, 0, 1}, {1, 1, 0, 1}, {1, 0, 0, 1}, {0, 0, 0, 1}, {0, 1, 1, 1}, {1, 1, 1, 1},
    {1, 0, 1, 1}, {0, 1, 1, 0}, {1, 1, 1, 0}, {1, 0, 1, 0}, {0, 0, 1, 0},
};

using Painter = std::function<void(cairo_t*)>;

// Repeats a drawing at the eight neighbouring offsets too, so shapes that cross the
// cell border continue in the next cell.
void Tiled(cairo_t* cr, const Painter& paint) {
    // Calls paint nine times, shifted by -40, 0 and +40 on each axis, so a shape crossing one edge
    // reappears at the opposite edge. A painter must draw the same thing on every call, which is
    // why Cobbles seeds its random numbers inside the painter.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            // save/restore keeps the shifts from adding up between calls.
            cairo_save(cr);
            cairo_translate(cr, dx * kCell, dy * kCell);
            paint(cr);
            cairo_restore(cr);
        }
    }
}

// ---- material patterns (each fills the whole 40 x 40 cell) ----

void BrickCourses(cairo_t* cr, Rgb face, Rgb light, Rgb dark, Rgb mortar, int courses,
                  int brickWidth, uint32_t seed) {
    // Mortar goes down first. Each brick is inset by one pixel on every side, which leaves 2-pixel
    // joints of this colour.
    SetColour(cr, mortar);
    cairo_paint(cr);
    // Course height: 4 courses give 10-pixel rows, and 2 courses give 20-pixel rows.
    int h = kCell / courses;
    for (int row = 0; row < courses; ++row) {
        // Odd courses shift by half a brick to form a running bond. With 20-pixel bricks the
        // offset is 10.
        int offset = (row % 2) * (brickWidth / 2);
        // Starts one brick left of the offset and runs one brick past the right edge, so the
        // partial bricks at both edges are drawn.
        for (int x = offset - brickWidth; x < kCell + brickWidth; x += brickWidth) {
            // Folds the brick position into 0..39. The brick at x = -10 and the one at x = 30 both
            // get slot 30, hence the same seed, colour and pits. The halves cut at the left and
            // right edges therefore join into one brick when cells are laid side by side.
            int slot = ((x % kCell) + kCell) % kCell;
            // The random calls below always run in the same order for each brick: one Int and one
            // Real for the colour, then two pits. Equal seeds therefore give identical bricks.
            Rng rng(seed + uint32_t(row * 97 + slot * 13));
            // Each brick is pulled up to 22% toward either the light or the dark tone.
            Rgb c = Mix(face, rng.Int(0, 1) ? light : dark, rng.Real(0.0, 0.22));
            double y = row * h;
            RoundedRect(cr, x + 1, y + 1, brickWidth - 2, h - 2, 1.5);
            SetColour(cr, c);
            cairo_fill(cr);
            // Light top edge, dark lower edge: each brick sits in its mortar bed.
            SetColour(cr, light, 0.8);
            cairo_rectangle(cr, x + 2, y + 1, brickWidth - 4, 1.2);
            cairo_fill(cr);
            SetColour(cr, dark, 0.8);
            cairo_rectangle(cr, x + 2, y + h - 2.4, brickWidth - 4, 1.4);
            cairo_fill(cr);
            // A couple of pits so the surface looks baked rather than plastic.
            for (int k = 0; k < 2; ++k) {
                SetColour(cr, dark, 0.55);
                // Pits stay at least 4 pixels from the brick's sides and 3 pixels from its top and
                // bottom.
                cairo_arc(cr, x + rng.Real(4, brickWidth - 4), y + rng.Real(3, h - 3), 0.8, 0,
                          2 * M_PI);
                cairo_fill(cr);
            }
        }
    }
}

// Irregular stones on mortar, then moss dots. Each layer is drawn through Tiled, so both repeat
// every 40 pixels.
void Cobbles(cairo_t* cr, const WorldPalette& p) {
    SetColour(cr, p.mortar2);
    cairo_paint(cr);
    // Fixed stone layout for one 40 x 40 period, drawn tiled.
    struct Stone {
        double x, y, rx, ry;
    };
    // The stone at x = 40 sits on the right edge; Tiled's shifted copy completes it at the left
    // edge.
    const Stone stones[] = {{8, 7, 8, 6},  {26, 5, 9, 6},  {40, 14, 6, 6},
                            {4, 20, 6, 6}, {18, 18, 7, 6}, {31, 22, 7, 7},
                            {9, 32, 8, 7}, {24, 35, 7, 6}, {37, 36, 5, 5}};
    Tiled(cr, [&](cairo_t* c) {
        int i = 0;
        for (const Stone& s : stones) {
            // Seeded by stone number, and i restarts on every Tiled call, so all nine copies of a
            // stone get the same outline and colour.
            Rng rng(700 + i++);
            BlobPath(c, s.x, s.y, s.rx, s.ry, 7, rng, 0.12);
            Rgb face = Mix(p.brick2, p.brick2Light, rng.Real(0, 0.35));
            // A radial gradient with its bright centre 2 pixels up and left of the stone's centre,
            // turning dark at the rim.
            cairo_pattern_t* g =
                cairo_pattern_create_radial(s.x - 2, s.y - 2, 1, s.x, s.y, s.rx + 2);
            cairo_pattern_add_color_stop_rgb(g, 0, face.r, face.g, face.b);
            cairo_pattern_add_color_stop_rgb(g, 1, p.brick2Dark.r, p.brick2Dark.g, p.brick2Dark.b);
            cairo_set_source(c, g);
            cairo_fill_preserve(c);
            cairo_pattern_destroy(g);
            // A mortar-coloured rim separates touching stones.
            SetColour(c, p.mortar2);
            cairo_set_line_width(c, 1.2);
            cairo_stroke(c);
        }
    });
    // Moss in the joints: this is the forest's second earth.
    Tiled(cr, [&](cairo_t* c) {
        const double moss[][2] = {{14, 13}, {34, 29}, {16, 27}};
        for (auto& m : moss) {
            SetColour(c, p.accent, 0.75);
            cairo_arc(c, m[0], m[1], 1.8, 0, 2 * M_PI);
            cairo_arc(c, m[0] + 2.5, m[1] + 0.8, 1.4, 0, 2 * M_PI);
            cairo_fill(c);
        }
    });
}

// Two rows of 20 x 20 blocks, the lower row shifted by 10 pixels. Each block gets chamfered edges
// and one chisel mark.
void DressedBlocks(cairo_t* cr, const WorldPalette& p) {
    SetColour(cr, p.mortar2);
    cairo_paint(cr);
    for (int row = 0; row < 2; ++row) {
        int offset = row * 10;
        for (int x = offset - 20; x < kCell + 20; x += 20) {
            double y = row * 20;
            // The same wrap as in BrickCourses. In the lower row x runs -10, 10, 30, 50; -10 and
            // 30 share slot 30 and its seed, so the edge halves match.
            int slot = ((x % kCell) + kCell) % kCell;
            Rng rng(900 + row * 31 + slot);
            Rgb face = Mix(p.brick2, p.brick2Light, rng.Real(0, 0.25));
            // 18 x 18 blocks at a 20-pixel pitch leave 2-pixel joints.
            RoundedRect(cr, x + 1, y + 1, 18, 18, 1.5);
            SetColour(cr, face);
            cairo_fill(cr);
            // Chamfered edges: light top-left, dark bottom-right.
            SetColour(cr, p.brick2Light, 0.9);
            cairo_rectangle(cr, x + 2, y + 2, 15, 1.5);
            cairo_rectangle(cr, x + 2, y + 2, 1.5, 15);
            cairo_fill(cr);
            SetColour(cr, p.brick2Dark, 0.9);
            cairo_rectangle(cr, x + 2, y + 16.5, 16, 1.5);
            cairo_rectangle(cr, x + 16.5, y + 2, 1.5, 16);
            cairo_fill(cr);
            // A chisel stroke.
            SetColour(cr, p.brick2Dark, 0.6);
            cairo_set_line_width(cr, 1);
            // The chisel mark lands 6 to 13 pixels into the block, clear of the chamfers.
            double cx = x + rng.Real(6, 13), cy = y + rng.Real(6, 13);
            cairo_move_to(cr, cx - 2, cy - 1);
            cairo_line_to(cr, cx + 2, cy + 1);
            cairo_stroke(cr);
        }
    }
}

// A few carved signs for the tomb blocks.
void Glyph(cairo_t* cr, int kind, double cx, double cy, Rgb ink) {
    // The sign is chosen by kind % 4. A negative kind gives a negative remainder and falls to the
    // default case.
    SetColour(cr, ink, 0.85);
    cairo_set_line_width(cr, 1.3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (kind % 4) {
        case 0:  // eye
            cairo_move_to(cr, cx - 5, cy);
            cairo_curve_to(cr, cx - 2, cy - 3.5, cx + 2, cy - 3.5, cx + 5, cy);
            cairo_curve_to(cr, cx + 2, cy + 3, cx - 2, cy + 3, cx - 5, cy);
            cairo_stroke(cr);
            cairo_arc(cr, cx, cy, 1.3, 0, 2 * M_PI);
            cairo_fill(cr);
            break;
        case 1:  // water
            cairo_move_to(cr, cx - 5, cy);
            // Four peaks across 10 pixels. Each step rises 2 pixels at its middle and comes back
            // down 2.5 pixels further right, ending at cx + 5.
            for (int i = 0; i < 4; ++i) {
                cairo_line_to(cr, cx - 5 + i * 2.5 + 1.25, cy - 2);
                cairo_line_to(cr, cx - 5 + (i + 1) * 2.5, cy);
            }
            cairo_stroke(cr);
            break;
        case 2:  // ankh
            // A loop above the centre, then the shaft and the cross bar below it.
            cairo_arc(cr, cx, cy - 3, 1.8, 0, 2 * M_PI);
            cairo_stroke(cr);
            cairo_move_to(cr, cx, cy - 1);
            cairo_line_to(cr, cx, cy + 5);
            cairo_move_to(cr, cx - 3, cy + 0.5);
            cairo_line_to(cr, cx + 3, cy + 0.5);
            cairo_stroke(cr);
            break;
        default:  // bird
            cairo_move_to(cr, cx - 4, cy + 3);
            cairo_line_to(cr, cx + 3, cy + 3);
            cairo_move_to(cr, cx - 1, cy + 3);
            cairo_curve_to(cr, cx - 3, cy, cx, cy - 3, cx + 2, cy - 3);
            cairo_line_to(cr, cx + 4, cy - 2);
            cairo_stroke(cr);
            break;
    }
}

// Two 20-pixel courses of 40-pixel blocks, the second course shifted by 20, with one sign in each
// quarter of the cell.
void CarvedSandstone(cairo_t* cr, const WorldPalette& p) {
    BrickCourses(cr, p.brick2, p.brick2Light, p.brick2Dark, p.mortar2, 2, 40, 1300);
    Glyph(cr, 0, 12, 10, p.brick2Dark);
    Glyph(cr, 1, 30, 11, p.brick2Dark);
    Glyph(cr, 2, 10, 30, p.brick2Dark);
    Glyph(cr, 3, 31, 30, p.brick2Dark);
}

// Worlds 1 and 2 share the layout and differ only in palette and seed. Any other world number gets
// 40-pixel blocks.
void PaintBrick(cairo_t* cr, const WorldPalette& p) {
    switch (p.world) {
        case 1:  // baked earth bricks
            BrickCourses(cr, p.brick, p.brickLight, p.brickDark, p.mortar, 4, 20, 100);
            break;
        case 2:  // blue-grey hall stones
            BrickCourses(cr, p.brick, p.brickLight, p.brickDark, p.mortar, 4, 20, 200);
            break;
        default:  // sandstone courses of long blocks
            BrickCourses(cr, p.brick, p.brickLight, p.brickDark, p.mortar, 4, 40, 300);
            break;
    }
}

// Any world other than 1 or 2 gets the carved sandstone.
void PaintBrick2(cairo_t* cr, const WorldPalette& p) {
    switch (p.world) {
        case 1:
            Cobbles(cr, p);
            break;
        case 2:
            DressedBlocks(cr, p);
            break;
        default:
            CarvedSandstone(cr, p);
            break;
    }
}

// One slab per cell with a heavy bevel and studs: hard, plain and cool-coloured, so it
// never reads as brick.
void PaintConcrete(cairo_t* cr, const WorldPalette& p) {
    // The dark fill stays visible as a 1-pixel border around the gradient face.
    SetColour(cr, p.concreteDark);
    cairo_paint(cr);
    cairo_rectangle(cr, 1, 1, 38, 38);
    FillVertical(cr, 1, Lighter(p.concrete, 0.12), 39, Darker(p.concrete, 0.1));
    // Bevel: light top and left, dark bottom and right.
    SetColour(cr, p.concreteLight);
    // The light bevel is a 4-pixel band along the top and left edges, ending on diagonals at the
    // top-right and bottom-left corners.
    cairo_move_to(cr, 1, 1);
    cairo_line_to(cr, 39, 1);
    cairo_line_to(cr, 35, 5);
    cairo_line_to(cr, 5, 5);
    cairo_line_to(cr, 5, 35);
    cairo_line_to(cr, 1, 39);
    cairo_close_path(cr);
    cairo_fill(cr);
    SetColour(cr, Darker(p.concreteDark, 0.15));
    // A matching dark band runs along the bottom and right edges; the two bands meet on those
    // diagonals.
    cairo_move_to(cr, 39, 39);
    cairo_line_to(cr, 1, 39);
    cairo_line_to(cr, 5, 35);
    cairo_line_to(cr, 35, 35);
    cairo_line_to(cr, 35, 5);
    cairo_line_to(cr, 39, 1);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Face detail per world.
    if (p.world == 1) {
        // Granite: speckles and one hairline crack.
        Rng rng(41);
        // The seed is fixed, so every world 1 concrete piece gets the same 14 speckles inside the
        // 8..32 square.
        for (int i = 0; i < 14; ++i) {
            SetColour(cr, rng.Int(0, 1) ? p.concreteDark : p.concreteLight, 0.6);
            cairo_arc(cr, rng.Real(8, 32), rng.Real(8, 32), rng.Real(0.6, 1.2), 0, 2 * M_PI);
            cairo_fill(cr);
        }
        SetColour(cr, p.concreteDark, 0.8);
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, 9, 14);
        cairo_line_to(cr, 15, 18);
        cairo_line_to(cr, 14, 23);
        cairo_stroke(cr);
    }
    // Studs in the corners.
    const double studs[][2] = {{8.5, 8.5}, {31.5, 8.5}, {8.5, 31.5}, {31.5, 31.5}};
    // Four studs 8.5 pixels in from each corner. Each has a half-transparent outline and a small
    // white glint up and to the left.
    for (auto& s : studs) {
        cairo_arc(cr, s[0], s[1], 2.3, 0, 2 * M_PI);
        SetColour(cr, p.rivet);
        cairo_fill_preserve(cr);
        SetColour(cr, p.outline, 0.7);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
        SetColour(cr, {1, 1, 1}, 0.55);
        cairo_arc(cr, s[0] - 0.7, s[1] - 0.7, 0.8, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

// ---- pieces ----

// The block outline: the cell square extended past every solid side (so no line is
// drawn there) with rounded corners where two open sides meet.
void PieceOutlinePath(cairo_t* cr, Sides s, double inset) {
    // Solid sides are pushed 6 pixels past the cell, outside the canvas, so neither the stroke nor
    // a rounded corner shows there. A corner is rounded only when both of its sides are open.
    // Example: a piece with only its right neighbour solid spans x from 1 to 46 and rounds only
    // its two left corners.
    double x0 = s.l ? -6 : inset, x1 = s.r ? kCell + 6 : kCell - inset;
    double y0 = s.u ? -6 : inset, y1 = s.d ? kCell + 6 : kCell - inset;
    RectCorners(cr, x0, y0, x1, y1, 4.5, !s.u && !s.l, !s.u && !s.r, !s.d && !s.r, !s.d && !s.l);
}

void Grass(cairo_t* cr, const WorldPalette& p, Sides s) {
    // A fringe of turf on top of earth bricks that face the sky.
    double x0 = s.l ? 0 : 1.5, x1 = s.r ? kCell : kCell - 1.5;
    // The fringe runs from x0 to x1. Each end sits 1.5 pixels in where that side is open, so the
    // fringe stays inside the outline.
    cairo_new_path(cr);
    cairo_move_to(cr, x0, 0);
    cairo_line_to(cr, x1, 0);
    cairo_line_to(cr, x1, 4);
    // Teeth are laid from right to left every 5 pixels. A tooth reaches 8.5 deep when int(x) is a
    // multiple of 10, otherwise 6.5. With both sides solid, x starts at 40 and long and short
    // teeth alternate. With the right side open, x starts at 38.5, no step lands on a multiple of
    // 10, and every tooth is short.
    for (double x = x1; x > x0; x -= 5) {
        double tip = (int(x) % 10 == 0) ? 8.5 : 6.5;
        cairo_line_to(cr, x - 2.5, tip);
        // Clamped to x0 so the last tooth does not run past the left end.
        cairo_line_to(cr, std::max(x0, x - 5), 4.5);
    }
    cairo_line_to(cr, x0, 0);
    cairo_close_path(cr);
    SetColour(cr, p.accent);
    cairo_fill_preserve(cr);
    SetColour(cr, Darker(p.accent, 0.5));
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    SetColour(cr, p.accentLight);
    // The highlight along the fringe is pulled in a further 2 pixels on each open side.
    cairo_rectangle(cr, x0 + (s.l ? 0 : 2), 1.2, x1 - x0 - (s.l ? 0 : 2) - (s.r ? 0 : 2), 1.4);
    cairo_fill(cr);
}

// Builds one 40 x 40 block piece. Material and edge shading are clipped to the outline, the
// outline is stroked over them, and turf is added last to earth bricks with an open top. Any
// whole-cell paint in the material fills only the clipped shape.
Picture BlockPiece(const WorldPalette& p, Sides s, const Painter& material, bool grass) {
    Canvas c(kCell, kCell);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    PieceOutlinePath(cr, s, 1.0);
    cairo_clip(cr);
    material(cr);
    // Open sides catch light on top and left and fall into shade at the bottom and right.
    if (!s.u) {
        // Shading strips go only on open sides, so two joined pieces meet without a light or dark
        // line between them.
        SetColour(cr, {1, 1, 1}, 0.28);
        cairo_rectangle(cr, 0, 1, kCell, 3);
        cairo_fill(cr);
    }
    if (!s.l) {
        SetColour(cr, {1, 1, 1}, 0.16);
        cairo_rectangle(cr, 1, 0, 2.5, kCell);
        cairo_fill(cr);
    }
    if (!s.d) {
        SetColour(cr, {0, 0, 0}, 0.32);
        cairo_rectangle(cr, 0, kCell - 5, kCell, 4);
        cairo_fill(cr);
    }
    if (!s.r) {
        SetColour(cr, {0, 0, 0}, 0.22);
        cairo_rectangle(cr, kCell - 4, 0, 3, kCell);
        cairo_fill(cr);
    }
    // Restoring drops the clip, so the outline stroke is not cut in half.
    cairo_restore(cr);
    // The path is rebuilt because cairo_clip consumed it.
    PieceOutlinePath(cr, s, 1.0);
    SetColour(cr, p.outline);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Turf goes on after the outline so it covers the outline's top edge.
    if (grass && !s.u) {
        Grass(cr, p, s);
    }
    return c.ToPicture();
}

// Lays the pieces left to right, piece i at x = 40 * i; 16 pieces make a 640 x 40 row. MockScreen
// reads a piece back with Crop(index * 40, 0, 40, 40).
Picture PieceRow(const std::vector<Picture>& pieces) {
    Picture row(int(pieces.size()) * kCell, kCell);
    for (size_t i = 0; i < pieces.size(); ++i) {
        row.Paste(pieces[i], int(i) * kCell, 0);
    }
    return row;
}

// A jagged chunk of broken slab.
void Chunk(cairo_t* cr, const WorldPalette& p, double cx, double cy, double r, Rng& rng) {
    // Draws one chunk and advances rng, so adding, moving or removing a Chunk call changes every
    // later random shape in the same piece.
    BlobPath(cr, cx, cy, r, r * rng.Real(0.6, 0.9), 5, rng, 0.3);
    FillOutline(cr, Mix(p.concrete, p.concreteLight, rng.Real(0, 0.3)), p.outline, 1.3);
}

// The hollow left where concrete was broken out: a dark, see-through recess, so it
// reads as passable space rather than as a block.
void RuinHollow(cairo_t* cr, const WorldPalette& p, uint32_t seed) {
    // The seed depends on the piece, so each piece gets its own hollow, and the same hollow on
    // every run.
    Rng rng(seed);
    BlobPath(cr, 20, 21, 17, 16, 9, rng, 0.12);
    // The fill is only 38% opaque, so whatever lies behind the cell shows through the recess.
    SetColour(cr, p.ruinShadow, 0.38);
    cairo_fill(cr);
    // Cracks radiating in the recess wall.
    SetColour(cr, p.ruinShadow, 0.7);
    cairo_set_line_width(cr, 1);
    // Three cracks, each running from radius 8 out to radius 15 at a slightly turned angle.
    for (int i = 0; i < 3; ++i) {
        double a = rng.Real(0, 2 * M_PI);
        cairo_move_to(cr, 20 + 8 * std::cos(a), 21 + 8 * std::sin(a));
        cairo_line_to(cr, 20 + 15 * std::cos(a + 0.2), 21 + 15 * std::sin(a + 0.2));
        cairo_stroke(cr);
    }
}

// Stubs of slab left on the sides where the concrete was joined to something.
void SideStubs(cairo_t* cr, const WorldPalette& p, bool left, bool right, uint32_t seed) {
    // One rng serves both sides, so the right stub's shape depends on whether the left stub was
    // drawn.
    Rng rng(seed);
    for (int side = 0; side < 2; ++side) {
        if ((side == 0 && !left) || (side == 1 && !right)) {
            continue;
        }
        // The left stub starts at x = 0 and juts right; the right stub starts at x = 40 and juts
        // left.
        double x = side == 0 ? 0 : kCell;
        double dir = side == 0 ? 1 : -1;
        cairo_new_path(cr);
        cairo_move_to(cr, x, 4);
        double y = 4;
        // Walks down from y 4 to 36 in steps of 5 to 9 pixels, clamping the last step to 36. Each
        // step juts 3 to 7 pixels in at its midpoint and 1 to 3 pixels at its end.
        while (y < 36) {
            double ny = std::min(36.0, y + rng.Real(5, 9));
            cairo_line_to(cr, x + dir * rng.Real(3, 7), (y + ny) / 2);
            cairo_line_to(cr, x + dir * rng.Real(1, 3), ny);
            y = ny;
        }
        cairo_line_to(cr, x, 36);
        cairo_close_path(cr);
        FillOutline(cr, p.concrete, p.outline, 1.3);
    }
}

// The ruin piece for one autotile index: a recess, stubs on the sides with a solid neighbour,
// teeth at the top if the cell above is solid, and two rubble chunks. The seeds 1000, 1100 and
// 1200 plus the index keep these random streams apart from each other and from the edge pieces'
// 2000 range.
Picture RuinPiece(const WorldPalette& p, Sides s, int index) {
    Canvas c(kCell, kCell);
    cairo_t* cr = c.cr();
    RuinHollow(cr, p, 1000 + index);
    SideStubs(cr, p, s.l, s.r, 1100 + index);
    Rng rng(1200 + index);
    if (s.u) {
        // Broken teeth hanging from where the slab met the one above.
        for (double x = 5; x < 36; x += 10) {
            cairo_move_to(cr, x - 5, 0);
            cairo_line_to(cr, x + 5, 0);
            cairo_line_to(cr, x + rng.Real(-2, 2), rng.Real(4, 7));
            cairo_close_path(cr);
            FillOutline(cr, p.concrete, p.outline, 1.2);
        }
    }
    // A little rubble on the floor of the recess.
    Chunk(cr, p, 11, 35, 3.2, rng);
    Chunk(cr, p, 27, 36, 2.6, rng);
    return c.ToPicture();
}

// The edge piece for a ruin cell that has a solid neighbour above or below. Its flags come from
// kRuinEdgeSides.
Picture RuinEdgePiece(const WorldPalette& p, Lrud s, int index) {
    Canvas c(kCell, kCell);
    cairo_t* cr = c.cr();
    RuinHollow(cr, p, 2000 + index);
    SideStubs(cr, p, s.l, s.r, 2100 + index);
    Rng rng(2200 + index);
    if (s.u) {
        // Jagged remains hanging from the block above.
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        // Steps of 8 from x 0 to 40. Each step dips 5 to 11 pixels at its midpoint and rises to 2
        // to 4 pixels at its end. The x = 40 step reaches past the canvas to 44 before returning
        // to 40.
        for (double x = 0; x <= kCell; x += 8) {
            cairo_line_to(cr, x + 4, rng.Real(5, 11));
            cairo_line_to(cr, std::min<double>(kCell, x + 8), rng.Real(2, 4));
        }
        cairo_line_to(cr, kCell, 0);
        cairo_close_path(cr);
        FillOutline(cr, p.concrete, p.outline, 1.3);
    }
    if (s.d) {
        // A heap of rubble lying on the block below.
        const double heap[][3] = {{6, 35, 5},  {16, 33, 6}, {27, 34, 5.5}, {35, 36, 4.5},
                                  {11, 29, 4}, {22, 28, 4}, {31, 30, 3.5}};
        for (auto& h : heap) {
            Chunk(cr, p, h[0], h[1], h[2], rng);
        }
    }
    return c.ToPicture();
}

// ---- ladders and bars ----

void Rail(cairo_t* cr, const WorldPalette& p, double x, double y0, double y1) {
    // A 5-pixel rail with a light stripe and a dark stripe. It is outlined only along its long
    // sides, so the rails of stacked cells run on without a break.
    cairo_rectangle(cr, x, y0, 5, y1 - y0);
    SetColour(cr, p.ladder);
    cairo_fill(cr);
    SetColour(cr, p.ladderLight);
    cairo_rectangle(cr, x + 1, y0, 1.4, y1 - y0);
    cairo_fill(cr);
    SetColour(cr, p.ladderDark);
    cairo_rectangle(cr, x + 3.6, y0, 1.4, y1 - y0);
    cairo_fill(cr);
    SetColour(cr, p.outline);
    cairo_set_line_width(cr, 1.4);
    cairo_move_to(cr, x, y0);
    cairo_line_to(cr, x, y1);
    cairo_move_to(cr, x + 5, y0);
    cairo_line_to(cr, x + 5, y1);
    cairo_stroke(cr);
}

// A 40 x 40 ladder section with rungs at y 3, 13, 23 and 33. The 10-pixel spacing divides 40, so
// the next cell's first rung, at 43, keeps the pitch.
Picture Ladder(const WorldPalette& p) {
    Canvas c(kCell, kCell);
    cairo_t* cr = c.cr();
    // Rungs every 10 pixels, so a ladder of any height repeats evenly.
    for (int y = 3; y < kCell; y += 10) {
        RoundedRect(cr, 9, y, 22, 4, 1.5);
        FillOutline(cr, p.ladder, p.outline, 1.3);
        SetColour(cr, p.ladderLight);
        cairo_rectangle(cr, 10, y + 1, 20, 1.1);
        cairo_fill(cr);
    }
    // Rails are drawn after the rungs and cover the rung ends: rungs span x 9 to 31, rails 6 to 11
    // and 29 to 34.
    Rail(cr, p, 6, 0, kCell);
    Rail(cr, p, 29, 0, kCell);
    if (p.world == 3) {
        // Bamboo nodes on the rails.
        for (double y : {8.0, 28.0}) {
            for (double x : {6.0, 29.0}) {
                SetColour(cr, p.ladderDark);
                cairo_rectangle(cr, x - 0.5, y, 6, 1.6);
                cairo_fill(cr);
            }
        }
    }
    return c.ToPicture();
}

// The end caps: round finials on the rail ends (drawn above the top rung and at the
// foot of the bottom one).
Picture LadderKnob(const WorldPalette& p) {
    // The knob centres at x 8.5 and 31.5 are the rail centres. MockScreen draws this 40 x 20
    // picture at y - 20, which puts the knobs 6 pixels above the top cell. It also draws it at y +
    // 18, which puts them at y + 32 in the bottom cell.
    Canvas c(kCell, 20);
    cairo_t* cr = c.cr();
    for (double x : {8.5, 31.5}) {
        cairo_arc(cr, x, 14, 4.6, 0, 2 * M_PI);
        cairo_pattern_t* g = cairo_pattern_create_radial(x - 1.5, 12.5, 0.5, x, 14, 5);
        cairo_pattern_add_color_stop_rgb(g, 0, p.ladderLight.r, p.ladderLight.g, p.ladderLight.b);
        cairo_pattern_add_color_stop_rgb(g, 1, p.ladderDark.r, p.ladderDark.g, p.ladderDark.b);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        SetColour(cr, p.outline);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
    return c.ToPicture();
}

// The hand bar sits at the top of its cell, where a hanging hero's hands are.
Picture HandBar(const WorldPalette& p) {
    // The bar band runs from y 3 to 9. It is outlined only along its top and bottom, so bars in
    // neighbouring cells join into one run.
    Canvas c(kCell, kCell);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, -2, 3, kCell + 4, 6);
    cairo_set_line_width(cr, 1.4);
    cairo_rectangle(cr, 0, 3, kCell, 6);
    SetColour(cr, p.bar);
    cairo_fill(cr);
    SetColour(cr, p.barLight);
    cairo_rectangle(cr, 0, 4, kCell, 1.6);
    cairo_fill(cr);
    SetColour(cr, p.barDark);
    cairo_rectangle(cr, 0, 7, kCell, 1.4);
    cairo_fill(cr);
    SetColour(cr, p.outline);
    cairo_move_to(cr, 0, 3);
    cairo_line_to(cr, kCell, 3);
    cairo_move_to(cr, 0, 9);
    cairo_line_to(cr, kCell, 9);
    cairo_stroke(cr);
    // Rings every 20 px (bark knots, forged collars, gold bands).
    for (double x : {10.0, 30.0}) {
        RoundedRect(cr, x - 1.5, 2, 3, 8, 1);
        FillOutline(cr, p.world == 1 ? p.barDark : p.barLight, p.outline, 1);
    }
    return c.ToPicture();
}

Picture HandBarKnob(const WorldPalette& p) {
    // A 16 x 14 picture with a ball centred at (8, 5). MockScreen's offsets place that centre on
    // the bar's mid-height.
    Canvas c(16, 14);
    cairo_t* cr = c.cr();
    cairo_arc(cr, 8, 5, 4.8, 0, 2 * M_PI);
    cairo_pattern_t* g = cairo_pattern_create_radial(6.5, 3.5, 0.5, 8, 5, 5.2);
    cairo_pattern_add_color_stop_rgb(g, 0, p.barLight.r, p.barLight.g, p.barLight.b);
    cairo_pattern_add_color_stop_rgb(g, 1, p.barDark.r, p.barDark.g, p.barDark.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    SetColour(cr, p.outline);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    return c.ToPicture();
}

// ---- hint point ----

}  // namespace

// A 16-frame loop. t runs from 0 to 15/16, so frame 15 leads smoothly back to frame 0 without
// repeating it.
Strip HintPointStrip(int world) {
    const WorldPalette& p = PaletteOf(world);
    std::vector<Picture> frames;
    const int n = 16;
    for (int i = 0; i < n; ++i) {
        double t = double(i) / n;
        Canvas c(kCell, kCell);
        cairo_t* cr = c.cr();
        // pulse runs from 0 to 1. At i = 4, t = 0.25 and pulse = 1, so the floor ring's radius is
        // 13; at i = 12, pulse = 0 and the radius is 10.
        double pulse = 0.5 + 0.5 * std::sin(t * 2 * M_PI);
        Glow(cr, 20, 22, 14 + 4 * pulse, Lighter(p.accentLight, 0.4), 0.35 + 0.25 * pulse);
        // A ring on the floor of the cell.
        cairo_save(cr);
        // The ellipse is built under a 0.35 vertical squash. The state is restored before
        // stroking, so the line width stays even all the way round.
        cairo_translate(cr, 20, 33);
        cairo_scale(cr, 1, 0.35);
        cairo_arc(cr, 0, 0, 10 + 3 * pulse, 0, 2 * M_PI);
        cairo_restore(cr);
        SetColour(cr, {1, 1, 1}, 0.75);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        // A bobbing sign with an exclamation mark.
        double bob = 2.5 * std::sin(t * 2 * M_PI);
        cairo_arc(cr, 20, 15 + bob, 8, 0, 2 * M_PI);
        FillOutline(cr, p.accentLight, p.outline, 1.6);
        Label(cr, "!", 20, 20 + bob, 13, {1, 1, 1}, p.outline, 0);
        frames.push_back(c.ToPicture());
    }
    return MakeStrip(frames, 0.2);
}

namespace {

// ---- presets ----

// A framed relief panel the size of `w` x `h` cells, painted in the world's brick
// colours so it sits among the bricks it replaces (it is dug like one).
Picture ReliefPanel(const WorldPalette& p, int w, int h, const Painter& relief) {
    // Draws the frame first, as a light-to-dark gradient over the whole picture, then the inner
    // panel inset by 5 pixels, then the relief. The outer outline comes last so it lies on top of
    // everything.
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    RoundedRect(cr, 1, 1, w - 2, h - 2, 4);
    FillVertical(cr, 0, p.brickLight, h, p.brickDark);
    RoundedRect(cr, 5, 5, w - 10, h - 10, 3);
    SetColour(cr, p.brick);
    cairo_fill_preserve(cr);
    SetColour(cr, p.brickDark);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    relief(cr);
    RoundedRect(cr, 1, 1, w - 2, h - 2, 4);
    SetColour(cr, p.outline);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    return c.ToPicture();
}

// Strokes the current path twice, first light and then in the mortar colour, and leaves no path
// behind. Each shape in a relief must therefore be built right before its Carve call. The round
// cap and join remain set on cr after the call.
void Carve(cairo_t* cr, const WorldPalette& p, double width = 1.6) {
    // Cut into the stone: a dark groove with a light lower lip.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_save(cr);
    cairo_translate(cr, 0.8, 0.8);
    SetColour(cr, p.brickLight, 0.8);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
    cairo_restore(cr);
    SetColour(cr, p.mortar);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Three painters per world for a 40 x 80 panel; any world other than 1 or 2 gets the third set.
// The lambdas capture p by reference, so p must outlive them.
std::vector<Painter> TallReliefs(const WorldPalette& p) {
    switch (p.world) {
        case 1:
            return {
                [&p](cairo_t* cr) {  // carved totem face
                    RoundedRect(cr, 10, 12, 20, 56, 6);
                    Carve(cr, p);
                    cairo_arc(cr, 16, 26, 2.5, 0, 2 * M_PI);
                    cairo_arc(cr, 24, 26, 2.5, 0, 2 * M_PI);
                    SetColour(cr, p.mortar);
                    cairo_fill(cr);
                    cairo_move_to(cr, 14, 38);
                    cairo_curve_to(cr, 17, 43, 23, 43, 26, 38);
                    Carve(cr, p);
                    for (double y : {52.0, 60.0}) {
                        cairo_move_to(cr, 12, y);
                        cairo_line_to(cr, 28, y);
                        Carve(cr, p);
                    }
                },
                [&p](cairo_t* cr) {  // a leaf sprig
                    cairo_move_to(cr, 20, 70);
                    cairo_curve_to(cr, 18, 50, 22, 30, 20, 10);
                    Carve(cr, p);
                    for (int i = 0; i < 4; ++i) {
                        double y = 20 + i * 13;
                        double s = i % 2 ? -1 : 1;
                        cairo_move_to(cr, 20, y + 6);
                        cairo_curve_to(cr, 20 + s * 12, y + 4, 20 + s * 12, y - 4, 20 + s * 4, y);
                        Carve(cr, p, 1.3);
                    }
                },
                [&p](cairo_t* cr) {  // fossil spiral over a root
                    cairo_move_to(cr, 20, 24);
                    // Two and a half turns, with the radius growing from 1 to about 14.4 pixels as
                    // the angle reaches 5π.
                    for (double a = 0; a < 5 * M_PI; a += 0.2) {
                        double r = 1 + a * 0.85;
                        cairo_line_to(cr, 20 + r * std::cos(a), 24 + r * std::sin(a));
                    }
                    Carve(cr, p, 1.3);
                    cairo_move_to(cr, 8, 46);
                    cairo_curve_to(cr, 18, 52, 24, 58, 20, 72);
                    cairo_move_to(cr, 32, 48);
                    cairo_curve_to(cr, 24, 56, 26, 62, 30, 70);
                    Carve(cr, p);
                },
            };
        case 2:
            return {
                [&p](cairo_t* cr) {  // column with capital
                    cairo_rectangle(cr, 10, 10, 20, 6);
                    cairo_rectangle(cr, 13, 16, 14, 48);
                    cairo_rectangle(cr, 10, 64, 20, 6);
                    Carve(cr, p);
                    // Three flutes down the shaft of the column.
                    for (double x : {17.0, 20.0, 23.0}) {
                        cairo_move_to(cr, x, 19);
                        cairo_line_to(cr, x, 61);
                        Carve(cr, p, 1);
                    }
                },
                [&p](cairo_t* cr) {  // shield with a cross
                    cairo_move_to(cr, 9, 22);
                    cairo_line_to(cr, 31, 22);
                    cairo_curve_to(cr, 31, 44, 27, 54, 20, 60);
                    cairo_curve_to(cr, 13, 54, 9, 44, 9, 22);
                    cairo_close_path(cr);
                    Carve(cr, p);
                    cairo_move_to(cr, 20, 26);
                    cairo_line_to(cr, 20, 52);
                    cairo_move_to(cr, 13, 34);
                    cairo_line_to(cr, 27, 34);
                    Carve(cr, p);
                },
                [&p](cairo_t* cr) {  // narrow arched window, dark inside
                    cairo_move_to(cr, 12, 66);
                    cairo_line_to(cr, 12, 26);
                    // With cairo's y axis pointing down, the arc from π to 2π is the upper half
                    // circle, which gives the window its arch.
                    cairo_arc(cr, 20, 26, 8, M_PI, 2 * M_PI);
                    cairo_line_to(cr, 28, 66);
                    cairo_close_path(cr);
                    SetColour(cr, p.skyTop);
                    cairo_fill_preserve(cr);
                    Carve(cr, p);
                    cairo_move_to(cr, 20, 18);
                    cairo_line_to(cr, 20, 66);
                    cairo_move_to(cr, 12, 42);
                    cairo_line_to(cr, 28, 42);
                    Carve(cr, p, 1.2);
                },
            };
        default:
            return {
                [&p](cairo_t* cr) {  // standing figure
                    cairo_arc(cr, 20, 18, 5, 0, 2 * M_PI);
                    Carve(cr, p);
                    cairo_move_to(cr, 14, 26);
                    cairo_line_to(cr, 26, 26);
                    cairo_line_to(cr, 24, 48);
                    cairo_line_to(cr, 27, 68);
                    cairo_line_to(cr, 13, 68);
                    cairo_line_to(cr, 16, 48);
                    cairo_close_path(cr);
                    Carve(cr, p);
                    cairo_move_to(cr, 14, 32);
                    cairo_line_to(cr, 8, 44);
                    Carve(cr, p);
                },
                [&p](cairo_t* cr) {  // ankh
                    cairo_save(cr);
                    cairo_translate(cr, 20, 24);
                    cairo_scale(cr, 1, 1.3);
                    cairo_arc(cr, 0, 0, 6, 0, 2 * M_PI);
                    cairo_restore(cr);
                    Carve(cr, p, 2.2);
                    cairo_move_to(cr, 20, 32);
                    cairo_line_to(cr, 20, 66);
                    cairo_move_to(cr, 10, 38);
                    cairo_line_to(cr, 30, 38);
                    Carve(cr, p, 2.2);
                },
                [&p](cairo_t* cr) {  // cartouche of signs
                    RoundedRect(cr, 11, 10, 18, 60, 8);
                    Carve(cr, p);
                    for (int i = 0; i < 4; ++i) {
                        // Signs 0 to 3, one of each, stacked 13 pixels apart.
                        Glyph(cr, i, 20, 20 + i * 13, p.mortar);
                    }
                },
            };
    }
}

// One painter for the 80 x 80 panel; any world other than 1 or 2 gets the eye. Like TallReliefs,
// it captures p by reference.
Painter BigRelief(const WorldPalette& p) {
    switch (p.world) {
        case 1:
            return [&p](cairo_t* cr) {  // sun face
                cairo_arc(cr, 40, 40, 16, 0, 2 * M_PI);
                Carve(cr, p, 2);
                // Twelve rays every 30°, running from radius 20 to 29, outside the face's radius
                // of 16.
                for (int i = 0; i < 12; ++i) {
                    double a = i * M_PI / 6;
                    cairo_move_to(cr, 40 + 20 * std::cos(a), 40 + 20 * std::sin(a));
                    cairo_line_to(cr, 40 + 29 * std::cos(a), 40 + 29 * std::sin(a));
                    Carve(cr, p, 1.8);
                }
                cairo_arc(cr, 34, 36, 2.2, 0, 2 * M_PI);
                cairo_arc(cr, 46, 36, 2.2, 0, 2 * M_PI);
                SetColour(cr, p.mortar);
                cairo_fill(cr);
                // The arc from 0.2π to 0.8π lies below the centre, so it curves downward as a
                // smile.
                cairo_arc(cr, 40, 42, 7, 0.2 * M_PI, 0.8 * M_PI);
                Carve(cr, p, 1.6);
            };
        case 2:
            return [&p](cairo_t* cr) {  // lion head
                for (int i = 0; i < 10; ++i) {
                    double a = i * M_PI / 5;
                    // cairo_new_sub_path after each arc drops the current point, so the next arc
                    // does not start with a line from the previous one.
                    cairo_arc(cr, 40 + 22 * std::cos(a), 40 + 22 * std::sin(a), 6, 0, 2 * M_PI);
                    cairo_new_sub_path(cr);
                }
                Carve(cr, p, 1.5);
                cairo_arc(cr, 40, 40, 15, 0, 2 * M_PI);
                Carve(cr, p, 2);
                cairo_arc(cr, 34, 36, 2, 0, 2 * M_PI);
                cairo_arc(cr, 46, 36, 2, 0, 2 * M_PI);
                SetColour(cr, p.mortar);
                cairo_fill(cr);
                cairo_move_to(cr, 36, 44);
                cairo_line_to(cr, 40, 48);
                cairo_line_to(cr, 44, 44);
                Carve(cr, p, 1.6);
                cairo_arc(cr, 40, 50, 4, 0, 2 * M_PI);
                Carve(cr, p, 1.4);
            };
        default:
            return [&p](cairo_t* cr) {  // eye of the falcon god
                cairo_move_to(cr, 14, 38);
                cairo_curve_to(cr, 26, 24, 54, 24, 66, 38);
                cairo_curve_to(cr, 54, 48, 26, 48, 14, 38);
                cairo_close_path(cr);
                Carve(cr, p, 2);
                cairo_arc(cr, 40, 37, 6.5, 0, 2 * M_PI);
                SetColour(cr, p.accent);
                cairo_fill_preserve(cr);
                Carve(cr, p, 1.5);
                cairo_move_to(cr, 14, 24);
                cairo_curve_to(cr, 30, 18, 50, 18, 64, 24);
                Carve(cr, p, 2);
                cairo_move_to(cr, 36, 45);
                cairo_line_to(cr, 34, 62);
                cairo_move_to(cr, 48, 44);
                cairo_curve_to(cr, 52, 56, 58, 60, 62, 54);
                Carve(cr, p, 2);
            };
    }
}

}  // namespace

// Example: world 2 gives "Data/game/worlds/2/".
std::string WorldFolder(int world) {
    return "Data/game/worlds/" + std::to_string(world) + "/";
}

// piece & 15 keeps any int within 0..15: 17 gives 1, and -1 gives 15.
PieceSides PieceSidesOf(int piece) {
    return kPieceSides[piece & 15];
}

// Writes every static cell picture of one world under its blocks and presets folders, all filed
// under the sheet "tiles_world<N>". The block rows follow the 16-piece order of kPieceSides, and
// MockScreen reads them back by autotile index.
void GenerateTiles(Sink& sink, int world) {
    const WorldPalette& p = PaletteOf(world);
    const std::string blocks = WorldFolder(world) + "blocks/";
    const std::string sheet = "tiles_world" + std::to_string(world);

    std::vector<Picture> brick, brick2, concrete, ruin, ruinEdge;
    for (int i = 0; i < 16; ++i) {
        Sides s = kPieceSides[i];
        // Turf appears only on world 1's plain bricks.
        brick.push_back(BlockPiece(
            p, s, [&p](cairo_t* cr) { PaintBrick(cr, p); }, world == 1));
        brick2.push_back(BlockPiece(
            p, s, [&p](cairo_t* cr) { PaintBrick2(cr, p); }, false));
        concrete.push_back(BlockPiece(
            p, s, [&p](cairo_t* cr) { PaintConcrete(cr, p); }, false));
        // The ruin row is indexed the same way as the block rows, so MockScreen can crop it by the
        // same autotile index.
        ruin.push_back(RuinPiece(p, s, i));
    }
    // The edge pieces follow kRuinEdgeSides, which is a different order from the autotile rows.
    for (int i = 0; i < 11; ++i) {
        ruinEdge.push_back(RuinEdgePiece(p, kRuinEdgeSides[i], i));
    }
    // Both picture-file kinds the game reads are used: run-length and plain Targa.
    sink.WritePicture(sheet, blocks + "block.tga", PieceRow(brick), Format::TgaRle);
    sink.WritePicture(sheet, blocks + "block2.tga", PieceRow(brick2), Format::Tga);
    sink.WritePicture(sheet, blocks + "concrete.tga", PieceRow(concrete), Format::TgaRle);
    sink.WritePicture(sheet, blocks + "concrete_destroy.tga", PieceRow(ruin), Format::Tga);
    sink.WritePicture(sheet, blocks + "concrete_destroy_add.tga", PieceRow(ruinEdge),
                      Format::TgaRle);
    sink.WritePicture(sheet, blocks + "ladder.tga", Ladder(p), Format::Tga);
    sink.WritePicture(sheet, blocks + "ladder_knob.tga", LadderKnob(p), Format::TgaRle);
    sink.WritePicture(sheet, blocks + "hbar.tga", HandBar(p), Format::Tga);
    sink.WritePicture(sheet, blocks + "hbar_knob.dds", HandBarKnob(p), Format::DdsArgb);
    sink.WriteStrip(sheet, blocks + "hint_point.dds", HintPointStrip(world), Format::DdsArgb);

    const std::string presets = WorldFolder(world) + "presets/";
    // The painters refer to p, which stays alive for the whole of this function.
    auto tall = TallReliefs(p);
    for (int n = 1; n <= 3; ++n) {
        // Each 40 x 80 panel is split into a top cell and a bottom cell. Example: n = 2 writes the
        // top as 40x80_2_1.dds and the bottom as 40x80_2_2.dds.
        Picture whole = ReliefPanel(p, kCell, 2 * kCell, tall[n - 1]);
        std::string base = presets + "40x80_" + std::to_string(n) + "_";
        sink.WritePicture(sheet, base + "1.dds", whole.Crop(0, 0, kCell, kCell), Format::DdsArgb);
        sink.WritePicture(sheet, base + "2.dds", whole.Crop(0, kCell, kCell, kCell),
                          Format::DdsArgb);
    }
    Picture big = ReliefPanel(p, 2 * kCell, 2 * kCell, BigRelief(p));
    // q 0 is the top-left quarter, 1 the top-right, 2 the bottom-left and 3 the bottom-right, and
    // the files are numbered q + 1. MockScreen computes q in the same way from the preset's cell
    // position.
    for (int q = 0; q < 4; ++q) {
        sink.WritePicture(sheet, presets + "80x80_1_" + std::to_string(q + 1) + ".dds",
                          big.Crop((q % 2) * kCell, (q / 2) * kCell, kCell, kCell),
                          Format::DdsArgb);
    }
}

}  // namespace gemrake::artworld
