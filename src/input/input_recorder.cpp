/*
 * Wraps a real InputSource, passing every call through, and writes each change it sees as a script
 * line "frame N: action" counted from origin_. Keys come from KeyEvent; mouse and controller
 * changes come from the overridden reads, which compare each read with the last state kept in
 * keyDown_, mouseButtons_ and pad_. SetFrame has to be called before each frame's events and reads
 * so their lines carry that frame; Restart and Rewind reset the numbering.
 */
#include "input/input_recorder.h"

#include <cstdio>

#include "input/key_names.h"

namespace gemrake {
namespace {

// "LEFT" for DIK_LEFT; a code without a constant name is written in hexadecimal.
std::string KeyToken(int code) {
    std::string_view name = DikName(code);
    if (name.substr(0, 4) == "DIK_") {
        return std::string(name.substr(4));
    }
    char hex[8];
    // Width 2 pads one-digit values: 10 is written 0x0A.
    std::snprintf(hex, sizeof hex, "0x%02X", code);
    return hex;
}

const char* MouseButtonToken(int button) {
    static const char* const kNames[] = {"left", "right", "middle", "3", "4", "5", "6", "7"};
    // Called only with 0..7, the range of the mouse button loops.
    return kNames[button];
}

// The controller's axes in the order of ControllerState's fields.
constexpr const char* kAxes[] = {"x", "y", "z", "rx", "ry", "rz"};

}  // namespace

InputRecorder::InputRecorder(std::unique_ptr<InputSource> source) : source_(std::move(source)) {}

void InputRecorder::Line(std::string_view action) {
    // Frames are written relative to origin_: with origin_ 100 and frame_ 112 the line starts
    // "frame 12: ".
    text_ += "frame " + std::to_string(frame_ - origin_) + ": ";
    text_ += action;
    text_ += '\n';
}

void InputRecorder::Restart(long frame) {
    text_.clear();
    origin_ = frame_ = frame;
    // Starts at 1 because KeyEvent never marks code 0 down. The held states are kept across the
    // restart, so later releases of these keys still write their up lines.
    for (int code = 1; code < 256; ++code) {
        if (keyDown_[size_t(code)]) {
            Line("down " + KeyToken(code));
        }
    }
    for (int b = 0; b < 8; ++b) {
        if (mouseButtons_[size_t(b)]) {
            Line(std::string("mouse down ") + MouseButtonToken(b));
        }
    }
    if (padSeen_) {
        Line("pad attach");
        const int axes[] = {pad_.x, pad_.y, pad_.z, pad_.rx, pad_.ry, pad_.rz};
        for (int a = 0; a < 6; ++a) {
            if (axes[a] != 0) {
                Line(std::string("pad axis ") + kAxes[a] + " " + std::to_string(axes[a]));
            }
        }
        for (int b = 0; b < ControllerState::kButtonCount; ++b) {
            if (pad_.buttons[size_t(b)]) {
                Line("pad down " + std::to_string(b));
            }
        }
    }
}

void InputRecorder::Rewind(long keep, long frame) {
    while (!text_.empty()) {
        // Searching from size - 2 skips the newline that ends the last line, so start lands on the
        // last line's first character, or 0 when one line is left.
        size_t start = text_.rfind('\n', text_.size() - 2);
        start = start == std::string::npos ? 0 : start + 1;
        long n = -1;
        // A comment line from Note fails the parse and stops the trimming, as does the first line
        // before frame keep: lines at frames 0, 5 and 8 with keep 5 lose 8 and 5 and keep 0.
        if (std::sscanf(text_.c_str() + start, "frame %ld:", &n) != 1 || n < keep) {
            break;
        }
        text_.resize(start);
    }
    // Setting origin_ to frame - keep makes `frame` write as frame `keep`: frame 300 with keep 40
    // gives origin_ 260.
    origin_ = frame - keep;
    frame_ = frame;
}

void InputRecorder::Note(std::string_view text) {
    text_ += "# ";
    text_ += text;
    text_ += '\n';
}

void InputRecorder::KeyEvent(const WindowEvent& event) {
    int code = event.scanCode;
    if (code <= 0 || code >= 256) {
        return;
    }
    bool& down = keyDown_[size_t(code)];
    if (event.type == WindowEvent::Type::KeyDown) {
        // A press of a held key is the keyboard's auto-repeat, whatever the flag says.
        Line((down ? "repeat " : "down ") + KeyToken(code));
        down = true;
    } else if (event.type == WindowEvent::Type::KeyUp && down) {
        Line("up " + KeyToken(code));
        down = false;
    }
}

bool InputRecorder::ReadMouse(MouseState& state) {
    bool ok = source_->ReadMouse(state);
    if (state.dx != 0 || state.dy != 0) {
        Line("mouse move " + std::to_string(state.dx) + " " + std::to_string(state.dy));
    }
    for (int b = 0; b < 8; ++b) {
        // Only the kInputDown bit is kept and compared, so other bits of the button byte never
        // count as a change.
        uint8_t now = state.buttons[size_t(b)] & kInputDown;
        if (now != mouseButtons_[size_t(b)]) {
            Line(std::string(now ? "mouse down " : "mouse up ") + MouseButtonToken(b));
            mouseButtons_[size_t(b)] = now;
        }
    }
    return ok;
}

bool InputRecorder::ReadController(ControllerState& state) {
    bool ok = source_->ReadController(state);
    // A failed read writes no line and leaves pad_ as it was, so the next good read is compared
    // with the last good one.
    if (!ok) {
        return ok;
    }
    if (!padSeen_) {
        // padSeen_ is never cleared, so the attach line is written once here and then again by
        // each Restart.
        Line("pad attach");
        padSeen_ = true;
    }
    const int now[] = {state.x, state.y, state.z, state.rx, state.ry, state.rz};
    // Pointers into pad_ so each changed axis can be stored back in the same loop that compares
    // it.
    int* was[] = {&pad_.x, &pad_.y, &pad_.z, &pad_.rx, &pad_.ry, &pad_.rz};
    for (int a = 0; a < 6; ++a) {
        if (now[a] != *was[a]) {
            Line(std::string("pad axis ") + kAxes[a] + " " + std::to_string(now[a]));
            *was[a] = now[a];
        }
    }
    for (int b = 0; b < ControllerState::kButtonCount; ++b) {
        uint8_t down = state.buttons[size_t(b)] & kInputDown;
        if (down != pad_.buttons[size_t(b)]) {
            Line(std::string(down ? "pad down " : "pad up ") + std::to_string(b));
            pad_.buttons[size_t(b)] = down;
        }
    }
    return ok;
}

}  // namespace gemrake
