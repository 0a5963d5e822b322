#!/bin/sh
# Starts a private X server (Xvfb) and runs the window frontend's tests on it.
# Usage: window_test.sh PATH-TO-WINDOW-TESTS. Exit 77 (skipped) without Xvfb.
set -u
tests=${1:?usage: window_test.sh PATH-TO-WINDOW-TESTS}
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "Xvfb is not installed: skipped"
  exit 77
fi
work=$(mktemp -d)
# A screen big enough for 720x400 text at 3x4 and 1280x1024 at 1x.
Xvfb -displayfd 3 -screen 0 2400x1800x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "Xvfb did not start:"; cat "$work/xvfb.log"
  exit 1
fi
DISPLAY=":$(cat "$work/display")" "$tests"
