#pragma once
// Raw input state as the game reads it each frame: the keyboard as 256 key bytes in
// DirectInput scan codes, the mouse as relative motion with buttons, and one game
// controller with axes in -1000..1000 and 32 buttons.
//
// An `InputSource` delivers that state. The real one reads SDL's keyboard, mouse and
// game-controller state; a scripted one (the --input option, tests) replays a file.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct SDL_Window;

namespace gemrake {

// A key, mouse button or controller button is down when the high bit of its byte is set.
inline constexpr uint8_t kInputDown = 0x80;

struct KeyboardState {
    std::array<uint8_t, 256> keys{};

    // Codes outside 0..255 (a binding of -1 for "none", or an unusable value in the
    // bindings file) are never down, so no binding can read outside the table.
    bool Down(int code) const {
        return code >= 0 && code < 256 && (keys[size_t(code)] & kInputDown);
    }
    void Clear() { keys.fill(0); }
};

struct MouseState {
    int dx = 0;  // relative motion since the previous read
    int dy = 0;
    int wheel = 0;
    std::array<uint8_t, 8> buttons{};  // 0 left, 1 right, 2 middle, 3 and 4 the side buttons

    bool ButtonDown(int button) const {
        return button >= 0 && button < 8 && (buttons[size_t(button)] & kInputDown);
    }
    void Clear() { *this = MouseState{}; }
};

struct ControllerState {
    static constexpr int kAxisRange = 1000;
    static constexpr int kButtonCount = 32;

    int x = 0;  // left stick (and the direction pad), -1000..1000, + right / down
    int y = 0;
    int z = 0;   // right trigger minus left trigger
    int rx = 0;  // right stick
    int ry = 0;
    int rz = 0;
    std::array<uint8_t, kButtonCount> buttons{};

    bool ButtonDown(int button) const {
        return button >= 0 && button < kButtonCount && (buttons[size_t(button)] & kInputDown);
    }
    void Clear() { *this = ControllerState{}; }
};

// Button numbers of a game controller, in the layout SDL's controller mapping gives every
// common pad. The defaults of the bindings file (dig left 0, dig right 1, use item 2, map
// 3, escape 4) so fall on A, B, X, Y and Start.
namespace pad {
inline constexpr int kA = 0, kB = 1, kX = 2, kY = 3, kStart = 4, kBack = 5, kLeftShoulder = 6,
                     kRightShoulder = 7, kLeftStick = 8, kRightStick = 9, kGuide = 10, kDpadUp = 11,
                     kDpadDown = 12, kDpadLeft = 13, kDpadRight = 14, kMisc = 15, kPaddle1 = 16,
                     kPaddle2 = 17, kPaddle3 = 18, kPaddle4 = 19, kTouchpad = 20, kLeftTrigger = 21,
                     kRightTrigger = 22;
}  // namespace pad

enum class InputDevice { Keyboard, Mouse, Controller };

// Where the input state comes from. All calls happen on the main thread, inside a frame
// or the window's event handling.
class InputSource {
  public:
    virtual ~InputSource() = default;

    // Opens the devices. Keyboard and mouse are required: false (with the reason) when
    // either cannot be opened. A missing controller is not an error.
    virtual bool Start(std::string* error) = 0;
    virtual void Shutdown() = 0;

    virtual bool HasDevice(InputDevice device) const = 0;

    // Acquisition follows the window: acquired while it is the active window.
    virtual void SetAcquired(bool acquired) = 0;
    // Tries to acquire a device that is not acquired; true when it is acquired after.
    virtual bool Reacquire(InputDevice device) = 0;

    // Each read fills the whole state. False when the device is not acquired; the state is
    // then left cleared (every key and button up, no motion).
    virtual bool ReadKeyboard(KeyboardState& state) = 0;
    // Relative motion is consumed by the read: read the mouse once per frame.
    virtual bool ReadMouse(MouseState& state) = 0;
    // Polls and reads the controller; false when there is none or it is not acquired.
    virtual bool ReadController(ControllerState& state) = 0;

    // A controller was attached or removed; the source may pick up a new one.
    virtual void DevicesChanged() {}
};

// The real devices: SDL's keyboard and mouse state for the window, and the first game
// controller SDL knows a mapping for.
std::unique_ptr<InputSource> MakeSdlInputSource(SDL_Window* window);

// Adds the controller mappings of a text in SDL's database format (one pad per line, as
// in the community "gamecontrollerdb.txt"), after the devices have started. Returns how
// many were added or updated, or -1 with the reason. The caller reads the file, so that
// what is no regular file is refused before anything waits on it.
int AddControllerMappings(std::string_view text, std::string* error);

// Converts one SDL controller axis value (-32768..32767) to the game's -1000..1000.
int ScaleControllerAxis(int sdlValue);

}  // namespace gemrake
