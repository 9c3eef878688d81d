#!/usr/bin/env bash
# Runs fuzz targets over their corpora for a fixed number of inputs, a few at a time.
#   tools/run_fuzz.sh BUILD RUNS JOBS TARGET ...
# Each target reads fuzz/corpus/TARGET/ and puts the new inputs it makes in a scratch
# folder, never into the repository's corpus. A target that reports prints its log (the
# scratch folder and the log are kept) and fails the whole.
set -uo pipefail
build=$1 runs=$2 jobs=$3
shift 3

fuzz_one() {
  local target=$1 out
  out=$(mktemp -d)
  if ! "$build/$target" -runs="$runs" -seed=1 -print_final_stats=0 "$out" "fuzz/corpus/$target" >"$out.log" 2>&1; then
    cat "$out.log"
    echo "fuzz: $target failed (log: $out.log)"
    return 1
  fi
  echo "fuzz: $target $runs inputs, no report"
  rm -rf "$out" "$out.log"
}
export -f fuzz_one
export build runs
printf '%s\n' "$@" | xargs -P "$jobs" -I{} bash -c 'fuzz_one "$@"' _ {}
