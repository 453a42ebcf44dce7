#!/usr/bin/env bash
# Builds the libFuzzer targets (they live in the clang sanitizer build, build/asan). "smoke" runs
# each on its seed corpus only; "long [SECONDS]" fuzzes each target for that long (default 300 s);
# "runs [N] [JOBS]" fuzzes each target for N runs in all (default 1000000), split over JOBS
# processes (default 1), and stops at the first target that fails. Seeds are in
# fuzz/corpus/<name>/, dictionaries in fuzz/<name>.dict, and libFuzzer flags a target always runs
# with (its memory bounds) in fuzz/<name>.options.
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
    corpus=$PWD/fuzz/corpus/${name#fuzz_}
    dict=$PWD/fuzz/${name#fuzz_}.dict
    opts=()
    [ -f "$dict" ] && opts+=("-dict=$dict")
    options=$PWD/fuzz/${name#fuzz_}.options
    # shellcheck disable=SC2207
    [ -f "$options" ] && opts+=($(cat "$options"))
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
        mkdir "$work/corpus"
        (cd "$work" && "$OLDPWD/$t" "${opts[@]}" -detect_leaks=0 -timeout=20 -jobs="$jobs" -workers="$jobs" \
            -runs=$((total / jobs)) -artifact_prefix="$work/" corpus "$corpus" >"$work/run.log" 2>&1) || true
        done=$(grep -h "^Done [0-9]* runs" "$work"/fuzz-*.log | awk '{n += $2} END {print n + 0}')
        if grep -q "ERROR:\|deadly signal\|Test unit written" "$work"/fuzz-*.log; then
            echo "$name: failed after $done runs, see $work"
            exit 1
        fi
        echo "$name: $done runs in $(($(date +%s) - start)) s, clean"
        ;;
    *)
        "$t" "${opts[@]}" -runs=0 "$corpus" 2>&1 | tail -n 1
        ;;
    esac
done
