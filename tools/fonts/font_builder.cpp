/*
 * Turns a FreeType font into a sheet of equal cells and its glyph metrics. BuildFont renders every
 * requested character the font has and sizes one cell to hold the widest and tallest glyph, with
 * room for outline and shadow. It then places the glyphs left to right and top to bottom. It first
 * gathers ink, outline, shadow and gradient planes for the whole sheet, then colours them once per
 * look, so all sheets share one layout and one set of metrics. The small wrappers free FreeType
 * objects on every return path, and the character-set functions supply the usual glyph lists.
 */
#include "fonts/font_builder.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <memory>

#include "resources/code_page.h"

namespace gemrake::fonts {

namespace {

// Owns the library handle and releases it on scope exit. In BuildFont the face is declared after
// it, so the face is destroyed first, before its library.
struct FtLibrary {
    FT_Library lib = nullptr;
    ~FtLibrary() {
        if (lib) {
            FT_Done_FreeType(lib);
        }
    }
};

struct FtFace {
    FT_Face face = nullptr;
    ~FtFace() {
        if (face) {
            FT_Done_Face(face);
        }
    }
};

// One rendered glyph. left and top place the bitmap relative to the pen position and baseline, and
// coverage holds width × height bytes from 0 to 255, row by row.
struct Glyph {
    char16_t character;
    int advance;  // pen advance in pixels, spacing included
    int left, top, width, height;
    std::vector<uint8_t> coverage;
};

struct Rgba {
    double r, g, b, a;  // premultiplied
};

// Source-over compositing: a straight (not premultiplied) colour with alpha a is laid on a
// premultiplied dst. For example, red at a = 0.5 over nothing gives {0.5, 0, 0, 0.5}.
Rgba Over(Rgba dst, double r, double g, double b, double a) {
    return {r * a + dst.r * (1 - a), g * a + dst.g * (1 - a), b * a + dst.b * (1 - a),
            a + dst.a * (1 - a)};
}

// Takes one byte of a 0xAARRGGBB colour as 0..1: shift 24 is alpha, 16 red, 8 green and 0 blue.
double Channel(uint32_t c, int shift) {
    return ((c >> shift) & 0xFF) / 255.0;
}

}  // namespace

std::u16string DigitCharacters() {
    return u"0123456789";
}

std::u16string AsciiCharacters() {
    std::u16string s;
    // 0x20 to 0x7E: the 95 printable ASCII characters, space included.
    for (char16_t c = 0x20; c < 0x7F; ++c) {
        s.push_back(c);
    }
    return s;
}

std::u16string CodePage1250Characters() {
    std::u16string s = AsciiCharacters();
    for (int b = 0x80; b < 0x100; ++b) {
        // Bytes that map to 0 have no character and are left out.
        char16_t c = CodePage1250ToUtf16(static_cast<unsigned char>(b));
        if (c != 0 && c != 0x00AD) {  // the soft hyphen is never drawn
            s.push_back(c);
        }
    }
    return s;
}

bool BuildFont(const FontSpec& request, BuiltFont& out, std::string& error) {
    FtLibrary ft;
    FtFace face;
    if (FT_Init_FreeType(&ft.lib) != 0) {
        error = "FreeType cannot start";
        return false;
    }
    if (FT_New_Face(ft.lib, request.fontFile.c_str(), 0, &face.face) != 0) {
        error = request.fontFile + ": not a font FreeType can read";
        return false;
    }
    if (FT_Set_Pixel_Sizes(face.face, 0, FT_UInt(request.pixelSize)) != 0) {
        error = "size " + std::to_string(request.pixelSize) + " not available";
        return false;
    }
    // FreeType size metrics are 26.6 fixed point, so >> 6 gives whole pixels. The descender is
    // negative below the baseline and is negated to a positive depth.
    int ascender = int(face.face->size->metrics.ascender >> 6);
    int descender = int(-(face.face->size->metrics.descender >> 6));
    // The margin on each side of a glyph covers the outline, the shadow offset and one extra
    // pixel; outline 2 and shadow 1 give pad 4.
    int pad = request.outlineWidth + request.shadowOffset + 1;

    std::vector<Glyph> glyphs;
    for (char16_t c : request.characters) {
        FT_UInt index = FT_Get_Char_Index(face.face, c);
        // Characters the font lacks (index 0) or that fail to render are dropped, so glyph
        // positions in the sheet follow the filtered list, not request.characters.
        if (index == 0 || FT_Load_Glyph(face.face, index, FT_LOAD_RENDER) != 0) {
            continue;
        }
        FT_GlyphSlot slot = face.face->glyph;
        Glyph g{c,
                int(slot->advance.x >> 6) + request.outlineWidth + request.spacing,
                slot->bitmap_left,
                slot->bitmap_top,
                int(slot->bitmap.width),
                int(slot->bitmap.rows),
                {}};
        g.coverage.resize(size_t(g.width) * size_t(g.height));
        for (int y = 0; y < g.height; ++y) {
            for (int x = 0; x < g.width; ++x) {
                // Rows in the FreeType bitmap are pitch bytes apart, which may be more than the
                // width, so each row is copied into a tightly packed vector.
                g.coverage[size_t(y * g.width + x)] =
                    slot->bitmap.buffer[y * slot->bitmap.pitch + x];
            }
        }
        glyphs.push_back(std::move(g));
    }
    if (glyphs.empty()) {
        error = "the font has none of the characters asked for";
        return false;
    }

    // Every glyph is drawn centred on the middle of its advance, so the cell must hold the
    // farthest ink on either side of that middle.
    int half = 0, above = ascender, below = descender;
    for (const Glyph& g : glyphs) {
        double mid = g.advance / 2.0;
        // Example: advance 10, left 1 and width 9 give mid 5 and distances 4 and 5, so half is at
        // least 5.
        half = std::max(
            half,
            int(std::ceil(std::max(std::abs(g.left - mid), std::abs(g.left + g.width - mid)))));
        above = std::max(above, g.top);
        below = std::max(below, g.height - g.top);
    }
    // Example: half 5 and pad 3 give a cell 16 wide. above and below start at the font's ascender
    // and descender and grow for taller glyphs.
    int cellWidth = 2 * (half + pad);
    int cellHeight = above + below + 2 * pad;
    int baseline = pad + above;
    int perRow = std::max(1, request.cellsPerRow);
    // Rows round up: 95 glyphs at 16 per row need 6 rows.
    int rows = int((glyphs.size() + size_t(perRow) - 1) / size_t(perRow));

    out = BuiltFont{};
    out.metrics.cellWidth = cellWidth;
    out.metrics.cellHeight = cellHeight;
    out.metrics.cellsPerRow = perRow;
    // Whole 4 x 4 blocks (transparent past the cells), so a sheet can be block-compressed
    // and stay compressed on the device.
    out.width = (perRow * cellWidth + 3) / 4 * 4;
    // Rounded up to a multiple of 4, so 6 rows of 21 pixels (126) become 128.
    out.height = (rows * cellHeight + 3) / 4 * 4;

    // Ink, outline and shadow coverage of the whole sheet, then one colouring per look.
    size_t pixels = size_t(out.width) * size_t(out.height);
    std::vector<double> ink(pixels, 0.0), outline(pixels, 0.0), shadow(pixels, 0.0);
    std::vector<double> gradient(pixels, 0.0);
    int r = request.outlineWidth;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        // The metrics entry records the glyph's place in the sheet, its character and its advance.
        out.metrics.glyphs.push_back({int16_t(i), g.character, uint16_t(g.advance)});
        int cellX = int(i % size_t(perRow)) * cellWidth;
        int cellY = int(i / size_t(perRow)) * cellHeight;
        // Centres the advance in the cell, matching the midpoint that half was measured from.
        int originX = cellX + cellWidth / 2 - g.advance / 2;
        for (int y = 0; y < g.height; ++y) {
            for (int x = 0; x < g.width; ++x) {
                double a = g.coverage[size_t(y * g.width + x)] / 255.0;
                if (a <= 0) {
                    continue;
                }
                int px = originX + g.left + x;
                int py = cellY + baseline - g.top + y;
                auto inside = [&](int sx, int sy) {
                    return sx >= 0 && sy >= 0 && sx < out.width && sy < out.height;
                };
                if (!inside(px, py)) {
                    continue;
                }
                // Ink lies inside its own cell, so it is assigned rather than combined.
                ink[size_t(py * out.width + px)] = a;
                for (int dy = -r; dy <= r; ++dy) {
                    for (int dx = -r; dx <= r; ++dx) {
                        double d = std::sqrt(double(dx * dx + dy * dy));
                        // Each ink pixel stamps a disc of radius r + 0.5, at full weight a out to
                        // distance r and falling to a/2 at the rim. Taking the max keeps
                        // overlapping discs from adding up. With outline 0 the disc is the pixel
                        // itself.
                        if (d > r + 0.5) {
                            continue;
                        }
                        double w = a * std::min(1.0, r + 1.0 - d);
                        if (inside(px + dx, py + dy)) {
                            size_t at = size_t((py + dy) * out.width + px + dx);
                            outline[at] = std::max(outline[at], w);
                        }
                        int sx = px + dx + request.shadowOffset,
                            sy = py + dy + request.shadowOffset;
                        // The shadow is the same disc moved down and right by shadowOffset; none
                        // is drawn when the offset is 0.
                        if (request.shadowOffset > 0 && inside(sx, sy)) {
                            size_t at = size_t(sy * out.width + sx);
                            shadow[at] = std::max(shadow[at], w);
                        }
                    }
                }
            }
        }
        for (int y = 0; y < cellHeight; ++y) {
            // t runs from 0 on the ascender line to 1 on the descender line and is clamped beyond
            // them. It is set for the whole cell, but only ink pixels use it.
            double t = std::clamp(double(y - (baseline - ascender)) / double(ascender + descender),
                                  0.0, 1.0);
            for (int x = 0; x < cellWidth; ++x) {
                gradient[size_t((cellY + y) * out.width + cellX + x)] = t;
            }
        }
    }
    // Layers per pixel, bottom to top: the shadow in black at 55%, then the outline colour, then
    // the ink gradient, whose alpha is also blended between top and bottom.
    for (const FontLook& look : request.looks) {
        std::vector<uint32_t> sheet(pixels, 0);
        for (size_t i = 0; i < pixels; ++i) {
            Rgba c{0, 0, 0, 0};
            if (shadow[i] > 0) {
                c = Over(c, 0, 0, 0, 0.55 * shadow[i]);
            }
            if (outline[i] > 0) {
                c = Over(c, Channel(look.outline, 16), Channel(look.outline, 8),
                         Channel(look.outline, 0), outline[i] * Channel(look.outline, 24));
            }
            if (ink[i] > 0) {
                double t = gradient[i];
                auto mix = [&](int shift) {
                    return Channel(look.top, shift) * (1 - t) + Channel(look.bottom, shift) * t;
                };
                c = Over(c, mix(16), mix(8), mix(0), ink[i] * mix(24));
            }
            // Pixels with no coverage stay 0, fully transparent.
            if (c.a <= 0) {
                continue;
            }
            auto byte = [](double v) {
                return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255));
            };
            // Divides the premultiplied colour back by alpha to store straight 0xAARRGGBB.
            sheet[i] = (byte(c.a) << 24) | (byte(c.r / c.a) << 16) | (byte(c.g / c.a) << 8) |
                       byte(c.b / c.a);
        }
        out.sheets.push_back(std::move(sheet));
    }
    return true;
}

}  // namespace gemrake::fonts
