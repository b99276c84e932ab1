#!/usr/bin/env python3
"""Writes the rankings' layouts into content/lobby/UI/. Run from the repository root:
    tools/make-ranking-layouts.py

- UIL_Ranking and UIL_Ranking_Item: the season's top 100 (title, the season with Prev and Next,
  the list and the player's own row under it, which is the row layout included);
- UIL_MockTest, UIL_MockTest_RankingCategory and UIL_MockTest_RankingItem: the mini league (six
  tier steps, six reward cells, the own block with the countdown and the action button, the group's
  standing blocks and their member lines);
- RecordItem, CharacterRecordItem and LeagueView: the battle record row, the character card and the
  league view page with its recent and total pages, for the league views that tests open directly.
Every sprite is one of the Common atlas's.
"""
import json
import os
import runpy
import types

OUT = os.path.join("content", "lobby", "UI")

# The layout helpers are the draw layouts' (tools/make-draw-layouts.py).
draw = types.SimpleNamespace(
    **runpy.run_path(os.path.join(os.path.dirname(os.path.abspath(__file__)), "make-draw-layouts.py")))

sprite, label, texture, node, text_node, button = (
    draw.sprite, draw.label, draw.texture, draw.node, draw.text_node, draw.button)


def scroll_view(name, position, width, height, depth, container):
    return node(name, [
        {"type": "UIPanel", "depth": depth, "clipping": "SoftClip", "clipRegion": [0, 0, width, height]},
        {"type": "QeUIScrollView", "movement": "Vertical"},
    ], [container], position)


def rank_marks(depth):
    """The place's medal plate, its medal and its number label."""
    return [
        node("Sprite_RankBg", [sprite("Lobby_League_Mark_0", 44, 40, depth)], position=[-380, 0]),
        node("Sprite_Rank", [sprite("Lobby_League_Rank_1", 26, 26, depth + 1)], position=[-380, 0]),
        text_node("Label_Rank", 18, depth + 1, 60, 26, [-380, 0]),
    ]


def ranking_row():
    return {"components": [{"type": "UIWidget", "width": 860, "height": 48, "depth": 6},
                           {"type": "QeUIL_Ranking_Item"}], "children": [
        node("Pivot", [], [
            node("Sprite_Bg_01", [sprite("Popup_Frame", 860, 46, 6, spriteType="Sliced")]),
            node("Sprite_Bg_02", [sprite("Popup_Frame", 850, 40, 6, spriteType="Sliced", alpha=0.5)]),
            *rank_marks(7),
            node("Sprite_TournamentTitle", [sprite("Tournament_Status_Bg", 40, 26, 7)], position=[-300, 0]),
            text_node("Label_Nickname", 20, 8, 320, 30, [-120, 0]),
            text_node("Label_Point", 20, 8, 240, 30, [280, 0]),
        ]),
    ]}


def ranking_screen():
    return {"components": [{"type": "QeUIL_Ranking"}, {"type": "UIPanel", "depth": 3}], "children": [
        node("Sprite_Bg", [sprite("Popup_Bg", 1000, 660, 1, spriteType="Sliced")], position=[0, -20]),
        text_node("Label_Title", 28, 5, 400, 40, [0, 280]),
        button("Btn_Prev", [-220, 230], 48, 48, 5, "Btn_Arrow_Left"),
        text_node("Label_Season", 24, 5, 300, 34, [0, 230]),
        button("Btn_Next", [220, 230], 48, 48, 5, "Btn_Arrow_Right"),
        scroll_view("ScrollView", [0, 190], 880, 400, 4,
                    node("Grid", [{"type": "UIGrid", "arrangement": "Vertical", "cellWidth": 860, "cellHeight": 50}],
                         position=[0, -25])),
        {"name": "UIL_Ranking_Item", "include": "UIL_Ranking_Item", "position": [0, -280], "active": False},
    ]}


def step_cell(index):
    return node("Step_%d" % (index + 1), [sprite("Common_Btn", 180, 64, 6, spriteType="Sliced"),
                                          {"type": "UIBoxCollider"}, {"type": "QeUIL_MockTest_Step_Item"}], [
        node("Sprite_League", [sprite("Common_MiniLeague_Icon_%d" % (index + 1), 44, 44, 7)], position=[-62, 0]),
        text_node("Label", 16, 7, 120, 28, [24, 0]),
        node("Selected", [sprite("Tab_Selected", 184, 68, 8, spriteType="Sliced", alpha=0.6)], active=False),
    ], [0, 200 - index * 72])


def reward_cell(index):
    return node("Reward_%d" % (index + 1), [{"type": "UIWidget", "width": 300, "height": 44, "depth": 6},
                                            {"type": "QeUIL_MockTest_Reward_Item"}], [
        node("Sprite_Bg", [sprite("Popup_Frame", 300, 44, 6, spriteType="Sliced")]),
        text_node("Label_Ranking", 16, 7, 150, 28, [-65, 0]),
        node("Sprite_GRP", [sprite("Common_Icon_Gem", 30, 30, 7)], position=[40, 0]),
        text_node("Label_GRP", 16, 7, 90, 28, [100, 0]),
    ], [0, 200 - index * 52])


def mock_test_screen():
    own = node("MyInfo", [], [
        node("Sprite_Icon", [sprite("Common_MiniLeague_Icon_1", 64, 64, 6)], position=[-140, 40]),
        text_node("Label_MyStep", 20, 6, 220, 30, [30, 56]),
        node("Label_UserRank", [label(18, 6, 220, 28)], [
            node("Btn_ToolTip", [sprite("Lobby_Help_Btn", 32, 32, 7), {"type": "UIBoxCollider"}], position=[126, 0]),
        ], [30, 20]),
        node("Label_GRP", [label(18, 6, 120, 28)], [
            node("Sprite_GRP", [sprite("Common_Icon_Gem", 30, 30, 7)], position=[-76, 0]),
        ], [60, -16], active=False),
        text_node("Label_Time", 18, 6, 260, 28, [0, -56], active=False),
        button("Btn_Reward", [0, -110], 220, 60, 6, "Btn_Yellow", [text_node("Label", 22, 7, 200, 30)]),
    ], [400, 100])
    return {"components": [{"type": "QeUIL_MockTest"}, {"type": "UIPanel", "depth": 3}], "children": [
        node("Sprite_Bg", [sprite("Popup_Bg", 1240, 660, 1, spriteType="Sliced")], position=[0, -20]),
        text_node("Label_Title", 28, 5, 400, 40, [0, 280]),
        node("Btn_Tip", [sprite("Lobby_Help_Btn", 40, 40, 6), {"type": "UIBoxCollider"}], position=[180, 280]),
        text_node("Label_Step", 20, 5, 180, 30, [-500, 240]),
        node("Step", [], [step_cell(i) for i in range(6)], [-500, -20]),
        text_node("Label_Reward", 20, 5, 180, 30, [-220, 240]),
        node("Reward", [], [reward_cell(i) for i in range(6)], [-220, -20]),
        own,
        scroll_view("ScrollView", [130, 210], 300, 480, 4,
                    node("Table", [{"type": "UITable", "columns": 1, "padding": [0, 4]}], position=[0, 0])),
    ]}


def category_block():
    return {"components": [{"type": "UIWidget", "width": 300, "height": 40, "depth": 6},
                           {"type": "QeUIL_MockTest_RankingCategoryItem"}], "children": [
        node("Sprite_Line", [sprite("Popup_Frame", 300, 4, 6)], position=[0, -20]),
        text_node("Label", 18, 7, 280, 28),
        node("Grid", [{"type": "UIGrid", "arrangement": "Vertical", "cellWidth": 300, "cellHeight": 40}],
             position=[0, -44]),
    ]}


def member_line():
    return {"components": [{"type": "UIWidget", "width": 300, "height": 38, "depth": 6},
                           {"type": "QeUIL_MockTest_RankingItem"}], "children": [
        node("Sprite_Bg_01", [sprite("Popup_Frame", 300, 38, 6, spriteType="Sliced")]),
        node("Sprite_Bg_02", [sprite("Popup_Frame", 292, 32, 6, spriteType="Sliced", alpha=0.5)]),
        node("Sprite_RankBg", [sprite("Lobby_League_Mark_0", 34, 30, 7)], position=[-125, 0]),
        node("Sprite_Rank", [sprite("Lobby_League_Rank_1", 22, 22, 8)], position=[-125, 0]),
        text_node("Label_Rank", 16, 8, 40, 24, [-125, 0]),
        node("Sprite_TournamentTitle", [sprite("Tournament_Status_Bg", 30, 20, 7)], position=[-90, 0]),
        text_node("Label_Nickname", 16, 8, 120, 24, [-30, 0]),
        text_node("Label_Point", 14, 8, 70, 22, [65, 0]),
        text_node("Label_Count", 16, 8, 60, 24, [120, 0]),
    ]}


def write(folder, name, tree):
    tree = {"name": name, **tree}
    with open(os.path.join(folder, name + ".prefab"), "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    write(OUT, "UIL_Ranking", ranking_screen())
    write(OUT, "UIL_Ranking_Item", ranking_row())
    write(OUT, "UIL_MockTest", mock_test_screen())
    write(OUT, "UIL_MockTest_RankingCategory", category_block())
    write(OUT, "UIL_MockTest_RankingItem", member_line())


if __name__ == "__main__":
    main()
