"""tools/pacing_report.py on small made-up timelines: pages, report, verdicts and bad input."""
import json
import os
import struct
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "pacing_report.py")

TARGETS = """# Targets

Some text before the table; the other table is not the targets'.

| a | b |
|---|---|
| 1 | 2 |

| Target | Run | Event | Clock | Time | Tolerance |
|---|---|---|---|---|---|
| Floor two | active | floor 2 | game | 5 min | 2 min |
| Floor three | active | floor 3 | game | 10 min | 10% |
| Next world | active | world 101 | game | 1 h | 25% |
| Next world played | mixed | world 101 | play | 30 min | 10 min |
| Never reached | mixed | floor 30 | game | 2 days | 25% |
| Taps only | taps | floor 2 | game | 5 min | 1 min |
"""


def sample(t, play, floors, world=100, factory=1, prestiges=0, event=None):
    s = {"time": t, "play": play, "cash": 10.0 ** (1 + t / 600), "income": 10.0 ** (t / 600),
         "floors": floors, "prestiges": prestiges, "world": world, "factory": factory}
    if event:
        s["event"] = event
    return s


def active_run():
    out = [sample(0, 0, 1, event="factory 1"), sample(0, 0, 1, event="floor 1")]
    out += [sample(t, t, 1) for t in range(60, 241, 60)]
    out.append(sample(250, 250, 2, event="floor 2"))        # 4.2 min: met (5 min +- 2)
    out.append(sample(300, 300, 2, prestiges=1, event="prestige 1"))
    out += [sample(t, t, 2, prestiges=1) for t in range(360, 1300, 60)]
    out.append(sample(1320, 1320, 3, prestiges=1, event="floor 3"))  # 22 min: missed (10 min +- 1)
    out += [sample(t, t, 3, prestiges=1) for t in range(1380, 3600, 60)]
    out.append(sample(3600, 3600, 3, world=101, factory=4, prestiges=1, event="world 101"))  # met
    out += [sample(t, t, 0, world=101, factory=4, prestiges=1) for t in range(3660, 4000, 60)]
    return out


def mixed_run():
    out = [sample(0, 0, 1, event="floor 1")]
    play = 0
    for t in range(60, 7200, 60):
        play += 60 if ((t - 60) // 1800) % 2 == 0 else 0  # half an hour on, half an hour away
        out.append(sample(t, play, 1))
    out.append(sample(7200, play, 2, world=101, event="world 101"))  # played 1 h: missed (30 +- 10 min)
    return out


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG"
    return struct.unpack(">II", head[16:24])


class PacingReportTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory(prefix="ft_pacing_report_")
        self.dir = self.tmp.name
        self.targets = self.write("BALANCE.md", TARGETS)
        self.active = self.write("active.jsonl", "\n".join(json.dumps(s) for s in active_run()) + "\n")
        self.mixed = self.write("mixed.jsonl", "\n".join(json.dumps(s) for s in mixed_run()) + "\n")

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, name, text):
        path = os.path.join(self.dir, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def run_report(self, *runs, strict=False, targets=None):
        out = os.path.join(self.dir, "out")
        args = [sys.executable, SCRIPT, "--out", out, "--targets", targets or self.targets]
        args += (["--strict"] if strict else []) + list(runs)
        p = subprocess.run(args, capture_output=True, text=True)
        return p, out

    def test_pages_report_and_verdicts(self):
        p, out = self.run_report(f"active={self.active}", f"mixed={self.mixed}")
        self.assertEqual(p.returncode, 0, p.stderr)
        # one page per world played; both are big enough to read
        for world in (100, 101):
            w, h = png_size(os.path.join(out, f"world-{world}.png"))
            self.assertGreater(w, 800)
            self.assertGreater(h, 1000)
        with open(os.path.join(out, "report.md"), encoding="utf-8") as f:
            report = f.read()
        rows = {l.split("|")[1].strip(): l for l in report.splitlines() if l.startswith("| ") and "|" in l[2:]}
        self.assertIn("| 4.2 min | met |", rows["Floor two"])
        self.assertIn("missed (12.0 min too late)", rows["Floor three"])
        self.assertIn("| met |", rows["Next world"])
        self.assertIn("| 1.0 h | missed (30.0 min too late)", rows["Next world played"])
        self.assertIn("missed (not reached in 2.0 h)", rows["Never reached"])
        self.assertIn("| not run |", rows["Taps only"])
        self.assertIn("2 of 5 targets met", p.stdout)
        self.assertIn("MISSED", p.stdout)

    def test_strict_fails_only_on_a_miss(self):
        p, _ = self.run_report(f"active={self.active}", strict=True)
        self.assertEqual(p.returncode, 1, p.stdout + p.stderr)
        met_only = self.write("met.md", TARGETS.split("| Floor three")[0])
        p, _ = self.run_report(f"active={self.active}", strict=True, targets=met_only)
        self.assertEqual(p.returncode, 0, p.stdout + p.stderr)
        self.assertIn("1 of 1 targets met", p.stdout)

    def test_bad_input_is_refused_with_the_place(self):
        good = json.dumps(sample(0, 0, 1))
        cases = [
            ("not json", good + "\n{oops\n", None, "bad.jsonl:2: not JSON"),
            ("missing key", json.dumps({"time": 0, "play": 0}) + "\n", None, "bad.jsonl:1: missing cash"),
            ("not a number", json.dumps(dict(sample(0, 0, 1), cash="lots")) + "\n", None,
             "bad.jsonl:1: \"cash\" is not a number"),
            ("empty", "\n", None, "bad.jsonl: no samples"),
            ("bad duration", good + "\n", TARGETS.replace("| 5 min | 2 min |", "| soon | 2 min |"),
             "not a duration: 'soon'"),
            ("bad clock", good + "\n", TARGETS.replace("| floor 2 | game |", "| floor 2 | wall |"),
             "clock is 'game' or 'play'"),
            ("no table", good + "\n", "# nothing here\n", "no table with the columns"),
        ]
        for name, timeline, targets, message in cases:
            with self.subTest(name):
                bad = self.write("bad.jsonl", timeline)
                t = self.write("t.md", targets) if targets else None
                p, out = self.run_report(f"active={bad}", targets=t)
                self.assertEqual(p.returncode, 2, p.stdout)
                self.assertIn(message, p.stderr)
        p, _ = self.run_report("active")
        self.assertEqual(p.returncode, 2)
        self.assertIn("NAME=TIMELINE.jsonl", p.stderr)


if __name__ == "__main__":
    unittest.main()
