#pragma once
// Reading pictures back (for contact sheets and checks): PNG, and the game's .dds /
// .tga when this build has their readers.

#include <filesystem>
#include <optional>
#include <string>

#include "artkit/image.h"

namespace gemrake::art {

// The picture, or nullopt with `error` set.
std::optional<Image> ReadPicture(const std::filesystem::path& file, std::string* error);

}  // namespace gemrake::art
