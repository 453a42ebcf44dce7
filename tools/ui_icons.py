#!/usr/bin/env python3
"""Writes the icon sprites of assets/Atlas/UI (96 x 96 SVG, no text in them).

Pictograms ("icon_*") are white with a soft drop shadow, for the tinted round buttons of the kit.
Pictures named by the tables and windows (manager portraits "ceo_<n>", tip icons "tip_*", the
chests, "coin_02", "diamond_11") carry their own colours. Edit the shapes here and run the script.
"""
import os
import re

import assets_out

OUT = assets_out.folder("Atlas", "UI")
SVG = '<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">{}</svg>\n'


def shadowed(shape):
    """The white shape over a dark copy of itself, shifted down (the shadow reads on any tint)."""
    dark = re.sub(r'(fill|stroke)="#FFFFFF"', r'\1="#000000"', shape)
    return '<g transform="translate(0 4)" opacity="0.28">{}</g>{}'.format(dark, shape)


W = "#FFFFFF"

# White pictograms: one clear shape each.
PICTOGRAMS = {
    # the reward wheel: rim, spokes, hub and the pointer on top
    "icon_spin": f'<circle cx="48" cy="52" r="32" fill="none" stroke="{W}" stroke-width="9"/>'
    f'<path d="M48 24 V80 M20 52 H76 M28 32 L68 72 M68 32 L28 72" stroke="{W}" stroke-width="6"/>'
    f'<circle cx="48" cy="52" r="9" fill="{W}"/><path d="M38 8 H58 L48 24 Z" fill="{W}"/>',
    # a shopping bag with handle
    "icon_shop": f'<path d="M34 34 V28 A14 14 0 0 1 62 28 V34" fill="none" stroke="{W}" stroke-width="7" stroke-linecap="round"/>'
    f'<path d="M18 34 H78 L72 84 H24 Z" fill="{W}"/>',
    # a clipboard with a tick
    "icon_mission": f'<rect x="20" y="16" width="56" height="70" rx="8" fill="{W}"/>'
    f'<rect x="36" y="10" width="24" height="14" rx="5" fill="{W}"/>'
    f'<path d="M32 52 L44 64 L66 38" fill="none" stroke="#000000" stroke-opacity="0.35" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>',
    # a trophy cup
    "icon_achievement": f'<path d="M28 14 H68 V38 A20 20 0 0 1 28 38 Z" fill="{W}"/>'
    f'<path d="M28 22 H16 A12 12 0 0 0 30 44 M68 22 H80 A12 12 0 0 1 66 44" fill="none" stroke="{W}" stroke-width="6"/>'
    f'<rect x="43" y="56" width="10" height="16" fill="{W}"/><rect x="28" y="72" width="40" height="12" rx="4" fill="{W}"/>',
    # a flask with bubbles
    "icon_research": f'<path d="M38 12 H58 V36 L78 76 A8 8 0 0 1 71 86 H25 A8 8 0 0 1 18 76 L38 36 Z" fill="{W}"/>'
    f'<rect x="34" y="8" width="28" height="8" rx="4" fill="{W}"/>'
    f'<circle cx="42" cy="70" r="6" fill="#000000" fill-opacity="0.25"/><circle cx="56" cy="62" r="4" fill="#000000" fill-opacity="0.25"/>',
    # arrows (left is the same sprite mirrored by a negative scale, or icon_arrow_left)
    "icon_arrow_right": f'<path d="M30 14 L68 48 L30 82" fill="none" stroke="{W}" stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/>',
    "icon_arrow_left": f'<path d="M66 14 L28 48 L66 82" fill="none" stroke="{W}" stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/>',
    # a swirling gate: the portal to the next world
    "icon_portal": f'<ellipse cx="48" cy="50" rx="30" ry="38" fill="none" stroke="{W}" stroke-width="9"/>'
    f'<path d="M48 28 A14 14 0 1 1 36 56 A8 8 0 1 0 52 50" fill="none" stroke="{W}" stroke-width="7" stroke-linecap="round"/>',
    # a floor with an up arrow over it: build the next floor
    "icon_newfloor": f'<path d="M48 6 L74 32 H58 V50 H38 V32 H22 Z" fill="{W}"/>'
    f'<rect x="12" y="58" width="72" height="28" rx="6" fill="{W}"/>'
    f'<rect x="22" y="64" width="14" height="14" rx="3" fill="#000000" fill-opacity="0.25"/><rect x="60" y="64" width="14" height="14" rx="3" fill="#000000" fill-opacity="0.25"/>',
    # a lightning bolt: the speed boost
    "icon_boost": f'<path d="M56 6 L20 54 H44 L36 90 L76 38 H52 Z" fill="{W}"/>',
    # a magnet: auto-collect
    "icon_autocollect": f'<path d="M20 16 V48 A28 28 0 0 0 76 48 V16 H58 V48 A10 10 0 0 1 38 48 V16 Z" fill="{W}"/>'
    f'<rect x="20" y="16" width="18" height="12" fill="#000000" fill-opacity="0.28"/><rect x="58" y="16" width="18" height="12" fill="#000000" fill-opacity="0.28"/>',
    # a manager: head and suit with tie
    "icon_manager": f'<circle cx="48" cy="30" r="17" fill="{W}"/>'
    f'<path d="M14 88 C14 62 28 54 48 54 C68 54 82 62 82 88 Z" fill="{W}"/>'
    f'<path d="M44 56 H52 L55 74 L48 82 L41 74 Z" fill="#000000" fill-opacity="0.3"/>',
    # a speaker with sound waves
    "icon_sound": f'<path d="M12 36 H30 L52 16 V80 L30 60 H12 Z" fill="{W}"/>'
    f'<path d="M62 34 A18 18 0 0 1 62 62 M70 22 A32 32 0 0 1 70 74" fill="none" stroke="{W}" stroke-width="7" stroke-linecap="round"/>',
    # two beamed notes
    "icon_music": f'<path d="M34 24 L78 14 V62" fill="none" stroke="{W}" stroke-width="8" stroke-linejoin="round"/>'
    f'<path d="M34 24 V72" stroke="{W}" stroke-width="8"/>'
    f'<ellipse cx="24" cy="74" rx="13" ry="10" fill="{W}"/><ellipse cx="68" cy="64" rx="13" ry="10" fill="{W}"/>',
    # a phone shaking
    "icon_vibrate": f'<rect x="30" y="10" width="36" height="76" rx="8" fill="{W}"/>'
    f'<rect x="36" y="20" width="24" height="50" rx="3" fill="#000000" fill-opacity="0.28"/>'
    f'<path d="M18 30 L10 40 L18 50 L10 60 M78 30 L86 40 L78 50 L86 60" fill="none" stroke="{W}" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>',
    # a globe with its meridian and parallels: the language
    "icon_language": f'<circle cx="48" cy="48" r="34" fill="none" stroke="{W}" stroke-width="7"/>'
    f'<ellipse cx="48" cy="48" rx="14" ry="34" fill="none" stroke="{W}" stroke-width="6"/>'
    f'<path d="M16 36 H80 M16 60 H80" stroke="{W}" stroke-width="6"/>',
    # a gear: the settings
    "icon_settings": f'<path d="M41 6 H55 L57 18 L66 22 L76 15 L86 25 L79 35 L83 44 L94 46 V60 L83 62 L79 71 L86 81 L76 91 L66 84 L57 88 L55 96 H41 L39 88 L30 84 L20 91 L10 81 L17 71 L13 62 L2 60 V46 L13 44 L17 35 L10 25 L20 15 L30 22 L39 18 Z" transform="translate(5 -2) scale(0.9)" fill="{W}"/>'
    f'<circle cx="48" cy="47" r="14" fill="#000000" fill-opacity="0.35"/>',
    # a crate of coins: collect the store
    "icon_collect": f'<rect x="14" y="44" width="68" height="42" rx="6" fill="{W}"/>'
    f'<circle cx="36" cy="30" r="14" fill="{W}"/><circle cx="60" cy="24" r="14" fill="{W}"/>'
    f'<path d="M14 58 H82" stroke="#000000" stroke-opacity="0.25" stroke-width="5"/>',
    # a gift box: cash offers
    "icon_gift": f'<rect x="14" y="40" width="68" height="46" rx="5" fill="{W}"/><rect x="10" y="28" width="76" height="16" rx="4" fill="{W}"/>'
    f'<path d="M48 28 C36 8 20 14 30 28 M48 28 C60 8 76 14 66 28" fill="none" stroke="{W}" stroke-width="6"/>'
    f'<rect x="43" y="28" width="10" height="58" fill="#000000" fill-opacity="0.25"/>',
}

GOLD, GOLD_DARK, GOLD_LIGHT = "#F5B921", "#B8740F", "#FFE07A"
WOOD, WOOD_DARK = "#B5713A", "#6B4226"


def coin(cx, cy, r):
    return (f'<circle cx="{cx}" cy="{cy + r * 0.1:.1f}" r="{r}" fill="{GOLD_DARK}"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{GOLD}"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r * 0.74:.1f}" fill="none" stroke="{GOLD_LIGHT}" stroke-width="{max(2, r // 7)}"/>'
            f'<rect x="{cx - r * 0.18:.1f}" y="{cy - r * 0.5:.1f}" width="{r * 0.36:.1f}" height="{r:.1f}" rx="{r * 0.15:.1f}" fill="#C9830F"/>')


def chest(lid, body, band, jewel):
    return (f'<rect x="10" y="46" width="76" height="40" rx="6" fill="{body}"/>'
            f'<path d="M10 48 V38 A24 18 0 0 1 34 20 H62 A24 18 0 0 1 86 38 V48 Z" fill="{lid}"/>'
            f'<rect x="10" y="44" width="76" height="8" fill="{band}"/>'
            f'<rect x="20" y="20" width="8" height="66" fill="{band}"/><rect x="68" y="20" width="8" height="66" fill="{band}"/>'
            f'<rect x="40" y="40" width="16" height="20" rx="4" fill="{jewel}"/><circle cx="48" cy="52" r="3" fill="{WOOD_DARK}"/>'
            f'<path d="M10 38 A24 18 0 0 1 34 20 H62 A24 18 0 0 1 86 38 V86 H10 Z" fill="none" stroke="{WOOD_DARK}" stroke-width="3"/>')


DIAMOND = ('<path d="M26 18 L70 18 L90 40 L48 88 L6 40 Z" fill="#1F6FB8"/>'
           '<path d="M26 14 L70 14 L90 36 L48 84 L6 36 Z" fill="#4FC3F7"/>'
           '<path d="M6 36 L90 36 L48 84 Z" fill="#29A3E0"/>'
           '<path d="M26 14 L36 36 L48 14 Z M48 14 L60 36 L70 14 Z" fill="#B3E9FF"/>'
           '<path d="M36 36 L48 84 L60 36 Z" fill="#7FD8FF"/>'
           '<path d="M26 14 L70 14 L90 36 L48 84 L6 36 Z" fill="none" stroke="#0E4C86" stroke-width="3" stroke-linejoin="round"/>'
           '<circle cx="30" cy="26" r="4" fill="#FFFFFF"/>')


def badge(color, inner):
    """A coloured disc with a white pictogram: the tip guide icons."""
    return (f'<circle cx="48" cy="50" r="44" fill="#000000" fill-opacity="0.2"/>'
            f'<circle cx="48" cy="47" r="44" fill="{color}"/>'
            f'<circle cx="48" cy="47" r="40" fill="none" stroke="#FFFFFF" stroke-opacity="0.6" stroke-width="4"/>'
            f'<g transform="translate(14 12) scale(0.7)">{shadowed(inner)}</g>')


# Manager portraits: farm animals in office clothes (body colour, accent, what is on the head).
CEOS = [
    ("#FFFFFF", "#E23B2E", "comb"),      # a hen with a red comb
    ("#8B5A2B", "#F2C28A", "horns"),     # a bull
    ("#F7D35C", "#E77A1F", "comb"),      # a yellow chick
    ("#F2F2F2", "#3B3B3B", "spots"),     # a cow
    ("#E9E2D0", "#7A5C3E", "wool"),      # a sheep
    ("#F4A6B8", "#C8557A", "ears"),      # a pig
    ("#C89B6D", "#5A3A22", "ears"),      # a goat
]


def ceo(body, accent, top):
    head = ""
    if top == "comb":
        head = f'<path d="M36 22 C36 10 44 10 44 18 C44 8 54 8 52 18 C54 10 62 12 60 24 Z" fill="{accent}"/>'
    elif top == "horns":
        head = f'<path d="M26 30 C14 26 14 14 22 12 C22 20 28 24 34 24 Z M70 30 C82 26 82 14 74 12 C74 20 68 24 62 24 Z" fill="#F5E9C8"/>'
    elif top == "spots":
        head = f'<circle cx="36" cy="34" r="7" fill="{accent}"/><circle cx="62" cy="44" r="5" fill="{accent}"/>'
    elif top == "wool":
        head = ''.join(f'<circle cx="{x}" cy="{y}" r="9" fill="#FFFFFF"/>' for x, y in ((30, 26), (40, 20), (52, 19), (64, 24), (70, 34), (26, 36)))
    elif top == "ears":
        head = f'<path d="M26 34 L20 14 L38 24 Z M70 34 L76 14 L58 24 Z" fill="{accent}"/>'
    face = (f'<circle cx="48" cy="46" r="26" fill="{body}" stroke="{WOOD_DARK}" stroke-width="2"/>' + head +
            f'<circle cx="39" cy="42" r="4" fill="#2B1D12"/><circle cx="57" cy="42" r="4" fill="#2B1D12"/>'
            f'<circle cx="40" cy="41" r="1.5" fill="#FFFFFF"/><circle cx="58" cy="41" r="1.5" fill="#FFFFFF"/>'
            f'<ellipse cx="48" cy="55" rx="9" ry="6" fill="{accent}"/>')
    suit = (f'<path d="M16 92 C16 74 30 68 48 68 C66 68 80 74 80 92 Z" fill="#34495E"/>'
            f'<path d="M40 68 H56 L48 80 Z" fill="#FFFFFF"/><path d="M46 72 H50 L52 86 L48 90 L44 86 Z" fill="#E23B2E"/>')
    return suit + face


def shadowed_hand():
    outline = 'stroke="#3B2A1A" stroke-width="4" stroke-linejoin="round"'
    shape = (f'<rect x="39" y="40" width="18" height="52" rx="9" fill="#FFFFFF" {outline}/>'
             f'<rect x="22" y="14" width="56" height="44" rx="16" fill="#FFFFFF" {outline}/>'
             f'<ellipse cx="22" cy="40" rx="9" ry="14" fill="#FFFFFF" {outline}/>'
             '<path d="M40 30 H70 M40 42 H70" stroke="#3B2A1A" stroke-width="3" stroke-linecap="round"/>'
             f'<rect x="26" y="2" width="48" height="14" rx="4" fill="#3A8EE6" {outline}/>')
    dark = re.sub(r'fill="#[0-9A-F]{6}"', 'fill="#000000"', shape)
    return f'<g transform="translate(3 3)" opacity="0.3">{dark}</g>{shape}'


PICTURES = {
    "coin_02": coin(48, 46, 42),
    "diamond_11": DIAMOND,
    # the cash gift
    "chest_16": chest("#E23B2E", "#C9302C", GOLD, GOLD_LIGHT) + coin(30, 22, 12) + coin(62, 16, 12),
    # the treasure chest of a farm factory
    "Upgrade_Treasure": chest(WOOD, "#9A5B2C", GOLD, "#4FC3F7") + coin(48, 14, 12),
    # the generic tip
    "tip!03": badge("#F29A2E", '<rect x="40" y="12" width="16" height="48" rx="8" fill="#FFFFFF"/><circle cx="48" cy="76" r="9" fill="#FFFFFF"/>'),
    "tip_upgrade": badge("#58B947", '<path d="M48 8 L84 46 H62 V86 H34 V46 H12 Z" fill="#FFFFFF"/>'),
    "tip_research": badge("#3A8EE6", PICTOGRAMS["icon_research"]),
    "tip_achievement": badge("#E5A21C", PICTOGRAMS["icon_achievement"]),
    "tip_mission": badge("#8E5BD8", PICTOGRAMS["icon_mission"]),
    "tip_farm": badge("#C9463A", '<path d="M10 44 L48 12 L86 44 V86 H10 Z" fill="#FFFFFF"/><rect x="36" y="56" width="24" height="30" fill="#000000" fill-opacity="0.3"/>'),
    "tip_shop": badge("#E5533D", PICTOGRAMS["icon_shop"]),
    "tip_golditem": badge("#6B4226", PICTOGRAMS["icon_gift"]),
    "tip_spin": badge("#D6409F", PICTOGRAMS["icon_spin"]),
    # the settings window's switches
    "set_sound": badge("#3A8EE6", PICTOGRAMS["icon_sound"]),
    "set_music": badge("#8E5BD8", PICTOGRAMS["icon_music"]),
    "set_vibrate": badge("#F29A2E", PICTOGRAMS["icon_vibrate"]),
    "set_language": badge("#2FA39A", PICTOGRAMS["icon_language"]),
    # the number notation: a big block with a small raised one, a number and its power
    "set_notation": badge("#58B947", '<rect x="10" y="34" width="44" height="52" rx="8" fill="#FFFFFF"/>'
                                     '<rect x="62" y="10" width="26" height="30" rx="6" fill="#FFFFFF"/>'),
    # the first-minute guide: a gloved hand pointing down at what to tap (its fingertip at the bottom)
    "guide_hand": shadowed_hand(),
    # the same hand turned over, for a target near the top of the screen
    "guide_hand_up": f'<g transform="rotate(180 48 48)">{shadowed_hand()}</g>',
    # a window with a play mark: the factory runs on behind other windows
    "set_background": badge("#4E7D9E", '<rect x="12" y="18" width="72" height="58" rx="7" fill="#FFFFFF"/>'
                            '<rect x="12" y="18" width="72" height="12" rx="5" fill="#000000" fill-opacity="0.25"/>'
                            '<path d="M40 40 L62 53 L40 66 Z" fill="#000000" fill-opacity="0.35"/>'),
    # a battery half full
    "set_battery": badge("#3FA34D", '<rect x="10" y="28" width="68" height="40" rx="7" fill="none" stroke="#FFFFFF" stroke-width="7"/>'
                         '<rect x="80" y="39" width="8" height="18" rx="2" fill="#FFFFFF"/>'
                         '<rect x="20" y="38" width="26" height="20" rx="3" fill="#FFFFFF"/>'),
}
for i, (body, accent, top) in enumerate(CEOS, start=1):
    PICTURES[f"ceo_{i}"] = ceo(body, accent, top)


def main():
    for name, shape in PICTOGRAMS.items():
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(SVG.format(shadowed(shape)))
    for name, shape in PICTURES.items():
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(SVG.format(shape))
    print(f"{len(PICTOGRAMS) + len(PICTURES)} sprites written to {os.path.normpath(OUT)}")


if __name__ == "__main__":
    main()
