#!/bin/sh
# Runs a test on a virtual X display:
#   on_display.sh <tool needed besides xvfb-run>... -- <command> <arguments>...
# The set-up scripts install the tools. Where one is missing the test is
# skipped (exit 77), except in continuous integration (CI=true), where a
# missing tool is a broken machine and the test fails.
set -u
tools="xvfb-run"
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  tools="$tools $1"
  shift
done
[ $# -gt 0 ] && shift
for tool in $tools; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    if [ "${CI:-}" = "true" ]; then
      echo "on_display: $tool is missing (scripts/deps.sh installs it); the display test cannot run" >&2
      exit 1
    fi
    echo "on_display: $tool is missing; the display test is skipped" >&2
    exit 77
  fi
done
exec xvfb-run -a -s "-screen 0 1600x1000x24" "$@"
