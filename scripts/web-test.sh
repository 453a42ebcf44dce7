#!/usr/bin/env bash
# The browser build's tests: builds build/web/ (./web.sh) and runs the unit tests built for wasm
# under node, installs Playwright's driver from the
# npm registry once into the web cache (Debian's chromium is the browser; nothing is downloaded
# by Playwright), and runs web/test/browser_test.js against build/web/ and the desktop release
# binary (for the save comparison). FT_WEB_SCREENSHOT=PATH keeps a phone-sized screenshot.
set -euo pipefail
cd "$(dirname "$0")/.."
log=$(mktemp)
FT_WEB_TESTS=ON ./web.sh >"$log" 2>&1 || { tail -40 "$log"; rm -f "$log"; exit 1; }
# The unit tests that start no processes, built for wasm and run by node on the real files.
export EM_FROZEN_CACHE=1 NODE_PATH=/usr/share/nodejs
cmake --build build/web-cmake -j "${FT_WEB_JOBS:-4}" --target farmtower_tests >"$log" 2>&1 ||
    { tail -40 "$log"; rm -f "$log"; exit 1; }
rm -f "$log"
# emscripten 3.1.6 would load the wasm through node's fetch, which takes no file paths
# (left out: a 2 GiB sparse file, past what node's file layer gives 32-bit wasm)
(cd build/web-cmake/tests &&
    node --no-experimental-fetch farmtower_tests.js --gtest_brief=1 \
        --gtest_filter=-SaveCode.CodeFilesPastTheBoundAreNotReadWhole)
mods=$(scripts/web-node.sh)
desktop=build/release/src/app/farmtower
[ -x "$desktop" ] || { echo "build the desktop release first (cmake --build --preset release)" >&2; exit 1; }
NODE_PATH="$mods" node web/test/browser_test.js build/web "$desktop" assets ${FT_WEB_SCREENSHOT:+"$FT_WEB_SCREENSHOT"}
