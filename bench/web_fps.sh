#!/usr/bin/env bash
# Frame rate of the browser build in headless Chromium (no GPU: it draws and composites on the
# CPU) with three floors at work, at device pixel ratios 1, 2 and 3 on a 390 x 844 phone page.
# Builds build/web/ first (./web.sh). Prints one line per ratio; nothing is asserted.
#   FT_FPS_SECONDS  seconds measured per ratio (default 8)
#   FT_FPS_DPR      the ratios (default "1 2 3")
#   FT_FPS_SHOTS    a folder: a phone screenshot per ratio is kept there (phone-N.png)
#   FT_FPS_PAGE     page options, e.g. "render=gl&fullres" (WebGL at the device's full pixel ratio)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
./web.sh >/dev/null 2>&1 || ./web.sh
mods=$(scripts/web-node.sh)
[ -n "${FT_FPS_SHOTS:-}" ] && mkdir -p "$FT_FPS_SHOTS"
# shellcheck disable=SC2086
NODE_PATH="$mods" node web/test/fps_bench.js build/web "${FT_FPS_SECONDS:-8}" ${FT_FPS_DPR:-1 2 3} \
    ${FT_FPS_SHOTS:+--shot "$FT_FPS_SHOTS"} ${FT_FPS_PAGE:+--page "$FT_FPS_PAGE"}
