#!/usr/bin/env bash
# The batch window on a virtual X display (run by ctest inside xvfb-run):
#   batch_on_display.sh <hdrq_batch_show> <hdrq_write_bracket>
# Three generated brackets (an hour apart by their EXIF capture times) and a
# broken file are scanned with a fixed grouping of 3 and run into a target
# folder: the program ends with 0, one JPEG per bracket is written, and the
# source folder is unchanged.
set -uo pipefail
SHOW="$1"
WRITE_BRACKET="$2"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export QT_SCALE_FACTOR=1
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
export HOME="$WORK/home"
mkdir -p "$HOME/HDR Quorbel 4 Pro" "$WORK/source" "$WORK/target"
printf '[General]\nm_pShowAgainCheckBox=false\n' > "$HOME/HDR Quorbel 4 Pro/rawdev.ini"
for k in 1 2 3; do
  "$WRITE_BRACKET" --prefix "s$k" --seed "$((k * 7))" --captured "2026:03:14 1$k:00:00" "$WORK/source" > /dev/null ||
    { echo "FAIL: bracket $k"; exit 1; }
done
echo "no picture" > "$WORK/source/broken.jpg"
before="$(ls -l "$WORK/source" | md5sum)"
"$SHOW" "$WORK/source" "$WORK/target" --per-series 3 --format .jpg > "$WORK/log" 2>&1
code=$?
grep '^Batch:' "$WORK/log"
failures=0
[ "$code" -eq 0 ] || { echo "FAIL: exit code $code"; failures=$((failures + 1)); }
written="$(ls "$WORK/target" | grep -c '\.jpg$')"
[ "$written" -eq 3 ] || { echo "FAIL: $written files written"; failures=$((failures + 1)); }
[ "$(ls -l "$WORK/source" | md5sum)" = "$before" ] || { echo "FAIL: the source folder changed"; failures=$((failures + 1)); }
grep -q '^Batch: 3/3' "$WORK/log" || { echo "FAIL: no final count line"; failures=$((failures + 1)); }
exit "$failures"
