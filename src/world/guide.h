#pragma once
// The guide: an arrow on the border of the play area pointing to the nearest gem (once
// every gem is taken, to the nearest key, else to the nearest exit) while that target is
// off screen, with the target's own picture in its ring. It fades in when wanted, fades
// out when the target comes on screen, and fades out completely before it turns to a new
// target. A gem has to stay off screen for a while before the guide shows it; keys and
// exits are shown at once. The game session runs it at the end of every logic sub-step
// and draws it last in its object layer.

#include <filesystem>
#include <span>

#include "platform/game_context.h"
#include "render/sprite_renderer.h"
#include "world/items.h"
#include "world/monster.h"
#include "world/play_objects.h"

namespace gemrake {

// What the guide may point at, and the pictures it shows them with.
struct GuideWorld {
    std::span<const Gem> gems;
    std::span<const Monster> creatures;
    std::span<const ItemPickup> items;
    std::span<const Exit> exits;
    int gemsRemaining = 0;
    const GemGraphics* gemGraphics = nullptr;
    const ItemGraphics* itemGraphics = nullptr;
    const ExitGraphics* exitGraphics = nullptr;
};

struct GuideTarget {
    int x = -1;
    int y = -1;
    int kind = -1;  // the gem, key or exit code; -1 unset
    friend bool operator==(const GuideTarget&, const GuideTarget&) = default;
};

// The target nearest to the view centre (cx, cy) and what to show in the ring.
struct GuideChoice {
    bool found = false;
    GuideTarget target;
    int id = -2;  // the gem's index; -2 for anything else
    const AnimationStrip* strip = nullptr;
    const Animation* animation = nullptr;
};
GuideChoice ChooseGuideTarget(const GuideWorld& world, int cx, int cy);

class Guide {
  public:
    static constexpr const char* kGuideIni = "Data\\Config\\Guide.ini";

    // The arrow and cloud strips with their animations and the speeds; negative when a
    // picture or an animation key is missing (the loader has shown which).
    int Load(TextureLoader& loader, const std::filesystem::path& guideIni);
    void Release(TextureLoader& loader);
    // As created: invisible, wanting to show, no target yet.
    void Reset();
    // Sets the speeds without pictures (logic tests, benchmarks).
    void SetSpeeds(double alphaSpeed, double gemDelayTicks) {
        speedAlpha = alphaSpeed;
        gemDelay = gemDelayTicks;
    }

    // Once per logic sub-step: chooses the target, turns to it, moves, fades and advances
    // the animations.
    void Step(const GuideWorld& world, const GameContext& ctx);
    // Position, angle, gem delay and fade by `step` ticks (nothing for 0).
    void Update(double step, const GameContext& ctx);
    // The arrow and the target's picture in screen coordinates. `draw` false only
    // advances the animations by `step`.
    void Draw(SpriteRenderer* renderer, bool draw, double step);

    double x = 0.0;
    double y = 0.0;
    float angle = 0.0f;  // radians: 0 points down, pi/2 right, pi up, 3 pi/2 left
    float alpha = 0.0f;
    double speedAlpha = 0.0;
    double gemDelay = 0.0;  // ticks
    double delayTimer = 0.0;
    bool showWanted = true;
    GuideTarget current;
    GuideTarget pending;
    bool switching = false;
    int currentId = -1;
    int newId = -1;
    // The target's picture: the world's strip and a copy of the target's animation.
    const AnimationStrip* targetStrip = nullptr;
    Animation targetAnimation{};

  private:
    AnimationStrip arrowStrip_;
    Animation arrowAnimation_{};
    AnimationStrip cloudStrip_;  // loaded with the guide, not shown
    Animation cloudAnimation_{};
};

}  // namespace gemrake
