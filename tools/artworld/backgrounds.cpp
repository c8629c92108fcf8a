#include "artworld/families.h"

namespace gemrake::artworld {

void GenerateBackgrounds(Sink&) {}

}  // namespace gemrake::artworld
