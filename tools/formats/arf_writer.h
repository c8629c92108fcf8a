#pragma once
// Writes ".arf" resource archives: a 16-byte header, the entry names (every complete
// 4-byte group XORed with the name key), the entry table, then each entry's bytes with
// the first 20 XORed with the entry's data key.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gemrake::formats {

struct ArfEntry {
    std::string name;  // game path as stored, e.g. "game\\hero\\run.dds" (at most 255 bytes)
    std::vector<uint8_t> data;
    uint8_t dataKey = 0;
};

// The archive's bytes, or an empty vector with the reason in `error` (a name longer
// than 255 bytes).
std::vector<uint8_t> EncodeArf(const std::vector<ArfEntry>& entries, uint32_t nameKey,
                               std::string* error = nullptr);

// Writes the archive atomically.
bool WriteArf(const std::filesystem::path& file, const std::vector<ArfEntry>& entries,
              uint32_t nameKey, std::string* error = nullptr);

}  // namespace gemrake::formats
