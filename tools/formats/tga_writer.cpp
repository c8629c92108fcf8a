/*
 * Writes true-colour Targa pictures: an 18-byte header, then rows in the chosen order, either
 * plain or as run-length packets. Pixel emits B, G, R and optionally A, low byte first. EncodeRow
 * splits one row into run and literal packets of at most 128 pixels. The bool overload of WriteTga
 * fills TgaOptions and forwards to the other.
 */
#include "formats/tga_writer.h"

#include "formats/write_helpers.h"

namespace gemrake::formats {
namespace {

void Pixel(ByteWriter& out, uint32_t p, int bytesPerPixel) {
    out.U8(uint8_t(p));
    out.U8(uint8_t(p >> 8));
    out.U8(uint8_t(p >> 16));
    if (bytesPerPixel == 4) {
        out.U8(uint8_t(p >> 24));
    }
}

// Packets never cross a row, so every row can be decoded on its own.
void EncodeRow(ByteWriter& out, const uint32_t* row, int width, int bytesPerPixel, uint32_t keep) {
    int i = 0;
    while (i < width) {
        int run = 1;
        // keep masks out alpha in 24-bit, so pixels differing only in alpha still form a run.
        while (i + run < width && run < 128 && ((row[i + run] ^ row[i]) & keep) == 0) {
            ++run;
        }
        if (run >= 2) {
            // High bit plus count minus one; a run of 5 writes 0x84.
            out.U8(uint8_t(0x80 | (run - 1)));
            Pixel(out, row[i], bytesPerPixel);
            i += run;
            continue;
        }
        // Literal pixels up to the next run of two or more.
        int count = 1;
        while (i + count < width && count < 128) {
            // A literal stops before any equal pair; for A B C C D this writes literal A B (0x01),
            // run C C (0x81), then literal D (0x00).
            bool runStarts =
                i + count + 1 < width && ((row[i + count] ^ row[i + count + 1]) & keep) == 0;
            if (runStarts) {
                break;
            }
            ++count;
        }
        out.U8(uint8_t(count - 1));
        for (int k = 0; k < count; ++k) {
            Pixel(out, row[i + k], bytesPerPixel);
        }
        i += count;
    }
}

}  // namespace

std::vector<uint8_t> EncodeTga(int width, int height, const uint32_t* argb,
                               const TgaOptions& options) {
    // Any bitsPerPixel other than 24 is written as 32-bit.
    int bytesPerPixel = options.bitsPerPixel == 24 ? 3 : 4;
    uint32_t keep = bytesPerPixel == 4 ? 0xFFFFFFFFu : 0x00FFFFFFu;
    ByteWriter out;
    out.U8(0);                     // no image id
    out.U8(0);                     // no colour map
    out.U8(options.rle ? 10 : 2);  // true colour
    for (int i = 0; i < 5; ++i) {  // colour map specification
        out.U8(0);
    }
    out.U16(0);  // x origin
    out.U16(0);  // y origin
    out.U16(uint16_t(width));
    out.U16(uint16_t(height));
    out.U8(uint8_t(bytesPerPixel * 8));
    // The descriptor holds 8 alpha bits for 32-bit, and 0x20 marks a top-left origin.
    out.U8(uint8_t((bytesPerPixel == 4 ? 8 : 0) | (options.topDown ? 0x20 : 0)));
    for (int r = 0; r < height; ++r) {
        // Bottom-first files store the last row of argb first.
        int y = options.topDown ? r : height - 1 - r;
        const uint32_t* row = argb + size_t(y) * size_t(width);
        if (options.rle) {
            EncodeRow(out, row, width, bytesPerPixel, keep);
        } else {
            for (int x = 0; x < width; ++x) {
                Pixel(out, row[x], bytesPerPixel);
            }
        }
    }
    return out.Take();
}

bool WriteTga(const std::filesystem::path& file, int width, int height, const uint32_t* argb,
              const TgaOptions& options, std::string* error) {
    // The header stores width and height in 16 bits, so larger sizes are refused.
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535) {
        if (error) {
            *error = "bad picture size";
        }
        return false;
    }
    return WriteBytes(file, EncodeTga(width, height, argb, options), error);
}

bool WriteTga(const std::filesystem::path& file, int width, int height, const uint32_t* argb,
              bool rle, std::string* error) {
    TgaOptions options;
    options.rle = rle;
    return WriteTga(file, width, height, argb, options, error);
}

}  // namespace gemrake::formats
