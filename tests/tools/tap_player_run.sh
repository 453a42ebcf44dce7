#!/usr/bin/env bash
# From a fresh save the tap-only player reaches world 101, twice with the same seed, and both
# runs write the same timeline; the player set the HUD's buy toggle to x10 by taps.
set -euo pipefail
player="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$player" --save "$work/a/save.db" --seed 7 --timeline "$work/a.jsonl" --screenshots "$work/shots" > "$work/a.out" &
first=$!
"$player" --save "$work/b/save.db" --seed 7 --timeline "$work/b.jsonl" > "$work/b.out"
wait "$first"
cat "$work/a.out"
grep -q '"event":"world 101"' "$work/a.jsonl" || { echo "no world 101 in the timeline"; exit 1; }
grep -q '"event":"prestige 1"' "$work/a.jsonl" || { echo "no prestige in the timeline"; exit 1; }
cmp "$work/a.jsonl" "$work/b.jsonl" || { echo "the same seed gave two timelines"; diff "$work/a.jsonl" "$work/b.jsonl" | head; exit 1; }
[ "$(sqlite3 "$work/a/save.db" "select value from prefs where key='BuyAmount'")" = 10 ] ||
    { echo "the buy toggle was not set to x10"; exit 1; }
for shot in start first_floor first_prestige world_gate_100 world_101; do
    [ -s "$work/shots/$shot.png" ] || { echo "no screenshot $shot"; exit 1; }
done
# A save of a whole played world holds only keys the save transfer knows: it exports, and the code
# imports onto a fresh save.
game="$(dirname "$player")/../src/app/farmtower"
if [ -x "$game" ]; then
    "$game" --save "$work/a/save.db" --export-save "$work/a.ftsave" || { echo "the played save does not export"; exit 1; }
    "$game" --save "$work/c/save.db" --yes --import-save "$work/a.ftsave" > /dev/null || { echo "its code does not import"; exit 1; }
fi
