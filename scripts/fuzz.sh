#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (in build-fuzz/) and runs each for a given time
# with its seed corpus.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#
# SECONDS is the time per target (default 60). TARGET names one of fuzz/*_fuzz.cpp without
# "_fuzz" (png, ini_file, level_record, ...); the default is every target, one after the
# other. Seeds are read from fuzz/corpus/TARGET/ (kept in the repository) and what a run
# learns is kept in build-fuzz/corpus/TARGET/, so later runs go on from there. A crash or
# a failed check leaves its input in build-fuzz/crashes/TARGET/ and makes the script fail;
# copy it into the regression cases (tests/fuzz_regressions/) once it is fixed.
# Set FUZZ_JOBS to build with more than two jobs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
dir=$root/build-fuzz

if ! command -v clang++ >/dev/null; then
  echo "Installing clang"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends clang
fi
"$root/scripts/deps.sh"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$root"/fuzz/*_fuzz.cpp; do
    name=$(basename "$f" .cpp)
    targets+=("${name%_fuzz}")
  done
fi

cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DGEMRAKE_FUZZ=ON \
  -DGEMRAKE_TESTS=OFF -DGEMRAKE_BENCH=OFF -DGEMRAKE_DATA=OFF >/dev/null
cmake --build "$dir" -j "${FUZZ_JOBS:-2}" --target "${targets[@]/#/fuzz_}"

# The targets write their scratch files to the temporary folder; in memory when possible.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

failed=()
for t in "${targets[@]}"; do
  corpus=$dir/corpus/$t
  crashes=$dir/crashes/$t
  mkdir -p "$corpus" "$crashes"
  seeds=()
  [ -d "$root/fuzz/corpus/$t" ] && seeds=("$root/fuzz/corpus/$t")
  dict=()
  [ -f "$root/fuzz/$t.dict" ] && dict=(-dict="$root/fuzz/$t.dict")
  echo "== $t: ${seconds}s"
  log=$dir/$t.log
  if "$dir/fuzz/fuzz_$t" "$corpus" "${seeds[@]}" "${dict[@]}" -max_total_time="$seconds" \
       -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$crashes/" >"$log" 2>&1; then
    grep -E '^#[0-9]+ *DONE|stat::number_of_executed_units|stat::peak_rss_mb' "$log" || true
  else
    echo "   FAILED: see $log and $crashes/"
    grep -E 'ERROR|runtime error|==ABORTING|Test unit written' "$log" | head -5 || true
    failed+=("$t")
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "Targets that failed: ${failed[*]}"
  exit 1
fi
echo "No target failed."
