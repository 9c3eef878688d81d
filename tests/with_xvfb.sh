#!/bin/sh
# Runs a command on a private Xvfb screen: with_xvfb.sh WxHxDEPTH COMMAND...
# The server picks a free display itself (-displayfd), so tests running side by side
# (and other users of the machine) never end up on one another's screen, as
# `xvfb-run -a` can when two pick the same number at once. The command starts only
# once a client can open the display (-noreset: that first client leaving does not
# reset the server under the next); a server that cannot be opened is replaced.
screen=$1
shift
dir=$(mktemp -d "${TMPDIR:-/tmp}/cc-xvfb.XXXXXX")
server=
start_server() {
  : >"$dir/display"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$dir/display" >/dev/null 2>&1 &
  server=$!
  for i in $(seq 1 300); do
    if [ -s "$dir/display" ] && DISPLAY=:$(cat "$dir/display") xwininfo -root >/dev/null 2>&1; then return 0; fi
    kill -0 "$server" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
for attempt in 1 2 3; do
  start_server && break
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  server=
done
if [ -z "$server" ]; then
  echo "with_xvfb: no Xvfb display could be opened"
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
