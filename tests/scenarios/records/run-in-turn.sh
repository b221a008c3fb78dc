#!/usr/bin/env bash
# run-in-turn.sh BINARY STEP...: plays the scenarios one after another on one fresh data folder,
# each a new start of the game, as a player quitting and coming back. An optional first line
# "# scene: NAME" of a file starts that run in NAME. A step that starts with "!" is a shell
# command run between two starts, with DATA naming the folder (to damage a file, or look at it).
set -uo pipefail
bin=$1; shift
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for scn in "$@"; do
  if [ "${scn:0:1}" = "!" ]; then
    DATA=$data bash -c "${scn:1}" || { echo "run-in-turn: step failed: ${scn:1}" >&2; exit 1; }
    continue
  fi
  scene=$(sed -n '1s/^# scene: *//p' "$scn")
  args=()
  [ -n "$scene" ] && args=(--scene "$scene")
  "$bin" --headless --data-dir "$data" --scenario "$scn" "${args[@]}" >"$data/log" 2>&1
  status=$?
  if [ "$status" -ne 0 ]; then
    tail -n 20 "$data/log"
    echo "run-in-turn: $(basename "$scn") ended with status $status" >&2
    exit 1
  fi
done
