#!/usr/bin/env bash
# Installs a configured build folder into PREFIX (under $DESTDIR when set), the
# executable stripped, and prints a short summary instead of a line per file.
#   tools/quiet_install.sh BUILD PREFIX
# Several installs of one build folder may run at once (the tests do), so the log
# and the file list are this run's own: the list is read from cmake's output, not
# from the build folder's shared install_manifest.txt.
set -uo pipefail
build=$1 prefix=$2
log=$(mktemp "${TMPDIR:-/tmp}/cc-install.XXXXXX")
list=$(mktemp "${TMPDIR:-/tmp}/cc-install-files.XXXXXX")
trap 'rm -f "$log" "$list"' EXIT
if ! cmake --install "$build" --prefix "$prefix" --strip >"$log" 2>&1; then
  cat "$log"
  exit 1
fi
# cmake names each file as it lands, DESTDIR included, and each folder it makes (not
# counted: a folder's size would count its files twice).
sed -n 's/^-- \(Installing\|Up-to-date\): //p' "$log" | while IFS= read -r f; do [ -d "$f" ] || echo "$f"; done >"$list"
files=$(wc -l <"$list")
kb=$(tr '\n' '\0' <"$list" | du -ck --files0-from=- | tail -n 1 | cut -f1)
root=${DESTDIR:-}$prefix
echo "installed crayon-corner: $files files, $kb kB, under $root"
echo "start it from the desktop's menu (Education, Games), or run $prefix/bin/crayon-corner"
