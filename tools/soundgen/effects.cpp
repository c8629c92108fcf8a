/*
 * Builds every game and menu sound effect from the synthesis helpers in sound_analysis.h, such as
 * tones, filtered noise sweeps, thumps, voices, chimes and brass. Each recipe takes a Random
 * generator and returns a Samples buffer, usually by layering parts with MixAt at time offsets in
 * seconds. EffectRecipes pairs each output path with a description, a level offset in dB, a loop
 * flag and its recipe. RenderEffect seeds the Random from the path and runs the recipe. It then
 * removes the DC offset and scales the result so that neither its peak nor its loudest 50 ms
 * passes the shared targets, before applying the recipe's own offset.
 */
#include "soundgen/effects.h"

#include <algorithm>
#include <cmath>

#include "soundgen/sound_analysis.h"

namespace gemrake::soundgen {

namespace {

// ---- Small helpers shared by the recipes -----------------------------------------

double Note(int midi) {
    // Lets recipes give pitches as MIDI note numbers. Gem's "+ 7" and Bonus's "+ 5" are therefore
    // steps in semitones.
    return MidiToHz(midi);
}

// A plain tone that dies away: wave 0 sine, 1 triangle, 2 saw, 3 square.
Samples DecayTone(double hz, double seconds, int wave, double decay) {
    // Equal start and end pitch gives Glide a fixed note. Its last argument is capped at 0.02 s,
    // or 30% of the length for very short tones: 0.07 s gives min(0.02, 0.021) = 0.02, and 0.05 s
    // gives 0.015.
    Samples s = Glide(hz, hz, seconds, wave, 0.002, std::min(0.02, seconds * 0.3));
    for (std::size_t i = 0; i < s.size(); ++i) {
        // `decay` is a time constant in seconds, so after `decay` seconds the level has fallen to
        // 1/e, about 0.37. In Error, the 0.13 s note with decay 0.12 ends at exp(-1.08), about
        // 0.34.
        s[i] *= float(std::exp(-double(i) / kSampleRate / decay));
    }
    return s;
}

// A fresh Svf for each call, so no filter state leaks from one buffer into another. Only the
// low-pass output is kept, and the whole buffer is filtered in place.
void Lowpass(Samples& s, double cutoffHz, double q = 0.7) {
    Svf f;
    for (float& v : s) {
        v = float(f.Tick(v, cutoffHz, q).low);
    }
}

// Noise in a band whose loudness jitters quickly, like a tool dragged through grit.
// `grain` is how fast the roughness moves (Hz), `depth` how deep it cuts.
Samples Scrape(double seconds, double centreHz, double endHz, double q, double grain, double depth,
               double attack, double decay, Random& rng) {
    // Each sample is band-passed white noise whose level is cut by a slowly wandering roughness
    // signal, all under an attack/decay envelope.
    std::size_t n = SampleCount(seconds);
    Samples out(n);
    Svf band;
    OnePoleLowpass rough;
    for (std::size_t i = 0; i < n; ++i) {
        double t = double(i) / kSampleRate;
        // White noise smoothed at `grain` Hz, then multiplied by 4 around 0.5 and clamped, so it
        // often sits hard at 0 or 1 and gives a choppy rather than a smooth wobble.
        double r = std::clamp(0.5 + 4.0 * rough.Tick(rng.Symmetric(), grain), 0.0, 1.0);
        // The level swings between 1 - depth and 1. With depth 0.7 the quietest grain is 0.3, and
        // depth 0.9 in Rustle nearly silences the gaps.
        double am = 1.0 - depth + depth * r;
        // The band centre moves exponentially from centreHz to endHz across the whole length, for
        // example 1000 to 600 Hz for the earth dig.
        double v = band.Tick(rng.Symmetric(), ExpGlide(centreHz, endHz, t / seconds), q).band;
        out[i] = float(v * am * AttackDecay(t, attack, decay));
    }
    // No fade at the start, and the tail is faded over at most 0.02 s. For short scrapes this is
    // 20% of the length: 0.05 s for a 0.25 s scrape would be capped at 0.02.
    FadeEnds(out, 0.0, std::min(0.02, seconds * 0.2));
    return out;
}

// Sparse clicks of random size: crackling fuses, grains of sand, splinters.
Samples Crackle(double seconds, double perSecond, double brightHz, double decay, Random& rng) {
    std::size_t n = SampleCount(seconds);
    Samples out(n, 0.0f);
    // Chance of a click on each sample, so about `perSecond` clicks land per second on average.
    double chance = perSecond / kSampleRate;
    Svf tone;
    double ring = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        double impulse = 0.0;
        if (rng.Uniform() < chance) {
            // Click size is uniform in 0.3 to 1.0, with a random sign.
            impulse = rng.Range(0.3, 1.0) * (rng.Uniform() < 0.5 ? -1.0 : 1.0);
        }
        // `ring` decays with a 1.5 ms time constant and each new click adds to it, so clicks that
        // land close together pile up.
        ring = ring * std::exp(-1.0 / (0.0015 * kSampleRate)) + impulse;
        // The decaying envelope multiplies fresh noise, so each click becomes a tiny noise burst
        // rather than a single spike. The high-pass at brightHz sets how bright it sounds.
        double v = tone.Tick(ring * rng.Symmetric(), brightHz, 0.8).high;
        double t = double(i) / kSampleRate;
        // Overall fade with time constant `decay`. BombStand passes 100 s, which leaves the level
        // almost flat: after 1.6 s the factor is exp(-0.016), about 0.98.
        out[i] = float(v * std::exp(-t / decay));
    }
    return out;
}

// Metallic strike: inharmonic FM ringing over a noise crack.
Samples Clank(double hz, double seconds, Random& rng) {
    // Ringing length, and the two shorter times passed after it, all scale with `seconds`, so one
    // recipe serves both a 0.06 s tick and a 0.3 s clang.
    Samples s = FmTone(hz, 1.41, 3.5, seconds, seconds * 0.25, seconds * 0.1);
    // A 30 ms noise burst at the very start supplies the strike transient under the ringing.
    MixAt(s, 0.0, NoiseSweep(0.03, 2, 3000, 2000, 0.7, 0.0005, 0.006, rng), 0.8);
    return s;
}

// Rising or falling run of chimes, `step` seconds apart.
Samples ChimeRun(const std::vector<int>& notes, double step, double ring, double brightness) {
    // Starts empty and relies on MixAt to extend the buffer to fit each chime. An empty `notes`
    // list returns an empty buffer.
    Samples s;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        MixAt(s, step * double(i), Chime(Note(notes[i]), ring, brightness), 0.5);
    }
    return s;
}

// A few random high glints over a stretch of time.
Samples Sparkle(double seconds, int count, Random& rng) {
    Samples s(SampleCount(seconds), 0.0f);
    // Seven notes, matching rng.Below(7) below, so every index is valid. GetGem1 to GetGem4 use
    // notes from the same ladder.
    static constexpr int kPentatonic[] = {88, 91, 93, 96, 98, 100, 103};
    for (int i = 0; i < count; ++i) {
        // Onsets fall only in the first 70% of the span, leaving room for the chimes to ring.
        // MixAt may still extend the buffer past `seconds`.
        double at = rng.Range(0.0, seconds * 0.7);
        int note = kPentatonic[rng.Below(7)];
        MixAt(s, at, Chime(Note(note), 0.25, 0.6), 0.25);
    }
    return s;
}

// ---- The hero -----------------------------------------------------------------

Samples HeroAppear(Random& rng) {
    // Halving the rising noise keeps the chime run at full weight on top of it.
    Samples s = NoiseSweep(0.9, 1, 700, 6000, 2.0, 0.3, 0.35, rng);
    for (float& v : s) {
        v *= 0.5f;
    }
    // Starts at 0.1 s and spaces the notes 0.08 s apart, so the last note enters at 0.34 s, well
    // inside the 0.9 s shimmer.
    MixAt(s, 0.1, ChimeRun({84, 88, 91, 96}, 0.08, 0.7, 0.8), 1.0);
    return s;
}

// Needs no randomness, so the generator is ignored and the result is the same on every render.
Samples HeroFall(Random&) {
    std::size_t n = SampleCount(1.4);
    Samples s(n);
    Phase p;
    for (std::size_t i = 0; i < n; ++i) {
        double t = double(i) / kSampleRate;
        // Exponential glide from 1500 to 420 Hz over the full 1.4 s, with a ±1.2% vibrato at 6.5
        // Hz on top.
        double f = ExpGlide(1500.0, 420.0, t / 1.4) * (1.0 + 0.012 * Sine(6.5 * t));
        double ph = p.Advance(f);
        // A quiet triangle at twice the phase adds an octave overtone to the sine.
        s[i] = float((Sine(ph) + 0.15 * Triangle(2.0 * ph)) * Gate(t, 1.4, 0.04, 0.25));
    }
    return s;
}

Samples HeroLanding(Random& rng) {
    Samples s = Thump(220, 90, 0.25, 0.02, 0.05);
    MixAt(s, 0.0, NoiseSweep(0.12, 1, 1200, 400, 0.8, 0.001, 0.03, rng), 1.2);
    return s;
}

Samples HeroDeath(Random& rng) {
    // The recipe uses the generator, so the cry is shaped by the seed RenderEffect derives from
    // this recipe's path.
    Samples s = Voice(560, 330, 0.45, kVowelA, kVowelO, 0.25, rng);
    // The sad little "wah, wah, wah, waaah" going down.
    const double notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) {
        // Notes 67, 66 and 65 enter at 0.4, 0.65 and 0.9 s. The stored values are whole numbers,
        // so the int cast loses nothing.
        MixAt(s, 0.4 + 0.25 * i, Brass(Note(int(notes[i])), 0.22, 0.6), 0.45);
    }
    // The last note sags by a semitone as it fades.
    Samples last = Brass(Note(64), 0.75, 0.5, Note(63));
    // 1.15 s continues the 0.25 s spacing as a fourth step: 0.4 + 3 × 0.25.
    MixAt(s, 1.15, last, 0.45);
    return s;
}

Samples HeroDeath2(Random& rng) {
    Samples s = NoiseSweep(0.55, 0, 3200, 250, 0.9, 0.004, 0.16, rng);
    // Crackle and voice start almost together with the falling noise, and the low thump lands at
    // 0.22 s as the earth settles.
    MixAt(s, 0.0, Crackle(0.35, 120, 1500, 0.15, rng), 0.8);
    MixAt(s, 0.04, Voice(640, 240, 0.4, kVowelE, kVowelU, 0.4, rng), 0.7);
    MixAt(s, 0.22, Thump(120, 45, 0.45, 0.05, 0.12), 0.9);
    return s;
}

// Earth: a shovel biting into soft soil.
Samples HeroDig(Random& rng) {
    // The thump is scaled down to 0.35 because the scrape is mixed at 2.5 on top of it.
    Samples s = Thump(180, 90, 0.12, 0.015, 0.03);
    for (float& v : s) {
        v *= 0.35f;
    }
    MixAt(s, 0.01, Scrape(0.36, 1000, 600, 1.0, 60, 0.7, 0.02, 0.12, rng), 2.5);
    // Filters the whole mix after layering, so thump and scrape are darkened together.
    Lowpass(s, 2500);
    return s;
}

// Stone: a pick chipping rock, with grit grinding after the strike.
Samples HeroDig2(Random& rng) {
    // The clank is halved before the grit is added, so the scrape carries more of the sound.
    Samples s = Clank(2100, 0.25, rng);
    for (float& v : s) {
        v *= 0.5f;
    }
    MixAt(s, 0.02, Scrape(0.3, 1700, 1200, 2.0, 90, 0.8, 0.01, 0.1, rng), 1.2);
    // Two tiny high noise ticks at 0.13 and 0.21 s stand for stone chips breaking off during the
    // scrape.
    MixAt(s, 0.13, NoiseSweep(0.02, 2, 4500, 4000, 0.7, 0.0005, 0.005, rng), 0.5);
    MixAt(s, 0.21, NoiseSweep(0.02, 2, 5000, 4000, 0.7, 0.0005, 0.004, rng), 0.35);
    return s;
}

// Sand: a soft scoop and the hiss of dry grains running.
Samples HeroDig3(Random& rng) {
    // The band rises from 2200 to 3600 Hz with fast 250 Hz roughness, which gives a hiss rather
    // than a grind.
    Samples s = Scrape(0.45, 2200, 3600, 0.8, 250, 0.5, 0.03, 0.14, rng);
    MixAt(s, 0.0, Crackle(0.45, 400, 2500, 0.2, rng), 0.4);
    MixAt(s, 0.0, Thump(110, 60, 0.12, 0.02, 0.035), 0.5);
    return s;
}

Samples HeroExit(Random& rng) {
    // Same layout as HeroAppear with a lower, shorter sweep. It is halved so the five-note run
    // stays on top.
    Samples s = NoiseSweep(0.7, 1, 400, 4500, 2.0, 0.25, 0.25, rng);
    for (float& v : s) {
        v *= 0.5f;
    }
    MixAt(s, 0.15, ChimeRun({79, 84, 88, 91, 96}, 0.06, 0.8, 1.0), 1.0);
    return s;
}

// ---- Monsters -------------------------------------------------------------------

// Monster voices: low, rough and dark, so they never sound like the hero.
Samples Growl(double fromHz, double toHz, double seconds, Vowel from, Vowel to, Random& rng) {
    // Lowpass at 1800 Hz after the voice is rendered removes the upper formants. This is what
    // keeps every monster voice darker than the hero's.
    Samples s = Voice(fromHz, toHz, seconds, from, to, 0.8, rng);
    Lowpass(s, 1800);
    return s;
}

Samples MonsterAppear(Random& rng) {
    Samples s = Growl(85, 140, 0.6, kVowelU, kVowelA, rng);
    // The noise rises from 200 to 1400 Hz alongside the growl's rising pitch, from 85 to 140 Hz.
    MixAt(s, 0.0, NoiseSweep(0.4, 0, 200, 1400, 0.9, 0.05, 0.15, rng), 0.5);
    return s;
}

Samples MonsterLanding(Random& rng) {
    // The thump falls from 130 to 50 Hz, and the grunt starts 20 ms later so the impact is heard
    // first.
    Samples s = Thump(130, 50, 0.3, 0.035, 0.08);
    MixAt(s, 0.02, Growl(170, 110, 0.22, kVowelA, kVowelU, rng), 0.8);
    return s;
}

Samples MonsterDeath(Random& rng) {
    Samples s = Thump(110, 40, 0.3, 0.04, 0.08);
    // Crackle, noise and thump all start together as the crunch. The growl enters at 0.08 s and
    // falls from 230 to 70 Hz over 0.6 s.
    MixAt(s, 0.0, Crackle(0.2, 300, 1200, 0.08, rng), 0.9);
    MixAt(s, 0.0, NoiseSweep(0.25, 0, 2500, 300, 0.8, 0.002, 0.07, rng), 0.6);
    MixAt(s, 0.08, Growl(230, 70, 0.6, kVowelA, kVowelU, rng), 1.0);
    return s;
}

// ---- Gems, bonuses, items -----------------------------------------------------------

// Crystal chime: a note and its fifth a moment later, on a pentatonic ladder so any
// run of pick-ups sounds like a tune.
Samples Gem(int note, Random& rng) {
    // The root rings longest, at 0.65. The fifth enters 55 ms later, shorter and at 0.6 level.
    Samples s = Chime(Note(note), 0.65, 1.0);
    MixAt(s, 0.055, Chime(Note(note + 7), 0.55, 0.8), 0.6);
    // A faint 80 ms noise sweep from 7 to 9 kHz adds a glassy edge at the attack.
    MixAt(s, 0.0, NoiseSweep(0.08, 2, 7000, 9000, 0.7, 0.001, 0.02, rng), 0.15);
    return s;
}
Samples GetGem1(Random& rng) {
    return Gem(88, rng);
}  // E6
Samples GetGem2(Random& rng) {
    return Gem(91, rng);
}  // G6
Samples GetGem3(Random& rng) {
    return Gem(93, rng);
}  // A6
Samples GetGem4(Random& rng) {
    return Gem(96, rng);
}  // C7

// Coin-like "bling": a short note jumping up a fourth.
Samples Bonus(int note) {
    // Square wave, from DecayTone's wave 3. The second note begins at 0.065 s, 5 ms before the
    // 0.07 s first note ends, so the jump has no gap.
    Samples s = DecayTone(Note(note), 0.07, 3, 0.2);
    MixAt(s, 0.065, DecayTone(Note(note + 5), 0.35, 3, 0.12), 1.0);
    // Filters both notes together to take the harsh top off the square waves.
    Lowpass(s, 5000);
    return s;
}
Samples GetScoreBonus1(Random&) {
    // The four bonuses use notes 83, 85, 87 and 88, rising by 2, 2 and then 1 semitones.
    return Bonus(83);
}
Samples GetScoreBonus2(Random&) {
    return Bonus(85);
}
Samples GetScoreBonus3(Random&) {
    return Bonus(87);
}
Samples GetScoreBonus4(Random&) {
    return Bonus(88);
}

Samples GetLifeBonus(Random& rng) {
    Samples s;
    // Two octaves of a C major arpeggio, entering every 0.07 s, so the last note starts at 0.35 s.
    const int notes[] = {72, 76, 79, 84, 88, 91};
    for (int i = 0; i < 6; ++i) {
        MixAt(s, 0.07 * i, Marimba(Note(notes[i]), 0.4, rng), 0.5);
        // Each marimba note is doubled an octave higher by a quiet chime.
        MixAt(s, 0.07 * i, Chime(Note(notes[i] + 12), 0.35, 0.5), 0.15);
    }
    for (int n : {84, 88, 91}) {
        // The closing chord lands at 0.45 s, 0.1 s after the last arpeggio note.
        MixAt(s, 0.45, Chime(Note(n), 0.8, 0.7), 0.3);
    }
    return s;
}

Samples ExitOpen(Random& rng) {
    // A low, narrow band (q 2.5) with slow 30 Hz roughness gives a heavy grinding rather than a
    // hiss.
    Samples s = Scrape(0.75, 260, 420, 2.5, 30, 0.6, 0.08, 0.35, rng);
    MixAt(s, 0.0, Thump(70, 45, 0.7, 0.1, 0.3), 0.5);
    for (int n : {84, 91, 100}) {
        // The chime chord enters at 0.55 s, as the 0.75 s grind is dying away.
        MixAt(s, 0.55, Chime(Note(n), 0.9, 0.8), 0.3);
    }
    return s;
}

Samples Whoosh(double fromHz, double toHz, double seconds, Random& rng) {
    // NoiseSweep's two envelope times scale with the length, at 45% and 30%, and the loop below
    // reuses the same fractions so tone and noise swell together.
    Samples s = NoiseSweep(seconds, 1, fromHz, toHz, 4.0, seconds * 0.45, seconds * 0.3, rng);
    // The loop runs over the noise buffer's own size, so the added tone covers it exactly and
    // never writes past it.
    std::size_t n = s.size();
    Phase p;
    for (std::size_t i = 0; i < n; ++i) {
        double t = double(i) / kSampleRate;
        // The tone sits under the noise band, starting at 0.8 × fromHz and ending at 0.6 × toHz:
        // 300 to 5000 Hz for TeleportIn gives 240 to 3000 Hz.
        double f = ExpGlide(fromHz * 0.8, toHz * 0.6, t / seconds);
        // A 28 Hz tremolo swinging the tone between 0.2 and 1.0 of its level gives the flutter.
        double trem = 0.6 + 0.4 * Sine(28.0 * t);
        s[i] +=
            float(0.35 * Sine(p.Advance(f)) * trem * AttackDecay(t, seconds * 0.45, seconds * 0.3));
    }
    return s;
}

Samples TeleportIn(Random& rng) {
    return Whoosh(300, 5000, 0.7, rng);
}

Samples TeleportOut(Random& rng) {
    Samples s = Whoosh(5000, 350, 0.7, rng);
    // Sparkles start halfway through the 0.7 s whoosh, as it reaches its low end.
    MixAt(s, 0.35, Sparkle(0.4, 5, rng), 1.0);
    return s;
}

Samples GetItem(Random&) {
    // Triangle wave, from DecayTone's wave 1. Notes 81 and 88 are seven semitones apart, and the
    // second starts 10 ms before the first ends.
    Samples s = DecayTone(Note(81), 0.08, 1, 0.1);
    MixAt(s, 0.07, DecayTone(Note(88), 0.22, 1, 0.08), 1.0);
    MixAt(s, 0.07, Chime(Note(100), 0.25, 0.5), 0.3);
    return s;
}

Samples UseBomb(Random& rng) {
    Samples s = Thump(210, 90, 0.2, 0.02, 0.05);
    // A short, heavy-low noise burst gives the thunk. The fizz at 0.12 s is a 0.3 s high band
    // rising from 4 to 5 kHz.
    MixAt(s, 0.0, NoiseSweep(0.03, 1, 1200, 900, 2.0, 0.0005, 0.01, rng), 0.5);
    MixAt(s, 0.12, NoiseSweep(0.3, 2, 4000, 5000, 0.7, 0.01, 0.15, rng), 0.4);
    return s;
}

Samples BombStand(Random& rng) {
    // The 100 s decay leaves the hiss almost unfaded over its 1.6 s, so the sound holds its level
    // while the fuse burns.
    Samples s = NoiseSweep(1.6, 1, 4500, 4000, 0.9, 0.05, 100.0, rng);
    for (float& v : s) {
        v *= 0.5f;
    }
    MixAt(s, 0.0, Crackle(1.6, 90, 2000, 100.0, rng), 0.9);
    // With neither layer fading on its own, this sets the 0.05 s start and 0.2 s end.
    FadeEnds(s, 0.05, 0.2);
    return s;
}

Samples BombExplode(Random& rng) {
    // The thump falls from 120 to 32 Hz over 1.7 s, with a long 0.45 s tail.
    Samples s = Thump(120, 32, 1.7, 0.08, 0.45);
    MixAt(s, 0.0, NoiseSweep(1.7, 0, 7000, 140, 0.7, 0.002, 0.35, rng), 1.0);
    // Debris crackle starts at 0.08 s, after the initial blast.
    MixAt(s, 0.08, Crackle(1.2, 50, 900, 0.5, rng), 0.7);
    return s;
}

Samples Snap(Random& rng) {
    // Shared strike for both trap catches: a 50 ms noise crack, a 0.3 s clank and a quick thump,
    // all at time zero.
    Samples s = NoiseSweep(0.05, 2, 2500, 1500, 0.7, 0.0005, 0.012, rng);
    MixAt(s, 0.0, Clank(1750, 0.3, rng), 0.6);
    MixAt(s, 0.0, Thump(300, 120, 0.08, 0.01, 0.02), 0.6);
    return s;
}

Samples UseTrap(Random& rng) {
    Samples s;
    for (int i = 0; i < 3; ++i) {
        // Ratchet clicks at 0, 0.06 and 0.12 s, each 200 Hz higher: 2600, 2800 and 3000 Hz.
        MixAt(s, 0.06 * i, Clank(2600 + 200 * i, 0.06, rng), 0.5);
    }
    // The final clack and its thump land at 0.2 s, after the last click.
    MixAt(s, 0.2, Clank(1500, 0.2, rng), 0.7);
    MixAt(s, 0.2, Thump(250, 110, 0.1, 0.01, 0.025), 0.5);
    return s;
}

Samples TrapCatchHero(Random& rng) {
    Samples s = Snap(rng);
    // A rising 520 to 780 Hz voice enters at 0.06 s, just after the snap.
    MixAt(s, 0.06, Voice(520, 780, 0.3, kVowelA, kVowelO, 0.2, rng), 0.7);
    return s;
}

Samples TrapCatchMonster(Random& rng) {
    Samples s = Snap(rng);
    MixAt(s, 0.05, Growl(150, 95, 0.5, kVowelA, kVowelU, rng), 1.0);
    return s;
}

// ---- The decoy ------------------------------------------------------------------

Samples UseFakeHero(Random& rng) {
    // A high, short thump from 900 to 200 Hz gives the pop. The sparkles start at 0.05 s.
    Samples s = Thump(900, 200, 0.1, 0.01, 0.025);
    MixAt(s, 0.0, NoiseSweep(0.35, 1, 2000, 7000, 2.0, 0.01, 0.1, rng), 0.4);
    MixAt(s, 0.05, Sparkle(0.4, 6, rng), 1.0);
    return s;
}

Samples FakeHeroStand(Random& rng) {
    // The buffer is cut back to exactly this length at the end.
    const double seconds = 2.5;
    std::size_t n = SampleCount(seconds);
    Samples s(n);
    // A soft chord of sines beating slowly against each other.
    const double hz[] = {Note(69), Note(69) * 1.004, Note(76), Note(81) * 0.997};
    Phase ph[4];
    for (std::size_t i = 0; i < n; ++i) {
        double t = double(i) / kSampleRate;
        double v = 0.0;
        for (int k = 0; k < 4; ++k) {
            v += Sine(ph[k].Advance(hz[k]));
        }
        // 0.25 scales the sum of four sines, which can reach 4, back to at most 1. The 3 Hz swell
        // moves the level between 0.6 and 1.0.
        s[i] = float(0.25 * v * (0.8 + 0.2 * Sine(3.0 * t)) * Gate(t, seconds, 0.25, 0.5));
    }
    MixAt(s, 0.1, Sparkle(seconds - 0.4, 6, rng), 0.6);
    // Sparkle chimes can ring past 2.5 s and grow the buffer through MixAt, so it is trimmed back
    // to n samples.
    s.resize(n);
    return s;
}

Samples FakeHeroDisappear(Random& rng) {
    std::size_t n = SampleCount(0.55);
    Samples s(n);
    Phase p;
    for (std::size_t i = 0; i < n; ++i) {
        double t = double(i) / kSampleRate;
        // Triangle gliding from 1800 to 300 Hz. The 22 Hz factor between 0.2 and 1.0 makes it
        // warble.
        double f = ExpGlide(1800.0, 300.0, t / 0.55);
        s[i] = float(0.5 * Triangle(p.Advance(f)) * (0.6 + 0.4 * Sine(22.0 * t)) *
                     Gate(t, 0.55, 0.01, 0.2));
    }
    MixAt(s, 0.0, NoiseSweep(0.5, 1, 6000, 800, 2.0, 0.01, 0.15, rng), 0.5);
    // The same chime ladder as HeroAppear, run downward at 0.07 s steps.
    MixAt(s, 0.0, ChimeRun({96, 91, 88, 84}, 0.07, 0.35, 0.6), 0.8);
    return s;
}

// ---- Hammer and cover --------------------------------------------------------------

// Two blows of a hammer on rock per loop; the ring of the second runs on into the
// first, so the loop has no seam.
Samples UseHammer(Random& rng) {
    const double loop = 0.6;
    // Built 0.4 s longer than the loop, so the tails of the blow at 0.3 s have room before they
    // are folded back.
    Samples s(SampleCount(loop + 0.4), 0.0f);
    for (int i = 0; i < 2; ++i) {
        double at = 0.3 * i;
        MixAt(s, at, Thump(190, 80, 0.3, 0.015, 0.05), 0.8);
        // The second blow's ring is 80 Hz lower, at 1020 Hz, so the two blows in a loop differ.
        MixAt(s, at, FmTone(1100 - 80 * i, 2.76, 2.5, 0.35, 0.07, 0.03), 0.45);
        MixAt(s, at, NoiseSweep(0.05, 1, 2600, 1800, 1.2, 0.0005, 0.012, rng), 0.7);
        MixAt(s, at + 0.015, Crackle(0.12, 200, 3000, 0.05, rng), 0.5);
    }
    std::size_t n = SampleCount(loop);
    // Folds every sample after the loop point back onto the start. For example, the second ring
    // starts at 0.3 s and lasts 0.35 s, so its last 0.05 s is added to 0.0 to 0.05 s. One fold is
    // enough because the 0.4 s of extra buffer is shorter than the 0.6 s loop.
    for (std::size_t i = n; i < s.size(); ++i) {
        s[i - n] += s[i];
    }
    s.resize(n);
    return s;
}

Samples Rustle(double fromHz, double toHz, double seconds, Random& rng) {
    // Attack and decay are 30% and 35% of the length, so the shorter CoverOut swells and fades
    // faster.
    Samples s = Scrape(seconds, fromHz, toHz, 0.9, 180, 0.9, seconds * 0.3, seconds * 0.35, rng);
    // Crackle's fade time is 60% of the length, so the twigs die out before the rustle ends.
    MixAt(s, 0.0, Crackle(seconds, 220, 3500, seconds * 0.6, rng), 0.4);
    return s;
}
Samples CoverIn(Random& rng) {
    return Rustle(2600, 900, 0.45, rng);
}
Samples CoverOut(Random& rng) {
    return Rustle(1000, 2800, 0.35, rng);
}

// ---- Hints, level end, game over ------------------------------------------------------

Samples HintsAppear(Random&) {
    Samples s = Chime(Note(84), 0.7, 0.5);
    // The second chime is five semitones lower and enters at 0.17 s, giving the falling
    // "ding-dong".
    MixAt(s, 0.17, Chime(Note(79), 0.9, 0.5), 1.0);
    return s;
}

Samples HintsExplode(Random& rng) {
    Samples s = Thump(650, 150, 0.1, 0.01, 0.03);
    // The burst rises from 1.5 to 7.5 kHz, and the sparkles start at 30 ms.
    MixAt(s, 0.0, NoiseSweep(0.45, 1, 1500, 7500, 1.5, 0.005, 0.12, rng), 0.6);
    MixAt(s, 0.03, Sparkle(0.45, 5, rng), 1.0);
    return s;
}

// "Ta-ta-ta-taaa": three quick horn notes and a held chord.
Samples LastGem(Random& rng) {
    Samples s;
    for (int i = 0; i < 3; ++i) {
        // Three notes on the same pitch, 67, entering every 0.12 s.
        MixAt(s, 0.12 * i, Brass(Note(67), 0.1, 1.0), 0.5);
    }
    // The held chord lands at 0.36 s, the fourth beat of the 0.12 s grid. 72, 76 and 79 form the
    // triad, and 48 is two octaves under the root.
    MixAt(s, 0.36, Brass(Note(72), 0.95, 1.0), 0.5);
    MixAt(s, 0.36, Brass(Note(76), 0.95, 0.8), 0.3);
    MixAt(s, 0.36, Brass(Note(79), 0.95, 0.8), 0.3);
    MixAt(s, 0.36, Brass(Note(48), 0.95, 0.6), 0.35);
    MixAt(s, 0.36, Chime(Note(96), 1.0, 0.8), 0.25);
    MixAt(s, 0.36, Sparkle(0.8, 4, rng), 0.7);
    return s;
}

Samples LevelCompleted(Random& rng) {
    // One timed note: its onset `at` in seconds, its MIDI pitch and its length `len` in seconds.
    struct N {
        double at;
        int midi;
        double len;
    };
    const N melody[] = {{0.0, 72, 0.14}, {0.15, 76, 0.14}, {0.3, 79, 0.14}, {0.45, 84, 0.4},
                        {0.9, 79, 0.12}, {1.05, 81, 0.12}, {1.2, 83, 0.12}, {1.35, 84, 0.95}};
    Samples s;
    for (const N& n : melody) {
        MixAt(s, n.at, Brass(Note(n.midi), n.len, 1.0), 0.45);
        // Each horn note is doubled an octave higher by a quieter, short marimba.
        MixAt(s, n.at, Marimba(Note(n.midi + 12), 0.3, rng), 0.25);
    }
    for (int n : {64, 67, 72}) {
        // The final chord (64, 67, 72) lands under the last melody note, 84 at 1.35 s.
        MixAt(s, 1.35, Brass(Note(n), 0.95, 0.6), 0.2);
    }
    const N bass[] = {{0.0, 48, 0.4}, {0.45, 43, 0.4}, {0.9, 43, 0.4}, {1.35, 36, 1.0}};
    for (const N& n : bass) {
        // The bass lands on the melody's 0.45 s beats. The last pluck at 1.35 s is held for 1.0 s.
        MixAt(s, n.at, Pluck(Note(n.midi), n.len, 0.5, 0.8, rng), 0.5);
    }
    MixAt(s, 1.35, Chime(Note(96), 1.0, 0.8), 0.2);
    return s;
}

Samples GameOver(Random& rng) {
    Samples s;
    const int notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) {
        // Three 0.34 s notes falling a semitone each, every 0.38 s.
        MixAt(s, 0.38 * i, Brass(Note(notes[i]), 0.34, 0.45), 0.5);
    }
    // The held note enters at 1.14 s, three steps of 0.38 s. Its fourth argument bends it down
    // from 64 to 63, as in HeroDeath.
    MixAt(s, 1.14, Brass(Note(64), 1.2, 0.4, Note(63)), 0.5);
    MixAt(s, 1.14, Brass(Note(55), 1.2, 0.3), 0.3);
    const int bass[] = {43, 42, 41, 36};
    for (int i = 0; i < 4; ++i) {
        // The bass falls with the melody on the same 0.38 s grid. Only the fourth note, at i == 3,
        // is held for 1.3 s.
        MixAt(s, 0.38 * i, Pluck(Note(bass[i]), i == 3 ? 1.3 : 0.4, 0.3, 1.0, rng), 0.6);
    }
    return s;
}

// A music box running down in A minor.
Samples GameOver2(Random& rng) {
    Samples s;
    const int notes[] = {88, 84, 81, 76, 72};
    for (int i = 0; i < 5; ++i) {
        // The melody falls 88, 84, 81, 76, 72, one note every 0.3 s.
        MixAt(s, 0.3 * i, Chime(Note(notes[i]), 1.0, 0.4), 0.45);
    }
    for (int n : {57, 60, 64, 69}) {
        // The chord (57, 60, 64, 69) lands at 1.5 s, the step after the last melody note.
        MixAt(s, 1.5, Chime(Note(n), 1.4, 0.3), 0.3);
    }
    MixAt(s, 1.5, Pluck(Note(45), 1.3, 0.3, 1.2, rng), 0.5);
    return s;
}

Samples Esc(Random& rng) {
    Samples s = NoiseSweep(0.4, 0, 2600, 300, 0.8, 0.03, 0.1, rng);
    MixAt(s, 0.0, Thump(240, 110, 0.35, 0.04, 0.08), 0.6);
    MixAt(s, 0.02, Chime(Note(67), 0.35, 0.2), 0.3);
    return s;
}

Samples Cheat(Random&) {
    const double seconds = 0.65;
    std::size_t n = SampleCount(seconds);
    Samples s(n);
    Phase p;
    for (std::size_t i = 0; i < n; ++i) {
        double t = double(i) / kSampleRate;
        double f = ExpGlide(300.0, 1200.0, t / seconds) * (1.0 + 0.06 * Sine(14.0 * t));
        // Passes the per-sample phase step along with the phase so Pulse can use it. 0.3 is the
        // pulse width.
        s[i] = float(Pulse(p.Advance(f), p.Increment(), 0.3) * Gate(t, seconds, 0.01, 0.08));
    }
    Lowpass(s, 3500);
    // The ping enters at exactly `seconds`, where the rise ends, so MixAt extends the buffer
    // beyond 0.65 s.
    MixAt(s, seconds, Chime(Note(96), 0.5, 0.8), 0.5);
    return s;
}

// ---- Menu -------------------------------------------------------------------------

Samples ActivateButton(Random& rng) {
    Samples s = Chime(Note(100), 0.07, 0.3);
    // Equal start and end frequencies give a fixed-band noise tick only 6 ms long.
    MixAt(s, 0.0, NoiseSweep(0.006, 2, 6000, 6000, 0.7, 0.0003, 0.0015, rng), 0.3);
    return s;
}

Samples ClickButton(Random& rng) {
    Samples s = NoiseSweep(0.008, 2, 3500, 3500, 0.7, 0.0003, 0.002, rng);
    MixAt(s, 0.0, Marimba(Note(84), 0.13, rng), 0.8);
    MixAt(s, 0.0, Thump(600, 300, 0.06, 0.008, 0.015), 0.4);
    return s;
}

Samples ClickArrow(Random& rng) {
    Samples s = NoiseSweep(0.006, 2, 5000, 5000, 0.7, 0.0003, 0.0015, rng);
    // A higher, shorter marimba note and a shorter tick than ClickButton.
    MixAt(s, 0.0, Marimba(Note(91), 0.08, rng), 0.7);
    return s;
}

Samples Swish(double fromHz, double toHz, double seconds, Random& rng) {
    // Both envelope times scale with the length, and q 2.5 gives a softer band than Whoosh's 4.0.
    return NoiseSweep(seconds, 1, fromHz, toHz, 2.5, seconds * 0.35, seconds * 0.3, rng);
}
Samples SwitchScreen1(Random& rng) {
    return Swish(500, 5500, 0.4, rng);
}
Samples SwitchScreen2(Random& rng) {
    return Swish(5500, 600, 0.4, rng);
}
Samples SwitchScreen3(Random& rng) {
    Samples s = Swish(700, 4500, 0.22, rng);
    // The downward swish starts at 0.18 s, overlapping the last 40 ms of the 0.22 s upward one.
    MixAt(s, 0.18, Swish(4500, 800, 0.26, rng), 1.0);
    return s;
}

Samples Error(Random&) {
    // Pitches are given directly in Hz, 10 Hz apart. The second square note starts 30 ms after the
    // first ends, and both are then low-passed at 1400 Hz.
    Samples s = DecayTone(165, 0.13, 3, 0.12);
    MixAt(s, 0.16, DecayTone(155, 0.2, 3, 0.12), 1.0);
    Lowpass(s, 1400);
    return s;
}

}  // namespace

// Built once on first call and returned by reference afterwards. Each entry gives the output path,
// a description, a level offset in dB, a loop flag and the recipe. Only use_hammer is marked as
// looping, and it is the one recipe that folds its tail onto its start.
const std::vector<EffectRecipe>& EffectRecipes() {
    static const std::vector<EffectRecipe> kRecipes = {
        {"Data/sounds/game/hero_appear.ogg",
         "magic shimmer rising into a run of chimes as the hero materialises", 0, false,
         HeroAppear},
        {"Data/sounds/game/hero_fall.ogg", "slide whistle falling while the hero drops", -3, false,
         HeroFall},
        {"Data/sounds/game/hero_landing.ogg", "soft thud of feet hitting the ground", 0, false,
         HeroLanding},
        {"Data/sounds/game/hero_death.ogg",
         "the hero's cry, then a sad falling 'wah-wah-wah-waaah' on a horn", 0, false, HeroDeath},
        {"Data/sounds/game/hero_death2.ogg",
         "crunch of earth closing over the hero with a muffled yelp", 0, false, HeroDeath2},
        {"Data/sounds/game/hero_dig.ogg",
         "shovel biting into soft forest earth: thud and gritty scrape", 0, false, HeroDig},
        {"Data/sounds/game/hero_dig2.ogg", "pick chipping stone: metallic clink and grinding grit",
         0, false, HeroDig2},
        {"Data/sounds/game/hero_dig3.ogg", "scoop of dry sand: soft puff and hissing grains", 0,
         false, HeroDig3},
        {"Data/sounds/game/hero_exit.ogg", "whoosh through the exit with a rising run of chimes", 0,
         false, HeroExit},
        {"Data/sounds/game/monstersmart_appear.ogg",
         "monster springs up with a rising growl and a puff", 0, false, MonsterAppear},
        {"Data/sounds/game/monstersmart_landing.ogg", "monster drops into a hole: thud and grunt",
         0, false, MonsterLanding},
        {"Data/sounds/game/monstersmart_death.ogg", "monster crushed: crunch and a dying croak", 0,
         false, MonsterDeath},
        {"Data/sounds/game/getgem1.ogg", "bright crystal chime on E with its fifth", 0, false,
         GetGem1},
        {"Data/sounds/game/getgem2.ogg", "bright crystal chime on G with its fifth", 0, false,
         GetGem2},
        {"Data/sounds/game/getgem3.ogg", "bright crystal chime on A with its fifth", 0, false,
         GetGem3},
        {"Data/sounds/game/getgem4.ogg", "bright crystal chime on high C with its fifth", 0, false,
         GetGem4},
        {"Data/sounds/game/getscorebonus1.ogg", "coin 'bling' jumping up a fourth, lowest of four",
         0, false, GetScoreBonus1},
        {"Data/sounds/game/getscorebonus2.ogg", "coin 'bling' a tone higher", 0, false,
         GetScoreBonus2},
        {"Data/sounds/game/getscorebonus3.ogg", "coin 'bling' higher again", 0, false,
         GetScoreBonus3},
        {"Data/sounds/game/getscorebonus4.ogg", "coin 'bling', the highest", 0, false,
         GetScoreBonus4},
        {"Data/sounds/game/getlifebonus.ogg",
         "cheerful rising marimba arpeggio with a ringing chord: extra life", 0, false,
         GetLifeBonus},
        {"Data/sounds/game/exit_open.ogg",
         "heavy door grinding open, then a welcoming chord of chimes", 0, false, ExitOpen},
        {"Data/sounds/game/teleport_in.ogg",
         "rising resonant whoosh with a fluttering tone: drawn into the teleport", 0, false,
         TeleportIn},
        {"Data/sounds/game/teleport_out.ogg",
         "falling whoosh ending in sparkles: reappearing at the exit", 0, false, TeleportOut},
        {"Data/sounds/game/get_item.ogg", "quick two-note upward pick-up blip", 0, false, GetItem},
        {"Data/sounds/game/use_bomb.ogg", "bomb set down with a thunk, fuse catching with a fizz",
         0, false, UseBomb},
        {"Data/sounds/game/bomb_stand.ogg", "fuse sizzling and crackling", -4, false, BombStand},
        {"Data/sounds/game/bomb_explode.ogg",
         "explosion: deep boom, blast of noise and falling debris", 0, false, BombExplode},
        {"Data/sounds/game/use_trap.ogg", "spring trap set: ratchet clicks and a metallic clack", 0,
         false, UseTrap},
        {"Data/sounds/game/trap_catch_hero.ogg", "steel jaws snap shut and the hero yelps", 0,
         false, TrapCatchHero},
        {"Data/sounds/game/trap_catch_monster.ogg", "steel jaws snap shut on a growling monster", 0,
         false, TrapCatchMonster},
        {"Data/sounds/game/use_fakehero.ogg", "magic pop and sparkles as the decoy is conjured", 0,
         false, UseFakeHero},
        {"Data/sounds/game/fakehero_stand.ogg", "soft shimmering hum while the decoy stands", -5,
         false, FakeHeroStand},
        {"Data/sounds/game/fakehero_disappear.ogg",
         "decoy fizzles out in a falling warble and sparkle", 0, false, FakeHeroDisappear},
        {"Data/sounds/game/use_hammer.ogg", "hammer blows ringing on stone, two per loop", 0, true,
         UseHammer},
        {"Data/sounds/game/cover_in.ogg", "leafy rustle falling as the hero hides", -2, false,
         CoverIn},
        {"Data/sounds/game/cover_out.ogg", "leafy rustle rising as the hero steps out", -2, false,
         CoverOut},
        {"Data/sounds/game/hints_appear.ogg", "gentle two-note 'ding-dong' for a hint", -2, false,
         HintsAppear},
        {"Data/sounds/game/hints_explode.ogg", "letters burst apart: airy pop and sparkle", 0,
         false, HintsExplode},
        {"Data/sounds/game/lastgem.ogg",
         "fanfare 'ta-ta-ta-taaa' on horns: the last gem, the exit opens", 0, false, LastGem},
        {"Data/sounds/game/levelcompleted.ogg",
         "victory jingle on horns and marimba over a plucked bass", 0, false, LevelCompleted},
        {"Data/sounds/game/gameover.ogg", "slow sad horn line sinking by semitones: game over", 0,
         false, GameOver},
        {"Data/sounds/game/gameover2.ogg", "music box running down in A minor: game over", 0, false,
         GameOver2},
        {"Data/sounds/game/esc.ogg", "soft low whoosh as the game pauses", -2, false, Esc},
        {"Data/sounds/game/cheat.ogg", "quirky warbling rise and a ping: cheat accepted", 0, false,
         Cheat},
        {"Data/sounds/menu/activatebutton.ogg", "tiny soft tick as the cursor touches a button", -8,
         false, ActivateButton},
        {"Data/sounds/menu/clickbutton.ogg", "crisp click with a woody knock", 0, false,
         ClickButton},
        {"Data/sounds/menu/clickarrow.ogg", "light, higher click for a page step", -3, false,
         ClickArrow},
        {"Data/sounds/menu/switchscreen1.ogg", "airy swish sweeping upward", -3, false,
         SwitchScreen1},
        {"Data/sounds/menu/switchscreen2.ogg", "airy swish sweeping downward", -3, false,
         SwitchScreen2},
        {"Data/sounds/menu/switchscreen3.ogg", "double swish, up then down", -3, false,
         SwitchScreen3},
        {"Data/sounds/menu/error.ogg", "low buzzing double 'bonk': refused", 0, false, Error},
    };
    return kRecipes;
}

Samples RenderEffect(const EffectRecipe& recipe) {
    // Seeding from the path gives each effect its own random stream, independent of the order in
    // which effects are rendered.
    Random rng(SeedFromName(recipe.path));
    Samples s = recipe.make(rng);
    if (recipe.loops) {
        // Run the offset filter round the loop twice so its start matches its end.
        DcBlocker dc;
        for (float v : s) {
            dc.Tick(v);
        }
        for (float& v : s) {
            v = float(dc.Tick(v));
        }
    } else {
        // One-shots remove their offset directly and get a 1 ms fade-in and a 10 ms fade-out.
        RemoveDc(s);
        FadeEnds(s, 0.001, 0.01);
    }
    // Sharp sounds are held by their peak, long or dense ones by their loudest moment,
    // so a click and a buzz strike the ear about equally hard.
    float peak = PeakOf(s);
    // RMS over the loudest 50 ms window, used as the measure of how dense or sustained the sound
    // is.
    double loudest = LoudestRms(s, SampleCount(0.05));
    // A silent buffer is left unscaled, which also avoids dividing by zero.
    if (peak > 0.0f && loudest > 0.0) {
        // Each term is the gain that would just meet one target. The smaller one wins, so neither
        // the peak nor the loudest 50 ms window ends up above its target.
        double gain =
            std::min(DbToGain(kEffectPeakDb) / peak, DbToGain(kEffectLoudnessDb) / loudest);
        // Applied after the match, so a negative offset such as -8 dB for ActivateButton keeps
        // that sound below the shared targets.
        gain *= DbToGain(recipe.levelDb);
        for (float& v : s) {
            v = float(v * gain);
        }
    }
    return s;
}

}  // namespace gemrake::soundgen
