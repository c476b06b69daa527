#!/usr/bin/env bash
# Installs what is missing, builds, and starts the application.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
# Without a display the program cannot show its window (the command-line
# mode "-InitializeAndExit" needs none).
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ] &&
   [ "${1:-}" != "-InitializeAndExit" ]; then
  echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): start it on a virtual one with" \
       "xvfb-run -a -s \"-screen 0 1600x1000x24\" $BUILD_DIR/app/bin/HDRQuorbel" >&2
  exit 1
fi
exec "$BUILD_DIR/app/bin/HDRQuorbel" "$@"
