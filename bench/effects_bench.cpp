// One frame of effects with about 500 live particles: six logic sub-steps (update and the
// frame advance of every list) and the layer drawing, on the recording device so the
// figure is the game's own work, not the GPU's. Reports the time per frame and the
// allocations per frame once the lists have settled (the goal is none).

#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "platform/game_context.h"
#include "platform/log_file.h"
#include "platform/message_box.h"
#include "platform/recording_backend.h"
#include "render/effects_object.h"
#include "render/graphics_device.h"
#include "render/sprite_renderer.h"
#include "resources/archive.h"

namespace gemrake {
namespace {

// A level of empty cells with some holes half dug, for the edge foam to look at.
class OpenLevel final : public CellReader {
  public:
    int CellAt(int column, int row) const override {
        if (column < 0 || column >= 40 || row < 0 || row >= 30) {
            return 1;
        }
        return row % 4 == 3 ? 1 : 0;
    }
    int HoleDepthAt(int column, int row) const override { return (column + row) % 5 == 0 ? 20 : 0; }
};

class EffectsScene {
  public:
    EffectsScene() : renderer_(graphics_, archive_, ctx_) {
        renderer_.SetBackend(&backend_);
        backend_.recording = false;
        EffectResources& r = resources_;
        for (EffectResources::Preset* preset :
             {&r.gemStar, &r.gemStarField, &r.smallStar, &r.teleportWave1, &r.exitWave, &r.dust,
              &r.bombFlash, &r.bombLightWave1, &r.bombLightWave2, &r.heroWave, &r.monsterStar,
              &r.monsterStarField, &r.itemLightfield}) {
            preset->strip = Strip();
            preset->animation = Frames(15, 0.25);
        }
        for (AnimationStrip* strip :
             {&r.splinterPart1, &r.splinterPart2, &r.edgeFoamBlack1, &r.edgeFoamWhite1,
              &r.edgeFoamBlack2, &r.edgeFoamWhite2, &r.foamBlack, &r.foamWhite}) {
            *strip = Strip();
        }
        r.splinterPart = Frames(7, 0.4);
        r.edgeFoam = Frames(3, 0.25);
        r.foam = Frames(5, 0.2);
        ctx_.random.Seed(1);
        effects_ = std::make_unique<EffectsObject>(renderer_, ctx_, resources_, &level_);
    }

    // Spawns what a busy level would: holes opening with their foam, a landing, gems
    // taken, a carried gem's sparkles and now and then a bomb, until about 500 particles
    // are alive.
    void TopUp() {
        while (effects_->LiveParticles() < kTarget) {
            switch (next_++ % 6) {
                case 0:
                    effects_->SpawnFoam(next_ % 40, 5, 20, FoamSide::Opening);
                    effects_->SpawnEdgeFoam(next_ % 40, 2, 40, EdgeFoamKind::FullyOpen);
                    break;
                case 1:
                    effects_->SpawnDust(300, 200);
                    break;
                case 2:
                    effects_->SpawnGemSparkles(400, 300);
                    break;
                case 3:
                    effects_->SpawnMonsterSparkle(500, 100);
                    effects_->SpawnSmallStars(200, 200);
                    break;
                case 4:
                    if (next_ % 24 == 4) {
                        effects_->SpawnBombExplosion(600, 400);
                    }
                    effects_->SpawnHeroWave(100, 100);
                    break;
                default:
                    effects_->SpawnEdgeFoam(next_ % 40, 3, 17, EdgeFoamKind::Piece);
                    break;
            }
        }
    }

    // The session's six sub-steps of a frame of 6 ticks.
    void Logic() {
        TopUp();
        for (int i = 0; i < 6; ++i) {
            ctx_.LogicStep = 1.0;
            effects_->Update();
            effects_->DrawEffects(false, 0);
        }
    }
    void Frame() {
        Logic();
        effects_->DrawEffects(false, 1);
        renderer_.Present();
    }

    size_t Live() const { return effects_->LiveParticles(); }

  private:
    static constexpr size_t kTarget = 500;

    AnimationStrip Strip() {
        AnimationStrip strip;
        strip.pieces.push_back(backend_.CreateTexture(64, 64, nullptr));
        strip.pieceWidth = strip.pieceHeight = 64;
        return strip;
    }
    static Animation Frames(int numFrames, double speed) {
        Animation a;
        a.NumFrames = numFrames;
        a.FramesInLine = 4;
        a.FrameWidth = 16;
        a.FrameHeight = 16;
        a.AnimSpeed = speed;
        return a;
    }

    LogFile log_;
    CapturedMessages messages_;
    GameContext ctx_;
    ResourceArchive archive_{InstallFolder("."), nullptr};
    GraphicsDevice graphics_{log_, messages_};
    RecordingBackend backend_;
    SpriteRenderer renderer_;
    EffectResources resources_;
    OpenLevel level_;
    std::unique_ptr<EffectsObject> effects_;
    int next_ = 0;
};

// `drawn`: the whole frame; otherwise only its logic sub-steps.
void RunFrames(benchmark::State& state, bool drawn) {
    EffectsScene scene;
    // Let the lists reach their steady size and the renderer its batch size.
    for (int i = 0; i < 500; ++i) {
        scene.Frame();
    }
    long allocations = 0;
    size_t live = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        long before = bench::Allocations();
        if (drawn) {
            scene.Frame();
        } else {
            scene.Logic();
        }
        allocations += bench::Allocations() - before;
        live += scene.Live();
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(allocations) / double(frames);
    state.counters["live_particles"] = double(live) / double(frames);
}
void BM_EffectsFrame(benchmark::State& state) {
    RunFrames(state, true);
}
void BM_EffectsLogicOnly(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_EffectsFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EffectsLogicOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gemrake
