#!/bin/sh
# Runs a command on a private Xvfb screen: with_xvfb.sh WxHxDEPTH COMMAND...
# The server picks a free display itself (-displayfd), so tests running side by side
# (and other users of the machine) never end up on one another's screen, as
# `xvfb-run -a` can when two pick the same number at once.
screen=$1
shift
dir=$(mktemp -d "${TMPDIR:-/tmp}/cc-xvfb.XXXXXX")
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$dir/display" >/dev/null 2>&1 &
server=$!
for i in $(seq 1 300); do
  [ -s "$dir/display" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$dir/display" ]; then
  echo "with_xvfb: Xvfb did not start"
  kill "$server" 2>/dev/null
  rm -rf "$dir"
  exit 1
fi
DISPLAY=:$(cat "$dir/display")
export DISPLAY
"$@"
rc=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
rm -rf "$dir"
exit $rc
