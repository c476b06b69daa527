#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (AddressSanitizer and
# UBSan) in their own build folder and runs one of them (by hand; CI and
# ./scripts/test.sh never do):
#
#     scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
#
# TARGET: presets, project, images, exr, filmtypes, engine, plaintiff, painter,
# openproject, config or received. The corpus grows in
# build-fuzz/corpus/TARGET (seeded by hdrq_fuzz_seeds on the first run);
# crashing inputs land in build-fuzz/crashes/TARGET/. Set HDRQ_JOBS to limit
# the build's parallel jobs.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
FUZZ_DIR="${HDRQ_FUZZ_DIR:-$ROOT/build-fuzz}"
TARGETS=(presets project images exr filmtypes engine plaintiff painter openproject config received)

if [ $# -lt 2 ] || [[ ! " ${TARGETS[*]} " == *" $1 "* ]] || ! [[ "$2" =~ ^[0-9]+$ ]]; then
  # "${TARGETS[*]}" joins the names with the first character of IFS.
  (IFS='|'; echo "usage: $0 {${TARGETS[*]}} SECONDS [libFuzzer options...]" >&2)
  exit 2
fi
TARGET="$1"
SECONDS_TO_RUN="$2"
shift 2

# The normal build's packages, then clang with libFuzzer and the sanitizer
# runtimes (only for fuzzing; the normal build does not need them).
"$ROOT/scripts/deps.sh"
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
missing=()
for p in "${FUZZ_PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  SUDO=()
  if [ "$(id -u)" -ne 0 ]; then SUDO=(sudo -E); fi
  export DEBIAN_FRONTEND=noninteractive
  "${SUDO[@]}" apt-get update -qq
  "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

export CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR=true
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
JOBS="${HDRQ_JOBS:-$(nproc)}"
cmake -S "$ROOT" -B "$FUZZ_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DCMAKE_C_FLAGS_DEBUG="-O1 -g" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DHDRQ_FUZZ=ON >/dev/null
cmake --build "$FUZZ_DIR" -j "$JOBS" --target "hdrq_fuzz_$TARGET" hdrq_fuzz_seeds

CORPUS="$FUZZ_DIR/corpus/$TARGET"
CRASHES="$FUZZ_DIR/crashes/$TARGET"
mkdir -p "$CORPUS" "$CRASHES"
if [ -z "$(ls -A "$CORPUS")" ]; then
  QT_QPA_PLATFORM=offscreen "$FUZZ_DIR/fuzz/hdrq_fuzz_seeds" "$FUZZ_DIR/seeds" >/dev/null
  cp "$FUZZ_DIR/seeds/$TARGET"/* "$CORPUS/"
fi

# One fuzzing process on one band thread (the harness limits the engine's
# threads); the program's own output is closed, libFuzzer's goes to stderr.
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$ROOT/fuzz/lsan_system.supp}"
exec "$FUZZ_DIR/fuzz/hdrq_fuzz_$TARGET" -max_total_time="$SECONDS_TO_RUN" -timeout=25 -rss_limit_mb=2048 \
  -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$CRASHES/" "$CORPUS" "$@"
