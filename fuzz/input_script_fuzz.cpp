// Input scripts (--input) are outside input. Any text must parse or be refused with a
// line number and a reason; a parsed script must play to its end without touching state
// outside the devices' tables, and the events it sends must name real keys.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "input/scripted_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    gemrake::InputScriptParse parsed = gemrake::ParseInputScript(text);
    if (!parsed.error.empty()) {
        if (parsed.error.rfind("line ", 0) != 0 || !parsed.script.steps.empty()) {
            std::abort();
        }
        return 0;
    }
    long last = parsed.script.steps.empty() ? 0 : parsed.script.steps.back().frame;
    gemrake::ScriptedInput input(std::move(parsed.script));
    input.Start(nullptr);
    input.SetAcquired(true);
    gemrake::KeyboardState keys;
    gemrake::MouseState mouse;
    gemrake::ControllerState pad;
    // Every frame that changes something, read as the game reads the devices.
    for (long frame = 0; frame <= last;) {
        for (const gemrake::WindowEvent& e : input.AdvanceTo(frame)) {
            bool key = e.type == gemrake::WindowEvent::Type::KeyDown ||
                       e.type == gemrake::WindowEvent::Type::KeyUp;
            if (key && (e.scanCode < 0 || e.scanCode > 255)) {
                std::abort();
            }
        }
        input.ReadKeyboard(keys);
        input.ReadMouse(mouse);
        input.ReadController(pad);
        // Scripts may name frames far apart: steps ahead by halves, so the motion of many
        // frames also adds up before a read.
        frame = frame < last ? std::min(last, frame + 1 + (last - frame) / 2) : last + 1;
    }
    return 0;
}
