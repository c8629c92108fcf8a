#pragma once
// Turns a picture into the bytes of a ".dds", ".tga", ".png" or ".jpg" file.

#include <vector>

#include "artworld/output.h"

namespace gemrake::artworld {

std::vector<unsigned char> EncodePicture(const Picture& p, Format f);

}  // namespace gemrake::artworld
