#pragma once
// The play objects on the OpenGL device (the offscreen driver and Mesa's software
// renderer here), wired as the program wires them: renderer, session, level view with its
// background, effects and the in-game interface with its button looks. For the
// benchmarks of a frame in play and of starting a level of another world.

#include <memory>
#include <string>

#include "input/action_binding.h"
#include "input/input_devices.h"
#include "input/scripted_input.h"
#include "platform/file_system.h"
#include "platform/log_file.h"
#include "platform/message_box.h"
#include "platform/recording_backend.h"
#include "platform/user_data_folder.h"
#include "platform/window.h"
#include "render/graphics_device.h"
#include "render/sprite_renderer.h"
#include "resources/archive.h"
#include "widgets/menu_button.h"
#include "world/game_interface.h"
#include "world/game_session.h"
#include "world/level_pack.h"
#include "world/level_view.h"
#include "world/session_effects.h"

namespace gemrake::bench {

// Makes the level with the most filled cells of all starter packs the current one.
inline bool SelectBusiestLevel(LevelPackList& packs) {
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

// The renderer on the recording device (no window, no driver): for the frames whose
// own work is timed, the drawing only recorded.
struct RecordingRig {
    RecordingRig() { renderer.SetBackend(&backend); }

    GameContext ctx;
    LogFile log;
    CapturedMessages messages;
    GraphicsDevice graphics{log, messages};
    InstallFolder install{GEMRAKE_GAMEDATA_DIR};
    ResourceArchive archive{install, nullptr};
    SpriteRenderer renderer{graphics, archive, ctx};
    RecordingBackend backend;
};

class PlayRig {
  public:
    // False (with the reason) when no window or OpenGL device can be made.
    bool Start(std::string& error) {
        WindowSettings settings;
        settings.title = "bench";
        settings.visible = false;
        window_ = Window::Create(settings, &error);
        if (!window_) {
            return false;
        }
        graphics_.AttachWindow(window_.get());
        if (graphics_.InitD3D(kScreenWidth, kScreenHeight, 32, 0) != 0) {
            error = "no OpenGL device";
            return false;
        }
        if (input.Start(&inputSource_, &error) < 0) {
            return false;
        }
        renderer = std::make_unique<SpriteRenderer>(graphics_, archive_, ctx);
        renderer->ResetShake();
        packs.LoadAllPacks(DiscoverPacks(install_, ""), install_, nullptr);
        session = std::make_unique<GameSession>(ctx, packs, install_, sounds_);
        view = std::make_unique<LevelView>(ctx, session->grid);
        background_ = std::make_unique<BackgroundSet>(*renderer);
        view->SetBackground(background_.get());
        session->SetRenderer(renderer.get());
        effects_ = std::make_unique<SessionEffects>(*renderer, ctx, session->grid);
        session->SetEffects(effects_.get());
        session->SetView(view.get());
        session->SetFixedSeed(1);
        looks_ = std::make_unique<ButtonLooksSource>(*renderer);
        ui =
            std::make_unique<GameInterface>(*session, *renderer, input, binding_, *looks_, nullptr);
        return true;
    }

    ~PlayRig() {
        if (session) {
            ui->Release();
            session->Release();
            view->Release(*renderer);
        }
        ui.reset();
        looks_.reset();
        effects_.reset();
        session.reset();
        view.reset();
        background_.reset();
        renderer.reset();
        input.Shutdown();
        graphics_.Cleanup();
    }

    // Starts the current level of the packs as a game start does: everything loads.
    void StartGame() {
        session->StartLevel(true, 1);
        session->Load(1);
        session->lives = 5;
        ui->Load();
        ui->LevelReset(*session);
    }

    // Moves to the first level of `pack` the way finishing a pack does: the old world's
    // graphics are released, the new world's loaded.
    void StartPackOfAnotherWorld(int pack) {
        view->Release(*renderer);
        session->ReleaseWorldGraphics();
        renderer->SetParking(true);
        ui->Release();
        renderer->SetParking(false);
        packs.currentPack = pack;
        packs.currentLevel = 0;
        renderer->SetParking(true);
        session->StartLevel(true, 1);
        session->ReloadWorldGraphics();
        session->LevelSetUp();
        ui->Load();
        ui->LevelReset(*session);
        renderer->SetParking(false);
        renderer->DropParked();
    }

    // One frame of play at the longest step, drawn and presented.
    void Frame() {
        ctx.GameStep = 6.0;
        ctx.InterfaceStep = 6.0;
        ui->Update(*session);
        view->Update(session->hero.posx, session->hero.posy);
        session->Update();
        renderer->Clear(kOpaqueBlack);
        renderer->BeginScene();
        DrawPlayLayers(*view, *session, *renderer);
        ui->Draw(*session);
        renderer->EndScene();
        renderer->Present();
    }

    GameContext ctx;
    LevelPackList packs;
    InputDevices input;
    std::unique_ptr<SpriteRenderer> renderer;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<LevelView> view;
    std::unique_ptr<GameInterface> ui;

  private:
    LogFile log_;
    CapturedMessages messages_;
    InstallFolder install_{GEMRAKE_GAMEDATA_DIR};
    ResourceArchive archive_{install_, nullptr};
    GraphicsDevice graphics_{log_, messages_};
    std::unique_ptr<Window> window_;
    ScriptedInput inputSource_;
    ActionBinding binding_ = ActionBinding::Defaults();
    SilentSounds sounds_;
    std::unique_ptr<BackgroundSet> background_;
    std::unique_ptr<SessionEffects> effects_;
    std::unique_ptr<ButtonLooksSource> looks_;
};

}  // namespace gemrake::bench
