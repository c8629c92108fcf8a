#pragma once
// The game actions and the keys and controller buttons bound to them, as kept in
// section "CONTROLS" of the player's "Controls.ini".

#include <array>
#include <cstdint>
#include <filesystem>

namespace gemrake {

// The 21 binding slots. Slots 0..15 hold DirectInput key codes, 16..20 controller
// button numbers (0-based); -1 means "none".
enum class ActionSlot : int {
    Up = 0,
    Down,
    Left,
    Right,
    DigLeft,
    DigRight,
    UseItem,
    Map,
    AltUp,
    AltDown,
    AltLeft,
    AltRight,
    AltDigLeft,
    AltDigRight,
    AltUseItem,
    AltMap,
    JoyDigLeft,
    JoyDigRight,
    JoyUseItem,
    JoyMap,
    JoyESC,
};

inline constexpr int kActionSlotCount = 21;
inline constexpr int kFirstControllerSlot = int(ActionSlot::JoyDigLeft);

// The "Controls.ini" key of a slot ("Up", "AltDigLeft", "JoyESC").
const char* ActionSlotKey(ActionSlot slot);

struct ActionBinding {
    // Stored as 16-bit values, as the bindings have always been kept.
    std::array<int16_t, kActionSlotCount> slots{};

    // Controller axis thresholds, compared against the -1000..1000 axis values: left is
    // x < -joyMinusX, right x > joyPlusX, up y < -joyMinusY, down y > joyPlusY.
    int joyPlusX = -1;
    int joyMinusX = -1;
    int joyPlusY = -1;
    int joyMinusY = -1;

    int operator[](ActionSlot slot) const { return slots[size_t(slot)]; }
    int16_t& operator[](ActionSlot slot) { return slots[size_t(slot)]; }

    // The bindings the controls screen's reset restores: arrows, Z, X, Space, M, the
    // numeric-pad arrows 8, 2, 4, 6, Z, X, Space, K, and controller buttons 0..4.
    static ActionBinding Defaults();

    // The bindings play uses, read when a play session loads. A missing key gives 2 for
    // the keyboard slots of the hero's commands, -1 for the controller slots and
    // thresholds, and 600 (unbound) for the three map slots.
    static ActionBinding ReadForPlay(const std::filesystem::path& controlsIni);
};

}  // namespace gemrake
