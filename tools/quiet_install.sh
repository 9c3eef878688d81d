#!/usr/bin/env bash
# Installs a configured build folder into PREFIX (under $DESTDIR when set), the
# executable stripped, and prints a short summary instead of a line per file.
#   tools/quiet_install.sh BUILD PREFIX
set -uo pipefail
build=$1 prefix=$2
log=$build/install.log
if ! cmake --install "$build" --prefix "$prefix" --strip >"$log" 2>&1; then
  cat "$log"
  exit 1
fi
manifest=$build/install_manifest.txt
files=$(wc -l <"$manifest")
# The manifest names the files without DESTDIR.
kb=$(sed "s|^|${DESTDIR:-}|" "$manifest" | tr '\n' '\0' | du -ck --files0-from=- | tail -n 1 | cut -f1)
root=${DESTDIR:-}$prefix
echo "installed crayon-corner: $files files, $kb kB, under $root (the list: $manifest)"
echo "start it from the desktop's menu (Education, Games), or run $prefix/bin/crayon-corner"
