# Checks shared by the installation tests, sourced by them: the programs and
# the settings tool of an installed tree run from there, report one version,
# find their glyph files in the tree's share/padconf, and work on each
# other's files. Usage: check_installed PREFIX WORK-DIR (WORK-DIR is scratch).

fail() {
  echo "FAIL: $*"
  exit 1
}

# Runs the command with its output kept in $work/NAME.out; when it fails,
# shows that output and fails with MESSAGE and the command's status.
run_logged() {
  name=$1
  message=$2
  shift 2
  "$@" > "$work/$name.out" 2>&1 && return
  status=$?
  cat "$work/$name.out"
  fail "$message (status $status)"
}

check_installed() {
  prefix=$1
  work=$2
  bin=$prefix/bin
  export XDG_DATA_HOME="$work/xdg" HOME="$work/home"

  for f in bin/padconf bin/portconf bin/padconf-settings bin/padconf-accuracy \
           share/padconf/QMV_FONT.15E share/padconf/QMV_FONT.24E share/padconf/QMV_FONT.48E; do
    [ -f "$prefix/$f" ] || fail "$f is not installed under $prefix"
  done

  # Every program installed has its manual page, with an ENVIRONMENT
  # section, and answers --version in one form, "NAME X.Y.Z", with one
  # version for all.
  versions=""
  for path in "$bin"/*; do
    program=${path##*/}
    page=$prefix/share/man/man1/$program.1.gz
    [ -f "$page" ] || fail "$program is installed without its manual page $program.1.gz"
    gzip -t "$page" || fail "the manual page $program.1.gz is no gzip file"
    gzip -dc "$page" | grep -q '^\.SH ENVIRONMENT' || fail "the manual page $program.1.gz has no ENVIRONMENT section"
    line=$("$path" --version) || fail "$program --version ended with status $?"
    case $line in
      "$program "[0-9]*.[0-9]*.[0-9]*) ;;
      *) fail "$program --version says \"$line\"" ;;
    esac
    versions="$versions ${line#"$program "}"
  done
  set -- $versions
  [ $# -ge 4 ] || fail "only$versions: not every program answered"
  for v in "$@"; do [ "$v" = "$1" ] || fail "the versions differ:$versions"; done

  # padconf on a new data folder: it gets the glyph files from the
  # installed tree (nothing else has them) and saves the driver's settings.
  data=$work/data
  cat > "$work/save.script" <<'SCRIPT'
expect "Save & Exit"
key Esc
expect "Save All Settings To"
key Enter
expect-file QMPS2.INI 0A0A@7
SCRIPT
  run_logged padconf "padconf --script failed" "$bin/padconf" --dir "$data" --script "$work/save.script"
  for font in QMV_FONT.15E QMV_FONT.24E QMV_FONT.48E; do
    cmp -s "$data/$font" "$prefix/share/padconf/$font" || fail "padconf did not put $font into its new data folder"
  done

  # The tool changes what padconf saved, and padconf starts with it.
  run_logged set "padconf-settings set failed" "$bin/padconf-settings" set "$data/QMPS2.INI" feedback=silence speed-h=45%
  cat > "$work/show.script" <<'SCRIPT'
expect "Save & Exit"
expect "Silence"
expect "Horizontal 45%, Vertical 50%"
key Esc
expect "Save All Settings To"
key Enter
expect-file QMPS2.INI 01@3
SCRIPT
  run_logged padconf2 "padconf did not start with the settings the tool wrote" \
    "$bin/padconf" --dir "$data" --script "$work/show.script"
  run_logged show "padconf-settings show failed" "$bin/padconf-settings" show "$data/QMPS2.INI"
  grep -q "^feedback .*Silence" "$work/show.out" || { cat "$work/show.out"; fail "show does not name the feedback"; }

  # portconf on the same folder rewrites the sample port file; the tool shows it.
  cat > "$work/ports.script" <<'SCRIPT'
expect-at 22 12 "SELECT FUNCTION"
key Enter
expect-file QMCOMSET.INI F803@0
SCRIPT
  run_logged portconf "portconf --script failed" "$bin/portconf" --dir "$data" --script "$work/ports.script"
  run_logged ports "show of QMCOMSET.INI failed" "$bin/padconf-settings" show "$data/QMCOMSET.INI"
  grep -q "COM1 PORT=03F8h IRQ=4" "$work/ports.out" || { cat "$work/ports.out"; fail "show does not list COM1"; }
}

# The installed window module loads from bin/../lib/padconf: with no display
# to open it on, that is what the program says, not that the module is missing.
check_window_module() {
  prefix=$1
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$prefix/bin/padconf" --dir "$work/data" --display window \
    > "$work/window.out" 2>&1
  grep -q "there is no display" "$work/window.out" || { cat "$work/window.out"; fail "the window module does not load"; }
}
