/*
 * Holds one table of every known keyboard key, giving for each scan code its DIK_ name, virtual
 * key, typed character and whether the controls screen shows it; every lookup is a linear search
 * of that table. Display names come through a KeyTextLookup, by default the KeyName section of the
 * unistring table, keyed by the DIK_ name with "---" as fallback. DikName and DikFromName convert
 * between codes and names, and ParseScanCodeText reads a two-digit hexadecimal code back,
 * accepting only shown keys.
 */
#include "input/key_names.h"

#include <cstdio>

#include "platform/keycodes.h"
#include "resources/string_table.h"

namespace gemrake {
namespace {

// One row per scan code; code and name are unique, but virtualKey is not: both shifts, both
// controls and both menu keys share one each, as do Return and the numeric-pad Enter.
struct KeyInfo {
    int code;
    const char* name;
    int virtualKey;
    // 0 for keys that type no character.
    char32_t character;
    bool shown;  // the controls screen accepts it and names it
};

// Every key the keyboard state knows, in scan-code order.
constexpr KeyInfo kKeys[] = {
    {dik::kEscape, "DIK_ESCAPE", vk::kEscape, 27, false},
    {dik::k1, "DIK_1", '1', '1', true},
    {dik::k2, "DIK_2", '2', '2', true},
    {dik::k3, "DIK_3", '3', '3', true},
    {dik::k4, "DIK_4", '4', '4', true},
    {dik::k5, "DIK_5", '5', '5', true},
    {dik::k6, "DIK_6", '6', '6', true},
    {dik::k7, "DIK_7", '7', '7', true},
    {dik::k8, "DIK_8", '8', '8', true},
    {dik::k9, "DIK_9", '9', '9', true},
    {dik::k0, "DIK_0", '0', '0', true},
    {dik::kMinus, "DIK_MINUS", vk::kOemMinus, '-', true},
    {dik::kEquals, "DIK_EQUALS", vk::kOemPlus, '=', true},
    {dik::kBack, "DIK_BACK", vk::kBack, 8, true},
    {dik::kTab, "DIK_TAB", vk::kTab, 9, true},
    {dik::kQ, "DIK_Q", 'Q', 'q', true},
    {dik::kW, "DIK_W", 'W', 'w', true},
    {dik::kE, "DIK_E", 'E', 'e', true},
    {dik::kR, "DIK_R", 'R', 'r', true},
    {dik::kT, "DIK_T", 'T', 't', true},
    {dik::kY, "DIK_Y", 'Y', 'y', true},
    {dik::kU, "DIK_U", 'U', 'u', true},
    {dik::kI, "DIK_I", 'I', 'i', true},
    {dik::kO, "DIK_O", 'O', 'o', true},
    {dik::kP, "DIK_P", 'P', 'p', true},
    {dik::kLBracket, "DIK_LBRACKET", vk::kOem4, '[', true},
    {dik::kRBracket, "DIK_RBRACKET", vk::kOem6, ']', true},
    {dik::kReturn, "DIK_RETURN", vk::kReturn, 13, true},
    {dik::kLControl, "DIK_LCONTROL", vk::kControl, 0, true},
    {dik::kA, "DIK_A", 'A', 'a', true},
    {dik::kS, "DIK_S", 'S', 's', true},
    {dik::kD, "DIK_D", 'D', 'd', true},
    {dik::kF, "DIK_F", 'F', 'f', true},
    {dik::kG, "DIK_G", 'G', 'g', true},
    {dik::kH, "DIK_H", 'H', 'h', true},
    {dik::kJ, "DIK_J", 'J', 'j', true},
    {dik::kK, "DIK_K", 'K', 'k', true},
    {dik::kL, "DIK_L", 'L', 'l', true},
    {dik::kSemicolon, "DIK_SEMICOLON", vk::kOem1, ';', true},
    {dik::kApostrophe, "DIK_APOSTROPHE", vk::kOem7, '\'', true},
    {dik::kGrave, "DIK_GRAVE", vk::kOem3, '`', true},
    {dik::kLShift, "DIK_LSHIFT", vk::kShift, 0, true},
    {dik::kBackslash, "DIK_BACKSLASH", vk::kOem5, '\\', true},
    {dik::kZ, "DIK_Z", 'Z', 'z', true},
    {dik::kX, "DIK_X", 'X', 'x', true},
    {dik::kC, "DIK_C", 'C', 'c', true},
    {dik::kV, "DIK_V", 'V', 'v', true},
    {dik::kB, "DIK_B", 'B', 'b', true},
    {dik::kN, "DIK_N", 'N', 'n', true},
    {dik::kM, "DIK_M", 'M', 'm', true},
    {dik::kComma, "DIK_COMMA", vk::kOemComma, ',', true},
    {dik::kPeriod, "DIK_PERIOD", vk::kOemPeriod, '.', true},
    {dik::kSlash, "DIK_SLASH", vk::kOem2, '/', true},
    {dik::kRShift, "DIK_RSHIFT", vk::kShift, 0, true},
    {dik::kMultiply, "DIK_MULTIPLY", vk::kMultiply, '*', true},
    {dik::kLMenu, "DIK_LMENU", vk::kMenu, 0, true},
    {dik::kSpace, "DIK_SPACE", vk::kSpace, ' ', true},
    {dik::kCapital, "DIK_CAPITAL", vk::kCapital, 0, false},
    {dik::kF1, "DIK_F1", vk::kF1, 0, true},
    {dik::kF2, "DIK_F2", vk::kF2, 0, true},
    {dik::kF3, "DIK_F3", vk::kF3, 0, true},
    {dik::kF4, "DIK_F4", vk::kF4, 0, true},
    {dik::kF5, "DIK_F5", vk::kF5, 0, true},
    {dik::kF6, "DIK_F6", vk::kF6, 0, true},
    {dik::kF7, "DIK_F7", vk::kF7, 0, true},
    {dik::kF8, "DIK_F8", vk::kF8, 0, true},
    {dik::kF9, "DIK_F9", vk::kF9, 0, true},
    {dik::kF10, "DIK_F10", vk::kF10, 0, true},
    {dik::kNumLock, "DIK_NUMLOCK", vk::kNumLock, 0, false},
    {dik::kScroll, "DIK_SCROLL", vk::kScroll, 0, false},
    {dik::kNumpad7, "DIK_NUMPAD7", vk::kNumpad0 + 7, '7', true},
    {dik::kNumpad8, "DIK_NUMPAD8", vk::kNumpad0 + 8, '8', true},
    {dik::kNumpad9, "DIK_NUMPAD9", vk::kNumpad0 + 9, '9', true},
    {dik::kSubtract, "DIK_SUBTRACT", vk::kSubtract, '-', true},
    {dik::kNumpad4, "DIK_NUMPAD4", vk::kNumpad0 + 4, '4', true},
    {dik::kNumpad5, "DIK_NUMPAD5", vk::kNumpad0 + 5, '5', true},
    {dik::kNumpad6, "DIK_NUMPAD6", vk::kNumpad0 + 6, '6', true},
    {dik::kAdd, "DIK_ADD", vk::kAdd, '+', true},
    {dik::kNumpad1, "DIK_NUMPAD1", vk::kNumpad0 + 1, '1', true},
    {dik::kNumpad2, "DIK_NUMPAD2", vk::kNumpad0 + 2, '2', true},
    {dik::kNumpad3, "DIK_NUMPAD3", vk::kNumpad0 + 3, '3', true},
    {dik::kNumpad0, "DIK_NUMPAD0", vk::kNumpad0, '0', true},
    {dik::kDecimal, "DIK_DECIMAL", vk::kDecimal, '.', false},
    {dik::kOem102, "DIK_OEM_102", 0xE2, '\\', false},
    {dik::kF11, "DIK_F11", vk::kF11, 0, true},
    {dik::kF12, "DIK_F12", vk::kF12, 0, true},
    {dik::kF13, "DIK_F13", vk::kF12 + 1, 0, true},
    {dik::kF14, "DIK_F14", vk::kF12 + 2, 0, true},
    {dik::kF15, "DIK_F15", vk::kF12 + 3, 0, true},
    {dik::kNumpadEnter, "DIK_NUMPADENTER", vk::kReturn, 13, true},
    {dik::kRControl, "DIK_RCONTROL", vk::kControl, 0, true},
    {dik::kDivide, "DIK_DIVIDE", vk::kDivide, '/', true},
    {dik::kSysRq, "DIK_SYSRQ", vk::kSnapshot, 0, false},
    {dik::kRMenu, "DIK_RMENU", vk::kMenu, 0, true},
    {dik::kPause, "DIK_PAUSE", vk::kPause, 0, false},
    {dik::kHome, "DIK_HOME", vk::kHome, 0, true},
    {dik::kUp, "DIK_UP", vk::kUp, 0, true},
    {dik::kPrior, "DIK_PRIOR", vk::kPrior, 0, true},
    {dik::kLeft, "DIK_LEFT", vk::kLeft, 0, true},
    {dik::kRight, "DIK_RIGHT", vk::kRight, 0, true},
    {dik::kEnd, "DIK_END", vk::kEnd, 0, true},
    {dik::kDown, "DIK_DOWN", vk::kDown, 0, true},
    {dik::kNext, "DIK_NEXT", vk::kNext, 0, true},
    {dik::kInsert, "DIK_INSERT", vk::kInsert, 0, true},
    {dik::kDelete, "DIK_DELETE", vk::kDelete, 0, true},
    {dik::kLWin, "DIK_LWIN", vk::kLWin, 0, false},
    {dik::kRWin, "DIK_RWIN", vk::kRWin, 0, false},
    {dik::kApps, "DIK_APPS", vk::kApps, 0, false},
};

// The first row with the code, or null for a code the table lacks.
const KeyInfo* FindKey(int code) {
    for (const KeyInfo& k : kKeys) {
        if (k.code == code) {
            return &k;
        }
    }
    return nullptr;
}

char ToUpperAscii(char c) {
    // Only ASCII letters change; every other byte passes through as it is.
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (ToUpperAscii(a[i]) != ToUpperAscii(b[i])) {
            return false;
        }
    }
    return true;
}

// -1 for anything that is not a hex digit, which ParseScanCodeText takes as a refusal.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

KeyTextLookup UnistringKeyText(const InstallFolder& install, size_t capacity) {
    std::filesystem::path table = install.Resolve("data\\config\\unistring.uini");
    // The path and capacity are captured by value, so the lookup stays usable after install is
    // gone; each call goes through GetString with section KeyName.
    return [table, capacity](std::string_view entry, std::u16string_view fallback) {
        return GetString("KeyName", entry, fallback, capacity, table);
    };
}

std::u16string KeyName(int code, const KeyTextLookup& lookup) {
    // -1 is the none value of the binding slots and gets the table's DIK_NONE text.
    if (code == -1) {
        return lookup("DIK_NONE", u"---");
    }
    const KeyInfo* key = FindKey(code);
    // Unknown or hidden keys give an empty string, not the "---" fallback, so such a binding shows
    // no name.
    if (!key || !key->shown) {
        return {};
    }
    return lookup(key->name, u"---");
}

std::u16string ButtonName(int button, const KeyTextLookup& lookup) {
    if (button == -1) {
        return lookup("DIK_NONE", u"---");
    }
    std::u16string text = lookup("DIK_JOYBUTTON", u"---");
    char number[16];
    // Buttons are stored from 0 and shown from 1: button 0 gives the DIK_JOYBUTTON text followed
    // by " 1".
    std::snprintf(number, sizeof number, " %d", button + 1);
    // The formatted digits are ASCII, so widening each byte to char16_t is enough.
    for (const char* p = number; *p; ++p) {
        text.push_back(char16_t(*p));
    }
    return text;
}

std::optional<int> ParseScanCodeText(std::string_view text) {
    // Accepts exactly two hex digits and a space, in either case: "1e " and "1E " both give 0x1E,
    // that is 30.
    if (text.size() != 3 || text[2] != ' ') {
        return std::nullopt;
    }
    int high = HexDigit(text[0]);
    int low = HexDigit(text[1]);
    if (high < 0 || low < 0) {
        return std::nullopt;
    }
    int code = high * 16 + low;
    const KeyInfo* key = FindKey(code);
    // A well-formed code is still refused when the table lacks it or marks it hidden.
    if (!key || !key->shown) {
        return std::nullopt;
    }
    return code;
}

std::string_view DikName(int code) {
    const KeyInfo* key = FindKey(code);
    // An empty view for unknown codes, which the recorder's KeyToken turns into a hexadecimal
    // token.
    return key ? std::string_view(key->name) : std::string_view();
}

std::optional<int> DikFromName(std::string_view name) {
    for (const KeyInfo& k : kKeys) {
        std::string_view full(k.name);
        // Case-insensitive, with or without the prefix: "left", "Left" and "DIK_LEFT" all give the
        // code of DIK_LEFT, and the first matching row wins.
        if (EqualsIgnoringCase(full, name) || EqualsIgnoringCase(full.substr(4), name)) {
            return k.code;
        }
    }
    return std::nullopt;
}

int VirtualKeyFromDik(int code) {
    const KeyInfo* key = FindKey(code);
    // 0 for codes outside the table; since virtual keys repeat across rows, this mapping has no
    // unique inverse.
    return key ? key->virtualKey : 0;
}

char32_t CharacterFromDik(int code) {
    const KeyInfo* key = FindKey(code);
    // 0 both for codes outside the table and for keys that type nothing, so the two cases cannot
    // be told apart here.
    return key ? key->character : 0;
}

}  // namespace gemrake
