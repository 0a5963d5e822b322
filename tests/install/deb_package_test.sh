#!/bin/sh
# Builds the Debian package with CPack, unpacks it into a scratch root
# (dpkg-deb -x: no root rights, no container) and runs both programs and the
# settings tool from there (installed_checks.sh). Also checks the package's
# control fields and that each package it depends on is one this Debian has.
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
trap 'rm -rf "$work"' EXIT
run_logged cpack "cpack failed" "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/package"
set -- "$work"/package/*.deb
[ -f "$1" ] || { cat "$work/cpack.out"; fail "cpack made no .deb"; }
deb=$1

dpkg-deb -f "$deb" Package | grep -qx padconf || fail "the package is not called padconf"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libpng16-16; do
  echo "$depends" | grep -q "$library" || fail "Depends lacks $library: $depends"
done
# Each dependency is a package of this release, in a version it has.
for dependency in $(echo "$depends" | tr ',' '\n' | sed 's/(.*//; s/|.*//; s/ //g'); do
  dpkg-query -W -f='${Status}' "$dependency" 2>/dev/null | grep -q "install ok installed" ||
    fail "the package depends on $dependency, which this Debian does not have installed"
done
dpkg-deb -c "$deb" > "$work/contents"
for f in ./usr/bin/padconf ./usr/bin/portconf ./usr/bin/padconf-settings ./usr/bin/padconf-accuracy ./usr/share/padconf/QMV_FONT.48E \
         ./usr/share/man/man1/padconf-settings.1.gz ./usr/share/man/man1/padconf-accuracy.1.gz; do
  grep -q " $f\$" "$work/contents" || fail "the package lacks $f"
done

run_logged unpack "dpkg-deb -x failed" dpkg-deb -x "$deb" "$work/root"
# The package's prefix inside the scratch root: the folder that holds bin/padconf.
program=$(find "$work/root" -path '*/bin/padconf' -type f | head -n 1)
[ -n "$program" ] || fail "the unpacked package holds no bin/padconf"
check_installed "$(dirname "$(dirname "$program")")" "$work"
echo "$(basename "$deb"): $(wc -c < "$deb") bytes; unpacked into a scratch root, the programs and the tool ran from there"
