#!/usr/bin/env bash
# Builds the browser build's C libraries from Debian's source packages with Debian's emscripten,
# once, into a cache outside the checkout (keyed by the package versions and this script), and
# prints the prefix. Emscripten's own ports download their sources, so they are not used.
#   FT_WEB_CACHE  the cache folder (default ~/.cache/farmtower-web)
#   FT_WEB_JOBS   parallel compile jobs (default 4)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
jobs="${FT_WEB_JOBS:-4}"
cache="${FT_WEB_CACHE:-$HOME/.cache/farmtower-web}"

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "need root or sudo to install packages" >&2; exit 1; }
    sudo="sudo"
fi

# Host packages: the compiler, the browser for the tests, header-only libraries shared with
# the desktop build, and what unpacking and generating the sources needs.
pkgs=(emscripten chromium nodejs npm dpkg-dev tcl libfast-float-dev libglm-dev nlohmann-json3-dev
      libfmt-dev libspdlog-dev libtweeny-dev libtsl-ordered-map-dev libcli11-dev fonts-dejavu-core
      cmake ninja-build python3 python3-fonttools gzip)
missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# npm from another source (nodesource's nodejs carries its own) is as good
if command -v npm >/dev/null; then
    kept=()
    for p in ${missing[@]+"${missing[@]}"}; do [ "$p" = npm ] || kept+=("$p"); done
    missing=(${kept[@]+"${kept[@]}"})
fi
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}" >&2
    $sudo apt-get update -qq >&2
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi

sources=(libsdl2 freetype harfbuzz libsdl2-ttf libsdl2-image libsdl2-mixer zlib sqlite3)

# Source entries for the suites the machine's own entries name.
have_src() { apt-cache showsrc --only-source zlib 2>/dev/null | grep '^Version' >/dev/null; }
if ! have_src; then
    list=/etc/apt/sources.list.d/farmtower-deb-src.sources
    tmp=$(mktemp)
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] && [ "$f" != "$list" ] && sed 's/^Types: deb$/Types: deb-src/' "$f" >>"$tmp" && echo >>"$tmp"
    done
    if [ -f /etc/apt/sources.list ]; then
        grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"${tmp}.list" || true
        [ -s "${tmp}.list" ] && $sudo cp "${tmp}.list" /etc/apt/sources.list.d/farmtower-deb-src.list
    fi
    [ -s "$tmp" ] && $sudo cp "$tmp" "$list"
    rm -f "$tmp" "${tmp}.list"
    $sudo apt-get update -qq >&2
fi

versions=""
for p in "${sources[@]}"; do
    v=""
    for try in 1 2 3; do  # another apt-get update may be replacing the lists just now
        # (whole outputs are read: a reader that stops early breaks the pipe, which pipefail reports)
        v=$(apt-cache showsrc --only-source "$p" 2>/dev/null | awk '/^Version/ && v == "" {v = $2} END {print v}')
        [ -n "$v" ] && break
        sleep 5
    done
    [ -n "$v" ] || { echo "no source package $p" >&2; exit 1; }
    versions+="$p=$v "
done
# Raise when a library's recipe below changes, so that caches made by the old one are not used.
recipe=1
key=$( (echo "$versions recipe=$recipe"; emcc --version | sed -n 1p) | sha256sum | cut -c1-16)
root="$cache/$key"
prefix="$root/prefix"
if [ -f "$root/done" ]; then
    echo "$prefix"
    exit 0
fi

echo "Building the web libraries into $root ($versions)" >&2
mkdir -p "$root/src" "$prefix/include" "$prefix/lib"
src="$root/src"
# each step leaves a mark, so a failed run goes on where it stopped
step() { [ -f "$root/step-$1" ]; }
mark() { touch "$root/step-$1"; }
if ! step sources; then
    rm -rf "$src" && mkdir -p "$src"
    (cd "$src" && for p in "${sources[@]}"; do apt-get source -qq --only-source "$p" >/dev/null; done)
    mark sources
fi
dir() { find "$src" -maxdepth 1 -type d -name "$1-[0-9]*" -print -quit; }

export EM_FROZEN_CACHE=1
# emscripten's JS tools need Debian's node-acorn, also under a Node.js from elsewhere
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
cflags="-O2"
cm() {  # cmake build of one source tree into the prefix
    local from="$1"; shift
    emcmake cmake -S "$from" -B "$root/build/$(basename "$from")" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="$cflags" "$@" >&2
    cmake --build "$root/build/$(basename "$from")" -j "$jobs" >&2
    cmake --install "$root/build/$(basename "$from")" >&2
}

build_zlib() {
    local zsrc
    zsrc=$(dir zlib)
    (cd "$zsrc" && for f in adler32 compress crc32 deflate infback inffast inflate \
        inftrees trees uncompr zutil; do emcc $cflags -c "$f.c" -o "$root/z-$f.o"; done)
    emar rcs "$prefix/lib/libz.a" "$root"/z-*.o
    cp "$zsrc/zlib.h" "$zsrc/zconf.h" "$prefix/include/"
}

build_sdl2() {
    cm "$(dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
}

# FreeType on our zlib (its own copy would clash with it), no other codecs
build_freetype() {
    cm "$(dir freetype)" -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

# HarfBuzz: its one-file build, with the FreeType glue SDL_ttf uses
build_harfbuzz() {
    local hb
    hb=$(dir harfbuzz)
    em++ $cflags -std=c++11 -fno-exceptions -fno-rtti -DHAVE_FREETYPE=1 -DHB_NO_MT -I"$prefix/include/freetype2" \
        -c "$hb/src/harfbuzz.cc" -o "$root/harfbuzz.o"
    emar rcs "$prefix/lib/libharfbuzz.a" "$root/harfbuzz.o"
    mkdir -p "$prefix/include/harfbuzz"
    cp "$hb"/src/hb*.h "$prefix/include/harfbuzz/"
}

# SDL2_ttf with HarfBuzz shaping
build_ttf() {
    local ttf
    ttf=$(dir libsdl2-ttf)
    emcc $cflags -DTTF_USE_HARFBUZZ=1 -I"$prefix/include/SDL2" -I"$prefix/include/freetype2" \
        -I"$prefix/include/harfbuzz" -c "$ttf/SDL_ttf.c" -o "$root/SDL_ttf.o"
    emar rcs "$prefix/lib/libSDL2_ttf.a" "$root/SDL_ttf.o"
    cp "$ttf/SDL_ttf.h" "$prefix/include/SDL2/"
}

# SDL2_image: PNG through its bundled stb_image (and miniz for writing), SVG through nanosvg; the
# other formats' files compile to stubs
build_image() {
    local img f objs=()
    img=$(dir libsdl2-image)
    for f in "$img"/IMG*.c; do
        emcc $cflags -DLOAD_PNG -DLOAD_SVG -DLOAD_BMP -DUSE_STBIMAGE -DSDL_IMAGE_SAVE_PNG=1 -I"$prefix/include/SDL2" \
            -I"$img" -c "$f" -o "$root/img-$(basename "$f" .c).o"
        objs+=("$root/img-$(basename "$f" .c).o")
    done
    rm -f "$prefix/lib/libSDL2_image.a"
    emar rcs "$prefix/lib/libSDL2_image.a" "${objs[@]}"
    cp "$img/SDL_image.h" "$prefix/include/SDL2/"
}

# SDL2_mixer: WAV only
build_mixer() {
    cm "$(dir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
        -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_GME=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
        -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=ON \
        -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"
}

# SQLite: the one-file source is generated from Debian's tree with the host compiler
build_sqlite() {
    local sq
    sq=$(dir sqlite3)
    rm -rf "$root/build/sqlite"
    mkdir -p "$root/build/sqlite"
    (cd "$root/build/sqlite" && "$sq/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c >/dev/null)
    emcc $cflags -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_MEMSTATUS=0 \
        -c "$root/build/sqlite/sqlite3.c" -o "$root/sqlite3.o"
    emar rcs "$prefix/lib/libsqlite3.a" "$root/sqlite3.o"
    cp "$root/build/sqlite/sqlite3.h" "$prefix/include/"
}

# Header-only libraries come from the host's packages, by themselves (not all of /usr/include).
build_headers() {
    local h
    for h in glm nlohmann fmt spdlog tsl CLI tweeny fast_float; do
        rm -rf "${prefix:?}/include/$h"
        cp -r "/usr/include/$h" "$prefix/include/$h"
    done
}

for s in zlib sdl2 freetype harfbuzz ttf image mixer sqlite headers; do
    step "$s" && continue
    echo "web library: $s" >&2
    "build_$s"
    mark "$s"
done

rm -rf "$root/build" "$root/src" "$root"/*.o
touch "$root/done"
echo "$prefix"
