#!/usr/bin/python3
"""Balance report of scripted runs: plots and the pacing targets met or missed.

  tools/pacing_report.py --out DIR [--targets docs/BALANCE.md] [--strict] NAME=TIMELINE.jsonl ...

Each TIMELINE is a run's timeline as written by `farmtower_pacing --timeline` (or `--report`) and
the tap-only player: JSON lines with "time" (game seconds since install, absences included),
"play", "cash", "income", "floors", "prestiges", "world", "factory" and optionally "event"
("floor 12", "prestige 1", "factory 2", "world 101"). NAME names the run (active, mixed, taps):
a target of docs/BALANCE.md applies to the run of that name.

Writes DIR/world-<id>.png (one page per world: cash and income, floors and prestiges, time between
floors, the targets against what was measured; every run on the same page) and DIR/report.md, and
prints the summary. Exit status 0; 1 with --strict when a target is missed; 2 on bad input.
Needs matplotlib (Debian's python3-matplotlib, installed by scripts/deps.sh).
"""
import argparse
import json
import math
import os
import re
import sys

REQUIRED = ("time", "play", "cash", "income", "floors", "prestiges", "world", "factory")
UNITS = {"s": 1, "sec": 1, "min": 60, "h": 3600, "hour": 3600, "hours": 3600, "day": 86400, "days": 86400}
CLOCK_KEY = {"game": "time", "play": "play"}
TARGET_COLUMNS = ("target", "run", "event", "clock", "time", "tolerance")


class InputError(Exception):
    pass


def parse_duration(text):
    """'4.5 min', '12 h', '4 days', '90 s' -> seconds."""
    m = re.fullmatch(r"\s*([0-9]*\.?[0-9]+)\s*([a-z]+)\s*", text.lower())
    if not m or m.group(2) not in UNITS:
        raise InputError(f"not a duration: {text!r} (write for example '5 min', '12 h', '4 days')")
    return float(m.group(1)) * UNITS[m.group(2)]


def format_duration(s):
    if s < 60:
        return f"{s:.0f} s"
    if s < 3600:
        return f"{s / 60:.1f} min"
    if s < 2 * 86400:
        return f"{s / 3600:.1f} h"
    return f"{s / 86400:.1f} days"


def read_timeline(path):
    samples = []
    try:
        with open(path, encoding="utf-8") as f:
            for n, line in enumerate(f, 1):
                if not line.strip():
                    continue
                try:
                    s = json.loads(line)
                except json.JSONDecodeError as e:
                    raise InputError(f"{path}:{n}: not JSON ({e.msg})")
                if not isinstance(s, dict):
                    raise InputError(f"{path}:{n}: not an object")
                missing = [k for k in REQUIRED if k not in s]
                if missing:
                    raise InputError(f"{path}:{n}: missing {', '.join(missing)}")
                for k in REQUIRED:
                    if not isinstance(s[k], (int, float)) or isinstance(s[k], bool) or not math.isfinite(s[k]):
                        raise InputError(f"{path}:{n}: \"{k}\" is not a number")
                if "event" in s and not isinstance(s["event"], str):
                    raise InputError(f"{path}:{n}: \"event\" is not a text")
                samples.append(s)
    except OSError as e:
        raise InputError(f"cannot read {path}: {e.strerror}")
    if not samples:
        raise InputError(f"{path}: no samples")
    return samples


def read_targets(path):
    """The first table of the file whose header has the target columns."""
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
    except OSError as e:
        raise InputError(f"cannot read the targets {path}: {e.strerror}")
    cells = lambda l: [c.strip() for c in l.strip().strip("|").split("|")]
    for i, line in enumerate(lines):
        if not line.lstrip().startswith("|"):
            continue
        header = [c.lower() for c in cells(line)]
        if not all(c in header for c in TARGET_COLUMNS):
            continue
        col = {c: header.index(c) for c in TARGET_COLUMNS}
        targets = []
        for n in range(i + 2, len(lines)):
            row = lines[n]
            if not row.lstrip().startswith("|"):
                break
            c = cells(row)
            if len(c) < len(header):
                raise InputError(f"{path}:{n + 1}: the row has {len(c)} cells, the header {len(header)}")
            where = f"{path}:{n + 1}"
            clock = c[col["clock"]].lower()
            if clock not in ("game", "play"):
                raise InputError(f"{where}: clock is 'game' or 'play', not {c[col['clock']]!r}")
            try:
                time = parse_duration(c[col["time"]])
                tol_text = c[col["tolerance"]].lstrip("±").strip()
                if tol_text.endswith("%"):
                    tolerance = time * float(tol_text[:-1]) / 100
                else:
                    tolerance = parse_duration(tol_text)
            except (InputError, ValueError) as e:
                raise InputError(f"{where}: {e}")
            targets.append({"name": c[col["target"]], "run": c[col["run"]], "event": c[col["event"]],
                            "clock": clock, "time": time, "tolerance": tolerance,
                            "tolerance_text": c[col["tolerance"]]})
        if not targets:
            raise InputError(f"{path}:{i + 1}: the targets table has no rows")
        return targets
    raise InputError(f"{path}: no table with the columns {', '.join(TARGET_COLUMNS)}")


def first_event(samples, event):
    for s in samples:
        if s.get("event") == event:
            return s
    return None


def judge(targets, runs):
    """Each target with the measured value and the verdict: met, missed, not reached, not run."""
    out = []
    for t in targets:
        r = dict(t)
        samples = runs.get(t["run"])
        if samples is None:
            r["verdict"], r["measured"] = "not run", None
        else:
            s = first_event(samples, t["event"])
            if s is None:
                r["measured"] = None
                r["verdict"] = "missed"
                r["why"] = f"not reached in {format_duration(samples[-1][CLOCK_KEY[t['clock']]])}"
            else:
                m = s[CLOCK_KEY[t["clock"]]]
                r["measured"] = m
                off = m - t["time"]
                if abs(off) <= t["tolerance"]:
                    r["verdict"] = "met"
                else:
                    r["verdict"] = "missed"
                    r["why"] = f"{format_duration(abs(off))} too {'late' if off > 0 else 'early'}"
        out.append(r)
    return out


def world_played_for(samples, event):
    """The world the run was playing when the event came (entering a world is the old world's goal)."""
    for before, s in zip([samples[0]] + samples, samples):
        if s.get("event") == event:
            return before["world"]
    return samples[-1]["world"]


def plot_world(plt, world, runs, results, path):
    colours = {name: f"C{i}" for i, name in enumerate(runs)}
    fig, axes = plt.subplots(4, 1, figsize=(11, 15.5), gridspec_kw={"height_ratios": [3, 2.2, 2.2, 1.8]})
    fig.suptitle(f"Farm Tower pacing: world {world}", fontsize=16, fontweight="bold")
    ticks = [60, 600, 3600, 6 * 3600, 86400, 4 * 86400, 16 * 86400]
    tick_labels = ["1 min", "10 min", "1 h", "6 h", "1 day", "4 days", "16 days"]
    lo, hi = None, None
    for name, samples in runs.items():
        ws = [s for s in samples if s["world"] == world and s["time"] > 0]
        if ws:
            lo = min(lo or ws[0]["time"], ws[0]["time"])
            hi = max(hi or ws[-1]["time"], ws[-1]["time"])
    rows = [r for r in results if r["world"] == world]
    # The targets' bands fit on the page too, so a run that stopped short shows how short.
    hi = max([hi or 3600] + [r["time"] + r["tolerance"] for r in rows])
    lo = max(10.0, (lo or 10.0) / 1.5)
    hi = max(lo * 10, hi * 1.3)
    from matplotlib.ticker import MaxNLocator
    width = {name: 2.8 - 1.0 * i for i, name in enumerate(runs)}  # runs that overlap stay visible

    def time_axis(ax, label=True):
        ax.set_xscale("log")
        ax.set_xlim(lo, hi)
        ax.set_xticks([t for t in ticks if lo <= t <= hi])
        ax.set_xticklabels([l for t, l in zip(ticks, tick_labels) if lo <= t <= hi])
        ax.minorticks_off()
        ax.grid(True, which="major", alpha=0.3)
        if label:
            ax.set_xlabel("game time since install (log scale; absences included)")

    # cash and income
    ax = axes[0]
    for name, samples in runs.items():
        ws = [s for s in samples if s["world"] == world and s["time"] > 0]
        if not ws:
            continue
        t = [s["time"] for s in ws]
        ax.plot(t, [max(s["cash"], 1) for s in ws], color=colours[name], lw=width[name], label=f"{name}: cash")
        ax.plot(t, [max(s["income"], 1) for s in ws], color=colours[name], lw=width[name] * 0.7, ls="--",
                label=f"{name}: income per second")
    ax.set_yscale("log")
    ax.set_ylabel("cash, income per second (log scale)")
    ax.set_title("Cash balance and income")
    time_axis(ax)
    ax.legend(loc="upper left", fontsize=9)

    # floors and prestiges
    ax = axes[1]
    ax2 = ax.twinx()
    for name, samples in runs.items():
        ws = [s for s in samples if s["world"] == world]
        if not ws:
            continue
        t = [max(s["time"], lo) for s in ws]
        ax.step(t, [s["floors"] for s in ws], where="post", color=colours[name], lw=width[name],
                label=f"{name}: floors open")
        ax2.step(t, [s["prestiges"] for s in ws], where="post", color=colours[name], lw=width[name] * 0.6, ls=":",
                 label=f"{name}: prestiges (right)")
    ax.set_ylabel("floors open in the world")
    ax2.set_ylabel("prestiges done")
    ax.set_ylim(bottom=0)
    ax2.set_ylim(bottom=0)
    ax.yaxis.set_major_locator(MaxNLocator(integer=True))
    ax2.yaxis.set_major_locator(MaxNLocator(integer=True))
    ax.set_title("Floors open and prestiges")
    time_axis(ax)
    h1, l1 = ax.get_legend_handles_labels()
    h2, l2 = ax2.get_legend_handles_labels()
    ax.legend(h1 + h2, l1 + l2, loc="upper left", fontsize=9)

    # time between floors
    ax = axes[2]
    boundaries = set()
    for name, samples in runs.items():
        opened = [(s["time"], int(s["event"].split()[1])) for s in samples
                  if s["world"] == world and s.get("event", "").startswith("floor ")]
        if not opened:
            continue
        first = min(f for _, f in opened)
        # Each floor against the time since the floor opened before it (in time, not in number).
        gaps = sorted((f1 - first + 1, max(t1 - t0, 1)) for (t0, _), (t1, f1) in zip(opened, opened[1:]))
        ax.plot([g[0] for g in gaps], [g[1] for g in gaps], "o-", color=colours[name], ms=2 + 2 * width[name],
                lw=width[name] * 0.5, label=f"{name}")
        for f in range(first, first + 40, 10):
            boundaries.add(f - first + 1)
    last = max((x for line in ax.get_lines() for x in line.get_xdata()), default=0)
    for b in sorted(boundaries):
        if 1 < b <= last:
            ax.axvline(b - 0.5, color="grey", lw=0.8, ls="--")
            ax.text(b - 0.4, 1.02, f"factory {(b - 1) // 10 + 1}", transform=ax.get_xaxis_transform(),
                    fontsize=8, color="grey")
    ax.set_yscale("log")
    gap_ticks = [1, 10, 60, 600, 3600, 6 * 3600, 86400]
    ax.set_yticks(gap_ticks)
    ax.set_yticklabels(["1 s", "10 s", "1 min", "10 min", "1 h", "6 h", "1 day"])
    ax.minorticks_off()
    ax.xaxis.set_major_locator(MaxNLocator(integer=True))
    ax.set_xlabel("floor of the world (1 = its first floor); a factory holds ten")
    ax.set_ylabel("time since the floor before")
    ax.set_title("Time between floors (game time)", pad=14)
    ax.grid(True, alpha=0.3)
    if ax.get_legend_handles_labels()[0]:
        ax.legend(loc="upper left", fontsize=9)
    else:
        ax.text(0.5, 0.5, "no second floor opened in this world", transform=ax.transAxes, ha="center",
                color="grey")

    # targets
    ax = axes[3]
    for i, r in enumerate(rows):
        y = len(rows) - 1 - i
        a, b = max(r["time"] - r["tolerance"], lo), r["time"] + r["tolerance"]
        ax.barh(y, b - a, left=a, height=0.5, color="#cfe8cf", edgecolor="#5a9a5a")
        ax.plot([r["time"]], [y], "|", color="#2d6a2d", ms=14, mew=2)
        colour = {"met": "#1a7f1a", "missed": "#c0392b"}.get(r["verdict"], "grey")
        if r["measured"] is not None:
            ax.plot([max(r["measured"], lo)], [y], "o", color=colour, ms=8)
        label = r["verdict"] if r["measured"] is not None else f"{r['verdict']} ({r.get('why', '')})"
        ax.text(1.01, y, label, transform=ax.get_yaxis_transform(), va="center", color=colour,
                fontsize=9, fontweight="bold")
    ax.set_yticks(range(len(rows)))
    ax.set_yticklabels([f"{r['name']} · {r['run']}" + (", play time" if r["clock"] == "play" else "")
                        for r in reversed(rows)], fontsize=9)
    ax.set_ylim(-0.6, max(len(rows), 1) - 0.4)
    ax.set_title("Targets: band = target ± tolerance, tick = target, dot = measured")
    time_axis(ax, label=False)
    ax.set_xlabel("time to the milestone: game time since install, or play time where named (log scale)")
    if not rows:
        ax.text(0.5, 0.5, "no targets for this world", transform=ax.transAxes, ha="center", color="grey")

    fig.tight_layout(rect=(0, 0, 0.93, 0.97))
    fig.savefig(path, dpi=90)
    plt.close(fig)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", required=True, help="folder for the PNG pages and report.md")
    ap.add_argument("--targets", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "docs",
                                                      "BALANCE.md"), help="the file with the targets table")
    ap.add_argument("--strict", action="store_true", help="exit 1 when a target is missed")
    ap.add_argument("runs", nargs="+", metavar="NAME=TIMELINE", help="a run's name and its timeline")
    a = ap.parse_args(argv)
    try:
        runs = {}
        for item in a.runs:
            name, sep, path = item.partition("=")
            if not sep or not name or not path:
                raise InputError(f"a run is NAME=TIMELINE.jsonl, not {item!r}")
            if name in runs:
                raise InputError(f"the run {name} is given twice")
            runs[name] = read_timeline(path)
        targets = read_targets(a.targets)
    except InputError as e:
        print(f"pacing_report: {e}", file=sys.stderr)
        return 2
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        print(f"pacing_report: matplotlib is missing for {sys.executable}: install python3-matplotlib "
              "(scripts/deps.sh) and run the script with /usr/bin/python3", file=sys.stderr)
        return 2

    results = judge(targets, runs)
    for r in results:
        r["world"] = world_played_for(runs[r["run"]], r["event"]) if r["run"] in runs else None
    worlds = sorted({s["world"] for samples in runs.values() for s in samples})
    os.makedirs(a.out, exist_ok=True)
    pages = []
    for w in worlds:
        # A world only entered at the end of a run has nothing to show.
        spans = [[s["time"] for s in samples if s["world"] == w] for samples in runs.values()]
        if not any(len(t) > 1 and t[-1] - t[0] >= 60 for t in spans):
            continue
        page = os.path.join(a.out, f"world-{w}.png")
        plot_world(plt, w, runs, results, page)
        pages.append(page)

    lines = ["# Pacing report", "", f"Targets from `{os.path.relpath(a.targets)}`; runs: "
             + ", ".join(f"{n} (`{os.path.basename(p.partition('=')[2])}`)" for n, p in
                         zip(runs, a.runs)) + ".", "",
             "| Target | Run | Event | Clock | Target time | Tolerance | Measured | Verdict |",
             "|---|---|---|---|---|---|---|---|"]
    for r in results:
        measured = format_duration(r["measured"]) if r["measured"] is not None else "-"
        verdict = r["verdict"] + (f" ({r['why']})" if r.get("why") else "")
        lines.append(f"| {r['name']} | {r['run']} | {r['event']} | {r['clock']} | {format_duration(r['time'])} "
                     f"| {r['tolerance_text']} | {measured} | {verdict} |")
    lines += ["", "| Run | Game time | Play time | Floors open | Prestiges | Last world |", "|---|---|---|---|---|---|"]
    for name, samples in runs.items():
        last = samples[-1]
        lines.append(f"| {name} | {format_duration(last['time'])} | {format_duration(last['play'])} | "
                     f"{last['floors']} | {last['prestiges']} | {last['world']} |")
    lines += ["", "Pages: " + ", ".join(f"[{os.path.basename(p)}]({os.path.basename(p)})" for p in pages), ""]
    with open(os.path.join(a.out, "report.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))

    for r in results:
        if r["measured"] is not None:
            got = f"measured {format_duration(r['measured'])}" + (f" ({r['why']})" if r.get("why") else "")
        else:
            got = r.get("why", "no such run given")
        print(f"{r['verdict'].upper():<11} {r['name']:<34} {r['run']:<7} target {format_duration(r['time'])} "
              f"± {r['tolerance_text']}, {got}")
    missed = [r for r in results if r["verdict"] == "missed"]
    judged = [r for r in results if r["verdict"] != "not run"]
    print(f"{len(judged) - len(missed)} of {len(judged)} targets met; report in {os.path.join(a.out, 'report.md')}")
    return 1 if a.strict and missed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
