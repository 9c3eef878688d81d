#!/usr/bin/env bash
# Builds one target of a configured build folder with one progress line instead of a
# line per file. Everything the compiler says goes to BUILD/build.log; when the build
# fails its errors (or, if none is marked, the end of the log) are shown.
#   tools/quiet_build.sh BUILD JOBS TARGET
set -uo pipefail
build=$1 jobs=$2 target=$3
log=$build/build.log
progress() {
  local last=""
  while IFS= read -r line; do
    [[ $line =~ ^\[\ *([0-9]+)%\] ]] || continue
    [ "${BASH_REMATCH[1]}" = "$last" ] && continue
    last=${BASH_REMATCH[1]}
    if [ -t 1 ]; then printf '\rbuilding %s: %3s%%' "$target" "$last"; fi
  done
  if [ -t 1 ]; then printf '\r'; fi
}
cmake --build "$build" -j "$jobs" --target "$target" 2>&1 | tee "$log" | progress
code=${PIPESTATUS[0]}
if [ "$code" -ne 0 ]; then
  echo "building $target failed; the whole output is in $log"
  if ! grep -E -A4 '(error|Error)[: ]' "$log" | head -n 60; then tail -n 30 "$log"; fi
  exit "$code"
fi
echo "built $target ($build/$target)"
