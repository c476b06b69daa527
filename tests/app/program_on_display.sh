#!/usr/bin/env bash
# The real program on a virtual X display (run by ctest inside xvfb-run):
#   program_on_display.sh <HDRQuorbel> <hdrq_write_bracket>
# 1. the main window is not mapped before 2500 ms and is mapped after;
# 2. three bracket files named on the command line are merged and shown
#    (the title names the master and the two further images);
# 3. SIGTERM asks to save the unsaved series like "Beenden" and, answered
#    "Nein", ends it with exit code 0 and a start-up log in order;
# 4. a failure thrown after the window is shown ends it with a non-zero code
#    and leaves the recovery project, which the next start offers.
set -uo pipefail
PROGRAM="$1"
WRITE_BRACKET="$2"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export QT_SCALE_FACTOR=1
# An update server on this machine that refuses connections (the discard
# port): the downloads start and are logged, nothing arrives.
export HDRQ_UPDATE_SERVER=http://127.0.0.1:9/
# The German interface (the translations are in the installation tree).
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
export HOME="$WORK/home"
mkdir -p "$HOME" "$WORK/bracket"
USER_DIR="$HOME/HDR Quorbel 4 Pro"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The RAW development window is not asked for before the loads ("Fenster
# immer anzeigen" off in its settings file).
mkdir -p "$USER_DIR"
printf '[General]\nm_pShowAgainCheckBox=false\n' > "$USER_DIR/rawdev.ini"

mapfile -t FILES < <("$WRITE_BRACKET" "$WORK/bracket")
[ "${#FILES[@]}" -eq 3 ] || { echo "FAIL: no bracket files"; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/main_window_on_display.sh"
# Waits (at most 60 s) until the console shows the start-up time.
wait_started() {
  for _ in $(seq 600); do
    grep -q "Startup-Time" "$1" && return 0
    sleep 0.1
  done
  return 1
}

# ---- 1 to 3: start with the bracket, mapped only after 2500 ms, SIGTERM --------
# The merged bracket is unsaved work: the close asks, "Nein" quits.
HDRQ_TEST_MODAL_ANSWER=no "$PROGRAM" "${FILES[@]}" > "$WORK/run1.log" 2>&1 &
PID=$!
wait_started "$WORK/run1.log" || fail "no start-up"
sleep 1.2
state="$(map_state)"
[ "$state" != "IsViewable" ] || fail "mapped before 2500 ms"
sleep 2.8
state="$(map_state)"
[ "$state" = "IsViewable" ] || fail "not mapped after 2500 ms (state $state)"
title="$(window_title)"
case "$title" in
  *"${FILES[0]%_0.tif}"*" (+2)") ;;
  *) fail "title does not show the merged bracket: $title" ;;
esac
kill -TERM "$PID"
wait "$PID"
code=$?
[ "$code" -eq 0 ] || fail "SIGTERM exit code $code"
grep -q "Termination signal received" "$WORK/run1.log" || fail "the signal was not handled"
grep -q "Projekt nicht gespeichert. Speichern?" "$WORK/run1.log" || fail "the close did not ask to save the series"
# The log in order, by a few fixed beginnings.
expected=("Programm-ID: " "Programm-Version: " "Selected Locale: " "OpenCL initialisation finished" "Argc: 4 Argv: "
          "ms - MainWindow Init" "InterpretReceivedMessage: " "Starting Download: " "Starting...")
line=0
for e in "${expected[@]}"; do
  n="$(grep -n -F -- "$e" "$USER_DIR/startup.log" | head -1 | cut -d: -f1)"
  if [ -z "$n" ] || [ "$n" -le "$line" ]; then fail "startup.log out of order at '$e'"; break; fi
  line="$n"
done

# ---- 4: a failure after the window is shown, then the next start -------------
HDRQ_TEST_MODAL_ANSWER=yes HDRQ_TEST_THROW_AFTER_SHOW=bad_alloc "$PROGRAM" "${FILES[@]}" > "$WORK/run2.log" 2>&1 &
PID=$!
for _ in $(seq 300); do kill -0 "$PID" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$PID" 2>/dev/null; then kill -KILL "$PID"; fail "the failure did not end the program"; fi
wait "$PID"
code=$?
[ "$code" -ne 0 ] || fail "exit code 0 after a failure"
grep -q "Ein schwerwiegender Speicherfehler ist aufgetreten" "$WORK/run2.log" || fail "no crash box"
[ -f "$USER_DIR/Recover.hdrQuorbel" ] || fail "no recovery project"
[ -d "$USER_DIR/Recover.data" ] || fail "no recovery data folder"

HDRQ_TEST_MODAL_ANSWER=no "$PROGRAM" > "$WORK/run3.log" 2>&1 &
PID=$!
wait_started "$WORK/run3.log" || fail "no second start-up"
kill -TERM "$PID"
wait "$PID"
code=$?
[ "$code" -eq 0 ] || fail "second start exit code $code"
grep -q "Modal box: Automatisch gespeichertes Projekt" "$WORK/run3.log" || fail "the next start did not ask"
[ ! -e "$USER_DIR/Recover.hdrQuorbel" ] || fail "recovery project left after 'Nein'"

if [ "$failures" -ne 0 ]; then
  echo "---- run1"; tail -20 "$WORK/run1.log"
  echo "---- run2"; tail -20 "$WORK/run2.log"
  echo "---- run3"; tail -20 "$WORK/run3.log"
  exit 1
fi
echo "program on display: all checks passed"
