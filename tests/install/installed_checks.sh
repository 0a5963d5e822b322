# Checks shared by the installation tests, sourced by them: the programs and
# the settings tool of an installed tree run from there, report one version,
# find their glyph files in the tree's share/padconf, and work on each
# other's files. Usage: check_installed PREFIX WORK-DIR (WORK-DIR is scratch).

fail() {
  echo "FAIL: $*"
  exit 1
}

check_installed() {
  prefix=$1
  work=$2
  bin=$prefix/bin
  export XDG_DATA_HOME="$work/xdg" HOME="$work/home"

  for f in bin/padconf bin/portconf bin/padconf-settings \
           share/padconf/QMV_FONT.15E share/padconf/QMV_FONT.24E share/padconf/QMV_FONT.48E \
           share/man/man1/padconf.1.gz share/man/man1/portconf.1.gz share/man/man1/padconf-settings.1.gz; do
    [ -f "$prefix/$f" ] || fail "$f is not installed under $prefix"
  done
  for page in padconf portconf padconf-settings; do
    gzip -t "$prefix/share/man/man1/$page.1.gz" || fail "the manual page $page.1.gz is no gzip file"
  done

  # One version everywhere, the form "NAME X.Y.Z".
  versions=""
  for program in padconf portconf padconf-settings; do
    line=$("$bin/$program" --version) || fail "$program --version ended with status $?"
    case $line in
      "$program "[0-9]*.[0-9]*.[0-9]*) ;;
      *) fail "$program --version says \"$line\"" ;;
    esac
    versions="$versions ${line#"$program "}"
  done
  set -- $versions
  [ "$1" = "$2" ] && [ "$2" = "$3" ] || fail "the versions differ:$versions"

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
  "$bin/padconf" --dir "$data" --script "$work/save.script" > "$work/padconf.out" 2>&1 ||
    { cat "$work/padconf.out"; fail "padconf --script ended with status $?"; }
  for font in QMV_FONT.15E QMV_FONT.24E QMV_FONT.48E; do
    cmp -s "$data/$font" "$prefix/share/padconf/$font" || fail "padconf did not put $font into its new data folder"
  done

  # The tool changes what padconf saved, and padconf starts with it.
  "$bin/padconf-settings" set "$data/QMPS2.INI" feedback=silence speed-h=45% > "$work/set.out" 2>&1 ||
    { cat "$work/set.out"; fail "padconf-settings set ended with status $?"; }
  cat > "$work/show.script" <<'SCRIPT'
expect "Save & Exit"
expect "Silence"
expect "Horizontal 45%, Vertical 50%"
key Esc
expect "Save All Settings To"
key Enter
expect-file QMPS2.INI 01@3
SCRIPT
  "$bin/padconf" --dir "$data" --script "$work/show.script" > "$work/padconf2.out" 2>&1 ||
    { cat "$work/padconf2.out"; fail "padconf did not start with the settings the tool wrote"; }
  "$bin/padconf-settings" show "$data/QMPS2.INI" > "$work/show.out" 2>&1 || fail "padconf-settings show: status $?"
  grep -q "^feedback .*Silence" "$work/show.out" || { cat "$work/show.out"; fail "show does not name the feedback"; }

  # portconf on the same folder rewrites the sample port file; the tool shows it.
  cat > "$work/ports.script" <<'SCRIPT'
expect-at 22 12 "SELECT FUNCTION"
key Enter
expect-file QMCOMSET.INI F803@0
SCRIPT
  "$bin/portconf" --dir "$data" --script "$work/ports.script" > "$work/portconf.out" 2>&1 ||
    { cat "$work/portconf.out"; fail "portconf --script ended with status $?"; }
  "$bin/padconf-settings" show "$data/QMCOMSET.INI" > "$work/ports.out" 2>&1 || fail "show of QMCOMSET.INI: status $?"
  grep -q "COM1 PORT=03F8h IRQ=4" "$work/ports.out" || { cat "$work/ports.out"; fail "show does not list COM1"; }
}
