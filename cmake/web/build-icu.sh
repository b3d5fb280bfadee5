#!/usr/bin/env bash
# build-icu.sh SOURCE WORK PREFIX JOBS: ICU's common and i18n libraries compiled with em++ straight
# from their sources (ICU's configure wants a native build of its tools beside a cross one), and
# its data archive trimmed by the host's icupkg to what the game reads (dates, calendars, numbers,
# locales, character properties, regular expressions).
set -euo pipefail
src=$1 work=$2 prefix=$3 jobs=$4
command -v icupkg >/dev/null || { echo "icupkg is missing (Debian package icu-devtools)" >&2; exit 1; }
rm -rf "$work" && mkdir -p "$work/obj/common" "$work/obj/i18n" "$work/obj/stubdata"

# The data is found at run time in /usr/share/icu of the page's file system (preloaded there).
flags=(-O2 -std=c++17 -DU_STATIC_IMPLEMENTATION -DU_ENABLE_DYLOAD=0 -DU_HAVE_MMAP=0
  -DU_DISABLE_RENAMING=0 -DU_ATTRIBUTE_DEPRECATED= -DUCONFIG_NO_LEGACY_CONVERSION=1
  -DICU_DATA_DIR=\"/usr/share/icu\" -I"$src/common" -I"$src/i18n")

export work
export flags_str="${flags[*]}"
{
  for f in "$src"/common/*.cpp; do echo "common $f"; done
  for f in "$src"/i18n/*.cpp; do echo "i18n $f"; done
  echo "stubdata $src/stubdata/stubdata.cpp"
} | xargs -P "$jobs" -L1 bash -c 'set -e; part=$0; f=$1; def=
  case $part in common|stubdata) def=-DU_COMMON_IMPLEMENTATION;; i18n) def=-DU_I18N_IMPLEMENTATION;; esac
  em++ $flags_str $def -c "$f" -o "$work/obj/$part/$(basename "${f%.cpp}").o"'

mkdir -p "$prefix/lib" "$prefix/include/unicode" "$prefix/share/icu"
rm -f "$prefix"/lib/libicu*.a
emar rcs "$prefix/lib/libicuuc.a" "$work"/obj/common/*.o
emar rcs "$prefix/lib/libicui18n.a" "$work"/obj/i18n/*.o
emar rcs "$prefix/lib/libicudata.a" "$work"/obj/stubdata/*.o
cp "$src"/common/unicode/*.h "$src"/i18n/unicode/*.h "$prefix/include/unicode/"

# Trimmed data: collation, break iteration, transliteration, spelled-out numbers, unit, language,
# region and time zone names (a zone is then written as its GMT offset), currency names and
# symbols but English ones (the game shows no prices; another locale's amount of money falls
# back to the English symbols or the ISO code), character names and the legacy converters go.
# ICU finds items by the package name inside the archive, so the output keeps the archive's own
# name.
in=$src/data/in/icudt72l.dat
icupkg -l "$in" | grep -E '^(coll|brkitr|translit|rbnf|unit|lang|region|zone)/|\.cnv$|^(cnvalias\.icu|unames\.icu|.*\.spp|.*\.cfu)$' \
  >"$work/drop.txt"
icupkg -l "$in" | grep -E '^curr/' | grep -vE '^curr/(root|pool|en|supplementalData)\.res$' >>"$work/drop.txt"
mkdir -p "$work/data"
icupkg -r "$work/drop.txt" "$in" "$work/data/icudt72l.dat"
cp "$work/data/icudt72l.dat" "$prefix/share/icu/icudt72l.dat"
ls -l "$prefix/share/icu/icudt72l.dat"
