#pragma once
// Effect particles: animated sprites with their own motion, scale, rotation and fade,
// held in effect lists. The particle system creates them, moves them by one logic
// sub-step, removes the finished ones and draws a list through the sprite renderer.
//
// Positions are world pixels (the particle's centre); drawing subtracts the camera
// offset. Times and speeds are in game ticks.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/types.h"
#include "resources/texture_loader.h"

namespace gemrake {

class SpriteRenderer;

inline constexpr int kParticleCustomValues = 20;

struct Particle {
    double x = 0.0;  // centre
    double y = 0.0;
    double startX = 0.0;  // where it was spawned
    double startY = 0.0;
    double vx = 0.0;  // pixels per tick
    double vy = 0.0;
    double ay = 0.0;     // gravity, used by the effect behaviours
    double maxVy = 0.0;  // fastest fall the effect behaviours allow
    double dragX = 0.0;  // horizontal slowing per tick, used by the effect behaviours
    double scale = 1.0;
    double scaleSpeed = 0.0;   // per tick
    double scaleTarget = 1.0;  // growth or shrink stops here
    int scaleDir = 1;          // 1 grow, -1 shrink
    double angle = 0.0;        // radians
    double angularSpeed = 0.0;
    double alpha = 255.0;  // 0..255
    double alphaSpeed = 0.0;
    int alphaDir = -1;           // 1 fade in, -1 fade out
    Argb colour = kOpaqueWhite;  // its alpha byte is replaced by `alpha` when drawn
    int mirror = 0;
    int loop = 0;  // 0: the particle may end with its animation
    std::array<double, kParticleCustomValues> custom{};  // timers, phases... per effect
    Animation animation;                                 // the particle's own frame counter
};

// The optional blocks of a spawn; a default-constructed block is the "absent" value.
struct ParticleVelocity {
    double vx = 0.0;
    double vy = 0.0;
    double ay = 0.0;
    double maxVy = 0.0;
    double dragX = 0.0;
};
struct ParticleScale {
    double scale = 1.0;
    double speed = 0.0;
    double target = 1.0;
    int dir = 1;
};
struct ParticleRotation {
    double angle = 0.0;
    double angularSpeed = 0.0;
};
struct ParticleAlpha {
    double alpha = 255.0;
    double speed = 0.0;
    int dir = -1;
};

struct ParticleSpawn {
    ParticleVelocity velocity;
    ParticleScale scale;
    ParticleRotation rotation;
    ParticleAlpha alpha;
    int loop = 0;
    int mirror = 0;
    Argb colour = kOpaqueWhite;
    std::array<double, kParticleCustomValues> custom{};
};

// What Integrate advances.
enum IntegrateFlags : unsigned {
    kIntegrateNone = 0,
    kIntegrateMove = 1,
    kIntegrateScale = 2,
    kIntegrateRotate = 4,
    kIntegrateFade = 8,
    kIntegrateAll = 15,
};

enum class PruneRule : int {
    AnimationOver = 0,  // the frame counter stands exactly on the last frame, not looping
    ScaleReached = 1,   // the scale has reached its target
    FadeFinished = 2,   // the alpha has reached 255 (fading in) or 0 (fading out)
};

// An effect list: particles in spawn order. Its storage is reserved up front, so spawning
// and removing in play does not allocate unless a list outgrows its reserve.
using ParticleList = std::vector<Particle>;

class ParticleSystem {
  public:
    // Draws with this renderer; it must outlive the system.
    explicit ParticleSystem(SpriteRenderer& renderer) : renderer_(renderer) {}

    // Appends a particle at (x, y) with its own copy of the animation record.
    static Particle& Spawn(ParticleList& list, const Animation& animation, double x, double y,
                           const ParticleSpawn& spawn = {});

    // Advances every particle by `step` ticks in what the flags select.
    static void Integrate(ParticleList& list, double step, unsigned flags);

    // Removes the particles the rule marks as finished; the others keep their order.
    static void Prune(ParticleList& list, PruneRule rule);

    // Draws every particle's current frame (when `draw`) and advances its frame counter by
    // `step`. The position is shifted by the integer parts of the offsets; an offset of
    // kNoOffset (in either) leaves the positions as they are.
    static constexpr double kNoOffset = -10000000.0;
    void DrawList(ParticleList& list, const AnimationStrip& strip, double step, bool draw,
                  bool linearFiltering, double offsetX, double offsetY);

    SpriteRenderer& Renderer() { return renderer_; }

  private:
    SpriteRenderer& renderer_;
};

}  // namespace gemrake
