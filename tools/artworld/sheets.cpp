// Contact sheets and mock level screens: PNG pictures for people to look at, made
// from the very pictures the generator wrote. Not part of the data set.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "artworld/families.h"
#include "artworld/world_palette.h"

namespace gemrake::artworld {

namespace {

// Creates the parent folders first, so a sheet can go into a folder that does not exist yet. Any
// cairo failure to write the PNG becomes a std::runtime_error naming the file.
void SavePng(const Canvas& c, const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    if (cairo_surface_write_to_png(c.surface(), file.string().c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

// Fills the rectangle with 8-pixel squares in two greys with a slight blue lift, so transparent
// pixels drawn on top stay visible. The clip cuts the last row and column of squares to the
// rectangle: for h = 20 the loop runs j = 0, 1, 2, and the third row shows only 4 pixels.
// save/restore removes the clip afterwards.
void Checker(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int j = 0; j * 8 < h; ++j) {
        for (int i = 0; i * 8 < w; ++i) {
            double v = ((i + j) % 2) ? 0.42 : 0.34;
            cairo_set_source_rgb(cr, v, v, v + 0.04);
            cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

// Draws one line of 11-point light grey text with its baseline starting at (x, y). ContactSheet
// passes y + 11 so the text sits inside the 16-pixel band it reserves above each group.
void Text(cairo_t* cr, const std::string& s, double x, double y) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, s.c_str());
}

// Paints a Picture with its top-left corner at (x, y), scaled uniformly. Nearest-neighbour
// filtering keeps each source pixel a hard square when it is enlarged. The temporary surface is
// destroyed after the paint, and save/restore undoes the translate and scale so later drawing is
// unaffected.
void Draw(cairo_t* cr, const Picture& p, double x, double y, double scale) {
    cairo_surface_t* s = SurfaceFromPicture(p);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

// One sheet: every picture of the group on a checkerboard, strips cut into their
// frames, small pictures enlarged so their pixels can be judged.
void ContactSheet(const std::string& name, const std::vector<SheetItem>& items,
                  const std::filesystem::path& folder) {
    const int width = 1400;
    // Result of the first pass: where each item's box goes and at what scale. The canvas height is
    // only known once every box has been placed.
    struct Placed {
        const SheetItem* item;
        double scale;
        int x, y, w, h;
    };
    std::vector<Placed> placed;
    // Layout cursor: (x, y) is the top-left of the next box, and rowH is the tallest box in the
    // current row of boxes.
    int y = 10, x = 10, rowH = 0;
    for (const SheetItem& it : items) {
        int fw = it.strip ? it.strip->anim.frameWidth : it.picture.width;
        int fh = it.strip ? it.strip->anim.frameHeight : it.picture.height;
        int count = it.strip ? int(it.strip->frames.size()) : 1;
        // Small frames are doubled and huge ones halved: a 32 x 32 frame gets 2.0, an 800 x 600
        // frame gets 0.5, and a 100 x 60 frame stays at 1.0.
        double scale = std::max(fw, fh) <= 48 ? 2.0 : (std::max(fw, fh) > 700 ? 0.5 : 1.0);
        // Frames per line are as many 4-pixel-padded cells as fit in 1380 pixels, at least one and
        // at most the frame count. Example: 16 frames of 40 x 40 at scale 1 have a pitch of 44;
        // 1380 / 44 = 31.4, so there are 16 columns and 1 row, and the box is 704 wide and 60 high
        // including the label band.
        int cols = std::max(1, std::min(count, int((width - 20) / (fw * scale + 4))));
        int rows = (count + cols - 1) / cols;
        int w = int(cols * (fw * scale + 4));
        int h = int(rows * (fh * scale + 4)) + 16;
        w = std::max(w, 200);
        // Wraps to a new row of boxes when this box would pass the right margin. The new row
        // starts below the tallest box of the previous row.
        if (x + w > width - 10) {
            x = 10;
            y += rowH + 10;
            rowH = 0;
        }
        // Stores a pointer into items, which is not modified while placed is in use.
        placed.push_back({&it, scale, x, y, w, h});
        x += w + 14;
        rowH = std::max(rowH, h);
    }
    int height = y + rowH + 10;
    Canvas c(width, height);
    cairo_t* cr = c.cr();
    cairo_set_source_rgb(cr, 0.16, 0.16, 0.19);
    cairo_paint(cr);
    for (const Placed& pl : placed) {
        const SheetItem& it = *pl.item;
        // The label is the file name after the last '/'. If the path has no '/', find_last_of
        // returns npos and npos + 1 wraps to 0, so the whole path is used.
        std::string label = it.path.substr(it.path.find_last_of('/') + 1);
        if (it.strip) {
            const AnimInfo& a = it.strip->anim;
            // Strip labels add the value numFrames + 1, the frame size and the speed. Plain
            // pictures add only their size, as in "block.tga  640x40".
            label += "  " + std::to_string(a.numFrames + 1) + "f " + std::to_string(a.frameWidth) +
                     "x" + std::to_string(a.frameHeight) + " @" + FormatReal(a.speed);
        } else {
            label +=
                "  " + std::to_string(it.picture.width) + "x" + std::to_string(it.picture.height);
        }
        Text(cr, label, pl.x, pl.y + 11);
        // Wraps a plain picture in a one-element vector, so plain pictures and strips go through
        // the same frame loop.
        const std::vector<Picture> single{it.picture};
        const std::vector<Picture>& frames = it.strip ? it.strip->frames : single;
        // The frame size is read from the first frame, so a strip must have at least one frame.
        int fw = frames[0].width, fh = frames[0].height;
        // Columns are recomputed from the stored box width, which may have been widened to 200.
        // Example: three 16 x 16 frames at scale 2 have a pitch of 36, so 5 columns fit and all
        // three frames sit on one line.
        int cols = std::max(1, int((pl.w) / (fw * pl.scale + 4)));
        for (size_t i = 0; i < frames.size(); ++i) {
            // Frame i goes to column i % cols and line i / cols, below the label band.
            double fx = pl.x + (i % cols) * (fw * pl.scale + 4);
            double fy = pl.y + 16 + (i / cols) * (fh * pl.scale + 4);
            // The checkerboard is drawn under each frame rather than under the whole box, so it
            // marks each frame's exact extent.
            Checker(cr, fx, fy, fw * pl.scale, fh * pl.scale);
            Draw(cr, frames[i], fx, fy, pl.scale);
        }
    }
    SavePng(c, folder / (name + ".png"));
}

// Autotile piece of a cell from its four neighbours (the level view's rule).
int PieceIndex(bool u, bool l, bool r, bool d) {
    // Maps the sixteen neighbour combinations to piece numbers in the block picture rows. Example:
    // only the cell above is solid, which gives 8, and kTable[8] is 1. No solid neighbour gives
    // piece 0, and all four solid give piece 15.
    static constexpr int kTable[16] = {
        // index = u*8 + l*4 + r*2 + d
        0, 3, 2, 6, 4, 7, 9, 13, 1, 10, 5, 12, 8, 14, 11, 15,
    };
    return kTable[(u ? 8 : 0) + (l ? 4 : 0) + (r ? 2 : 0) + (d ? 1 : 0)];
}

// A sample screen of 20 x 15 cells exercising every static cell kind.
const char* const kMockLevel[15] = {
    "                    ", "   H          ----- ", "   H  ####         H", "#######  ##===#  ###",
    "   H      ==  H     ", "   H          H  PQ ", "   H     ------  PQ ", "##########    CCCCC#",
    "      H   ###HCRRC  ", "      H      H   C  ", "  ====H   #==H  CC  ", "  =  =H    #FH      ",
    "======H###h###===##=", "CCCCCCCCC######CCCCC", "CCCCCCCCCCCCCCCCCCCC",
};

// Composes one 800 x 600 screen of 20 x 15 cells, each 40 pixels, from pictures already held by
// sink. It draws back to front: background, ladders and bars, blocks, foam, hint point and panel.
// Only the background layers and the status panel catch std::out_of_range; from any other picture
// the exception reaches WriteSheets before the PNG is saved.
void MockScreen(const Sink& sink, int world, const std::string& set,
                const std::filesystem::path& folder) {
    const std::string b = WorldFolder(world) + "blocks/";
    Canvas c(800, 600);
    cairo_t* cr = c.cr();
    // A background set as the level view draws it with the camera at the origin.
    std::string bg = WorldFolder(world) + "background/";
    // Stays false if no background layer could be drawn, in which case a palette sky gradient
    // fills the screen.
    bool drewBackground = false;
    // Layers 1 to 9 are tried in order, each painted unscaled at the origin, so higher layers
    // cover lower ones. A layer that throws std::out_of_range is skipped.
    for (int layer = 1; layer <= 9; ++layer) {
        // Example: set "b2_" and layer 3 give ".../background/b2_back3.dds"; the empty set gives
        // "back3.dds".
        std::string path = bg + set + "back" + std::to_string(layer) + ".dds";
        try {
            Draw(cr, sink.Get(path), 0, 0, 1.0);
            drewBackground = true;
        } catch (const std::out_of_range&) {
        }
    }
    if (!drewBackground) {
        const WorldPalette& p = PaletteOf(world);
        cairo_rectangle(cr, 0, 0, 800, 600);
        FillVertical(cr, 0, p.skyTop, 600, p.skyBottom);
    }
    // Anything outside the grid reads as '#', so blocks on the screen border continue past the
    // edge with no outline there.
    auto at = [](int col, int row) -> char {
        if (col < 0 || col >= 20 || row < 0 || row >= 15) {
            return '#';
        }
        return kMockLevel[row][col];
    };
    // Only these characters count as solid for the autotile rule. Ladders, bars, 'R' cells and
    // spaces are open, so a block next to one of them gets an outline on that side.
    auto solid = [&](int col, int row) {
        char ch = at(col, row);
        return ch == '#' || ch == '=' || ch == 'C' || ch == 'F' || ch == 'P' || ch == 'Q' ||
               ch == 'h';
    };
    // Cuts piece number index (0 to 15) out of a row of 40 x 40 pieces laid out as PieceRow writes
    // them.
    auto piece = [&](const std::string& file, int index) {
        return sink.Get(b + file).Crop(index * 40, 0, 40, 40);
    };
    // Layer 1: ladders and bars with their end caps.
    for (int row = 0; row < 15; ++row) {
        for (int col = 0; col < 20; ++col) {
            int x = col * 40, y = row * 40;
            // A ladder run gets a cap above its top cell and below its bottom cell. The knob
            // picture is 20 pixels high, so drawing it at y - 20 puts it just above the cell. Row
            // 0 counts as having '#' above it, so a ladder there still gets its top cap.
            if (at(col, row) == 'H') {
                Draw(cr, sink.Get(b + "ladder.tga"), x, y, 1);
                if (at(col, row - 1) != 'H') {
                    Draw(cr, sink.Get(b + "ladder_knob.tga"), x, y - 20, 1);
                }
                if (at(col, row + 1) != 'H') {
                    Draw(cr, sink.Get(b + "ladder_knob.tga"), x, y + 18, 1);
                }
            } else if (at(col, row) == '-') {
                // Each end of a horizontal bar run gets a knob. The ball's centre is at (8, 5) in
                // its picture, so drawing at (x - 6, y + 1) centres it at x + 2 on the bar's
                // mid-height y + 6. Drawing at x + 30 puts the centre at x + 38, 2 pixels inside
                // the right end.
                Draw(cr, sink.Get(b + "hbar.tga"), x, y, 1);
                if (at(col - 1, row) != '-') {
                    Draw(cr, sink.Get(b + "hbar_knob.dds"), x - 6, y + 1, 1);
                }
                if (at(col + 1, row) != '-') {
                    Draw(cr, sink.Get(b + "hbar_knob.dds"), x + 30, y + 1, 1);
                }
            }
        }
    }
    // Layer 2: blocks.
    for (int row = 0; row < 15; ++row) {
        for (int col = 0; col < 20; ++col) {
            int x = col * 40, y = row * 40;
            char ch = at(col, row);
            // The piece index is computed for every cell but is used only by the block kinds
            // below.
            int index = PieceIndex(solid(col, row - 1), solid(col - 1, row), solid(col + 1, row),
                                   solid(col, row + 1));
            if (ch == '#' || ch == 'F') {
                Draw(cr, piece("block.tga", index), x, y, 1);
            } else if (ch == '=') {
                Draw(cr, piece("block2.tga", index), x, y, 1);
            } else if (ch == 'C') {
                Draw(cr, piece("concrete.tga", index), x, y, 1);
            } else if (ch == 'h') {
                // A hole half dug: the block sinks away from the top.
                Picture brick = piece("block.tga", index);
                // Only the lower 18 rows of the brick piece are drawn, shifted down by 22, so the
                // top of the cell reads as dug out. The foam spots below follow this rim at y +
                // 22.
                Draw(cr, brick.Crop(0, 22, 40, 18), x, y + 22, 1);
            } else if (ch == 'R') {
                bool up = solid(col, row - 1), down = solid(col, row + 1);
                bool l = solid(col - 1, row), r = solid(col + 1, row);
                // With nothing solid above or below, the ruin piece with the same autotile index
                // is drawn. Otherwise an edge piece is chosen through kEdge.
                if (!up && !down) {
                    Draw(cr, piece("concrete_destroy.tga", index), x, y, 1);
                } else {
                    static constexpr int kEdge[16] = {
                        // index = l*8 + r*4 + u*2 + d
                        -1, 3, 10, -1, -1, 0, 7, 4, -1, 2, 9, 6, -1, 1, 8, 5,
                    };
                    // kEdge picks the concrete_destroy_add piece whose left, right, up and down
                    // flags in kRuinEdgeSides match; -1 draws nothing. Example: the 'R' at column
                    // 15, row 8 has concrete to its left and above, and open space to its right
                    // and below. That gives index 8 + 2 = 10, and kEdge[10] = 9, the entry {1, 0,
                    // 1, 0}.
                    int e = kEdge[(l ? 8 : 0) + (r ? 4 : 0) + (up ? 2 : 0) + (down ? 1 : 0)];
                    if (e >= 0) {
                        Draw(cr, sink.Get(b + "concrete_destroy_add.tga").Crop(e * 40, 0, 40, 40),
                             x, y, 1);
                    }
                }
            } else if (ch == 'P' || ch == 'Q') {
                // Top-left of the 80 x 80 preset sits at column 17, row 5.
                int q = (col - 17) + (row - 5) * 2;
                // Example: the 'Q' at column 18, row 6 gives q = 1 + 2 = 3 and the file
                // 80x80_1_4.dds, which is the bottom-right quarter as GenerateTiles cuts it.
                Draw(cr,
                     sink.Get(WorldFolder(world) + "presets/80x80_1_" + std::to_string(q + 1) +
                              ".dds"),
                     x, y, 1);
            }
        }
    }
    // Hole foam along the walls and the rim of the half-dug hole, black layer under
    // white layer, as the effect lists draw it.
    {
        const std::string fx = "Data/game/effects/";
        const std::string w = std::to_string(world);
        auto crumb = [&](const std::string& colour, int variant, double x, double y) {
            Picture strip =
                sink.Get(fx + "edgefoam_" + colour + w + std::to_string(variant) + ".dds");
            Picture frame = strip.Crop(16, 16, 16, 16);  // the last frame: a settled crumb
            // Offsets by half of the 16-pixel frame so the crumb is centred on the spot.
            Draw(cr, frame, x - 8, y - 8, 1);
        };
        // The spots trace the half-dug hole at column 10, row 12 (x 400 to 440, y 480 to 520).
        // There are five on each wall at y 484 to 500, shifted one pixel in or out, then eight
        // along the sunken rim at y 501 to 503.
        std::vector<std::pair<double, double>> spots;
        for (int d = 4; d <= 22; d += 4) {
            spots.push_back({400 + (d % 8 ? -1 : 1), 480 + d});
            spots.push_back({440 + (d % 8 ? 1 : -1), 480 + d});
        }
        for (int k = 0; k < 8; ++k) {
            spots.push_back({400 + 5 * k + (k % 2), 480 + 22 + (k % 3) - 1});
        }
        // All black crumbs are drawn before any white one, so white lies on top. i restarts for
        // each colour, so every spot uses the same variant in both passes, alternating 1 and 2.
        for (const char* colour : {"black", "white"}) {
            int i = 0;
            for (auto [x, y] : spots) {
                crumb(colour, 1 + (i++ % 2), x, y);
            }
        }
    }
    // The hint point and the status panel as they would be drawn over the field.
    Draw(cr, sink.Get(b + "hint_point.dds").Crop(0, 0, 40, 40), 8 * 40, 9 * 40, 1);
    // World 1's panel file has no number in its name; other worlds append theirs.
    std::string panel = world == 1
                            ? "Data/game/interface/StatusPanel.dds"
                            : "Data/game/interface/StatusPanel" + std::to_string(world) + ".dds";
    try {
        Draw(cr, sink.Get(panel), 0, 536, 1);
    } catch (const std::out_of_range&) {
    }
    // The default set is saved as mock_world<N>.png, and any non-empty set as
    // mock_world<N>_set2.png.
    SavePng(
        c, folder / ("mock_world" + std::to_string(world) + (set.empty() ? "" : "_set2") + ".png"));
    if (set.empty()) {
        // The dug hole with its foam, three times enlarged.
        Canvas zoom(480, 360);
        // Scale 3 with the source placed at (-340, -440) shows the 160 x 120 region from (340,
        // 440) to (500, 560). That region holds the hole cell at (400, 480) and its foam.
        cairo_scale(zoom.cr(), 3, 3);
        cairo_set_source_surface(zoom.cr(), c.surface(), -340, -440);
        cairo_pattern_set_filter(cairo_get_source(zoom.cr()), CAIRO_FILTER_NEAREST);
        cairo_paint(zoom.cr());
        SavePng(zoom, folder / ("mock_world" + std::to_string(world) + "_hole.png"));
    }
}

}  // namespace

// Writes one contact sheet per group that sink reports. It then writes two mock screens for each
// of worlds 1 to 3: one with the default background set and one with "b2_".
void WriteSheets(const Sink& sink, const std::string& folder) {
    for (const auto& [name, items] : sink.Sheets()) {
        ContactSheet(name, items, folder);
    }
    for (int world = 1; world <= 3; ++world) {
        // A std::out_of_range skips the rest of that world. If it comes from the second screen,
        // the first screen's files are already written.
        try {
            MockScreen(sink, world, "", folder);
            MockScreen(sink, world, "b2_", folder);
        } catch (const std::out_of_range&) {
            // The tiles of this world were not generated in this run.
        }
    }
}

}  // namespace gemrake::artworld
