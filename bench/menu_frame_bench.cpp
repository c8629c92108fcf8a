// One frame of the menus (the cursor, the background, the screen with its buttons and
// texts, the cursor picture) drawn into the recording device: the main menu, and the level
// chooser with its miniature of the level. Reports the time per frame and the heap
// allocations per frame (counted by the replaced global operator new).

#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "frontend/front_end.h"
#include "input/scripted_input.h"
#include "platform/file_system.h"
#include "platform/log_file.h"
#include "platform/message_box.h"
#include "platform/recording_backend.h"
#include "platform/user_data_folder.h"
#include "render/graphics_device.h"
#include "render/sprite_renderer.h"
#include "resources/archive.h"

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
    GameContext ctx;
    LogFile log;
    CapturedMessages messages;
    GraphicsDevice graphics(log, messages);
    InstallFolder install(GEMRAKE_GAMEDATA_DIR);
    ResourceArchive archive(install, nullptr);
    SpriteRenderer renderer(graphics, archive, ctx);
    RecordingBackend backend;
    renderer.SetBackend(&backend);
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
