#!/usr/bin/env bash
# bad-input.sh BINARY CASES_DIR: every row of the table is refused before the game starts:
# exit 2, one line on stderr starting "overdrive: ", and nothing written to the data folder.
set -uo pipefail
bin=$1; cases=$2
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
failures=0; passed=0

# refuse NAME FRAGMENT ARGS...: the run must be refused, its one line holding FRAGMENT.
refuse() {
  local name=$1 fragment=$2; shift 2
  local data="$work/data-$name"
  mkdir -p "$data"
  local err status
  err=$(timeout 60 "$bin" --headless --data-dir "$data" "$@" 2>&1 >/dev/null); status=$?
  local why=""
  if [ "$status" -ne 2 ]; then why="exit $status, expected 2"
  elif [ "$(printf '%s\n' "$err" | wc -l)" -ne 1 ]; then why="not one line"
  elif [[ "$err" != "overdrive: "* ]]; then why="no 'overdrive: ' prefix"
  elif [ -n "$fragment" ] && [[ "$err" != *"$fragment"* ]]; then why="lacks '$fragment'"
  elif [ "${#err}" -gt 400 ]; then why="a line of ${#err} characters"
  elif [ -n "$(ls -A "$data")" ]; then why="wrote to the data folder: $(ls -A "$data" | tr '\n' ' ')"
  fi
  if [ -n "$why" ]; then
    echo "FAIL $name: $why: ${err:0:400}"; failures=$((failures + 1))
  else
    echo "ok   $name: ${err:0:160}"; passed=$((passed + 1))
  fi
}

# Numbers on the command line.
refuse seconds-nan        "--seconds" --seconds nan
refuse seconds-huge       "--seconds" --seconds 1e19
refuse seconds-negative   "--seconds" --seconds -1
refuse frames-huge        "--frames" --frames 99999999999999999999999
refuse frames-fraction    "--frames" --frames 2.5
refuse dt-nan-play        "--dt" --play-level 1 --dt nan
refuse dt-nan-scenario    "--dt" --dt nan --scenario "$cases/empty.scn"
refuse dt-inf             "--dt" --dt inf --frames 1
refuse dt-zero            "--dt" --dt 0 --frames 1
refuse seed-negative      "--seed" --seed -1 --frames 1
refuse play-level-11      "--play-level" --play-level 11
refuse play-level-0       "--play-level" --play-level 0
refuse play-level-minus-5 "--play-level" --play-level -5
refuse vehicle-0          "--vehicle" --play-level 1 --vehicle 0
refuse vehicle-7          "--vehicle" --play-level 1 --vehicle 7

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
