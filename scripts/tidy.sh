#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the game's sources (src/); fails on any finding.
#   scripts/tidy.sh [FILE_REGEX]    only the files of src/ whose path matches (for example 'economy/')
# The unity batches of the normal builds hide the files from clang-tidy, so it reads the compile
# commands of its own configuration, build/tidy (configured only, never built: clang, file by file).
# FT_TIDY_JOBS sets the parallel runs (default: the number of cores).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v run-clang-tidy >/dev/null || { echo "run-clang-tidy is missing: apt-get install clang-tidy"; exit 1; }
cmake -S . -B build/tidy -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ -DFT_UNITY=OFF \
    -DFT_BENCH=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
run-clang-tidy -quiet -j "${FT_TIDY_JOBS:-$(nproc)}" -p build/tidy "$PWD/src/.*${1:-}"
