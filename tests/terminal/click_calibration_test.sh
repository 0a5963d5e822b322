#!/bin/sh
# Calibration by mouse in a terminal that reports cells only (tmux, 80x25
# and 100x30):
# the four targets clicked on their top-left cells, as users click them, in
# mode 03h, 12h and 101h; each touch test ended by a click on "[ESC]"; then
# a menu entry, an option and a button clicked. Every click must hit, and
# each calibration record must lie within 2 raw units of what exact touches
# on the targets' centres file.
# Usage: click_calibration_test.sh PATH-TO-PADCONF PATH-TO-PADCONF-SETTINGS.
# Exit 77 (skipped) without tmux.
set -u

program=${1:?usage: click_calibration_test.sh PATH-TO-PADCONF PATH-TO-PADCONF-SETTINGS}
settings=${2:?usage: click_calibration_test.sh PATH-TO-PADCONF PATH-TO-PADCONF-SETTINGS}
. "$(dirname "$0")/tmux_session.sh"

pane() { tm capture-pane -p -t t; }
# find_text TEXT: "COLUMN ROW" (from 1) of the first place the pane shows TEXT.
find_text() {
  pane | TEXT="$1" perl -CSA -ne '$i = index($_, $ENV{TEXT}); if ($i >= 0) { print $i + 1, " ", $., "\n"; exit }'
}
# click COLUMN ROW: the left button pressed and let go on that cell, as the
# terminal reports it.
click() {
  tm send-keys -t t -l "$(printf '\033[<0;%d;%dM' "$1" "$2")"
  sleep 0.15
  tm send-keys -t t -l "$(printf '\033[<0;%d;%dm' "$1" "$2")"
}
# click_text TEXT [OFFSET]: a click on the cell OFFSET (default 0) into TEXT.
click_text() {
  at=$(find_text "$1")
  [ -n "$at" ] || fail "\"$1\" is not on the screen"
  set -- $at "${2:-0}"
  click $(($1 + $3)) "$2"
}
changed_from() { [ "$(pane)" != "$1" ]; }

# The picture of a 640x480 screen: where the status line says it is scaled
# to, centred above that line. glass_cell FX FY: the terminal cell (from 1)
# showing that fraction of the glass, for fractions given in thousandths.
picture_geometry() {
  size=$(pane | sed -n 's/.*640x480 graphics scaled to \([0-9]*\)x\([0-9]*\) half blocks.*/\1 \2/p')
  [ -n "$size" ] || fail "no status line with the picture's scale"
  set -- $size
  pw=$1 ph=$2
  pcol=$(((cols - pw) / 2))
  prow=$(((rows - 1 - (ph + 1) / 2) / 2))
}
glass_cell() { echo "$((pcol + $1 * pw / 1000 + 1)) $((prow + $2 * ph / 2000 + 1))"; }

# calibrate_picture "FX FY" x4, ESC-FX ESC-FY: the four targets of a 640x480
# screen clicked on the top-left terminal cell each shows, then "[ESC]".
calibrate_picture() {
  wait_for 10 screen_has "640x480 graphics scaled" || fail "$what: the calibration screen is not shown"
  sleep 0.5
  picture_geometry
  for corner in "$1" "$2" "$3" "$4"; do
    before=$(pane)
    click $(glass_cell $corner)
    wait_for 5 changed_from "$before" || fail "$what: the target at $corner was not taken"
    sleep 0.3
  done
  sleep 0.5
  click $(glass_cell $5 $6)
  wait_for 10 screen_has "CalibrationMode #1" || fail "$what: the click on [ESC] did not end the touch test"
}

# record ROW: the six values filed for a row.
record() { echo "$shown" | awk -v row="$1" '$1 == row || ($1 == "*" && $2 == row) { sub(/^ *\*? *[0-9]+ +[A-Z]+ +[0-9A-F]+h +/, ""); print $1, $2, $3, $4, $5, $6; exit }'; }
# near ROW IDEAL...: every value within 2 of what exact touches file.
near() {
  row=$1
  shift
  ideal="$*"
  got=$(record "$row")
  [ -n "$got" ] || fail "no record for row $row"
  set -- $got $ideal
  i=1
  while [ $i -le 6 ]; do
    eval "d=\$((\${$i} - \${$((i + 6))}))"
    [ "$d" -ge -2 ] && [ "$d" -le 2 ] || fail "${cols}x$rows, row $row: record $got, wanted within 2 of each of $ideal"
    i=$((i + 1))
  done
  echo "${cols}x$rows, row $row: record $got, exact touches file $ideal"
}

# run_at COLUMNS ROWS: the whole round in a terminal of that size, the
# program on a data folder of its own.
run_at() {
cols=$1 rows=$2
  data="$work/data-${cols}x$rows"  # made by the program, with the glyph files
  tm new-session -d -x "$cols" -y "$rows" -s t \
    "env -i PATH='$PATH' HOME='$work' TERM=xterm-256color '$program' --dir '$data' --display terminal; sleep 600" ||
    fail "tmux did not start"
  wait_for 10 screen_has "Save & Exit" || fail "the main screen is not shown"
  sleep 0.3  # the main screen drops input while it draws

  # 03h: the targets' top-left cells, one cell in from each corner.
  what="03h at ${cols}x$rows"
  click_text "Calibration"
  wait_for 5 screen_has "CalibrationMode #1" || fail "the click on Calibration did not open the page"
  click_text "Start" 1
  for place in "1 1 TOP-RIGHT" "79 1 DOWN-RIGHT" "79 24 DOWN-LEFT" "1 24 Please touch the screen to test"; do
    set -- $place
    col=$1 row=$2
    shift 2
    click "$col" "$row"
    wait_for 5 screen_has "$*" || fail "$what: the target at $col,$row was not taken"
  done
  click_text "[ESC]" 2
  wait_for 5 screen_has "CalibrationMode #1" || fail "$what: the click on [ESC] did not end the touch test"

  # 12h: the targets are 2 x 2 cells of the 80x30 character grid, "[ESC]" the
  # label on the help row (cells 34-38 of row 26, from 0).
  what="12h at ${cols}x$rows"
  click_text "VGA 12h" 1
  wait_for 5 screen_has "Standard VGA Mode #12" || fail "the click on VGA 12h did not choose it"
  click_text "Start" 1
  calibrate_picture "0 0" "976 0" "976 934" "0 934" 444 883

  # 101h: the targets are 17 x 33 pixels, "[ESC]" drawn near pixel 290, 407.
  what="101h at ${cols}x$rows"
  click_text "VBE 101h" 1
  wait_for 5 screen_has "VESA BIOS Extension Mode #101" || fail "the click on VBE 101h did not choose it"
  click_text "Start" 1
  calibrate_picture "0 0" "974 0" "974 932" "0 932" 453 848

  # The page's button, a menu entry, an option and a button on its page.
  click_text "Exit" 2
  wait_for 5 screen_has "Various Functions" || fail "the click on Exit did not close the page"
  sleep 0.3
  click_text "Virtual Button" 2
  wait_for 5 screen_has "Drag drop mode" || fail "the click on Virtual Button did not open its page"
  click_text "Drag drop mode" 1
  sleep 0.3
  click_text "OK" 0
  wait_for 5 screen_has "Various Functions" || fail "the click on OK did not close the page"
  pane | grep -q "Drag drop mode" || fail "the option clicked is not the one set"

  tm send-keys -t t Escape
  wait_for 10 screen_has "Save All Settings To" || fail "the program did not save at its end"
  wait_for 10 test -s "$data/QMPS2.INI" || fail "no settings file"
  sleep 0.5
  shown=$("$settings" show "$data/QMPS2.INI") || fail "padconf-settings could not read the file"

  near 4 1 1 511 511 1022 1022
  near 14 1 0 511 511 1022 1023
  near 17 2 1 511 511 1021 1022
  echo "$shown" | grep -q "virtual-button .* Drag drop mode" || fail "the option clicked was not saved"
  tm kill-session -t t
}

run_at 80 25
run_at 100 30
echo "every click hit"
