#!/usr/bin/env python3
"""Writes the draw screen's layouts into content/lobby/UI/. Run from the repository root:
    tools/make-draw-layouts.py

- UIL_Technology: the draw screen, its six tabs and parts, the season/pass view with its
  probability and preview panels, the exchange view with its filter, the loading spinner;
- UIL_Technology_GachaInfo_Item, UIL_Technology_Item_Group, UIL_Technology_Item: the rows and cells
  its lists are made of;
- UIL_TechnologyGacha: the reveal screen with the lock, the product panel, the result panel (one
  cell and twelve) and the skip button, and the reveal's animation table (states, triggers and the
  event calls of each state).
Every sprite is one of the Common atlas's.
"""
import json
import os
import sys

OUT = os.path.join("content", "lobby", "UI")

# Every screen keeps to the safe frame (tools/safe_frame.py): its content under the navigation
# bar's band, its edge controls anchored to their edges.
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import safe_frame  # noqa: E402
# The draw screen stands under the bar; the reveal hides it.
SCREENS = {"UIL_Technology": "lobby", "UIL_TechnologyGacha": "full"}


def sprite(name, width, height, depth, **extra):
    c = {"type": "UISprite", "atlas": "Common", "sprite": name, "width": width, "height": height, "depth": depth}
    c.update(extra)
    return c


def label(size, depth, width=200, height=30, text="", **extra):
    c = {"type": "UILabel", "text": text, "fontSize": size, "width": width, "height": height, "depth": depth,
         "overflow": "ShrinkContent"}
    c.update(extra)
    return c


def texture(width, height, depth, **extra):
    c = {"type": "UITexture", "width": width, "height": height, "depth": depth}
    c.update(extra)
    return c


def node(name, components=None, children=None, position=None, active=True):
    n = {"name": name}
    if position is not None:
        n["position"] = position
    if not active:
        n["active"] = False
    n["components"] = components or []
    if children:
        n["children"] = children
    return n


def text_node(name, size, depth, width=200, height=30, position=None, text="", active=True):
    return node(name, [label(size, depth, width, height, text)], position=position, active=active)


def button(name, position, width, height, depth, look="Common_Btn", children=None, active=True):
    return node(name, [sprite(look, width, height, depth, spriteType="Sliced"), {"type": "UIBoxCollider"},
                       {"type": "TessTweenButton"}], children, position, active)


TABS = [("UIL_Technology_Tab_ConfirmedPickUp", False), ("UIL_Technology_Tab_Season", False),
        ("UIL_Technology_Tab_Ilvenne", False), ("UIL_Technology_Tab_GRPRoulette", True),
        ("UIL_Technology_Tab_Mileage", False), ("UIL_Technology_Tab_Credit", False)]
PARTS = [("Part_ConfirmedPickUp", "QeUIL_TechnologyPart_ConfirmedPickUp"),
         ("Part_Season", "QeUIL_TechnologyPart_Season"), ("Part_Ilvenne", "QeUIL_TechnologyPart_Ilvenne"),
         ("Part_GorrinPoint", "QeUIL_TechnologyPart_GorrinPoint"), ("Part_Mileage", "QeUIL_TechnologyPart_Mileage"),
         ("Part_Credit", "QeUIL_TechnologyPart_Credit")]


# Parts whose content is a layout of its own, written by its tool (the pick-up tab:
# tools/make-pickup-layouts.py).
INCLUDED_PARTS = {"Part_ConfirmedPickUp": "UIL_Technology_ConfirmedPickUp"}


def part(name, kind):
    if name in INCLUDED_PARTS:
        return {"name": name, "include": INCLUDED_PARTS[name], "active": False}
    return node(name, [{"type": kind}], PART_CONTENT.get(name, lambda: None)(), active=False)


def tab(name, red_dot):
    selected_children = [text_node("Label_Selected", 20, 7, 170, 30)]
    components = [sprite("Tab_UnSelected", 190, 56, 4, spriteType="Sliced"), {"type": "UIBoxCollider"},
                  {"type": "QeUITabButton"}]
    children = [text_node("Label_UnSelected", 20, 6, 170, 30),
                node("Selected", [sprite("Tab_Selected", 190, 56, 5, spriteType="Sliced")], selected_children,
                     active=False)]
    if red_dot:
        components.append({"type": "QeUIL_Tab"})
        children.append(node("Sprite_Deco", [sprite("Common_Dot", 10, 10, 8)], position=[80, 20]))
        children.append(node("Sprite_RedDot", [sprite("Common_RedDot", 18, 18, 8)], position=[80, 20],
                             active=False))
    return node(name, components, children)


def info_row(name, position, component=True):
    components = [{"type": "UIWidget", "width": 720, "height": 40, "depth": 22}]
    if component:
        components.append({"type": "QeUIL_Technology_GachaInfo_Item"})
    return node(name, components, [
        text_node("Label_First", 20, 23, 220, 34, [-240, 0]),
        text_node("Label_Second", 20, 23, 260, 34, [0, 0]),
        text_node("Label_Third", 20, 23, 220, 34, [240, 0]),
    ], position)


def scroll_view(position, width, height, depth, container):
    return node("ScrollView", [
        {"type": "UIPanel", "depth": depth, "clipping": "SoftClip", "clipRegion": [0, 0, width, height]},
        {"type": "QeUIScrollView", "movement": "Vertical"},
    ], [container], position)


def season_view():
    price_button = lambda name, x: button(name, [x, -250], 260, 70, 12, "Btn_Yellow", [
        text_node("Label_Desc", 20, 13, 220, 26, [0, 14]),
        node("Sprite_Gem", [sprite("Common_Icon_Gem", 26, 26, 13)], position=[-70, -16]),
        text_node("Label_Money", 20, 13, 160, 26, [16, -16]),
    ])
    info = node("Info", [{"type": "UIPanel", "depth": 20}], [
        node("Sprite_Bg", [sprite("Popup_Bg", 1240, 640, 1, spriteType="Sliced"), {"type": "UIBoxCollider"}],
             position=[0, -20]),
        text_node("Label_Guide", 24, 22, 600, 34, [0, 250]),
        info_row("UIL_Technology_GachaInfoItem_Info", [0, 200]),
        info_row("UIL_Technology_GachaInfoItem_Legend", [0, 160]),
        info_row("UIL_Technology_GachaInfoItem_Epic", [0, 120]),
        info_row("UIL_Technology_GachaInfoItem_Rare", [0, 80]),
        info_row("UIL_Technology_GachaInfoItem_Info_02", [0, 30]),
        scroll_view([0, -150], 760, 320, 21,
                    node("Table", [{"type": "UITable", "columns": 1, "padding": [0, 2], "pivot": "Top"}],
                         position=[0, 150])),
    ], active=False)
    preview = node("Preview", [{"type": "UIPanel", "depth": 20}], [
        node("Sprite_Bg", [sprite("Popup_Bg", 1240, 640, 1, spriteType="Sliced"), {"type": "UIBoxCollider"}],
             position=[0, -20]),
        button("Button_Back", [-560, 250], 80, 56, 23, "Common_Btn_Back"),
        scroll_view([0, -30], 1180, 520, 21,
                    node("Table", [{"type": "UITable", "columns": 1, "padding": [0, 6], "pivot": "Top"}],
                         position=[0, 250])),
    ], active=False)
    return node("SeasonAndIlvenne", [{"type": "QeUIL_Technology_SeasonAndIlvenne"}], [
        node("Texture_Promotion", [texture(900, 420, 6)], position=[0, 10]),
        button("Button_Back", [-560, 250], 80, 56, 25, "Common_Btn_Back", active=False),
        button("Button_Info", [-420, -250], 200, 60, 12, "Common_Btn", [text_node("Label", 20, 13, 180, 30)]),
        button("Button_Preview", [-200, -250], 200, 60, 12, "Common_Btn", [text_node("Label", 20, 13, 180, 30)]),
        price_button("Button_Gacha_One", 150),
        price_button("Button_Gacha_Eleven", 440),
        info,
        preview,
    ], [0, -40], active=False)


def exchange_view():
    drop_down = node("UIL_DropDown_View", [
        {"type": "UIPanel", "depth": 40, "clipping": "SoftClip", "clipRegion": [0, 0, 240, 50],
         "anchors": {"left": {"target": "../Button_DropDown", "relative": 0, "absolute": 0},
                     "right": {"target": "../Button_DropDown", "relative": 1, "absolute": 0},
                     "top": {"target": "../Button_DropDown", "relative": 0, "absolute": 0},
                     "bottom": {"target": "../Button_DropDown", "relative": 0, "absolute": -50}}},
        {"type": "QeUIL_DropDown_Panel"},
    ], [node("Grid", [{"type": "UIGrid", "arrangement": "Vertical", "cellWidth": 240, "cellHeight": 50}])],
        active=False)
    return node("MileageAndCredit", [{"type": "QeUIL_Technology_MileageAndCredit"}], [
        node("Label_Time", [label(20, 8, 420, 30), {"type": "QeUIL_ExpiredTimeLabel"}], position=[-360, 210],
             active=False),
        node("DropDownBox", [{"type": "UIWidget", "width": 240, "height": 50}], [
            node("Button_DropDown", [sprite("Common_Btn", 240, 50, 9, spriteType="Sliced"), {"type": "UIBoxCollider"}],
                 [text_node("Label_DropDown", 22, 10, 200, 36),
                  node("Sprite_Arrow", [sprite("Common_Arrow", 24, 24, 10)], position=[100, 0])]),
            drop_down,
        ], [440, 210]),
        scroll_view([0, -60], 1200, 480, 7,
                    node("Grid", [{"type": "UIGrid", "arrangement": "Horizontal", "maxPerLine": 5,
                                   "cellWidth": 236, "cellHeight": 300}], position=[-472, 90])),
    ], [0, -40], active=False)


# The point-draw tab's own content: the promotion picture, the countdown panel and the two
# draw buttons, the single one with its price and its free label.
def gorrin_point_part():
    point_price = lambda: [node("Sprite_Point", [sprite("Common_Icon_GorrinPoint", 26, 26, 13)], position=[-40, -16]),
                           text_node("Label_Money", 20, 13, 120, 26, [30, -16])]
    return [
        node("Texture_Promotion", [texture(900, 420, 6)], position=[0, -30]),
        node("FreeGachaInfo", [sprite("Text_Box", 420, 70, 12, spriteType="Sliced")], [
            text_node("Label_Info", 18, 13, 400, 26, [0, 14]),
            text_node("Label_Time", 22, 13, 200, 28, [0, -16]),
        ], [-300, -290]),
        button("Button_Gacha_One", [150, -290], 260, 70, 12, "Btn_Yellow", [
            text_node("Label_Desc", 20, 13, 220, 26, [0, 14]),
            node("Price", [], point_price()),
            node("Label_Free", [], [text_node("Label_Free", 22, 13, 220, 28, [0, -16])], active=False),
        ]),
        button("Button_Gacha_Six", [440, -290], 260, 70, 12, "Btn_Yellow",
               [text_node("Label_Desc", 20, 13, 220, 26, [0, 14])] + point_price()),
    ]


PART_CONTENT = {"Part_GorrinPoint": gorrin_point_part}


def technology():
    return node("UIL_Technology", [{"type": "QeUIL_Technology"}, {"type": "UIPanel", "depth": 3},
                                   {"type": "QeTextureLoader"}], [
        node("Sprite_Bg", [sprite("Popup_Bg", 1240, 640, 1, spriteType="Sliced")], position=[0, -20]),
        node("Grid_Tab", [{"type": "UIGrid", "arrangement": "Horizontal", "cellWidth": 196, "cellHeight": 56}],
             [tab(name, dot) for name, dot in TABS], [-490, 250]),
    ] + [part(name, kind) for name, kind in PARTS] + [
        season_view(),
        exchange_view(),
        node("Sprite_LoadingCircle", [sprite("Loading_Circle", 64, 64, 30), {"type": "QeUIRotateControl"}],
             position=[0, 0], active=False),
    ])


def gacha_info_item():
    return info_row("UIL_Technology_GachaInfo_Item", None)


def item_group():
    return node("UIL_Technology_Item_Group", [{"type": "UIWidget", "width": 1160, "height": 40, "depth": 22},
                                              {"type": "QeUIL_Technology_Item_Group"}], [
        node("Table", [{"type": "UITable", "columns": 1, "padding": [0, 4], "pivot": "Top"}], [
            text_node("Label", 24, 23, 600, 34),
            text_node("Label_Warn", 18, 23, 1000, 28, active=False),
            node("Grid_Item", [{"type": "UIGrid", "arrangement": "Horizontal", "maxPerLine": 5, "cellWidth": 236,
                               "cellHeight": 300}]),
        ]),
    ])


def goods_cell():
    return node("UIL_Technology_Item", [sprite("Shop_Bg", 226, 290, 22, spriteType="Sliced"),
                                        {"type": "UIBoxCollider"}, {"type": "QeUIL_Technology_Item"}], [
        node("Sprite_Bg_SkinGrade", [sprite("SkinGrade_Rare", 226, 290, 23)], active=False),
        node("Sprite_Bg_SkinGrade_Line", [sprite("SkinGrade_Rare_Line", 226, 290, 24)], active=False),
        node("Sprite_Product", [sprite("Common_Icon_Gem", 120, 120, 25)], position=[0, 30], active=False),
        node("Texture_Product", [texture(160, 160, 25)], position=[0, 30], active=False),
        node("Texture_SkinProduct", [texture(210, 220, 25)], position=[0, 30], active=False),
        node("Texture_Live2dTicket_Bg", [sprite("Common_Box", 180, 180, 25)], [
            node("Sprite_Live2dTicket", [sprite("Tag_LiveTicket", 80, 30, 27)], position=[0, 70]),
            node("Texture_Character", [texture(160, 160, 26)]),
        ], [0, 30], active=False),
        node("Sprite_LiveTag", [sprite("Tag_Live", 60, 26, 28)], position=[-70, 120], active=False),
        text_node("Label_Name", 18, 28, 210, 28, [0, -78]),
        text_node("Label_Desc", 16, 28, 210, 24, [0, -104]),
        node("Sprite_PriceIcon", [sprite("Common_Icon_Mileage", 26, 26, 28)], position=[-50, -126], active=False),
        text_node("Label_Price", 18, 28, 140, 26, [20, -126]),
    ])


ANIMATOR = {
    "type": "Animator",
    "parameters": [{"name": n, "type": "Trigger"} for n in
                   ["gacha_ok", "gacha_ok_gold", "gacha_blue", "gacha_purple", "gacha_gold", "gacha_gold_fake"]],
    "layers": [
        {"name": "Lock", "default": "Gacha_Text_Off", "states": [
            {"name": "Gacha_Text_On", "length": 0.3},
            {"name": "Gacha_Text_Off", "length": 0.3},
            {"name": "Gacha_Success", "length": 0.5,
             "events": [{"time": 0, "function": "gachasound", "string": "start"}]},
        ]},
        {"name": "Reveal", "default": "Gacha_Reset", "states": [
            {"name": "Gacha_Reset", "length": 0.1, "loop": True, "onEnter": ["reset"]},
            {"name": "Gacha_Open", "length": 1.0, "events": [
                {"time": 0, "function": "gachasound", "string": "id"},
                {"time": 0.5, "function": "OpenProductPanel"},
                {"time": 0.5, "function": "skipactive"}]},
            {"name": "Gacha_Open_Gold", "length": 1.5, "events": [
                {"time": 0, "function": "gachasound", "string": "id"},
                {"time": 0.3, "function": "check_gold"},
                {"time": 0.6, "function": "gachasound", "string": "pika"},
                {"time": 0.6, "function": "OpenProductPanel"},
                {"time": 0.6, "function": "skipactive"}]},
            {"name": "Gacha_Blue", "length": 1.0, "events": [
                {"time": 0, "function": "colorname", "string": "blue"},
                {"time": 0, "function": "backcolor_blue"},
                {"time": 0, "function": "backpanel"},
                {"time": 0, "function": "show_blue", "int": 0},
                {"time": 1, "function": "backpanel_end"}]},
            {"name": "Gacha_Purple", "length": 1.2, "events": [
                {"time": 0, "function": "colorname", "string": "purple"},
                {"time": 0, "function": "backcolor_purple"},
                {"time": 0, "function": "backpanel"},
                {"time": 0, "function": "show_purple", "int": 0},
                {"time": 0.5, "function": "gachasound", "string": "pang"},
                {"time": 1, "function": "backpanel_end"}]},
            {"name": "Gacha_Gold", "length": 1.5, "events": [
                {"time": 0, "function": "colorname", "string": "gold"},
                {"time": 0, "function": "backfix"},
                {"time": 0, "function": "show_gold", "int": 0},
                {"time": 0.5, "function": "gachasound", "string": "pang"}]},
            {"name": "Gacha_Gold_Fake", "length": 1.8, "events": [
                {"time": 0, "function": "colorname", "string": "gold"},
                {"time": 0, "function": "show_blue", "int": 1},
                {"time": 0.4, "function": "gachasound", "string": "line"},
                {"time": 0.6, "function": "show_gold", "int": 1},
                {"time": 0.6, "function": "backfix"}]},
            {"name": "Gacha_Flip", "length": 0.4, "events": [
                {"time": 0, "function": "gachasound", "string": "flip"},
                {"time": 1, "function": "FlipPicture"}]},
            {"name": "Gacha_Skip", "length": 0.1, "events": [{"time": 0, "function": "skipeffect"}]},
            {"name": "Gacha_Result", "length": 0.3, "events": [{"time": 0, "function": "gachasound", "string": "stop"}]},
        ], "transitions": [
            {"from": "*", "to": "Gacha_Open", "when": [{"parameter": "gacha_ok"}]},
            {"from": "*", "to": "Gacha_Open_Gold", "when": [{"parameter": "gacha_ok_gold"}]},
        ] + [t for source in ["Gacha_Open", "Gacha_Open_Gold", "Gacha_Flip"] for t in [
            {"from": source, "to": "Gacha_Blue", "when": [{"parameter": "gacha_blue"}], "exitTime": 1},
            {"from": source, "to": "Gacha_Purple", "when": [{"parameter": "gacha_purple"}], "exitTime": 1},
            {"from": source, "to": "Gacha_Gold", "when": [{"parameter": "gacha_gold"}], "exitTime": 1},
            {"from": source, "to": "Gacha_Gold_Fake", "when": [{"parameter": "gacha_gold_fake"}], "exitTime": 1},
        ]]},
    ],
}


def result_cell(name, position):
    return node(name, [{"type": "UIWidget", "width": 150, "height": 190, "depth": 52}, {"type": "UIBoxCollider",
                                                                                      "size": [150, 190]},
                       {"type": "TessTweenButton"}, {"type": "GachaResultItem"}], [
        node("Bg", [], [node("Glow", [sprite("Glow_Back", 170, 210, 51)]),
                        node("Border", [sprite("Common_White", 150, 190, 52, spriteType="Sliced")])]),
        node("Product", [], [node("Texture", [texture(140, 180, 53)]),
                             text_node("Label", 16, 55, 140, 24, [0, -80]),
                             node("LiveTag", [sprite("Tag_Live", 50, 22, 55)], position=[-45, 80], active=False)]),
        node("CreditEffect", [], [node("Shutter", [], [
            node("Bg", [], [node("Border", [sprite("Common_White", 150, 60, 56, spriteType="Sliced")])]),
            node("Reward", [], [text_node("Label", 18, 57, 130, 24, [0, 10]),
                                text_node("Label2", 20, 57, 130, 24, [0, -12])]),
        ])], [0, -60], active=False),
    ], position)


def gacha():
    eleven_cells = [result_cell("Cell_%02d" % i, [-480 + (i % 6) * 192, 110 - (i // 6) * 220]) for i in range(12)]
    lock = node("Open_Lock", [{"type": "GachaOpenLock"}], [
        node("Box", [sprite("Common_Box", 300, 300, 12), {"type": "UIBoxCollider"}], [
            node("Gacha_Touch_FX", [{"type": "ParticleSystem", "playOnAwake": False}], position=[0, 130]),
            node("GlowAnimation", [], [
                node("BgGlow", [sprite("Glow_Back", 240, 0, 13)]),
                node("FingerGlow", [sprite("Glow_Edge", 200, 200, 14, spriteType="Filled", fillDirection="Vertical")]),
            ]),
        ]),
        text_node("Label_Guide", 22, 14, 500, 30, [0, -190], "#TECH_GACHA_HOLD_GUIDE"),
    ], [0, -20])
    product = node("Product", [{"type": "GachaProductQueue"}], [
        node("Main_Panel", [sprite("Common_Box", 560, 560, 20), {"type": "UIBoxCollider"}], [
            node("Texture_White", [texture(460, 460, 21, spriteType="Filled", fillDirection="Vertical"),
                                   {"type": "GachaShowEffect"}], [node("Texture_Image", [texture(460, 460, 22)])]),
        ]),
        node("NameBox", [sprite("Text_Box", 500, 50, 23, spriteType="Sliced")],
             [text_node("Label", 24, 24, 480, 40)], [0, -300]),
    ], active=False)
    result = node("Result", [{"type": "GachaResult"}, {"type": "UIPanel", "depth": 50}], [
        node("Sprite_Bg", [sprite("Common_Black", 1280, 720, 50), {"type": "UIBoxCollider"}]),
        node("One", [], [result_cell("Cell", [0, 20])], active=False),
        node("Eleven", [], eleven_cells, active=False),
        button("Button_Close", [0, -300], 220, 60, 58, "Btn_Yellow", [text_node("Label", 22, 59, 200, 30,
                                                                             text="#확인")]),
    ], active=False)
    fx = node("FX", [], [node("%s_%d" % (colour, i), [{"type": "ParticleSystem", "playOnAwake": False}])
                         for colour in ["Blue", "Purple", "Gold"] for i in range(5)])
    return node("UIL_TechnologyGacha", [{"type": "QeUIL_TechnologyGacha"}, {"type": "UIPanel", "depth": 10},
                                        ANIMATOR, {"type": "Gacha_FX"}], [
        node("Sprite_Bg", [sprite("Common_Black", 1280, 720, 1), {"type": "UIBoxCollider"}]),
        node("Back", [sprite("Common_White", 1280, 8, 2, gradient=True)], position=[0, -300]),
        node("FxPos", []),
        fx,
        node("Finger_0", [sprite("Glow_Edge", 200, 200, 3)], position=[0, -20]),
        node("Finger_1", [sprite("Glow_Edge", 180, 180, 3)], position=[0, -20]),
        node("Mark_0", [sprite("Common_Shade", 40, 400, 3, spriteType="Filled", fillDirection="Vertical")],
             position=[-600, 0]),
        node("Mark_1", [sprite("Common_Shade", 40, 400, 3, spriteType="Filled", fillDirection="Vertical")],
             position=[600, 0]),
        node("GachaRoot", [], [node("MainContent", [], [lock, product, result])]),
        button("SkipBtn", [560, 300], 140, 56, 40, "Common_Btn", [text_node("Label", 20, 41, 120, 30,
                                                                         text="#TECH_GACHA_SKIP")]),
    ])


def write(name, tree, kind=None):
    """Writes the template; a screen (SCREENS, or `kind` given) is kept to its frame first."""
    kind = kind or SCREENS.get(name)
    if kind is not None:
        safe_frame.apply(tree, kind, name)
    with open(os.path.join(OUT, name + ".prefab"), "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    write("UIL_Technology", technology())
    write("UIL_Technology_GachaInfo_Item", gacha_info_item())
    write("UIL_Technology_Item_Group", item_group())
    write("UIL_Technology_Item", goods_cell())
    write("UIL_TechnologyGacha", gacha())


if __name__ == "__main__":
    main()
