#!/usr/bin/env python3
"""The window pictures of the progression, shop and wheel windows (wheel parts, card pictures,
button pictograms) as SVG under assets/Atlas/UI. Run from the repository root."""
import math, os
import assets_out
D = assets_out.folder("Atlas", "UI") + "/"
def w(name, body, size=128):
    open(D + name + ".svg", "w").write(
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}">{body}</svg>\n')

ceos = [  # bg, face, ear/accent, kind
    ("#F6C85F", "#FFFFFF", "#E94B3C", "hen"),
    ("#8FC1E3", "#C98B4E", "#6B4226", "dog"),
    ("#F7A6A6", "#FFFFFF", "#E94B3C", "chick"),
    ("#B5D99C", "#FFFFFF", "#3B2A1A", "cow"),
    ("#D9C2F0", "#F4EDE0", "#5E4B3C", "sheep"),
    ("#FFD36E", "#F5B921", "#B8740F", "goldhen"),
    ("#5C6BC0", "#9E8A78", "#F5B921", "owl"),
]

# Wheel: one white wedge of 60 degrees pointing up, tinted per slice; rim, hub, pointer.
R = 250; C = 256
a0, a1 = math.radians(-90 - 30), math.radians(-90 + 30)
x0, y0 = C + R * math.cos(a0), C + R * math.sin(a0)
x1, y1 = C + R * math.cos(a1), C + R * math.sin(a1)
w("wheel_slice", f'<path d="M{C} {C} L{x0:.2f} {y0:.2f} A{R} {R} 0 0 1 {x1:.2f} {y1:.2f} Z" fill="#FFFFFF"/>'
  f'<path d="M{C} {C} L{x0:.2f} {y0:.2f}" stroke="#FFFFFF" stroke-width="6" opacity="0.9"/>', 512)
dots = "".join(f'<circle cx="{C + 240*math.cos(math.radians(a)):.1f}" cy="{C + 240*math.sin(math.radians(a)):.1f}" r="8" fill="#FFF3B0"/>' for a in range(0, 360, 30))
w("wheel_rim", f'<circle cx="{C}" cy="{C+5}" r="240" fill="none" stroke="#000000" stroke-width="28" opacity="0.2"/><circle cx="{C}" cy="{C}" r="240" fill="none" stroke="#B5532A" stroke-width="28"/>'
  f'<circle cx="{C}" cy="{C}" r="240" fill="none" stroke="#E5873A" stroke-width="16"/>{dots}', 512)
w("wheel_hub", '<circle cx="64" cy="68" r="56" fill="#000000" opacity="0.2"/><circle cx="64" cy="64" r="56" fill="#E5873A"/>'
  '<circle cx="64" cy="64" r="44" fill="#FFC83D"/><circle cx="52" cy="50" r="10" fill="#FFFFFF" opacity="0.6"/>')
w("wheel_pointer", '<path d="M20 10 L108 10 Q116 10 112 18 L70 118 Q64 128 58 118 L16 18 Q12 10 20 10 Z" fill="#B5532A"/>'
  '<path d="M26 14 L102 14 L64 108 Z" fill="#E5533D"/><circle cx="64" cy="32" r="10" fill="#FFFFFF" opacity="0.7"/>')

# Icons for buttons and cards.
w("card_check", '<circle cx="64" cy="64" r="56" fill="#58B947"/><path d="M36 66 L56 86 L94 44" stroke="#FFFFFF" stroke-width="14" fill="none" stroke-linecap="round" stroke-linejoin="round"/>')
w("card_trophy", '<path d="M34 20 L94 20 L90 60 Q84 84 64 86 Q44 84 38 60 Z" fill="#F5B921"/>'
  '<path d="M34 30 Q12 30 16 52 Q20 66 40 66" stroke="#F5B921" stroke-width="8" fill="none"/><path d="M94 30 Q116 30 112 52 Q108 66 88 66" stroke="#F5B921" stroke-width="8" fill="none"/>'
  '<rect x="56" y="84" width="16" height="18" fill="#C9830F"/><rect x="38" y="100" width="52" height="14" rx="5" fill="#B8740F"/><path d="M50 30 L52 58" stroke="#FFE07A" stroke-width="7" stroke-linecap="round"/>')
w("card_mission", '<rect x="22" y="18" width="84" height="98" rx="12" fill="#C98B4E"/><rect x="30" y="30" width="68" height="80" rx="6" fill="#FFF6E0"/>'
  '<rect x="46" y="10" width="36" height="20" rx="7" fill="#7A5C3E"/>'
  '<path d="M40 52 l6 6 l10 -12 M40 78 l6 6 l10 -12" stroke="#58B947" stroke-width="6" fill="none" stroke-linecap="round"/>'
  '<rect x="62" y="50" width="28" height="7" rx="3" fill="#7A5C3E"/><rect x="62" y="76" width="28" height="7" rx="3" fill="#7A5C3E"/>')
w("card_hourglass", '<rect x="26" y="12" width="76" height="14" rx="6" fill="#7A5C3E"/><rect x="26" y="102" width="76" height="14" rx="6" fill="#7A5C3E"/>'
  '<path d="M36 26 L92 26 Q92 52 68 64 Q92 76 92 102 L36 102 Q36 76 60 64 Q36 52 36 26 Z" fill="#BFE6FF" stroke="#3A8EE6" stroke-width="5"/>'
  '<path d="M46 38 L82 38 Q78 52 64 58 Q50 52 46 38 Z" fill="#F5B921"/><path d="M44 98 Q48 82 64 78 Q80 82 84 98 Z" fill="#F5B921"/>')
w("card_boost", '<path d="M72 8 L28 72 L58 72 L48 120 L100 48 L68 48 Z" fill="#F29A2E" stroke="#B5532A" stroke-width="5" stroke-linejoin="round"/>'
  '<path d="M66 22 L42 62 L56 62" stroke="#FFE07A" stroke-width="5" fill="none" stroke-linecap="round"/>')
w("icon_ad", '<rect x="10" y="26" width="108" height="76" rx="16" fill="#FFFFFF"/><path d="M52 44 L52 84 L86 64 Z" fill="#8E5BD8"/>')
w("card_star", '<path d="M64 10 L80 46 L118 48 L88 72 L98 110 L64 88 L30 110 L40 72 L10 48 L48 46 Z" fill="#FFC83D" stroke="#C9830F" stroke-width="5" stroke-linejoin="round"/>')
w("card_lock", '<path d="M40 58 L40 40 Q40 16 64 16 Q88 16 88 40 L88 58" stroke="#7A5C3E" stroke-width="12" fill="none"/><rect x="26" y="54" width="76" height="62" rx="12" fill="#A38465"/><circle cx="64" cy="80" r="9" fill="#3B2A1A"/><rect x="60" y="82" width="8" height="18" rx="3" fill="#3B2A1A"/>')
w("icon_hire", '<circle cx="64" cy="42" r="24" fill="#FFFFFF"/><path d="M20 112 Q22 70 64 70 Q106 70 108 112 Z" fill="#FFFFFF"/>')
# Tips: guide bulb, gift chest, treasure.
