/*
 * Checks the Ogg Vorbis path of the sound generator from both ends. Encoded sine waves are decoded
 * back and checked for length, rate, channel layout and pitch. Encoding the same samples twice
 * must give the same bytes, with the fixed serial in the first page header. Shapes the encoder
 * cannot write are refused, and damaged streams are refused with a reason. Headroom encoding must
 * keep a full-scale square wave below the decoded peak limit. WriteDataFile must create folders,
 * replace an existing file and leave no extra file behind.
 */
#include "soundgen/ogg_vorbis.h"

#include <gtest/gtest.h>

#include <cmath>

#include "soundgen/generate.h"
#include "soundgen/sound_analysis.h"
#include "soundgen/synth.h"
#include "support/test_support.h"

namespace gemrake::soundgen {
namespace {

// Only channel 0 gets the half-amplitude sine, and any further channels stay silent. The
// round-trip test relies on this to check that the channels stay apart. The frame count comes from
// SampleCount(seconds).
PcmSound SineSound(double hz, double seconds, int channels) {
    PcmSound pcm;
    std::size_t n = SampleCount(seconds);
    pcm.channels.assign(std::size_t(channels), std::vector<float>(n, 0.0f));
    for (std::size_t i = 0; i < n; ++i) {
        pcm.channels[0][i] = float(0.5 * std::sin(kTwoPi * hz * double(i) / kSampleRate));
    }
    return pcm;
}

TEST(OggVorbis, RoundTripKeepsLengthRateChannelsAndPitch) {
    // 0.3 s is not a multiple of any codec block: the stream must still end exactly.
    PcmSound in = SineSound(1000.0, 0.3, 2);
    std::optional<std::string> bytes = EncodeVorbis(in, 0.35f, "sine");
    ASSERT_TRUE(bytes);
    std::string error;
    std::optional<PcmSound> out = DecodeVorbis(*bytes, &error);
    ASSERT_TRUE(out) << error;
    EXPECT_EQ(out->sampleRate, 44100);
    ASSERT_EQ(out->channels.size(), 2u);
    EXPECT_EQ(out->FrameCount(), in.FrameCount());

    // Each decoded channel is wrapped as its own mono sound, so that Analyse measures left and
    // right separately.
    PcmSound left{44100, {out->channels[0]}};
    PcmSound right{44100, {out->channels[1]}};
    SoundStats l = Analyse(left);
    EXPECT_NEAR(l.centroidHz, 1000.0, 60.0);
    EXPECT_NEAR(l.peak, 0.5, 0.05);
    // The right channel went in as all zeros, so anything more than 30 dB below the left's level
    // counts as silence. Louder output would mean the left channel leaked into it.
    EXPECT_LT(Analyse(right).rmsDb, l.rmsDb - 30.0) << "the silent channel picked up the other";
}

TEST(OggVorbis, SameSamplesGiveSameBytesWithTheFixedSerial) {
    PcmSound in = SineSound(440.0, 0.2, 1);
    std::optional<std::string> a = EncodeVorbis(in, 0.35f, "a");
    std::optional<std::string> b = EncodeVorbis(in, 0.35f, "a");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a, *b);
    // The header must reach byte 17 before the serial can be read from it.
    ASSERT_GT(a->size(), 18u);
    ASSERT_EQ(a->substr(0, 4), "OggS");
    // Bytes 14 to 17 of an Ogg page header hold the stream serial, least significant byte first.
    // The top byte is widened to uint32_t before the 24-bit shift, so it is never shifted inside a
    // signed int.
    uint32_t serial = uint8_t((*a)[14]) | uint8_t((*a)[15]) << 8 | uint8_t((*a)[16]) << 16 |
                      uint32_t(uint8_t((*a)[17])) << 24;
    EXPECT_EQ(serial, uint32_t(kStreamSerial));
}

TEST(OggVorbis, EncoderRefusesShapesItCannotWrite) {
    PcmSound three = SineSound(440.0, 0.1, 3);
    // Three refusals: three channels, two channels of unequal length, and a sound with no channels
    // at all.
    EXPECT_FALSE(EncodeVorbis(three, 0.3f, ""));
    PcmSound ragged = SineSound(440.0, 0.1, 2);
    ragged.channels[1].pop_back();
    EXPECT_FALSE(EncodeVorbis(ragged, 0.3f, ""));
    EXPECT_FALSE(EncodeVorbis(PcmSound{}, 0.3f, ""));
}

TEST(OggVorbis, DecoderRefusesDamagedInputWithAReason) {
    std::optional<std::string> good = EncodeVorbis(SineSound(440.0, 0.5, 1), 0.3f, "");
    ASSERT_TRUE(good);
    // Four inputs: empty input, the bare capture pattern with nothing after it, 200 bytes that are
    // not Ogg, and a valid stream cut off after 60 bytes.
    const std::string cases[] = {"", "OggS", std::string(200, '\x7f'), good->substr(0, 60)};
    for (const std::string& bytes : cases) {
        std::string error;
        EXPECT_FALSE(DecodeVorbis(bytes, &error)) << bytes.size() << " bytes";
        EXPECT_FALSE(error.empty());
    }
}

TEST(OggVorbis, HeadroomKeepsAFullScaleSoundBelowClipping) {
    // A square wave at full scale: the codec's ripple would overshoot 1.0.
    PcmSound pcm;
    std::size_t n = SampleCount(0.5);
    pcm.channels.assign(1, std::vector<float>(n));
    for (std::size_t i = 0; i < n; ++i) {
        // The sign flips every 50 samples, giving a 100-sample period, or 441 Hz at 44100 Hz.
        pcm.channels[0][i] = (i / 50) % 2 ? 1.0f : -1.0f;
    }
    std::optional<std::string> bytes = EncodeWithHeadroom(pcm, 0.35f, "square");
    ASSERT_TRUE(bytes);
    std::optional<PcmSound> out = DecodeVorbis(*bytes);
    ASSERT_TRUE(out);
    double peak = Analyse(*out).peak;
    EXPECT_LE(peak, kHighestDecodedPeak);
    // The lower bound catches headroom that turns the sound down much more than clipping requires.
    EXPECT_GT(peak, 0.7) << "turned down far more than needed";
}

TEST(WriteDataFile, CreatesFoldersAndLeavesNoTemporaryFile) {
    test::TempDir dir;
    ASSERT_TRUE(WriteDataFile(dir.Path(), "Data/sounds/game/x.ogg", "abc"));
    EXPECT_EQ(test::ReadAll(dir / "Data/sounds/game/x.ogg"), "abc");
    ASSERT_TRUE(WriteDataFile(dir.Path(), "Data/sounds/game/x.ogg", "replaced"));
    EXPECT_EQ(test::ReadAll(dir / "Data/sounds/game/x.ogg"), "replaced");
    // Counting the folder's entries after two writes shows that nothing but the target file was
    // left behind.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir / "Data/sounds/game")) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST(WriteDataFile, FailsWhenAFileBlocksTheFolder) {
    test::TempDir dir;
    // A plain file named Data occupies the path where the folder must be created, so the write
    // cannot succeed.
    dir.Write("Data", "not a folder");
    EXPECT_FALSE(WriteDataFile(dir.Path(), "Data/music/music1.ogg", "abc"));
}

}  // namespace
}  // namespace gemrake::soundgen
