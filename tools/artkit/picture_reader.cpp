/*
 * Loads a picture file into an Image. The file's bytes are read and decoded by DecodeImage, and
 * the decoded argb vector is moved into the Image. When reading or decoding fails, it writes a
 * message through `error` and returns nullopt, so callers must pass a non-null string.
 */
#include "artkit/picture_reader.h"

#include "platform/file_system.h"
#include "platform/image.h"

namespace gemrake::art {

std::optional<Image> ReadPicture(const std::filesystem::path& file, std::string* error) {
    std::optional<std::vector<uint8_t>> bytes = ReadBinaryFile(file);
    if (!bytes) {
        *error = "cannot read " + file.string();
        return std::nullopt;
    }
    ImageResult decoded = DecodeImage(*bytes);
    if (!decoded) {
        *error = file.string() + ": " + decoded.error;
        return std::nullopt;
    }
    Image out;
    out.width = decoded.image->width;
    out.height = decoded.image->height;
    out.pixels = std::move(decoded.image->argb);
    return out;
}

}  // namespace gemrake::art
