/*
 * The signature is checked first. Reading then goes through libpng's simplified API: the header, a
 * size check, then the pixels converted to BGRA into a buffer sized for them. Each failure after
 * the signature check frees the png_image and returns a reason.
 */
#include "platform/png_reader.h"

#include <png.h>

#include <cstring>

namespace gemrake {

bool LooksLikePng(std::span<const uint8_t> bytes) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= 8 && std::memcmp(bytes.data(), kSignature, 8) == 0;
}

ImageResult DecodePng(std::span<const uint8_t> bytes, int maxSide) {
    if (!LooksLikePng(bytes)) {
        return ImageResult::Fail("PNG: no PNG signature");
    }
    png_image png;
    // The simplified API needs a zeroed struct with its version set before the first read call.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        std::string reason = std::string("PNG: ") + png.message;
        png_image_free(&png);
        return ImageResult::Fail(reason);
    }
    // The size is checked before the pixel buffer is allocated. For example, a picture 0 pixels
    // wide and 16 high fails with "PNG: unsupported size 0 x 16".
    if (png.width == 0 || png.height == 0 || png.width > uint32_t(maxSide) ||
        png.height > uint32_t(maxSide)) {
        std::string reason = "PNG: unsupported size " + std::to_string(png.width) + " x " +
                             std::to_string(png.height);
        png_image_free(&png);
        return ImageResult::Fail(reason);
    }
    // Blue, green, red, alpha bytes are the little-endian 0xAARRGGBB words.
    png.format = PNG_FORMAT_BGRA;
    Image image{int(png.width), int(png.height), ImageFormat::Png,
                std::vector<uint32_t>(size_t(png.width) * size_t(png.height))};
    // The row stride is width * 4 bytes, one packed uint32_t per pixel.
    if (!png_image_finish_read(&png, nullptr, image.argb.data(), int32_t(png.width * 4), nullptr)) {
        std::string reason = std::string("PNG: ") + png.message;
        png_image_free(&png);
        return ImageResult::Fail(reason);
    }
    png_image_free(&png);
    return {std::move(image), {}};
}

}  // namespace gemrake
