/*
 * Plays the logo sequence. Load fills up to thirty entries from the description file. Run visits
 * the screen numbers in rising order from 0, and RunScreen fades each screen in, holds it and
 * fades it out, drawing through DrawScreen, which shows every entry carrying that screen number.
 * On each step, alpha moves by the clock's GameStep times the file's speed. When the frame hook
 * answers false, every loop unwinds and Run returns.
 */
#include "app/logo_screen.h"

#include <algorithm>
#include <climits>
#include <string>

#include "platform/ini_file.h"

namespace gemrake {

LogoScreen::LogoScreen(SpriteRenderer& renderer, InputDevices& input, MillisecondClock& clock,
                       FrameHook frame)
    : renderer_(renderer), input_(input), time_(clock), frame_(std::move(frame)) {}

LogoScreen::~LogoScreen() {
    for (Logo& logo : logos) {
        renderer_.ReleaseTexture(logo.picture);
    }
}

void LogoScreen::Load(std::string_view iniFile) {
    std::filesystem::path ini = renderer_.Archive().Install().Resolve(iniFile);
    centred = IniReadInt(ini, "COMMON", "centered", 0) != 0;
    // Speeds are text converted as a number; an empty value reads as 0. Numbers stay
    // within the description files' limits, so no hold or position leaves an int.
    appearSpeed = IniReadReal(ini, "COMMON", "LogoSpeedAppear", "", 20);
    disappearSpeed = IniReadReal(ini, "COMMON", "LogoSpeedDisappear", "", 20);
    for (int n = 1; n <= kMaxLogos; ++n) {
        Logo& logo = logos[size_t(n - 1)];
        std::string section = "Logo_" + std::to_string(n);
        std::string path = IniReadString(ini, section, "path", "", 256);
        // Run starts at 0 and only moves upward, so an entry without a path is given a screen
        // number that is never reached.
        if (path.empty()) {
            logo.screen = kEmptyEntry;
            continue;
        }
        if (renderer_.LoadTexture(logo.picture, path) < 0) {
            return;
        }
        logo.x = IniReadBoundedInt(ini, section, "position_X", 0);
        logo.y = IniReadBoundedInt(ini, section, "position_Y", 0);
        logo.holdSeconds = IniReadReal(ini, section, "sleep_sec", "", 20);
        // A negative screen number is likewise never reached by Run, so such a logo is loaded but
        // never shown.
        logo.screen = IniReadBoundedInt(ini, section, "screen", 0);
    }
}

bool LogoScreen::DrawScreen(int screen, double alpha) {
    renderer_.Clear(kOpaqueBlack);
    renderer_.BeginScene();
    bool drawn = false;
    // Alpha is clamped before it becomes a byte, so a value past 0 or 255 cannot wrap round.
    Argb colour = Argb::FromBytes(uint8_t(int(std::clamp(alpha, 0.0, 255.0))), 255, 255, 255);
    for (const Logo& logo : logos) {
        if (logo.screen != screen) {
            continue;
        }
        SpriteDrawParams p;
        p.x = logo.x;
        p.y = logo.y;
        p.centred = centred;
        p.colour = colour;
        renderer_.DrawTexture(logo.picture, p);
        drawn = true;
    }
    renderer_.EndScene();
    renderer_.Present();
    return drawn;
}

bool LogoScreen::SkipPressed() {
    KeyboardState keys;
    input_.ReadKeyboard(keys);
    for (int code = 0; code < 256; ++code) {
        if (keys.Down(code)) {
            return true;
        }
    }
    MouseState mouse;
    input_.ReadMouse(mouse);
    return mouse.ButtonDown(0) || mouse.ButtonDown(1);
}

void LogoScreen::Run() {
    renderer_.SetBrightness(100.0);
    time_.SleepMs(500);
    // Screen 0 is always run, even with no pictures; an empty screen costs only RunScreen's 500 ms
    // pause, because its loops stop at the first draw.
    for (int screen = 0;;) {
        if (!RunScreen(screen)) {
            return;
        }
        // next becomes the smallest screen number above the current one; if none is left, the
        // sequence ends.
        int next = INT_MAX;
        for (const Logo& logo : logos) {
            if (logo.screen > screen) {
                next = std::min(next, logo.screen);
            }
        }
        if (next == INT_MAX) {
            return;
        }
        // Screen numbers without pictures before the next one pass as one empty screen,
        // however many they are.
        if (next > screen + 1 && !RunScreen(screen + 1)) {
            return;
        }
        // With logos on screens 0 and 5, screens 1 to 4 have passed as a single blank RunScreen(1)
        // before this jump to 5.
        screen = next;
    }
}

bool LogoScreen::RunScreen(int screen) {
    GameContext& ctx = renderer_.Context();
    time_.SleepMs(500);
    double alpha = 0.0;
    bool skipped = false;
    // Fade in.
    while (true) {
        clock_.Sample(time_, ctx);
        alpha = std::min(alpha + ctx.GameStep * appearSpeed, 255.0);
        // A screen with no picture leaves before Frame, so it counts no frame and reads no input.
        if (!DrawScreen(screen, alpha)) {
            break;
        }
        if (!Frame()) {
            return false;
        }
        if (alpha >= 255.0) {
            break;
        }
        // A press during the fade-in skips both the hold and the fade-out.
        if (SkipPressed()) {
            skipped = true;
            break;
        }
    }
    bool drawn = DrawScreen(screen, alpha);
    bool cut = skipped;
    if (!skipped) {
        bool holdEnded = false;
        if (drawn) {
            const Logo* first = nullptr;
            for (const Logo& logo : logos) {
                if (logo.screen == screen) {
                    first = &logo;
                    break;
                }
            }
            // first is always set here, because drawn means some entry matched. Only that first
            // entry's hold counts: 2.5 seconds gives 2500 / 10 = 250 rounds of 10 ms.
            int rounds = int(first->holdSeconds * 1000.0) / 10;
            for (int i = 0; i < rounds; ++i) {
                if (!Frame()) {
                    return false;
                }
                if (SkipPressed()) {
                    // A press during the hold goes straight to the blank frame below, with no
                    // fade-out.
                    holdEnded = cut = true;
                    break;
                }
                time_.SleepMs(10);
            }
        }
        // Fade out, unless a press ended the hold.
        while (!holdEnded) {
            clock_.Sample(time_, ctx);
            alpha = std::max(alpha - ctx.GameStep * disappearSpeed, 0.0);
            if (!DrawScreen(screen, alpha)) {
                break;
            }
            if (!Frame()) {
                return false;
            }
            if (alpha <= 0.0) {
                break;
            }
            if (SkipPressed()) {
                cut = true;
                break;
            }
        }
    }
    // The frame at alpha 0 leaves the screen blank for the pause before the next screen.
    DrawScreen(screen, 0.0);
    if (drawn) {
        renderer_.Log().Write("Logo screen %d %s\n", screen, cut ? "skipped" : "shown");
    }
    return true;
}

}  // namespace gemrake
