// Background sets: layers that slide with the camera (a wider layer moves further, so
// the nearer scenery is drawn on the wider layers), animated decorations and light
// effects fixed to the layers. Colours are darker and greyer than the tiles and get
// hazier with distance, so the playfield always stands in front.

#include <algorithm>
#include <cmath>
#include <functional>

#include "artworld/families.h"
#include "artworld/world_palette.h"

namespace gemrake::artworld {

namespace {

// A layer's format suits its picture: DXT for most, JPEG for some opaque skies and PNG
// for some layers with soft alpha (lossless), so the shipped set also holds pictures for
// the PNG and JPEG readers.
struct Layer {
    // The picture is written to pictureFolder + file, while Back_Path holds the file name alone.
    std::string file;
    Picture picture;
    Format format;
    // Written as Speed. It is 0 unless set, and here only the DriftingClouds layers set it (0.12
    // and 0.06).
    double speed = 0.0;
};

struct Decoration {
    // Position and layer, written as PosX, PosY and Back. Every set keeps Back between 1 and its
    // own layer count.
    int x, y, back;
    // Several decorations may share a file. WriteSet writes each file once but gives every
    // decoration its own section.
    std::string file;
    // Points into the Shared strips built in GenerateBackgrounds, which outlive every SetSpec.
    const Strip* strip;
    bool mirror = false;
    // Any scale other than 1.0 also turns Filtering on in the INI.
    double scale = 1.0;
};

struct Light {
    // Same meaning as in Decoration: written as PosX, PosY and Back.
    int x, y, back;
    std::string file;
    // Points into Shared, as Decoration::strip does.
    const Picture* picture;
    // These fields follow the order of the aggregate initializers in the sets. They map to
    // Min/Max_Count_Cycles, Min/Max_Pause, Speed_Appear, Inverse, Overlay and Min/Max_Alpha.
    int minCycles, maxCycles;
    double minPause, maxPause, speedAppear;
    bool inverse, overlay;
    int minAlpha, maxAlpha;
};

// One background set as the files describe it.
struct SetSpec {
    std::string configFolder;   // "Data/config/backgrounds/worlds/1/background/"
    std::string pictureFolder;  // "Data/game/worlds/1/background/"
    std::string suffix;         // "" for the first set, "2" for the second
    // Layers are numbered Back01, Back02 and so on, in this order.
    std::vector<Layer> layers;
    std::vector<Decoration> decorations;
    std::vector<Light> lights;
};

// Pads a number to two digits for section names: 3 gives "03" and 12 gives "12", while 100 and
// above keep all their digits.
std::string Two(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// Writes one set as three INI files (backgrounds, animation and effects, each with the set's
// suffix) along with the pictures they name, all under the set's folders. `sheet` is passed along
// with every picture.
void WriteSet(Sink& sink, const SetSpec& set, const std::string& sheet) {
    IniDoc backs(
        "; Background layers: a layer wider or taller than the screen slides with "
        "the camera by its extra size.");
    for (size_t i = 0; i < set.layers.size(); ++i) {
        const Layer& l = set.layers[i];
        // Each layer's picture is written on every call; only decorations and lights are
        // deduplicated.
        sink.WritePicture(sheet, set.pictureFolder + l.file, l.picture, l.format);
        backs.Section("Back" + Two(int(i) + 1))
            .Set("SizeX", l.picture.width)
            .Set("SizeY", l.picture.height)
            .Set("Back_Path", l.file)
            .Set("Speed", l.speed)
            .Set("Filtering", 0);
    }
    // With suffix "2" this becomes backgrounds2.ini, beside the first set's backgrounds.ini.
    sink.WriteIni(set.configFolder + "backgrounds" + set.suffix + ".ini", backs);

    IniDoc anims("; Animated decorations, centred on their position in their layer.");
    // Holds the files already written for this set. Decorations and lights share this list, so a
    // name used by both is written only once, by whichever comes first.
    std::vector<std::string> written;
    for (size_t i = 0; i < set.decorations.size(); ++i) {
        const Decoration& d = set.decorations[i];
        if (std::find(written.begin(), written.end(), d.file) == written.end()) {
            sink.WriteStrip(sheet, set.pictureFolder + d.file, *d.strip, Format::DdsArgb);
            written.push_back(d.file);
        }
        // Sections are numbered by list index, so repeated decorations such as three ferns still
        // get their own Anim01, Anim02 and Anim03.
        anims.Section("Anim" + Two(int(i) + 1))
            .Set("PosX", d.x)
            .Set("PosY", d.y)
            .Set("Back", d.back)
            .Set("Mirror", d.mirror ? 1 : 0)
            .Set("Scale", d.scale)
            .Set("Anim_Path", d.file)
            .Set("Filtering", d.scale != 1.0 ? 1 : 0)
            .Animation("Anim", d.strip->anim);
    }
    sink.WriteIni(set.configFolder + "animation" + set.suffix + ".ini", anims);

    IniDoc effects(
        "; Light effects: pictures that fade in and out (pauses in seconds, fade "
        "speed in alpha per tick).");
    for (size_t i = 0; i < set.lights.size(); ++i) {
        const Light& e = set.lights[i];
        if (std::find(written.begin(), written.end(), e.file) == written.end()) {
            // Light pictures use DdsArgbExact, unlike the DdsArgb used for strips.
            sink.WritePicture(sheet, set.pictureFolder + e.file, *e.picture,
                              Format::DdsArgbExact);
            written.push_back(e.file);
        }
        effects.Section("Effect" + Two(int(i) + 1))
            .Set("PosX", e.x)
            .Set("PosY", e.y)
            .Set("Effect_Path", e.file)
            .Set("Back", e.back)
            .Set("Min_Count_Cycles", e.minCycles)
            .Set("Max_Count_Cycles", e.maxCycles)
            .Set("Min_Pause", e.minPause)
            .Set("Max_Pause", e.maxPause)
            .Set("Speed_Appear", e.speedAppear)
            .Set("Inverse", e.inverse ? 1 : 0)
            .Set("Overlay", e.overlay ? 1 : 0)
            .Set("Min_Alpha", e.minAlpha)
            .Set("Max_Alpha", e.maxAlpha)
            .Set("Filtering", 0);
    }
    sink.WriteIni(set.configFolder + "effects" + set.suffix + ".ini", effects);
}

// ---- scenery painters ----

void Sky(cairo_t* cr, int w, int h, Rgb top, Rgb bottom) {
    // The whole canvas becomes the path that FillVertical fills, with top at y 0 and bottom at y
    // h.
    cairo_rectangle(cr, 0, 0, w, h);
    FillVertical(cr, 0, top, h, bottom);
}

// A ridge line across the whole width, filled down to the bottom.
void Ridge(cairo_t* cr, int w, int h, double base, double amp, uint32_t seed, Rgb colour,
           double alpha = 1.0, double waves = 3) {
    Rng rng(seed);
    // Three random phases shift the three sine terms, so different seeds give differently shaped
    // ridges from the same formula.
    double p1 = rng.Real(0, 6), p2 = rng.Real(0, 6), p3 = rng.Real(0, 6);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    // The ridge is sampled every 4 px from x 0. When w is not a multiple of 4, the last sample
    // falls short, and the line to (w, h) closes the gap.
    for (int x = 0; x <= w; x += 4) {
        double t = double(x) / w * 2 * M_PI;
        // The weights 0.55, 0.3 and 0.15 sum to 1, so the line stays within base ± amp. With waves
        // 3, the terms run 1.5, 3.9 and 9.3 cycles across the width.
        double y = base + amp * (0.55 * std::sin(t * waves * 0.5 + p1) +
                                 0.3 * std::sin(t * waves * 1.3 + p2) +
                                 0.15 * std::sin(t * waves * 3.1 + p3));
        cairo_line_to(cr, x, y);
    }
    // The path runs down the right edge and back along the bottom, so the fill covers everything
    // under the ridge line.
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    SetColour(cr, colour, alpha);
    cairo_fill(cr);
}

void Cloud(cairo_t* cr, double x, double y, double s, Rgb colour, double alpha) {
    // Each row holds an x offset, a y offset and a radius, all in units of s.
    const double puffs[][3] = {{0, 0, 1}, {0.9, -0.35, 0.8}, {1.7, 0.05, 0.75}, {-0.85, 0.1, 0.7}};
    for (auto& p : puffs) {
        // new_sub_path keeps cairo from joining each puff to the previous one with a line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + p[0] * s, y + p[1] * s, p[2] * s, 0, 2 * M_PI);
    }
    // A rectangle from y to y + 0.75 s under the puffs gives the cloud a flat base from x - 0.85 s
    // to x + 1.7 s.
    cairo_rectangle(cr, x - 0.85 * s, y, 2.55 * s, 0.75 * s);
    SetColour(cr, colour, alpha);
    // Puffs and base are filled in one call, so where they overlap a translucent cloud is not
    // painted twice.
    cairo_fill(cr);
}

void RoundTree(cairo_t* cr, double x, double ground, double size, Rgb leaf, Rgb trunk, Rgb outline,
               uint32_t seed) {
    // The trunk is drawn first, 0.18 size wide and 1.1 size tall up from the ground, so the crown
    // blobs cover its top.
    cairo_rectangle(cr, x - size * 0.09, ground - size * 1.1, size * 0.18, size * 1.1);
    FillOutline(cr, trunk, outline, 2);
    Rng rng(seed);
    for (int k = 0; k < 5; ++k) {
        // Five blobs sit 72° apart, the first straight above the crown's centre at ground - 1.25
        // size, on an ellipse 0.35 size across and 0.25 size tall.
        double a = k * 2 * M_PI / 5 - M_PI / 2;
        BlobPath(cr, x + std::cos(a) * size * 0.35,
                 ground - size * 1.25 + std::sin(a) * size * 0.25, size * 0.42, size * 0.36, 8, rng,
                 0.12);
        // Blobs are filled one by one, each coloured by Mix at its own random weight, so later
        // blobs overlap the outlines of earlier ones.
        FillOutline(cr, Mix(leaf, Lighter(leaf, 0.2), rng.Real(0, 1)), outline, 2);
    }
}

void Pine(cairo_t* cr, double x, double ground, double h, Rgb colour) {
    cairo_new_path(cr);
    // There are three tiers, each 0.25 h lower and 0.16 h wider than the one above and 0.38 h
    // tall, so they overlap. The lowest tier ends 0.12 h above the ground.
    for (int k = 0; k < 3; ++k) {
        double top = ground - h + k * h * 0.25;
        double w = h * (0.22 + k * 0.08);
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x + w, top + h * 0.38);
        cairo_line_to(cr, x - w, top + h * 0.38);
        cairo_close_path(cr);
    }
    // The trunk reaches 0.2 h up, past the lowest tier's bottom edge, so no gap shows. The tiers
    // and trunk are one path filled in a single colour with no outline.
    cairo_rectangle(cr, x - h * 0.03, ground - h * 0.2, h * 0.06, h * 0.2);
    SetColour(cr, colour);
    cairo_fill(cr);
}

void AshlarWall(cairo_t* cr, int w, int h, int bw, int bh, Rgb face, Rgb joint, uint32_t seed) {
    // The joint colour fills the whole canvas first, and blocks inset by 2 px leave 4-px joints
    // between them.
    SetColour(cr, joint);
    cairo_paint(cr);
    Rng rng(seed);
    for (int row = 0; row * bh < h; ++row) {
        // Odd rows start half a block to the left, from x = -off, so rows are staggered and still
        // cover the left edge.
        int off = (row % 2) * bw / 2;
        for (int x = -off; x < w; x += bw) {
            Rgb c =
                Mix(face, rng.Int(0, 1) ? Lighter(face, 0.1) : Darker(face, 0.1), rng.Real(0, 1));
            RoundedRect(cr, x + 2, row * bh + 2, bw - 4, bh - 4, 3);
            SetColour(cr, c);
            cairo_fill(cr);
            // A 2-px band, 0.1 lighter, along each block's top gives it a lit edge.
            SetColour(cr, Lighter(c, 0.1));
            cairo_rectangle(cr, x + 3, row * bh + 3, bw - 6, 2);
            cairo_fill(cr);
        }
    }
}

void Column(cairo_t* cr, double x, double top, double bottom, double w, Rgb face, Rgb outline) {
    // The shaft stops 24 px short of the top and bottom, where the two caps drawn last cover its
    // ends.
    cairo_rectangle(cr, x - w / 2, top + 24, w, bottom - top - 48);
    // A horizontal gradient, dark at the left, lightest at 35 % and darker at the right, shades
    // the shaft as round.
    cairo_pattern_t* g = cairo_pattern_create_linear(x - w / 2, 0, x + w / 2, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, Darker(face, 0.3).r, Darker(face, 0.3).g,
                                     Darker(face, 0.3).b);
    cairo_pattern_add_color_stop_rgb(g, 0.35, Lighter(face, 0.12).r, Lighter(face, 0.12).g,
                                     Lighter(face, 0.12).b);
    cairo_pattern_add_color_stop_rgb(g, 1, Darker(face, 0.45).r, Darker(face, 0.45).g,
                                     Darker(face, 0.45).b);
    cairo_set_source(cr, g);
    // fill_preserve keeps the shaft path for the outline stroke.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    SetColour(cr, outline);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // This draws five flutes, at -0.3, -0.15, 0, 0.15 and 0.3 of the width. The 0.31 bound keeps
    // the last flute despite rounding in the repeated additions.
    for (double f = -0.3; f <= 0.31; f += 0.15) {
        cairo_move_to(cr, x + f * w, top + 28);
        cairo_line_to(cr, x + f * w, bottom - 28);
    }
    SetColour(cr, Darker(face, 0.4), 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The caps are 24 px tall and 1.5 widths wide, one at the top and one over the shaft's bottom
    // end.
    for (double y : {top, bottom - 24}) {
        RoundedRect(cr, x - w * 0.75, y, w * 1.5, 24, 3);
        FillOutline(cr, face, outline, 2);
    }
}

void Arch(cairo_t* cr, double x, double top, double w, double h, Rgb inside, double alpha) {
    cairo_new_path(cr);
    // Straight sides rise from top + h to top + w/2, and then a half circle of radius w/2 closes
    // the top, so the opening is h tall.
    cairo_move_to(cr, x - w / 2, top + h);
    cairo_line_to(cr, x - w / 2, top + w / 2);
    cairo_arc(cr, x, top + w / 2, w / 2, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + w / 2, top + h);
    cairo_close_path(cr);
    SetColour(cr, inside, alpha);
    cairo_fill(cr);
}

void Pyramid(cairo_t* cr, double x, double base, double w, Rgb lit, Rgb shade, Rgb outline) {
    // The height is 0.62 of the base width, so w = 300 gives 186 px.
    double top = base - w * 0.62;
    // The right half is drawn in shade, then the left half lit, both from the apex down to the
    // base centre.
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x + w / 2, base);
    cairo_line_to(cr, x, base);
    cairo_close_path(cr);
    SetColour(cr, shade);
    cairo_fill(cr);
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x - w / 2, base);
    cairo_line_to(cr, x, base);
    cairo_close_path(cr);
    SetColour(cr, lit);
    cairo_fill(cr);
    // The outline follows only the two slopes, at half alpha; the base edge is not stroked.
    cairo_move_to(cr, x - w / 2, base);
    cairo_line_to(cr, x, top);
    cairo_line_to(cr, x + w / 2, base);
    SetColour(cr, outline, 0.5);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void PalmFronds(cairo_t* cr, double x, double y, double size, double sway, Rgb leaf, Rgb outline) {
    for (int k = 0; k < 6; ++k) {
        // k - 2.5 runs from -2.5 to 2.5, so six fronds fan out ±1.375 rad around straight up, and
        // sway turns the whole fan.
        double a = -M_PI / 2 + (k - 2.5) * 0.55 + sway;
        // Tips drop by 0.35 size and are flattened to 0.6 vertically, so the fronds arch out and
        // down.
        double ex = x + std::cos(a) * size, ey = y + std::sin(a) * size * 0.6 + size * 0.35;
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + std::cos(a) * size * 0.5, y + std::sin(a) * size * 0.5 - 8,
                       ex - std::cos(a) * 6, ey - 10, ex, ey);
        // The return curve ends 3 px below the start, which gives each frond its width at the
        // base.
        cairo_curve_to(cr, ex - std::cos(a) * 10, ey - 2, x + std::cos(a) * size * 0.4,
                       y + std::sin(a) * size * 0.3 + 6, x, y + 3);
        cairo_close_path(cr);
        FillOutline(cr, leaf, outline, 1.5);
    }
}

void Palm(cairo_t* cr, double x, double ground, double h, Rgb trunk, Rgb leaf, Rgb outline) {
    // The trunk bends right and narrows to 6 px at the top, from x + 14 to x + 20. The crown is
    // placed at its middle, x + 17.
    cairo_move_to(cr, x - 5, ground);
    cairo_curve_to(cr, x - 2, ground - h * 0.5, x + 10, ground - h * 0.8, x + 14, ground - h);
    cairo_line_to(cr, x + 20, ground - h);
    cairo_curve_to(cr, x + 16, ground - h * 0.8, x + 6, ground - h * 0.5, x + 7, ground);
    cairo_close_path(cr);
    FillOutline(cr, trunk, outline, 1.5);
    PalmFronds(cr, x + 17, ground - h, h * 0.45, 0, leaf, outline);
}

void GlyphRows(cairo_t* cr, int w, int h, Rgb ink, double alpha, uint32_t seed) {
    Rng rng(seed);
    cairo_set_line_width(cr, 2);
    SetColour(cr, ink, alpha);
    // Rows are spaced every 70 px from y 40, each with a rule at y - 12 and glyph centres at y +
    // 18. Glyphs are placed every 34 px with jitter, starting 20 px in from the left.
    for (int y = 40; y < h; y += 70) {
        cairo_move_to(cr, 0, y - 12);
        cairo_line_to(cr, w, y - 12);
        cairo_stroke(cr);
        for (int x = 20; x < w - 20; x += 34) {
            double cx = x + rng.Real(-3, 3), cy = y + 18;
            // The Int(0, 4) result picks the shape: 0 to 3 give a ring, a chevron, a cross and a
            // zigzag, and 4 or any other value gives the dome in default.
            switch (rng.Int(0, 4)) {
                case 0:
                    cairo_arc(cr, cx, cy, 8, 0, 2 * M_PI);
                    cairo_stroke(cr);
                    break;
                case 1:
                    cairo_move_to(cr, cx - 10, cy + 8);
                    cairo_line_to(cr, cx, cy - 10);
                    cairo_line_to(cr, cx + 10, cy + 8);
                    cairo_stroke(cr);
                    break;
                case 2:
                    cairo_move_to(cr, cx, cy - 12);
                    cairo_line_to(cr, cx, cy + 12);
                    cairo_move_to(cr, cx - 7, cy - 4);
                    cairo_line_to(cr, cx + 7, cy - 4);
                    cairo_stroke(cr);
                    break;
                case 3:
                    cairo_move_to(cr, cx - 10, cy);
                    for (int i = 0; i < 4; ++i) {
                        cairo_line_to(cr, cx - 10 + i * 5 + 2.5, cy - 5);
                        cairo_line_to(cr, cx - 10 + (i + 1) * 5, cy);
                    }
                    cairo_stroke(cr);
                    break;
                default:
                    cairo_move_to(cr, cx - 9, cy + 4);
                    cairo_curve_to(cr, cx - 9, cy - 12, cx + 9, cy - 12, cx + 9, cy + 4);
                    cairo_close_path(cr);
                    cairo_stroke(cr);
                    break;
            }
        }
    }
}

// A hanging root or stalactite from the top edge.
void Hanging(cairo_t* cr, double x, double len, double w, Rgb colour, bool pointed) {
    cairo_move_to(cr, x - w, 0);
    // Both shapes hang from y 0 between x - w and x + w. pointed gives a triangle with its tip at
    // (x, len); otherwise two curves make a wavy root whose tip is at x + 0.2 w.
    if (pointed) {
        cairo_line_to(cr, x, len);
    } else {
        cairo_curve_to(cr, x - w, len * 0.5, x + w, len * 0.7, x + w * 0.2, len);
        cairo_curve_to(cr, x + w * 1.2, len * 0.6, x + w, len * 0.4, x + w, 0);
    }
    cairo_line_to(cr, x + w, 0);
    cairo_close_path(cr);
    SetColour(cr, colour);
    cairo_fill(cr);
}

// A strip of clouds that repeats across its width, for a layer that drifts by itself
// (the game draws a scrolling layer twice, side by side).
Picture DriftingClouds(uint32_t seed, Rgb colour, double alpha, int count, double maxY) {
    // The canvas is fixed at 1024 x 600 whatever the layer. Clouds are placed across its width and
    // between y 40 and maxY.
    Canvas c(1024, 600);
    cairo_t* cr = c.cr();
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        double x = rng.Real(0, 1024), y = rng.Real(40, maxY), size = rng.Real(16, 34);
        double a = alpha * rng.Real(0.6, 1.0);
        // Each cloud is also drawn a full width to the left and to the right, so a cloud cut by
        // one edge continues at the other. This lets two copies placed side by side join without a
        // seam.
        for (double dx : {-1024.0, 0.0, 1024.0}) {
            Cloud(cr, x + dx, y, size, colour, a);
        }
    }
    return c.ToPicture();
}

// ---- animated decorations ----

std::vector<Picture> AnimFrames(int count, int w, int h,
                                const std::function<void(cairo_t*, double)>& paint) {
    std::vector<Picture> out;
    for (int i = 0; i < count; ++i) {
        Canvas c(w, h);
        // t = i / count runs from 0 up to (count-1)/count and never reaches 1; for 8 frames it
        // gives 0, 0.125 … 0.875. The sine-based painters repeat at t = 1, so the last frame leads
        // into the first without a duplicate frame.
        paint(c.cr(), double(i) / count);
        out.push_back(c.ToPicture());
    }
    return out;
}

// Eight 32 x 64 frames, passed to MakeStrip together with 0.22.
Strip TorchStrip(Rgb outline) {
    return MakeStrip(AnimFrames(8, 32, 64,
                                [=](cairo_t* cr, double t) {
                                    // Bracket and torch head.
                                    cairo_rectangle(cr, 13, 40, 6, 22);
                                    FillOutline(cr, Hex(0x5A3A1E), outline, 1.5);
                                    RoundedRect(cr, 10, 36, 12, 7, 2);
                                    FillOutline(cr, Hex(0x6A6A72), outline, 1.5);
                                    // f completes one cycle over the strip and g completes two, so
                                    // the flame's outline wobbles with no jump at the loop.
                                    double f = std::sin(t * 2 * M_PI), g = std::cos(t * 4 * M_PI);
                                    // The glow is painted before the flame so the flame stays on
                                    // top. The flame's base at y 37 meets the torch head drawn at
                                    // 36..43.
                                    Glow(cr, 16, 26, 15, Hex(0xFF9A30), 0.45);
                                    cairo_move_to(cr, 9, 37);
                                    cairo_curve_to(cr, 6 + f, 26, 14 + 2 * g, 20, 15 + 3 * f, 6);
                                    cairo_curve_to(cr, 20 + g, 18, 27 - f, 26, 23, 37);
                                    cairo_close_path(cr);
                                    FillOutline(cr, Hex(0xFF8A1E), Hex(0x8A2A08), 1.2);
                                    cairo_move_to(cr, 12, 37);
                                    cairo_curve_to(cr, 11, 30, 15 + g, 26, 16 + 2 * f, 17);
                                    cairo_curve_to(cr, 19, 26, 22, 31, 20, 37);
                                    cairo_close_path(cr);
                                    SetColour(cr, Hex(0xFFE27A));
                                    cairo_fill(cr);
                                }),
                     0.22);
}

// Eight 64 x 128 frames. The fall is 36 px wide and 112 px tall, with the splash at its foot.
Strip WaterfallStrip(Rgb water) {
    return MakeStrip(AnimFrames(8, 64, 128,
                                [=](cairo_t* cr, double t) {
                                    cairo_rectangle(cr, 14, 0, 36, 112);
                                    SetColour(cr, water, 0.75);
                                    cairo_fill(cr);
                                    // Streaks moving down.
                                    for (int k = 0; k < 6; ++k) {
                                        double x = 17 + k * 6;
                                        // fmod gives each streak a start in [0, 32) that moves
                                        // down 32 px over the loop, one full repeat of the 32-px
                                        // spacing. For example, streak k 0 at t 0.5 starts at -16
                                        // and is drawn at -16, 16, 48 and 80.
                                        for (double y = -32 + std::fmod(t * 32 + k * 11, 32.0);
                                             y < 112; y += 32) {
                                            cairo_rectangle(cr, x, y, 2, 14);
                                        }
                                    }
                                    SetColour(cr, Lighter(water, 0.6), 0.7);
                                    cairo_fill(cr);
                                    // Splash at the foot.
                                    for (int k = 0; k < 5; ++k) {
                                        double a = t * 2 * M_PI + k * 1.3;
                                        cairo_arc(cr, 16 + k * 8, 112 + 3 * std::sin(a),
                                                  6 + std::cos(a), 0, 2 * M_PI);
                                        // new_sub_path after each arc keeps the next arc from
                                        // being joined to it by a line. All five splash circles
                                        // are then filled together.
                                        cairo_new_sub_path(cr);
                                    }
                                    SetColour(cr, Lighter(water, 0.75), 0.8);
                                    cairo_fill(cr);
                                }),
                     0.25);
}

Strip FernStrip(Rgb leaf, Rgb outline) {
    return MakeStrip(
        AnimFrames(8, 64, 64,
                   [=](cairo_t* cr, double t) {
                       double sway = 0.12 * std::sin(t * 2 * M_PI);
                       for (int k = 0; k < 5; ++k) {
                           // Sway reaches up to 0.12 rad, scaled by 1 + 0.2 k, so later fronds
                           // swing further.
                           double a = -M_PI / 2 + (k - 2) * 0.45 + sway * (1 + k * 0.2);
                           // Tips lie on an ellipse around (32, 62) with radius 28 across and 44
                           // up. Every frond starts from the base between x 30 and 34 on row 63.
                           double ex = 32 + std::cos(a) * 28, ey = 62 + std::sin(a) * 44;
                           double mx = (30 + ex) / 2, my = (63 + ey) / 2;
                           cairo_move_to(cr, 30, 63);
                           cairo_curve_to(cr, mx - 6, my, mx - 6, my, ex, ey);
                           cairo_curve_to(cr, mx + 8, my, mx + 8, my, 34, 63);
                           cairo_close_path(cr);
                           FillOutline(cr, Mix(leaf, Lighter(leaf, 0.15), k / 4.0), outline, 1.3);
                       }
                   }),
        0.06);
}

Strip MushroomStrip(Rgb cap, Rgb outline) {
    return MakeStrip(AnimFrames(8, 32, 32,
                                [=](cairo_t* cr, double t) {
                                    // pulse swings from 0 to 1 once per loop. This takes the
                                    // glow's alpha from 0.25 to 0.6 and moves the cap's colour
                                    // toward Lighter(cap, 0.5).
                                    double pulse = 0.5 + 0.5 * std::sin(t * 2 * M_PI);
                                    Glow(cr, 16, 14, 15, Lighter(cap, 0.4), 0.25 + 0.35 * pulse);
                                    cairo_rectangle(cr, 14, 16, 4, 14);
                                    FillOutline(cr, Hex(0xD8D0C0), outline, 1.2);
                                    cairo_move_to(cr, 5, 18);
                                    cairo_curve_to(cr, 5, 6, 27, 6, 27, 18);
                                    cairo_close_path(cr);
                                    FillOutline(cr, Mix(cap, Lighter(cap, 0.5), pulse), outline,
                                                1.4);
                                }),
                     0.1);
}

// Twelve 16 x 64 frames: the drop swells during the first half of the loop and falls during the
// second.
Strip DripStrip(Rgb water) {
    return MakeStrip(AnimFrames(12, 16, 64,
                                [=](cairo_t* cr, double t) {
                                    // A drop swells, falls and vanishes.
                                    if (t < 0.5) {
                                        // The drop swells from radius 1.5, with its centre at 3 +
                                        // s so its top stays at y 3. With 12 frames this covers t
                                        // 0 to 5/12, radius 1.5 to about 3.6.
                                        double s = 1.5 + t * 5;
                                        cairo_arc(cr, 8, 3 + s, s, 0, 2 * M_PI);
                                    } else {
                                        // In the falling half, a 2.5-px drop moves from y 6 at t
                                        // 0.5 to y 51 at t 11/12, staying inside the 64-px frame.
                                        double y = 6 + (t - 0.5) * 2 * 54;
                                        cairo_arc(cr, 8, y, 2.5, 0, 2 * M_PI);
                                    }
                                    SetColour(cr, Lighter(water, 0.5), 0.85);
                                    cairo_fill(cr);
                                }),
                     0.12);
}

Strip BannerStrip(Rgb cloth, Rgb trim, Rgb outline) {
    return MakeStrip(AnimFrames(8, 64, 128,
                                [=](cairo_t* cr, double t) {
                                    cairo_rectangle(cr, 6, 4, 52, 5);
                                    FillOutline(cr, Hex(0x5A5E66), outline, 1.5);
                                    cairo_move_to(cr, 12, 9);
                                    cairo_line_to(cr, 52, 9);
                                    // Both edges are sampled every 10 px with a ripple of
                                    // amplitude 3 whose phase changes with y. The path runs down
                                    // the right side, to the point at y 124, and back up the left
                                    // side.
                                    for (double y = 9; y <= 110; y += 10) {
                                        double s = 3 * std::sin(t * 2 * M_PI + y * 0.05);
                                        cairo_line_to(cr, 52 + s, y);
                                    }
                                    cairo_line_to(cr, 32 + 3 * std::sin(t * 2 * M_PI + 6), 124);
                                    for (double y = 110; y >= 9; y -= 10) {
                                        double s = 3 * std::sin(t * 2 * M_PI + y * 0.05);
                                        cairo_line_to(cr, 12 + s, y);
                                    }
                                    cairo_close_path(cr);
                                    FillOutline(cr, cloth, outline, 1.5);
                                    // The emblem sways with a phase offset of 3 against the cloth.
                                    double s = 3 * std::sin(t * 2 * M_PI + 3);
                                    StarPath(cr, 32 + s, 55, 11, 5, 5);
                                    SetColour(cr, trim);
                                    cairo_fill(cr);
                                }),
                     0.12);
}

Strip PalmStrip(Rgb leaf, Rgb outline) {
    return MakeStrip(AnimFrames(8, 128, 128,
                                [=](cairo_t* cr, double t) {
                                    // Only the fronds move, swaying at most 0.08 rad. Palm paints
                                    // the trunk into the desert layer itself.
                                    PalmFronds(cr, 64, 56, 56, 0.08 * std::sin(t * 2 * M_PI), leaf,
                                               outline);
                                }),
                     0.05);
}

Strip SandStrip(Rgb sand) {
    return MakeStrip(AnimFrames(8, 16, 128,
                                [=](cairo_t* cr, double t) {
                                    for (int k = 0; k < 14; ++k) {
                                        // Fourteen grains spaced 9 px apart fill the 126 px; each
                                        // falls 18 px over the loop and wraps at 126.
                                        double y = std::fmod(k * 9.0 + t * 9 * 2, 126.0);
                                        cairo_arc(cr, 8 + std::sin(k * 2.1) * 1.5, y, 1.2, 0,
                                                  2 * M_PI);
                                        cairo_new_sub_path(cr);
                                    }
                                    SetColour(cr, sand, 0.9);
                                    cairo_fill(cr);
                                    cairo_rectangle(cr, 7, 0, 2, 126);
                                    SetColour(cr, sand, 0.35);
                                    cairo_fill(cr);
                                }),
                     0.3);
}

Strip StarStrip() {
    return MakeStrip(AnimFrames(8, 16, 16,
                                [](cairo_t* cr, double t) {
                                    // The radius is 2 + 4 sin²(π t): 2 at t 0, 6 at t 0.5, and
                                    // back toward 2 at the end.
                                    double s = 2 + 4 * std::pow(std::sin(t * M_PI), 2);
                                    StarPath(cr, 8, 8, s, s * 0.25, 4);
                                    SetColour(cr, Hex(0xFFF6D0), 0.9);
                                    cairo_fill(cr);
                                }),
                     0.08);
}

// ---- light pictures ----

// Lights are drawn with the glow blend, which multiplies what lies under the picture by
// its colour plus its alpha. Where the alpha fades out, the colour must fade to white, or
// the fringe darkens and stains the scene instead of lighting it (and a cairo canvas's
// premultiplied colour turns into dark noise at low alpha). So every channel is raised
// to at least 1 - alpha: no pixel of a light darkens, and the light's own colour stays
// where it is strong.
Picture AsLight(Picture p) {
    for (uint32_t& px : p.pixels) {
        uint32_t a = px >> 24;
        if (a == 0) {
            // Clear pixels become white with alpha 0, the colour a fading light leads to.
            px = 0x00FFFFFFu;  // clear, never drawn
            continue;
        }
        uint32_t result = a << 24;
        for (int shift : {16, 8, 0}) {
            // Each channel is raised to at least 255 - a. At a = 64, a red of 40 becomes 191,
            // while at a = 255 nothing changes.
            result |= std::max((px >> shift) & 0xFFu, 255u - a) << shift;
        }
        px = result;
    }
    return p;
}

Picture SoftGlow(int size, Rgb colour, double alpha) {
    Canvas c(size, size);
    // The radius size/2 - 1 keeps the glow a pixel inside the square canvas.
    Glow(c.cr(), size / 2.0, size / 2.0, size / 2.0 - 1, colour, alpha, 0.1);
    return AsLight(c.ToPicture());
}

Picture Beam(int w, int h, Rgb colour, double alpha, double slant) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // The trapezoid runs from 0.35 w..0.65 w at the top to 0.2 w..0.65 w at the bottom, shifted
    // right by slant·w. The beam therefore widens from 0.3 w to 0.45 w and leans.
    cairo_move_to(cr, w * 0.35, 0);
    cairo_line_to(cr, w * 0.65, 0);
    cairo_line_to(cr, w * (0.65 + slant), h);
    cairo_line_to(cr, w * (0.2 + slant), h);
    cairo_close_path(cr);
    // Alpha fades linearly from `alpha` at the top to 0 at the bottom.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, colour.r, colour.g, colour.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    return c.ToPicture();
}

Picture Glint(Rgb colour) {
    Canvas c(32, 32);
    // A glow of radius 10 goes under a thin four-pointed star in a lighter tint, and the result
    // goes through AsLight as SoftGlow's does.
    Glow(c.cr(), 16, 16, 10, colour, 0.8);
    StarPath(c.cr(), 16, 16, 14, 2.5, 4);
    SetColour(c.cr(), Lighter(colour, 0.6));
    cairo_fill(c.cr());
    return AsLight(c.ToPicture());
}

// The haze that pushes a layer back: a wash of the sky colour over everything drawn.
void Haze(cairo_t* cr, Rgb colour, double amount) {
    // ATOP paints only where the layer already has alpha and keeps that alpha. Transparent parts
    // stay open, and the wash tints only what was drawn; OVER is restored afterwards.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    SetColour(cr, colour, amount);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// ---- the sets ----

struct Shared {
    // Built once in GenerateBackgrounds. Decoration::strip and Light::picture point at these
    // members, so Shared must outlive the SetSpecs.
    Strip torch, waterfall, fern, mushroom, drip, banner, palm, sand, star;
    Picture sunGlow, torchGlow, moonBeam, canopyBeam, mushGlow, goldGlint, crystal;
};

SetSpec Forest(const Shared& s, const WorldPalette& p) {
    SetSpec set;
    // Far ridges are mixed toward the sky's bottom colour, the farther one more strongly (0.45
    // against 0.2).
    Rgb haze = p.skyBottom;
    {
        // Layer sizes grow in order: 800 x 600, then 1024 x 600, 1024 x 768 and 1024 x 1024.
        Canvas c(800, 600);
        cairo_t* cr = c.cr();
        Sky(cr, 800, 600, p.skyTop, p.skyBottom);
        Ridge(cr, 800, 600, 330, 60, 11, Mix(p.far, haze, 0.45));
        Ridge(cr, 800, 600, 400, 40, 12, Mix(p.far, haze, 0.2));
        set.layers.push_back({"back1.dds", c.ToPicture(), Format::DdsDxt1});
    }
    // This is the only layer in the forest set with a Speed; DriftingClouds makes it repeat across
    // its width.
    set.layers.push_back(
        {"back2.dds", DriftingClouds(17, {1, 1, 1}, 0.35, 7, 200), Format::DdsDxt5, 0.12});
    {
        Canvas c(1024, 768);
        cairo_t* cr = c.cr();
        Rng rng(13);
        Ridge(cr, 1024, 768, 470, 30, 14, p.mid);
        // Pines run from x -20 to beyond 1024, 46 px apart with jitter, so the row runs off both
        // edges.
        for (int x = -20; x < 1060; x += 46) {
            Pine(cr, x + rng.Real(-10, 10), 500 + rng.Real(-10, 20), rng.Real(110, 170),
                 Darker(p.mid, 0.12));
        }
        Ridge(cr, 1024, 768, 560, 20, 15, Darker(p.mid, 0.2));
        Haze(cr, haze, 0.22);
        set.layers.push_back({"back3.png", c.ToPicture(), Format::Png});
    }
    {
        Canvas c(1024, 1024);
        cairo_t* cr = c.cr();
        Rgb leaf = Desaturate(Darker(p.accent, 0.45), 0.35);
        Rgb trunk = Hex(0x3A2A1C);
        for (double x : {60.0, 420.0, 760.0, 990.0}) {
            // The x position doubles as the blob seed, so each tree gets its own crown.
            RoundTree(cr, x, 1024, 360, leaf, trunk, p.outline, uint32_t(x));
        }
        Ridge(cr, 1024, 1024, 900, 26, 16, p.nearTone);
        Haze(cr, Darker(p.nearTone, 0.3), 0.25);
        set.layers.push_back({"back4.dds", c.ToPicture(), Format::DdsDxt5});
    }
    // The aggregate order is x, y, back, file, strip, then the optional mirror and scale. The
    // third fern is mirrored and the fourth is scaled by 1.3.
    set.decorations = {
        {300, 430, 3, "waterfall.dds", &s.waterfall},
        {150, 880, 4, "fern.dds", &s.fern},
        {600, 900, 4, "fern.dds", &s.fern, true},
        {880, 870, 4, "fern.dds", &s.fern, false, 1.3},
    };
    // The aggregate order is x, y, back, file, picture, min/max cycles, min/max pause, speed
    // appear, inverse, overlay and min/max alpha.
    set.lights = {
        {560, -60, 1, "sun_glow.dds", &s.sunGlow, 1, 1, 0.0, 1.0, 0.5, true, true, 150, 255},
        {180, 0, 3, "canopy_beam.dds", &s.canopyBeam, 1, 2, 3.0, 8.0, 1.2, false, false, 0, 110},
        {700, 0, 3, "canopy_beam.dds", &s.canopyBeam, 1, 1, 5.0, 10.0, 1.0, false, false, 0, 90},
    };
    return set;
}

// The palette is not used; this set uses its own earth colours.
SetSpec Caverns(const Shared& s, const WorldPalette&) {
    SetSpec set;
    Rgb earth = Hex(0x3A2A1E), deep = Hex(0x1E1610);
    {
        Canvas c(800, 600);
        cairo_t* cr = c.cr();
        Sky(cr, 800, 600, deep, earth);
        Rng rng(21);
        for (int y = 60; y < 600; y += 48) {
            // Faint strata are drawn every 48 px, each with its own seed (200 + y), five waves and
            // alpha 0.35.
            Ridge(cr, 800, 600, y, 10, 200 + y, Mix(earth, deep, rng.Real(0.1, 0.5)), 0.35, 5);
        }
        // Stones set in the earth wall.
        for (int i = 0; i < 40; ++i) {
            double x = rng.Real(0, 800), y = rng.Real(40, 600), r = rng.Real(6, 16);
            BlobPath(cr, x, y, r, r * 0.7, 6, rng, 0.2);
            FillOutline(cr, Mix(Hex(0x5A4A3A), earth, rng.Real(0.2, 0.6)), deep, 1.5);
        }
        set.layers.push_back({"b2_back1.dds", c.ToPicture(), Format::DdsDxt1});
    }
    {
        Canvas c(1024, 768);
        cairo_t* cr = c.cr();
        Rng rng(22);
        // Pointed hangings are placed every 38 px, with random jitter, length and width.
        for (int x = 0; x < 1024; x += 38) {
            Hanging(cr, x + rng.Real(-8, 8), rng.Real(60, 200), rng.Real(8, 18),
                    Mix(earth, Hex(0x4A3828), 0.5), true);
        }
        // Rock pillars where stalactites met the floor.
        for (double x : {140.0, 560.0, 930.0}) {
            // Each pillar widens from 0.6 w at the top to w at the floor, with curved sides.
            double w = rng.Real(40, 70);
            cairo_move_to(cr, x - w * 0.6, 0);
            cairo_curve_to(cr, x - w * 0.2, 250, x - w * 0.5, 450, x - w, 768);
            cairo_line_to(cr, x + w, 768);
            cairo_curve_to(cr, x + w * 0.5, 450, x + w * 0.2, 250, x + w * 0.6, 0);
            cairo_close_path(cr);
            FillOutline(cr, Mix(earth, Hex(0x4A3828), 0.35), deep, 2);
        }
        Ridge(cr, 1024, 768, 620, 50, 23, Mix(earth, Hex(0x4A3828), 0.6));
        set.layers.push_back({"b2_back2.dds", c.ToPicture(), Format::DdsDxt5});
    }
    {
        Canvas c(1024, 1024);
        cairo_t* cr = c.cr();
        Rng rng(24);
        for (int x = 10; x < 1024; x += 70) {
            Hanging(cr, x + rng.Real(-15, 15), rng.Real(120, 320), rng.Real(4, 9), Hex(0x2A1E14),
                    false);
        }
        Ridge(cr, 1024, 1024, 930, 40, 25, Hex(0x22180F));
        set.layers.push_back({"b2_back3.dds", c.ToPicture(), Format::DdsDxt5});
    }
    // Two mushrooms stand together at 220 and 260, one of them mirrored, and a third at 760 is
    // scaled by 1.4. Both drips hang near the top.
    set.decorations = {
        {220, 600, 2, "mushroom.dds", &s.mushroom},
        {260, 612, 2, "mushroom.dds", &s.mushroom, true},
        {760, 640, 2, "mushroom.dds", &s.mushroom, false, 1.4},
        {480, 150, 2, "drip.dds", &s.drip},
        {900, 120, 2, "drip.dds", &s.drip},
        {330, 930, 3, "fern.dds", &s.fern},
    };
    // The mushroom glows sit at back 2 like the mushrooms. The crystals use Glint pictures with
    // overlay on and alpha starting from 0.
    set.lights = {
        {176, 540, 2, "mushroom_glow.dds", &s.mushGlow, 2, 4, 0.5, 2.0, 4.0, true, true, 120, 255},
        {696, 580, 2, "mushroom_glow.dds", &s.mushGlow, 2, 4, 0.8, 2.5, 4.0, true, true, 120, 255},
        {600, 260, 1, "crystal.dds", &s.crystal, 1, 2, 1.5, 5.0, 8.0, false, true, 0, 255},
        {120, 380, 1, "crystal.dds", &s.crystal, 1, 1, 2.0, 6.0, 8.0, false, true, 0, 255},
    };
    return set;
}

SetSpec Hall(const Shared& s, const WorldPalette& p, bool dungeon) {
    SetSpec set;
    // The dungeon set shares its folder with the first set, so its files take the b2_ prefix.
    std::string pre = dungeon ? "b2_" : "";
    Rgb stone = dungeon ? Hex(0x2A2C36) : Hex(0x343A4C);
    {
        Canvas c(800, 600);
        cairo_t* cr = c.cr();
        AshlarWall(cr, 800, 600, 80, 40, stone, Darker(stone, 0.45), dungeon ? 31 : 32);
        // Darker toward the floor and the ceiling, so the wall stays a quiet backdrop.
        cairo_rectangle(cr, 0, 0, 800, 600);
        // The overlay is black at 0.55 alpha at the top, 0.3 at 45 % and 0.5 at the bottom.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 600);
        cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.55);
        cairo_pattern_add_color_stop_rgba(g, 0.45, 0, 0, 0, 0.3);
        cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.5);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        if (!dungeon) {
            for (double x : {200.0, 600.0}) {
                // Each position gets two arches: a dark one, and a smaller, lighter one 10 px
                // lower inside it.
                Arch(cr, x, 120, 90, 220, Hex(0x1A2440), 1.0);
                Arch(cr, x, 130, 74, 200, Hex(0x2E4470), 0.8);
            }
        }
        set.layers.push_back({pre + "back1.dds", c.ToPicture(), Format::DdsDxt1});
    }
    {
        Canvas c(1024, 768);
        cairo_t* cr = c.cr();
        // Columns stand at x 80, 310, 540, 770 and 1000.
        for (double x = 80; x < 1024; x += 230) {
            if (dungeon) {
                // Barred cells.
                Arch(cr, x + 80, 380, 130, 300, Darker(stone, 0.6), 1.0);
                // Bars are placed every 16 px across the cell and filled together in one colour.
                for (double bx = x + 25; bx < x + 140; bx += 16) {
                    cairo_rectangle(cr, bx, 380, 5, 300);
                }
                SetColour(cr, Hex(0x50545E));
                cairo_fill(cr);
            }
            Column(cr, x, 300, 768, 54, Mix(stone, p.brick, 0.3), p.outline);
        }
        Haze(cr, p.skyTop, 0.28);
        set.layers.push_back({pre + "back2.dds", c.ToPicture(), Format::DdsDxt5});
    }
    {
        Canvas c(1024, 1024);
        cairo_t* cr = c.cr();
        for (double x : {40.0, 520.0, 990.0}) {
            Column(cr, x, 0, 1024, 90, Darker(Mix(stone, p.brick, 0.25), 0.25), p.outline);
        }
        if (dungeon) {
            // Chains hanging from above.
            for (double x : {260.0, 760.0}) {
                for (double y = 0; y < 300; y += 14) {
                    // Each link's path is built inside save/restore, so the horizontal squash on
                    // odd links bends only the path. The stroke after restore keeps a uniform 3-px
                    // width.
                    cairo_save(cr);
                    cairo_translate(cr, x, y);
                    if (int(y / 14) % 2) {
                        cairo_scale(cr, 0.5, 1);
                    }
                    cairo_arc(cr, 0, 7, 7, 0, 2 * M_PI);
                    cairo_restore(cr);
                    SetColour(cr, Hex(0x3A3C44));
                    cairo_set_line_width(cr, 3);
                    cairo_stroke(cr);
                }
            }
        }
        Haze(cr, {0, 0, 0}, 0.3);
        set.layers.push_back({pre + "back3.dds", c.ToPicture(), Format::DdsDxt5});
    }
    if (dungeon) {
        set.decorations = {
            {200, 220, 1, "torch.dds", &s.torch}, {600, 220, 1, "torch.dds", &s.torch},
            {390, 330, 2, "drip.dds", &s.drip},   {850, 300, 2, "drip.dds", &s.drip},
            {270, 420, 3, "torch.dds", &s.torch}, {770, 640, 3, "torch.dds", &s.torch},
        };
        // Each torch_glow light sits 64 px left of and 70 px above a torch decoration on the same
        // layer, half the 128-px glow picture across. For example, the torch at (200, 220) has its
        // glow at (136, 150).
        set.lights = {
            {136, 150, 1, "torch_glow.dds", &s.torchGlow, 2, 5, 0.1, 0.8, 9.0, true, true, 170,
             255},
            {536, 150, 1, "torch_glow.dds", &s.torchGlow, 2, 5, 0.2, 0.9, 9.0, true, true, 170,
             255},
            {206, 350, 3, "torch_glow.dds", &s.torchGlow, 2, 5, 0.1, 0.7, 9.0, true, true, 170,
             255},
            {706, 570, 3, "torch_glow.dds", &s.torchGlow, 2, 5, 0.1, 0.8, 9.0, true, true, 170,
             255},
        };
    } else {
        set.decorations = {
            {400, 260, 1, "torch.dds", &s.torch},         {80, 300, 1, "torch.dds", &s.torch},
            {720, 300, 1, "torch.dds", &s.torch},         {195, 420, 2, "banner.dds", &s.banner},
            {655, 420, 2, "banner.dds", &s.banner, true}, {280, 560, 3, "torch.dds", &s.torch},
        };
        // The torch glows keep the same 64/70 offset from their torches as in the dungeon. The two
        // moon beams have no decoration.
        set.lights = {
            {336, 190, 1, "torch_glow.dds", &s.torchGlow, 2, 5, 0.1, 0.8, 9.0, true, true, 170,
             255},
            {16, 230, 1, "torch_glow.dds", &s.torchGlow, 2, 5, 0.2, 0.9, 9.0, true, true, 170, 255},
            {656, 230, 1, "torch_glow.dds", &s.torchGlow, 2, 5, 0.1, 0.7, 9.0, true, true, 170,
             255},
            {150, 120, 1, "moon_beam.dds", &s.moonBeam, 1, 1, 4.0, 9.0, 0.8, false, false, 0, 120},
            {550, 120, 1, "moon_beam.dds", &s.moonBeam, 1, 1, 6.0, 12.0, 0.8, false, false, 0, 120},
            {216, 490, 3, "torch_glow.dds", &s.torchGlow, 2, 5, 0.1, 0.8, 9.0, true, true, 170,
             255},
        };
    }
    return set;
}

SetSpec DesertOutside(const Shared& s, const WorldPalette& p) {
    SetSpec set;
    {
        Canvas c(800, 600);
        cairo_t* cr = c.cr();
        Sky(cr, 800, 600, p.skyTop, p.skyBottom);
        Glow(cr, 620, 120, 90, Hex(0xFFF4C8), 0.8, 0.25);
        Pyramid(cr, 250, 420, 300, Mix(p.far, p.skyBottom, 0.35), Mix(p.mid, p.skyBottom, 0.35),
                p.outline);
        Pyramid(cr, 470, 430, 200, Mix(p.far, p.skyBottom, 0.45), Mix(p.mid, p.skyBottom, 0.45),
                p.outline);
        Ridge(cr, 800, 600, 440, 20, 41, Mix(p.far, p.skyBottom, 0.3));
        // This opaque sky layer is written as JPEG.
        set.layers.push_back({"back1.jpg", c.ToPicture(), Format::Jpeg});
    }
    // These clouds drift at 0.06, half the forest clouds' speed.
    set.layers.push_back(
        {"back2.dds", DriftingClouds(47, Hex(0xFFF8E8), 0.22, 4, 150), Format::DdsDxt5, 0.06});
    {
        Canvas c(1024, 768);
        cairo_t* cr = c.cr();
        Ridge(cr, 1024, 768, 560, 50, 42, p.far, 1.0, 2);
        // An obelisk.
        cairo_move_to(cr, 760, 330);
        cairo_line_to(cr, 775, 350);
        cairo_line_to(cr, 786, 580);
        cairo_line_to(cr, 734, 580);
        cairo_line_to(cr, 745, 350);
        cairo_close_path(cr);
        FillOutline(cr, Darker(p.far, 0.15), p.outline, 2);
        Palm(cr, 180, 600, 200, Hex(0x7A5A34), Desaturate(Darker(p.accent, 0.3), 0.4), p.outline);
        Palm(cr, 240, 610, 150, Hex(0x7A5A34), Desaturate(Darker(p.accent, 0.35), 0.4), p.outline);
        Ridge(cr, 1024, 768, 640, 30, 43, p.mid, 1.0, 3);
        Haze(cr, p.skyBottom, 0.25);
        set.layers.push_back({"back3.dds", c.ToPicture(), Format::DdsDxt5});
    }
    {
        Canvas c(1024, 1024);
        cairo_t* cr = c.cr();
        Ridge(cr, 1024, 1024, 880, 60, 44, p.nearTone, 1.0, 2);
        // Broken tomb pillars framing the view.
        for (double x : {30.0, 960.0}) {
            Column(cr, x, 420, 1024, 80, Darker(p.mid, 0.2), p.outline);
        }
        Haze(cr, Darker(p.nearTone, 0.4), 0.25);
        set.layers.push_back({"back4.dds", c.ToPicture(), Format::DdsDxt5});
    }
    set.decorations = {
        {197, 415, 3, "palm.dds", &s.palm},
        {257, 475, 3, "palm.dds", &s.palm, true, 0.8},
    };
    // The sun glow starts 8 px above the layer. The glints use Glint pictures with overlay on and
    // alpha starting from 0.
    set.lights = {
        {492, -8, 1, "sun_glow.dds", &s.sunGlow, 1, 1, 0.0, 1.0, 0.4, true, true, 170, 255},
        {744, 338, 3, "glint.dds", &s.goldGlint, 1, 2, 2.0, 6.0, 10.0, false, true, 0, 255},
        {150, 560, 4, "glint.dds", &s.goldGlint, 1, 1, 3.0, 8.0, 10.0, false, true, 0, 255},
    };
    return set;
}

SetSpec TombInside(const Shared& s, const WorldPalette& p) {
    SetSpec set;
    Rgb wall = Hex(0x6A4E2C);
    {
        Canvas c(800, 600);
        cairo_t* cr = c.cr();
        AshlarWall(cr, 800, 600, 120, 70, wall, Darker(wall, 0.35), 51);
        GlyphRows(cr, 800, 600, Darker(wall, 0.45), 0.7, 52);
        cairo_rectangle(cr, 0, 0, 800, 600);
        // The gradient is black at both ends, so the wash darkens the wall evenly.
        FillVertical(cr, 0, {0, 0, 0}, 600, {0, 0, 0}, 0.3);
        set.layers.push_back({"b2_back1.dds", c.ToPicture(), Format::DdsDxt1});
    }
    {
        Canvas c(1024, 768);
        cairo_t* cr = c.cr();
        for (double x = 110; x < 1024; x += 260) {
            Column(cr, x, 260, 768, 60, Hex(0x8A6A3C), p.outline);
            // Lotus capital band in turquoise.
            cairo_rectangle(cr, x - 40, 286, 80, 10);
            SetColour(cr, Desaturate(p.accent, 0.3));
            cairo_fill(cr);
        }
        Haze(cr, Hex(0x2A1C10), 0.35);
        set.layers.push_back({"b2_back2.dds", c.ToPicture(), Format::DdsDxt5});
    }
    {
        Canvas c(1024, 1024);
        cairo_t* cr = c.cr();
        for (double x : {0.0, 1010.0}) {
            Column(cr, x, 0, 1024, 110, Hex(0x5A4226), p.outline);
        }
        // A sarcophagus on the floor.
        RoundedRect(cr, 420, 900, 220, 80, 14);
        FillOutline(cr, Hex(0x7A5A2A), p.outline, 2);
        RoundedRect(cr, 440, 912, 180, 56, 10);
        FillOutline(cr, Hex(0x9A7A3A), p.outline, 1.5);
        Haze(cr, {0, 0, 0}, 0.35);
        set.layers.push_back({"b2_back3.dds", c.ToPicture(), Format::DdsDxt5});
    }
    set.decorations = {
        {240, 230, 1, "torch.dds", &s.torch},
        {560, 230, 1, "torch.dds", &s.torch},
        {360, 70, 2, "sand.dds", &s.sand},
        {840, 64, 2, "sand.dds", &s.sand},
        {530, 880, 3, "torch.dds", &s.torch, false, 1.3},
    };
    set.lights = {
        {176, 160, 1, "torch_glow.dds", &s.torchGlow, 2, 5, 0.1, 0.8, 9.0, true, true, 170, 255},
        {496, 160, 1, "torch_glow.dds", &s.torchGlow, 2, 5, 0.2, 0.9, 9.0, true, true, 170, 255},
        {514, 920, 3, "glint.dds", &s.goldGlint, 1, 2, 2.0, 5.0, 10.0, false, true, 0, 255},
        {60, 300, 1, "glint.dds", &s.goldGlint, 1, 1, 3.0, 7.0, 10.0, false, true, 0, 255},
    };
    return set;
}

SetSpec Menu(const Shared& s) {
    SetSpec set;
    // The menu set keeps its own folders, which GenerateBackgrounds does not overwrite.
    set.configFolder = "Data/config/backgrounds/menu/background/";
    set.pictureFolder = "Data/menu/background/";
    {
        // Dusk over the three worlds: the forest on the left, the halls' towers in the
        // middle, the pyramids on the right.
        Canvas c(800, 600);
        cairo_t* cr = c.cr();
        Sky(cr, 800, 600, Hex(0x141A38), Hex(0x5A4A6E));
        Glow(cr, 400, 600, 420, Hex(0xFFB070), 0.35);
        Ridge(cr, 800, 600, 430, 40, 61, Hex(0x2A2A48));
        for (double x = 20; x < 250; x += 34) {
            // Heights vary with fmod(7x, 40) rather than a random source; x 20 gives 120 + 20 =
            // 140.
            Pine(cr, x, 470, 120 + std::fmod(x * 7, 40.0), Hex(0x1A2A2A));
        }
        for (double x : {360.0, 440.0}) {
            cairo_rectangle(cr, x - 24, 250, 48, 240);
            StarPath(cr, x, 230, 34, 34, 3);
            SetColour(cr, Hex(0x20223A));
            cairo_fill(cr);
        }
        Pyramid(cr, 640, 490, 260, Hex(0x3A304A), Hex(0x2A2238), Hex(0x141020));
        Ridge(cr, 800, 600, 520, 24, 62, Hex(0x161628));
        set.layers.push_back({"back1.dds", c.ToPicture(), Format::DdsDxt1});
    }
    set.decorations = {
        {90, 60, 1, "star.dds", &s.star},   {250, 130, 1, "star.dds", &s.star},
        {520, 50, 1, "star.dds", &s.star},  {700, 110, 1, "star.dds", &s.star},
        {610, 200, 1, "star.dds", &s.star}, {330, 40, 1, "star.dds", &s.star},
    };
    set.lights = {
        {336, 190, 1, "torch_glow.dds", &s.torchGlow, 2, 5, 0.1, 0.8, 9.0, true, true, 140, 255},
    };
    return set;
}

}  // namespace

void GenerateBackgrounds(Sink& sink) {
    const WorldPalette& forest = PaletteOf(1);
    const WorldPalette& halls = PaletteOf(2);
    const WorldPalette& desert = PaletteOf(3);
    // Every strip and light picture is built once and shared by all sets.
    Shared s;
    s.torch = TorchStrip(halls.outline);
    s.waterfall = WaterfallStrip(Hex(0x6A9AB0));
    s.fern = FernStrip(Desaturate(Darker(forest.accent, 0.35), 0.3), forest.outline);
    s.mushroom = MushroomStrip(Hex(0x60C0C8), forest.outline);
    s.drip = DripStrip(Hex(0x6A8AA0));
    s.banner = BannerStrip(Hex(0x6A2030), halls.accent, halls.outline);
    s.palm = PalmStrip(Desaturate(Darker(desert.accent, 0.3), 0.4), desert.outline);
    s.sand = SandStrip(desert.brickLight);
    s.star = StarStrip();
    s.sunGlow = SoftGlow(256, Hex(0xFFF0C0), 0.7);
    s.torchGlow = SoftGlow(128, Hex(0xFFB060), 0.85);
    s.mushGlow = SoftGlow(128, Hex(0x80F0F0), 0.6);
    s.moonBeam = Beam(128, 400, Hex(0xB0C8FF), 0.5, 0.15);
    s.canopyBeam = Beam(160, 560, Hex(0xFFF4C0), 0.45, 0.2);
    s.goldGlint = Glint(Hex(0xFFD870));
    s.crystal = Glint(Hex(0x9AF0FF));

    // Each of worlds 1 to 3 gets two sets, and default handles world 3.
    for (int world = 1; world <= 3; ++world) {
        const WorldPalette& p = PaletteOf(world);
        std::string w = std::to_string(world);
        SetSpec first, second;
        switch (world) {
            case 1:
                first = Forest(s, p);
                second = Caverns(s, p);
                break;
            case 2:
                first = Hall(s, p, false);
                second = Hall(s, p, true);
                break;
            default:
                first = DesertOutside(s, p);
                second = TombInside(s, p);
                break;
        }
        // Folders are assigned after the sets are built, replacing whatever the set functions
        // left. Both sets of a world share them.
        for (SetSpec* set : {&first, &second}) {
            set->configFolder = "Data/config/backgrounds/worlds/" + w + "/background/";
            set->pictureFolder = WorldFolder(world) + "background/";
        }
        // The suffix names the second set's INI files backgrounds2, animation2 and effects2.
        second.suffix = "2";
        WriteSet(sink, first, "background_world" + w);
        WriteSet(sink, second, "background_world" + w + "_set2");
    }
    // The menu set is written once, after the worlds, with its own folders and no suffix.
    WriteSet(sink, Menu(s), "background_menu");
}

}  // namespace gemrake::artworld
