#!/usr/bin/env bash
# Removes what tools/quiet_install.sh puts into PREFIX (under $DESTDIR when set), and
# nothing else, with a one-line summary.
#   tools/quiet_uninstall.sh BUILD PREFIX
# The files are those an install of BUILD into PREFIX makes now, found by installing
# it into a scratch folder, so an older install_manifest.txt (or none) does not
# matter. Folders of the game's own that are left empty go too; shared ones stay.
set -uo pipefail
build=$1 prefix=$2
root=${DESTDIR:-}$prefix
stage=$(mktemp -d "${TMPDIR:-/tmp}/cc-uninstall.XXXXXX")
log=$stage.log
trap 'rm -rf "$stage" "$log"' EXIT
if ! DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >"$log" 2>&1; then
  cat "$log"
  exit 1
fi
removed=0
while IFS= read -r staged; do
  target=$root${staged#"$stage$prefix"}
  if [ -f "$target" ] || [ -L "$target" ]; then
    rm -f "$target" && removed=$((removed + 1))
  fi
done < <(sed -n 's/^-- \(Installing\|Up-to-date\): //p' "$log")
for dir in "$root/share/crayon-corner" "$root/share/doc/crayon-corner"; do
  [ -d "$dir" ] && find "$dir" -depth -type d -empty -delete
done
echo "removed crayon-corner: $removed files from under $root"
