#pragma once
// Building blocks for sounds made by code: a seeded random source, oscillators,
// envelopes, filters, a plucked string, a reverb and a few ready-made voices that the
// effects and the music share. Everything is mono at 44.1 kHz unless said otherwise,
// and nothing depends on the time or on state outside the objects, so the same calls
// give the same samples on every run.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace gemrake::soundgen {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

using Samples = std::vector<float>;

std::size_t SampleCount(double seconds);
double MidiToHz(double midiNote);
double DbToGain(double db);

// SplitMix64: small, fast and the same everywhere.
class Random {
  public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t Next();
    double Uniform();                                     // [0, 1)
    double Symmetric() { return Uniform() * 2.0 - 1.0; }  // [-1, 1)
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    int Below(int n) { return int(Next() % uint64_t(n)); }

  private:
    uint64_t state_;
};

// A seed that depends only on the name, so each sound keeps its own noise whatever
// order the sounds are made in.
uint64_t SeedFromName(std::string_view name);

// Phase accumulator in cycles; Advance returns the phase before the step.
class Phase {
  public:
    double Advance(double hz) {
        double p = phase_;
        increment_ = hz / kSampleRate;
        phase_ += increment_;
        phase_ -= double(int64_t(phase_));
        if (phase_ < 0.0) {
            phase_ += 1.0;
        }
        return p;
    }
    double Increment() const { return increment_; }
    void Reset(double phase = 0.0) { phase_ = phase; }

  private:
    double phase_ = 0.0;
    double increment_ = 0.0;
};

double Sine(double phase);
double Triangle(double phase);
// Band-limited saw and pulse (polyBLEP), so high notes do not fold back into hiss.
double Saw(double phase, double increment);
double Pulse(double phase, double increment, double duty);

// 0..1 curve shapes over x in 0..1.
double ExpGlide(double from, double to, double x);  // from * (to/from)^x
double Lerp(double from, double to, double x);

// Rises linearly over `attack` seconds, then decays by e every `decay` seconds.
double AttackDecay(double t, double attack, double decay);
// Linear fade-in over `attack` and fade-out over `release` at the end of `length`.
double Gate(double t, double length, double attack, double release);

// Topology-preserving state-variable filter: low, band and high outputs of one stage.
class Svf {
  public:
    struct Out {
        double low, band, high;
    };
    Out Tick(double x, double cutoffHz, double q);
    void Reset() { ic1_ = ic2_ = 0.0; }

  private:
    double ic1_ = 0.0, ic2_ = 0.0;
};

class OnePoleLowpass {
  public:
    double Tick(double x, double cutoffHz);

  private:
    double y_ = 0.0;
};

// Removes the constant offset that filtered noise and asymmetric waves leave.
class DcBlocker {
  public:
    double Tick(double x) {
        double y = x - x1_ + 0.9985 * y1_;
        x1_ = x;
        y1_ = y;
        return y;
    }

  private:
    double x1_ = 0.0, y1_ = 0.0;
};

// Freeverb-style room: parallel damped combs into serial all-passes, per channel.
class Reverb {
  public:
    // size 0..1 (decay), damping 0..1 (darker tail), stereo offset in samples.
    Reverb(double size, double damping, int stereoSpread);
    void Process(float inLeft, float inRight, float& outLeft, float& outRight);

  private:
    struct Comb {
        std::vector<float> line;
        std::size_t pos = 0;
        float store = 0.0f;
    };
    struct Allpass {
        std::vector<float> line;
        std::size_t pos = 0;
    };
    float RunChannel(std::vector<Comb>& combs, std::vector<Allpass>& passes, float in);

    std::vector<Comb> combsL_, combsR_;
    std::vector<Allpass> passesL_, passesR_;
    float feedback_, damp_;
};

// ---- Whole sounds ----------------------------------------------------------------

// Adds `part` into `into` starting at `atSeconds`, growing `into` when needed.
void MixAt(Samples& into, double atSeconds, const Samples& part, double gain = 1.0);
// Scales so the highest absolute sample is `peak` (a silent buffer stays silent).
void NormalizePeak(Samples& s, double peak);
float PeakOf(const Samples& s);
// Short linear fades at both ends so no sound starts or stops with a click.
void FadeEnds(Samples& s, double fadeInSeconds, double fadeOutSeconds);
void RemoveDc(Samples& s);

struct Partial {
    double ratio;  // of the base frequency
    double amp;
    double decay;  // seconds per e-fold
};
// Sum of decaying sine partials: bells, chimes, mallets.
Samples Additive(double hz, double seconds, const std::vector<Partial>& partials,
                 double attack = 0.002);
// Glassy struck chime with a slightly inharmonic shimmer.
Samples Chime(double hz, double seconds, double brightness = 1.0);
// Wooden bar struck with a soft mallet (marimba / xylophone).
Samples Marimba(double hz, double seconds, Random& rng);
// Karplus-Strong plucked string; brightness 0..1 shapes the pluck.
Samples Pluck(double hz, double seconds, double brightness, double sustain, Random& rng);
// Two-operator FM tone with a decaying modulation index (bells, gongs, metal).
Samples FmTone(double hz, double ratio, double index, double seconds, double decay,
               double indexDecay);
// Saw through a lowpass that opens on the attack: horns and fanfares. With `bendToHz`
// the pitch sinks (or rises) to it over the second half of the note.
Samples Brass(double hz, double seconds, double brightness = 1.0, double bendToHz = 0.0);
// Sine with breath noise and a delayed vibrato.
Samples Flute(double hz, double seconds, Random& rng);
// Narrow pulse through vowel-like resonances: a nasal double reed.
Samples Reed(double hz, double seconds);
// Three detuned saws, lowpassed, with slow swells.
Samples Pad(double hz, double seconds, double cutoffHz, Random& rng);
// Sine whose pitch falls exponentially: kicks, thuds, toms.
Samples Thump(double fromHz, double toHz, double seconds, double pitchTime, double decay);
// Filtered noise with a cutoff that glides; mode 0 low, 1 band, 2 high pass.
Samples NoiseSweep(double seconds, int mode, double fromHz, double toHz, double q, double attack,
                   double decay, Random& rng);
// A tone gliding exponentially between two pitches; wave 0 sine, 1 triangle, 2 saw,
// 3 square.
Samples Glide(double fromHz, double toHz, double seconds, int wave, double attack, double release);

// A voice-like sound: a buzzing source through formants that move from one vowel to
// another while the pitch glides. Used for yelps, grunts and groans.
struct Vowel {
    double f1, f2, f3;
};
inline constexpr Vowel kVowelA{800, 1150, 2900};
inline constexpr Vowel kVowelO{450, 800, 2830};
inline constexpr Vowel kVowelU{325, 700, 2530};
inline constexpr Vowel kVowelE{400, 2100, 2800};
inline constexpr Vowel kVowelI{300, 2300, 3000};
Samples Voice(double fromHz, double toHz, double seconds, Vowel from, Vowel to, double roughness,
              Random& rng);

}  // namespace gemrake::soundgen
