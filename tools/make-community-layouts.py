#!/usr/bin/env python3
"""Writes the community screen's layouts into content/lobby/UI/. Run from the repository root:
    tools/make-community-layouts.py

- UIL_Community: the community screen: its three tabs ("Btn_TabFriend", "Btn_TabRequest",
  "Btn_TabAdd") and its three part objects ("Part_Friend", "Part_Request", "Part_Add");
- the friend tab: the friend list and the info box with its details box ("UserInfo") and its delete
  list ("Conservation", five fixed rows under "SelectList");
- the request tab: the received requests and the reject-all button;
- the add-friend tab: the nickname input and search, the search card ("UserInfo"), the
  recommendation ("Recommend_Item") and the sent requests;
- UIL_Community_FriendItem, UIL_Community_RequestItem and UIL_Community_AddFriendItem: the rows.
Every sprite is one of the Common atlas's.
"""
import copy
import json
import os
import sys
import runpy
import types

OUT = os.path.join("content", "lobby", "UI")

# Every screen keeps to the safe frame (tools/safe_frame.py): its content under the navigation
# bar's band, its edge controls anchored to their edges.
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import safe_frame  # noqa: E402
SCREENS = {"UIL_Community": "lobby"}

# The layout helpers are the draw layouts' (tools/make-draw-layouts.py), so every generated
# template writes its nodes, sprites and labels the same way.
draw = types.SimpleNamespace(
    **runpy.run_path(os.path.join(os.path.dirname(os.path.abspath(__file__)), "make-draw-layouts.py")))

sprite, label, node, text_node, button = draw.sprite, draw.label, draw.node, draw.text_node, draw.button

LEAGUE_ICON = "Common_Main_League_Loading_Result_Icon_Placement"
LEVEL_MARK = "Common_Main_Leage_Loading_Result_Icon_number_01"
TITLE = "Common_Icon_Gold"


def tab(name, position, group_depth=6, width=220, height=56):
    return node(name, [sprite("Tab_UnSelected", width, height, group_depth, spriteType="Sliced"),
                       {"type": "UIBoxCollider", "size": [width, height]}, {"type": "QeUITabButton"}], [
        text_node("Label_UnSelected", 20, group_depth + 1, width - 20, 30),
        node("Selected", [sprite("Tab_Selected", width, height, group_depth + 1, spriteType="Sliced")],
             [text_node("Label_Selected", 20, group_depth + 2, width - 20, 30)], active=False),
    ], position)


def labelled_button(name, position, width, height, depth, look="Common_Btn", active=True):
    return button(name, position, width, height, depth, look,
                  [text_node("Label", 18, depth + 1, width - 10, height - 16)], active)


def scroll_view(position, width, height, depth, row_template, cell_height):
    container = node("Grid", [{"type": "UIGrid", "arrangement": "Vertical", "cellWidth": width,
                               "cellHeight": cell_height, "hideInactive": True}], position=[0, height / 2 - cell_height / 2])
    return node("ScrollView", [
        {"type": "UIPanel", "depth": depth, "clipping": "SoftClip", "clipRegion": [0, 0, width, height]},
        {"type": "QeUIScrollView", "movement": "Vertical", "itemPrefab": row_template},
    ], [container], position, active=False)


def title_sprite(position, depth, size=36):
    return node("Sprite_TournamentTitle", [sprite(TITLE, size, size, depth)], position=position, active=False)


def community_screen():
    return {"components": [{"type": "QeUIL_Community"}, {"type": "UIPanel", "depth": 3}], "children": [
        node("Sprite_Bg", [sprite("Popup_Bg", 1240, 640, 1)], position=[0, -20]),
        tab("Btn_TabFriend", [-500, 220]),
        tab("Btn_TabRequest", [-500, 140]),
        tab("Btn_TabAdd", [-500, 60]),
        friend_part(),
        request_part(),
        add_part(),
    ]}


# ---- The friend tab ----

def remove_row(index):
    return node("UIL_Community_RemoveUserItem_%d" % (index + 1),
                [{"type": "QeUIL_Community_RemoveUserItem"}, {"type": "UIWidget", "width": 360, "height": 48,
                                                              "depth": 14}], [
        node("Sprite_Bg", [sprite("Popup_Frame", 360, 48, 14, spriteType="Sliced")]),
        text_node("Label_NicName", 20, 15, 240, 30, [-50, 0]),
        node("Btn_Delete", [sprite("Community_Btn_Unselect", 40, 40, 15), {"type": "UIBoxCollider", "size": [40, 40]},
                            {"type": "TessTweenButton"}], position=[150, 0]),
    ], [0, 110 - index * 56], active=False)


def info_box():
    details = node("Info", [], [
        node("Sprite_Rank", [sprite(LEAGUE_ICON, 96, 96, 13)], position=[-110, 90]),
        node("Sprite_Number", [sprite(LEVEL_MARK, 36, 36, 14)], position=[-70, 50]),
        node("Table", [{"type": "UITable", "columns": 2, "padding": [6, 0], "pivot": "Left"}], [
            title_sprite(None, 13),
            text_node("Label_NicName", 24, 13, 200, 36),
        ], [0, 110]),
        text_node("Label_RP", 18, 13, 60, 28, [-120, 0]),
        text_node("Label_RPCount", 20, 13, 140, 28, [-20, 0]),
        text_node("Label_Lv", 18, 13, 60, 28, [-120, -40]),
        text_node("Label_LvCount", 20, 13, 140, 28, [-20, -40]),
        text_node("Label_FinalConnection", 18, 13, 300, 28, [0, -90]),
        text_node("Label_Date", 20, 13, 300, 28, [0, -125]),
    ], active=False)
    user_info = node("UserInfo", [{"type": "QeUIL_Community_FriendInfoBox_InfoBox"}], [
        text_node("Label_InfoTitle", 22, 13, 340, 32, [0, 190]),
        text_node("Label_InfoNoData", 20, 13, 340, 60, [0, 20]),
        details,
        labelled_button("Button_Delete", [0, -200], 200, 56, 13, "Btn_Yellow"),
    ])
    conservation = node("Conservation", [{"type": "QeUIL_Community_FriendInfoBox_DeleteBox"}], [
        text_node("Label_DeleteTitle", 22, 13, 340, 32, [0, 190]),
        text_node("Label_NoData", 20, 13, 340, 60, [0, 20]),
        node("SelectList", [], [remove_row(i) for i in range(5)], active=False),
        labelled_button("Button_DeleteAll", [0, -200], 200, 56, 13, "Btn_Yellow"),
    ], active=False)
    return node("InfoBox", [{"type": "QeUIL_Community_FriendInfoBox"}], [
        node("Sprite_Bg", [sprite("Popup_Frame", 400, 520, 11, spriteType="Sliced")]),
        tab("Btn_Tab01", [-100, 290], 12, 190, 48),
        tab("Btn_Tab02", [100, 290], 12, 190, 48),
        user_info,
        conservation,
    ], [370, -40])


def friend_part():
    return node("Part_Friend", [{"type": "QeUIL_CommunityPart_Friend"}], [
        text_node("Label_ListTitle", 24, 10, 500, 36, [-60, 250]),
        text_node("Label_ListNoData", 22, 10, 500, 60, [-60, 0]),
        scroll_view([-60, -20], 560, 480, 8, "UIL_Community_FriendItem", 84),
        info_box(),
    ], active=False)


def friend_item():
    return {"components": [{"type": "QeUIL_Community_FriendItem"}, {"type": "UIWidget", "width": 540, "height": 76,
                                                                     "depth": 9},
                           {"type": "UIBoxCollider", "size": [540, 76]}], "children": [
        node("Sprite_Bg", [sprite("Popup_Frame", 540, 76, 9, spriteType="Sliced")]),
        node("Sprite_Selected", [sprite("Community_Row_Selected", 540, 76, 10, spriteType="Sliced")], active=False),
        node("Sprite_Rank", [sprite(LEAGUE_ICON, 56, 56, 11)], position=[-225, 0]),
        title_sprite([-165, 0], 11),
        text_node("Label_NicName", 22, 11, 220, 32, [-30, 0]),
        text_node("Label_FinalConnection", 18, 11, 160, 28, [180, 0]),
    ]}


# ---- The request tab ----

def request_part():
    return node("Part_Request", [{"type": "QeUIL_CommunityPart_Request"}], [
        text_node("Label_Title", 24, 10, 600, 36, [120, 250]),
        text_node("Label_NoData", 22, 10, 600, 60, [120, 0]),
        scroll_view([120, -10], 860, 440, 8, "UIL_Community_RequestItem", 90),
        labelled_button("Button_Delete", [460, 250], 200, 52, 10),
    ], active=False)


def request_item():
    return {"components": [{"type": "QeUIL_Community_RequestItem"}, {"type": "UIWidget", "width": 840, "height": 82,
                                                                      "depth": 9}], "children": [
        node("Sprite_Bg", [sprite("Popup_Frame", 840, 82, 9, spriteType="Sliced")]),
        node("Sprite_Tag", [sprite("Community_Tag", 120, 34, 10, spriteType="Sliced")], [
            text_node("Label_Tag", 16, 11, 110, 26),
        ], [-340, 16]),
        text_node("Label_Time", 16, 10, 120, 26, [-340, -20]),
        text_node("Label_Desc", 20, 10, 400, 60, [-60, 0]),
        labelled_button("Btn_Y", [220, 0], 120, 52, 10, "Btn_Yellow"),
        labelled_button("Btn_N", [345, 0], 120, 52, 10),
    ]}


# ---- The add-friend tab ----

def search_card():
    return node("UserInfo", [{"type": "QeUIL_Community_SearchInfo"}], [
        node("Sprite_Bg", [sprite("Popup_Frame", 440, 230, 9, spriteType="Sliced")]),
        node("Sprite_Rank", [sprite(LEAGUE_ICON, 80, 80, 10)], position=[-160, 40]),
        node("Sprite_Number", [sprite(LEVEL_MARK, 30, 30, 11)], position=[-125, 5]),
        node("Table", [{"type": "UITable", "columns": 2, "padding": [6, 0], "pivot": "Left"}], [
            title_sprite(None, 10),
            text_node("Label_NicName", 22, 10, 200, 32),
        ], [-90, 75]),
        text_node("Label_Lv", 18, 10, 50, 26, [-60, 35]),
        text_node("Label_LevelCount", 18, 10, 80, 26, [0, 35]),
        text_node("Label_RP", 18, 10, 50, 26, [70, 35]),
        text_node("Label_RPCount", 18, 10, 100, 26, [140, 35]),
        text_node("Label_FinalConnection", 16, 10, 180, 26, [-40, -10]),
        text_node("Label_Date", 16, 10, 200, 26, [110, -10]),
        labelled_button("Button_Apply", [0, -70], 180, 52, 10, "Btn_Yellow"),
    ], [-80, -60], active=False)


def recommend_item():
    return node("Recommend_Item", [], [
        node("Sprite_Rank", [sprite(LEAGUE_ICON, 56, 56, 10)], position=[-120, 0]),
        title_sprite([-70, 0], 10),
        text_node("Label_NicName", 22, 10, 200, 32, [40, 0]),
    ], [-120, -250], active=False)


def add_part():
    return node("Part_Add", [{"type": "QeUIL_CommunityPart_AddFriend"}], [
        text_node("Label_Search", 22, 10, 300, 32, [-120, 250]),
        node("Input", [sprite("Input_Frame", 380, 52, 9, spriteType="Sliced"), {"type": "UIBoxCollider", "size": [380, 52]},
                       {"type": "UIInput", "characterLimit": 12}], [
            node("Label", [label(22, 10, 360, 36)]),
        ], [-140, 200]),
        node("Btn_Search", [sprite("Community_Btn_Search", 56, 56, 9), {"type": "UIBoxCollider", "size": [56, 56]},
                            {"type": "TessTweenButton"}], position=[90, 200]),
        text_node("Label_Result", 20, 10, 300, 30, [-120, 140]),
        text_node("Label_Empty", 20, 10, 420, 60, [-80, -60]),
        search_card(),
        text_node("Label_RecommendTitle", 20, 10, 300, 30, [-120, -200]),
        text_node("Label_RecommendEmpty", 20, 10, 420, 40, [-80, -250]),
        recommend_item(),
        labelled_button("Btn_Request", [90, -250], 160, 52, 10, "Btn_Yellow"),
        text_node("Label_ListTitle", 22, 10, 360, 32, [390, 250]),
        text_node("Label_NoData", 20, 10, 360, 60, [390, 0]),
        scroll_view([390, -20], 420, 460, 8, "UIL_Community_AddFriendItem", 80),
    ], active=False)


def add_friend_item():
    return {"components": [{"type": "QeUIL_Community_AddFriendItem"}, {"type": "UIWidget", "width": 400, "height": 72,
                                                                        "depth": 9}], "children": [
        node("Sprite_Bg", [sprite("Popup_Frame", 400, 72, 9, spriteType="Sliced")]),
        node("Sprite_Rank", [sprite(LEAGUE_ICON, 48, 48, 10)], position=[-165, 0]),
        title_sprite([-120, 0], 10, 32),
        text_node("Label_NicName", 20, 10, 150, 30, [-30, 10]),
        text_node("Label_FinalConnection", 16, 10, 150, 24, [-30, -18]),
        button("Btn_Cancel", [140, 0], 100, 48, 10, "Common_Btn",
               [text_node("Label", 18, 11, 90, 30, text="#HV_CM_066")]),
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
    write("UIL_Community", community_screen())
    write("UIL_Community_FriendItem", friend_item())
    write("UIL_Community_RequestItem", request_item())
    write("UIL_Community_AddFriendItem", add_friend_item())


if __name__ == "__main__":
    main()
