/*
 * Picks a reader by checking the DDS, PNG and JPEG signatures in that order; anything else is
 * tried as Targa, whose error is wrapped to name the formats ruled out.
 */
#include "platform/image.h"

#include "platform/dds_reader.h"
#include "platform/jpeg_reader.h"
#include "platform/png_reader.h"
#include "platform/tga_reader.h"

namespace gemrake {

ImageResult DecodeImage(std::span<const uint8_t> bytes, int maxSide) {
    if (LooksLikeDds(bytes)) {
        return DecodeDds(bytes, maxSide);
    }
    if (LooksLikePng(bytes)) {
        return DecodePng(bytes, maxSide);
    }
    if (LooksLikeJpeg(bytes)) {
        return DecodeJpeg(bytes, maxSide);
    }
    // Empty input is refused here, because Targa has no signature that would reject it.
    if (bytes.empty()) {
        return ImageResult::Fail("empty file");
    }
    ImageResult tga = DecodeTga(bytes, maxSide);
    if (!tga) {
        tga.error =
            "not a DDS, PNG or JPEG picture, and not a valid Targa picture (" + tga.error + ")";
    }
    return tga;
}

}  // namespace gemrake
