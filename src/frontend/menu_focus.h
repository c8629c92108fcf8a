#pragma once
// The highlight of the keyboard and the controller: every place of a screen that they
// can reach (the enabled buttons on show, the volume knobs, the synchronisation box, the
// keys of the controls grid), in reading order, and the step from one to the next.

#include <optional>
#include <span>
#include <vector>

#include "frontend/menu_screens.h"
#include "platform/types.h"

namespace gemrake {

struct FocusSpot {
    enum class Kind { Button, EffectsKnob, MusicKnob, VSyncBox, KeyEntry };
    Kind kind = Kind::Button;
    int index = 0;  // the ButtonId of a button, the entry of a key
    Point centre;   // where the cursor goes when the spot is reached

    static FocusSpot Of(ButtonId id, Point centre) { return {Kind::Button, int(id), centre}; }
    bool Is(ButtonId id) const { return kind == Kind::Button && index == int(id); }
    bool SameAs(const FocusSpot& o) const { return kind == o.kind && index == o.index; }
};

// Spots whose centres are at most this far apart vertically read as one line.
inline constexpr int kReadingLineSlack = 12;

// Top line first, left to right within a line.
void SortReadingOrder(std::vector<FocusSpot>& spots);

// The spot a navigation key leads to from spot `at` (an index into `spots`, none when no
// spot is highlighted): Up and Left go back, Down and Right go on, without wrap-around.
// From no spot every key leads to the first. None for other keys or no spots.
std::optional<size_t> StepFocus(std::span<const FocusSpot> spots, std::optional<size_t> at,
                                int virtualKey);

// Where the highlight goes when a screen or dialog opens: the first of the screens'
// usual buttons that is among the spots (on a question, the answer that changes
// nothing), otherwise the first spot.
std::optional<size_t> DefaultFocus(std::span<const FocusSpot> spots);

}  // namespace gemrake
