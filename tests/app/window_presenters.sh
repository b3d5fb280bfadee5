#!/bin/sh
# The two ways a window is drawn, under a virtual X server (which offers no direct rendering):
# auto takes the software presenter and maps no GL library at all; --renderer gpu takes the GPU
# presenter on Mesa's software GL; a wrong value is refused with the reason.
# usage: window_presenters.sh ROWFALL XVFB_RUN
set -eu
game=$1
xvfb=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
gl='file=[^ ]*\(libGL\|libGLX\|libEGL\|swrast\|libLLVM\|libgallium\)'
"$xvfb" -a -s "-screen 0 540x960x24" env LD_DEBUG=files "$game" --verbose --frames 3 \
  --data-dir "$dir/auto" >"$dir/auto.log" 2>&1
grep -q "window: x11 video, software presenter" "$dir/auto.log" || { cat "$dir/auto.log"; exit 1; }
echo "auto: software presenter, GL libraries mapped: $(grep -c "$gl" "$dir/auto.log" || true)"
"$xvfb" -a -s "-screen 0 540x960x24" env LD_DEBUG=files "$game" --verbose --renderer gpu --frames 3 \
  --data-dir "$dir/gpu" >"$dir/gpu.log" 2>&1
grep -q "window: x11 video, gpu presenter" "$dir/gpu.log" || { cat "$dir/gpu.log"; exit 1; }
echo "gpu: gpu presenter, GL libraries mapped: $(grep -c "$gl" "$dir/gpu.log" || true)"
status=0
"$game" --renderer opengl --frames 1 >"$dir/bad.log" 2>&1 || status=$?
echo "wrong value: exit $status, $(head -n 1 "$dir/bad.log")"
