#!/usr/bin/env bash
# Builds the libFuzzer targets with clang. "smoke" runs each on its seed corpus only;
# "long [SECONDS]" fuzzes each target for that long (default 300 s).
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-smoke}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
shopt -s nullglob
targets=(build/fuzz/fuzz/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then echo "no fuzz targets"; exit 0; fi
for t in "${targets[@]}"; do
    name=$(basename "$t")
    corpus=fuzz/corpus/${name#fuzz_}
    mkdir -p "$corpus"
    if [ "$mode" = long ]; then
        work=$(mktemp -d)
        "$t" -max_total_time="${2:-300}" "$work" "$corpus"
    else
        "$t" -runs=0 "$corpus" 2>&1 | tail -n 1
    fi
done
