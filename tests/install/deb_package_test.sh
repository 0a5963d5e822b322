#!/bin/sh
# Builds the Debian packages with CPack (padconf, and padconf-window with
# the window module), unpacks them into a scratch root (dpkg-deb -x: no root
# rights, no container) and runs both programs and the settings tool from
# there (installed_checks.sh); padconf alone still runs headless and names
# the missing window module. Also checks the packages' control fields and
# that each package they depend on is one this Debian has.
# Usage: deb_package_test.sh BUILD-DIR CPACK. Exit 77 (skipped) without dpkg-deb,
# or without dpkg-shlibdeps and file, which CPack needs for the dependencies.
set -u
build=${1:?usage: deb_package_test.sh BUILD-DIR CPACK}
cpack=${2:?usage: deb_package_test.sh BUILD-DIR CPACK}
. "$(dirname "$0")/installed_checks.sh"

if ! command -v dpkg-deb >/dev/null 2>&1; then
  echo "dpkg-deb is not installed: skipped"
  exit 77
fi
# CPack asks dpkg-shlibdeps (dpkg-dev) and file for the library dependencies.
for tool in dpkg-shlibdeps file; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$tool is not installed (scripts/install-deps --tests installs it): skipped"
    exit 77
  fi
done

work=$(mktemp -d)
top=$work  # check_installed moves $work on
trap 'rm -rf "$top"' EXIT
run_logged cpack "cpack failed" "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/package"
deb=$work/package/padconf_*.deb
window_deb=$work/package/padconf-window_*.deb
set -- $deb $window_deb
[ -f "$1" ] && [ -f "$2" ] || { ls "$work/package"; cat "$work/cpack.out"; fail "cpack did not make both .deb files"; }
deb=$1
window_deb=$2

# Each dependency is a package of this release, in a version it has.
check_depends() {
  for dependency in $(echo "$1" | tr ',' '\n' | sed 's/(.*//; s/|.*//; s/ //g'); do
    [ "$dependency" = padconf ] && continue
    dpkg-query -W -f='${Status}' "$dependency" 2>/dev/null | grep -q "install ok installed" ||
      fail "a package depends on $dependency, which this Debian does not have installed"
  done
}
dpkg-deb -f "$deb" Package | grep -qx padconf || fail "the package is not called padconf"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libpng16-16; do
  echo "$depends" | grep -q "$library" || fail "Depends lacks $library: $depends"
done
# The window's libraries are the window package's, which padconf recommends;
# the real touch screen's are opened at run time, their packages recommended.
case $depends in *sdl* | *libevdev* | *libevemu*) fail "padconf depends on SDL or an input library: $depends" ;; esac
recommends=$(dpkg-deb -f "$deb" Recommends)
for package in padconf-window libevdev2 libevemu3; do
  echo "$recommends" | tr ',' '\n' | sed 's/ //g' | grep -qx "$package" ||
    fail "padconf does not recommend $package: $recommends"
done
check_depends "$depends"
window_depends=$(dpkg-deb -f "$window_deb" Depends)
version=$(dpkg-deb -f "$deb" Version)
echo "$window_depends" | grep -q "padconf (= $version)" || fail "padconf-window does not depend on padconf $version: $window_depends"
echo "$window_depends" | grep -q "libsdl2" || fail "padconf-window does not depend on SDL: $window_depends"
check_depends "$window_depends"
dpkg-deb -c "$deb" > "$work/contents"
for f in ./usr/bin/padconf ./usr/bin/portconf ./usr/bin/padconf-settings ./usr/bin/padconf-accuracy ./usr/share/padconf/QMV_FONT.48E \
         ./usr/share/man/man1/padconf-settings.1.gz ./usr/share/man/man1/padconf-accuracy.1.gz; do
  grep -q " $f\$" "$work/contents" || fail "the package lacks $f"
done
dpkg-deb -c "$window_deb" | grep -q " ./usr/lib/padconf/padconf-window.so\$" ||
  fail "padconf-window lacks ./usr/lib/padconf/padconf-window.so"

run_logged unpack "dpkg-deb -x failed" dpkg-deb -x "$deb" "$work/root"
run_logged unpack_window "dpkg-deb -x failed" dpkg-deb -x "$window_deb" "$work/root"
# The package's prefix inside the scratch root: the folder that holds bin/padconf.
program=$(find "$work/root" -path '*/bin/padconf' -type f | head -n 1)
[ -n "$program" ] || fail "the unpacked package holds no bin/padconf"
installed=$(dirname "$(dirname "$program")")
check_installed "$installed" "$work"
check_window_module "$installed"
# padconf without its recommendation: headless runs work, a window is refused by name.
run_logged unpack_alone "dpkg-deb -x failed" dpkg-deb -x "$deb" "$top/alone"
alone=$(find "$top/alone" -path '*/bin/padconf' -type f | head -n 1)
check_installed "$(dirname "$(dirname "$alone")")" "$top/alone"
DISPLAY=:64999 "$alone" --dir "$top/alone/data" --display window > "$top/window.out" 2>&1
status=$?
[ "$status" = 2 ] || { cat "$top/window.out"; fail "a window without its module ended with status $status, not 2"; }
grep -q "padconf-window.so is not installed.*use --display terminal" "$top/window.out" ||
  { cat "$top/window.out"; fail "a window without its module is not refused by name"; }
echo "$(basename "$deb"): $(wc -c < "$deb") bytes, $(basename "$window_deb"): $(wc -c < "$window_deb") bytes;" \
     "unpacked into a scratch root, the programs and the tool ran from there, and from padconf alone"
