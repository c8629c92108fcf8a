/*
 * Parses text input scripts of "frame N: ACTION" lines into steps, and plays them back as a
 * simulated input device. ParseInputScript splits the text into lines, cuts comments at '#', and
 * checks that frame numbers never go back; ParseAction turns each action into one or more steps
 * that share the line's frame and line number. ScriptedInput holds a keyboard, mouse and
 * controller state. AdvanceTo applies every pending step up to a frame, updating that state and
 * returning window events for key presses and typed characters. The Read methods copy the state
 * out only after Start and Reacquire, and ReadMouse zeroes motion once read, so motion builds up
 * between reads.
 */
#include "input/scripted_input.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "input/key_names.h"
#include "platform/keycodes.h"

namespace gemrake {
namespace {

// The motion of many steps adds up until the game reads the mouse: it stops at the
// range of the device's counters instead of overflowing.
int AddMotion(int total, int step) {
    // Adds in 64 bits first so the sum cannot wrap: INT32_MAX - 5 plus 10 gives INT32_MAX.
    return int(std::clamp(int64_t(total) + step, int64_t(INT32_MIN), int64_t(INT32_MAX)));
}

// An axis's index here is the number a PadAxis step carries and the slot Apply writes: 0 is x, 5
// is rz.
constexpr const char* kAxisNames[] = {"x", "y", "z", "rx", "ry", "rz"};

// Strips spaces and tabs at both ends and '\r' at the end only, so lines of a file with CRLF
// endings parse.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// Splits on spaces and tabs, dropping empty words.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) {
            ++i;
        }
        size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') {
            ++i;
        }
        if (i > start) {
            words.push_back(s.substr(start, i - start));
        }
    }
    return words;
}

// A leading '+' is dropped before from_chars, which would refuse it; the whole text must be the
// number, so an empty text or "3x" fails.
bool ParseInt(std::string_view text, long& value) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// A "0x" token is a raw key code, which must be 1 to 255 ("0x00" and "0x100" are refused);
// anything else is looked up as a constant name. "0x" alone is too short for the first form and
// goes to the name lookup.
std::optional<int> KeyFromToken(std::string_view token) {
    if (token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) {
        int code = 0;
        auto [end, ec] = std::from_chars(token.data() + 2, token.data() + token.size(), code, 16);
        if (ec == std::errc() && end == token.data() + token.size() && code > 0 && code < 256) {
            return code;
        }
        return std::nullopt;
    }
    return DikFromName(token);
}

// The key that types a character without Shift (upper-case letters use their letter
// key); 0 when no key types it.
int KeyForCharacter(char c) {
    // Scans codes upward and takes the first key that types the character, so when two keys type
    // it the lower code is used; bytes above 127 are compared as unsigned values.
    char lower = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    for (int code = 1; code < 256; ++code) {
        if (CharacterFromDik(code) == char32_t(static_cast<unsigned char>(lower))) {
            return code;
        }
    }
    return 0;
}

// Besides the three names, a number 0 to 7 names a button directly, so "0" and "left" are the same
// button.
std::optional<int> MouseButtonFromToken(std::string_view token) {
    if (token == "left") {
        return 0;
    }
    if (token == "right") {
        return 1;
    }
    if (token == "middle") {
        return 2;
    }
    long n = 0;
    if (ParseInt(token, n) && n >= 0 && n < 8) {
        return int(n);
    }
    return std::nullopt;
}

std::string Quote(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// Parses the action part of one line ("down Left Z", "mouse move 3 -2") into steps.
std::string ParseAction(std::string_view action, long frame, int line, InputScript& script) {
    std::vector<std::string_view> w = Words(action);
    if (w.empty()) {
        return "nothing to do after the frame number";
    }
    // Appends one step carrying this line's frame and line number; a line naming several keys adds
    // one step per key, in the order written.
    auto step = [&](ScriptStep::Kind kind, int code, int value = 0) {
        ScriptStep s;
        s.frame = frame;
        s.kind = kind;
        s.code = code;
        s.value = value;
        s.line = line;
        script.steps.push_back(s);
    };
    std::string_view verb = w[0];
    if (verb == "down" || verb == "up" || verb == "repeat") {
        if (w.size() < 2) {
            return Quote(verb) + " needs at least one key";
        }
        for (size_t i = 1; i < w.size(); ++i) {
            std::optional<int> code = KeyFromToken(w[i]);
            // Steps for earlier keys on this line are already added; the caller's failure path
            // resets the whole script, so they are discarded.
            if (!code) {
                return "unknown key " + Quote(w[i]);
            }
            step(verb == "down" ? ScriptStep::Kind::KeyDown
                 : verb == "up" ? ScriptStep::Kind::KeyUp
                                : ScriptStep::Kind::KeyRepeat,
                 *code);
        }
        return {};
    }
    if (verb == "type") {
        // The text is taken from the action itself rather than from the words, so spaces inside it
        // are kept; since the verb is the first word, the first "type" found is the verb. A '#'
        // cannot be typed, as the parser cuts the line there.
        std::string_view text = Trim(action.substr(action.find("type") + 4));
        if (text.empty()) {
            return "\"type\" needs the text to type";
        }
        // Every character is checked before the step is added, so a bad character adds nothing.
        for (char c : text) {
            if (KeyForCharacter(c) == 0) {
                return std::string("no key types the character ") + Quote(std::string(1, c));
            }
        }
        ScriptStep s;
        s.frame = frame;
        s.kind = ScriptStep::Kind::Type;
        s.text = std::string(text);
        s.line = line;
        script.steps.push_back(s);
        return {};
    }
    if (verb == "mouse") {
        if (w.size() == 4 && w[1] == "move") {
            long dx = 0;
            long dy = 0;
            if (!ParseInt(w[2], dx) || !ParseInt(w[3], dy) || dx < -10000 || dx > 10000 ||
                dy < -10000 || dy > 10000) {
                return "\"mouse move\" needs two whole numbers between -10000 and 10000";
            }
            // The step's code holds DX and its value DY.
            step(ScriptStep::Kind::MouseMove, int(dx), int(dy));
            return {};
        }
        if (w.size() == 3 && (w[1] == "down" || w[1] == "up")) {
            std::optional<int> button = MouseButtonFromToken(w[2]);
            if (!button) {
                return "unknown mouse button " + Quote(w[2]) + " (left, right, middle or 0..7)";
            }
            step(w[1] == "down" ? ScriptStep::Kind::MouseDown : ScriptStep::Kind::MouseUp, *button);
            return {};
        }
        return "expected \"mouse move DX DY\", \"mouse down BUTTON\" or \"mouse up BUTTON\"";
    }
    if (verb == "pad") {
        // Any "pad" line marks the script as using a controller, including "pad attach", which
        // adds no step and has only this effect.
        script.usesController = true;
        if (w.size() == 4 && w[1] == "axis") {
            int axis = -1;
            for (int i = 0; i < 6; ++i) {
                if (w[2] == kAxisNames[i]) {
                    axis = i;
                }
            }
            if (axis < 0) {
                return "unknown controller axis " + Quote(w[2]) + " (x, y, z, rx, ry or rz)";
            }
            long value = 0;
            if (!ParseInt(w[3], value) || value < -1000 || value > 1000) {
                return "a controller axis takes a whole number from -1000 to 1000, not " +
                       Quote(w[3]);
            }
            step(ScriptStep::Kind::PadAxis, axis, int(value));
            return {};
        }
        if (w.size() >= 3 && (w[1] == "down" || w[1] == "up")) {
            for (size_t i = 2; i < w.size(); ++i) {
                long button = 0;
                if (!ParseInt(w[i], button) || button < 0 ||
                    button >= ControllerState::kButtonCount) {
                    return "a controller button is a number from 0 to 31, not " + Quote(w[i]);
                }
                step(w[1] == "down" ? ScriptStep::Kind::PadDown : ScriptStep::Kind::PadUp,
                     int(button));
            }
            return {};
        }
        if (w.size() == 2 && w[1] == "attach") {
            return {};
        }
        return "expected \"pad axis AXIS VALUE\", \"pad down BUTTON...\", \"pad up BUTTON...\" or "
               "\"pad attach\"";
    }
    return "unknown action " + Quote(verb) + " (down, up, repeat, type, mouse or pad)";
}

}  // namespace

// Line numbers count every line, blank and comment lines included, which ReadReplay relies on when
// adding its offset.
InputScriptParse ParseInputScript(std::string_view text) {
    InputScriptParse result;
    long lastFrame = -1;
    int lineNumber = 0;
    size_t pos = 0;
    // `<=` lets a last line without a newline be read; a text ending in '\n' yields one more,
    // empty line, which is skipped, and an empty text gives an empty script.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // A '#' anywhere ends the line's content, inside an action as well.
        size_t hash = line.find('#');
        if (hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        line = Trim(line);
        if (line.empty()) {
            continue;
        }
        // Clears the steps already parsed, so a failed parse never returns part of a script.
        auto fail = [&](const std::string& message) {
            result.script = {};
            result.error = "line " + std::to_string(lineNumber) + ": " + message;
            return result;
        };
        // Needs "frame" followed by a space or tab: "frame5: ..." and "frames 3: ..." are refused.
        if (line.substr(0, 5) != "frame" || line.size() < 6 ||
            (line[5] != ' ' && line[5] != '\t')) {
            return fail("expected \"frame N: ACTION\"");
        }
        size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            return fail("missing \":\" after the frame number");
        }
        long frame = 0;
        // The number is whatever lies between "frame" and the first ':', trimmed.
        std::string_view number = Trim(line.substr(5, colon - 5));
        if (!ParseInt(number, frame) || frame < 0) {
            return fail("the frame number must be a whole number from 0, not " + Quote(number));
        }
        // Equal frame numbers are allowed, so several lines can act in one frame; the steps stay
        // in non-decreasing frame order, which AdvanceTo relies on.
        if (frame < lastFrame) {
            return fail("frame " + std::to_string(frame) + " comes after frame " +
                        std::to_string(lastFrame) + "; frames must not go backwards");
        }
        lastFrame = frame;
        std::string message = ParseAction(line.substr(colon + 1), frame, lineNumber, result.script);
        if (!message.empty()) {
            return fail(message);
        }
    }
    return result;
}

// The controller is present from the start when any "pad" line was parsed.
ScriptedInput::ScriptedInput(InputScript script)
    : controllerAttached(script.usesController), script_(std::move(script)) {}

std::vector<WindowEvent> ScriptedInput::AdvanceTo(long frame) {
    std::vector<WindowEvent> events;
    // `next_` persists between calls: each call applies, in script order, every step up to and
    // including `frame` not yet applied, so steps of skipped frames come with the next call and an
    // earlier frame applies nothing.
    while (next_ < script_.steps.size() && script_.steps[next_].frame <= frame) {
        Apply(script_.steps[next_], events);
        ++next_;
    }
    return events;
}

void ScriptedInput::Append(const ScriptStep& step) {
    // A step earlier than the script's last is dropped, which keeps the order AdvanceTo needs.
    if (!script_.steps.empty() && step.frame < script_.steps.back().frame) {
        return;
    }
    script_.steps.push_back(step);
    // Treats every kind ordered at or after PadAxis as a controller step.
    if (step.kind >= ScriptStep::Kind::PadAxis) {
        controllerAttached = true;
    }
}

void ScriptedInput::PressKey(int code, bool repeat, std::vector<WindowEvent>& events) {
    WindowEvent down;
    down.type = WindowEvent::Type::KeyDown;
    down.repeat = repeat;
    down.scanCode = code;
    down.virtualKey = VirtualKeyFromDik(code);
    // As on a real keyboard, a key pressed with Alt held is the window's and types nothing.
    down.alt = keyboard.Down(dik::kLMenu) || keyboard.Down(dik::kRMenu);
    events.push_back(down);
    if (char32_t c = down.alt ? 0 : CharacterFromDik(code)) {
        WindowEvent typed;
        typed.type = WindowEvent::Type::Character;
        typed.character = c;
        events.push_back(typed);
    }
}

void ScriptedInput::ReleaseKey(int code, std::vector<WindowEvent>& events) {
    WindowEvent up;
    up.type = WindowEvent::Type::KeyUp;
    up.scanCode = code;
    up.virtualKey = VirtualKeyFromDik(code);
    events.push_back(up);
}

void ScriptedInput::Apply(const ScriptStep& step, std::vector<WindowEvent>& events) {
    switch (step.kind) {
        case ScriptStep::Kind::KeyDown:
            // A press of a held key is ignored, so a repeated "down" sends no second KeyDown; a
            // release below likewise needs the key held.
            if (!keyboard.Down(step.code)) {
                keyboard.keys[size_t(step.code)] = kInputDown;
                PressKey(step.code, false, events);
            }
            break;
        case ScriptStep::Kind::KeyRepeat:
            // Only a held key repeats.
            if (keyboard.Down(step.code)) {
                PressKey(step.code, true, events);
            }
            break;
        case ScriptStep::Kind::KeyUp:
            if (keyboard.Down(step.code)) {
                keyboard.keys[size_t(step.code)] = 0;
                ReleaseKey(step.code, events);
            }
            break;
        case ScriptStep::Kind::Type:
            // Each character's key is pressed and released at once as window events only; the
            // keyboard state is left alone, so ReadKeyboard never shows these keys held, and Alt
            // is not checked. The Character event carries the character as written, so "A" sends
            // the letter key and an upper-case 'A'.
            for (char c : step.text) {
                int code = KeyForCharacter(c);
                WindowEvent down;
                down.type = WindowEvent::Type::KeyDown;
                down.scanCode = code;
                down.virtualKey = VirtualKeyFromDik(code);
                events.push_back(down);
                WindowEvent typed;
                typed.type = WindowEvent::Type::Character;
                typed.character = char32_t(static_cast<unsigned char>(c));
                events.push_back(typed);
                ReleaseKey(code, events);
            }
            break;
        case ScriptStep::Kind::MouseMove:
            // Motion adds up until ReadMouse hands it out and resets it.
            mouse.dx = AddMotion(mouse.dx, step.code);
            mouse.dy = AddMotion(mouse.dy, step.value);
            break;
        case ScriptStep::Kind::MouseDown:
            // Mouse buttons change only the state; they send no window events.
            mouse.buttons[size_t(step.code)] = kInputDown;
            break;
        case ScriptStep::Kind::MouseUp:
            mouse.buttons[size_t(step.code)] = 0;
            break;
        case ScriptStep::Kind::PadAxis: {
            // Ordered as kAxisNames, so the parsed axis index picks the matching field.
            int* axes[] = {&controller.x,  &controller.y,  &controller.z,
                           &controller.rx, &controller.ry, &controller.rz};
            *axes[step.code] = step.value;
            break;
        }
        case ScriptStep::Kind::PadDown:
            controller.buttons[size_t(step.code)] = kInputDown;
            break;
        case ScriptStep::Kind::PadUp:
            controller.buttons[size_t(step.code)] = 0;
            break;
    }
}

// Always succeeds; the error text is never written.
bool ScriptedInput::Start(std::string*) {
    started = true;
    return true;
}

bool ScriptedInput::HasDevice(InputDevice device) const {
    // Keyboard and mouse exist once started; the controller only when a pad step was parsed or
    // appended.
    return started && (device != InputDevice::Controller || controllerAttached);
}

// Reads fail until this is called; each call is counted in reacquireCount.
bool ScriptedInput::Reacquire(InputDevice) {
    ++reacquireCount;
    acquired = true;
    return true;
}

bool ScriptedInput::ReadKeyboard(KeyboardState& state) {
    // Before Start and Reacquire, a read clears the state and fails instead of reporting held
    // keys.
    if (!started || !acquired) {
        state.Clear();
        return false;
    }
    state = keyboard;
    return true;
}

bool ScriptedInput::ReadMouse(MouseState& state) {
    if (!started || !acquired) {
        state.Clear();
        return false;
    }
    // Motion and wheel are handed out once and then zeroed, so the next read reports only motion
    // since this one; buttons stay as they are.
    state = mouse;
    mouse.dx = 0;
    mouse.dy = 0;
    mouse.wheel = 0;
    return true;
}

bool ScriptedInput::ReadController(ControllerState& state) {
    // Also fails, with a cleared state, while no controller is attached.
    if (!started || !acquired || !controllerAttached) {
        state.Clear();
        return false;
    }
    state = controller;
    return true;
}

}  // namespace gemrake
