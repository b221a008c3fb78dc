#!/usr/bin/env bash
# install-test.sh BUILD_DIR SOURCE_DIR: installs the build into a temporary prefix and checks
# what a desktop, a software centre and a user of the installed game see.
set -euo pipefail
build=$1
src=$2
id=org.overdrivegame.Overdrive
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
bin=$prefix/bin/overdrive
for f in bin/overdrive share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/man/man6/overdrive.6 share/icons/hicolor/scalable/apps/$id.svg \
         share/icons/hicolor/{48x48,64x64,128x128,256x256}/apps/$id.png \
         share/overdrive/assets/scenes/build.json share/overdrive/assets/icons/overdrive-64.png \
         share/overdrive/demo.scn; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "metainfo"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$prefix/share/man/man6/overdrive.6" \
  >"$tmp/man.txt" 2>"$tmp/man.err" || fail "man could not render the page"
[ ! -s "$tmp/man.err" ] || fail "man warned: $(cat "$tmp/man.err")"

# One version everywhere.
version=$("$bin" --version)
[ "$version" = "overdrive 0.2.0" ] || fail "--version says '$version'"
grep -q '<release version="0.2.0"' "$prefix/share/metainfo/$id.metainfo.xml" || fail "metainfo release"
grep -q '"overdrive 0.2.0"' "$prefix/share/man/man6/overdrive.6" || fail "man page version"

# --help and the man page name the same options.
help_options() { "$bin" --help; "$bin" settings --help; }
from_help=$(help_options | grep -E '^ +-' | grep -oE '(^|[ ,])--?[a-z][a-z-]*' | tr -d ' ,' | sort -u)
from_man=$(grep -oE '\\-(\\-)?[a-z][a-z\\-]*' "$prefix/share/man/man6/overdrive.6" | sed 's/\\//g' |
           grep -E '^(-[a-z]$|--)' | sort -u)
missing=$(comm -23 <(echo "$from_help") <(echo "$from_man"))
extra=$(comm -13 <(echo "$from_help") <(echo "$from_man"))
[ -z "$missing" ] || fail "in --help but not in data/overdrive.6 (document them there): $missing"
[ -z "$extra" ] || fail "in data/overdrive.6 but not in --help: $extra"

# The installed game plays the headless demo from any folder, with its own content.
mkdir "$tmp/elsewhere"
(cd "$tmp/elsewhere" && "$bin" --headless --data-dir "$tmp/data" \
   --scenario "$prefix/share/overdrive/demo.scn" --log "$tmp/game.log") >"$tmp/demo.out" ||
  fail "the demo failed: $(tail -5 "$tmp/demo.out")"
grep -q 'Game Over' "$tmp/demo.out" || fail "the demo never reached the results: $(cat "$tmp/demo.out")"
grep -q 'UnlockedLevel' "$tmp/demo.out" || fail "the demo printed no results"

# Without its share folder it says where it looked, in one line, and exits 2.
mv "$prefix/share/overdrive" "$prefix/share/overdrive.away"
set +e
(cd "$tmp/elsewhere" && "$bin" --headless --frames 1 --data-dir "$tmp/data2") >"$tmp/out" 2>"$tmp/err"
status=$?
set -e
[ "$status" -eq 2 ] || fail "without content: exit $status, not 2"
[ "$(wc -l <"$tmp/err")" -eq 1 ] || fail "without content: not one line: $(cat "$tmp/err")"
grep -qF "$prefix/share/overdrive/assets" "$tmp/err" || fail "does not name the folder: $(cat "$tmp/err")"
echo "install: every check passed"
