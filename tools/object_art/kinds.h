#pragma once
// How each figure looks: the hero Pellow, the three regular monsters and the two stone
// creatures.

#include <memory>

#include "object_art/figure.h"

namespace gemrake::art::objects {

enum class Creature { Hero, Troll, Cyclops, Mummy, Knight, Ghost };

std::unique_ptr<FigureKind> MakeFigureKind(Creature creature);

// The hero cut in two for the death pieces: draws only the part above (upper) or below
// a line through the belly.
void DrawHeroHalf(cairo_t* cr, const FigureKind& hero, const Pose& pose, bool upper);

}  // namespace gemrake::art::objects
