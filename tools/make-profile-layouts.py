#!/usr/bin/env python3
"""Writes the profile screen's layouts into content/lobby/UI/. Run from the repository root:
    tools/make-profile-layouts.py

- UIL_Profile: the profile screen: the five tabs, the shared title (with its tip button) and the
  no-data label, and the five part objects. A part whose layout is a file of its own
  (UIL_Profile_<Part>.prefab) is included; a part without one yet is an empty page carrying the
  plain part, so its tab opens on nothing until its layout is written. Run this again after a
  part's layout is added;
- UIL_Profile_Profile: the card (the character picture and name, the level, the name table with
  the title badge and the nickname, the change button, the progress bar, the next level's reward,
  the most-played box, the solo and team tabs, the record cell grid);
- UIL_Profile_LeagueInfo: the league standing, the bonus, the tip button, the herbivore and
  carnivore tabs and the scrolled league list;
- UIL_Profile_RecordItem and UIL_Profile_LeagueItem: a record cell and a league row.
Every sprite is one of the Common atlas's.
"""
import copy
import json
import os
import runpy
import sys
import types

OUT = os.path.join("content", "lobby", "UI")

# Every screen keeps to the safe frame (tools/safe_frame.py): its content under the navigation
# bar's band, its edge controls anchored to their edges.
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import safe_frame  # noqa: E402
SCREENS = {"UIL_Profile": "lobby"}

# The layout helpers are the draw layouts' (tools/make-draw-layouts.py), so every generated
# template writes its nodes, sprites and labels the same way.
draw = types.SimpleNamespace(
    **runpy.run_path(os.path.join(os.path.dirname(os.path.abspath(__file__)), "make-draw-layouts.py")))

sprite, label, node, text_node, button = draw.sprite, draw.label, draw.node, draw.text_node, draw.button

# (part object, layout of its own, tab button), in the tabs' order on the bar.
PARTS = [
    ("Profile", "UIL_Profile_Profile", "BTN_Profile"),
    ("LeagueInfo", "UIL_Profile_LeagueInfo", "BTN_LeagueInfo"),
    ("RecentGames", "UIL_Profile_RecentGames", "BTN_RecentGames"),
    ("RankRecord", "UIL_Profile_RankRecord", "BTN_RankRecord"),
    ("RankStatistics", "UIL_Profile_RankStatistics", "BTN_RankStatistics"),
]

LEAGUE_ICON = "Common_Main_League_Loading_Result_Icon_NON"
LEVEL_MARK = "Common_Main_Leage_Loading_Result_Icon_number_01"


def tab(name, position, width=200, height=56, depth=6):
    return node(name, [sprite("Tab_UnSelected", width, height, depth, spriteType="Sliced"),
                       {"type": "UIBoxCollider", "size": [width, height]}, {"type": "QeUITabButton"}], [
        text_node("Label_UnSelected", 20, depth + 1, width - 20, 30),
        node("Selected", [sprite("Tab_Selected", width, height, depth + 1, spriteType="Sliced")],
             [text_node("Label_Selected", 20, depth + 2, width - 20, 30)], active=False),
    ], position)


def small_tab(name, depth=12):
    return tab(name, None, 180, 48, depth)


def part_node(name, layout):
    if os.path.exists(os.path.join(OUT, layout + ".prefab")):
        return {"name": name, "include": layout, "active": False}
    return node(name, [{"type": "QeUIL_ProfilePart"}], active=False)


def profile_screen():
    children = [
        node("Sprite_Bg", [sprite("Popup_Bg", 1240, 640, 1)], position=[0, -20]),
        node("Title", [], [
            node("Label_Title", [label(26, 10, 520, 40)], [
                node("Btn_Tip", [sprite("Common_Btn_Tooltip", 40, 40, 11),
                                 {"type": "UIBoxCollider", "size": [40, 40]}, {"type": "TessTweenButton"}],
                     position=[290, 0]),
            ]),
        ], [120, 252]),
        text_node("Label_NoData", 24, 10, 600, 40, [120, 0], active=False),
    ]
    for index, (_, _, tab_name) in enumerate(PARTS):
        children.append(tab(tab_name, [-500, 220 - index * 80]))
    for name, layout, _ in PARTS:
        children.append(part_node(name, layout))
    return {"components": [{"type": "QeUIL_Profile"}, {"type": "UIPanel", "depth": 3}], "children": children}


def skin_renderer(position):
    return node("UIL_SkinRenderer", [{"type": "SkinRenderer"}, {"type": "UIBoxCollider", "size": [360, 520]}], [
        node("TextureSkin", [{"type": "UITexture", "width": 360, "height": 520, "depth": 4}]),
        node("TextureOverlay", [{"type": "UITexture", "width": 360, "height": 520, "depth": 5}], active=False),
        node("Live2D", []),
    ], position)


def card():
    return {"components": [{"type": "QeUIL_ProfilePart_Profile"}], "children": [
        skin_renderer([-230, -10]),
        text_node("Label_Name", 24, 8, 320, 36, [-230, -280]),
        text_node("Label_Title", 18, 8, 300, 28, [300, 250]),
        node("PlayCharacter", [], [
            text_node("Label_Name", 22, 8, 200, 32, [-60, 0]),
            text_node("Label_Count", 22, 8, 120, 32, [110, 0]),
        ], [300, 215]),
        node("Sprite_Lv_L", [sprite("Icon_Userlevel_01", 36, 36, 8)], position=[0, 150]),
        text_node("Label_Lv", 24, 9, 60, 36, [45, 150]),
        node("Sprite_Lv_R", [sprite("Icon_Userlevel_01", 36, 36, 8)], position=[90, 150]),
        node("Table", [{"type": "UITable", "columns": 2, "padding": [6, 0], "pivot": "Left"}], [
            node("Sprite_TournamentTitle", [sprite("Common_Icon_Gold", 36, 36, 8)], active=False),
            text_node("Label_NickName", 26, 9, 260, 40),
        ], [130, 150]),
        button("Btn_Change", [500, 150], 120, 48, 8, "Common_Btn",
               [text_node("Label", 18, 9, 110, 30, text="#닉네임 변경")]),
        node("Slider_Promotion", [{"type": "UIProgressBar", "value": 0.0, "foreground": "Fill", "background": "Bg"}], [
            node("Bg", [sprite("Common_Gauge_Bg", 420, 20, 8, spriteType="Sliced")]),
            node("Fill", [sprite("Common_Gauge_Fill", 420, 20, 9, spriteType="Filled", fillDirection="Horizontal",
                                 fillAmount=0.0)]),
        ], [250, 95]),
        text_node("Label_Ex", 18, 10, 200, 28, [250, 95]),
        text_node("Label_Reward", 18, 8, 160, 28, [110, 50]),
        node("GRP_Reward", [], [
            node("Sprite_Icon", [sprite("Common_Icon_Gold", 36, 36, 8)], position=[-30, 0]),
            text_node("Label_Count", 20, 8, 120, 30, [40, 0]),
        ], [260, 50]),
        node("Grid", [{"type": "UIGrid", "cellWidth": 190, "cellHeight": 50}], [
            small_tab("UIL_SmallTab_Classic"),
            small_tab("UIL_SmallTab_Team"),
        ], [200, -10]),
        node("Grid_RecordItem", [{"type": "UIGrid", "cellWidth": 150, "cellHeight": 130, "hideInactive": True}],
             position=[80, -140]),
    ]}


def record_item():
    return {"components": [{"type": "QeUIL_ProfileRecordItem"}, {"type": "UIWidget", "width": 140, "height": 120,
                                                                   "depth": 10}], "children": [
        node("Sprite_Bg", [sprite("Popup_Frame", 140, 120, 10, spriteType="Sliced")]),
        node("Sprite_RankIcon", [sprite(LEAGUE_ICON, 56, 56, 11)], position=[0, 20]),
        node("Sprite_Number", [sprite(LEVEL_MARK, 24, 24, 12)], position=[26, 0]),
        text_node("Label_Count", 22, 12, 130, 52, [0, 14]),
        text_node("Label_Title", 16, 12, 130, 26, [0, -42]),
    ]}


def league_info():
    container = node("Grid_LeagueItem", [{"type": "UIGrid", "arrangement": "Vertical", "cellWidth": 680,
                                          "cellHeight": 52, "hideInactive": True}], position=[0, 130])
    scroll = node("ScrollView", [
        {"type": "UIPanel", "depth": 14, "clipping": "SoftClip", "clipRegion": [0, 0, 700, 300]},
        {"type": "QeUIScrollView", "movement": "Vertical"},
    ], [container], [120, -130])
    return {"components": [{"type": "QeUIL_ProfilePart_LeagueInfo"}], "children": [
        node("Sprite_RankIcon", [sprite(LEAGUE_ICON, 96, 96, 8)], position=[-220, 170]),
        node("Sprite_Number", [sprite(LEVEL_MARK, 36, 36, 9)], position=[-175, 130]),
        text_node("Label_CurrentRP", 20, 8, 220, 30, [-20, 200]),
        text_node("Label_CurrentCount", 24, 8, 160, 30, [170, 200]),
        text_node("Label_TargetRP", 20, 8, 220, 30, [-20, 160]),
        text_node("Label_TargetCount", 24, 8, 160, 30, [170, 160]),
        text_node("Label_LeagueBonus", 20, 8, 220, 30, [-20, 120]),
        text_node("Label_Percent", 24, 8, 160, 30, [170, 120]),
        node("Btn_Tip", [sprite("Common_Btn_Tooltip", 40, 40, 9), {"type": "UIBoxCollider", "size": [40, 40]},
                         {"type": "TessTweenButton"}], position=[300, 200]),
        node("Grid", [{"type": "UIGrid", "cellWidth": 190, "cellHeight": 50}], [
            small_tab("UIL_SmallTab_HerbivoreLeague"),
            small_tab("UIL_SmallTab_CarnivoreLeague"),
        ], [-40, 60]),
        scroll,
    ]}


def league_item():
    return {"components": [{"type": "QeUIL_ProfileLeagueItem"}, {"type": "UIWidget", "width": 680, "height": 48,
                                                                  "depth": 15}], "children": [
        node("Sprite_Bg", [sprite("Popup_Frame", 680, 48, 15, spriteType="Sliced")]),
        node("Sprite_RankIcon", [sprite(LEAGUE_ICON, 40, 40, 16)], position=[-310, 0]),
        text_node("Label_League", 18, 16, 140, 30, [-210, 0]),
        text_node("Label_TargetRP", 16, 16, 110, 30, [-90, 0]),
        text_node("Label_TargetRP_Figure", 18, 16, 150, 30, [40, 0]),
        text_node("Label_LeagueBonus", 16, 16, 110, 30, [160, 0]),
        text_node("Label_LeagueBonus_Figure", 18, 16, 120, 30, [270, 0]),
    ]}


def write(name, tree):
    tree = copy.deepcopy(tree)
    ordered = {"name": name}
    ordered.update(tree)
    if name in SCREENS:
        safe_frame.apply(ordered, SCREENS[name])
    with open(os.path.join(OUT, name + ".prefab"), "w", encoding="utf-8") as f:
        json.dump(ordered, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    # The parts' own layouts first: the screen includes those that exist.
    write("UIL_Profile_Profile", card())
    write("UIL_Profile_LeagueInfo", league_info())
    write("UIL_Profile_RecordItem", record_item())
    write("UIL_Profile_LeagueItem", league_item())
    write("UIL_Profile", profile_screen())


if __name__ == "__main__":
    main()
