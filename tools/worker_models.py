#!/usr/bin/env python3
"""Writes the factory's own models from the engine's primitive meshes:

- the ten floor workers ("Prefab/Monster/Worker_N", N = floor number 1..10 within a factory), each
  its own animal with its colours, hat and tool, on the shared rig "Prefab/Monster/Rig";
- the floors ("Prefab/Floor/<Animal>" and "Prefab/Floor/<Animal>/Floor_N", each floor number with
  its worker), the new-floor window's pictures ("Prefab/Modles/Modles_N", sprite "UI/worker_N",
  drawn here from the same table) and the products riding the belts ("Prefab/Product/<Type>_<id>");
- the workers' clips and controller under "Anim/Monster" (idle variants, the landing);
- the factory buildings of each world ("Prefab/Factory/Factory_<Animal>"): ground, palette, props.

    python3 tools/worker_models.py

Run from anywhere; the JSON and SVG it writes are the assets (edit here, then run again)."""
import json
import math
import os

import assets_out

ROOT = assets_out.root()
OUTLINE = "#3B2A1A"


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=4)
        f.write("\n")


def write_text(rel, text):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def part(name, mesh, pos, scale, color, rot=None, bias=None, children=None):
    mr = {"type": "MeshRenderer", "mesh": mesh, "color": color}
    if bias is not None:
        mr["depthBias"] = bias
    n = {"name": name, "position": [round(v, 4) for v in pos], "scale": [round(v, 4) for v in scale],
         "components": [mr]}
    if rot:
        n["rotation"] = list(rot)
    if children:
        n["children"] = children
    return n


def color_of(c):
    return {"MeshRenderer": {"color": c}}


# ---- the ten workers --------------------------------------------------------------------------
# name, fur, chest/belly, legs and arms' ends, ears, muzzle colour, hat, tool, marks
WORKERS = [
    dict(name="Fox", fur="#E8762C", chest="#FFFFFF", legs="#3A2A22", ears="pointy", muzzle="#FFFFFF",
         hat=None, tool="club", marks=[]),
    dict(name="Wolf", fur="#8C939B", chest="#D9DDE1", legs="#4A5057", ears="pointy", muzzle="#D9DDE1",
         hat="scarf", tool="axe", marks=[]),
    dict(name="Bear", fur="#8A5A35", chest="#C89B6D", legs="#5E3B22", ears="round", muzzle="#C89B6D",
         hat="cap", tool="hammer", marks=[]),
    dict(name="Boar", fur="#5A3A28", chest="#7E5A44", legs="#2E1E15", ears="small", muzzle="#C98B7A",
         hat=None, tool="mallet", marks=["tusks"]),
    dict(name="Raccoon", fur="#9EA3A8", chest="#E3E5E7", legs="#2B2B2B", ears="round", muzzle="#F2F2F2",
         hat="bandana", tool="pan", marks=["mask"]),
    dict(name="Badger", fur="#2E2E2E", chest="#BDBDBD", legs="#1A1A1A", ears="round", muzzle="#FFFFFF",
         hat="helmet", tool="pickaxe", marks=["stripe"]),
    dict(name="Lynx", fur="#C9A36B", chest="#F1E2C4", legs="#7A5C36", ears="tufted", muzzle="#F1E2C4",
         hat=None, tool="spear", marks=[]),
    dict(name="Panda", fur="#FAFAFA", chest="#FFFFFF", legs="#1E1E1E", ears="round_dark", muzzle="#FFFFFF",
         hat=None, tool="staff", marks=["patches"], arms="#1E1E1E"),
    dict(name="Tiger", fur="#F08A24", chest="#FFF3E0", legs="#F08A24", ears="round", muzzle="#FFF3E0",
         hat=None, tool="gloves", marks=["stripes"]),
    dict(name="Dragon", fur="#43A047", chest="#C5E1A5", legs="#2E7D32", ears="horns", muzzle="#66BB6A",
         hat="crown", tool=None, marks=["wings"]),
]

# The rig's head (Prefab/Monster/Rig): parts on it are written in its own space so they turn with it.
HEAD_C = (0.0, 1.5, 0.0)
HEAD_S = (0.82, 0.76, 0.78)


def on_head(name, mesh, pos, scale, color, rot=None, bias=None):
    """A part given in the worker's space, placed under the rig's head."""
    lp = tuple((p - c) / s for p, c, s in zip(pos, HEAD_C, HEAD_S))
    ls = tuple(v / s for v, s in zip(scale, HEAD_S))
    return part(name, mesh, lp, ls, color, rot=rot, bias=bias)


def ears(w):
    kind, fur, dark = w["ears"], w["fur"], w["legs"]
    out = []
    for side, x in (("L", -1), ("R", 1)):
        if kind in ("pointy", "tufted"):
            out.append(on_head("Ear" + side, "cone", (0.24 * x, 1.9, 0.0), (0.2, 0.3, 0.14), fur,
                               rot=(0, 0, -18 * x), bias=-0.1))
            out.append(on_head("EarIn" + side, "cone", (0.24 * x, 1.88, 0.06), (0.11, 0.18, 0.05),
                               "#F7C6B5" if kind == "pointy" else "#F1E2C4", rot=(0, 0, -18 * x), bias=-0.2))
            if kind == "tufted":
                out.append(on_head("Tuft" + side, "cone", (0.3 * x, 2.12, 0.0), (0.06, 0.18, 0.06), "#2B2B2B",
                                   rot=(0, 0, -18 * x), bias=-0.15))
        elif kind == "small":
            out.append(on_head("Ear" + side, "cone", (0.28 * x, 1.84, -0.02), (0.16, 0.18, 0.1), dark,
                               rot=(0, 0, -40 * x), bias=-0.1))
        elif kind == "horns":
            out.append(on_head("Horn" + side, "cone", (0.18 * x, 1.95, -0.05), (0.1, 0.28, 0.1), "#FFF3C4",
                               rot=(-15, 0, -12 * x), bias=-0.1))
        else:
            c = "#1E1E1E" if kind == "round_dark" else fur
            out.append(on_head("Ear" + side, "sphere", (0.27 * x, 1.84, 0.0), (0.2, 0.2, 0.12), c, bias=-0.1))
    return out


def muzzle(w):
    n = w["name"]
    if n in ("Fox", "Wolf"):
        return [on_head("Snout", "cone", (0, 1.42, 0.42), (0.24, 0.32, 0.2), w["muzzle"], rot=(90, 0, 0), bias=-0.5),
                on_head("Nose", "sphere", (0, 1.44, 0.6), (0.09, 0.08, 0.08), "#1E1E1E", bias=-0.6)]
    if n == "Boar":
        return [on_head("Snout", "cylinder", (0, 1.38, 0.4), (0.26, 0.16, 0.26), w["muzzle"], rot=(90, 0, 0), bias=-0.5),
                on_head("NostrilL", "sphere", (-0.05, 1.38, 0.49), (0.05, 0.06, 0.03), "#4E2A20", bias=-0.6),
                on_head("NostrilR", "sphere", (0.05, 1.38, 0.49), (0.05, 0.06, 0.03), "#4E2A20", bias=-0.6)]
    if n == "Dragon":
        return [on_head("Snout", "sphere", (0, 1.38, 0.34), (0.36, 0.22, 0.26), w["muzzle"], bias=-0.4),
                on_head("NostrilL", "sphere", (-0.07, 1.42, 0.46), (0.05, 0.04, 0.03), "#1B5E20", bias=-0.6),
                on_head("NostrilR", "sphere", (0.07, 1.42, 0.46), (0.05, 0.04, 0.03), "#1B5E20", bias=-0.6)]
    return [on_head("Muzzle", "sphere", (0, 1.36, 0.33), (0.3, 0.2, 0.2), w["muzzle"], bias=-0.4),
            on_head("Nose", "sphere", (0, 1.42, 0.43), (0.1, 0.07, 0.07), "#1E1E1E", bias=-0.6)]


def marks(w):
    out = []
    m = w["marks"]
    if "mask" in m:
        out.append(on_head("Mask", "box", (0, 1.58, 0.3), (0.66, 0.16, 0.12), "#1E1E1E", bias=-0.25))
    if "stripe" in m:
        out.append(on_head("Stripe", "box", (0, 1.72, 0.22), (0.12, 0.24, 0.3), "#FFFFFF", rot=(-35, 0, 0), bias=-0.25))
    if "patches" in m:
        out += [on_head("PatchL", "sphere", (-0.1, 1.57, 0.3), (0.17, 0.2, 0.1), "#1E1E1E", bias=-0.25),
                on_head("PatchR", "sphere", (0.1, 1.57, 0.3), (0.17, 0.2, 0.1), "#1E1E1E", bias=-0.25)]
    if "stripes" in m:
        out += [on_head("HeadStripe" + str(i), "box", (x, 1.82, 0.12), (0.05, 0.16, 0.2), "#2B1B10", bias=-0.2)
                for i, x in enumerate((-0.12, 0.0, 0.12))]
    if "tusks" in m:
        out += [on_head("Tusk" + s, "cone", (0.13 * x, 1.32, 0.44), (0.05, 0.14, 0.05), "#FFFDE7", bias=-0.65)
                for s, x in (("L", -1), ("R", 1))]
    return out


def hat(w):
    h = w["hat"]
    if h == "scarf":  # round the neck, under the head
        return [part("Scarf", "cylinder", (0, 1.14, 0.02), (0.62, 0.12, 0.56), "#1E6FD9", bias=-0.2),
                part("ScarfEnd", "box", (0.18, 0.96, 0.3), (0.14, 0.3, 0.05), "#1E6FD9", rot=(0, 0, 12), bias=-0.35)]
    if h == "cap":
        return [on_head("Cap", "sphere", (0, 1.8, 0.02), (0.66, 0.3, 0.66), "#D32F2F", bias=-0.15),
                on_head("Peak", "box", (0, 1.76, 0.36), (0.5, 0.04, 0.3), "#B71C1C", bias=-0.3)]
    if h == "bandana":
        return [on_head("Bandana", "cylinder", (0, 1.78, 0.0), (0.72, 0.1, 0.7), "#E53935", bias=-0.2),
                on_head("Knot", "sphere", (0, 1.76, -0.36), (0.12, 0.1, 0.1), "#E53935", bias=-0.2)]
    if h == "helmet":
        return [on_head("Helmet", "sphere", (0, 1.76, 0.0), (0.74, 0.44, 0.74), "#FBC02D", bias=-0.15),
                on_head("Brim", "cylinder", (0, 1.74, 0.02), (0.8, 0.04, 0.8), "#F9A825", bias=-0.12),
                on_head("Lamp", "cylinder", (0, 1.86, 0.34), (0.14, 0.06, 0.14), "#FFF9C4", rot=(90, 0, 0), bias=-0.4)]
    if h == "crown":
        out = [on_head("Crown", "cylinder", (0, 1.92, 0.0), (0.4, 0.14, 0.4), "#FFD600", bias=-0.3),
               on_head("Gem", "sphere", (0, 1.93, 0.2), (0.07, 0.07, 0.04), "#E53935", bias=-0.45)]
        for i, a in enumerate(range(0, 360, 72)):
            r = math.radians(a)
            out.append(on_head("Point" + str(i), "cone", (0.16 * math.sin(r), 2.04, 0.16 * math.cos(r)),
                               (0.08, 0.12, 0.08), "#FFD600", bias=-0.3))
        return out
    return []


def tool(w):
    """The tool in the fist of the striking arm (Rig/ArmR, fist at y -0.78), handle up and forward,
    so it swings with the arm. Parts are given with the handle along +y from the fist."""
    t = w["tool"]
    wood, steel = "#8D5B3A", "#B0BEC5"
    kids = {
        "club": [part("Handle", "cylinder", (0, 0.25, 0), (0.1, 0.5, 0.1), wood),
                 part("Club", "capsule", (0, 0.72, 0), (0.26, 0.3, 0.26), "#A1683A")],
        "axe": [part("Haft", "cylinder", (0, 0.4, 0), (0.08, 0.8, 0.08), wood),
                part("Blade", "box", (0, 0.7, 0.16), (0.06, 0.3, 0.3), steel, bias=-0.05)],
        "hammer": [part("Haft", "cylinder", (0, 0.35, 0), (0.08, 0.7, 0.08), wood),
                   part("Head", "box", (0, 0.74, 0), (0.22, 0.22, 0.44), "#607D8B")],
        "mallet": [part("Haft", "cylinder", (0, 0.35, 0), (0.08, 0.7, 0.08), wood),
                   part("Head", "cylinder", (0, 0.74, 0), (0.34, 0.44, 0.34), "#C68642", rot=(90, 0, 0))],
        "pan": [part("Handle", "cylinder", (0, 0.25, 0), (0.07, 0.5, 0.07), "#2B2B2B"),
                part("Pan", "cylinder", (0, 0.74, 0), (0.56, 0.06, 0.56), "#37474F", rot=(90, 0, 0))],
        "pickaxe": [part("Haft", "cylinder", (0, 0.4, 0), (0.08, 0.8, 0.08), wood),
                    part("Pick", "cone", (0, 0.78, 0.22), (0.08, 0.45, 0.08), steel, rot=(90, 0, 0)),
                    part("Pick2", "cone", (0, 0.78, -0.22), (0.08, 0.45, 0.08), steel, rot=(-90, 0, 0))],
        "spear": [part("Shaft", "cylinder", (0, 0.55, 0), (0.06, 1.4, 0.06), wood),
                  part("Tip", "cone", (0, 1.36, 0), (0.12, 0.26, 0.12), steel)],
        "staff": [part("Staff", "cylinder", (0, 0.3, 0), (0.09, 1.8, 0.09), "#8BC34A")]
                 + [part("Node" + str(i), "cylinder", (0, y, 0), (0.11, 0.03, 0.11), "#558B2F")
                    for i, y in enumerate((-0.3, 0.3, 0.9))],
    }.get(t)
    if not kids:
        return []
    for k in kids:
        k["components"][0]["depthBias"] = k["components"][0].get("depthBias", 0) - 0.2
    return [{"name": "Tool", "position": [0, -0.78, 0], "rotation": [15, 0, 0], "children": kids}]


def worker(n, w):
    fur, arms = w["fur"], w.get("arms", w["fur"])
    fist = w["legs"] if w["name"] != "Fox" else "#FFFFFF"
    over = {"LegL": color_of(w["legs"]), "LegR": color_of(w["legs"]), "Body": color_of(fur),
            "Belly": color_of(w["chest"]), "Head": color_of(fur), "ArmL/Upper": color_of(arms),
            "ArmR/Upper": color_of(arms), "ArmR/Fist": color_of(fist)}
    head = ears(w) + muzzle(w) + marks(w) + [p for p in hat(w) if p["name"] not in ("Scarf", "ScarfEnd")]
    over["Head"]["children"] = head
    arm = tool(w)
    if w["tool"] == "gloves":
        over["ArmR/Fist"] = {"MeshRenderer": {"color": "#E53935"}, "scale": [0.6, 0.6, 0.6]}
        over["ArmL"] = {"children": [part("Glove", "sphere", (0, -0.62, 0), (0.52, 0.52, 0.52), "#E53935", bias=-0.1)]}
    if arm:
        over["ArmR"] = {"children": arm}
    if w["name"] in ("Tiger",):
        over["Body"]["children"] = [part("BodyStripe" + str(i), "box", (x, 0.2, 0.0), (0.06, 0.7, 1.02), "#2B1B10", bias=-0.1)
                                    for i, x in enumerate((-0.32, 0.0, 0.32))]
    children = [{"template": "Prefab/Monster/Rig", "name": "Rig", "overrides": over}]
    children += [p for p in hat(w) if p["name"] in ("Scarf", "ScarfEnd")]
    if "wings" in w["marks"]:
        children += [part("Wing" + s, "cone", (0.38 * x, 1.2, -0.42), (0.5, 0.5, 0.08), "#81C784",
                          rot=(-20, 28 * x, -60 * x), bias=0.1) for s, x in (("L", -1), ("R", 1))]
        children.append(part("Tail", "cone", (0, 0.5, -0.6), (0.22, 0.6, 0.22), fur, rot=(-110, 0, 0), bias=0.1))
    elif w["name"] in ("Fox", "Wolf", "Raccoon", "Tiger", "Lynx"):
        tail = {"Fox": ("#E8762C", "#FFFFFF"), "Wolf": ("#8C939B", "#D9DDE1"), "Raccoon": ("#9EA3A8", "#2B2B2B"),
                "Tiger": ("#F08A24", "#2B1B10"), "Lynx": ("#C9A36B", "#2B2B2B")}[w["name"]]
        children.append(part("Tail", "capsule", (0, 0.75, -0.62), (0.24, 0.36, 0.24), tail[0], rot=(-55, 0, 0), bias=0.1,
                             children=[part("TailTip", "sphere", (0, 0.9, 0), (1.05, 0.4, 1.05), tail[1])]))
    # The landing's dust at the feet, played by the clip's "Land" event.
    children.append({"name": "Landfx", "position": [0, 0.05, 0], "components": [{
        "type": "ParticleSystem", "playOnAwake": False, "burst": 10, "lifetime": [0.35, 0.6], "speed": [1.2, 2.2],
        "sizeStart": 0.3, "sizeEnd": 0.08, "colorStart": "#E8DCC4D0", "colorEnd": "#E8DCC400", "gravity": 1.5,
        "direction": [0, 1, 0], "spread": 80, "radius": 0.4, "seed": 3 + n, "maxParticles": 12}]})
    return {"name": "Monster", "note": f"Floor number {n}'s worker: {w['name']}.",
            "components": [{"type": "Animator", "controller": "Anim/Monster/Monster"}, {"type": "AnimationEvent"}],
            "children": children}


# ---- the worker pictures of the new-floor window ----------------------------------------------

def svg(size, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
            f'viewBox="0 0 {size} {size}">{body}</svg>\n')


def portrait(w):
    o = f'stroke="{OUTLINE}"'
    fur, chest, legs = w["fur"], w["chest"], w["legs"]
    arms = w.get("arms", fur)
    fist = "#E53935" if w["tool"] == "gloves" else (legs if w["name"] != "Fox" else "#FFFFFF")
    s = '<ellipse cx="96" cy="180" rx="60" ry="9" fill="#000000" fill-opacity="0.18"/>'
    if "wings" in w["marks"]:
        s += (f'<path d="M56 110 L10 64 L22 104 L6 112 L50 132 Z" fill="#81C784" {o} stroke-width="5" stroke-linejoin="round"/>'
              f'<path d="M136 110 L182 64 L170 104 L186 112 L142 132 Z" fill="#81C784" {o} stroke-width="5" stroke-linejoin="round"/>')
    if w["name"] in ("Fox", "Wolf", "Raccoon", "Tiger", "Lynx", "Dragon"):
        s += f'<path d="M132 150 Q176 140 170 100 Q160 128 130 134 Z" fill="{fur}" {o} stroke-width="5" stroke-linejoin="round"/>'
    s += (f'<rect x="62" y="146" width="24" height="32" rx="10" fill="{legs}" {o} stroke-width="5"/>'
          f'<rect x="106" y="146" width="24" height="32" rx="10" fill="{legs}" {o} stroke-width="5"/>'
          f'<rect x="48" y="92" width="96" height="66" rx="30" fill="{fur}" {o} stroke-width="6"/>'
          f'<ellipse cx="96" cy="130" rx="30" ry="20" fill="{chest}"/>')
    if "stripes" in w["marks"]:
        for x in (70, 96, 122):
            s += f'<path d="M{x} 96 L{x + 4} 114 L{x - 4} 114 Z" fill="#2B1B10"/>'
    # The tool, held up in the right fist (the picture's left), behind the fist.
    t, wood, steel = w["tool"], "#8D5B3A", "#B0BEC5"
    tools = {
        "club": f'<path d="M30 120 L14 40 Q22 26 38 34 L40 120 Z" fill="#A1683A" {o} stroke-width="5" stroke-linejoin="round"/>',
        "axe": f'<rect x="29" y="40" width="9" height="84" fill="{wood}" {o} stroke-width="4"/>'
               f'<path d="M36 44 Q66 40 62 74 Q48 62 36 66 Z" fill="{steel}" {o} stroke-width="4" stroke-linejoin="round"/>',
        "hammer": f'<rect x="29" y="50" width="9" height="74" fill="{wood}" {o} stroke-width="4"/>'
                  f'<rect x="10" y="30" width="48" height="26" rx="4" fill="#607D8B" {o} stroke-width="4"/>',
        "mallet": f'<rect x="29" y="50" width="9" height="74" fill="{wood}" {o} stroke-width="4"/>'
                  f'<rect x="6" y="26" width="56" height="30" rx="12" fill="#C68642" {o} stroke-width="4"/>',
        "pan": f'<rect x="29" y="70" width="9" height="54" fill="#2B2B2B" {o} stroke-width="4"/>'
               f'<ellipse cx="34" cy="46" rx="26" ry="28" fill="#37474F" {o} stroke-width="5"/>'
               f'<ellipse cx="34" cy="46" rx="16" ry="18" fill="#546E7A"/>',
        "pickaxe": f'<rect x="29" y="40" width="9" height="84" fill="{wood}" {o} stroke-width="4"/>'
                   f'<path d="M4 56 Q34 26 66 56 Q34 38 4 56 Z" fill="{steel}" {o} stroke-width="4" stroke-linejoin="round"/>',
        "spear": f'<rect x="30" y="24" width="7" height="100" fill="{wood}" {o} stroke-width="4"/>'
                 f'<path d="M33 2 L44 28 L22 28 Z" fill="{steel}" {o} stroke-width="4" stroke-linejoin="round"/>',
        "staff": f'<rect x="28" y="14" width="11" height="160" rx="5" fill="#8BC34A" {o} stroke-width="4"/>'
                 + "".join(f'<rect x="26" y="{y}" width="15" height="5" fill="#558B2F"/>' for y in (44, 94, 144)),
    }
    s += tools.get(t, "")
    gl = 22 if t == "gloves" else 19
    s += (f'<circle cx="34" cy="118" r="{gl}" fill="{fist}" {o} stroke-width="5"/>'
          f'<circle cx="158" cy="118" r="{gl}" fill="{fist if t == "gloves" else arms if arms != fur else fist}" {o} stroke-width="5"/>')
    if w["hat"] == "scarf":
        s += (f'<rect x="58" y="88" width="76" height="16" rx="8" fill="#1E6FD9" {o} stroke-width="4"/>'
              f'<rect x="112" y="96" width="14" height="30" rx="4" fill="#1E6FD9" {o} stroke-width="4"/>')
    # Ears behind the head.
    e = w["ears"]
    if e in ("pointy", "tufted"):
        inner = "#F7C6B5" if e == "pointy" else "#F1E2C4"
        for x, d in ((62, -1), (130, 1)):
            s += (f'<path d="M{x - 16} 44 L{x + 8 * d} {6 if e == "tufted" else 10} L{x + 16} 44 Z" fill="{fur}" {o} stroke-width="5" stroke-linejoin="round"/>'
                  f'<path d="M{x - 8} 40 L{x + 6 * d} 20 L{x + 8} 40 Z" fill="{inner}"/>')
            if e == "tufted":
                s += f'<path d="M{x + 8 * d} 8 L{x + 12 * d} -2" stroke="#2B2B2B" stroke-width="5" stroke-linecap="round"/>'
    elif e == "small":
        s += (f'<path d="M52 46 L44 22 L70 34 Z" fill="{legs}" {o} stroke-width="4" stroke-linejoin="round"/>'
              f'<path d="M140 46 L148 22 L122 34 Z" fill="{legs}" {o} stroke-width="4" stroke-linejoin="round"/>')
    elif e == "horns":
        s += (f'<path d="M72 34 L62 4 L84 28 Z" fill="#FFF3C4" {o} stroke-width="4" stroke-linejoin="round"/>'
              f'<path d="M120 34 L130 4 L108 28 Z" fill="#FFF3C4" {o} stroke-width="4" stroke-linejoin="round"/>')
    else:
        c = "#1E1E1E" if e == "round_dark" else fur
        s += (f'<circle cx="62" cy="32" r="15" fill="{c}" {o} stroke-width="5"/>'
              f'<circle cx="130" cy="32" r="15" fill="{c}" {o} stroke-width="5"/>')
    s += f'<ellipse cx="96" cy="62" rx="40" ry="36" fill="{fur}" {o} stroke-width="6"/>'
    m = w["marks"]
    if "stripe" in m:
        s += '<path d="M88 28 L104 28 L100 58 L92 58 Z" fill="#FFFFFF"/>'
    if "stripes" in m:
        for x in (84, 96, 108):
            s += f'<path d="M{x - 3} 27 L{x + 3} 27 L{x} 42 Z" fill="#2B1B10"/>'
    if "mask" in m:
        s += '<rect x="62" y="46" width="68" height="20" rx="10" fill="#1E1E1E"/>'
    if "patches" in m:
        s += ('<ellipse cx="78" cy="58" rx="13" ry="16" fill="#1E1E1E" transform="rotate(25 78 58)"/>'
              '<ellipse cx="114" cy="58" rx="13" ry="16" fill="#1E1E1E" transform="rotate(-25 114 58)"/>')
    # Muzzle.
    if w["name"] in ("Fox", "Wolf"):
        s += f'<path d="M74 70 Q96 64 118 70 L96 96 Z" fill="{w["muzzle"]}" {o} stroke-width="4" stroke-linejoin="round"/>'
    elif w["name"] == "Boar":
        s += (f'<ellipse cx="96" cy="80" rx="20" ry="14" fill="{w["muzzle"]}" {o} stroke-width="4"/>'
              f'<circle cx="89" cy="80" r="4" fill="#4E2A20"/><circle cx="103" cy="80" r="4" fill="#4E2A20"/>'
              f'<path d="M76 84 L70 66 L82 80 Z" fill="#FFFDE7" {o} stroke-width="3"/>'
              f'<path d="M116 84 L122 66 L110 80 Z" fill="#FFFDE7" {o} stroke-width="3"/>')
    else:
        s += f'<ellipse cx="96" cy="80" rx="22" ry="15" fill="{w["muzzle"]}"/>'
    for x in (80, 112):
        s += (f'<circle cx="{x}" cy="56" r="10" fill="#FFFFFF" {o} stroke-width="4"/>'
              f'<circle cx="{x + 2}" cy="58" r="5" fill="{OUTLINE}"/>')
    if w["name"] != "Boar":
        s += f'<ellipse cx="96" cy="{78 if w["name"] not in ("Fox", "Wolf") else 90}" rx="7" ry="5" fill="#1E1E1E"/>'
    h = w["hat"]
    if h == "cap":
        s += (f'<path d="M58 44 Q60 14 96 14 Q132 14 134 44 Z" fill="#D32F2F" {o} stroke-width="5" stroke-linejoin="round"/>'
              f'<path d="M96 40 L150 40 Q150 50 132 50 L96 48 Z" fill="#B71C1C" {o} stroke-width="4" stroke-linejoin="round"/>')
    elif h == "bandana":
        s += (f'<path d="M58 40 Q96 18 134 40 L134 48 Q96 30 58 48 Z" fill="#E53935" {o} stroke-width="4" stroke-linejoin="round"/>'
              f'<path d="M132 42 L154 30 L150 52 Z" fill="#E53935" {o} stroke-width="4" stroke-linejoin="round"/>')
    elif h == "helmet":
        s += (f'<path d="M56 46 Q58 8 96 8 Q134 8 136 46 Z" fill="#FBC02D" {o} stroke-width="5" stroke-linejoin="round"/>'
              f'<rect x="50" y="40" width="92" height="10" rx="5" fill="#F9A825" {o} stroke-width="4"/>'
              f'<circle cx="96" cy="26" r="9" fill="#FFF9C4" {o} stroke-width="4"/>')
    elif h == "crown":
        s += (f'<path d="M66 34 L66 10 L78 22 L96 4 L114 22 L126 10 L126 34 Z" fill="#FFD600" {o} stroke-width="4" stroke-linejoin="round"/>'
              f'<circle cx="96" cy="24" r="5" fill="#E53935"/>')
    return svg(192, s)


def modles(n):
    return {"name": f"Modles_{n}",
            "note": f"Floor number {n}'s worker as the new-floor window shows it (the idle bob runs once the window is open).",
            "components": [{"type": "RectTransform", "size": [520, 520]},
                           {"type": "Animator", "controller": "Anim/UI/NewFloorModel"}],
            "children": [{"name": "Worker", "components": [
                {"type": "RectTransform", "stretch": True},
                {"type": "Image", "sprite": f"UI/worker_{n}", "preserveAspect": True, "raycastTarget": False}]}]}


# ---- floors -----------------------------------------------------------------------------------
# Deck colours per animal: machine, chimney, crate.
DECKS = {"Chicken": ("#E0524A", "#B23A34", "#C68642"), "Cow": ("#4F86C6", "#2F5F99", "#9FB7C9"),
         "Sheep": ("#5BAA5B", "#3C7D3C", "#D7B98E")}


def particle(**kw):
    d = {"type": "ParticleSystem"}
    d.update(kw)
    return d


def floor_base(animal):
    machine, chimney, crate = DECKS[animal]
    return {"name": "Floor", "children": [
        {"template": "Prefab/Floor/Parts/Deck", "name": "Deck", "overrides": {
            "Machine": color_of(machine), "Machine/Chimney": color_of(chimney), "Crate": color_of(crate),
            # Real products ride the belt now.
            "Goods": {"active": False}}},
        {"name": "StartPoint", "position": [-2.3, 0.3, 0.5]},
        {"name": "TargetPoint", "position": [1.4, 0.3, 0.5], "children": [
            # The puff a product gives as it is struck into the crate.
            {"name": "hitFX", "components": [particle(
                playOnAwake=False, burst=8, lifetime=[0.25, 0.45], speed=[1.5, 2.8], sizeStart=0.18, sizeEnd=0.04,
                colorStart="#FFFFFFE0", colorEnd="#FFF3C400", gravity=-3, spread=60, seed=11, maxParticles=10)]}]},
        {"name": "Products"},
        {"name": "coinCount", "position": [2.9, 2.4, -0.3], "active": False},
        {"name": "upgradeFX", "position": [2.9, 0.2, -0.3], "components": [particle(
            playOnAwake=False, burst=16, lifetime=[0.5, 0.9], speed=[2, 4], sizeStart=0.22, sizeEnd=0.05,
            colorStart="#FFE14D", colorEnd="#FF9F1C00", gravity=-6, spread=35)]},
        # In front of the deck and low, so the belt and its products show above it.
        {"template": "Prefab/UI3D/LinePanel", "name": "productLineUI", "position": [0.2, 1.45, -1.45],
         "rotation": [50, -8, 0], "scale": [0.0062, 0.0062, 0.0062]},
        {"name": "Monster", "position": [2.9, 0, -0.3], "rotation": [0, 110, 0],
         "components": [{"type": "SphereCollider", "isTrigger": True, "radius": 1.2, "center": [0.55, 0.7, 0.68]}],
         "children": [{"name": "Fx wind", "position": [0, 0.8, 0], "active": False, "components": [particle(
             playOnAwake=True, loop=True, duration=1, burst=0, rate=14, lifetime=[0.3, 0.5], speed=[3, 5],
             sizeStart=0.12, sizeEnd=0.02, colorStart="#E3F2FDC0", colorEnd="#E3F2FD00", gravity=0,
             direction=[0, 0, -1], spread=20, radius=0.6, seed=5)]}]}]}


def floor(animal, n):
    return {"template": f"Prefab/Floor/{animal}", "name": f"Floor_{n}",
            "overrides": {"Monster": {"children": [{"template": f"Prefab/Monster/Worker_{n}", "name": "Monster"}]}}}


# ---- products ---------------------------------------------------------------------------------
# Product id -> (type, look). The template's own scale is where the grow tween starts.
PRODUCTS = {101: ("Egg", "#FFF4DC"), 102: ("Egg", "#E3B27A"), 103: ("Egg", "#FFD54F"),
            104: ("Milk", "#FFFFFF"), 105: ("Milk", "#F8BBD0"), 106: ("Milk", "#8D6E63"),
            107: ("Wool", "#FFF8E1"), 108: ("Wool", "#B3E5FC"), 109: ("Wool", "#CE93D8")}


def product(pid):
    kind, c = PRODUCTS[pid]
    if kind == "Egg":
        kids = [part("Egg", "sphere", (0, 0.25, 0), (0.4, 0.52, 0.4), c, bias=-0.3),
                part("Shine", "sphere", (0.08, 0.38, 0.15), (0.1, 0.13, 0.06), "#FFFFFF", bias=-0.4)]
    elif kind == "Milk":
        kids = [part("Bottle", "cylinder", (0, 0.25, 0), (0.34, 0.5, 0.34), "#FFFFFF", bias=-0.3),
                part("Label", "cylinder", (0, 0.22, 0), (0.36, 0.18, 0.36), c if c != "#FFFFFF" else "#64B5F6", bias=-0.35),
                part("Neck", "cylinder", (0, 0.56, 0), (0.18, 0.14, 0.18), "#FFFFFF", bias=-0.3),
                part("Cap", "cylinder", (0, 0.66, 0), (0.2, 0.06, 0.2), "#1E88E5", bias=-0.4)]
    else:
        # A ball of yarn: wound threads across it and a loose end.
        kids = [part("Ball", "sphere", (0, 0.26, 0), (0.52, 0.48, 0.52), c, bias=-0.3),
                part("Thread", "cylinder", (0, 0.26, 0), (0.54, 0.05, 0.54), "#8D6E63", rot=(0, 0, 35), bias=-0.35),
                part("Thread2", "cylinder", (0, 0.26, 0), (0.54, 0.05, 0.54), "#8D6E63", rot=(0, 0, -35), bias=-0.35),
                part("End", "capsule", (0.3, 0.06, 0.1), (0.05, 0.14, 0.05), c, rot=(0, 0, 70), bias=-0.3)]
    return {"name": f"{kind}_{pid}", "scale": [0.3, 0.3, 0.3], "children": kids}


# ---- clips and controller ---------------------------------------------------------------------
BODY = [0.95, 0.5, 0.8]


def clips():
    # Idle: three slow bobs, then the event picks one of the other idles.
    bob = [[0, *BODY], [0.8, 1.0, 0.47, 0.84], [1.6, *BODY], [2.4, 1.0, 0.47, 0.84], [3.2, *BODY],
           [4.0, 1.0, 0.47, 0.84], [4.8, *BODY]]
    write("Anim/Monster/Idle.json", {"name": "Idle", "length": 4.8, "loop": True, "curves": [
        {"path": "Rig/Body", "property": "scale", "smooth": True, "keys": bob},
        {"path": "Rig/ArmR", "property": "rotation", "smooth": True,
         "keys": [[t, 8 if i % 2 else 0, 0, 0] for i, t in enumerate((0, 0.8, 1.6, 2.4, 3.2, 4.0, 4.8))]}],
        "events": [{"time": 4.7, "function": "RandomIdle"}]})
    # Looks about.
    write("Anim/Monster/Idle2.json", {"name": "Idle2", "length": 1.6, "loop": False, "curves": [
        {"path": "Rig/Head", "property": "rotation", "smooth": True,
         "keys": [[0, 0, 0, 0], [0.4, 0, 35, 0], [0.9, 0, -35, 0], [1.6, 0, 0, 0]]}]})
    # Stretches both arms up.
    write("Anim/Monster/Idle3.json", {"name": "Idle3", "length": 1.4, "loop": False, "curves": [
        {"path": "Rig/ArmL", "property": "rotation", "smooth": True,
         "keys": [[0, 0, 0, -25], [0.5, 0, 0, -150], [0.9, 0, 0, -150], [1.4, 0, 0, -25]]},
        {"path": "Rig/ArmR", "property": "rotation", "smooth": True,
         "keys": [[0, 0, 0, 0], [0.5, 0, 0, 150], [0.9, 0, 0, 150], [1.4, 0, 0, 0]]},
        {"path": "Rig/Body", "property": "scale", "smooth": True,
         "keys": [[0, *BODY], [0.5, 0.9, 0.56, 0.76], [0.9, 0.9, 0.56, 0.76], [1.4, *BODY]]}]})
    # A little hop that lands in its dust.
    write("Anim/Monster/Idle4.json", {"name": "Idle4", "length": 1.0, "loop": False, "curves": [
        {"path": "Rig", "property": "position", "smooth": True,
         "keys": [[0, 0, 0, 0], [0.15, 0, -0.08, 0], [0.45, 0, 0.7, 0], [0.75, 0, 0, 0], [1.0, 0, 0, 0]]},
        {"path": "Rig/Body", "property": "scale", "smooth": True,
         "keys": [[0, *BODY], [0.15, 1.02, 0.44, 0.86], [0.45, 0.9, 0.56, 0.76], [0.75, 1.02, 0.44, 0.86], [1.0, *BODY]]}],
        "events": [{"time": 0.75, "function": "Land"}]})
    # Dropping onto a newly opened floor.
    write("Anim/Monster/Land.json", {"name": "Land", "length": 0.8, "loop": False, "curves": [
        {"path": "Rig", "property": "position",
         "keys": [[0, 0, 3.0, 0], [0.35, 0, 0, 0], [0.8, 0, 0, 0]]},
        {"path": "Rig/Body", "property": "scale", "smooth": True,
         "keys": [[0, 0.85, 0.58, 0.72], [0.35, 0.85, 0.58, 0.72], [0.45, 1.08, 0.4, 0.9], [0.8, *BODY]]}],
        "events": [{"time": 0.35, "function": "Land"}]})
    states = [{"name": "Land", "clip": "Anim/Monster/Land"}, {"name": "Idle", "clip": "Anim/Monster/Idle"}]
    states += [{"name": f"Idle{i}", "clip": f"Anim/Monster/Idle{i}"} for i in (2, 3, 4)]
    states += [{"name": "Attack1", "clip": "Anim/Monster/Attack1"}, {"name": "Attack2", "clip": "Anim/Monster/Attack2"},
               {"name": "LevelUp", "clip": "Anim/Monster/LevelUp"}]
    trans = [{"from": "Any", "to": "Attack1", "conditions": [{"param": "attack1"}]},
             {"from": "Any", "to": "Attack2", "conditions": [{"param": "attack2"}]},
             {"from": "Idle", "to": "LevelUp", "conditions": [{"param": "LevelUp"}]}]
    trans += [{"from": "Idle", "to": f"Idle{i}", "conditions": [{"param": f"idle{i}"}]} for i in (2, 3, 4)]
    trans += [{"from": s, "to": "Idle", "exitTime": 1.0}
              for s in ("Land", "Idle2", "Idle3", "Idle4", "Attack1", "Attack2", "LevelUp")]
    params = [{"name": p, "type": "trigger"} for p in ("attack1", "attack2", "LevelUp", "idle2", "idle3", "idle4")]
    write("Anim/Monster/Monster.json", {"parameters": params, "default": "Land", "states": states, "transitions": trans})


# ---- the worlds' factory buildings ------------------------------------------------------------
# Per factory kind (one per world): ground, path, back wall, pillars, and the props around.
WORLDS = {
    "Chicken": dict(ground="#7DBB5A", path="#D7C9A3", wall="#F3E4C8", pillar="#C8553D", slot="#CDBFA6",
                    props="orchard"),
    "Cow": dict(ground="#C9D77A", path="#CFD8DC", wall="#E3EEF7", pillar="#4F86C6", slot="#C9D3DB",
                props="dairy"),
    "Sheep": dict(ground="#A9BFA0", path="#D9CBB3", wall="#EDE3F2", pillar="#7E57C2", slot="#D5CCDD",
                  props="hills"),
}


def props(kind):
    """Scenery beside the building (left of the back wall and right of the victims' path)."""
    out = []
    # Right of the victims' path (seen beside every floor) and a few left of the back wall.
    spots = [(7.8, 1.5), (8.6, -3.0), (7.6, -7.5), (8.8, -12.0), (7.7, -16.5), (8.5, -21.0), (7.6, -25.5),
             (8.7, -30.0), (7.8, -34.5), (-6.0, -4.0), (-6.2, -20.0)]
    for i, (x, z) in enumerate(spots):
        name = f"Prop{i}"
        if kind == "orchard":  # round fruit trees and hay bales
            if i % 3 == 2:
                out.append(part(name, "cylinder", (x, 0.4, z), (1.2, 0.8, 1.2), "#E6C35C", rot=(0, 0, 90)))
            else:
                out.append({"name": name, "position": [x, 0, z], "children": [
                    part("Trunk", "cylinder", (0, 0.8, 0), (0.4, 1.6, 0.4), "#7A4E2D"),
                    part("Crown", "sphere", (0, 2.3, 0), (2.2, 2.0, 2.2), "#3E8E41"),
                    part("Fruit", "sphere", (0.5, 2.4, 0.9), (0.3, 0.3, 0.3), "#E53935", bias=-0.3)]})
        elif kind == "dairy":  # a silo, milk churns and fences
            if i % 3 == 0:
                out.append({"name": name, "position": [x, 0, z], "children": [
                    part("Silo", "cylinder", (0, 2.0, 0), (1.8, 4.0, 1.8), "#ECEFF1"),
                    part("Roof", "cone", (0, 4.6, 0), (2.0, 1.2, 2.0), "#C62828")]})
            elif i % 3 == 1:
                out.append({"name": name, "position": [x, 0, z], "children": [
                    part("Rail", "box", (0, 0.7, 0), (0.15, 0.15, 4.0), "#FFFFFF"),
                    part("Post0", "box", (0, 0.5, -1.8), (0.2, 1.0, 0.2), "#FFFFFF"),
                    part("Post1", "box", (0, 0.5, 1.8), (0.2, 1.0, 0.2), "#FFFFFF")]})
            else:
                out.append(part(name, "cylinder", (x, 0.6, z), (0.8, 1.2, 0.8), "#B0BEC5",
                                children=[part("Lid", "cylinder", (0, 0.55, 0), (0.7, 0.1, 0.7), "#78909C")]))
        else:  # rolling hills, grey rocks and pines
            if i % 3 == 0:
                out.append(part(name, "sphere", (x + 0.6, -0.4, z), (3.2, 1.8, 3.2), "#8FB573", bias=0.5))
            elif i % 3 == 1:
                out.append(part(name, "sphere", (x, 0.35, z), (1.4, 0.9, 1.1), "#9E9E9E"))
            else:
                out.append({"name": name, "position": [x, 0, z], "children": [
                    part("Trunk", "cylinder", (0, 0.5, 0), (0.3, 1.0, 0.3), "#6D4C41"),
                    part("Needles", "cone", (0, 2.0, 0), (1.6, 2.6, 1.6), "#2E7D32")]})
    return out


def factory(kind):
    w = WORLDS[kind]
    over = {"Shell/BackWall": color_of(w["wall"])}
    for i in range(10):
        over[f"Shell/Pillar{i}"] = color_of(w["pillar"])
        over[f"Shell/Slot{i}"] = color_of(w["slot"])
    for i in range(11):
        over[f"Shell/Path{i}"] = color_of(w["path"])
    ground = part("Ground", "box", (2.0, -0.6, -18.0), (70.0, 0.2, 110.0), w["ground"], bias=6.0)
    over["Shell"] = {"children": [ground, {"name": "Props", "position": [0, 0, 0], "children": props(w["props"])}]}
    return {"template": "Prefab/Factory/Factory_1_1", "name": f"Factory_{kind}", "overrides": over}


def main():
    for n, w in enumerate(WORKERS, start=1):
        write(f"Prefab/Monster/Worker_{n}.json", worker(n, w))
        write_text(f"Atlas/UI/worker_{n}.svg", portrait(w))
        write(f"Prefab/Modles/Modles_{n}.json", modles(n))
    for animal in DECKS:
        write(f"Prefab/Floor/{animal}.json", floor_base(animal))
        for n in range(1, 11):
            write(f"Prefab/Floor/{animal}/Floor_{n}.json", floor(animal, n))
    for pid in PRODUCTS:
        kind, _ = PRODUCTS[pid]
        write(f"Prefab/Product/{kind}_{pid}.json", product(pid))
    clips()
    for kind in WORLDS:
        write(f"Prefab/Factory/Factory_{kind}.json", factory(kind))


if __name__ == "__main__":
    main()
