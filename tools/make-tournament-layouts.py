#!/usr/bin/env python3
"""Writes the tournament's layouts and the guide popup's into content/lobby/UI/. Run from the
repository root:
    tools/make-tournament-layouts.py

- UIL_Tournament: the tournament screen (tier and rank, the right-hand information with the
  status, the crowns and the mode button, the game-ready panel of the game-ready screen's layout
  with a close button in its title, the start button, the help button) and its two parts: the
  preliminaries' five league cards and the final with its history list;
- UIL_Tournament_SecondRound_Item: a history row;
- UIL_Tournament_SelectMode_Popup: the four modes and the marker;
- UIL_TournamentRank and UIL_TournamentRank_Item: the ranks with their two tabs, the own row, the
  league tabs, ten rows a page and three page labels;
- UIL_Guide_Popup: the paged guide (picture, title, text, dots, arrows).
A locked or ended league card's "Dim" carries a collider above the card, so it takes the touch.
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
SCREENS = {"UIL_Tournament": "lobby", "UIL_TournamentRank": "lobby"}


# The layout helpers are the draw layouts' (tools/make-draw-layouts.py), so every generated
# template writes its nodes, sprites and labels the same way.
draw = types.SimpleNamespace(
    **runpy.run_path(os.path.join(os.path.dirname(os.path.abspath(__file__)), "make-draw-layouts.py")))

sprite, label, texture, node, text_node, button = (
    draw.sprite, draw.label, draw.texture, draw.node, draw.text_node, draw.button)


def tab(name, position, width=180, height=56, depth=6):
    return node(name, [sprite("Tab_UnSelected", width, height, depth, spriteType="Sliced"), {"type": "UIBoxCollider"},
                       {"type": "QeUITabButton"}], [
        text_node("Label_UnSelected", 20, depth + 1, width - 20, 30),
        node("Selected", [sprite("Tab_Selected", width, height, depth + 1, spriteType="Sliced")],
             [text_node("Label_Selected", 20, depth + 2, width - 20, 30)], active=False),
    ], position)


def league_card(index):
    x = -440 + index * 220
    return node("League_%d" % (index + 1), [
        sprite("Tournament_League_Card", 200, 300, 6, spriteType="Sliced"), {"type": "UIBoxCollider"},
        {"type": "QeUIL_Tournament_League_Item"},
    ], [
        node("Grid", [{"type": "UIGrid", "arrangement": "Vertical", "cellWidth": 180, "cellHeight": 40}], [
            text_node("Label_Title", 22, 8, 180, 34),
            text_node("Label_User", 18, 8, 180, 28),
        ], [0, 110]),
        node("Prize", [], [
            text_node("Label_Prize", 18, 8, 180, 26, [0, 20]),
            text_node("Label_Gold", 22, 8, 180, 30, [0, -14]),
        ], [0, -60]),
        # Above the card and with a collider of its own: a locked or ended card takes no touch.
        node("Dim", [sprite("Tournament_League_Dim", 200, 300, 10, spriteType="Sliced", alpha=0.7),
                     {"type": "UIBoxCollider"}], [
            node("Lock", [sprite("Tournament_League_Lock", 48, 56, 11)]),
        ], active=False),
    ], [x, 0])


def tournament_screen():
    with open(os.path.join(OUT, "UIL_GameReady.prefab"), encoding="utf-8") as f:
        ready = json.load(f)

    def find(n, name):
        if n.get("name") == name:
            return n
        for child in n.get("children", []):
            found = find(child, name)
            if found is not None:
                return found
        return None

    setting = copy.deepcopy(find(ready, "UIL_GameReadySetting"))
    setting["active"] = False
    title = find(setting, "Title")
    title.setdefault("children", []).append(
        node("Btn_Close", [sprite("Common_Btn_Close", 48, 48, 6), {"type": "UIBoxCollider"}], position=[185, 0]))
    # The tournament's panel has its tip button in the title, beside the close button.
    title["children"].append(node("Btn_Tip", [sprite("Lobby_Help_Btn", 40, 40, 6), {"type": "UIBoxCollider"}],
                                  position=[140, 0], active=False))

    crown = lambda name, x: node(name, [texture(60, 48, 9, color=[1, 1, 1, 1]),
                                        {"type": "TweenColor", "from": [1, 1, 1, 1], "to": [0.45, 0.45, 0.45, 1],
                                         "duration": 0.3}], position=[x, 250])
    # The mode's character stands where its mode puts it and shows only on the card.
    mode_button = node("Btn_Mode", [sprite("Tournament_Mode_Btn", 500, 300, 5, spriteType="Sliced"),
                                    {"type": "UIBoxCollider"}, {"type": "TessTweenButton"},
                                    {"type": "UIPanel", "depth": 4, "clipping": "SoftClip",
                                     "clipRegion": [0, 0, 500, 300]}], [
        node("Sprite_ModeBox", [sprite("Tournament_Mode_Box", 500, 300, 6, spriteType="Sliced")]),
        node("Texture_Character_BG", [texture(420, 420, 7, color=[0, 0, 0, 0.4])]),
        node("Texture_Character", [texture(420, 420, 8)]),
        text_node("Label_ModeTitle", 26, 12, 300, 36, [-80, 110]),
        text_node("Label_ModeReward", 18, 12, 300, 60, [-80, 40]),
        text_node("Label_ModeTicket", 20, 12, 300, 30, [-80, -100]),
        node("SelectModeLabel", [sprite("Tournament_Mode_Select", 160, 36, 12)],
             [text_node("Label_ModeSelect", 18, 13, 150, 30)], [160, 120]),
        node("Dim", [sprite("Tournament_League_Dim", 500, 300, 14, spriteType="Sliced", alpha=0.6)], active=False),
    ], [0, -60])
    right_info = node("Right_Info", [{"type": "UIWidget", "width": 520, "height": 600, "depth": 3}], [
        node("Sprite_ModeBg", [sprite("Tournament_Mode_Bg", 520, 600, 3, spriteType="Sliced")]),
        crown("Texture_Crown_L", -150), crown("Texture_Crown_R", 150),
        node("Label_StatusTitle", [label(24, 10, 360, 34)], [
            node("Sprite_Bg", [sprite("Tournament_Status_Bg", 380, 44, 9, spriteType="Sliced")]),
        ], [0, 250]),
        text_node("Label_StatusTime", 20, 10, 400, 30, [0, 210]),
        mode_button,
    ], [330, 0])
    preliminary = node("Part_Preliminary", [{"type": "QeUIL_TournamentPart_Preliminary"}], [
        node("FirstRound", [], [league_card(i) for i in range(5)], [0, 0]),
    ], [-300, -40], active=False)
    # The five cards of the preliminaries sit on the left; the right-hand information covers the
    # rest, so the cards are scaled into the free width.
    preliminary["scale"] = [0.55, 0.55, 1]
    final = node("Part_Final", [{"type": "QeUIL_TournamentPart_Final"}], [
        node("Sprite_Bg", [sprite("Popup_Bg", 560, 520, 2, spriteType="Sliced")]),
        text_node("Title", 24, 6, 500, 34, [0, 220]),
        text_node("UserLabel", 20, 6, 460, 30, [0, 180]),
        node("InfoBT", [sprite("Lobby_Help_Btn", 40, 40, 6), {"type": "UIBoxCollider"}], position=[240, 180]),
        text_node("Participant", 18, 6, 200, 28, [-120, 130]),
        text_node("Participant_Number", 22, 6, 200, 30, [-120, 100]),
        text_node("PrizeMoney", 18, 6, 200, 28, [120, 130]),
        text_node("PrizeMoney_Number", 22, 6, 200, 30, [120, 100]),
        node("ScrollView_History", [
            {"type": "UIPanel", "depth": 8, "clipping": "SoftClip", "clipRegion": [0, 0, 440, 180]},
            {"type": "QeUIScrollView", "movement": "Horizontal"},
        ], [node("Grid", [{"type": "UIGrid", "arrangement": "Horizontal", "cellWidth": 220, "cellHeight": 160},
                          {"type": "QeUI_CenterOnChild"}], position=[-110, 0])], [0, -20]),
        button("Arrow_L", [-250, -20], 40, 60, 7, "Btn_Arrow_Left"),
        button("Arrow_R", [250, -20], 40, 60, 7, "Btn_Arrow_Right"),
        button("Start", [0, -200], 260, 64, 7, "Btn_Yellow", [text_node("Label", 22, 8, 220, 30)]),
    ], [-300, -40], active=False)
    return {"components": [{"type": "QeUIL_Tournament"}, {"type": "UIPanel", "depth": 3}], "children": [
        node("Sprite_Bg", [sprite("Popup_Bg", 1240, 640, 1, spriteType="Sliced")], position=[0, -30]),
        node("Top", [], [
            node("Sprite_IconBg", [sprite("Common_Main_League_Loading_Result_Icon_wolf", 84, 84, 4, alpha=0.4)]),
            node("Sprite_TierIcon", [sprite("Common_Main_League_Loading_Result_Icon_wolf", 72, 72, 5)]),
            text_node("Label_Tier", 18, 5, 160, 26, [0, -52]),
            text_node("Label_Rank", 24, 5, 240, 32, [170, 14]),
            text_node("Label_RankPercent", 18, 5, 240, 26, [170, -16]),
            node("Btn_ToolTip", [sprite("Lobby_Help_Btn", 40, 40, 6), {"type": "UIBoxCollider"}], position=[300, 14]),
            button("Btn_TournamentRank", [470, 0], 160, 56, 5, "Common_Btn", [text_node("Label", 20, 6, 140, 30)]),
            button("Btn_TournamentShop", [650, 0], 160, 56, 5, "Common_Btn", [text_node("Label", 20, 6, 140, 30)]),
        ], [-560, 240]),
        preliminary,
        final,
        right_info,
        setting,
        button("Btn_Start", [330, -300], 300, 70, 20, "Btn_Yellow", [text_node("Label", 24, 21, 260, 34)],
               active=False),
        node("Anchor_B", [], [
            node("Btn_Help", [sprite("Lobby_Help_Btn", 56, 56, 6), {"type": "UIBoxCollider"},
                              {"type": "TessTweenButton"}]),
        ], [-590, -310]),
    ]}


def history_row():
    return {"components": [{"type": "UIWidget", "width": 200, "height": 150, "depth": 9},
                           {"type": "QeUIL_Tournament_History_Item"}], "children": [
        node("Sprite_Bg", [sprite("Tournament_History_Bg", 200, 150, 9, spriteType="Sliced")]),
        text_node("Label_Game", 20, 10, 180, 30, [0, 40]),
        text_node("Label_Rank", 24, 10, 180, 34, [0, -20]),
    ]}


def select_mode_popup():
    items = []
    for i in range(4):
        items.append(node("Mode_%d" % (i + 1), [sprite("Tournament_Mode_Item", 260, 340, 32, spriteType="Sliced"),
                                               {"type": "UIBoxCollider"},
                                               {"type": "QeUIL_Tournament_SelectMode_Item"}], [
            text_node("Label_Title", 22, 33, 230, 32, [0, 130]),
            text_node("Label_Desc", 16, 33, 230, 120, [0, -60]),
            node("Sprite_Event", [sprite("Tournament_Mode_Event", 80, 32, 34)], position=[80, 160], active=False),
        ], [-420 + i * 280, 0]))
    return {"components": [{"type": "QeUIL_Tournament_SelectMode_Popup"}, {"type": "UIPanel", "depth": 30}],
            "active": False, "children": [
        node("Sprite_Black", [sprite("Common_Black", 1280, 720, 30, alpha=0.6), {"type": "UIBoxCollider"}]),
        node("Sprite_Frame", [sprite("Popup_Bg", 1200, 520, 31, spriteType="Sliced"), {"type": "UIBoxCollider"}]),
        text_node("Label_Title", 26, 33, 500, 36, [0, 220]),
        node("Button_Close", [sprite("Common_Btn_Close", 52, 52, 33), {"type": "UIBoxCollider"}], position=[570, 230]),
        node("Modes", [], items),
        node("Select", [sprite("Tournament_Mode_Selected", 260, 340, 35, spriteType="Sliced")],
             [text_node("Label", 18, 36, 120, 28, [0, -190])], [-420, 0]),
    ]}


def rank_screen():
    league_tabs = [tab("Tab_BT_%02d" % i, [0, 180 - i * 64], 150, 56, 6) for i in range(6)]
    page_labels = [node("Label_Page_%d" % (i + 1), [label(20, 8, 40, 30)], [
        node("Sprite_Select_Line", [sprite("Tournament_Page_Line", 30, 4, 8)], position=[0, -18], active=False),
    ], [-50 + i * 50, 0]) for i in range(3)]
    participation = node("Participation", [], [
        node("Prize", [], [
            text_node("Label_Prize", 18, 8, 140, 26, [0, 14]),
            text_node("Label_PrizeMoney_Number", 22, 8, 160, 30, [0, -14]),
        ], [120, 0]),
        node("TP_Win_Number", [], [
            text_node("Label_Win_Number", 22, 8, 100, 30, [60, 0]),
            text_node("Label_TP_Number", 22, 8, 120, 30, [180, 0]),
        ], active=False),
        text_node("Label_Rank_Number", 22, 8, 140, 30, [-120, 14]),
        text_node("Label_Rank", 18, 8, 160, 26, [-120, -14]),
    ], [250, 0])
    rank_info = node("RankInfo", [], [
        node("Own", [], [
            node("Texture_LightBg", [texture(860, 90, 5, color=[1, 0.76, 0.37, 1])]),
            node("Sprite_IconBg", [sprite("Common_Main_League_Loading_Result_Icon_wolf", 70, 70, 6, alpha=0.4)],
                 position=[-380, 0]),
            node("Sprite_TierIcon", [sprite("Common_Main_League_Loading_Result_Icon_wolf", 60, 60, 7)],
                 position=[-380, 0]),
            text_node("Label_Nickname", 22, 7, 200, 30, [-240, 14]),
            text_node("Label_State", 18, 7, 240, 26, [-240, -16]),
            participation,
            node("NonParticipation", [], [text_node("Label", 18, 8, 200, 26, text="#TOURNAMENT_26")],
                 [250, 0], active=False),
        ], [80, 180]),
        text_node("Label_RankInfo_Rank", 18, 7, 100, 26, [-280, 120]),
        text_node("Label_RankInfo_User", 18, 7, 200, 26, [-80, 120]),
        text_node("Label_RankInfo_State", 18, 7, 200, 26, [200, 120]),
        node("Grid_RankItem", [{"type": "UIGrid", "arrangement": "Vertical", "cellWidth": 860, "cellHeight": 40,
                                "maxPerLine": 10}], position=[80, 90]),
        button("Btn_Page_L", [-20, -290], 40, 40, 7, "Btn_Arrow_Left"),
        node("Grid_Page", [], page_labels, [80, -290]),
        button("Btn_Page_R", [180, -290], 40, 40, 7, "Btn_Arrow_Right"),
    ], active=False)
    return {"components": [{"type": "QeUIL_TournamentRank"}, {"type": "UIPanel", "depth": 3}], "children": [
        node("Sprite_Bg", [sprite("Popup_Bg", 1240, 660, 1, spriteType="Sliced")], position=[0, -20]),
        tab("Tab_RealTimeRank", [-200, 290]),
        tab("Tab_Accumulate", [0, 290]),
        node("Grid_RankTab", [{"type": "UIGrid", "arrangement": "Vertical", "cellWidth": 150, "cellHeight": 64}],
             league_tabs, [-520, 150]),
        rank_info,
        text_node("Label_End", 24, 7, 700, 40, [80, 0]),
        node("Part_RealTime", [{"type": "QeUIL_TournamentRankPart_RealTime"}], active=False),
        node("Part_Accumulate", [{"type": "QeUIL_TournamentRankPart_Accumulate"}], active=False),
    ]}


def rank_row():
    return {"components": [{"type": "UIWidget", "width": 860, "height": 38, "depth": 6},
                           {"type": "QeUIL_TournamentRank_Item"}], "children": [
        node("RankIcon", [sprite("Lobby_League_Mark_0", 40, 36, 7)], position=[-360, 0]),
        node("Sprite_Number", [sprite("Lobby_League_Rank_1", 24, 24, 8)], position=[-360, 0]),
        text_node("Label_Number", 18, 8, 60, 26, [-360, 0]),
        text_node("UserName", 18, 7, 200, 26, [-160, 0]),
        node("UserTier", [sprite("Common_Main_League_Loading_Result_Icon_wolf", 30, 30, 7)], position=[-280, 0]),
        node("RealTime_info", [], [
            text_node("State_Label", 18, 7, 240, 26, [120, 0]),
            text_node("PrizeMoney", 18, 7, 160, 26, [330, 0]),
        ]),
        node("Accumulate_info", [], [
            text_node("Win", 18, 7, 160, 26, [120, 0]),
            text_node("TP", 18, 7, 160, 26, [330, 0]),
        ], active=False),
    ]}


def guide_popup():
    return {"components": [{"type": "QeUIL_Guide_Popup"}, {"type": "UIPanel", "depth": 40}], "active": False,
            "children": [
        node("Sprite_Black", [sprite("Common_Black", 1280, 720, 40, alpha=0.6), {"type": "UIBoxCollider"}]),
        node("Sprite_Frame", [sprite("Popup_Bg", 1000, 620, 41, spriteType="Sliced"), {"type": "UIBoxCollider"}]),
        text_node("Label_Title", 26, 43, 600, 36, [0, 270]),
        node("Button_Close", [sprite("Common_Btn_Close", 52, 52, 43), {"type": "UIBoxCollider"}], position=[470, 280]),
        node("Texture_Guide", [texture(640, 360, 42)], position=[0, 50]),
        text_node("Label_GuideTitle", 22, 43, 800, 32, [0, -160]),
        text_node("Label_GuideDesc", 18, 43, 860, 60, [0, -210]),
        node("Grid_Dots", [{"type": "UIGrid", "arrangement": "Horizontal", "cellWidth": 28, "cellHeight": 28}],
             position=[-56, -260]),
        button("Button_Left", [-450, 50], 48, 80, 43, "Btn_Arrow_Left"),
        button("Button_Right", [450, 50], 48, 80, 43, "Btn_Arrow_Right"),
    ]}


def write(folder, name, tree):
    tree = {"name": name, **tree}
    if name in SCREENS:
        safe_frame.apply(tree, SCREENS[name])
    with open(os.path.join(folder, name + ".prefab"), "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    write(OUT, "UIL_Tournament", tournament_screen())
    write(OUT, "UIL_Tournament_SecondRound_Item", history_row())
    write(OUT, "UIL_Tournament_SelectMode_Popup", select_mode_popup())
    write(OUT, "UIL_TournamentRank", rank_screen())
    write(OUT, "UIL_TournamentRank_Item", rank_row())
    write(OUT, "UIL_Guide_Popup", guide_popup())


if __name__ == "__main__":
    main()
