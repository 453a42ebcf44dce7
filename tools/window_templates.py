#!/usr/bin/env python3
"""The progression, shop and wheel window templates (assets/ui/Win_*.json and their card
templates), built on the UI kit through nested templates with overrides. Run from the
repository root after changing a layout here; the JSON is what the game reads."""
import json, os
import assets_out
A = assets_out.folder("ui") + "/"
KIT = "ui/Prefab/Kit/"

def rt(**k):
    d = {"type": "RectTransform"}
    d.update(k)
    return d
def img(sprite=None, **k):
    d = {"type": "Image"}
    if sprite: d["sprite"] = "UI/" + sprite
    d.update(k)
    return d
def txt(text="", size=40, **k):
    d = {"type": "Text", "text": text, "fontSize": size}
    d.update(k)
    return d
def node(name, comps, children=None, **k):
    n = {"name": name, "components": comps}
    if children: n["children"] = children
    n.update(k)
    return n
def use(kit, name, overrides=None, children=None, **k):
    n = {"template": kit if "/" in kit else KIT + kit, "name": name}
    n.update(k)
    if overrides: n["overrides"] = overrides
    if children: n["children"] = children
    return n
def tx(t): return {"Text": {"text": t}}

def window(name, root_children, wtype="Modal", mask=True, anim="ScaleAndAlpha"):
    return {"name": name, "components": [
        rt(stretch=True),
        {"type": "WindowInfo", "windowType": wtype, "openAnimType": anim, "closeAnimType": "None", "animTime": 0.2, "mask": mask},
        {"type": "CanvasGroup"}, {"type": name}],
        "children": [node("Root", [rt(stretch=True)], root_children)]}

def frame(title, size, children, extra=None, pos=(0, 0)):
    o = {"": {"RectTransform": {"anchor": [0.5, 0.5], "pos": list(pos), "size": list(size)}}, "title/Text": tx(title)}
    if extra: o.update(extra)
    return use("WindowFrame", "BG", o, children)

GREY = {"type": "Image", "sprite": "UI/kit_btn_pill", "imageType": "Sliced", "border": [52, 50, 52, 56], "color": "#8A8178", "alpha": 0.62}
def cover(name):
    # The greyed look over a button that cannot be used yet.
    return node(name, [rt(stretch=True), GREY])

def save(name, tree):
    path = A + name + ".json"
    os.makedirs(os.path.dirname(path), exist_ok=True)
    open(path, "w").write(json.dumps(tree, indent=1, ensure_ascii=False) + "\n")

# ---------------------------------------------------------------- missions
mission_card = node("mission", [rt(size=[880, 250])], [
    use("ListRow", "BG", {
        "": {"RectTransform": {"stretch": True, "size": [0, 0]}},
        "iconBg": {"RectTransform": {"size": [150, 150]}},
        "iconBg/icon": {"Image": {"sprite": "UI/card_mission"}},
        "txtTitle": {"name": "Text", "RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 0.55], "size": [-520, -10], "pos": [-70, 14]},
                     "Text": {"fontSize": 40, "wrap": True}},
        "txtDesc": {"active": False},
        # Keys apply in name order: the renamed button is reached by its new name below.
        "btn": {"name": "btnCollect", "RectTransform": {"size": [250, 120]}, "children": [cover("btnCollectUnactive")]},
        "btnCollect/icon": {"Image": {"sprite": "UI/diamond"}},
    }, [use("ProgressBar", "fillBg", {"": {"RectTransform": {"anchor": [0, 1], "pivot": [0, 1], "pos": [190, -40], "size": [430, 50]}},
                                        "fill": {"Image": {"fillAmount": 0}}})]),
])
save("Win_MissionWindow", window("MissionWindow", [
    frame("MISSIONS", (960, 1080), [
        node("missions", [rt(stretch=True, size=[-80, -230], pos=[0, 70]),
                          {"type": "GridLayoutGroup", "cellSize": [880, 250], "spacing": [0, 36], "columns": 1, "padding": [0, 30, 0, 0]}],
             [mission_card]),
    ]),
]))

# ---------------------------------------------------------------- achievements
save("Prefab/Progression/AchievementCell", node("achievement", [rt(size=[880, 230])], [
    use("ListRow", "BG", {
        "": {"RectTransform": {"stretch": True, "size": [0, -16]}},
        "iconBg/icon": {"Image": {"sprite": "UI/card_trophy"}},
        "txtTitle": {"active": False},
        "txtDesc": {"RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "size": [-490, 80], "pos": [-65, 56]},
                    "Text": {"fontSize": 36, "bold": True, "color": "#3B2A1A"}},
        "btn": {"name": "btnGet", "RectTransform": {"size": [230, 110]}, "children": [cover("unActive")]},
        "btnGet/icon": {"active": False},
        "btnGet/txtCount": {"RectTransform": {"size": [-30, -24], "pos": [0, -5]}, "Text": {"text": "Claim", "fontSize": 44}},
    }, [
        node("Top", [rt(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], size=[-450, 44], pos=[-45, 14])], [
            node("txtReward", [rt(stretch=True), txt("", 30, bold=True, wrap=False, alignment="MiddleLeft", color="#C9730F")])]),
        use("ProgressBar", "fillBg", {"": {"RectTransform": {"anchor": [0, 1], "pivot": [0, 1], "pos": [176, -22], "size": [420, 46]}},
                                      "fill": {"Image": {"fillAmount": 0}}}),
        node("imgComplete", [rt(anchor=[1, 0.5], pivot=[1, 0.5], pos=[-90, -4], size=[110, 110]), img("card_check", raycastTarget=False)], active=False),
    ]),
]))
save("Win_AchievementWindow", window("AchievementWindow", [
    frame("ACHIEVEMENTS", (960, 1500), [
        node("txtTotal", [rt(anchor=[0.5, 0], pos=[0, 190], size=[860, 70]), txt("World profit X1", 46, bold=True, wrap=False, color="#B5532A")]),
        node("achievementBg", [rt(stretch=True, size=[-80, -330], pos=[0, 125])], [
            node("Scroll", [rt(stretch=True), {"type": "ScrollRect", "content": "achievements"}, {"type": "RectMask"},
                            {"type": "RecycleList", "cell": "ui/Prefab/Progression/AchievementCell", "cellHeight": 230, "spacing": 10},
                            img(color="#000000", alpha=0.0)], [
                node("achievements", [rt(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], size=[0, 0])], [
                    use("ui/Prefab/Progression/AchievementCell", "achievement", active=False)]),
            ]),
        ]),
    ]),
    node("Complete", [rt(stretch=True)], [
        node("dim", [rt(stretch=True), img(color="#1A120B", alpha=0.55)]),
        use("Panel", "panel", {"": {"RectTransform": {"anchor": [0.5, 0.5], "size": [820, 560]}}}, [
            node("icon", [rt(anchor=[0.5, 0], pos=[0, 120], size=[170, 170]), img("card_trophy", preserveAspect=True, raycastTarget=False)]),
            node("txtHead", [rt(anchor=[0.5, 0], pos=[0, 250], size=[740, 70]), txt("Achievement claimed!", 50, bold=True, wrap=False, color="#3B2A1A")]),
        ]),
        node("txtTip", [rt(anchor=[0.5, 0.5], pos=[0, 80], size=[740, 80]), txt("", 40, bold=True, color="#C9730F")]),
        use("PriceButton", "btnOK", {"": {"RectTransform": {"anchor": [0.5, 0.5], "pos": [0, 190], "size": [320, 120]}},
                                     "icon": {"active": False}, "txtCount": {"name": "Text", "RectTransform": {"size": [-40, -24], "pos": [0, -5]}, "Text": {"text": "OK"}}}),
    ], active=False),
]))

# ---------------------------------------------------------------- managers
ceo_card = node("CEO", [rt(size=[430, 320])], [
    use("Panel", "BG", {"": {"RectTransform": {"stretch": True, "size": [0, 0]}, "Image": {"color": "#FFFFFF"}}}, [
        node("icon", [rt(anchor=[0, 0], pivot=[0, 0], pos=[20, 20], size=[112, 112]), img("ceo_1", preserveAspect=True, raycastTarget=False)]),
        node("Text (1)", [rt(anchor=[0, 0], pivot=[0, 0], pos=[144, 22], size=[270, 56]), txt("", 38, bold=True, wrap=False, alignment="MiddleLeft", color="#3B2A1A")]),
        node("Text", [rt(anchor=[0, 0], pivot=[0, 0], pos=[144, 80], size=[130, 50]), img("kit_badge", imageType="Sliced", border=[25, 25, 25, 25], color="#8E5BD8"),
                      txt("Lv 1", 32, bold=True, wrap=False, color="#FFFFFF")]),
        node("Text (2)", [rt(anchor=[0, 0], pivot=[0, 0], pos=[22, 138], size=[390, 64]), txt("", 26, alignment="UpperLeft", color="#7A5C3E")]),
        use("PriceButton", "btnCollect", {"": {"RectTransform": {"anchor": [0.5, 1], "pivot": [0.5, 1], "pos": [0, -14], "size": [260, 108]}, "Image": {"color": "#8E5BD8"}},
                                          "icon": {"RectTransform": {"size": [60, 60], "pos": [50, -5]}, "Image": {"sprite": "UI/diamond"}},
                                          "txtCount": {"Text": {"fontSize": 42}}}),
    ]),
    node("unactive", [rt(stretch=True), img("kit_panel", imageType="Sliced", border=[44, 44, 44, 48], color="#4A3B2E", alpha=0.55)], [
        node("lock", [rt(anchor=[0, 0], pos=[76, 76], size=[76, 76]), img("card_lock", preserveAspect=True, raycastTarget=False)]),
        node("Text", [rt(anchor=[0.5, 1], pos=[0, -66], size=[400, 60]), img("kit_badge", imageType="Sliced", border=[26, 26, 26, 26], color="#3B2A1A", raycastTarget=False),
                      txt("Not hired yet", 34, bold=True, wrap=False, color="#FFF6E0")]),
    ]),
])
save("Win_CEOWindow", window("CEOWindow", [
    frame("MANAGERS", (960, 1720), [
        node("hire", [rt(anchor=[0.5, 0], pos=[0, 225], size=[880, 190])], [
            use("ListRow", "row", {"": {"RectTransform": {"stretch": True, "size": [0, 0]}},
                                   "iconBg/icon": {"Image": {"sprite": "UI/icon_hire", "color": "#8E5BD8"}},
                                   "txtTitle": tx("Hire a manager"), "txtDesc": tx("A random manager joins the farm"),
                                   "btn": {"active": False}}),
            use("PriceButton", "btnHire", {"": {"RectTransform": {"anchor": [1, 0.5], "pivot": [1, 0.5], "pos": [-22, -2], "size": [270, 116]}, "Image": {"color": "#8E5BD8"}},
                                           "icon": {"Image": {"sprite": "UI/diamond"}}}),
        ]),
        node("CEOBG", [rt(stretch=True, size=[-80, -380], pos=[0, 150])], [
            node("CEOS", [rt(stretch=True), {"type": "GridLayoutGroup", "cellSize": [430, 320], "spacing": [20, 12], "columns": 2}], [ceo_card]),
        ]),
    ]),
]))
save("Win_CEOUpgradeWindow", window("CEOUpgradeWindow", [
    frame("MANAGER", (900, 1160), [
        node("icon", [rt(anchor=[0.5, 0], pos=[0, 300], size=[260, 260]), img("ceo_1", preserveAspect=True, raycastTarget=False)]),
        node("txtLv", [rt(anchor=[0.5, 0], pos=[130, 410], size=[150, 56]), img("kit_badge", imageType="Sliced", border=[26, 26, 26, 26], color="#8E5BD8", raycastTarget=False),
                       txt("Lv 1", 34, bold=True, wrap=False, color="#FFFFFF")]),
        node("Text (1)", [rt(anchor=[0.5, 0], pos=[0, 500], size=[780, 80]), txt("", 38, color="#7A5C3E")]),
        node("skills", [rt(anchor=[0.5, 0], pos=[0, 640], size=[780, 200]), img("kit_row", imageType="Sliced", border=[30, 30, 30, 34], color="#FFFFFF", raycastTarget=False)], [
            node("Text (2)", [rt(stretch=True, size=[-50, -30]), txt("", 38, bold=True, alignment="MiddleLeft", color="#3B2A1A")])]),
        use("PriceButton", "btnHire", {"": {"RectTransform": {"anchor": [0.5, 1], "pivot": [0.5, 1], "pos": [0, -60], "size": [380, 130]}, "Image": {"color": "#8E5BD8"}},
                                       "icon": {"Image": {"sprite": "UI/diamond"}}}, [
            node("label", [rt(anchor=[0.5, 0], pivot=[0.5, 1], pos=[0, -6], size=[380, 50]), txt("Level up", 34, bold=True, wrap=False, color="#7A5C3E")])]),
    ], extra={"title/Text": tx("")}),
]))
# The detail window's skills move under a plain box; the window reads them at "Root/BG/Text (2)".
t = json.load(open(A + "Win_CEOUpgradeWindow.json"))
bg = t["children"][0]["children"][0]
kids = bg["children"]
skills = [k for k in kids if k.get("name") == "skills"][0]
inner = skills.pop("children")[0]
inner["components"][0] = rt(anchor=[0.5, 0], pos=[0, 640], size=[730, 170])
kids.insert(kids.index(skills) + 1, inner)
save("Win_CEOUpgradeWindow", t)

# ---------------------------------------------------------------- tips
save("Win_TipGiftWindow", window("TipGiftWindow", [
    frame("RANDOM GIFT", (900, 1180), [
        node("imgRewardIcon", [rt(anchor=[0.5, 0], pos=[0, 330], size=[360, 360]), img("circle", color="#FFE9A8", raycastTarget=False)]),
        node("icon", [rt(anchor=[0.5, 0], pos=[0, 330], size=[250, 250]), img("chest_16", preserveAspect=True, raycastTarget=False)]),
        node("txtDesc", [rt(anchor=[0.5, 0], pos=[0, 555], size=[780, 80]), txt("", 38, color="#7A5C3E")]),
        node("txtCount", [rt(anchor=[0.5, 0], pos=[50, 650], size=[300, 90]), txt("0", 64, bold=True, wrap=False, color="#3B2A1A")], [
            node("Iamge", [rt(anchor=[0, 0.5], pos=[-30, 0], size=[80, 80]), img("coin", preserveAspect=True, raycastTarget=False)])]),
        use("PriceButton", "btnAD", {"": {"RectTransform": {"anchor": [0.5, 1], "pivot": [0.5, 1], "pos": [0, -220], "size": [560, 140]}, "Image": {"color": "#8E5BD8"}},
                                     "icon": {"RectTransform": {"pos": [275, -5], "size": [66, 66]}},
                                     "txtCount": {"RectTransform": {"size": [-330, -24], "pos": [150, -5]}}}, [
            node("layout", [rt(anchor=[0, 0.5], pivot=[0, 0.5], pos=[36, -5], size=[190, 90])], [
                node("icon", [rt(anchor=[0, 0.5], pivot=[0, 0.5], pos=[0, 0], size=[84, 70]), img("icon_ad", preserveAspect=True, raycastTarget=False)]),
                node("txtMul", [rt(anchor=[1, 0.5], pivot=[1, 0.5], pos=[0, 0], size=[100, 80]), txt("x10", 44, bold=True, wrap=False, color="#FFE07A")]),
            ])]),
        use("PriceButton", "btnOK", {"": {"RectTransform": {"anchor": [0.5, 1], "pivot": [0.5, 1], "pos": [0, -60], "size": [320, 120]}},
                                     "icon": {"active": False}, "txtCount": {"name": "Text", "RectTransform": {"size": [-40, -24], "pos": [0, -5]}, "Text": {"text": "OK"}}}),
    ]),
]))
save("Win_TipGuideWindow", window("TipGuideWindow", [
    frame("TIP", (900, 900), [
        node("icon", [rt(anchor=[0.5, 0], pos=[0, 290], size=[220, 220]), img("tip!03", preserveAspect=True, raycastTarget=False)]),
        node("txtDesc", [rt(anchor=[0.5, 0], pos=[0, 500], size=[780, 150]), txt("", 44, bold=True, color="#3B2A1A")]),
        use("PriceButton", "btnOK", {"": {"RectTransform": {"anchor": [0.5, 1], "pivot": [0.5, 1], "pos": [0, -60], "size": [340, 124]}},
                                     "icon": {"active": False}, "txtCount": {"name": "Text", "RectTransform": {"size": [-40, -24], "pos": [0, -5]}, "Text": {"text": "GO"}}}),
    ]),
]))
stars = [node(f"star{i}", [rt(anchor=[0.5, 0], pos=[-260 + 130 * i, 300], size=[116, 116]), img("card_star", preserveAspect=True, raycastTarget=False)]) for i in range(5)]
save("Win_RateWindow", window("RateWindow", [
    frame("RATE US", (900, 860), stars + [
        node("txtDesc", [rt(anchor=[0.5, 0], pos=[0, 470], size=[780, 140]), txt("Enjoying Farm Tower? A rating helps the farm grow!", 42, bold=True, color="#3B2A1A")]),
        use("PriceButton", "btnNo", {"": {"RectTransform": {"anchor": [0.5, 1], "pivot": [0.5, 1], "pos": [-200, -60], "size": [330, 124]}, "Image": {"color": "#F29A2E"}},
                                     "icon": {"active": False}, "txtCount": {"name": "Text", "RectTransform": {"size": [-40, -24], "pos": [0, -5]}, "Text": {"text": "Later"}}}),
        use("PriceButton", "btnYes", {"": {"RectTransform": {"anchor": [0.5, 1], "pivot": [0.5, 1], "pos": [200, -60], "size": [330, 124]}},
                                      "icon": {"active": False}, "txtCount": {"name": "Text", "RectTransform": {"size": [-40, -24], "pos": [0, -5]}, "Text": {"text": "Rate"}}}),
    ], extra={"btnClose": {"active": False}}),
]))

# ---------------------------------------------------------------- shop
save("Prefab/Shop/ShopItem", node("item", [rt(size=[300, 420])], [
    use("Panel", "BG", {"": {"RectTransform": {"stretch": True, "size": [0, 0]}, "Image": {"color": "#FFFFFF"}}}, [
        node("bg", [rt(anchor=[0.5, 0], pivot=[0.5, 0], pos=[0, 18], size=[262, 200]), img("kit_row", imageType="Sliced", border=[30, 30, 30, 34], color="#F1DFBC", raycastTarget=False)], [
            node("icon (1)", [rt(anchor=[0.5, 0.5], pos=[0, -18], size=[130, 130]), img("card_boost", preserveAspect=True, raycastTarget=False)]),
            node("txtMul", [rt(anchor=[0.5, 1], pivot=[0.5, 1], pos=[0, -6], size=[250, 56]), txt("", 44, bold=True, wrap=False, color="#B5532A")]),
        ]),
        node("txtCount", [rt(anchor=[0.5, 0], pivot=[0.5, 0], pos=[0, 226], size=[280, 64]), txt("", 32, bold=True, color="#3B2A1A")]),
        use("PriceButton", "btnBuy", {"": {"RectTransform": {"anchor": [0.5, 1], "pivot": [0.5, 1], "pos": [0, -16], "size": [250, 108]}},
                                      "icon": {"RectTransform": {"size": [60, 60], "pos": [48, -5]}, "Image": {"sprite": "UI/diamond"}},
                                      "txtCount": {"Text": {"fontSize": 42}}},
            # Greys the price the diamonds cannot pay; a tap still reaches the button for its notice.
            [node("unActive", [rt(stretch=True), dict(GREY, raycastTarget=False)], active=False)]),
    ]),
]))
def group(name, title, icon, colour):
    return node(name, [rt(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], size=[0, 600])], [
        node("title", [rt(anchor=[0.5, 0], pivot=[0.5, 0], pos=[0, 10], size=[600, 110]), img("kit_title", imageType="Sliced", border=[40, 36, 40, 44], color=colour, raycastTarget=False)], [
            node("Text", [rt(stretch=True, size=[-60, -24], pos=[0, -4]), txt(title, 52, bold=True, wrap=False, color="#FFFFFF")])]),
        node("plane", [rt(stretch=True, size=[0, -130], pos=[0, 65]),
                       {"type": "GridLayoutGroup", "cellSize": [300, 420], "spacing": [24, 24], "columns": 3, "center": True}], [
            use("ui/Prefab/Shop/ShopItem", "item", {"BG/bg/icon (1)": {"Image": {"sprite": "UI/" + icon}}})]),
    ])
save("Win_ShopWindow", window("ShopWindow", [
    # Holds taps off the HUD below the shop; the top bar (with the shop's close) stays free.
    node("blocker", [rt(stretch=True, size=[0, -250], pos=[0, 125]), img(color="#1A120B", alpha=0.45)]),
    use("Panel", "BG", {"": {"RectTransform": {"stretch": True, "size": [-60, -330], "pos": [0, 110]}}}, [
        node("head", [rt(anchor=[0.5, 0], pos=[0, 14], size=[620, 124]), img("kit_title", imageType="Sliced", border=[40, 36, 40, 44], color="#E5873A", raycastTarget=False)], [
            node("Text", [rt(stretch=True, size=[-60, -24], pos=[0, -4]), txt("SHOP", 58, bold=True, wrap=False, color="#FFFFFF")])]),
    ]),
    node("Scroll", [rt(stretch=True, size=[-100, -480], pos=[0, 170]), {"type": "ScrollRect", "content": "groups"}, {"type": "RectMask"}, img(color="#000000", alpha=0.0)], [
        node("groups", [rt(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], size=[0, 1400])], [
            group("TimeWarp", "TIME WARP", "card_hourglass", "#3A8EE6"),
            group("Boost", "BOOSTS", "card_boost", "#F29A2E"),
        ]),
    ]),
], wtype="Normal", mask=False, anim="Alpha"))

# ---------------------------------------------------------------- wheel
colours = ["#F29A2E", "#3A8EE6", "#58B947", "#E5533D", "#8E5BD8", "#F5C33B"]
slices = [node(f"slice{i}", [rt(stretch=True)], [
    node("bg", [rt(stretch=True), img("wheel_slice", color=c, raycastTarget=False)]),
    node("Image", [rt(anchor=[0.5, 0.5], pos=[0, -285], size=[104, 104]), img("coin_02", preserveAspect=True, raycastTarget=False)]),
    node("Text", [rt(anchor=[0.5, 0.5], pos=[0, -150], size=[220, 70]), txt("", 44, bold=True, wrap=False, color="#FFFFFF")]),
]) for i, c in enumerate(colours)]
save("Win_SpinWindow", window("SpinWindow", [
    frame("LUCKY WHEEL", (960, 1480), [
        node("spinBg", [rt(anchor=[0.5, 0], pos=[0, 620], size=[800, 800])], slices),
        node("rim", [rt(anchor=[0.5, 0], pos=[0, 620], size=[830, 830]), img("wheel_rim", raycastTarget=False)]),
        node("hub", [rt(anchor=[0.5, 0], pos=[0, 620], size=[130, 130]), img("wheel_hub", raycastTarget=False)]),
        node("pointer", [rt(anchor=[0.5, 0], pos=[0, 215], size=[110, 110]), img("wheel_pointer", preserveAspect=True, raycastTarget=False)]),
        node("txtHint", [rt(anchor=[0.5, 1], pos=[0, -250], size=[820, 70]), txt("Watch a video to spin the wheel!", 40, bold=True, wrap=False, color="#7A5C3E")]),
        use("PriceButton", "btnHire", {"": {"RectTransform": {"anchor": [0.5, 1], "pivot": [0.5, 1], "pos": [0, -50], "size": [420, 140]}, "Image": {"color": "#8E5BD8"}},
                                       "icon": {"RectTransform": {"size": [84, 70], "pos": [70, -5]}, "Image": {"sprite": "UI/icon_ad"}},
                                       "txtCount": {"Text": {"text": "SPIN", "fontSize": 56}}}),
    ]),
]))
