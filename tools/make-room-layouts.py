#!/usr/bin/env python3
"""Writes the room screens' layouts into content/lobby/UI/. Run from the repository root:
    tools/make-room-layouts.py

- UIL_ResearchRoom: the research room (its navigation bar with the background, furniture,
  screenshot, character, model and parts buttons and the back button; the entry character; the
  item viewer; the motion viewer; the reverse button and the two edge anchors; the background and
  furniture pickers of the theme lab with the controls that open them);
- UIL_SDRoom: the avatar rooms (the room picture, the two furniture layers, the avatars' parent
  with its avatar manager, the navigation bar with the avatar, furniture and screenshot buttons and
  the room combo box, the item viewer, the avatar and furniture pickers of the first room and
  their controls);
- UIL_ResearchRoom_Item: the viewer's cell;
- UIL_SDRoomPopup and UIL_SDRoom_Simple_Purchase_Popup: the confirmation and the room purchase;
- UIL_BackgroundPopup, UIL_FurniturePopup, UIL_AvatarPopup with their rows UIL_BackgroundItem,
  UIL_FurnitureItemRow and UIL_AvatarItemRow.
Every sprite is one of the LobbyUI atlas's or the Common atlas's.
"""
import json
import os
import runpy
import types

OUT = os.path.join("content", "lobby", "UI")

draw = types.SimpleNamespace(
    **runpy.run_path(os.path.join(os.path.dirname(os.path.abspath(__file__)), "make-draw-layouts.py")))
label, texture, node, text_node = draw.label, draw.texture, draw.node, draw.text_node


def sprite(name, width, height, depth, atlas="LobbyUI", **extra):
    c = {"type": "UISprite", "atlas": atlas, "sprite": name, "width": width, "height": height, "depth": depth}
    c.update(extra)
    return c


def common(name, width, height, depth, **extra):
    return sprite(name, width, height, depth, atlas="Common", **extra)


def button(name, position, width, height, depth, look="Room_Btn", children=None, active=True, text=None):
    kids = list(children or [])
    if text is not None:
        kids.append(text_node("Label", 20, depth + 1, width - 16, 30, text="#" + text))
    return node(name, [sprite(look, width, height, depth, spriteType="Sliced"), {"type": "UIBoxCollider"}],
                kids, position, active)


def nav_button(name, x, text, icon, children=None):
    kids = [node("Icon", [sprite(icon, 40, 40, 12)], position=[0, 12]),
            text_node("Label", 18, 12, 110, 26, [0, -22], text="#" + text)]
    return node(name, [sprite("Room_Btn_Navi", 120, 90, 11, spriteType="Sliced"), {"type": "UIBoxCollider"}],
                kids + list(children or []), [x, 0])


def anchors():
    return [node("Anchor_L", [], position=[-640, 0]), node("Anchor_R", [], position=[640, 0])]


def viewer(name):
    # A list on the right edge, hidden until a navigation button opens it.
    return node(name, [{"type": "QeUIL_ResearchRoomItemViewer"}, {"type": "UIPanel", "depth": 20}], [
        node("Sprite_Bg", [sprite("Room_Viewer_Bg", 320, 640, 1, spriteType="Sliced"), {"type": "UIBoxCollider"}]),
        node("ScrollView", [
            {"type": "UIPanel", "depth": 21, "clipping": "SoftClip", "clipRegion": [0, 0, 300, 580]},
            {"type": "QeUIScrollView", "movement": "Vertical"},
        ], [node("Grid", [{"type": "QeUIWrapContent", "itemSize": 100}],
                 position=[0, 240])], [0, -20]),
        node("Btn_Close", [common("Common_Btn_Close", 56, 56, 5), {"type": "UIBoxCollider"}], position=[130, 290]),
    ], [460, 0], active=False)


def picker_control(name, position, target, call, text):
    # A template control: its tap calls the picker's operation by name.
    return node(name, [sprite("Room_Btn", 150, 44, 14, spriteType="Sliced"), {"type": "UIBoxCollider"},
                       {"type": "RoomPickerControl", "target": target, "call": call}],
                [text_node("Label", 16, 15, 140, 26, text="#" + text)], position)


def picker(name, kind, lab_type, row_template, cell_height, extra=None):
    # Rows of the wrapped list are made from the row template; the list's frame holds the close
    # control.
    return node(name, [{"type": kind, "labType": lab_type}, {"type": "UIWidget", "width": 1280, "height": 720},
                       {"type": "UIPanel", "depth": 40}], [
        node("Sprite_Black", [common("Black", 1280, 720, 1, alpha=0.6), {"type": "UIBoxCollider"}]),
        node("PopupPanel", [], [
            node("Frame", [sprite("Room_Picker_Frame", 420, 600, 2, spriteType="Sliced")], [
                picker_control("Btn_Close", [0, -270], name, "Close", "닫기"),
            ] + list(extra or [])),
        ], [400, 0]),
        node("ScrollView", [
            {"type": "UIPanel", "depth": 41, "clipping": "SoftClip", "clipRegion": [0, 0, 400, 480]},
            {"type": "UIScrollView", "movement": "Vertical"},
        ], [node("Content", [{"type": "UIWidget", "width": 400, "height": 480},
                             {"type": "TessWrapContent", "itemSize": cell_height, "rowTemplate": row_template}],
                 position=[0, 180])], [400, 20]),
    ], active=False)


def picker_cell(name, kind, x, extra=None):
    return node(name, [{"type": "UIWidget", "width": 190, "height": 150, "depth": 42},
                       {"type": "UIBoxCollider", "size": [190, 150]}, {"type": "TessTweenButton"}, {"type": kind}], [
        node("Border", [sprite("Room_Cell_Border", 190, 150, 43, spriteType="Sliced")]),
        node("Texture", [texture(170, 100, 44)], position=[0, 12]),
        text_node("Name", 16, 45, 180, 24, [0, -58]),
        node("Placed", [sprite("Room_Tag_Placed", 80, 26, 46, spriteType="Sliced")],
             [text_node("Label", 14, 47, 76, 22, text="#배치중")], [50, 56], active=False),
    ] + list(extra or []), [x, 0])


def research_room():
    bar = node("NaviBar", [], [
        nav_button("Background", -420, "Room_Background", "Room_Icon_Background"),
        nav_button("Furniture", -290, "Room_Furniture", "Room_Icon_Furniture"),
        nav_button("Screenshot", -160, "Room_Screenshot", "Room_Icon_Screenshot"),
        nav_button("Character", -30, "Room_Character", "Room_Icon_Character",
                   [text_node("desc", 16, 13, 60, 22, [40, 34])]),
        nav_button("Model", 100, "Room_Model", "Room_Icon_Model"),
        node("Parts_On", [sprite("Room_Btn_Parts", 90, 90, 11), {"type": "UIBoxCollider"}], [
            node("Parts_Off", [sprite("Room_Icon_PartsOff", 50, 50, 13)], active=False),
        ], [230, 0], active=False),
        node("BTN_Back", [common("Common_Btn_Back", 90, 90, 11), {"type": "UIBoxCollider"}], position=[-560, 0]),
        picker_control("BackgroundPicker", [380, 24], "UIL_BackgroundPopup", "Open", "Room_Picker_Background"),
        picker_control("FurniturePicker", [380, -24], "UIL_FurniturePopup", "Open", "Room_Picker_Furniture"),
    ], [0, -310])
    character = node("RoomCharacter", [{"type": "LobbyRoomCharacter"}], [
        node("UIL_SkinRenderer", [{"type": "SkinRenderer"}], [
            node("TextureSkin", [texture(400, 600, 6)]),
            node("TextureOverlay", [texture(400, 600, 7)], active=False),
            node("Live2D", []),
        ]),
    ], [-200, -40], active=False)
    motions = [("Button_Idle", "Idle"), ("Button_Touch", "터치"), ("Button_Surprise", "놀람"),
               ("Button_Success", "성공"), ("Button_Failed", "실패"), ("Button_Attack", "공격"),
               ("Button_Damaged", "피격"), ("Button_Rest", "휴식"), ("Button_Victory", "승리")]
    motion = node("ModelMotionViewer", [{"type": "QeUIL_ModelMotionViewer"}, {"type": "UIPanel", "depth": 22}], [
        node("Sprite_Bg", [sprite("Room_Viewer_Bg", 260, 620, 1, spriteType="Sliced"), {"type": "UIBoxCollider"}]),
        node("Btn_Close", [common("Common_Btn_Close", 56, 56, 5), {"type": "UIBoxCollider"}], position=[100, 280]),
    ] + [button(name, [0, 220 - i * 58], 200, 50, 3, children=[text_node("Label", 18, 4, 180, 28)])
         for i, (name, _) in enumerate(motions)], [480, 0], active=False)
    children = [
        node("Btn_BackgroundTouch", [{"type": "UIWidget", "width": 1280, "height": 720, "depth": 0},
                                     {"type": "UIBoxCollider", "size": [1280, 720]}]),
        character,
        bar,
        viewer("ResearchRoomItemViewer"),
        motion,
        node("Btn_Reverse", [sprite("Room_Btn_Reverse", 64, 64, 25), {"type": "UIBoxCollider"}], position=[-560, 280],
             active=False),
        {"name": "UIL_BackgroundPopup", "include": "UIL_BackgroundPopup", "active": False},
        {"name": "UIL_FurniturePopup", "include": "UIL_FurniturePopup", "active": False},
    ] + anchors()
    return node("UIL_ResearchRoom", [{"type": "QeUIL_ResearchRoom"}, {"type": "UIPanel", "depth": 3}], children)


def sd_room():
    bar = node("NaviBar", [], [
        nav_button("Avatar", -300, "Room_Avatar", "Room_Icon_Avatar"),
        nav_button("Furniture", -170, "Room_Furniture", "Room_Icon_Furniture"),
        nav_button("Screenshot", -40, "Room_Screenshot", "Room_Icon_Screenshot"),
        # At the top edge: its list opens downwards.
        {"name": "RoomComboBox", "include": "UIL_SimpleComboBox", "position": [0, 600]},
        picker_control("AvatarPicker", [420, 24], "UIL_AvatarPopup", "Open", "Room_Picker_Avatar"),
        picker_control("FurniturePicker", [420, -24], "UIL_FurniturePopup", "Open", "Room_Picker_Furniture"),
    ], [0, -310])
    children = [
        node("Room", [texture(1280, 720, 1), {"type": "UIBoxCollider", "size": [1280, 720]}]),
        node("BackwardFurniture", [{"type": "UIPanel", "depth": 4}]),
        node("Avatars", [{"type": "SDCharacterManager", "template": "SDCharacter"}, {"type": "UIPanel", "depth": 5}]),
        node("ForwardFurniture", [{"type": "UIPanel", "depth": 6}]),
        node("SDTalkManager", [{"type": "SDTalkManager"}]),
        node("SDCharacterConfig", [{"type": "SDCharacterConfig"}]),
        node("BTN_Back", [common("Common_Btn_Back", 90, 90, 11), {"type": "UIBoxCollider"}], position=[-560, 300]),
        bar,
        viewer("SDRoomItemViwer"),
        node("Btn_Reverse", [sprite("Room_Btn_Reverse", 64, 64, 25), {"type": "UIBoxCollider"}], position=[-560, 220],
             active=False),
        {"name": "UIL_AvatarPopup", "include": "UIL_AvatarPopup", "active": False},
        {"name": "UIL_FurniturePopup", "include": "UIL_FurniturePopup", "active": False},
    ] + anchors()
    return node("UIL_SDRoom", [{"type": "QeUIL_SDRoom"}, {"type": "UIPanel", "depth": 3}], children)


def viewer_item():
    return node("UIL_ResearchRoom_Item", [{"type": "AdUIL_ResearchRoomViewerItem"},
                                          {"type": "UIWidget", "width": 280, "height": 96, "depth": 22},
                                          {"type": "UIBoxCollider", "size": [280, 96]}], [
        node("Sprite_Bg", [sprite("Room_Cell_Border", 280, 96, 22, spriteType="Sliced")]),
        node("Texture", [texture(120, 80, 23)], position=[-74, 0]),
        text_node("Name", 18, 24, 140, 26, [64, -16]),
        node("Placed", [sprite("Room_Tag_Placed", 90, 28, 25, spriteType="Sliced")],
             [text_node("Label", 15, 26, 86, 24)], [64, 20], active=False),
        node("Sprite_Dimd", [common("Black", 280, 96, 27, alpha=0.6)], active=False),
    ])


def room_popup():
    return node("UIL_SDRoomPopup", [{"type": "QeUIL_SDRoomPopup"}, {"type": "UIPanel", "depth": 61}], [
        node("Sprite_Black", [common("Black", 1280, 720, 1, alpha=0.6), {"type": "UIBoxCollider"}]),
        node("Sprite_Bg", [common("Popup_Bg", 620, 380, 2, spriteType="Sliced"), {"type": "UIBoxCollider"}]),
        node("BTN_Close", [common("Common_Btn_Close", 56, 56, 5), {"type": "UIBoxCollider"}], position=[280, 160]),
        node("MessagePivot", [{"type": "UITable", "columns": 1, "padding": [0, 10]}], [
            text_node("Label_TitleMessage", 26, 4, 560, 36),
            node("Label_Message", [label(20, 4, 560, 180, overflow="ResizeHeight")]),
        ], [0, 120]),
        node("Button", [{"type": "UIGrid", "arrangement": "Horizontal", "cellWidth": 220, "cellHeight": 70}], [
            button("BTN_OK", [0, 0], 200, 60, 4, look="Room_Btn_Ok", children=[text_node("Label", 20, 5, 180, 30)]),
            button("BTN_Cancel", [220, 0], 200, 60, 4, children=[text_node("Label", 20, 5, 180, 30)]),
        ], [-110, -130]),
    ], active=False)


def purchase_popup():
    return node("UIL_SDRoom_Simple_Purchase_Popup", [{"type": "QeUIL_SDRoomSimplePurchasePopup"},
                                                     {"type": "UIPanel", "depth": 61}], [
        node("Sprite_Black", [common("Black", 1280, 720, 1, alpha=0.6), {"type": "UIBoxCollider"}]),
        node("Sprite_Bg", [common("Popup_Bg", 560, 340, 2, spriteType="Sliced"), {"type": "UIBoxCollider"}]),
        node("BTN_Close", [common("Common_Btn_Close", 56, 56, 5), {"type": "UIBoxCollider"}], position=[250, 140]),
        node("OnlyMessage", [], [node("Label_Message", [label(22, 4, 500, 120)])], [0, 50]),
        node("Button_Purchase", [sprite("Room_Btn_Ok", 240, 70, 4, spriteType="Sliced"), {"type": "UIBoxCollider"}], [
            node("Table", [{"type": "UITable", "columns": 2, "padding": [6, 0]}], [
                node("Sprite_Icon", [common("Common_Icon_Gem", 32, 32, 5)]),
                node("Label", [label(24, 5, 120, 34)]),
            ]),
        ], [0, -100]),
    ], active=False)


def background_picker():
    return picker("UIL_BackgroundPopup", "BackgroundPopup", "NORMAL", "UIL_BackgroundItem", 160)


def furniture_picker():
    return picker("UIL_FurniturePopup", "FurniturePopup", "NORMAL", "UIL_FurnitureItemRow", 160,
                  [node("Reverse", [sprite("Room_Btn_Reverse", 56, 56, 4), {"type": "UIBoxCollider"}],
                        position=[-190, 270])])


def avatar_picker():
    return picker("UIL_AvatarPopup", "AvatarPopup", "AVATAR", "UIL_AvatarItemRow", 160)


def background_item():
    cell = picker_cell("UIL_BackgroundItem", "BackgroundItem", 0,
                       [node("Fade", [common("Black", 190, 150, 48, alpha=0.6)], active=False)])
    return cell


def row(name, kind, cell):
    return node(name, [{"type": kind}, {"type": "UIWidget", "width": 400, "height": 160, "depth": 42}], [
        picker_cell("Item_01", cell, -100), picker_cell("Item_02", cell, 100)])


LAYOUTS = {
    "UIL_ResearchRoom": research_room,
    "UIL_SDRoom": sd_room,
    "UIL_ResearchRoom_Item": viewer_item,
    "UIL_SDRoomPopup": room_popup,
    "UIL_SDRoom_Simple_Purchase_Popup": purchase_popup,
    "UIL_BackgroundPopup": background_picker,
    "UIL_FurniturePopup": furniture_picker,
    "UIL_AvatarPopup": avatar_picker,
    "UIL_BackgroundItem": background_item,
    "UIL_FurnitureItemRow": lambda: row("UIL_FurnitureItemRow", "FurnitureItemRow", "FurnitureItem"),
    "UIL_AvatarItemRow": lambda: row("UIL_AvatarItemRow", "AvatarItemRow", "AvatarItem"),
}


def main():
    for name, make in LAYOUTS.items():
        with open(os.path.join(OUT, name + ".prefab"), "w", encoding="utf-8") as f:
            json.dump(make(), f, ensure_ascii=False, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
