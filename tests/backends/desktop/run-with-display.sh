#!/usr/bin/env bash
# run-with-display.sh COMMAND...: runs COMMAND where a window can open: on the display there
# is, else inside Xvfb. Without either it is skipped (exit 77) and says why.
#
# OD_GL_PRELOAD (sanitizer builds): the GL driver, loaded from the start so that it stays loaded
# to the end. Mesa unloads it at exit, and LeakSanitizer would then count its one-time
# allocations as lost.
set -euo pipefail
run=("$@")
if [ -n "${OD_GL_PRELOAD:-}" ]; then
  run=(env "LD_PRELOAD=$OD_GL_PRELOAD" "ASAN_OPTIONS=${ASAN_OPTIONS:-}:verify_asan_link_order=0"
       "$@")
fi
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "${run[@]}"
fi
if command -v xvfb-run >/dev/null 2>&1; then
  exec xvfb-run -a -s "-screen 0 1280x720x24 -nolisten tcp" "${run[@]}"
fi
echo "SKIPPED: no display and no Xvfb here (scripts/install-deps installs xvfb and xauth)"
exit 77
