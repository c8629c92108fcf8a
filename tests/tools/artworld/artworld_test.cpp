// The world-art generator's output read back the way the game reads it: pictures with
// the game's decoders, animation keys with its INI reader, and every animation checked
// against the strip it is drawn from.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "artworld/families.h"
#include "platform/file_system.h"
#include "platform/image.h"
#include "platform/ini_file.h"
#include "support/test_support.h"

namespace gemrake::artworld {
namespace {

class ArtWorldTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = std::make_unique<test::TempDir>();
        Sink sink(dir_->Path());
        for (int world = 1; world <= 3; ++world) {
            GenerateTiles(sink, world);
        }
        GenerateEffects(sink);
        GenerateBackgrounds(sink);
        GenerateInterface(sink);
        GenerateHints(sink);
        GenerateLoading(sink);
    }
    static void TearDownTestSuite() { dir_.reset(); }

    static std::filesystem::path Path(const std::string& rel) { return dir_->Path() / rel; }

    // The picture as the texture loader would decode it; fails the test when it cannot.
    static Image Load(const std::string& rel) {
        auto bytes = ReadBinaryFile(Path(rel));
        if (!bytes) {
            ADD_FAILURE() << "missing " << rel;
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
        int last = IniReadInt(file, section, prefix + "_NumFrames", -1);
        int inLine = IniReadInt(file, section, prefix + "_FramesInLine", -1);
        double start =
            std::atof(IniReadString(file, section, prefix + "_Frame", "-1", 256).c_str());
        int fw = IniReadInt(file, section, prefix + "_FrameWidth", -1);
        int fh = IniReadInt(file, section, prefix + "_FrameHeight", -1);
        double speed =
            std::atof(IniReadString(file, section, prefix + "_AnimSpeed", "-1", 256).c_str());
        ASSERT_GE(last, 0);
        ASSERT_GT(inLine, 0);
        ASSERT_GT(fw, 0);
        ASSERT_GT(fh, 0);
        EXPECT_GE(start, 0.0);
        EXPECT_LE(start, last);
        EXPECT_GE(speed, 0.0);
        if (last > 0) {
            EXPECT_GT(speed, 0.0) << "an animation with several frames must move";
            EXPECT_LT(speed, 1.0) << "faster than a frame per tick skips frames";
        }
        Image img = Load(strip);
        ASSERT_GT(img.width, 0);
        int side = img.width;
        EXPECT_EQ(side & (side - 1), 0) << "piece side must be a power of two";
        EXPECT_EQ(inLine, side / fw);
        ASSERT_LE(fh, side);
        int perPiece = (side / fw) * (side / fh);
        for (int f = 0; f <= last; ++f) {
            int piece = f / perPiece, inPiece = f - perPiece * piece;
            int row = inPiece / inLine, col = inPiece % inLine;
            EXPECT_LE((col + 1) * fw, side);
            EXPECT_LE(piece * side + (row + 1) * fh, img.height) << "frame " << f;
        }
    }

    static std::unique_ptr<test::TempDir> dir_;
};

std::unique_ptr<test::TempDir> ArtWorldTest::dir_;

TEST_F(ArtWorldTest, TileStripsHaveEveryPieceTheLevelViewCuts) {
    struct Case {
        const char* file;
        int pieces;
    };
    const Case cases[] = {{"block.tga", 16},
                          {"block2.tga", 16},
                          {"concrete.tga", 16},
                          {"concrete_destroy.tga", 16},
                          {"concrete_destroy_add.tga", 11}};
    for (int world = 1; world <= 3; ++world) {
        for (const Case& c : cases) {
            Image img = Load(WorldFolder(world) + "blocks/" + c.file);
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
            ASSERT_EQ(img.width, 640);
            for (int piece = 0; piece < 16; ++piece) {
                SCOPED_TRACE(std::string(file) + " world " + std::to_string(world) + " piece " +
                             std::to_string(piece));
                int x0 = piece * 40;
                for (int i = 0; i < 40; ++i) {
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

}  // namespace
}  // namespace gemrake::artworld
