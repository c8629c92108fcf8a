#pragma once
// The level's hint points: cells of the pickup layer that show a tutorial panel when the
// hero steps on them. Only one point is active at a time; reaching every target cell of
// its hint completes it, and the point with the next larger hint number takes over in
// the following frame. The level view keeps the list, advances it once per frame and
// draws the visible points among the blocks.

#include <filesystem>
#include <vector>

#include "platform/random.h"
#include "render/sprite_renderer.h"
#include "world/level_grid.h"

namespace gemrake {

struct HintPoint {
    int hintNumber = 0;  // 0..59: section "HINT_" hintNumber + 1
    int column = 0;
    int row = 0;
    bool visible = false;    // drawn; an invisible point triggers all the same
    bool active = false;     // only the active point can be triggered
    bool triggered = false;  // the hero stands in its cell while it is active
    double pointAlpha = 0.0;
    Animation animation{};  // the point's own copy, started on a random frame
};

// Told when the hero has reached the last target cell of a hint.
class HintCompletion {
  public:
    virtual ~HintCompletion() = default;
    virtual void HintCompleted(int hintNumber) = 0;
};

class HintPoints {
  public:
    static constexpr const char* kHintsIni = "Data\\Config\\Hints.ini";

    HintPoints() { points.reserve(64); }

    // "speed_appear_point" and "speed_disappear_point" of section "Speeds" (alpha per
    // tick; empty reads 0, so the points never fade in).
    void ReadSpeeds(const std::filesystem::path& hintsIni);
    // Forgets the points of the last level.
    void Reset();
    // The hint points of the grid's pickup layer in reading order; "visible" comes from
    // each hint's section of `hintsIni`. The one with the smallest hint number (the first
    // of equal ones) is the only active point. Every point starts its own copy of
    // `pointAnimation` on a random frame.
    void SetUp(const LevelGrid& grid, const std::filesystem::path& hintsIni,
               const Animation& pointAnimation, Random& random);
    // Once per frame with the hero's position and the frame step: passes the chain on
    // after a completion, marks the triggered point, fades the points and consumes the
    // target entries in the hero's cell (in the grid's copy of the target table).
    // Answers the hint completed in this frame, or -1.
    int Update(LevelGrid& grid, double heroX, double heroY, double step);
    // The visible points centred on their cells, white with their alpha; `step` advances
    // their animations.
    void Draw(SpriteRenderer& renderer, const AnimationStrip& strip, double viewX, double viewY,
              double step);

    std::vector<HintPoint> points;
    int currentPoint = -1;
    bool advancePending = false;
    double speedAppear = 0.0;
    double speedDisappear = 0.0;

  private:
    void AdvanceChain();
};

}  // namespace gemrake
