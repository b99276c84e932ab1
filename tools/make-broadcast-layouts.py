#!/usr/bin/env python3
"""Writes the live screen's and the ready rooms' layouts into content/lobby/UI/. Run from the
repository root:
    tools/make-broadcast-layouts.py

- UIL_VHLive: the live screen, its three tabs (the waiting-room tab hidden by the screen) and its
  three parts: the live list with its title, refresh, registration and language drop-down; the
  empty waiting-room part; the streamer programme's pages with their small tabs and link button;
- UIL_VHLive_Item and UIL_VHLive_Item_Tag: a row of the list and one of its concept tags;
- UIL_VHLive_SettingPopup: the registration popup with its title, platform, address, language box,
  eight concept buttons and the register and release buttons.
- UIL_BroadcastPanel and UIL_BroadcastReadyRoomItem: the ready-room list's panel with its list
  sub-view, and a row with its host, title, league, mode, fill and three marks;
- UIL_BroadcastReadyView and UIL_TextView: the big popup's ready-room view (title, host, the four
  option boxes, the password row, ten prize places, the prize and warning box) and its text view,
  which a test hangs below the big popup control (nothing of the lobby shows them yet);
- UIL_BroadcastSettingView: the big popup's form of the live room setting, with its language box
  and eight concept toggles.
Every sprite is one of the Common atlas's ("twich_logo" the banner row's, set by the code).
"""
import os
import runpy
import types

OUT = os.path.join("content", "lobby", "UI")

draw = types.SimpleNamespace(
    **runpy.run_path(os.path.join(os.path.dirname(os.path.abspath(__file__)), "make-draw-layouts.py")))

sprite, label, texture, node, text_node, button = (
    draw.sprite, draw.label, draw.texture, draw.node, draw.text_node, draw.button)


def tab(name, width=190, depth=4, small=False):
    look_off, look_on = ("Common_Tab", "Common_Tab_Selected") if small else ("Tab_UnSelected", "Tab_Selected")
    return node(name, [sprite(look_off, width, 56, depth, spriteType="Sliced"), {"type": "UIBoxCollider"},
                       {"type": "QeUITabButton"}], [
        text_node("Label_UnSelected", 20, depth + 2, width - 20, 30),
        node("Selected", [sprite(look_on, width, 56, depth + 1, spriteType="Sliced")],
             [text_node("Label_Selected", 20, depth + 3, width - 20, 30)], active=False),
    ])


def drop_down():
    return node("UIL_DropDown_View", [
        {"type": "UIPanel", "depth": 40, "clipping": "SoftClip", "clipRegion": [0, 0, 240, 50],
         "anchors": {"left": {"target": "../Button_DropDown", "relative": 0, "absolute": 0},
                     "right": {"target": "../Button_DropDown", "relative": 1, "absolute": 0},
                     "top": {"target": "../Button_DropDown", "relative": 0, "absolute": 0},
                     "bottom": {"target": "../Button_DropDown", "relative": 0, "absolute": -50}}},
        {"type": "QeUIL_DropDown_Panel"},
    ], [
        # The first row sits just below the button, where the list's clip begins.
        node("Grid", [{"type": "UIGrid", "arrangement": "Vertical", "cellWidth": 240, "cellHeight": 50}],
             position=[0, -50]),
    ], active=False)


def live_part():
    return node("Part_VHLive", [{"type": "QeUIL_VHLivePart_VHLive"}], [
        text_node("Label_Title", 26, 8, 420, 36, [-380, 210]),
        button("Button_Refresh", [170, 210], 56, 50, 9, "Btn_Common_Gray",
               [node("Sprite_Icon", [sprite("Lobby_Btn_Change", 32, 32, 10)])]),
        button("Button_Registration", [300, 210], 160, 50, 9, "Btn_Yellow",
               [text_node("Label", 20, 10, 140, 30)], active=False),
        node("DropDownBox", [{"type": "UIWidget", "width": 240, "height": 50}], [
            node("Button_DropDown", [sprite("Common_Btn", 240, 50, 9, spriteType="Sliced"),
                                     {"type": "UIBoxCollider"}],
                 [text_node("Label_SelectedDropDown", 22, 10, 200, 36),
                  node("Sprite_Arrow", [sprite("Common_Arrow", 24, 24, 10)], position=[100, 0])]),
            drop_down(),
        ], [500, 210]),
        node("ScrollView", [
            {"type": "UIPanel", "depth": 7, "clipping": "SoftClip", "clipRegion": [0, 0, 1200, 440]},
            {"type": "QeUIScrollView", "movement": "Vertical"},
        ], [node("Grid", [{"type": "UIGrid", "arrangement": "Vertical", "cellWidth": 1180, "cellHeight": 110}],
                 position=[0, 165])], [0, -50]),
    ])


def help_part():
    return node("Part_Help", [{"type": "QeUIL_VHLivePart_Help"}], [
        node("Grid_SmallTab", [{"type": "UIGrid", "arrangement": "Horizontal", "cellWidth": 220, "cellHeight": 56}],
             [tab("UIL_SmallTab_01", 210, 6, True), tab("UIL_SmallTab_02", 210, 6, True),
              tab("UIL_SmallTab_03", 210, 6, True)], [-440, 200]),
        node("ScrollView", [
            {"type": "UIPanel", "depth": 7, "clipping": "SoftClip", "clipRegion": [0, 0, 1100, 380]},
            {"type": "UIScrollView", "movement": "Vertical"},
        ], [node("Table", [{"type": "UITable", "columns": 1, "padding": [0, 6]}], [
            node("Program", [{"type": "UIWidget", "width": 1080, "height": 340, "depth": 8}], [
                node("Texture", [texture(320, 180, 9)], position=[-360, 60]),
                text_node("Label", 20, 9, 680, 300, [160, 0]),
            ]),
            node("Benefit", [{"type": "UIWidget", "width": 1080, "height": 340, "depth": 8}], [
                node("Texture", [texture(320, 180, 9)], position=[-360, 60]),
                text_node("Label_Title", 24, 9, 680, 36, [160, 140]),
                text_node("Label_Desc", 20, 9, 680, 260, [160, -20]),
            ], active=False),
            node("Apply", [{"type": "UIWidget", "width": 1080, "height": 340, "depth": 8}], [
                text_node("Label", 20, 9, 1040, 300),
            ], active=False),
        ], [0, 170])], [0, -20]),
        button("Button_Detail", [0, -250], 240, 56, 9, "Btn_Yellow", [text_node("Label", 20, 10, 220, 30)],
               active=False),
    ], active=False)


def live_screen():
    return node("UIL_VHLive", [{"type": "QeUIL_VHLive"}, {"type": "UIPanel", "depth": 3}], [
        node("Sprite_Bg", [sprite("Popup_Bg", 1240, 640, 1, spriteType="Sliced")], position=[0, -20]),
        node("Grid_Tab", [{"type": "UIGrid", "arrangement": "Horizontal", "cellWidth": 196, "cellHeight": 56}],
             [tab("UIL_Tab_VHLive"), tab("UIL_Tab_WaitingRoom"), tab("UIL_Tab_Help")], [-490, 290]),
        live_part(),
        node("Part_WaitingRoom", [{"type": "QeUIL_VHLivePart_WaitingRoom"}], active=False),
        help_part(),
    ])


def live_item():
    def cell(name, x, width):
        return node(name, [sprite("List_Bg", width, 36, 3, spriteType="Sliced")],
                    [text_node("Label", 18, 4, width - 10, 30)], [x, -24])

    return node("UIL_VHLive_Item", [
        sprite("Lobby_Info_Bg", 1180, 104, 2, spriteType="Sliced"), {"type": "UIBoxCollider"},
        {"type": "QeUIL_VHLivePart_VHLive_Item"},
    ], [
        node("League", [sprite("Common_Main_League_Loading_Result_Icon_NON", 64, 64, 4)], position=[-540, 8]),
        node("LeagueCount", [sprite("Common_Main_League_Loading_Result_Icon_NON", 28, 28, 5)],
             position=[-520, -24]),
        text_node("Label_NickName", 20, 4, 200, 30, [-390, 26]),
        node("Scale", [], [
            node("ItemTitle", [], [text_node("Label", 22, 4, 520, 32)], [-40, 26]),
            cell("ItemLanguage", -400, 140),
            cell("ItemPlatform", -250, 140),
            cell("ItemTime", -100, 130),
            node("ItemConceptTag", [], [
                node("Table", [{"type": "UITable", "columns": 4, "padding": [4, 0]}]),
            ], [20, -24]),
        ]),
        button("Button_Watching", [480, 0], 170, 60, 4, "Btn_Yellow", [text_node("Label", 20, 5, 150, 30)]),
    ])


def live_item_tag():
    return node("UIL_VHLive_Item_Tag", [{"type": "UIWidget", "width": 110, "height": 32, "depth": 5},
                                        {"type": "QeUIL_VHLivePart_VHLive_Item_Tag"}], [
        node("Sprite_Frame", [sprite("Perk_Name_Tag", 110, 32, 5, spriteType="Sliced")]),
        text_node("Label", 16, 6, 100, 26),
    ])


def input_row(name, position, limit_label, children=None):
    kids = [text_node("Label", 20, 6, 400, 32)]
    if limit_label:
        kids.append(text_node("Label_Byte", 16, 6, 120, 24, [270, 0]))
    kids += children or []
    return node(name, [sprite("Input_Frame", 440, 46, 5, spriteType="Sliced"), {"type": "UIBoxCollider"},
                       {"type": "UIInput", "label": "Label"}], kids, position)


def combo_box(name, position):
    return node(name, [{"type": "QeUIComboBox"}], [
        node("Btn_SeletedBox", [sprite("Common_ComboBox", 300, 44, 6, spriteType="Sliced"),
                                {"type": "UIBoxCollider", "size": [300, 44]}]),
        text_node("Label_Select", 20, 7, 250, 30, [-14, 0]),
        node("Arrow", [sprite("Common_ComboBox_Arrow", 20, 14, 7)], position=[130, 0]),
        text_node("Label_Language", 20, 7, 160, 30, [-250, 0]),
        node("ListBox", [], [
            node("Sprite_ListBg", [sprite("Common_ComboBox_List", 300, 240, 30, spriteType="Sliced")],
                 position=[0, -120]),
            node("ScrollView", [
                {"type": "UIPanel", "depth": 30, "clipping": "SoftClip", "clipRegion": [0, 0, 300, 232]},
                {"type": "QeUIScrollView", "movement": "Vertical"},
            ], [node("Grid", [{"type": "UIGrid", "arrangement": "Vertical", "cellWidth": 300, "cellHeight": 40}],
                     position=[0, 96])], [0, -120]),
        ]),
        node("ListItem", [sprite("Common_ComboBox_Row", 296, 40, 31, spriteType="Sliced"),
                          {"type": "UIBoxCollider", "size": [296, 40]}], [
            node("Sprite_SelectBG", [sprite("Common_ComboBox_Row_Select", 296, 40, 32, spriteType="Sliced")]),
            text_node("Label_Type", 18, 33, 270, 30),
        ]),
    ], position)


def concept_button(index):
    # Two rows of four, placed here: the grid holds the buttons in tag order.
    return node("Concept_%d" % (index + 1), [sprite("Btn_Common_Gray", 140, 44, 8, spriteType="Sliced"),
                                             {"type": "UIBoxCollider", "size": [140, 44]}], [
        text_node("Label", 18, 9, 110, 28, [10, 0]),
        node("Sprite_Check", [sprite("Lobby_Check", 22, 22, 10)], position=[-56, 0], active=False),
    ], [(index % 4) * 150, -(index // 4) * 50])


def setting_popup():
    return node("UIL_VHLive_SettingPopup", [{"type": "QeUIL_VHLive_SettingPopup"}, {"type": "UIPanel", "depth": 20}], [
        node("Sprite_Black", [sprite("Common_Black", 1280, 720, 0, color="000000B3"),
                              {"type": "UIBoxCollider", "size": [1280, 720]}]),
        node("Sprite_Frame", [sprite("Popup_Bg", 900, 640, 1, spriteType="Sliced")]),
        text_node("Label_VHLiveSettingTitle", 26, 3, 600, 36, [0, 285]),
        node("Title", [], [
            text_node("Label_Title", 20, 4, 160, 30, [-330, 0]),
            input_row("Input_Title", [60, 0], True),
        ], [0, 225]),
        node("Info", [], [
            text_node("Label_Title", 20, 4, 300, 30, [-260, 50]),
            input_row("Input_Platform", [60, 0], True, [text_node("Label_Platform", 20, 6, 160, 30, [-390, 0])]),
            input_row("Input_Address", [60, -56], False, [text_node("Label_Address", 20, 6, 160, 30, [-390, 0])]),
            combo_box("ComboBox_Language", [130, -112]),
        ], [0, 120]),
        text_node("Label_Desc", 18, 3, 800, 28, [0, -60]),
        node("Concept", [], [
            text_node("Label_Concept", 20, 4, 200, 30, [-330, 30]),
            text_node("Label_ConceptDesc", 16, 4, 500, 26, [60, 30]),
            node("Grid", [], [concept_button(i) for i in range(8)], [-225, -10]),
        ], [0, -110]),
        button("Btn_Register", [-130, -280], 220, 56, 8, "Btn_Yellow", [text_node("Label", 20, 9, 200, 30)]),
        button("Btn_Release", [130, -280], 220, 56, 8, "Btn_Common_Gray", [text_node("Label", 20, 9, 200, 30)]),
        node("Button_Close", [sprite("Popup_Close_Btn", 50, 50, 3), {"type": "UIBoxCollider", "size": [50, 50]}],
             position=[420, 290]),
    ], active=False)


def mark(name, x):
    return node(name, [], [
        node("Active", [sprite("Lobby_Check", 26, 26, 6)]),
        node("Deactive", [sprite("Lobby_Check", 26, 26, 6, alpha=0.3)]),
    ], [x, 0])


def ready_room_item():
    return node("UIL_BroadcastReadyRoomItem", [
        {"type": "UIWidget", "width": 1000, "height": 70, "depth": 3}, {"type": "UIBoxCollider", "size": [1000, 70]},
        {"type": "UIDragScrollView"}, {"type": "BroadcastReadyRoomItem"},
    ], [
        node("LeftBackground", [sprite("List_Bg", 300, 66, 3, spriteType="Sliced")], position=[-350, 0]),
        node("RightBackground", [sprite("List_Bg", 700, 66, 3, spriteType="Sliced")], position=[150, 0]),
        node("SideBar", [sprite("Common_Line", 6, 66, 4)], position=[-497, 0]),
        node("InnerLine", [], [node("Line_%d" % i, [sprite("Common_Line", 2, 50, 4)], position=[x, 0])
                               for i, x in enumerate((-200, 100, 250))]),
        node("League", [sprite("Common_Main_League_Loading_Result_Icon_NON", 48, 48, 5)], position=[-460, 0]),
        node("LeagueCount", [sprite("Common_Main_League_Loading_Result_Icon_NON", 22, 22, 6)], position=[-440, -16]),
        text_node("Label_MasterName", 20, 5, 180, 30, [-310, 0]),
        text_node("Label_RoomTitle", 20, 5, 280, 30, [-50, 0]),
        text_node("Label_Mode", 18, 5, 120, 30, [170, 0]),
        text_node("Label_Personnel", 18, 5, 90, 30, [300, 0]),
        mark("Reward", 380), mark("Observer", 420), mark("Private", 460),
    ])


def broadcast_panel():
    return node("UIL_BroadcastPanel", [{"type": "UIPanel", "depth": 25, "alpha": 0}, {"type": "BroadcastPanel"}], [
        node("Background", [texture(1200, 620, 1, color=[0.1, 0.1, 0.12, 1])]),
        text_node("Label_SubViewTitle", 26, 3, 500, 36, [-300, 270]),
        node("CloseDeco", [sprite("Common_Arrow", 24, 24, 3)], position=[560, 270]),
        node("OpenDeco", [sprite("Common_Arrow", 24, 24, 3)], position=[560, 270], active=False),
        button("Button_Setting", [330, 270], 220, 50, 3, "Btn_Yellow",
               [text_node("Label", 20, 4, 200, 30, text="")]),
        button("Button_Refresh", [480, 270], 56, 50, 3, "Btn_Common_Gray",
               [node("Sprite_Icon", [sprite("Lobby_Btn_Change", 32, 32, 4)])]),
        node("Tab_Ready", [sprite("Tab_UnSelected", 180, 50, 3, spriteType="Sliced"), {"type": "UIBoxCollider"},
                           {"type": "TessTabButton", "groupName": "BroadcastPanel", "startSelection": True}],
             [text_node("Label", 20, 4, 160, 30)], [-480, 200]),
        node("SubView", [], [
            node("Ready", [{"type": "BroadcastReady", "tab": "../../Tab_Ready"}], [
                node("ScrollView", [
                    {"type": "UIPanel", "depth": 26, "alpha": 0, "clipping": "SoftClip",
                     "clipRegion": [0, 0, 1020, 460]},
                    {"type": "UIScrollView", "movement": "Vertical"},
                ], [node("WrapContent", [{"type": "TessWrapContent", "itemSize": 74}], position=[0, 190])], [0, -40]),
            ], active=False),
        ]),
    ], active=False)


def tess_box(name, position, extra=None):
    return node(name, [{"type": "UIPanel", "depth": 12}, {"type": "TessComboBox", "boxNumber": BOXES.index(name)}], [
        node("SeletedBox", [sprite("Common_ComboBox", 260, 40, 12, spriteType="Sliced"),
                            {"type": "UIBoxCollider", "size": [260, 40]}, {"type": "UIButton"}],
             [node("Label", [label(20, 13, 220, 30)])]),
        node("Container", [sprite("Common_ComboBox_List", 10, 10, 14, spriteType="Sliced")], position=[0, -40],
             active=False),
        node("OpenDeco", [sprite("Common_ComboBox_Arrow", 20, 14, 13)], position=[110, 0], active=False),
        node("CloseDeco", [sprite("Common_ComboBox_Arrow", 20, 14, 13)], position=[110, 0]),
    ] + (extra or []), position)


BOXES = ["ComboBox_Mode", "ComboBox_Reward", "ComboBox_Observer", "ComboBox_Private"]


def prize_place(index):
    x = -330 + (index % 5) * 165
    y = -20 - (index // 5) * 60
    return node("Place_%d" % (index + 1), [], [
        text_node("Label", 16, 12, 40, 24, [-50, 0], text=str(index + 1)),
        node("Input", [{"type": "UIWidget", "width": 100, "height": 36, "depth": 12},
                       {"type": "UIBoxCollider", "size": [100, 36]},
                       {"type": "UIInput", "label": "Label", "characterLimit": 5}],
             [text_node("Label", 18, 13, 90, 28)], [20, 0]),
        node("Background", [], [node("InputBackground", [sprite("Input_Frame", 100, 36, 11, spriteType="Sliced")])],
             [20, 0]),
    ], [x, y])


def ready_view():
    return node("BroadcastReadyView", [{"type": "UIPanel", "depth": 31},
                                       {"type": "BroadcastReadyView", "category": "BroadcastReadyView"}], [
        node("Sprite_Bg", [sprite("Popup_Bg", 1100, 640, 1, spriteType="Sliced")]),
        node("Title", [], [
            text_node("Label_Head", 26, 3, 500, 36, [0, 285]),
            text_node("Label_Top", 20, 3, 200, 30, [-420, 220]),
            text_node("Label_SubTitle", 18, 3, 300, 28, [-420, 190]),
            text_node("Label_Count", 16, 3, 120, 24, [420, 220]),
            node("Input_Title", [{"type": "UIWidget", "width": 600, "height": 44, "depth": 4},
                                 {"type": "UIBoxCollider", "size": [600, 44]},
                                 {"type": "UIInput", "label": "Label", "characterLimit": 30}], [
                node("Background", [sprite("Input_Frame", 600, 44, 3, spriteType="Sliced")]),
                text_node("Label", 20, 5, 560, 30),
            ], [60, 220]),
        ]),
        node("MasterName", [], [
            text_node("Label_Name", 20, 4, 200, 30, [40, 0]),
            node("League", [sprite("Common_Main_League_Loading_Result_Icon_NON", 40, 40, 4)], position=[-80, 0]),
            node("LeagueCount", [sprite("Common_Main_League_Loading_Result_Icon_NON", 20, 20, 5)],
                 position=[-64, -14]),
        ], [300, 160], active=False),
        text_node("Label_Setting", 20, 3, 200, 30, [-420, 150]),
        tess_box("ComboBox_Mode", [-300, 100]),
        tess_box("ComboBox_Reward", [0, 100]),
        tess_box("ComboBox_Observer", [300, 100],
                 [node("Label_Observer", [label(18, 13, 160, 28)], position=[0, 34])]),
        tess_box("ComboBox_Private", [-300, 40]),
        node("PrivatePass", [], [
            node("Background", [sprite("List_Bg", 300, 50, 2, spriteType="Sliced")]),
            node("Input_Pass", [{"type": "UIWidget", "width": 260, "height": 40, "depth": 12},
                                {"type": "UIBoxCollider", "size": [260, 40]},
                                {"type": "UIInput", "label": "Label", "characterLimit": 12}],
                 [node("Frame", [sprite("Input_Frame", 260, 40, 11, spriteType="Sliced")]),
                  text_node("Label", 18, 13, 240, 28)]),
        ], [0, 40], active=False),
        node("Reward", [], [
            text_node("Label_Reward", 20, 3, 200, 30, [-420, 20]),
            node("GemList", [], [prize_place(i) for i in range(10)]),
            node("DisablePanel", [sprite("Common_Black", 860, 130, 15, alpha=0.5)], position=[0, -50]),
            text_node("Label_TotalNeedGem", 18, 3, 200, 28, [250, -150]),
            text_node("Label_TotalJam", 20, 3, 120, 30, [400, -150]),
        ], [0, -20]),
        text_node("Label_Bottom", 16, 3, 900, 26, [0, -230]),
        button("Button_Confirm", [0, -280], 240, 56, 8, "Btn_Yellow", [text_node("Label", 20, 9, 220, 30)]),
    ], active=False)


def text_view():
    return node("TextView", [{"type": "UIPanel", "depth": 31}, {"type": "TextView", "category": "TextView"}], [
        node("Sprite_Bg", [sprite("Popup_Bg", 900, 600, 1, spriteType="Sliced")]),
        text_node("Title", 26, 3, 700, 36, [0, 260]),
        node("Scroll View", [{"type": "UIPanel", "depth": 32, "clipping": "SoftClip", "clipRegion": [0, 0, 820, 460]},
                             {"type": "UIScrollView", "movement": "Vertical"}], [
            node("Table", [{"type": "UITable", "columns": 1}], [text_node("Desc", 20, 33, 800, 440)], [0, 220]),
        ], [0, -20]),
    ], active=False)


def setting_view():
    def field(name, y):
        return node(name, [{"type": "UIWidget", "width": 440, "height": 46, "depth": 33},
                           {"type": "UIBoxCollider", "size": [440, 46]}, {"type": "UIInput", "label": "Label"}],
                    [node("Frame", [sprite("Input_Frame", 440, 46, 32, spriteType="Sliced")]),
                     text_node("Label", 20, 34, 400, 32)], [60, y])

    def toggle(number):
        x = -225 + ((number - 1) % 4) * 150
        y = -10 - ((number - 1) // 4) * 50
        return node("Toggle_%d" % number, [sprite("Btn_Common_Gray", 140, 44, 33, spriteType="Sliced"),
                                           {"type": "UIBoxCollider", "size": [140, 44]}, {"type": "UIToggle"}],
                    [text_node("Label", 18, 34, 110, 28, [10, 0]),
                     node("Check", [sprite("Lobby_Check", 22, 22, 35)], position=[-56, 0])], [x, y])

    return node("BroadcastSettingView", [{"type": "UIPanel", "depth": 31},
                                         {"type": "BroadcastSettingView", "category": "BroadcastSettingView"}], [
        node("Sprite_Bg", [sprite("Popup_Bg", 900, 640, 30, spriteType="Sliced")]),
        field("Input_Title", 220), field("Input_Platform", 160), field("Input_Address", 100),
        node("ComboBox_Language", [{"type": "UIPanel", "depth": 36}, {"type": "TessComboBox"}], [
            node("SeletedBox", [sprite("Common_ComboBox", 260, 40, 36, spriteType="Sliced"),
                                {"type": "UIBoxCollider", "size": [260, 40]}, {"type": "UIButton"}],
                 [node("Label", [label(20, 37, 220, 30)])]),
            node("Container", [sprite("Common_ComboBox_List", 10, 10, 38, spriteType="Sliced")], position=[0, -40],
                 active=False),
            node("OpenDeco", [sprite("Common_ComboBox_Arrow", 20, 14, 37)], position=[110, 0], active=False),
            node("CloseDeco", [sprite("Common_ComboBox_Arrow", 20, 14, 37)], position=[110, 0]),
        ], [130, 40]),
        node("Concept", [], [node("Grid", [], [toggle(n) for n in range(1, 9)], [0, -60])]),
        button("Button_Register", [-130, -280], 220, 56, 33, "Btn_Yellow",
               [text_node("Label", 20, 34, 200, 30)]),
        button("Button_Release", [130, -280], 220, 56, 33, "Btn_Common_Gray",
               [text_node("Label", 20, 34, 200, 30)]),
    ], active=False)


def main():
    for name, tree in (("UIL_VHLive", live_screen()), ("UIL_VHLive_Item", live_item()),
                       ("UIL_VHLive_Item_Tag", live_item_tag()), ("UIL_VHLive_SettingPopup", setting_popup()),
                       ("UIL_BroadcastPanel", broadcast_panel()), ("UIL_BroadcastReadyRoomItem", ready_room_item()),
                       ("UIL_BroadcastReadyView", ready_view()), ("UIL_TextView", text_view()),
                       ("UIL_BroadcastSettingView", setting_view())):
        draw.write(name, tree)


if __name__ == "__main__":
    main()
