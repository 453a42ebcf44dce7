#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts the game in a window.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target farmtower
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset), so no window can open."
    echo "Run the game without a window instead, for example:"
    echo "  build/release/src/app/farmtower --headless --seconds 60"
    exit 0
fi
exec build/release/src/app/farmtower "$@"
