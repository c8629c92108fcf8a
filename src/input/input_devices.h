#pragma once
// The game's input devices: keyboard, mouse and one game controller, acquired while the
// window is active and read by their users (the hero's input step, the in-game
// interface, the front end) when they update.

#include <string>

#include "platform/input_state.h"
#include "platform/types.h"

namespace gemrake {

class InputDevices {
  public:
    // Opens the devices of `source`, which must outlive this object's use of it. Returns
    // 0, or kGenericFailure (with the reason in `error`) when the keyboard or the mouse
    // cannot be opened; a missing controller is not an error.
    int Start(InputSource* source, std::string* error = nullptr);
    // Unacquires and closes every device.
    void Shutdown();

    // Acquires (true) or unacquires (false) every device. The window's activation calls
    // it: true unless the window is minimised.
    void SetActive(bool active);

    bool HasMouse() const { return Has(InputDevice::Mouse); }
    bool HasController() const { return Has(InputDevice::Controller); }

    // The 256 key bytes, cleared before the read. A device that is not acquired is
    // acquired again, and that frame reads as every key up.
    void ReadKeyboard(KeyboardState& keys);
    // Relative motion since the last read and the buttons; false (state cleared) when the
    // mouse cannot be read this time. Read it once per frame.
    bool ReadMouse(MouseState& mouse);
    // Polls and reads the controller; false (state cleared) when there is none or it
    // cannot be read this time.
    bool ReadController(ControllerState& controller);

    // A controller was attached or removed.
    void DevicesChanged();

    InputSource* Source() const { return source_; }
    // Reads another source that is already started (a replay's input), or the first one
    // again; nothing is opened or closed.
    void UseSource(InputSource* source) { source_ = source; }

  private:
    bool Has(InputDevice device) const { return source_ && source_->HasDevice(device); }

    InputSource* source_ = nullptr;
};

// The in-game mouse pointer and the mouse buttons of this frame and the last, so that
// presses and releases can be told apart. Relative motion moves the pointer twice as far
// as the mouse reports, kept inside the screen.
struct MouseCursor {
    int x = 0;
    int y = 0;
    MouseState current;
    MouseState previous;

    // Called once per frame with that frame's mouse read.
    void Update(const MouseState& read);

    bool Moved() const { return current.dx != 0 || current.dy != 0; }
    bool Held(int button) const { return current.ButtonDown(button); }
    bool Pressed(int button) const {
        return current.ButtonDown(button) && !previous.ButtonDown(button);
    }
    bool Released(int button) const {
        return !current.ButtonDown(button) && previous.ButtonDown(button);
    }
};

}  // namespace gemrake
