#pragma once
// Typing a player's name: characters are added while the font can draw them and the name
// stays narrower than its box, Backspace removes the last one, and a caret blinks after
// the text. The name being typed lives in the player's profile; this holds the rules and
// the caret.

#include <string>

#include "render/text_renderer.h"

namespace gemrake {

class NameEntry {
  public:
    static constexpr char16_t kEnter = 13;
    static constexpr char16_t kBackspace = 8;
    static constexpr char16_t kEscape = 27;
    // A name stops growing once it is this wide at scale 1.
    static constexpr double kMaxWidth = 190.0;
    // The profile record's name holds this many units besides its terminator.
    static constexpr size_t kMaxUnits = 99;

    // What a typed character did to the name.
    enum class Result { Changed, Ignored, Enter };

    // Applies one typed character (a UTF-16 unit) to the name, measured with `font`.
    // Enter is never typed into the name; 0 only refreshes. A character the font has no
    // glyph for, or one that would not fit, is ignored.
    static Result Type(std::u16string& name, char16_t c, const FontFace& font);

    // At least one unit that is not a space.
    static bool IsValid(std::u16string_view name);
    // Trailing spaces go; the first unit always stays.
    static void TrimTrailingSpaces(std::u16string& name);

    // The caret blinks every 30 ticks.
    void StepCaret(double step);
    bool CaretVisible() const { return caretVisible_; }

  private:
    double caretTimer_ = 0.0;
    bool caretVisible_ = true;
};

}  // namespace gemrake
