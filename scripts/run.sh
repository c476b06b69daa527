#!/usr/bin/env bash
# Installs what is missing, builds, and starts the application.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PROGRAM="${HDRQ_BUILD_DIR:-$ROOT/build}/app/bin/HDRQuorbel"
# Without a display the program cannot show its window (the command-line
# mode "-InitializeAndExit" needs none). The first build takes long, so this
# is said before it; the build still runs, so that a start on a virtual
# display or a later one with a display finds the program ready.
ARGS=""
if [ $# -gt 0 ]; then ARGS="$(printf ' %q' "$@")"; fi
HINT="start it on a virtual one with: xvfb-run -a -s \"-screen 0 1600x1000x24\" $PROGRAM$ARGS"
NO_DISPLAY=false
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ] &&
   [ "${1:-}" != "-InitializeAndExit" ]; then
  NO_DISPLAY=true
  echo "No display (none of DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM is set): the program is built but not started;" \
       "afterwards $HINT" >&2
fi
source "$ROOT/scripts/common.sh"
if $NO_DISPLAY; then
  echo "Built, not started: no display. To see the program, $HINT" >&2
  exit 1
fi
exec "$BUILD_DIR/app/bin/HDRQuorbel" "$@"
