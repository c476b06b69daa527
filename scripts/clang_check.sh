#!/usr/bin/env bash
# Checks that every source the fuzz targets compile still compiles with clang,
# so the fuzz build (scripts/fuzz.sh) cannot break unseen while the normal
# build uses GCC. A syntax-only pass with the fuzz build's own compile
# commands: it finds what clang refuses (constant evaluation, unknown flags,
# language extensions) in a few minutes, without the sanitizer build's
# compiling and linking. Part of CI (.ci/run).
#
#     scripts/clang_check.sh
#
# Set HDRQ_JOBS to limit the parallel compiler runs.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CHECK_DIR="${HDRQ_CLANG_CHECK_DIR:-$ROOT/build-clang-check}"
JOBS="${HDRQ_JOBS:-$(nproc)}"
TARGETS=(hdrq_fuzz_presets hdrq_fuzz_project hdrq_fuzz_images hdrq_fuzz_exr hdrq_fuzz_filmtypes hdrq_fuzz_engine
         hdrq_fuzz_plaintiff hdrq_fuzz_painter hdrq_fuzz_openproject hdrq_fuzz_config hdrq_fuzz_received
         hdrq_fuzz_seeds)

"$ROOT/scripts/deps.sh"

# The fuzz build's configuration.
cmake -S "$ROOT" -B "$CHECK_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DCMAKE_C_FLAGS_DEBUG="-O1 -g" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DHDRQ_FUZZ=ON >/dev/null

commands="$(ninja -C "$CHECK_DIR" -t commands "${TARGETS[@]}")"

# The sources include the meta-object compiler's output: run those steps
# directly (their ninja targets would first build the libraries they follow).
grep -F ' -E cmake_autogen ' <<<"$commands" | while IFS= read -r step; do
  bash -c "$step" >/dev/null
done

# Every compile of a source of ours (not the generated resource and moc
# files), turned into a syntax-only run: no compiler cache, no object, no
# dependency file. The first failure stops the check (xargs stops at 255).
compiles="$(grep -E ' -c \S+\.(cpp|c)$' <<<"$commands" | grep -vF -- "-c $CHECK_DIR/" \
  | sed -E 's#^\S*ccache ##; s# -MD -MT \S+ -MF \S+##; s# -o \S+ -c (\S+)$# -w -fsyntax-only \1 || exit 255#')"
count="$(grep -c . <<<"$compiles")"
if [ "$count" -lt 100 ]; then
  echo "clang check: only $count sources found; the fuzz targets' commands were not read" >&2
  exit 1
fi

echo "clang check: $count sources of the fuzz targets, syntax only"
if ! xargs -d '\n' -n 1 -P "$JOBS" bash -c <<<"$compiles"; then
  echo "clang check: a source of the fuzz targets does not compile with clang (see above)" >&2
  exit 1
fi
echo "clang check: passed"
