#include <gtest/gtest.h>

#include <cmath>

#include "soundgen/music.h"
#include "soundgen/sound_analysis.h"

namespace gemrake::soundgen {
namespace {

Samples Tone(double hz, double seconds) {
    Samples s(SampleCount(seconds));
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = float(0.5 * std::sin(kTwoPi * hz * double(i) / kSampleRate));
    }
    return s;
}

TEST(LoopMixer, ANoteRingingPastTheEndCarriesOnAtTheStart) {
    LoopMixer mixer(120.0, 1);  // 16 steps of 0.125 s: a 2 s loop
    ASSERT_EQ(mixer.Frames(), SampleCount(2.0));
    // From 1.875 s for 0.5 s: 0.375 s of it lies past the end.
    mixer.Add(15.0, Tone(441.0, 0.5), 1.0, 0.0, 0.0);
    PcmSound pcm = mixer.Finish(0.5, 0.5, 0.0);
    ASSERT_EQ(pcm.channels.size(), 2u);
    const std::vector<float>& left = pcm.channels[0];
    EXPECT_EQ(left.size(), mixer.Frames());
    EXPECT_GT(LoudestRms({left.begin(), left.begin() + std::ptrdiff_t(SampleCount(0.3))}, 100),
              0.3);
    EXPECT_LT(LoudestRms({left.begin() + std::ptrdiff_t(SampleCount(0.4)),
                          left.begin() + std::ptrdiff_t(SampleCount(1.8))},
                         100),
              0.01);
    // The tone is continuous across the turn: its step there is an ordinary one.
    EXPECT_LE(std::abs(left.back() - left.front()),
              LargestStep(left, SampleCount(1.9), left.size()) * 1.01);
}

TEST(LoopMixer, TheRoomsEchoOfTheEndIsHeardAtTheStart) {
    LoopMixer mixer(120.0, 1);
    Samples click(200, 0.0f);
    click[0] = 1.0f;
    click[1] = -1.0f;
    mixer.Add(15.5, click, 1.0, 0.0, 1.0);  // 60 ms before the end
    PcmSound pcm = mixer.Finish(0.9, 0.3, 1.0);
    const std::vector<float>& left = pcm.channels[0];
    double start = LoudestRms({left.begin(), left.begin() + std::ptrdiff_t(SampleCount(0.2))}, 500);
    double middle = LoudestRms({left.begin() + std::ptrdiff_t(SampleCount(1.0)),
                                left.begin() + std::ptrdiff_t(SampleCount(1.2))},
                               500);
    EXPECT_GT(start, 0.005);
    EXPECT_GT(start, middle * 2.0) << "the echo dies away over the loop, it does not start in it";
}

TEST(LoopMixer, PansAndBringsTheLoopToTheMusicLoudness) {
    LoopMixer mixer(120.0, 1);
    mixer.Add(2.0, Tone(441.0, 0.5), 1.0, -1.0, 0.0);
    PcmSound pcm = mixer.Finish(0.5, 0.5, 0.0);
    EXPECT_NEAR(Analyse(pcm).rmsDb, kMusicLoudnessDb, 0.1);
    EXPECT_LT(LoudestRms(pcm.channels[1], 1000), 1e-6) << "hard left leaks right";
}

TEST(LoopMixer, HoldsPeaksUnderTheCeilingWithoutPumpingTheRest) {
    LoopMixer mixer(120.0, 1);
    mixer.Add(0.0, Tone(441.0, 2.0), 0.1, 0.0, 0.0);
    Samples crack(50, 0.0f);
    crack[10] = 1.0f;  // far louder than the tone once the loop is brought up
    crack[11] = -1.0f;
    mixer.Add(8.0, crack, 1.0, 0.0, 0.0);
    PcmSound pcm = mixer.Finish(0.5, 0.5, 0.0);
    const std::vector<float>& left = pcm.channels[0];
    EXPECT_LE(Analyse(pcm).peak, DbToGain(kMusicPeakDb) + 1e-6);
    // Half a second away from the crack the tone is untouched by the dip.
    double before = LoudestRms({left.begin() + std::ptrdiff_t(SampleCount(0.2)),
                                left.begin() + std::ptrdiff_t(SampleCount(0.4))},
                               SampleCount(0.1));
    double after = LoudestRms({left.begin() + std::ptrdiff_t(SampleCount(1.6)),
                               left.begin() + std::ptrdiff_t(SampleCount(1.8))},
                              SampleCount(0.1));
    EXPECT_NEAR(before, after, before * 0.01);
    // And the gain never jumps: no step around the crack is larger than the crack's.
    EXPECT_LT(LargestStep(left, SampleCount(0.9), SampleCount(0.99)), 0.05);
}

TEST(MusicRecipes, EveryWorldRendersItsOwnLoopLength) {
    for (const MusicRecipe& r : MusicRecipes()) {
        EXPECT_GE(double(MusicLoopFrames(r.world)) / kSampleRate, 60.0) << r.path;
    }
    EXPECT_THROW(MusicLoopFrames(4), std::invalid_argument);
}

}  // namespace
}  // namespace gemrake::soundgen
