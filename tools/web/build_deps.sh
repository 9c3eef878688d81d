#!/bin/sh
# Builds the libraries the web build links (SDL2, SDL2_ttf, SDL2_mixer, libpng,
# freetype, harfbuzz, zlib) from Debian's own source packages with emscripten, static, into
# $1 (default build-web/deps), optimised for size (the page downloads them). Done once: a stamp per library, so a later run on
# the same machine reuses them.
set -eu
DEPS=$(realpath -m "${1:-build-web/deps}")
JOBS=${JOBS:-4}
PREFIX="$DEPS/prefix"
SRC="$DEPS/src"
export NODE_PATH=/usr/share/nodejs
mkdir -p "$PREFIX" "$SRC"

# apt-get source needs a deb-src line; the set-up adds it beside the binary one.
ensure_deb_src() {
  if apt-get source --print-uris zlib >/dev/null 2>&1 && [ -n "$(apt-get source --print-uris zlib 2>/dev/null | grep dsc)" ]; then return; fi
  sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' |
    $sudo tee /etc/apt/sources.list.d/crayon-corner-web-src.sources >/dev/null
  $sudo apt-get update -qq
}

# The unpacked source folder of Debian's source package $1.
fetch() {
  dir=$(ls -d "$SRC/$1"/*/ 2>/dev/null | head -n 1 || true)
  if [ -z "$dir" ]; then
    mkdir -p "$SRC/$1"
    (cd "$SRC/$1" && apt-get source -qq "$1" >/dev/null 2>&1) || { echo "build_deps: apt-get source $1 failed" >&2; exit 1; }
    dir=$(ls -d "$SRC/$1"/*/ | head -n 1)
  fi
  echo "${dir%/}"
}

# build NAME SOURCE-PACKAGE [CMAKE OPTIONS...]
build() {
  name=$1; pkg=$2; shift 2
  [ -f "$DEPS/$name.done" ] && return
  src=$(fetch "$pkg")
  echo "build_deps: $name from $(basename "$src")"
  rm -rf "$DEPS/build-$name"
  emcmake cmake -S "$src" -B "$DEPS/build-$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF \
 \
    -DCMAKE_C_FLAGS_RELEASE="-Os -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-Os -DNDEBUG" "$@" >"$DEPS/$name.log" 2>&1 || { tail -30 "$DEPS/$name.log"; exit 1; }
  cmake --build "$DEPS/build-$name" -j "$JOBS" >>"$DEPS/$name.log" 2>&1 || { tail -30 "$DEPS/$name.log"; exit 1; }
  cmake --install "$DEPS/build-$name" >>"$DEPS/$name.log" 2>&1 || { tail -30 "$DEPS/$name.log"; exit 1; }
  touch "$DEPS/$name.done"
}

# zlib and libpng decode every picture of the game: built for speed, not size.
# Debian's zlib source leaves out the Windows files its CMake list names: the
# library is a handful of C files, compiled directly.
build_zlib() {
  [ -f "$DEPS/zlib.done" ] && return
  src=$(fetch zlib)
  echo "build_deps: zlib from $(basename "$src")"
  rm -rf "$DEPS/build-zlib" && mkdir -p "$DEPS/build-zlib" "$PREFIX/lib" "$PREFIX/include"
  cp "$src/zlib.h" "$PREFIX/include/"
  if [ -f "$src/zconf.h" ]; then cp "$src/zconf.h" "$PREFIX/include/"; else cp "$src/zconf.h.included" "$PREFIX/include/zconf.h"; fi
  (cd "$DEPS/build-zlib" &&
    for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
      emcc -O2 -DHAVE_UNISTD_H -I"$PREFIX/include" -c "$src/$f.c" -o "$f.o" || exit 1
    done && emar rcs "$PREFIX/lib/libz.a" ./*.o) >"$DEPS/zlib.log" 2>&1 || { tail -30 "$DEPS/zlib.log"; exit 1; }
  touch "$DEPS/zlib.done"
}

ensure_deb_src
build_zlib
build libpng libpng1.6 -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_FRAMEWORK=OFF \
  -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include" -DM_LIBRARY=""
build freetype freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON \
  -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include" \
  -DFT_REQUIRE_ZLIB=ON
# Text is shaped as on the desktop (its kerning, its ligatures): SDL_ttf on harfbuzz.
build harfbuzz harfbuzz -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF \
  -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF -DCMAKE_CXX_FLAGS="-DHB_MINI"
build sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
build sdl2_ttf libsdl2-ttf -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_INSTALL=ON
build sdl2_mixer libsdl2-mixer -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_INSTALL=ON
echo "build_deps: libraries ready in $PREFIX"
