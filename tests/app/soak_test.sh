#!/bin/sh
# The game plays LONG levels headless (300 by default) and its peak memory at the end stays
# within 10 % of its peak after SHORT levels. SHORT is 100, one whole pass through the shipped
# level set: the levels grow from 13 to 61 rows up to the last one, and each row costs memory
# while it is played, so the peak rises with them until the set starts again; from then on play
# repeats what it did and memory must not grow. Both runs use the same seed, so the long run
# passes through exactly the state the short run ends in. Peak memory is the process's own
# (the "peakMemoryKB" of the run figures line on standard error, from VmHWM).
#
#   soak_test.sh [--no-memory-check] ROWFALL [SHORT [LONG]]
# --no-memory-check: for sanitizer builds, whose allocators hold on to freed memory on purpose.
set -eu
check=yes
if [ "${1:-}" = --no-memory-check ]; then
  check=no
  shift
fi
game=$1
short=${2:-100}
long=${3:-300}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

field() {  # field NAME JSON
  printf '%s\n' "$2" | sed -n "s/.*\"$1\":\\(-\\{0,1\\}[0-9]*\\).*/\\1/p"
}
run() {
  "$game" --headless --autoplay --levels "$1" --frames 100000000 --seed 7 --json \
    --data-dir "$dir/$1" 2>"$dir/figures-$1" | tail -n 1
}

first=$(run "$short")
second=$(run "$long")
figures_short=$(grep '^run figures: ' "$dir/figures-$short")
figures_long=$(grep '^run figures: ' "$dir/figures-$long")
done_short=$(field levelsCompleted "$first")
done_long=$(field levelsCompleted "$second")
peak_short=$(field peakMemoryKB "$figures_short")
peak_long=$(field peakMemoryKB "$figures_long")
echo "after $done_short levels: peak $peak_short kB; after $done_long levels: peak $peak_long kB"
if [ "$done_short" != "$short" ] || [ "$done_long" != "$long" ]; then
  echo "FAIL: the runs did not complete $short and $long levels" >&2
  exit 1
fi
if [ "$check" = yes ]; then
  if [ -z "$peak_short" ] || [ "$peak_short" -le 0 ] || [ -z "$peak_long" ]; then
    echo "FAIL: the game did not report its peak memory" >&2
    exit 1
  fi
  if [ $((peak_long * 10)) -gt $((peak_short * 11)) ]; then
    echo "FAIL: peak memory grew by more than 10 % between level $short and level $long" >&2
    exit 1
  fi
fi
echo "soak passed"
