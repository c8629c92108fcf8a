// One frame of the menus (the cursor, the background, the screen with its buttons and
// texts, the cursor picture) drawn into the recording device: the main menu, and the level
// chooser with its miniature of the level. Reports the time per frame and the heap
// allocations per frame (counted by the replaced global operator new).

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

void MenuFrame(benchmark::State& state, MenuAction toScreen) {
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
    FrontEnd front({renderer, input, sounds, looks, store, clock, host, "/nonexistent"});
    if (!front.Build(1)) {
        state.SkipWithError("the menus could not be built (is the data set generated?)");
        return;
    }
    if (toScreen != MenuAction::None) {
        front.Dispatch(MenuAction::Play);
        front.Dispatch(toScreen);
    }
    auto frame = [&] {
        ctx.InterfaceStep = 1.0;
        renderer.Clear(kOpaqueBlack);
        renderer.BeginScene();
        front.UpdateAndDraw();
        renderer.EndScene();
        renderer.Present();
    };
    // Past the screen switch and the first buffer growth: the steady state.
    bench::TimeSteadyFrames(state, frame);
    state.counters["sprites"] = renderer.LastFrame().sprites;
}

void BM_MainMenuFrame(benchmark::State& state) {
    MenuFrame(state, MenuAction::None);
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);

void BM_LevelSelectFrame(benchmark::State& state) {
    MenuFrame(state, MenuAction::ShowLevels);
}
BENCHMARK(BM_LevelSelectFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gemrake
