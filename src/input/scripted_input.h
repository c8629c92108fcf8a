#pragma once
// Scripted input: a text file of per-frame key, mouse and controller changes that drives
// the input devices deterministically (the --input option, scenario tests). The format
// is described in docs/scripted-input.md.

#include <string>
#include <string_view>
#include <vector>

#include "platform/input_state.h"
#include "platform/window.h"

namespace gemrake {

struct ScriptStep {
    enum class Kind {
        KeyDown,    // `code`: a DirectInput key code
        KeyUp,      // `code`
        KeyRepeat,  // `code`: the key message of a held key again (the keyboard's auto-repeat)
        Type,       // `text`: each character pressed and released in this frame
        MouseMove,  // `code` = dx, `value` = dy
        MouseDown,  // `code`: mouse button 0..7
        MouseUp,    // `code`
        PadAxis,    // `code`: axis index (x, y, z, rx, ry, rz), `value`: -1000..1000
        PadDown,    // `code`: controller button 0..31
        PadUp,      // `code`
    };
    long frame = 0;
    Kind kind = Kind::KeyDown;
    int code = 0;
    int value = 0;
    std::string text;
    int line = 0;  // source line, for messages
};

struct InputScript {
    std::vector<ScriptStep> steps;  // in frame order
    bool usesController = false;    // a controller is attached for the whole run
};

struct InputScriptParse {
    InputScript script;
    std::string error;  // "line 4: unknown key \"Lft\""; empty when the text was understood
};

InputScriptParse ParseInputScript(std::string_view text);

// An input source that plays a script. Between frames, `AdvanceTo` applies the steps of
// the next frame; tests may also set the state fields directly.
class ScriptedInput final : public InputSource {
  public:
    ScriptedInput() = default;
    explicit ScriptedInput(InputScript script);

    // Applies every step up to and including `frame` (frames count from 0, the first
    // frame the program runs) and returns the window events those steps send, in order:
    // key presses and releases, and the characters typed.
    std::vector<WindowEvent> AdvanceTo(long frame);
    // Adds a step to the end of the script, for a program that plays as it goes; its
    // frame must not be before the last step's (such a step is ignored).
    void Append(const ScriptStep& step);

    bool Start(std::string* error) override;
    void Shutdown() override { started = false; }
    bool HasDevice(InputDevice device) const override;
    void SetAcquired(bool value) override { acquired = value; }
    bool Reacquire(InputDevice) override;
    bool ReadKeyboard(KeyboardState& state) override;
    bool ReadMouse(MouseState& state) override;
    bool ReadController(ControllerState& state) override;

    // The current state. Mouse motion accumulates until the next read.
    KeyboardState keyboard;
    MouseState mouse;
    ControllerState controller;
    bool controllerAttached = false;
    bool started = false;
    bool acquired = false;
    int reacquireCount = 0;

  private:
    void Apply(const ScriptStep& step, std::vector<WindowEvent>& events);
    void PressKey(int code, bool repeat, std::vector<WindowEvent>& events);
    void ReleaseKey(int code, std::vector<WindowEvent>& events);

    InputScript script_;
    size_t next_ = 0;
};

}  // namespace gemrake
