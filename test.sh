#!/usr/bin/env bash
# Installs what is missing, builds everything (tests, benchmarks) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
jobs=$(nproc)
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"
if [ "${1:-}" = "--asan" ] || [ -n "${FT_ASAN:-}" ]; then
    cmake --preset asan >/dev/null
    cmake --build --preset asan -j "$jobs"
    ctest --preset asan -j "$jobs"
fi
if [ -z "${FT_NO_FUZZ:-}" ]; then
    scripts/fuzz.sh smoke
fi
