/*
 * Maps the 21 binding slots to their Controls.ini key names and builds two binding sets: the fixed
 * defaults, and the set play reads from the file. ReadForPlay starts from the defaults, but its
 * three slot groups together cover every slot once (14 + 4 + 3), so no default slot value survives
 * the read; each group has its own fallback for a missing key, and the four axis thresholds are
 * read last.
 */
#include "input/action_binding.h"

#include "platform/ini_file.h"
#include "platform/keycodes.h"

namespace gemrake {
namespace {

constexpr const char* kSection = "CONTROLS";

// Indexed by the slot's number, so this order must follow the ActionSlot enum exactly; a name out
// of place would make a slot read another slot's key.
constexpr const char* kSlotKeys[kActionSlotCount] = {
    "Up",         "Down",   "Left",       "Right",       "DigLeft",    "DigRight",   "UseItem",
    "Map",        "AltUp",  "AltDown",    "AltLeft",     "AltRight",   "AltDigLeft", "AltDigRight",
    "AltUseItem", "AltMap", "JoyDigLeft", "JoyDigRight", "JoyUseItem", "JoyMap",     "JoyESC",
};

// Keyboard slots of the hero's commands.
constexpr ActionSlot kPlayKeySlots[] = {
    ActionSlot::Left,        ActionSlot::Right,      ActionSlot::Up,      ActionSlot::Down,
    ActionSlot::DigLeft,     ActionSlot::DigRight,   ActionSlot::UseItem, ActionSlot::AltLeft,
    ActionSlot::AltRight,    ActionSlot::AltUp,      ActionSlot::AltDown, ActionSlot::AltDigLeft,
    ActionSlot::AltDigRight, ActionSlot::AltUseItem,
};

// Controller slots of play; JoyMap is left out here and read with the map slots, so a missing
// JoyMap gets the map fallback instead of -1.
constexpr ActionSlot kPlayButtonSlots[] = {
    ActionSlot::JoyDigLeft,
    ActionSlot::JoyDigRight,
    ActionSlot::JoyUseItem,
    ActionSlot::JoyESC,
};

// The map slots: their keys open and close the map view in play.
constexpr ActionSlot kMapSlots[] = {ActionSlot::Map, ActionSlot::AltMap, ActionSlot::JoyMap};

// A missing keyboard key reads as 2 (the key "1"), a missing controller key as none.
constexpr int kMissingKey = 2;
constexpr int kMissingButton = -1;
// A missing map key is unbound, as the controls screen shows it.
constexpr int kMissingMapKey = 600;

}  // namespace

const char* ActionSlotKey(ActionSlot slot) {
    int index = int(slot);
    // A slot outside 0..20 gets an empty key name instead of an index past the table.
    return index >= 0 && index < kActionSlotCount ? kSlotKeys[index] : "";
}

ActionBinding ActionBinding::Defaults() {
    ActionBinding b;
    // Each value's position is its slot number, following the enum, so the trailing five numbers
    // land in the five controller slots JoyDigLeft..JoyESC.
    b.slots = {
        int16_t(dik::kUp),
        int16_t(dik::kDown),
        int16_t(dik::kLeft),
        int16_t(dik::kRight),
        int16_t(dik::kZ),
        int16_t(dik::kX),
        int16_t(dik::kSpace),
        int16_t(dik::kM),
        int16_t(dik::kNumpad8),
        int16_t(dik::kNumpad2),
        int16_t(dik::kNumpad4),
        int16_t(dik::kNumpad6),
        int16_t(dik::kZ),
        int16_t(dik::kX),
        int16_t(dik::kSpace),
        int16_t(dik::kK),
        0,
        1,
        2,
        3,
        4,
    };
    return b;
}

ActionBinding ActionBinding::ReadForPlay(const std::filesystem::path& controlsIni) {
    ActionBinding b = Defaults();
    // With every key missing from the file, the 14 keyboard slots all read 2, the four button
    // slots -1 and the three map slots 600.
    for (ActionSlot slot : kPlayKeySlots) {
        b[slot] = int16_t(IniReadInt(controlsIni, kSection, ActionSlotKey(slot), kMissingKey));
    }
    for (ActionSlot slot : kPlayButtonSlots) {
        b[slot] = int16_t(IniReadInt(controlsIni, kSection, ActionSlotKey(slot), kMissingButton));
    }
    for (ActionSlot slot : kMapSlots) {
        b[slot] = int16_t(IniReadInt(controlsIni, kSection, ActionSlotKey(slot), kMissingMapKey));
    }
    // The thresholds fall back to -1, the same value as a missing button slot.
    b.joyPlusX = IniReadBoundedInt(controlsIni, kSection, "JoyPlusX", kMissingButton);
    b.joyMinusX = IniReadBoundedInt(controlsIni, kSection, "JoyMinusX", kMissingButton);
    b.joyPlusY = IniReadBoundedInt(controlsIni, kSection, "JoyPlusY", kMissingButton);
    b.joyMinusY = IniReadBoundedInt(controlsIni, kSection, "JoyMinusY", kMissingButton);
    return b;
}

}  // namespace gemrake
