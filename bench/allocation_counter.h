#pragma once
// Counts every heap allocation of a benchmark program, for its allocations per frame.
// The program's global operator new and delete are replaced here: include this header in
// exactly one source file of a program (every bench program is one file).

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace gemrake::bench {

inline std::atomic<long> gAllocations{0};

// The heap allocations the program has made so far.
inline long Allocations() {
    return gAllocations.load(std::memory_order_relaxed);
}

// Runs `frame` past the first frames (screen switches, appearances, the first growth of
// the buffers), then once per benchmark iteration, and reports the heap allocations per
// timed frame as the counter "allocs_per_frame": the steady state's figure.
template <typename State, typename Frame>
void TimeSteadyFrames(State& state, Frame&& frame) {
    for (int i = 0; i < 200; ++i) {
        frame();
    }
    long allocationsBefore = Allocations();
    long frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    long allocations = Allocations() - allocationsBefore;
    state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0.0;
}

}  // namespace gemrake::bench

// Kept out of line: inlined into callers, the pairing of new with free looks mismatched
// to the compiler's checks.
[[gnu::noinline]] void* operator new(std::size_t size) {
    gemrake::bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    return operator new(size);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
