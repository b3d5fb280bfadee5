#!/bin/sh
# take_screenshots.sh GAME FOLDER: the pictures that the AppStream metadata shows, taken by the
# game itself while the built-in player plays headless, the same every time (a fixed seed and a
# fresh data folder): FOLDER/start.png (the countdown of the first level) and FOLDER/play.png
# (the third level under way).
set -eu
game=$1
folder=$2
mkdir -p "$folder"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$game" --headless --autoplay --seed 7 --frames 1900 --data-dir "$data" \
  --screenshot-at "60:$folder/start.png" --screenshot-at "1900:$folder/play.png" >/dev/null
test -s "$folder/start.png" && test -s "$folder/play.png"
