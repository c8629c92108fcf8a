#pragma once
// Narrow text widened to the UTF-16 the fonts are drawn in. The game's narrow strings
// (numbers, names typed on a narrow keyboard) are in an ANSI code page: 1250 (Central
// European) is the game's own; every other page number is read as 1252 (Western), the
// ANSI page of a system that names none.

#include <string>
#include <string_view>

namespace gemrake {

inline constexpr int kDefaultCodePage = 1250;

// The UTF-16 unit of one byte; U+FFFD for a byte the page leaves unused.
char16_t AnsiToUtf16(unsigned char byte, int codePage);
std::u16string WidenAnsi(std::string_view text, int codePage);

}  // namespace gemrake
