// The world art of the generated data set read back the way the game reads it: pictures
// with the game's decoders, animation keys with its INI reader, and every animation
// checked against the strip it is drawn from.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "artworld/families.h"
#include "platform/file_system.h"
#include "platform/image.h"
#include "platform/ini_file.h"
#include "support/test_support.h"

namespace gemrake::artworld {
namespace {

// Reads the data set as the build generated it.
class ArtWorldTest : public ::testing::Test {
  protected:
    // Every test reads the data set in place under GEMRAKE_GAMEDATA_DIR; rel uses forward slashes.
    static std::filesystem::path Path(const std::string& rel) {
        return std::filesystem::path(GEMRAKE_GAMEDATA_DIR) / rel;
    }

    // The picture as the texture loader would decode it; fails the test when it cannot.
    static Image Load(const std::string& rel) {
        // Goes through the same file reader and decoder the game uses, so a picture the game could
        // not load fails here.
        auto bytes = ReadBinaryFile(Path(rel));
        if (!bytes) {
            ADD_FAILURE() << "missing " << rel;
            // The failure is recorded but the test goes on, and checks on the empty Image it
            // returns fail as well.
            return {};
        }
        ImageResult r = DecodeImage(*bytes);
        if (!r) {
            ADD_FAILURE() << rel << ": " << r.error;
            return {};
        }
        return *r.image;
    }

    // Checks that every frame the animation can show lies inside the strip, using the
    // strip loader's piece cutting and the renderer's frame selection.
    static void ExpectAnimationFits(const std::string& strip, const std::string& ini,
                                    const std::string& section, const std::string& prefix) {
        SCOPED_TRACE(strip + " / " + ini + " [" + section + "] " + prefix);
        auto file = Path(ini);
        // Every key defaults to -1, so a missing key fails the checks below instead of passing
        // with some default; NumFrames holds the last frame's index, not the count.
        int last = IniReadInt(file, section, prefix + "_NumFrames", -1);
        int inLine = IniReadInt(file, section, prefix + "_FramesInLine", -1);
        // The start frame and the speed are reals, so they are read as text and converted with
        // atof.
        double start =
            std::atof(IniReadString(file, section, prefix + "_Frame", "-1", 256).c_str());
        int fw = IniReadInt(file, section, prefix + "_FrameWidth", -1);
        int fh = IniReadInt(file, section, prefix + "_FrameHeight", -1);
        double speed =
            std::atof(IniReadString(file, section, prefix + "_AnimSpeed", "-1", 256).c_str());
        // These are ASSERTs because the frame arithmetic below divides by them.
        ASSERT_GE(last, 0);
        ASSERT_GT(inLine, 0);
        ASSERT_GT(fw, 0);
        ASSERT_GT(fh, 0);
        EXPECT_GE(start, 0.0);
        // The starting frame lies between 0 and the last frame index.
        EXPECT_LE(start, last);
        EXPECT_GE(speed, 0.0);
        if (last > 0) {
            EXPECT_GT(speed, 0.0) << "an animation with several frames must move";
            // A speed of 1 or more per tick would move past a frame without ever showing it.
            EXPECT_LT(speed, 1.0) << "faster than a frame per tick skips frames";
        }
        Image img = Load(strip);
        ASSERT_GT(img.width, 0);
        // The strip's width is the side of its square pieces, stacked downwards.
        int side = img.width;
        // side & (side - 1) is 0 only for powers of two: 256 & 255 = 0, but 320 & 319 = 256.
        EXPECT_EQ(side & (side - 1), 0) << "piece side must be a power of two";
        // The number of frames per line must match exactly the number the loader fits across one
        // piece.
        EXPECT_EQ(inLine, side / fw);
        ASSERT_LE(fh, side);
        // Worked example: side 256 with 64 x 64 frames gives 16 per piece; frame 17 is piece 1,
        // row 0, column 1, so the strip must be at least 256 + 64 = 320 high.
        int perPiece = (side / fw) * (side / fh);
        for (int f = 0; f <= last; ++f) {
            int piece = f / perPiece, inPiece = f - perPiece * piece;
            int row = inPiece / inLine, col = inPiece % inLine;
            EXPECT_LE((col + 1) * fw, side);
            // Only the bottom of each frame's row is checked against the strip's height; the width
            // was checked by the line above.
            EXPECT_LE(piece * side + (row + 1) * fh, img.height) << "frame " << f;
        }
    }
};

TEST_F(ArtWorldTest, TileStripsHaveEveryPieceTheLevelViewCuts) {
    struct Case {
        const char* file;
        int pieces;
    };
    // Block, concrete and concrete-destroy strips hold 16 pieces of 40 x 40 in one row; the extra
    // destroy strip holds 11.
    const Case cases[] = {{"block.tga", 16},
                          {"block2.tga", 16},
                          {"concrete.tga", 16},
                          {"concrete_destroy.tga", 16},
                          {"concrete_destroy_add.tga", 11}};
    for (int world = 1; world <= 3; ++world) {
        for (const Case& c : cases) {
            Image img = Load(WorldFolder(world) + "blocks/" + c.file);
            // Each piece is exactly 40 wide, so the width is 40 times the piece count, e.g. 640
            // for 16.
            EXPECT_EQ(img.width, 40 * c.pieces) << c.file;
            EXPECT_EQ(img.height, 40) << c.file;
        }
        for (const char* f : {"ladder.tga", "hbar.tga"}) {
            Image img = Load(WorldFolder(world) + "blocks/" + f);
            EXPECT_GE(img.width, 40);
            EXPECT_GE(img.height, 40);
        }
        for (const char* p : {"40x80_1_1", "40x80_1_2", "40x80_2_1", "40x80_2_2", "40x80_3_1",
                              "40x80_3_2", "80x80_1_1", "80x80_1_2", "80x80_1_3", "80x80_1_4"}) {
            Image img = Load(WorldFolder(world) + "presets/" + p + ".dds");
            // Each preset picture is one 40 x 40 cell, whatever the preset's name says about its
            // size.
            EXPECT_EQ(img.width, 40);
            EXPECT_EQ(img.height, 40);
        }
    }
}

// A block piece must be opaque along every side where it meets another block, or the
// background would show through the joint between two cells.
TEST_F(ArtWorldTest, BlockPiecesAreClosedTowardSolidNeighbours) {
    // Solid neighbours (up, left, right, down) of each piece number.
    const bool sides[16][4] = {
        {0, 0, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {0, 1, 0, 0}, {1, 0, 1, 0},
        {0, 0, 1, 1}, {0, 1, 0, 1}, {1, 1, 0, 0}, {0, 1, 1, 0}, {1, 0, 0, 1}, {1, 1, 1, 0},
        {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 0, 1}, {1, 1, 1, 1},
    };
    for (int world = 1; world <= 3; ++world) {
        for (const char* file : {"block.tga", "block2.tga", "concrete.tga"}) {
            Image img = Load(WorldFolder(world) + "blocks/" + file);
            // An ASSERT, because the edge reads below go up to x = 15 * 40 + 39 = 639.
            ASSERT_EQ(img.width, 640);
            for (int piece = 0; piece < 16; ++piece) {
                SCOPED_TRACE(std::string(file) + " world " + std::to_string(world) + " piece " +
                             std::to_string(piece));
                // Piece n starts at column 40 * n; its edges are row 0, column x0, column x0 + 39
                // and row 39.
                int x0 = piece * 40;
                for (int i = 0; i < 40; ++i) {
                    // Only the alpha byte (the top 8 bits) has to be fully opaque along the sides
                    // that meet a solid neighbour.
                    if (sides[piece][0]) {
                        EXPECT_EQ(img.At(x0 + i, 0) >> 24, 0xFFu);
                    }
                    if (sides[piece][1]) {
                        EXPECT_EQ(img.At(x0, i) >> 24, 0xFFu);
                    }
                    if (sides[piece][2]) {
                        EXPECT_EQ(img.At(x0 + 39, i) >> 24, 0xFFu);
                    }
                    if (sides[piece][3]) {
                        EXPECT_EQ(img.At(x0 + i, 39) >> 24, 0xFFu);
                    }
                }
                // The middle of a block is always solid.
                EXPECT_EQ(img.At(x0 + 20, 20) >> 24, 0xFFu);
            }
        }
    }
}

TEST_F(ArtWorldTest, CommonEffectAnimationsFitTheirStrips) {
    struct Case {
        const char* strip;
        const char* prefix;
    };
    const Case cases[] = {
        {"Data/game/effects/gemstar.dds", "GemStar"},
        {"Data/game/effects/gemstar_field.dds", "GemStarField"},
        // The gem sparkles are drawn from the glow strip with the star's animation.
        {"Data/game/effects/gemstar_field.dds", "GemStar"},
        {"Data/game/effects/SmallStar.dds", "SmallStar"},
        {"Data/game/effects/teleport_wave1.dds", "TeleportWave1"},
        {"Data/game/effects/Exit_wave.dds", "ExitWave"},
        {"Data/game/effects/Dust.dds", "Dust"},
        {"Data/game/effects/Bomb_particle_1.dds", "SplinterPart"},
        {"Data/game/effects/Bomb_particle_2.dds", "SplinterPart"},
        {"Data/game/effects/bomb_part.dds", "BombFlash"},
        {"Data/game/effects/bomb_light_field_1.dds", "BombLightWave1"},
        {"Data/game/effects/bomb_light_field_2.dds", "BombLightWave2"},
        {"Data/game/effects/Hero_Wave.dds", "HeroWave"},
        {"Data/game/effects/gemstar.dds", "MonsterStar"},
        {"Data/game/effects/gemstar_field.dds", "MonsterStarField"},
        {"Data/game/effects/gemstar_field.dds", "MonsterStar"},
        {"Data/game/effects/Item_Lightfield.dds", "ItemLightfield"},
        {"Data/game/items/bomb_field.dds", "BombField"},
        {"Data/game/items/bomb_field2.dds", "BombField2"},
    };
    // Every entry is read from the one CommonEffects section; a strip can appear with more than
    // one animation.
    for (const Case& c : cases) {
        ExpectAnimationFits(c.strip, "Data/config/CommonEffects.ini", "CommonEffects", c.prefix);
    }
    // The small star is read from a section spelled in capitals: the same section.
    ExpectAnimationFits("Data/game/effects/SmallStar.dds", "Data/config/CommonEffects.ini",
                        "COMMONEFFECTS", "SmallStar");
}

TEST_F(ArtWorldTest, EveryWorldHasItsFoam) {
    for (int world = 1; world <= 3; ++world) {
        std::string w = std::to_string(world), section = "FOAM_" + w;
        // Foam strips are named by colour, world and variant, e.g. edgefoam_black12.dds for black,
        // world 1, variant 2; all four edge strips and both plain strips share the world's FOAM_
        // section.
        for (const std::string colour : {"black", "white"}) {
            for (const std::string variant : {"1", "2"}) {
                ExpectAnimationFits("Data/game/effects/edgefoam_" + colour + w + variant + ".dds",
                                    "Data/config/foam.ini", section, "EdgeFoam");
            }
            ExpectAnimationFits("Data/game/effects/foam_" + colour + w + ".dds",
                                "Data/config/foam.ini", section, "Foam");
        }
    }
}

// A path as the game's INI files write it ("Data\\game\\hints\\x.dds") below the folder.
std::string FromGamePath(std::string path) {
    // Only the separators change; the letter case stays as the INI file wrote it.
    for (char& c : path) {
        if (c == '\\') {
            c = '/';
        }
    }
    return path;
}

std::string Two(int n) {
    // Pads to two digits, as the section names need: 7 becomes "07" and 12 stays "12".
    return (n < 10 ? "0" : "") + std::to_string(n);
}

TEST_F(ArtWorldTest, BackgroundSetsDescribeTheirPictures) {
    struct Set {
        std::string config, pictures, suffix;
    };
    // Each world has two background sets that share the config and picture folders and differ only
    // by the "2" suffix of their file names; the menu has one, so seven sets are checked.
    std::vector<Set> sets;
    for (int world = 1; world <= 3; ++world) {
        std::string cfg =
            "Data/config/backgrounds/worlds/" + std::to_string(world) + "/background/";
        sets.push_back({cfg, WorldFolder(world) + "background/", ""});
        sets.push_back({cfg, WorldFolder(world) + "background/", "2"});
    }
    sets.push_back({"Data/config/backgrounds/menu/background/", "Data/menu/background/", ""});
    // The formats are gathered across all sets so the checks after the loop cover the whole data
    // set.
    std::set<ImageFormat> formats;
    for (const Set& set : sets) {
        SCOPED_TRACE(set.config + set.suffix);
        auto backs = Path(set.config + "backgrounds" + set.suffix + ".ini");
        // Kept relative because ExpectAnimationFits joins the data folder itself; the reads below
        // wrap it in Path.
        auto anims = set.config + "animation" + set.suffix + ".ini";
        auto effects = Path(set.config + "effects" + set.suffix + ".ini");
        ASSERT_TRUE(std::filesystem::exists(backs));
        // Marks which Back sections exist, by number, so that animations and effects can be
        // checked to name a real layer.
        std::vector<bool> layer(100, false);
        for (int b = 1; b <= 99; ++b) {
            std::string section = "Back" + Two(b);
            int w = IniReadInt(backs, section, "SizeX", -1),
                h = IniReadInt(backs, section, "SizeY", -1);
            // A layer with either size missing does not count as a layer; the sections may skip
            // numbers.
            if (w == -1 || h == -1) {
                continue;
            }
            // The picture's size must match what the INI states.
            layer[b] = true;
            Image img = Load(set.pictures + IniReadString(backs, section, "Back_Path", "", 256));
            EXPECT_EQ(img.width, w) << section;
            EXPECT_EQ(img.height, h) << section;
            formats.insert(img.format);
            // Every layer covers the screen wherever the camera is.
            EXPECT_GE(w, 800);
            EXPECT_GE(h, 600);
            // Layer 1 is the rearmost, so every one of its pixels must be fully opaque.
            if (b == 1) {
                bool opaque = true;
                for (uint32_t px : img.argb) {
                    opaque = opaque && (px >> 24) == 0xFF;
                }
                EXPECT_TRUE(opaque) << "the back layer shows through";
            }
        }
        // A set without layer 1 stops the test, as nothing else in it can be checked.
        ASSERT_TRUE(layer[1]);
        int animCount = 0, effectCount = 0;
        for (int a = 1; a <= 99; ++a) {
            std::string section = "Anim" + Two(a);
            // An animation section counts only if it has PosX; the others are skipped.
            if (IniReadInt(Path(anims), section, "PosX", -1) == -1) {
                continue;
            }
            ++animCount;
            int back = IniReadInt(Path(anims), section, "Back", -1);
            // The layer check goes first because layer is indexed by back.
            ASSERT_TRUE(back >= 1 && back <= 99 && layer[back]) << section;
            ExpectAnimationFits(
                set.pictures + IniReadString(Path(anims), section, "Anim_Path", "", 256), anims,
                section, "Anim");
        }
        for (int e = 1; e <= 99; ++e) {
            std::string section = "Effect" + Two(e);
            if (IniReadInt(effects, section, "PosX", -1) == -1) {
                continue;
            }
            ++effectCount;
            SCOPED_TRACE(section);
            int back = IniReadInt(effects, section, "Back", -1);
            ASSERT_TRUE(back >= 1 && back <= 99 && layer[back]);
            Image img =
                Load(set.pictures + IniReadString(effects, section, "Effect_Path", "", 256));
            EXPECT_GT(img.width, 0);
            if (IniReadInt(effects, section, "Overlay", 0) == 1) {
                // The glow blend multiplies what lies under the picture by its colour plus
                // its alpha: a drawn pixel (alpha above 0) whose colour and alpha add up
                // to less than white in a channel darkens the scene instead of lighting it.
                int darkening = 0;
                for (uint32_t px : img.argb) {
                    uint32_t a = px >> 24;
                    for (int shift : {16, 8, 0}) {
                        // Worked example: alpha 0x40 with red 0x80 sums to 0xC0, below 254, so
                        // that pixel counts once however many channels fall short.
                        if (a > 0 && ((px >> shift) & 0xFF) + a < 254) {
                            ++darkening;
                            break;
                        }
                    }
                }
                EXPECT_EQ(darkening, 0) << "pixels of the light that darken";
            }
            // The pause and cycle draws divide by (max - min + 1): max below min breaks them.
            EXPECT_LE(IniReadInt(effects, section, "Min_Count_Cycles", 1),
                      IniReadInt(effects, section, "Max_Count_Cycles", 1));
            EXPECT_LE(std::atof(IniReadString(effects, section, "Min_Pause", "1.0", 10).c_str()),
                      std::atof(IniReadString(effects, section, "Max_Pause", "1.0", 10).c_str()));
            EXPECT_GT(std::atof(IniReadString(effects, section, "Speed_Appear", "1.0", 10).c_str()),
                      0.0);
            int lo = IniReadInt(effects, section, "Min_Alpha", 0),
                hi = IniReadInt(effects, section, "Max_Alpha", 255);
            // Alpha bounds must be in the byte range, with the minimum strictly below the maximum.
            EXPECT_TRUE(0 <= lo && lo < hi && hi <= 255);
        }
        // Every set must have at least one animation and one effect.
        EXPECT_GT(animCount, 0);
        EXPECT_GT(effectCount, 0);
    }
    // Some layers are PNG and JPEG pictures, so play exercises those readers too.
    EXPECT_TRUE(formats.count(ImageFormat::Png));
    EXPECT_TRUE(formats.count(ImageFormat::Jpeg));
}

TEST_F(ArtWorldTest, InterfacePlacesEveryEntryOnTheStatusPanel) {
    auto ini = Path("Data/config/interface.ini");
    for (int world = 1; world <= 3; ++world) {
        std::string section = "STATUS_PANEL_" + std::to_string(world);
        for (const char* entry : {"Level", "Gems", "Score", "Item", "Lives"}) {
            int x = IniReadInt(ini, section, std::string(entry) + "_Xpos", -1);
            int y = IniReadInt(ini, section, std::string(entry) + "_Ypos", -1);
            // The x range is the 800-pixel screen width.
            EXPECT_TRUE(x > 0 && x < 800) << section << " " << entry;
            // The y range is the bottom 64 rows of the 600-row screen, where the status panel is
            // drawn.
            EXPECT_TRUE(y > 536 && y < 600) << section << " " << entry;
        }
        Image panel =
            Load(world == 1 ? "Data/game/interface/StatusPanel.dds"
                            : "Data/game/interface/StatusPanel" + std::to_string(world) + ".dds");
        // The panel of world 1 has no number in its name; every panel must be at least 832 wide
        // and 64 high.
        EXPECT_GE(panel.width, 13 * 64);
        EXPECT_GE(panel.height, 64);
    }
    int x = IniReadInt(ini, "MAP_BUTTON", "Xpos", -1),
        y = IniReadInt(ini, "MAP_BUTTON", "Ypos", -1);
    int w = IniReadInt(ini, "MAP_BUTTON", "SizeX", -1),
        h = IniReadInt(ini, "MAP_BUTTON", "SizeY", -1);
    // The map button is centred on (Xpos, Ypos), and its whole SizeX by SizeY rectangle must lie
    // on the 800 x 600 screen.
    EXPECT_TRUE(x - w / 2 >= 0 && x + w / 2 <= 800 && y - h / 2 >= 0 && y + h / 2 <= 600);
    EXPECT_GE(IniReadInt(ini, "MAP_BUTTON", "MapMinBound", -1), 0);
    ExpectAnimationFits("Data/game/interface/map_button_hover.dds", "Data/config/interface.ini",
                        "MAP_BUTTON", "Anim");
    ExpectAnimationFits("Data/game/interface/map_cursor.dds", "Data/config/interface.ini",
                        "MAP_CURSOR", "Anim");
    for (const char* f : {"NoItems.dds", "Panel_Esc.dds", "Panel_Help.dds", "Panel_LC.dds",
                          "Panel_GO.dds", "map_button.dds", "map_button_light_field.dds"}) {
        EXPECT_GT(Load(std::string("Data/game/interface/") + f).width, 0) << f;
    }
    // The menu cursor strip shows one 32 x 32 frame.
    Image cursor = Load("Data/menu/cursor.dds");
    EXPECT_GE(cursor.width, 32);
    EXPECT_GE(cursor.height, 32);
}

// The pause and help buttons are labels drawn over the panels' button plates: each must
// sit on its panel, which is drawn centred at (400, 268).
TEST_F(ArtWorldTest, PanelButtonsSitOnTheirPanels) {
    auto buttons = Path("Data/config/MenuButtons.ini");
    struct Case {
        const char* button;
        const char* panel;
    };
    const Case cases[] = {{"GameContinue", "Panel_Esc.dds"},
                          {"GameRestart", "Panel_Esc.dds"},
                          {"GameHelp", "Panel_Esc.dds"},
                          {"GameShowMe", "Panel_Esc.dds"},
                          {"GameMainMenu", "Panel_Esc.dds"},
                          {"GameHelpOk", "Panel_Help.dds"}};
    for (const Case& c : cases) {
        Image panel = Load(std::string("Data/game/interface/") + c.panel);
        int x = IniReadInt(buttons, c.button, "Xpos", 600),
            y = IniReadInt(buttons, c.button, "Ypos", 600);
        // The label is taken as 120 x 30 around its centre and must lie inside the panel; the
        // plate check below converts the centre to panel pixels, e.g. a 400-wide panel starts at x
        // = 200, so a button at x = 350 reads panel column 150.
        EXPECT_GT(x - 60, 400 - panel.width / 2) << c.button;
        EXPECT_LT(x + 60, 400 + panel.width / 2) << c.button;
        EXPECT_GT(y - 15, 268 - panel.height / 2) << c.button;
        EXPECT_LT(y + 15, 268 + panel.height / 2) << c.button;
        // The plate under the label is painted: the panel is (nearly) opaque there.
        EXPECT_GE(panel.At(x - (400 - panel.width / 2), y - (268 - panel.height / 2)) >> 24, 0xE0u)
            << c.button;
    }
    auto surfaces = Path("Data/config/MenuSurfaces.ini");
    for (const char* key :
         {"PanelScaleSpeedAppear", "PanelScaleSpeedDisappear", "PanelAlphaSpeedAppear",
          "PanelAlphaSpeedDisappear", "ScaleStart", "ScaleFinish", "PauseAppear"}) {
        // The panel's appear and disappear timings must all be present; only their presence is
        // checked, not their values.
        EXPECT_NE(IniReadString(surfaces, "Panel", key, "", 20), "") << key;
    }
}

TEST_F(ArtWorldTest, HintsReferToPicturesAndArrowsThatExist) {
    auto hints = Path("Data/config/Hints.ini");
    auto anims = std::string("Data/config/hint_anims.ini");
    EXPECT_GT(std::atof(IniReadString(hints, "Speeds", "speed_appear_point", "", 256).c_str()),
              0.0);
    EXPECT_GT(std::atof(IniReadString(hints, "Speeds", "speed_disappear_point", "", 256).c_str()),
              0.0);
    for (int world = 1; world <= 3; ++world) {
        ExpectAnimationFits(WorldFolder(world) + "blocks/hint_point.dds", anims, "HintPoint",
                            "Anim");
    }
    int defined = 0;
    for (int n = 1; n <= 60; ++n) {
        std::string section = "HINT_" + std::to_string(n);
        bool any = false;
        // Each hint may name up to ten pictures and ten arrows; a hint counts as defined when at
        // least one picture is set.
        for (int k = 1; k <= 10; ++k) {
            std::string pic =
                IniReadString(hints, section, "picture_" + std::to_string(k), "", 256);
            if (!pic.empty()) {
                any = true;
                EXPECT_GT(Load(FromGamePath(pic)).width, 0) << section;
            }
            int type = IniReadInt(hints, section, "arrow" + std::to_string(k) + "_type", 0);
            if (type != 0) {
                std::string arrow = "ARROW_" + std::to_string(type);
                std::string strip = IniReadString(Path(anims), arrow, "Anim_Path", "", 256);
                // An ASSERT, so the first arrow type with no strip ends the test before the
                // animation check reads an empty path.
                ASSERT_FALSE(strip.empty()) << section << " names " << arrow;
                ExpectAnimationFits(FromGamePath(strip), anims, arrow, "Anim");
            }
        }
        defined += any ? 1 : 0;
    }
    // At least eight of the sixty hint slots must be defined.
    EXPECT_GE(defined, 8);
}

TEST_F(ArtWorldTest, LoadingPicturesComeInFourPairsOf256) {
    for (int pair = 0; pair < 4; ++pair) {
        for (int k = 1; k <= 2; ++k) {
            // The names run loading0_1 to loading3_2.
            Image img =
                Load("Data/menu/loading" + std::to_string(pair) + "_" + std::to_string(k) + ".dds");
            EXPECT_EQ(img.width, 256);
            EXPECT_EQ(img.height, 256);
        }
    }
}

TEST_F(ArtWorldTest, PreviewTilesAreTenPixelsWithSixteenEdgePieces) {
    for (int world = 1; world <= 3; ++world) {
        std::string dir = "Data/menu/previewworlds/" + std::to_string(world) + "/";
        for (const char* strip : {"block1.tga", "concrete.tga"}) {
            Image img = Load(dir + strip);
            // A preview strip holds 16 edge pieces of 10 x 10 side by side, hence 160 x 10.
            EXPECT_EQ(img.width, 160) << dir << strip;
            EXPECT_EQ(img.height, 10) << dir << strip;
        }
        for (const char* tile : {"ice.tga", "ladder.tga", "hbar.tga", "teleport.tga", "key.dds",
                                 "gem1.tga", "gem6.tga"}) {
            Image img = Load(dir + tile);
            EXPECT_EQ(img.width, 10) << dir << tile;
            EXPECT_EQ(img.height, 10) << dir << tile;
        }
    }
    ExpectAnimationFits("Data/menu/previewworlds/common/hero.dds", "Data/config/MenuSurfaces.ini",
                        "HEROAPPEAR", "Appear");
    ExpectAnimationFits("Data/menu/previewworlds/common/exit.dds", "Data/config/MenuSurfaces.ini",
                        "EXITANIM", "Exit");
}

TEST_F(ArtWorldTest, LogoScreensNameTheirPicturesAndTheProgressBarIs200Long) {
    auto ini = Path("Data/config/logo.ini");
    for (const char* section : {"Logo_1", "Logo_2"}) {
        std::string path = IniReadString(ini, section, "path", "", 256);
        ASSERT_FALSE(path.empty()) << section;
        // The INI writes the path with backslashes; below, its first letter is replaced with a
        // capital D so that the path takes the data set's spelling "Data/".
        for (char& c : path) {
            c = c == '\\' ? '/' : c;
        }
        // The data set is written in the letter case of "Data/".
        EXPECT_GT(Load("D" + path.substr(1)).width, 0) << path;
    }
    // The second logo screen is checked to have its screen key set to 1.
    EXPECT_EQ(IniReadInt(ini, "Logo_2", "screen", -1), 1);
    Image bar = Load("Data/menu/custom/name_progress.dds");
    // The name progress bar is exactly 200 x 50.
    EXPECT_EQ(bar.width, 200);
    EXPECT_EQ(bar.height, 50);
    EXPECT_GT(Load("Data/menu/custom/name.dds").width, 0);
}

}  // namespace
}  // namespace gemrake::artworld
