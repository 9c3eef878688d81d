#!/bin/bash
# Fresh screenshots of every scene at the six screen sizes the game is tried on,
# each at its usual density, with the banner shown as on a phone (PLATFORM=desktop:
# as the desktop shows them, with no banner). The seed is fixed, so the random card
# colours come out the same in every run.
# Usage: tools/screenshots.sh [OUT_DIR]   (default docs/screenshots; run from the repository root)
set -e
out=${1:-docs/screenshots}
game=${GAME:-./build/crayon-corner}
platform=${PLATFORM:-android}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for size in 480x320 854x480 1280x720 1920x1080 2560x1600 1024x768; do
  rm -rf "$work/data"
  sed -e "s#OUT#$out#g" -e "s#SIZE#$size#g" docs/examples/screenshots.play > "$work/play"
  SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy "$game" --headless --platform "$platform" --size "$size" --seed 7 \
    --data-dir "$work/data" --play "$work/play" > /dev/null 2> "$work/log" || { tail -3 "$work/log"; exit 1; }
done
