#!/usr/bin/env bash
# Instructions of one headless frame on a save, counted by callgrind (repeatable whatever the
# machine's load, unlike times). Usage: bench/frame_instructions.sh GAME SAVE.db [SECONDS]
# Prints the frame loop's instructions a frame and its heaviest functions (inclusive).
set -euo pipefail
game="$1"
save="$2"
seconds="${3:-600}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$save" "$work/run.db"
valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" \
    "$game" --headless --seconds "$seconds" --seed 3 --save "$work/run.db" >/dev/null 2>&1
callgrind_annotate --inclusive=yes "$work/cg.out" >"$work/report.txt" 2>/dev/null
frames=$(awk -v s="$seconds" 'BEGIN { print int(s * 60 + 0.5) }')
awk -v f="$frames" '/engine::Engine::RunFor/ { gsub(",", "", $1); printf "frame loop: %.1fk instructions a frame (%d frames)\n", $1 / f / 1000, f; exit }' "$work/report.txt"
awk '/PROGRAM TOTALS/ { print "whole run:", $1, "instructions" }' "$work/report.txt"
grep -E '^ *[0-9,]+ \(' "$work/report.txt" | grep -v -E 'below main|libc_start|ld-linux|\?\?\?:main|RunFor|Engine::Frame' |
    head -"${FT_TOP:-25}" | cut -c1-150
