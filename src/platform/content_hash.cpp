/*
 * Computes FNV-1a hashes over bytes or text and formats a hash as fixed-width hexadecimal.
 */
#include "platform/content_hash.h"

#include <cstdio>

namespace gemrake {

uint64_t ContentHash(std::span<const uint8_t> bytes, uint64_t hash) {
    for (uint8_t b : bytes) {
        // Xor, then multiply by the 64-bit FNV prime; the product wraps modulo 2^64.
        hash = (hash ^ b) * 0x100000001b3ull;
    }
    return hash;
}

uint64_t ContentHash(std::string_view text) {
    return ContentHash(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::string HashText(uint64_t hash) {
    char text[17];
    // Zero padding keeps every result exactly 16 digits.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace gemrake
