#!/usr/bin/env bash
# What the game costs in a real window under Xvfb (CPU, frames, memory) and headless on late
# saves (fast-forward, cold start). Run from anywhere: bench/window_cost.sh [BUILD_DIR]
# (default build/release). It starts its own virtual display (xvfb-run -a) and needs xdotool.
# Late saves are made in its setup by the tap-only player, buying one level a tap as when the
# goals were set (kept in $FT_BENCH_DIR, default
# build/window_cost, and reused on the next run; delete them to make them afresh).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build/release}" && pwd)"
if [[ -z "${FT_IN_XVFB:-}" ]]; then
    exec xvfb-run -a -s '-screen 0 600x1000x24' env FT_IN_XVFB=1 "$0" "$build"
fi
game="$build/src/app/farmtower"
player="$build/tools/farmtower_player"
work="${FT_BENCH_DIR:-$here/build/window_cost}"
mkdir -p "$work"
hz=$(getconf CLK_TCK)
seconds=${FT_BENCH_SECONDS:-10}

# ---- setup: the late saves, played by taps only ---------------------------------------------------
make_save() {  # name, game hours of active play
    [[ -f "$work/$1.db" ]] && return
    "$player" --save "$work/$1.db" --active --buy-amount x1 --max-hours "$2" --seed 3 >"$work/$1.player.txt" 2>&1 || true
    tail -1 "$work/$1.player.txt" | sed "s/^/  $1: /"
}
echo "late saves in $work (made by farmtower_player --active --seed 3):"
make_save late-first 0.6   # the first factory, its floors at level 25
make_save late-world 1.4   # the last factory of world 100, before its portal (reached at 1.45 h)
for s in late-first late-world; do
    floors=$(sqlite3 "$work/$s.db" "SELECT count(*) FROM prefs WHERE key LIKE 'FLOOR_LEVEL_%'")
    echo "  $s.db: $floors floors open"
done
# a screen that stands still: a fresh factory once the first-minute guide is over (no hand bobs)
still="$work/still.db"
rm -f "$still"*
sqlite3 "$still" "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value);
INSERT INTO prefs VALUES('GuideStep','int',3);"
# three floors at work on the first factory
three="$work/three.db"
rm -f "$three"*
sqlite3 "$three" "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value);
INSERT INTO prefs VALUES('FLOOR_LEVEL_1_1','int',5),('FLOOR_LEVEL_2_1','int',5),('FLOOR_LEVEL_3_1','int',5),
('Gold','text','100');"

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Starts the game in a window on a copy of a save; sets $pid and $started. "hide" unmaps the
# window as soon as it is there, so the whole run is hidden.
start_window() {  # save, [hide]
    cp "$1" "$work/run.db"
    rm -f "$work/run.db-wal" "$work/run.db-shm" "$work/run.log"
    started=$EPOCHREALTIME
    "$game" --save "$work/run.db" --seed 1 --log-level info >/dev/null 2>&1 &
    pid=$!
    if [[ "${2:-}" == hide ]]; then
        xdotool search --sync --pid "$pid" --name 'Farm Tower' windowunmap >/dev/null 2>&1 || true
    fi
    sleep 4  # loading and the first frames
}

# CPU share of one core over $seconds, memory, and the frames drawn a second over the whole run.
# The game counts its drawn frames only at its end ("Window frames: N steps, D drawn in T s",
# T in game seconds, which stand still while the window is hidden), so the rate is D over the
# run's wall time, loading included.
measure() {  # label, save, [hide]
    start_window "$2" "${3:-}"
    local t0 t1
    t0=$(ticks "$pid")
    sleep "$seconds"
    t1=$(ticks "$pid")
    local rss hwm
    rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
    hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    local wall frames
    wall=$(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }')
    frames=$(grep -o 'Window frames: .*' "$work/run.log" | tail -1 || true)
    awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$seconds" -v l="$1" -v f="$frames" -v r="$rss" -v h="$hwm" \
        -v wall="$wall" -v hidden="${3:-}" \
        'BEGIN { cpu = 100 * (b - a) / hz / s
                 printf "%-40s CPU %5.1f %% of a core   memory %4d MB (peak %4d MB)", l, cpu, r / 1024, h / 1024
                 if (split(f, w, " ") >= 8 && wall > 0) {
                     fps = w[5] / wall
                     printf "   %5.1f frames drawn a second (%d in %.1f s)", fps, w[5], wall
                     if (hidden == "") printf ", %5.2f ms CPU each", cpu * 10 / fps
                 }
                 printf "\n" }'
}

echo
echo "window under Xvfb, ${seconds} s each (the default renderer):"
measure "static screen (fresh, the guide over)" "$still"
measure "fresh screen (the guide hand bobs)" /dev/null
measure "three floors at work" "$three"
measure "ten floors (late first factory)" "$work/late-first.db"
measure "window hidden from the start (late first)" "$work/late-first.db" hide

echo
echo "headless, late saves (median of 3):"
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
# Wall seconds of one command (its output dropped).
timed() {
    local t0=$EPOCHREALTIME
    "$@" >/dev/null 2>&1 || true
    awk -v a="$t0" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.4f\n", b - a }'
}
for s in late-first late-world; do
    times=$(for i in 1 2 3; do
        cp "$work/$s.db" "$work/ff.db"; rm -f "$work/ff.db-wal" "$work/ff.db-shm"
        timed "$game" --headless --seconds 3600 --seed 3 --save "$work/ff.db"
    done | median)
    awk -v t="$times" -v s="$s" 'BEGIN { printf "  fast-forward an hour, %-11s %6.3f s  %7.0fx real time\n", s, t, 3600 / t }'
done
help=$(for i in 1 2 3 4 5 6 7 8 9 10 11; do
    timed "$game" --help
done | median)
for s in late-first late-world; do
    start=$(for i in 1 2 3 4 5 6 7 8 9 10 11; do
        cp "$work/$s.db" "$work/cs.db"; rm -f "$work/cs.db-wal" "$work/cs.db-shm"
        timed "$game" --headless --seconds 0.3 --save "$work/cs.db"
    done | median)
    awk -v t="$start" -v h="$help" -v s="$s" 'BEGIN { printf "  cold start, %-11s %6.4f s against --help %6.4f s: %4.2fx\n", s, t, h, t / h }'
done
