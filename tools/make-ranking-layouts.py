#!/usr/bin/env python3
"""Writes the rankings' layouts into content/lobby/UI/. Run from the repository root:
    tools/make-ranking-layouts.py

- UIL_Ranking and UIL_Ranking_Item: the season's top 100 (title, the season with Prev and Next,
  the list and the player's own row under it, which is the row layout included);
- UIL_MockTest, UIL_MockTest_RankingCategory and UIL_MockTest_RankingItem: the mini league (six
  tier steps, six reward cells, the own block with the countdown and the action button, the group's
  standing blocks and their member lines);
- RecordItem, CharacterRecordItem, UIL_LeagueView, UIL_LeagueButton and UIL_Top100Item: the battle
  record row, the character card, the big popup's league page with its recent and total pages (its
  tabs carry the texts "RecentRecord", "TotalRecord" and "Top100"), a league badge and a top-100
  row, which no lobby screen opens: tests open them directly.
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
SCREENS = {"UIL_Ranking": "lobby", "UIL_MockTest": "lobby"}

# The layout helpers are the draw layouts' (tools/make-draw-layouts.py).
draw = types.SimpleNamespace(
    **runpy.run_path(os.path.join(os.path.dirname(os.path.abspath(__file__)), "make-draw-layouts.py")))

sprite, label, texture, node, text_node, button = (
    draw.sprite, draw.label, draw.texture, draw.node, draw.text_node, draw.button)


def scroll_view(name, position, width, height, depth, container, clip_centre=(0, 0)):
    """A vertical list whose window (the clip region, around `clip_centre` of the view's origin)
    shows the rows that fit and hides the rest until the list is scrolled to them."""
    return node(name, [
        {"type": "UIPanel", "depth": depth, "clipping": "SoftClip",
         "clipRegion": [clip_centre[0], clip_centre[1], width, height]},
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
    # The row takes the finger that scrolls the list (its collider lies on the row's widget).
    return {"components": [{"type": "UIWidget", "width": 860, "height": 48, "depth": 6}, {"type": "UIBoxCollider"},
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
        node("Sprite_Bg", [sprite("Popup_Bg", 1000, 620, 1, spriteType="Sliced")], position=[0, -40]),
        text_node("Label_Title", 28, 5, 400, 40, [0, 245]),
        button("Btn_Prev", [-220, 200], 48, 48, 5, "Btn_Arrow_Left"),
        text_node("Label_Season", 24, 5, 300, 34, [0, 200]),
        button("Btn_Next", [220, 200], 48, 48, 5, "Btn_Arrow_Right"),
        # The window hangs from the view's origin, under the season's line: the grid's first row
        # lies at its top.
        scroll_view("ScrollView", [0, 170], 880, 400, 4,
                    node("Grid", [{"type": "UIGrid", "arrangement": "Vertical", "cellWidth": 860, "cellHeight": 50}],
                         position=[0, -25]), clip_centre=(0, -200)),
        {"name": "UIL_Ranking_Item", "include": "UIL_Ranking_Item", "position": [0, -290], "active": False},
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
        text_node("Label_Title", 28, 5, 400, 40, [0, 252]),
        node("Btn_Tip", [sprite("Lobby_Help_Btn", 40, 40, 6), {"type": "UIBoxCollider"}], position=[180, 252]),
        text_node("Label_Step", 20, 5, 180, 30, [-500, 240]),
        node("Step", [], [step_cell(i) for i in range(6)], [-500, -20]),
        text_node("Label_Reward", 20, 5, 180, 30, [-220, 240]),
        node("Reward", [], [reward_cell(i) for i in range(6)], [-220, -20]),
        own,
        # The standing's blocks hang below the list's top.
        scroll_view("ScrollView", [130, 210], 300, 480, 4,
                    node("Table", [{"type": "UITable", "columns": 1, "padding": [0, 4]}], position=[0, 0]),
                    clip_centre=(0, -240)),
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


def slots(prefix, count, size, depth, x0, dx):
    """Item_0 .. Item_{count-1}, each a tooltip anchor with its picture."""
    return [node("Item_%d" % i, [{"type": "UIWidget", "width": size, "height": size, "depth": depth},
                                 {"type": "UIBoxCollider"}],
                 [node("Texture", [texture(size - 4, size - 4, depth + 1)])], [x0 + i * dx, 0]) for i in range(count)]


def record_row():
    summary = node("Summary", [], [
        node("Bg", [], [node("Fill", [sprite("Popup_Frame", 900, 96, 6, spriteType="Sliced")])]),
        node("Selection", [sprite("Tab_Selected", 900, 96, 7, spriteType="Sliced", alpha=0.4)], active=False),
        node("Character", [texture(80, 80, 8)], [
            node("Potential", [sprite("Common_Icon_play", 28, 28, 9)], position=[28, -28]),
            node("ResearchResult", [], [node("Icon", [sprite("PerkIcon_01", 28, 28, 9)])], [-28, -28]),
        ], [-400, -48]),
        node("GameTime", [], [
            node("GameType", [sprite("Common_Btn", 110, 30, 8, spriteType="Sliced")],
                 [text_node("Label", 16, 9, 100, 26)], [0, 14]),
            text_node("LiveTime", 16, 8, 200, 26, [150, 14]),
            text_node("GameStartTime", 16, 8, 240, 26, [60, -18]),
        ], [-250, -48]),
        text_node("Rank", 22, 8, 160, 32, [450, -80]),
        text_node("TeamScore", 18, 8, 160, 28, [300, -30]),
        node("EquipSummary", [], slots("Item", 6, 44, 8, 0, 48), [0, -48]),
    ])
    detail = node("Detail", [{"type": "TweenScale", "from": [1, 0, 1], "to": [1, 1, 1], "duration": 0.2}], [
        node("DetailInfo", [], [
            text_node("GamePerson", 16, 8, 200, 26, [-380, 0]),
            text_node("KillLabel1", 16, 8, 240, 44, [-160, 0]),
            text_node("KillLabel2", 16, 8, 240, 44, [80, 0]),
            text_node("PlayerDamage", 16, 8, 300, 26, [-300, -40]),
            text_node("MonsterDamage", 16, 8, 300, 26, [20, -40]),
            text_node("Level", 16, 8, 120, 26, [-380, -80]),
            text_node("Attack", 16, 8, 140, 26, [-240, -80]),
            text_node("Defence", 16, 8, 140, 26, [-100, -80]),
            text_node("Familiarity", 16, 8, 240, 26, [100, -80]),
        ], [0, -120]),
        node("Equip", [], [node("EquipDetail", [], slots("Item", 6, 44, 8, -380, 48))], [0, -250]),
        node("Inventory", [], [node("InventoryDetail", [], slots("Item", 6, 44, 8, 40, 48))], [0, -250]),
    ], position=[0, -100])
    detail["scale"] = [1, 0, 1]
    return {"components": [{"type": "UIWidget", "width": 900, "height": 100, "depth": 6},
                           {"type": "RecordListItem"}], "children": [
        node("TabButton", [{"type": "UIWidget", "width": 900, "height": 100, "depth": 6}, {"type": "UIBoxCollider"},
                           {"type": "TessLeagueTabButton", "buttonExcutePushOnly": False}], [summary, detail]),
    ]}


def character_card():
    def cell(name, y):
        return node(name, [label(14, 8, 120, 22)], [text_node("Label", 16, 8, 100, 22, [120, 0])], [0, y])
    return {"components": [sprite("Popup_Frame", 240, 300, 6, spriteType="Sliced"), {"type": "CharacterRecordItem"}],
            "children": [
        node("Image", [texture(96, 96, 7)], position=[0, 90]),
        text_node("NameLabel", 18, 7, 200, 28, [0, 30]),
        node("Grid", [{"type": "UIGrid", "arrangement": "Vertical", "cellWidth": 220, "cellHeight": 24}], [
            cell("PlayLabel", 0), cell("WinLabel", -24), cell("ProficiencyLabel", -48),
            cell("SurvivalTimeLabel", -72), cell("KillGameLabel", -96), cell("RPLabel", -120),
        ], [-60, 0]),
    ]}


def tab_button(name, x, option):
    return node(name, [sprite("PopupTabButton_Normal", 200, 56, 6, spriteType="Sliced"), {"type": "UIBoxCollider"},
                       {"type": "TessBigPopupTabButton", "groupName": "LeagueView"},
                       {"type": "ButtonProperty", "optionText": option}],
                [text_node("Label", 20, 7, 180, 30)], [x, 280])


def league_history(position):
    """The profile's league comparison table, as the season review's layout holds it."""
    with open(os.path.join(OUT, "UIL_SeasonalReview.prefab"), encoding="utf-8") as f:
        review = json.load(f)

    def find(n):
        if any(c.get("type") == "QeUIL_ProfileLeagueHistory" for c in n.get("components", [])):
            return n
        for child in n.get("children", []):
            found = find(child)
            if found is not None:
                return found
        return None

    box = copy.deepcopy(find(review))
    box["name"] = "LeagueHistory"
    box["position"] = position
    return box


def league_view():
    league = lambda name, x: node(name, [], [
        node("Icon", [sprite("Common_Main_League_Loading_Result_Icon_wolf", 64, 64, 7)]),
        node("Grade", [sprite("Common_Main_Leage_Loading_Result_Icon_number_01", 24, 24, 8)], position=[24, -24]),
        text_node("GoldBonus", 16, 7, 120, 24, [0, -50]),
    ], [x, 0])
    my_info = node("MyInfo", [{"type": "LeagueViewMyInfo"}], [
        node("League", [], [
            node("Icon", [sprite("Common_Main_League_Loading_Result_Icon_wolf", 64, 64, 7)]),
            node("Grade", [sprite("Common_Main_Leage_Loading_Result_Icon_number_01", 24, 24, 8)], position=[24, -24]),
            text_node("RP", 18, 7, 160, 26, [120, 16]),
            text_node("Range", 16, 7, 200, 24, [120, -12]),
            text_node("GoldBonus", 16, 7, 120, 24, [0, -50]),
        ], [-300, 0]),
        league("NextLeague", 100),
        button("DetailButton", [300, 0], 48, 48, 7, "Lobby_Help_Btn"),
        text_node("ViewDesc", 16, 7, 300, 24, [0, -80]),
        node("DetailView", [sprite("Popup_Bg", 600, 200, 9, spriteType="Sliced")], [
            button("CloseButton", [280, 80], 40, 40, 10, "Common_Btn_Close"),
        ], active=False),
    ], [0, 200])
    recent = node("RecentRecord", [{"type": "LeagueViewRecentRecord"}], [
        my_info,
        text_node("TouchDesc", 16, 7, 400, 24, [0, 110], text="#Rank_Record_Tooltip_Txt", active=False),
        node("RecordPanel", [
            {"type": "UIPanel", "depth": 8, "clipping": "SoftClip", "clipRegion": [0, -200, 920, 400]},
            {"type": "UIScrollView", "movement": "Vertical"},
        ], [node("Table", [{"type": "UITable", "columns": 1}, {"type": "RecordListManager"}], position=[-450, 0])],
             [0, 80]),
    ], active=False)
    contents = "RecordPanel/Table/MyRecord/Body/Contents/"
    total = node("TotalRecord", [{"type": "LeagueViewTotalRecord"}], [
        text_node("DenyLabel", 20, 7, 500, 30, text="#초식 리그", active=False),
        node("RecordPanel", [
            {"type": "UIPanel", "depth": 8, "clipping": "SoftClip", "clipRegion": [0, -220, 960, 480]},
            {"type": "UIScrollView", "movement": "Vertical"},
        ], [node("Table", [{"type": "UITable", "columns": 1}], [
            node("MyRecord", [], [
                node("ListTitle", [], [text_node("Label", 20, 9, 400, 30)], [0, 0]),
                button("Tip", [300, 0], 36, 36, 9, "Lobby_Help_Btn"),
                node("TipLabel", [sprite("Popup_Tooltip_Bg", 300, 60, 12, atlas="Common")],
                     [text_node("Label", 14, 13, 280, 50)], [300, -40], active=False),
                node("Body", [], [node("Contents", [], [
                    text_node("totalGameCount", 16, 9, 600, 24, [0, -40]),
                    text_node("winCount", 16, 9, 600, 24, [0, -68]),
                    text_node("killCount", 16, 9, 600, 24, [0, -96]),
                    node("bestTier", [], [
                        text_node("label", 16, 9, 200, 24, [60, 0]),
                        node("icon", [sprite("Common_Main_League_Loading_Result_Icon_wolf", 40, 40, 9)], [
                            node("grade", [sprite("Common_Main_Leage_Loading_Result_Icon_number_01", 18, 18, 10)],
                                 position=[14, -14]),
                        ]),
                    ], [-300, -130]),
                ])]),
                button("SeasonalReview", [300, -130], 200, 44, 9, "Common_Btn", [text_node("Label", 16, 10, 180, 26)]),
            ]),
            node("CharacterRecord", [], [
                node("Grid", [{"type": "UIGrid", "arrangement": "Horizontal", "cellWidth": 250, "cellHeight": 310}],
                     position=[-360, -340]),
            ]),
            node("GrowthRecord", [], [
                node("ListTitle", [], [text_node("Label", 20, 9, 400, 30)], [0, -700]),
                node("Graph", [], [
                    text_node("Label_01", 14, 9, 100, 22, [0, 90]),
                    text_node("Label_02", 14, 9, 100, 22, [90, 30]),
                    text_node("Label_03", 14, 9, 100, 22, [60, -80]),
                    text_node("Label_04", 14, 9, 100, 22, [-60, -80]),
                    text_node("Label_05", 14, 9, 100, 22, [-90, 30]),
                    node("Guide_01", [], [text_node("Label", 14, 9, 120, 22)], [160, 60]),
                    node("Guide_02", [], [text_node("Label", 14, 9, 120, 22)], [160, 30]),
                ], [-200, -860]),
                node("DetailView", [], [
                    button("Tip", [0, 0], 36, 36, 9, "Lobby_Help_Btn"),
                    node("TipLabel", [sprite("Popup_Tooltip_Bg", 300, 60, 12)],
                         [text_node("Label", 14, 13, 280, 50)], [0, -40], active=False),
                ], [300, -700]),
                league_history([200, -860]),
            ]),
        ])], [0, 200]),
    ], active=False)
    return {"components": [{"type": "LeagueView", "category": "LeagueView"}, {"type": "UIPanel", "depth": 6}],
            "active": False, "children": [
        node("Sprite_Bg", [sprite("Popup_Bg", 1000, 640, 5, spriteType="Sliced")]),
        node("Tabs", [], [tab_button("RecentRecord", -220, "RecentRecord"), tab_button("TotalRecord", 0, "TotalRecord"),
                          tab_button("Top100", 220, "Top100")]),
        recent,
        total,
    ]}


def league_button():
    return {"components": [sprite("Common_Btn", 260, 80, 6, spriteType="Sliced"), {"type": "LeagueButton"}],
            "children": [
        node("Sprite_LeagueIcon", [sprite("Common_Main_League_Loading_Result_Icon_wolf", 56, 56, 7)], position=[-90, 0]),
        node("Sprite_LeagueNumber", [sprite("Common_Main_Leage_Loading_Result_Icon_number_01", 22, 22, 8)],
             position=[-70, -20]),
        text_node("Label_League", 18, 7, 160, 26, [40, 18]),
        node("Table_RP", [{"type": "UITable", "columns": 1}], [
            text_node("Label_RP", 16, 7, 160, 24),
            text_node("Label_PromotionRP", 14, 7, 160, 22, active=False),
        ], [40, -4]),
    ]}


def top100_item():
    return {"components": [sprite("Popup_Frame", 700, 50, 6, spriteType="Sliced"), {"type": "Top100Item"}],
            "children": [
        node("Frame", [sprite("Popup_Frame", 700, 50, 7, spriteType="Sliced", alpha=0.5)]),
        node("RankIcon", [sprite("Lobby_League_Mark_0", 44, 40, 8)], [
            node("RankNumSprite", [sprite("Lobby_League_Rank_1", 26, 26, 9)]),
            text_node("RankNumLabel", 18, 9, 60, 26),
        ], [-310, 0]),
        text_node("NickNameLabel", 18, 8, 280, 28, [-100, 0]),
        text_node("PointLabel", 18, 8, 160, 28, [220, 0]),
    ]}


def write(folder, name, tree):
    tree = {"name": name, **tree}
    if name in SCREENS:
        safe_frame.apply(tree, SCREENS[name])
    with open(os.path.join(folder, name + ".prefab"), "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    write(OUT, "UIL_Ranking", ranking_screen())
    write(OUT, "UIL_Ranking_Item", ranking_row())
    write(OUT, "UIL_MockTest", mock_test_screen())
    write(OUT, "UIL_MockTest_RankingCategory", category_block())
    write(OUT, "UIL_MockTest_RankingItem", member_line())
    write(OUT, "RecordItem", record_row())
    write(OUT, "CharacterRecordItem", character_card())
    write(OUT, "UIL_LeagueView", league_view())
    write(OUT, "UIL_LeagueButton", league_button())
    write(OUT, "UIL_Top100Item", top100_item())


if __name__ == "__main__":
    main()
