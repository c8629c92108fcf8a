// One frame of the level editor drawn into the recording device: the largest shipped
// level (40 x 30 cells, every kind of object) at play scale with its background, the
// grid, the used area, the palette, the checks and the buttons, the mouse over the level.
// Reports the time per frame and the heap allocations per frame.

#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "frontend/front_end.h"
#include "input/scripted_input.h"
#include "play_rig.h"
#include "render/sprite_renderer.h"

namespace gemrake {
namespace {

class QuietHost : public FrontEndHost {
  public:
    void ShowLoadingStage(int) override {}
    void StartMenuMusic() override {}
    void StopMusic() override {}
    void SetMusicVolume(int) override {}
    int Depth() const override { return 32; }
    int VSync() const override { return 1; }
    bool ModeChangePending() const override { return false; }
    void SetEffectsVolume(int) override {}
    bool DepthAvailable(int) const override { return true; }
    void RequestModeChange(int, int) override {}
    int32_t GameScore() const override { return 0; }
    void ClearGameScore() override {}
    void OpenPage(const std::string&) override {}
    void Quit() override {}
    void StartGame(bool) override {}
};

void BM_EditorFrame(benchmark::State& state) {
    bench::RecordingRig rig;
    GameContext& ctx = rig.ctx;
    SpriteRenderer& renderer = rig.renderer;
    InstallFolder& install = rig.install;
    ScriptedInput script;
    InputDevices input;
    input.Start(&script);
    input.SetActive(true);
    SilentMenuSounds sounds;
    ButtonLooksSource looks(renderer);
    LevelPackList packs;
    packs.LoadAllPacks(DiscoverPacks(install, ""), install, nullptr);
    ProfileStore store(packs, "/nonexistent/data.ssp", u"NOBODY", nullptr);
    store.AddProfile();
    store.profiles[0].name = u"benchmark";
    FrameClock clock;
    QuietHost host;
    FrontEnd front({renderer, input, sounds, looks, store, clock, host, "/nonexistent",
                    "/nonexistent/packs"});
    if (!front.Build(1) || packs.PackCount() == 0) {
        state.SkipWithError("the menus could not be built (is the data set generated?)");
        return;
    }
    front.Dispatch(MenuAction::ShowEditor);
    // The level with the most cells in use.
    const LevelRecord* largest = nullptr;
    int most = -1;
    for (const LevelPack& pack : packs.Packs()) {
        for (const LevelRecord& level : pack.levels) {
            int used = 0;
            for (int r = 0; r < kLevelRows; ++r) {
                for (int c = 0; c < kLevelColumns; ++c) {
                    used += level.Terrain(c, r) != 0 || level.Pickup(c, r) != 0;
                }
            }
            if (used > most) {
                most = used;
                largest = &level;
            }
        }
    }
    if (largest) {
        front.Editor().Editor().Load(*largest, u"The largest level");
    }
    int step = 0;
    auto frame = [&] {
        ctx.InterfaceStep = 1.0;
        // The mouse wanders over the level (the highlighted cell follows it).
        script.mouse.dx = (step++ % 40) < 20 ? 3 : -3;
        renderer.Clear(kOpaqueBlack);
        renderer.BeginScene();
        front.UpdateAndDraw();
        renderer.EndScene();
        renderer.Present();
    };
    bench::TimeSteadyFrames(state, frame);
    state.counters["sprites"] = renderer.LastFrame().sprites;
}
BENCHMARK(BM_EditorFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gemrake
