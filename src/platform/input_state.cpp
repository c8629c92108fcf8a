/*
 * Reads SDL's keyboard, relative mouse and first game controller into the game's raw input
 * structs, and converts controller axes to the game's ±1000 range. SdlInputSource keeps three
 * acquisition flags that every read checks. Start must succeed first. SetAcquired and Reacquire
 * set or clear the flags from the window's focus, and DevicesChanged swaps the controller when one
 * is attached or removed. Keyboard bytes pass through DikFromSdlScancode and controller buttons
 * through kButtonOrder, while held triggers and pad directions are folded into buttons and stick
 * axes. AddControllerMappings hands extra mapping text to SDL once the controller subsystem runs.
 */
#include "platform/input_state.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/keycodes.h"
#include "platform/window.h"

namespace gemrake {

// Integer division truncates toward zero, so 16384 gives 16384000 / 32767 = 500 and -32768 gives
// -1000 rather than -1001. The clamp holds any input beyond SDL's range to ±1000.
int ScaleControllerAxis(int sdlValue) {
    int scaled = sdlValue * ControllerState::kAxisRange / 32767;
    return std::clamp(scaled, -ControllerState::kAxisRange, ControllerState::kAxisRange);
}

namespace {

// SDL controller buttons in the order of the game's button numbers (see `pad`).
constexpr SDL_GameControllerButton kButtonOrder[] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_GUIDE,
    SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
    SDL_CONTROLLER_BUTTON_MISC1,
    SDL_CONTROLLER_BUTTON_PADDLE1,
    SDL_CONTROLLER_BUTTON_PADDLE2,
    SDL_CONTROLLER_BUTTON_PADDLE3,
    SDL_CONTROLLER_BUTTON_PADDLE4,
    SDL_CONTROLLER_BUTTON_TOUCHPAD,
};

// A trigger counts as a pressed button past half its travel.
constexpr int kTriggerPressed = 16384;

// Every method but the constructor does nothing, or reports no device, until Start has succeeded.
// The destructor shuts down, so dropping the source releases the mouse and closes the controller.
class SdlInputSource final : public InputSource {
  public:
    explicit SdlInputSource(SDL_Window* window) : window_(window) {}
    ~SdlInputSource() override { Shutdown(); }

    bool Start(std::string* error) override {
        if (!SDL_WasInit(SDL_INIT_VIDEO)) {
            // Keyboard and mouse state come with the video subsystem and its window.
            if (error) {
                *error = "the window system is not running";
            }
            return false;
        }
        started_ = true;
        // SDL_InitSubSystem returns 0 on success. When it fails, the source still starts, just
        // without a controller, as the InputSource contract allows.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
            controllerSubsystem_ = true;
            OpenFirstController();
        }
        return true;
    }

    void Shutdown() override {
        if (!started_) {
            return;
        }
        // Leaving relative mouse mode first gives the system pointer back. The controller is
        // closed while its subsystem still runs.
        SetAcquired(false);
        CloseController();
        if (controllerSubsystem_) {
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
            controllerSubsystem_ = false;
        }
        // started_ is cleared last, so a second Shutdown (the destructor after an explicit call)
        // returns at once.
        started_ = false;
    }

    bool HasDevice(InputDevice device) const override {
        if (!started_) {
            return false;
        }
        // Keyboard and mouse count as present whenever the source is started; a controller counts
        // only while one is open.
        return device != InputDevice::Controller || controller_ != nullptr;
    }

    void SetAcquired(bool acquired) override {
        if (!started_) {
            return;
        }
        if (acquired) {
            Acquire();
        } else {
            keyboardAcquired_ = mouseAcquired_ = controllerAcquired_ = false;
            SetRelativeMouse(false);
        }
    }

    bool Reacquire(InputDevice device) override {
        if (!started_) {
            return false;
        }
        // Acquire re-checks focus for all three devices at once. When another window has the
        // keyboard, every flag ends false and so does the result.
        Acquire();
        return IsAcquired(device);
    }

    bool ReadKeyboard(KeyboardState& state) override {
        state.Clear();
        if (!started_ || !keyboardAcquired_) {
            return false;
        }
        int count = 0;
        const Uint8* sdl = SDL_GetKeyboardState(&count);
        // SDL's array is indexed by SDL scancode and has count entries. Scancodes without a table
        // entry map to 0 and are skipped, as are codes past the 256-byte table. For example, a
        // held SDL_SCANCODE_A sets keys[dik::kA].
        for (int sc = 0; sc < count; ++sc) {
            if (sdl[sc]) {
                int code = DikFromSdlScancode(sc);
                if (code > 0 && code < 256) {
                    state.keys[size_t(code)] = kInputDown;
                }
            }
        }
        return true;
    }

    bool ReadMouse(MouseState& state) override {
        state.Clear();
        if (!started_ || !mouseAcquired_) {
            return false;
        }
        int dx = 0;
        int dy = 0;
        // SDL resets the relative motion on each call, which is why only one mouse read per frame
        // sees it. The wheel is not read here and stays 0 from Clear.
        Uint32 buttons = SDL_GetRelativeMouseState(&dx, &dy);
        state.dx = dx;
        state.dy = dy;
        auto set = [&](int index, Uint32 sdlButton) {
            if (buttons & SDL_BUTTON(sdlButton)) {
                state.buttons[size_t(index)] = kInputDown;
            }
        };
        set(0, SDL_BUTTON_LEFT);
        set(1, SDL_BUTTON_RIGHT);
        set(2, SDL_BUTTON_MIDDLE);
        set(3, SDL_BUTTON_X1);
        set(4, SDL_BUTTON_X2);
        return true;
    }

    bool ReadController(ControllerState& state) override {
        state.Clear();
        if (!started_ || !controller_ || !controllerAcquired_) {
            return false;
        }
        // Refreshes the controller state before reading it. If the pad was pulled out since
        // DevicesChanged last ran, the read fails with the state left cleared.
        SDL_GameControllerUpdate();
        if (!SDL_GameControllerGetAttached(controller_)) {
            return false;
        }
        auto axis = [&](SDL_GameControllerAxis a) {
            return int(SDL_GameControllerGetAxis(controller_, a));
        };
        state.x = ScaleControllerAxis(axis(SDL_CONTROLLER_AXIS_LEFTX));
        state.y = ScaleControllerAxis(axis(SDL_CONTROLLER_AXIS_LEFTY));
        state.rx = ScaleControllerAxis(axis(SDL_CONTROLLER_AXIS_RIGHTX));
        state.ry = ScaleControllerAxis(axis(SDL_CONTROLLER_AXIS_RIGHTY));
        int leftTrigger = axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
        int rightTrigger = axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
        // Each trigger runs 0..32767, so the difference spans -32767..32767. The right trigger
        // fully pressed alone gives 1000; both fully pressed give 0.
        state.z = ScaleControllerAxis(rightTrigger - leftTrigger);
        // Index i of kButtonOrder is the game's button number i, filling 0..20. Buttons 21 and 22
        // are set from the triggers below.
        for (size_t i = 0; i < std::size(kButtonOrder); ++i) {
            if (SDL_GameControllerGetButton(controller_, kButtonOrder[i])) {
                state.buttons[i] = kInputDown;
            }
        }
        if (leftTrigger > kTriggerPressed) {
            state.buttons[pad::kLeftTrigger] = kInputDown;
        }
        if (rightTrigger > kTriggerPressed) {
            state.buttons[pad::kRightTrigger] = kInputDown;
        }
        // Most pads steer with the direction pad as much as with the stick: a held pad
        // direction drives the stick axes fully, so the game's axis thresholds see it.
        if (state.ButtonDown(pad::kDpadLeft)) {
            // When left and right are both held, left wins; in the same way, up wins over down.
            state.x = -ControllerState::kAxisRange;
        } else if (state.ButtonDown(pad::kDpadRight)) {
            state.x = ControllerState::kAxisRange;
        }
        if (state.ButtonDown(pad::kDpadUp)) {
            state.y = -ControllerState::kAxisRange;
        } else if (state.ButtonDown(pad::kDpadDown)) {
            state.y = ControllerState::kAxisRange;
        }
        return true;
    }

    void DevicesChanged() override {
        if (!controllerSubsystem_) {
            return;
        }
        // A controller that went away is closed first, so the check below can open whichever
        // controller is attached now.
        if (controller_ && !SDL_GameControllerGetAttached(controller_)) {
            CloseController();
        }
        if (!controller_) {
            OpenFirstController();
            // The new controller is granted only when the game already holds keyboard or mouse,
            // which Acquire allows only while the window is focused. Otherwise the next Acquire
            // grants it.
            if (controller_ && (keyboardAcquired_ || mouseAcquired_)) {
                controllerAcquired_ = true;
            }
        }
    }

  private:
    // window_ may be null; then devices are granted only in a headless run.
    bool WindowFocused() const {
        // Devices are read only for the window in front, as with foreground access.
        // A headless run has no focus to give, so there the devices are always granted.
        return RunningHeadless() || (window_ && SDL_GetKeyboardFocus() == window_);
    }

    void Acquire() {
        if (!WindowFocused()) {
            // Another window has the keyboard: the game gives the pointer back, so the
            // player can use it there, and reads nothing until it is in front again.
            keyboardAcquired_ = mouseAcquired_ = controllerAcquired_ = false;
            SetRelativeMouse(false);
            return;
        }
        if (!mouseAcquired_) {
            // Drop the motion gathered while the game did not own the mouse.
            SDL_GetRelativeMouseState(nullptr, nullptr);
            // Relative mode is switched on only on the change from unacquired, so repeated Acquire
            // calls keep the motion gathered since the last read.
            SetRelativeMouse(true);
        }
        keyboardAcquired_ = mouseAcquired_ = true;
        // Without an open controller this flag stays false, so ReadController fails and
        // Reacquire(InputDevice::Controller) returns false.
        controllerAcquired_ = controller_ != nullptr;
    }

    bool IsAcquired(InputDevice device) const {
        switch (device) {
            case InputDevice::Keyboard:
                return keyboardAcquired_;
            case InputDevice::Mouse:
                return mouseAcquired_;
            case InputDevice::Controller:
                return controllerAcquired_;
        }
        // Reached only for a value outside the three enumerators.
        return false;
    }

    void SetRelativeMouse(bool on) {
        // The game owns the mouse while it is acquired and draws its own pointer, so the
        // system pointer must neither show nor leave the window.
        if (!RunningHeadless()) {
            // In a headless run the mouse mode is left alone, while the acquisition flags still
            // change.
            SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
        }
    }

    void OpenFirstController() {
        int count = SDL_NumJoysticks();
        // The loop ends at the first controller opened. If a device SDL has a mapping for fails to
        // open, controller_ stays null and the search moves on.
        for (int i = 0; i < count && !controller_; ++i) {
            if (SDL_IsGameController(i)) {
                controller_ = SDL_GameControllerOpen(i);
            }
        }
    }

    void CloseController() {
        if (controller_) {
            SDL_GameControllerClose(controller_);
            controller_ = nullptr;
        }
        // The flag is cleared even when no controller was open, so it never claims a device that
        // is gone.
        controllerAcquired_ = false;
    }

    // Not owned; SDL_GetKeyboardFocus is compared against it.
    SDL_Window* window_;
    // Owned: opened only by OpenFirstController and closed only by CloseController.
    SDL_GameController* controller_ = nullptr;
    bool started_ = false;
    bool controllerSubsystem_ = false;
    bool keyboardAcquired_ = false;
    bool mouseAcquired_ = false;
    bool controllerAcquired_ = false;
};

}  // namespace

// Returns an unstarted source; Start must be called before any read can succeed.
std::unique_ptr<InputSource> MakeSdlInputSource(SDL_Window* window) {
    return std::make_unique<SdlInputSource>(window);
}

int AddControllerMappings(std::string_view text, std::string* error) {
    // The controller subsystem runs only after a Start that could initialise it, so mappings added
    // before that are refused.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        if (error) {
            *error = "no controller support";
        }
        return -1;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), int(text.size()));
    // The 1 tells SDL to close the memory stream itself. SDL's count includes mappings that
    // replace existing ones, and it gives -1 on failure, with the reason in SDL_GetError.
    int added = rw ? SDL_GameControllerAddMappingsFromRW(rw, 1) : -1;
    if (added < 0 && error) {
        *error = SDL_GetError();
    }
    return added;
}

}  // namespace gemrake
