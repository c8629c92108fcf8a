#pragma once
// The music: the playlist, and the one music stream that plays it. Each world starts
// with its own track; later tracks in a level are drawn at random without playing the
// same one twice in a row; the menus loop one random track.

#include <optional>
#include <string>
#include <vector>

#include "audio/sound.h"
#include "platform/file_system.h"
#include "platform/game_context.h"
#include "platform/random.h"

namespace gemrake {

// "data\music\music1.ogg" .. "music3.ogg" (the music of worlds 1 to 3), then every other
// "*.ogg" file of "Data\Music" in directory order as "data\music\" + its name. Files
// named exactly like the three world tracks (all lower case, or with a capital M) are
// not added twice. A missing folder adds nothing.
std::vector<std::string> BuildPlaylist(const InstallFolder& install);

class MusicPlayer {
  public:
    MusicPlayer(AudioSystem& audio, std::vector<std::string> playlist);

    // Run every frame in the menus and in play; `first` is set on the first call after a
    // level start or after the menus were built. Draws from `random` as the track
    // choices need.
    void MusicPlaylistStep(bool first, AppState appState, int currentWorld, Random& random);

    // The music stream sound exists once the first step created it.
    bool Exists() const { return player_.has_value(); }
    Sound* Player() { return player_ ? &*player_ : nullptr; }

    // The window lost or regained the foreground: pause, and continue without restarting
    // (looping in the menus, once through in play).
    void Pause();
    void Resume(bool loop);
    void Stop();

    const std::vector<std::string>& Playlist() const { return playlist_; }
    int LastTrack() const { return lastTrack_; }

  private:
    int WorldTrack(int currentWorld) const;
    int DrawOtherTrack(Random& random) const;

    AudioSystem& audio_;
    std::vector<std::string> playlist_;
    std::optional<Sound> player_;
    int lastTrack_ = 0;
};

}  // namespace gemrake
