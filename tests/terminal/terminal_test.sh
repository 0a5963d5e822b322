#!/bin/sh
# Runs the control panel in a real terminal (a detached tmux session of fixed
# size) and checks that it draws there and hands the terminal back exactly as
# it found it: after a normal end (Esc at the main menu), after SIGTERM and
# after Ctrl+C (which leave it by its own way out), and while suspended by
# Ctrl+Z.
# Usage: terminal_test.sh PATH-TO-PADCONF. Exit 77 (skipped) without tmux.
set -u

program=${1:?usage: terminal_test.sh PATH-TO-PADCONF}
. "$(dirname "$0")/tmux_session.sh"

fail() {
  echo "FAIL: $*"
  [ -s "$work/status" ] && echo "program status: $(cat "$work/status")"
  echo "--- terminal:"
  tm capture-pane -p -t t 2>/dev/null
  exit 1
}

# What a program that has the terminal must have set up.
expect_taken() {
  flag_is alternate_on 1 || fail "$1: not on the alternate screen"
  flag_is mouse_sgr_flag 1 || fail "$1: SGR mouse reports not enabled"
  flag_is mouse_all_flag 1 || fail "$1: any-motion mouse reports not enabled"
}

# What the shell must find once the program is gone.
expect_restored() {
  what=$1
  wait_for 10 prompt_is_last || fail "$what: the shell prompt did not come back"
  flag_is alternate_on 0 || fail "$what: still on the alternate screen"
  flag_is cursor_flag 1 || fail "$what: cursor left hidden"
  flag_is mouse_any_flag 0 || fail "$what: mouse reports left on"
  flag_is mouse_sgr_flag 0 || fail "$what: SGR mouse mode left on"
  flag_is wrap_flag 1 || fail "$what: autowrap left off"
  tm send-keys -t t "stty -a > $work/stty.after" Enter
  wait_for 5 test -s "$work/stty.after" || fail "$what: stty did not run"
  sleep 0.2
  grep -Eq '(^| )icanon( |$)' "$work/stty.after" || fail "$what: icanon not restored"
  grep -Eq '(^| )echo( |$)' "$work/stty.after" || fail "$what: echo not restored"
  cmp -s "$work/stty.before" "$work/stty.after" || {
    diff "$work/stty.before" "$work/stty.after"
    fail "$what: terminal settings differ from before"
  }
  rm -f "$work/stty.after"
}

expect_restored_and_cleared() {
  expect_restored "$1"
  tm send-keys -t t "clear" Enter
  wait_for 5 prompt_is_last || fail "$1: clear"
}

# start RUN-NAME: starts the program from the shell through run.sh, which
# records its pid and, when it ends, its status. run.sh catches SIGINT
# itself (the program does not inherit that), so that Ctrl+C, which reaches
# the whole foreground job, leaves it alive to record the status.
start() {
  rm -f "$work/pid" "$work/status"
  tm send-keys -t t "sh $work/run.sh" Enter
  wait_for 10 flag_is alternate_on 1 || fail "$1: the program did not take the terminal"
  wait_for 5 test -s "$work/pid" || fail "$1: no pid"
}

status_is() { [ -s "$work/status" ] && [ "$(cat "$work/status")" = "$1" ]; }

mkdir -p "$work/data"
cat > "$work/run.sh" <<RUN
trap true INT
sh -c 'echo \$\$ > "$work/pid"; exec "\$@"' sh "$program" --dir "$work/data" --display terminal
echo \$? > "$work/status"
RUN
tm new-session -d -x 80 -y 25 -s t "env -i PATH='$PATH' HOME='$work' TERM=xterm-256color PS1='READY> ' sh -i" ||
  fail "tmux did not start"
wait_for 5 prompt_is_last || fail "the shell did not start"
tm send-keys -t t "stty -a > $work/stty.before" Enter
wait_for 5 test -s "$work/stty.before" || fail "stty did not run"
sleep 0.2

# 1. A normal run: the emulated screen shows in the terminal with the main
# menu; Esc there (a lone Esc, told from a key sequence by the pause after
# it) ends the program after its save, and the console messages it wrote
# are printed once the terminal is back.
start "normal run"
expect_taken "normal run"
wait_for 10 screen_has "Save & Exit" || fail "normal run: the main screen is not shown"
wait_for 10 screen_has "Various Functions" || fail "normal run: the menu frame is not shown"
sleep 0.3  # the main screen drops keys typed while it draws
tm send-keys -t t Escape
wait_for 10 screen_has "Save All Settings To" || fail "normal run: the exit sequence is not shown after Esc"
wait_for 10 status_is 0 || fail "normal run: the program did not end with status 0"
expect_restored "normal run"
tm capture-pane -p -t t | grep -q 'DOS Glidex Control Panel Version 7.2.PS2' || fail "normal run: the banner was not printed"
tm capture-pane -p -t t | grep -q 'Save All Settings To C:.QMPS2.INI ... OK' || fail "normal run: the save was not printed"
tm send-keys -t t "clear" Enter
wait_for 5 prompt_is_last || fail "normal run: clear"

# signalled RUN-NAME: the program waits in its main menu for a key that
# does not come; the signal leaves it by its own way out: its exit sequence
# saves, and it ends with its own status.
signalled() {
  wait_for 10 status_is 0 || fail "$1: the program did not end with status 0"
  expect_restored "$1"
  tm capture-pane -p -t t | grep -q 'Save All Settings To C:.QMPS2.INI ... OK' || fail "$1: the save was not printed"
  tm capture-pane -p -t t | grep -q "padconf: C:.QMPS2.INI is $work/data/QMPS2.INI" ||
    fail "$1: the host file was not named"
  tm send-keys -t t "clear" Enter
  wait_for 5 prompt_is_last || fail "$1: clear"
}

# 2. Ended by SIGTERM, as a time limit would end it.
start "SIGTERM"
kill -TERM "$(cat "$work/pid")"
signalled "SIGTERM"

# 3. Ctrl+C, raw mode or not.
start "Ctrl+C"
wait_for 10 screen_has "Save & Exit" || fail "Ctrl+C: the main screen is not shown"
tm send-keys -t t C-c
signalled "Ctrl+C"

# 3a. Ctrl+Z: the shell's prompt on the terminal as it was found, the
# program stopped; fg brings the screen back whole, and keys work again.
rm -f "$work/pid" "$work/status"
tm send-keys -t t "\"$program\" --dir \"$work/data\" --display terminal; echo \$? > \"$work/status\"" Enter
wait_for 10 flag_is alternate_on 1 || fail "Ctrl+Z: the program did not take the terminal"
wait_for 10 screen_has "Save & Exit" || fail "Ctrl+Z: the main screen is not shown"
sleep 0.3
tm send-keys -t t C-z
wait_for 10 prompt_is_last || fail "Ctrl+Z: the shell prompt did not come back"
flag_is alternate_on 0 || fail "Ctrl+Z: still on the alternate screen"
flag_is cursor_flag 1 || fail "Ctrl+Z: cursor left hidden"
tm send-keys -t t "fg" Enter
wait_for 10 flag_is alternate_on 1 || fail "fg: the program did not take the terminal again"
wait_for 10 screen_has "Various Functions" || fail "fg: the screen was not drawn again"
sleep 0.3
tm send-keys -t t Escape
wait_for 10 screen_has "Save All Settings To" || fail "fg: keys do not reach the program"
expect_restored "Ctrl+Z"
tm send-keys -t t "clear" Enter
wait_for 5 prompt_is_last || fail "Ctrl+Z: clear"

# 4. Terminals with fewer colours: TERM=linux gets the 8 standard colours
# only, NO_COLOR none at all (tmux shows what the cells hold, in its own
# sequences).
# start_with RUN-NAME ENV: as start, with ENV (NAME=VALUE) for the program.
start_with() {
  rm -f "$work/pid" "$work/status"
  tm send-keys -t t "$2 sh $work/run.sh" Enter
  wait_for 10 flag_is alternate_on 1 || fail "$1: the program did not take the terminal"
}
esc=$(printf '\033')
# The SGR sequences on the screen, each once, without their Esc.
colour_codes() { tm capture-pane -p -e -t t | grep -o "$esc\[[0-9;]*m" | tr -d "$esc" | sort -u | tr '\n' ' '; }

start_with "8 colours" TERM=linux
wait_for 10 screen_has "Save & Exit" || fail "8 colours: the main screen is not shown"
codes=$(colour_codes)
case "$codes" in *"[3"[0-7]m* | *"[4"[0-7]m*) ;; *) fail "8 colours: no standard colours seen: $codes" ;; esac
case "$codes" in *"38;"* | *"48;"*) fail "8 colours: more than 8 colours used: $codes" ;; esac
tm send-keys -t t Escape
wait_for 10 status_is 0 || fail "8 colours: the program did not end with status 0"
expect_restored_and_cleared "8 colours"

start_with "no colours" NO_COLOR=1
wait_for 10 screen_has "Save & Exit" || fail "no colours: the main screen is not shown"
codes=$(colour_codes)
[ -n "$codes" ] || fail "no colours: no attributes seen on the screen"
case "$codes" in *"[3"[0-8]* | *"[4"[0-8]* | *";3"[0-8]* | *";4"[0-8]* | *"[9"* | *"[10"*) fail "no colours: colours used: $codes" ;; esac
tm send-keys -t t Escape
wait_for 10 status_is 0 || fail "no colours: the program did not end with status 0"
expect_restored_and_cleared "no colours"

# 5. A terminal smaller than the screen: the 80x25 main screen would lose
# letters scaled into 60x20, so the terminal says it is too small.
tm resize-window -t t -x 60 -y 20
rm -f "$work/stty.before"
tm send-keys -t t "stty -a > $work/stty.before" Enter  # the new size is part of the settings
wait_for 5 test -s "$work/stty.before" || fail "small terminal: stty did not run"
sleep 0.2
start "small terminal"
wait_for 10 screen_has "80x25 needed, this one is 60x20" || fail "small terminal: no message that it is too small"
sleep 0.3
tm send-keys -t t Escape
wait_for 10 status_is 0 || fail "small terminal: the program did not end with status 0"
expect_restored_and_cleared "small terminal"

echo "terminal restored after every ending"
