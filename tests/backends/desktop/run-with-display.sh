#!/usr/bin/env bash
# run-with-display.sh COMMAND...: runs COMMAND where a window can open: on the display there
# is, else inside Xvfb. Without either it is skipped (exit 77) and says why.
set -euo pipefail
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$@"
fi
if command -v xvfb-run >/dev/null 2>&1; then
  exec xvfb-run -a -s "-screen 0 1280x720x24 -nolisten tcp" "$@"
fi
echo "SKIPPED: no display and no Xvfb here (scripts/install-deps installs xvfb and xauth)"
exit 77
