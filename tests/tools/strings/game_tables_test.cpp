// The generated string tables hold every entry the game reads (a missing one would show
// the fallback "PLAY" on a button or an empty key name).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "resources/string_table.h"

namespace gemrake {
namespace {

// One section and key pair to look up in a table.
struct Entry {
    std::string section;
    std::string key;
};

// Pairs every name with the same section. The keys are taken by value, so each string can be moved
// out rather than copied.
std::vector<Entry> Keys(const std::string& section, std::vector<std::string> keys) {
    std::vector<Entry> out;
    for (std::string& k : keys) {
        out.push_back({section, std::move(k)});
    }
    return out;
}

void ExpectAll(const char* table, const std::vector<Entry>& entries) {
    // GEMRAKE_GAMEDATA_DIR names the generated data folder. Resolve maps the game's backslash path
    // onto a file in that folder.
    InstallFolder folder(GEMRAKE_GAMEDATA_DIR);
    std::filesystem::path file = folder.Resolve(std::string("data\\config\\") + table);
    // An ASSERT in a void helper returns only from ExpectAll. A missing table therefore skips the
    // entry checks, but the test still fails.
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    for (const Entry& e : entries) {
        // The default "\x01" is a sentinel that no real value holds, so getting it back means the
        // key is absent. 255 is the length limit passed to the reader.
        std::u16string v = GetString(e.section, e.key, u"\x01", 255, file);
        EXPECT_NE(v, u"\x01") << table << " [" << e.section << "] " << e.key;
        // A value of two units or fewer is reported as empty, which means the line break alone and
        // no text.
        EXPECT_GT(v.size(), 2u) << table << " [" << e.section << "] " << e.key << " is empty";
    }
}

TEST(GameStringTablesTest, UnistringHasEveryFrontEndEntry) {
    // Every button label the front end reads from the Buttons section.
    std::vector<Entry> all = Keys("Buttons", {"MainPlay",
                                              "MainHighscore",
                                              "MainOptions",
                                              "MainHelp",
                                              "MainExit",
                                              "Continue",
                                              "StartNew",
                                              "ContinueCancel",
                                              "ExitYes",
                                              "ExitNo",
                                              "OptionOk",
                                              "OptionCancel",
                                              "AdvancedOptions",
                                              "AdvancedOptionOk",
                                              "ChangeDepth1",
                                              "ChangeDepth2",
                                              "AdvancedOptionCancel",
                                              "ResetToDefault",
                                              "HighscoreOk",
                                              "ScoreBoard",
                                              "SendScore",
                                              "HelpOk",
                                              "HelpPrevious",
                                              "HelpNext",
                                              "PlayStart",
                                              "PlayCancel",
                                              "PlayPackPrevious",
                                              "PlayPackNext",
                                              "PlayPackOk",
                                              "PlayPackCancel",
                                              "LevelUp",
                                              "LevelDown",
                                              "ChangePlayer",
                                              "ChangeNew",
                                              "ChangeDelete",
                                              "ChangeOk",
                                              "DeleteYes",
                                              "DeleteNo",
                                              "NewPlayerOk",
                                              "NewPlayerCancel",
                                              "AlreadyOk",
                                              "ScrollDown",
                                              "ScrollUp",
                                              "GameContinue",
                                              "GameRestart",
                                              "GameHelp",
                                              "GameShowMe",
                                              "GameMainMenu",
                                              "GameHelpOk",
                                              "ComicsNext",
                                              "PressKey",
                                              "PressButton"});
    // The title entries are appended to the same list, so one call checks every section.
    for (const Entry& e :
         Keys("Titles", {"MainTitle", "ContinueTitle", "OptionsTitle", "HighscoreTitle",
                         "HelpTitle", "ExitTitle", "AditionalTitle", "LevelPreviewTitle1",
                         "LevelPreviewTitle2", "ChangeNameTitle", "PackTitle", "SelectDifTitle"})) {
        all.push_back(e);
    }
    // The small sections are added a key at a time, each key paired with its section name.
    for (const char* k : {"Level", "TypeName", "NoRoom"}) {
        all.push_back({"MenuTexts", k});
    }
    for (const char* k : {"Player", "Noname", "Anonymous"}) {
        all.push_back({"PlayerName", k});
    }
    for (const char* k : {"NumLevel", "Score", "Lives"}) {
        all.push_back({"ContinuePanel", k});
    }
    // The KeyName section needs 99 entries: DIK_NONE and DIK_JOYBUTTON, 36 digits and letters, F1
    // to F15, NUMPAD0 to NUMPAD9, and 36 named keys.
    std::vector<std::string> keyNames = {"DIK_NONE", "DIK_JOYBUTTON"};
    // Each character becomes its own key name, for example '1' becomes DIK_1 and 'Q' becomes
    // DIK_Q.
    for (char c : std::string("1234567890QWERTYUIOPASDFGHJKLZXCVBNM")) {
        keyNames.push_back(std::string("DIK_") + c);
    }
    for (int i = 1; i <= 15; ++i) {
        keyNames.push_back("DIK_F" + std::to_string(i));
    }
    for (int i = 0; i <= 9; ++i) {
        keyNames.push_back("DIK_NUMPAD" + std::to_string(i));
    }
    for (const char* k :
         {"LBRACKET",    "RBRACKET", "SEMICOLON", "APOSTROPHE", "GRAVE",    "BACKSLASH",
          "COMMA",       "PERIOD",   "SLASH",     "MINUS",      "EQUALS",   "SPACE",
          "RETURN",      "BACK",     "TAB",       "MULTIPLY",   "SUBTRACT", "ADD",
          "NUMPADENTER", "DIVIDE",   "LSHIFT",    "RSHIFT",     "LCONTROL", "RCONTROL",
          "LMENU",       "RMENU",    "UP",        "DOWN",       "LEFT",     "RIGHT",
          "PRIOR",       "NEXT",     "HOME",      "END",        "INSERT",   "DELETE"}) {
        keyNames.push_back(std::string("DIK_") + k);
    }
    for (const std::string& k : keyNames) {
        all.push_back({"KeyName", k});
    }
    // All collected entries are checked in one pass over unistring.uini.
    ExpectAll("unistring.uini", all);
}

TEST(GameStringTablesTest, GamestringAndHintTexts) {
    ExpectAll("gamestring.uini", {{"Hints", "Exit1"},
                                  {"Hints", "Exit2"},
                                  {"Hints", "Exit3"},
                                  {"Hints", "Exit4"},
                                  {"Hints", "Exit5"},
                                  {"Hints", "Key"},
                                  {"Text", "PressAnyKey"}});
    // The starter levels use hints 0..7.
    std::vector<Entry> hints;
    // The loop builds sections HINT_1 to HINT_8, eight in all, each of which must hold a text_1
    // key.
    for (int n = 1; n <= 8; ++n) {
        hints.push_back({"HINT_" + std::to_string(n), "text_1"});
    }
    ExpectAll("hint_text.uini", hints);
}

}  // namespace
}  // namespace gemrake
