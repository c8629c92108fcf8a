#include "artworld/families.h"

namespace gemrake::artworld {

void GenerateHints(Sink&) {}

}  // namespace gemrake::artworld
