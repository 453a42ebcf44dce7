#!/usr/bin/env python3
"""Writes the balance tables of assets/refdata from the design numbers below.

Change the numbers here, run this script, then run tools/pacing.py and `farmtower --check-data`.
"""
import os

import assets_out

OUT = assets_out.folder("refdata")

# Worlds: (Index, WorldID, name, factory type, product type, factory count)
WORLDS = [
    (100, 1, "Chicken Valley", "Chicken", "Egg", 3),
    (101, 2, "Dairy Farm", "Cow", "Milk", 3),
    (102, 3, "Sheep Hills", "Sheep", "Wool", 3),
]
# Difficulty weight by floor position 1..10, and the extra per factory of a world (0, 1, 2).
GRIND_BY_POSITION = [1, 1, 2, 2, 2, 3, 3, 3, 4, 4]
GRIND_PER_FACTORY = 1
# Construction waits in minutes by factory inside its world (first, second, third), by position.
WAITS = [
    [0, 0, 0, 1, 2, 3, 5, 8, 10, 15],
    [5, 2, 3, 5, 8, 10, 15, 20, 25, 30],
    [30, 10, 15, 20, 30, 45, 60, 90, 120, 180],
]
# Later worlds wait longer.
WORLD_WAIT_MUL = [1.0, 1.5, 2.0]
# The worker of each floor position 1..10, as the player sees it named.
WORKERS = ["Fox", "Wolf", "Bear", "Boar", "Raccoon", "Badger", "Lynx", "Panda", "Tiger", "Dragon"]

# Product speed by floor level 1..25.
SPEEDS = [round(1.0 + 0.125 * (lv - 1), 4) for lv in range(1, 26)]


def write(name, description, columns, rows):
    path = os.path.join(OUT, name + ".txt")
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(description + "\n")
        f.write("\t".join(columns) + "\n")
        for r in rows:
            f.write("\t".join(str(c) for c in r) + "\n")


def factories():
    """(factory id, world index, factory type, product type, index inside the world)."""
    out, fid = [], 1
    for wi, (index, _, _, ftype, ptype, count) in enumerate(WORLDS):
        for k in range(count):
            out.append((fid, index, wi, ftype, ptype, k))
            fid += 1
    return out


def product_id(fid):
    return 100 + fid  # one product per factory: 101 brown eggs, 102 white eggs, ...


def main():
    os.makedirs(OUT, exist_ok=True)
    floors = []
    for fid, _, wi, ftype, ptype, k in factories():
        for pos in range(1, 11):
            floor_id = 10 * (fid - 1) + pos
            grind = GRIND_BY_POSITION[pos - 1] + GRIND_PER_FACTORY * k
            wait = round(WAITS[k][pos - 1] * WORLD_WAIT_MUL[wi])
            if floor_id == 1:
                wait = 0  # the very first floor opens at once
            tip = 1 if pos in (1, 2) else 0
            floors.append((floor_id, fid, grind, wait, ftype, product_id(fid), ptype, tip, WORKERS[pos - 1]))
    write("floor", "Floors: global id (factory f holds 10(f-1)+1..10f), factory, difficulty weight, construction "
          "wait in minutes, factory type, product id, product type, tip shown, worker's name",
          ["FloorID", "Factory", "GrindRate", "UnlockTime", "FactoryType", "ProductID", "ProductType", "TipModel",
           "Worker"],
          floors)

    write("product", "Product speed of a floor by its level (products per second over a line of 2)",
          ["Lv", "Speed"], [(lv, s) for lv, s in enumerate(SPEEDS, start=1)])

    units = ["", "K", "M", "B", "T"]
    for a in "abcdefghijklmnopqrstuvwxyz":
        for b in "abcdefghijklmnopqrstuvwxyz":
            units.append(a + b)
            if len(units) >= 60:
                break
        if len(units) >= 60:
            break
    write("units", "Suffix of an amount divided UnitsID+1 times by 1000 (row 0 is one division: K)",
          ["UnitsID", "Part"], [(i, u) for i, u in enumerate(units[1:])] + [(len(units) - 1, "")])

    write("world", "Worlds: number, id, name, first and last factory",
          ["Index", "WorldID", "MapName", "StartFactory", "EndFactory"],
          [(index, wid, name, 1 + sum(w[5] for w in WORLDS[:i]), sum(w[5] for w in WORLDS[:i + 1]))
           for i, (index, wid, name, _, _, _) in enumerate(WORLDS)])

    write("map", "Factory scenes: factory id, scene template, zoo shown, factory type",
          ["Index", "MapName", "ShowZoo", "FactoryType"],
          [(fid, "Factory_" + ftype, "true" if k == 2 else "false", ftype) for fid, _, _, ftype, _, k in factories()])

    skills = [
        (1, "AwayTime", "{0}{1} min offline time", 30),
        (2, "AwayProfit", "{0}{1}% offline earnings", 0.2),
        (3, "UpgradePrice1", "{0}{1}% level price, floors 1-5", -0.04),
        (4, "UpgradePrice2", "{0}{1}% level price, floors 6-10", -0.04),
        (5, "Profits", "{0}{1}% profit of every floor", 0.1),
        (6, "FactorTime", "{0}{1}% construction time of a new factory", -0.06),
        (7, "FloorTime", "{0}{1}% construction time of floors", -0.06),
        (8, "Profits", "{0}{1}% profit of every floor", 0.2),
        (9, "AwayTime", "{0}{1} min offline time", 60),
    ]
    write("ceoskill", "Manager skills: index, kind, text ({0} sign, {1} value), addition per manager level",
          ["Index", "CEOSkillType", "Desc", "Add"], skills)
    ceos = [
        (1, "Henrietta", "5", 30, 10, "ceo_1", "Keeps every line busy.", 0, ""),
        (2, "Barney", "1,2", 25, 12, "ceo_2", "Watches the farm while you are away.", 0, ""),
        (3, "Clucky", "3", 20, 14, "ceo_3", "Bargains with the builders.", 1, "Coop"),
        (4, "Moo Moo", "4", 20, 14, "ceo_4", "Knows the upper floors.", 2, "Barn"),
        (5, "Woolly", "6,7", 15, 16, "ceo_5", "Builds fast.", 3, "Shed"),
        (6, "Goldie", "8", 8, 20, "ceo_6", "Turns feathers into gold.", 0, ""),
        (7, "Night Owl", "9,2", 6, 20, "ceo_7", "Works the night shift.", 0, ""),
    ]
    write("ceo", "Managers: index, name, skill indices (comma separated), hiring weight, level price in diamonds, "
          "icon, text, building id, building name",
          ["Index", "Name", "Skills", "Probability", "Cost", "Icon", "Desc", "BuildingID", "BuildingName"], ceos)

    boosts = [(0, 2, 14400), (1, 4, 3600), (2, 5, 3600), (3, 10, 1800), (4, 20, 900), (5, 50, 600),
              (6, 100, 300), (7, 500, 120), (8, 1000, 60)]
    write("boost", "Boost items: index, kind, income multiple, seconds per item, icon",
          ["Index", "BoostType", "Multiple", "Time", "IconStr"],
          [(i + 1, "Boost_x%d" % m, m, t, "boost_x%d" % m) for i, (_, m, t) in enumerate(boosts)])

    shop = [
        (1, "AD", "TimeWarp", 0, 600, "10 min"),
        (2, "Diamond", "TimeWarp", 20, 3600, "1 hour"),
        (3, "Diamond", "TimeWarp", 60, 14400, "4 hours"),
        (4, "Diamond", "TimeWarp", 300, 86400, "1 day"),
        (5, "AD", "Boost", 0, 1, "x2 for 4 hours"),
        (6, "Diamond", "Boost", 30, 2, "x4 for 1 hour"),
        (7, "Diamond", "Boost", 35, 3, "x5 for 1 hour"),
        (8, "Diamond", "Boost", 50, 4, "x10 for 30 min"),
        (9, "Diamond", "Boost", 80, 5, "x20 for 15 min"),
        (10, "Diamond", "Boost", 150, 6, "x50 for 10 min"),
        (11, "Diamond", "Boost", 250, 7, "x100 for 5 min"),
        (12, "Diamond", "Boost", 500, 8, "x500 for 2 min"),
        (13, "Diamond", "Boost", 800, 9, "x1000 for 1 min"),
    ]
    write("shop", "Shop items: id, how it is paid, kind, price (diamonds), seconds of income or boost index, text",
          ["ItemId", "UnLockType", "ItemType", "Param", "Value", "Desc"], shop)

    missions, mid = [], 1
    for fid, _, _, _, _, _ in factories():
        for pos in (3, 6, 10):
            missions.append((mid, "ReachFloor", "Single", fid, pos, "Open floor {1} in factory {0}", "Diamond",
                             5 + 5 * (pos // 3)))
            mid += 1
        if fid > 1:
            missions.append((mid, "UnlockFactory", "Global", 0, fid, "Open {0} factories", "Diamond", 20))
            mid += 1
        missions.append((mid, "ReachFloorAny", "Global", 0, 10 * fid, "Open floor {0}", "Diamond", 15))
        mid += 1
    write("mission", "Missions in order: id, kind, scope, factory (0 none), target, text, reward kind, diamonds",
          ["MissionId", "MissionType", "MissionMethod", "FactorId", "Condition", "Desc", "RewardType", "RewardValue"],
          missions)

    write("spin", "Reward wheel: six slices, reward kind, value, weight",
          ["Index", "RewardType", "Value", "Probability"],
          [(1, "Coin", 60, 30), (2, "Diamond", 5, 25), (3, "Coin", 300, 18), (4, "Coin", 1800, 12),
           (5, "Diamond", 20, 10), (6, "Diamond", 100, 5)])

    research, idx = [], 1
    # The research window puts one level's value ("+5%", "+1 min", "-2%") in place of {0}; two lines
    # of its row hold about 50 characters.
    does = {"ConveyorSpeed": "Floors work {0} faster per level",
            "ProductPrice": "Floors earn {0} more per level",
            "Efficiency": "Floors 1-3: efficiency {0} per level",
            "Revenue": "Floors 1-3 earn {0} more per level",
            "AutoCollectTime": "Auto collect time {0} per level",
            "BoostTime": "Speed boost time {0} per level",
            "ResearchCost": "Cash research prices {0} per level",
            "GoldProduct": "Treasure chests come {0} sooner per level",
            "FreeCash": "Free cash gifts pay {0} more per level"}
    common = [("ConveyorSpeed", "Conveyor speed", 0.05, 100, 1.0, 20),
              ("ProductPrice", "Product price", 0.1, 200, 1.0, 20),
              ("Efficiency", "Efficiency", 0.05, 150, 1.0, 10),
              ("Revenue", "Revenue", 0.15, 300, 1.1, 20),
              ("AutoCollectTime", "Auto collect", 1, 500, 1.2, 10),
              ("BoostTime", "Speed boost time", 1, 500, 1.2, 10),
              ("ResearchCost", "Cheaper research", 0.02, 1000, 1.3, 10),
              ("GoldProduct", "Treasure chests", 0.2, 800, 1.2, 10),
              ("FreeCash", "Free cash", 0.1, 400, 1.1, 10)]
    for index, *_ in WORLDS:
        for ptype, label, profit, cost, grind, mx in common:
            research.append((idx, index, "Common", label, "research_" + ptype, does[ptype], cost, profit, ptype,
                             mx, grind))
            idx += 1
    epic = [("ConveyorSpeed", "Golden gears", 0.1, 10, 5, 10), ("ProductPrice", "Golden labels", 0.2, 10, 5, 10),
            ("Revenue", "Golden books", 0.25, 15, 5, 10), ("AutoCollectTime", "Golden robot", 2, 20, 5, 5),
            ("BoostTime", "Golden clock", 2, 20, 5, 5)]
    for ptype, label, profit, cost, grind, mx in epic:
        research.append((idx, 0, "Epic", label, "epic_" + ptype, does[ptype], cost, profit, ptype, mx, grind))
        idx += 1
    write("upgrade", "Research: index, world (0 every world), kind, name, icon, text, base cost, profit per level, "
          "profit kind, highest level, price growth",
          ["Index", "WorldID", "UpgradeType", "Name", "Icon", "Desc", "BaseCost", "Profit", "ProfitType", "Max",
           "GrindRate"], research)

    ach, idx = [], 1
    for index, _, _, _, _, _ in WORLDS:
        for fid, windex, _, _, _, k in factories():
            if windex != index:
                continue
            for step, (cond, profit) in enumerate([(100, 1.5), (1000, 0.5), (10000, 0.5)]):
                ach.append((idx, index, "Product", "Make {0} products in factory %d" % fid, product_id(fid), cond,
                            profit, 1.0 + 0.5 * k))
                idx += 1
        ach.append((idx, index, "Product", "Make {0} products of any kind", 0, 50000, 1.0, 1.0))
        idx += 1
    write("achievement", "Achievements: index, world, kind, text ({0} goal), product id (0 any), count, "
          "profit multiplier added, difficulty",
          ["Index", "WorldID", "AchievementType", "Desc", "ProductID", "Condition", "Profit", "Difficulty"], ach)

    write("tipgift", "Tip gifts: index, kind, text", ["Index", "TipGiftType", "Desc"],
          [(1, "Cash", "A gift of cash from the farmers!"), (2, "GoldProduct", "A treasure chest fell off the line!")])

    guides = [(1, "Upgrade", "tip_upgrade", "Level up your floors to earn more.", "Sigle", 30),
              (2, "Research", "tip_research", "New research is ready.", "Random", 60),
              (3, "Achievement", "tip_achievement", "An achievement can be claimed.", "Random", 60),
              (4, "Mission", "tip_mission", "A mission is complete.", "Random", 45),
              (5, "Farm", "tip_farm", "Visit your other farms.", "Random", 120),
              (6, "Shop", "tip_shop", "Time warps pay hours of income at once.", "Random", 180),
              (7, "GoldItem", "tip_golditem", "Sell the treasure for cash.", "Random", 90),
              (8, "Spin", "tip_spin", "Spin the wheel for diamonds.", "Random", 240)]
    write("tipguide", "Tip guides: index, kind, icon, text, shown once (Sigle) or at random, cool-down seconds",
          ["Index", "TipGuideType", "IconStr", "Desc", "TipGuildShowType", "Time"], guides)


if __name__ == "__main__":
    main()
