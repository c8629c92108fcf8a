/*
 * Checks the sound bank: LoadAll over an install that holds only two of the sound files, the path
 * and channel count kept for each SoundId, and Find's lookup by path. The second test checks the
 * static SoundPath table on its own, with no device.
 */
#include "audio/sound_bank.h"

#include <gtest/gtest.h>

#include "platform/recording_audio_device.h"
#include "support/test_support.h"

namespace gemrake {
namespace {

TEST(SoundBank, LoadsTheFiftyTwoSoundsInOrder) {
    test::TempDir dir;
    InstallFolder install(dir.Path());
    dir.Write("Data/sounds/game/hero_appear.ogg", "a");
    dir.Write("Data/sounds/menu/error.ogg", "e");
    RecordingAudioDevice device;
    AudioSystem audio(device, LooseSoundFiles(install));
    // Only hero_appear.ogg and error.ogg exist on disk, so every other sound has a missing file.
    SoundBank bank;
    bank.LoadAll(audio);
    ASSERT_TRUE(bank.Loaded());

    EXPECT_EQ(bank[SoundId::HeroAppear].Path(), "data\\sounds\\game\\hero_appear.ogg");
    EXPECT_EQ(bank[SoundId::HeroDig3].Path(), "data\\sounds\\game\\hero_dig3.ogg");
    EXPECT_EQ(bank[SoundId::FakeHeroStand].Path(), "data\\sounds\\game\\fakehero_stand.ogg");
    EXPECT_EQ(bank[SoundId::Cheat].Path(), "data\\sounds\\game\\cheat.ogg");
    EXPECT_EQ(bank[SoundId::MenuActivateButton].Path(), "data\\sounds\\menu\\activatebutton.ogg");
    EXPECT_EQ(bank[SoundId::MenuError].Path(), "data\\sounds\\menu\\error.ogg");
    // FakeHeroStand gets one channel, and its count matches SoundChannels for the same id.
    EXPECT_EQ(bank[SoundId::FakeHeroStand].MaxChannels(), 1);
    EXPECT_EQ(bank[SoundId::FakeHeroStand].MaxChannels(), SoundChannels(SoundId::FakeHeroStand));
    int fourChannelSounds = 0;
    for (int i = 0; i < kSoundCount; ++i) {
        Sound& s = bank[SoundId(i)];
        EXPECT_TRUE(s.Loaded()) << s.Path();  // missing files still give (silent) sounds
        fourChannelSounds += s.MaxChannels() == 4;
    }
    // 51 sounds have four channels. Together with the single-channel FakeHeroStand this covers the
    // whole table.
    EXPECT_EQ(fourChannelSounds, 51);
    // The two files that exist were loaded first and last.
    ASSERT_EQ(device.loadedSamples.size(), 2u);
    EXPECT_NE(device.loadedSamples[0].find("hero_appear.ogg"), std::string::npos);
    EXPECT_NE(device.loadedSamples[1].find("error.ogg"), std::string::npos);

    // Find ignores case and treats '/' like '\\'. A name that is not in the table, such as
    // getgem5, gives nullptr.
    EXPECT_EQ(bank.Find("Data/Sounds/Game/GETGEM2.ogg"), &bank[SoundId::GetGem2]);
    EXPECT_EQ(bank.Find("data\\sounds\\game\\getgem5.ogg"), nullptr);
}

TEST(SoundBank, EveryPathIsUniqueAndInItsFolder) {
    for (int i = 0; i < kSoundCount; ++i) {
        std::string_view p = SoundPath(SoundId(i));
        // Ids below 45 are game sounds and the rest are menu sounds. The inner loop compares each
        // path with every earlier one to prove that none repeats.
        std::string_view folder = i < 45 ? "data\\sounds\\game\\" : "data\\sounds\\menu\\";
        EXPECT_EQ(p.substr(0, folder.size()), folder) << p;
        EXPECT_EQ(p.substr(p.size() - 4), ".ogg") << p;
        for (int j = 0; j < i; ++j) {
            EXPECT_NE(p, SoundPath(SoundId(j)));
        }
    }
}

}  // namespace
}  // namespace gemrake
