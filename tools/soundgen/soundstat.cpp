// soundstat: prints how OGG Vorbis files will be heard: length, channels, peak and
// RMS level, spectral centroid (brightness) and flatness (noisiness), one line each.
// A way to judge generated sounds without listening to them.
//
//   soundstat <file.ogg | folder>...

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "soundgen/sound_analysis.h"

namespace {

using namespace gemrake::soundgen;

bool PrintStats(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    std::optional<PcmSound> pcm = DecodeVorbis(bytes, &error);
    if (!pcm) {
        std::printf("%-34s  %s\n", file.filename().c_str(), error.c_str());
        return false;
    }
    SoundStats s = Analyse(*pcm);
    std::printf(
        "%-34s %7.3f s  %d ch  peak %6.2f  rms %6.2f  loudest %6.2f dB  centroid %6.0f Hz  flat "
        "%.3f\n",
        file.filename().c_str(), s.seconds, int(pcm->channels.size()), s.peakDb, s.rmsDb,
        s.loudestDb, s.centroidHz, s.flatness);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: soundstat <file.ogg | folder>...\n");
        return 2;
    }
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        std::filesystem::path arg = argv[i];
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(arg)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(arg)) {
                if (entry.is_regular_file() && entry.path().extension() == ".ogg") {
                    files.push_back(entry.path());
                }
            }
            std::sort(files.begin(), files.end());
        } else {
            files.push_back(arg);
        }
        for (const auto& f : files) {
            ok = PrintStats(f) && ok;
        }
    }
    return ok ? 0 : 1;
}
