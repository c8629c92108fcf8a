#pragma once
// One palette per world, so every picture of a world (tiles, foam, backgrounds,
// status panel) speaks the same colours: world 1 earth and forest, world 2 stone
// halls, world 3 desert tombs.

#include "artworld/paint.h"

namespace gemrake::artworld {

struct WorldPalette {
    int world;  // 1..3
    Rgb outline;
    // Diggable brick: warm and busy, so it reads as "soft" at a glance.
    Rgb brick, brickLight, brickDark, mortar;
    // The second diggable kind.
    Rgb brick2, brick2Light, brick2Dark, mortar2;
    // Concrete: cool, plain slabs with a heavy bevel: clearly the hard one.
    Rgb concrete, concreteLight, concreteDark, rivet;
    Rgb ladder, ladderLight, ladderDark;
    Rgb bar, barLight, barDark;
    Rgb accent, accentLight;  // grass / brass / gold trims
    Rgb ruinShadow;           // the dark hollow left by broken concrete
    // Background: sky gradient, then far, middle and near scenery (darker and less
    // saturated than the tiles so the playfield stays in front).
    Rgb skyTop, skyBottom, far, mid, nearTone, light;
    // Status panel.
    Rgb panel, panelLight, panelDark;
};

const WorldPalette& PaletteOf(int world);

}  // namespace gemrake::artworld
