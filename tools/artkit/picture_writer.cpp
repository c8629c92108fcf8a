/*
 * Encodes an Image in the chosen PictureFormat and writes it to disk. Every format except Png
 * encodes into a byte vector and shares the end of the function, where empty bytes count as an
 * encoding failure and anything else goes through WriteFileIfChanged. Png instead creates the
 * folder and writes the file through WritePng itself, so that path does not compare against an
 * existing file.
 */
#include "artkit/picture_writer.h"

#include <string_view>

#include "artkit/ini_writer.h"
#include "formats/dds_writer.h"
#include "formats/jpeg_writer.h"
#include "formats/tga_writer.h"
#include "platform/png_writer.h"

namespace gemrake::art {

std::string WritePicture(const std::filesystem::path& file, const Image& image,
                         PictureFormat format) {
    // Empty pictures are checked first, so no encoder ever sees a zero size.
    if (image.Empty()) {
        return "empty picture for " + file.string();
    }
    const uint32_t* argb = image.pixels.data();
    std::vector<uint8_t> bytes;
    switch (format) {
        case PictureFormat::DdsArgb:
            bytes =
                formats::EncodeDds(image.width, image.height, argb, formats::DdsFormat::kA8R8G8B8);
            break;
        // ShippedFormat chooses the DDS format from the picture's own size and pixels.
        case PictureFormat::DdsShipped:
            bytes = formats::EncodeDds(image.width, image.height, argb,
                                       formats::ShippedFormat(image.width, image.height, argb));
            break;
        case PictureFormat::DdsDxt1:
            bytes = formats::EncodeDds(image.width, image.height, argb, formats::DdsFormat::kDxt1);
            break;
        case PictureFormat::DdsDxt5:
            bytes = formats::EncodeDds(image.width, image.height, argb, formats::DdsFormat::kDxt5);
            break;
        case PictureFormat::Tga:
        case PictureFormat::TgaRle: {
            formats::TgaOptions options;
            // One encoder serves both Targa kinds, and only the rle option differs.
            options.rle = format == PictureFormat::TgaRle;
            bytes = formats::EncodeTga(image.width, image.height, argb, options);
            break;
        }
        case PictureFormat::Jpeg:
            bytes = formats::EncodeJpeg(image.width, image.height, argb);
            break;
        case PictureFormat::Png: {
            std::error_code ec;
            // A folder error lands in ec and is not checked, so WritePng's result alone decides
            // the outcome.
            if (file.has_parent_path()) {
                std::filesystem::create_directories(file.parent_path(), ec);
            }
            if (!WritePng(file, image.width, image.height, argb)) {
                return "cannot write " + file.string();
            }
            return {};
        }
    }
    if (bytes.empty()) {
        return "cannot encode " + file.string();
    }
    return WriteFileIfChanged(
        file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace gemrake::art
