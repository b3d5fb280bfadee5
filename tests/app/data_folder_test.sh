#!/bin/sh
# The game's files as a process sees them: one copy per data folder (a second is refused, naming
# the folder and the holder; two started together lose nothing), SIGTERM and SIGINT end a
# headless run cleanly (the frame ends, progress is saved, the summary printed, no temporary
# left, exit 128+signal), a run whose saves all fail or whose screenshot is not written exits
# non-zero with one line giving the system's reason, and new files follow the umask.
#
#   data_folder_test.sh ROWFALL LEVELS_DIR     (LEVELS_DIR: a set of three short levels)
set -u
game=$1
levels=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
# The game with the short levels (no spaces in the path: it is split as words).
lv="--levels-dir $levels"
wait_for_lock() {  # wait_for_lock DIR PID: until PID holds DIR's lock
  i=0
  while [ "$i" -lt 500 ]; do
    [ "$(cat "$1/instance.lock" 2>/dev/null)" = "$2" ] && return 0
    sleep 0.02
    i=$((i + 1))
  done
  return 1
}
no_temporaries() {  # no_temporaries DIR WHAT
  if ls -a "$1" | grep -q '\.tmp-'; then fail "$2: a temporary was left: $(ls -a "$1" | tr '\n' ' ')"; fi
}

# One copy per folder: the second is refused at once, naming the folder and the first's pid
# (the lock file written over an older, longer id holds the new one alone).
d=$work/one
mkdir -p "$d" && echo 123456789012345 >"$d/instance.lock"
"$game" $lv --headless --frames 100000000 --data-dir "$d" >"$work/first.out" 2>&1 &
first=$!
if ! wait_for_lock "$d" "$first"; then fail "the first copy never took the lock"; fi
"$game" $lv --headless --frames 30 --data-dir "$d" >"$work/second.out" 2>&1
code=$?
[ "$code" = 1 ] || fail "second copy: exit $code, expected 1"
grep -q "process $first) is using the data folder '$d'" "$work/second.out" ||
  fail "second copy's message: $(cat "$work/second.out")"

# SIGTERM ends the first one cleanly: summary, saves, no temporary, 128+15.
kill -TERM "$first"
wait "$first"
code=$?
[ "$code" = 143 ] || fail "SIGTERM: exit $code, expected 143"
grep -q '^played [0-9]* frames' "$work/first.out" || fail "SIGTERM: no summary: $(tail -n 3 "$work/first.out")"
[ -f "$d/prefs.json" ] || fail "SIGTERM: nothing saved"
no_temporaries "$d" SIGTERM

# SIGINT the same, with the JSON summary; the level reached is what the next run starts from.
d=$work/int
"$game" $lv --headless --autoplay --frames 100000000 --seed 3 --json --data-dir "$d" >"$work/int.out" 2>/dev/null &
pid=$!
wait_for_lock "$d" "$pid" || fail "SIGINT: the run never started"
i=0
while [ "$i" -lt 1500 ] && ! grep -q '^level 2: completed' "$work/int.out"; do sleep 0.02; i=$((i + 1)); done
kill -INT "$pid"
wait "$pid"
code=$?
[ "$code" = 130 ] || fail "SIGINT: exit $code, expected 130"
summary=$(tail -n 1 "$work/int.out")
case $summary in
  '{'*'"levelsCompleted":'*) ;;
  *) fail "SIGINT: no JSON summary: $summary" ;;
esac
level=$(printf '%s\n' "$summary" | sed -n 's/.*"level":\([0-9]*\).*/\1/p')
stored=$(sed -n 's/.*"currentLevel":\([0-9]*\).*/\1/p' "$d/prefs.json")
[ -n "$level" ] && [ "$stored" = "$((level - 1))" ] ||
  fail "SIGINT: the summary says level $level but currentLevel $stored is stored"
no_temporaries "$d" SIGINT

# Two copies started together on a fresh folder: while one plays the other is refused (or, on a
# slow machine, starts after the first has ended and goes on from there); either way the store
# holds every level completed, none lost to the other copy's older memory.
d=$work/both
"$game" $lv --headless --autoplay --levels 2 --seed 7 --json --data-dir "$d" >"$work/a.out" 2>&1 &
a=$!
"$game" $lv --headless --autoplay --levels 2 --seed 7 --json --data-dir "$d" >"$work/b.out" 2>&1 &
b=$!
wait "$a"
ca=$?
wait "$b"
cb=$?
total=0
for r in "$ca a" "$cb b"; do
  set -- $r
  case $1 in
    0) n=$(tail -n 1 "$work/$2.out" | sed -n 's/.*"levelsCompleted":\([0-9]*\).*/\1/p')
       total=$((total + ${n:-0})) ;;
    1) grep -q 'is using the data folder' "$work/$2.out" || fail "started together: $2 exit 1: $(cat "$work/$2.out")" ;;
    *) fail "started together: $2 exit $1" ;;
  esac
done
[ "$total" -ge 2 ] || fail "started together: $total levels completed"
expected=$((total % 3))  # the short set has three levels and starts again after the last
grep -q "\"currentLevel\":$expected," "$d/prefs.json" ||
  fail "started together: $total levels completed, stored $(cat "$d/prefs.json")"
"$game" $lv --headless --autoplay --levels 1 --seed 7 --data-dir "$d" 2>/dev/null |
  grep -q "^level $((expected + 1)): completed" ||
  fail "started together: the next run does not go on from level $((expected + 1))"

# Every save fails (no file may grow: as a full disk, and for root too): exit 1, one line why.
d=$work/full
mkdir -p "$d"
# Through a pipe: the limit would stop a file of the test's own as well.
err=$( (trap '' XFSZ; ulimit -f 0; "$game" $lv --headless --autoplay --levels 1 --seed 7 --data-dir "$d" 2>&1 >/dev/null; echo "exit=$?") )
case $err in *exit=1) ;; *) fail "saves failed: ${err##*exit=}, expected exit 1" ;; esac
[ "$(printf '%s\n' "$err" | grep -c 'no save of this run succeeded')" = 1 ] &&
  printf '%s\n' "$err" | grep -q 'File too large' || fail "saves failed: $err"

# A data folder that cannot even be made is no reason to refuse play: it runs, says why nothing
# was saved, and exits 1.
err=$("$game" $lv --headless --frames 5 --data-dir /proc/rowfall-data 2>&1 >/dev/null; echo "exit=$?")
case $err in *exit=1) ;; *) fail "no data folder: ${err##*exit=}, expected exit 1" ;; esac
printf '%s\n' "$err" | grep -q 'no save of this run succeeded' || fail "no data folder: $err"
if printf '%s\n' "$err" | grep -q 'is using the data folder'; then fail "no data folder: refused: $err"; fi

# A screenshot that cannot be written: exit 1, one line with the system's reason.
d=$work/shot
"$game" $lv --headless --frames 5 --screenshot-at 3:/proc/rowfall-shot.png --data-dir "$d" >/dev/null 2>"$work/shot.err"
code=$?
[ "$code" = 1 ] || fail "screenshot: exit $code, expected 1"
[ "$(grep -c 'rowfall-shot' "$work/shot.err")" = 1 ] &&
  grep -q 'rowfall-shot.png.partial: No such file or directory' "$work/shot.err" ||
  fail "screenshot: $(cat "$work/shot.err")"

# New files follow the umask.
d=$work/umask
(umask 027; "$game" $lv --headless --autoplay --levels 1 --seed 7 --data-dir "$d" >/dev/null 2>&1)
mode=$(stat -c %a "$d/prefs.json")
[ "$mode" = 640 ] || fail "umask 027: prefs.json has mode $mode"

if [ "$failures" -eq 0 ]; then echo "data folder test passed"; else exit 1; fi
