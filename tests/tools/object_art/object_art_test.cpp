// The generated data set must hold every animation the game loads for the hero, the
// creatures, items and devices: all six keys, and a strip the texture loader can cut
// into that many frames.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/image.h"
#include "platform/ini_file.h"

namespace gemrake {
namespace {

namespace fs = std::filesystem;

// Root of the data set: ini files are read from kData/config and every Wanted::picture is resolved
// against kData itself.
const fs::path kData = fs::path(GEMRAKE_GAMEDATA_DIR) / "Data";

// One animation to check: the ini file and section holding its keys, and the prefix those keys
// share (Run gives Run_NumFrames, Run_FrameWidth and so on), paired with the strip that must match
// them.
struct Wanted {
    std::string ini;  // below Data/config
    std::string section;
    std::string prefix;
    std::string picture;  // below Data
};

// Builds the full list in a fixed order: the hero, then the creatures, the items and their own ini
// files, the exit glow and guide, and finally three worlds' gems, exits, covers and teleports.
// Several pictures can share one key set.
std::vector<Wanted> Everything() {
    std::vector<Wanted> w;
    // Column 0 is the key prefix in Hero.ini [HERO] and column 1 the file stem below game/hero.
    // They differ in case and sometimes in wording: WithHammer reads hammer.dds and DeathHammer
    // reads death_hammer.dds.
    const char* hero[][2] = {{"Run", "run"},
                             {"Stand_Ground", "stand_ground"},
                             {"Stand_Ground2", "stand_ground2"},
                             {"Stand_Ladder", "stand_ladder"},
                             {"Stand_HBar", "stand_hbar"},
                             {"Fall", "fall"},
                             {"ClimbSide", "climbside"},
                             {"ClimbUp", "climbup"},
                             {"ClimbDown", "climbdown"},
                             {"Scramble", "scramble"},
                             {"Dig_Ground", "dig_ground"},
                             {"Dig_Ladder", "dig_ladder"},
                             {"Dig_HBar", "dig_hbar"},
                             {"Exit", "exit"},
                             {"Teleport", "teleport"},
                             {"Death", "death"},
                             {"DeathHammer", "death_hammer"},
                             {"RIP", "rip"},
                             {"Appear", "appear"},
                             {"WithHammer", "hammer"}};
    for (auto& h : hero) {
        w.push_back({"Hero.ini", "HERO", h[0], std::string("game/hero/") + h[1] + ".dds"});
    }
    // For creatures the prefix doubles as the file name, so the troll's ClimbUp is checked against
    // game/monsters/troll/ClimbUp.dds. Section names are used exactly as written, with their mixed
    // case.
    struct Kind {
        const char* ini;
        const char* section;
        const char* folder;
        bool regular;
    } kinds[] = {{"Monster_Troll.ini", "TROLL", "troll", true},
                 {"Monster_Cyclop.ini", "CYCLOP", "cyclop", true},
                 {"Monster_Mummy.ini", "Mummy", "mummy", true},
                 {"Monster_Stoneman.ini", "STONEMAN", "stoneman", false},
                 {"Monster_Stoneman2.ini", "Stoneman2", "stoneman2", false}};
    // A creature marked regular gets Run, Death and 13 more animations (15 in all). The two others
    // get only Run, Death and Turn.
    for (const Kind& k : kinds) {
        std::vector<std::string> anims = {"Run", "Death"};
        if (k.regular) {
            for (const char* a :
                 {"Appear", "Appear2", "Stand_Ground", "Stand_Ladder", "Stand_HBar", "Fall",
                  "ClimbSide", "ClimbUp", "ClimbDown", "Scramble", "Jump", "Teleport", "Trapped"}) {
                anims.push_back(a);
            }
        } else {
            anims.push_back("Turn");
        }
        for (const std::string& a : anims) {
            w.push_back(
                {k.ini, k.section, a, std::string("game/monsters/") + k.folder + "/" + a + ".dds"});
        }
    }
    const char* items[][2] = {{"Key", "Key"},
                              {"FakeHero", "FakeHero"},
                              {"Trap", "Trap"},
                              {"Bomb", "Bomb"},
                              {"Hammer", "hammer"}};
    for (auto& i : items) {
        w.push_back({"Item.ini", "ITEM", i[0], std::string("game/items/") + i[1] + ".dds"});
    }
    // Key2 and Key3 are extra pictures under the same Key prefix, so all three strips must fit one
    // set of frame keys.
    w.push_back({"Item.ini", "ITEM", "Key", "game/items/Key2.dds"});
    w.push_back({"Item.ini", "ITEM", "Key", "game/items/Key3.dds"});
    for (const char* a : {"Stand", "Appear", "Catch"}) {
        w.push_back({"Trap.ini", "Trap", a, std::string("game/items/Trap_") + a + ".dds"});
    }
    for (const char* a : {"Stand", "Appear"}) {
        w.push_back({"Bomb.ini", "Bomb", a, std::string("game/items/Bomb_") + a + ".dds"});
    }
    for (const char* a : {"Stand", "Appear", "Disappear"}) {
        w.push_back(
            {"FakeHero.ini", "FAKEHERO", a, std::string("game/items/FakeHero_") + a + ".dds"});
    }
    w.push_back({"Exit.ini", "EXIT", "Glow", "game/effects/Exit_Glow.dds"});
    w.push_back({"Guide.ini", "GUIDE", "Arrow", "game/interface/guide/arrow.dds"});
    w.push_back({"Guide.ini", "GUIDE", "Cloud", "game/interface/guide/Cloud.dds"});
    // Each of the three worlds has its own pictures but shares one key set. Gems are the
    // exception, keyed per world: g=2 in world 3 gives prefix Gem2_3 and picture
    // game/worlds/3/gems/Gem2.dds.
    for (int world = 1; world <= 3; ++world) {
        std::string dir = "game/worlds/" + std::to_string(world) + "/";
        for (int g = 1; g <= 6; ++g) {
            w.push_back({"Gems.ini", "GEMS",
                         "Gem" + std::to_string(g) + "_" + std::to_string(world),
                         dir + "gems/Gem" + std::to_string(g) + ".dds"});
        }
        w.push_back({"Exit.ini", "EXIT", "Appear", dir + "blocks/Exit_Appear.dds"});
        w.push_back({"Exit.ini", "EXIT", "Stand", dir + "blocks/Exit_Stand.dds"});
        w.push_back({"Exit.ini", "EXIT", "Closed", dir + "blocks/Exit_Closed.dds"});
        // The Open prefix reads the Exit_Closed_Open picture, not an Exit_Open one.
        w.push_back({"Exit.ini", "EXIT", "Open", dir + "blocks/Exit_Closed_Open.dds"});
        w.push_back({"cover.ini", "COVER", "Stand", dir + "blocks/cover.dds"});
        w.push_back({"cover.ini", "COVER", "In", dir + "blocks/cover_in.dds"});
        for (const char* side : {"in", "out"}) {
            // The two teleport sides keep their keys in separate sections of Teleport.ini, while
            // both use the prefixes Stand and Work.
            std::string section = side == std::string("in") ? "TPortIn" : "TPortOut";
            w.push_back({"Teleport.ini", section, "Stand",
                         dir + "objects/Teleport_" + side + "_stand.dds"});
            w.push_back(
                {"Teleport.ini", section, "Work", dir + "objects/Teleport_" + side + "_work.dds"});
        }
    }
    return w;
}

// Each entry first has its six keys read and checked, then its picture is decoded and its size
// compared with them. ASSERT_* returns from the whole test body, so the first broken entry stops
// the checks of every later entry; SCOPED_TRACE names that entry.
TEST(ObjectArt, EveryAnimationHasItsKeysAndAStripToMatch) {
    for (const Wanted& w : Everything()) {
        SCOPED_TRACE(w.ini + " [" + w.section + "] " + w.prefix + " -> " + w.picture);
        fs::path ini = kData / "config" / w.ini;
        // A default of -1 marks an absent key. NumFrames may be 0 and still pass, while the frame
        // counts per line and the frame sizes must be positive.
        int numFrames = IniReadInt(ini, w.section, w.prefix + "_NumFrames", -1);
        int perLine = IniReadInt(ini, w.section, w.prefix + "_FramesInLine", -1);
        // Frame is read as text and only compared with its default, so the check proves the key is
        // present but never looks at its value.
        std::string start = IniReadString(ini, w.section, w.prefix + "_Frame", "-1", 256);
        int fw = IniReadInt(ini, w.section, w.prefix + "_FrameWidth", -1);
        int fh = IniReadInt(ini, w.section, w.prefix + "_FrameHeight", -1);
        // atof yields 0 for text it cannot parse, which fails the positive-speed check just as the
        // -1 default does.
        double speed =
            std::atof(IniReadString(ini, w.section, w.prefix + "_AnimSpeed", "-1", 256).c_str());
        ASSERT_GE(numFrames, 0);
        ASSERT_GT(perLine, 0);
        ASSERT_NE(start, "-1");
        ASSERT_GT(fw, 0);
        ASSERT_GT(fh, 0);
        EXPECT_GT(speed, 0.0);
        EXPECT_LT(speed, 1.0) << "more than a frame per tick skips frames";

        auto bytes = ReadBinaryFile(kData / w.picture);
        ASSERT_TRUE(bytes) << "missing picture";
        ImageResult decoded = DecodeImage(*bytes);
        ASSERT_TRUE(decoded) << decoded.error;
        // The width must be fw times perLine and a power of two. side & (side - 1) is zero only
        // for powers of two, or for zero, which fw > 0 and perLine > 0 already exclude.
        int side = decoded.image->width;
        EXPECT_EQ(side, fw * perLine) << "a strip is one texture piece wide";
        EXPECT_EQ(side & (side - 1), 0) << "pieces are power-of-two squares";
        // The last frame must lie inside the picture the loader cuts.
        int perPiece = (side / fw) * (side / fh);
        int last = numFrames;
        int piece = last / perPiece;
        int row = (last - piece * perPiece) / perLine;
        EXPECT_LE(piece * side + (row + 1) * fh, decoded.image->height);
    }
}

// Reads single keys across the config files and checks that the values keep movement, positioning
// and timing within ranges that play as intended.
TEST(ObjectArt, BehaviourKeysHoldValuesThatPlayWell) {
    fs::path config = kData / "config";
    // A hero runs a 40-pixel cell in about a third of a second at 85 ticks a second.
    double run =
        std::atof(IniReadString(config / "Hero.ini", "HERO", "vx_run_ground", "0").c_str());
    // run is pixels per tick, so 40 / run is ticks per cell and dividing by 85 gives seconds.
    // Staying within 0.05 of a third means run must lie between about 1.23 and 1.66.
    EXPECT_NEAR(40.0 / run / 85.0, 1.0 / 3.0, 0.05);
    // Creatures stand with their posy on the cell centre: route planning, teleports and
    // freezing compare posy with the centre within 5 pixels.
    for (auto [file, section] : {std::pair{"Hero.ini", "HERO"},
                                 {"Monster_Troll.ini", "TROLL"},
                                 {"Monster_Cyclop.ini", "CYCLOP"},
                                 {"Monster_Mummy.ini", "Mummy"},
                                 {"Monster_Stoneman.ini", "STONEMAN"},
                                 {"Monster_Stoneman2.ini", "Stoneman2"}}) {
        // 20 is half of the 40-pixel cell named above.
        EXPECT_EQ(IniReadInt(config / file, section, "Height", 0), 20) << file;
        if (std::string(file) != "Hero.ini") {
            // A missing key reads as 0 and fails the lower bound, which puts each creature between
            // half and all of the hero's run speed.
            double v =
                std::atof(IniReadString(config / file, section, "vx_run_ground", "0").c_str());
            EXPECT_LT(v, run) << file << ": monsters are a little slower than the hero";
            EXPECT_GT(v, run * 0.5) << file;
        }
    }
    // The hero's and the monsters' Teleport strips play backwards from frame 15.
    EXPECT_EQ(IniReadInt(config / "Hero.ini", "HERO", "Teleport_NumFrames", 0), 15);
    for (auto [file, section] : {std::pair{"Monster_Troll.ini", "TROLL"},
                                 {"Monster_Cyclop.ini", "CYCLOP"},
                                 {"Monster_Mummy.ini", "Mummy"}}) {
        EXPECT_EQ(IniReadInt(config / file, section, "Teleport_NumFrames", 0), 15) << file;
    }
    // A decoy, trap or bomb placed in a cell must stay in that cell's row.
    for (auto [file, section, key] : {std::tuple{"FakeHero.ini", "FAKEHERO", "Height"},
                                      {"Trap.ini", "Trap", "Height"},
                                      {"Item.ini", "ITEM", "Bomb_Height"}}) {
        // The default 0 fails the lower bound, and the upper bound 40 is one cell.
        int h = IniReadInt(config / file, section, key, 0);
        EXPECT_GE(h, 1) << file;
        EXPECT_LE(h, 40) << file;
    }
    // DigFrame lies inside the dig animations.
    int dig = IniReadInt(config / "Hero.ini", "HERO", "DigFrame", 99);
    EXPECT_LT(dig, IniReadInt(config / "Hero.ini", "HERO", "Dig_Ground_NumFrames", 0));
    // The hero's two falling states must each have a positive fall speed and a positive top speed.
    for (const char* s : {"HERODEATH", "RIP"}) {
        EXPECT_GT(std::atof(IniReadString(config / "Hero.ini", s, "vy_fall", "0").c_str()), 0.0);
        EXPECT_GT(std::atof(IniReadString(config / "Hero.ini", s, "vy_maxfall", "0").c_str()), 0.0);
    }
    EXPECT_GT(
        std::atof(
            IniReadString(config / "Monster_Death.ini", "MONSTERDEATH", "vy_fall", "0").c_str()),
        0.0);
    EXPECT_GT(std::atof(IniReadString(config / "Guide.ini", "Common", "speed_alpha", "0").c_str()),
              0.0);
}

}  // namespace
}  // namespace gemrake
