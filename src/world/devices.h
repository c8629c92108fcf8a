#pragma once
// The level's devices: teleports (an entrance of channel k sends whoever steps into its
// centre to an exit of channel k) and covers, hatches the hero can hide under while the
// monsters head for the cell the cover is linked to.
//
// Update and Draw follow the level objects' convention: Draw with phase 0 right after
// Update only advances the animations; phase 1 in the layer drawing really draws.

#include <array>

#include "render/sprite_renderer.h"
#include "world/items.h"
#include "world/level_grid.h"

namespace gemrake {

// Pictures of the current world's teleports and covers, and the teleports' heights.
struct DeviceGraphics {
    enum TeleportAnim { Stand, Work, TeleportAnimCount };
    // "TPortIn" and "TPortOut" of "Teleport.ini".
    std::array<AnimatedPicture, TeleportAnimCount> teleportIn;
    std::array<AnimatedPicture, TeleportAnimCount> teleportOut;
    // The top of the picture above the cell centre, per world ("Height1".."Height3").
    std::array<int, 3> inHeights{3, 3, 3};
    std::array<int, 3> outHeights{3, 3, 3};

    // "COVER" of "cover.ini".
    enum CoverAnim { CoverStand, CoverIn, CoverAnimCount };
    std::array<AnimatedPicture, CoverAnimCount> cover;

    // The heights; a missing key reads 3.
    void ReadNumbers(const InstallFolder& install);
    // The pictures of world 0..2 with their animations. 0, or kGenericFailure when any
    // failed (the loader has shown which).
    int Load(TextureLoader& loader, int world);
    void Release(TextureLoader& loader);
};

// A teleport entrance (codes 12..26) or exit (27..41). Its code stays in the grid.
struct Teleport {
    static Teleport Create(int column, int row, int code, const DeviceGraphics& graphics, int world,
                           Random& random);
    bool IsEntrance() const { return IsTeleportIn(uint16_t(code)); }
    // One sub-step: a finished "Work" cycle ends the work.
    void Update(double dt);
    void Draw(int drawPhase, double dt, SpriteRenderer* renderer, const DeviceGraphics& graphics,
              ViewOffset view);
    // Plays one "Work" cycle.
    void StartWork() { working = true; }

    int code = CellCode::TeleportIn;
    int column = 0;
    int row = 0;
    double posx = 0.0;
    double posy = 0.0;  // the top of the picture
    bool working = false;
    std::array<Animation, DeviceGraphics::TeleportAnimCount> anims{};
};

// The cell a cover lures the monsters to: the first link entry of the cover's cell, or
// (0, 0) when the level has none.
struct LureCell {
    int column = 0;
    int row = 0;
};
LureCell FindLureCell(const LevelLayers& layers, int column, int row);

// A hatch the hero hides under. Its code stays in the grid.
struct Cover {
    static Cover Create(int column, int row, LureCell lure, const DeviceGraphics& graphics);
    void Draw(int drawPhase, double dt, SpriteRenderer* renderer, const DeviceGraphics& graphics,
              ViewOffset view);

    int column = 0;
    int row = 0;
    double posx = 0.0;
    double posy = 0.0;  // the cell centre
    int targetColumn = 0;
    int targetRow = 0;
    bool active = false;  // the hero hides under it
    std::array<Animation, DeviceGraphics::CoverAnimCount> anims{};
};

}  // namespace gemrake
