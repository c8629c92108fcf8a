/*
 * Tests the mapping between keyboard scan codes and what players and scripts see. That covers
 * display names looked up through a string table, controller button names, the
 * two-hex-digits-and-a-space text the controls screen stores, and constant names and virtual keys
 * for scripts. Lookup has entries for a few keys only, so a test can tell a table hit, the
 * fallback and an unnamed key apart. The last test loads the generated string table from the game
 * data and is skipped when that table is absent.
 */
#include "input/key_names.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/keycodes.h"
#include "support/test_support.h"

namespace gemrake {
namespace {

// A string table holding an entry for some keys only.
std::u16string Lookup(std::string_view entry, std::u16string_view fallback) {
    // Keys missing here get the fallback that KeyName passes; for a listed key that is "---", as
    // the F15 case shows.
    static const std::map<std::string, std::u16string, std::less<>> table = {
        {"DIK_NONE", u"NONE"},        {"DIK_DELETE", u"DEL"},        {"DIK_A", u"A"},
        {"DIK_JOYBUTTON", u"BUTTON"}, {"DIK_NUMPADENTER", u"ENTER"},
    };
    auto it = table.find(entry);
    return it != table.end() ? it->second : std::u16string(fallback);
}

TEST(KeyNames, KeyNameNamesListedKeysOnly) {
    struct Case {
        int code;
        std::u16string expected;
    } cases[] =
        {
            {-1, u"NONE"},       {dik::kDelete, u"DEL"},
            {dik::kA, u"A"},     {dik::kNumpadEnter, u"ENTER"},
            {dik::kF15, u"---"},  // listed, but missing from the table
            {dik::kScroll, u""},  // 0x46 has no name
            {dik::kEscape, u""}, {dik::kPause, u""},
            {600, u""},  // the controls screen's fallback value
            {-2, u""},
        };
    for (const Case& c : cases) {
        // -1 reads as NONE. Any other negative, out-of-range or unnamed code gives an empty
        // string.
        EXPECT_EQ(KeyName(c.code, Lookup), c.expected) << c.code;
    }
}

TEST(KeyNames, ButtonNameCountsFromOne) {
    EXPECT_EQ(ButtonName(-1, Lookup), u"NONE");
    // Shown numbers start at 1, so index 0 is BUTTON 1. No upper bound is applied, so 600 gives
    // BUTTON 601.
    EXPECT_EQ(ButtonName(0, Lookup), u"BUTTON 1");
    EXPECT_EQ(ButtonName(31, Lookup), u"BUTTON 32");
    EXPECT_EQ(ButtonName(600, Lookup), u"BUTTON 601");
}

TEST(KeyNames, ParseScanCodeTextAcceptsOnlyNamedKeys) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    } cases[] = {
        {"1e ", 0x1E},         {"1E ", 0x1E},          {"d3 ", 0xD3},         {"c8 ", 0xC8},
        {"46 ", std::nullopt},  // no name
        {"01 ", std::nullopt},  // Escape has no name
        {"1e", std::nullopt},  {"1e  ", std::nullopt}, {"1ex", std::nullopt}, {"g1 ", std::nullopt},
        {" 1e", std::nullopt}, {"", std::nullopt},     {"-1 ", std::nullopt},
    };
    for (const Case& c : cases) {
        // Only exactly two hex digits in either case, followed by one space, are accepted, and
        // only for a named code.
        EXPECT_EQ(ParseScanCodeText(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(KeyNames, EveryNamedKeyRoundTripsThroughTheControlsScreenFormat) {
    int named = 0;
    for (int code = 0; code < 256; ++code) {
        char text[8];
        // Each code is written the way the controls screen stores it, so 30 becomes "1e ".
        std::snprintf(text, sizeof text, "%02x ", code);
        std::optional<int> parsed = ParseScanCodeText(text);
        // Parsing must succeed exactly when KeyName gives a non-empty name.
        EXPECT_EQ(parsed.has_value(), !KeyName(code, Lookup).empty()) << code;
        if (parsed) {
            EXPECT_EQ(*parsed, code);
            ++named;
        }
    }
    // 10 digits, 15 function keys, 26 letters, 11 punctuation keys, space, return, back,
    // tab, the 15 number-pad keys, 6 modifiers, 4 arrows and 6 navigation keys.
    EXPECT_EQ(named, 10 + 15 + 26 + 11 + 4 + 15 + 6 + 4 + 6);
}

TEST(KeyNames, ConstantNamesForScripts) {
    EXPECT_EQ(DikFromName("DIK_LEFT"), dik::kLeft);
    // Names match with or without the DIK_ prefix and in any case; a bare prefix or a misspelling
    // fails.
    EXPECT_EQ(DikFromName("left"), dik::kLeft);
    EXPECT_EQ(DikFromName("Numpad8"), dik::kNumpad8);
    EXPECT_EQ(DikFromName("1"), dik::k1);
    EXPECT_EQ(DikFromName("DIK_"), std::nullopt);
    EXPECT_EQ(DikFromName("Lft"), std::nullopt);
    EXPECT_EQ(DikName(dik::kDelete), "DIK_DELETE");
    // A letter key maps to its upper-case character as the virtual key.
    EXPECT_EQ(VirtualKeyFromDik(dik::kT), 'T');
    EXPECT_EQ(VirtualKeyFromDik(dik::kPause), vk::kPause);
}

}  // namespace
}  // namespace gemrake

namespace gemrake {
namespace {

TEST(KeyNames, TheGeneratedStringTableNamesEveryListedKey) {
    InstallFolder install(GEMRAKE_GAMEDATA_DIR);
    if (!install.Exists("data\\config\\unistring.uini")) {
        GTEST_SKIP() << "the data set has not been generated";
    }
    KeyTextLookup lookup = UnistringKeyText(install, 100);
    for (int code = 0; code < 256; ++code) {
        char text[8];
        std::snprintf(text, sizeof text, "%02x ", code);
        if (ParseScanCodeText(text)) {
            // Every parseable code must have a real table entry, not the "---" fallback.
            EXPECT_NE(KeyName(code, lookup), u"---") << DikName(code);
        }
    }
    EXPECT_NE(KeyName(-1, lookup), u"---");
    // Only the first three characters are checked, since the button number follows the looked-up
    // word.
    EXPECT_NE(ButtonName(2, lookup).substr(0, 3), u"---");
}

}  // namespace
}  // namespace gemrake
