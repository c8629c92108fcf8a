#pragma once
// OGG Vorbis in and out, in memory. The encoder is deterministic: identical samples,
// channel count and quality always give identical bytes (fixed stream serial number,
// no time stamps in the comments).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gemrake::soundgen {

struct PcmSound {
    int sampleRate = 44100;
    // One vector per channel (1 = mono, 2 = left/right), all the same length.
    std::vector<std::vector<float>> channels;

    std::size_t FrameCount() const { return channels.empty() ? 0 : channels[0].size(); }
    double Seconds() const { return sampleRate > 0 ? double(FrameCount()) / sampleRate : 0.0; }
};

// Every stream we write carries this serial number, so reruns give the same bytes.
inline constexpr int kStreamSerial = 0x47454D33;  // "GEM3"

// Encodes at a VBR quality in -0.1..1.0. `title` goes into the TITLE comment.
// Returns nothing when libvorbisenc refuses the parameters.
std::optional<std::string> EncodeVorbis(const PcmSound& pcm, float quality, std::string_view title);

// Decodes a whole OGG Vorbis file; on failure returns nothing and sets `error`.
std::optional<PcmSound> DecodeVorbis(std::string_view bytes, std::string* error = nullptr);

}  // namespace gemrake::soundgen
