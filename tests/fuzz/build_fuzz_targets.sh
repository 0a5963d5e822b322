#!/usr/bin/env bash
# Builds the fuzz targets in a tree of their own, with clang:
#   build_fuzz_targets.sh SOURCE_DIR BUILD_DIR
# Exit status 77 (skipped) when clang++ cannot link a libFuzzer program here;
# Debian's clang and libclang-rt-dev bring it (scripts/install-deps --tests).
set -euo pipefail
source_dir=$1
build_dir=$2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if ! command -v clang++ > /dev/null; then
  echo "skipped: clang++ is not installed"
  exit 77
fi
printf '#include <cstddef>\n#include <cstdint>\nextern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n' \
  > "$scratch/probe.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$scratch/probe.cpp" -o "$scratch/probe" 2> "$scratch/probe.log"; then
  echo "skipped: clang++ cannot link a libFuzzer program here (libclang-rt-dev is missing?):"
  cat "$scratch/probe.log"
  exit 77
fi

if ! cmake -S "$source_dir" -B "$build_dir" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DPADCONF_FUZZ=ON \
     > "$scratch/configure.log" 2>&1; then
  cat "$scratch/configure.log"
  exit 1
fi
cmake --build "$build_dir" -j "$(nproc)" > "$scratch/build.log" 2>&1 || { cat "$scratch/build.log"; exit 1; }
