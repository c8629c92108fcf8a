/*
 * Turns a recipe into finished Ogg Vorbis bytes and puts them on disk. An effect is rendered as
 * one mono channel and a tune comes from RenderMusic. Both pass through EncodeWithHeadroom, which
 * encodes, decodes and measures the decoded peak, and turns the samples down and retries when the
 * peak is too high. WriteDataFile then stores the bytes under the data set root.
 */
#include "soundgen/generate.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

namespace gemrake::soundgen {

namespace {

// Drops the folders and the last extension, so "Data/sounds/game/getgem1.ogg" gives the title
// "getgem1". A name without a dot is kept whole.
std::string_view FileStem(std::string_view path) {
    std::size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return name.substr(0, name.rfind('.'));
}

}  // namespace

std::optional<std::string> EncodeWithHeadroom(PcmSound pcm, float quality, std::string_view title) {
    // At most four encodes. If the fourth still peaks too high, the function gives nothing.
    for (int attempt = 0; attempt < 4; ++attempt) {
        std::optional<std::string> bytes = EncodeVorbis(pcm, quality, title);
        if (!bytes) {
            return std::nullopt;
        }
        std::optional<PcmSound> decoded = DecodeVorbis(*bytes);
        if (!decoded) {
            return std::nullopt;
        }
        double peak = 0.0;
        for (const auto& channel : decoded->channels) {
            for (float v : channel) {
                peak = std::max(peak, double(std::abs(v)));
            }
        }
        if (peak <= kHighestDecodedPeak) {
            return bytes;
        }
        // Aims 3% under the limit, because the codec's ripple moves again on re-encoding. For
        // example, a peak of 1.02 gives a scale of 0.97 × 0.97 / 1.02 ≈ 0.922 on the source
        // samples.
        float scale = float(kHighestDecodedPeak * 0.97 / peak);
        for (auto& channel : pcm.channels) {
            for (float& v : channel) {
                v *= scale;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> EffectFile(const EffectRecipe& recipe) {
    PcmSound pcm;
    pcm.channels.push_back(RenderEffect(recipe));
    return EncodeWithHeadroom(std::move(pcm), kEffectQuality, FileStem(recipe.path));
}

std::optional<std::string> MusicFile(const MusicRecipe& recipe) {
    return EncodeWithHeadroom(RenderMusic(recipe.world), kMusicQuality, FileStem(recipe.path));
}

bool WriteDataFile(const std::filesystem::path& root, std::string_view relativePath,
                   std::string_view bytes) {
    std::filesystem::path target = root / std::filesystem::path(std::string(relativePath));
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    if (ec) {
        return false;
    }
    std::filesystem::path temp = target;
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        // A failed write leaves the stream failed, so this check catches write errors as well as
        // flush errors.
        if (!out.flush()) {
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    // The rename replaces any earlier target in one step. A failed rename leaves the old file and
    // removes the temporary one.
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace gemrake::soundgen
