#pragma once
// The game's single window and its events.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/image.h"
#include "platform/letterbox.h"
#include "platform/types.h"

struct SDL_Window;

namespace gemrake {

struct WindowEvent {
    enum class Type {
        Close,        // the user closed the window
        Activate,     // activation or minimised state changed (see `active`, `minimized`)
        KeyDown,      // `virtualKey`, `scanCode`, `repeat`, `alt`
        KeyUp,        // `virtualKey`, `scanCode`
        Character,    // `character`: a typed character (Unicode code point)
        MouseMotion,  // relative `dx`, `dy`
        MouseButton,  // `button` (0 left, 1 right, 2 middle), `pressed`
        MouseWheel,   // `dy`
        ControllerChanged,
    };
    Type type = Type::Close;
    int virtualKey = 0;
    int scanCode = 0;  // DirectInput code
    bool repeat = false;
    bool alt = false;  // an Alt key was held: the key belongs to the window (no character)
    char32_t character = 0;
    bool active = true;
    bool minimized = false;
    int dx = 0;
    int dy = 0;
    int button = 0;
    bool pressed = false;
};

struct WindowSettings {
    std::string title;
    // The desktop's name for the program, matching its desktop entry, so the desktop
    // shows the right icon and groups the window with its launcher.
    std::string appId;
    // The window's own icon, which the desktop shows where it finds no launcher.
    std::optional<Image> icon;
    bool fullScreen = false;  // desktop full screen; otherwise a window
    int width = 800;          // size of the window when it is not full screen
    int height = 600;
    bool maximized = false;
    bool visible = true;
    PresentationSettings presentation;
};

// The smallest window the player can shrink it to, and the size a remembered size that
// cannot be used falls back to.
inline constexpr Size kMinimumWindowSize{320, 240};

class Window {
  public:
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Starts SDL video and creates the window, ready for an OpenGL context. Returns null
    // and the reason when that fails.
    static std::unique_ptr<Window> Create(const WindowSettings& settings, std::string* error);

    void Show();
    bool IsFullScreen() const { return fullScreen_; }
    // Switches between desktop full screen and the window (at its last windowed size).
    // The OpenGL context and everything loaded into it stay. False with the reason when
    // the system refuses.
    bool SetFullScreen(bool on, std::string* error);
    // The size of the window when it is neither full screen nor maximised, in window
    // coordinates, and whether it is maximised: what the next start restores.
    Size WindowedSize() const;
    bool IsMaximized() const;

    // Where a picture of the given size is shown in the drawable area.
    Letterbox PictureRect(int pictureWidth, int pictureHeight) const;
    const PresentationSettings& Presentation() const { return presentation_; }
    // Moves the system pointer over a pixel of the shown picture (no effect headless).
    void WarpPointerToPicture(Point pixel, int pictureWidth, int pictureHeight);

    // Next pending event; false when none is waiting.
    bool PollEvent(WindowEvent& event);
    // Blocks until an event arrives (used while the window is minimised).
    bool WaitEvent(WindowEvent& event);
    // Queues an event as if it came from the system (scripted input, tests).
    void InjectEvent(const WindowEvent& event) { injected_.push_back(event); }
    // Brings the keyboard, mouse and window state up to date without taking any event
    // off the queue (a blocking screen reads the devices while the events wait).
    void PumpEvents();

    // Size of the drawable area in pixels.
    void DrawableSize(int& width, int& height) const;

    // Format code of the desktop's current display mode: 22 for 32-bit X8R8G8B8,
    // 23 for 16-bit R5G6B5, 21 for A8R8G8B8; 0 when unknown.
    int DesktopFormatCode() const;

    SDL_Window* Handle() const { return window_; }

  private:
    Window() = default;
    bool Translate(const void* sdlEvent, WindowEvent& event);
    // Neither full screen, maximised nor minimised.
    bool PlainWindow() const;

    SDL_Window* window_ = nullptr;
    bool fullScreen_ = false;
    Size windowedSize_{800, 600};
    PresentationSettings presentation_;
    std::deque<WindowEvent> injected_;
};

// Whether the process runs without a real display (offscreen or dummy video driver).
bool RunningHeadless();

// A remembered window size, or the default 800 x 600 when it is smaller than the
// smallest window or larger than any screen can show.
Size UsableWindowSize(int width, int height);

}  // namespace gemrake
