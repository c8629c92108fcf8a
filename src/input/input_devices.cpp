/*
 * Forwards every device operation to one InputSource and wraps each read so a failed read leaves a
 * cleared state and asks the source to reacquire that device. MouseCursor turns each frame's
 * relative mouse read into a clamped pointer position and keeps the previous frame's buttons for
 * press and release tests.
 */
#include "input/input_devices.h"

#include <algorithm>

#include "platform/keycodes.h"

namespace gemrake {

int InputDevices::Start(InputSource* source, std::string* error) {
    // Cleared first, so after any failure the object holds no source and every read returns an
    // empty state.
    source_ = nullptr;
    if (!source) {
        if (error) {
            *error = "no input source";
        }
        return kGenericFailure;
    }
    if (!source->Start(error)) {
        return kGenericFailure;
    }
    source_ = source;
    return 0;
}

void InputDevices::Shutdown() {
    if (source_) {
        source_->SetAcquired(false);
        source_->Shutdown();
        source_ = nullptr;
    }
}

void InputDevices::SetActive(bool active) {
    if (source_) {
        source_->SetAcquired(active);
    }
}

void InputDevices::ReadKeyboard(KeyboardState& keys) {
    keys.Clear();
    if (!Has(InputDevice::Keyboard)) {
        return;
    }
    // Cleared again so a failed read never passes on whatever the source left in keys; the
    // reacquire lets the next frame read normally.
    if (!source_->ReadKeyboard(keys)) {
        keys.Clear();
        source_->Reacquire(InputDevice::Keyboard);
        return;
    }
    // Alt+Enter switches full screen; the Enter of it must not also confirm a panel.
    if (keys.Down(dik::kLMenu) || keys.Down(dik::kRMenu)) {
        keys.keys[dik::kReturn] = 0;
        keys.keys[dik::kNumpadEnter] = 0;
    }
}

bool InputDevices::ReadMouse(MouseState& mouse) {
    mouse.Clear();
    if (!Has(InputDevice::Mouse)) {
        return false;
    }
    if (!source_->ReadMouse(mouse)) {
        mouse.Clear();
        source_->Reacquire(InputDevice::Mouse);
        return false;
    }
    return true;
}

bool InputDevices::ReadController(ControllerState& controller) {
    controller.Clear();
    if (!Has(InputDevice::Controller)) {
        return false;
    }
    if (!source_->ReadController(controller)) {
        controller.Clear();
        source_->Reacquire(InputDevice::Controller);
        return false;
    }
    return true;
}

void InputDevices::DevicesChanged() {
    if (source_) {
        source_->DevicesChanged();
    }
}

void MouseCursor::Update(const MouseState& read) {
    previous = current;
    current = read;
    // Each unit of motion moves the pointer two pixels: x 100 with dx 3 gives 106. The clamp
    // allows kScreenWidth and kScreenHeight themselves.
    x = std::clamp(x + 2 * read.dx, 0, kScreenWidth);
    y = std::clamp(y + 2 * read.dy, 0, kScreenHeight);
}

}  // namespace gemrake
