#!/usr/bin/env python3
"""Writes the victim line's models as templates: the victim ("ToiletChicken/Chicken"), the five
toilets ("Toilet/closestool_N") and the eighteen chickens ("Chicken/chicken_N"), all from the
engine's primitive meshes, plus their animations under Anim/Victim. Run from the repository root;
the JSON it writes is the asset (edit here, then run again)."""
import json
import math
import os

import assets_out

ROOT = assets_out.root()


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def part(name, mesh, pos, scale, color, rot=None, bias=None, children=None):
    mr = {"type": "MeshRenderer", "mesh": mesh, "color": color}
    if bias is not None:
        mr["depthBias"] = bias
    n = {"name": name, "position": list(pos), "scale": list(scale), "components": [mr]}
    if rot:
        n["rotation"] = list(rot)
    if children:
        n["children"] = children
    return n


def group(name, pos=(0, 0, 0), children=(), rot=None, components=None, active=None):
    n = {"name": name, "position": list(pos), "children": list(children)}
    if rot:
        n["rotation"] = list(rot)
    if components:
        n["components"] = components
    if active is not None:
        n["active"] = active
    return n


# ---- chickens -------------------------------------------------------------------------------
# Every chicken's root sits on the seat's centre; its parts stand 0.55 up (the seat's height).
SEAT_Y = 0.55


def hat_top(color):
    return [part("HatBrim", "cylinder", (0, 0.8, 0.14), (0.34, 0.03, 0.34), color, bias=-0.25),
            part("HatTop", "cylinder", (0, 0.94, 0.14), (0.22, 0.26, 0.22), color, bias=-0.25),
            part("HatBand", "cylinder", (0, 0.84, 0.14), (0.23, 0.05, 0.23), "#C62828", bias=-0.3)]


def sunglasses():
    return [part("GlassL", "box", (-0.09, 0.69, 0.3), (0.13, 0.08, 0.03), "#111111", bias=-0.35),
            part("GlassR", "box", (0.09, 0.69, 0.3), (0.13, 0.08, 0.03), "#111111", bias=-0.35),
            part("Bridge", "box", (0, 0.7, 0.31), (0.06, 0.02, 0.02), "#111111", bias=-0.35)]


def bandana(color):
    return [part("Bandana", "cylinder", (0, 0.47, 0.1), (0.42, 0.08, 0.42), color, bias=-0.25),
            part("Knot", "cone", (0, 0.42, 0.32), (0.14, 0.16, 0.08), color, rot=(90, 0, 0), bias=-0.3)]


def crown():
    return [part("Crown", "cylinder", (0, 0.84, 0.14), (0.24, 0.12, 0.24), "#FFD600", bias=-0.3),
            part("Gem", "sphere", (0, 0.86, 0.27), (0.06, 0.06, 0.04), "#E53935", bias=-0.4),
            part("Spike", "cone", (0, 0.95, 0.14), (0.08, 0.1, 0.08), "#FFD600", bias=-0.3)]


def cap(color):
    return [part("Cap", "sphere", (0, 0.8, 0.12), (0.38, 0.18, 0.38), color, bias=-0.25),
            part("Peak", "box", (0, 0.77, 0.34), (0.3, 0.03, 0.2), color, bias=-0.3)]


def bowtie(color):
    return [part("BowL", "cone", (-0.08, 0.45, 0.3), (0.1, 0.12, 0.08), color, rot=(0, 0, 90), bias=-0.3),
            part("BowR", "cone", (0.08, 0.45, 0.3), (0.1, 0.12, 0.08), color, rot=(0, 0, -90), bias=-0.3),
            part("BowKnot", "sphere", (0, 0.45, 0.31), (0.05, 0.05, 0.05), color, bias=-0.35)]


def headphones():
    return [part("Band", "box", (0, 0.86, 0.14), (0.42, 0.04, 0.06), "#263238", bias=-0.25),
            part("CupL", "cylinder", (-0.2, 0.68, 0.14), (0.12, 0.06, 0.12), "#FF5252", rot=(0, 0, 90), bias=-0.3),
            part("CupR", "cylinder", (0.2, 0.68, 0.14), (0.12, 0.06, 0.12), "#FF5252", rot=(0, 0, 90), bias=-0.3)]


def party_hat():
    return [part("PartyHat", "cone", (0, 0.93, 0.12), (0.2, 0.3, 0.2), "#AB47BC", bias=-0.25),
            part("Pompom", "sphere", (0, 1.1, 0.12), (0.07, 0.07, 0.07), "#FFEB3B", bias=-0.3)]


def puff(color):
    return [part("Puff", "sphere", (0, 0.84, 0.12), (0.34, 0.24, 0.34), color, bias=-0.2)]


def mohawk(color):
    return [part("Mohawk%d" % i, "cone", (0, 0.86, 0.02 + 0.09 * i), (0.05, 0.2, 0.09), color, bias=-0.3)
            for i in range(3)]


def long_tail(color):
    return [part("TailLong%d" % i, "capsule", (0.1 * (i - 1), 0.45, -0.38), (0.06, 0.2, 0.06), color,
                 rot=(-35, 0, 12 * (1 - i)), bias=-0.1) for i in range(3)]


def chicken(number, body, wing, comb="#E53935", beak="#FFB300", small=False, extras=()):
    s = 0.8 if small else 1.0
    parts = [
        part("Body", "sphere", (0, 0.25 * s, 0), (0.56 * s, 0.5 * s, 0.6 * s), body),
        part("WingL", "sphere", (-0.28 * s, 0.24 * s, -0.02), (0.12, 0.3 * s, 0.4 * s), wing),
        part("WingR", "sphere", (0.28 * s, 0.24 * s, -0.02), (0.12, 0.3 * s, 0.4 * s), wing),
        part("Tail", "cone", (0, 0.36 * s, -0.3 * s), (0.2 * s, 0.24 * s, 0.12), wing, rot=(-40, 0, 0), bias=-0.05),
        part("Head", "sphere", (0, 0.62 * s, 0.14), (0.36 * s, 0.36 * s, 0.36 * s), body),
        part("Beak", "cone", (0, 0.6 * s, 0.36 * s), (0.12, 0.16, 0.12), beak, rot=(90, 0, 0), bias=-0.2),
        part("EyeL", "sphere", (-0.13 * s, 0.68 * s, 0.27 * s), (0.06, 0.07, 0.06), "#222222", bias=-0.2),
        part("EyeR", "sphere", (0.13 * s, 0.68 * s, 0.27 * s), (0.06, 0.07, 0.06), "#222222", bias=-0.2),
    ]
    if comb:
        parts.append(part("Comb", "box", (0, 0.84 * s, 0.14), (0.08, 0.14, 0.22), comb, bias=-0.2))
        parts.append(part("Wattle", "sphere", (0, 0.5 * s, 0.3 * s), (0.07, 0.1, 0.07), comb, bias=-0.2))
    parts.extend(extras)
    write("Prefab/Chicken/chicken_%d.json" % number,
          {"name": "chicken_%d" % number, "children": [group("Model", (0, SEAT_Y, 0.06), parts)]})


CHICKENS = [
    dict(body="#FFFFFF", wing="#ECECEC"),
    dict(body="#A0522D", wing="#8B4513"),
    dict(body="#37474F", wing="#263238"),
    dict(body="#FFC107", wing="#FFA000"),
    dict(body="#B0BEC5", wing="#90A4AE", extras=[
        part("Spot%d" % i, "sphere", (x, y, 0.22), (0.1, 0.1, 0.06), "#FFFFFF", bias=-0.2)
        for i, (x, y) in enumerate([(-0.12, 0.3), (0.1, 0.2), (0.02, 0.38)])]),
    dict(body="#FFFFFF", wing="#ECECEC", extras=hat_top("#212121")),
    dict(body="#A0522D", wing="#8B4513", extras=sunglasses()),
    dict(body="#37474F", wing="#263238", extras=bandana("#D32F2F")),
    dict(body="#FFC107", wing="#FFA000", comb=None, extras=crown()),
    dict(body="#FFFFFF", wing="#ECECEC", comb=None, extras=cap("#1E88E5")),
    dict(body="#E64A19", wing="#BF360C", comb="#FFEB3B"),
    dict(body="#FFEE58", wing="#FDD835", comb=None, beak="#FF8F00", small=True),
    dict(body="#FFFFFF", wing="#ECECEC", extras=bowtie("#C2185B")),
    dict(body="#A0522D", wing="#8B4513", comb=None, extras=headphones()),
    dict(body="#37474F", wing="#263238", comb=None, extras=party_hat()),
    dict(body="#9FA8DA", wing="#7986CB", comb=None, extras=puff("#E8EAF6")),
    dict(body="#FB8C00", wing="#EF6C00", extras=long_tail("#1B5E20")),
    dict(body="#81C784", wing="#66BB6A", comb=None, extras=mohawk("#E91E63")),
]

# ---- toilets ---------------------------------------------------------------------------------


def qmul(a, b):
    w1, x1, y1, z1 = a
    w2, x2, y2, z2 = b
    return (w1 * w2 - x1 * x2 - y1 * y2 - z1 * z2, w1 * x2 + x1 * w2 + y1 * z2 - z1 * y2,
            w1 * y2 - x1 * z2 + y1 * w2 + z1 * x2, w1 * z2 + x1 * y2 - y1 * x2 + z1 * w2)


def axis(deg, v):
    h = math.radians(deg) / 2
    return (math.cos(h), v[0] * math.sin(h), v[1] * math.sin(h), v[2] * math.sin(h))


def euler_quat(e):  # the engine's order: y * x * z
    return qmul(qmul(axis(e[1], (0, 1, 0)), axis(e[0], (1, 0, 0))), axis(e[2], (0, 0, 1)))


def quat_euler(q):
    w, x, y, z = q
    # rotation matrix entries of R = Ry Rx Rz
    m12 = 2 * (y * z - w * x)
    m02 = 2 * (x * z + w * y)
    m22 = 1 - 2 * (x * x + y * y)
    m10 = 2 * (x * y + w * z)
    m11 = 1 - 2 * (x * x + z * z)
    ex = math.degrees(math.asin(max(-1, min(1, -m12))))
    ey = math.degrees(math.atan2(m02, m22))
    ez = math.degrees(math.atan2(m10, m11))
    return [round(ex, 3), round(ey, 3), round(ez, 3)]


def rotate(q, v):
    p = qmul(qmul(q, (0,) + tuple(v)), (q[0], -q[1], -q[2], -q[3]))
    return p[1:]


def toilet(number, parts, components=None, extra_children=()):
    n = {"name": "closestool_%d" % number, "children": list(parts) + list(extra_children)}
    if components:
        n["components"] = components
    write("Prefab/Toilet/closestool_%d.json" % number, n)


def classic(body, seat, lid):
    return [part("Base", "cylinder", (0, 0.18, 0), (0.46, 0.36, 0.5), body),
            part("Bowl", "cylinder", (0, 0.42, 0.04), (0.72, 0.18, 0.8), body),
            part("Seat", "cylinder", (0, 0.53, 0.04), (0.76, 0.05, 0.84), seat),
            part("Tank", "box", (0, 0.78, -0.34), (0.66, 0.56, 0.22), body),
            part("Lid", "box", (0, 1.08, -0.34), (0.7, 0.06, 0.26), lid)]


# The chicken rides toilet 5 on its seat pivot with the local placement the victim gives it
# (0, -0.181, 0) and (-120, 90, 0): the pivot turns it back upright at the seat's centre.
CHICK_ROT = euler_quat((-120, 90, 0))
SEAT_Q = (CHICK_ROT[0], -CHICK_ROT[1], -CHICK_ROT[2], -CHICK_ROT[3])
SEAT_POS = [-c for c in rotate(SEAT_Q, (0, -0.181, 0))]


def write_toilets():
    toilet(1, classic("#F7F7F2", "#8FB8DE", "#8FB8DE"))
    toilet(2, [  # a wooden barrel with a rope handle
        part("Barrel", "cylinder", (0, 0.26, 0), (0.7, 0.52, 0.7), "#8D6E63"),
        part("HoopLow", "cylinder", (0, 0.12, 0), (0.72, 0.04, 0.72), "#4E342E", bias=-0.05),
        part("HoopHigh", "cylinder", (0, 0.42, 0), (0.72, 0.04, 0.72), "#4E342E", bias=-0.05),
        part("Seat", "cylinder", (0, 0.53, 0), (0.76, 0.05, 0.76), "#D7A86E"),
        part("Plank", "box", (0, 0.8, -0.36), (0.6, 0.55, 0.06), "#A1887F"),
    ])
    toilet(3, classic("#FFD54F", "#D32F2F", "#FFB300") + [
        part("Knob", "sphere", (0, 1.16, -0.34), (0.12, 0.12, 0.12), "#D32F2F", bias=-0.2)])
    toilet(4, [  # a pink potty with a duck on the front
        part("Potty", "cylinder", (0, 0.24, 0), (0.8, 0.48, 0.8), "#F48FB1"),
        part("Rim", "cylinder", (0, 0.52, 0), (0.86, 0.06, 0.86), "#EC407A"),
        part("Back", "box", (0, 0.76, -0.36), (0.7, 0.5, 0.1), "#F48FB1"),
        part("Duck", "sphere", (0, 0.3, 0.42), (0.2, 0.18, 0.14), "#FFEB3B", bias=-0.2),
        part("DuckBill", "cone", (0, 0.3, 0.52), (0.08, 0.1, 0.06), "#FF8F00", rot=(90, 0, 0), bias=-0.25),
    ])
    throne = [
        part("Plinth", "box", (0, 0.12, 0), (0.9, 0.24, 0.9), "#FFC107"),
        part("Cushion", "box", (0, 0.4, 0.02), (0.8, 0.3, 0.8), "#6A1B9A"),
        part("Backrest", "box", (0, 0.95, -0.38), (0.82, 1.2, 0.14), "#6A1B9A"),
        part("Crest", "cone", (0, 1.68, -0.38), (0.3, 0.3, 0.1), "#FFC107", bias=-0.1),
        part("ArmL", "box", (-0.44, 0.66, 0), (0.12, 0.2, 0.8), "#FFC107", bias=-0.05),
        part("ArmR", "box", (0.44, 0.66, 0), (0.12, 0.2, 0.8), "#FFC107", bias=-0.05),
    ]
    seat = {"name": "Seat", "position": [round(c, 4) for c in SEAT_POS], "rotation": quat_euler(SEAT_Q),
            "components": [{"type": "SphereCollider", "isTrigger": False, "radius": 0.2}]}
    toilet(5, throne, components=[{"type": "Animator", "controller": "Anim/Victim/Throne"}], extra_children=[seat])
    write("Anim/Victim/Throne.json", {"parameters": [], "default": "Bounce",
                                      "states": [{"name": "Bounce", "clip": "Anim/Victim/ThroneBounce"}],
                                      "transitions": []})
    p = [round(c, 4) for c in SEAT_POS]
    write("Anim/Victim/ThroneBounce.json", {"name": "ThroneBounce", "length": 0.5, "loop": True, "curves": [
        {"path": "Seat", "property": "position", "smooth": True,
         "keys": [[0] + p, [0.25, p[0], p[1] + 0.08, p[2]], [0.5] + p]}]})


# ---- the victim -------------------------------------------------------------------------------

CRUSH = ["#FFFFFF", "#8D6E63", "#FFD54F", "#F48FB1", "#AB47BC"]


def particles(color_start, color_end, burst, size, speed=(1.5, 3), gravity=-5, lifetime=(0.3, 0.5)):
    return {"type": "ParticleSystem", "playOnAwake": False, "burst": burst, "lifetime": list(lifetime),
            "speed": list(speed), "sizeStart": size, "sizeEnd": size / 4, "colorStart": color_start,
            "colorEnd": color_end, "gravity": gravity, "spread": 70}


def write_victim():
    hp_bar = group("Hp_Root", (0, 1.75, 0), [
        group("BG_1", (0, 0, 0), [
            part("Back", "quad", (0, 0, 0), (1.1, 0.2, 1), "#263238", bias=-0.5),
            {"name": "Scale", "position": [-0.5, 0, 0], "scale": [0.5, 2, 1], "children": [
                part("Fill", "quad", (1, 0, 0), (2, 0.07, 1), "#43E049", bias=-0.6)]},
        ])], active=False)
    victim = {
        "name": "Chicken",
        "tag": "Victim",
        "components": [
            {"type": "SphereCollider", "isTrigger": False, "radius": 0.45, "center": [0, 0.5, 0]},
            {"type": "SplineFollower", "direction": "backward", "startPosition": 1.0, "followSpeed": 2},
            {"type": "Animator", "controller": "Anim/Victim/Victim"},
        ],
        "children": [
            part("shadow", "quad", (0, 0.02, 0), (0.9, 0.9, 1), "#00000038", rot=(90, 0, 0)),
            group("closestool", (0, 0, 0), [hp_bar]),
            {"name": "hurtFX", "position": [0, 0.8, 0],
             "components": [particles("#FFFFFF", "#FFFFFF00", 10, 0.16)]},
            {"name": "Trail", "active": False, "components": [
                {"type": "TrailRenderer", "time": 0.35, "widthStart": 0.5, "widthEnd": 0.0,
                 "colorStart": "#FFFFFFA0", "colorEnd": "#FFFFFF00", "minVertexDistance": 0.15}]},
        ] + [{"name": "Fx_crush_%d" % (i + 1), "position": [0, 0.5, 0], "active": False,
              "components": [particles(c, c + "00", 18, 0.22, speed=(2, 4), gravity=-8, lifetime=(0.4, 0.8))]}
             for i, c in enumerate(CRUSH)],
    }
    write("Prefab/ToiletChicken/Chicken.json", victim)
    write("Anim/Victim/Victim.json", {"parameters": [], "default": "Ride",
                                      "states": [{"name": "Ride", "clip": "Anim/Victim/Ride"}], "transitions": []})
    write("Anim/Victim/Ride.json", {"name": "Ride", "length": 0.4, "loop": True, "curves": [
        {"path": "closestool", "property": "rotation", "smooth": True,
         "keys": [[0, 0, 0, -4], [0.2, 0, 0, 4], [0.4, 0, 0, -4]]},
        {"path": "closestool/chicken", "property": "position", "smooth": True,
         "keys": [[0, 0, 0, 0], [0.1, 0, 0.07, 0], [0.2, 0, 0, 0], [0.3, 0, 0.07, 0], [0.4, 0, 0, 0]]}]})


if __name__ == "__main__":
    for i, c in enumerate(CHICKENS):
        chicken(i + 1, **c)
    write_toilets()
    write_victim()
