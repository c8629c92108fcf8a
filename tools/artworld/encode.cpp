#include "artworld/encode.h"

#include "formats/dds_writer.h"
#include "formats/tga_writer.h"

namespace gemrake::artworld {

std::vector<unsigned char> EncodePicture(const Picture& p, Format f) {
    const uint32_t* px = p.pixels.data();
    switch (f) {
        case Format::DdsArgb:
            return formats::EncodeDds(p.width, p.height, px, formats::DdsFormat::kA8R8G8B8);
        case Format::DdsDxt1:
            return formats::EncodeDds(p.width, p.height, px, formats::DdsFormat::kDxt1);
        case Format::DdsDxt5:
            return formats::EncodeDds(p.width, p.height, px, formats::DdsFormat::kDxt5);
        case Format::Tga:
            return formats::EncodeTga(p.width, p.height, px, {.rle = false});
        case Format::TgaRle:
            return formats::EncodeTga(p.width, p.height, px, {.rle = true});
    }
    return {};
}

}  // namespace gemrake::artworld
