#pragma once
// Bitmap fonts: a glyph sheet picture (".dds") cut into equal cells, and a ".ufpt" file
// that says which character each cell holds and how far it advances the pen.
//
// ".ufpt" (little-endian): magic 0x0000463E, glyph count, cell width, cell height,
// cells per row, a spare word, a reserved word, then 6 bytes per glyph: cell index
// (signed), character (one UTF-16 unit), advance in pixels.
//
// Text is laid out glyph by glyph: each glyph is centred in its own advance, and the
// y given is the vertical centre of the line. Characters the font lacks take no room.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace gemrake {

struct FontGlyph {
    int16_t cell = 0;
    char16_t character = 0;
    uint16_t advance = 0;
    friend bool operator==(const FontGlyph&, const FontGlyph&) = default;
};

struct FontMetrics {
    static constexpr uint32_t kMagic = 0x0000463E;
    static constexpr size_t kHeaderSize = 16;
    static constexpr size_t kGlyphSize = 6;

    int cellWidth = 0;
    int cellHeight = 0;
    int cellsPerRow = 0;
    int spare = 0;
    std::vector<FontGlyph> glyphs;  // in file order
};

// Reads a ".ufpt" file. Nothing for a file without the header or with a wrong magic, or
// with no cells per row (no glyph could be placed on the sheet); a glyph table that the
// file cuts short keeps its whole entries. `problem` says what was wrong.
std::optional<FontMetrics> ParseFontMetrics(std::span<const uint8_t> file,
                                            std::string* problem = nullptr);
std::vector<uint8_t> SerializeFontMetrics(const FontMetrics& metrics);

// One glyph of a laid-out text: the cell of the sheet and where it goes.
struct PlacedGlyph {
    Rect source;   // the cell in the glyph sheet
    double x = 0;  // centre of the glyph
    double y = 0;  // vertical centre of the line
};

class BitmapFont {
  public:
    static constexpr int kNoGlyph = 1000;

    // Takes new metrics. A file that cannot be read keeps the metrics the font had
    // (none for a new font), so the font then measures 0 and draws nothing.
    bool LoadMetrics(std::span<const uint8_t> file);
    void SetMetrics(FontMetrics metrics) { metrics_ = std::move(metrics); }
    const FontMetrics& Metrics() const { return metrics_; }

    // The cell of the first glyph for the character, or kNoGlyph.
    int GlyphCell(char16_t character) const;
    Rect CellRect(int cell) const;

    // Width in pixels: the advances of the characters the font has, times the scale.
    double MeasureText(double scale, std::u16string_view text) const;

    // Where each drawable glyph is drawn, as text drawing places them: centred on x when
    // asked (x moves left by half the width), each glyph centred in its advance.
    std::vector<PlacedGlyph> PlanText(std::u16string_view text, double x, double y, double scale,
                                      bool centred) const;

    // The floating-message layout: as PlanText, but the centring shift and each glyph's
    // half advance are whole pixels.
    void LayoutGlyphs(std::u16string_view text, double x, double y, double scale, bool centred,
                      std::vector<PlacedGlyph>& out) const;

  private:
    // The advance a drawn glyph of cell k takes. Fonts list their glyphs in cell order,
    // so drawing takes entry k; a font whose list is shorter uses the character's own
    // entry instead of reading past the list.
    int DrawAdvance(int cell, char16_t character) const;
    const FontGlyph* Find(char16_t character) const;

    FontMetrics metrics_;
};

}  // namespace gemrake
