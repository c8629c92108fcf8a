#include "artkit/picture_writer.h"

#include "artkit/ini_writer.h"
#include "platform/png_writer.h"

namespace gemrake::art {

bool CanWrite(PictureFormat format) {
    return format == PictureFormat::Png;
}

std::string WritePicture(const std::filesystem::path& file, const Image& image,
                         PictureFormat format) {
    if (image.Empty()) {
        return "empty picture for " + file.string();
    }
    if (format == PictureFormat::Png) {
        std::error_code ec;
        if (file.has_parent_path()) {
            std::filesystem::create_directories(file.parent_path(), ec);
        }
        if (!WritePng(file, image.width, image.height, image.pixels.data())) {
            return "cannot write " + file.string();
        }
        return {};
    }
    return "no writer for this picture format in this build: " + file.string();
}

}  // namespace gemrake::art
