#pragma once
// The logo sequence shown once when the program starts in the menus: screens of up to
// thirty pictures each ("data\config\logo.ini") that fade in, stay and fade out. Any key
// or the first or second mouse button ends the current screen; the next one still fades
// in. The sequence runs its own loop outside the frame function and presents its frames
// itself; it reads time only through the program's clock, so with a fixed step nothing
// really sleeps.

#include <array>
#include <filesystem>
#include <functional>

#include "input/input_devices.h"
#include "platform/clock.h"
#include "platform/frame_clock.h"
#include "platform/game_context.h"
#include "render/sprite_renderer.h"

namespace gemrake {

class LogoScreen {
  public:
    static constexpr int kMaxLogos = 30;
    // The screen number of an entry that is never drawn.
    static constexpr int kEmptyEntry = -10000;

    struct Logo {
        Texture picture;
        int x = 0;
        int y = 0;
        double holdSeconds = 0.0;
        int screen = kEmptyEntry;
    };

    // Called at every step of the sequence that shows a picture and then looks at the
    // input (each fade step that drew something, each 10 ms round of a hold), before the
    // look: it brings the devices up to date, and the program counts it as one frame (a
    // sequence without pictures counts none). Answering false ends the sequence at once,
    // leaving its last picture on the screen (the program is quitting).
    using FrameHook = std::function<bool()>;

    LogoScreen(SpriteRenderer& renderer, InputDevices& input, MillisecondClock& clock,
               FrameHook frame = {});
    ~LogoScreen();
    LogoScreen(const LogoScreen&) = delete;
    LogoScreen& operator=(const LogoScreen&) = delete;

    // Reads the description (a game path, "data\config\logo.ini") and loads its pictures.
    // A picture that cannot be loaded ends the reading there; the entries read so far
    // still play.
    void Load(std::string_view iniFile);
    // Blocks until the sequence is over.
    void Run();

    // Clears, draws every picture of `screen` at the alpha and presents. True when at
    // least one picture belongs to the screen.
    bool DrawScreen(int screen, double alpha);
    // Any of the 256 keys, or the first or second mouse button, is down.
    bool SkipPressed();

    bool centred = false;
    double appearSpeed = 0.0;     // alpha gained per tick
    double disappearSpeed = 0.0;  // alpha lost per tick
    std::array<Logo, kMaxLogos> logos;

  private:
    bool Frame() { return !frame_ || frame_(); }
    // One screen; false when the frame hook ended the sequence.
    bool RunScreen(int screen);

    SpriteRenderer& renderer_;
    InputDevices& input_;
    MillisecondClock& time_;
    FrameHook frame_;
    FrameClock clock_;
};

}  // namespace gemrake
