#!/bin/sh
# What a person sees: the built-in player in a window under a virtual X server, with screenshots
# of chosen frames, looked at by the checker, drawn by each presenter (the software one that the
# server's lack of direct rendering picks, and the GPU one on Mesa's software GL); the same frames
# headless must have the same layout; and a run that dies on purpose shows the retry panel.
# usage: windowed_pictures.sh ROWFALL CHECKER XVFB_RUN
set -eu
game=$1
check=$2
xvfb=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
frames="120 300 900"
shots() {
  for f in $frames; do printf -- '--screenshot-at %s:%s/%s-%s.png ' "$f" "$dir" "$1" "$f"; done
}
# shellcheck disable=SC2046
"$xvfb" -a -s "-screen 0 720x1280x24" "$game" --autoplay --fixed-step --frames 900 --seed 7 \
  --data-dir "$dir/window-data" $(shots window)
# shellcheck disable=SC2046
"$xvfb" -a -s "-screen 0 720x1280x24" "$game" --renderer gpu --autoplay --fixed-step --frames 900 \
  --seed 7 --data-dir "$dir/gpu-data" $(shots gpu)
# shellcheck disable=SC2046
"$game" --headless --autoplay --frames 900 --seed 7 --data-dir "$dir/headless-data" \
  $(shots headless) >/dev/null
"$check" play "$dir"/window-*.png
"$check" play "$dir"/gpu-*.png
"$check" play "$dir"/headless-*.png
# Both runs step 1/60 s a frame, so frame 120 is the same moment of the first level in each,
# however loaded the machine is.
"$check" layout "$dir/window-120.png" "$dir/headless-120.png"
"$check" layout "$dir/gpu-120.png" "$dir/headless-120.png"
# A second run dies on purpose: the retry panel comes up after the death.
deaths=""
# The panel stays for the three seconds of the continue offer, which the reckless player lets
# run out: shots over a wide range of frames catch it however fast the window runs. On the first
# level the ball can die only on a block it has bounced on, after the colour hint has held the
# game for a few seconds: the death comes after frame 450.
f=150
while [ $f -le 900 ]; do
  deaths="$deaths --screenshot-at $f:$dir/death-$f.png"
  f=$((f + 15))
done
# shellcheck disable=SC2086
"$xvfb" -a -s "-screen 0 720x1280x24" "$game" --autoplay-reckless --fixed-step --frames 900 --seed 3 \
  --data-dir "$dir/death-data" $deaths
"$check" retry "$dir"/death-*.png
echo "windowed pictures passed"
