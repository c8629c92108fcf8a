#pragma once
// Turns string table sources written in UTF-8 into ".uini" files: UTF-16 little-endian
// with a byte-order mark, every line ended by CR LF.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "resources/string_table.h"

namespace gemrake::strings {

// The file's bytes; every line of the source becomes one line of the table, written as
// it stands (spaces kept). Problems that the game would read wrongly are reported as
// "source:line: message" and make the result unusable: text that is not UTF-8, a line
// longer than the game reads, characters outside the 16-bit range, section or key
// names that are not plain ASCII.
std::vector<uint8_t> EncodeUini(std::string_view utf8, std::string_view sourceName,
                                std::vector<std::string>& errors);

}  // namespace gemrake::strings
