/*
 * Implements the player's figure: reading its tuning from the ini file, loading its pictures, and
 * moving it once per logic sub-step. Update sets the order of each step: the appearance, the
 * teleport, the controller's commands (which reach Command), the exit, the trap, digging, then
 * Physics and the cover fade. around_ points at that step's surroundings only while Update runs,
 * so Command falls back to defaults outside it. Draw phase 0 advances the animation frames that
 * Update reads back through AnimAtEnd and DigFramePassed, and phase 1 renders them. Cells are 40
 * pixels square, and column and row are recomputed from posx and posy_ground after every move.
 */
#include "world/hero.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/ini_file.h"

namespace gemrake {

namespace {

// Stop must receive the same path that Play was given, as the fall sound shows: the landing and
// teleport code stop kSoundFall by this constant.
constexpr const char* kSoundAppear = "data\\sounds\\game\\hero_appear.ogg";
constexpr const char* kSoundFall = "data\\sounds\\game\\hero_fall.ogg";
constexpr const char* kSoundLanding = "data\\sounds\\game\\hero_landing.ogg";
constexpr const char* kSoundExit = "data\\sounds\\game\\hero_exit.ogg";
constexpr const char* kSoundHammer = "data\\sounds\\game\\use_hammer.ogg";
constexpr const char* kSoundCoverIn = "data\\sounds\\game\\cover_in.ogg";
constexpr const char* kSoundCoverOut = "data\\sounds\\game\\cover_out.ogg";
// Indexed by HeroSurroundings::worldIndex in TryDig; only indices 0 to 2 play a sound.
constexpr const char* kDigSounds[3] = {
    "data\\sounds\\game\\hero_dig.ogg",
    "data\\sounds\\game\\hero_dig2.ogg",
    "data\\sounds\\game\\hero_dig3.ogg",
};

struct AnimName {
    const char* key;
    const char* file;
};
// Entries must follow the HeroAnim enum's order, because HeroAnimKey, HeroAnimFile and
// HeroGraphics::Load index this table by the enum value.
constexpr AnimName kAnimNames[kHeroAnimCount] = {
    {"Run", "run.dds"},
    {"Stand_Ground", "stand_ground.dds"},
    {"Stand_Ground2", "stand_ground2.dds"},
    {"Stand_Ladder", "stand_ladder.dds"},
    {"Stand_HBar", "stand_hbar.dds"},
    {"Fall", "fall.dds"},
    {"ClimbSide", "climbside.dds"},
    {"ClimbUp", "climbup.dds"},
    {"ClimbDown", "climbdown.dds"},
    {"Scramble", "scramble.dds"},
    {"Dig_Ground", "dig_ground.dds"},
    {"Dig_Ladder", "dig_ladder.dds"},
    {"Dig_HBar", "dig_hbar.dds"},
    {"Exit", "exit.dds"},
    {"Teleport", "teleport.dds"},
    {"Death", "death.dds"},
    {"DeathHammer", "death_hammer.dds"},
    {"RIP", "rip.dds"},
    {"Appear", "appear.dds"},
    {"WithHammer", "hammer.dds"},
};

// The "HERO" section of this file supplies the animation descriptions that Load reads, as well as
// HeroParams.
constexpr const char* kHeroIni = "Data\\Config\\Hero.ini";

// The conversion truncates toward zero, so -0.5 gives 0 and not -1; every pixel-to-cell conversion
// in this file goes through it.
int Trunc(double v) {
    return int(v);
}

// A key missing from the section yields the default text "0.1".
double ReadReal(const std::filesystem::path& file, const char* key) {
    return IniReadReal(file, "HERO", key, "0.1", 256);
}

// Only the plain Ladder code counts; no other cell code is treated as climbable.
bool IsLadderCode(uint16_t code) {
    return code == CellCode::Ladder;
}

}  // namespace

HeroParams HeroParams::Read(const std::filesystem::path& heroIni) {
    HeroParams p;
    p.digFrame = IniReadBoundedInt(heroIni, "HERO", "DigFrame", 3);
    p.height = IniReadBoundedInt(heroIni, "HERO", "Height", 3);
    p.collideWidth = IniReadBoundedInt(heroIni, "HERO", "CollideRect_Width", 3);
    p.collideHeight = IniReadBoundedInt(heroIni, "HERO", "CollideRect_Height", 3);
    p.timeStand2Start = ReadReal(heroIni, "time_stand2_start") * 85;
    p.stand2IntervalMin = ReadReal(heroIni, "time_stand2_interval_min") * 85;
    p.stand2IntervalMax = ReadReal(heroIni, "time_stand2_interval_max") * 85;
    p.vxRunGround = ReadReal(heroIni, "vx_run_ground");
    p.vyClimbUp = ReadReal(heroIni, "vy_climbup");
    p.vyClimbDown = ReadReal(heroIni, "vy_climbdown");
    p.vyStartFall = ReadReal(heroIni, "vy_startfall");
    p.vyFall = ReadReal(heroIni, "vy_fall");
    p.vyMaxFall = ReadReal(heroIni, "vy_maxfall");
    p.vyHammer = ReadReal(heroIni, "vy_hammer");
    p.coverDisappear = ReadReal(heroIni, "cover_disappear");
    p.coverAppear = ReadReal(heroIni, "cover_appear");
    p.coverFastAppear = ReadReal(heroIni, "cover_fast_appear");
    return p;
}

// anim must be below HeroAnim::Count, since the value indexes kAnimNames directly.
const char* HeroAnimKey(HeroAnim anim) {
    return kAnimNames[int(anim)].key;
}

const char* HeroAnimFile(HeroAnim anim) {
    return kAnimNames[int(anim)].file;
}

// Returns 0 only when every strip and description loads, else kGenericFailure; a failure does not
// stop the loop, so all the others are still tried.
int HeroGraphics::Load(TextureLoader& loader) {
    // Every failure is reported; the descriptions are still read, so a missing picture
    // leaves the hero invisible instead of frozen.
    int result = 0;
    for (int i = 0; i < kHeroAnimCount; ++i) {
        // For Run this builds "data\game\hero\run.dds".
        std::string path = std::string("data\\game\\hero\\") + kAnimNames[i].file;
        if (loader.LoadAnimationStrip(strips[size_t(i)], path) < 0) {
            result = kGenericFailure;
        }
        if (loader.LoadAnimation(animations[size_t(i)], "HERO", kAnimNames[i].key, kHeroIni) < 0) {
            result = kGenericFailure;
        }
    }
    return result;
}

// Only the strips are handed back to the loader; the animations are plain descriptions with
// nothing to release.
void HeroGraphics::Release(TextureLoader& loader) {
    for (AnimationStrip& s : strips) {
        loader.ReleaseAnimationStrip(s);
    }
}

// Grid and sounds are held by reference, so both must outlive the hero; the controller stays null
// until SetController, and Update then skips input.
Hero::Hero(LevelGrid& grid, WorldSounds& sounds) : grid_(grid), sounds_(sounds) {}

void Hero::SetAnimations(const std::array<Animation, kHeroAnimCount>& animations) {
    anims_ = animations;
}

// Centred on posx with collideWidth halved by integer division, it reaches from collideHeight
// above the feet to 2 pixels above them: posx 100, width 20, height 30 and feet 200 give {90, 170,
// 110, 198}.
void Hero::UpdateCollideRect() {
    int halfW = params_.collideWidth / 2;
    collideRect = {Trunc(posx - halfW), Trunc(posy_ground - params_.collideHeight),
                   Trunc(posx + halfW), Trunc(posy_ground - 2)};
}

// Uses the height member, so StartAt sets height before calling this. The -1 puts feet lying
// exactly on a cell boundary into the cell above: feetY 80 gives row 1, and OnGround then tests
// whether row 2 is solid.
void Hero::Place(double x, double feetY) {
    posx = x;
    posy_ground = feetY;
    posy = feetY - height;
    previousX = posx;
    previousY = posy;
    UpdateCollideRect();
    vx = 0;
    // Falling restarts from the configured start speed, and Physics adds gravity to it.
    vy = params_.vyStartFall;
    floorY = Trunc(feetY);
    ceilingY = Trunc(feetY) - height;
    column = Trunc(posx / 40);
    row = Trunc((posy_ground - 1) / 40);
    OnGround = LevelGrid::IsSolidCode(grid_.CellAt(column, row + 1), 1);
    bumpedHead = false;
    OnLadder = false;
    OnHBar = false;
    heldLeft = heldRight = heldUp = heldDown = false;
    facingLeft = false;
}

// Returns the gap until the next Stand_Ground2: min plus the random number modulo (max - min).
// With min 170, max 425 and r = 1000, range is 255 and the result is 170 + 235 = 405.
double Hero::DrawNextStand2() {
    int range = Trunc(params_.stand2IntervalMax - params_.stand2IntervalMin);
    int r = grid_.Context().random.Next();
    // A configuration without a range has no random part (a modulo by 0 is undefined).
    return params_.stand2IntervalMin + (range > 0 ? r % range : 0);
}

// Zeroes every frame counter, clears each state flag and timer, and puts the feet at the bottom
// centre of the start cell: column 3, row 5 gives x 140 and feet 240. The hero begins appearing
// with input locked.
void Hero::StartAt(int startCol, int startR) {
    std::array<Animation, kHeroAnimCount> fresh = anims_;
    for (Animation& a : fresh) {
        a.Frame = 0;
    }
    anims_ = fresh;
    OnGround = OnLadder = OnHBar = bumpedHead = false;
    heldLeft = heldRight = heldUp = heldDown = facingLeft = false;
    inputLocked = true;
    appearSoundPlayed = false;
    teleporting = teleportPhase = teleportTriggered = false;
    digLeft = digRight = digPending = hammerBlow = exiting = dead = false;
    heldByTrap = useItemRequested = landingDust = playingStand2 = false;
    steering = false;
    wasOnCover_ = false;
    // Must come before Place, which derives posy and ceilingY from height.
    height = params_.height;
    scale = 1.0;
    trapTimer = 120;
    // Update counts this down and Draw hides the figure while it is not negative.
    appearTimer = 45;
    itemCooldown = 0;
    coverAlpha = 255;
    standTimer = 0;
    appearing = true;
    firstIdle = true;
    nextStand2 = DrawNextStand2();
    pointerVisible = false;
    Place(startCol * 40 + 20, startR * 40 + 40);
    startColumn = startCol;
    startRow = startR;
}

// Uses exact equality with NumFrames, so a counter beyond that value does not count as the end.
bool Hero::AnimAtEnd(HeroAnim a) const {
    return anims_[size_t(a)].Frame == anims_[size_t(a)].NumFrames;
}

// All three dig animations are checked, which gives the right answer because Update zeroes all
// three whenever no dig flag is set, so only the dig in use can have advanced.
bool Hero::DigFramePassed() const {
    for (HeroAnim a : {HeroAnim::Dig_Ground, HeroAnim::Dig_Ladder, HeroAnim::Dig_HBar}) {
        if (anims_[size_t(a)].Frame > params_.digFrame) {
            return true;
        }
    }
    return false;
}

// Physics now runs only the hammer descent until it ends the blow and unlocks input.
void Hero::StartHammerBlow() {
    hammerBlow = true;
    inputLocked = true;
    anims_[size_t(HeroAnim::WithHammer)].Frame = 0;
}

// With teleportPhase cleared, Draw plays Teleport backwards from frame 15, and TeleportStep ends
// the teleport once the frame returns to 0.
void Hero::EndTeleportVanish() {
    teleportPhase = false;
    anims_[size_t(HeroAnim::Teleport)].Frame = 15;
}

// A dead hero only shrinks, by 0.05 per tick down to 0, and that happens even before the dt check;
// a zero or negative dt otherwise skips the whole step.
void Hero::Update(const HeroSurroundings& around) {
    const double dt = Dt();
    if (dead) {
        scale = std::max(0.0, scale - 0.05 * dt);
        return;
    }
    if (dt <= 0) {
        return;
    }
    around_ = &around;
    // 1.
    column = Trunc(posx / 40);
    // Here the row is taken at body height, 20 pixels above the feet, for the teleport test; step
    // 4 switches back to the feet row.
    row = Trunc((posy_ground - 20) / 40);
    // 2. Appearing.
    if (appearing && AnimAtEnd(HeroAnim::Appear)) {
        appearing = false;
        inputLocked = false;
    }
    if (appearing) {
        appearTimer -= dt;
        // Clamping to -1 keeps the timer negative, so Draw's test stays true from then on.
        if (appearTimer < 0) {
            appearTimer = -1;
        }
        if (!appearSoundPlayed) {
            sounds_.Play(kSoundAppear);
            appearSoundPlayed = true;
        }
        inputLocked = true;
    }
    // 3.
    TeleportStep();
    // 4.
    row = Trunc((posy_ground - 1) / 40);
    if (controller_) {
        // Called every step, even while falling or locked, so a button release is not missed.
        controller_->MouseButtons(*this);
    }
    // 5. The commands of this step.
    vx = 0;
    heldLeft = heldRight = heldUp = heldDown = false;
    if (!teleporting && OnGround && !inputLocked && controller_) {
        controller_->Step(*this);
    }
    // 6. Exit.
    int bodyRow = BodyRow();
    // The exit cell is tested at the head's row and at the body row; leaving also needs every gem
    // collected and ground under the feet.
    bool atExit = grid_.CellAt(column, Trunc(posy / 40)) == CellCode::ExitHidden ||
                  grid_.CellAt(column, bodyRow) == CellCode::ExitHidden;
    if (around.gemsRemaining == 0 && OnGround && atExit) {
        // exiting is still false on the first exit step only, so the sound plays once.
        if (!exiting) {
            sounds_.Play(kSoundExit);
        }
        inputLocked = true;
        grid_.SnapToCentre(posx, 5.0);
        grid_.PushToEdge(posy_ground, 7.0);
        // posy is recomputed after the feet are adjusted so that the head stays height pixels
        // above them.
        posy = posy_ground - height;
        exiting = true;
    }
    // 7. Trap.
    if (heldByTrap) {
        trapTimer = std::max(0.0, trapTimer - dt);
        inputLocked = true;
    }
    // 8. Digging.
    if ((digLeft || digRight) && !exiting) {
        inputLocked = true;
        grid_.SnapToCentre(posx, 7.0);
        grid_.PushToEdge(posy_ground, 7.0);
        posy = posy_ground - height;
        if (AnimAtEnd(HeroAnim::Dig_Ground) || AnimAtEnd(HeroAnim::Dig_Ladder) ||
            AnimAtEnd(HeroAnim::Dig_HBar)) {
            digLeft = digRight = false;
            inputLocked = false;
        }
    }
    // Zeroing the frames makes the next dig start at frame 0 and keeps DigFramePassed false
    // between digs.
    if (!digLeft && !digRight) {
        for (HeroAnim a : {HeroAnim::Dig_Ground, HeroAnim::Dig_Ladder, HeroAnim::Dig_HBar}) {
            anims_[size_t(a)].Frame = 0;
        }
    }
    // 9.
    if (inputLocked) {
        // Any lock cancels mouse steering, which the left button must start again.
        steering = false;
    }
    // 10.
    if (!teleporting && !appearing) {
        // No gravity or movement applies while teleporting or appearing, but the cover fade still
        // runs.
        Physics(around);
    }
    CoverStep(around);
    // 11.
    UpdateCollideRect();
    // Command calls made after Update see default surroundings from here on.
    around_ = nullptr;
}

// Works in three phases. First, a hero in a teleport entrance cell within 10 pixels horizontally
// and 14 vertically of its centre starts vanishing. Next, once that animation ends, it moves to
// the first cell in row-major order whose code is 15 above the entrance's. Last, after
// EndTeleportVanish, the teleport ends when the reversed animation reaches frame 0.
void Hero::TeleportStep() {
    uint16_t code = grid_.CellAt(column, row);
    if (!teleporting) {
        if (IsTeleportIn(code) && std::abs(column * 40 + 20 - posx) < 10 &&
            std::abs(row * 40 + 20 - posy) < 14) {
            teleporting = true;
            teleportPhase = true;
            teleportTriggered = false;
            anims_[size_t(HeroAnim::Teleport)].Frame = 0;
            // The hero is centred on the entrance, any dig is cancelled and a fall sound is
            // silenced.
            Place(column * 40 + 20, row * 40 + 40);
            digLeft = digRight = false;
            inputLocked = false;
            sounds_.Stop(kSoundFall);
        }
        return;
    }
    if (teleportPhase) {
        if (!AnimAtEnd(HeroAnim::Teleport)) {
            return;
        }
        // teleportPhase is cleared only by EndTeleportVanish, so the search may run in several
        // steps before the reappearance starts.
        int wanted = grid_.CellAt(column, row) + 15;
        for (int r = 0; r < kLevelRows; ++r) {
            for (int c = 0; c < kLevelColumns; ++c) {
                if (grid_.CellAt(c, r) == wanted) {
                    Place(c * 40 + 20, r * 40 + 40);
                    column = c;
                    row = r;
                    return;
                }
            }
        }
        return;
    }
    if (anims_[size_t(HeroAnim::Teleport)].Frame == 0) {
        teleporting = false;
    }
}

// Sets the ladder and hand-bar flags from the cell at the feet row. Entering a ladder cell also
// counts as being on ground. On leaving the ladder the feet are floored and, if their row is
// solid, set on top of it.
void Hero::LadderFlags() {
    uint16_t code = grid_.CellAt(column, row);
    if (IsLadderCode(code)) {
        OnLadder = true;
        OnGround = true;
    }
    OnHBar = code == CellCode::HandBar;
    if (OnLadder && !IsLadderCode(code)) {
        OnLadder = false;
        posy_ground = std::floor(posy_ground);
        int feetRow = Trunc((posy_ground - 1) / 40);
        if (LevelGrid::IsSolidCode(grid_.CellAt(column, feetRow), 0)) {
            posy_ground = feetRow * 40;
        }
    } else if (IsLadderCode(code) && LevelGrid::IsSolidCode(grid_.CellAt(column, row + 1), 0) &&
               posy_ground == (row + 1) * 40) {
        OnLadder = false;  // standing at the foot of the ladder
    }
    if (OnLadder) {
        // Keeping vy at the start speed stops gravity from building up while climbing.
        vy = params_.vyStartFall;
    }
    posy = posy_ground - height;
}

void Hero::Physics(const HeroSurroundings& around) {
    const double dt = Dt();
    // The hammer path moves the feet down by vyHammer*dt and takes the row from the feet without
    // the -1, so it reads the cell being entered. It continues through concrete kinds above maxRow
    // and sets digPending in plain Concrete. Otherwise it stops on top of any non-empty cell and
    // unlocks input.
    if (hammerBlow) {
        grid_.SnapToCentre(posx, 3.0);
        posy_ground += params_.vyHammer * dt;
        posy = posy_ground - height;
        column = Trunc(posx / 40);
        row = Trunc(posy_ground / 40);
        uint16_t code = grid_.CellAt(column, row);
        bool concrete = code == CellCode::Concrete || code == CellCode::ConcreteRuin ||
                        code == CellCode::ConcreteBreaking;
        if (row >= around.maxRow || !concrete) {
            if (code != CellCode::Empty) {
                posy_ground = row * 40;
                posy = posy_ground - height;
            }
            sounds_.Stop(kSoundHammer);
            hammerBlow = false;
            inputLocked = false;
        } else if (code == CellCode::Concrete) {
            digPending = true;
        }
        return;
    }
    column = Trunc(posx / 40);
    row = Trunc((posy_ground - 1) / 40);
    // 2.
    LadderFlags();
    // 3.
    bool wallRight = grid_.MoveRight(posx, posy_ground, vx, 1600);
    bool wallLeft = grid_.MoveLeft(posx, posy_ground, vx, 0);
    if (wallRight || wallLeft) {
        heldLeft = heldRight = false;
    }
    column = Trunc(posx / 40);
    // The column may have changed with the move, so the flags are taken again.
    LadderFlags();
    // 4. Gravity.
    if (vy < params_.vyMaxFall) {
        // Example: vy 2, vyFall 0.5, dt 1 and a maximum of 8 give 2.5; the cap stops the increase
        // at 8.
        vy = std::min(params_.vyMaxFall, vy + params_.vyFall * dt);
    }
    // 5.
    if (vy < 0) {
        // Rising moves the head, and the feet are then derived from it; a true result records the
        // bump against the ceiling.
        if (grid_.RiseTo(ceilingY, column, posy, vy, 1200)) {
            bumpedHead = true;
        } else {
            grid_.SnapToCentre(posx, 3.0);
        }
        posy_ground = posy + height;
        OnGround = false;
    }
    // 6.
    if (vy > 0 && !OnLadder) {
        bool wasOnGround = OnGround;
        // A true result is taken as a landing at floorY; wasOnGround tells a real fall apart from
        // the landing that a standing hero makes in every step.
        if (grid_.FallTo(floorY, posx, posy_ground, vy, 1200)) {
            // Standing still lands in every step; only a real fall ends with a landing.
            if (!wasOnGround) {
                sounds_.Stop(kSoundFall);
                if (!OnHBar) {
                    sounds_.Play(kSoundLanding);
                    uint16_t below = grid_.CellAt(column, floorY / 40);
                    // Landing in an open or closing hole raises no dust.
                    if (below != CellCode::HoleOpen && below != CellCode::HoleClosing) {
                        landingDust = true;
                    }
                }
            }
            OnGround = true;
            bumpedHead = false;
            vy = params_.vyStartFall;
        } else {
            if (wasOnGround) {
                sounds_.Play(kSoundFall);
            }
            OnGround = false;
            grid_.SnapToCentre(posx, 3.0);
        }
        // The feet are pulled back onto the floor if they overshot it.
        if (OnGround && floorY < posy_ground) {
            posy_ground = floorY;
        }
        posy = posy_ground - height;
    }
    // 7.
    column = Trunc(posx / 40);
    row = Trunc((posy_ground - 1) / 40);
}

// On a cover and standing still, the alpha falls by coverDisappear per tick to 0, with the
// in-sound when the fade starts from full. Moving there fades back at coverAppear, and leaving the
// cover fades up at coverFastAppear, with the out-sound on the step it reaches 255. Example: 255
// with a rate of 10 and dt 1 gives 245.
void Hero::CoverStep(const HeroSurroundings& around) {
    const double dt = Dt();
    bool moving = heldLeft || heldRight;
    if (around.onCover) {
        if (!moving) {
            if (coverAlpha >= 255) {
                sounds_.Play(kSoundCoverIn);
            }
            coverAlpha = std::max(0.0, coverAlpha - params_.coverDisappear * dt);
        } else {
            coverAlpha = std::min(255.0, coverAlpha + params_.coverAppear * dt);
        }
    } else if (coverAlpha < 255) {
        coverAlpha = std::min(255.0, coverAlpha + params_.coverFastAppear * dt);
        if (coverAlpha >= 255) {
            sounds_.Play(kSoundCoverOut);
        }
    }
    wasOnCover_ = around.onCover;
}

// Refused while digging the other way or on a cover. The dig flag, and so the dig animation, is
// set before the checks, but a hole is requested only if the side cell at body height is free and
// the cell below it is brick with no monster or stone there.
void Hero::TryDig(bool left, const HeroSurroundings& around) {
    if ((left ? digRight : digLeft) || around.onCover) {
        return;
    }
    (left ? digLeft : digRight) = true;
    int side = left ? column - 1 : column + 1;
    int bodyRow = BodyRow();
    uint16_t sideCode = grid_.CellAt(side, bodyRow);
    uint16_t target = grid_.CellAt(side, bodyRow + 1);
    bool sideFree = !LevelGrid::IsSolidCode(sideCode, 1) && sideCode != CellCode::HandBar &&
                    sideCode != CellCode::HoleClosing;
    bool brick = target == CellCode::Brick || target == CellCode::Brick2;
    bool nobody = grid_.MonsterAt(side, row) != kOccupied && grid_.StoneAt(side, row) != kOccupied;
    if (sideFree && brick && nobody) {
        digPending = true;
        facingLeft = left;
        heldLeft = heldRight = heldUp = heldDown = false;
        int world = around.worldIndex;
        if (world >= 0 && world < 3) {
            sounds_.Play(kDigSounds[world]);
        }
    }
}

// Every command ends idling: the Stand_Ground2 timer restarts and firstIdle is cleared.
void Hero::Command(HeroCommand c) {
    const double dt = Dt();
    firstIdle = false;
    standTimer = 0;
    playingStand2 = false;
    static const HeroSurroundings kNowhere;
    const HeroSurroundings& around = around_ ? *around_ : kNowhere;
    switch (c) {
        case HeroCommand::Left:
        case HeroCommand::Right: {
            bool left = c == HeroCommand::Left;
            facingLeft = left;
            (left ? heldLeft : heldRight) = true;
            // Only the speed is set here; Physics performs the move and the wall checks.
            vx = left ? -params_.vxRunGround : params_.vxRunGround;
            break;
        }
        // Climbing works only in a ladder cell, and the feet rise by vyClimbUp*dt unless the cell
        // above is solid.
        case HeroCommand::Up:
            heldUp = true;
            if (IsLadderCode(grid_.CellAt(column, row))) {
                OnLadder = true;
                if (!LevelGrid::IsSolidCode(grid_.CellAt(column, row - 1), 0)) {
                    posy_ground -= params_.vyClimbUp * dt;
                    grid_.SnapToCentre(posx, 3.0);
                }
            }
            break;
        case HeroCommand::Down:
            heldDown = true;
            // With the feet at the bottom of their row over a ladder, one extra pixel puts them
            // into the ladder's row.
            if (!OnLadder && IsLadderCode(grid_.CellAt(column, row + 1)) &&
                posy_ground >= row * 40 + 40) {
                OnLadder = true;
                posy_ground += 1;
            }
            if (OnLadder && IsLadderCode(grid_.CellAt(column, row))) {
                posy_ground += params_.vyClimbDown * dt;
                grid_.SnapToCentre(posx, 3.0);
            }
            // Letting go of a hand bar over a non-solid cell nudges the feet one pixel down, so
            // the next row check sees the hero below the bar.
            if (OnHBar && !LevelGrid::IsSolidCode(grid_.CellAt(column, row + 1), 0)) {
                OnHBar = false;
                posy_ground += 1;
            }
            break;
        case HeroCommand::DigLeft:
            TryDig(true, around);
            break;
        case HeroCommand::DigRight:
            TryDig(false, around);
            break;
    }
    // Position and cell indices are brought back in line after any vertical change.
    posy = posy_ground - height;
    column = Trunc(posx / 40);
    row = Trunc((posy_ground - 1) / 40);
}

// b and g are the hero's column and body row; c and d are the cursor's cell in world coordinates.
// Example: hero at (5,10) and cursor at (8,12) off a ladder; down needs a ladder below and 3 < 2,
// so the command is Right.
void Hero::MouseSteer(int cursorX, int cursorY, int cameraX, int cameraY, bool rightHeld) {
    auto blocked = [this](int c, int r) { return LevelGrid::IsSolidCode(grid_.CellAt(c, r), 0); };
    const int b = Trunc(posx / 40);
    const int g = BodyRow();
    const int c = (cursorX + cameraX) / 40;
    const int d = (cursorY + cameraY) / 40;
    const bool onLadder = grid_.CellAt(b, Trunc((posy_ground - 1) / 40)) == CellCode::Ladder;
    if (steering) {
        if (b < c) {
            if (onLadder) {
                if (d >= g || blocked(b, g - 1)) {
                    bool right =
                        d <= g || blocked(b, g + 1) || (d - g < c - b && !blocked(b + 1, g));
                    Command(right ? HeroCommand::Right : HeroCommand::Down);
                } else {
                    bool up = g - d >= c - b || blocked(b + 1, g);
                    Command(up ? HeroCommand::Up : HeroCommand::Right);
                }
            } else {
                bool down = grid_.CellAt(b, g + 1) == CellCode::Ladder && d > g && c - b < d - g;
                Command(down ? HeroCommand::Down : HeroCommand::Right);
            }
        } else if (c < b) {
            if (onLadder) {
                if (d >= g || blocked(b, g - 1)) {
                    bool left =
                        d <= g || blocked(b, g + 1) || !(d - g >= b - c || blocked(b - 1, g));
                    Command(left ? HeroCommand::Left : HeroCommand::Down);
                } else {
                    bool up = g - d >= b - c || blocked(b - 1, g);
                    Command(up ? HeroCommand::Up : HeroCommand::Left);
                }
            } else {
                Command(HeroCommand::Left);
            }
        } else {
            // Same column: first back to the column's middle, then up or down.
            if (std::abs(Trunc(posx) - (b * 40 + 20)) > 5 &&
                grid_.CellAt(b, g) != CellCode::Ladder &&
                grid_.CellAt(b, g - 1) != CellCode::Ladder) {
                if (posx < b * 40 + 15) {
                    Command(HeroCommand::Right);
                } else if (posx > b * 40 + 25) {
                    Command(HeroCommand::Left);
                }
            }
            if (d < g) {
                Command(HeroCommand::Up);
            } else if (d > g) {
                Command(HeroCommand::Down);
            } else if (g * 40 + 20 > posy) {
                Command(HeroCommand::Down);
            } else if (g * 40 + 20 < posy) {
                Command(HeroCommand::Up);
            }
        }
    }
    // The dig works with or without steering, toward the side of the cursor relative to posx.
    if (rightHeld) {
        Command(cursorX + cameraX < posx ? HeroCommand::DigLeft : HeroCommand::DigRight);
    }
}

// Priority runs: hammer, appearance, teleport, falling, exit, then ladder, hand bar and ground
// states, each choosing digging before movement.
HeroAnim Hero::ChosenAnimation() const {
    if (hammerBlow) {
        return HeroAnim::WithHammer;
    }
    if (appearing) {
        return HeroAnim::Appear;
    }
    if (teleporting) {
        return HeroAnim::Teleport;
    }
    if (!OnGround) {
        return HeroAnim::Fall;
    }
    if (exiting) {
        return HeroAnim::Exit;
    }
    bool digging = digLeft || digRight;
    bool sideways = heldLeft || heldRight;
    if (OnLadder) {
        if (digging) {
            return HeroAnim::Dig_Ladder;
        }
        if (heldUp) {
            return HeroAnim::ClimbUp;
        }
        if (heldDown) {
            return HeroAnim::ClimbDown;
        }
        return sideways ? HeroAnim::ClimbSide : HeroAnim::Stand_Ladder;
    }
    if (OnHBar) {
        if (digging) {
            return HeroAnim::Dig_HBar;
        }
        return sideways ? HeroAnim::Scramble : HeroAnim::Stand_HBar;
    }
    if (digging) {
        return HeroAnim::Dig_Ground;
    }
    if (sideways) {
        return HeroAnim::Run;
    }
    return playingStand2 ? HeroAnim::Stand_Ground2 : HeroAnim::Stand_Ground;
}

void Hero::Draw(int drawPhase, SpriteRenderer* renderer, const HeroGraphics* graphics,
                double screenX, double screenY) {
    if (appearing && appearTimer >= 0) {
        return;  // the session's sparkles show the spot
    }
    HeroAnim chosen = ChosenAnimation();
    bool looping = true;
    bool forward = true;
    // One-shot animations do not loop; Teleport runs forward while vanishing and backward after
    // EndTeleportVanish.
    switch (chosen) {
        case HeroAnim::Appear:
        case HeroAnim::Exit:
        case HeroAnim::Dig_Ground:
        case HeroAnim::Dig_Ladder:
        case HeroAnim::Dig_HBar:
        case HeroAnim::Stand_Ground2:
            looping = false;
            break;
        case HeroAnim::Teleport:
            looping = false;
            forward = teleportPhase;
            break;
        default:
            break;
    }
    Animation& anim = anims_[size_t(chosen)];
    if (drawPhase == 0) {
        double dt = Dt();
        // Frames advance by dt times the animation's own speed.
        AdvanceFrame(anim, dt * anim.AnimSpeed, looping, forward);
        if (hammerBlow) {
            inputLocked = true;
        }
        // The idle animations: a second standing animation now and then.
        if (chosen == HeroAnim::Stand_Ground) {
            standTimer += dt;
            double due = firstIdle ? params_.timeStand2Start : nextStand2;
            if (standTimer >= due) {
                playingStand2 = true;
                anims_[size_t(HeroAnim::Stand_Ground2)].Frame = 0;
            }
        } else if (chosen == HeroAnim::Stand_Ground2 && AnimAtEnd(HeroAnim::Stand_Ground2)) {
            playingStand2 = false;
            standTimer = 0;
            nextStand2 = DrawNextStand2();
        }
        return;
    }
    if (!renderer || !graphics) {
        return;
    }
    AnimationDrawParams p;
    // The figure stands with its frame's bottom centre on the feet.
    p.x = double(Trunc(screenX)) - anim.FrameWidth / 2;
    p.y = double(Trunc(screenY)) + height - anim.FrameHeight;
    p.step = 0;
    p.looping = looping;
    p.forward = forward;
    p.mirror = facingLeft;
    // The cover fade becomes the tint's alpha, clamped to 0..255, on white.
    p.colour = Argb::FromBytes(uint8_t(std::clamp(Trunc(coverAlpha), 0, 255)), 255, 255, 255);
    // Scale is passed only when it differs from 1, as during the death shrink.
    if (scale != 1.0) {
        p.scale = Vec2f{float(scale), float(scale)};
    }
    renderer->DrawAnimation(graphics->strips[size_t(chosen)], anim, p);
}

// Each line goes into a 64-byte buffer, and snprintf cuts longer text short.
std::array<std::string, 5> Hero::DebugReadout() const {
    char buf[5][64];
    std::snprintf(buf[0], sizeof buf[0], "posx: %f", posx);
    std::snprintf(buf[1], sizeof buf[1], "posy_ground: %f", posy_ground);
    std::snprintf(buf[2], sizeof buf[2], "OnLadder: %d", int(OnLadder));
    std::snprintf(buf[3], sizeof buf[3], "OnHBar: %d", int(OnHBar));
    std::snprintf(buf[4], sizeof buf[4], "OnGround: %d", int(OnGround));
    return {buf[0], buf[1], buf[2], buf[3], buf[4]};
}

}  // namespace gemrake
