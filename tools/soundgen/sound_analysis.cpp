#include "soundgen/sound_analysis.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace gemrake::soundgen {

namespace {

constexpr std::size_t kFrame = 2048;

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
    stats.loudestDb = ToDb(LoudestRms(monoFloat, std::size_t(pcm.sampleRate / 20)));

    std::vector<double> window(kFrame);
    for (std::size_t i = 0; i < kFrame; ++i) {
        window[i] = 0.5 - 0.5 * std::cos(2.0 * 3.14159265358979323846 * double(i) / kFrame);
    }
    double weightSum = 0.0, centroidSum = 0.0, flatnessSum = 0.0;
    std::vector<std::complex<double>> bins(kFrame);
    const double binHz = double(pcm.sampleRate) / kFrame;
    for (std::size_t start = 0; start < frames; start += kFrame / 2) {
        for (std::size_t i = 0; i < kFrame; ++i) {
            double v = start + i < frames ? mono[start + i] : 0.0;
            bins[i] = {v * window[i], 0.0};
        }
        Fft(bins);
        // Energy and centroid over the whole spectrum; flatness only over the band where
        // sounds live, or the codec's empty top octave would make everything look tonal.
        const std::size_t half = kFrame / 2;
        const std::size_t lowBin = std::size_t(100.0 / binHz) + 1;
        const std::size_t highBin = std::min(half, std::size_t(10000.0 / binHz));
        double energy = 0.0, weighted = 0.0, bandEnergy = 0.0, logSum = 0.0;
        for (std::size_t k = 1; k < half; ++k) {
            double power = std::norm(bins[k]);
            energy += power;
            weighted += power * double(k) * binHz;
            if (k >= lowBin && k < highBin) {
                bandEnergy += power;
                logSum += std::log(power + 1e-20);
            }
        }
        if (energy < 1e-9) {
            continue;
        }
        double bandBins = double(highBin - lowBin);
        double flat =
            bandEnergy > 0.0 ? std::exp(logSum / bandBins) / (bandEnergy / bandBins) : 0.0;
        weightSum += energy;
        centroidSum += weighted;
        flatnessSum += energy * flat;
    }
    if (weightSum > 0.0) {
        stats.centroidHz = centroidSum / weightSum;
        stats.flatness = flatnessSum / weightSum;
    }
    return stats;
}

double LoudestRms(const std::vector<float>& samples, std::size_t window) {
    if (samples.empty() || window == 0) {
        return 0.0;
    }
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
    return std::sqrt(std::max(loudest, 0.0) / double(window));
}

double LargestStep(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    double largest = 0.0;
    to = std::min(to, samples.size());
    for (std::size_t i = from + 1; i < to; ++i) {
        largest = std::max(largest, double(std::abs(samples[i] - samples[i - 1])));
    }
    return largest;
}

}  // namespace gemrake::soundgen
