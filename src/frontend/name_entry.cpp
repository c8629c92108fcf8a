/*
 * Applies typed UTF-16 units to a name within glyph, width and length limits. It also tests and
 * trims finished names, and advances a caret blink timer.
 */
#include "frontend/name_entry.h"

namespace gemrake {

NameEntry::Result NameEntry::Type(std::u16string& name, char16_t c, const FontFace& font) {
    if (c == kEnter) {
        return Result::Enter;
    }
    if (c == 0) {
        return Result::Ignored;
    }
    if (c == kBackspace) {
        if (name.empty()) {
            return Result::Ignored;
        }
        name.pop_back();
        return Result::Changed;
    }
    // The width is that of the name so far: the last character may reach past the box.
    if (font.GlyphCell(c) == BitmapFont::kNoGlyph || font.MeasureText(1.0, name) >= kMaxWidth ||
        name.size() >= kMaxUnits) {
        return Result::Ignored;
    }
    name.push_back(c);
    return Result::Changed;
}

bool NameEntry::IsValid(std::u16string_view name) {
    return name.find_first_not_of(u' ') != std::u16string_view::npos;
}

void NameEntry::TrimTrailingSpaces(std::u16string& name) {
    // The size check keeps one unit of a name made only of spaces: three spaces become one space,
    // and a single space stays.
    while (name.size() > 1 && name.back() == u' ') {
        name.pop_back();
    }
}

void NameEntry::StepCaret(double step) {
    caretTimer_ += step;
    // The timer is reset to zero, not reduced by 30, so any overshoot is dropped. With a step of 1
    // the caret flips on every 31st call.
    if (caretTimer_ > 30.0) {
        caretTimer_ = 0.0;
        caretVisible_ = !caretVisible_;
    }
}

}  // namespace gemrake
