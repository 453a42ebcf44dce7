#!/usr/bin/env python3
"""Writes the economy windows' SVG sprites into assets/Atlas/UI (no text in any sprite). The chests
("chest_16", "Upgrade_Treasure") come with the UI kit (tools/ui_icons.py), the prestige medals
("ranking1".."ranking10") with the floor panels and the ad icon ("icon_ad") with the progression
windows, so every screen shows the same pictures.

    python3 tools/econ_sprites.py

Research icons, prize icons, the floor animals shown by the new-floor window
("animal_Chicken", "animal_Cow", "animal_Sheep") and the toilets of the victim line. Edit here and run again rather than editing the SVGs.
"""
import math
import os

import assets_out

OUT = assets_out.folder("Atlas", "UI")
OUTLINE = "#3B2A1A"


def svg(size, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
            f'viewBox="0 0 {size} {size}">{body}</svg>\n')


def write(name, text):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)


def star(cx, cy, r, fill, inner=0.45):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * inner
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="{fill}" stroke="{OUTLINE}" stroke-width="2" stroke-linejoin="round"/>'


# ---- glyphs drawn on a 96 box ----------------------------------------------------------------

def g_conveyor():
    return ('<rect x="12" y="52" width="72" height="20" rx="10" fill="#5B4636" stroke="#3B2A1A" stroke-width="3"/>'
            '<circle cx="22" cy="62" r="5" fill="#C9B79C"/><circle cx="48" cy="62" r="5" fill="#C9B79C"/>'
            '<circle cx="74" cy="62" r="5" fill="#C9B79C"/>'
            '<path d="M24 40 L62 40 L62 30 L80 44 L62 58 L62 48 L24 48 Z" fill="#FFFFFF" stroke="#3B2A1A" stroke-width="3" stroke-linejoin="round"/>')


def g_tag():
    return ('<path d="M20 22 L52 22 L80 50 L52 78 L20 46 Z" fill="#FFD45C" stroke="#3B2A1A" stroke-width="3" stroke-linejoin="round"/>'
            '<circle cx="34" cy="36" r="6" fill="#FFFFFF" stroke="#3B2A1A" stroke-width="3"/>'
            '<path d="M44 54 L58 40" stroke="#B8740F" stroke-width="5" stroke-linecap="round"/>')


def g_gear():
    teeth = []
    for i in range(8):
        a = i * math.pi / 4
        x, y = 48 + 30 * math.cos(a), 48 + 30 * math.sin(a)
        teeth.append(f'<rect x="{x - 8:.1f}" y="{y - 8:.1f}" width="16" height="16" rx="3" fill="#B0BEC5" '
                     f'stroke="#3B2A1A" stroke-width="3" transform="rotate({i * 45} {x:.1f} {y:.1f})"/>')
    return ("".join(teeth) + '<circle cx="48" cy="48" r="27" fill="#CFD8DC" stroke="#3B2A1A" stroke-width="3"/>'
            '<circle cx="48" cy="48" r="10" fill="#78909C" stroke="#3B2A1A" stroke-width="3"/>')


def g_bag():
    return ('<path d="M36 22 L60 22 L54 34 L42 34 Z" fill="#C8A165" stroke="#3B2A1A" stroke-width="3" stroke-linejoin="round"/>'
            '<path d="M42 34 C16 44 14 82 48 82 C82 82 80 44 54 34 Z" fill="#D9B77A" stroke="#3B2A1A" stroke-width="3"/>'
            '<circle cx="48" cy="60" r="13" fill="#F5B921" stroke="#B8740F" stroke-width="3"/>'
            '<rect x="45" y="52" width="6" height="16" rx="3" fill="#B8740F"/>')


def g_goldbar():
    return ('<path d="M18 66 L30 46 L66 46 L78 66 Z" fill="#F5B921" stroke="#3B2A1A" stroke-width="3" stroke-linejoin="round"/>'
            '<path d="M30 46 L38 32 L58 32 L66 46 Z" fill="#FFE07A" stroke="#3B2A1A" stroke-width="3" stroke-linejoin="round"/>'
            '<path d="M26 60 L70 60" stroke="#FFE07A" stroke-width="4"/>' + star(70, 26, 9, "#FFFFFF"))


def g_cash():
    return ('<rect x="12" y="30" width="66" height="40" rx="6" fill="#81C784" stroke="#3B2A1A" stroke-width="3" transform="rotate(-8 45 50)"/>'
            '<rect x="20" y="38" width="66" height="40" rx="6" fill="#A5D6A7" stroke="#3B2A1A" stroke-width="3"/>'
            '<circle cx="53" cy="58" r="11" fill="#66BB6A" stroke="#2E7D32" stroke-width="3"/>')


def g_clock(accent):
    return ('<circle cx="48" cy="50" r="32" fill="#FFFFFF" stroke="#3B2A1A" stroke-width="4"/>'
            '<path d="M48 30 L48 50 L62 58" stroke="#3B2A1A" stroke-width="5" fill="none" stroke-linecap="round"/>'
            + accent)


def g_bolt(scale=1.0, dx=0, dy=0):
    return (f'<g transform="translate({dx} {dy}) scale({scale})">'
            '<path d="M56 8 L22 54 L44 54 L36 88 L74 38 L52 38 Z" fill="#FFD12E" stroke="#3B2A1A" stroke-width="4" stroke-linejoin="round"/></g>')


def g_magnet(scale=1.0, dx=0, dy=0):
    return (f'<g transform="translate({dx} {dy}) scale({scale})">'
            '<path d="M20 16 L40 16 L40 50 A8 8 0 0 0 56 50 L56 16 L76 16 L76 50 A28 28 0 0 1 20 50 Z" '
            'fill="#E5533D" stroke="#3B2A1A" stroke-width="4" stroke-linejoin="round"/>'
            '<rect x="20" y="16" width="20" height="14" fill="#ECEFF1" stroke="#3B2A1A" stroke-width="4"/>'
            '<rect x="56" y="16" width="20" height="14" fill="#ECEFF1" stroke="#3B2A1A" stroke-width="4"/></g>')


def g_flask():
    return ('<path d="M38 14 L58 14 L58 40 L78 76 A6 6 0 0 1 72 84 L24 84 A6 6 0 0 1 18 76 L38 40 Z" fill="#E3F2FD" stroke="#3B2A1A" stroke-width="4" stroke-linejoin="round"/>'
            '<path d="M28 62 L68 62 L76 78 L20 78 Z" fill="#4DD0E1"/>'
            '<circle cx="42" cy="70" r="4" fill="#FFFFFF"/><circle cx="54" cy="66" r="3" fill="#FFFFFF"/>'
            '<rect x="34" y="10" width="28" height="8" rx="3" fill="#B0BEC5" stroke="#3B2A1A" stroke-width="3"/>')


GLYPHS = {
    "ConveyorSpeed": g_conveyor,
    "ProductPrice": g_tag,
    "Efficiency": g_gear,
    "Revenue": g_bag,
    "GoldProduct": g_goldbar,
    "FreeCash": g_cash,
    "AutoCollectTime": lambda: g_clock(g_magnet(0.45, 50, 48)),
    "BoostTime": lambda: g_clock(g_bolt(0.45, 52, 46)),
    "ResearchCost": g_flask,
}


def research_icon(glyph, ring, fill):
    return svg(96, f'<circle cx="48" cy="50" r="46" fill="{ring}"/><circle cx="48" cy="47" r="44" fill="{fill}"/>'
                   f'<g transform="translate(9 8) scale(0.81)">{glyph()}</g>')


def coin_stack():
    body = ""
    for i, (cx, cy) in enumerate([(30, 70), (62, 70), (46, 52), (46, 30)]):
        body += (f'<ellipse cx="{cx}" cy="{cy + 5}" rx="22" ry="11" fill="#B8740F" stroke="#3B2A1A" stroke-width="3"/>'
                 f'<ellipse cx="{cx}" cy="{cy}" rx="22" ry="11" fill="#F5B921" stroke="#3B2A1A" stroke-width="3"/>'
                 f'<ellipse cx="{cx}" cy="{cy}" rx="12" ry="5" fill="none" stroke="#FFE07A" stroke-width="3"/>')
    return svg(96, body)


def tick():
    return svg(96, '<circle cx="48" cy="48" r="42" fill="#58B947" stroke="#2E7D32" stroke-width="5"/>'
                   '<path d="M27 50 L42 64 L70 34" fill="none" stroke="#FFFFFF" stroke-width="11" stroke-linecap="round" stroke-linejoin="round"/>')


def lock():
    return svg(96, '<path d="M30 44 L30 32 A18 18 0 0 1 66 32 L66 44" fill="none" stroke="#5B4636" stroke-width="9"/>'
                   '<rect x="18" y="42" width="60" height="46" rx="9" fill="#F5B921" stroke="#3B2A1A" stroke-width="4"/>'
                   '<circle cx="48" cy="60" r="7" fill="#3B2A1A"/><rect x="45" y="62" width="6" height="14" rx="3" fill="#3B2A1A"/>')


def portal_point():
    return svg(96, '<circle cx="48" cy="48" r="42" fill="#FFFFFF" stroke="#B89C74" stroke-width="6"/>'
                   '<path d="M26 70 L26 42 L48 26 L70 42 L70 70 Z" fill="#C9B79C" stroke="#7A5C3E" stroke-width="4" stroke-linejoin="round"/>'
                   '<rect x="40" y="50" width="16" height="20" fill="#7A5C3E"/>')


# ---- the floor animals and the toilets ----------------------------------------------------------

# The floor's animal as the new-floor window shows it, in the colours of its 3D worker
# (Prefab/Monster/<Animal>): legs, body and head, belly, fists.
ANIMALS = {"Chicken": ("#F2B33D", "#B5651D", "#E8A25A", "#F2B33D"),
           "Cow": ("#2B2B2B", "#FAFAFA", "#F8BBD0", "#2B2B2B"),
           "Sheep": ("#3E3A39", "#3E3A39", "#FFF8E1", "#3E3A39")}
WOOL = "#FFF8E1"


def animal(kind):
    legs, body, belly, fist = ANIMALS[kind]
    o = f'stroke="{OUTLINE}"'
    s = '<ellipse cx="96" cy="180" rx="60" ry="9" fill="#000000" fill-opacity="0.18"/>'
    if kind == "Chicken":
        # Tail feathers behind the body.
        s += (f'<path d="M138 120 Q176 92 168 64 Q156 92 136 104 Z" fill="#7A3E12" {o} stroke-width="5" stroke-linejoin="round"/>'
              f'<path d="M140 132 Q184 124 182 94 Q164 116 138 118 Z" fill="#7A3E12" {o} stroke-width="5" stroke-linejoin="round"/>')
    s += (f'<rect x="62" y="146" width="24" height="32" rx="10" fill="{legs}" {o} stroke-width="5"/>'
          f'<rect x="106" y="146" width="24" height="32" rx="10" fill="{legs}" {o} stroke-width="5"/>')
    if kind == "Sheep":
        # A fleece of puffs around the body.
        for cx, cy, r in [(58, 112, 24), (80, 98, 24), (112, 98, 24), (134, 112, 24), (60, 138, 22), (96, 146, 24),
                          (132, 138, 22)]:
            s += f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{WOOL}" {o} stroke-width="5"/>'
        s += f'<ellipse cx="96" cy="122" rx="42" ry="30" fill="{WOOL}"/>'
    else:
        s += (f'<rect x="48" y="92" width="96" height="66" rx="30" fill="{body}" {o} stroke-width="6"/>'
              f'<ellipse cx="96" cy="130" rx="30" ry="20" fill="{belly}"/>')
        if kind == "Cow":
            s += (f'<ellipse cx="66" cy="112" rx="12" ry="9" fill="#2B2B2B"/>'
                  f'<ellipse cx="128" cy="140" rx="10" ry="8" fill="#2B2B2B"/>')
    # Fists raised at the sides, ready to strike.
    s += (f'<circle cx="34" cy="118" r="19" fill="{fist}" {o} stroke-width="5"/>'
          f'<circle cx="158" cy="118" r="19" fill="{fist}" {o} stroke-width="5"/>')
    if kind == "Cow":
        s += (f'<path d="M62 40 Q48 22 56 8 Q66 26 76 32 Z" fill="#FFF3D6" {o} stroke-width="4" stroke-linejoin="round"/>'
              f'<path d="M130 40 Q144 22 136 8 Q126 26 116 32 Z" fill="#FFF3D6" {o} stroke-width="4" stroke-linejoin="round"/>'
              f'<ellipse cx="46" cy="54" rx="16" ry="9" fill="#2B2B2B" {o} stroke-width="4" transform="rotate(-20 46 54)"/>'
              f'<ellipse cx="146" cy="54" rx="16" ry="9" fill="#2B2B2B" {o} stroke-width="4" transform="rotate(20 146 54)"/>')
    if kind == "Sheep":
        s += (f'<ellipse cx="50" cy="58" rx="17" ry="9" fill="#3E3A39" {o} stroke-width="4" transform="rotate(-25 50 58)"/>'
              f'<ellipse cx="142" cy="58" rx="17" ry="9" fill="#3E3A39" {o} stroke-width="4" transform="rotate(25 142 58)"/>')
    if kind == "Chicken":
        s += (f'<circle cx="82" cy="24" r="11" fill="#E53935" {o} stroke-width="4"/>'
              f'<circle cx="98" cy="18" r="12" fill="#E53935" {o} stroke-width="4"/>'
              f'<circle cx="113" cy="26" r="10" fill="#E53935" {o} stroke-width="4"/>')
    s += f'<ellipse cx="96" cy="62" rx="40" ry="36" fill="{body}" {o} stroke-width="6"/>'
    if kind == "Sheep":
        for cx, cy in [(76, 30), (96, 24), (116, 30)]:
            s += f'<circle cx="{cx}" cy="{cy}" r="13" fill="{WOOL}" {o} stroke-width="4"/>'
    if kind == "Cow":
        s += f'<ellipse cx="76" cy="44" rx="12" ry="9" fill="#2B2B2B"/>'
    for x in (80, 112):
        s += (f'<circle cx="{x}" cy="56" r="11" fill="#FFFFFF" {o} stroke-width="4"/>'
              f'<circle cx="{x + 2}" cy="58" r="5" fill="{OUTLINE}"/>')
    if kind == "Chicken":
        s += (f'<path d="M84 72 L108 72 L96 88 Z" fill="#FFC107" {o} stroke-width="4" stroke-linejoin="round"/>'
              f'<ellipse cx="96" cy="96" rx="7" ry="10" fill="#E53935" {o} stroke-width="3"/>')
    elif kind == "Cow":
        s += (f'<ellipse cx="96" cy="82" rx="26" ry="15" fill="#F48FB1" {o} stroke-width="4"/>'
              f'<circle cx="87" cy="82" r="4" fill="{OUTLINE}"/><circle cx="105" cy="82" r="4" fill="{OUTLINE}"/>')
    else:
        s += f'<path d="M86 80 Q96 88 106 80" fill="none" stroke="#FFF8E1" stroke-width="4" stroke-linecap="round"/>'
    return svg(192, s)


TOILETS = [("#FFFFFF", "#3A8EE6"), ("#FFFFFF", "#58B947"), ("#FFE9C7", "#E5873A"), ("#E8EAF6", "#8E5BD8"),
           ("#FFF3C4", "#D49A12")]


def toilet(n):
    bowl, seat = TOILETS[min(n, len(TOILETS)) - 1]
    s = ('<ellipse cx="96" cy="178" rx="62" ry="10" fill="#000000" fill-opacity="0.18"/>'
         f'<rect x="104" y="20" width="58" height="92" rx="12" fill="{bowl}" stroke="{OUTLINE}" stroke-width="6"/>'
         f'<rect x="116" y="34" width="22" height="10" rx="5" fill="{seat}"/>'
         f'<path d="M70 118 L122 118 L116 172 L76 172 Z" fill="{bowl}" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>'
         f'<path d="M24 96 L140 96 C140 136 112 146 82 146 C44 146 24 130 24 96 Z" fill="{bowl}" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>'
         f'<rect x="16" y="82" width="132" height="20" rx="10" fill="{seat}" stroke="{OUTLINE}" stroke-width="6"/>')
    # Stars for the better toilets.
    for i in range(n - 1):
        s += star(36 + i * 28, 34 + (i % 2) * 14, 12, "#FFD45C")
    return svg(192, s)


def main():
    for kind, glyph in GLYPHS.items():
        write("research_" + kind, research_icon(glyph, "#C9833A", "#FFE2B0"))
        write("epic_" + kind, research_icon(glyph, "#5E3A9E", "#D9C4F5"))
    for kind in ANIMALS:
        write("animal_" + kind, animal(kind))
    for n in range(1, 6):
        write(f"toilet_{n}", toilet(n))
    write("energy", svg(96, g_bolt()))
    write("Bonus_5B", svg(96, g_magnet(1.0, 0, 6)))
    write("coin_34", coin_stack())
    write("icon_tick", tick())
    write("icon_lock", lock())
    write("world_point", portal_point())
    # A plain pill for small labels such as a row's level (tinted by the image colour).
    write("pill", '<svg xmlns="http://www.w3.org/2000/svg" width="132" height="46" viewBox="0 0 132 46">'
                  '<rect x="1" y="1" width="130" height="44" rx="22" fill="#FFFFFF"/></svg>\n')


if __name__ == "__main__":
    main()
