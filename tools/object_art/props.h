#pragma once
// Small props drawn by several families: the placed trap's jaws, sparkles, portals.

#include <cairo.h>

#include <cstdint>

#include "artkit/color.h"

namespace gemrake::art::objects {

// A sprung trap seen from the side, centred on cx with its base on baseY; open 0 is
// shut, 1 wide open.
void DrawTrapJaws(cairo_t* cr, double cx, double baseY, double open, double scale = 1.0);

// `count` twinkles scattered around (cx, cy) within `spread`, each pulsing with its own
// phase; t moves them along (one pulse per 1.0).
void Sparkles(cairo_t* cr, double cx, double cy, double spread, double t, int count, uint64_t seed,
              const Color& color);

// A glowing summoning ring on the floor, seen at a slant; strength 0..1, spin in turns.
void Portal(cairo_t* cr, double cx, double floorY, double radius, double strength, double spin,
            const Color& color);

// A round bomb with a fuse; spark 0..1 draws the burning fuse tip.
void DrawBomb(cairo_t* cr, double cx, double cy, double r, double spark, double flash);

}  // namespace gemrake::art::objects
