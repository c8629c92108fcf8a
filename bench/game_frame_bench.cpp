// One game frame on the busiest starter level: the logic sub-steps of a 6-tick frame plus
// the layered drawing into the recording device. Reports the time per frame and the heap
// allocations per frame (counted by the replaced global operator new). The same frame
// drawn and presented through the OpenGL device, and the start of a level of another
// world, report wall time and the processor time of all the program's threads (the
// software renderer draws on threads of its own).

#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "platform/file_system.h"
#include "platform/log_file.h"
#include "platform/message_box.h"
#include "platform/recording_backend.h"
#include "platform/user_data_folder.h"
#include "play_rig.h"
#include "render/graphics_device.h"
#include "render/sprite_renderer.h"
#include "resources/archive.h"
#include "world/game_session.h"
#include "world/level_view.h"

namespace gemrake {
namespace {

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
    if (!bench::SelectBusiestLevel(packs)) {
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
        view.Update(session.hero.posx, session.hero.posy);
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

// The same busiest level with the real in-game interface, drawn and presented through the
// OpenGL device: wall time per frame, Mesa's software renderer included.
void BM_GameFrameGl(benchmark::State& state) {
    bench::PlayRig rig;
    std::string error;
    if (!rig.Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (!bench::SelectBusiestLevel(rig.packs)) {
        state.SkipWithError("no starter level found");
        return;
    }
    rig.StartGame();
    for (int i = 0; i < 200; ++i) {
        rig.Frame();
    }
    long allocationsBefore = bench::Allocations();
    long frames = 0;
    for (auto _ : state) {
        rig.Frame();
        ++frames;
    }
    long allocations = bench::Allocations() - allocationsBefore;
    state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0.0;
    state.counters["sprites"] = rig.renderer->LastFrame().sprites;
    state.counters["drawCalls"] = rig.renderer->LastFrame().drawCalls;
}
BENCHMARK(BM_GameFrameGl)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// Starting the first level of a pack of another world after finishing a pack: the old
// world's graphics go, the new world's (blocks, backgrounds, exits, gems, devices, foam,
// monsters) load. Alternates between the second and third packs.
void BM_StartLevelOfAnotherWorld(benchmark::State& state) {
    bench::PlayRig rig;
    std::string error;
    if (!rig.Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (rig.packs.PackCount() < 3) {
        state.SkipWithError("the starter packs are missing");
        return;
    }
    rig.packs.currentPack = 0;
    rig.packs.currentLevel = 0;
    rig.StartGame();
    rig.Frame();
    int pack = 1;
    for (auto _ : state) {
        rig.StartPackOfAnotherWorld(pack);
        state.PauseTiming();
        rig.Frame();  // the new world's pictures are drawn once, outside the timing
        pack = pack == 1 ? 2 : 1;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartLevelOfAnotherWorld)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace
}  // namespace gemrake
