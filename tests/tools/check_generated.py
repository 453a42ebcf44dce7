#!/usr/bin/env python3
"""Runs the asset generators of tools/ into a temporary folder and compares what each writes with
the committed files, byte for byte. A difference means a generated file was edited by hand or a
generator was changed without being run again: run it (python3 tools/<name>.py) and commit what
it writes.

    check_generated.py [NAME ...]     the generators to check (default: all of them)

Each generator is run with --assets <temporary folder>, from inside another temporary folder, so a
file written anywhere but the assets folder shows up as well. Needs the packages scripts/deps.sh
installs (sound_clips: python3-numpy and sox; cjk_font: python3-fonttools and fonts-noto-cjk).
"""
import filecmp
import os
import subprocess
import sys
import tempfile

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
GENERATORS = ["refdata_tables", "lang_table", "cjk_font", "ui_icons", "econ_sprites", "window_sprites",
              "window_templates", "worker_models", "victim_models", "sound_clips"]


def check(name):
    """The problems with one generator's files, and how many files it wrote."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "assets")
        work = os.path.join(tmp, "work")
        os.makedirs(work)
        run = subprocess.run([sys.executable, os.path.join(REPO, "tools", name + ".py"), "--assets", out],
                             cwd=work, capture_output=True, text=True)
        if run.returncode != 0:
            return [f"{name}: exit status {run.returncode}\n{run.stderr.strip()}"], 0
        problems, count = [], 0
        for base, _, files in os.walk(tmp):
            for f in files:
                path = os.path.join(base, f)
                rel = os.path.relpath(path, out)
                committed = os.path.join(REPO, "assets", rel)
                if rel.startswith(".."):
                    problems.append(f"{name}: wrote {os.path.relpath(path, work)} outside the assets folder")
                elif not os.path.exists(committed):
                    problems.append(f"{name}: assets/{rel} is written but not committed")
                elif not filecmp.cmp(path, committed, shallow=False):
                    problems.append(f"{name}: assets/{rel} differs from what the generator writes")
                count += 1
        if count == 0:
            problems.append(f"{name}: wrote nothing")
        return problems, count


def main(argv):
    names = argv[1:] or GENERATORS
    unknown = [n for n in names if n not in GENERATORS]
    if unknown:
        print(f"unknown generator: {', '.join(unknown)} (known: {', '.join(GENERATORS)})")
        return 2
    failed = False
    for name in names:
        problems, count = check(name)
        for p in problems:
            print(p)
        failed |= bool(problems)
        if not problems:
            print(f"{name}: {count} files as committed")
    if failed:
        print("run the generators named above and commit what they write (or move the hand edit into the generator)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
