// One game frame on the busiest starter level: the logic sub-steps of a 6-tick frame plus
// the layered drawing into the recording device, with the player's helpers at work: a hint
// panel up (a hint point under the standing hero), a floating message in flight (a new one
// as soon as the last has burst) and the guide arrow. Reports the time per frame and the
// heap allocations per frame (counted by the replaced global operator new); starting a
// message allocates its letters' trails and is counted apart, as it happens once a message. The
// same frame drawn and presented through the OpenGL device, and the start of a level of another
// world, report wall time and the processor time of all the program's threads (the
// software renderer draws on threads of its own).

#include <benchmark/benchmark.h>

#include <algorithm>

#include "allocation_counter.h"
#include "play_rig.h"
#include "render/sprite_renderer.h"
#include "world/game_session.h"
#include "world/hint_view.h"
#include "world/level_view.h"

namespace gemrake {
namespace {

void BM_GameFrame(benchmark::State& state) {
    bench::RecordingRig rig;
    GameContext& ctx = rig.ctx;
    SpriteRenderer& renderer = rig.renderer;
    InstallFolder& install = rig.install;

    LevelPackList packs;
    packs.LoadAllPacks(DiscoverPacks(install, ""), install, nullptr);
    if (!bench::SelectBusiestLevel(packs)) {
        state.SkipWithError("no starter level found");
        return;
    }
    // Hint 0's point under the hero's start: the hero stands still, so its panel stays up.
    // The gems less than a screen away from him are left out, so the guide points to one
    // off screen.
    LevelRecord& level =
        packs.Packs()[size_t(packs.currentPack)].levels[size_t(packs.currentLevel)];
    for (int c = 0; c < kLevelColumns; ++c) {
        for (int r = 0; r < kLevelRows; ++r) {
            if (level.Terrain(c, r) == CellCode::HeroStart) {
                level.SetPickup(c, r, CellCode::HintPoint);
                for (int gc = std::max(0, c - 20); gc < std::min(kLevelColumns, c + 21); ++gc) {
                    for (int gr = std::max(0, r - 15); gr < std::min(kLevelRows, r + 16); ++gr) {
                        uint16_t code = level.Pickup(gc, gr);
                        if (code >= CellCode::Gem1 && code <= CellCode::Gem6) {
                            level.SetPickup(gc, gr, CellCode::Empty);
                        }
                    }
                }
            }
        }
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
    HintView hints(renderer, view.hintPoints);
    view.SetHintCompletion(&hints);
    hints.LoadHints();

    auto frame = [&] {
        ctx.GameStep = 6.0;  // the longest frame: six logic sub-steps
        ctx.InterfaceStep = 6.0;
        ui.Update(session);
        hints.Update(false);
        view.Update(session.hero.posx, session.hero.posy);
        session.Update();
        renderer.Clear(kOpaqueBlack);
        renderer.BeginScene();
        DrawPlayLayers(view, session, renderer);
        hints.Draw();
        renderer.EndScene();
        renderer.Present();
    };
    long messageAllocations = 0;
    int messagesShown = 0;
    auto keepMessageInFlight = [&] {
        if (session.messages.Letters().empty()) {
            long before = bench::Allocations();
            session.messages.Show(u"THE WAY OUT IS OPEN!", 400, 300, 210, false);
            messageAllocations += bench::Allocations() - before;
            ++messagesShown;
        }
    };
    // Past the appearance and the first buffer growth: the steady state.
    for (int i = 0; i < 200; ++i) {
        keepMessageInFlight();
        frame();
    }
    long allocationsBefore = bench::Allocations();
    messageAllocations = 0;
    messagesShown = 0;
    long frames = 0, hintFrames = 0, guideFrames = 0;
    for (auto _ : state) {
        keepMessageInFlight();
        frame();
        ++frames;
        hintFrames += hints.states[0].shown;
        guideFrames += session.guide.alpha > 0.0f;
    }
    long allocations = bench::Allocations() - allocationsBefore - messageAllocations;
    auto perFrame = [&](long n) { return frames ? double(n) / double(frames) : 0.0; };
    state.counters["allocs_per_frame"] = perFrame(allocations);
    state.counters["allocs_per_message"] =
        messagesShown ? double(messageAllocations) / messagesShown : 0.0;
    state.counters["hint_shown"] = perFrame(hintFrames);
    state.counters["guide_shown"] = perFrame(guideFrames);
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
