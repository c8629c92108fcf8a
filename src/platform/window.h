#pragma once
// The game's single window and its events.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

struct SDL_Window;

namespace gemrake {

struct WindowEvent {
    enum class Type {
        Close,        // the user closed the window
        Activate,     // activation or minimised state changed (see `active`, `minimized`)
        KeyDown,      // `virtualKey`, `scanCode`, `repeat`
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
    bool fullScreen = false;  // desktop full screen; otherwise an 800 x 600 window
    int width = 800;
    int height = 600;
    bool visible = true;
};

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

    // Next pending event; false when none is waiting.
    bool PollEvent(WindowEvent& event);
    // Blocks until an event arrives (used while the window is minimised).
    bool WaitEvent(WindowEvent& event);
    // Queues an event as if it came from the system (scripted input, tests).
    void InjectEvent(const WindowEvent& event) { injected_.push_back(event); }

    // Size of the drawable area in pixels.
    void DrawableSize(int& width, int& height) const;

    // Format code of the desktop's current display mode: 22 for 32-bit X8R8G8B8,
    // 23 for 16-bit R5G6B5, 21 for A8R8G8B8; 0 when unknown.
    int DesktopFormatCode() const;

    SDL_Window* Handle() const { return window_; }

  private:
    Window() = default;
    bool Translate(const void* sdlEvent, WindowEvent& event);

    SDL_Window* window_ = nullptr;
    bool fullScreen_ = false;
    std::deque<WindowEvent> injected_;
};

// Whether the process runs without a real display (offscreen or dummy video driver).
bool RunningHeadless();

}  // namespace gemrake
