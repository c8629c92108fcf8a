/*
 * Tests the layer between the game and an input source. It covers starting with or without a
 * source, reading the keyboard, mouse and optional controller, and losing and regaining the device
 * as the window's activity changes. It also covers the mouse cursor, which turns relative motion
 * into a clamped screen position and detects presses and releases for each button. A ScriptedInput
 * is the source, so each test sets what it reports and can count reacquisitions.
 */
#include "input/input_devices.h"

#include <gtest/gtest.h>

#include "input/scripted_input.h"
#include "platform/keycodes.h"

namespace gemrake {
namespace {

TEST(InputDevices, StartFailsWithoutASource) {
    InputDevices devices;
    std::string error;
    EXPECT_EQ(devices.Start(nullptr, &error), kGenericFailure);
    EXPECT_FALSE(error.empty());
    KeyboardState keys;
    keys.keys[5] = kInputDown;
    devices.ReadKeyboard(keys);  // no device: every key up, no crash
    EXPECT_FALSE(keys.Down(5));
}

TEST(InputDevices, AReadOfAnUnacquiredDeviceReacquiresItAndReadsAllKeysUp) {
    ScriptedInput source;
    source.keyboard.keys[dik::kLeft] = kInputDown;
    InputDevices devices;
    ASSERT_EQ(devices.Start(&source), 0);
    devices.SetActive(true);
    KeyboardState keys;
    devices.ReadKeyboard(keys);
    EXPECT_TRUE(keys.Down(dik::kLeft));

    devices.SetActive(false);  // the window went to the background
    // The first read after deactivation reacquires the device and reports every key up. The
    // following read sees the held key again.
    devices.ReadKeyboard(keys);
    EXPECT_FALSE(keys.Down(dik::kLeft));
    EXPECT_EQ(source.reacquireCount, 1);
    devices.ReadKeyboard(keys);
    EXPECT_TRUE(keys.Down(dik::kLeft));
}

TEST(InputDevices, ControllerIsOptional) {
    ScriptedInput source;
    InputDevices devices;
    ASSERT_EQ(devices.Start(&source), 0);
    devices.SetActive(true);
    EXPECT_TRUE(devices.HasMouse());
    EXPECT_FALSE(devices.HasController());
    ControllerState pad;
    EXPECT_FALSE(devices.ReadController(pad));
    // Attaching a controller after Start makes the next ReadController succeed, even though
    // HasController was false when it was checked.
    source.controllerAttached = true;
    source.controller.x = 700;
    EXPECT_TRUE(devices.ReadController(pad));
    EXPECT_EQ(pad.x, 700);
    devices.Shutdown();
    EXPECT_FALSE(devices.HasMouse());
}

TEST(MouseCursor, MovesTwiceTheMotionInsideTheScreenAndSeesEdges) {
    MouseCursor cursor;
    MouseState read;
    read.dx = 10;
    read.dy = 4;
    // The cursor moves by twice the reported motion, so 10,4 from the origin gives 20,8.
    cursor.Update(read);
    EXPECT_EQ(cursor.x, 20);
    EXPECT_EQ(cursor.y, 8);
    EXPECT_TRUE(cursor.Moved());

    // A huge jump is clamped: x stops at kScreenWidth and y at 0.
    read.dx = 1000;
    read.dy = -1000;
    read.buttons[0] = kInputDown;
    cursor.Update(read);
    EXPECT_EQ(cursor.x, kScreenWidth);
    EXPECT_EQ(cursor.y, 0);
    EXPECT_TRUE(cursor.Pressed(0));
    EXPECT_FALSE(cursor.Released(0));

    // The same button held with no motion is not Moved and not a new press, but is Held.
    read = MouseState{};
    read.buttons[0] = kInputDown;
    cursor.Update(read);
    EXPECT_FALSE(cursor.Moved());
    EXPECT_FALSE(cursor.Pressed(0));
    EXPECT_TRUE(cursor.Held(0));

    cursor.Update(MouseState{});
    EXPECT_TRUE(cursor.Released(0));
    EXPECT_FALSE(cursor.Pressed(-1));  // out-of-range buttons are never down
    EXPECT_FALSE(cursor.Held(8));
}

}  // namespace
}  // namespace gemrake
