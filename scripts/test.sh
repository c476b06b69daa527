#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
export QT_QPA_PLATFORM=offscreen
export QT_SCALE_FACTOR=1
cd "$BUILD_DIR"
ctest --output-on-failure -j "$JOBS" "$@"
