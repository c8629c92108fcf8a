#pragma once
// Sound effects and music: the program-wide audio state (`AudioSystem`) and the `Sound`
// objects that play through it. An effect `Sound` is a sample with a few channels of its
// own; a stream `Sound` plays the single music stream.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio_device.h"
#include "platform/file_system.h"
#include "platform/log_file.h"
#include "resources/archive.h"

namespace gemrake {

// Where sound files are read from: the resource archives first, then the loose file.
struct SoundFiles {
    // The file's bytes when an archive holds the game path.
    std::function<std::optional<std::vector<uint8_t>>(std::string_view gamePath)> fromArchives;
    // The loose file of a game path.
    std::function<std::filesystem::path(std::string_view gamePath)> looseFile;
};

// Sound files as the game reads them: the resource archives, then the loose files of
// their install folder. The archive must outlive the audio system.
SoundFiles ArchiveSoundFiles(ResourceArchive& archive);
// Loose files of an install folder only (tools and tests).
SoundFiles LooseSoundFiles(const InstallFolder& install);

// Pan passed to `Play` that leaves a channel's pan as it was.
inline constexpr int kKeepPan = -101;

// The pan `Play` gives a channel: numerator / divisor (integer division), clamped to
// -100..100; 0 keeps the channel's pan (kKeepPan). A divisor of 0 keeps it too.
int PanFromRatio(int numerator, int divisor);

class AudioSystem {
  public:
    AudioSystem(AudioDevice& device, SoundFiles files);

    // Opens the output unless it is open already; every new `Sound` asks, so the game runs
    // silent while no output can be opened.
    bool EnsureStarted();
    bool Started() const { return started_; }

    // 0..100. A value above 100 or below 0 becomes 100. The music volume reaches the
    // playing stream at once; the effects volume applies from the next play.
    void SetMusicVolume(int volume);
    void SetEffectsVolume(int volume);
    int MusicVolume() const { return musicVolume_; }
    int EffectsVolume() const { return effectsVolume_; }
    // The start-up music volume ("DefaultVolume"), kept as the settings give it.
    void SetInitialMusicVolume(int volume) { musicVolume_ = volume; }

    // Pauses every effect channel still playing (the in-game pause panel); resumes the
    // paused ones; stops every effect (level set-up).
    void PauseAllEffects();
    void ResumeAllEffects();
    void StopAllEffects();

    AudioDevice& Device() { return device_; }
    const SoundFiles& Files() const { return files_; }
    // Where a sound that cannot be played is reported, one line each; none by default.
    void SetLog(LogFile* log) { log_ = log; }

  private:
    friend class Sound;

    // Logs why the sound at `gamePath` gives silence: its loose file cannot be read, or
    // what was read is no sound the mixer plays.
    void ReportUnplayable(std::string_view kind, std::string_view gamePath, bool fromArchive);

    struct SampleEntry {
        int handle = 0;
        int firstChannel = -1;
        int channelCount = 0;
    };
    struct ChannelEntry {
        uint64_t startedAt = 0;  // play sequence number, 0 when never played
        int pan = 0;
    };

    // Registers a sample and gives it its channels; returns its index.
    int AddSample(int handle, int maxChannels);
    void PlaySample(int sampleIndex, bool loop, int pan);
    void StopSample(int sampleIndex);
    bool SamplePlaying(int sampleIndex);
    void DropStoppedChannels();
    ChannelEntry& Channel(int channel);

    AudioDevice& device_;
    SoundFiles files_;
    LogFile* log_ = nullptr;
    bool started_ = false;
    int musicVolume_ = 50;
    int effectsVolume_ = 100;
    std::vector<SampleEntry> samples_;
    std::vector<ChannelEntry> channels_;  // by device channel number
    std::vector<int> playingChannels_;
    uint64_t playSequence_ = 0;
};

class Sound {
  public:
    // Creates and loads the sound. Effects: `maxChannels` simultaneous plays (clamped to
    // 1..10), a new play taking over the channel that has played longest. Streams: the
    // music stream is replaced by this file.
    Sound(AudioSystem& audio, std::string path, int maxChannels, bool isStream);
    Sound(Sound&&) = default;
    Sound& operator=(Sound&&) = default;
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Effects: pan as `PanFromRatio` gives it; every play starts from the beginning.
    // Streams: `restart` false continues a paused stream where it stopped.
    void Play(bool loop, int panNumerator, int panDivisor, bool restart);
    void Stop();
    // Streams only.
    void Pause();
    // Streams: playing or paused. Effects: a channel is playing or paused.
    bool IsPlaying() const;
    // Switches the music to another file and starts it (loaded stream sounds only). When
    // the new file cannot be opened the music stops and the sound keeps its old path.
    void ReplaceStream(std::string path, bool loop);

    const std::string& Path() const { return path_; }
    bool Loaded() const { return loaded_; }
    bool IsStream() const { return isStream_; }
    int MaxChannels() const { return maxChannels_; }

  private:
    bool OpenStream(std::string_view path);

    AudioSystem* audio_;
    std::string path_;
    bool loaded_ = false;
    bool isStream_ = false;
    int maxChannels_ = 1;
    int sampleIndex_ = -1;  // effects: the sample's entry in the audio system
};

}  // namespace gemrake
