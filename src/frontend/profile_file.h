#pragma once
// The profile file's bytes ("data.ssp"): reading them into values and writing values
// back. The file is outside input (a player's disk, another program's file), so the
// reader checks every count against the bytes that are there and names the first thing
// that is wrong instead of reading past the end or trusting a length.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "frontend/profile_store.h"

namespace gemrake {

inline constexpr uint32_t kProfileFileMagic = 0x00005353;
inline constexpr size_t kProfileFileHeaderSize = 20;
// Names are stored with a one-byte length and kept in 100-unit buffers with their
// terminator, so no name is longer than this.
inline constexpr int kMaxNameUnits = PlayerProfile::kNameUnits - 1;

struct ProfileFileContents {
    int32_t musicVolume = 50;
    int32_t effectsVolume = 100;
    std::array<HighScoreEntry, ProfileStore::kHighScoreCount> highScores{};
    std::vector<PlayerProfile> profiles;
    int32_t current = 0;
};

struct ProfileFileParse {
    ProfileFileContents contents;
    // Empty when the file was read whole; otherwise what is wrong with it ("shorter than
    // its header", "not a profile file", ...). The contents are then not to be used.
    std::string problem;
};

ProfileFileParse ParseProfileFile(std::span<const uint8_t> file);

// The file's bytes. At most `ProfileStore::kMaxProfiles` profiles fit (the count is one
// signed byte); the caller keeps to that. Names longer than 99 units are cut.
std::vector<uint8_t> SerializeProfileFile(const ProfileFileContents& contents);

}  // namespace gemrake
