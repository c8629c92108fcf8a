#pragma once
// Names of keys and controller buttons: the names the controls screen shows (from the
// string table's "KeyName" section), and the DirectInput constant names that scripts
// and the bindings use to refer to keys.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace gemrake {

// Looks up an entry of section "KeyName" of "data\config\unistring.uini", giving
// `fallback` when the entry is missing.
using KeyTextLookup =
    std::function<std::u16string(std::string_view entry, std::u16string_view fallback)>;

// Entries of section "KeyName" of "data\config\unistring.uini" in `install`, as a buffer
// of `capacity` UTF-16 units receives them.
KeyTextLookup UnistringKeyText(const InstallFolder& install, size_t capacity);

// The displayed name of a keyboard binding: "DIK_NONE" for -1, the entry named after
// the key's constant ("DIK_DELETE") for the keys the controls screen accepts, and an
// empty name for any other code. A missing entry shows "---".
std::u16string KeyName(int code, const KeyTextLookup& lookup);

// The displayed name of a controller binding: "DIK_NONE" for -1, otherwise the entry
// "DIK_JOYBUTTON" followed by a space and the 1-based button number.
std::u16string ButtonName(int button, const KeyTextLookup& lookup);

// Accepts exactly two hexadecimal digits (either case) followed by one space, whose
// value is a key with a displayed name; the controls screen formats a pressed key as
// "%02x " and keeps only the keys this accepts.
std::optional<int> ParseScanCodeText(std::string_view text);

// The constant name of a key ("DIK_DELETE"), for any key the keyboard state knows;
// empty for codes without one.
std::string_view DikName(int code);

// Finds a key by its constant name, with or without the "DIK_" prefix, in any letter
// case ("DIK_LEFT", "left", "Numpad8").
std::optional<int> DikFromName(std::string_view name);

// The virtual-key code a key's press sends to the window (letters and digits as their
// upper-case characters); 0 for keys without one.
int VirtualKeyFromDik(int code);

// The character a key types without Shift, or 0.
char32_t CharacterFromDik(int code);

}  // namespace gemrake
