// Decoding time of the picture formats the game loads most: a 512 x 512 DXT5 DDS and a
// 512 x 512 PNG (plus the uncompressed DDS and run-length TGA for comparison).

#include <benchmark/benchmark.h>

#include <filesystem>

#include "formats/dds_writer.h"
#include "formats/tga_writer.h"
#include "platform/file_system.h"
#include "platform/image.h"
#include "platform/png_writer.h"

namespace {

using namespace gemrake;

// Something like a painted game picture: smooth shading, edges, a soft alpha border.
std::vector<uint32_t> Painting(int size) {
    // Pixels are packed ARGB, one word per pixel, row by row, so pixel (x, y) sits at index y *
    // size + x.
    std::vector<uint32_t> p(size_t(size) * size_t(size));
    // A fixed seed, so every run encodes the same picture and the timings compare.
    uint32_t noise = 12345;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            noise = noise * 1103515245u + 12345u;
            int dx = x - size / 2, dy = y - size / 2;
            int d = dx * dx + dy * dy;
            // Alpha comes from the squared distance to the centre: for size 512, under 52428
            // (radius about 229) is opaque, under 65536 (radius 256) half, and beyond that, the
            // corners, transparent.
            uint32_t a = d < size * size / 5 ? 255u : d < size * size / 4 ? 128u : 0u;
            // The generator's top bits flip the low three bits of red, adding noise that
            // compressors cannot smooth away.
            uint32_t r = uint32_t(x * 255 / size) ^ ((noise >> 28) & 7);
            uint32_t g = uint32_t(y * 255 / size);
            // Blue alternates in 32-pixel squares, giving hard edges.
            uint32_t b = ((x / 32 + y / 32) % 2) ? 200u : 60u;
            p[size_t(y) * size_t(size) + size_t(x)] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    return p;
}

// Every iteration decodes the same bytes; the first failure skips the benchmark with the decoder's
// error and ends the loop.
void Decode(benchmark::State& state, const std::vector<uint8_t>& bytes) {
    for (auto _ : state) {
        ImageResult r = DecodeImage(bytes);
        if (!r) {
            state.SkipWithError(r.error.c_str());
            break;
        }
        benchmark::DoNotOptimize(r.image->argb.data());
    }
    // Throughput counts the decoded 512 x 512 ARGB output, not the input size, so all formats
    // compare on equal terms.
    state.SetBytesProcessed(int64_t(state.iterations()) * 512 * 512 * 4);
}

void BM_DecodeDxt5Dds512(benchmark::State& state) {
    std::vector<uint32_t> p = Painting(512);
    Decode(state, formats::EncodeDds(512, 512, p.data(), formats::DdsFormat::kDxt5));
}
BENCHMARK(BM_DecodeDxt5Dds512)->Unit(benchmark::kMillisecond);

void BM_DecodeArgbDds512(benchmark::State& state) {
    std::vector<uint32_t> p = Painting(512);
    Decode(state, formats::EncodeDds(512, 512, p.data(), formats::DdsFormat::kA8R8G8B8));
}
BENCHMARK(BM_DecodeArgbDds512)->Unit(benchmark::kMillisecond);

void BM_DecodePng512(benchmark::State& state) {
    std::vector<uint32_t> p = Painting(512);
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / "gemrake_bench_decode.png";
    WritePng(file, 512, 512, p.data(), true);
    // An unreadable file leaves the bytes empty rather than throwing.
    std::vector<uint8_t> bytes = ReadBinaryFile(file).value_or(std::vector<uint8_t>{});
    std::filesystem::remove(file);
    Decode(state, bytes);
}
BENCHMARK(BM_DecodePng512)->Unit(benchmark::kMillisecond);

void BM_DecodeRleTga512(benchmark::State& state) {
    std::vector<uint32_t> p = Painting(512);
    Decode(state, formats::EncodeTga(512, 512, p.data(), {true, 32, false}));
}
BENCHMARK(BM_DecodeRleTga512)->Unit(benchmark::kMillisecond);

}  // namespace
