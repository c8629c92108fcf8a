#pragma once
// Records what the player does as an input script (the --record option): a script that,
// played with --input and the same options, gives the same game again.
//
// The recorder sits between the input devices and the real source, so the game reads
// exactly what it would read without it. Keys are taken from the window's key messages
// (a press and release between two frames still reaches the typed words and the
// panels), the mouse and the controller from what each read returns: relative motion
// is consumed by the read, so a read's motion is the motion of that frame.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/input_state.h"
#include "platform/window.h"

namespace gemrake {

class InputRecorder final : public InputSource {
  public:
    explicit InputRecorder(std::unique_ptr<InputSource> source);

    // The frame the next changes belong to: the frame about to run (frames count from 0).
    void SetFrame(long frame) { frame_ = frame; }
    // Starts the script afresh with `frame` as its frame 0 (the start of a level attempt):
    // the keys, mouse buttons and controller state held at that moment are written as
    // changes of frame 0, so the new script plays from a standstill to the same state.
    void Restart(long frame);
    // Takes the script back to before its frame `keep` (later lines are dropped), and
    // counts its frames on from `frame` as frame `keep`: the frames between did not
    // happen in the script's timeline (a replay played them).
    void Rewind(long keep, long frame);
    // A key message of the window: presses, auto-repeats and releases. Other events are
    // ignored.
    void KeyEvent(const WindowEvent& event);
    // A comment line ("# " + text) at this point of the script.
    void Note(std::string_view text);
    // The script so far.
    const std::string& Text() const { return text_; }

    bool Start(std::string* error) override { return source_->Start(error); }
    void Shutdown() override { source_->Shutdown(); }
    bool HasDevice(InputDevice device) const override { return source_->HasDevice(device); }
    void SetAcquired(bool acquired) override { source_->SetAcquired(acquired); }
    bool Reacquire(InputDevice device) override { return source_->Reacquire(device); }
    bool ReadKeyboard(KeyboardState& state) override { return source_->ReadKeyboard(state); }
    bool ReadMouse(MouseState& state) override;
    bool ReadController(ControllerState& state) override;
    void DevicesChanged() override { source_->DevicesChanged(); }

    InputSource& Source() { return *source_; }

  private:
    void Line(std::string_view action);

    std::unique_ptr<InputSource> source_;
    std::string text_;
    long frame_ = 0;
    long origin_ = 0;  // the frame written as frame 0
    std::array<bool, 256> keyDown_{};
    std::array<uint8_t, 8> mouseButtons_{};
    ControllerState pad_;
    bool padSeen_ = false;
};

}  // namespace gemrake
