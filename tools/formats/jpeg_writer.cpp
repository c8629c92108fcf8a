/*
 * Compresses pixels to JPEG in memory with libjpeg. Library errors reach OnError, which longjmps
 * back into Encode; there the compressor and any output buffer are released and false is returned.
 * EncodeJpeg rejects non-positive sizes and turns any failure into an empty vector.
 */
#include "formats/jpeg_writer.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace gemrake::formats {
namespace {

// The manager is the first member, so the err pointer libjpeg hands back can be cast to the whole
// state.
struct ErrorState {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// Replaces libjpeg's default error exit, which ends the process.
[[noreturn]] void OnError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorState*>(info->err)->jump, 1);
}

bool Encode(int width, int height, const uint32_t* argb, int quality, bool progressive, bool grey,
            std::vector<uint8_t>& out, std::vector<uint8_t>& row) {
    jpeg_compress_struct info;
    ErrorState state;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    info.err = jpeg_std_error(&state.manager);
    state.manager.error_exit = OnError;
    // Nonzero only when OnError jumps back; buffer may already hold memory from jpeg_mem_dest,
    // hence the free.
    if (setjmp(state.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = grey ? 1 : 4;
    // On a little-endian machine a 0xAARRGGBB word lies in memory as B, G, R, A, which
    // JCS_EXT_BGRA reads directly.
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGRA;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (progressive) {
        jpeg_simple_progression(&info);
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        const uint32_t* src = argb + size_t(info.next_scanline) * size_t(width);
        JSAMPROW line;
        if (grey) {
            for (int x = 0; x < width; ++x) {
                uint32_t p = src[x];
                // The weights sum to 256, so the shift divides by 256; white gives (255 * 256) >>
                // 8 = 255.
                row[size_t(x)] = uint8_t(
                    (((p >> 16) & 0xFF) * 77 + ((p >> 8) & 0xFF) * 150 + (p & 0xFF) * 29) >> 8);
            }
            line = row.data();
        } else {
            // Colour rows are read straight from the caller's pixels, with no copy.
            line = reinterpret_cast<JSAMPROW>(const_cast<uint32_t*>(src));
        }
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    out.assign(buffer, buffer + size);
    std::free(buffer);
    return true;
}

}  // namespace

std::vector<uint8_t> EncodeJpeg(int width, int height, const uint32_t* argb, int quality,
                                bool progressive, bool grey) {
    std::vector<uint8_t> out;
    // The output and row buffers live here, outside Encode, so a longjmp inside Encode never skips
    // their destructors.
    std::vector<uint8_t> row(size_t(width > 0 ? width : 1));
    if (width <= 0 || height <= 0 ||
        !Encode(width, height, argb, quality, progressive, grey, out, row)) {
        return {};
    }
    return out;
}

}  // namespace gemrake::formats
