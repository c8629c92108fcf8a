#pragma once
// The Central European ANSI code page (1250): the game's default for typed characters
// and the character set its fonts are made for.

#include <string>
#include <string_view>

namespace gemrake {

// The UTF-16 unit of a code page 1250 byte; 0 for the five bytes the page leaves unused.
char16_t CodePage1250ToUtf16(unsigned char byte);

// Widens narrow text; unused bytes become U+FFFD.
std::u16string WidenCodePage1250(std::string_view text);

}  // namespace gemrake
