#!/usr/bin/env bash
# deb-test.sh BUILD_DIR SOURCE_DIR: makes the Debian package with CPack, unpacks it, and checks
# its files and that its dependencies cover every shared library its programs load.
set -euo pipefail
build=$1
id=org.overdrivegame.Overdrive
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

(cd "$build" && cpack -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1) || fail "cpack: $(tail -20 "$tmp/cpack.log")"
deb=$(ls "$tmp"/out/overdrive_0.2.0_*.deb) || fail "no overdrive_0.2.0 package in $(ls "$tmp/out")"
dpkg-deb -x "$deb" "$tmp/unpacked"
for f in usr/bin/overdrive usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
         usr/share/man/man6/overdrive.6 usr/share/icons/hicolor/256x256/apps/$id.png \
         usr/share/icons/hicolor/scalable/apps/$id.svg usr/share/overdrive/assets/scenes/build.json \
         usr/share/overdrive/demo.scn; do
  [ -e "$tmp/unpacked/$f" ] || fail "not in the package: $f"
done
[ "$(dpkg-deb -f "$deb" Version)" = "0.2.0" ] || fail "package version $(dpkg-deb -f "$deb" Version)"

# Every library that a program in the package names (its NEEDED entries, as ldd resolves them)
# belongs to a package the .deb depends on; what those load in turn their own packages bring.
depends=$(dpkg-deb -f "$deb" Depends | tr ',|' '\n\n' | sed -E 's/^ +//; s/[ (].*//' | sort -u)
grep -qx fonts-dejavu-core <<<"$depends" || fail "no dependency on the interface font"
checked=0
while IFS= read -r elf; do
  while IFS= read -r lib; do
    owner=$(dpkg -S "$(readlink -f "$lib")" 2>/dev/null || dpkg -S "$lib" 2>/dev/null) ||
      fail "$lib (needed by ${elf#"$tmp"/unpacked/}) belongs to no package"
    pkg=${owner%%:*}
    grep -qx "$pkg" <<<"$depends" || fail "$lib needs package $pkg, which Depends lacks: $depends"
    checked=$((checked + 1))
  done < <(needed=$(objdump -p "$elf" | awk '$1 == "NEEDED" {print $2}')
           ldd "$elf" | awk -v names="$needed" 'BEGIN {split(names, n, "\n"); for (i in n) want[n[i]] = 1}
                                            $2 == "=>" && ($1 in want) {print $3}')
done < <(find "$tmp/unpacked" -type f -exec sh -c 'head -c4 "$1" | grep -q "ELF"' _ {} \; -print)
[ "$checked" -gt 0 ] || fail "no shared library was checked"
echo "deb: every check passed ($checked libraries, Depends: $(echo $depends))"
