// Loading the effect strips and animations: from a small hand-made data set, and from
// the data set the build generates.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "effects_fixture.h"
#include "platform/png_writer.h"
#include "render/effects_object.h"
#include "support/recording_rig.h"

namespace gemrake {
namespace {

// The thirteen strip pictures the fixture writes for LoadCommon; removing one of them makes the
// load stop at it.
const char* const kCommonStrips[] = {
    "Data/game/effects/gemstar.dds",
    "Data/game/effects/gemstar_field.dds",
    "Data/game/effects/SmallStar.dds",
    "Data/game/effects/teleport_wave1.dds",
    "Data/game/effects/Exit_wave.dds",
    "Data/game/effects/Dust.dds",
    "Data/game/effects/Bomb_particle_1.dds",
    "Data/game/effects/Bomb_particle_2.dds",
    "Data/game/effects/bomb_part.dds",
    "Data/game/effects/bomb_light_field_1.dds",
    "Data/game/effects/bomb_light_field_2.dds",
    "Data/game/effects/Hero_Wave.dds",
    "Data/game/effects/Item_Lightfield.dds",
};
// Prefixes of the animation keys written to CommonEffects.ini, each given the full set of six
// values from AnimationKeys.
const char* const kCommonKeys[] = {
    "GemStar",  "GemStarField", "SmallStar",        "TeleportWave1",  "ExitWave",
    "Dust",     "SplinterPart", "BombFlash",        "BombLightWave1", "BombLightWave2",
    "HeroWave", "MonsterStar",  "MonsterStarField", "ItemLightfield",
};

// Builds the six key lines of one animation: AnimationKeys("Foam", 5, 8, "0.2") gives
// Foam_NumFrames=5, Foam_FramesInLine=2, Foam_Frame=0.0, Foam_FrameWidth=8, Foam_FrameHeight=8 and
// Foam_AnimSpeed=0.2. The speed is passed as text so it lands in the file as written.
std::string AnimationKeys(const std::string& prefix, int numFrames, int size, const char* speed) {
    return prefix + "_NumFrames=" + std::to_string(numFrames) + "\n" + prefix +
           "_FramesInLine=2\n" + prefix + "_Frame=0.0\n" + prefix +
           "_FrameWidth=" + std::to_string(size) + "\n" + prefix +
           "_FrameHeight=" + std::to_string(size) + "\n" + prefix + "_AnimSpeed=" + speed + "\n";
}

// Before each test, writes both configuration files and a picture for every strip the loaders
// open. The foam file holds only section FOAM_2 and the foam pictures carry the 2 suffix, which
// world index 1 loads, so the other worlds fail.
class EffectResourcesTest : public test::RecordingEffectsTest {
  protected:
    EffectResourcesTest() {
        std::string common = "[CommonEffects]\n";
        for (const char* key : kCommonKeys) {
            common += AnimationKeys(key, 3, 16, "0.25");
        }
        dir_.Write("Data/config/CommonEffects.ini", common);
        dir_.Write("Data/config/foam.ini", "[FOAM_2]\n" + AnimationKeys("EdgeFoam", 3, 16, "0.5") +
                                               AnimationKeys("Foam", 5, 8, "0.2"));
        for (const char* strip : kCommonStrips) {
            Picture(strip);
        }
        for (const char* name : {"edgefoam_black21", "edgefoam_white21", "edgefoam_black22",
                                 "edgefoam_white22", "foam_black2", "foam_white2"}) {
            Picture(std::string("Data/game/effects/") + name + ".dds");
        }
    }
    // A 32 x 64 strip: two pieces of four 16 x 16 frames (any picture format will do).
    void Picture(const std::string& path) {
        // Opaque mid-grey; the pixels' content plays no part in what the tests check.
        std::vector<uint32_t> pixels(32 * 64, 0xFF808080u);
        // The nested folders under the temporary root must exist before the picture is written
        // into them.
        std::filesystem::create_directories((dir_.Path() / path).parent_path());
        ASSERT_TRUE(WritePng(dir_.Path() / path, 32, 64, pixels.data()));
    }

    // The resources under test, fresh for each test.
    EffectResources r_;
};

TEST_F(EffectResourcesTest, TheCommonSetAndAWorldsFoamLoad) {
    // World index 1 is the one whose foam data the fixture wrote.
    ASSERT_EQ(r_.LoadCommon(renderer_), 0);
    ASSERT_EQ(r_.LoadFoam(renderer_, 1), 0);
    EXPECT_TRUE(messages_.shown.empty());
    for (const AnimationStrip* strip :
         {&r_.gemStar.strip, &r_.monsterStar.strip, &r_.splinterPart1, &r_.splinterPart2,
          &r_.itemLightfield.strip, &r_.edgeFoamWhite2, &r_.foamBlack}) {
        // Each strip, common or foam, comes from a 32 x 64 picture and so has two pieces 32 wide.
        EXPECT_EQ(strip->pieces.size(), 2u);
        EXPECT_EQ(strip->pieceWidth, 32);
    }
    EXPECT_EQ(r_.smallStar.animation.NumFrames, 3);
    EXPECT_EQ(r_.splinterPart.AnimSpeed, 0.25);
    EXPECT_EQ(r_.edgeFoam.AnimSpeed, 0.5);
    EXPECT_EQ(r_.foam.NumFrames, 5);
    EXPECT_EQ(r_.foam.FrameWidth, 8);

    r_.ReleaseCommon(renderer_);
    r_.ReleaseFoam(renderer_);
    EXPECT_TRUE(r_.gemStar.strip.pieces.empty());
    EXPECT_TRUE(r_.foamWhite.pieces.empty());
    // After both releases, no texture the loads made is left on the recording backend.
    EXPECT_EQ(backend_.LiveTextures(), 0u);
}

TEST_F(EffectResourcesTest, TheFirstFailureEndsTheLoadingWithItsMessage) {
    // Dust is the sixth strip: strips read before it stay loaded, those after it remain empty, and
    // exactly one message names the file.
    std::filesystem::remove(dir_.Path() / "Data/game/effects/Dust.dds");
    EXPECT_EQ(r_.LoadCommon(renderer_), kGenericFailure);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0], "Can't load - data\\game\\effects\\Dust.dds");
    EXPECT_FALSE(r_.exitWave.strip.pieces.empty());  // before it
    EXPECT_TRUE(r_.splinterPart1.pieces.empty());    // after it
    EXPECT_TRUE(r_.itemLightfield.strip.pieces.empty());
}

TEST_F(EffectResourcesTest, AMissingAnimationKeyIsNamed) {
    std::string common = "[CommonEffects]\n";
    for (const char* key : kCommonKeys) {
        // HeroWave's text is cut just before its AnimSpeed line, so that key alone is missing and
        // the message names it together with the file.
        std::string text = AnimationKeys(key, 3, 16, "0.25");
        if (std::string(key) == "HeroWave") {
            text = text.substr(0, text.find("HeroWave_AnimSpeed"));
        }
        common += text;
    }
    dir_.Write("Data/config/CommonEffects.ini", common);
    EXPECT_EQ(r_.LoadCommon(renderer_), kGenericFailure);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0],
              "HeroWave_AnimSpeed can't load from - Data\\Config\\commoneffects.ini");
}

TEST_F(EffectResourcesTest, FoamOfAWorldWithoutPicturesOrOutsideTheThreeFails) {
    // World index 0 asks for edgefoam_black11, which the fixture never writes; indexes 3 and -1
    // lie outside the three worlds and fail without any message.
    EXPECT_EQ(r_.LoadFoam(renderer_, 0), kGenericFailure);  // only world 2's pictures exist
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0], "Can't load - Data\\Game\\Effects\\edgefoam_black11.dds");
    messages_.shown.clear();
    EXPECT_EQ(r_.LoadFoam(renderer_, 3), kGenericFailure);
    EXPECT_EQ(r_.LoadFoam(renderer_, -1), kGenericFailure);
    EXPECT_TRUE(messages_.shown.empty());
}

// The generated data set holds every effect the game names, and every frame of every
// animation lies inside its strip.
TEST(GeneratedEffects, EveryStripAndAnimationLoadsAndEveryFrameFits) {
    // GEMRAKE_GAMEDATA_DIR points at the generated data set; without its Data folder the test is
    // skipped.
    std::filesystem::path root = GEMRAKE_GAMEDATA_DIR;
    if (!std::filesystem::exists(root / "Data")) {
        GTEST_SKIP() << "the data set has not been generated";
    }
    test::GameDataRenderer rig;

    EffectResources r;
    ASSERT_EQ(r.LoadCommon(rig.renderer), 0)
        << (rig.messages.shown.empty() ? "" : rig.messages.shown[0]);
    // anim is a copy, so setting Frame leaves the loaded animation unchanged; frames 0 through
    // NumFrames inclusive are tried, so NumFrames 3 tests 0, 1, 2 and 3, and each must select a
    // frame inside the strip.
    auto fits = [](const char* name, const AnimationStrip& strip, Animation anim) {
        SCOPED_TRACE(name);
        EXPECT_GE(anim.NumFrames, 0);
        for (int f = 0; f <= anim.NumFrames; ++f) {
            anim.Frame = f;
            EXPECT_TRUE(SelectFrame(strip, anim).has_value()) << "frame " << f;
        }
    };
    fits("GemStar", r.gemStar.strip, r.gemStar.animation);
    // The field strip is checked with gemStar's animation, so its frames must fit that animation.
    fits("GemStarField", r.gemStarField.strip, r.gemStar.animation);
    fits("SmallStar", r.smallStar.strip, r.smallStar.animation);
    fits("TeleportWave1", r.teleportWave1.strip, r.teleportWave1.animation);
    fits("ExitWave", r.exitWave.strip, r.exitWave.animation);
    fits("Dust", r.dust.strip, r.dust.animation);
    // Both splinter strips are checked against the one splinterPart animation.
    fits("SplinterPart 1", r.splinterPart1, r.splinterPart);
    fits("SplinterPart 2", r.splinterPart2, r.splinterPart);
    fits("BombFlash", r.bombFlash.strip, r.bombFlash.animation);
    fits("BombLightWave1", r.bombLightWave1.strip, r.bombLightWave1.animation);
    fits("BombLightWave2", r.bombLightWave2.strip, r.bombLightWave2.animation);
    fits("HeroWave", r.heroWave.strip, r.heroWave.animation);
    fits("MonsterStar", r.monsterStar.strip, r.monsterStar.animation);
    fits("MonsterStarField", r.monsterStarField.strip, r.monsterStar.animation);
    fits("ItemLightfield", r.itemLightfield.strip, r.itemLightfield.animation);
    // Each world's foam is loaded, checked and released before the next, so the three worlds reuse
    // the same foam members.
    for (int world = 0; world < 3; ++world) {
        SCOPED_TRACE(world);
        ASSERT_EQ(r.LoadFoam(rig.renderer, world), 0)
            << (rig.messages.shown.empty() ? "" : rig.messages.shown[0]);
        for (const AnimationStrip* strip :
             {&r.edgeFoamBlack1, &r.edgeFoamWhite1, &r.edgeFoamBlack2, &r.edgeFoamWhite2}) {
            fits("EdgeFoam", *strip, r.edgeFoam);
        }
        fits("Foam black", r.foamBlack, r.foam);
        fits("Foam white", r.foamWhite, r.foam);
        r.ReleaseFoam(rig.renderer);
    }
    // No load in the whole run showed a message.
    EXPECT_TRUE(rig.messages.shown.empty());
}

}  // namespace
}  // namespace gemrake
