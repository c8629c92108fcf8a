/*
 * Tests the input script language and ScriptedInput, which plays a parsed script as an input
 * source. Parsing turns each line into steps, noting its line number and whether any step uses the
 * controller. On the first mistake it rejects the whole script with a line-numbered message.
 * AdvanceTo(frame) applies the steps up to that frame and returns the window events they produce.
 * It leaves held state for the following device reads, and mouse motion adds up until it is read.
 */
#include "input/scripted_input.h"

#include <gtest/gtest.h>

#include "input/input_devices.h"
#include "platform/keycodes.h"

namespace gemrake {
namespace {

// Fifteen steps: a line naming several keys or pad buttons gives one step for each, and each mouse
// action is its own step.
constexpr std::string_view kScript = R"(# walk right, dig, type a word
frame 0: down Right
frame 2: up right          # names in any case
frame 2: down DIK_Z 0x2D
frame 3: up Z X
frame 3: type JUMP
frame 4: mouse move 5 -3
frame 4: mouse move 1 1
frame 4: mouse down left
frame 6: mouse up left
frame 7: pad axis x -800
frame 7: pad down 0 4
frame 8: pad up 0
)";

TEST(ScriptedInput, ParsesAGoodScript) {
    InputScriptParse parsed = ParseInputScript(kScript);
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.script.usesController);
    ASSERT_EQ(parsed.script.steps.size(), 15u);
    EXPECT_EQ(parsed.script.steps[0].kind, ScriptStep::Kind::KeyDown);
    EXPECT_EQ(parsed.script.steps[0].code, dik::kRight);
    // 0x2D, written as a number, is the X key.
    EXPECT_EQ(parsed.script.steps[3].code, dik::kX);
    EXPECT_EQ(parsed.script.steps[6].text, "JUMP");
    EXPECT_EQ(parsed.script.steps[6].line, 6);
}

TEST(ScriptedInput, ReportsTheLineOfEveryMistake) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"frame 0: down Lft", "line 1: unknown key \"Lft\""},
        {"\n\nframe 2 down Z", "line 3: missing \":\" after the frame number"},
        {"frame 5: down Z\nframe 4: up Z",
         "line 2: frame 4 comes after frame 5; frames must not go backwards"},
        {"frame x: down Z", "line 1: the frame number must be a whole number from 0, not \"x\""},
        {"frame -1: down Z", "line 1: the frame number must be a whole number from 0, not \"-1\""},
        {"frame 1: jump", "line 1: unknown action \"jump\" (down, up, repeat, type, mouse or pad)"},
        {"frame 1: down", "line 1: \"down\" needs at least one key"},
        {"frame 1:", "line 1: nothing to do after the frame number"},
        {"press Z", "line 1: expected \"frame N: ACTION\""},
        {"frame 1: down 0x100", "line 1: unknown key \"0x100\""},
        {"frame 1: type a!b", "line 1: no key types the character \"!\""},
        {"frame 1: mouse move 1",
         "line 1: expected \"mouse move DX DY\", \"mouse down BUTTON\" or \"mouse up BUTTON\""},
        {"frame 1: mouse down thumb",
         "line 1: unknown mouse button \"thumb\" (left, right, middle or 0..7)"},
        {"frame 1: pad axis w 3", "line 1: unknown controller axis \"w\" (x, y, z, rx, ry or rz)"},
        {"frame 1: pad axis x 1001",
         "line 1: a controller axis takes a whole number from -1000 to 1000, not \"1001\""},
        {"frame 1: pad down 32",
         "line 1: a controller button is a number from 0 to 31, not \"32\""},
        {"frame 99999999999999999999: down Z",
         "line 1: the frame number must be a whole number from 0, not \"99999999999999999999\""},
    };
    for (const Case& c : cases) {
        InputScriptParse parsed = ParseInputScript(c.text);
        EXPECT_EQ(parsed.error, c.error) << c.text;
        // A failed parse leaves no steps at all, even when earlier lines were good.
        EXPECT_TRUE(parsed.script.steps.empty()) << c.text;
    }
}

TEST(ScriptedInput, EmptyAndCommentOnlyScriptsAreFine) {
    // Blank lines, CR LF endings and lines of only spaces are accepted.
    for (const char* text : {"", "\n", "# nothing\r\n   \r\n"}) {
        InputScriptParse parsed = ParseInputScript(text);
        EXPECT_EQ(parsed.error, "") << text;
        EXPECT_TRUE(parsed.script.steps.empty());
        EXPECT_FALSE(parsed.script.usesController);
    }
}

TEST(ScriptedInput, DrivesTheDevicesFrameByFrame) {
    InputScriptParse parsed = ParseInputScript(kScript);
    ASSERT_EQ(parsed.error, "");
    ScriptedInput source(parsed.script);
    InputDevices devices;
    ASSERT_EQ(devices.Start(&source), 0);
    devices.SetActive(true);
    // The script has pad steps, and the devices report a controller.
    EXPECT_TRUE(devices.HasController());

    KeyboardState keys;
    std::vector<WindowEvent> events = source.AdvanceTo(0);
    // Frame 0 gives only the key-down for Right, with no character event.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, WindowEvent::Type::KeyDown);
    EXPECT_EQ(events[0].virtualKey, vk::kRight);
    devices.ReadKeyboard(keys);
    EXPECT_TRUE(keys.Down(dik::kRight));

    EXPECT_TRUE(source.AdvanceTo(1).empty());  // held keys stay down without new events
    devices.ReadKeyboard(keys);
    EXPECT_TRUE(keys.Down(dik::kRight));

    events = source.AdvanceTo(2);
    devices.ReadKeyboard(keys);
    EXPECT_FALSE(keys.Down(dik::kRight));
    EXPECT_TRUE(keys.Down(dik::kZ));
    EXPECT_TRUE(keys.Down(dik::kX));
    // Right released; Z and X pressed, each with the character it types.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].type, WindowEvent::Type::KeyUp);
    EXPECT_EQ(events[1].virtualKey, 'Z');
    EXPECT_EQ(events[2].type, WindowEvent::Type::Character);
    EXPECT_EQ(events[2].character, U'z');

    // Typed words press and release each key within the frame.
    events = source.AdvanceTo(3);
    devices.ReadKeyboard(keys);
    // J was pressed and released within frame 3, so the read sees it up.
    EXPECT_FALSE(keys.Down(dik::kJ));
    std::string pressed;
    std::u32string typed;
    for (const WindowEvent& e : events) {
        if (e.type == WindowEvent::Type::KeyDown) {
            pressed.push_back(char(e.virtualKey));
        } else if (e.type == WindowEvent::Type::Character) {
            typed.push_back(e.character);
        }
    }
    EXPECT_EQ(pressed, "JUMP");
    EXPECT_EQ(typed, U"JUMP");

    // Mouse motion adds up within a frame and is consumed by the read.
    source.AdvanceTo(5);
    MouseState mouse;
    ASSERT_TRUE(devices.ReadMouse(mouse));
    EXPECT_EQ(mouse.dx, 6);
    EXPECT_EQ(mouse.dy, -2);
    EXPECT_TRUE(mouse.ButtonDown(0));
    // A second read without advancing gives zero motion, but the button stays down.
    ASSERT_TRUE(devices.ReadMouse(mouse));
    EXPECT_EQ(mouse.dx, 0);
    EXPECT_TRUE(mouse.ButtonDown(0));

    source.AdvanceTo(7);
    ControllerState pad;
    ASSERT_TRUE(devices.ReadController(pad));
    EXPECT_EQ(pad.x, -800);
    EXPECT_TRUE(pad.ButtonDown(0));
    EXPECT_TRUE(pad.ButtonDown(4));
    // Frame 8 releases pad button 0 and frame 6 the left mouse button, while pad button 4 stays
    // held.
    source.AdvanceTo(100);
    ASSERT_TRUE(devices.ReadController(pad));
    EXPECT_FALSE(pad.ButtonDown(0));
    EXPECT_TRUE(pad.ButtonDown(4));
    ASSERT_TRUE(devices.ReadMouse(mouse));
    EXPECT_FALSE(mouse.ButtonDown(0));
}

}  // namespace
}  // namespace gemrake
