#!/usr/bin/env bash
# Builds the DOS executables for the DOSBox tests:
#   build_dos_programs.sh SOURCE_DIR BUILD_DIR [WERROR]
# WERROR ON turns the warnings into errors there as well (the host build's
# PADCONF_WERROR).
# Exit status 77 (skipped) when this compiler cannot make 16-bit code, which
# needs Debian's g++-multilib (scripts/install-deps installs it).
set -euo pipefail
source_dir=$1
build_dir=$2
werror=${3:-OFF}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
printf '#include <cstdint>\nint probe() { return 0; }\n' > "$scratch/probe.cpp"
if ! g++ -std=c++20 -m16 -march=i386 -ffreestanding -c "$scratch/probe.cpp" -o "$scratch/probe.o" 2> "$scratch/probe.log"; then
  echo "skipped: g++ cannot compile 16-bit code here (g++-multilib is missing):"
  cat "$scratch/probe.log"
  exit 77
fi

if ! cmake -S "$source_dir" -B "$build_dir" --toolchain "$source_dir/dos/toolchain-dos16.cmake" \
    -DPADCONF_WERROR="$werror" > "$scratch/configure.log" 2>&1; then
  cat "$scratch/configure.log"
  exit 1
fi
cmake --build "$build_dir" -j 4 > "$scratch/build.log" 2>&1 || { cat "$scratch/build.log"; exit 1; }
cat "$build_dir"/*.sizes
