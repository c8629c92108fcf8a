// libFuzzer target: the JPEG reader on arbitrary bytes. It must refuse or decode, never
// crash or read outside the input; a decoded picture has exactly width x height pixels.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/jpeg_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A smaller side limit than the game's keeps each run fast.
    gemrake::ImageResult r = gemrake::DecodeJpeg(std::span<const uint8_t>(data, size), 1024);
    if (r && (r.image->width <= 0 || r.image->height <= 0 ||
              r.image->argb.size() != size_t(r.image->width) * size_t(r.image->height))) {
        std::abort();
    }
    if (!r && r.error.empty()) {
        std::abort();
    }
    return 0;
}
