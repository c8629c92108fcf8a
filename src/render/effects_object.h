#pragma once
// The game's visual effects during play: foam at the edges of holes, sparkles of gems
// and ladders, dust, teleport, exit and hero waves, and the bomb's flash, light waves and
// splinters. Each kind lives in its own effect list with its own behaviour; the game
// session calls the spawners during its logic sub-steps, runs `Update` once per sub-step
// and draws the lists in its effects layer.
//
// Every random number comes from the game's one random source, drawn in a fixed order,
// so a seeded game spawns the same particles every time.

#include <array>
#include <cstddef>

#include "platform/game_context.h"
#include "render/particles.h"
#include "resources/texture_loader.h"

namespace gemrake {

class SpriteRenderer;

// What the foam needs to know of the level: the live cell codes (1 outside the level)
// and the hole depths in pixels (0 outside the level). The level grid provides it.
class CellReader {
  public:
    virtual ~CellReader() = default;
    virtual int CellAt(int column, int row) const = 0;
    virtual int HoleDepthAt(int column, int row) const = 0;
};

// A reader over any grid with CellAt and HoleDepthAt of its own (the level grid).
template <class Grid>
class GridCellReader final : public CellReader {
  public:
    explicit GridCellReader(const Grid& grid) : grid_(grid) {}
    int CellAt(int column, int row) const override { return int(grid_.CellAt(column, row)); }
    int HoleDepthAt(int column, int row) const override {
        return int(grid_.HoleDepthAt(column, row));
    }

  private:
    const Grid& grid_;
};

// The pictures and animations of the effects. The common set is loaded once per game,
// the foam set with each world's graphics.
struct EffectResources {
    struct Preset {
        AnimationStrip strip;
        Animation animation;
    };

    Preset gemStar, gemStarField, smallStar, teleportWave1, exitWave, dust;
    AnimationStrip splinterPart1, splinterPart2;  // both use `splinterPart`
    Animation splinterPart;
    Preset bombFlash, bombLightWave1, bombLightWave2, heroWave, monsterStar, monsterStarField;
    Preset itemLightfield;  // the glow behind item pick-ups, drawn by the items

    // Foam of the current world: black under white, two edge-foam variants.
    AnimationStrip edgeFoamBlack1, edgeFoamWhite1, edgeFoamBlack2, edgeFoamWhite2;
    Animation edgeFoam;
    AnimationStrip foamBlack, foamWhite;
    Animation foam;

    // 0, or kGenericFailure at the first strip or animation that fails (the loader has
    // shown its message; the ones before stay loaded).
    int LoadCommon(TextureLoader& loader);
    // `world` 0..2; anything else answers kGenericFailure without loading.
    int LoadFoam(TextureLoader& loader, int world);
    void ReleaseCommon(TextureLoader& loader);
    void ReleaseFoam(TextureLoader& loader);
};

// The effect lists, in the order they are updated.
enum class EffectList : int {
    EdgeFoamA,
    EdgeFoamB,
    Foam,
    GemStar,
    TeleportWave1,
    ExitWave,
    SmallStar,
    Dust,
    SplinterPartA,
    SplinterPartB,
    BombFlash,
    BombLightWave1,
    BombLightWave2,
    HeroWave,
    MonsterStar,
};
inline constexpr size_t kEffectListCount = 15;

// Debris kinds of a hole's edge foam (the hole update's debris pieces).
enum class EdgeFoamKind : int {
    Piece = 0,           // while the hole opens or closes
    FullyOpen = 1,       // once, when the hole is fully open
    ClosingStarted = 2,  // once, when the closing delay has run out
    OpeningStarted = 3,  // once, when the depth first passes 1
    Closed = 4,          // once, when the hole has grown shut
};

enum class FoamSide : int { Opening = 0, Closing = 1 };

class EffectsObject {
  public:
    // The renderer, context and resources must outlive the object. `cells` may be null
    // (or set later): without it no edge foam is spawned and none is removed early.
    EffectsObject(SpriteRenderer& renderer, GameContext& ctx, const EffectResources& resources,
                  const CellReader* cells = nullptr);

    void SetCells(const CellReader* cells) { cells_ = cells; }

    // The three game-object operations: nothing to load, `Update` runs every list's
    // behaviour, motion and removal by the logic sub-step, `Draw` does nothing (the lists
    // are drawn by DrawEffects).
    int Load() { return 0; }
    void Update();
    void Draw() {}

    // Nothing when `skip`. With `drawPhase` 0 (the session updating) every list's frame
    // counters advance by the logic sub-step and nothing is drawn; with `drawPhase` 1 (the
    // session drawing its effects layer) every list is drawn and nothing advances.
    void DrawEffects(bool skip, int drawPhase);

    // Empties every list (level set-up and release).
    void Clear();

    // Spawners. Positions are world pixels; cells are level columns and rows.
    // Edge foam along a hole's edges at depth `depth` (pixels) of the cell.
    void SpawnEdgeFoam(int column, int row, int depth, EdgeFoamKind kind);
    // Foam spraying from the surface of a hole `depth` pixels deep.
    void SpawnFoam(int column, int row, int depth, FoamSide side);
    // A ring of stars where a gem was taken.
    void SpawnGemSparkles(double x, double y);
    // One star near a gem inside a brick or carried by a monster.
    void SpawnMonsterSparkle(double x, double y);
    void SpawnTeleportWave(double x, double y);
    void SpawnExitWave(double x, double y);
    void SpawnHeroWave(double x, double y);
    // Three stars at a hidden ladder appearing.
    void SpawnSmallStars(double x, double y);
    // A puff where a creature lands.
    void SpawnDust(double x, double y);
    // The parts of an exploding bomb, one at a time or all together (flash, first and
    // second light wave, splinters).
    void SpawnSplinters(double x, double y);
    void SpawnBombFlash(double x, double y);
    void SpawnBombLightWave1(double x, double y);
    void SpawnBombLightWave2(double x, double y);
    void SpawnBombExplosion(double x, double y);

    ParticleList& List(EffectList list) { return lists_[size_t(list)]; }
    const ParticleList& List(EffectList list) const { return lists_[size_t(list)]; }
    size_t LiveParticles() const;

  private:
    int Rand() { return ctx_.random.Next(); }
    // a + rand() mod (b - a + 1)
    int Random(int a, int b) { return a + Rand() % (b - a + 1); }
    bool IsSolid(int column, int row) const;

    void UpdateEdgeFoam(ParticleList& list);
    void UpdateFoam(ParticleList& list, double step);
    static void UpdateGemStar(ParticleList& list, double step);
    static void UpdateSmallStar(ParticleList& list, double step);
    static void UpdateDust(ParticleList& list, double step);
    static void UpdateSplinters(ParticleList& list, double step);
    void UpdateBombFlash(ParticleList& list, double step);
    static void UpdateBombLightWave1(ParticleList& list, double step);
    static void UpdateBombLightWave2(ParticleList& list, double step);
    static void UpdateMonsterStar(ParticleList& list, double step);

    void DrawOne(EffectList list, const AnimationStrip& strip, double step, bool draw);

    SpriteRenderer& renderer_;
    GameContext& ctx_;
    const EffectResources& resources_;
    const CellReader* cells_;
    ParticleSystem system_;
    std::array<ParticleList, kEffectListCount> lists_;
};

}  // namespace gemrake
