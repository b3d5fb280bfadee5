#!/bin/sh
# window_identity.sh GAME XVFB_RUN DESKTOP_ENTRY ICON_VALUES: in a window under a virtual X
# server, the game's window class is the one that the desktop entry's StartupWMClass names, and
# its _NET_WM_ICON holds the icon at every size compiled from the artwork (ICON_VALUES: width,
# height and ARGB pixels of each size, as the property lists them), which is the artwork indeed:
# transparent corners, the light backdrop, the red ball.
set -eu
game=$1
xvfb=$2
entry=$3
expected=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }

"$xvfb" -a -s "-screen 0 720x1280x24" sh -c '
  "$1" --autoplay --data-dir "$2/data" >/dev/null 2>"$2/stderr" &
  game=$!
  tries=0
  # The window appears, then its icon is set: wait (at most 60 s, for a loaded machine) for both.
  until xprop -len 100000000 -name Rowfall -notype -f _NET_WM_ICON 32c _NET_WM_ICON >"$2/icon" 2>/dev/null &&
      grep -q "^_NET_WM_ICON = " "$2/icon"; do
    tries=$((tries + 1))
    if [ $tries -gt 600 ] || ! kill -0 $game 2>/dev/null; then echo timeout >"$2/icon"; break; fi
    sleep 0.1
  done
  xprop -name Rowfall -notype WM_CLASS >"$2/class" 2>&1 || true
  kill $game 2>/dev/null
  wait $game
  echo "exit=$?" >"$2/exit"
' sh "$game" "$work"

class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$class" ] || fail "the desktop entry names no StartupWMClass"
echo "$(cat "$work/class")"
grep -qx "WM_CLASS = \"$class\", \"$class\"" "$work/class" || fail "the window's class is not $class"
grep -q '^_NET_WM_ICON = ' "$work/icon" || fail "the window has no icon: $(cat "$work/icon") $(cat "$work/stderr")"
sed 's/^_NET_WM_ICON = //' "$work/icon" >"$work/values"
cmp -s "$work/values" "$expected" || fail "the window's icon is not the one compiled from the artwork"
# Each size in turn (width, height, pixels); at the largest, three places of the artwork.
tr -d ' ' <"$work/values" | tr ',' '\n' | awk '
  BEGIN { at = 1 }
  { v[NR] = $1 }
  END {
    while (at < NR) {
      w = v[at]; h = v[at + 1]; sizes = sizes w "x" h " "
      if (w > best) { best = w; start = at + 2 }
      at += 2 + w * h
    }
    if (at != NR + 1) { print "the icon values do not add up"; exit 1 }
    print "sizes: " sizes
    corner = v[start]
    backdrop = v[start + int(best * 0.23) * best + int(best * 0.16)]
    ball = v[start + int(best * 0.47) * best + int(best * 0.53)]
    a = int(corner / 16777216)
    if (a != 0) { print "the corner is not transparent"; exit 1 }
    r = int(backdrop / 65536) % 256; g = int(backdrop / 256) % 256; b = backdrop % 256
    if (int(backdrop / 16777216) != 255 || r < 200 || g < 170 || b < 170) { print "the backdrop is not light"; exit 1 }
    r = int(ball / 65536) % 256; g = int(ball / 256) % 256; b = ball % 256
    if (int(ball / 16777216) != 255 || r < 180 || g > 90 || b > 90) { print "the ball is not red"; exit 1 }
  }' || fail "the icon is not the artwork"
cat "$work/exit"
echo "window identity passed"
