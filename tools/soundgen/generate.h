#pragma once
// Turning the recipes into the finished files of the data set.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "soundgen/effects.h"
#include "soundgen/music.h"
#include "soundgen/ogg_vorbis.h"

namespace gemrake::soundgen {

// Plenty for synthesised sounds, and quick to encode.
inline constexpr float kEffectQuality = 0.35f;
inline constexpr float kMusicQuality = 0.3f;

// The codec's ripple may push a peak past where the samples had it. Above this the
// sound is turned down and encoded again, so no decoded sample reaches full scale.
inline constexpr double kHighestDecodedPeak = 0.97;

// Encodes and checks the decoded peak as above. Nothing when the encoder fails.
std::optional<std::string> EncodeWithHeadroom(PcmSound pcm, float quality, std::string_view title);

std::optional<std::string> EffectFile(const EffectRecipe& recipe);
std::optional<std::string> MusicFile(const MusicRecipe& recipe);

// Writes `bytes` to root/relativePath through a temporary file and a rename, so a
// stopped build never leaves half a file. Creates the folders. False on failure.
bool WriteDataFile(const std::filesystem::path& root, std::string_view relativePath,
                   std::string_view bytes);

}  // namespace gemrake::soundgen
