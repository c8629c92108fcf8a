/*
 * Tests the synth instruments and the sound analysis. The pitch of Pluck, Marimba and Reed is
 * measured by scanning a plain DFT in 1 Hz steps. Named seeds must give repeatable noise. Analyse
 * must tell tones from noise, bright from dark, and report level and length. LoudestRms must find
 * the loudest window.
 */
#include "soundgen/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "soundgen/sound_analysis.h"

namespace gemrake::soundgen {
namespace {

PcmSound Mono(const Samples& s) {
    return PcmSound{kSampleRate, {s}};
}

// The frequency of the strongest spectral line, by a plain DFT around a guess.
double StrongestNear(const Samples& s, double guessHz) {
    double best = 0.0, bestHz = 0.0;
    // At most half a second of samples is summed for each trial frequency, which bounds the cost
    // of the scan. A guess of 440 Hz scans 352 to 527 Hz, about 176 sums.
    std::size_t n = std::min<std::size_t>(s.size(), kSampleRate / 2);
    for (double hz = guessHz * 0.8; hz < guessHz * 1.2; hz += 1.0) {
        std::complex<double> sum = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            // The polar term is the DFT kernel at frequency hz, so the magnitude of the sum
            // measures how strong that frequency is in the signal.
            sum += double(s[i]) * std::polar(1.0, -kTwoPi * hz * double(i) / kSampleRate);
        }
        if (std::abs(sum) > best) {
            best = std::abs(sum);
            bestHz = hz;
        }
    }
    return bestHz;
}

TEST(Synth, InstrumentsPlayInTune) {
    Random rng(7);
    // High notes are where a whole-sample delay line would go sharp or flat.
    for (double hz : {110.0, 440.0, 1318.5}) {
        SCOPED_TRACE(hz);
        // The tolerance is 0.6% of the note: about ±0.66 Hz at 110 Hz, ±2.64 Hz at 440 Hz and ±7.9
        // Hz at 1318.5 Hz.
        EXPECT_NEAR(StrongestNear(Pluck(hz, 0.6, 0.5, 1.0, rng), hz), hz, hz * 0.006);
        EXPECT_NEAR(StrongestNear(Marimba(hz, 0.6, rng), hz), hz, hz * 0.006);
        EXPECT_NEAR(StrongestNear(Reed(hz, 0.6), hz), hz, hz * 0.006);
    }
}

TEST(Synth, SameSeedSameNoiseDifferentNameDifferentNoise) {
    Random a(SeedFromName("getgem1")), b(SeedFromName("getgem1")), c(SeedFromName("getgem2"));
    // Equal names give equal seeds and so identical samples. A different name must change the
    // noise.
    Samples x = NoiseSweep(0.05, 1, 1000, 2000, 1.0, 0.001, 0.02, a);
    Samples y = NoiseSweep(0.05, 1, 1000, 2000, 1.0, 0.001, 0.02, b);
    Samples z = NoiseSweep(0.05, 1, 1000, 2000, 1.0, 0.001, 0.02, c);
    EXPECT_EQ(x, y);
    EXPECT_NE(x, z);
}

TEST(Analysis, TellsTonesFromNoiseAndBrightFromDark) {
    Random rng(1);
    Samples tone = Glide(1000, 1000, 0.5, 0, 0.01, 0.01);
    Samples noise(SampleCount(0.5));
    for (float& v : noise) {
        v = float(0.5 * rng.Symmetric());
    }
    SoundStats t = Analyse(Mono(tone));
    SoundStats w = Analyse(Mono(noise));
    EXPECT_NEAR(t.centroidHz, 1000.0, 50.0);
    EXPECT_GT(t.tonality, 0.95);
    EXPECT_LT(w.tonality, 0.2);
    // Coloured noise is still noise, and a note rich in harmonics still a note.
    Random rng2(2);
    SoundStats dark = Analyse(Mono(NoiseSweep(0.5, 0, 500, 500, 0.7, 0.01, 10.0, rng2)));
    SoundStats horn = Analyse(Mono(Brass(220, 0.5)));
    EXPECT_LT(dark.tonality, 0.3);
    EXPECT_GT(horn.tonality, 0.8);
    EXPECT_GT(w.centroidHz, 8000.0);
    EXPECT_NEAR(t.peakDb, 0.0, 0.1);
    // A sine with a peak of 0 dB has an RMS of peak/√2, about 0.707, which is -3.01 dB.
    EXPECT_NEAR(t.rmsDb, -3.0, 0.2);
    EXPECT_NEAR(t.seconds, 0.5, 1e-9);
}

TEST(Analysis, LoudestRmsFindsTheLoudStretch) {
    Samples s(SampleCount(1.0), 0.0f);
    for (std::size_t i = 1000; i < 1000 + SampleCount(0.05); ++i) {
        // A ±0.5 wave that alternates on every sample has an RMS of exactly 0.5 over any window
        // that lies inside it.
        s[i] = (i % 2) ? 0.5f : -0.5f;
    }
    EXPECT_NEAR(LoudestRms(s, SampleCount(0.05)), 0.5, 1e-6);
    // A window longer than the samples still measures all of them. An empty input gives 0.
    EXPECT_NEAR(LoudestRms(Samples(10, 0.25f), 1000), 0.25, 1e-6);
    EXPECT_EQ(LoudestRms(Samples{}, 100), 0.0);
}

}  // namespace
}  // namespace gemrake::soundgen
