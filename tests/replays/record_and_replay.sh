#!/bin/sh
# Records a run and replays it headless: the same summary line and byte-identical prefs.json and
# game_services.json, and the recording within 2 KB per minute of play.
#
#   record_and_replay.sh ROWFALL headless
#   record_and_replay.sh ROWFALL window XVFB_RUN
set -eu
game=$1
mode=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/played" "$dir/replayed"
if [ "$mode" = window ]; then
  "$3" -a -s "-screen 0 720x1280x24" "$game" --autoplay --autoplay-skill 0.5 --levels 2 \
    --frames 4000 --json --data-dir "$dir/played" --record "$dir/run.rowfall-replay" \
    >"$dir/played.out" 2>"$dir/played.err"
else
  "$game" --headless --autoplay --autoplay-skill 0.3 --levels 3 --seed 5 --json \
    --data-dir "$dir/played" --record "$dir/run.rowfall-replay" \
    --screenshot-at 700:"$dir/played.png" >"$dir/played.out" 2>"$dir/played.err"
  # The same picture at the same frame; and a replay given no data folder leaves the player's
  # own untouched.
  mkdir "$dir/home"
  HOME="$dir/home" XDG_DATA_HOME="$dir/home/data" "$game" --headless \
    --replay "$dir/run.rowfall-replay" --screenshot-at 700:"$dir/replayed.png" >/dev/null 2>&1
  cmp "$dir/played.png" "$dir/replayed.png" || {
    echo "FAIL: the replay's picture of frame 700 differs" >&2
    exit 1
  }
  [ -z "$(ls -A "$dir/home")" ] || {
    echo "FAIL: the replay wrote into the player's data folder:" >&2
    find "$dir/home" >&2
    exit 1
  }
fi
"$game" --headless --replay "$dir/run.rowfall-replay" --json --data-dir "$dir/replayed" \
  >"$dir/replayed.out" 2>"$dir/replayed.err" || {
  cat "$dir/replayed.err" >&2
  echo "FAIL: the replay did not end as the run" >&2
  exit 1
}
played=$(tail -n 1 "$dir/played.out")
replayed=$(tail -n 1 "$dir/replayed.out")
if [ "$played" != "$replayed" ]; then
  echo "FAIL: the summaries differ:" >&2
  echo "  run:    $played" >&2
  echo "  replay: $replayed" >&2
  exit 1
fi
for f in prefs.json game_services.json; do
  # Both missing (no score reached the services) is the same too.
  [ ! -e "$dir/played/$f" ] && [ ! -e "$dir/replayed/$f" ] && continue
  cmp "$dir/played/$f" "$dir/replayed/$f" || {
    echo "FAIL: $f differs" >&2
    exit 1
  }
done
frames=$(printf '%s\n' "$played" | sed -n 's/.*"frames":\([0-9]*\).*/\1/p')
# The real seconds the run lasted, from the recording's header.
seconds=$(head -n 1 "$dir/run.rowfall-replay" | sed -n 's/.*"seconds":\([0-9]*\).*/\1/p')
bytes=$(wc -c <"$dir/run.rowfall-replay")
track=$(head -n 1 "$dir/run.rowfall-replay" | sed -n 's/.*"track":{"bytes":\([0-9]*\).*/\1/p')
# 2 KB a minute of play for what grows with the run (the input track); the header is about a
# kilobyte whatever the length.
limit=$(( (seconds * 2048 + 59) / 60 ))
echo "$mode: $frames frames, $seconds s of play: $bytes bytes, $track of them the track (2 KB a minute: $limit)"
if [ "$seconds" -ge 30 ] && [ "$track" -gt "$limit" ]; then
  echo "FAIL: the input track grows by more than 2 KB a minute of play" >&2
  exit 1
fi
echo "$played"
echo "record and replay passed"
