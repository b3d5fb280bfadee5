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
    --data-dir "$dir/played" --record "$dir/run.rowfall-replay" >"$dir/played.out" 2>"$dir/played.err"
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
  cmp "$dir/played/$f" "$dir/replayed/$f" || {
    echo "FAIL: $f differs" >&2
    exit 1
  }
done
frames=$(printf '%s\n' "$played" | sed -n 's/.*"frames":\([0-9]*\).*/\1/p')
bytes=$(wc -c <"$dir/run.rowfall-replay")
# 2 KB a minute of play, a minute being 3600 frames at 60 a second.
limit=$(( (frames * 2048 + 3599) / 3600 ))
echo "$mode: $frames frames recorded in $bytes bytes (limit $limit)"
[ "$frames" -ge 3600 ] && [ "$bytes" -gt "$limit" ] && {
  echo "FAIL: the recording is larger than 2 KB a minute" >&2
  exit 1
}
echo "$played"
echo "record and replay passed"
