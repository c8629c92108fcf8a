// Loading pictures: four pairs of 256 x 256 pictures, a dim base and a bright fill that
// rises over it from the bottom as loading goes on. Pair 0 is shown while the menus
// load, pairs 1 to 3 while a level of world 1, 2 or 3 loads.

#include <cmath>
#include <functional>

#include "artworld/families.h"
#include "artworld/icons.h"
#include "artworld/world_palette.h"

namespace gemrake::artworld {

namespace {

using Emblem = std::function<void(cairo_t*, bool lit)>;

// The same emblem twice: unlit (grey-blue, quiet) and lit (full colour with a glow).
Picture Medallion(const Emblem& emblem, Rgb rim, Rgb face, bool lit) {
    Canvas c(256, 256);
    cairo_t* cr = c.cr();
    // The glow is drawn first so it spreads behind the disc. The unlit copy has no glow.
    if (lit) {
        Glow(cr, 128, 128, 127, Lighter(rim, 0.4), 0.45, 0.55);
    }
    cairo_arc(cr, 128, 128, 112, 0, 2 * M_PI);
    // The unlit copy ignores face and uses a fixed dark blue instead.
    face = lit ? face : Hex(0x1C2030);
    FillVertical(cr, 16, Lighter(face, 0.1), 240, Darker(face, 0.2));
    cairo_arc(cr, 128, 128, 112, 0, 2 * M_PI);
    SetColour(cr, lit ? rim : Hex(0x3A4058));
    // The rim is a 10-pixel band on the radius-112 circle, with a 3-pixel ink line stroked along
    // its middle.
    cairo_set_line_width(cr, 10);
    cairo_stroke_preserve(cr);
    SetColour(cr, kUiInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_save(cr);
    // Clipping to radius 104 keeps the emblem inside the rim band, whose inner edge is at 107.
    // Save and restore drop the clip once the emblem is drawn.
    cairo_arc(cr, 128, 128, 104, 0, 2 * M_PI);
    cairo_clip(cr);
    emblem(cr, lit);
    cairo_restore(cr);
    return c.ToPicture();
}

// Lit colours pass through unchanged. Unlit ones are heavily desaturated and mixed with a dark
// blue-grey, so the dim picture keeps the emblem's shapes in muted tones.
Rgb Pick(bool lit, Rgb colour) {
    return lit ? colour : Mix(Desaturate(colour, 0.85), Hex(0x2A3048), 0.55);
}

// The facets are the girdle line at y = 104, a zigzag of crown facets up to the top edge, and two
// lines down to the point at 204.
void GemEmblem(cairo_t* cr, bool lit) {
    Rgb gem = Pick(lit, Hex(0x40D8F0));
    cairo_move_to(cr, 58, 104);
    cairo_line_to(cr, 92, 64);
    cairo_line_to(cr, 164, 64);
    cairo_line_to(cr, 198, 104);
    cairo_line_to(cr, 128, 204);
    cairo_close_path(cr);
    FillOutline(cr, gem, kUiInk, 4);
    cairo_move_to(cr, 58, 104);
    cairo_line_to(cr, 198, 104);
    cairo_move_to(cr, 92, 64);
    cairo_line_to(cr, 108, 104);
    cairo_line_to(cr, 128, 64);
    cairo_line_to(cr, 148, 104);
    cairo_line_to(cr, 164, 64);
    cairo_move_to(cr, 108, 104);
    cairo_line_to(cr, 128, 204);
    cairo_line_to(cr, 148, 104);
    SetColour(cr, kUiInk, 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, 78, 100);
    cairo_line_to(cr, 96, 76);
    SetColour(cr, {1, 1, 1}, lit ? 0.85 : 0.2);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

void TreeEmblem(cairo_t* cr, bool lit) {
    const WorldPalette& p = PaletteOf(1);
    cairo_rectangle(cr, 0, 180, 256, 80);
    SetColour(cr, Pick(lit, p.brick));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 172, 256, 12);
    SetColour(cr, Pick(lit, p.accent));
    cairo_fill(cr);
    cairo_rectangle(cr, 116, 110, 24, 70);
    FillOutline(cr, Pick(lit, Hex(0x7A4A24)), kUiInk, 3);
    // The fixed seed gives the unlit and lit calls the same blob shapes and shades, so the two
    // pictures line up as the fill rises over the base. The BlobPath and rng.Real calls must keep
    // their order for that to hold.
    Rng rng(5);
    const double blobs[][3] = {{128, 80, 44}, {92, 104, 32}, {164, 104, 32}, {128, 116, 30}};
    for (auto& b : blobs) {
        BlobPath(cr, b[0], b[1], b[2], b[2] * 0.85, 8, rng, 0.1);
        FillOutline(cr, Pick(lit, Mix(p.accent, p.accentLight, rng.Real(0, 0.6))), kUiInk, 3);
    }
}

void HallEmblem(cairo_t* cr, bool lit) {
    const WorldPalette& p = PaletteOf(2);
    // Rows are 26 high, and odd rows are offset by half a brick. Starting at x = -24 lets the
    // offset rows reach the left edge.
    for (int row = 0; row < 10; ++row) {
        for (int x = (row % 2) * 24 - 24; x < 256; x += 48) {
            RoundedRect(cr, x + 2, row * 26 + 2, 44, 22, 3);
            SetColour(cr, Pick(lit, Mix(p.brick, p.brickDark, (x + row) % 3 * 0.2)));
            cairo_fill(cr);
        }
    }
    cairo_move_to(cr, 76, 230);
    cairo_line_to(cr, 76, 110);
    // In cairo's downward y, the arc from π to 2π passes over the top, turning the doorway's two
    // sides into a round arch.
    cairo_arc(cr, 128, 110, 52, M_PI, 2 * M_PI);
    cairo_line_to(cr, 180, 230);
    cairo_close_path(cr);
    FillOutline(cr, Pick(lit, Hex(0x1A2440)), kUiInk, 4);
    Glow(cr, 128, 140, 40, Pick(lit, Hex(0xFFB050)), lit ? 0.8 : 0.3);
    // Five bars at x = 90, 108, 126, 144 and 162 go into one path and are filled together over the
    // glow.
    for (double x = 90; x < 170; x += 18) {
        cairo_rectangle(cr, x, 64, 6, 166);
    }
    SetColour(cr, Pick(lit, Hex(0x8A8F98)));
    cairo_fill(cr);
}

void PyramidEmblem(cairo_t* cr, bool lit) {
    const WorldPalette& p = PaletteOf(3);
    cairo_rectangle(cr, 0, 0, 256, 256);
    FillVertical(cr, 0, Pick(lit, p.skyTop), 256, Pick(lit, p.skyBottom));
    Glow(cr, 180, 70, 30, Pick(lit, Hex(0xFFF4C8)), 0.9, 0.3);
    cairo_move_to(cr, 128, 56);
    cairo_line_to(cr, 226, 200);
    cairo_line_to(cr, 30, 200);
    cairo_close_path(cr);
    FillOutline(cr, Pick(lit, p.brick), kUiInk, 4);
    // The right half of the pyramid is filled again in darker brick to form its shaded face.
    cairo_move_to(cr, 128, 56);
    cairo_line_to(cr, 226, 200);
    cairo_line_to(cr, 128, 200);
    cairo_close_path(cr);
    SetColour(cr, Pick(lit, p.brickDark), 0.8);
    cairo_fill(cr);
    // The ground starts at y = 196, which covers the pyramid's base line at 200.
    cairo_rectangle(cr, 0, 196, 256, 60);
    SetColour(cr, Pick(lit, p.brickLight));
    cairo_fill(cr);
    // The eye on the pyramid.
    cairo_move_to(cr, 106, 140);
    cairo_curve_to(cr, 116, 128, 140, 128, 150, 140);
    cairo_curve_to(cr, 140, 150, 116, 150, 106, 140);
    cairo_close_path(cr);
    FillOutline(cr, Pick(lit, Hex(0xFFF4D6)), kUiInk, 2.5);
    cairo_arc(cr, 128, 140, 5, 0, 2 * M_PI);
    SetColour(cr, Pick(lit, p.accent));
    cairo_fill(cr);
}

}  // namespace

// Each pair k writes loadingk_1.dds from the unlit medallion and loadingk_2.dds from the lit one,
// in that pair's format. Both come from the same emblem, so they line up.
void GenerateLoading(Sink& sink) {
    struct Pair {
        Emblem emblem;
        Rgb rim, face;
        Format format;
    };
    const Pair pairs[4] = {
        {GemEmblem, Hex(0xFFD84A), kUiPanel, Format::DdsArgb},
        {TreeEmblem, PaletteOf(1).accentLight, PaletteOf(1).panelDark, Format::DdsDxt5},
        {HallEmblem, PaletteOf(2).accentLight, PaletteOf(2).panelDark, Format::DdsDxt5},
        {PyramidEmblem, PaletteOf(3).brickLight, PaletteOf(3).panelDark, Format::DdsArgb},
    };
    for (int k = 0; k < 4; ++k) {
        std::string base = "Data/menu/loading" + std::to_string(k) + "_";
        sink.WritePicture("loading", base + "1.dds",
                          Medallion(pairs[k].emblem, pairs[k].rim, pairs[k].face, false),
                          pairs[k].format);
        sink.WritePicture("loading", base + "2.dds",
                          Medallion(pairs[k].emblem, pairs[k].rim, pairs[k].face, true),
                          pairs[k].format);
    }
}

}  // namespace gemrake::artworld
