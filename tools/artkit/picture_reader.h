#pragma once
// Reading pictures back (for contact sheets and checks): .dds, .tga, .png, .jpg with
// the game's own picture readers.

#include <filesystem>
#include <optional>
#include <string>

#include "artkit/image.h"

namespace gemrake::art {

// The picture, or nullopt with `error` set.
std::optional<Image> ReadPicture(const std::filesystem::path& file, std::string* error);

}  // namespace gemrake::art
