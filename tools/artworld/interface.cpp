#include "artworld/families.h"

namespace gemrake::artworld {

void GenerateInterface(Sink&) {}

}  // namespace gemrake::artworld
