/*
 * Widens single bytes of text to UTF-16, one unit for each byte. Page 1250 goes to the table in
 * code_page.h; every other page maps bytes to the same number, except 0x80..0x9F, which come from
 * kWestern80.
 */
#include "render/ansi_text.h"

#include "resources/code_page.h"

namespace gemrake {

namespace {

// Code page 1252 differs from Latin-1 only in 0x80..0x9F; 0 marks an unused byte.
constexpr char16_t kWestern80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

char16_t AnsiToUtf16(unsigned char byte, int codePage) {
    char16_t u = 0;
    if (codePage == 1250) {
        u = CodePage1250ToUtf16(byte);
    } else if (byte >= 0x80 && byte < 0xA0) {
        u = kWestern80[byte - 0x80];
    } else {
        u = char16_t(byte);
    }
    // A zero from either table means the byte is unused and becomes U+FFFD. Byte 0 itself stays 0,
    // so a NUL is kept.
    return u == 0 && byte != 0 ? char16_t(0xFFFD) : u;
}

std::u16string WidenAnsi(std::string_view text, int codePage) {
    std::u16string out;
    // Each byte gives exactly one unit, so this reserve is the final size.
    out.reserve(text.size());
    for (char c : text) {
        out.push_back(AnsiToUtf16(static_cast<unsigned char>(c), codePage));
    }
    return out;
}

}  // namespace gemrake
