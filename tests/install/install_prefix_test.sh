#!/bin/sh
# Installs the build into a scratch prefix (cmake --install) and runs both
# programs and the settings tool from there (installed_checks.sh).
# Usage: install_prefix_test.sh BUILD-DIR
set -u
build=${1:?usage: install_prefix_test.sh BUILD-DIR}
. "$(dirname "$0")/installed_checks.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run_logged install "cmake --install failed" cmake --install "$build" --prefix "$work/prefix"
check_installed "$work/prefix" "$work"
check_window_module "$work/prefix"
echo "installed into a scratch prefix; padconf, portconf, padconf-settings and padconf-accuracy ran from there"
