#!/bin/sh
# output_levels.sh GAME SHORT_LEVELS: what a run prints at each verbosity. By default a headless
# run prints its per-level lines and summary on stdout and nothing on stderr; --verbose adds the
# information of the stand-in SDKs and the engine on stderr; --quiet keeps errors only (and the
# JSON summary asked for); warnings go to stderr unless --quiet; --validate-levels prints one
# line a failing level and one summary line.
set -u
game=$1
levels=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
# run NAME ARGS...: the game's stdout, stderr and exit code in $work/NAME.{out,err,rc}, with a
# data folder of its own.
run() {
  name=$1
  shift
  mkdir -p "$work/$name.data"
  [ -f "$work/prefs_to_damage" ] && cp "$work/prefs_to_damage" "$work/$name.data/prefs.json"
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" --data-dir "$work/$name.data" "$@" \
    >"$work/$name.out" 2>"$work/$name.err"
  echo $? >"$work/$name.rc"
}
# expect NAME STREAM PATTERN: every line of the stream matches the extended PATTERN, and there
# are exactly COUNT lines.
expect() {
  name=$1 stream=$2 count=$3 pattern=$4
  file="$work/$name.$stream"
  lines=$(wc -l <"$file")
  if [ "$lines" -ne "$count" ] || { [ "$count" -gt 0 ] && grep -Evq "$pattern" "$file"; }; then
    echo "FAIL $name: $stream should have $count lines matching /$pattern/, has:"
    sed 's/^/  | /' "$file"
    failed=1
  fi
}
level='^level [0-9]+: (completed|unfinished), '
summary='^played [0-9]+ frames: '

run plain --headless --autoplay --levels 1 --seed 7
expect plain out 2 "$level|$summary"
expect plain err 0 ''

run verbose --headless --levels 1 --seed 7 --verbose
expect verbose out 2 "$level|$summary"
grep -q '^\[Info\] \[GameServices\] Signed in\.$' "$work/verbose.err" || { echo "FAIL verbose: no sign-in information"; failed=1; }
grep -q '^\[Info\] headless: the built-in player plays$' "$work/verbose.err" || { echo "FAIL verbose: no engine information"; failed=1; }
grep -qv '^\[Info\] ' "$work/verbose.err" && { echo "FAIL verbose: more than information on stderr"; failed=1; }

run quiet --headless --autoplay --levels 1 --seed 7 -q
expect quiet out 0 ''
expect quiet err 0 ''
run quiet_json --headless --autoplay --levels 1 --seed 7 --quiet --json
expect quiet_json out 1 '^\{.*"levelsCompleted":1.*\}$'
expect quiet_json err 0 ''
# The last of the two counts.
run last_counts --headless --autoplay --levels 1 --seed 7 --quiet --verbose
grep -q '^\[Info\] ' "$work/last_counts.err" || { echo "FAIL last_counts: --verbose after --quiet did not count"; failed=1; }

# A damaged preference file is a warning: shown by default, not with --quiet.
printf '{"ints": [' >"$work/prefs_to_damage"
run warned --headless --autoplay --frames 30 --seed 7
expect warned err 1 '^\[Warning\] PlayerPrefs: the preference file .* is damaged'
run warned_quiet --headless --autoplay --frames 30 --seed 7 --quiet
expect warned_quiet err 0 ''
rm "$work/prefs_to_damage"
# An error is shown whatever the verbosity: a screenshot that cannot be written (its folder
# would be inside a file).
touch "$work/a_file"
run error_quiet --headless --autoplay --frames 30 --seed 7 --quiet --screenshot-at "5:$work/a_file/shot.png"
expect error_quiet err 1 '^rowfall: screenshot .*shot.png not written: '

run valid --validate-levels --levels-dir "$levels"
expect valid out 1 '^3 levels valid: every level was played to its end$'
expect valid err 0 ''
# A player who never gets it right finishes nothing: one line a level, then the summary.
run failing --validate-levels --levels-dir "$levels" --autoplay-skill 0 --seed 3
expect failing out 4 '^level [1-3] \(Short[1-3]\): not finished in [0-9]+ attempts and [0-9]+ frames$|^3 of 3 levels not finished$'
expect failing err 0 ''
[ "$(cat "$work/failing.rc")" = 1 ] || { echo "FAIL failing: exit $(cat "$work/failing.rc"), not 1"; failed=1; }
run failing_quiet --validate-levels --levels-dir "$levels" --autoplay-skill 0 --seed 3 --quiet
expect failing_quiet out 3 '^level [1-3] \(Short[1-3]\): not finished'

[ $failed = 0 ] && echo "output levels passed"
