#!/bin/sh
# The console messages a program prints once the terminal is back hold text
# from the data folder (the OEM name): escape sequences in it must show as
# characters and never work on the terminal. Runs the control panel in a
# detached tmux session with an OEM file full of them and checks that the
# pane's title and colours are as before and the escapes show as text.
# Usage: console_escapes_test.sh PATH-TO-PADCONF. Exit 77 (skipped) without tmux.
set -u

program=${1:?usage: console_escapes_test.sh PATH-TO-PADCONF}
if ! command -v tmux >/dev/null 2>&1; then
  echo "tmux is not installed: skipped"
  exit 77
fi

work=$(mktemp -d)
sock="$work/tmux.sock"
unset TMUX
tm() { tmux -S "$sock" "$@"; }
cleanup() {
  tm kill-server >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "--- terminal:"
  tm capture-pane -p -e -t t 2>/dev/null | od -c | head -40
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
flag() { tm display -p -t t "#{$1}"; }
flag_is() { [ "$(flag "$1")" = "$2" ]; }
screen_has() { tm capture-pane -p -t t | grep -q -- "$1"; }
prompt_is_last() { [ "$(tm capture-pane -p -t t | grep -v '^ *$' | tail -n 1)" = "READY>" ]; }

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
