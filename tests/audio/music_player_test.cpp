/*
 * Checks how the music playlist is built from an install folder and how MusicPlayer picks, loops
 * and changes tracks on a recording audio device. BuildPlaylist is run on a temporary folder. The
 * MusicPlayer tests build an AudioSystem over the folder's loose files and give the player a fixed
 * list of paths. They then drive MusicPlaylistStep with a rebuild flag, an AppState, a world index
 * and a Random. Results are read back from the device's open stream, its loop flag and the calls
 * it recorded. Comparing Random states before and after a step shows whether the step drew a
 * number.
 */
#include "audio/music_player.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/recording_audio_device.h"
#include "support/test_support.h"

namespace gemrake {
namespace {

using Op = RecordingAudioDevice::Op;

// The install has a Data folder but no Music folder, yet the playlist still holds the three world
// tracks, written in lowercase with backslashes.
TEST(BuildPlaylist, AMissingMusicFolderGivesTheThreeWorldTracks) {
    test::TempDir dir;
    dir.Write("Data/sounds/readme.txt", "");
    std::vector<std::string> expected = {"data\\music\\music1.ogg", "data\\music\\music2.ogg",
                                         "data\\music\\music3.ogg"};
    EXPECT_EQ(BuildPlaylist(InstallFolder(dir.Path())), expected);
}

// Seven files are written and six paths come back. The .txt and .bak files never appear, and
// Loud.OGG is kept, so the extension test ignores case.
TEST(BuildPlaylist, ExtraTracksFollowTheWorldTracks) {
    test::TempDir dir;
    for (const char* name : {"music1.ogg", "Music2.ogg", "MUSIC3.ogg", "calm.ogg", "Loud.OGG",
                             "notes.txt", "music1.ogg.bak"}) {
        dir.Write(std::string("Data/Music/") + name, "x");
    }
    std::vector<std::string> list = BuildPlaylist(InstallFolder(dir.Path()));
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[0], "data\\music\\music1.ogg");
    EXPECT_EQ(list[2], "data\\music\\music3.ogg");
    // Only the exact world-track spellings are left out; the rest keep directory order.
    std::vector<std::string> extra(list.begin() + 3, list.end());
    // The entries after the world tracks come in directory order, which the filesystem decides, so
    // they are sorted before comparing. Byte order puts uppercase first, giving Loud, MUSIC3,
    // calm.
    std::sort(extra.begin(), extra.end());
    EXPECT_EQ(extra, (std::vector<std::string>{"data\\music\\Loud.OGG", "data\\music\\MUSIC3.ogg",
                                               "data\\music\\calm.ogg"}));
}

// Writes all five tracks that Tracks() can return, so every path the player picks opens a real
// stream.
class MusicPlayerTest : public ::testing::Test {
  protected:
    // install is built from dir.Path(), which works because dir is declared before install and so
    // is constructed first.
    MusicPlayerTest() : install(dir.Path()) {
        for (const char* name : {"music1.ogg", "music2.ogg", "music3.ogg", "a.ogg", "b.ogg"}) {
            dir.Write(std::string("Data/Music/") + name, "x");
        }
    }

    // The playlist index of the open stream.
    int Current(const MusicPlayer& music) const {
        // Strips the 11-character "data\\music\\" prefix and matches the rest against the end of
        // the device's stream name, because the device records the path it was given to open.
        // Returns -1 when no playlist entry matches.
        for (size_t i = 0; i < music.Playlist().size(); ++i) {
            std::string name = music.Playlist()[i].substr(std::string("data\\music\\").size());
            if (device.stream.size() >= name.size() &&
                device.stream.compare(device.stream.size() - name.size(), name.size(), name) == 0) {
                return int(i);
            }
        }
        return -1;
    }

    std::vector<std::string> Tracks(int count) const {
        // Returns the first count paths. resize truncates the list, so count must stay within
        // 0..5.
        std::vector<std::string> all = {"data\\music\\music1.ogg", "data\\music\\music2.ogg",
                                        "data\\music\\music3.ogg", "data\\music\\a.ogg",
                                        "data\\music\\b.ogg"};
        all.resize(size_t(count));
        return all;
    }

    test::TempDir dir;
    InstallFolder install;
    RecordingAudioDevice device;
};

TEST_F(MusicPlayerTest, MenusLoopARandomTrackAndChangeItOnlyWhenRebuilt) {
    AudioSystem audio(device, LooseSoundFiles(install));
    MusicPlayer music(audio, Tracks(5));
    Random random(7);
    Random expected(7);
    // The first step with the rebuild flag set in the menus draws once. With seed 7, the track is
    // expected.Next() % 5, and menu music loops.
    music.MusicPlaylistStep(true, AppState::Menu, 0, random);
    ASSERT_TRUE(music.Exists());
    EXPECT_EQ(music.LastTrack(), expected.Next() % 5);
    EXPECT_EQ(Current(music), music.LastTrack());
    EXPECT_TRUE(device.streamLoop);

    size_t plays = device.CallsOf(Op::PlayStream).size();
    // Ten steps without the rebuild flag neither restart the stream nor advance the generator,
    // which is checked by comparing states with a twin generator that drew exactly once.
    for (int i = 0; i < 10; ++i) {
        music.MusicPlaylistStep(false, AppState::Menu, 0, random);
    }
    EXPECT_EQ(device.CallsOf(Op::PlayStream).size(), plays);
    EXPECT_EQ(random.State(), expected.State());  // nothing drawn

    int before = music.LastTrack();
    // A second rebuild must land on a different track than before, so the draw avoids repeating
    // the last track.
    music.MusicPlaylistStep(true, AppState::Menu, 0, random);
    EXPECT_NE(music.LastTrack(), before);
    EXPECT_TRUE(device.streamLoop);
}

TEST_F(MusicPlayerTest, EachLevelStartsWithItsWorldTrackThenDrawsWithoutRepeats) {
    AudioSystem audio(device, LooseSoundFiles(install));
    MusicPlayer music(audio, Tracks(5));
    Random random(3);
    // A level run directly creates the player in play with the world's track.
    music.MusicPlaylistStep(true, AppState::InGame, 2, random);
    EXPECT_EQ(Current(music), 2);
    EXPECT_FALSE(device.streamLoop);

    music.MusicPlaylistStep(true, AppState::InGame, 1, random);  // the next level
    EXPECT_EQ(Current(music), 1);
    EXPECT_EQ(music.LastTrack(), 1);

    uint32_t state = random.State();
    // While the stream is still playing, a step draws nothing and keeps the track.
    music.MusicPlaylistStep(false, AppState::InGame, 1, random);  // still playing
    EXPECT_EQ(random.State(), state);
    EXPECT_EQ(Current(music), 1);

    int last = 1;
    // Each time the stream finishes, the next step picks a new track, and it is never the same as
    // the one just played.
    for (int track = 0; track < 40; ++track) {
        device.FinishStream();
        music.MusicPlaylistStep(false, AppState::InGame, 1, random);
        EXPECT_NE(Current(music), last);
        EXPECT_FALSE(device.streamLoop);
        last = Current(music);
    }
}

TEST_F(MusicPlayerTest, ASingleTrackNeverChangesInTheMenusAndRepeatsInPlay) {
    AudioSystem audio(device, LooseSoundFiles(install));
    MusicPlayer music(audio, Tracks(1));
    Random random(11);
    // With one track, the second menu rebuild does not reopen the stream, so OpenStream is counted
    // once.
    music.MusicPlaylistStep(true, AppState::Menu, 0, random);
    music.MusicPlaylistStep(true, AppState::Menu, 0, random);
    EXPECT_EQ(device.CallsOf(Op::OpenStream).size(), 1u);
    EXPECT_EQ(music.LastTrack(), 0);

    device.FinishStream();
    // In play a finished stream is reopened even though the only choice is the same track, so the
    // count rises to 2 and the stream plays again.
    music.MusicPlaylistStep(false, AppState::InGame, 0, random);
    EXPECT_EQ(device.CallsOf(Op::OpenStream).size(), 2u);
    EXPECT_EQ(Current(music), 0);
    EXPECT_EQ(device.streamStatus, ChannelActivity::Playing);
}

TEST_F(MusicPlayerTest, ComicsChangeTheTrackOnlyOnTheFirstStep) {
    AudioSystem audio(device, LooseSoundFiles(install));
    MusicPlayer music(audio, Tracks(3));
    Random random(5);
    music.MusicPlaylistStep(true, AppState::InGame, 0, random);
    device.FinishStream();
    // In Comics, a step without the rebuild flag leaves a finished stream closed. The step with
    // the flag opens a new, looping track other than track 0.
    music.MusicPlaylistStep(false, AppState::Comics, 0, random);
    EXPECT_EQ(device.CallsOf(Op::OpenStream).size(), 1u);
    music.MusicPlaylistStep(true, AppState::Comics, 0, random);
    EXPECT_EQ(device.CallsOf(Op::OpenStream).size(), 2u);
    EXPECT_NE(music.LastTrack(), 0);
    EXPECT_TRUE(device.streamLoop);
}

TEST_F(MusicPlayerTest, PauseAndResumeWithoutRestart) {
    AudioSystem audio(device, LooseSoundFiles(install));
    MusicPlayer music(audio, Tracks(3));
    // Pause and Resume before any MusicPlaylistStep find no player, so the device records no calls
    // at all.
    music.Pause();  // no player yet: nothing happens
    music.Resume(true);
    EXPECT_TRUE(device.calls.empty());
    Random random(1);
    music.MusicPlaylistStep(true, AppState::Menu, 0, random);
    music.Pause();
    EXPECT_EQ(device.streamStatus, ChannelActivity::Paused);
    // Resume continues the paused stream, with restart false, and keeps menu looping.
    music.Resume(true);
    auto play = device.CallsOf(Op::PlayStream).back();
    EXPECT_FALSE(play.restart);
    EXPECT_TRUE(play.loop);
    music.Stop();
    EXPECT_EQ(device.streamStatus, ChannelActivity::Stopped);
}

TEST_F(MusicPlayerTest, AnEmptyPlaylistDoesNothing) {
    AudioSystem audio(device, LooseSoundFiles(install));
    MusicPlayer music(audio, {});
    Random random(1);
    music.MusicPlaylistStep(true, AppState::Menu, 0, random);
    EXPECT_FALSE(music.Exists());
    // With an empty playlist no player is made and the generator keeps its seed state of 1, so
    // nothing was drawn.
    EXPECT_EQ(random.State(), 1u);
}

TEST_F(MusicPlayerTest, AWorldWithoutATrackPlaysTheFirst) {
    AudioSystem audio(device, LooseSoundFiles(install));
    MusicPlayer music(audio, Tracks(3));
    Random random(1);
    // World 7 lies past the three tracks and world -1 is negative, and both fall back to track 0.
    music.MusicPlaylistStep(true, AppState::InGame, 7, random);
    EXPECT_EQ(Current(music), 0);
    music.MusicPlaylistStep(true, AppState::InGame, -1, random);
    EXPECT_EQ(music.LastTrack(), 0);
}

}  // namespace
}  // namespace gemrake
