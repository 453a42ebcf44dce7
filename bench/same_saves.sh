#!/usr/bin/env bash
# Checks that a speed change changed nothing the game does: two builds of the game fast-forward
# the same saves with the same seed, and the saves they leave must agree key for key, but for the
# wall-clock stamps of the quit. Usage:
#   bench/same_saves.sh OLD_GAME NEW_GAME [SECONDS] [SAVE.db ...]
# Without saves it runs a fresh game and the late saves bench/window_cost.sh makes (taken from
# $FT_BENCH_DIR, default build/window_cost, when they are there). SECONDS defaults to 3600.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
old="$1"
new="$2"
seconds="${3:-3600}"
shift 2
[[ $# -gt 0 ]] && shift
saves=("$@")
if [[ ${#saves[@]} -eq 0 ]]; then
    saves=(fresh)
    for s in late-first late-world; do
        f="${FT_BENCH_DIR:-$here/build/window_cost}/$s.db"
        [[ -f "$f" ]] && saves+=("$f")
    done
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The prefs table as sorted lines, the quit's wall-clock stamps left out.
dump() {
    sqlite3 "$1" "SELECT key, kind, quote(value) FROM prefs
        WHERE key <> 'OfflineDate' AND key NOT LIKE 'BoostLastTime\_%' ESCAPE '\' ORDER BY key"
}

status=0
for s in "${saves[@]}"; do
    for side in old new; do
        rm -f "$work/$side.db"*
        [[ "$s" != fresh ]] && cp "$s" "$work/$side.db"
        game="$old"
        [[ $side == new ]] && game="$new"
        "$game" --headless --seconds "$seconds" --seed 3 --save "$work/$side.db" >/dev/null 2>&1
        dump "$work/$side.db" >"$work/$side.txt"
    done
    keys=$(wc -l <"$work/new.txt")
    if cmp -s "$work/old.txt" "$work/new.txt"; then
        echo "same: $(basename "$s") ($keys keys after $seconds s)"
    else
        echo "DIFFERENT: $(basename "$s")"
        diff "$work/old.txt" "$work/new.txt" | head -20
        status=1
    fi
done
exit $status
