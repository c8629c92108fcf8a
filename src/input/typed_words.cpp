/*
 * Keeps the latest typed characters in a string that always stays kLength long, and reports
 * whether its tail equals a word, clearing it after a match.
 */
#include "input/typed_words.h"

namespace gemrake {

void TypedCharacterBuffer::PushTypedChar(char c) {
    buffer_.erase(0, 1);
    buffer_.push_back(c);
}

bool TypedCharacterBuffer::MatchTyped(std::string_view word) {
    if (word.size() > buffer_.size()) {
        return false;
    }
    if (std::string_view(buffer_).substr(buffer_.size() - word.size()) != word) {
        return false;
    }
    Reset();
    return true;
}

}  // namespace gemrake
