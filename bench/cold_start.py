#!/usr/bin/env python3
"""Cold starts of one or more builds against their own --help, timed in turn.

Usage: bench/cold_start.py [--runs N] [--pin CPUS] SAVE.db LABEL=GAME [LABEL=GAME ...]

Each round starts every GAME once on a fresh copy of SAVE (`--headless --seconds 0.3`: the
loading screen and the first Main frames) and once with `--help`, one after the other, so a
drift of the machine's speed touches all of them alike. The copy is made outside the timing.
Prints each build's median start, median --help and the ratios (of the medians, and the median
of each round's own ratio). A first round is run and not counted.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import tempfile
import time


def timed(cmd):
    t0 = time.perf_counter()
    subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    return (time.perf_counter() - t0) * 1000.0


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--runs", type=int, default=41)
    ap.add_argument("--pin", help="processors for every run, as taskset -c takes them")
    ap.add_argument("save")
    ap.add_argument("builds", nargs="+", metavar="LABEL=GAME")
    args = ap.parse_args()
    builds = []
    for b in args.builds:
        label, sep, game = b.partition("=")
        if not sep or not game:
            ap.error(f"not LABEL=GAME: {b}")
        if not os.access(game, os.X_OK):
            ap.error(f"no such game: {game}")
        builds.append((label, game))
    if not os.path.isfile(args.save):
        ap.error(f"no such save: {args.save}")
    pre = ["taskset", "-c", args.pin] if args.pin else []
    starts = {label: [] for label, _ in builds}
    helps = {label: [] for label, _ in builds}
    with tempfile.TemporaryDirectory() as work:
        run_save = os.path.join(work, "run.db")
        for round_ in range(args.runs + 1):
            for label, game in builds:
                for name in os.listdir(work):
                    os.remove(os.path.join(work, name))
                shutil.copy(args.save, run_save)
                start = timed(pre + [game, "--headless", "--seconds", "0.3", "--save", run_save])
                help_ = timed(pre + [game, "--help"])
                if round_ > 0:
                    starts[label].append(start)
                    helps[label].append(help_)
    for label, _ in builds:
        s, h = statistics.median(starts[label]), statistics.median(helps[label])
        pairs = statistics.median(a / b for a, b in zip(starts[label], helps[label]))
        print(f"{label}: start {s:.1f} ms, --help {h:.1f} ms: {s / h:.2f}x (median of each round's ratio"
              f" {pairs:.2f}x, {args.runs} rounds)")


if __name__ == "__main__":
    main()
