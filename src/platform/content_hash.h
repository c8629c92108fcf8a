#pragma once
// 64-bit FNV-1a over bytes: the content key of a level pack (its level records, so a
// renamed pack keeps its key and an edited one gets another) and the check sum of a
// replay file.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace gemrake {

inline constexpr uint64_t kContentHashStart = 0xcbf29ce484222325ull;
// `hash` continues a hash over earlier bytes.
uint64_t ContentHash(std::span<const uint8_t> bytes, uint64_t hash = kContentHashStart);
uint64_t ContentHash(std::string_view text);
// 16 lower-case hexadecimal digits.
std::string HashText(uint64_t hash);

}  // namespace gemrake
