/*
 * Composes the three looping world tunes from a small text notation. ParseNotes and ParseChord
 * turn note and chord strings into timed events. Each composer renders synthesised instrument
 * sounds and places them in a LoopMixer at positions counted in sixteenth-note steps. Anything
 * placed past the loop's end wraps round to its start. Finish adds reverb, removes DC offset, sets
 * the loudness and holds down peaks, treating the loop as circular throughout. PlanOf maps a world
 * to its tempo, bar count and composer, and both MusicLoopFrames and RenderMusic read it.
 */
#include "soundgen/music.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include "soundgen/synth.h"

namespace gemrake::soundgen {

// ---- Notation --------------------------------------------------------------------

namespace {

// Semitones above C for a natural note letter, upper or lower case. Any other character gives -1,
// which callers treat as an error.
int PitchClass(char letter) {
    switch (std::tolower(static_cast<unsigned char>(letter))) {
        case 'c':
            return 0;
        case 'd':
            return 2;
        case 'e':
            return 4;
        case 'f':
            return 5;
        case 'g':
            return 7;
        case 'a':
            return 9;
        case 'b':
            return 11;
        default:
            return -1;
    }
}

// Throws with the rule and the quoted token, such as bad note name: "h5".
[[noreturn]] void Refuse(std::string_view what, std::string_view token) {
    throw std::invalid_argument(std::string(what) + ": \"" + std::string(token) + "\"");
}

}  // namespace

// Tokens are split on whitespace, each written "pitch[:length]" with the length in steps. A length
// carries on to later tokens until changed and starts at 4. "-" is a rest: it is stored with midi
// -1 and still moves the step on. For example, "d5:2 g5 b5:4" from step 0 gives (0, 2, 74), (2, 2,
// 79) and (4, 4, 83).
std::vector<NoteEvent> ParseNotes(std::string_view line, double startStep) {
    std::vector<NoteEvent> events;
    double step = startStep;
    double length = 4.0;
    std::size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && std::isspace(static_cast<unsigned char>(line[pos]))) {
            ++pos;
        }
        if (pos >= line.size()) {
            break;
        }
        std::size_t end = pos;
        while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) {
            ++end;
        }
        std::string_view token = line.substr(pos, end - pos);
        pos = end;

        std::string_view pitch = token.substr(0, token.find(':'));
        if (token.find(':') != std::string_view::npos) {
            std::string len(token.substr(token.find(':') + 1));
            std::size_t used = 0;
            double value = 0.0;
            try {
                value = std::stod(len, &used);
            } catch (const std::exception&) {
                Refuse("bad note length", token);
            }
            // Rejects trailing text such as "2x" and lengths of zero or less, so every token moves
            // the step forward.
            if (used != len.size() || value <= 0.0) {
                Refuse("bad note length", token);
            }
            length = value;
        }
        int midi = -1;
        if (pitch != "-") {
            if (pitch.empty() || PitchClass(pitch[0]) < 0) {
                Refuse("bad note name", token);
            }
            int pc = PitchClass(pitch[0]);
            std::size_t i = 1;
            // A 'b' after the letter is read as a flat. So "bb4" is B flat: pc 11 - 1 = 10, giving
            // MIDI 70.
            if (i < pitch.size() && (pitch[i] == '#' || pitch[i] == 'b')) {
                pc += pitch[i] == '#' ? 1 : -1;
                ++i;
            }
            // Exactly one octave digit must remain after the letter and accidental.
            if (i + 1 != pitch.size() || !std::isdigit(static_cast<unsigned char>(pitch[i]))) {
                Refuse("bad octave", token);
            }
            // Octave 4 starts at 60, so c4 is 60 and a4 is 69.
            midi = 12 * (pitch[i] - '0' + 1) + pc;
        }
        events.push_back({step, length, midi});
        step += length;
    }
    return events;
}

// A root, an optional accidental, then one of "", "m", "7", "m7", "dim" or "sus4". The intervals
// are counted in semitones from the root, and any other quality throws.
Chord ParseChord(std::string_view symbol) {
    if (symbol.empty() || PitchClass(symbol[0]) < 0) {
        Refuse("bad chord root", symbol);
    }
    int root = PitchClass(symbol[0]);
    std::size_t i = 1;
    if (i < symbol.size() && (symbol[i] == '#' || symbol[i] == 'b')) {
        root += symbol[i] == '#' ? 1 : -1;
        ++i;
    }
    // Keeps the root in 0..11 so "Cb" becomes 11 and "B#" becomes 0.
    root = (root + 12) % 12;
    std::string_view quality = symbol.substr(i);
    if (quality.empty()) {
        return {root, {0, 4, 7}};
    }
    if (quality == "m") {
        return {root, {0, 3, 7}};
    }
    if (quality == "7") {
        return {root, {0, 4, 7, 10}};
    }
    if (quality == "m7") {
        return {root, {0, 3, 7, 10}};
    }
    if (quality == "dim") {
        return {root, {0, 3, 6}};
    }
    if (quality == "sus4") {
        return {root, {0, 5, 7}};
    }
    Refuse("bad chord quality", symbol);
}

// ---- The sequencer -------------------------------------------------------------

LoopMixer::LoopMixer(double bpm, int bars)
    : stepSeconds_(60.0 / bpm / 4.0), frames_(LoopFrames(bpm, bars)) {
    // Dry and reverb-send buses are kept apart for each channel, each one loop long and starting
    // silent.
    for (int c = 0; c < 2; ++c) {
        dry_[c].assign(frames_, 0.0f);
        send_[c].assign(frames_, 0.0f);
    }
}

// A step lasts 60 / bpm / 4 seconds, so at 120 bpm one step is 0.125 s.
std::size_t LoopMixer::LoopFrames(double bpm, int bars) {
    return SampleCount(double(bars * kStepsPerBar) * 60.0 / bpm / 4.0);
}

// Constant-power pan. Pan -1 gives angle 0, fully left. Pan 0 gives π/4, about 0.707 on each side.
// Pan +1 gives π/2, fully right. The send is a scaled copy of the panned sound fed to the reverb.
void LoopMixer::Add(double step, const Samples& sound, double gain, double pan, double send) {
    double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
    float l = float(std::cos(angle) * gain), r = float(std::sin(angle) * gain);
    // The start wraps modulo the loop length. A tail that runs past the end carries on from frame
    // 0, so the loop point has no gap.
    std::size_t at = SampleCount(step * stepSeconds_) % frames_;
    for (float v : sound) {
        dry_[0][at] += v * l;
        dry_[1][at] += v * r;
        send_[0][at] += float(v * l * send);
        send_[1][at] += float(v * r * send);
        if (++at == frames_) {
            at = 0;
        }
    }
}

PcmSound LoopMixer::Finish(double roomSize, double damping, double wet) const {
    PcmSound pcm;
    pcm.channels.assign(2, std::vector<float>(frames_));
    // A fresh reverb on each call means Finish gives the same result every time it runs.
    Reverb room(roomSize, damping, 23);
    // The first time round only fills the room, so the tail of the end rings on into
    // the start of the second, kept, time round.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < frames_; ++i) {
            float l = 0.0f, r = 0.0f;
            room.Process(send_[0][i], send_[1][i], l, r);
            if (pass == 1) {
                pcm.channels[0][i] = dry_[0][i] + float(wet) * l;
                pcm.channels[1][i] = dry_[1][i] + float(wet) * r;
            }
        }
    }
    double sumSquares = 0.0;
    for (auto& channel : pcm.channels) {
        // The first run over the channel only settles the filter. The kept run then starts in the
        // state the loop's end leaves, so no step appears at the loop point.
        DcBlocker dc;
        for (float v : channel) {
            dc.Tick(v);
        }
        for (float& v : channel) {
            v = float(dc.Tick(v));
            sumSquares += double(v) * v;
        }
    }
    // RMS is taken over both channels of the whole loop.
    double rms = std::sqrt(sumSquares / double(2 * frames_));
    // A silent loop is returned as it is, which avoids dividing by zero.
    if (rms <= 0.0) {
        return pcm;
    }
    // Every tune is brought to one loudness; the few peaks that would then pass the
    // ceiling are held down by a gain that dips smoothly around them.
    double gain = DbToGain(kMusicLoudnessDb) / rms;
    double ceiling = DbToGain(kMusicPeakDb);
    std::vector<double> need(frames_);
    for (std::size_t i = 0; i < frames_; ++i) {
        // The louder channel sets the need, so both channels get one gain and the stereo image
        // stays put.
        double level = gain * std::max(std::abs(pcm.channels[0][i]), std::abs(pcm.channels[1][i]));
        // The gain factor this frame needs. A level 1.2 times the ceiling needs 1 / 1.2 ≈ 0.833.
        need[i] = level > ceiling ? ceiling / level : 1.0;
    }
    // Backwards: the gain glides down over 2 ms before a peak. Forwards: it recovers
    // over about 80 ms. Both run twice round the loop so its turn is smooth too.
    const double attackStep = 1.0 / (0.002 * kSampleRate);
    // Per-sample coefficient of a one-pole rise back toward 1, with a time constant of 80 ms.
    const double release = 1.0 - std::exp(-1.0 / (0.08 * kSampleRate));
    std::vector<double> env = need;
    double next = 1.0;
    for (int pass = 0; pass < 2; ++pass) {
        // Walking backwards, the gain may rise by at most attackStep per sample, so it falls in a
        // straight line before each peak. A dip to 0.5 starts 1 ms early. The second pass carries
        // the value from frame 0 round to the end, so a peak near the start also lowers the loop's
        // tail.
        for (std::size_t i = frames_; i-- > 0;) {
            env[i] = std::min(need[i], next + attackStep);
            next = env[i];
        }
    }
    double prev = 1.0;
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < frames_; ++i) {
            // Drops come straight from env, which already ramps down. Rises follow the release
            // curve. Pass 0 only brings prev to its value at the loop's end.
            double g = std::min(env[i], prev + release * (1.0 - prev));
            if (pass == 1) {
                for (auto& channel : pcm.channels) {
                    channel[i] = float(channel[i] * gain * g);
                }
            }
            prev = g;
        }
    }
    return pcm;
}

namespace {

// An instrument turns a pitch and a length in seconds into a sound.
using Instrument = std::function<Samples(double hz, double seconds)>;

// An instrument with the gain, pan and send that LoopMixer::Add receives for each of its notes.
struct Voice {
    Instrument play;
    double gain;
    double pan;
    double send;
};

// Plays a line of notes starting at a bar, shifted by whole octaves.
void PlayLine(LoopMixer& song, std::string_view notes, int bar, const Voice& voice,
              int transpose = 0) {
    // Rests are skipped. The transpose is added to the MIDI number, so callers pass 12 or -12 for
    // an octave.
    for (const NoteEvent& e : ParseNotes(notes, double(bar * kStepsPerBar))) {
        if (e.midi < 0) {
            continue;
        }
        Samples s = voice.play(MidiToHz(e.midi + transpose), song.Seconds(e.length));
        song.Add(e.step, s, voice.gain, voice.pan, voice.send);
    }
}

// Eight bars of melody, one string per bar.
void PlayBars(LoopMixer& song, const std::vector<std::string_view>& bars, int firstBar,
              const Voice& voice, int transpose = 0) {
    // Bar i starts at firstBar + i. A note that runs over its bar is not cut short.
    for (std::size_t i = 0; i < bars.size(); ++i) {
        PlayLine(song, bars[i], firstBar + int(i), voice, transpose);
    }
}

// A bar's harmony: one chord, or two (the second from the middle of the bar) written
// "Am D".
struct BarChord {
    double step;
    double length;
    Chord chord;
};

// Chords are split on single spaces and empty pieces are skipped. The bar is shared equally, so
// "Am D" gives two half-bar chords. Empty text gives no chords, and the max with 1 avoids dividing
// by zero.
std::vector<BarChord> ChordsOfBar(std::string_view text, int bar) {
    std::vector<Chord> chords;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find(' ', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        if (end > pos) {
            chords.push_back(ParseChord(text.substr(pos, end - pos)));
        }
        // Moves past the space. At the end of the text this goes one past the size, which ends the
        // loop.
        pos = end + 1;
    }
    std::vector<BarChord> out;
    double length = double(kStepsPerBar) / double(std::max<std::size_t>(1, chords.size()));
    for (std::size_t i = 0; i < chords.size(); ++i) {
        out.push_back({bar * kStepsPerBar + length * double(i), length, chords[i]});
    }
    return out;
}

// The chord's notes placed closest to `centre` (a MIDI note), lowest first.
std::vector<int> Voicing(const Chord& chord, int centre) {
    std::vector<int> notes;
    for (int interval : chord.intervals) {
        int pc = (chord.root + interval) % 12;
        // Puts each chord tone in the twelve notes from centre - 6 to centre + 5, and the double
        // modulo stays positive. G with centre 67 gives G 67, B 71 and D 62, which sort to 62, 67,
        // 71.
        int note = centre - 6 + ((pc - (centre - 6)) % 12 + 12) % 12;
        notes.push_back(note);
    }
    std::sort(notes.begin(), notes.end());
    return notes;
}

// Uses the same octave numbering as the note names, so octave 2 gives 36 to 47.
int RootIn(const Chord& chord, int octave) {
    return 12 * (octave + 1) + chord.root;
}

// ---- World 1: earth and forest ----------------------------------------------------
// G major, 120 bpm, 32 bars: A (marimba), A' (flute), B (flute over marimba), A''
// (both), light and bouncy over plucked strings, woodblock and shaker.

PcmSound ComposeForest() {
    // Every random choice comes from this one generator in call order. Adding, removing or
    // reordering a draw changes the choices that follow it.
    Random rng(SeedFromName("music/forest"));
    LoopMixer song(120.0, 32);
    const std::vector<std::string_view> melodyA = {
        "d5:2 g5 b5 g5 a5 b5 d6:4",    "e6:2 d6 b5 g5 e5:4 -:4",
        "e5:2 g5 c6 b5 a5 g5 e5:4",    "f#5:2 a5 d6:4 c6:2 a5 f#5:4",
        "d5:2 g5 b5 d6 g6:4 f#6:2 e6", "d6:2 b5 g5 b5 e6:4 d6:4",
        "c6:2 b5 a5 c6 a5 f#5 d5:4",   "g5:4 b5:2 a5 g5:8"};
    const std::vector<std::string_view> melodyB = {
        "e6:6 d6:2 c6:4 g5:4",     "a5:6 b5:2 c6:4 d6:4",     "d6:4 f#6:4 d6:2 b5 f#5:4",
        "g5:4 b5:2 e6 e6:8",       "e6:2 g6 e6 c6 g5:4 c6:4", "d6:2 f#6 a6:4 f#6:4 d6:4",
        "e6:2 d6 b5 g5 b5:4 e6:4", "d6:4 a5:4 f#5:4 a5:4"};
    std::vector<std::string_view> melodyA2 = melodyA;
    melodyA2[7] = "g5:4 e5:2 f#5 a5:4 d6:4";  // turns back to the top of the loop
    const std::vector<std::string_view> chordsA = {"G", "Em", "C", "D", "G", "Em", "Am D", "G"};
    const std::vector<std::string_view> chordsB = {"C", "D", "Bm", "Em", "C", "D", "Em", "D"};
    std::vector<std::string_view> chordsA2 = chordsA;
    chordsA2[7] = "C D";

    // The instrument lambdas share rng by reference, and the marimba ignores the note length.
    Voice marimba{[&](double hz, double) { return Marimba(hz, 0.7, rng); }, 0.42, 0.15, 0.25};
    Voice flute{[&](double hz, double s) { return Flute(hz, s * 0.95 + 0.05, rng); }, 0.36, -0.05,
                0.3};
    Voice arp{[&](double hz, double) { return Marimba(hz, 0.45, rng); }, 0.14, 0.35, 0.2};
    PlayBars(song, melodyA, 0, marimba);
    PlayBars(song, melodyA, 8, flute);
    PlayBars(song, melodyB, 16, flute);
    PlayBars(song, melodyA2, 24, flute);
    // The last section doubles the flute with a quieter marimba a little to the right.
    PlayBars(song, melodyA2, 24, {marimba.play, 0.28, 0.2, 0.25});

    Samples kick = Thump(115, 52, 0.3, 0.02, 0.09);
    Samples block = Additive(950, 0.15, {{1.0, 1.0, 0.025}, {2.43, 0.5, 0.012}, {4.1, 0.2, 0.006}});
    Samples blockHigh = Additive(1280, 0.12, {{1.0, 1.0, 0.02}, {2.43, 0.5, 0.01}});
    std::vector<Samples> shakers;
    for (int i = 0; i < 4; ++i) {
        shakers.push_back(NoiseSweep(0.07, 2, 6500, 7500, 0.7, 0.008, 0.018, rng));
    }

    // Bars 0 to 15 play the A harmony twice, bars 16 to 23 play B, and bars 24 to 31 play A with
    // the turnaround bar.
    for (int bar = 0; bar < 32; ++bar) {
        std::string_view harmony = bar < 8    ? chordsA[bar]
                                   : bar < 16 ? chordsA[bar - 8]
                                   : bar < 24 ? chordsB[bar - 16]
                                              : chordsA2[bar - 24];
        std::vector<BarChord> chords = ChordsOfBar(harmony, bar);
        double base = bar * kStepsPerBar;
        // Bass: bouncing root and fifth on a soft plucked string.
        for (const BarChord& c : chords) {
            int root = RootIn(c.chord, 2);
            if (root > 47) {
                root -= 12;
            }
            auto bass = [&](double at, int note, double len, double gain) {
                song.Add(at, Pluck(MidiToHz(note), song.Seconds(len) + 0.1, 0.3, 1.0, rng), gain,
                         0.0, 0.1);
            };
            // A full-bar chord gets root, fifth, octave and fifth. A half-bar chord gets root and
            // fifth.
            if (chords.size() == 1) {
                bass(c.step, root, 6, 0.6);
                bass(c.step + 8, root + 7, 4, 0.5);
                bass(c.step + 12, root + 12, 2, 0.35);
                bass(c.step + 14, root + 7, 2, 0.4);
            } else {
                bass(c.step, root, 4, 0.6);
                bass(c.step + 4, root + 7, 4, 0.45);
            }
            // Off-beat strums of the chord, fingers a few milliseconds apart.
            for (double at = c.step + 4; at < c.step + c.length; at += 8) {
                std::vector<int> notes = Voicing(c.chord, 67);
                for (std::size_t k = 0; k < notes.size(); ++k) {
                    Samples s = Pluck(MidiToHz(notes[k]), 0.4, 0.6, 0.35, rng);
                    song.Add(at + 0.1 * double(k), s, 0.3, -0.3, 0.25);
                }
            }
            // From the second verse on, the marimba rolls the chord in eighths.
            if (bar >= 8) {
                std::vector<int> notes = Voicing(c.chord, 79);
                for (double at = 0; at < c.length; at += 2) {
                    // Cycles through the three lowest voiced notes, then the middle one an octave
                    // up.
                    int k = int(at / 2) % 4;
                    int note = k < 3 ? notes[std::size_t(k)] : notes[1] + 12;
                    song.Add(c.step + at, arp.play(MidiToHz(note), 0.3), arp.gain, arp.pan,
                             arp.send);
                }
            }
        }
        // Drums: soft kick on one and three, woodblock back-beat, shaker eighths.
        double kickGain = bar < 8 ? 0.3 : 0.4;
        song.Add(base, kick, kickGain, 0.0, 0.05);
        song.Add(base + 8, kick, kickGain * 0.85, 0.0, 0.05);
        if (bar >= 16 && bar < 24) {
            song.Add(base + 6, kick, kickGain * 0.6, 0.0, 0.05);
        }
        song.Add(base + 4, block, 0.18, 0.4, 0.2);
        song.Add(base + 12, block, 0.18, 0.4, 0.2);
        // About six bars in ten get the extra high block, fixed by the seed.
        if (rng.Uniform() < 0.6) {
            song.Add(base + 10, blockHigh, 0.12, -0.4, 0.2);
        }
        if (bar % 4 == 3) {
            song.Add(base + 14, blockHigh, 0.14, -0.4, 0.2);
            song.Add(base + 15, blockHigh, 0.12, -0.4, 0.2);
        }
        for (int s = 0; s < 16; s += 2) {
            double gain = (s % 4 == 2) ? 0.13 : 0.08;
            // Each eighth picks one of the four shaker variants. The second eighth of each beat is
            // louder.
            song.Add(base + s, shakers[std::size_t(rng.Below(4))], gain, -0.5, 0.1);
        }
    }
    return song.Finish(0.5, 0.5, 1.6);
}

// ---- World 2: stone halls -------------------------------------------------------------
// D minor, 84 bpm, 24 bars A B A: long bells echoing over a dark organ-like drone, a
// deep plucked bass, heavy drums and far-off metal, water dripping in a big room.

PcmSound ComposeHalls() {
    Random rng(SeedFromName("music/halls"));
    LoopMixer song(84.0, 24);
    const std::vector<std::string_view> melodyA = {
        "d5:4 -:2 f5:2 a5:8", "g5:4 f5 e5 f5", "d5:8 -:4 bb4:4", "c5:4 e5:4 g5:8",
        "a5:4 -:2 a5:2 d6:8", "c6:4 a5 f5 e5", "d5:4 g5 bb5 a5", "e5:4 c#5:4 a4:8"};
    const std::vector<std::string_view> melodyB = {
        "f5:8 d5:4 bb4:4", "c5:4 d5:4 f5:8", "a5:8 g5:4 f5:4",  "c5:16",
        "bb5:8 a5:4 g5:4", "d5:8 g5:8",      "c#6:8 a5:4 e5:4", "a5:16"};
    const std::vector<std::string_view> chordsA = {"Dm", "Dm", "Bb", "C", "Dm", "Dm", "Gm", "A"};
    const std::vector<std::string_view> chordsB = {"Bb", "Bb", "F", "F", "Gm", "Gm", "A", "A"};

    // A bell ignores the note length, so every note rings its full decay.
    auto bell = [&](double hz, double) {
        Samples s = FmTone(hz, 3.5, 1.6, 2.8, 0.9, 0.45);
        MixAt(s, 0.0, Chime(hz * 0.5, 2.0, 0.3), 0.25);
        return s;
    };
    // The hall answers each bell note a dotted eighth later, twice, from the other side.
    auto bellLine = [&](const std::vector<std::string_view>& bars, int first) {
        for (std::size_t i = 0; i < bars.size(); ++i) {
            for (const NoteEvent& e :
                 ParseNotes(bars[i], double((first + int(i)) * kStepsPerBar))) {
                if (e.midi < 0) {
                    continue;
                }
                Samples s = bell(MidiToHz(e.midi), 0.0);
                song.Add(e.step, s, 0.34, 0.1, 0.6);
                song.Add(e.step + 3, s, 0.12, -0.7, 0.8);
                song.Add(e.step + 6, s, 0.06, 0.7, 0.9);
            }
        }
    };
    bellLine(melodyA, 0);
    bellLine(melodyB, 8);
    bellLine(melodyA, 16);

    Samples drum = Thump(85, 42, 1.0, 0.05, 0.3);
    MixAt(drum, 0.0, NoiseSweep(0.3, 0, 900, 200, 0.8, 0.002, 0.06, rng), 0.5);
    Samples clank = FmTone(310, 1.41, 4.0, 2.2, 0.6, 0.25);

    for (int bar = 0; bar < 24; ++bar) {
        bool middle = bar >= 8 && bar < 16;
        // Bars 0 to 7 and 16 to 23 take the A chords, and bars 8 to 15 take the B chords.
        std::string_view harmony = middle ? chordsB[bar - 8] : chordsA[bar % 8];
        double base = bar * kStepsPerBar;
        for (const BarChord& c : ChordsOfBar(harmony, bar)) {
            // Drone: the chord held a little past the bar line so the bars overlap.
            std::vector<int> notes = Voicing(c.chord, 57);
            // Adding the bass root makes four notes from a triad, so the pans spread -0.6, -0.2,
            // 0.2 and 0.6.
            notes.push_back(RootIn(c.chord, 2));
            double span = song.Seconds(c.length) + 0.5;
            for (std::size_t k = 0; k < notes.size(); ++k) {
                double pan = -0.6 + 1.2 * double(k) / double(notes.size() - 1);
                song.Add(c.step, Pad(MidiToHz(notes[k]), span, 1100.0, rng), 0.14, pan, 0.6);
            }
            int root = RootIn(c.chord, 1);
            // Keeps the bass at A1 (33) or higher. D gives 26, which is raised to 38. A stays at
            // 33.
            if (root < 33) {
                root += 12;
            }
            auto bass = [&](double at, double gain) {
                song.Add(at, Pluck(MidiToHz(root), 1.6, 0.25, 2.5, rng), gain, 0.0, 0.2);
            };
            bass(c.step, 0.7);
            bass(c.step + 10, 0.5);
            if (middle) {
                bass(c.step + 6, 0.4);
                // Horns swell on the chord's third and fifth through the middle part.
                for (std::size_t k = 1; k < 3 && k < notes.size(); ++k) {
                    song.Add(c.step, Brass(MidiToHz(notes[k] - 12), song.Seconds(c.length), 0.3),
                             0.14, k == 1 ? -0.4 : 0.4, 0.6);
                }
            }
        }
        song.Add(base, drum, 0.7, 0.0, 0.5);
        song.Add(base + 10, drum, 0.45, 0.0, 0.5);
        if (middle || bar % 4 == 3) {
            song.Add(base + 14, drum, 0.3, 0.0, 0.5);
        }
        if (bar % 2 == 1) {
            song.Add(base + 8, clank, 0.16, bar % 4 == 1 ? -0.6 : 0.6, 1.0);
        }
        // Water dripping somewhere in the dark.
        int drips = rng.Below(3);
        for (int d = 0; d < drips; ++d) {
            double at = base + double(rng.Below(16));
            double hz = rng.Range(1100.0, 2000.0);
            // Each drip rises from hz to 1.9 × hz.
            Samples drip = Glide(hz, hz * 1.9, 0.05, 0, 0.002, 0.03);
            song.Add(at, drip, 0.12, rng.Range(-0.9, 0.9), 1.0);
        }
    }
    return song.Finish(0.92, 0.35, 2.4);
}

// ---- World 3: desert tombs -------------------------------------------------------------
// E Hijaz (E F G# A B C D), 100 bpm, 28 bars: four bars of drums and oud, then A, B, A'
// on a reedy pipe, over a maqsum rhythm on hand drums, jingles and finger cymbals.

PcmSound ComposeDesert() {
    // The same rule holds as in the forest tune: the order of rng calls fixes every random choice
    // and every plucked sound.
    Random rng(SeedFromName("music/desert"));
    LoopMixer song(100.0, 28);
    const std::vector<std::string_view> melodyA = {
        "e5:2 f5 g#5:4 a5:2 g#5 f5 e5", "g#5:2 a5 b5:4 c6:2 b5 a5 g#5",
        "a5:4 c6:2 b5 a5:4 g#5:2 f5",   "e5:8 -:4 f5:2 g#5",
        "a5:2 b5 c6 d6 c6 b5 a5:4",     "g#5:2 f5 e5 f5 g#5:4 e5:4",
        "d5:2 e5 f5 a5 g#5 f5 e5 d5",   "e5:12 -:4"};
    const std::vector<std::string_view> melodyB = {
        "c6:4 b5:2 a5 c6:4 e6:4",      "d6:2 c6 b5 c6 b5:4 g#5:4",
        "a5:2 b5 c6 d6 e6:4 f6:4",     "e6:8 d6:4 c6:2 b5",
        "f6:4 e6:2 d6 c6:4 b5:2 a5",   "b5:4 g#5:4 a5:2 g#5 f5 e5",
        "f5:2 g#5 a5 b5 c6 b5 a5 g#5", "e5:16"};
    const std::vector<std::string_view> chordsA = {"E", "E", "F", "E", "Dm", "E", "Dm", "E"};
    const std::vector<std::string_view> chordsB = {"Am", "E", "Am", "E", "Dm", "E", "F", "E"};
    const std::string_view riff = "e3:2 e3:1 f3:1 g#3:2 f3:2 e3:4 b2:2 d3:2";

    // Two strings a hair apart, as on a double-coursed oud.
    auto oud = [&](double hz, double seconds) {
        // The second string is tuned 0.4% sharp, so the pair beats slightly.
        Samples s = Pluck(hz, seconds + 0.35, 0.75, 0.7, rng);
        MixAt(s, 0.004, Pluck(hz * 1.004, seconds + 0.35, 0.7, 0.7, rng), 0.7);
        return s;
    };
    Voice oudLead{oud, 0.55, -0.25, 0.25};
    Voice reed{[](double hz, double s) { return Reed(hz, s * 0.97 + 0.03); }, 0.3, 0.1, 0.3};

    // The intro riff plays in octave 3 for two bars, then an octave up.
    for (int bar = 0; bar < 4; ++bar) {
        PlayLine(song, riff, bar, oudLead, bar < 2 ? 0 : 12);
    }
    // A plays on oud an octave down in bars 4 to 11. B plays on the pipe in bars 12 to 19. A
    // returns on the pipe with a quieter oud an octave below in bars 20 to 27.
    PlayBars(song, melodyA, 4, oudLead, -12);
    PlayBars(song, melodyB, 12, reed);
    PlayBars(song, melodyA, 20, reed);
    PlayBars(song, melodyA, 20, {oud, 0.3, -0.35, 0.25}, -12);

    Samples doum = Thump(150, 72, 0.4, 0.02, 0.12);
    MixAt(doum, 0.0, NoiseSweep(0.06, 0, 700, 200, 0.8, 0.001, 0.015, rng), 0.5);
    Samples tek = NoiseSweep(0.06, 1, 3600, 3000, 1.2, 0.0005, 0.012, rng);
    MixAt(tek, 0.0, Additive(820, 0.08, {{1.0, 1.0, 0.015}, {1.59, 0.5, 0.01}}), 0.5);
    Samples jingle = FmTone(5200, 1.41, 1.5, 0.25, 0.05, 0.05);
    MixAt(jingle, 0.0, NoiseSweep(0.15, 2, 7000, 7000, 0.7, 0.002, 0.04, rng), 0.8);
    Samples zill = FmTone(2650, 2.71, 1.2, 1.6, 0.5, 0.3);

    for (int bar = 0; bar < 28; ++bar) {
        // Bar 4 gives section 1, bar 12 gives 2, and bars 20 to 27 give 3.
        int section = bar < 4 ? 0 : (bar - 4) / 8 + 1;  // intro, A, B, A'
        std::string_view harmony = section == 2   ? chordsB[(bar - 4) % 8]
                                   : section == 0 ? std::string_view("E")
                                                  : chordsA[(bar - 4) % 8];
        double base = bar * kStepsPerBar;
        for (const BarChord& c : ChordsOfBar(harmony, bar)) {
            // Drone on the chord's root and fifth, held over the bar line.
            double span = song.Seconds(c.length) + 0.4;
            int root = RootIn(c.chord, 2);
            // Keeps the drone root at A2 (45) or lower. E gives 40, while Bb at 46 drops to 34.
            if (root > 45) {
                root -= 12;
            }
            song.Add(c.step, Pad(MidiToHz(root), span, 520.0, rng), 0.14, -0.2, 0.3);
            song.Add(c.step, Pad(MidiToHz(root + 7), span, 520.0, rng), 0.1, 0.2, 0.3);
            song.Add(c.step, Pluck(MidiToHz(root), 0.9, 0.35, 1.2, rng), 0.4, 0.0, 0.15);
            song.Add(c.step + 8, Pluck(MidiToHz(root + 12), 0.6, 0.35, 1.0, rng), 0.3, 0.0, 0.15);
            // Under the pipe the oud strums the chord on the doum beats.
            if (section >= 2) {
                for (double at : {0.0, 3.0, 6.0}) {
                    song.Add(c.step + at, oud(MidiToHz(root + 12), 0.25), 0.18, -0.35, 0.2);
                }
                song.Add(c.step + 10, oud(MidiToHz(root + 19), 0.25), 0.14, -0.35, 0.2);
            }
        }
        // Maqsum: DUM tek - tek DUM - tek -, with ghost notes that change bar to bar.
        bool lastOfSection = bar % 8 == 3;
        song.Add(base + 0, doum, 0.38, -0.1, 0.15);
        song.Add(base + 2, tek, 0.2, 0.25, 0.15);
        song.Add(base + 6, tek, 0.2, 0.25, 0.15);
        song.Add(base + 8, doum, 0.34, -0.1, 0.15);
        if (lastOfSection) {
            // The fill plays a tek on every step from 10 to 15, growing from 0.12 to 0.22.
            for (int s = 10; s < 16; ++s) {
                song.Add(base + s, tek, 0.12 + 0.02 * (s - 10), 0.25, 0.15);
            }
        } else {
            song.Add(base + 12, tek, 0.2, 0.25, 0.15);
            for (int s : {4, 10, 14, 15}) {
                if (rng.Uniform() < 0.6) {
                    song.Add(base + s, tek, 0.09, 0.3, 0.15);
                }
            }
        }
        // Jingles fall on steps 2, 6, 10 and 14, louder on 6 and 14.
        for (int s = 2; s < 16; s += 4) {
            song.Add(base + s, jingle, s % 8 == 6 ? 0.1 : 0.06, 0.55, 0.2);
        }
        // Finger cymbals play on every other bar after the intro.
        if (section > 0 && bar % 2 == 0) {
            song.Add(base, zill, 0.12, -0.5, 0.4);
            song.Add(base + 1, zill, 0.07, -0.5, 0.4);
        }
    }
    return song.Finish(0.62, 0.5, 1.5);
}

// Tempo and bar count must match the LoopMixer each composer builds. MusicLoopFrames reads them
// here without composing.
struct WorldPlan {
    double bpm;
    int bars;
    PcmSound (*compose)();
};

// Any world other than 1, 2 or 3 throws invalid_argument.
WorldPlan PlanOf(int world) {
    switch (world) {
        case 1:
            return {120.0, 32, ComposeForest};
        case 2:
            return {84.0, 24, ComposeHalls};
        case 3:
            return {100.0, 28, ComposeDesert};
        default:
            throw std::invalid_argument("no music for world " + std::to_string(world));
    }
}

}  // namespace

// Built on the first call and returned by reference afterwards.
const std::vector<MusicRecipe>& MusicRecipes() {
    static const std::vector<MusicRecipe> kRecipes = {
        {1, "Data/music/music1.ogg",
         "earth and forest: light and playful marimba and flute in G major over plucked "
         "strings, woodblock and shaker, 120 bpm, 64 s"},
        {2, "Data/music/music2.ogg",
         "stone halls: echoing bells in D minor over a dark drone, deep bass, heavy drums "
         "and distant metal in a big room, 84 bpm, 68.6 s"},
        {3, "Data/music/music3.ogg",
         "desert tombs: oud and reedy pipe in E Hijaz over a maqsum on hand drums, jingles "
         "and finger cymbals, 100 bpm, 67.2 s"},
    };
    return kRecipes;
}

// Gives the loop length in frames without rendering the tune.
std::size_t MusicLoopFrames(int world) {
    WorldPlan plan = PlanOf(world);
    return LoopMixer::LoopFrames(plan.bpm, plan.bars);
}

// Composes the tune in full, which is slow. An unknown world throws from PlanOf.
PcmSound RenderMusic(int world) {
    return PlanOf(world).compose();
}

}  // namespace gemrake::soundgen
