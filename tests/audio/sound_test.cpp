/*
 * Tests Sound and AudioSystem on the recording device. The fixture writes four loose files and
 * replaces files.fromArchives with a lookup into a map. Each test fills that map before it builds
 * its AudioSystem, so archived bytes can be made to override loose files. A Sound is built from a
 * path, a channel count and a stream flag. Tests then call Play with a loop flag, a pan numerator
 * and divisor, and a flag that reaches the stream's restart. Outcomes are read from the device's
 * recorded calls, loaded samples and channel states.
 */
#include "audio/sound.h"

#include <gtest/gtest.h>

#include <map>

#include "formats/arf_writer.h"
#include "platform/recording_audio_device.h"
#include "support/test_support.h"

namespace gemrake {
namespace {

using Op = RecordingAudioDevice::Op;

// An install folder with a few sound files, and archive contents a test can fill.
class SoundTest : public ::testing::Test {
  protected:
    SoundTest() : install(dir.Path()) {
        dir.Write("Data/sounds/game/hero_dig.ogg", "dig");
        dir.Write("Data/sounds/game/bomb_explode.ogg", "boom");
        dir.Write("Data/music/music1.ogg", "one");
        dir.Write("Data/music/music2.ogg", "two");
        files = LooseSoundFiles(install);
        // Captures this so that entries added to archive after construction are still found. A
        // path missing from the map returns nullopt, which lets the loose file be used.
        files.fromArchives = [this](std::string_view path) -> std::optional<std::vector<uint8_t>> {
            auto it = archive.find(std::string(path));
            if (it == archive.end()) {
                return std::nullopt;
            }
            return it->second;
        };
    }

    // Lists the channel of each PlayChannel call in call order.
    std::vector<int> PlayedChannels() const {
        std::vector<int> out;
        for (const auto& c : device.CallsOf(Op::PlayChannel)) {
            out.push_back(c.channel);
        }
        return out;
    }

    test::TempDir dir;
    InstallFolder install;
    SoundFiles files;
    std::map<std::string, std::vector<uint8_t>> archive;
    RecordingAudioDevice device;
};

// 700/6 is 116 and clamps to 100. 3/6 and -5/6 both truncate to 0, which gives kKeepPan. 60/6
// gives 10 and -6/6 gives -1. A zero divisor gives kKeepPan. The smallest int divided by -1 gives
// 100.
TEST(PanFromRatio, DividesClampsAndKeepsZero) {
    struct Case {
        int numerator, divisor, expected;
    } cases[] = {
        {700, 6, 100},    {-700, 6, -100},
        {3, 6, kKeepPan}, {0, 10, kKeepPan},
        {60, 6, 10},      {-5, 6, kKeepPan},
        {-6, 6, -1},      {600, 6, 100},
        {5, 0, kKeepPan}, {-2147483647 - 1, -1, 100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PanFromRatio(c.numerator, c.divisor), c.expected)
            << c.numerator << "/" << c.divisor;
    }
}

TEST_F(SoundTest, AFifthPlayTakesOverTheChannelThatStartedFirst) {
    AudioSystem audio(device, files);
    Sound dig(audio, "data\\sounds\\game\\hero_dig.ogg", 4, false);
    ASSERT_TRUE(dig.Loaded());
    // Four channels take the first four plays. The fifth reuses the channel of the oldest play.
    for (int i = 0; i < 5; ++i) {
        dig.Play(false, 0, 10, true);
    }
    std::vector<int> played = PlayedChannels();
    ASSERT_EQ(played.size(), 5u);
    EXPECT_EQ(played[4], played[0]);
    // The next take-over cuts off the second play, and so on round the channels.
    dig.Play(false, 0, 10, true);
    EXPECT_EQ(PlayedChannels()[5], played[1]);
    // A channel that came to its end is free again, whatever its age.
    device.Finish(played[3]);
    dig.Play(false, 0, 10, true);
    EXPECT_EQ(PlayedChannels()[6], played[3]);
}

// A count of 0 is raised to 1 and 25 is lowered to 10. The device then holds 11 channels, so each
// sound gets its channels when it is built.
TEST_F(SoundTest, ChannelCountIsClampedAndChannelsAreTheSoundsOwn) {
    AudioSystem audio(device, files);
    Sound one(audio, "data\\sounds\\game\\hero_dig.ogg", 0, false);
    Sound many(audio, "data\\sounds\\game\\bomb_explode.ogg", 25, false);
    EXPECT_EQ(one.MaxChannels(), 1);
    EXPECT_EQ(many.MaxChannels(), 10);
    EXPECT_EQ(device.channels.size(), 11u);
    one.Play(false, 0, 10, true);
    one.Play(false, 0, 10, true);
    many.Play(false, 0, 10, true);
    std::vector<int> played = PlayedChannels();
    EXPECT_EQ(played[0], played[1]);  // one channel: the second play cuts off the first
    EXPECT_NE(played[2], played[0]);
}

TEST_F(SoundTest, PanAndEffectsVolumeReachTheChannel) {
    AudioSystem audio(device, files);
    Sound boom(audio, "data\\sounds\\game\\bomb_explode.ogg", 1, false);
    // With the effects volume still at its initial value, this play reaches the channel at volume
    // 100.
    boom.Play(false, 700, 6, true);  // 116, clamped
    boom.Play(true, 3, 6, true);     // 0: keeps the channel's pan
    audio.SetEffectsVolume(40);
    // -120/6 is -20, and the volume of 40 set just before applies to this play.
    boom.Play(false, -120, 6, false);
    auto plays = device.CallsOf(Op::PlayChannel);
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[0].pan, 100);
    EXPECT_EQ(plays[0].volume, 100);
    EXPECT_EQ(plays[1].pan, 100);
    EXPECT_TRUE(plays[1].loop);
    EXPECT_EQ(plays[2].pan, -20);
    EXPECT_EQ(plays[2].volume, 40);
}

TEST_F(SoundTest, VolumesOutsideTheRangeBecomeFull) {
    AudioSystem audio(device, files);
    struct Case {
        int set, stored;
    } cases[] = {{150, 100}, {-5, 100}, {0, 0}, {100, 100}, {37, 37}, {101, 100}};
    for (const Case& c : cases) {
        audio.SetEffectsVolume(c.set);
        audio.SetMusicVolume(c.set);
        EXPECT_EQ(audio.EffectsVolume(), c.stored) << c.set;
        EXPECT_EQ(audio.MusicVolume(), c.stored) << c.set;
    }
}

TEST_F(SoundTest, MusicVolumeReachesThePlayingStreamAtOnce) {
    AudioSystem audio(device, files);
    // Set before the stream is built, this becomes the stream's starting volume.
    audio.SetInitialMusicVolume(50);
    Sound music(audio, "data\\music\\music1.ogg", 1, true);
    music.Play(true, 0, 10, true);
    EXPECT_EQ(device.streamVolume, 50);
    // Changing the music volume sends a StreamVolume call to the stream that is already playing.
    audio.SetMusicVolume(70);
    EXPECT_EQ(device.streamVolume, 70);
    EXPECT_EQ(device.CallsOf(Op::StreamVolume).back().volume, 70);
}

TEST_F(SoundTest, MissingFilesAndUndecodableArchiveData) {
    // An empty byte vector counts as held by the archive, so the loose file is not tried and
    // decoding fails.
    archive["data\\sounds\\game\\bomb_explode.ogg"] = {};  // held by the archive, but damaged
    AudioSystem audio(device, files);
    Sound missing(audio, "data\\sounds\\game\\nothing.ogg", 4, false);
    Sound damaged(audio, "data\\sounds\\game\\bomb_explode.ogg", 4, false);
    // A missing loose file gives a loaded sound that plays silence; archive data that does
    // not decode leaves the sound unloaded.
    EXPECT_TRUE(missing.Loaded());
    EXPECT_FALSE(damaged.Loaded());
    missing.Play(false, 0, 10, true);
    damaged.Play(false, 0, 10, true);
    // Neither play reaches the device: a silent sample has nothing to play, and an unloaded sound
    // skips Play.
    EXPECT_TRUE(device.CallsOf(Op::PlayChannel).empty());
    EXPECT_FALSE(missing.IsPlaying());
}

TEST_F(SoundTest, ArchivesComeBeforeLooseFiles) {
    archive["data\\sounds\\game\\hero_dig.ogg"] = {1, 2, 3, 4, 5};
    archive["data\\music\\music2.ogg"] = {9, 9};
    AudioSystem audio(device, files);
    Sound dig(audio, "data\\sounds\\game\\hero_dig.ogg", 4, false);
    Sound boom(audio, "data\\sounds\\game\\bomb_explode.ogg", 4, false);
    ASSERT_EQ(device.loadedSamples.size(), 2u);
    // "memory:5" is how the device records a load from the 5 archived bytes. bomb_explode is not
    // archived, so its loose file is loaded.
    EXPECT_EQ(device.loadedSamples[0], "memory:5");
    EXPECT_NE(device.loadedSamples[1].find("bomb_explode.ogg"), std::string::npos);

    Sound music(audio, "data\\music\\music1.ogg", 1, true);
    // music1 is not in the archive, so the stream opens the loose file. The replacement music2 is
    // archived, so it opens from its 2 bytes in memory.
    EXPECT_NE(device.stream.find("music1.ogg"), std::string::npos);
    music.ReplaceStream("data\\music\\music2.ogg", false);
    EXPECT_EQ(device.stream, "memory:2");
}

TEST_F(SoundTest, WithoutAnAudioDeviceEverySoundStaysSilent) {
    device.openSucceeds = false;
    AudioSystem audio(device, files);
    Sound dig(audio, "data\\sounds\\game\\hero_dig.ogg", 4, false);
    Sound music(audio, "data\\music\\music1.ogg", 1, true);
    EXPECT_FALSE(dig.Loaded());
    EXPECT_FALSE(music.Loaded());
    // The output is opened lazily, and a failed open is not remembered, so each of the two sounds
    // tries again.
    EXPECT_EQ(device.openAttempts, 2);  // every new sound tries to open the output again
    dig.Play(false, 0, 10, true);
    music.Play(true, 0, 10, true);
    music.ReplaceStream("data\\music\\music2.ogg", true);
    audio.PauseAllEffects();
    audio.StopAllEffects();
    // After a failed open, no play, replace, pause or stop call reaches the device, yet the sound
    // keeps its path.
    EXPECT_TRUE(device.calls.empty());
    EXPECT_EQ(dig.Path(), "data\\sounds\\game\\hero_dig.ogg");
}

TEST_F(SoundTest, PauseResumeAndStopAllEffects) {
    AudioSystem audio(device, files);
    Sound dig(audio, "data\\sounds\\game\\hero_dig.ogg", 4, false);
    Sound boom(audio, "data\\sounds\\game\\bomb_explode.ogg", 4, false);
    // dig plays twice on two of its channels and boom plays once.
    dig.Play(false, 0, 10, true);
    dig.Play(true, 0, 10, true);
    boom.Play(false, 0, 10, true);
    std::vector<int> played = PlayedChannels();
    device.Finish(played[0]);

    audio.PauseAllEffects();
    auto paused = device.CallsOf(Op::PauseChannel);
    ASSERT_EQ(paused.size(), 2u);  // the finished channel was dropped
    EXPECT_EQ(paused[0].channel, played[1]);
    EXPECT_EQ(paused[1].channel, played[2]);
    EXPECT_TRUE(dig.IsPlaying());  // paused counts

    audio.ResumeAllEffects();
    EXPECT_EQ(device.CallsOf(Op::ResumeChannel).size(), 2u);
    EXPECT_EQ(device.channels[size_t(played[1])], ChannelActivity::Playing);

    audio.StopAllEffects();
    // Every channel of every sample is stopped.
    EXPECT_EQ(device.CallsOf(Op::StopChannel).size(), 8u);
    EXPECT_FALSE(dig.IsPlaying());
    EXPECT_FALSE(boom.IsPlaying());
}

TEST_F(SoundTest, ReplaceStreamKeepsTheOldPathWhenTheNewFileIsMissing) {
    AudioSystem audio(device, files);
    // The music volume set before the Sound exists is kept and applied to later stream plays, as
    // the volume of 30 checked below shows.
    audio.SetMusicVolume(30);
    Sound music(audio, "data\\music\\music1.ogg", 1, true);
    ASSERT_TRUE(music.Loaded());
    music.Play(true, 0, 10, true);
    EXPECT_TRUE(music.IsPlaying());

    // A replacement that cannot be found keeps the old path and leaves the stream stopped.
    music.ReplaceStream("data\\music\\nothing.ogg", true);
    EXPECT_EQ(music.Path(), "data\\music\\music1.ogg");
    EXPECT_FALSE(music.IsPlaying());  // the music stops until the next change

    music.ReplaceStream("data\\music\\music2.ogg", false);
    EXPECT_EQ(music.Path(), "data\\music\\music2.ogg");
    EXPECT_TRUE(music.IsPlaying());
    auto play = device.CallsOf(Op::PlayStream).back();
    EXPECT_FALSE(play.loop);
    EXPECT_TRUE(play.restart);
    EXPECT_EQ(play.volume, 30);

    music.Pause();
    EXPECT_EQ(device.streamStatus, ChannelActivity::Paused);
    EXPECT_TRUE(music.IsPlaying());
    // Play with the last flag false continues the paused stream instead of starting it over.
    music.Play(false, 0, 10, false);
    EXPECT_FALSE(device.CallsOf(Op::PlayStream).back().restart);
}

TEST_F(SoundTest, AMissingMusicFileGivesAnUnloadedStreamThatIgnoresReplacement) {
    AudioSystem audio(device, files);
    // The fixture writes no music3.ogg, so this stream never loads, and later ReplaceStream calls
    // are ignored even for files that exist.
    Sound music(audio, "data\\music\\music3.ogg", 1, true);
    EXPECT_FALSE(music.Loaded());
    music.ReplaceStream("data\\music\\music1.ogg", true);
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_TRUE(device.CallsOf(Op::PlayStream).empty());
}

}  // namespace
}  // namespace gemrake

namespace gemrake {
namespace {

TEST(ArchiveSoundFiles, SoundsAndMusicComeFromTheArchiveBeforeLooseFiles) {
    test::TempDir dir;
    dir.Write("Data/sounds/game/hero_dig.ogg", "loose dig");
    dir.Write("Data/sounds/game/hero_fall.ogg", "loose fall");
    dir.Write("Data/music/music1.ogg", "loose music");
    std::vector<uint8_t> archived = {1, 2, 3, 4, 5, 6, 7};
    std::vector<uint8_t> archivedMusic(30, 9);
    // Builds an archive with two entries named in other case and separator styles than the paths
    // the game asks for. Its bytes are written to Data/data.arf.
    std::vector<uint8_t> bytes = formats::EncodeArf(
        {{"sounds/game/hero_dig.ogg", archived, 0x5A}, {"music\\MUSIC1.ogg", archivedMusic, 7}},
        0x12345678u);
    dir.Write("Data/data.arf", std::string(bytes.begin(), bytes.end()));

    ResourceArchive archive(InstallFolder(dir.Path()), nullptr);
    RecordingAudioDevice device;
    AudioSystem audio(device, ArchiveSoundFiles(archive));
    Sound dig(audio, "data\\sounds\\game\\hero_dig.ogg", 4, false);
    Sound fall(audio, "data\\sounds\\game\\hero_fall.ogg", 4, false);
    Sound music(audio, "data\\music\\music1.ogg", 1, true);
    // hero_dig comes from its 7 archived bytes and hero_fall from its loose file. The music comes
    // from its 30 archived bytes instead of the loose music1.ogg, so lookups ignore case and
    // separator style.
    ASSERT_EQ(device.loadedSamples.size(), 2u);
    EXPECT_EQ(device.loadedSamples[0], "memory:7");
    EXPECT_NE(device.loadedSamples[1].find("hero_fall.ogg"), std::string::npos);
    EXPECT_EQ(device.stream, "memory:30");
}

}  // namespace
}  // namespace gemrake
