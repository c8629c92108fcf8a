#!/usr/bin/env bash
# Builds everything (engine and default data set) and starts the game. Extra arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" "$root/build"
exec "$root/build/gemrake3" "$@"
