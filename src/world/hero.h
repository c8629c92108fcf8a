#pragma once
// The player's figure: runs along floors, climbs ladders, hangs from hand bars, falls,
// digs holes to its lower left or right, rides teleports, hides under covers, smashes
// down through concrete with the hammer and leaves through the open exit.
//
// Positions are world pixels; times and speeds are game ticks. Update runs once per
// logic sub-step; Draw runs right after it with the session's draw phase 0 (it only
// advances the animations, which the update reads back: the dig opens its hole when the
// dig animation passes "DigFrame", the appearance ends with the Appear animation), and
// again in the layer drawing with phase 1, when it really draws.

#include <array>
#include <filesystem>
#include <string>

#include "input/hero_command.h"
#include "world/level_grid.h"
#include "world/world_services.h"

namespace gemrake {

// The hero's physics and timing, section "HERO" of "Data\Config\Hero.ini".
struct HeroParams {
    int digFrame = 3;
    int height = 3;
    int collideWidth = 3;
    int collideHeight = 3;
    double timeStand2Start = 0.1 * 85;  // ticks (the file gives seconds)
    double stand2IntervalMin = 0.1 * 85;
    double stand2IntervalMax = 0.1 * 85;
    double vxRunGround = 0.1;
    double vyClimbUp = 0.1;
    double vyClimbDown = 0.1;
    double vyStartFall = 0.1;
    double vyFall = 0.1;
    double vyMaxFall = 0.1;
    double vyHammer = 0.1;
    double coverDisappear = 0.1;
    double coverAppear = 0.1;
    double coverFastAppear = 0.1;

    // A missing integer reads 3 and a missing decimal "0.1", as the file has always been
    // read.
    static HeroParams Read(const std::filesystem::path& heroIni);
};

enum class HeroAnim : int {
    Run,
    Stand_Ground,
    Stand_Ground2,
    Stand_Ladder,
    Stand_HBar,
    Fall,
    ClimbSide,
    ClimbUp,
    ClimbDown,
    Scramble,
    Dig_Ground,
    Dig_Ladder,
    Dig_HBar,
    Exit,
    Teleport,
    Death,
    DeathHammer,
    RIP,
    Appear,
    WithHammer,
    Count
};
inline constexpr int kHeroAnimCount = int(HeroAnim::Count);

// The key prefix in "Hero.ini" and the picture under "data\game\hero\".
const char* HeroAnimKey(HeroAnim anim);
const char* HeroAnimFile(HeroAnim anim);

// The hero's pictures and animation descriptions, loaded once with the play resources.
struct HeroGraphics {
    std::array<AnimationStrip, kHeroAnimCount> strips;
    std::array<Animation, kHeroAnimCount> animations{};

    int Load(TextureLoader& loader);
    void Release(TextureLoader& loader);
};

using HeroCommand = MoveCommand;

class Hero;

// Reads the player's input for the hero: called in every sub-step in which the hero can
// take a command, it calls Hero::Command and sets the use-item request.
class HeroController {
  public:
    virtual ~HeroController() = default;
    virtual void Step(Hero& hero) = 0;
    // Called in every update of a living hero, before the commands: the left mouse
    // button's press starts the steering and its release ends it, also while the hero
    // falls, so no release is missed.
    virtual void MouseButtons(Hero& /*hero*/) {}
};

// What the hero learns from the game session in each sub-step.
struct HeroSurroundings {
    int gemsRemaining = 0;
    int maxRow = 29;       // the playfield's lowest row (the hammer stops there)
    int worldIndex = 0;    // selects the dig sound
    bool onCover = false;  // standing in a cover's cell
};

class Hero {
  public:
    Hero(LevelGrid& grid, WorldSounds& sounds);

    void SetParams(const HeroParams& params) { params_ = params; }
    const HeroParams& Params() const { return params_; }
    // The animation descriptions; the hero keeps its own frame counters.
    void SetAnimations(const std::array<Animation, kHeroAnimCount>& animations);
    void SetController(HeroController* controller) { controller_ = controller; }

    void Place(double x, double feetY);
    void StartAt(int column, int row);
    void Update(const HeroSurroundings& around);
    void Command(HeroCommand c);
    // Phase 0: advance the animations by the logic step. Phase 1: draw with step 0 (the
    // renderer may be null in logic-only use).
    void Draw(int drawPhase, SpriteRenderer* renderer, const HeroGraphics* graphics, double screenX,
              double screenY);
    // The five read-out lines ("posx: %f" ...).
    std::array<std::string, 5> DebugReadout() const;

    // The mouse steering of one input step: the commands toward the cell under the
    // cursor (screen position plus the camera's integer target), then, while the right
    // button is held, a dig toward the cursor's side.
    void MouseSteer(int cursorX, int cursorY, int cameraX, int cameraY, bool rightHeld);

    // The teleport exit ends the vanishing: the animation then plays backwards.
    void EndTeleportVanish();
    // The hammer blow (the session checks the concrete below).
    void StartHammerBlow();
    // The animation the figure shows for its state.
    HeroAnim ChosenAnimation() const;
    Animation& Anim(HeroAnim a) { return anims_[size_t(a)]; }
    const Animation& Anim(HeroAnim a) const { return anims_[size_t(a)]; }
    bool AnimAtEnd(HeroAnim a) const;
    // The frame of the dig animation in use has passed "DigFrame".
    bool DigFramePassed() const;
    int BodyRow() const { return int((posy_ground - 20) / 40); }

    // State, named as the monsters name theirs.
    double posx = 0.0;
    double posy_ground = 0.0;
    double posy = 0.0;
    double previousX = 0.0;
    double previousY = 0.0;
    int height = 0;
    int column = 0;
    int row = 0;
    double vx = 0.0;
    double vy = 0.0;
    int floorY = 0;
    int ceilingY = 0;
    bool OnGround = false;
    bool OnLadder = false;
    bool OnHBar = false;
    bool bumpedHead = false;
    bool heldLeft = false;
    bool heldRight = false;
    bool heldUp = false;
    bool heldDown = false;
    bool facingLeft = false;
    bool inputLocked = false;
    bool appearing = false;
    double appearTimer = 0.0;
    bool appearSoundPlayed = false;
    bool teleporting = false;
    bool teleportPhase = false;
    bool digLeft = false;
    bool digRight = false;
    bool digPending = false;
    bool hammerBlow = false;
    bool exiting = false;
    bool dead = false;
    double scale = 1.0;
    bool heldByTrap = false;
    double trapTimer = 0.0;
    bool useItemRequested = false;
    double itemCooldown = 0.0;
    double coverAlpha = 255.0;
    double standTimer = 0.0;
    double nextStand2 = 0.0;
    bool playingStand2 = false;
    bool firstIdle = false;
    bool landingDust = false;
    Rect collideRect;
    bool DebugOverlay = false;
    int startColumn = 0;
    int startRow = 0;
    // Set by the teleport entrance the hero triggered (cleared at each new teleport).
    bool teleportTriggered = false;
    // Mouse pointer and steering (the input step keeps them).
    bool pointerVisible = false;
    bool steering = false;

  private:
    void UpdateCollideRect();
    void TeleportStep();
    void Physics(const HeroSurroundings& around);
    void LadderFlags();
    void CoverStep(const HeroSurroundings& around);
    void TryDig(bool left, const HeroSurroundings& around);
    double Dt() const { return grid_.Dt(); }
    double DrawNextStand2();

    LevelGrid& grid_;
    WorldSounds& sounds_;
    HeroController* controller_ = nullptr;
    HeroParams params_;
    std::array<Animation, kHeroAnimCount> anims_{};
    const HeroSurroundings* around_ = nullptr;  // during Update
    bool wasOnCover_ = false;
};

}  // namespace gemrake
