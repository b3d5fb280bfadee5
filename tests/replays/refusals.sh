#!/bin/sh
# A damaged recording exits 1 with a message naming the fault, and writes nothing: cut short,
# changed after it was written, not a recording at all, or made for another level set.
#
#   refusals.sh ROWFALL RECORDING LEVELS_DIR
set -eu
game=$1
good=$2
levels=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
size=$(wc -c <"$good")
head -c $((size - 40)) "$good" >"$dir/cut"
sed 's/"seed":[0-9]*/"seed":424242/' "$good" >"$dir/edited"
echo 'hello' >"$dir/text"
: >"$dir/empty"
check() {  # check FILE EXPECTED-MESSAGE [OPTIONS...]
  file=$1
  want=$2
  shift 2
  mkdir "$dir/data-$$-$(basename "$file")"
  data="$dir/data-$$-$(basename "$file")"
  set +e
  "$game" --headless --replay "$file" --data-dir "$data" "$@" >"$dir/out" 2>"$dir/err"
  status=$?
  set -e
  [ "$status" = 1 ] || {
    echo "FAIL: $file: exit $status, not 1" >&2
    exit 1
  }
  grep -q "$want" "$dir/err" || {
    echo "FAIL: $file: expected '$want', got:" >&2
    cat "$dir/err" >&2
    exit 1
  }
  [ -z "$(ls -A "$data")" ] || {
    echo "FAIL: $file: the refused replay wrote into its data folder" >&2
    exit 1
  }
  echo "$(basename "$file"): $(cat "$dir/err")"
}
check "$dir/cut" "the recording is truncated" --levels-dir "$levels"
check "$dir/edited" "changed after it was written" --levels-dir "$levels"
check "$dir/text" "not a Rowfall recording" --levels-dir "$levels"
check "$dir/empty" "the recording is empty" --levels-dir "$levels"
check "$good" "recorded with a set of 3 levels"
echo "refusals passed"
