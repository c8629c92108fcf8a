/*
 * Keeps the live grids of a level in play: terrain, the monsters' path grid, pick-ups, hole depths
 * and creature occupancy. It also moves walkers across them. Reads outside the grid give a brick
 * or 0 and writes there are dropped, so movement code can probe neighbours without bounds checks.
 * MoveRight, MoveLeft, FallTo, MonsterFallTo and RiseTo each advance a position by velocity times
 * Dt() and report when it meets a wall, floor or ceiling. Holes live as HoleRecords in `holes`.
 * DigCell and BlastAt create them; UpdateHoles deepens, times, closes and removes them once per
 * step and tells events_ about dust, debris and crushing. Hidden ladders fade in through
 * RevealHiddenLadders and then UpdateFadingLadder.
 */
#include "world/level_grid.h"

#include <algorithm>
#include <cmath>

namespace gemrake {

namespace {

// A level rarely has more than a few dozen holes; keeping room for them means digging
// never allocates during play.
constexpr size_t kHoleCapacity = 128;

// Truncates toward zero like a C cast, so -0.5 becomes 0 rather than -1.
int Trunc(double v) {
    return int(v);
}

}  // namespace

// The factor rises above 1 while a ladder flashes in, so the alpha is clamped at 255; a factor of
// 1.3 would give 331.
int FadingLadder::Alpha() const {
    return std::min(255, Trunc(factor * 255.0));
}

LevelGrid::LevelGrid(GameContext& ctx) : ctx_(ctx) {
    // Only the reserve is made here; Clear empties `holes`, and std::vector keeps the capacity.
    holes.reserve(kHoleCapacity);
}

// Zeroes every layer and the cover-link and hint-target tables, and drops all holes.
void LevelGrid::Clear() {
    cells.fill(0);
    pathCells.fill(0);
    pickups.fill(0);
    coverLinks.fill({});
    hintTargets.fill({});
    holeDepth.fill(0);
    monsterAt.fill(0);
    stoneAt.fill(0);
    holes.clear();
}

// Outside the grid reads as a brick, so walkers see the level's border as a wall.
uint16_t LevelGrid::CellAt(int column, int row) const {
    return IsInside(column, row) ? cells[size_t(GridIndex(column, row))]
                                 : uint16_t(CellCode::Brick);
}

uint16_t LevelGrid::PathCellAt(int column, int row) const {
    return IsInside(column, row) ? pathCells[size_t(GridIndex(column, row))]
                                 : uint16_t(CellCode::Brick);
}

// Outside the grid there is no pick-up, no depth and no occupant: these reads give 0.
uint16_t LevelGrid::PickupAt(int column, int row) const {
    return IsInside(column, row) ? pickups[size_t(GridIndex(column, row))] : 0;
}

int32_t LevelGrid::HoleDepthAt(int column, int row) const {
    return IsInside(column, row) ? holeDepth[size_t(GridIndex(column, row))] : 0;
}

int32_t LevelGrid::MonsterAt(int column, int row) const {
    return IsInside(column, row) ? monsterAt[size_t(GridIndex(column, row))] : 0;
}

int32_t LevelGrid::StoneAt(int column, int row) const {
    return IsInside(column, row) ? stoneAt[size_t(GridIndex(column, row))] : 0;
}

// Writes outside the grid are dropped without notice.
void LevelGrid::SetCell(int column, int row, uint16_t code) {
    if (IsInside(column, row)) {
        cells[size_t(GridIndex(column, row))] = code;
    }
}

void LevelGrid::SetPathCell(int column, int row, uint16_t code) {
    if (IsInside(column, row)) {
        pathCells[size_t(GridIndex(column, row))] = code;
    }
}

void LevelGrid::SetPickup(int column, int row, uint16_t code) {
    if (IsInside(column, row)) {
        pickups[size_t(GridIndex(column, row))] = code;
    }
}

// Mode 0 counts bricks and concrete; mode 1 also counts a ladder, which a faller can land on from
// above. Any other mode is never solid.
bool LevelGrid::IsSolidCode(int code, int mode) {
    bool block = code == CellCode::Brick || code == CellCode::Brick2 || code == CellCode::Concrete;
    if (mode == 0) {
        return block;
    }
    if (mode == 1) {
        return block || code == CellCode::Ladder;
    }
    return false;
}

// Reads `cells` directly, without CellAt's outside default, so the cell must lie inside the grid.
bool LevelGrid::IsBlockAt(int column, int row) const {
    return IsSolidCode(cells[size_t(GridIndex(column, row))], 0);
}

// Picks one of low, low + step, ..., high from the shared random generator. Example: RandomStep(4,
// 5, 1) takes Next() % 2 and gives 4 or 5.
int LevelGrid::RandomStep(int low, int high, int step) {
    return low + step * (ctx_.random.Next() % ((high - low) / step + 1));
}

// Measures from x to the point 20 pixels into the column. Mode 0 gives the size of the distance,
// mode 1 the signed value (positive while x lies left of that point), and any other mode 0.
int LevelGrid::DistanceToCentre(int column, double x, int mode) {
    int d = Trunc(double(column * kCellSize + 20) - x);
    if (mode == 0) {
        return std::abs(d);
    }
    return mode == 1 ? d : 0;
}

// Moves x toward the point 20 pixels into its cell by at most speed * Dt(), never past it; the
// result is always true.
bool LevelGrid::SnapToCentre(double& x, double speed) const {
    double centre = double(Trunc(x / kCellSize) * kCellSize + 20);
    double d = speed * Dt();
    if (x < centre) {
        x = std::min(centre, x + d);
    } else if (x > centre) {
        x = std::max(centre, x - d);
    }
    return true;
}

void LevelGrid::PushToEdge(double& v, double speed) const {
    // low and high are the cell borders around v. The walker moves toward the nearer one by at
    // most speed * Dt() and stops on it.
    double low = double(Trunc(v / kCellSize) * kCellSize);
    double high = low + kCellSize;
    double d = speed * Dt();
    // Exactly between the borders the walker settles upwards (onto the lower line).
    if (v - low <= high - v) {
        v = std::max(low, v - d);
    } else {
        v = std::min(high, v + d);
    }
}

// Moves x freely and eases the feet toward the nearest row line at 3 pixels per unit of Dt. A
// walker slightly off a floor line thus settles onto it while walking.
void LevelGrid::NormalMove(double& x, double& feetY, double vx) const {
    x += vx * Dt();
    PushToEdge(feetY, 3.0);
}

// Returns true when a wall stops the walker, and false after a normal move or when vx is not
// positive.
bool LevelGrid::MoveRight(double& x, double& feetY, double vx, double scanLimit) const {
    if (vx <= 0) {
        return false;
    }
    int px = Trunc(x);
    int c = px / kCellSize;
    // The body row is read 20 pixels above the feet, so feet resting on a row line do not pick the
    // floor row below.
    int r = Trunc((feetY - 20) * 0.025);
    // When the walker is already at or past the point 20 pixels into its cell and the next cell is
    // a wall, it is blocked without moving.
    if (SolidOrOutside(c + 1, r) && px >= c * kCellSize + 20) {
        return true;
    }
    // Scans ahead cell by cell up to scanLimit for a wall with an open cell inside the grid before
    // it. The stop point is 20 pixels before the wall cell's left edge. A stop point already
    // behind x is skipped; the first one at or ahead of x decides the result.
    for (int scan = px; scan < scanLimit; scan += kCellSize) {
        int k = scan / kCellSize;
        if (SolidOrOutside(k, r) && IsInside(k - 1, r) && !SolidOrOutside(k - 1, r)) {
            double stop = double(k * kCellSize - 20);
            if (stop >= x) {
                // If this step falls short of the stop point the walker moves normally; otherwise
                // it is clamped exactly onto the stop point and reported as blocked.
                if (x + vx * Dt() < stop) {
                    NormalMove(x, feetY, vx);
                    return false;
                }
                x = stop;
                return true;
            }
        }
    }
    NormalMove(x, feetY, vx);
    return false;
}

// Mirror of MoveRight for negative vx.
bool LevelGrid::MoveLeft(double& x, double& feetY, double vx, double scanLimit) const {
    if (vx >= 0) {
        return false;
    }
    int px = Trunc(x);
    int c = px / kCellSize;
    int r = Trunc((feetY - 20) * 0.025);
    if (SolidOrOutside(c - 1, r) && px <= c * kCellSize + 20) {
        return true;
    }
    for (int scan = px; scan > scanLimit; scan -= kCellSize) {
        int k = scan / kCellSize;
        if (SolidOrOutside(k, r) && IsInside(k + 1, r) && !SolidOrOutside(k + 1, r)) {
            // For a wall on the left, the stop point is 60 pixels right of the wall cell's left
            // edge.
            double stop = double(k * kCellSize + 60);
            if (stop <= x) {
                if (x + vx * Dt() > stop) {
                    NormalMove(x, feetY, vx);
                    return false;
                }
                x = stop;
                return true;
            }
        }
    }
    NormalMove(x, feetY, vx);
    return false;
}

// Finds the floor below the feet into floorY and moves feetY down by vy * Dt(). When this step
// would reach or pass the floor, the feet land exactly on it and the result is true. Feet at or
// above 0, or at or below limitY, take limitY as the floor.
bool LevelGrid::FallTo(int& floorY, double x, double& feetY, double vy, double limitY) const {
    if (feetY <= 0 || feetY >= limitY) {
        floorY = Trunc(limitY);
    } else {
        int py = Trunc(feetY);
        int c = Trunc(x / kCellSize);
        for (;;) {
            // (py - 1) picks the row holding the pixel just above py. Feet on a line therefore
            // test their own row first, but its top lies above the feet, so it cannot be taken as
            // the floor.
            int r = (py - 1) / kCellSize;
            uint16_t code = CellAt(c, r);
            uint16_t above = CellAt(c, r - 1);
            bool hole = code == CellCode::HoleOpen || code == CellCode::HoleClosing;
            // A cell is a floor when it is solid in mode 1 (ladder tops included), or when an
            // occupying monster is in it. A hand bar or hidden exit in the cell above also makes a
            // floor, stopping the walker in that row.
            bool floor = IsSolidCode(code, 1) || above == CellCode::HandBar ||
                         above == CellCode::ExitHidden || (hole && MonsterAt(c, r) == kOccupied) ||
                         MonsterAt(c, r) == kOccupied;
            // A closing hole less than 20 deep already bears weight.
            if (!floor && code == CellCode::HoleClosing) {
                const HoleRecord* h = FindHole(c, r);
                floor = h && h->depth < 20;
            }
            // Only a floor whose top is at or below the feet counts; otherwise the scan goes one
            // row lower, until limitY.
            if (floor && r * kCellSize >= feetY) {
                floorY = r * kCellSize;
                break;
            }
            if (py >= limitY) {
                floorY = Trunc(limitY);
                break;
            }
            py += kCellSize;
        }
    }
    double d = vy * Dt();
    // Landing needs vy > 0 and the floor within this step. When d is not positive the feet stay
    // where they are.
    if (floorY >= feetY && feetY + d >= floorY && vy > 0) {
        feetY = floorY;
        return true;
    }
    if (d > 0) {
        feetY += d;
    }
    return false;
}

// Works like FallTo for monsters, with three differences: a hidden exit is no floor, and a hole in
// the cell above counts as floor when holeAboveIsFloor is set. A monster's fall may also close a
// hole early, which is why this method is not const.
bool LevelGrid::MonsterFallTo(int& floorY, double x, double& feetY, double vy, double limitY,
                              bool holeAboveIsFloor) {
    if (feetY <= 0 || feetY >= limitY) {
        floorY = Trunc(limitY);
    } else {
        int py = Trunc(feetY);
        int c = Trunc(x / kCellSize);
        for (;;) {
            int r = (py - 1) / kCellSize;
            uint16_t code = CellAt(c, r);
            uint16_t above = CellAt(c, r - 1);
            bool hole = code == CellCode::HoleOpen || code == CellCode::HoleClosing;
            bool holeAbove = above == CellCode::HoleOpen || above == CellCode::HoleClosing;
            bool floor = IsSolidCode(code, 1) || above == CellCode::HandBar ||
                         (hole && MonsterAt(c, r) == kOccupied) || MonsterAt(c, r) == kOccupied ||
                         (holeAboveIsFloor && holeAbove);
            if (!floor && code == CellCode::HoleClosing) {
                const HoleRecord* h = FindHole(c, r);
                floor = h && h->depth < 20;
            }
            if (!floor && hole && MonsterAt(c, r - 1) == kOccupied) {
                // A monster standing over another one's hole: the hole gives way at once.
                HoleRecord* h = FindHole(c, r);
                // Only a hole not yet 39 deep gives way. Its open time and delay drop to 0 so
                // UpdateHoles starts closing it, and it counts as floor right away.
                if (h && h->depth < 39) {
                    h->openTime = 0;
                    h->delay = 0;
                    SetCell(c, r, CellCode::HoleClosing);
                    floor = true;
                }
            }
            if (floor && r * kCellSize >= feetY) {
                floorY = r * kCellSize;
                break;
            }
            if (py >= limitY) {
                floorY = Trunc(limitY);
                break;
            }
            py += kCellSize;
        }
    }
    double d = vy * Dt();
    if (floorY >= feetY && feetY + d >= floorY && vy > 0) {
        feetY = floorY;
        return true;
    }
    if (d > 0) {
        feetY += d;
    }
    return false;
}

// Finds the ceiling above y in `column` into ceilingY and moves y up by vy * Dt(), clamping to the
// ceiling and returning true when this step would reach it. ceilingY stays 0 when y is not between
// 0 and limitY, or when no solid cell lies above.
bool LevelGrid::RiseTo(int& ceilingY, int column, double& y, double vy, double limitY) const {
    ceilingY = 0;
    if (y > 0 && limitY > y) {
        for (int py = Trunc(y); py > 0; py -= kCellSize) {
            int r = (py - 1) / kCellSize;
            if (SolidOrOutside(column, r)) {
                // The ceiling is the bottom line of the first solid or outside cell found going
                // up.
                ceilingY = (r + 1) * kCellSize;
                break;
            }
        }
    }
    double d = vy * Dt();
    if (ceilingY <= y && y + d <= ceilingY && vy < 0) {
        y = ceilingY;
        return true;
    }
    if (d < 0) {
        y += d;
    }
    return false;
}

// Linear search that returns the first record for the cell, or null.
HoleRecord* LevelGrid::FindHole(int column, int row) {
    for (HoleRecord& h : holes) {
        if (h.column == column && h.row == row) {
            return &h;
        }
    }
    return nullptr;
}

const HoleRecord* LevelGrid::FindHole(int column, int row) const {
    for (const HoleRecord& h : holes) {
        if (h.column == column && h.row == row) {
            return &h;
        }
    }
    return nullptr;
}

void LevelGrid::DigCell(int column, int row, double digSpeed, double openTime, bool withEffects,
                        bool protectConcrete) {
    // Open and closing holes can be dug again. Bricks can always be dug; concrete only when
    // protectConcrete is false.
    uint16_t code = CellAt(column, row);
    bool isHole = code == CellCode::HoleOpen || code == CellCode::HoleClosing;
    bool diggable = isHole || code == CellCode::Brick || code == CellCode::Brick2 ||
                    (code == CellCode::Concrete && !protectConcrete);
    // Outside the grid CellAt reads as a brick; there is nothing there to dig.
    if (!diggable || !IsInside(column, row)) {
        return;
    }
    HoleRecord record;
    record.savedCode = code;
    // Re-digging a hole replaces its record but keeps the code the cell had before the first dig,
    // so the cell still returns to that code when the new hole closes. Erasing moves the later
    // records, so pointers from FindHole do not survive this.
    if (isHole) {
        for (size_t i = 0; i < holes.size(); ++i) {
            if (holes[i].column == column && holes[i].row == row) {
                record.savedCode = holes[i].savedCode;
                holes.erase(holes.begin() + std::ptrdiff_t(i));
                break;
            }
        }
    }
    record.column = column;
    record.row = row;
    record.openTime = openTime;
    record.digSpeed = digSpeed;
    // With effects the hole waits 10 units of Dt before deepening; without them, as in a blast, it
    // starts at once.
    record.delay = withEffects ? 10.0 : 0.0;
    record.withEffects = withEffects;
    // Concrete breaks rather than opening. The path cell is cleared at once for the monsters, and
    // the saved code becomes ConcreteRuin, which the cell takes when the record ends.
    if (code == CellCode::Concrete) {
        SetCell(column, row, CellCode::ConcreteBreaking);
        SetPathCell(column, row, 0);
        record.savedCode = CellCode::ConcreteRuin;
    } else {
        SetCell(column, row, CellCode::HoleOpen);
    }
    holes.push_back(record);
}

// Pass 1 changes depths and may call HoleCrush. Pass 2 turns depth changes into debris events,
// runs the open timer and removes finished records, so nothing is removed while pass 1 is still
// iterating.
void LevelGrid::UpdateHoles() {
    const double dt = Dt();
    // Pass 1: depths, dust and the crush check.
    for (size_t i = 0; i < holes.size(); ++i) {
        HoleRecord& h = holes[i];
        uint16_t code = CellAt(h.column, h.row);
        // Opening holes and breaking concrete deepen after their delay at digSpeed per unit of Dt,
        // capped at 40. Dust goes out every 4 units, and only for holes dug with effects.
        if ((code == CellCode::HoleOpen || code == CellCode::ConcreteBreaking) && h.depth < 40) {
            h.delay -= dt;
            if (h.delay <= 0) {
                h.delay = 0;
                h.depth = std::min(40.0, h.depth + dt * h.digSpeed);
            }
            h.effectTimer -= dt;
            if (h.effectTimer < 0) {
                if (h.withEffects) {
                    events_->HoleDust(h.column, h.row, Trunc(h.depth), DustSide::Opening);
                }
                h.effectTimer = 4;
            }
        } else if (code == CellCode::HoleClosing && h.depth > 0) {
            h.delay -= dt;
            if (h.delay <= 0) {
                h.delay = 0;
                h.depth = std::max(0.0, h.depth - dt * 1.5);
                if (h.depth < 15) {
                    // The handler may dig or kill; it must not add or remove holes.
                    events_->HoleCrush(h);
                }
            }
            h.effectTimer -= dt;
            if (h.effectTimer < 0) {
                events_->HoleDust(h.column, h.row, Trunc(h.depth), DustSide::Closing);
                h.effectTimer = 4;
            }
        }
        // The depth grid keeps the truncated depth for readers that work cell by cell.
        holeDepth[size_t(GridIndex(h.column, h.row))] = Trunc(h.depth);
    }

    // Pass 2: debris, the open timer and removal.
    for (size_t i = 0; i < holes.size();) {
        HoleRecord& h = holes[i];
        uint16_t code = CellAt(h.column, h.row);
        bool concrete = code == CellCode::ConcreteBreaking;
        if ((code == CellCode::HoleOpen || concrete) && h.debrisDone < 40) {
            // While a hole opens, one Piece goes out each time the depth passes the next debris
            // mark; the marks are spaced 4 or 5 apart at random. Breaking concrete advances the
            // marks without sending pieces.
            while (h.depth - h.debrisDone >= h.debrisStep) {
                if (!concrete) {
                    events_->HoleDebris(h.column, h.row,
                                        std::min(37, Trunc(h.debrisDone + h.debrisStep)),
                                        DebrisKind::Piece);
                }
                h.debrisDone += h.debrisStep;
                h.debrisStep = RandomStep(4, 5, 1);
            }
            // At full depth a last piece goes out if at least a quarter step is left, then
            // FullyOpen. Setting debrisDone to 40 ends this branch, so both are sent once.
            if (h.depth == 40) {
                if (h.depth - h.debrisDone >= 0.25 * h.debrisStep && !concrete) {
                    events_->HoleDebris(h.column, h.row, Trunc(h.depth - 3), DebrisKind::Piece);
                }
                h.debrisStep = 3;
                h.debrisDone = 40;
                if (!concrete) {
                    events_->HoleDebris(h.column, h.row, 40, DebrisKind::FullyOpen);
                }
            }
            // OpeningStarted is sent once, when the depth first exceeds 1.
            if (!h.startEventSent && h.depth > 1.0) {
                events_->HoleDebris(h.column, h.row, Trunc(h.depth), DebrisKind::OpeningStarted);
                h.startEventSent = true;
            }
        }
        if (code == CellCode::HoleClosing && h.debrisDone > 0) {
            // While a hole closes, the marks run back down, and each piece is reported at depth 3
            // or more.
            while (h.debrisDone - h.depth >= h.debrisStep) {
                events_->HoleDebris(h.column, h.row,
                                    std::max(3, Trunc(h.debrisDone - h.debrisStep)),
                                    DebrisKind::Piece);
                h.debrisDone -= h.debrisStep;
                h.debrisStep = RandomStep(4, 5, 1);
            }
            // Closed goes out at depth 0; a record whose open time is 0 is then removed below in
            // the same pass.
            if (h.depth == 0) {
                events_->HoleDebris(h.column, h.row, 0, DebrisKind::Closed);
            }
            // ClosingStarted is sent once, on the first step after the closing delay has run out.
            if (!h.closeEventSent && h.delay == 0) {
                events_->HoleDebris(h.column, h.row, Trunc(h.depth), DebrisKind::ClosingStarted);
                h.closeEventSent = true;
            }
        }
        // A fully open hole counts its open time down; at 0 it starts closing after a further
        // delay of 10.
        if (h.openTime > 0 && h.depth == 40 && code != CellCode::ConcreteRuin) {
            h.openTime -= Dt();
            if (h.openTime <= 0) {
                h.openTime = 0;
                h.delay = 10.0;
                SetCell(h.column, h.row, CellCode::HoleClosing);
            }
        }
        // A record ends when a hole has closed to depth 0, or when breaking concrete is fully
        // broken, in both cases with no open time left. The cell then takes the saved code: the
        // original block, or ConcreteRuin. Erasing keeps i unchanged, since the next record moves
        // into place.
        bool ruin = h.savedCode == CellCode::ConcreteRuin;
        if (h.openTime <= 0 && ((h.depth == 0 && !ruin) || (h.depth == 40 && ruin))) {
            SetCell(h.column, h.row, uint16_t(h.savedCode));
            holes.erase(holes.begin() + std::ptrdiff_t(i));
            continue;
        }
        ++i;
    }
}

// Digs the 13-cell diamond around (c, r) without effects and with concrete protected, so concrete
// cells stay. Every speed reaches full depth 40 within the first step. Open times fall by 25 per
// cell in reading order, so the cell two below (300) starts closing 300 units of Dt before the
// cell two above (600).
void LevelGrid::BlastAt(int c, int r) {
    struct BlastCell {
        int dc, dr;
        double speed, openTime;
    };
    // Fully open at once; the cells then close one after the other, bottom first.
    static constexpr BlastCell kPattern[] = {
        {0, -2, 100000, 600}, {-1, -1, 100000, 575}, {0, -1, 10000, 550}, {1, -1, 10000, 525},
        {-2, 0, 10000, 500},  {-1, 0, 10000, 475},   {0, 0, 10000, 450},  {1, 0, 10000, 425},
        {2, 0, 10000, 400},   {-1, 1, 10000, 375},   {0, 1, 10000, 350},  {1, 1, 10000, 325},
        {0, 2, 10000, 300},
    };
    for (const BlastCell& b : kPattern) {
        DigCell(c + b.dc, r + b.dr, b.speed, b.openTime, false, true);
    }
}

// Scans column by column. Each hidden ladder becomes LadderAppearing and gets a FadingLadder, but
// its path cell only becomes Ladder when the fade ends.
void LevelGrid::RevealHiddenLadders(std::vector<FadingLadder>& ladders) {
    for (int column = 0; column < kLevelColumns; ++column) {
        for (int row = 0; row < kLevelRows; ++row) {
            if (cells[size_t(GridIndex(column, row))] != CellCode::HiddenLadder) {
                continue;
            }
            SetCell(column, row, CellCode::LadderAppearing);
            FadingLadder ladder;
            ladder.column = column;
            ladder.row = row;
            ladders.push_back(ladder);
            events_->LadderRevealed(column, row);
        }
    }
}

// Per step the factor climbs 0.06 per unit of Dt up to 1.3, then sinks 0.04 per unit down to 1.0.
// At that point the cell and the path cell both become a plain ladder. Example with dt 1: the
// sinking part takes 8 steps (0.3 / 0.04 = 7.5).
void LevelGrid::UpdateFadingLadder(FadingLadder& ladder) {
    if (ladder.done) {
        return;
    }
    const double dt = Dt();
    if (ladder.rising) {
        ladder.factor += 0.06 * dt;
        if (ladder.factor > 1.3) {
            ladder.factor = 1.3;
            ladder.rising = false;
        }
        return;
    }
    ladder.factor -= 0.04 * dt;
    if (ladder.factor < 1.0) {
        ladder.factor = 1.0;
        ladder.done = true;
        SetCell(ladder.column, ladder.row, CellCode::Ladder);
        SetPathCell(ladder.column, ladder.row, CellCode::Ladder);
    }
}

// Both occupancy grids are rebuilt from scratch. Kind 1 marks monsterAt, kinds 2 and 3 mark
// stoneAt, and other kinds mark nothing.
void LevelGrid::RebuildOccupancy(std::span<const Occupant> creatures) {
    monsterAt.fill(0);
    stoneAt.fill(0);
    // Marks outside the grid are dropped, such as the cell above a creature on row 0. A later mark
    // overwrites an earlier one in the same cell.
    auto mark = [](std::array<int32_t, kLevelCells>& grid, int column, int row, int32_t value) {
        if (IsInside(column, row)) {
            grid[size_t(GridIndex(column, row))] = value;
        }
    };
    for (const Occupant& o : creatures) {
        if (o.kind == 1) {
            // A trapped creature writes 0, so FallTo and MonsterFallTo do not treat it as a floor,
            // and it can clear a mark written earlier for that cell.
            mark(monsterAt, o.column, o.row, o.caughtInTrap ? 0 : kOccupied);
            // A creature climbing out also occupies the cell above it and the cell diagonally
            // above on its facing side.
            if (o.climbingOut) {
                mark(monsterAt, o.column, o.row - 1, kOccupied);
                mark(monsterAt, o.column + (o.facingLeft ? -1 : 1), o.row - 1, kOccupied);
            }
        } else if (o.kind == 2 || o.kind == 3) {
            mark(stoneAt, o.column, o.row, kOccupied);
        }
    }
}

}  // namespace gemrake
