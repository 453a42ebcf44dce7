#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (the whole library instrumented). "smoke" runs each on
# its seed corpus only; "long [SECONDS]" fuzzes each target for that long (default 300 s); "runs
# [N] [JOBS]" fuzzes each target for N runs in total (default 1000000), split over JOBS processes
# (default 1). Seeds are in fuzz/corpus/<name>/, dictionaries in fuzz/<name>.dict.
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
    dict=fuzz/${name#fuzz_}.dict
    opts=()
    [ -f "$dict" ] && opts+=("-dict=$dict")
    mkdir -p "$corpus"
    case "$mode" in
    long)
        work=$(mktemp -d)
        "$t" "${opts[@]}" -detect_leaks=0 -max_total_time="${2:-300}" "$work" "$corpus"
        ;;
    runs)
        work=$(mktemp -d)
        jobs=${3:-1}
        total=${2:-1000000}
        start=$(date +%s)
        (cd "$work" && "$OLDPWD/$t" "${opts[@]}" -detect_leaks=0 -timeout=20 -jobs="$jobs" -workers="$jobs" \
            -runs=$((total / jobs)) "$work" "$OLDPWD/$corpus" >/dev/null 2>&1) || { echo "$name: failed, see $work"; exit 1; }
        echo "$name: $total runs in $(($(date +%s) - start)) s, clean"
        ;;
    *)
        "$t" -runs=0 "$corpus" 2>&1 | tail -n 1
        ;;
    esac
done
