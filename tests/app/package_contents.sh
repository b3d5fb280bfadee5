#!/bin/sh
# package_contents.sh FOLDER VERSION: the Debian package made in FOLDER holds what a desktop
# needs, depends on the libraries the binary links, has no maintainer scripts (installing and
# removing it never touch a player's data folder), and its game runs from where it is unpacked,
# reading its own levels.
set -eu
folder=$1
version=$2
deb=$(ls "$folder"/rowfall_"$version"_*.deb)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "$*"; exit 1; }

depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
# Every library the binary and its window backend need, by its package (as dpkg-shlibdeps finds
# them; FreeType and zlib, loaded when first called, named by the build), and the fonts. (ICU and
# libcrypto are linked into the binary.)
for p in libc6 libstdc++6 libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 \
    zlib1g libfreetype6 fonts-dejavu-core; do
  echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qxF "$p" || fail "Depends lacks $p"
done
control=$(dpkg-deb --info "$deb")
for script in preinst postinst prerm postrm; do
  echo "$control" | grep -Eq "^ +[0-9]+ bytes, +[0-9]+ lines +\*? *$script\b" && fail "the package has a $script script"
done

dpkg-deb --extract "$deb" "$root"
for f in usr/games/rowfall usr/lib/games/rowfall/rowfall-sdl.so usr/share/applications/io.rowfall.game.desktop \
    usr/share/metainfo/io.rowfall.game.metainfo.xml usr/share/man/man6/rowfall.6.gz \
    usr/share/doc/rowfall/copyright usr/share/doc/rowfall/changelog.gz \
    usr/share/icons/hicolor/scalable/apps/io.rowfall.game.svg \
    usr/share/rowfall/assets/levels/level_set.json; do
  [ -f "$root/$f" ] || fail "missing /$f"
done
[ "$(readlink "$root/usr/bin/rowfall")" = ../games/rowfall ] || fail "/usr/bin/rowfall does not point to the game"
for size in 16 22 24 32 48 64 128 256; do
  png="$root/usr/share/icons/hicolor/${size}x$size/apps/io.rowfall.game.png"
  [ "$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}')" = "${size}x$size" ] ||
    fail "the ${size}x$size icon is missing or of another size"
done

# The unpacked game plays its own levels (a damaged level set there stops it, naming that file).
data="$root/data"
env -u ROWFALL_ASSETS "$root/usr/bin/rowfall" --headless --levels 1 --data-dir "$data" | grep -q '^level 1: completed' ||
  fail "the unpacked game did not complete a level"
echo '{' >"$root/usr/share/rowfall/assets/levels/level_set.json"
out=$(env -u ROWFALL_ASSETS "$root/usr/bin/rowfall" --headless --frames 10 --data-dir "$data" 2>&1) && fail "a damaged level set did not stop the game"
echo "$out" | grep -q "$root/usr/share/rowfall/assets/levels/level_set.json" || fail "the game read other levels: $out"
echo "package contents passed"
