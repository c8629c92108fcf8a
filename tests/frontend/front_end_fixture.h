#pragma once
// The front end on the recording device with the generated layout files and fonts, a
// host that records what the front end asks of the program, and three small packs.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/front_end.h"
#include "input/scripted_input.h"
#include "platform/file_system.h"
#include "platform/recording_backend.h"
#include "support/recording_rig.h"
#include "support/test_support.h"

namespace gemrake::test {

class RecordingHost : public FrontEndHost {
  public:
    void ShowLoadingStage(int stage) override { stages.push_back(stage); }
    void StartMenuMusic() override { ++musicStarts; }
    void StopMusic() override { ++musicStops; }
    void SetMusicVolume(int v) override { volume = v; }
    void SetEffectsVolume(int v) override { effectsVolume = v; }
    int Depth() const override { return depth; }
    int VSync() const override { return vsync; }
    bool ModeChangePending() const override { return false; }
    bool DepthAvailable(int) const override { return true; }
    void RequestModeChange(int d, int v) override {
        depth = d;
        vsync = v;
        ++modeChanges;
    }
    int32_t GameScore() const override { return score; }
    void ClearGameScore() override { score = 0; }
    void OpenPage(const std::string& address) override { pages.push_back(address); }
    void Quit() override { ++quits; }
    void StartGame(bool continueSaved) override { games.push_back(continueSaved); }

    std::vector<int> stages;
    int musicStarts = 0;
    int musicStops = 0;
    int volume = -1;
    int effectsVolume = -1;
    int depth = 32;
    int vsync = 1;
    int modeChanges = 0;
    int32_t score = 0;
    std::vector<std::string> pages;
    int quits = 0;
    std::vector<bool> games;
};

// Three packs of 3, 4 and 2 levels.
inline void MakePacks(LevelPackList& packs) {
    packs.Packs().clear();
    int counts[] = {3, 4, 2};
    for (int p = 0; p < 3; ++p) {
        LevelPack pack;
        pack.filePath = "packs\\standard\\" + std::to_string(p) + ".gkp";
        pack.levels.resize(size_t(counts[p]));
        for (LevelRecord& level : pack.levels) {
            level.SetWorldIndex(uint16_t(p));
        }
        packs.Packs().push_back(std::move(pack));
    }
}

class FrontEndTest : public ::testing::Test, protected GameDataRenderer {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(GEMRAKE_GAMEDATA_DIR)) {
            GTEST_SKIP() << "the data set has not been generated";
        }
        ctx.InterfaceStep = 1.0;
        MakePacks(packs);
        input.Start(&script);
        input.SetActive(true);
    }

    // A store holding these players (none: the first start).
    void Players(const std::vector<std::u16string>& names) {
        for (const std::u16string& n : names) {
            store.AddProfile();
            store.profiles.back().name = n;
        }
        store.firstRun = names.empty();
    }
    FrontEnd& Make(std::vector<std::u16string> names = {u"ann"}) {
        Players(names);
        front = std::make_unique<FrontEnd>(FrontEndServices{
            renderer, input, sounds, looks, store, clock, host, dir.Path() / "Controls.ini",
            dir.Path() / "packs"});
        EXPECT_TRUE(front->Build(7));
        return *front;
    }
    // Frames until the screen switch has finished.
    void Settle(int frames = 80) {
        for (int i = 0; i < frames; ++i) {
            front->UpdateAndDraw();
            renderer.Flush();
            backend.vertices.clear();
            backend.batches.clear();
        }
    }
    void Press(int key) {
        front->KeyDown(key, false);
        front->KeyUp(key);
    }
    void Type(std::u16string_view text) {
        for (char16_t c : text) {
            front->KeyDown(c, true);
        }
    }
    // Moves the cursor with the mouse (it moves by twice the motion, so an odd distance
    // ends one pixel short) and runs a frame.
    void MoveCursorTo(int x, int y) {
        const MenuCursor& c = front->Cursor();
        script.mouse.dx = (x - c.x) / 2;
        script.mouse.dy = (y - c.y) / 2;
        Settle(1);
    }
    // The left mouse button goes down or up, and a frame runs.
    void MouseButton(bool down) {
        script.mouse.buttons[0] = down ? kInputDown : 0;
        Settle(1);
    }
    // The button on show the cursor is inside, if any.
    std::optional<ButtonId> Under() {
        const MenuCursor& c = front->Cursor();
        for (ButtonId id : front->LiveButtons()) {
            if (front->Button(id).HitTest(c.x, c.y)) {
                return id;
            }
        }
        return std::nullopt;
    }

    TempDir dir;
    SilentMenuSounds sounds;
    ButtonLooksSource looks{renderer};
    LevelPackList packs;
    ProfileStore store{packs, dir.Path() / "data.ssp", u"NOBODY", nullptr};
    ScriptedInput script;
    InputDevices input;
    FrameClock clock;
    RecordingHost host;
    std::unique_ptr<FrontEnd> front;
};

}  // namespace gemrake::test
