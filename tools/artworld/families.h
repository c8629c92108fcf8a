#pragma once
// The families of pictures this generator draws, each with the INI files that
// describe them. Every function writes through the sink.

#include "artworld/output.h"

namespace gemrake::artworld {

// Tiles of one world (1..3): blocks, concrete and its ruin, ladders, hand bars,
// their end caps, the hint point and the preset pictures.
void GenerateTiles(Sink& sink, int world);
// The hint-point strip of a world; all three share one layout (one animation section).
Strip HintPointStrip(int world);

// The common effect strips with "CommonEffects.ini", and every world's foam with "foam.ini".
void GenerateEffects(Sink& sink);

// Both background sets of every world and the menu set, with their INI files.
void GenerateBackgrounds(Sink& sink);

// Status panels, in-game panels, cursors, map button, "interface.ini".
void GenerateInterface(Sink& sink);

// Hint pictures and arrows, "Hints.ini" and "hint_anims.ini".
void GenerateHints(Sink& sink);

// The four pairs of loading pictures.
void GenerateLoading(Sink& sink);

// The level preview's tile sets of the three worlds and its shared pictures.
void GeneratePreview(Sink& sink);
// The logo screens with "logo.ini", and the game's name with its progress bar for the
// loading screen at start-up.
void GenerateStartup(Sink& sink);

// Which neighbours of a block are solid in each of the 16 edge pieces (the piece number
// the level view and the level preview pick).
struct PieceSides {
    bool u, l, r, d;
};
PieceSides PieceSidesOf(int piece);

// Contact sheets of everything written and one mock level screen per world, as PNG.
void WriteSheets(const Sink& sink, const std::string& folder);

// Where the tiles of a world live ("Data/game/worlds/2/blocks/").
std::string WorldFolder(int world);

}  // namespace gemrake::artworld
