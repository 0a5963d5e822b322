#!/bin/sh
# The status line in a real terminal (tmux): a calibration by mouse clicks
# leaves the record filed, the row in force and the panel direction on the
# terminal's spare last row; a badly missed target is warned about; a
# calibration screen that gets no touch says how to leave it; a settings
# file with faults is told of at start.
# Usage: calibration_status_test.sh PATH-TO-PADCONF. Exit 77 (skipped) without tmux.
set -u

program=${1:?usage: calibration_status_test.sh PATH-TO-PADCONF}
. "$(dirname "$0")/tmux_session.sh"

last_row_has() { tm capture-pane -p -t t | tail -n 1 | grep -Eq -- "$1"; }

# click ROW COL: the left button pressed and released on a terminal cell
# (1-based), as the terminal reports it in SGR mouse mode.
click() {
  tm send-keys -t t -l "$(printf '\033[<0;%d;%dM' "$2" "$1")"
  sleep 0.2
  tm send-keys -t t -l "$(printf '\033[<0;%d;%dm' "$2" "$1")"
}

# run NAME COLS ROWS FLAGS...: padconf on a data folder of its own in a new
# session of that size.
run() {
  name=$1 cols=$2 rows=$3
  shift 3
  tm kill-session -t t >/dev/null 2>&1
  mkdir -p "$work/$name"
  tm new-session -d -x "$cols" -y "$rows" -s t \
    "env -i PATH='$PATH' HOME='$work' TERM=xterm-256color $program --dir $work/$name $*; sleep 60" ||
    fail "$name: tmux did not start"
  wait_for 10 screen_has "Save & Exit" || fail "$name: the main screen is not shown"
  sleep 0.3  # the main screen drops keys typed while it draws
}

# From the main menu to the first target of mode 03h with corner targets.
start_calibration() {
  tm send-keys -t t Up
  sleep 0.2
  tm send-keys -t t Enter
  wait_for 10 screen_has "CalibrationMode #1" || fail "$1: the calibration page is not shown"
  tm send-keys -t t Tab
  sleep 0.2
  tm send-keys -t t Enter
  wait_for 10 screen_has "TOP-LEFT" || fail "$1: the first target is not shown"
}

# The four targets by clicks on their cells; the first at ROW COL.
click_targets() {
  click "$2" "$3"
  wait_for 10 screen_has "TOP-RIGHT" || fail "$1: the second target is not shown"
  click 2 80
  wait_for 10 screen_has "DOWN-RIGHT" || fail "$1: the third target is not shown"
  click 25 80
  wait_for 10 screen_has "DOWN-LEFT" || fail "$1: the fourth target is not shown"
  click 25 2
  wait_for 10 screen_has "Please touch the screen to test" || fail "$1: the touch test did not start"
}

# 1. An 80 x 26 terminal has a row to spare below the 25 rows: the line
# stays there, its parts in turn, also once the page is back.
run swapped 80 26 --panel swap
start_calibration swapped
click_targets swapped 2 2
wait_for 10 last_row_has "Row 4 filed and in force: X [0-9]+ [0-9]+ [0-9]+, Y [0-9]+ [0-9]+ [0-9]+" ||
  fail "swapped: no record on the status line"
wait_for 10 last_row_has "Panel direction 4: axes exchanged" || fail "swapped: no panel direction on the status line"
tm send-keys -t t Escape
wait_for 10 screen_has "CalibrationMode #1" || fail "swapped: the page did not come back"
wait_for 10 last_row_has "Row 4 filed and in force" || fail "swapped: the record left the spare row"

# 2. The top-left target missed by far (a click at 0.4/0.4 of the screen).
start_calibration misclick
click_targets misclick 11 33
wait_for 10 last_row_has "Check: the top-left touch lies [0-9]+ % of the screen off its target" ||
  fail "misclick: no warning"
tm send-keys -t t Escape

# 3. A dead panel in an 80 x 25 terminal, which the screen fills: after 10 s
# without a touch the hint covers the last row; Esc leaves as it says.
run dead 80 25 --panel dead
start_calibration dead
click 2 2
sleep 8
last_row_has "no touch from the panel" && fail "dead: the hint came before 10 s"
wait_for 5 last_row_has "no touch from the panel: Esc leaves" || fail "dead: no hint after 10 s"
tm send-keys -t t Escape
wait_for 10 screen_has "CalibrationMode #1" || fail "dead: Esc did not leave the calibration"

# 4. A settings file cut short: told of at start.
mkdir -p "$work/short"
head -c 100 /dev/zero >"$work/short/QMPS2.INI"
run short 100 30
wait_for 10 last_row_has "Settings file loaded with [0-9]+ warnings \(listed again at exit\)" ||
  fail "short file: no word of the warnings"
wait_for 10 last_row_has "QMPS2.INI holds 100 bytes" || fail "short file: the first warning is not shown"

echo "the status line shows the calibration, its warning, the hint and the settings file's warnings"
