#!/usr/bin/env python3
"""Pacing of the shipped tables: a greedy player in world 100 and into world 101.

Uses the economy's formulas (floor gain, unlock and level prices, construction waits, cash research,
offline cap) on the tables in assets/refdata. Only the factory on screen earns while playing; while
away the player gets the offline reward (5 minutes of income at 10%) and construction goes on.
Bonuses left out: managers, boosts, achievements, diamonds and ads (they only make it faster).

  python3 tools/pacing.py            # active play only
  python3 tools/pacing.py --mixed    # 3 sessions of 30 minutes a day
"""
import csv, math, os, sys

DIR = os.path.join(os.path.dirname(__file__), "..", "assets", "refdata")


def table(name):
    with open(os.path.join(DIR, name + ".txt"), encoding="utf-8") as f:
        lines = f.read().split("\n")[1:]
    return list(csv.DictReader([l for l in lines if l.strip()], delimiter="\t"))


floors = {int(r["FloorID"]): r for r in table("floor")}
speed = {int(r["Lv"]): float(r["Speed"]) for r in table("product")}
worlds = [r for r in table("world")]
research = [r for r in table("upgrade") if r["UpgradeType"] == "Common"]


class Game:
    def __init__(self, world):
        self.world = world
        self.start = int(world["StartFactory"])
        self.cash = 0.0
        self.level = {}        # floor id -> level
        self.wait_end = {}     # floor id -> wall second the construction ends
        self.paid_wait = set()
        self.research = {int(r["Index"]): 0 for r in research if int(r["WorldID"]) == int(world["Index"])}
        self.factory = self.start
        self.t = 0.0           # wall seconds
        self.log = []

    def profit(self, kind):
        return sum(float(r["Profit"]) * self.research[int(r["Index"])] for r in research
                   if int(r["Index"]) in self.research and r["ProfitType"] == kind)

    def gain_rate(self, fid, lv):
        if lv < 1:
            return 0.0
        base = 10.0 ** (fid - 1) * (10 + 7 * (lv - 1)) * 2
        pos = (fid - 1) % 10 + 1
        g = base * (1 + self.profit("ProductPrice")) * ((1 + self.profit("Revenue")) if pos <= 3 else 1)
        return g * speed.get(lv, 0.55) / 2.0 * (1 + self.profit("ConveyorSpeed"))

    def income(self, factory=None):
        f = factory or self.factory
        return sum(self.gain_rate(fid, lv) for fid, lv in self.level.items() if int(floors[fid]["Factory"]) == f)

    def unlock_cost(self, fid):
        if fid == 1 or (fid % 10 == 1 and int(floors[fid]["Factory"]) == self.start):
            return 0.0
        prev = floors.get(fid - 1)
        return 10.0 ** (fid + 1) * 2 * (1 + 3 * int(prev["GrindRate"])) if prev else 0.0

    def upgrade_cost(self, fid):
        return 10.0 ** fid * 4 * int(floors[fid]["GrindRate"]) * 3 * self.level[fid]

    def research_cost(self, r):
        lv = self.research[int(r["Index"])]
        t = (lv + 1) * 0.43 * float(r["GrindRate"]) * 2
        s = 10 * (self.start - 1)
        return 10.0 ** int(t) * 10.0 ** s * float(r["BaseCost"]) * (1 + t % 1) * (1 - self.profit("ResearchCost"))

    def next_floor(self):
        """The next floor to build: in the factory on screen, then the next factory's first floor."""
        for f in (self.factory, self.factory + 1):
            if f > int(self.world["EndFactory"]):
                return None
            for fid in sorted(floors):
                if int(floors[fid]["Factory"]) == f and fid not in self.level:
                    return fid
        return None

    def options(self):
        """(cost, income gained per second, action)."""
        out = []
        nf = self.next_floor()
        if nf is not None and nf not in self.wait_end:
            out.append((self.unlock_cost(nf), self.gain_rate(nf, 1), ("unlock", nf)))
        elif nf is not None and self.t >= self.wait_end[nf]:
            out.append((self.unlock_cost(nf), self.gain_rate(nf, 1), ("open", nf)))
        for fid, lv in self.level.items():
            if int(floors[fid]["Factory"]) == self.factory and lv < 25:
                out.append((self.upgrade_cost(fid), self.gain_rate(fid, lv + 1) - self.gain_rate(fid, lv),
                            ("up", fid)))
        inc = self.income()
        for r in research:
            i = int(r["Index"])
            if i in self.research and self.research[i] < int(r["Max"]) and r["ProfitType"] in (
                    "ConveyorSpeed", "ProductPrice", "Revenue"):
                before = inc
                self.research[i] += 1
                after = self.income()
                self.research[i] -= 1
                out.append((self.research_cost(r), after - before, ("research", i)))
        return out

    def best(self):
        opts = [o for o in self.options() if o[1] > 0]
        if not opts:
            return None
        return min(opts, key=lambda o: o[0] / o[1])

    def act(self):
        """Buys the best value (income per cash) it can afford; waits for it otherwise."""
        b = self.best()
        if b is None or b[0] > self.cash:
            return False
        cost, _, action = b
        self.cash -= cost
        kind, x = action
        if kind == "unlock":
            wait = float(floors[x]["UnlockTime"]) * 60
            if wait > 0:
                self.wait_end[x] = self.t + wait
            else:
                self.open(x)
        elif kind == "open":
            self.open(x)
        elif kind == "up":
            self.level[x] += 1
        else:
            self.research[x] += 1
        return True

    def open(self, fid):
        self.level[fid] = 1
        self.log.append((self.t, fid))
        self.factory = int(floors[fid]["Factory"])  # a new factory's first floor: play there now

    def step(self, limit):
        """Plays up to `limit` seconds: buys what it can, then jumps to the next purchase or wait end."""
        while self.act():
            pass
        inc = self.income()
        b = self.best()
        dt = limit
        if b is not None and inc > 0:
            dt = min(dt, max(1.0, (b[0] - self.cash) / inc))
        ends = [e - self.t for f, e in self.wait_end.items() if f not in self.level and e > self.t]
        if ends:
            dt = min(dt, max(1.0, min(ends)))
        self.cash += inc * dt
        self.t += dt
        return dt

    def away(self, seconds):
        total = sum(self.income(f) for f in range(self.start, int(self.world["EndFactory"]) + 1))
        self.cash += total * min(seconds, 300) * 0.1
        self.t += seconds


def fmt(sec):
    if sec < 3600:
        return "%5.1f min" % (sec / 60)
    if sec < 86400 * 2:
        return "%5.1f h" % (sec / 3600)
    return "%5.1f days" % (sec / 86400)


def run(mixed, world_index=0, limit_days=30):
    g = Game(worlds[world_index])
    end_floor = 10 * int(worlds[world_index]["EndFactory"])
    session, gap = 1800, (86400 - 3 * 1800) / 3
    active = 0.0
    while g.t < limit_days * 86400 and end_floor not in g.level:
        if mixed:
            played = 0.0
            while played < session and end_floor not in g.level:
                played += g.step(session - played)
            active += played
            if end_floor not in g.level:
                g.away(gap)
        else:
            active += g.step(3600.0)
    return g, active


def main():
    mixed = "--mixed" in sys.argv
    g, active = run(mixed)
    print("World 100, %s play (greedy player, no managers, boosts, achievements or diamonds)" %
          ("mixed: 3 x 30 min a day" if mixed else "active"))
    for t, fid in g.log:
        if fid in (2, 3, 5, 10) or fid % 10 == 1 or fid == 30:
            print("  floor %2d (factory %d, position %2d) opens after %s" %
                  (fid, (fid - 1) // 10 + 1, (fid - 1) % 10 + 1, fmt(t)))
    done = 30 in g.level
    print("  last floor of the world %s after %s wall time, %s of it played" %
          ("open" if done else "NOT reached", fmt(g.t), fmt(active)))
    print("  cash then: %.3g" % g.cash)


if __name__ == "__main__":
    main()
