#!/bin/sh
# Regenerates every picture, sound, font copy and the manifest under assets/, the contact
# sheet docs/contact-sheet.png, the application icon in app/desktop/icons/ and the tracing
# characters' stroke models (tracing/StrokeModelData.cpp, docs/stroke-models.png), from the
# sources in assets/src/ and tools/.
# Needs the Debian packages listed in tools/README.md. Same output on every run.
set -eu
cd "$(dirname "$0")/.."
PY=/usr/bin/python3   # Debian's python3, which has python3-pil and python3-fonttools

# Start from clean output folders, so nothing stale is left behind.
for d in PaintingGameMenuButtonImages MatchingGameImages TracingLetters TracingMenuImages \
         PaintingGameRegionMaps ui fonts sounds music; do
  rm -rf "assets/$d"
done
# Each language's clips (its word catalogue beside them stays).
rm -rf assets/lang/*/sounds

"$PY" tools/make_pictures.py assets
"$PY" tools/make_sounds.py assets
"$PY" tools/make_stroke_models.py assets tracing/StrokeModelData.cpp docs/stroke-models.png
# The region maps of the line pictures, by the game's own labelling (a C++ tool).
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target cc-region-maps >/dev/null
build/cc-region-maps assets
"$PY" tools/make_manifest.py assets
"$PY" tools/make_icons.py app/desktop/icons org.crayoncorner.CrayonCorner
"$PY" tools/contact_sheet.py assets docs/contact-sheet.png
echo "assets: $(wc -l < assets/manifest.txt) files, $(du -sh assets | cut -f1)"
