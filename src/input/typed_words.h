#pragma once
// Recognises words typed on the keyboard (cheat words in the menus and in play): the
// last 30 keys pressed, as the window receives them.

#include <string>
#include <string_view>

namespace gemrake {

class TypedCharacterBuffer {
  public:
    static constexpr size_t kLength = 30;

    TypedCharacterBuffer() { Reset(); }

    // Drops the oldest character and appends `c` (a key's virtual-key code: letters
    // arrive as upper-case characters).
    void PushTypedChar(char c);

    // True when the buffer ends with `word`, compared exactly (letter case counts). A
    // match empties the buffer, so one key completes at most one word.
    bool MatchTyped(std::string_view word);

    const std::string& Text() const { return buffer_; }
    void Reset() { buffer_.assign(kLength, '0'); }

  private:
    std::string buffer_;
};

}  // namespace gemrake
