#!/bin/sh
# The calibration screens of graphics modes as a user reads them in an 80x25
# terminal: run in tmux, each screen as it waits for its first target is
# compared, as text, with its golden capture in tests/golden (the BIOS's
# characters of mode 12h, the texts of 101h's pixel screen, every text
# whole, the target a marker). PADCONF_UPDATE_GOLDEN=1 rewrites the captures.
# Usage: graphics_screens_test.sh PATH-TO-PADCONF FONT-FOLDER. Exit 77
# (skipped) without tmux.
set -u

program=${1:?usage: graphics_screens_test.sh PATH-TO-PADCONF FONT-FOLDER}
fonts=${2:?usage: graphics_screens_test.sh PATH-TO-PADCONF FONT-FOLDER}
golden=$(cd "$(dirname "$0")/../golden" && pwd)
. "$(dirname "$0")/tmux_session.sh"

# The same capture twice in a row: the screen has stopped changing.
settled() {
  tm capture-pane -p -t t > "$work/now"
  if cmp -s "$work/now" "$work/before"; then return 0; fi
  mv "$work/now" "$work/before"
  return 1
}

# screen NAME DOWNS: from row 03h, DOWNS rows down, "Start"; the capture
# once it stands, against golden file NAME.
screen() {
  rm -rf "$work/data" "$work/before"
  mkdir -p "$work/data"
  cp "$fonts"/QMV_FONT.* "$work/data/" || fail "$1: no glyph files in $fonts"
  tm kill-session -t t >/dev/null 2>&1
  tm new-session -d -x 80 -y 25 -s t "env -i PATH='$PATH' HOME='$work' TERM=xterm-256color '$program' --dir '$work/data' --display terminal --vesa on --sound off" ||
    fail "$1: tmux did not start"
  wait_for 10 screen_has "Save & Exit" || fail "$1: the main screen is not shown"
  sleep 0.3  # the main screen drops keys typed while it draws
  tm send-keys -t t Up Enter
  wait_for 10 screen_has "CalibrationMode #1" || fail "$1: the calibration page is not shown"
  i=0
  while [ "$i" -lt "$2" ]; do
    tm send-keys -t t Down
    i=$((i + 1))
  done
  tm send-keys -t t Tab Enter
  wait_for 10 screen_has "Break Calibration" || fail "$1: the calibration screen is not shown"
  wait_for 10 settled || fail "$1: the screen does not settle"
  if [ "${PADCONF_UPDATE_GOLDEN:-}" = 1 ]; then
    cp "$work/before" "$golden/$1"
  elif ! diff -u "$golden/$1" "$work/before"; then
    fail "$1: the terminal differs from its golden capture"
  fi
}

screen terminal_calibration_12h_80x25.txt 10
screen terminal_calibration_101h_80x25.txt 13
echo "ok"
