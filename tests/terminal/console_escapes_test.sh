#!/bin/sh
# The console messages a program prints once the terminal is back hold text
# from the data folder (the OEM name): escape sequences in it must show as
# characters and never work on the terminal. Runs the control panel in a
# detached tmux session with an OEM file full of them and checks that the
# pane's title and colours are as before and the escapes show as text.
# Usage: console_escapes_test.sh PATH-TO-PADCONF. Exit 77 (skipped) without tmux.
set -u

program=${1:?usage: console_escapes_test.sh PATH-TO-PADCONF}
. "$(dirname "$0")/tmux_session.sh"

fail() {
  echo "FAIL: $*"
  echo "--- terminal:"
  tm capture-pane -p -e -t t 2>/dev/null | od -c | head -40
  exit 1
}

mkdir -p "$work/data"
# A window title (OSC 2), colours (SGR), an 8-bit CSI and a bell, within the
# thirty bytes the program reads of the file's first line.
printf '\033]2;PWNED\007\033[41;33m\233?5hACME\r\n' > "$work/data/QMDOSINF.OEM"
cat > "$work/run.sh" <<RUN
"$program" --dir "$work/data" --display terminal
echo \$? > "$work/status"
RUN
tm new-session -d -x 80 -y 25 -s t "env -i PATH='$PATH' HOME='$work' TERM=xterm-256color LANG=C.UTF-8 PS1='READY> ' sh -i" ||
  fail "tmux did not start"
wait_for 5 prompt_is_last || fail "the shell did not start"
title_before=$(flag pane_title)

tm send-keys -t t "sh $work/run.sh" Enter
wait_for 10 flag_is alternate_on 1 || fail "the program did not take the terminal"
wait_for 10 screen_has "Save & Exit" || fail "the main menu did not come"
# Esc on the main menu: save and end.
tm send-keys -t t Escape
wait_for 15 test -s "$work/status" || fail "the program did not end"
wait_for 10 prompt_is_last || fail "the shell prompt did not come back"

[ "$(flag pane_title)" = "$title_before" ] || fail "the pane title changed to '$(flag pane_title)'"
flag_is alternate_on 0 || fail "still on the alternate screen"
# No cell of the pane has a colour or attribute: capture-pane -e writes an
# SGR sequence for each change, so none may be there at all.
if tm capture-pane -p -e -t t | grep -q "$(printf '\033')"; then fail "the printed text set colours"; fi
screen_has 'ACME' || fail "the OEM name was not printed"
screen_has '←\]2;PWNED' || fail "the escape does not show as its code page 437 character"

echo "escapes in console text shown as characters; title and colours unchanged"
