// One game frame on the busiest starter level: the logic sub-steps of a 6-tick frame plus
// the layered drawing into the recording device. Reports the time per frame and the heap
// allocations per frame (counted by the replaced global operator new).

#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "platform/file_system.h"
#include "platform/log_file.h"
#include "platform/message_box.h"
#include "platform/recording_backend.h"
#include "platform/user_data_folder.h"
#include "render/graphics_device.h"
#include "render/sprite_renderer.h"
#include "resources/archive.h"
#include "world/game_session.h"
#include "world/level_view.h"

namespace gemrake {
namespace {

// The level with the most filled cells of all starter packs.
bool SelectBusiestLevel(LevelPackList& packs) {
    int best = -1;
    for (int p = 0; p < packs.PackCount(); ++p) {
        for (int l = 0; l < packs.LevelCount(p); ++l) {
            const LevelRecord& level = packs.Packs()[size_t(p)].levels[size_t(l)];
            int filled = 0;
            for (int c = 0; c < kLevelColumns; ++c) {
                for (int r = 0; r < kLevelRows; ++r) {
                    filled += (level.Terrain(c, r) != 0) + (level.Pickup(c, r) != 0);
                }
            }
            if (filled > best) {
                best = filled;
                packs.currentPack = p;
                packs.currentLevel = l;
            }
        }
    }
    return best >= 0;
}

void BM_GameFrame(benchmark::State& state) {
    GameContext ctx;
    LogFile log;
    CapturedMessages messages;
    GraphicsDevice graphics(log, messages);
    InstallFolder install(GEMRAKE_GAMEDATA_DIR);
    ResourceArchive archive(install, nullptr);
    SpriteRenderer renderer(graphics, archive, ctx);
    RecordingBackend backend;
    renderer.SetBackend(&backend);

    LevelPackList packs;
    packs.LoadAllPacks(DiscoverPacks(install, ""), install, nullptr);
    if (!SelectBusiestLevel(packs)) {
        state.SkipWithError("no starter level found");
        return;
    }
    SilentSounds sounds;
    GameSession session(ctx, packs, install, sounds);
    LevelView view(ctx, session.grid);
    session.SetRenderer(&renderer);
    session.SetView(&view);
    session.SetFixedSeed(1);
    session.StartLevel(true);
    session.Load(1);
    session.lives = 5;
    FadeOnlyInterface ui;
    ui.LevelReset(session);

    auto frame = [&] {
        ctx.GameStep = 6.0;  // the longest frame: six logic sub-steps
        ctx.InterfaceStep = 6.0;
        ui.Update(session);
        view.Update();
        session.Update();
        renderer.Clear(kOpaqueBlack);
        renderer.BeginScene();
        DrawPlayLayers(view, session, renderer);
        renderer.EndScene();
        renderer.Present();
    };
    // Past the appearance and the first buffer growth: the steady state.
    for (int i = 0; i < 200; ++i) {
        frame();
    }
    long allocationsBefore = bench::Allocations();
    long frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    long allocations = bench::Allocations() - allocationsBefore;
    state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0.0;
    state.counters["sprites"] = renderer.LastFrame().sprites;
    state.counters["level"] = packs.GlobalLevelNumber();
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gemrake
