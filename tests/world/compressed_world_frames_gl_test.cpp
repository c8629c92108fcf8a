// A frame of play in each world of the shipped data set, drawn by the OpenGL device twice:
// once with the block-compressed pictures kept compressed on the device, once with them
// decoded into 32-bit texels as they used to be. The two frames differ by at most two
// levels in a channel but where compressed pictures lie over one another, and they do
// differ (the compressed pictures are in use).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "input/action_binding.h"
#include "input/input_devices.h"
#include "input/scripted_input.h"
#include "platform/file_system.h"
#include "platform/log_file.h"
#include "platform/message_box.h"
#include "platform/user_data_folder.h"
#include "platform/window.h"
#include "render/graphics_device.h"
#include "render/sprite_renderer.h"
#include "resources/archive.h"
#include "support/test_support.h"
#include "widgets/menu_button.h"
#include "world/background_set.h"
#include "world/game_interface.h"
#include "world/game_session.h"
#include "world/level_pack.h"
#include "world/level_view.h"
#include "world/session_effects.h"

namespace gemrake {
namespace {

// The first level of a pack, played for a few frames with the whole in-game interface.
class PlayedFrame {
  public:
    // Empty when no window or OpenGL device can be made (the reason in `error`).
    std::vector<uint32_t> Draw(int pack, bool keepCompressed, std::string& error) {
        WindowSettings settings;
        settings.title = "test";
        settings.visible = false;
        window_ = Window::Create(settings, &error);
        if (!window_) {
            return {};
        }
        graphics_.AttachWindow(window_.get());
        if (graphics_.InitD3D(kScreenWidth, kScreenHeight, 32, 0) != 0) {
            error = "no OpenGL device";
            return {};
        }
        if (!graphics_.Device()->KeepsCompressed()) {
            error = "the driver keeps no S3TC textures";
            return {};
        }
        graphics_.Device()->SetKeepCompressed(keepCompressed);
        if (input_.Start(&inputSource_, &error) < 0) {
            return {};
        }
        renderer_ = std::make_unique<SpriteRenderer>(graphics_, archive_, ctx_);
        packs_.LoadAllPacks(DiscoverPacks(install_, ""), install_, nullptr);
        if (pack >= packs_.PackCount()) {
            error = "the shipped packs are missing";
            return {};
        }
        packs_.currentPack = pack;
        packs_.currentLevel = 0;
        session_ = std::make_unique<GameSession>(ctx_, packs_, install_, sounds_);
        view_ = std::make_unique<LevelView>(ctx_, session_->grid);
        background_ = std::make_unique<BackgroundSet>(*renderer_);
        view_->SetBackground(background_.get());
        session_->SetRenderer(renderer_.get());
        effects_ = std::make_unique<SessionEffects>(*renderer_, ctx_, session_->grid);
        session_->SetEffects(effects_.get());
        session_->SetView(view_.get());
        session_->SetFixedSeed(1);
        looks_ = std::make_unique<ButtonLooksSource>(*renderer_);
        ui_ = std::make_unique<GameInterface>(*session_, *renderer_, input_, binding_, *looks_,
                                              nullptr);
        session_->StartLevel(true, 1);
        session_->Load(1);
        session_->lives = 5;
        ui_->Load();
        ui_->LevelReset(*session_);
        for (int i = 0; i < 40; ++i) {
            ctx_.GameStep = 3.0;
            ctx_.InterfaceStep = 3.0;
            ui_->Update(*session_);
            view_->Update(session_->hero.posx, session_->hero.posy);
            session_->Update();
            renderer_->Clear(kOpaqueBlack);
            renderer_->BeginScene();
            DrawPlayLayers(*view_, *session_, *renderer_);
            ui_->Draw(*session_);
            renderer_->EndScene();
        }
        return renderer_->ReadPixels();
    }

    ~PlayedFrame() {
        if (session_) {
            ui_->Release();
            session_->Release();
            view_->Release(*renderer_);
        }
        ui_.reset();
        looks_.reset();
        effects_.reset();
        session_.reset();
        view_.reset();
        background_.reset();
        renderer_.reset();
        input_.Shutdown();
        graphics_.Cleanup();
    }

  private:
    GameContext ctx_;
    LogFile log_;
    CapturedMessages messages_;
    InstallFolder install_{GEMRAKE_GAMEDATA_DIR};
    ResourceArchive archive_{install_, nullptr};
    GraphicsDevice graphics_{log_, messages_};
    std::unique_ptr<Window> window_;
    ScriptedInput inputSource_;
    InputDevices input_;
    ActionBinding binding_ = ActionBinding::Defaults();
    SilentSounds sounds_;
    LevelPackList packs_;
    std::unique_ptr<SpriteRenderer> renderer_;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<LevelView> view_;
    std::unique_ptr<BackgroundSet> background_;
    std::unique_ptr<SessionEffects> effects_;
    std::unique_ptr<ButtonLooksSource> looks_;
    std::unique_ptr<GameInterface> ui_;
};

class CompressedWorldFrames : public ::testing::TestWithParam<int> {};

TEST_P(CompressedWorldFrames, StayWithinTwoLevelsOfTheDecodedPictures) {
    std::string error;
    std::vector<uint32_t> kept = PlayedFrame().Draw(GetParam(), true, error);
    if (kept.empty()) {
        GTEST_SKIP() << error;
    }
    std::vector<uint32_t> decoded = PlayedFrame().Draw(GetParam(), false, error);
    ASSERT_EQ(kept.size(), decoded.size()) << error;
    int most = 0;
    size_t differing = 0, beyondTwo = 0;
    for (size_t i = 0; i < kept.size(); ++i) {
        int d = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            d = std::max(d, std::abs(int((kept[i] >> shift) & 0xFF) -
                                     int((decoded[i] >> shift) & 0xFF)));
        }
        differing += d > 0;
        beyondTwo += d > 2;
        most = std::max(most, d);
    }
    // Each compressed picture samples within two levels; where two of them lie one over
    // the other (background layers) their differences can add up, in a few pixels.
    EXPECT_LE(most, 3);
    EXPECT_LE(beyondTwo, kept.size() / 10000);
    EXPECT_GT(differing, 0u) << "no compressed picture was drawn";
}

// The three shipped packs: one per world.
INSTANTIATE_TEST_SUITE_P(EachWorld, CompressedWorldFrames, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace gemrake
