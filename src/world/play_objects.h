#pragma once
// The level objects the game session keeps beside the hero: gems, exits, the two halves
// of a hero killed by contact, and the grave dropped on a hero crushed in a hole.

#include <array>
#include <filesystem>

#include "platform/types.h"
#include "world/level_grid.h"
#include "world/world_services.h"

namespace gemrake {

// The effects the world triggers. The effects object draws them; without one they are
// simply not shown.
class WorldEffects {
  public:
    virtual ~WorldEffects() = default;
    // The effect pictures: the common set with the game's own pictures, the foam with
    // each world's; negative when one failed to load (its message has been shown).
    virtual int LoadCommon() { return 0; }
    virtual int LoadWorld(int /*world*/) { return 0; }
    virtual void ReleaseWorld() {}
    // Empties the lists and releases every effect picture.
    virtual void Release() {}
    // A hole's edge: dust while it opens or closes, debris pieces (edge foam).
    virtual void HoleDust(int /*column*/, int /*row*/, int /*depth*/, int /*side*/) {}
    virtual void HoleDebris(int /*column*/, int /*row*/, int /*size*/, int /*kind*/) {}
    virtual void LadderSparkle(double /*x*/, double /*y*/) {}
    virtual void HeroWave(double /*x*/, double /*y*/) {}
    virtual void LandingDust(double /*x*/, double /*y*/) {}
    virtual void GemStar(double /*x*/, double /*y*/) {}
    // The sparkle of a gem still inside a brick (and of a gem a monster carries).
    virtual void MonsterStar(double /*x*/, double /*y*/) {}
    virtual void ExitWave(double /*x*/, double /*y*/) {}
    // The ring at a teleport that is used.
    virtual void TeleportWave(double /*x*/, double /*y*/) {}
    // An exploding bomb: its flash, both light waves and the splinters.
    virtual void BombExplosion(double /*x*/, double /*y*/) {}
    // Once per sub-step, after the level's objects: the particles advance.
    virtual void Step() {}
    // Layer 2 of the session's drawing.
    virtual void Draw() {}
    // The level set-up empties every effect list.
    virtual void Clear() {}
};

// Gem pictures of the current world and the gems' contact size.
struct GemGraphics {
    std::array<AnimationStrip, 6> strips;
    std::array<Animation, 6> animations{};
    int collideWidth = 3;
    int collideHeight = 3;
    double starsDelay = 0.0;

    int Load(TextureLoader& loader, int world);
    void Release(TextureLoader& loader);
};

struct Gem {
    static Gem Create(int column, int row, int code, int index, const GemGraphics& graphics,
                      Random& random);
    // The gem's score when the hero takes it.
    int Score() const { return 100 + (code - CellCode::Gem1) * 30; }
    void Update(double dt, const GemGraphics& graphics);

    double posx = 0.0;
    double posy = 0.0;
    int column = 0;
    int row = 0;
    int code = CellCode::Gem1;
    int index = 0;
    int startColumn = 0;
    int startRow = 0;
    double starTimer = 0.0;
    double alpha = 1.0;
    bool finished = false;
    Rect collideRect;
    Animation animation{};
};

// Exit pictures, and the picture height of each world.
struct ExitGraphics {
    enum Anim { Appear, Stand, Closed, Open, Glow, Count };
    std::array<AnimationStrip, Count> strips;
    std::array<Animation, Count> animations{};
    std::array<int, 3> heights{3, 3, 3};

    int Load(TextureLoader& loader, int world);
    void Release(TextureLoader& loader);
};

struct Exit {
    static Exit Create(int column, int row, int code, const ExitGraphics& graphics, Random& random);
    // One sub-step. A hidden exit exists for movement only once no gem remains.
    void Update(double dt, int gemsRemaining, LevelGrid& grid);
    void Draw(int drawPhase, double dt, int gemsRemaining, SpriteRenderer* renderer,
              const ExitGraphics& graphics, double viewX, double viewY, int height);

    int code = CellCode::ExitHidden;
    int column = 0;
    int row = 0;
    double posx = 0.0;
    double posy = 0.0;
    bool open = false;
    bool unlocked = false;
    int shown = 0;  // 1 when it has just appeared, 2 once its wave was emitted
    double glow = 0.0;
    std::array<Animation, ExitGraphics::Count> anims{};
};

// "vy_fall" and "vy_maxfall" of a falling figure's section.
struct FallConstants {
    double fallAccel = 0.1;
    double maxFall = 0.1;
    static FallConstants Read(const std::filesystem::path& ini, const char* section);
};

// One flying half of a hero killed by contact: index 0 shows the hero's Death
// animation, index 1 its DeathHammer animation.
struct HeroDeathPiece {
    void Update(double dt);

    int index = 0;
    double x = 0.0;
    double y = 0.0;
    double vx = 0.0;
    double vy = 0.0;
    double brake = 0.0;
    FallConstants fall;
    Animation animation{};
};

// Dropped onto a hero crushed in a closing hole; holds the level for a moment after it
// has landed and its animation has played.
struct GraveMarker {
    static GraveMarker Create(int column, int row, const FallConstants& fall, const Animation& rip);
    // True on the first landing (the caller shakes the camera).
    bool Update(double dt);

    double x = 0.0;
    double y = 0.0;
    int landY = 0;
    double vy = 2.0;
    FallConstants fall;
    double alpha = 0.0;
    bool landed = false;
    double holdTimer = 50.0;
    bool finished = false;
    Animation animation{};
};

}  // namespace gemrake
