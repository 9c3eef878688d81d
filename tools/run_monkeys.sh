#!/usr/bin/env bash
# Runs the game's random-input run for several seeds and sizes, a few at a time.
#   tools/run_monkeys.sh GAME EVENTS JOBS SEED:WxH ...
# Each run's output goes to monkey-SEED-WxH.log beside the game; a failing run
# prints its log (the broken invariant, with the seed and event) and fails the whole.
# MONKEY_SCENES, if set, lists the scenes every run must reach.
set -uo pipefail
game=$1 events=$2 jobs=$3
shift 3
logs=$(dirname "$game")
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

run_one() {
  local seed=${1%%:*} size=${1##*:}
  local log="$logs/monkey-$seed-$size.log" data
  data=$(mktemp -d)
  "$game" --headless --seed "$seed" --size "$size" --monkey "$events" --data-dir "$data" >"$log" 2>&1
  local code=$?
  rm -rf "$data"
  if [ $code -ne 0 ]; then
    echo "monkey: seed $seed at $size FAILED (exit $code); reproduce with:"
    echo "  $game --headless --seed $seed --size $size --monkey $events"
    tail -n 40 "$log"
    return 1
  fi
  local last missing=""
  last=$(tail -n 1 "$log")
  for scene in ${MONKEY_SCENES:-}; do
    [[ " ${last#*scenes visited:} " == *" $scene "* ]] || missing+=" $scene"
  done
  if [ -n "$missing" ]; then
    echo "monkey: seed $seed at $size never reached:$missing"
    echo "  $last"
    return 1
  fi
  echo "seed $seed $size: $last"
}
export -f run_one
export game events logs
printf '%s\n' "$@" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {}
