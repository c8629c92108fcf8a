// fontbuild: renders the game's bitmap fonts from a TrueType font.
//
//   fontbuild font --font FILE.ttf --size PX --chars digits|ascii|cp1250 [--extra TEXT]
//             [--outline PX] [--shadow PX] [--spacing PX] --metrics OUT.ufpt
//             --sheet TOP,BOTTOM,OUTLINE:OUT.dds [--sheet ...] [--dxt5 1]
//   fontbuild glow --size PX --colour RRGGBB --strength 0..1 --out OUT.dds
//
// Colours are RRGGBB (opaque) or AARRGGBB in hexadecimal. Every sheet of one call shares
// the metrics file. Sheets are written as 32-bit pixels, or block-compressed (DXT5) with
// --dxt5 1: a quarter of the room on disk and on the device, for the large fonts.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fonts/font_builder.h"
#include "formats/dds_writer.h"
#include "platform/file_system.h"
#include "resources/string_table.h"

using namespace gemrake;

namespace {

// Accepts exactly 6 or 8 hexadecimal characters with nothing after them. Six digits get an opaque
// alpha, so "FF8000" gives 0xFFFF8000, while eight digits are taken as AARRGGBB.
bool ParseColour(const std::string& text, uint32_t& out) {
    char* end = nullptr;
    unsigned long v = std::strtoul(text.c_str(), &end, 16);
    if (end == text.c_str() || *end != 0 || (text.size() != 6 && text.size() != 8)) {
        return false;
    }
    out = text.size() == 6 ? 0xFF000000u | uint32_t(v) : uint32_t(v);
    return true;
}

// Prints the message and returns exit code 1, which the caller returns in turn.
int Fail(const std::string& message) {
    std::fprintf(stderr, "fontbuild: %s\n", message.c_str());
    return 1;
}

int Glow(int argc, char** argv) {
    int size = 32;
    double strength = 1.0;
    uint32_t colour = 0xFFFFFFFF;
    std::string out;
    // Options come in name-value pairs starting at argv[2]; a last name without a value is
    // ignored.
    for (int i = 2; i + 1 < argc; i += 2) {
        std::string k = argv[i], v = argv[i + 1];
        if (k == "--size") {
            size = std::atoi(v.c_str());
        } else if (k == "--strength") {
            strength = std::atof(v.c_str());
        } else if (k == "--colour" && ParseColour(v, colour)) {
        } else if (k == "--out") {
            out = v;
        } else {
            // Also reached by a --colour whose value does not parse, which is then reported as an
            // unknown option.
            return Fail("unknown option " + k);
        }
    }
    if (size < 2 || out.empty()) {
        return Fail("glow needs --size and --out");
    }
    // A soft round light: full in the middle, fading to nothing at the edge.
    std::vector<uint32_t> pixels(size_t(size) * size_t(size));
    // For even sizes the centre lies between pixels (15.5 for 32), so the light is symmetric. d is
    // the distance divided by the radius size/2.
    double c = (size - 1) / 2.0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double d = std::hypot(x - c, y - c) / (size / 2.0);
            // Alpha is (1 - d²)² × strength: strength at the centre, 0.5625 × strength at half the
            // radius, and 0 from the edge outward.
            double a = d >= 1 ? 0 : std::pow(1 - d * d, 2) * strength;
            // Only the colour's RGB is kept; its alpha byte is replaced by the computed one.
            pixels[size_t(y * size + x)] =
                (uint32_t(std::lround(a * 255)) << 24) | (colour & 0xFFFFFF);
        }
    }
    std::string error;
    if (!formats::WriteDds(out, size, size, pixels.data(), formats::DdsFormat::kA8R8G8B8, &error)) {
        return Fail(out + ": " + error);
    }
    return 0;
}

int Font(int argc, char** argv) {
    fonts::FontSpec request;
    std::string metricsPath;
    std::vector<std::string> sheetPaths;
    formats::DdsFormat sheetFormat = formats::DdsFormat::kA8R8G8B8;
    // Looks come only from --sheet options, in order, so sheets[i] of the built font matches
    // sheetPaths[i].
    request.looks.clear();
    for (int i = 2; i + 1 < argc; i += 2) {
        std::string k = argv[i], v = argv[i + 1];
        if (k == "--font") {
            request.fontFile = v;
        } else if (k == "--size") {
            request.pixelSize = std::atoi(v.c_str());
        } else if (k == "--chars") {
            // --chars replaces the set, so any --extra given before it is lost; an --extra after
            // it appends its UTF-8 text as UTF-16.
            request.characters = v == "digits"   ? fonts::DigitCharacters()
                                 : v == "ascii"  ? fonts::AsciiCharacters()
                                 : v == "cp1250" ? fonts::CodePage1250Characters()
                                                 : u"";
            if (request.characters.empty()) {
                return Fail("unknown character set " + v);
            }
        } else if (k == "--extra") {
            request.characters += Utf8ToUtf16(v);
        } else if (k == "--outline") {
            request.outlineWidth = std::atoi(v.c_str());
        } else if (k == "--shadow") {
            request.shadowOffset = std::atoi(v.c_str());
        } else if (k == "--spacing") {
            request.spacing = std::atoi(v.c_str());
        } else if (k == "--metrics") {
            metricsPath = v;
        } else if (k == "--dxt5") {
            // Any value other than "1" keeps 32-bit pixels.
            sheetFormat = v == "1" ? formats::DdsFormat::kDxt5 : formats::DdsFormat::kA8R8G8B8;
        } else if (k == "--sheet") {
            size_t colon = v.find(':');
            fonts::FontLook look;
            std::string colours = v.substr(0, colon);
            // Example: "FFFFFF,C0C0C0,000000:big.dds" splits into top, bottom and outline colours
            // and the file name. With no colon, the colour part is the whole text, and the check
            // below rejects it.
            size_t c1 = colours.find(','), c2 = colours.find(',', c1 + 1);
            if (colon == std::string::npos || c1 == std::string::npos || c2 == std::string::npos ||
                !ParseColour(colours.substr(0, c1), look.top) ||
                !ParseColour(colours.substr(c1 + 1, c2 - c1 - 1), look.bottom) ||
                !ParseColour(colours.substr(c2 + 1), look.outline)) {
                return Fail("write a sheet as TOP,BOTTOM,OUTLINE:FILE.dds, not " + v);
            }
            request.looks.push_back(look);
            sheetPaths.push_back(v.substr(colon + 1));
        } else {
            return Fail("unknown option " + k);
        }
    }
    if (request.fontFile.empty() || metricsPath.empty() || sheetPaths.empty() ||
        request.characters.empty()) {
        return Fail("font needs --font, --chars, --metrics and at least one --sheet");
    }
    fonts::BuiltFont font;
    std::string error;
    if (!fonts::BuildFont(request, font, error)) {
        return Fail(error);
    }
    // Sheets are written before the metrics, so when a sheet fails the run returns before the
    // metrics file is written.
    for (size_t i = 0; i < sheetPaths.size(); ++i) {
        if (!formats::WriteDds(sheetPaths[i], font.width, font.height, font.sheets[i].data(),
                               sheetFormat, &error)) {
            return Fail(sheetPaths[i] + ": " + error);
        }
    }
    std::vector<uint8_t> metrics = SerializeFontMetrics(font.metrics);
    if (!WriteFileAtomically(
            metricsPath,
            std::string_view(reinterpret_cast<const char*>(metrics.data()), metrics.size()))) {
        return Fail(metricsPath + ": can't be written");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The first argument picks the mode; anything else prints the usage text and returns 2.
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "font") {
        return Font(argc, argv);
    }
    if (mode == "glow") {
        return Glow(argc, argv);
    }
    std::fprintf(stderr,
                 "usage: fontbuild font --font FILE.ttf --size PX --chars digits|ascii|cp1250 ...\n"
                 "       fontbuild glow --size PX --colour RRGGBB --strength S --out OUT.dds\n");
    return 2;
}
