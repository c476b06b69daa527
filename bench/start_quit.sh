#!/usr/bin/env bash
# The first start and the quit of the real program on a virtual X display,
# as a user meets them:
#   xvfb-run -a -s "-screen 0 1600x1000x24" bench/start_quit.sh build/app/bin/HDRQuorbel [project]
# Prints, for a start on a fresh home: the program's processor time (user +
# system, all threads) and resident memory when its main window is mapped,
# the wall time to that moment, and the wall time from SIGTERM (which quits
# like "Beenden") to the end of the process. With a project file, a second
# start opens it (a saved project: nothing to ask) and its quit is timed the
# same way. Figures are noisy on a shared machine: give `uptime` with them.
set -uo pipefail
PROGRAM="$1"
PROJECT="${2:-}"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export QT_SCALE_FACTOR=1
export HDRQ_TEST_MODAL_ANSWER=no
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
TICKS="$(getconf CLK_TCK)"

now_ms() { date +%s%3N; }
# user + system time of the process in seconds (fields 14 and 15 of stat).
cpu_s() { awk -v t="$TICKS" '{ printf "%.2f", ($14 + $15) / t }' "/proc/$1/stat" 2>/dev/null; }
rss_mb() { awk '/^VmRSS:/ { printf "%.0f", $2 / 1024 }' "/proc/$1/status" 2>/dev/null; }
mapped() {
  local id
  id="$(xwininfo -root -tree 2>/dev/null | grep '"HDR Quorbel Pro' | grep -o '0x[0-9a-f]*' | head -1)"
  [ -n "$id" ] && xwininfo -id "$id" | grep -q "Map State: IsViewable"
}

# run <name> [arguments]: one start, timed to the mapped window, then a quit.
run() {
  local name="$1"; shift
  export HOME="$WORK/$name-home"
  mkdir -p "$HOME"
  local t0; t0="$(now_ms)"
  "$PROGRAM" "$@" > "$WORK/$name.log" 2>&1 &
  local pid=$!
  local shown=""
  for _ in $(seq 1200); do
    if mapped; then shown=1; break; fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$shown" ]; then
    echo "$name: the window was not shown"; kill -KILL "$pid" 2>/dev/null; return 1
  fi
  local t1; t1="$(now_ms)"
  echo "$name: window after $((t1 - t0)) ms wall, $(cpu_s "$pid") s processor time, $(rss_mb "$pid") MB resident"
  # The work that follows the window (a project's load) settles first.
  sleep 3
  echo "$name: before quitting $(cpu_s "$pid") s processor time, $(rss_mb "$pid") MB resident"
  local q0; q0="$(now_ms)"
  kill -TERM "$pid"
  wait "$pid"
  local code=$?
  echo "$name: quit in $(($(now_ms) - q0)) ms (exit code $code)"
}

uptime
run fresh
[ -n "$PROJECT" ] && run project "$PROJECT"
uptime
