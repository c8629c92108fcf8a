/*
 * Turns a Picture's width, height and packed 32-bit pixels into file bytes by switching on the
 * requested Format. Each DDS case forces a fixed pixel format, except DdsArgb, which lets
 * formats::ShippedFormat choose one from the size and pixels. TGA is written with or without RLE.
 * The PNG and JPEG encoders' byte vectors are copied into the returned vector.
 */
#include "artworld/encode.h"

#include "formats/dds_writer.h"
#include "formats/jpeg_writer.h"
#include "formats/tga_writer.h"
#include "platform/png_writer.h"

namespace gemrake::artworld {

std::vector<unsigned char> EncodePicture(const Picture& p, Format f) {
    const uint32_t* px = p.pixels.data();
    switch (f) {
        case Format::DdsArgb:
            // The choice depends on the picture itself, so two DdsArgb pictures may end up in
            // different DDS formats. DdsArgbExact below always forces A8R8G8B8.
            return formats::EncodeDds(p.width, p.height, px,
                                      formats::ShippedFormat(p.width, p.height, px));
        case Format::DdsArgbExact:
            return formats::EncodeDds(p.width, p.height, px, formats::DdsFormat::kA8R8G8B8);
        case Format::DdsDxt1:
            return formats::EncodeDds(p.width, p.height, px, formats::DdsFormat::kDxt1);
        case Format::DdsDxt5:
            return formats::EncodeDds(p.width, p.height, px, formats::DdsFormat::kDxt5);
        case Format::Tga:
            return formats::EncodeTga(p.width, p.height, px, {.rle = false});
        case Format::TgaRle:
            return formats::EncodeTga(p.width, p.height, px, {.rle = true});
        case Format::Png: {
            std::vector<uint8_t> bytes = EncodePng(p.width, p.height, px);
            return {bytes.begin(), bytes.end()};
        }
        case Format::Jpeg: {
            // Quality 92 keeps a sky's gradient free of visible blocks.
            std::vector<uint8_t> bytes = formats::EncodeJpeg(p.width, p.height, px, 92);
            return {bytes.begin(), bytes.end()};
        }
    }
    // Reached only for a value that no case handles; the result is then an empty vector.
    return {};
}

}  // namespace gemrake::artworld
