// Font metrics files are outside input: any bytes load or are refused, and laying text
// out with whatever loaded stays inside the glyph list.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "resources/bitmap_font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gemrake::BitmapFont font;
    font.LoadMetrics(std::span<const uint8_t>(data, size));
    std::vector<gemrake::PlacedGlyph> out;
    font.LayoutGlyphs(u"Gemrake \u0141\u017C 0123", 400, 300, 1.5, true, out);
    font.PlanText(u"ABC xyz", 10, 10, 2.0, true);
    return 0;
}
