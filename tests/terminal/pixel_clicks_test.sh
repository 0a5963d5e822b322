#!/bin/sh
# Exact clicks in a terminal that has pixel mouse reports: the control panel
# in xterm (80x25) on a private X server, the pointer put on pixels with
# xdotool, each step given half a second (xterm's screen cannot be read
# back: what went wrong shows in the records filed at the end). A
# calibration by clicks on the targets' exact centres in mode 03h
# and 101h, each touch test ended by a click on "[ESC]", must file records
# within 2 raw units of exact touches; a calibration in 02h clicked half a
# cell right of and below each centre must file a record shifted by that
# half cell (a cell report would have been taken to the centre itself).
# Usage: pixel_clicks_test.sh PATH-TO-PADCONF PATH-TO-PADCONF-SETTINGS.
# Exit 77 (skipped) without Xvfb, xterm or xdotool.
set -u

program=${1:?usage: pixel_clicks_test.sh PATH-TO-PADCONF PATH-TO-PADCONF-SETTINGS}
settings=${2:?usage: pixel_clicks_test.sh PATH-TO-PADCONF PATH-TO-PADCONF-SETTINGS}
for tool in Xvfb xterm xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$tool is not installed: skipped"
    exit 77
  fi
done

work=$(mktemp -d)
xvfb_pid="" xterm_pid=""
cleanup() {
  [ -n "$xterm_pid" ] && kill "$xterm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}
wait_for() {
  tries=$(($1 * 10))
  shift
  while ! "$@"; do
    tries=$((tries - 1))
    [ "$tries" -le 0 ] && return 1
    sleep 0.1
  done
}

Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
wait_for 10 test -s "$work/display" || fail "Xvfb did not start"
DISPLAY=:$(cat "$work/display")
export DISPLAY

# What xterm shows is logged, to see the program start.
key() {
  xdotool key "$1" 2>/dev/null
  sleep 0.2
}

data="$work/data"  # made by the program, with the glyph files
xterm -l -lf "$work/log" -fn fixed -geometry 80x25+0+0 -xrm '*allowWindowOps: false' \
  -e "$program" --dir "$data" --display terminal >/dev/null 2>&1 &
xterm_pid=$!
wait_for 10 test -s "$work/log" || fail "xterm did not start the program"
window=$(xdotool search --sync --pid "$xterm_pid" 2>/dev/null | head -n 1)
[ -n "$window" ] || fail "no xterm window"
xdotool windowfocus --sync "$window" 2>/dev/null
eval "$(xdotool getwindowgeometry --shell "$window")"
# The cells are whole pixels; what is left over is the border round them.
cw=$((WIDTH / 80)) ch=$((HEIGHT / 25))
bx=$(((WIDTH - 80 * cw) / 2)) by=$(((HEIGHT - 25 * ch) / 2))

# click_at X Y: the left button pressed and let go at a pixel of the text
# area, given in 1/60 of a cell (10 = 1/6 of a cell) from its top left.
click_at() {
  xdotool mousemove --window "$window" $((bx + $1 * cw / 60)) $((by + $2 * ch / 60)) mousedown 1 2>/dev/null
  sleep 0.15
  xdotool mouseup 1 2>/dev/null
  sleep 0.5
}
# The four corner targets of an 80x25 text screen: the corners one cell in.
text_targets() { echo "60 60 4740 60 4740 1440 60 1440"; }
# calibrate_text DX DY: the corner targets clicked DX, DY (1/60 cell) off
# their centres, then "[ESC]".
calibrate_text() {
  dx=$1 dy=$2
  set -- $(text_targets)
  while [ $# -gt 0 ]; do
    click_at $(($1 + dx)) $(($2 + dy))
    shift 2
  done
  click_at $((35 * 60 + 30)) $((21 * 60 + 30))  # the E of "[ESC]", row 21
}
# start_row: Start pressed on the calibration page.
start_row() {
  key Tab
  key Return
  sleep 0.5
}

wait_for 10 grep -q "Save & Exit" "$work/log" || fail "the main screen is not drawn"
sleep 0.5
key Up
key Return
sleep 0.5

# 03h, exactly on the centres.
start_row
calibrate_text 0 0

# 101h: 640x480 on 80x25 is a picture of 64 cells across and 24 rows from
# column 8; a target's centre is the middle of pixel 8, 16 in from its
# corner, "[ESC]" near pixel 291, 407. picture_click X Y: at that pixel.
picture_click() { click_at $(((8 * 640 + 64 * $1) * 60 / 640 + 60 * 64 / 1280)) $(((24 * $2 + 12) * 60 / 480)); }
for i in $(seq 13); do key Down; done
start_row
for target in "8 16" "631 16" "631 463" "8 463"; do picture_click $target; done
picture_click 291 407

# 02h (row 3, from 101h 14 rows up), half a cell right of and below each centre.
for i in $(seq 14); do key Up; done
start_row
calibrate_text 30 30

# Esc closes the page, Esc at the main menu saves and ends the program,
# and xterm with it.
sleep 0.5
key Escape
sleep 0.5
key Escape
wait_for 10 sh -c "! kill -0 $xterm_pid 2>/dev/null" || fail "the program did not end: a click missed"
xterm_pid=""
shown=$("$settings" show "$data/QMPS2.INI") || fail "padconf-settings could not read the file"

# record ROW: the six values filed for a row.
record() {
  echo "$shown" | awk -v row="$1" '$1 == row || ($1 == "*" && $2 == row) {
    sub(/^ *\*? *[0-9]+ +[A-Z]+ +[0-9A-F]+h +/, ""); print $1, $2, $3, $4, $5, $6; exit }'
}
# within ROW LOW... HIGH...: each value of the record in its range.
within() {
  row=$1
  shift
  got=$(record "$row")
  [ -n "$got" ] || fail "no record for row $row"
  bounds="$*"
  set -- $got $bounds
  i=1
  while [ $i -le 6 ]; do
    eval "v=\${$i} low=\${$((i + 6))} high=\${$((i + 12))}"
    [ "$v" -ge "$low" ] && [ "$v" -le "$high" ] || fail "row $row: record $got, wanted from $low to $high in value $i"
    i=$((i + 1))
  done
  echo "row $row: record $got"
}
# Exact touches file 1 1 511 511 1022 1022 in 03h, 2 1 511 511 1021 1022 in 101h.
within 4 -1 -1 509 509 1020 1020 3 3 513 513 1024 1024
within 17 0 -1 509 509 1019 1020 4 3 513 513 1023 1024
# Half a cell is 6.4 units across (1023 / 160) and 20.5 down (1023 / 50):
# the record moves by about that much, its far edge held at the raw range's
# end, 1023.
within 3 5 16 515 525 1020 1020 11 26 523 537 1023 1023
echo "pixel reports give exact clicks"
