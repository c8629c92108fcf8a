#!/usr/bin/env bash
# Soak run: the game, headless, driven by random keys, mouse and controller through the
# menus and play for MINUTES minutes, with its resident memory sampled.
#
#   scripts/soak.sh MINUTES [--play PACK] [--seed N] [--build DIR] [--fast]
#
# The program is the sanitizer build's (build-asan/, made by scripts/test.sh --sanitize)
# when it exists, else build/'s; --build names another. It starts as a player starts it
# (the menus), or plays PACK directly with --play. Two short calibration runs measure
# the frame rate; the program then gets input for twice MINUTES and is stopped when
# MINUTES are up, as a player closes the window (it must then end normally within two
# minutes, or it counts as hung). --fast skips the drawing (the game's --fast), so a
# slow machine or the sanitizer build gets through many more screens and levels:
# everything but the drawing runs. The soak shares the machine politely only when
# started so: nice -n 10 scripts/soak.sh 60.
#
# The program runs with --no-quit: random input soon answers the menus' exit question
# with YES, and the soak wants one process for its whole time. Should the program end
# early all the same (a pack played directly ends with the game, a --fast run uses up
# its input), the soak starts it again for the time left (the same user folder, the
# next seed).
#
# Output (in build-soak/): per run input-N.txt (the random script), game-N.log and
# output-N.txt (what the program printed, sanitizer reports included); memory.csv (run,
# seconds, resident KiB); and a summary: the runs, the menu screens entered and levels
# started, the longest run's memory after warm-up (its first tenth) and at the end, and
# its growth per hour. Fails on a crash, a sanitizer report, a hang or a non-zero exit.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
minutes=${1:?usage: scripts/soak.sh MINUTES [--play PACK] [--seed N] [--build DIR] [--fast]}
shift
play=()
fast=()
input_options=()
seed=1
build=""
while [ $# -gt 0 ]; do
  case "$1" in
    --play) play=(--play "$2"); input_options=(--no-escape); shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --fast) fast=(--fast); shift ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
if [ -z "$build" ]; then
  build=$root/build
  [ -x "$root/build-asan/gemrake3" ] && build=$root/build-asan
fi
program=$build/gemrake3
data=$build/gamedata
[ -x "$program" ] || { echo "no program at $program: build first" >&2; exit 2; }

out=$root/build-soak
rm -rf "$out"
mkdir -p "$out/user"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
# A small quarantine keeps the sanitizer's own memory from looking like growth.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
keep_loaded=$build/tests/libgemrake_keep_libraries_loaded.so
launch=(env)
if [ -f "$keep_loaded" ]; then
  # A sanitizer build: the leak check runs as in its test suite, with the driver
  # libraries that SDL unloads kept mapped (see tests/support/keep_libraries_loaded.cpp).
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}
  launch=(env "LD_PRELOAD=$(c++ -print-file-name=libasan.so):$keep_loaded")
fi
step_ms=12

# Calibration: frames per second of this program on this machine, with the same input,
# from two runs of different lengths, so that the start-up drops out of the rate.
calibrate() {  # FRAMES: prints the seconds the run took
  local n=$1
  python3 "$root/scripts/soak_input.py" "$n" "$seed" "${input_options[@]}" >"$out/calibration-$n.txt"
  rm -rf "$out/calibration-user"
  local start end
  start=$(date +%s.%N)
  "${launch[@]}" "$program" --data "$data" --user-dir "$out/calibration-user" --fixed-step "$step_ms" \
    --seed "$seed" --frames "$n" --input "$out/calibration-$n.txt" "${play[@]}" "${fast[@]}" \
    --no-quit >"$out/calibration-output-$n.txt" 2>&1 ||
    { echo "calibration run failed:" >&2; tail "$out/calibration-output-$n.txt" >&2; return 1; }
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }'
}
short=300
long=1500
short_took=$(calibrate "$short")
long_took=$(calibrate "$long")
fps=$(awk -v a="$short" -v b="$long" -v ta="$short_took" -v tb="$long_took" \
  'BEGIN { fps = tb > ta ? (b - a) / (tb - ta) : b / tb; printf "%.1f", fps }')
# The program is stopped when the time is up; its input covers twice the time, so a
# slower stretch (play draws more than the menus) does not run out of input. At most
# 2,000,000 frames per script: a --fast soak plays more frames than that in an hour
# and then runs the program several times.
frames_for() {  # SECONDS: the frames of input a run gets
  awk -v f="$fps" -v s="$1" 'BEGIN { n = 2 * f * s; if (n > 2000000) n = 2000000; printf "%d", n }'
}
echo "Calibration: $short frames in $short_took s, $long frames in $long_took s: $fps frames per" \
  "second; the soak runs for $minutes minutes"

# One process for the whole time, stopped when the time is up as a player closes the
# window (SIGTERM, which the game takes as a close request: it ends normally, with its
# leak check). Should it end before (its input used up, or a pack played directly ended
# with the game), the soak starts it again (same user folder, so the players and scores
# carry over, next seed) for the time that is left. Each run's input, output and log
# are kept; memory.csv gives the run of each sample.
echo "run,seconds,rss_kib" >"$out/memory.csv"
began=$(date +%s)
budget=$((minutes * 60))
hung=0
status=0
run=0
stopped=0
while :; do
  spent=$(($(date +%s) - began))
  # A last run shorter than half a minute is not worth starting.
  [ "$run" -gt 0 ] && [ $((budget - spent)) -lt 30 ] && break
  run=$((run + 1))
  left=$(frames_for $((budget - spent)))
  python3 "$root/scripts/soak_input.py" "$left" "$((seed + run - 1))" "${input_options[@]}" \
    >"$out/input-$run.txt"
  "${launch[@]}" "$program" --data "$data" --user-dir "$out/user" --fixed-step "$step_ms" \
    --seed "$((seed + run - 1))" --frames "$left" --input "$out/input-$run.txt" "${play[@]}" "${fast[@]}" \
    --no-quit >"$out/output-$run.txt" 2>&1 &
  pid=$!
  run_began=$(date +%s)
  stop_sent=0
  while sleep 10 && kill -0 "$pid" 2>/dev/null; do
    now=$(($(date +%s) - began))
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$rss" ] && [ "$rss" -gt 0 ] && echo "$run,$now,$rss" >>"$out/memory.csv"
    if [ "$stop_sent" -eq 0 ] && [ "$now" -ge "$budget" ]; then
      stop_sent=$now
      stopped=1
      kill -TERM "$pid" 2>/dev/null || true
    elif [ "$stop_sent" -gt 0 ] && [ $((now - stop_sent)) -gt 120 ]; then
      # Two minutes after the close request it is still running.
      hung=1
      kill -KILL "$pid" 2>/dev/null || true
      break
    fi
  done
  wait "$pid" || status=$?
  run_took=$(($(date +%s) - run_began))
  cp "$out/user/Gemrake3.log" "$out/game-$run.log" 2>/dev/null || true
  how="by itself"
  [ "$stop_sent" -gt 0 ] && how="when the time was up"
  echo "Run $run: $left frames of input, ended $how after $((run_took / 60)) min" \
    "$((run_took % 60)) s with status $status"
  [ "$status" -ne 0 ] || [ "$hung" -ne 0 ] || [ "$stopped" -ne 0 ] && break
  grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$out/output-$run.txt" && break
done
elapsed=$(($(date +%s) - began))
cat "$out"/output-*.txt >"$out/output.txt"

echo "Ran $run run(s) in $((elapsed / 60)) min $((elapsed % 60)) s; last exit status $status"
# What the random input reached: the menu screens entered and the levels started.
cat "$out"/game-*.log 2>/dev/null | awk '
  /Menu screen: / { screens[$3]++ }
  /Menus built on / { screens[$4]++ }
  / started \(level number/ { if (!(($5 " " $2) in levels)) different++; levels[$5 " " $2]++; starts++ }
  /^Exit refused/ { refused++ }
  END {
    line = "Menu screens entered:"
    for (s in screens) line = line " " s " " screens[s]
    print line
    printf "Levels started: %d (%d different); exits refused: %d\n", starts, different, refused
  }'
# Memory of the longest run: at its start, after its warm-up (its first tenth), at its
# end, and its growth per hour after the warm-up.
longest=$(awk -F, 'NR > 1 { n[$1]++ } END { best = 0; for (r in n) if (n[r] > best) { best = n[r]; run = r } print run }' "$out/memory.csv")
awk -F, -v run="$longest" 'BEGIN { n = 0 } NR > 1 && $1 == run { t[n] = $2; r[n] = $3; n++ }
  END {
    if (n < 3) { print "too few memory samples"; exit }
    w = int(n / 10); if (w < 1) w = 1
    sx = sy = sxx = sxy = 0; m = 0; max = 0
    for (i = w; i < n; i++) { sx += t[i]; sy += r[i]; sxx += t[i] * t[i]; sxy += t[i] * r[i]; m++
      if (r[i] > max) max = r[i] }
    slope = (m * sxy - sx * sy) / (m * sxx - sx * sx)
    printf "Resident memory of run %s (%d s): %.1f MiB at start, %.1f MiB after warm-up (%d s), " \
           "%.1f MiB at the end, %.1f MiB at most after warm-up; growth after warm-up %.2f MiB " \
           "per hour\n", run, t[n - 1] - t[0], r[0] / 1024, r[w] / 1024, t[w] - t[0],
           r[n - 1] / 1024, max / 1024, slope * 3600 / 1024
  }' "$out/memory.csv"

failed=0
if [ "$hung" -ne 0 ]; then
  echo "FAILED: still running two minutes after the close request"
  failed=1
fi
if [ "$status" -ne 0 ]; then
  echo "FAILED: exit status $status"
  failed=1
fi
if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$out/output.txt"; then
  echo "FAILED: sanitizer report in $out/output.txt"
  grep -m5 -E 'ERROR: |runtime error:' "$out/output.txt"
  failed=1
fi
[ "$failed" -eq 0 ] && echo "Soak passed."
exit "$failed"
