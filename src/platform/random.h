#pragma once
// The program-wide pseudo-random source.

#include <cstdint>

namespace gemrake {

// Linear congruential generator giving 0..32767, the sequence of the classic C runtime
// rand(): game code computes "rand() mod n" and small ranges from it, so the width of
// the values matters to the distribution of every random choice in the game.
class Random {
  public:
    static constexpr int kMax = 32767;

    explicit Random(uint32_t seed = 1) : state_(seed) {}
    void Seed(uint32_t seed) { state_ = seed; }
    int Next() {
        state_ = state_ * 214013u + 2531011u;
        return int((state_ >> 16) & 0x7FFFu);
    }
    uint32_t State() const { return state_; }

  private:
    uint32_t state_;
};

}  // namespace gemrake
