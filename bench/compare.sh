#!/usr/bin/env bash
# Before and after, side by side in one run: builds the program and the benchmark programs
# of another revision in a temporary folder (sharing this build's data set, so only the
# engine differs) and runs the start-up, frame and level-start benchmarks of both,
# alternating between them.
#
#   bench/compare.sh REVISION [build-dir] [repetitions]
#
# REVISION is any git revision (a commit, a branch, HEAD~3); build-dir defaults to build/.
# The other revision must have the same benchmark programs (bench_startup, bench_game_frame,
# bench_sprite_renderer); a benchmark it lacks is reported as missing. With
# GEMRAKE_COMPARE_DIR=DIR the other revision is built in DIR and kept there for the next
# comparison (checked out again when REVISION differs).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rev=${1:?usage: bench/compare.sh REVISION [build-dir] [repetitions]}
build=$(cd "${2:-$root/build}" && pwd)
reps=${3:-3}

if [ -n "${GEMRAKE_COMPARE_DIR:-}" ]; then
  tmp=$GEMRAKE_COMPARE_DIR
  mkdir -p "$tmp"
else
  tmp=$(mktemp -d "${TMPDIR:-/tmp}/gemrake-compare-XXXXXX")
  cleanup() {
    git -C "$root" worktree remove --force "$tmp/src" >/dev/null 2>&1 || true
    rm -rf "$tmp"
  }
  trap cleanup EXIT
fi

if [ -d "$tmp/src" ]; then
  git -C "$tmp/src" checkout -q --detach "$rev"
else
  git -C "$root" worktree add --detach "$tmp/src" "$rev" >/dev/null
fi
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$tmp/src" -B "$tmp/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGEMRAKE_DATA=OFF -DGEMRAKE_TESTS=OFF "${launcher[@]}" >/dev/null
ln -sfn "$build/gamedata" "$tmp/build/gamedata"
targets=(gemrake3)
for b in game_frame sprite_renderer; do
  if [ -f "$tmp/src/bench/${b}_bench.cpp" ]; then
    targets+=("bench_$b")
  fi
done
cmake --build "$tmp/build" -j 2 --target "${targets[@]}"
cmake --build "$build" -j 2 --target gemrake3 bench_startup bench_game_frame bench_sprite_renderer

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
run() {  # run LABEL PROGRAM FILTER
  if [ -x "$2" ]; then
    echo "== $1"
    "$2" --benchmark_filter="$3" --benchmark_repetitions="$reps" \
      --benchmark_report_aggregates_only=true 2>/dev/null | grep -E '_(median|mean) ' || true
  else
    echo "== $1: missing"
  fi
}
for round in 1 2; do
  for b in game_frame:'BM_GameFrameGl|BM_StartLevelOfAnotherWorld' \
    sprite_renderer:'BM_InGameFrameGlPresented'; do
    name=${b%%:*}
    filter=${b#*:}
    if [ $round = 1 ]; then
      run "before ($rev) bench_$name" "$tmp/build/bench/bench_$name" "$filter"
      run "after bench_$name" "$build/bench/bench_$name" "$filter"
    else
      run "after bench_$name" "$build/bench/bench_$name" "$filter"
      run "before ($rev) bench_$name" "$tmp/build/bench/bench_$name" "$filter"
    fi
  done
done
echo "== start-up: after, and before as base_*"
GEMRAKE_BENCH_BASELINE="$tmp/build/gemrake3" "$build/bench/bench_startup"
