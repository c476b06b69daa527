#!/usr/bin/env bash
# The real program on a virtual X display (run by ctest inside xvfb-run) with a
# fresh home, so with the RAW development window's defaults (alignment and
# noise reduction on):
#   tripod_on_display.sh <HDRQuorbel> <hdrq_write_bracket>
# A generated bracket in register (as from a tripod) named on the command
# line; the RAW development window is confirmed as it stands; once the merge
# is shown, the middle of the main window must hold the picture, not a flat
# colour.
set -uo pipefail
PROGRAM="$1"
WRITE_BRACKET="$2"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export QT_SCALE_FACTOR=1
export HDRQ_UPDATE_SERVER=http://127.0.0.1:9/
WORK="$(mktemp -d)"
PID=""
cleanup() {
  [ -n "$PID" ] && kill -KILL "$PID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
export HOME="$WORK/home"
mkdir -p "$HOME" "$WORK/bracket"

mapfile -t FILES < <("$WRITE_BRACKET" "$WORK/bracket")
[ "${#FILES[@]}" -eq 3 ] || { echo "FAIL: no bracket files"; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/main_window_on_display.sh"

# "yes" confirms every modal window, the RAW development window first.
HDRQ_TEST_MODAL_ANSWER=yes "$PROGRAM" "${FILES[@]}" > "$WORK/run.log" 2>&1 &
PID=$!
# The title names the master and the two further images once the merge is shown.
shown=0
for _ in $(seq 900); do
  kill -0 "$PID" 2>/dev/null || break
  case "$(window_title)" in *" (+2)") [ "$(map_state)" = "IsViewable" ] && { shown=1; break; } ;; esac
  sleep 0.2
done
if [ "$shown" -ne 1 ]; then
  echo "FAIL: the merged bracket was not shown"
  tail -30 "$WORK/run.log"
  exit 1
fi
grep -q "Modal box: RAW" "$WORK/run.log" || grep -q "Modal box: " "$WORK/run.log" ||
  { echo "FAIL: the RAW development window was not asked for"; tail -30 "$WORK/run.log"; exit 1; }
# The splash screen closes 2500 ms after the start; the preview paints.
sleep 3
id="$(window_id)"
geometry="$(xwininfo -id "$id")"
x="$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$geometry")"
y="$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$geometry")"
w="$(sed -n 's/.*Width: *//p' <<<"$geometry")"
h="$(sed -n 's/.*Height: *//p' <<<"$geometry")"
import -window root "$WORK/screen.png" 2>/dev/null || { echo "FAIL: no screenshot"; exit 1; }
# A block of 160 x 120 around the middle of the main window.
cx=$((x + w / 2 - 80))
cy=$((y + h / 2 - 60))
spread="$(convert "$WORK/screen.png" -crop "160x120+$cx+$cy" +repage -colorspace Gray \
            -format '%[fx:round(255*(maxima-minima))]' info:)"
echo "middle of the main window: grey levels spread over $spread"
if [ -z "$spread" ] || [ "$spread" -lt 24 ]; then
  echo "FAIL: the middle of the main window is a flat colour"
  [ -n "${HDRQ_KEEP_SCREENSHOT:-}" ] && cp "$WORK/screen.png" "$HDRQ_KEEP_SCREENSHOT"
  tail -30 "$WORK/run.log"
  exit 1
fi
[ -n "${HDRQ_KEEP_SCREENSHOT:-}" ] && cp "$WORK/screen.png" "$HDRQ_KEEP_SCREENSHOT"
echo "tripod bracket on display: the picture is shown"
exit 0
