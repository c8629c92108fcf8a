/*
 * Checks ActionBinding in four situations: the reset defaults slot by slot, reading a controls
 * file for play with its fallback values, a missing file, and whether the shipped Controls.ini
 * matches the reset defaults. Slots are read either through the slots array or with operator[] by
 * ActionSlot.
 */
#include "input/action_binding.h"

#include <gtest/gtest.h>

#include "platform/keycodes.h"
#include "support/test_support.h"

namespace gemrake {
namespace {

TEST(ActionBinding, DefaultsOfTheControlsScreenReset) {
    ActionBinding b = ActionBinding::Defaults();
    // Holds one value per slot in ActionSlot order, so a new slot needs a new entry here.
    const int expected[kActionSlotCount] = {0xC8, 0xD0, 0xCB, 0xCD, 0x2C, 0x2D, 0x39,
                                            0x32, 0x48, 0x50, 0x4B, 0x4D, 0x2C, 0x2D,
                                            0x39, 0x25, 0,    1,    2,    3,    4};
    for (int i = 0; i < kActionSlotCount; ++i) {
        EXPECT_EQ(b.slots[size_t(i)], expected[i]) << ActionSlotKey(ActionSlot(i));
    }
    EXPECT_STREQ(ActionSlotKey(ActionSlot::AltDigRight), "AltDigRight");
    EXPECT_STREQ(ActionSlotKey(ActionSlot::JoyESC), "JoyESC");
}

TEST(ActionBinding, PlayReadsTheFileWithItsFallbacks) {
    test::TempDir dir;
    // A CRLF ini with a [controls] section that sets only a few keys, leaving the rest to fall
    // back.
    auto file = dir.Write("Controls.ini",
                          "[controls]\r\n"
                          "Left=30\r\n"
                          "AltRight=77\r\n"
                          "UseItem=157\r\n"
                          "Map=99\r\n"
                          "JoyDigLeft=5\r\n"
                          "JoyPlusX=300\r\n"
                          "JoyMinusY=250\r\n");
    ActionBinding b = ActionBinding::ReadForPlay(file);
    EXPECT_EQ(b[ActionSlot::Left], 30);
    EXPECT_EQ(b[ActionSlot::AltRight], 77);
    EXPECT_EQ(b[ActionSlot::UseItem], 157);
    // Missing keyboard keys read as 2, missing controller keys as -1.
    for (ActionSlot s :
         {ActionSlot::Right, ActionSlot::Up, ActionSlot::Down, ActionSlot::DigLeft,
          ActionSlot::DigRight, ActionSlot::AltLeft, ActionSlot::AltUp, ActionSlot::AltDown,
          ActionSlot::AltDigLeft, ActionSlot::AltDigRight, ActionSlot::AltUseItem}) {
        EXPECT_EQ(b[s], 2) << ActionSlotKey(s);
    }
    EXPECT_EQ(b[ActionSlot::JoyDigLeft], 5);
    for (ActionSlot s : {ActionSlot::JoyDigRight, ActionSlot::JoyUseItem, ActionSlot::JoyESC}) {
        EXPECT_EQ(b[s], -1) << ActionSlotKey(s);
    }
    // The controller axis thresholds are read the same way: a value set in the file is kept, and a
    // missing one becomes -1.
    EXPECT_EQ(b.joyPlusX, 300);
    EXPECT_EQ(b.joyMinusX, -1);
    EXPECT_EQ(b.joyPlusY, -1);
    EXPECT_EQ(b.joyMinusY, 250);
    // The map keys open the map view in play; a missing one is unbound.
    EXPECT_EQ(b[ActionSlot::Map], 99);
    EXPECT_EQ(b[ActionSlot::AltMap], 600);
    EXPECT_EQ(b[ActionSlot::JoyMap], 600);
}

TEST(ActionBinding, MissingFileGivesTheFallbacksEverywhere) {
    test::TempDir dir;
    // Without a file every keyboard slot gets 2, and every controller slot and axis gets -1.
    ActionBinding b = ActionBinding::ReadForPlay(dir / "none.ini");
    EXPECT_EQ(b[ActionSlot::Left], 2);
    EXPECT_EQ(b[ActionSlot::JoyESC], -1);
    EXPECT_EQ(b.joyPlusY, -1);
}

TEST(ActionBinding, ShippedDefaultFileMatchesTheResetDefaults) {
    ActionBinding b = ActionBinding::ReadForPlay(GEMRAKE_SOURCE_DIR "/data/config/Controls.ini");
    ActionBinding d = ActionBinding::Defaults();
    // Only the slots are compared; the shipped axis threshold is required just to be positive.
    EXPECT_EQ(b.slots, d.slots);
    EXPECT_GT(b.joyPlusX, 0);
}

}  // namespace
}  // namespace gemrake
