# What the tmux tests share, sourced by each: a private tmux server in a
# scratch folder ($work, removed at exit), `tm` to talk to it, the checks
# on the pane "t" they poll, and `fail`, which shows the pane as text (a test
# that wants more shown defines its own after sourcing this).
# Exits 77 (skipped) without tmux.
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

# wait_for SECONDS COMMAND...: polls until the command succeeds.
wait_for() {
  tries=$(($1 * 10))
  shift
  while ! "$@"; do
    tries=$((tries - 1))
    [ "$tries" -le 0 ] && return 1
    sleep 0.1
  done
}
screen_has() { tm capture-pane -p -t t | grep -q -- "$1"; }
flag() { tm display -p -t t "#{$1}"; }
flag_is() { [ "$(flag "$1")" = "$2" ]; }
prompt_is_last() { [ "$(tm capture-pane -p -t t | grep -v '^ *$' | tail -n 1)" = "READY>" ]; }

fail() {
  echo "FAIL: $*"
  echo "--- terminal:"
  tm capture-pane -p -t t 2>/dev/null
  exit 1
}
