#!/usr/bin/env bash
# cli-checks.sh BINARY FIXTURE_DIR: exit statuses and messages of the command line.
set -uo pipefail
bin=$1; fixture=$2
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
failures=0

# check NAME WANT_STATUS STDERR_FRAGMENT -- ARGS...
check() {
  local name=$1 want=$2 fragment=$3; shift 4
  local err status
  err=$("$bin" "$@" 2>&1 >/dev/null); status=$?
  if [ "$status" -ne "$want" ]; then
    echo "FAIL $name: exit $status, expected $want ($err)"; failures=$((failures + 1)); return
  fi
  if [ -n "$fragment" ] && ! grep -qF -- "$fragment" <<<"$err"; then
    echo "FAIL $name: stderr lacks '$fragment': $err"; failures=$((failures + 1)); return
  fi
  local lines; lines=$(printf '%s' "$err" | grep -c . || true)
  if [ "$want" -eq 2 ] && [ "$lines" -ne 1 ]; then
    echo "FAIL $name: expected one line on stderr, got $lines: $err"; failures=$((failures + 1)); return
  fi
  echo "ok   $name"
}

run=(--headless --data-dir "$data" --assets "$fixture/assets")
check help 0 "" -- --help
check version 0 "" -- --version
check unknown-flag 2 "--no-such-flag" -- --no-such-flag
check bad-frames 2 "frames" -- --headless --frames -3
check unknown-scene 2 "no scene named \"Nowhere\"" -- "${run[@]}" --scene Nowhere --frames 1
check missing-scenario 2 "cannot read scenario" -- "${run[@]}" --scenario "$data/none.scn"
printf 'fly away\n' >"$data/bad.scn"
check unknown-command 2 "unknown command \"fly\"" -- "${run[@]}" --scenario "$data/bad.scn"
check bad-scene-file 2 "Broken.json:3:" -- --headless --data-dir "$data" --assets "$fixture/bad-assets" --frames 1
check frames-limit 0 "" -- "${run[@]}" --frames 5
check dump-fields 0 "" -- --dump-fields

# A second instance on the same data folder is refused while the first runs.
"$bin" "${run[@]}" --seconds 100000000 --dt 1 >/dev/null 2>&1 &
first=$!
sleep 1
check second-instance 2 "" -- "${run[@]}" --frames 1
kill "$first" 2>/dev/null; wait "$first" 2>/dev/null

# --log writes each line as it happens: the start-up lines are in the file while the game runs.
"$bin" "${run[@]}" --seconds 100000000 --dt 1 --log "$data/live.log" >/dev/null 2>&1 &
running=$!
for _ in $(seq 50); do
  [ -s "$data/live.log" ] && break
  sleep 0.2
done
if kill -0 "$running" 2>/dev/null && grep -q "Clips:" "$data/live.log"; then
  echo "ok   log-while-running"
else
  echo "FAIL log-while-running: $(wc -c <"$data/live.log") bytes in the log of the running game"
  failures=$((failures + 1))
fi
kill "$running" 2>/dev/null; wait "$running" 2>/dev/null

# settings prints what a run stored, sorted, tab-separated.
printf 'set int b 2\nset string a "x y"\nset float c 0.5\nwait 0.1\n' >"$data/set.scn"
"$bin" "${run[@]}" --scenario "$data/set.scn" >/dev/null 2>&1
got=$("$bin" settings --data-dir "$data")
want=$(printf 'a\tstring\tx y\nb\tint\t2\nc\tfloat\t0.5')
if [ "$got" == "$want" ]; then echo "ok   settings"; else echo "FAIL settings: $got"; failures=$((failures + 1)); fi

echo "$(( 13 - failures )) passed, $failures failed"
[ "$failures" -eq 0 ]
