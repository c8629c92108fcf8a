/*
 * Loads each monster kind's settings and animation strips from its ini file and folder, then
 * moves, animates and draws single monsters on the level grid. Regular monsters chase a target
 * each update: they re-read their cell, freeze or fall into holes, teleport, climb out of holes,
 * plan a route (ChooseDirection, then FindWayUp or FindWayDown, then ChooseCandidate), step with
 * Move and Physics, then pick up or drop gems. Stone creatures only walk back and forth, turn at
 * floor edges or walls, and make any dug hole under them close. Advance and Draw both ask Layers
 * which animations are showing, so frames advance on the same layers that are drawn. The grid's
 * cells, holes, pickups and occupancy, and the shared scratch route lists, are read and written by
 * every monster in turn. Death pieces fall on their own until they are a screen below the view.
 */
#include "world/monster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/ini_file.h"
#include "render/trig_tables.h"

namespace gemrake {

namespace {

// Played by Physics when a regular monster that was in the air lands in a hole cell.
constexpr const char* kSoundLanding = "data\\sounds\\game\\monstersmart_landing.ogg";

// Indexed by MonsterAnim, so the order must match that enum. Load uses each key both as the
// strip's file name and as the animation's ini key, and MonsterAnimKey looks it up with int(anim).
constexpr const char* kAnimKeys[kMonsterAnimCount] = {
    "Appear",   "Appear2",   "Run",     "Stand_Ground", "Stand_Ladder", "Stand_HBar",
    "Fall",     "ClimbSide", "ClimbUp", "ClimbDown",    "Scramble",     "Jump",
    "Teleport", "Death",     "Trapped", "Turn",
};

// One regular kind per world index 0..2. MonsterFilesFor falls back to entry 0 for any other
// index, so world 5 loads the first entry's files.
constexpr MonsterKindFiles kRegularFiles[3] = {
    {"Data\\Config\\Monster_Troll.ini", "TROLL", "Data\\Game\\Monsters\\Troll\\"},
    {"Data\\Config\\Monster_Cyclop.ini", "CYCLOP", "Data\\Game\\Monsters\\Cyclop\\"},
    {"Data\\Config\\Monster_Mummy.ini", "Mummy", "Data\\Game\\Monsters\\Mummy\\"},
};
// The stone kinds use the same files in every world.
constexpr MonsterKindFiles kStonemanFiles = {"Data\\Config\\Monster_Stoneman.ini", "STONEMAN",
                                             "Data\\Game\\Monsters\\Stoneman\\"};
constexpr MonsterKindFiles kStoneman2Files = {"Data\\Config\\Monster_Stoneman2.ini", "Stoneman2",
                                              "Data\\Game\\Monsters\\Stoneman2\\"};

// Truncates toward zero and serves pixel positions. Floor serves cells: for -0.5 Trunc gives 0 and
// Floor gives -1, so a position just left of x = 0 maps to column -1.
int Trunc(double v) {
    return int(v);
}

int Floor(double v) {
    return int(std::floor(v));
}

// Every real read by this file goes through here, so each read passes the same "0.1" text and 256
// size to IniReadReal.
double ReadReal(const std::filesystem::path& file, const char* section, const char* key) {
    return IniReadReal(file, section, key, "0.1", 256);
}

// Regular monsters use every animation except Turn, and stone kinds use only Run, Death and Turn.
// Load skips the rest, so their strips and animations are never loaded.
bool UsesAnimation(int kind, MonsterAnim a) {
    if (kind == kRegularMonster) {
        return a != MonsterAnim::Turn;
    }
    return a == MonsterAnim::Run || a == MonsterAnim::Death || a == MonsterAnim::Turn;
}

// Picks a frame in 0..NumFrames inclusive, so monsters created at the same time do not move in
// step. A negative NumFrames gives frame 0.
int RandomFrame(const Animation& a, Random& random) {
    return a.NumFrames >= 0 ? random.Next() % (a.NumFrames + 1) : 0;
}

bool IsHoleCode(uint16_t code) {
    return code == CellCode::HoleOpen || code == CellCode::HoleClosing;
}

// Walls and floors as the route search sees them (in the path copy).
bool PathBlock(uint16_t code) {
    // These read codes from the path copy, not the live cells. What the second IsSolidCode
    // argument selects is left to that function.
    return LevelGrid::IsSolidCode(code, 0);
}
bool PathWall(uint16_t code) {
    // A false brick blocks sight along a row and ends the upward scan, but it does not count as a
    // block where FindWayDown looks for one.
    return PathBlock(code) || code == CellCode::FalseBrick;
}
bool PathFloorBelow(uint16_t code) {
    return LevelGrid::IsSolidCode(code, 1);
}
bool LadderOrBar(uint16_t code) {
    return code == CellCode::Ladder || code == CellCode::HandBar;
}

}  // namespace

// Does no range check, so anim must be one of the kMonsterAnimCount values.
const char* MonsterAnimKey(MonsterAnim anim) {
    return kAnimKeys[int(anim)];
}

MonsterParams MonsterParams::Read(const std::filesystem::path& ini, const char* section) {
    MonsterParams p;
    p.height = IniReadBoundedInt(ini, section, "Height", 3);
    p.collideWidth = IniReadBoundedInt(ini, section, "CollideRect_Width", 3);
    p.collideHeight = IniReadBoundedInt(ini, section, "CollideRect_Height", 3);
    p.vxRunGround = ReadReal(ini, section, "vx_run_ground");
    p.vyClimbUp = ReadReal(ini, section, "vy_climbup");
    p.vyClimbDown = ReadReal(ini, section, "vy_climbdown");
    p.vyMaxFall = ReadReal(ini, section, "vy_maxfall");
    p.vyFall = ReadReal(ini, section, "vy_fall");
    p.vyStartFall = ReadReal(ini, section, "vy_startfall");
    p.jumpSpeed = ReadReal(ini, section, "jump_speed");
    p.jumpFrame = ReadReal(ini, section, "jump_frame");
    return p;
}

// Only the stone kinds ignore the world. Every other kind number gets the regular entry for the
// world.
MonsterKindFiles MonsterFilesFor(int kind, int world) {
    if (kind == kStoneman) {
        return kStonemanFiles;
    }
    if (kind == kStoneman2) {
        return kStoneman2Files;
    }
    return kRegularFiles[world >= 0 && world < 3 ? world : 0];
}

// Keeps loading after a failure, so one missing strip or animation still leaves the others loaded.
// The result is kGenericFailure and loaded is set anyway. world records the world index only for
// the regular kind and is -1 for stone kinds.
int MonsterKindData::Load(TextureLoader& loader, int kind, int worldIndex) {
    MonsterKindFiles files = MonsterFilesFor(kind, worldIndex);
    params = MonsterParams::Read(loader.Archive().Install().Resolve(files.ini), files.section);
    int result = 0;
    for (int i = 0; i < kMonsterAnimCount; ++i) {
        if (!UsesAnimation(kind, MonsterAnim(i))) {
            continue;
        }
        // For example, the first regular entry's Run key gives
        // "Data\\Game\\Monsters\\Troll\\Run.dds".
        std::string path = std::string(files.folder) + kAnimKeys[i] + ".dds";
        if (loader.LoadAnimationStrip(strips[size_t(i)], path) < 0) {
            result = kGenericFailure;
        }
        if (loader.LoadAnimation(animations[size_t(i)], files.section, kAnimKeys[i], files.ini) <
            0) {
            result = kGenericFailure;
        }
    }
    loaded = true;
    world = kind == kRegularMonster ? worldIndex : -1;
    return result;
}

// Releases the strips only. The animation records stay as they are, and world goes back to -1.
void MonsterKindData::Release(TextureLoader& loader) {
    for (AnimationStrip& s : strips) {
        loader.ReleaseAnimationStrip(s);
    }
    loaded = false;
    world = -1;
}

MonsterDeathFall MonsterDeathFall::Read(const std::filesystem::path& ini) {
    MonsterDeathFall f;
    f.fallAccel = ReadReal(ini, "MONSTERDEATH", "vy_fall");
    f.maxFall = ReadReal(ini, "MONSTERDEATH", "vy_maxfall");
    return f;
}

// ---------------------------------------------------------------------------------------
// Creation

void Monster::Place(int c, int r, int id) {
    ID = id;
    spawnColumn = c;
    spawnRow = r;
    // The cell's centre horizontally, with the feet on its bottom edge: column 3, row 2 gives x
    // 140 and feet 120. Cells are 40 units square, and 0.025 is 1/40.
    PlaceStanding(c * 40 + 20, r * 40 + 40);
    // A gem under the spawn cell is taken only once the monster walks into a cell.
    previousColumn = column;
    previousRow = row;
    alpha = 1.0;
    UpdateCollideRect();
}

// Resets all motion, sets the fall speed to vyStartFall, and counts the monster as standing until
// Physics finds otherwise. The top posy is always posy_ground minus the configured height.
void Monster::PlaceStanding(double x, double feetY) {
    posx = x;
    posy_ground = feetY;
    posy = posy_ground - params_.height;
    vx = 0;
    vy = params_.vyStartFall;
    OnGround = true;
    OnLadder = OnHBar = false;
    movingLeft = movingRight = movingUp = movingDown = false;
    column = Floor(posx * 0.025);
    // The row comes from one unit above the feet, so feet resting on a cell's bottom edge stay in
    // that cell: feet 120 give row floor(119 * 0.025) = 2, not 3.
    row = Floor((posy_ground - 1) * 0.025);
}

Monster Monster::Regular(int c, int r, int group, int id, const MonsterKindData& kind,
                         Random& random) {
    Monster m;
    m.kind = kRegularMonster;
    m.group = group;
    m.params_ = kind.params;
    // Each monster keeps its own anims_, and the frames set below apply only to it.
    m.anims_ = kind.animations;
    m.Anim(MonsterAnim::Run).Frame = RandomFrame(m.Anim(MonsterAnim::Run), random);
    m.Anim(MonsterAnim::Stand_Ground).Frame =
        RandomFrame(m.Anim(MonsterAnim::Stand_Ground), random);
    // Two jump animations are kept; LayerAnimation uses entry 1 when facing left and entry 0
    // otherwise. HoleLogic tests both frames.
    m.jump_ = {m.Anim(MonsterAnim::Jump), m.Anim(MonsterAnim::Jump)};
    // While appearing, UpdateRegular runs neither Think nor Physics; the flag clears once the
    // Appear animation reaches its last frame.
    m.appearing = true;
    m.Place(c, r, id);
    return m;
}

Monster Monster::Stone(int c, int r, int startCode, int kindNumber, int id,
                       const MonsterKindData& kind, Random& random) {
    Monster m;
    m.kind = kindNumber;
    m.startCode = startCode;
    m.params_ = kind.params;
    m.anims_ = kind.animations;
    // Each ghost walks at its own pace, 0.7501 .. 0.9 of the configured speed.
    m.speedFactor = kindNumber == kStoneman2 ? 0.9 - (random.Next() % 1500) * 0.0001 : 1.0;
    Animation& run = m.Anim(MonsterAnim::Run);
    run.Frame = RandomFrame(run, random);
    // The run and turn animations play at the same factor as the walk speed, so the legs keep pace
    // with the slower ghosts.
    run.AnimSpeed *= m.speedFactor;
    m.Anim(MonsterAnim::Turn).AnimSpeed *= m.speedFactor;
    // The two stoneman start codes face left and every other start code faces right. turnTime
    // starts at the matching end (NumFrames for left, 0 for right), so no turn is shown at spawn.
    bool left = startCode == CellCode::Stoneman || startCode == CellCode::Stoneman2;
    m.direction = left ? 0 : 1;
    m.facingLeft = left;
    m.turnTime = left ? m.Anim(MonsterAnim::Turn).NumFrames : 0;
    m.Place(c, r, id);
    return m;
}

// ---------------------------------------------------------------------------------------
// Update

bool Monster::AnimAtEnd(MonsterAnim a) const {
    // An exact comparison: only a frame sitting on NumFrames counts as the end.
    return Anim(a).Frame == Anim(a).NumFrames;
}

bool Monster::NearCentre() const {
    // Within 5 units of the cell centre on both axes. Note that this compares posy, the top, with
    // the row centre: column 3 needs x between 135 and 145.
    return std::abs(column * 40 + 20 - posx) < 5 && std::abs(row * 40 + 20 - posy) < 5;
}

int Monster::PanOf(LevelGrid& grid) const {
    // viewX + 400 is the middle of a 20-cell (800-unit) screen, so a monster left of the middle
    // gets a negative pan.
    return Trunc(posx - (grid.Context().viewX + 400));
}

void Monster::Update(MonsterEnv& env) {
    if (IsRegular()) {
        UpdateRegular(env);
    } else {
        UpdateStone(env);
    }
}

void Monster::UpdateRegular(MonsterEnv& env) {
    LevelGrid& grid = env.grid;
    const ChaseTarget& target = env.target;
    const double dt = grid.Dt();
    // 1.
    column = Floor(posx * 0.025);
    // The order of steps below matters: later steps read the cell, the freeze and the trap state
    // set by earlier ones.
    row = Floor((posy_ground - 1) * 0.025);
    if (appearing && AnimAtEnd(MonsterAnim::Appear)) {
        appearing = false;
    }
    // 2. Freezing: on the decoy's cell, or while the hero cannot be chased.
    if (target.column == column && target.row == row) {
        // On the target's own cell it freezes only while a decoy is active and it is close to the
        // cell centre; on any other cell step 2 starts unfrozen.
        frozen = target.decoyActive && NearCentre();
    } else {
        frozen = false;
    }
    // These conditions freeze it whatever the decoy check found.
    if (target.heroFinished || target.heroExiting || caughtInTrap || target.heroAppearing) {
        frozen = true;
    }
    // 3. Falling into a hole.
    if (IsHoleCode(grid.CellAt(column, row)) && !OnGround && !trapped) {
        trapped = true;
        trapTimer = 300.0;
        climbingOut = false;
        climbOffsetX = climbOffsetY = 0;
        env.score += 5;
    }
    // 4. Standing on another monster: it does not walk off its head.
    if (NearCentre() && grid.MonsterAt(column, row + 1) == kOccupied) {
        // It stays on the other monster's head unless it is on a ladder or bar or the cell below
        // is a hole, ladder or bar. Step 6 sets the flags true again after this update, so the
        // block lasts for this update's Think only.
        uint16_t below = grid.CellAt(column, row + 1);
        if (!IsHoleCode(below) && !LadderOrBar(below) && !OnLadder && !OnHBar) {
            canMoveLeft = canMoveRight = false;
        }
    }
    // 5.
    if (dt != 0) {
        // Move sets vx again for a horizontal step; otherwise Physics sees no sideways motion.
        vx = 0;
        if (!finished) {
            Teleports(grid);
            if (trapped) {
                HoleLogic(env);
            }
            if (!appearing && !teleporting) {
                if (OnGround) {
                    Think(env);
                }
                if (!climbingOut) {
                    Physics(env);
                }
            }
        } else {
            // Fades by 0.05 per unit of dt, so a fully opaque monster is gone after 20 units.
            alpha = std::max(0.0, alpha - dt * 0.05);
        }
    }
    // 6. The blocking check of the pass clears these again.
    canMoveLeft = canMoveRight = canMoveUp = canMoveDown = true;
    // 7.
    if (!caughtInTrap) {
        // A monster caught in a trap neither picks up nor drops gems.
        GemTests(env);
    }
    // 8.
    UpdateCollideRect();
    // 9.
    previousColumn = column;
    // GemTests compares against these on the next update to see whether a new cell was entered.
    previousRow = row;
}

void Monster::Teleports(LevelGrid& grid) {
    // Three phases: it enters when it is near an entry cell's centre, it moves to an exit when the
    // vanish animation ends, and the teleport ends when the reversed animation returns to frame 0.
    if (!teleporting) {
        uint16_t code = grid.CellAt(column, row);
        // The trigger window is 10 units across and 14 units up or down from the cell centre. The
        // monster is then snapped to the centre with its feet on the cell's bottom.
        if (IsTeleportIn(code) && std::abs(column * 40 + 20 - posx) < 10 &&
            std::abs(row * 40 + 20 - posy) < 14) {
            teleporting = true;
            teleportVanishing = true;
            teleportTriggered = false;
            Anim(MonsterAnim::Teleport).Frame = 0;
            posx = column * 40 + 20;
            posy_ground = (row + 1) * 40;
            posy = posy_ground - params_.height;
        }
    }
    if (teleportVanishing && AnimAtEnd(MonsterAnim::Teleport)) {
        uint16_t code = grid.CellAt(column, row);
        if (IsTeleportIn(code)) {
            // The last free exit of the channel in reading order takes the monster.
            const int wanted = code + 15;
            int toColumn = -1, toRow = -1;
            // A full scan in which later matches overwrite earlier ones. After the move the
            // monster's cell is the exit, not an entry, so the move happens once. With no free
            // exit it stays put and the scan repeats on the next update.
            for (int r = 0; r < kLevelRows; ++r) {
                for (int c = 0; c < kLevelColumns; ++c) {
                    if (grid.CellAt(c, r) == wanted && grid.MonsterAt(c, r) != kOccupied &&
                        grid.StoneAt(c, r) != kOccupied) {
                        toColumn = c;
                        toRow = r;
                    }
                }
            }
            if (toColumn >= 0) {
                posx = toColumn * 40 + 20;
                posy_ground = (toRow + 1) * 40;
                posy = posy_ground - params_.height;
                column = toColumn;
                row = toRow;
            }
        }
    }
    // EndTeleportVanish clears teleportVanishing, and Layers then plays Teleport backwards, so the
    // frame counts down to 0 here.
    if (teleporting && !teleportVanishing && Anim(MonsterAnim::Teleport).Frame == 0) {
        teleporting = false;
    }
}

void Monster::EndTeleportVanish() {
    teleportVanishing = false;
    // The reappearing half runs backwards from this frame.
    Anim(MonsterAnim::Teleport).Frame = 15.0;
}

// From here UpdateRegular keeps the monster frozen and skips its gem tests. Layers draws this
// catch animation over Stand_Ground until it ends, then shows Trapped.
void Monster::CatchInTrap(const Animation& catchAnimation) {
    caughtInTrap = true;
    trapCatch_ = catchAnimation;
    trapCatch_.Frame = 0;
}

void Monster::HoleLogic(MonsterEnv& env) {
    LevelGrid& grid = env.grid;
    const ChaseTarget& target = env.target;
    const double dt = grid.Dt();
    // The target standing on the monster's head pauses the timer and also blocks the climb.
    bool targetAbove = target.column == column && target.row == row - 1;
    if (!climbingOut) {
        // Someone standing on its head keeps it down.
        if (!targetAbove) {
            trapTimer -= dt;
        }
        // It may climb out only from a fully open hole, with no block, hole, monster or target
        // above it, no monster diagonally above, and only while heading left or right.
        if (trapTimer <= 0) {
            trapTimer = 0;
            uint16_t above = grid.CellAt(column, row - 1);
            bool free = grid.MonsterAt(column, row - 1) != kOccupied &&
                        grid.CellAt(column, row) == CellCode::HoleOpen &&
                        !LevelGrid::IsSolidCode(above, 0) && !IsHoleCode(above) && !targetAbove &&
                        (direction == 0 || direction == 1) &&
                        grid.MonsterAt(column - 1, row - 1) != kOccupied &&
                        grid.MonsterAt(column + 1, row - 1) != kOccupied;
            if (free) {
                climbingOut = true;
                jump_[0].Frame = jump_[1].Frame = 0;
                facingLeft = direction == 0;
                movingLeft = direction == 0;
                movingRight = direction == 1;
            }
        }
    }
    if (!climbingOut) {
        return;
    }
    // Out of the hole along a line 35 degrees from the vertical.
    bool pastCrouch = jump_[0].Frame > params_.jumpFrame || jump_[1].Frame > params_.jumpFrame;
    double f = pastCrouch ? params_.jumpSpeed : 0.0;
    int angle = direction == 0 ? 215 : 145;
    const DegreeTables& deg = Degrees();
    // At 215 degrees, cosine is about -0.82 and sine about -0.57, so each unit of speed times dt
    // moves it 0.82 up and 0.57 left; 145 gives the same rise to the right. The rise stops at one
    // cell (-40), and after that the sideways drift stops too.
    climbOffsetY = std::max(-40.0, climbOffsetY + deg.cosine[size_t(angle)] * f * dt);
    if (climbOffsetY > -40) {
        climbOffsetX += deg.sine[size_t(angle)] * f * dt;
    }
    bool jumpDone = jump_[0].Frame == jump_[0].NumFrames || jump_[1].Frame == jump_[1].NumFrames;
    // It ends after a full cell of rise and one finished jump animation. It is then placed
    // standing with its feet on the top of the hole cell, shifted sideways by the drift.
    if (climbOffsetY <= -40 && jumpDone) {
        frozen = trapped = climbingOut = false;
        PlaceStanding(column * 40 + 20 + climbOffsetX, row * 40);
        climbOffsetX = climbOffsetY = 0;
    }
}

void Monster::Think(MonsterEnv& env) {
    // Think runs only while on the ground, and only when not appearing or teleporting.
    const double dt = env.grid.Dt();
    // 1.
    movingLeft = movingRight = movingUp = movingDown = false;
    if (frozen) {
        return;
    }
    // 2. In a hole it plans from the surface.
    if (trapped) {
        // A trapped monster plans as if it stood one cell higher; step 5 undoes the shift.
        row -= 1;
        posy -= 40;
        posy_ground -= 40;
    }
    // 3.
    if (!climbingOut) {
        replanTimer -= dt;
        bool nearCentre = NearCentre();
        column = Floor(posx * 0.025);
        // For planning, the row comes from the middle of the body (20 units above the feet) rather
        // than from the feet.
        row = Floor((posy_ground - 20) * 0.025);
        // It replans on reaching a cell centre, or after 30 units of dt at most, so a monster held
        // off-centre still changes its mind.
        if (nearCentre || replanTimer <= 0) {
            replanTimer = 30.0;
            ChooseDirection(env);
        }
    }
    // 5.
    if (trapped) {
        posy += 40;
        posy_ground += 40;
    }
    column = Floor(posx * 0.025);
    row = Floor((posy_ground - 1) * 0.025);
    // 6.
    if (!trapped) {
        // Moves only in the direction the plan chose and only if the blocking flags allow it. A
        // trapped monster never moves here, since HoleLogic moves it.
        bool allowed = (direction == 0 && canMoveLeft) || (direction == 1 && canMoveRight) ||
                       (direction == 2 && canMoveUp) || (direction == 3 && canMoveDown);
        if (allowed) {
            Move(env.grid, direction);
        }
    }
}

void Monster::ChooseDirection(MonsterEnv& env) {
    const ChaseTarget& target = env.target;
    // When the target is above: up in mode 1, else down in mode 2. When it is below: down in mode
    // 1, then up in mode 2, then down in mode 2. When it is level and visible, it heads straight
    // at it; otherwise it tries down in mode 1, then up in mode 1, then down in mode 2.
    if (target.row < row) {
        if (!FindWayUp(env, 1)) {
            FindWayDown(env, 2);
        }
    } else if (target.row > row) {
        if (!FindWayDown(env, 1) && !FindWayUp(env, 2)) {
            FindWayDown(env, 2);
        }
    } else if (SeesTargetInRow(env.grid, target, column)) {
        // Equal x leaves direction -1, so it stands still.
        direction = -1;
        if (posx < target.x) {
            direction = 1;
        } else if (posx > target.x) {
            direction = 0;
        }
    } else if (!FindWayDown(env, 1) && !FindWayUp(env, 1)) {
        FindWayDown(env, 2);
    }
}

bool Monster::SeesTargetInRow(const LevelGrid& grid, const ChaseTarget& target, int c) const {
    // Walks cell by cell from column c toward the target's side. Every cell needs a floor below it
    // or a ladder or bar in it, and must not be a wall, the start cell included.
    const int step = posx <= target.x ? 1 : -1;
    for (int k = c;; k += step) {
        uint16_t cell = grid.PathCellAt(k, row);
        if (!PathFloorBelow(grid.PathCellAt(k, row + 1)) && !LadderOrBar(cell)) {
            return false;  // no floor
        }
        if (PathWall(cell)) {
            return false;
        }
        if (k == target.column) {
            return true;
        }
        // Outside the grid every cell is a wall, so the walk always ends.
    }
}

bool Monster::SeesTargetBehind(const LevelGrid& grid, const ChaseTarget& target) const {
    // A target at exactly the monster's x counts as behind when heading left.
    bool away = (target.x < posx && direction == 1) || (target.x >= posx && direction == 0);
    return away && SeesTargetInRow(grid, target, column);
}

bool Monster::FindWayUp(MonsterEnv& env, int mode) {
    const LevelGrid& grid = env.grid;
    std::vector<RouteCandidate>& list = env.scratch.up;
    // Both scratch lists are shared by all monsters and cleared here, so after the search they
    // hold only this search's candidates. direction is set to -1 at the start, so a search with no
    // candidates leaves it at -1.
    list.clear();
    env.scratch.down.clear();
    chosenColumn = column;
    chosenRow = row;
    direction = -1;
    // A scan stops at a drop with no ladder or bar, or at a wall, except for the monster's own
    // cell.
    auto stops = [&](int k) {
        uint16_t cell = grid.PathCellAt(k, row);
        if (!PathFloorBelow(grid.PathCellAt(k, row + 1)) && !LadderOrBar(cell)) {
            return true;
        }
        return k != column && PathWall(cell);
    };
    // From each ladder cell in the monster's row it climbs upward and records rows it could step
    // off at: beside a block, beside another ladder, or with a bar diagonally above. The scan ends
    // at the first non-ladder row above the ladder's top, and that row is also recorded. A ladder
    // that reaches row 0 adds no top row. The same row may be recorded more than once.
    auto collect = [&](int k) {
        if (grid.PathCellAt(k, row) != CellCode::Ladder) {
            return;
        }
        for (int r = row - 1; r >= 0; --r) {
            if (grid.PathCellAt(k, r) != CellCode::Ladder) {
                list.push_back({k, row, r});
                return;
            }
            uint16_t left = grid.PathCellAt(k - 1, r), right = grid.PathCellAt(k + 1, r);
            if (PathBlock(left) || PathBlock(right)) {
                list.push_back({k, row, r});
            }
            if (left == CellCode::Ladder || right == CellCode::Ladder) {
                list.push_back({k, row, r});
            }
            if (grid.PathCellAt(k - 1, r - 1) == CellCode::HandBar ||
                grid.PathCellAt(k + 1, r - 1) == CellCode::HandBar) {
                list.push_back({k, row, r});
            }
        }
    };
    // Scans left first, then from its own column rightward; ChooseCandidate lets the later entry
    // win a distance tie.
    for (int k = column - 1; k >= 0 && !stops(k); --k) {
        collect(k);
    }
    for (int k = column; k < kLevelColumns && !stops(k); ++k) {
        collect(k);
    }
    return ChooseCandidate(list, true, mode, env.target);
}

bool Monster::FindWayDown(MonsterEnv& env, int mode) {
    const LevelGrid& grid = env.grid;
    const int targetRow = env.target.row;
    std::vector<RouteCandidate>& list = env.scratch.down;
    list.clear();
    env.scratch.up.clear();
    chosenColumn = column;
    chosenRow = row;
    direction = -1;
    // A block in the row ends the scan. A drop is scanned but sets edgeMarker, so the next column
    // stops it. The marker is reset before each side.
    auto stops = [&](int k) {
        if (edgeMarker) {
            return true;
        }
        uint16_t cell = grid.PathCellAt(k, row);
        if (PathBlock(cell)) {
            return true;
        }
        if (!PathFloorBelow(grid.PathCellAt(k, row + 1)) && !LadderOrBar(cell)) {
            edgeMarker = true;  // the drop itself is a way down; the scan ends after it
        }
        return false;
    };
    // Adds rows where a ladder or bar has standable ground diagonally below, or a bar beside it.
    auto holds = [&](int k, int r) {
        // Ladders and bars with something to step onto beside them, or a bar beside.
        uint16_t cell = grid.PathCellAt(k, r);
        if (!LadderOrBar(cell)) {
            return;
        }
        auto standable = [](uint16_t c) { return LevelGrid::IsSolidCode(c, 1); };
        if (standable(grid.PathCellAt(k - 1, r + 1)) || standable(grid.PathCellAt(k + 1, r + 1))) {
            list.push_back({k, row, r});
        }
        if (grid.PathCellAt(k - 1, r) == CellCode::HandBar ||
            grid.PathCellAt(k + 1, r) == CellCode::HandBar) {
            list.push_back({k, row, r});
        }
    };
    // Follows the fall down column k and records the row it would land in, above the first block.
    // For example, in row 5 with the target in row 8, empty rows 6 to 9 and a block in row 10:
    // mode 1 gives up after row 8 and adds no landing, while mode 2 adds row 9.
    auto collect = [&](int k) {
        if (PathBlock(grid.PathCellAt(k, row + 1))) {
            return;
        }
        for (int r = row;; ++r) {
            if (PathBlock(grid.PathCellAt(k, r))) {
                list.push_back({k, row, r - 1});  // where it lands
                return;
            }
            if (r >= targetRow) {
                // Mode 2 records holds on every row from the target's row down, and mode 1 records
                // them on the target's row only.
                if (mode == 2) {
                    holds(k, r);
                }
                if (r == targetRow) {
                    holds(k, r);
                }
            }
            if (mode == 1 && r + 1 > targetRow + 1) {
                return;
            }
            // Rows below the grid read as blocks, so every column ends at row 29 at most.
        }
    };
    edgeMarker = false;
    for (int k = column - 1; k >= 0 && !stops(k); --k) {
        collect(k);
    }
    edgeMarker = false;
    for (int k = column; k < kLevelColumns && !stops(k); ++k) {
        collect(k);
    }
    return ChooseCandidate(list, false, mode, env.target);
}

bool Monster::ChooseCandidate(const std::vector<RouteCandidate>& list, bool up, int mode,
                              const ChaseTarget& target) {
    // best starts at the monster's row. Going up in mode 1, it ends as the deepest candidate at or
    // above the target's row, or else as the highest candidate. With candidates 7, 4 and 2,
    // monster row 9 and target row 5, it picks 4; mode 2 picks 7, the nearest stop.
    int best = row;
    chosenColumn = column;
    if (up) {
        for (const RouteCandidate& c : list) {
            if (c.toRow < best) {
                best = c.toRow;
            }
        }
        for (const RouteCandidate& c : list) {
            if (c.toRow > best && (mode != 1 || c.toRow <= target.row)) {
                best = c.toRow;
            }
        }
    } else if (mode == 1) {
        for (const RouteCandidate& c : list) {
            if (best <= c.toRow && c.toRow <= target.row) {
                best = c.toRow;
            }
        }
    } else {
        // Going down in mode 2 the first pass finds the deepest candidate and the second pulls
        // best back to the shallowest, so the nearest landing or hold wins.
        for (const RouteCandidate& c : list) {
            if (c.toRow > best) {
                best = c.toRow;
            }
        }
        for (const RouteCandidate& c : list) {
            if (c.toRow < best) {
                best = c.toRow;
            }
        }
    }
    // 1111 is larger than any column gap, so the first candidate in the best row always sets the
    // distance.
    int distance = 1111;
    for (const RouteCandidate& c : list) {
        if (c.toRow == best) {
            int d = std::abs(c.column - column);
            if (d <= distance) {  // the later one wins a tie
                distance = d;
                chosenColumn = c.column;
            }
        }
    }
    chosenRow = best;
    // An empty list returns false with direction left as the caller set it; chosenRow is still
    // written.
    if (list.empty()) {
        return false;
    }
    // It heads toward the chosen column; in its own column it climbs up (direction 2) or goes down
    // (direction 3).
    direction = chosenColumn < column ? 0 : chosenColumn > column ? 1 : (up ? 2 : 3);
    return true;
}

void Monster::Move(LevelGrid& grid, int dir) {
    const double dt = grid.Dt();
    switch (dir) {
        case 0:
            facingLeft = true;
            movingLeft = true;
            movingRight = false;
            // The horizontal steps only set vx and the facing; Physics does the actual move.
            vx = -params_.vxRunGround;
            break;
        case 1:
            facingLeft = false;
            movingLeft = false;
            movingRight = true;
            vx = params_.vxRunGround;
            break;
        case 2:
            movingUp = true;
            movingDown = false;
            // It climbs only inside a ladder cell with no block above, and each step recentres x
            // to within 3 units.
            if (grid.CellAt(column, row) == CellCode::Ladder) {
                OnLadder = true;
                if (!LevelGrid::IsSolidCode(grid.CellAt(column, row - 1), 0)) {
                    posy_ground -= dt * params_.vyClimbUp;
                    grid.SnapToCentre(posx, 3.0);
                }
            }
            break;
        case 3:
            movingUp = false;
            movingDown = true;
            // Stepping onto a ladder below needs the feet at the cell's bottom. The nudge of 1
            // moves the feet row onto the ladder: row 4 with feet at 200 becomes 201, which is row
            // 5.
            if (!OnLadder && grid.CellAt(column, row + 1) == CellCode::Ladder &&
                posy_ground >= (row + 1) * 40) {
                OnLadder = true;
                posy_ground += 1;
            }
            if (OnLadder && grid.CellAt(column, row) == CellCode::Ladder) {
                posy_ground += dt * params_.vyClimbDown;
                grid.SnapToCentre(posx, 3.0);
            }
            // It lets go of a bar only over an open cell with no monster below. The same 1-unit
            // nudge starts the fall when the feet are exactly on the row's bottom.
            if (OnHBar && !LevelGrid::IsSolidCode(grid.CellAt(column, row + 1), 0) &&
                grid.MonsterAt(column, row + 1) != kOccupied) {
                OnHBar = false;
                if (posy_ground == (row + 1) * 40) {
                    posy_ground += 1;
                }
            }
            break;
        default:
            break;
    }
    posy = posy_ground - params_.height;
}

void Monster::LadderFlags(const LevelGrid& grid) {
    // A ladder cell sets OnLadder and OnGround but never clears OnLadder; step 2 of Physics does
    // that. OnHBar is set fresh on each call.
    uint16_t code = grid.CellAt(column, row);
    if (code == CellCode::Ladder) {
        OnLadder = true;
        OnGround = true;
    }
    OnHBar = code == CellCode::HandBar;
}

void Monster::Physics(MonsterEnv& env) {
    LevelGrid& grid = env.grid;
    const double dt = grid.Dt();
    // The cell is the one the update (or the plan) last computed. The row is not
    // computed again after the fall: a monster that has just stepped over a hole still
    // counts as standing above it when it tests whether to drop its gem there.
    // 1.
    LadderFlags(grid);
    // 2.
    uint16_t code = grid.CellAt(column, row);
    // On leaving a ladder the feet are floored to a whole unit, and if the feet's cell is solid
    // they are lifted onto its top.
    if (OnLadder && code != CellCode::Ladder) {
        OnLadder = false;
        posy_ground = std::floor(posy_ground);
        int feetRow = Floor((posy_ground - 1) * 0.025);
        if (LevelGrid::IsSolidCode(grid.CellAt(column, feetRow), 0)) {
            posy_ground = feetRow * 40;
        }
    } else if (code == CellCode::Ladder &&
               LevelGrid::IsSolidCode(grid.CellAt(column, row + 1), 0) &&
               posy_ground == (row + 1) * 40) {
        OnLadder = false;  // at the top of the ladder
    }
    // On a ladder the fall speed is reset each step, so no speed builds up while climbing.
    if (OnLadder) {
        vy = params_.vyStartFall;
    }
    posy = posy_ground - params_.height;
    // 3.
    bool wallRight = grid.MoveRight(posx, posy_ground, vx, 1600);
    bool wallLeft = grid.MoveLeft(posx, posy_ground, vx, 0);
    if (wallRight || wallLeft) {
        movingLeft = movingRight = false;
    }
    column = Floor(posx * 0.025);
    // 4.
    LadderFlags(grid);
    // 5. Gravity.
    if (vy < params_.vyMaxFall) {
        vy = std::min(params_.vyMaxFall, vy + dt * params_.vyFall);
    }
    // 6.
    if (vy > 0 && !OnLadder) {
        if (LevelGrid::IsInside(column, row)) {
            grid.monsterAt[size_t(GridIndex(column, row))] = kOccupied;
        }
        bool wasOnGround = OnGround;
        // MonsterFallTo reports a landing and writes floorY. Only a landing after being airborne
        // counts: in a hole it plays the landing sound, and anywhere else it sets landed instead.
        if (grid.MonsterFallTo(floorY, posx, posy_ground, vy, 1200, trapped)) {
            if (!wasOnGround && !OnHBar) {
                int landRow = Floor((posy_ground - 1) * 0.025);
                if (IsHoleCode(grid.CellAt(column, landRow))) {
                    env.sounds.Play(kSoundLanding, PanOf(grid));
                } else {
                    landed = true;
                }
            }
            OnGround = true;
            vy = params_.vyStartFall;
        } else {
            OnGround = false;
            grid.SnapToCentre(posx, 3.0);
        }
        // Keeps the feet from sinking below the floor that was found.
        if (OnGround && floorY < posy_ground) {
            posy_ground = floorY;
        }
    }
    posy = posy_ground - params_.height;
    column = Floor(posx * 0.025);
}

void Monster::GemTests(MonsterEnv& env) {
    LevelGrid& grid = env.grid;
    // Picking up and dropping both happen only on the update in which the monster enters a new
    // cell.
    bool entered = column != previousColumn || row != previousRow;
    if (!carryingGem) {
        // A gem is picked up only while walking left or right on the ground.
        if (IsGem(grid.PickupAt(column, row)) && entered && (direction == 0 || direction == 1) &&
            OnGround) {
            carryingGem = true;  // the pass takes the gem object
        }
        return;
    }
    if (!entered) {
        return;
    }
    uint16_t below = grid.CellAt(column, row + 1);
    uint16_t here = grid.CellAt(column, row);
    if (IsHoleCode(below)) {
        // About to fall into a hole: the gem stays on the edge.
        if (grid.PickupAt(column, row) == 0 && (here == 0 || here == CellCode::HiddenLadder) &&
            grid.MonsterAt(column, row + 1) != kOccupied) {
            grid.SetPickup(column, row, uint16_t(carriedGem));
            carryingGem = false;
        }
    } else if (here == 0 && grid.PickupAt(column, row) == 0 && LevelGrid::IsSolidCode(below, 1)) {
        // On plain floor each newly entered empty cell has a one-in-seven chance of getting the
        // gem.
        if (grid.Context().random.Next() % 7 == 0) {
            grid.SetPickup(column, row, uint16_t(carriedGem));
            carryingGem = false;
        }
    }
}

void Monster::UpdateCollideRect() {
    // The box is centred on x with its bottom at the feet.
    int halfW = params_.collideWidth / 2;
    Rect normal = {Trunc(posx - halfW), Trunc(posy_ground - params_.collideHeight),
                   Trunc(posx + halfW), Trunc(posy_ground)};
    if (!climbingOut) {
        collideRect = normal;
        return;
    }
    // While climbing out, the rectangle keeps its old value until either jump frame reaches a
    // third of the animation (10 of 30 frames, say). It then covers the cell above and to the side
    // where the climb ends.
    int third = Anim(MonsterAnim::Jump).NumFrames / 3;
    if (jump_[0].Frame >= third || jump_[1].Frame >= third) {
        int dx = direction == 0 ? -40 : 40;
        collideRect = {normal.left + dx, normal.top - 40, normal.right + dx, normal.bottom - 40};
    }
}

// ---------------------------------------------------------------------------------------
// Stone creatures

void Monster::UpdateStone(MonsterEnv& env) {
    LevelGrid& grid = env.grid;
    const double dt = grid.Dt();
    const int turnFrames = Anim(MonsterAnim::Turn).NumFrames;
    bool wasTurning = turning;
    // Turning is true only strictly between the two ends of turnTime. When a turn finishes, the
    // run restarts at frame 0.
    turning = turnTime > 0 && turnTime < turnFrames;
    if (wasTurning && !turning) {
        Anim(MonsterAnim::Run).Frame = 0;
    }
    column = Floor(posx * 0.025);
    row = Floor((posy_ground - 1) * 0.025);
    // Stone creatures have no gravity or ladder logic; they only walk along posy_ground.
    if (dt != 0 && !finished) {
        vx = 0;
        if (OnGround && !turning) {
            StoneWalkingDecision(grid, env.target);
        }
        // Hitting a wall on either side reverses the direction for the next decision.
        if (grid.MoveRight(posx, posy_ground, vx, 1600)) {
            direction = 0;
        }
        if (grid.MoveLeft(posx, posy_ground, vx, 0)) {
            direction = 1;
        }
        posy = posy_ground - params_.height;
        column = Floor(posx * 0.025);
        row = Floor((posy_ground - 1) * 0.025);
        // Runs after the move, so the hole under the new cell is the one closed.
        CloseHoleBelow(grid);
    }
    UpdateCollideRect();
    previousColumn = column;
    previousRow = row;
}

void Monster::StoneWalkingDecision(const LevelGrid& grid, const ChaseTarget& target) {
    // Decides only while on the ground and not mid-turn. It turns back at a floor edge once the
    // distance to the centre allows it; Stoneman2 also turns when the target is behind it in the
    // same row.
    int toCentre = LevelGrid::DistanceToCentre(column, posx, 1);
    // The floor's edges come from the path cells, which never show holes: a dug hole is
    // floor to a stone creature, which walks over it and closes it.
    auto floorAt = [&](int c) { return LevelGrid::IsSolidCode(grid.PathCellAt(c, row + 1), 1); };
    if (direction == 0) {
        if (kind == kStoneman2 && row == target.row && SeesTargetBehind(grid, target)) {
            direction = 1;
        }
        if (!floorAt(column - 1) && toCentre >= 0) {
            direction = 1;  // the floor ends on the left
        }
    } else if (direction == 1) {
        if (kind == kStoneman2 && row == target.row && SeesTargetBehind(grid, target)) {
            direction = 0;
        }
        if (!floorAt(column + 1) && toCentre < 1) {
            direction = 0;
        }
    }
    bool left = direction == 0;
    facingLeft = left;
    movingLeft = left;
    movingRight = !left;
    // Walks at its own speedFactor share of vx_run_ground.
    vx = (left ? -1.0 : 1.0) * speedFactor * params_.vxRunGround;
}

void Monster::CloseHoleBelow(LevelGrid& grid) {
    if (!IsHoleCode(grid.CellAt(column, row + 1))) {
        return;
    }
    // Any dug hole under its feet grows shut at once, a fully open one included (limiting
    // this to holes still opening would leave every open hole it crosses open).
    for (HoleRecord& h : grid.holes) {
        if (h.column == column && h.row == row + 1) {
            h.openTime = 0;
            h.delay = 0;
            grid.SetCell(column, row + 1, CellCode::HoleClosing);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Drawing

int Monster::Layers(std::array<Layer, 2>& out) const {
    // Fills out in priority order (caught, appearing, teleporting, climbing out, falling, bar,
    // ladder, ground) and returns how many layers are used.
    auto one = [&](MonsterAnim a, bool looping = true, bool forward = true) {
        out[0] = Layer{a, looping, forward, false, false};
        return 1;
    };
    if (caughtInTrap) {
        if (trapCatch_.Frame != trapCatch_.NumFrames) {
            out[0] = Layer{MonsterAnim::Stand_Ground, true, true, false, false};
            // The second layer has trapCatch set, so LayerAnimation and Draw use the catch
            // animation and strip, not Stand_Ground.
            out[1] = Layer{MonsterAnim::Stand_Ground, false, true, true, false};
            return 2;
        }
        return one(MonsterAnim::Trapped);
    }
    if (appearing) {
        const Animation& a2 = Anim(MonsterAnim::Appear2);
        if (a2.Frame == a2.NumFrames) {
            return one(MonsterAnim::Appear, false);
        }
        out[0] = Layer{MonsterAnim::Appear2, false, true, false, false};
        // Appear starts under Appear2's last frames: with 20 frames it shows from frame 14 to 19,
        // and once Appear2 ends Appear plays alone.
        if (int(a2.Frame) > a2.NumFrames - 7) {
            out[1] = Layer{MonsterAnim::Appear, false, true, false, false};
            return 2;
        }
        return 1;
    }
    if (teleporting) {
        // The teleport plays forward while vanishing and backward while reappearing.
        return one(MonsterAnim::Teleport, false, teleportVanishing);
    }
    if (climbingOut) {
        out[0] = Layer{MonsterAnim::Jump, false, true, false, true};
        return 1;
    }
    if (!OnGround) {
        return one(MonsterAnim::Fall);
    }
    bool sideways = movingLeft || movingRight;
    if (OnHBar) {
        return one(sideways ? MonsterAnim::Scramble : MonsterAnim::Stand_HBar);
    }
    if (OnLadder) {
        if (sideways) {
            return one(MonsterAnim::ClimbSide);
        }
        if (movingUp) {
            return one(MonsterAnim::ClimbUp);
        }
        return one(movingDown ? MonsterAnim::ClimbDown : MonsterAnim::Stand_Ladder);
    }
    return one(sideways ? MonsterAnim::Run : MonsterAnim::Stand_Ground);
}

Animation& Monster::LayerAnimation(const Layer& layer) {
    if (layer.trapCatch) {
        return trapCatch_;
    }
    if (layer.jump) {
        // Entry 1 serves left-facing climbs and entry 0 right-facing ones.
        return jump_[facingLeft ? 1 : 0];
    }
    return Anim(layer.anim);
}

void Monster::StoneAdvance(double dt) {
    // turnTime moves toward NumFrames while moving left and toward 0 while moving right, at the
    // turn animation's speed. With 10 frames, speed 0.5 and dt 1, a full turn takes 20 units. The
    // run frames advance only outside a turn.
    const Animation& turn = Anim(MonsterAnim::Turn);
    const double turnFrames = turn.NumFrames;
    if (movingRight) {
        turnTime = std::max(0.0, turnTime - dt * turn.AnimSpeed);
    } else if (movingLeft) {
        turnTime = std::min(turnFrames, turnTime + dt * turn.AnimSpeed);
    }
    bool showsTurn = turnTime > 0 && turnTime < turnFrames;
    if (!showsTurn) {
        Animation& run = Anim(MonsterAnim::Run);
        AdvanceFrame(run, dt * run.AnimSpeed, true, true);
    }
}

void Monster::Advance(double dt) {
    if (!IsRegular()) {
        StoneAdvance(dt);
        return;
    }
    std::array<Layer, 2> layers;
    // Uses the same layer choice as Draw, so every drawn layer advances at its own speed.
    int n = Layers(layers);
    for (int i = 0; i < n; ++i) {
        Animation& a = LayerAnimation(layers[size_t(i)]);
        AdvanceFrame(a, dt * a.AnimSpeed, layers[size_t(i)].looping, layers[size_t(i)].forward);
    }
}

void Monster::Draw(const MonsterDrawEnv& env) {
    if (!env.renderer || !env.kind) {
        return;
    }
    SpriteRenderer& renderer = *env.renderer;
    // Alpha 1.0 gives an opaque white tint, and the clamp keeps the fading value within a byte.
    const Argb colour =
        Argb::FromBytes(uint8_t(std::clamp(Trunc(alpha * 255), 0, 255)), 255, 255, 255);
    // Creatures stand with their frame's bottom centre on the feet.
    auto draw = [&](const AnimationStrip& strip, Animation& a, double dx, double dy, bool mirror) {
        AnimationDrawParams p;
        // Horizontally the frame is centred on x. Vertically posy plus height is the feet, so the
        // frame's bottom rests on them.
        p.x = double(Trunc(posx - env.viewX + dx)) - a.FrameWidth / 2;
        p.y = double(Trunc(posy - env.viewY + dy)) + params_.height - a.FrameHeight;
        p.step = 0;
        p.mirror = mirror;
        p.colour = colour;
        renderer.DrawAnimation(strip, a, p);
    };
    if (!IsRegular()) {
        Animation& turn = Anim(MonsterAnim::Turn);
        // Mid-turn, the Turn frame is driven by turnTime rather than by its own advance. At either
        // end the Run frame is shown, mirrored when turnTime is above 0 (facing left).
        if (turnTime > 0 && turnTime < turn.NumFrames) {
            turn.Frame = turnTime;
            draw(env.kind->strips[size_t(MonsterAnim::Turn)], turn, 0, 0, false);
        } else {
            draw(env.kind->strips[size_t(MonsterAnim::Run)], Anim(MonsterAnim::Run), 0, 0,
                 turnTime > 0);
        }
        return;
    }
    std::array<Layer, 2> layers;
    int n = Layers(layers);
    for (int i = 0; i < n; ++i) {
        const Layer& layer = layers[size_t(i)];
        // A missing catch strip skips that layer only.
        const AnimationStrip* strip =
            layer.trapCatch ? env.trapCatch : &env.kind->strips[size_t(layer.anim)];
        if (!strip) {
            continue;
        }
        // Only the jump layer is shifted by the climb offsets.
        double dx = layer.jump ? climbOffsetX : 0.0;
        double dy = layer.jump ? climbOffsetY : 0.0;
        draw(*strip, LayerAnimation(layer), dx, dy, facingLeft);
    }
}

std::array<std::string, 8> Monster::DebugReadout() const {
    // snprintf truncates any line longer than 63 characters.
    char buf[8][64];
    std::snprintf(buf[0], sizeof buf[0], "posx: %f", posx);
    std::snprintf(buf[1], sizeof buf[1], "posy_ground: %f", posy_ground);
    std::snprintf(buf[2], sizeof buf[2], "OnLadder: %d", int(OnLadder));
    std::snprintf(buf[3], sizeof buf[3], "OnHBar: %d", int(OnHBar));
    std::snprintf(buf[4], sizeof buf[4], "OnGround: %d", int(OnGround));
    std::snprintf(buf[5], sizeof buf[5], "column: %d", column);
    std::snprintf(buf[6], sizeof buf[6], "row: %d", row);
    std::snprintf(buf[7], sizeof buf[7], "ID: %d", ID);
    return {buf[0], buf[1], buf[2], buf[3], buf[4], buf[5], buf[6], buf[7]};
}

// ---------------------------------------------------------------------------------------
// Death pieces

void MonsterDeathPiece::Update(double dt, double viewY) {
    x += dt * vx;
    if (vy < fall.maxFall) {
        vy = std::min(fall.maxFall, vy + dt * fall.fallAccel);
    }
    y += dt * vy;
    // Above the level's top the piece is held at y 0 and sent downward at speed 1.
    if (y < 0) {
        y = 0;
        vy = 1.0;
    }
    // 600 is 15 rows of 40, a screen's height, so a piece finishes once it is a full screen below
    // the view's top.
    if (y - viewY > 600) {
        finished = true;
    }
}

void MonsterDeathPiece::Draw(SpriteRenderer& renderer, const AnimationStrip& strip, double viewX,
                             double viewY) {
    AnimationDrawParams p;
    p.x = Trunc(x - viewX);
    p.y = Trunc(y - viewY);
    // Pieces are drawn centred on their point, unlike monsters, which stand on their feet.
    p.centred = true;
    p.step = 0;
    renderer.DrawAnimation(strip, animation, p);
}

}  // namespace gemrake
