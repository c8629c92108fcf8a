#pragma once
// A small seeded pseudo-random source for generators: the same seed gives the same
// pictures on every run and every machine.

#include <cstdint>

namespace gemrake::art {

class Rng {
  public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}

    uint32_t Next() {
        // splitmix64: well mixed, trivially portable.
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return uint32_t((z ^ (z >> 31)) >> 32);
    }
    // 0 .. n-1 (0 when n <= 0).
    int Below(int n) { return n > 0 ? int(Next() % uint32_t(n)) : 0; }
    // [lo, hi)
    double Uniform(double lo, double hi) { return lo + (hi - lo) * (Next() / 4294967296.0); }

  private:
    uint64_t state_;
};

}  // namespace gemrake::art
