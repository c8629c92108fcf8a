#include "platform/audio_device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "support/test_support.h"

namespace gemrake {
namespace {

// A mono 8-bit WAV file of `seconds` of a quiet tone: long enough that nothing ends
// while a test looks at it.
std::vector<uint8_t> MakeWav(int seconds) {
    const uint32_t rate = 8000;
    const uint32_t samples = rate * uint32_t(seconds);
    std::vector<uint8_t> wav(44 + samples);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            wav[at + size_t(i)] = uint8_t(v >> (8 * i));
        }
    };
    auto put16 = [&](size_t at, uint16_t v) {
        wav[at] = uint8_t(v);
        wav[at + 1] = uint8_t(v >> 8);
    };
    std::memcpy(&wav[0], "RIFF", 4);
    put32(4, 36 + samples);
    std::memcpy(&wav[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);  // PCM
    put16(22, 1);  // mono
    put32(24, rate);
    put32(28, rate);
    put16(32, 1);
    put16(34, 8);
    std::memcpy(&wav[36], "data", 4);
    put32(40, samples);
    for (uint32_t i = 0; i < samples; ++i) {
        wav[44 + i] = uint8_t(128 + 20 * std::sin(double(i) * 0.1));
    }
    return wav;
}

class MixerDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        device = MakeMixerAudioDevice();
        if (!device->Open()) {
            GTEST_SKIP() << "no audio output, not even the dummy driver";
        }
    }
    std::unique_ptr<AudioDevice> device;
};

TEST_F(MixerDeviceTest, RefusesWhatItCannotDecode) {
    std::vector<uint8_t> junk = {'O', 'g', 'g', 'S', 1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(device->LoadSample(junk), 0);
    EXPECT_EQ(device->LoadSample({}), 0);
    EXPECT_EQ(device->LoadSampleFile("/nonexistent/sound.ogg"), 0);
    EXPECT_FALSE(device->OpenStream(junk));
    EXPECT_FALSE(device->OpenStream({}));
    EXPECT_FALSE(device->OpenStreamFile("/nonexistent/music.ogg"));
    EXPECT_EQ(device->StreamStatus(), ChannelActivity::Stopped);
    // Calls on channels and streams that do not exist are harmless.
    device->PlayChannel(5, 1, false, 100, 0);
    device->PlayChannel(-1, 99, false, 100, 0);
    device->PlayStream(true, true, 100);
    EXPECT_EQ(device->ChannelStatus(5), ChannelActivity::Stopped);
}

// Ogg Vorbis effects are decoded at their first play; only their headers are read when
// they are loaded.
TEST_F(MixerDeviceTest, AVorbisSoundDamagedPastItsHeadersIsTakenButPlaysNothing) {
    std::vector<uint8_t> ogg(27 + 1 + 30 + 64, 0x5A);
    std::memcpy(ogg.data(), "OggS", 4);
    ogg[4] = 0;    // stream structure version
    ogg[5] = 2;    // first page of the stream
    ogg[26] = 1;   // one segment
    ogg[27] = 30;  // of the identification header's length
    uint8_t ident[16] = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2, 0x44, 0xAC, 0, 0};
    std::memcpy(&ogg[28], ident, sizeof ident);
    int sample = device->LoadSample(ogg);
    ASSERT_GT(sample, 0);
    int channel = device->AddChannels(1);
    device->PlayChannel(channel, sample, false, 100, 0);
    EXPECT_EQ(device->ChannelStatus(channel), ChannelActivity::Stopped);
    ogg[28 + 11] = 0;  // no channels: not a Vorbis sound at all
    EXPECT_EQ(device->LoadSample(ogg), 0);
}

TEST_F(MixerDeviceTest, PlaysPausesAndStopsChannels) {
    int sample = device->LoadSample(MakeWav(20));
    ASSERT_GT(sample, 0);
    int first = device->AddChannels(4);
    ASSERT_GE(first, 0);
    EXPECT_EQ(device->AddChannels(1), first + 4);
    EXPECT_EQ(device->ChannelStatus(first), ChannelActivity::Stopped);
    device->PlayChannel(first, sample, false, 150, -300);  // out-of-range values are clamped
    EXPECT_EQ(device->ChannelStatus(first), ChannelActivity::Playing);
    device->PauseChannel(first);
    EXPECT_EQ(device->ChannelStatus(first), ChannelActivity::Paused);
    device->ResumeChannel(first);
    EXPECT_EQ(device->ChannelStatus(first), ChannelActivity::Playing);
    device->StopChannel(first);
    EXPECT_EQ(device->ChannelStatus(first), ChannelActivity::Stopped);
}

TEST_F(MixerDeviceTest, StreamsFromMemoryAndFile) {
    test::TempDir dir;
    std::vector<uint8_t> wav = MakeWav(20);
    ASSERT_TRUE(device->OpenStream(wav));
    device->PlayStream(false, false, 50);  // never played: starts from the beginning
    EXPECT_EQ(device->StreamStatus(), ChannelActivity::Playing);
    device->PauseStream();
    EXPECT_EQ(device->StreamStatus(), ChannelActivity::Paused);
    device->PlayStream(true, false, 50);  // continues, now looping
    EXPECT_EQ(device->StreamStatus(), ChannelActivity::Playing);
    device->StopStream();
    EXPECT_EQ(device->StreamStatus(), ChannelActivity::Stopped);
    device->PlayStream(true, false, 60);
    EXPECT_EQ(device->StreamStatus(), ChannelActivity::Playing);

    auto file = dir.Write("music.wav", std::string(wav.begin(), wav.end()));
    ASSERT_TRUE(device->OpenStreamFile(file));  // replaces the stream
    EXPECT_EQ(device->StreamStatus(), ChannelActivity::Stopped);
    device->PlayStream(false, true, 100);
    EXPECT_EQ(device->StreamStatus(), ChannelActivity::Playing);
    device->CloseStream();
    EXPECT_EQ(device->StreamStatus(), ChannelActivity::Stopped);
}

}  // namespace
}  // namespace gemrake
