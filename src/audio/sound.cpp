/*
 * Keeps the program-wide audio state and implements Sound on top of it. A Sound's constructor
 * first asks AudioSystem::EnsureStarted. Effects are then loaded as samples, from archive bytes or
 * else the loose file, and registered with AddSample, which gives each sample its own run of
 * device channels and returns the index the Sound keeps. Playing an effect picks one of those
 * channels, records its pan and start order in channels_, and lists it in playingChannels_ so the
 * pause and resume calls can reach it. Stream sounds skip the sample table and drive the device's
 * one stream directly.
 */
#include "audio/sound.h"

#include <algorithm>

namespace gemrake {

SoundFiles ArchiveSoundFiles(ResourceArchive& archive) {
    SoundFiles files;
    files.fromArchives = [&archive](std::string_view gamePath) {
        return archive.ReadFromArchives(gamePath);
    };
    files.looseFile = [&archive](std::string_view gamePath) {
        return archive.Install().Resolve(gamePath);
    };
    return files;
}

SoundFiles LooseSoundFiles(const InstallFolder& install) {
    SoundFiles files;
    files.fromArchives = [](std::string_view) -> std::optional<std::vector<uint8_t>> {
        return std::nullopt;
    };
    // The install folder is captured by value, so the returned functions do not depend on the
    // caller's object.
    files.looseFile = [install](std::string_view gamePath) { return install.Resolve(gamePath); };
    return files;
}

int PanFromRatio(int numerator, int divisor) {
    if (divisor == 0) {
        return kKeepPan;
    }
    // Widened so that the one overflowing quotient (the most negative value by -1) is
    // simply clamped.
    long long pan = std::clamp<long long>((long long)numerator / divisor, -100, 100);
    // Examples: 250/10 gives 25, and -1500/10 clamps to -100. 5/10 gives 0, which becomes
    // kKeepPan, so the channel keeps its earlier pan.
    return pan == 0 ? kKeepPan : int(pan);
}

AudioSystem::AudioSystem(AudioDevice& device, SoundFiles files)
    : device_(device), files_(std::move(files)) {}

void AudioSystem::ReportUnplayable(std::string_view kind, std::string_view gamePath,
                                   bool fromArchive) {
    if (!log_) {
        return;
    }
    std::string why = "it is no sound the mixer can play";
    if (!fromArchive) {
        // Only the loose-file case is read again, passing `why` so that a failed read can replace
        // the default reason.
        ReadBinaryFile(files_.looseFile(gamePath), &why);
    }
    log_->Write("%.*s %.*s%s cannot be played, it stays silent: %s\n", int(kind.size()),
                kind.data(), int(gamePath.size()), gamePath.data(),
                fromArchive ? " (from the archive)" : "", why.c_str());
}

bool AudioSystem::EnsureStarted() {
    if (!started_) {
        // A failed open leaves started_ false, so the next call tries again.
        started_ = device_.Open();
    }
    return started_;
}

void AudioSystem::SetMusicVolume(int volume) {
    // Out-of-range input is not clamped: -5 and 101 both become 100.
    musicVolume_ = (volume < 0 || volume > 100) ? 100 : volume;
    device_.SetStreamVolume(musicVolume_);
}

void AudioSystem::SetEffectsVolume(int volume) {
    effectsVolume_ = (volume < 0 || volume > 100) ? 100 : volume;
}

int AudioSystem::AddSample(int handle, int maxChannels) {
    SampleEntry entry;
    entry.handle = handle;
    if (handle != 0) {
        entry.firstChannel = device_.AddChannels(maxChannels);
        // A negative first channel means the device gave none. The sample still gets an index but
        // has zero channels, so playing it does nothing.
        entry.channelCount = entry.firstChannel >= 0 ? maxChannels : 0;
        if (entry.channelCount > 0) {
            // channels_ is indexed by device channel number, so it grows to cover the new run; for
            // example, first channel 8 with 4 channels needs size 12.
            channels_.resize(std::max(channels_.size(), size_t(entry.firstChannel + maxChannels)));
        }
    }
    samples_.push_back(entry);
    return int(samples_.size()) - 1;
}

AudioSystem::ChannelEntry& AudioSystem::Channel(int channel) {
    return channels_[size_t(channel)];
}

void AudioSystem::PlaySample(int sampleIndex, bool loop, int pan) {
    const SampleEntry& s = samples_[size_t(sampleIndex)];
    if (s.handle == 0 || s.channelCount == 0) {
        // A sound whose file was missing: playing it has no effect.
        return;
    }
    // A free channel if there is one; otherwise the one that has played longest.
    int chosen = -1;
    for (int i = 0; i < s.channelCount && chosen < 0; ++i) {
        if (device_.ChannelStatus(s.firstChannel + i) == ChannelActivity::Stopped) {
            chosen = s.firstChannel + i;
        }
    }
    if (chosen < 0) {
        chosen = s.firstChannel;
        for (int i = 1; i < s.channelCount; ++i) {
            // startedAt comes from an ever-increasing counter, so the smallest value marks the
            // channel that started longest ago.
            if (Channel(s.firstChannel + i).startedAt < Channel(chosen).startedAt) {
                chosen = s.firstChannel + i;
            }
        }
    }
    ChannelEntry& c = Channel(chosen);
    if (pan != kKeepPan) {
        c.pan = pan;
    }
    c.startedAt = ++playSequence_;
    device_.PlayChannel(chosen, s.handle, loop, effectsVolume_, c.pan);
    // Each channel is listed once, however often it is replayed.
    if (std::find(playingChannels_.begin(), playingChannels_.end(), chosen) ==
        playingChannels_.end()) {
        playingChannels_.push_back(chosen);
    }
}

void AudioSystem::StopSample(int sampleIndex) {
    const SampleEntry& s = samples_[size_t(sampleIndex)];
    for (int i = 0; i < s.channelCount; ++i) {
        device_.StopChannel(s.firstChannel + i);
    }
}

bool AudioSystem::SamplePlaying(int sampleIndex) {
    const SampleEntry& s = samples_[size_t(sampleIndex)];
    for (int i = 0; i < s.channelCount; ++i) {
        if (device_.ChannelStatus(s.firstChannel + i) != ChannelActivity::Stopped) {
            return true;
        }
    }
    return false;
}

void AudioSystem::DropStoppedChannels() {
    // Walking backwards lets erase remove an entry without skipping the one after it.
    for (size_t i = playingChannels_.size(); i-- > 0;) {
        if (device_.ChannelStatus(playingChannels_[i]) == ChannelActivity::Stopped) {
            playingChannels_.erase(playingChannels_.begin() + std::ptrdiff_t(i));
        }
    }
}

void AudioSystem::PauseAllEffects() {
    // Stopped channels are dropped first, so only live ones are paused and the list stays short.
    DropStoppedChannels();
    for (int channel : playingChannels_) {
        device_.PauseChannel(channel);
    }
}

void AudioSystem::ResumeAllEffects() {
    for (int channel : playingChannels_) {
        // Only paused channels are resumed; one that was stopped in the meantime stays silent.
        if (device_.ChannelStatus(channel) == ChannelActivity::Paused) {
            device_.ResumeChannel(channel);
        }
    }
}

void AudioSystem::StopAllEffects() {
    DropStoppedChannels();
    for (size_t i = 0; i < samples_.size(); ++i) {
        StopSample(int(i));
    }
}

Sound::Sound(AudioSystem& audio, std::string path, int maxChannels, bool isStream)
    : audio_(&audio), isStream_(isStream) {
    if (!isStream) {
        // The channel count and path are set before the output check. An effect therefore keeps
        // its path even when no output opens, though it stays unloaded.
        maxChannels_ = std::clamp(maxChannels, 1, 10);
        path_ = std::move(path);
    }
    if (!audio.EnsureStarted()) {
        return;
    }
    // A stream records its path only once the file is open, and path is moved only after
    // OpenStream has read it.
    if (isStream) {
        if (OpenStream(path)) {
            loaded_ = true;
            path_ = std::move(path);
        }
        return;
    }
    int handle = 0;
    if (std::optional<std::vector<uint8_t>> data = audio.files_.fromArchives(path_)) {
        handle = audio.device_.LoadSample(*data);
        if (handle == 0) {
            // Archive data that does not decode leaves the sound unloaded.
            audio.ReportUnplayable("Sound", path_, true);
            return;
        }
    } else {
        // A missing loose file still gives a loaded sound, one that plays silence.
        handle = audio.device_.LoadSampleFile(audio.files_.looseFile(path_));
        if (handle == 0) {
            audio.ReportUnplayable("Sound", path_, false);
        }
    }
    // A zero handle is registered too, so every loaded effect sound has a valid sampleIndex_,
    // which the sample functions index without checking.
    sampleIndex_ = audio.AddSample(handle, maxChannels_);
    loaded_ = true;
}

bool Sound::OpenStream(std::string_view path) {
    AudioDevice& device = audio_->device_;
    // The current stream is closed before the new file is tried, so a failed open leaves no music
    // playing.
    device.CloseStream();
    bool fromArchive = false;
    bool opened = false;
    if (std::optional<std::vector<uint8_t>> data = audio_->files_.fromArchives(path)) {
        fromArchive = true;
        opened = device.OpenStream(std::move(*data));
    } else {
        opened = device.OpenStreamFile(audio_->files_.looseFile(path));
    }
    if (!opened) {
        audio_->ReportUnplayable("Music", path, fromArchive);
    }
    return opened;
}

void Sound::Play(bool loop, int panNumerator, int panDivisor, bool restart) {
    if (!loaded_) {
        return;
    }
    if (isStream_) {
        audio_->device_.PlayStream(loop, restart, audio_->musicVolume_);
        return;
    }
    audio_->PlaySample(sampleIndex_, loop, PanFromRatio(panNumerator, panDivisor));
}

void Sound::Stop() {
    if (!loaded_) {
        return;
    }
    if (isStream_) {
        audio_->device_.StopStream();
    } else {
        audio_->StopSample(sampleIndex_);
    }
}

void Sound::Pause() {
    if (loaded_ && isStream_) {
        audio_->device_.PauseStream();
    }
}

bool Sound::IsPlaying() const {
    if (!loaded_) {
        return false;
    }
    if (isStream_) {
        return audio_->device_.StreamStatus() != ChannelActivity::Stopped;
    }
    return audio_->SamplePlaying(sampleIndex_);
}

void Sound::ReplaceStream(std::string path, bool loop) {
    if (!loaded_ || !isStream_) {
        return;
    }
    if (!OpenStream(path)) {
        return;
    }
    path_ = std::move(path);
    // The music volume is reapplied for the newly opened stream, which then starts from the
    // beginning.
    audio_->device_.SetStreamVolume(audio_->musicVolume_);
    Play(loop, 0, 10, true);
}

}  // namespace gemrake
