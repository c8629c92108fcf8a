#pragma once
// The particle effects of play: turns the world's effect events into the effect lists'
// spawners, advances the lists in every logic sub-step and draws them in the session's
// effects layer. It owns the effect pictures: the common set for the whole game and the
// foam of the current world.

#include "render/effects_object.h"
#include "render/sprite_renderer.h"
#include "world/level_grid.h"
#include "world/play_objects.h"

namespace gemrake {

class SessionEffects final : public WorldEffects {
  public:
    // The renderer, the context and the level grid (the foam reads its cells and hole
    // depths) must outlive the object.
    SessionEffects(SpriteRenderer& renderer, GameContext& ctx, const LevelGrid& grid);
    SessionEffects(const SessionEffects&) = delete;
    SessionEffects& operator=(const SessionEffects&) = delete;

    int LoadCommon() override;
    int LoadWorld(int world) override;
    void ReleaseWorld() override;
    void Release() override;

    void HoleDust(int column, int row, int depth, int side) override;
    void HoleDebris(int column, int row, int size, int kind) override;
    void LadderSparkle(double x, double y) override;
    void HeroWave(double x, double y) override;
    void LandingDust(double x, double y) override;
    void GemStar(double x, double y) override;
    void MonsterStar(double x, double y) override;
    void ExitWave(double x, double y) override;
    void TeleportWave(double x, double y) override;
    void BombExplosion(double x, double y) override;
    void Step() override;
    void Draw() override;
    void Clear() override;

    const EffectsObject& Object() const { return effects_; }
    const EffectResources& Resources() const { return resources_; }

  private:
    SpriteRenderer& renderer_;
    EffectResources resources_;
    GridCellReader<LevelGrid> cells_;
    EffectsObject effects_;
};

}  // namespace gemrake
