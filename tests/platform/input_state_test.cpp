/*
 * Checks the input helpers: raw controller axes scaled to the game's range, range checks on the
 * keyboard, mouse and controller state tables, and the SDL input source's life cycle. The source
 * needs a window handle to start, reads its devices only while acquired, can reacquire one after a
 * release, and reports no devices once shut down.
 */
#include "platform/input_state.h"

#include <gtest/gtest.h>

#include "platform/window.h"

namespace gemrake {
namespace {

// 16384 is half of 32768, so it scales to half of 1000; -65535 lies below the raw range and still
// comes out at -1000.
TEST(InputState, ControllerAxesCoverTheGamesRange) {
    EXPECT_EQ(ScaleControllerAxis(-32768), -1000);
    EXPECT_EQ(ScaleControllerAxis(32767), 1000);
    EXPECT_EQ(ScaleControllerAxis(0), 0);
    EXPECT_EQ(ScaleControllerAxis(16384), 500);
    EXPECT_EQ(ScaleControllerAxis(-65535), -1000);  // trigger differences stay in range
}

// Every entry is filled as down, so a false answer can only come from the range check: 255 is the
// keyboard's last code, 31 the controller's last button, and 8 already lies outside the mouse
// table.
TEST(InputState, CodesOutsideTheTablesAreNeverDown) {
    KeyboardState keys;
    keys.keys.fill(kInputDown);
    MouseState mouse;
    mouse.buttons.fill(kInputDown);
    ControllerState pad;
    pad.buttons.fill(kInputDown);
    for (int code : {-1, 256, 600, -32768}) {
        EXPECT_FALSE(keys.Down(code)) << code;
        EXPECT_FALSE(pad.ButtonDown(code)) << code;
        EXPECT_FALSE(mouse.ButtonDown(code)) << code;
    }
    EXPECT_TRUE(keys.Down(255));
    EXPECT_TRUE(pad.ButtonDown(31));
    EXPECT_FALSE(pad.ButtonDown(32));
    EXPECT_FALSE(mouse.ButtonDown(8));
}

}  // namespace
}  // namespace gemrake

namespace gemrake {
namespace {

// With a null handle Start fails and fills the error text, and no device is reported afterwards.
TEST(SdlInputSource, NeedsTheWindowSystem) {
    auto source = MakeSdlInputSource(nullptr);
    std::string error;
    EXPECT_FALSE(source->Start(&error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(source->HasDevice(InputDevice::Keyboard));
}

// The window stays hidden, so the test opens nothing on the desktop.
TEST(SdlInputSource, ReadsTheDevicesOfAHeadlessWindow) {
    WindowSettings settings;
    settings.title = "input test";
    settings.visible = false;
    std::string error;
    std::unique_ptr<Window> window = Window::Create(settings, &error);
    ASSERT_TRUE(window) << error;
    auto source = MakeSdlInputSource(window->Handle());
    ASSERT_TRUE(source->Start(&error)) << error;
    EXPECT_TRUE(source->HasDevice(InputDevice::Keyboard));
    EXPECT_TRUE(source->HasDevice(InputDevice::Mouse));

    KeyboardState keys;
    EXPECT_FALSE(source->ReadKeyboard(keys));  // not acquired yet
    source->SetAcquired(true);
    EXPECT_TRUE(source->ReadKeyboard(keys));
    EXPECT_FALSE(keys.Down(0x1E));
    MouseState mouse;
    EXPECT_TRUE(source->ReadMouse(mouse));
    source->SetAcquired(false);
    // Once released, reads fail again until the device is reacquired.
    EXPECT_FALSE(source->ReadMouse(mouse));
    EXPECT_TRUE(source->Reacquire(InputDevice::Mouse));
    source->Shutdown();
    EXPECT_FALSE(source->HasDevice(InputDevice::Mouse));
}

}  // namespace
}  // namespace gemrake
