/*
 * Translates SDL scancodes and keycodes into the game's key numbers: dik codes for the 256-byte
 * keyboard state and vk codes. DikFromSdlScancode looks codes up in an array built once from
 * kScanTable. VirtualKeyFromSdl takes letters and digits from the layout-dependent keycode,
 * computes function and keypad keys from SDL's consecutive scancode ranges, and searches kVkTable
 * for the rest. Both return 0 for a key they do not know.
 */
#include "platform/keycodes.h"

#include <SDL2/SDL.h>

#include <array>

namespace gemrake {
namespace {

// One row of kScanTable: an SDL scancode and the dik number it becomes.
struct ScanPair {
    SDL_Scancode sdl;
    int dik;
};

// Scancodes missing from this table read as 0, which ReadKeyboard skips, so such keys are never
// down. An SDL scancode listed twice would take the later row.
constexpr ScanPair kScanTable[] = {
    {SDL_SCANCODE_ESCAPE, dik::kEscape},
    {SDL_SCANCODE_1, dik::k1},
    {SDL_SCANCODE_2, dik::k2},
    {SDL_SCANCODE_3, dik::k3},
    {SDL_SCANCODE_4, dik::k4},
    {SDL_SCANCODE_5, dik::k5},
    {SDL_SCANCODE_6, dik::k6},
    {SDL_SCANCODE_7, dik::k7},
    {SDL_SCANCODE_8, dik::k8},
    {SDL_SCANCODE_9, dik::k9},
    {SDL_SCANCODE_0, dik::k0},
    {SDL_SCANCODE_MINUS, dik::kMinus},
    {SDL_SCANCODE_EQUALS, dik::kEquals},
    {SDL_SCANCODE_BACKSPACE, dik::kBack},
    {SDL_SCANCODE_TAB, dik::kTab},
    {SDL_SCANCODE_Q, dik::kQ},
    {SDL_SCANCODE_W, dik::kW},
    {SDL_SCANCODE_E, dik::kE},
    {SDL_SCANCODE_R, dik::kR},
    {SDL_SCANCODE_T, dik::kT},
    {SDL_SCANCODE_Y, dik::kY},
    {SDL_SCANCODE_U, dik::kU},
    {SDL_SCANCODE_I, dik::kI},
    {SDL_SCANCODE_O, dik::kO},
    {SDL_SCANCODE_P, dik::kP},
    {SDL_SCANCODE_LEFTBRACKET, dik::kLBracket},
    {SDL_SCANCODE_RIGHTBRACKET, dik::kRBracket},
    {SDL_SCANCODE_RETURN, dik::kReturn},
    {SDL_SCANCODE_LCTRL, dik::kLControl},
    {SDL_SCANCODE_A, dik::kA},
    {SDL_SCANCODE_S, dik::kS},
    {SDL_SCANCODE_D, dik::kD},
    {SDL_SCANCODE_F, dik::kF},
    {SDL_SCANCODE_G, dik::kG},
    {SDL_SCANCODE_H, dik::kH},
    {SDL_SCANCODE_J, dik::kJ},
    {SDL_SCANCODE_K, dik::kK},
    {SDL_SCANCODE_L, dik::kL},
    {SDL_SCANCODE_SEMICOLON, dik::kSemicolon},
    {SDL_SCANCODE_APOSTROPHE, dik::kApostrophe},
    {SDL_SCANCODE_GRAVE, dik::kGrave},
    {SDL_SCANCODE_LSHIFT, dik::kLShift},
    {SDL_SCANCODE_BACKSLASH, dik::kBackslash},
    {SDL_SCANCODE_Z, dik::kZ},
    {SDL_SCANCODE_X, dik::kX},
    {SDL_SCANCODE_C, dik::kC},
    {SDL_SCANCODE_V, dik::kV},
    {SDL_SCANCODE_B, dik::kB},
    {SDL_SCANCODE_N, dik::kN},
    {SDL_SCANCODE_M, dik::kM},
    {SDL_SCANCODE_COMMA, dik::kComma},
    {SDL_SCANCODE_PERIOD, dik::kPeriod},
    {SDL_SCANCODE_SLASH, dik::kSlash},
    {SDL_SCANCODE_RSHIFT, dik::kRShift},
    {SDL_SCANCODE_KP_MULTIPLY, dik::kMultiply},
    {SDL_SCANCODE_LALT, dik::kLMenu},
    {SDL_SCANCODE_SPACE, dik::kSpace},
    {SDL_SCANCODE_CAPSLOCK, dik::kCapital},
    {SDL_SCANCODE_F1, dik::kF1},
    {SDL_SCANCODE_F2, dik::kF2},
    {SDL_SCANCODE_F3, dik::kF3},
    {SDL_SCANCODE_F4, dik::kF4},
    {SDL_SCANCODE_F5, dik::kF5},
    {SDL_SCANCODE_F6, dik::kF6},
    {SDL_SCANCODE_F7, dik::kF7},
    {SDL_SCANCODE_F8, dik::kF8},
    {SDL_SCANCODE_F9, dik::kF9},
    {SDL_SCANCODE_F10, dik::kF10},
    {SDL_SCANCODE_NUMLOCKCLEAR, dik::kNumLock},
    {SDL_SCANCODE_SCROLLLOCK, dik::kScroll},
    {SDL_SCANCODE_KP_7, dik::kNumpad7},
    {SDL_SCANCODE_KP_8, dik::kNumpad8},
    {SDL_SCANCODE_KP_9, dik::kNumpad9},
    {SDL_SCANCODE_KP_MINUS, dik::kSubtract},
    {SDL_SCANCODE_KP_4, dik::kNumpad4},
    {SDL_SCANCODE_KP_5, dik::kNumpad5},
    {SDL_SCANCODE_KP_6, dik::kNumpad6},
    {SDL_SCANCODE_KP_PLUS, dik::kAdd},
    {SDL_SCANCODE_KP_1, dik::kNumpad1},
    {SDL_SCANCODE_KP_2, dik::kNumpad2},
    {SDL_SCANCODE_KP_3, dik::kNumpad3},
    {SDL_SCANCODE_KP_0, dik::kNumpad0},
    {SDL_SCANCODE_KP_PERIOD, dik::kDecimal},
    {SDL_SCANCODE_NONUSBACKSLASH, dik::kOem102},
    {SDL_SCANCODE_F11, dik::kF11},
    {SDL_SCANCODE_F12, dik::kF12},
    {SDL_SCANCODE_F13, dik::kF13},
    {SDL_SCANCODE_F14, dik::kF14},
    {SDL_SCANCODE_F15, dik::kF15},
    {SDL_SCANCODE_KP_ENTER, dik::kNumpadEnter},
    {SDL_SCANCODE_RCTRL, dik::kRControl},
    {SDL_SCANCODE_KP_DIVIDE, dik::kDivide},
    {SDL_SCANCODE_PRINTSCREEN, dik::kSysRq},
    {SDL_SCANCODE_RALT, dik::kRMenu},
    {SDL_SCANCODE_PAUSE, dik::kPause},
    {SDL_SCANCODE_HOME, dik::kHome},
    {SDL_SCANCODE_UP, dik::kUp},
    {SDL_SCANCODE_PAGEUP, dik::kPrior},
    {SDL_SCANCODE_LEFT, dik::kLeft},
    {SDL_SCANCODE_RIGHT, dik::kRight},
    {SDL_SCANCODE_END, dik::kEnd},
    {SDL_SCANCODE_DOWN, dik::kDown},
    {SDL_SCANCODE_PAGEDOWN, dik::kNext},
    {SDL_SCANCODE_INSERT, dik::kInsert},
    {SDL_SCANCODE_DELETE, dik::kDelete},
    {SDL_SCANCODE_LGUI, dik::kLWin},
    {SDL_SCANCODE_RGUI, dik::kRWin},
    {SDL_SCANCODE_APPLICATION, dik::kApps},
};

// One row of kVkTable: an SDL scancode and the vk number it becomes.
struct VkPair {
    SDL_Scancode sdl;
    int vk;
};

// VirtualKeyFromSdl searches this table in order, so for a scancode listed twice the first row
// would win. Left and right Shift, Control and Alt, and both Enter keys, share one code each.
// Letters, digits, F1..F12 and keypad digits are absent because VirtualKeyFromSdl handles them
// before the search.
constexpr VkPair kVkTable[] = {
    {SDL_SCANCODE_BACKSPACE, vk::kBack},
    {SDL_SCANCODE_TAB, vk::kTab},
    {SDL_SCANCODE_RETURN, vk::kReturn},
    {SDL_SCANCODE_KP_ENTER, vk::kReturn},
    {SDL_SCANCODE_LSHIFT, vk::kShift},
    {SDL_SCANCODE_RSHIFT, vk::kShift},
    {SDL_SCANCODE_LCTRL, vk::kControl},
    {SDL_SCANCODE_RCTRL, vk::kControl},
    {SDL_SCANCODE_LALT, vk::kMenu},
    {SDL_SCANCODE_RALT, vk::kMenu},
    {SDL_SCANCODE_PAUSE, vk::kPause},
    {SDL_SCANCODE_CAPSLOCK, vk::kCapital},
    {SDL_SCANCODE_ESCAPE, vk::kEscape},
    {SDL_SCANCODE_SPACE, vk::kSpace},
    {SDL_SCANCODE_PAGEUP, vk::kPrior},
    {SDL_SCANCODE_PAGEDOWN, vk::kNext},
    {SDL_SCANCODE_END, vk::kEnd},
    {SDL_SCANCODE_HOME, vk::kHome},
    {SDL_SCANCODE_LEFT, vk::kLeft},
    {SDL_SCANCODE_UP, vk::kUp},
    {SDL_SCANCODE_RIGHT, vk::kRight},
    {SDL_SCANCODE_DOWN, vk::kDown},
    {SDL_SCANCODE_PRINTSCREEN, vk::kSnapshot},
    {SDL_SCANCODE_INSERT, vk::kInsert},
    {SDL_SCANCODE_DELETE, vk::kDelete},
    {SDL_SCANCODE_LGUI, vk::kLWin},
    {SDL_SCANCODE_RGUI, vk::kRWin},
    {SDL_SCANCODE_APPLICATION, vk::kApps},
    {SDL_SCANCODE_KP_MULTIPLY, vk::kMultiply},
    {SDL_SCANCODE_KP_PLUS, vk::kAdd},
    {SDL_SCANCODE_KP_MINUS, vk::kSubtract},
    {SDL_SCANCODE_KP_PERIOD, vk::kDecimal},
    {SDL_SCANCODE_KP_DIVIDE, vk::kDivide},
    {SDL_SCANCODE_NUMLOCKCLEAR, vk::kNumLock},
    {SDL_SCANCODE_SCROLLLOCK, vk::kScroll},
    {SDL_SCANCODE_SEMICOLON, vk::kOem1},
    {SDL_SCANCODE_EQUALS, vk::kOemPlus},
    {SDL_SCANCODE_COMMA, vk::kOemComma},
    {SDL_SCANCODE_MINUS, vk::kOemMinus},
    {SDL_SCANCODE_PERIOD, vk::kOemPeriod},
    {SDL_SCANCODE_SLASH, vk::kOem2},
    {SDL_SCANCODE_GRAVE, vk::kOem3},
    {SDL_SCANCODE_LEFTBRACKET, vk::kOem4},
    {SDL_SCANCODE_BACKSLASH, vk::kOem5},
    {SDL_SCANCODE_RIGHTBRACKET, vk::kOem6},
    {SDL_SCANCODE_APOSTROPHE, vk::kOem7},
};

}  // namespace

int DikFromSdlScancode(int scancode) {
    // The function-local static is built once, on the first call, and C++ makes that
    // initialisation thread-safe. Every entry not named in kScanTable stays 0.
    static const std::array<int, SDL_NUM_SCANCODES> table = [] {
        std::array<int, SDL_NUM_SCANCODES> t{};
        for (const ScanPair& p : kScanTable) {
            t[p.sdl] = p.dik;
        }
        return t;
    }();
    // Negative or too-large scancodes return 0 instead of reading outside the array.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) {
        return 0;
    }
    return table[size_t(scancode)];
}

int VirtualKeyFromSdl(int scancode, int keycode) {
    // Letters and digits follow the keyboard layout, as virtual keys do.
    if (keycode >= 'a' && keycode <= 'z') {
        return keycode - 'a' + 'A';
    }
    if (keycode >= '0' && keycode <= '9') {
        return keycode;
    }
    // SDL numbers F1..F12 consecutively, so F5 gives vk::kF1 + 4. F13..F15 fall through to
    // kVkTable, which lists none of them, and return 0.
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return vk::kF1 + (scancode - SDL_SCANCODE_F1);
    }
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
        // SDL numbers KP_1..KP_9 consecutively and puts KP_0 after them, so keypad 0 needs its own
        // case below. KP_3 gives vk::kNumpad0 + 3.
        return vk::kNumpad0 + 1 + (scancode - SDL_SCANCODE_KP_1);
    }
    if (scancode == SDL_SCANCODE_KP_0) {
        return vk::kNumpad0;
    }
    for (const VkPair& p : kVkTable) {
        if (p.sdl == scancode) {
            return p.vk;
        }
    }
    // Any key matching none of the cases above gives 0.
    return 0;
}

}  // namespace gemrake
