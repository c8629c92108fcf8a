#pragma once
// The sound output: decoded effect samples played on numbered channels, and one
// streamed music track. The game's rules (how many channels a sound may use, which
// channel a new play takes over, the two volumes) sit above this interface in
// src/audio/; the device only does what it is told.
//
// Every call happens on the main thread; the real device mixes on a thread of its own.
// Volumes are 0..100, pans -100 (left) .. 100 (right); values outside are clamped.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

namespace gemrake {

enum class ChannelActivity : int { Stopped = 0, Playing = 1, Paused = 3 };

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    // Opens the output. False when no output can be opened (the game then runs silent);
    // it may be asked again later. True at once when already open.
    virtual bool Open() = 0;
    virtual bool IsOpen() const = 0;

    // Decodes a whole sound file (OGG Vorbis, WAV) into a sample: a handle > 0, or 0 when
    // it cannot be read or decoded.
    virtual int LoadSample(std::span<const uint8_t> data) = 0;
    virtual int LoadSampleFile(const std::filesystem::path& file) = 0;

    // Adds `count` channels and returns the number of the first; -1 when not open.
    virtual int AddChannels(int count) = 0;
    // Starts a sample from its beginning on a channel, cutting off what the channel played.
    virtual void PlayChannel(int channel, int sample, bool loop, int volume, int pan) = 0;
    // Continues a paused channel where it stopped.
    virtual void ResumeChannel(int channel) = 0;
    virtual void PauseChannel(int channel) = 0;
    virtual void StopChannel(int channel) = 0;
    virtual ChannelActivity ChannelStatus(int channel) = 0;

    // The music stream. Opening replaces the current stream. From memory, the device
    // keeps the bytes for as long as the stream plays from them.
    virtual bool OpenStream(std::vector<uint8_t> data) = 0;
    virtual bool OpenStreamFile(const std::filesystem::path& file) = 0;
    virtual void CloseStream() = 0;
    // Plays the stream: from the start when `restart` is set (or it never played),
    // otherwise from where it was paused or stopped. A track that played to its end stays
    // ended unless restarted.
    virtual void PlayStream(bool loop, bool restart, int volume) = 0;
    virtual void SetStreamVolume(int volume) = 0;
    virtual void PauseStream() = 0;
    virtual void StopStream() = 0;
    virtual ChannelActivity StreamStatus() = 0;
};

// SDL2_mixer output on the default audio device at 44100 Hz. With no audio device (or
// SDL_AUDIODRIVER=dummy) it still works as far as SDL allows, or refuses to open.
std::unique_ptr<AudioDevice> MakeMixerAudioDevice();

}  // namespace gemrake
