// The generated data set holds every sound and track the game loads, in a form the
// real mixer decodes.

#include <gtest/gtest.h>

#include "audio/music_player.h"
#include "audio/sound_bank.h"

namespace gemrake {
namespace {

TEST(GeneratedSounds, EverySoundAndWorldTrackDecodes) {
    InstallFolder install(GEMRAKE_GAMEDATA_DIR);
    if (!std::filesystem::is_directory(install.Resolve("Data\\sounds"))) {
        GTEST_SKIP() << "the data set has not been generated";
    }
    std::unique_ptr<AudioDevice> device = MakeMixerAudioDevice();
    if (!device->Open()) {
        GTEST_SKIP() << "no audio output, not even the dummy driver";
    }
    // Effects are decoded at their first play: each one is played once.
    int channel = device->AddChannels(1);
    ASSERT_GE(channel, 0);
    for (int i = 0; i < kSoundCount; ++i) {
        std::string_view path = SoundPath(SoundId(i));
        ASSERT_TRUE(install.Exists(path)) << path;
        int sample = device->LoadSampleFile(install.Resolve(path));
        EXPECT_GT(sample, 0) << path;
        device->PlayChannel(channel, sample, false, 0, 0);
        EXPECT_NE(device->ChannelStatus(channel), ChannelActivity::Stopped) << path;
        device->StopChannel(channel);
    }
    std::vector<std::string> playlist = BuildPlaylist(install);
    ASSERT_GE(playlist.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(install.Exists(playlist[i])) << playlist[i];
        EXPECT_TRUE(device->OpenStreamFile(install.Resolve(playlist[i]))) << playlist[i];
    }
}

}  // namespace
}  // namespace gemrake
