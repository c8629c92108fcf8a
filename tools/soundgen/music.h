#pragma once
// The three world tunes: composed as note lists, played by the instruments of
// synth.h through a small sequencer, and rendered as seamless stereo loops.

#include <cstddef>
#include <string_view>
#include <vector>

#include "soundgen/ogg_vorbis.h"
#include "soundgen/synth.h"

namespace gemrake::soundgen {

struct MusicRecipe {
    int world;                     // 1, 2, 3
    std::string_view path;         // inside the data set, e.g. "Data/music/music1.ogg"
    std::string_view description;  // what the player should hear
};

const std::vector<MusicRecipe>& MusicRecipes();

// Every tune has this RMS level, with its peaks held at or below kMusicPeakDb.
inline constexpr double kMusicLoudnessDb = -16.0;
inline constexpr double kMusicPeakDb = -1.0;

// The exact length of a world's loop in sample frames (a whole number of bars).
std::size_t MusicLoopFrames(int world);

// Renders a world's tune as a stereo loop of exactly MusicLoopFrames(world) frames:
// notes and echoes that ring past the end are folded back onto the start, so the
// last sample runs straight into the first.
PcmSound RenderMusic(int world);

// ---- The sequencer, open for tests ---------------------------------------------------

struct NoteEvent {
    double step;    // start, in sixteenth notes from the start of the line
    double length;  // in sixteenth notes
    int midi;       // -1 = rest
};

// Parses a line of notes such as "e5:2 f#5:2 bb4:4 -:4 g5": a note name, an optional
// sharp '#' or flat 'b', the octave, and a length in sixteenths after ':' (when left
// out, the previous length). '-' is a rest. Throws std::invalid_argument on a typo.
std::vector<NoteEvent> ParseNotes(std::string_view line, double startStep = 0.0);

// A chord symbol such as "G", "Em", "D7", "Bb", "F#m", "Bdim": the root's pitch class
// (0 = C) and the intervals above it. Throws std::invalid_argument on a typo.
struct Chord {
    int root;
    std::vector<int> intervals;
};
Chord ParseChord(std::string_view symbol);

inline constexpr int kStepsPerBar = 16;

// A stereo loop of whole bars being filled with sounds. Whatever is added wraps round
// the end, and the room's reverb runs twice round the loop, so the finished loop has
// no seam: its last sample runs straight into its first.
class LoopMixer {
  public:
    LoopMixer(double bpm, int bars);

    static std::size_t LoopFrames(double bpm, int bars);
    std::size_t Frames() const { return frames_; }
    double Seconds(double steps) const { return steps * stepSeconds_; }

    // At a step (a sixteenth note); pan -1 (left) .. 1 (right); send 0..1 is how much
    // goes into the room.
    void Add(double step, const Samples& sound, double gain, double pan, double send);

    // Mixes in the room (size, damping 0..1, wet gain), removes any offset, brings the
    // loop to kMusicLoudnessDb and holds its peaks at kMusicPeakDb.
    PcmSound Finish(double roomSize, double damping, double wet) const;

  private:
    double stepSeconds_;
    std::size_t frames_;
    std::vector<float> dry_[2];
    std::vector<float> send_[2];
};

}  // namespace gemrake::soundgen
