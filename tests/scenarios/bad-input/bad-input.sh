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

# Scenario files: each is read and checked whole before the first scene, the store included.
scn() {  # scn NAME TEXT: writes the scenario NAME.scn (printf format) and prints its path
  printf "$2" >"$work/$1.scn"; printf '%s' "$work/$1.scn"
}
refuse scenario-folder     "not a regular file" --scenario "$cases"
refuse scenario-dev-zero   "not a regular file" --scenario /dev/zero
refuse wait-huge           "wait-huge.scn:2:" --scenario "$(scn wait-huge 'set int Level 3\nwait 1e300\n')"
refuse wait-nan            "wait-nan.scn:1:" --scenario "$(scn wait-nan 'wait nan\n')"
refuse wait-word           "wait-word.scn:3:" --scenario "$(scn wait-word 'set int Level 3\nwait 1\nwait abc\n')"
refuse hold-huge           "hold-huge.scn:2:" --scenario "$(scn hold-huge 'wait 1\nhold gas+nitro 1e30\n')"
refuse set-int-huge        "set-int-huge.scn:1:" --scenario "$(scn set-int-huge 'set int Level 1e99\n')"
refuse set-float-inf       "set-float-inf.scn:1:" --scenario "$(scn set-float-inf 'set float RemaningTime inf\n')"
refuse teleport-nan        "teleport-nan.scn:2:" --scenario "$(scn teleport-nan 'wait 1\nteleport 0 nan 0\n')"
refuse ads-slow-huge       "ads-slow-huge.scn:1:" --scenario "$(scn ads-slow-huge 'ads admob.banner slow 1e300\n')"
refuse key-other           "key-other.scn:2:" --scenario "$(scn key-other 'wait 1\nkey space\n')"
refuse hold-unknown        "hold-unknown.scn:2:" --scenario "$(scn hold-unknown 'wait 1\nhold gas+jump 1\n')"
refuse expect-unknown      "expect-unknown.scn:1:" --scenario "$(scn expect-unknown 'expect weather sunny\n')"
refuse control-characters  "control-characters.scn:1:" --scenario "$(scn control-characters 'fl\033[2Jy\r\n')"
head -c 5000 /dev/zero | tr '\0' x >"$work/long-line.scn"
refuse long-line           "long-line.scn:1:" --scenario "$work/long-line.scn"
{ for ((i = 0; i < 120000; i++)); do echo "wait 0.001"; done; } >"$work/big.scn"
refuse big-file            "larger than" --scenario "$work/big.scn"

# A log that cannot be written is found only once the game writes to it.
err=$("$bin" --headless --data-dir "$work/data-log" --frames 3 --log /dev/full 2>&1 >/dev/null)
status=$?
if [ "$status" -eq 2 ] && [[ "$err" == *"cannot write log file /dev/full"* ]] &&
   [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ]; then
  echo "ok   log-unwritable: $err"; passed=$((passed + 1))
else
  echo "FAIL log-unwritable: exit $status: $err"; failures=$((failures + 1))
fi

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
