#include "artworld/families.h"

namespace gemrake::artworld {

void GenerateLoading(Sink&) {}

}  // namespace gemrake::artworld
