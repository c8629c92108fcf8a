/*
 * Loading samples, adding channels and opening the stream all fail until Open has set `open`,
 * which it copies from `openSucceeds`. Channel calls are appended to `calls` and change
 * `channels`. The stream keeps its own state in `stream`, `streamStatus`, `streamLoop` and
 * `streamVolume`.
 */
#pragma once
// A sound output without sound: it records every call, so logic tests can check which
// channel a play used, with which volume and pan, and what was stopped. Channels play
// until stopped or until a test ends them with `Finish`.

#include <map>
#include <string>
#include <vector>

#include "platform/audio_device.h"

namespace gemrake {

class RecordingAudioDevice final : public AudioDevice {
  public:
    enum class Op {
        PlayChannel,
        ResumeChannel,
        PauseChannel,
        StopChannel,
        OpenStream,
        CloseStream,
        PlayStream,
        StreamVolume,
        PauseStream,
        StopStream
    };
    // Fields that an operation does not use keep their defaults, so a stream call has channel -1.
    struct Call {
        Op op;
        int channel = -1;
        int sample = 0;
        bool loop = false;
        int volume = 0;
        int pan = 0;
        bool restart = false;
        std::string stream;  // OpenStream: "memory:<size>" or the file's path
    };

    // Every attempt is counted. The result is whatever `openSucceeds` holds at that moment, so a
    // test can make the first open fail and let a later one succeed.
    bool Open() override {
        ++openAttempts;
        open = openSucceeds;
        return open;
    }
    bool IsOpen() const override { return open; }

    // Empty data fails to decode, as a damaged file would.
    int LoadSample(std::span<const uint8_t> data) override {
        if (!open || data.empty()) {
            return 0;
        }
        loadedSamples.push_back("memory:" + std::to_string(data.size()));
        // Handles start at 1: the first load returns 1 and the second returns 2, which leaves 0
        // for failure.
        return int(loadedSamples.size());
    }
    int LoadSampleFile(const std::filesystem::path& file) override {
        // Only the file's existence is checked; its contents are never read.
        if (!open || !std::filesystem::exists(file)) {
            return 0;
        }
        loadedSamples.push_back(file.string());
        return int(loadedSamples.size());
    }

    int AddChannels(int count) override {
        if (!open || count <= 0) {
            return -1;
        }
        // New channels are numbered after the existing ones: AddChannels(4) then AddChannels(2)
        // return 0 and 4.
        int first = int(channels.size());
        channels.resize(channels.size() + size_t(count), ChannelActivity::Stopped);
        return first;
    }
    void PlayChannel(int channel, int sample, bool loop, int volume, int pan) override {
        // The brace list follows Call's field order, so reordering those fields would shift these
        // values.
        calls.push_back({Op::PlayChannel, channel, sample, loop, volume, pan});
        // The call is recorded even for a channel that was never added; only the state change is
        // skipped.
        Set(channel, ChannelActivity::Playing);
    }
    void ResumeChannel(int channel) override {
        calls.push_back({Op::ResumeChannel, channel});
        // A stopped channel stays stopped; only a paused one resumes.
        if (Status(channel) == ChannelActivity::Paused) {
            Set(channel, ChannelActivity::Playing);
        }
    }
    void PauseChannel(int channel) override {
        calls.push_back({Op::PauseChannel, channel});
        if (Status(channel) == ChannelActivity::Playing) {
            Set(channel, ChannelActivity::Paused);
        }
    }
    void StopChannel(int channel) override {
        calls.push_back({Op::StopChannel, channel});
        Set(channel, ChannelActivity::Stopped);
    }
    ChannelActivity ChannelStatus(int channel) override { return Status(channel); }

    // A channel's sound came to its end.
    void Finish(int channel) { Set(channel, ChannelActivity::Stopped); }

    bool OpenStream(std::vector<uint8_t> data) override {
        // Any open stream is closed first, so a CloseStream entry comes before this open even when
        // the open then fails.
        CloseStream();
        if (!open || data.empty()) {
            return false;
        }
        Call c{Op::OpenStream};
        c.stream = "memory:" + std::to_string(data.size());
        calls.push_back(c);
        stream = c.stream;
        return true;
    }
    bool OpenStreamFile(const std::filesystem::path& file) override {
        CloseStream();
        if (!open || !std::filesystem::exists(file)) {
            return false;
        }
        Call c{Op::OpenStream};
        c.stream = file.string();
        calls.push_back(c);
        stream = c.stream;
        return true;
    }
    void CloseStream() override {
        // CloseStream is recorded only when a stream was open, but the status is reset either way.
        if (!stream.empty()) {
            calls.push_back({Op::CloseStream});
        }
        stream.clear();
        streamStatus = ChannelActivity::Stopped;
    }
    void PlayStream(bool loop, bool restart, int volume) override {
        // Without an open stream nothing is recorded. `restart` is kept only in the recorded call.
        if (stream.empty()) {
            return;
        }
        Call c{Op::PlayStream};
        c.loop = loop;
        c.restart = restart;
        c.volume = volume;
        calls.push_back(c);
        streamLoop = loop;
        streamVolume = volume;
        streamStatus = ChannelActivity::Playing;
    }
    void SetStreamVolume(int volume) override {
        if (stream.empty()) {
            return;
        }
        Call c{Op::StreamVolume};
        c.volume = volume;
        calls.push_back(c);
        streamVolume = volume;
    }
    void PauseStream() override {
        // Pause and stop are recorded even when no stream is open.
        calls.push_back({Op::PauseStream});
        if (streamStatus == ChannelActivity::Playing) {
            streamStatus = ChannelActivity::Paused;
        }
    }
    void StopStream() override {
        calls.push_back({Op::StopStream});
        streamStatus = ChannelActivity::Stopped;
    }
    ChannelActivity StreamStatus() override {
        return stream.empty() ? ChannelActivity::Stopped : streamStatus;
    }

    // The music track came to its end.
    void FinishStream() { streamStatus = ChannelActivity::Stopped; }

    // Recorded calls of one kind.
    std::vector<Call> CallsOf(Op op) const {
        std::vector<Call> out;
        for (const Call& c : calls) {
            if (c.op == op) {
                out.push_back(c);
            }
        }
        return out;
    }

    bool openSucceeds = true;
    bool open = false;
    int openAttempts = 0;
    std::vector<std::string> loadedSamples;  // index + 1 is the handle
    std::vector<ChannelActivity> channels;
    std::vector<Call> calls;
    std::string stream;  // the open stream, empty when none
    ChannelActivity streamStatus = ChannelActivity::Stopped;
    bool streamLoop = false;
    int streamVolume = 0;

  private:
    // Negative channels and channels never added read as stopped, and Set ignores them.
    ChannelActivity Status(int channel) const {
        return channel >= 0 && size_t(channel) < channels.size() ? channels[size_t(channel)]
                                                                 : ChannelActivity::Stopped;
    }
    void Set(int channel, ChannelActivity a) {
        if (channel >= 0 && size_t(channel) < channels.size()) {
            channels[size_t(channel)] = a;
        }
    }
};

}  // namespace gemrake
