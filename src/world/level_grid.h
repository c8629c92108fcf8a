#pragma once
// The runtime state of a level's cells during play: what is solid or climbable, the holes
// being dug and regrowing, where creatures stand, and the position queries and movement
// helpers the hero and the monsters walk, fall and climb with.
//
// Every time and speed is in game ticks; the operations that move something use the
// current logic sub-step (`GameContext::LogicStep`) as dt.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/game_context.h"
#include "world/level_pack.h"

namespace gemrake {

// Marks of the occupancy grids.
inline constexpr int kOccupied = 103;

// One dug hole: opening, open, or growing closed.
struct HoleRecord {
    int32_t savedCode = 0;  // written back when the hole goes: the brick, or ConcreteRuin
    int32_t column = 0;
    int32_t row = 0;
    double openTime = 0.0;    // ticks it stays fully open before it starts to close
    double depth = 0.0;       // 0 (cell full) .. 40 (cell empty)
    double debrisDone = 0.0;  // depth up to which debris pieces have been emitted
    double debrisStep = 4.0;  // depth distance to the next debris piece
    double digSpeed = 0.0;    // depth gained per tick while opening
    double delay = 0.0;       // ticks before the depth starts to change
    double effectTimer = 0.0;
    bool startEventSent = false;
    bool closeEventSent = false;
    bool withEffects = false;
};

// The debris pieces a hole emits; the effects turn them into edge foam.
enum class DebrisKind : int {
    Piece = 0,           // while the hole opens or closes
    FullyOpen = 1,       // once, when the hole is fully open
    ClosingStarted = 2,  // once, when the closing delay has run out
    OpeningStarted = 3,  // once, when the depth first passes 1
    Closed = 4,          // once, when the hole has grown shut
};

enum class DustSide : int { Opening = 0, Closing = 1 };

// What the hole update and the ladder reveal report to the rest of the game. The game
// session turns them into effects, deaths and sounds; the defaults ignore them.
class GridEvents {
  public:
    virtual ~GridEvents() = default;
    // Dust at a hole's edge every 4 ticks while it opens (when it has effects) or closes.
    virtual void HoleDust(int /*column*/, int /*row*/, int /*depth*/, DustSide /*side*/) {}
    // A debris piece of the given size (a depth in pixels).
    virtual void HoleDebris(int /*column*/, int /*row*/, int /*size*/, DebrisKind /*kind*/) {}
    // A closing hole is less than 15 deep: whoever stands in its cell is crushed.
    virtual void HoleCrush(const HoleRecord& /*hole*/) {}
    // A hidden ladder started to appear at this cell.
    virtual void LadderRevealed(int /*column*/, int /*row*/) {}
};

// A hidden ladder fading in after the last gem was taken. It widens from nothing to 1.3
// times the ladder's width, settles back to its width, and then becomes a real ladder.
struct FadingLadder {
    int column = 0;
    int row = 0;
    double factor = 0.0;  // horizontal scale and brightness of the picture
    bool rising = true;
    bool done = false;  // the cell is a climbable ladder now

    int Alpha() const;
};

// What the occupancy rebuild needs to know of each creature.
struct Occupant {
    int kind = 1;  // 1 regular monster, 2 and 3 stone creatures
    int column = 0;
    int row = 0;
    bool caughtInTrap = false;
    bool climbingOut = false;
    bool facingLeft = false;
};

// The level's runtime grids: the copied layers (live cells, the monsters' path copy, the
// pickups and the two tables) plus the hole depths, the occupancy marks and the holes.
// Every array is indexed column x 30 + row.
class LevelGrid : public LevelLayers {
  public:
    explicit LevelGrid(GameContext& ctx);

    // The logic sub-step every move and timer uses.
    double Dt() const { return ctx_.LogicStep; }
    GameContext& Context() { return ctx_; }

    // Everything back to an empty level without holes (a level start fills it again).
    void Clear();

    void SetEvents(GridEvents* events) { events_ = events ? events : &noEvents_; }

    static bool IsInside(int column, int row) {
        return column >= 0 && column < kLevelColumns && row >= 0 && row < kLevelRows;
    }

    // Code readers: outside the grid every cell reads as a block (1).
    uint16_t CellAt(int column, int row) const;
    uint16_t PathCellAt(int column, int row) const;
    uint16_t PickupAt(int column, int row) const;
    // Integer readers: 0 outside the grid.
    int32_t HoleDepthAt(int column, int row) const;
    int32_t MonsterAt(int column, int row) const;
    int32_t StoneAt(int column, int row) const;

    void SetCell(int column, int row, uint16_t code);
    void SetPathCell(int column, int row, uint16_t code);
    void SetPickup(int column, int row, uint16_t code);

    // Mode 0: blocks (1, 2, 3); mode 1: blocks and ladders; other modes: nothing.
    static bool IsSolidCode(int code, int mode);
    // The caller guarantees an in-grid cell.
    bool IsBlockAt(int column, int row) const;
    // low + step x (random mod ((high - low) / step + 1)).
    int RandomStep(int low, int high, int step);
    // trunc(cell centre - x); mode 0 its absolute value, mode 1 signed, others 0.
    static int DistanceToCentre(int column, double x, int mode);

    // Movement helpers: each moves one coordinate of the caller by speed x dt.
    bool SnapToCentre(double& x, double speed) const;
    void PushToEdge(double& v, double speed) const;
    // Horizontal walks that stop at the centre of the last free cell before a wall;
    // true when the walker is (or has just been stopped) at a wall.
    bool MoveRight(double& x, double& feetY, double vx, double scanLimit) const;
    bool MoveLeft(double& x, double& feetY, double vx, double scanLimit) const;
    // The hero's fall; `floorY` receives the floor found under the feet. True on landing.
    bool FallTo(int& floorY, double x, double& feetY, double vy, double limitY) const;
    // The monsters' fall: no open-exit floor, an optional hole-above floor, and a hole
    // under a monster that another monster stands over is forced closed.
    bool MonsterFallTo(int& floorY, double x, double& feetY, double vy, double limitY,
                       bool holeAboveIsFloor);
    // The climb upwards; `ceilingY` receives the ceiling found. True on hitting it.
    bool RiseTo(int& ceilingY, int column, double& y, double vy, double limitY) const;

    // Starts or restarts a hole. Cells that cannot be dug are left alone.
    void DigCell(int column, int row, double digSpeed, double openTime, bool withEffects,
                 bool protectConcrete);
    // Advances every hole by one sub-step.
    void UpdateHoles();
    // The bomb's 13 holes around (column, row).
    void BlastAt(int column, int row);
    // Turns every hidden ladder into a fading ladder, appended to `ladders`.
    void RevealHiddenLadders(std::vector<FadingLadder>& ladders);
    // One sub-step of a fading ladder; when it settles its cell becomes a ladder.
    void UpdateFadingLadder(FadingLadder& ladder);
    // Refills the monster and stone creature marks.
    void RebuildOccupancy(std::span<const Occupant> creatures);

    // The first hole record of a cell, or null.
    HoleRecord* FindHole(int column, int row);
    const HoleRecord* FindHole(int column, int row) const;

    std::array<int32_t, kLevelCells> holeDepth{};
    std::array<int32_t, kLevelCells> monsterAt{};
    std::array<int32_t, kLevelCells> stoneAt{};
    std::vector<HoleRecord> holes;

  private:
    bool SolidOrOutside(int column, int row) const { return IsSolidCode(CellAt(column, row), 0); }
    void NormalMove(double& x, double& feetY, double vx) const;

    GameContext& ctx_;
    GridEvents noEvents_;
    GridEvents* events_ = &noEvents_;
};

}  // namespace gemrake
