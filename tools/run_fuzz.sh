#!/usr/bin/env bash
# Runs fuzz targets over their corpora for a fixed number of inputs, a few at a time.
#   tools/run_fuzz.sh BUILD RUNS JOBS TARGET[:fork] ...
# Each target reads fuzz/corpus/TARGET/ and puts the new inputs it makes in a scratch
# folder, never into the repository's corpus. A target that reports prints its log (the
# scratch folder, with the input that made it report, and the log are kept) and fails
# the whole. TARGET:fork runs the target in fork mode instead, two processes for
# FUZZ_FORK_SECONDS (default 20): each input in a process of its own, so memory that
# one input spoils cannot hide the fault from the next, which is how faults that a
# single long-lived process misses are found.
set -uo pipefail
build=$1 runs=$2 jobs=$3
shift 3
fork_seconds=${FUZZ_FORK_SECONDS:-20}

fuzz_one() {
  local target=${1%%:*} out how
  out=$(mktemp -d)
  local args=(-runs="$runs")
  how="$runs inputs"
  if [[ "$1" == *":fork" ]]; then
    args=(-fork=2 -max_total_time="$fork_seconds")
    how="${fork_seconds} s in fork mode"
  fi
  if ! "$build/$target" "${args[@]}" -seed=1 -print_final_stats=0 -artifact_prefix="$out/" "$out" "fuzz/corpus/$target" \
    >"$out.log" 2>&1; then
    tail -n 60 "$out.log"
    echo "fuzz: $target failed (log: $out.log; the input is in $out)"
    return 1
  fi
  echo "fuzz: $target $how, no report"
  rm -rf "$out" "$out.log"
}
export -f fuzz_one
export build runs fork_seconds
printf '%s\n' "$@" | xargs -P "$jobs" -I{} bash -c 'fuzz_one "$@"' _ {}
