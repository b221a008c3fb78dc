#!/usr/bin/env bash
# secret-messages.sh BINARY ASSETS: the ad signature in templates/AdManager.json made malformed
# in each way of the table; --check and a game start each fail with one line that names the
# field and shows no part of its value.
set -uo pipefail
bin=$1; assets=$2
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
template=templates/AdManager.json
secret=$(sed -n 's/.*"aSChartboostSignature": *"\([^"]*\)".*/\1/p' "$assets/$template")
[ -n "$secret" ] || { echo "no signature in $template"; exit 1; }
failures=0; passed=0

# damage NAME REPLACEMENT: the value becomes REPLACEMENT (printf format, %s is the secret's
# second half), after the secret's first half.
damage() {
  local name=$1 replacement=$2
  local dir="$work/$name"
  cp -r "$assets" "$dir"
  local half=$(( ${#secret} / 2 ))
  local value; value=$(printf "%s$replacement" "${secret:0:half}" "${secret:half}")
  SECRET_VALUE="$value" python3 - "$dir/$template" "$secret" <<'PY'
import os, sys
path, secret = sys.argv[1], sys.argv[2]
text = open(path, encoding="utf-8", errors="surrogateescape").read()
value = os.environ["SECRET_VALUE"]
text = text.replace('"' + secret + '"', '"' + value + '"')
open(path, "w", encoding="utf-8", errors="surrogateescape").write(text)
PY
  for run in check start; do
    local err status
    if [ "$run" = check ]; then
      err=$("$bin" --check --assets "$dir" 2>&1 >/dev/null); status=$?
    else
      mkdir -p "$work/data-$name"
      err=$("$bin" --headless --frames 1 --assets "$dir" --data-dir "$work/data-$name" 2>&1 >/dev/null)
      status=$?
    fi
    local why=""
    if [ "$status" -ne 2 ]; then why="exit $status"
    elif [ "$(printf '%s\n' "$err" | wc -l)" -ne 1 ]; then why="not one line"
    elif [[ "$err" != *aSChartboostSignature* ]]; then why="the field is not named"
    else
      for ((at = 0; at + 6 <= ${#secret}; at++)); do
        if [[ "$err" == *"${secret:at:6}"* ]]; then why="shows '${secret:at:6}' of the value"; break; fi
      done
    fi
    if [ -n "$why" ]; then echo "FAIL $name/$run: $why: $err"; failures=$((failures + 1))
    else echo "ok   $name/$run: $err"; passed=$((passed + 1)); fi
  done
}

damage tab           '\t%s'
damage newline       '\n%s'
damage bad-escape    '\\q%s'
damage control-byte  '\001%s'
damage not-utf8      '\377%s'
damage short-unicode '\\u12g%s'
echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
