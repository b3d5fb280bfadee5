#!/bin/sh
# metainfo_screenshots.sh GAME TAKE_SCREENSHOTS METAINFO: every screenshot that the metadata
# names is one the game takes itself, with the width and height the metadata declares.
set -eu
game=$1
take=$2
metainfo=$3
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
sh "$take" "$game" "$shots"
names=$(grep -o '>https://rowfall.io/screenshots/[a-z_]*\.png<' "$metainfo" | sed 's|.*/||; s|<$||')
[ -n "$names" ] || { echo "the metadata names no screenshot"; exit 1; }
for name in $names; do
  [ -f "$shots/$name" ] || { echo "$name is not taken by the game"; exit 1; }
  # The PNG header: width and height, big-endian, at bytes 16 to 23.
  size=$(od -An -tu1 -j16 -N8 "$shots/$name" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}')
  grep -q "width=\"${size%x*}\" height=\"${size#*x}\">https://rowfall.io/screenshots/$name<" "$metainfo" ||
    { echo "$name is $size, not the size the metadata declares"; exit 1; }
  echo "$name $size"
done
echo "metainfo screenshots passed"
