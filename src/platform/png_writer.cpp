/*
 * EncodePng creates libpng's write and info structs. EncodeRows streams the header and rows into a
 * byte vector through AppendBytes. WritePng hands the finished bytes to WriteFileAtomically. An
 * empty vector means failure at each step.
 */
#include "platform/png_writer.h"

#include <png.h>

#include <string_view>

#include "platform/file_system.h"

namespace gemrake {

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    // The io pointer is the vector that EncodeRows passed to png_set_write_fn.
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Output goes to memory, so there is nothing to flush.
void NoFlush(png_structp) {}

// libpng reports errors by longjmp; this function keeps no state across setjmp.
bool EncodeRows(png_structp png, png_infop info, std::vector<uint8_t>* out, int width, int height,
                const uint32_t* argb, bool keepAlpha, uint8_t* row) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_set_write_fn(png, out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                 keepAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        size_t o = 0;
        for (int x = 0; x < width; ++x) {
            uint32_t p = argb[size_t(y) * size_t(width) + size_t(x)];
            // Each 0xAARRGGBB word becomes R, G, B and, with keepAlpha, A: 0x80FF2010 gives FF 20
            // 10 80.
            row[o++] = uint8_t(p >> 16);
            row[o++] = uint8_t(p >> 8);
            row[o++] = uint8_t(p);
            if (keepAlpha) {
                row[o++] = uint8_t(p >> 24);
            }
        }
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, const uint32_t* argb, bool keepAlpha) {
    std::vector<uint8_t> bytes;
    if (width <= 0 || height <= 0 || !argb) {
        return bytes;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // The row buffer is created out here, sized for four bytes per pixel. As a result, nothing
    // with a destructor is created after setjmp.
    std::vector<uint8_t> row(size_t(width) * 4);
    bool ok =
        png && info && EncodeRows(png, info, &bytes, width, height, argb, keepAlpha, row.data());
    // Null pointers are passed for structs that were never created.
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    if (!ok) {
        // A failed encode may have appended part of a file; clearing it makes an empty vector the
        // only sign of failure.
        bytes.clear();
    }
    return bytes;
}

bool WritePng(const std::filesystem::path& file, int width, int height, const uint32_t* argb,
              bool keepAlpha) {
    std::vector<uint8_t> bytes = EncodePng(width, height, argb, keepAlpha);
    if (bytes.empty()) {
        return false;
    }
    return WriteFileAtomically(
        file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace gemrake
