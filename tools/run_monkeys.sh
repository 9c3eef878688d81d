#!/usr/bin/env bash
# Runs the game's random-input run for several seeds and sizes, a few at a time.
#   tools/run_monkeys.sh GAME EVENTS JOBS SEED:WxH[:near][:draw][:window][:dpiN] ...
# ":near" starts the run on a data folder near a drawing's limits
# (CC_MONKEY_NEAR_LIMITS); ":draw" draws every changed frame headless, so the
# decode pool and the prefetch run as in a window (CC_DRAW_EVERY_FRAME);
# ":window" plays in a real window on a virtual X display of that size (xvfb-run),
# where the monkey's resizes leave the window as it is, so the game's screen is
# drawn scaled into the window's pixels; ":dpiN" gives the density (--dpi N).
# Each run's output goes to monkey-SEED-WxH.log beside the game; a failing run
# prints its log (the broken invariant, with the seed and event) and fails the whole.
# A painting snapshot that is not the page it was left with is written beside the
# log as monkey-SEED-WxH-PICTURE.snapshot.png, with the page as ...page.png.
# MONKEY_SCENES, if set, lists the scenes every run must reach; the run of seed
# MONKEY_REPLAY_SEED is recorded (--record) and played back, and must give the
# same data files byte for byte.
set -uo pipefail
game=$1 events=$2 jobs=$3
shift 3
logs=$(dirname "$game")
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# Plays the recording of a run back and compares the data files byte for byte.
replays_alike() {
  local seed=$1 size=$2 data=$3 again
  again=$(mktemp -d)
  "$game" --headless --seed "$seed" --size "$size" --play "$logs/monkey-$seed-$size.play" --data-dir "$again" \
    >>"$logs/monkey-$seed-$size.log" 2>&1
  local code=$?
  if [ $code -ne 0 ] || ! diff -r "$data" "$again" >>"$logs/monkey-$seed-$size.log"; then
    echo "replay of the recording differs (see the log)" >>"$logs/monkey-$seed-$size.log"
    rm -rf "$again"
    return 1
  fi
  rm -rf "$again"
  echo "seed $seed $size: the recording replays to the same data files"
}

run_one() {
  local seed=${1%%:*} rest=${1#*:}
  local size=${rest%%:*}
  local env=()
  [[ ":$rest:" == *":near:"* ]] && env+=(CC_MONKEY_NEAR_LIMITS=1)
  rm -f "$logs/monkey-$seed-$size"-*.png
  local images=CC_MONKEY_IMAGES="$logs/monkey-$seed-$size"
  local count=$events
  # Drawing every frame costs several times the run: a third of the events.
  [[ ":$rest:" == *":draw:"* ]] && env+=(CC_DRAW_EVERY_FRAME=1) && count=$(( (events + 2) / 3 ))
  # So does a window, which draws every frame that changes.
  [[ ":$rest:" == *":window:"* ]] && count=$(( (events + 2) / 3 ))
  local log="$logs/monkey-$seed-$size.log" data
  data=$(mktemp -d)
  local record=() how=(--headless) display=()
  [ "$seed" = "${MONKEY_REPLAY_SEED:-}" ] && record=(--record "$logs/monkey-$seed-$size.play")
  if [[ ":$rest:" =~ :dpi([0-9]+): ]]; then how+=(--dpi "${BASH_REMATCH[1]}"); fi
  if [[ ":$rest:" == *":window:"* ]]; then
    how=("${how[@]:1}")
    # The display's libraries (X11, D-Bus, OpenGL) keep allocations of their own
    # to the end; the headless runs look for the game's leaks.
    env+=(SDL_VIDEODRIVER=x11 ASAN_OPTIONS=abort_on_error=1:detect_leaks=0)
    display=(xvfb-run -a -s "-screen 0 ${size}x24")
  fi
  env "${env[@]}" "$images" "${display[@]}" "$game" "${how[@]}" --seed "$seed" --size "$size" --monkey "$count" \
    --data-dir "$data" "${record[@]}" >"$log" 2>&1
  local code=$? last
  # The summary is the last line on stdout; the game's own log lines (stderr, in the
  # same file) may follow it, as the save point of the game's end does in a picture.
  last=$(grep "^monkey: [0-9]* events, " "$log" | tail -n 1)
  if [ $code -eq 0 ] && [ ${#record[@]} -gt 0 ] && ! replays_alike "$seed" "$size" "$data"; then code=3; fi
  rm -rf "$data"
  if [ $code -ne 0 ]; then
    echo "monkey: seed $seed at $size FAILED (exit $code); reproduce with:"
    echo "  ${env[*]} ${display[*]} $game ${how[*]} --seed $seed --size $size --monkey $count"
    tail -n 40 "$log"
    grep -m 1 "^monkey: seed $seed at" "$log"  # the broken invariant, last, on a line of its own
    return 1
  fi
  local missing=""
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
export -f run_one replays_alike
export game events logs
printf '%s\n' "$@" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {}
