/*
 * Reads and writes font metrics: a header of 16-bit little-endian words followed by one three-word
 * record per glyph (cell, character, advance). BitmapFont keeps the parsed metrics and answers
 * lookups by a linear scan of the glyph list, where the first match wins. It also gives cell
 * rectangles on the sheet, text widths and glyph positions. PlanText and LayoutGlyphs both centre
 * each glyph in its advance but round differently.
 */
#include "resources/bitmap_font.h"

#include <cmath>

namespace gemrake {

namespace {

uint16_t Le16(std::span<const uint8_t> b, size_t at) {
    return uint16_t(b[at] | (b[at + 1] << 8));
}

void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void SetProblem(std::string* problem, std::string text) {
    if (problem) {
        *problem = std::move(text);
    }
}

}  // namespace

// The problem text is cleared first. A short glyph table is not an error: the whole glyphs are
// kept, the problem is set, and the metrics are still returned.
std::optional<FontMetrics> ParseFontMetrics(std::span<const uint8_t> file, std::string* problem) {
    SetProblem(problem, "");
    if (file.size() < FontMetrics::kHeaderSize) {
        SetProblem(problem, "file too short for a font header");
        return std::nullopt;
    }
    uint32_t magic = uint32_t(Le16(file, 0)) | (uint32_t(Le16(file, 2)) << 16);
    if (magic != FontMetrics::kMagic) {
        SetProblem(problem, "not a font metrics file (wrong magic)");
        return std::nullopt;
    }
    FontMetrics m;
    size_t count = Le16(file, 4);
    m.cellWidth = Le16(file, 6);
    m.cellHeight = Le16(file, 8);
    m.cellsPerRow = Le16(file, 10);
    m.spare = Le16(file, 12);
    // Refused because CellRect divides by this value.
    if (m.cellsPerRow == 0) {
        SetProblem(problem, "no cells per row");
        return std::nullopt;
    }
    // The subtraction cannot wrap because the size was already checked against the header size.
    // With a count of 10 and room for 7 records, 7 glyphs are kept and the problem reads "7 of
    // 10".
    size_t whole =
        std::min(count, (file.size() - FontMetrics::kHeaderSize) / FontMetrics::kGlyphSize);
    if (whole < count) {
        SetProblem(problem, "glyph table cut short: " + std::to_string(whole) + " of " +
                                std::to_string(count) + " glyphs");
    }
    for (size_t i = 0; i < whole; ++i) {
        size_t at = FontMetrics::kHeaderSize + i * FontMetrics::kGlyphSize;
        m.glyphs.push_back(
            {int16_t(Le16(file, at)), char16_t(Le16(file, at + 2)), Le16(file, at + 4)});
    }
    return m;
}

// Writes the fields in the order ParseFontMetrics reads them, plus a zero in the one header word
// it skips. The count is the glyph list size cut to 16 bits.
std::vector<uint8_t> SerializeFontMetrics(const FontMetrics& m) {
    std::vector<uint8_t> out;
    Put16(out, uint16_t(FontMetrics::kMagic & 0xFFFF));
    Put16(out, uint16_t(FontMetrics::kMagic >> 16));
    Put16(out, uint16_t(m.glyphs.size()));
    Put16(out, uint16_t(m.cellWidth));
    Put16(out, uint16_t(m.cellHeight));
    Put16(out, uint16_t(m.cellsPerRow));
    Put16(out, uint16_t(m.spare));
    Put16(out, 0);
    for (const FontGlyph& g : m.glyphs) {
        Put16(out, uint16_t(g.cell));
        Put16(out, uint16_t(g.character));
        Put16(out, g.advance);
    }
    return out;
}

// Gives no problem text. On failure the previous metrics stay.
bool BitmapFont::LoadMetrics(std::span<const uint8_t> file) {
    std::optional<FontMetrics> m = ParseFontMetrics(file);
    if (!m) {
        return false;
    }
    metrics_ = std::move(*m);
    return true;
}

// With duplicate characters, the earliest entry wins.
const FontGlyph* BitmapFont::Find(char16_t character) const {
    for (const FontGlyph& g : metrics_.glyphs) {
        if (g.character == character) {
            return &g;
        }
    }
    return nullptr;
}

int BitmapFont::GlyphCell(char16_t character) const {
    const FontGlyph* g = Find(character);
    return g ? g->cell : kNoGlyph;
}

// With 16 cells per row and 8x12 cells, cell 35 is column 3, row 2, giving {24, 24, 32, 36}.
Rect BitmapFont::CellRect(int cell) const {
    const FontMetrics& m = metrics_;
    if (m.cellsPerRow <= 0 || cell < 0) {
        return {};
    }
    int left = (cell % m.cellsPerRow) * m.cellWidth;
    int top = (cell / m.cellsPerRow) * m.cellHeight;
    return {left, top, left + m.cellWidth, top + m.cellHeight};
}

int BitmapFont::DrawAdvance(int cell, char16_t character) const {
    if (cell >= 0 && size_t(cell) < metrics_.glyphs.size()) {
        return metrics_.glyphs[size_t(cell)].advance;
    }
    const FontGlyph* g = Find(character);
    return g ? g->advance : 0;
}

// Counts every listed character, even one whose cell is negative and is never drawn.
double BitmapFont::MeasureText(double scale, std::u16string_view text) const {
    double width = 0;
    for (char16_t c : text) {
        if (const FontGlyph* g = Find(c)) {
            width += g->advance * scale;
        }
    }
    return width;
}

std::vector<PlacedGlyph> BitmapFont::PlanText(std::u16string_view text, double x, double y,
                                              double scale, bool centred) const {
    std::vector<PlacedGlyph> out;
    if (centred) {
        x -= MeasureText(scale, text) / 2;
    }
    double pen = 0;
    for (char16_t c : text) {
        int k = GlyphCell(c);
        // A negative cell names no part of the sheet.
        if (k == kNoGlyph || k < 0) {
            continue;
        }
        int a = DrawAdvance(k, c);
        // Halves the advance exactly (a / 2.0), unlike FontFace::DrawText, which drops the half
        // pixel.
        out.push_back({CellRect(k), x + scale * (pen + a / 2.0), y});
        pen += a;
    }
    return out;
}

void BitmapFont::LayoutGlyphs(std::u16string_view text, double x, double y, double scale,
                              bool centred, std::vector<PlacedGlyph>& out) const {
    if (centred) {
        // Truncates half the width and each scaled half advance, and appends to out without
        // clearing it. At scale 1.5 with an advance of 7, the glyph sits at trunc(5.25) = 5 past
        // the running sum, which then grows by 10.5.
        x -= std::trunc(MeasureText(scale, text) / 2);
    }
    double sum = 0;
    for (char16_t c : text) {
        int k = GlyphCell(c);
        if (k == kNoGlyph || k < 0) {
            continue;
        }
        int a = DrawAdvance(k, c);
        out.push_back({CellRect(k), std::trunc(scale * a / 2) + x + sum, y});
        sum += scale * a;
    }
}

}  // namespace gemrake
