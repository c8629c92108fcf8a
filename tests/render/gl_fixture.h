#pragma once
// A real OpenGL device on an invisible window (the offscreen video driver in tests) and
// a sprite renderer drawing into it, for tests that read the pixels back.

#include <gtest/gtest.h>

#include <memory>

#include "platform/game_context.h"
#include "platform/log_file.h"
#include "platform/message_box.h"
#include "platform/window.h"
#include "render/graphics_device.h"
#include "render/sprite_renderer.h"
#include "resources/archive.h"
#include "support/test_support.h"

namespace gemrake::test {

class GlRendererTest : public ::testing::Test {
  protected:
    // The pictures come from `install` (a data set), or from an empty folder of the test.
    explicit GlRendererTest(std::filesystem::path install = {})
        : archive_(InstallFolder(install.empty() ? dir_.Path() : install), nullptr) {}

    void SetUp() override {
        WindowSettings settings;
        settings.title = "test";
        settings.visible = false;
        std::string error;
        window_ = Window::Create(settings, &error);
        if (!window_) {
            GTEST_SKIP() << "no window: " << error;
        }
        graphics_.AttachWindow(window_.get());
        if (graphics_.InitD3D(kScreenWidth, kScreenHeight, 32, 0) != 0) {
            GTEST_SKIP() << "no OpenGL 3.3 device";
        }
        renderer_ = std::make_unique<SpriteRenderer>(graphics_, archive_, ctx_);
        renderer_->Clear(kOpaqueBlack);
    }
    void TearDown() override {
        renderer_.reset();
        graphics_.Cleanup();
    }

    // A texture from pixels given row by row.
    Texture Make(int w, int h, const std::vector<uint32_t>& argb) {
        Texture t;
        Image image{w, h, ImageFormat::Unknown, argb};
        EXPECT_EQ(renderer_->LoadTextureFromImage(t, image, "test picture"), 0);
        return t;
    }
    Texture Solid(int w, int h, uint32_t colour) {
        return Make(w, h, std::vector<uint32_t>(size_t(w * h), colour));
    }

    void Read() { pixels_ = renderer_->ReadPixels(); }
    uint32_t Px(int x, int y) const { return pixels_[size_t(y) * kScreenWidth + size_t(x)]; }

    TempDir dir_;
    LogFile log_;
    CapturedMessages messages_;
    GameContext ctx_;
    ResourceArchive archive_;
    GraphicsDevice graphics_{log_, messages_};
    std::unique_ptr<Window> window_;
    std::unique_ptr<SpriteRenderer> renderer_;
    std::vector<uint32_t> pixels_;
};

}  // namespace gemrake::test
