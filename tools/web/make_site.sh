#!/bin/sh
# Puts the page together in $2 (build-web/site) from the browser build in $1: the
# page, its script, .js, .wasm and .data, the manifest, the icons, and a service
# worker whose version is the hash of every other file, so any change to the game
# makes a new version that is cached whole.
set -eu
GAME=$1
SITE=$2
SRC=$(dirname "$0")/../../app
rm -rf "$SITE.new" && mkdir -p "$SITE.new"
cp "$GAME/crayon-corner.js" "$GAME/crayon-corner.wasm" "$GAME/crayon-corner.data" "$SITE.new/"
cp "$SRC/web/index.html" "$SRC/web/page.js" "$SRC/web/manifest.webmanifest" "$SITE.new/"
cp "$SRC/desktop/icons/org.crayoncorner.CrayonCorner-512.png" "$SITE.new/icon-512.png"
rsvg-convert -w 192 -h 192 "$SRC/desktop/icons/org.crayoncorner.CrayonCorner.svg" -o "$SITE.new/icon-192.png"
files=$(cd "$SITE.new" && ls | sort)
version=$(cd "$SITE.new" && cat $files | sha256sum | cut -c1-16)
list="'./'"
for f in $files; do list="$list, '$f'"; done
sed -e "s/@VERSION@/$version/" -e "s|@FILES@|$list|" "$SRC/web/sw.js" >"$SITE.new/sw.js"
rm -rf "$SITE" && mv "$SITE.new" "$SITE"
echo "web: the site is in $SITE (version $version, $(du -sh "$SITE" | cut -f1))"
