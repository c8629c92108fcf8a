#pragma once
// The sprite renderer on the recording device, over a temporary install folder or over the
// generated data set: the rigs the drawing tests share. A test fixture derives from it and reads
// back what was drawn from backend_.

#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "platform/game_context.h"
#include "platform/log_file.h"
#include "platform/message_box.h"
#include "platform/recording_backend.h"
#include "render/graphics_device.h"
#include "render/sprite_renderer.h"
#include "resources/archive.h"
#include "support/test_support.h"

namespace gemrake::test {

class RecordingRigTest : public ::testing::Test {
  protected:
    RecordingRigTest() : renderer_(graphics_, archive_, ctx_) { renderer_.SetBackend(&backend_); }

    TempDir dir_;
    InstallFolder install_{dir_.Path()};
    LogFile log_;
    CapturedMessages messages_;
    GameContext ctx_;
    ResourceArchive archive_{install_, nullptr};
    GraphicsDevice graphics_{log_, messages_};
    RecordingBackend backend_;
    SpriteRenderer renderer_;
};

// The sprite renderer on the recording device over the generated data set, for tests of
// what the game's own pictures and descriptions load.
struct GameDataRenderer {
    GameDataRenderer() { renderer.SetBackend(&backend); }

    LogFile log;
    CapturedMessages messages;
    GameContext ctx;
    ResourceArchive archive{InstallFolder(GEMRAKE_GAMEDATA_DIR), nullptr};
    GraphicsDevice graphics{log, messages};
    RecordingBackend backend;
    SpriteRenderer renderer{graphics, archive, ctx};
};

}  // namespace gemrake::test
