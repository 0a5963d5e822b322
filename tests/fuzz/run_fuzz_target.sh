#!/usr/bin/env bash
# Runs one fuzz target briefly over its seed corpus, so that the targets keep
# building and the seeds (among them the inputs of faults found and fixed)
# keep passing:
#   run_fuzz_target.sh BUILD_DIR NAME CORPUS_DIR RUNS
# New inputs go to a scratch folder, never into the committed corpus. Exit
# status 77 (skipped) when the targets were not built (no clang here).
set -euo pipefail
build_dir=$1
name=$2
corpus=$3
runs=$4

target=$build_dir/fuzz_$name
if [ ! -x "$target" ]; then
  echo "skipped: $target is not built (the fuzz.build test builds it; it needs clang)"
  exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"  # where a failing input is written, with its report below
mkdir found
if ! TMPDIR=$scratch "$target" -runs="$runs" -seed=1 -max_total_time=60 -print_final_stats=1 found "$corpus" \
     > run.log 2>&1; then
  cat run.log
  for input in crash-* leak-* timeout-* oom-*; do
    [ -e "$input" ] && { echo "failing input ($input), base64:"; base64 "$input"; }
  done
  exit 1
fi
grep -E "^(Done|stat::number_of_executed_units|stat::average_exec_per_sec)" run.log
