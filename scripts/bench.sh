#!/usr/bin/env bash
# Builds and runs the benchmarks (by hand; CI never runs them).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
exec "$BUILD_DIR/bench/hdrq_bench" "$@"
