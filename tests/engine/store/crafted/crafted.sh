#!/usr/bin/env bash
# crafted.sh TOOL LIMIT_KB: each crafted file is opened within LIMIT_KB of address space (none
# when LIMIT_KB is 0, as under the sanitizers, whose shadow memory needs terabytes of it): the
# open ends, says one line, keeps the file aside byte for byte and leaves a sound store.
set -uo pipefail
tool=$1; limit=$2
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
failures=0
for kind in chain cycle self; do
  data="$work/$kind"; mkdir -p "$data"
  "$tool" make "$kind" "$data/progress.db" || { echo "FAIL $kind: cannot make the file"; failures=$((failures + 1)); continue; }
  cp "$data/progress.db" "$work/$kind.original"
  out=$( [ "$limit" -gt 0 ] && ulimit -v "$limit"; timeout 120 "$tool" open "$data" 2>&1 ); status=$?
  aside=$(ls "$data" | grep -E '^progress\.db\.corrupt-[^-]*$' | head -1)
  why=""
  if [ "$status" -ne 0 ]; then why="exit $status"
  elif [ "$(grep -c 'moved it to' <<<"$out")" -ne 1 ]; then why="no one-line notice"
  elif [ -z "$aside" ] || ! cmp -s "$data/$aside" "$work/$kind.original"; then why="not kept aside"
  else
    again=$("$tool" open "$data" 2>&1)
    [ "$(wc -l <<<"$again")" -eq 1 ] || why="the rebuilt file is not sound: $again"
  fi
  if [ -n "$why" ]; then echo "FAIL $kind: $why: ${out:0:300}"; failures=$((failures + 1))
  else echo "ok   $kind: ${out:0:200}"; fi
done
[ "$failures" -eq 0 ]
