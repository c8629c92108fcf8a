/*
 * Implements the world's effect hooks by forwarding each one to the matching EffectsObject
 * spawner, and loads and releases the effect pictures held in resources_. The constructor relies
 * on member order: resources_ and cells_ are built before effects_, which receives them.
 */
#include "world/session_effects.h"

namespace gemrake {

SessionEffects::SessionEffects(SpriteRenderer& renderer, GameContext& ctx, const LevelGrid& grid)
    : renderer_(renderer), cells_(grid), effects_(renderer, ctx, resources_, &cells_) {}

int SessionEffects::LoadCommon() {
    // A second game load without a release in between must not leak the first set.
    resources_.ReleaseCommon(renderer_);
    return resources_.LoadCommon(renderer_);
}

int SessionEffects::LoadWorld(int world) {
    // The previous world's foam is released before the new one loads.
    resources_.ReleaseFoam(renderer_);
    return resources_.LoadFoam(renderer_, world);
}

void SessionEffects::ReleaseWorld() {
    resources_.ReleaseFoam(renderer_);
}

void SessionEffects::Release() {
    // The lists are emptied before the pictures they draw with are released.
    effects_.Clear();
    resources_.ReleaseFoam(renderer_);
    resources_.ReleaseCommon(renderer_);
}

void SessionEffects::HoleDust(int column, int row, int depth, int side) {
    // Side 0 means opening; any other value is treated as closing.
    effects_.SpawnFoam(column, row, depth, side == 0 ? FoamSide::Opening : FoamSide::Closing);
}

void SessionEffects::HoleDebris(int column, int row, int size, int kind) {
    // Kinds outside Piece..Closed are ignored rather than cast into the enum.
    if (kind < int(EdgeFoamKind::Piece) || kind > int(EdgeFoamKind::Closed)) {
        return;
    }
    effects_.SpawnEdgeFoam(column, row, size, EdgeFoamKind(kind));
}

void SessionEffects::LadderSparkle(double x, double y) {
    effects_.SpawnSmallStars(x, y);
}

void SessionEffects::HeroWave(double x, double y) {
    effects_.SpawnHeroWave(x, y);
}

void SessionEffects::LandingDust(double x, double y) {
    effects_.SpawnDust(x, y);
}

void SessionEffects::GemStar(double x, double y) {
    effects_.SpawnGemSparkles(x, y);
}

void SessionEffects::MonsterStar(double x, double y) {
    effects_.SpawnMonsterSparkle(x, y);
}

void SessionEffects::ExitWave(double x, double y) {
    effects_.SpawnExitWave(x, y);
}

void SessionEffects::TeleportWave(double x, double y) {
    effects_.SpawnTeleportWave(x, y);
}

void SessionEffects::BombExplosion(double x, double y) {
    effects_.SpawnBombExplosion(x, y);
}

void SessionEffects::Step() {
    // Each sub-step advances the particles and then runs draw phase 0; Draw runs phase 1.
    effects_.Update();
    effects_.DrawEffects(false, 0);
}

void SessionEffects::Draw() {
    effects_.DrawEffects(false, 1);
}

void SessionEffects::Clear() {
    effects_.Clear();
}

}  // namespace gemrake
