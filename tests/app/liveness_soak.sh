#!/bin/sh
# Play always leads on: the built-in player plays at skill 0.3 (it dies, continues and retries
# often) for FRAMES frames with each SEED, and the game's own watch ends a run whose ball is held
# still in play, naming the seed, level and frame. Runs JOBS seeds at once.
#
#   liveness_soak.sh ROWFALL FRAMES JOBS SEED...
set -eu
game=$1
frames=$2
jobs=$3
shift 3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
start=$(date +%s)
for seed in "$@"; do echo "$seed"; done |
  xargs -P "$jobs" -I{} sh -c '
    out="$1/{}"
    if "$2" --headless --autoplay --autoplay-skill 0.3 --frames "$3" --seed {} --json \
         --data-dir "$out.data" >"$out.log" 2>&1 && grep -q "\"frames\":$3," "$out.log"; then
      echo "seed {}: $3 frames, $(sed -n "s/.*\"levelsCompleted\":\([0-9]*\).*/\1/p" "$out.log") levels completed"
    else
      echo "FAIL seed {}:"; grep "stalled" "$out.log" || tail -n 3 "$out.log"; touch "$1/failed"
    fi' sh "$dir" "$game" "$frames"
echo "$# seeds of $frames frames in $(($(date +%s) - start)) s"
if [ -e "$dir/failed" ]; then
  echo "liveness soak FAILED"
  exit 1
fi
echo "liveness soak passed"
