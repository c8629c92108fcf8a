/*
 * Wraps one SDL window made for an OpenGL 3.3 core context and turns SDL's events into WindowEvent
 * values. Create sets the window-class hints before SDL video starts, because they are read at
 * start. It then fits the remembered size to the screen's usable area. The destructor destroys the
 * window and quits the video subsystem. windowedSize_ holds the last size the window had as a
 * plain window; size events and SetFullScreen keep it current, so leaving full screen or saving
 * settings has a size to use. Events come first from injected_, which holds scripted events and
 * the extra characters Translate splits off one SDL event, then from SDL's own queue.
 */
#include "platform/window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/keycodes.h"

namespace gemrake {

// Only these two driver names count as headless; an unset variable or any other driver means a
// real display.
bool RunningHeadless() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

Size UsableWindowSize(int width, int height) {
    // Far beyond any screen: a value like this comes from a damaged settings file.
    constexpr int kLargest = 16384;
    // The pair is replaced as a whole: a width of 200 with a height of 900 is refused because 200
    // is below the minimum width of 320, and both values fall back, not only the width.
    if (width < kMinimumWindowSize.width || height < kMinimumWindowSize.height ||
        width > kLargest || height > kLargest) {
        return {kScreenWidth, kScreenHeight};
    }
    return {width, height};
}

// This also runs when Create fails after SDL_InitSubSystem succeeded. In that case window_ is
// still null and only the subsystem is quit, which balances that call.
Window::~Window() {
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<Window> Window::Create(const WindowSettings& settings, std::string* error) {
    // The hints are set before SDL_InitSubSystem because SDL reads them when video starts; setting
    // them later would not rename the window class.
    if (!settings.appId.empty()) {
        // SDL's X11 video (2.26) takes the window class from this environment variable
        // when it starts, not from the hint of the same name: without it the class is the
        // program's file name, which matches no launcher. One the user set still wins.
        setenv("SDL_VIDEO_X11_WMCLASS", settings.appId.c_str(), 0);
        // Normal priority: the environment variables of the same names still win.
        SDL_SetHint("SDL_VIDEO_X11_WMCLASS", settings.appId.c_str());
        SDL_SetHint("SDL_VIDEO_WAYLAND_WMCLASS", settings.appId.c_str());
    }
    // Set before video starts, for the same reason as the class hints above.
    SDL_SetHint(SDL_HINT_APP_NAME, settings.title.c_str());
    // Nothing has been created yet at this point, so a failure here needs no cleanup.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) {
            *error = SDL_GetError();
        }
        return nullptr;
    }
    // These attributes must be set before SDL_CreateWindow, because they decide the context made
    // later for this window: 3.3 core, double-buffered, with no depth buffer.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    // Every window can be resized; the picture is letterboxed into whatever size it has,
    // and the size it was left at (in the window) comes back when full screen ends.
    Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    if (settings.fullScreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    if (settings.maximized) {
        flags |= SDL_WINDOW_MAXIMIZED;
    }
    // The remembered size is first checked against fixed bounds, then clamped to the usable area.
    // For example, 2560 x 1440 on a display with usable bounds of 1920 x 1040 becomes 1920 x 1040.
    // The std::max keeps the upper bound at least the minimum, since std::clamp needs low <= high,
    // so a display smaller than 320 x 240 still gets 320 x 240.
    Size size = UsableWindowSize(settings.width, settings.height);
    SDL_Rect usable;
    // Display 0 is queried because the window does not exist yet. If the query fails or reports
    // empty bounds, the size is left unclamped.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        size.width = std::clamp(size.width, kMinimumWindowSize.width,
                                std::max(usable.w, kMinimumWindowSize.width));
        size.height = std::clamp(size.height, kMinimumWindowSize.height,
                                 std::max(usable.h, kMinimumWindowSize.height));
    }
    // The constructor is private, so std::make_unique cannot reach it. windowedSize_ is set even
    // when the window starts full screen or maximised, so leaving either state has a size to go
    // back to.
    std::unique_ptr<Window> window(new Window());
    window->fullScreen_ = settings.fullScreen;
    window->windowedSize_ = size;
    window->presentation_ = settings.presentation;
    // The window is created hidden; it appears only when Show is called.
    window->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
    // Returning here destroys the half-built Window, and its destructor quits the video subsystem
    // started above.
    if (!window->window_) {
        if (error) {
            *error = SDL_GetError();
        }
        return nullptr;
    }
    // An empty icon is skipped. The pitch is width * 4 because each pixel is one 32-bit ARGB word.
    if (settings.icon && settings.icon->width > 0 && settings.icon->height > 0) {
        const Image& icon = *settings.icon;
        // SDL only reads the pixels (it copies them into the window's icon property).
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<uint32_t*>(icon.argb.data()), icon.width, icon.height, 32, icon.width * 4,
            SDL_PIXELFORMAT_ARGB8888);
        if (surface) {
            SDL_SetWindowIcon(window->window_, surface);
            SDL_FreeSurface(surface);
        }
    }
    // This is the same minimum that UsableWindowSize accepts, so a size saved from a window shrunk
    // to its limit passes that check on the next start.
    SDL_SetWindowMinimumSize(window->window_, kMinimumWindowSize.width, kMinimumWindowSize.height);
    if (settings.fullScreen) {
        // SetFullScreen hides or shows the cursor again whenever the mode changes.
        SDL_ShowCursor(SDL_DISABLE);
    }
    // Text input stays on for the whole run, so SDL_TEXTINPUT events arrive and Translate turns
    // them into Character events.
    SDL_StartTextInput();
    return window;
}

void Window::Show() {
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
}

bool Window::SetFullScreen(bool on, std::string* error) {
    if (on && !fullScreen_) {
        // The size is captured before the switch, while the window is still plain; afterwards
        // WindowedSize would only return the stored value. Asking for full screen while already in
        // it keeps the older size.
        windowedSize_ = WindowedSize();
    }
    // On failure, fullScreen_ and the cursor are left as they were.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        if (error) {
            *error = SDL_GetError();
        }
        return false;
    }
    fullScreen_ = on;
    SDL_ShowCursor(on ? SDL_DISABLE : SDL_ENABLE);
    // Not every video driver gives the window its old size back by itself.
    if (!on && !IsMaximized()) {
        SDL_SetWindowSize(window_, windowedSize_.width, windowedSize_.height);
    }
    return true;
}

bool Window::PlainWindow() const {
    // The flag kept here and SDL's flags are both checked; either one marking the window as full
    // screen makes it not plain.
    return !fullScreen_ && !(SDL_GetWindowFlags(window_) &
                             (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED));
}

Size Window::WindowedSize() const {
    // A maximised, minimised or full-screen window reports its stored size, not its current one. A
    // maximised 1920 x 1080 window therefore saves the 800 x 600 it had before maximising.
    if (!PlainWindow()) {
        return windowedSize_;
    }
    Size size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
}

bool Window::IsMaximized() const {
    return !fullScreen_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
}

void Window::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

Letterbox Window::PictureRect(int pictureWidth, int pictureHeight) const {
    int w = 0, h = 0;
    DrawableSize(w, h);
    // The letterbox is computed in drawable pixels, which can exceed the window coordinates on a
    // high-density screen.
    return Letterbox::Compute(w, h, pictureWidth, pictureHeight, presentation_);
}

void Window::WarpPointerToPicture(Point pixel, int pictureWidth, int pictureHeight) {
    // Moving the pointer means nothing without a real display.
    if (RunningHeadless()) {
        return;
    }
    Point at = PictureRect(pictureWidth, pictureHeight).PictureToWindow(pixel.x, pixel.y);
    // The letterbox is in drawable pixels; the pointer moves in window coordinates, which
    // differ on a high-density screen.
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    DrawableSize(dw, dh);
    if (dw > 0 && dh > 0) {
        // Integer scaling from drawable pixels to window coordinates: with a drawable area 1600
        // wide and a window 800 wide, a picture point at x 1000 lands at 500. A zero drawable size
        // skips the move, which avoids dividing by zero.
        SDL_WarpMouseInWindow(window_, at.x * ww / dw, at.y * wh / dh);
    }
}

int Window::DesktopFormatCode() const {
    SDL_DisplayMode mode;
    // An index below zero, meaning the window is on no known display, falls back to display 0.
    int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0) {
        return 0;
    }
    switch (mode.format) {
        case SDL_PIXELFORMAT_RGB565:
            return 23;
        case SDL_PIXELFORMAT_ARGB8888:
            return 21;
        default:
            // A format not listed is judged by its bits per pixel: 16-bit formats count as 23, and
            // every other format counts as 22.
            return SDL_BITSPERPIXEL(mode.format) == 16 ? 23 : 22;
    }
}

void Window::PumpEvents() {
    SDL_PumpEvents();
}

bool Window::PollEvent(WindowEvent& event) {
    // Injected events go out before SDL's, so the characters that Translate splits off a key or
    // text event follow that event immediately. Raw events that Translate drops are skipped inside
    // the loop, so one call may drain several of them.
    if (!injected_.empty()) {
        event = injected_.front();
        injected_.pop_front();
        return true;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (Translate(&e, event)) {
            return true;
        }
    }
    return false;
}

bool Window::WaitEvent(WindowEvent& event) {
    if (!injected_.empty()) {
        // With injected events pending, this returns one at once instead of blocking.
        return PollEvent(event);
    }
    SDL_Event e;
    // False comes only when SDL_WaitEvent itself fails; dropped events just keep it waiting.
    while (SDL_WaitEvent(&e)) {
        if (Translate(&e, event)) {
            return true;
        }
    }
    return false;
}

namespace {

// Appends the UTF-8 text's code points as character events.
void DecodeUtf8(const char* text, std::deque<WindowEvent>& out) {
    // The lead byte sets how many continuation bytes follow and which of its own bits are kept.
    // For "é" (0xC3 0xA9), extra is 1 and c = 0xC3 & 0x1F = 0x03. Then (0x03 << 6) | 0x29 = 0xE9.
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        char32_t c = *p;
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        c &= extra == 3 ? 0x07 : extra == 2 ? 0x0F : extra == 1 ? 0x1F : 0x7F;
        ++p;
        // Reading stops at any byte that is not a continuation, including the terminating zero, so
        // a cut-off sequence never reads past the text. That byte then starts the next character.
        for (int i = 0; i < extra && (*p & 0xC0) == 0x80; ++i, ++p) {
            c = (c << 6) | (*p & 0x3F);
        }
        WindowEvent ev;
        ev.type = WindowEvent::Type::Character;
        ev.character = c;
        out.push_back(ev);
    }
}

}  // namespace

bool Window::Translate(const void* raw, WindowEvent& event) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    // Fields the event type does not set keep their defaults rather than values from an earlier
    // event.
    event = WindowEvent{};
    switch (e.type) {
        case SDL_QUIT:
            event.type = WindowEvent::Type::Close;
            return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    event.type = WindowEvent::Type::Close;
                    return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    event.type = WindowEvent::Type::Activate;
                    event.active = true;
                    event.minimized = false;
                    return true;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    event.type = WindowEvent::Type::Activate;
                    event.active = false;
                    // Focus lost during minimising reports the minimised state from the window's
                    // current flags.
                    event.minimized = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
                    return true;
                case SDL_WINDOWEVENT_MINIMIZED:
                    event.type = WindowEvent::Type::Activate;
                    event.active = false;
                    event.minimized = true;
                    return true;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // Only a plain window's size is the one to come back to (after
                    // maximising, say).
                    if (PlainWindow()) {
                        windowedSize_ = {e.window.data1, e.window.data2};
                    }
                    // Size changes are only recorded here and are never delivered to the caller.
                    return false;
                default:
                    return false;
            }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            event.type =
                e.type == SDL_KEYDOWN ? WindowEvent::Type::KeyDown : WindowEvent::Type::KeyUp;
            event.scanCode = DikFromSdlScancode(e.key.keysym.scancode);
            event.virtualKey = VirtualKeyFromSdl(e.key.keysym.scancode, e.key.keysym.sym);
            event.repeat = e.key.repeat != 0;
            event.alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            // Control characters are typed by keys, not by text input: deliver them as
            // character events right after the key, as a message loop's translation does.
            // A key pressed with Alt is the window's (Alt+Enter) and types nothing.
            if (e.type == SDL_KEYDOWN && !event.alt) {
                char32_t control = 0;
                switch (event.virtualKey) {
                    case 0x08:
                        control = 8;
                        break;
                    case 0x09:
                        control = 9;
                        break;
                    case 0x0D:
                        control = 13;
                        break;
                    case 0x1B:
                        control = 27;
                        break;
                    default:
                        break;
                }
                if (control) {
                    WindowEvent ch;
                    ch.type = WindowEvent::Type::Character;
                    ch.character = control;
                    // The character is pushed to the front so it is the very next event after this
                    // key, ahead of anything already queued. For example, Enter gives KeyDown,
                    // then Character 13.
                    injected_.push_front(ch);
                }
            }
            // A key that maps to neither code is dropped. It queued no character either, since the
            // control character depends on virtualKey.
            return event.scanCode != 0 || event.virtualKey != 0;
        }
        case SDL_TEXTINPUT: {
            std::deque<WindowEvent> chars;
            DecodeUtf8(e.text.text, chars);
            if (chars.empty()) {
                return false;
            }
            event = chars.front();
            chars.pop_front();
            // The first code point goes out now. The rest are inserted at the queue's front in
            // their original order, ahead of earlier injected events, so one multi-character input
            // stays together.
            injected_.insert(injected_.begin(), chars.begin(), chars.end());
            return true;
        }
        case SDL_MOUSEMOTION:
            event.type = WindowEvent::Type::MouseMotion;
            event.dx = e.motion.xrel;
            event.dy = e.motion.yrel;
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            event.type = WindowEvent::Type::MouseButton;
            // Left, right and middle become 0, 1 and 2; any other button becomes its SDL number
            // minus one, so X1 (4) becomes 3.
            event.button = e.button.button == SDL_BUTTON_LEFT     ? 0
                           : e.button.button == SDL_BUTTON_RIGHT  ? 1
                           : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                  : int(e.button.button) - 1;
            event.pressed = e.type == SDL_MOUSEBUTTONDOWN;
            return true;
        case SDL_MOUSEWHEEL:
            event.type = WindowEvent::Type::MouseWheel;
            // Only the vertical wheel is reported; horizontal scrolling is dropped.
            event.dy = e.wheel.y;
            return true;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            event.type = WindowEvent::Type::ControllerChanged;
            return true;
        default:
            return false;
    }
}

}  // namespace gemrake
