#!/usr/bin/env bash
# Installs what is missing, builds everything (game, tests, benchmarks, the browser build) and runs
# every test.
# --asan (or FT_ASAN=1) adds the clang build with AddressSanitizer and UBSan: the tests once more
# and a smoke run of every fuzz target, which links against that same build.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
jobs=$(nproc)
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"
# The browser build and its tests in headless Chromium (FT_NO_WEB=1 leaves them out).
if [ -z "${FT_NO_WEB:-}" ]; then
    FT_WEB_JOBS="$jobs" scripts/web-test.sh
fi
if [ "${1:-}" = "--asan" ] || [ -n "${FT_ASAN:-}" ]; then
    cmake --preset asan >/dev/null
    cmake --build --preset asan -j "$jobs"
    ctest --preset asan -j "$jobs"
    if [ -z "${FT_NO_FUZZ:-}" ]; then
        scripts/fuzz.sh smoke
    fi
fi
