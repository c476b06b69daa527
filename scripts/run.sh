#!/usr/bin/env bash
# Installs what is missing, builds, and starts the application.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
exec "$BUILD_DIR/app/bin/HDRQuorbel" "$@"
