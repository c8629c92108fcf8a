/*
 * Decodes JPEG bytes with libjpeg into an Image of 4-byte pixels. It refuses pictures larger than
 * maxSide on either side, CMYK pictures, and any data libjpeg warns about. libjpeg errors and
 * warnings jump back into DecodeInto through OnError, which frees the decoder and turns the
 * formatted message into a failed ImageResult with a "JPEG: " prefix.
 */
#include "platform/jpeg_reader.h"

// jpeglib.h needs size_t and FILE declared first.
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

namespace gemrake {
namespace {

// manager must stay the first member: libjpeg keeps a pointer to it, and OnError casts that
// pointer back to the whole ErrorState.
struct ErrorState {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnError(j_common_ptr info) {
    auto* state = reinterpret_cast<ErrorState*>(info->err);
    (*info->err->format_message)(info, state->message);
    std::longjmp(state->jump, 1);
}

// A warning means damaged or truncated data (libjpeg would fill the rest with grey).
void OnMessage(j_common_ptr info, int level) {
    // libjpeg passes -1 for warnings and 0 or more for trace messages, which are ignored.
    if (level < 0) {
        OnError(info);
    }
}

// Everything that outlives a jump back to setjmp lives in `out` (owned by the caller),
// so the jump skips no destructor.
bool DecodeInto(std::span<const uint8_t> bytes, int maxSide, Image& out, char* message) {
    jpeg_decompress_struct info;
    ErrorState state;
    std::memset(&info, 0, sizeof info);
    info.err = jpeg_std_error(&state.manager);
    state.manager.error_exit = OnError;
    state.manager.emit_message = OnMessage;
    state.message[0] = 0;
    // After a jump here, out may hold a partly decoded image; DecodeJpeg discards it.
    if (setjmp(state.jump)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", state.message);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    // Limits libjpeg's working memory to 16 bytes per pixel of the largest allowed picture. For
    // example, a maxSide of 1000 allows 16,000,000 bytes.
    info.mem->max_memory_to_use = long(maxSide) * long(maxSide) * 16;
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // A zero side is refused along with oversized ones, so out never gets an empty pixel buffer.
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > JDIMENSION(maxSide) ||
        info.image_height > JDIMENSION(maxSide)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "unsupported size %u x %u", info.image_width,
                      info.image_height);
        jpeg_destroy_decompress(&info);
        return false;
    }
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
        std::snprintf(message, JMSG_LENGTH_MAX, "CMYK pictures are not supported");
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_EXT_BGRA;  // the little-endian bytes of 0xAARRGGBB
    jpeg_start_decompress(&info);
    out.width = int(info.output_width);
    out.height = int(info.output_height);
    out.format = ImageFormat::Jpeg;
    // Every pixel is zeroed first. Each scanline is then decoded straight into its row, at offset
    // output_scanline times width.
    out.argb.assign(size_t(out.width) * size_t(out.height), 0);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row =
            reinterpret_cast<JSAMPROW>(&out.argb[size_t(info.output_scanline) * size_t(out.width)]);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

bool LooksLikeJpeg(std::span<const uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

ImageResult DecodeJpeg(std::span<const uint8_t> bytes, int maxSide) {
    // Input shorter than three bytes, or with other leading bytes, fails before libjpeg is
    // started.
    if (!LooksLikeJpeg(bytes)) {
        return ImageResult::Fail("JPEG: no start-of-image marker");
    }
    Image image;
    char message[JMSG_LENGTH_MAX] = {};
    if (!DecodeInto(bytes, maxSide, image, message)) {
        return ImageResult::Fail(std::string("JPEG: ") + message);
    }
    return {std::move(image), {}};
}

}  // namespace gemrake
