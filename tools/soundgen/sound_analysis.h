#pragma once
// Numbers that describe how a sound will be heard, for checking generated sounds
// without listening: length, loudness, brightness and how noisy it is.

#include "soundgen/ogg_vorbis.h"

namespace gemrake::soundgen {

struct SoundStats {
    double seconds = 0.0;
    double peak = 0.0;          // highest absolute sample, 1.0 = full scale
    double peakDb = -200.0;     // dBFS
    double rmsDb = -200.0;      // dBFS over the whole sound
    double loudestDb = -200.0;  // dBFS, RMS of the loudest 50 ms: how loud it strikes the ear
    double centroidHz = 0.0;    // power-weighted spectral centroid: where the energy sits
    // Share of the energy in sharp spectral peaks: ~1 for notes and chimes, ~0.1 for
    // noise (scrapes, hisses, swishes) whatever its colour.
    double tonality = 0.0;
};

// Analyses the mix of all channels.
SoundStats Analyse(const PcmSound& pcm);

// A picture of the sound over time: one column every `hopSeconds`, `rows` rows from
// `highHz` (row 0) down to `lowHz` on a logarithmic scale, each value the level in dB
// relative to full scale (at least -120).
std::vector<std::vector<float>> Spectrogram(const PcmSound& pcm, double hopSeconds, int rows,
                                            double lowHz, double highHz);

// RMS of the loudest stretch of `window` samples (the whole sound when it is shorter).
double LoudestRms(const std::vector<float>& samples, std::size_t window);

// The largest jump between neighbouring samples inside a stretch of the sound, used to
// compare the seam of a looping track with its ordinary sample-to-sample movement.
double LargestStep(const std::vector<float>& samples, std::size_t from, std::size_t to);

}  // namespace gemrake::soundgen
