#pragma once
// Renders bitmap fonts for the game: a TrueType font drawn into a sheet of equal cells
// (one glyph per cell, in the order of the glyph list) plus the ".ufpt" metrics. One
// set of metrics can come with several sheets of different looks (normal, hover,
// disabled ...), all laid out alike.

#include <cstdint>
#include <string>
#include <vector>

#include "resources/bitmap_font.h"

namespace gemrake::fonts {

// The colours of one sheet: a vertical gradient for the letters, an outline, a shadow.
struct FontLook {
    uint32_t top = 0xFFFFFFFF;  // 0xAARRGGBB
    uint32_t bottom = 0xFFFFFFFF;
    uint32_t outline = 0xFF000000;
};

struct FontSpec {
    std::string fontFile;
    int pixelSize = 24;
    std::u16string characters;  // in glyph order; characters the font lacks are left out
    int outlineWidth = 2;
    int shadowOffset = 0;  // a dark copy of the outline, down and right
    int spacing = 0;       // extra advance per glyph
    int cellsPerRow = 16;
    std::vector<FontLook> looks = {FontLook{}};
};

struct BuiltFont {
    FontMetrics metrics;
    int width = 0;  // whole blocks of 4 x 4: the cells, and transparent rows and columns
    int height = 0;
    std::vector<std::vector<uint32_t>> sheets;  // one per look, 0xAARRGGBB, rows top down
};

// False with the reason when the font file cannot be used.
bool BuildFont(const FontSpec& request, BuiltFont& out, std::string& error);

// Character sets: the digits; printable ASCII; printable ASCII and every printable
// character of code page 1250 (the Central European letters among them).
std::u16string DigitCharacters();
std::u16string AsciiCharacters();
std::u16string CodePage1250Characters();

}  // namespace gemrake::fonts
