/*
 * Implements the sound-making primitives and whole-sound generators declared alongside. Each
 * generator allocates SampleCount(seconds) samples and fills them in one loop, advancing local
 * Phase, Svf or other filter objects in step with time t and scaling by an envelope (AttackDecay,
 * Gate or a per-sample decay), and several then call FadeEnds. Filter and oscillator state lives
 * only in those local objects, so every call starts from silence. The exception is the caller's
 * Random: generators that take it draw from it, often once or more per sample, so their results
 * depend on which calls drew from the same Random before.
 */
#include "soundgen/synth.h"

#include <algorithm>
#include <cmath>

namespace gemrake::soundgen {

// Rounds to the nearest whole sample, so 0.5 s gives 22050 and 0.00001 s gives 0; zero or negative
// durations give an empty buffer.
std::size_t SampleCount(double seconds) {
    if (seconds <= 0.0) {
        return 0;
    }
    return std::size_t(std::llround(seconds * kSampleRate));
}

// Note 69 is 440 Hz and every 12 notes double the frequency, so note 60 gives 440 * 2^(-9/12) ≈
// 261.63 Hz.
double MidiToHz(double midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}

// Amplitude decibels: 0 dB gives 1, -6 dB gives about 0.501, +20 dB gives 10.
double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

// The state moves by the same constant on every call, and the returned value is that state mixed
// by xor-shifts and multiplies, so a given seed always yields the same sequence.
uint64_t Random::Next() {
    state_ += 0x9E3779B97F4A7C15ull;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The shift keeps the top 53 bits, and scaling by 2^-53 maps them into [0, 1), never reaching 1.
double Random::Uniform() {
    return double(Next() >> 11) * (1.0 / 9007199254740992.0);
}

// Each byte is folded in as unsigned and then multiplied, so both the bytes and their order change
// the seed.
uint64_t SeedFromName(std::string_view name) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (char c : name) {
        h ^= uint8_t(c);
        h *= 0x100000001b3ull;
    }
    return h;
}

double Sine(double phase) {
    return std::sin(kTwoPi * phase);
}

// The quarter-cycle shift gives phase 0 → 0, 0.25 → -1, 0.5 → 0, 0.75 → +1; the floor wraps t, so
// phases outside [0, 1) still work.
double Triangle(double phase) {
    double t = phase + 0.25;
    t -= std::floor(t);
    return 4.0 * std::abs(t - 0.5) - 1.0;
}

namespace {

// Returns a correction only within one phase increment either side of the wrap at phase 1/0,
// running from +1 just before it to -1 just after it; elsewhere, or when dt is zero or negative,
// it is 0.
double PolyBlep(double t, double dt) {
    if (dt <= 0.0) {
        return 0.0;
    }
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

// At phase 0 the naive ramp is -1 and the correction is -1, giving 0; just before the wrap the
// ramp nears +1 and the correction nears +1, again near 0, so the jump of 2 is spread over
// neighbouring samples.
double Saw(double phase, double increment) {
    return 2.0 * phase - 1.0 - PolyBlep(phase, increment);
}

// The rising edge sits at phase 0; shifting the phase by 1 - duty moves the falling edge at phase
// == duty onto the wrap, so one PolyBlep helper serves both edges with opposite signs.
double Pulse(double phase, double increment, double duty) {
    double v = phase < duty ? 1.0 : -1.0;
    double shifted = phase + (1.0 - duty);
    shifted -= std::floor(shifted);
    return v + PolyBlep(phase, increment) - PolyBlep(shifted, increment);
}

// from and to must have the same sign and from must be nonzero for pow to give a real result; 100
// to 400 at x = 0.5 gives 200.
double ExpGlide(double from, double to, double x) {
    x = std::clamp(x, 0.0, 1.0);
    return from * std::pow(to / from, x);
}

double Lerp(double from, double to, double x) {
    return from + (to - from) * std::clamp(x, 0.0, 1.0);
}

// With attack 0 the ramp is skipped and the decay starts at t = 0; one decay time after the
// attack, the level is e^-1 ≈ 0.368.
double AttackDecay(double t, double attack, double decay) {
    if (t < 0.0) {
        return 0.0;
    }
    if (t < attack) {
        return t / attack;
    }
    return std::exp(-(t - attack) / decay);
}

// Where the fade-in and fade-out overlap, the lower one wins. With length 0.1, attack 0.03 and
// release 0.08: t = 0.02 gives min(0.667, 1.0) = 0.667, and t = 0.05 gives min(1, 0.625) = 0.625.
double Gate(double t, double length, double attack, double release) {
    if (t < 0.0 || t >= length) {
        return 0.0;
    }
    double g = 1.0;
    if (attack > 0.0 && t < attack) {
        g = t / attack;
    }
    double left = length - t;
    if (release > 0.0 && left < release) {
        g = std::min(g, left / release);
    }
    return g;
}

Svf::Out Svf::Tick(double x, double cutoffHz, double q) {
    // The clamp keeps tan(π·fc/fs) finite: at 44.1 kHz the cutoff stays between 10 Hz and 19845
    // Hz, and q is floored at 0.05, so the damping k never exceeds 20.
    cutoffHz = std::clamp(cutoffHz, 10.0, kSampleRate * 0.45);
    double g = std::tan(kPi * cutoffHz / kSampleRate);
    double k = 1.0 / std::max(q, 0.05);
    double a1 = 1.0 / (1.0 + g * (g + k));
    double a2 = g * a1;
    double a3 = g * a2;
    // All three outputs come from the old integrator states, which are updated only afterwards, so
    // v1 and v2 must be computed before ic1_ and ic2_ change.
    double v3 = x - ic2_;
    double v1 = a1 * ic1_ + a2 * v3;
    double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {v2, v1, x - k * v1 - v2};
}

// Each call moves the output a fraction a of the way to the input; at 40 Hz, a ≈ 0.0057 per
// sample.
double OnePoleLowpass::Tick(double x, double cutoffHz) {
    double a = 1.0 - std::exp(-kTwoPi * std::min(cutoffHz, kSampleRate * 0.45) / kSampleRate);
    y_ += a * (x - y_);
    return y_;
}

// Each channel gets eight comb delay lines and four all-pass lines; the right channel's lines are
// longer by stereoSpread samples, so the two channels' echoes fall at different times.
Reverb::Reverb(double size, double damping, int stereoSpread) {
    static constexpr int kCombTuning[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr int kAllpassTuning[] = {556, 441, 341, 225};
    for (int t : kCombTuning) {
        combsL_.push_back({std::vector<float>(std::size_t(t), 0.0f)});
        combsR_.push_back({std::vector<float>(std::size_t(t + stereoSpread), 0.0f)});
    }
    for (int t : kAllpassTuning) {
        passesL_.push_back({std::vector<float>(std::size_t(t), 0.0f)});
        passesR_.push_back({std::vector<float>(std::size_t(t + stereoSpread), 0.0f)});
    }
    // size 0 gives comb feedback 0.7 and size 1 gives 0.98, always below 1, so the tail dies away;
    // damping maps to a store weight of 0 to 0.4.
    feedback_ = float(0.7 + 0.28 * std::clamp(size, 0.0, 1.0));
    damp_ = float(0.4 * std::clamp(damping, 0.0, 1.0));
}

// Each delay line is circular: pos reads the oldest sample and writes the new one in its place,
// then wraps at the line length. The combs run in parallel and their outputs are summed; the
// all-passes then run in series.
float Reverb::RunChannel(std::vector<Comb>& combs, std::vector<Allpass>& passes, float in) {
    float out = 0.0f;
    for (Comb& c : combs) {
        float y = c.line[c.pos];
        // The store is a one-pole lowpass inside the feedback loop: damp_ = 0 passes y unchanged,
        // and larger damp_ keeps more of the previous value, dulling the repeats.
        c.store = y * (1.0f - damp_) + c.store * damp_;
        c.line[c.pos] = in + c.store * feedback_;
        if (++c.pos == c.line.size()) {
            c.pos = 0;
        }
        out += y;
    }
    for (Allpass& a : passes) {
        float buffered = a.line[a.pos];
        float y = buffered - out;
        a.line[a.pos] = out + buffered * 0.5f;
        if (++a.pos == a.line.size()) {
            a.pos = 0;
        }
        out = y;
    }
    return out;
}

void Reverb::Process(float inLeft, float inRight, float& outLeft, float& outRight) {
    // Both channels get the same mono sum; only the different line lengths make the outputs
    // differ.
    float in = (inLeft + inRight) * 0.015f;
    outLeft = RunChannel(combsL_, passesL_, in);
    outRight = RunChannel(combsR_, passesR_, in);
}

// The start is rounded by SampleCount, so a negative time starts at 0; for example, 1 s of samples
// mixed with 0.5 s at 0.75 s grows to 33075 + 22050 = 55125 samples, zero-filled before adding.
void MixAt(Samples& into, double atSeconds, const Samples& part, double gain) {
    std::size_t start = SampleCount(atSeconds);
    if (into.size() < start + part.size()) {
        into.resize(start + part.size(), 0.0f);
    }
    for (std::size_t i = 0; i < part.size(); ++i) {
        into[start + i] += float(part[i] * gain);
    }
}

float PeakOf(const Samples& s) {
    float peak = 0.0f;
    for (float v : s) {
        peak = std::max(peak, std::abs(v));
    }
    return peak;
}

void NormalizePeak(Samples& s, double peak) {
    float current = PeakOf(s);
    if (current <= 0.0f) {
        return;
    }
    float scale = float(peak / current);
    for (float& v : s) {
        v *= scale;
    }
}

// The fade-in starts at factor 0 on the first sample; the fade-out runs backwards from the last
// sample, which always becomes 0. Both lengths are capped at the buffer size, so on short buffers
// the two ramps can overlap and multiply.
void FadeEnds(Samples& s, double fadeInSeconds, double fadeOutSeconds) {
    std::size_t in = std::min(SampleCount(fadeInSeconds), s.size());
    for (std::size_t i = 0; i < in; ++i) {
        s[i] *= float(double(i) / double(in));
    }
    std::size_t out = std::min(SampleCount(fadeOutSeconds), s.size());
    for (std::size_t i = 0; i < out; ++i) {
        s[s.size() - 1 - i] *= float(double(i) / double(out));
    }
}

// A fresh DcBlocker each call, so the first sample passes unchanged and the offset decays from
// there.
void RemoveDc(Samples& s) {
    DcBlocker dc;
    for (float& v : s) {
        v = float(dc.Tick(v));
    }
}

// Every partial starts at phase 0 (im = 0), which makes the sum start from silence; partials at or
// above 0.45 × 44100 = 19845 Hz are skipped, so hz 4000 drops ratio 5.43.
Samples Additive(double hz, double seconds, const std::vector<Partial>& partials, double attack) {
    std::size_t n = SampleCount(seconds);
    Samples out(n, 0.0f);
    for (const Partial& p : partials) {
        double f = hz * p.ratio;
        if (f >= kSampleRate * 0.45) {
            continue;
        }
        // Rotating phasor: one complex multiply per sample instead of a sine call.
        double w = kTwoPi * f / kSampleRate;
        double cw = std::cos(w), sw = std::sin(w);
        double re = 1.0, im = 0.0;
        // Per-sample decay factor chosen so that after p.decay seconds the amplitude has fallen by
        // e.
        double fall = std::exp(-1.0 / (p.decay * kSampleRate));
        double amp = p.amp;
        for (std::size_t i = 0; i < n; ++i) {
            double t = double(i) / kSampleRate;
            double a = t < attack ? t / attack : 1.0;
            out[i] += float(im * amp * a);
            amp *= fall;
            // nre holds the new real part so that im is updated from the old re.
            double nre = re * cw - im * sw;
            im = re * sw + im * cw;
            re = nre;
        }
    }
    // The fade-out is 20 ms, or 20% of the length when that is shorter.
    FadeEnds(out, 0.0, std::min(0.02, seconds * 0.2));
    return out;
}

Samples Chime(double hz, double seconds, double brightness) {
    // Each partial's e-fold time is a fraction of a quarter of the length; the 1.0035 partial
    // beats against the fundamental at 0.0035·hz, for example 3.5 Hz at 1 kHz, and brightness
    // scales only the partials above ratio 2.
    double d = seconds / 4.0;
    double b = brightness;
    return Additive(hz, seconds,
                    {{1.0, 1.0, d},
                     {1.0035, 0.35, d * 0.9},
                     {2.0, 0.45, d * 0.6},
                     {3.01, 0.22 * b, d * 0.4},
                     {4.16, 0.16 * b, d * 0.25},
                     {5.43, 0.11 * b, d * 0.18},
                     {6.79, 0.07 * b, d * 0.12}},
                    0.001);
}

Samples Marimba(double hz, double seconds, Random& rng) {
    // Higher bars ring shorter, in proportion to 1/sqrt(hz): 262 Hz gives 0.35 s and 1048 Hz gives
    // 0.175 s, while 65.5 Hz would give 0.7 s and is clamped to 0.6.
    double d = std::clamp(0.35 * std::sqrt(262.0 / hz), 0.08, 0.6);
    Samples out = Additive(hz, seconds,
                           {{1.0, 1.0, d}, {3.93, 0.4, d * 0.22}, {9.2, 0.12, d * 0.07}}, 0.0015);
    // The mallet's knock: a few milliseconds of bright noise.
    Svf knock;
    // About 265 samples, capped at the buffer length; each sample draws once from rng.
    std::size_t clickLen = std::min(out.size(), SampleCount(0.006));
    for (std::size_t i = 0; i < clickLen; ++i) {
        double env = 1.0 - double(i) / double(clickLen);
        out[i] += float(0.12 * env * knock.Tick(rng.Symmetric(), 2500.0, 1.5).band);
    }
    return out;
}

Samples Pluck(double hz, double seconds, double brightness, double sustain, Random& rng) {
    std::size_t n = SampleCount(seconds);
    Samples out(n, 0.0f);
    // The two-point average in the loop adds half a sample of delay, so the whole-sample length is
    // taken from period - 0.5 and the remainder goes to the all-pass. At 440 Hz: period ≈ 100.227,
    // len = 99, frac ≈ 0.727, c ≈ 0.158.
    double period = kSampleRate / hz;
    // Delay of whole samples plus a fractional all-pass keeps high notes in tune.
    std::size_t len = std::max<std::size_t>(2, std::size_t(period - 0.5));
    double frac = period - 0.5 - double(len);
    double c = (1.0 - frac) / (1.0 + frac);
    std::vector<double> line(len);
    OnePoleLowpass tone;
    // The initial noise is lowpassed between 400 Hz (brightness 0) and 9400 Hz (brightness 1).
    double cutoff = 400.0 + brightness * 9000.0;
    for (double& v : line) {
        v = tone.Tick(rng.Symmetric(), cutoff);
    }
    // Removing the mean keeps the string from carrying a constant offset that the loop would
    // sustain.
    double mean = 0.0;
    for (double v : line) {
        mean += v;
    }
    mean /= double(len);
    double energy = 0.0;
    for (double& v : line) {
        v -= mean;
        energy += v * v;
    }
    // The same strength of pluck whatever the brightness filter left of the noise.
    double scale = energy > 0.0 ? 0.8 / std::sqrt(energy / double(len)) : 0.0;
    for (double& v : line) {
        v *= scale;
    }
    // Per-trip gain chosen so the string falls to 0.001 of its level after sustain seconds
    // (sustain floored at 0.01 s); at 440 Hz with sustain 1, loss ≈ 0.984.
    double loss = std::pow(0.001, period / (kSampleRate * std::max(sustain, 0.01)));
    double prev = 0.0, apIn = 0.0, apOut = 0.0;
    std::size_t idx = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Each sample reads the oldest value, outputs it, and averages it with the previous value.
        // The first-order all-pass then adds the fractional delay, and the result is written back,
        // scaled by loss, into the same slot.
        double y = line[idx];
        out[i] = float(y);
        double avg = 0.5 * (y + prev);
        prev = y;
        double ap = c * avg + apIn - c * apOut;
        apIn = avg;
        apOut = ap;
        line[idx] = ap * loss;
        if (++idx == len) {
            idx = 0;
        }
    }
    FadeEnds(out, 0.0005, std::min(0.03, seconds * 0.2));
    return out;
}

Samples FmTone(double hz, double ratio, double index, double seconds, double decay,
               double indexDecay) {
    std::size_t n = SampleCount(seconds);
    Samples out(n);
    Phase carrier, modulator;
    for (std::size_t i = 0; i < n; ++i) {
        double t = double(i) / kSampleRate;
        // The modulator adds a phase offset in radians to the carrier, and its depth falls by e
        // every indexDecay seconds, so the tone starts bright and grows purer.
        double m = Sine(modulator.Advance(hz * ratio)) * index * std::exp(-t / indexDecay);
        double p = carrier.Advance(hz);
        out[i] = float(std::sin(kTwoPi * p + m) * AttackDecay(t, 0.0015, decay));
    }
    FadeEnds(out, 0.0, std::min(0.02, seconds * 0.2));
    return out;
}

Samples Brass(double hz, double seconds, double brightness, double bendToHz) {
    std::size_t n = SampleCount(seconds);
    Samples out(n);
    Phase a, b;
    Svf filter;
    for (std::size_t i = 0; i < n; ++i) {
        double t = double(i) / kSampleRate;
        // Vibrato (±0.4% at 5.5 Hz) starts only after 0.18 s; a bend, when given, glides
        // exponentially over the second half from hz to bendToHz.
        double vibrato = t > 0.18 ? 1.0 + 0.004 * Sine(5.5 * t) : 1.0;
        double bend = 1.0;
        if (bendToHz > 0.0 && t > seconds * 0.5) {
            bend = ExpGlide(1.0, bendToHz / hz, (t - seconds * 0.5) / (seconds * 0.5));
        }
        double f = hz * vibrato * bend;
        double s = Saw(a.Advance(f), a.Increment()) + Saw(b.Advance(f * 1.003), b.Increment());
        double open = 0.35 + 0.65 * AttackDecay(t, 0.035, 0.22);
        // The cutoff follows the pitch: at 220 Hz with brightness 1 it peaks near 220 × 8.2 = 1804
        // Hz and settles toward 220 × 3.65 = 803 Hz as open falls to 0.35.
        double cutoff = hz * (1.2 + brightness * 7.0 * open);
        double v = filter.Tick(s * 0.5, cutoff, 0.9).low;
        out[i] = float(v * Gate(t, seconds, 0.03, std::min(0.08, seconds * 0.3)));
    }
    return out;
}

Samples Flute(double hz, double seconds, Random& rng) {
    std::size_t n = SampleCount(seconds);
    Samples out(n);
    Phase p;
    Svf breath;
    for (std::size_t i = 0; i < n; ++i) {
        double t = double(i) / kSampleRate;
        double vib = 1.0 + (t > 0.25 ? 0.005 * Sine(5.0 * t) : 0.0);
        double ph = p.Advance(hz * vib);
        double tone = Sine(ph) + 0.12 * Sine(2.0 * ph) + 0.04 * Sine(3.0 * ph);
        // Breath noise is band-passed at twice the pitch; its weight is 0.72 at the chiff's peak
        // and 0.12 once the chiff has died away.
        double air = breath.Tick(rng.Symmetric(), hz * 2.0, 2.0).band;
        double chiff = AttackDecay(t, 0.005, 0.03);
        double v = tone + air * (0.12 + 0.6 * chiff);
        out[i] = float(0.7 * v * Gate(t, seconds, 0.035, std::min(0.09, seconds * 0.3)));
    }
    return out;
}

Samples Reed(double hz, double seconds) {
    std::size_t n = SampleCount(seconds);
    Samples out(n);
    Phase p;
    Svf f1, f2, f3;
    for (std::size_t i = 0; i < n; ++i) {
        double t = double(i) / kSampleRate;
        double vib = 1.0 + (t > 0.12 ? 0.008 * Sine(6.2 * t) : 0.0);
        // The pulse is 22% high; the three resonances stay at fixed frequencies whatever the
        // pitch, so the timbre holds across notes.
        double src = Pulse(p.Advance(hz * vib), p.Increment(), 0.22);
        double v = 0.2 * f1.Tick(src, 650.0, 3.0).band + 0.24 * f2.Tick(src, 1350.0, 4.0).band +
                   0.12 * f3.Tick(src, 2700.0, 5.0).band;
        out[i] = float(v * Gate(t, seconds, 0.025, std::min(0.07, seconds * 0.3)));
    }
    return out;
}

Samples Pad(double hz, double seconds, double cutoffHz, Random& rng) {
    std::size_t n = SampleCount(seconds);
    Samples out(n);
    Phase oscs[3];
    // Three Uniform draws give the oscillators random start phases, so the first samples of two
    // pads differ unless rng is in the same state.
    for (Phase& o : oscs) {
        o.Reset(rng.Uniform());
    }
    static constexpr double kDetune[3] = {0.994, 1.0, 1.0061};
    Svf filter;
    // The swell takes 35% of the length, capped at 0.6 s; the release takes 40%, capped at 0.5 s.
    // The cutoff wobbles ±15% at 0.3 Hz.
    double swell = std::min(0.6, seconds * 0.35);
    for (std::size_t i = 0; i < n; ++i) {
        double t = double(i) / kSampleRate;
        double s = 0.0;
        for (int k = 0; k < 3; ++k) {
            s += Saw(oscs[k].Advance(hz * kDetune[k]), oscs[k].Increment());
        }
        double v = filter.Tick(s / 3.0, cutoffHz * (1.0 + 0.15 * Sine(0.3 * t)), 0.7).low;
        out[i] = float(v * Gate(t, seconds, swell, std::min(0.5, seconds * 0.4)));
    }
    return out;
}

Samples Thump(double fromHz, double toHz, double seconds, double pitchTime, double decay) {
    std::size_t n = SampleCount(seconds);
    Samples out(n);
    Phase p;
    for (std::size_t i = 0; i < n; ++i) {
        double t = double(i) / kSampleRate;
        // The gap between pitch and toHz shrinks by e every pitchTime seconds: 150 → 50 Hz with
        // pitchTime 0.03 gives 86.8 Hz at t = 0.03.
        double f = toHz + (fromHz - toHz) * std::exp(-t / pitchTime);
        out[i] = float(Sine(p.Advance(f)) * AttackDecay(t, 0.0008, decay));
    }
    FadeEnds(out, 0.0, std::min(0.02, seconds * 0.2));
    return out;
}

Samples NoiseSweep(double seconds, int mode, double fromHz, double toHz, double q, double attack,
                   double decay, Random& rng) {
    std::size_t n = SampleCount(seconds);
    Samples out(n);
    Svf filter;
    for (std::size_t i = 0; i < n; ++i) {
        double t = double(i) / kSampleRate;
        Svf::Out o = filter.Tick(rng.Symmetric(), ExpGlide(fromHz, toHz, t / seconds), q);
        // Any mode other than 0 or 1 gives the highpass output; one noise draw per sample.
        double v = mode == 0 ? o.low : mode == 1 ? o.band : o.high;
        out[i] = float(v * AttackDecay(t, attack, decay));
    }
    FadeEnds(out, 0.0, std::min(0.02, seconds * 0.2));
    return out;
}

Samples Glide(double fromHz, double toHz, double seconds, int wave, double attack, double release) {
    std::size_t n = SampleCount(seconds);
    Samples out(n);
    Phase p;
    for (std::size_t i = 0; i < n; ++i) {
        double t = double(i) / kSampleRate;
        double ph = p.Advance(ExpGlide(fromHz, toHz, t / seconds));
        double v = 0.0;
        // Any wave value other than 0, 1 or 2 falls to the default, a 50% pulse.
        switch (wave) {
            case 0:
                v = Sine(ph);
                break;
            case 1:
                v = Triangle(ph);
                break;
            case 2:
                v = Saw(ph, p.Increment());
                break;
            default:
                v = Pulse(ph, p.Increment(), 0.5);
                break;
        }
        out[i] = float(v * Gate(t, seconds, attack, release));
    }
    return out;
}

Samples Voice(double fromHz, double toHz, double seconds, Vowel from, Vowel to, double roughness,
              Random& rng) {
    std::size_t n = SampleCount(seconds);
    Samples out(n);
    Phase p;
    Svf f1, f2, f3;
    OnePoleLowpass jitter;
    for (std::size_t i = 0; i < n; ++i) {
        double t = double(i) / kSampleRate;
        double x = t / seconds;
        // Both rng.Symmetric calls run whatever the roughness, so rng advances by the same amount
        // per sample; at roughness 0 the pitch wobble and source noise are exactly zero.
        double wobble = 1.0 + roughness * 0.08 * jitter.Tick(rng.Symmetric(), 40.0) * 8.0;
        double f = ExpGlide(fromHz, toHz, x) * wobble;
        double src = Saw(p.Advance(f), p.Increment()) + roughness * 0.5 * rng.Symmetric();
        // A rough voice also rattles: a fast flutter of its loudness makes a growl.
        double rattle = 1.0 - roughness * 0.5 * (0.5 + 0.5 * Sine(31.0 * t));
        src *= rattle;
        // Formant centres move linearly from one vowel to the other over the note, with q 6, 9 and
        // 12 from lowest to highest.
        double v = f1.Tick(src, Lerp(from.f1, to.f1, x), 6.0).band +
                   0.7 * f2.Tick(src, Lerp(from.f2, to.f2, x), 9.0).band +
                   0.35 * f3.Tick(src, Lerp(from.f3, to.f3, x), 12.0).band;
        out[i] = float(v * Gate(t, seconds, 0.02, std::min(0.12, seconds * 0.35)));
    }
    return out;
}

}  // namespace gemrake::soundgen
