/*
 * Builds the music playlist from three fixed world tracks plus the install's other .ogg files, and
 * drives one stream Sound through it each frame. MusicPlaylistStep creates the stream on its first
 * call. Later calls swap the file with ReplaceStream: the world's track when a level starts, a
 * different random track when a level's track ends, and a new looping track when the menus are
 * rebuilt. lastTrack_ holds the index last chosen, so DrawOtherTrack can avoid repeating it.
 */
#include "audio/music_player.h"

#include <array>
#include <string_view>

namespace gemrake {

std::vector<std::string> BuildPlaylist(const InstallFolder& install) {
    std::vector<std::string> playlist = {
        "data\\music\\music1.ogg",
        "data\\music\\music2.ogg",
        "data\\music\\music3.ogg",
    };
    constexpr std::array<std::string_view, 6> kWorldTracks = {
        "music1.ogg", "music2.ogg", "music3.ogg", "Music1.ogg", "Music2.ogg", "Music3.ogg",
    };
    for (const std::string& name : install.ListFiles("Data\\Music", "*.ogg")) {
        bool worldTrack = false;
        for (std::string_view t : kWorldTracks) {
            // The comparison is exact, so only the listed spellings are skipped as duplicates of
            // the three fixed entries.
            worldTrack = worldTrack || name == t;
        }
        if (!worldTrack) {
            playlist.push_back("data\\music\\" + name);
        }
    }
    return playlist;
}

MusicPlayer::MusicPlayer(AudioSystem& audio, std::vector<std::string> playlist)
    : audio_(audio), playlist_(std::move(playlist)) {}

int MusicPlayer::WorldTrack(int currentWorld) const {
    // A world index the playlist has no track for (a foreign level pack) plays the first.
    return currentWorld >= 0 && size_t(currentWorld) < playlist_.size() ? currentWorld : 0;
}

int MusicPlayer::DrawOtherTrack(Random& random) const {
    int count = int(playlist_.size());
    int track = 0;
    // With one track the loop ends after one draw. With more, it redraws until the index differs
    // from lastTrack_; for example, 3 tracks with lastTrack_ 1 gives 0 or 2.
    do {
        track = random.Next() % count;
    } while (count > 1 && track == lastTrack_);
    return track;
}

void MusicPlayer::MusicPlaylistStep(bool first, AppState appState, int currentWorld,
                                    Random& random) {
    if (playlist_.empty()) {
        return;
    }
    if (!player_) {
        if (appState == AppState::Menu) {
            lastTrack_ = random.Next() % int(playlist_.size());
            player_.emplace(audio_, playlist_[size_t(lastTrack_)], 1, true);
            player_->Play(true, 0, 10, true);
        } else {
            int track = WorldTrack(currentWorld);
            player_.emplace(audio_, playlist_[size_t(track)], 1, true);
            player_->Play(false, 0, 10, true);
            lastTrack_ = track;
        }
        return;
    }
    if (appState == AppState::InGame) {
        if (first) {
            lastTrack_ = WorldTrack(currentWorld);
            player_->ReplaceStream(playlist_[size_t(lastTrack_)], false);
        } else if (!player_->IsPlaying()) {
            lastTrack_ = DrawOtherTrack(random);
            player_->ReplaceStream(playlist_[size_t(lastTrack_)], false);
        }
        return;
    }
    // In the menus a rebuild only changes track when there is another one to change to; with a
    // single track the looping stream just continues.
    if (first && playlist_.size() >= 2) {
        lastTrack_ = DrawOtherTrack(random);
        player_->ReplaceStream(playlist_[size_t(lastTrack_)], true);
    }
}

void MusicPlayer::Pause() {
    if (player_) {
        player_->Pause();
    }
}

void MusicPlayer::Resume(bool loop) {
    if (player_) {
        player_->Play(loop, 0, 10, false);
    }
}

void MusicPlayer::Stop() {
    if (player_) {
        player_->Stop();
    }
}

}  // namespace gemrake
