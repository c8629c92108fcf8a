#pragma once
// The creatures of a level: one of the world's regular monsters (kind 1: troll, cyclops
// or mummy) or a stone creature (kind 2 `Stoneman`, kind 3 `Stoneman2`).
//
// A regular monster chases a target (normally the hero) with a grid route search that it
// re-plans at every cell centre, climbs ladders, hangs on hand bars, falls, rides
// teleports, carries gems, and falls into the holes the hero digs and climbs out again.
// A stone creature paces its floor, turns at walls and floor edges, never falls and
// closes the holes it walks over.
//
// The game session creates the monsters from the level's cells and runs the monster pass
// over them (Update, then the pass's own steps, then Draw with draw phase 0, which only
// advances the animations the monster shows; the update reads those frames back). Every
// time and speed is in game ticks; the current logic sub-step is the grid's Dt().

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/types.h"
#include "render/sprite_renderer.h"
#include "world/level_grid.h"
#include "world/world_services.h"

namespace gemrake {

// The creature animations; a regular monster uses all but Turn, a stone creature Run,
// Death and Turn.
enum class MonsterAnim : int {
    Appear,
    Appear2,
    Run,
    Stand_Ground,
    Stand_Ladder,
    Stand_HBar,
    Fall,
    ClimbSide,
    ClimbUp,
    ClimbDown,
    Scramble,
    Jump,
    Teleport,
    Death,
    Trapped,
    Turn,
    Count
};
inline constexpr int kMonsterAnimCount = int(MonsterAnim::Count);

// The INI key of an animation ("Stand_Ground") and its picture ("Stand_Ground.dds").
const char* MonsterAnimKey(MonsterAnim anim);

// The three creature kinds.
inline constexpr int kRegularMonster = 1;
inline constexpr int kStoneman = 2;
inline constexpr int kStoneman2 = 3;

// One kind's numbers from its INI file. Missing integers read 3 and missing decimals
// "0.1", as the files have always been read.
struct MonsterParams {
    int height = 3;
    int collideWidth = 3;
    int collideHeight = 3;
    double vxRunGround = 0.1;
    double vyClimbUp = 0.1;
    double vyClimbDown = 0.1;
    double vyMaxFall = 0.1;
    double vyFall = 0.1;
    double vyStartFall = 0.1;
    double jumpSpeed = 0.1;
    double jumpFrame = 0.1;

    static MonsterParams Read(const std::filesystem::path& ini, const char* section);
};

// Where a kind's configuration and pictures live: the regular monster of world 0, 1, 2
// ("Monster_Troll.ini" ...) or a stone creature.
struct MonsterKindFiles {
    const char* ini;      // "Data\\Config\\Monster_Troll.ini"
    const char* section;  // "TROLL"
    const char* folder;   // "Data\\Game\\Monsters\\Troll\\"
};
// Kind 1 of `world` (0..2; other worlds use the first), or kind 2 / 3.
MonsterKindFiles MonsterFilesFor(int kind, int world);

// A kind's numbers, animation descriptions and pictures, loaded while monsters of the
// kind are on the level.
struct MonsterKindData {
    MonsterParams params;
    std::array<Animation, kMonsterAnimCount> animations{};
    std::array<AnimationStrip, kMonsterAnimCount> strips;
    bool loaded = false;
    int world = -1;  // the world a regular monster set was loaded for

    // Reads the INI file and loads every animation the kind uses; kGenericFailure when
    // one of them is missing (the others are still loaded).
    int Load(TextureLoader& loader, int kind, int world);
    void Release(TextureLoader& loader);
};

// "vy_fall" and "vy_maxfall" of section "MONSTERDEATH" of "Monster_Death.ini".
struct MonsterDeathFall {
    double fallAccel = 0.1;
    double maxFall = 0.1;
    static MonsterDeathFall Read(const std::filesystem::path& ini);
};

// The point the monsters head for, published by the session before the monster pass:
// the hero, the first decoy, or the lure cell of the cover the hero hides under; and the
// hero's state that freezes them.
struct ChaseTarget {
    double x = 0.0;
    double y = 0.0;
    int column = 0;
    int row = 0;
    bool decoyActive = false;
    bool heroFinished = false;
    bool heroExiting = false;
    bool heroAppearing = false;  // the hero has not moved yet since the level started
    bool heroHidden = false;     // under a cover
};

// One way a route can go: from the monster's row at this column to `toRow`.
struct RouteCandidate {
    int column = 0;
    int fromRow = 0;
    int toRow = 0;
};

// The candidate lists of the route search. Every search clears them first, so one set
// serves all monsters; it keeps its capacity, so searching does not allocate.
struct RouteScratch {
    RouteScratch() {
        up.reserve(1024);
        down.reserve(1024);
    }
    std::vector<RouteCandidate> up;
    std::vector<RouteCandidate> down;
};

// What a monster's update works with besides itself.
struct MonsterEnv {
    LevelGrid& grid;
    const ChaseTarget& target;
    WorldSounds& sounds;
    RouteScratch& scratch;
    int& score;
};

// What drawing needs: the kind's pictures, and the placed trap's "Catch" pictures drawn
// over a caught monster (none before the traps exist).
struct MonsterDrawEnv {
    SpriteRenderer* renderer = nullptr;
    const MonsterKindData* kind = nullptr;
    const AnimationStrip* trapCatch = nullptr;
    double viewX = 0.0;
    double viewY = 0.0;
};

class Monster {
  public:
    // A regular monster of respawn group `group` (0..9) standing in the cell, appearing.
    static Monster Regular(int column, int row, int group, int id, const MonsterKindData& kind,
                           Random& random);
    // A stone creature of kind 2 or 3 from its start code (142..145).
    static Monster Stone(int column, int row, int startCode, int kindNumber, int id,
                         const MonsterKindData& kind, Random& random);

    Occupant ToOccupant() const {
        return {kind, column, row, caughtInTrap, climbingOut, facingLeft};
    }
    bool IsRegular() const { return kind == kRegularMonster; }

    // One logic sub-step.
    void Update(MonsterEnv& env);
    // Draw phase 0: advances the animations the monster shows by `dt`. Phase 1: draws
    // them (with the debug read-out when `DebugOverlay` is set).
    void Advance(double dt);
    void Draw(const MonsterDrawEnv& env);
    // The eight read-out lines ("posx: %f" ... "ID: %d").
    std::array<std::string, 8> DebugReadout() const;

    // The teleport exit takes over a vanished monster standing on it: the "Teleport"
    // animation then plays backwards from frame 15.
    void EndTeleportVanish();
    // A placed trap closed on the monster; `catchAnimation` is the trap's "Catch", which
    // the monster plays over itself before it shows "Trapped".
    void CatchInTrap(const Animation& catchAnimation);
    // The monster's copy of the trap's "Catch" (drawn until it has played once).
    const Animation& TrapCatch() const { return trapCatch_; }

    // The parts of the update, open for tests.
    void Think(MonsterEnv& env);
    bool SeesTargetInRow(const LevelGrid& grid, const ChaseTarget& target, int c) const;
    bool SeesTargetBehind(const LevelGrid& grid, const ChaseTarget& target) const;
    bool FindWayUp(MonsterEnv& env, int mode);
    bool FindWayDown(MonsterEnv& env, int mode);
    void Move(LevelGrid& grid, int dir);

    Animation& Anim(MonsterAnim a) { return anims_[size_t(a)]; }
    const Animation& Anim(MonsterAnim a) const { return anims_[size_t(a)]; }
    bool AnimAtEnd(MonsterAnim a) const;
    // Either copy of "Jump" (the climb-out is drawn from one per facing).
    const Animation& JumpCopy(int i) const { return jump_[size_t(i)]; }
    const MonsterParams& Params() const { return params_; }

    // Position.
    double posx = 0.0;
    double posy_ground = 0.0;
    double posy = 0.0;
    int column = 0;
    int row = 0;
    int ID = 0;
    // Motion.
    double vx = 0.0;
    double vy = 0.0;
    int floorY = 0;
    bool OnGround = false;
    bool OnLadder = false;
    bool OnHBar = false;
    bool movingLeft = false;
    bool movingRight = false;
    bool movingUp = false;
    bool movingDown = false;
    bool facingLeft = false;
    int direction = -1;  // 0 left, 1 right, 2 up, 3 down, -1 none
    // Kind.
    int kind = kRegularMonster;
    int group = 0;
    int startCode = 0;
    int spawnColumn = 0;
    int spawnRow = 0;
    // Regular monster state.
    bool appearing = false;
    bool frozen = false;
    bool trapped = false;  // in a dug hole
    bool climbingOut = false;
    double trapTimer = 0.0;
    double climbOffsetX = 0.0;
    double climbOffsetY = 0.0;
    double replanTimer = 0.0;
    bool caughtInTrap = false;  // held by a placed trap
    bool teleporting = false;
    bool teleportVanishing = false;
    bool teleportTriggered = false;  // the teleport entrance has noticed this ride
    bool carryingGem = false;
    int carriedGem = 0;  // gem code, 0 = none
    int carriedIndex = 0;
    int carriedStartColumn = 0;
    int carriedStartRow = 0;
    double sparkleTimer = 0.0;
    bool landed = false;  // a landing to show the dust of
    bool canMoveLeft = true;
    bool canMoveRight = true;
    bool canMoveUp = true;
    bool canMoveDown = true;
    // Stone creature state.
    double speedFactor = 1.0;
    double turnTime = 0.0;
    bool turning = false;
    // Common.
    bool finished = false;  // dead
    double alpha = 1.0;
    Rect collideRect;
    int previousColumn = -1;
    int previousRow = -1;
    bool DebugOverlay = false;
    // The route search's choice.
    int chosenColumn = 0;
    int chosenRow = 0;
    bool edgeMarker = false;

  private:
    struct Layer {
        MonsterAnim anim = MonsterAnim::Stand_Ground;
        bool looping = true;
        bool forward = true;
        bool trapCatch = false;  // the trap's "Catch" copy instead of one of the kind's
        bool jump = false;       // the climb-out copy of "Jump" for the facing
    };
    void Place(int c, int r, int id);
    void PlaceStanding(double x, double feetY);
    void UpdateRegular(MonsterEnv& env);
    void UpdateStone(MonsterEnv& env);
    void StoneWalkingDecision(const LevelGrid& grid, const ChaseTarget& target);
    void CloseHoleBelow(LevelGrid& grid);
    void Teleports(LevelGrid& grid);
    void HoleLogic(MonsterEnv& env);
    void Physics(MonsterEnv& env);
    void LadderFlags(const LevelGrid& grid);
    void GemTests(MonsterEnv& env);
    void UpdateCollideRect();
    void ChooseDirection(MonsterEnv& env);
    bool ChooseCandidate(const std::vector<RouteCandidate>& list, bool up, int mode,
                         const ChaseTarget& target);
    bool NearCentre() const;
    int PanOf(LevelGrid& grid) const;
    // The animations shown now, bottom first; answers how many.
    int Layers(std::array<Layer, 2>& out) const;
    Animation& LayerAnimation(const Layer& layer);
    void StoneAdvance(double dt);

    MonsterParams params_;
    std::array<Animation, kMonsterAnimCount> anims_{};
    std::array<Animation, 2> jump_{};  // facing right, facing left
    Animation trapCatch_{};
};

// A monster killed by a bomb, flung into the air and falling out of view.
struct MonsterDeathPiece {
    void Update(double dt, double viewY);
    void Draw(SpriteRenderer& renderer, const AnimationStrip& strip, double viewX, double viewY);

    double x = 0.0;
    double y = 0.0;
    double vx = 0.0;
    double vy = 0.0;
    int kind = kRegularMonster;
    bool finished = false;
    MonsterDeathFall fall;
    Animation animation{};
};

// Where the dead regular monsters of a group come back.
struct RespawnPoint {
    int column = 0;
    int row = 0;
    int pending = 0;  // dead monsters waiting to appear here
    double timer = 150.0;
};

}  // namespace gemrake
