/*
 * Measures generated sounds so they can be checked by number. Analyse averages the channels to
 * mono and takes the peak and RMS over all samples, plus the loudest 50 ms via LoudestRms. It then
 * runs Hann-windowed 2048-sample frames at half-frame hops through Fft to find an energy-weighted
 * centroid and tonality. Spectrogram uses the same transform on frames centred at each hop.
 */
#include "soundgen/sound_analysis.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace gemrake::soundgen {

namespace {

constexpr std::size_t kFrame = 2048;

// Works in place: a bit-reversal reordering comes first, then butterfly passes of doubling length.
// The size must be a power of two, and both callers pass 2048.
void Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(a[i], a[j]);
        }
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        double angle = -2.0 * 3.14159265358979323846 / double(len);
        std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0, 0.0);
            for (std::size_t k = 0; k < len / 2; ++k) {
                std::complex<double> u = a[i + k];
                std::complex<double> v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

// Levels at or below 1e-10 map to -200 dB, the same floor as the SoundStats defaults, which keeps
// log10 away from zero.
double ToDb(double v) {
    return v > 1e-10 ? 20.0 * std::log10(v) : -200.0;
}

}  // namespace

SoundStats Analyse(const PcmSound& pcm) {
    SoundStats stats;
    std::size_t frames = pcm.FrameCount();
    stats.seconds = pcm.Seconds();
    if (frames == 0) {
        return stats;
    }
    std::vector<double> mono(frames, 0.0);
    double sumSquares = 0.0;
    for (const auto& channel : pcm.channels) {
        for (std::size_t i = 0; i < frames; ++i) {
            mono[i] += channel[i] / double(pcm.channels.size());
            stats.peak = std::max(stats.peak, double(std::abs(channel[i])));
            sumSquares += double(channel[i]) * channel[i];
        }
    }
    stats.peakDb = ToDb(stats.peak);
    stats.rmsDb = ToDb(std::sqrt(sumSquares / double(frames * pcm.channels.size())));
    std::vector<float> monoFloat(mono.begin(), mono.end());
    // sampleRate / 20 samples is 50 ms, for example 2205 samples at 44100 Hz.
    stats.loudestDb = ToDb(LoudestRms(monoFloat, std::size_t(pcm.sampleRate / 20)));

    std::vector<double> window(kFrame);
    for (std::size_t i = 0; i < kFrame; ++i) {
        window[i] = 0.5 - 0.5 * std::cos(2.0 * 3.14159265358979323846 * double(i) / kFrame);
    }
    double weightSum = 0.0, centroidSum = 0.0, tonalitySum = 0.0;
    std::vector<std::complex<double>> bins(kFrame);
    const double binHz = double(pcm.sampleRate) / kFrame;
    // Frames overlap by half, and the last ones are padded with zeros past the end. At 44100 Hz
    // each bin spans about 21.5 Hz.
    for (std::size_t start = 0; start < frames; start += kFrame / 2) {
        for (std::size_t i = 0; i < kFrame; ++i) {
            double v = start + i < frames ? mono[start + i] : 0.0;
            bins[i] = {v * window[i], 0.0};
        }
        Fft(bins);
        const std::size_t half = kFrame / 2;
        std::vector<double> power(half), prefix(half + 1, 0.0);
        double energy = 0.0, weighted = 0.0;
        // Bin 0, the offset, stays out of the energy, the centroid and the tonality.
        for (std::size_t k = 1; k < half; ++k) {
            power[k] = std::norm(bins[k]);
            energy += power[k];
            weighted += power[k] * double(k) * binHz;
        }
        for (std::size_t k = 0; k < half; ++k) {
            prefix[k + 1] = prefix[k] + power[k];
        }
        // Silent frames are skipped, so they neither pull the centroid down nor count as noise.
        if (energy < 1e-9) {
            continue;
        }
        // A bin is part of a peak when it stands well above its neighbourhood, leaving
        // out its own window lobe (4 bins either side).
        double tonal = 0.0;
        // A bin counts as tonal when its power is over four times the mean of the bins a few
        // places below and above it, with the ranges clipped at bin 1 and at half. A bin with no
        // neighbours is not counted.
        for (std::size_t k = 1; k < half; ++k) {
            std::size_t lo = k > 16 ? k - 16 : 1, loEnd = k > 4 ? k - 4 : 1;
            std::size_t hiStart = std::min(half, k + 4), hi = std::min(half, k + 16);
            double sum = (prefix[loEnd] - prefix[lo]) + (prefix[hi] - prefix[hiStart]);
            double count = double((loEnd - lo) + (hi - hiStart));
            if (count > 0.0 && power[k] > 4.0 * sum / count) {
                tonal += power[k];
            }
        }
        // The sums are divided only once at the end, so louder frames weigh more in both the
        // centroid and the tonality.
        weightSum += energy;
        centroidSum += weighted;
        tonalitySum += tonal;
    }
    if (weightSum > 0.0) {
        stats.centroidHz = centroidSum / weightSum;
        stats.tonality = tonalitySum / weightSum;
    }
    return stats;
}

std::vector<std::vector<float>> Spectrogram(const PcmSound& pcm, double hopSeconds, int rows,
                                            double lowHz, double highHz) {
    constexpr std::size_t kSize = 2048;
    std::size_t frames = pcm.FrameCount();
    std::size_t hop = std::max<std::size_t>(1, std::size_t(hopSeconds * pcm.sampleRate));
    std::vector<double> window(kSize);
    double windowSum = 0.0;
    for (std::size_t i = 0; i < kSize; ++i) {
        window[i] = 0.5 - 0.5 * std::cos(2.0 * 3.14159265358979323846 * double(i) / kSize);
        windowSum += window[i];
    }
    const double binHz = double(pcm.sampleRate) / kSize;
    std::vector<std::vector<float>> columns;
    std::vector<std::complex<double>> bins(kSize);
    for (std::size_t centre = 0; centre < frames; centre += hop) {
        // Window sample i reads source sample centre + i - 1024, with zeros outside the sound, so
        // column c is centred on sample c * hop.
        for (std::size_t i = 0; i < kSize; ++i) {
            std::size_t at = centre + i;
            double v = 0.0;
            if (at >= kSize / 2 && at - kSize / 2 < frames) {
                for (const auto& channel : pcm.channels) {
                    v += channel[at - kSize / 2];
                }
                v /= double(pcm.channels.size());
            }
            bins[i] = {v * window[i], 0.0};
        }
        Fft(bins);
        std::vector<float> column(static_cast<std::size_t>(rows));
        for (int r = 0; r < rows; ++r) {
            // Each row takes the strongest bin in its slice of the log-frequency scale.
            double top = highHz * std::pow(lowHz / highHz, double(r) / rows);
            double bottom = highHz * std::pow(lowHz / highHz, double(r + 1) / rows);
            std::size_t k0 = std::max<std::size_t>(1, std::size_t(bottom / binHz));
            std::size_t k1 = std::max(k0 + 1, std::size_t(top / binHz) + 1);
            double best = 0.0;
            for (std::size_t k = k0; k < k1 && k < kSize / 2; ++k) {
                best = std::max(best, std::abs(bins[k]));
            }
            // Dividing 2·|X| by the window sum makes a full-scale sine centred on a bin read about
            // 0 dB.
            column[std::size_t(r)] = float(std::max(-120.0, ToDb(2.0 * best / windowSum)));
        }
        columns.push_back(std::move(column));
    }
    return columns;
}

double LoudestRms(const std::vector<float>& samples, std::size_t window) {
    if (samples.empty() || window == 0) {
        return 0.0;
    }
    // A window longer than the sound shrinks to fit it, and a running sum of squares then slides
    // along one sample at a time. For example, {1, 0, 0, 1} with window 2 gives sums 1, 0, 1 and
    // returns sqrt(1/2).
    window = std::min(window, samples.size());
    double sum = 0.0;
    for (std::size_t i = 0; i < window; ++i) {
        sum += double(samples[i]) * samples[i];
    }
    double loudest = sum;
    for (std::size_t i = window; i < samples.size(); ++i) {
        sum += double(samples[i]) * samples[i] - double(samples[i - window]) * samples[i - window];
        loudest = std::max(loudest, sum);
    }
    // Subtracting in the running sum can leave a tiny negative from rounding, so it is clamped
    // before sqrt.
    return std::sqrt(std::max(loudest, 0.0) / double(window));
}

double LargestStep(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    double largest = 0.0;
    to = std::min(to, samples.size());
    // Compares each sample with the one before it, from from+1 up to to clipped to the length, so
    // an empty stretch gives 0.
    for (std::size_t i = from + 1; i < to; ++i) {
        largest = std::max(largest, double(std::abs(samples[i] - samples[i - 1])));
    }
    return largest;
}

}  // namespace gemrake::soundgen
