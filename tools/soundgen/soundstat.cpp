// soundstat: prints how OGG Vorbis files will be heard: length, channels, peak, RMS
// and loudest-moment level, spectral centroid (brightness) and tonality (notes against
// noise), one line each.
// A way to judge generated sounds without listening to them.
//
//   soundstat [--sheet sheet.png] <file.ogg | folder>...
//
// With --sheet it also draws every file's spectrogram into one PNG, tiles in the order
// listed, four to a row: time runs right (2.5 s across a tile), pitch up (60 Hz to
// 16 kHz, logarithmic), colour from black (-90 dB) through red and yellow to white.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/png_writer.h"
#include "soundgen/sound_analysis.h"

namespace {

using namespace gemrake::soundgen;

constexpr int kTileWidth = 250;  // 10 ms a column
constexpr int kTileHeight = 120;
constexpr int kColumns = 4;
constexpr int kGap = 4;

uint32_t Heat(float db) {
    double x = std::clamp((db + 90.0) / 90.0, 0.0, 1.0);
    auto channel = [&](double from, double to) {
        return uint32_t(std::clamp((x - from) / (to - from), 0.0, 1.0) * 255.0);
    };
    return 0xFF000000u | channel(0.0, 0.45) << 16 | channel(0.35, 0.8) << 8 | channel(0.7, 1.0);
}

struct Sheet {
    std::vector<std::vector<std::vector<float>>> tiles;

    bool Write(const std::filesystem::path& file) const {
        int rows = (int(tiles.size()) + kColumns - 1) / kColumns;
        int width = kColumns * (kTileWidth + kGap);
        int height = std::max(1, rows * (kTileHeight + kGap));
        std::vector<uint32_t> pixels(std::size_t(width * height), 0xFF303040u);
        for (std::size_t t = 0; t < tiles.size(); ++t) {
            int x0 = int(t % kColumns) * (kTileWidth + kGap);
            int y0 = int(t / kColumns) * (kTileHeight + kGap);
            for (int x = 0; x < kTileWidth; ++x) {
                for (int y = 0; y < kTileHeight; ++y) {
                    float db = std::size_t(x) < tiles[t].size()
                                   ? tiles[t][std::size_t(x)][std::size_t(y)]
                                   : -120.0f;
                    pixels[std::size_t((y0 + y) * width + x0 + x)] = Heat(db);
                }
            }
        }
        return gemrake::WritePng(file, width, height, pixels.data(), false);
    }
};

bool PrintStats(const std::filesystem::path& file, Sheet* sheet) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    std::optional<PcmSound> pcm = DecodeVorbis(bytes, &error);
    if (!pcm) {
        std::printf("%-34s  %s\n", file.filename().c_str(), error.c_str());
        if (sheet) {
            sheet->tiles.emplace_back();
        }
        return false;
    }
    SoundStats s = Analyse(*pcm);
    std::printf(
        "%-34s %7.3f s  %d ch  peak %6.2f  rms %6.2f  loudest %6.2f dB  centroid %6.0f Hz  tonal "
        "%.2f\n",
        file.filename().c_str(), s.seconds, int(pcm->channels.size()), s.peakDb, s.rmsDb,
        s.loudestDb, s.centroidHz, s.tonality);
    if (sheet) {
        sheet->tiles.push_back(Spectrogram(*pcm, 0.01, kTileHeight, 60.0, 16000.0));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    std::filesystem::path sheetFile;
    if (argc > 2 && std::string(argv[1]) == "--sheet") {
        sheetFile = argv[2];
        first = 3;
    }
    if (argc <= first) {
        std::fprintf(stderr, "usage: soundstat [--sheet sheet.png] <file.ogg | folder>...\n");
        return 2;
    }
    Sheet sheet;
    bool ok = true;
    for (int i = first; i < argc; ++i) {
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
            ok = PrintStats(f, sheetFile.empty() ? nullptr : &sheet) && ok;
        }
    }
    if (!sheetFile.empty() && !sheet.Write(sheetFile)) {
        std::fprintf(stderr, "soundstat: cannot write %s\n", sheetFile.c_str());
        return 1;
    }
    return ok ? 0 : 1;
}
