#!/usr/bin/env bash
# Builds everything and runs the whole test suite headless.
#   scripts/test.sh             normal build in build/
#   scripts/test.sh --sanitize  AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$root/build
opts=()
if [ "${1:-}" = "--sanitize" ]; then
  dir=$root/build-asan
  opts=(-DGEMRAKE_SANITIZE=ON -DGEMRAKE_BENCH=OFF)
  # The build runs the sanitized data tools too, so the suppressions cover it as well.
  export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
fi
"$root/scripts/build.sh" "$dir" "${opts[@]}"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
