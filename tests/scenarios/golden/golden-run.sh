#!/usr/bin/env bash
# golden-run.sh BINARY [--update]: plays level-1.scn on a fresh data folder and compares its
# record (the game's log, every stored key, the printed end of the run) with level-1.txt, or
# with --update writes the record there: do that only when a change of behaviour is meant.
set -euo pipefail
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin" --headless --data-dir "$work/data" --log "$work/log" --scenario "$here/level-1.scn" \
  >"$work/printed"
{
  echo "## log"
  cat "$work/log"
  echo "## stored keys"
  "$bin" settings --data-dir "$work/data"
  echo "## end of the run"
  cat "$work/printed"
} >"$work/record"
if [ "${2:-}" = "--update" ]; then
  cp "$work/record" "$here/level-1.txt"
  echo "golden-run: wrote $here/level-1.txt"
  exit 0
fi
if ! diff -u "$here/level-1.txt" "$work/record"; then
  echo "golden-run: the level-1 run no longer matches level-1.txt (see above); if the change is" \
       "meant, run scripts/update-golden" >&2
  exit 1
fi
