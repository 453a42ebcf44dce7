#!/usr/bin/env bash
# The browser build: builds build/web/ (index.html, the wasm and its loader, the assets bundle).
# --serve then serves it on 127.0.0.1 (FT_WEB_PORT, default 8765) and prints the address.
# The C libraries are built once by scripts/web-deps.sh into ~/.cache/farmtower-web.
set -euo pipefail
cd "$(dirname "$0")"
jobs="${FT_WEB_JOBS:-4}"
prefix=$(scripts/web-deps.sh)
export EM_FROZEN_CACHE=1
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

work=build/web-cmake
if [ ! -f "$work/build.ninja" ]; then
    emcmake cmake -S . -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFT_WEB_PREFIX="$prefix" \
        -DFT_TESTS="${FT_WEB_TESTS:-OFF}" -DFT_BENCH=OFF >/dev/null
else
    cmake "$work" -DFT_WEB_PREFIX="$prefix" -DFT_TESTS="${FT_WEB_TESTS:-OFF}" >/dev/null
fi
cmake --build "$work" -j "$jobs" --target farmtower

# The assets bundle: the game's assets and the UI font (no fontconfig in the browser).
bundle="$work/bundle"
rm -rf "$bundle"
mkdir -p "$bundle/fonts"
tar -C assets --exclude='*.md' -cf - . | tar -C "$bundle" -xf -
# Templates without their indentation: the same objects in 40 % of the bytes.
/usr/bin/python3 - "$bundle" <<'PY'
import json, pathlib, sys
for path in pathlib.Path(sys.argv[1]).rglob("*.json"):
    data = json.loads(path.read_text(encoding="utf-8"))
    path.write_text(json.dumps(data, ensure_ascii=False, separators=(",", ":")), encoding="utf-8")
PY
# The font cut down to the scripts the game's languages write with Latin, Greek and Cyrillic
# letters (0.74 MB to 0.24 MB); the glyphs it keeps are the desktop font's own.
/usr/bin/python3 -m fontTools.subset /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
    --unicodes="U+0020-024F,U+0370-03FF,U+0400-052F,U+1E00-1EFF,U+2000-206F,U+20A0-20CF,U+2100-214F,U+2190-21FF,U+2200-22FF,U+25A0-25FF,U+2600-26FF,U+FFFD" \
    --output-file="$bundle/fonts/DejaVuSans.ttf" 2>/dev/null

out=build/web
rm -rf "$out"
mkdir -p "$out"
cp "$work/src/app/farmtower.js" "$work/src/app/farmtower.wasm" web/index.html web/texts.js web/boot.js "$out/"
python3 /usr/share/emscripten/tools/file_packager.py "$out/farmtower.data" --preload "$bundle@/assets" \
    --js-output="$out/farmtower-data.js" >/dev/null
echo "Built $out/ (wasm $(stat -c %s "$out/farmtower.wasm") bytes, assets $(stat -c %s "$out/farmtower.data") bytes)"

if [ "${1:-}" = "--serve" ]; then
    port="${FT_WEB_PORT:-8765}"
    echo "Serving on http://127.0.0.1:$port/ (Ctrl-C stops)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$out"
fi
