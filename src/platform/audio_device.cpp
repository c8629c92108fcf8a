#include "platform/audio_device.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <system_error>

#include "platform/file_system.h"

namespace gemrake {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkFrames = 1024;

int MixerVolume(int volume) {
    return std::clamp(volume, 0, 100) * MIX_MAX_VOLUME / 100;
}

struct ChunkDeleter {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

Mix_Chunk* DecodeChunk(std::span<const uint8_t> data) {
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), int(data.size()));
    return rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
}

// An Ogg stream whose first page starts with a Vorbis identification header that names
// at least one channel and a sample rate. Only the start of the file is looked at.
bool LooksLikeOggVorbis(std::span<const uint8_t> data) {
    constexpr size_t kPageHeader = 27;
    if (data.size() < kPageHeader || std::memcmp(data.data(), "OggS", 4) != 0 || data[4] != 0) {
        return false;
    }
    size_t packet = kPageHeader + data[26];  // after the segment table
    constexpr size_t kIdentHeader = 30;
    if (data.size() < packet + kIdentHeader || std::memcmp(&data[packet], "\x01vorbis", 7) != 0) {
        return false;
    }
    auto le32 = [&](size_t at) {
        return uint32_t(data[at]) | uint32_t(data[at + 1]) << 8 | uint32_t(data[at + 2]) << 16 |
               uint32_t(data[at + 3]) << 24;
    };
    return le32(packet + 7) == 0 && data[packet + 11] > 0 && le32(packet + 12) > 0;
}

class MixerAudioDevice final : public AudioDevice {
  public:
    ~MixerAudioDevice() override { Close(); }

    bool Open() override {
        if (open_) {
            return true;
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return false;
        }
        Mix_Init(MIX_INIT_OGG);
        if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkFrames) != 0) {
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Mix_AllocateChannels(0);
        channels_ = 0;
        open_ = true;
        return true;
    }

    bool IsOpen() const override { return open_; }

    // Ogg Vorbis sounds are kept as they are and decoded when first played: decoding
    // every effect at start-up took most of the start, and most effects are never heard
    // in a short session. Their headers are checked now, so data that is no Vorbis sound
    // is refused at once; a sound damaged past its headers plays silence. Other formats
    // are decoded at once.
    int LoadSample(std::span<const uint8_t> data) override {
        return LoadSample(std::vector<uint8_t>(data.begin(), data.end()));
    }

    int LoadSampleFile(const std::filesystem::path& file) override {
        if (!open_) {
            return 0;
        }
        std::optional<std::vector<uint8_t>> data = ReadBinaryFile(file);
        return data ? LoadSample(std::move(*data)) : 0;
    }

    int AddChannels(int count) override {
        if (!open_ || count <= 0) {
            return -1;
        }
        int first = channels_;
        channels_ += count;
        Mix_AllocateChannels(channels_);
        return first;
    }

    void PlayChannel(int channel, int sample, bool loop, int volume, int pan) override {
        if (!ValidChannel(channel)) {
            return;
        }
        Mix_Chunk* chunk = Chunk(sample);
        if (!chunk) {
            return;
        }
        Mix_HaltChannel(channel);
        Mix_Volume(channel, MixerVolume(volume));
        int p = std::clamp(pan, -100, 100);
        Uint8 left = Uint8(p <= 0 ? 255 : 255 * (100 - p) / 100);
        Uint8 right = Uint8(p >= 0 ? 255 : 255 * (100 + p) / 100);
        Mix_SetPanning(channel, left, right);
        Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
    }

    void ResumeChannel(int channel) override {
        if (ValidChannel(channel)) {
            Mix_Resume(channel);
        }
    }
    void PauseChannel(int channel) override {
        if (ValidChannel(channel)) {
            Mix_Pause(channel);
        }
    }
    void StopChannel(int channel) override {
        if (ValidChannel(channel)) {
            Mix_HaltChannel(channel);
        }
    }

    ChannelActivity ChannelStatus(int channel) override {
        if (!ValidChannel(channel) || !Mix_Playing(channel)) {
            return ChannelActivity::Stopped;
        }
        return Mix_Paused(channel) ? ChannelActivity::Paused : ChannelActivity::Playing;
    }

    bool OpenStream(std::vector<uint8_t> data) override {
        CloseStream();
        if (!open_ || data.empty()) {
            return false;
        }
        streamData_ = std::move(data);
        SDL_RWops* rw = SDL_RWFromConstMem(streamData_.data(), int(streamData_.size()));
        music_ = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (!music_) {
            streamData_.clear();
            streamData_.shrink_to_fit();
            return false;
        }
        return true;
    }

    bool OpenStreamFile(const std::filesystem::path& file) override {
        CloseStream();
        if (!open_) {
            return false;
        }
        // Only a regular file is streamed: a pipe under a track's name would hang the
        // game at its first read.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) {
            return false;
        }
        // Recognised by content, as from memory, whatever the file's extension says.
        SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
        music_ = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        return music_ != nullptr;
    }

    void CloseStream() override {
        if (music_) {
            Mix_HaltMusic();
            Mix_FreeMusic(music_);
            music_ = nullptr;
        }
        streamData_.clear();
        streamData_.shrink_to_fit();
        started_ = false;
        stopped_ = false;
    }

    void PlayStream(bool loop, bool restart, int volume) override {
        if (!music_) {
            return;
        }
        Mix_VolumeMusic(MixerVolume(volume));
        if (restart || !started_) {
            Start(loop, 0.0);
            return;
        }
        bool held = stopped_ || Mix_PausedMusic();
        if (!held) {
            // Playing already, or played to its end.
            if (Mix_PlayingMusic() && loop != loop_) {
                Start(loop, Mix_GetMusicPosition(music_));
            }
            return;
        }
        stopped_ = false;
        if (loop != loop_) {
            // The mixer fixes the loop count when a track starts: start it again at the
            // same place with the new count.
            Start(loop, Mix_GetMusicPosition(music_));
        } else {
            Mix_ResumeMusic();
        }
    }

    void SetStreamVolume(int volume) override {
        if (music_) {
            Mix_VolumeMusic(MixerVolume(volume));
        }
    }

    void PauseStream() override {
        if (music_ && started_) {
            Mix_PauseMusic();
        }
    }

    void StopStream() override {
        // Stopped keeps the place, so that a later play without restart continues there.
        if (music_ && started_) {
            Mix_PauseMusic();
            stopped_ = true;
        }
    }

    ChannelActivity StreamStatus() override {
        if (!music_ || !started_ || stopped_ || !Mix_PlayingMusic()) {
            return ChannelActivity::Stopped;
        }
        return Mix_PausedMusic() ? ChannelActivity::Paused : ChannelActivity::Playing;
    }

  private:
    void Start(bool loop, double position) {
        Mix_PlayMusic(music_, loop ? -1 : 1);
        if (position > 0.0) {
            Mix_SetMusicPosition(position);
        }
        loop_ = loop;
        started_ = true;
        stopped_ = false;
    }

    // A sample: decoded, or still encoded until its first play.
    struct Sample {
        ChunkPtr chunk;
        std::vector<uint8_t> encoded;
    };

    int LoadSample(std::vector<uint8_t> data) {
        if (!open_ || data.empty()) {
            return 0;
        }
        Sample sample;
        if (LooksLikeOggVorbis(data)) {
            sample.encoded = std::move(data);
        } else {
            sample.chunk.reset(DecodeChunk(data));
            if (!sample.chunk) {
                return 0;
            }
        }
        samples_.push_back(std::move(sample));
        return int(samples_.size());
    }

    // The sample's sound, decoded now if it was not yet; null when it does not decode.
    Mix_Chunk* Chunk(int sample) {
        if (sample <= 0 || size_t(sample) > samples_.size()) {
            return nullptr;
        }
        Sample& s = samples_[size_t(sample - 1)];
        if (!s.chunk && !s.encoded.empty()) {
            s.chunk.reset(DecodeChunk(s.encoded));
            s.encoded.clear();
            s.encoded.shrink_to_fit();
        }
        return s.chunk.get();
    }

    bool ValidChannel(int channel) const { return open_ && channel >= 0 && channel < channels_; }

    void Close() {
        if (!open_) {
            return;
        }
        CloseStream();
        Mix_HaltChannel(-1);
        samples_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        open_ = false;
    }

    bool open_ = false;
    int channels_ = 0;
    std::vector<Sample> samples_;
    Mix_Music* music_ = nullptr;
    std::vector<uint8_t> streamData_;
    bool started_ = false;
    bool stopped_ = false;
    bool loop_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> MakeMixerAudioDevice() {
    return std::make_unique<MixerAudioDevice>();
}

}  // namespace gemrake
