#!/usr/bin/env bash
# Builds the libFuzzer targets (they live in the clang sanitizer build, build/asan). "smoke" runs
# each on its seed corpus only; "long [SECONDS]" fuzzes each target for that long (default 300 s).
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-smoke}
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$(nproc)"
shopt -s nullglob
targets=(build/asan/fuzz/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then echo "no fuzz targets"; exit 0; fi
for t in "${targets[@]}"; do
    [ -x "$t" ] && [ -f "$t" ] || continue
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
