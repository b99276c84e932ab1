#!/usr/bin/env python3
"""Writes the point draw's reveal scene and the nickname popup into content/lobby/UI/. Run from the
repository root:
    tools/make-pointdraw-layouts.py

- UIL_TechnologyGorrinPoint: six cards, each with its picture (the glow of UIL_GorrinsPointGlow
  under an animator) and its goods' texture, sprites and labels, and the skip/OK button; the
  cards' animation table (states, the "Duplication" trigger, lengths and event calls);
- UIL_NickChangePopup: the nickname change popup: instruction line, name input, the confirm
  button with its caption row, the close button.
The point tab's own content sits in UIL_Technology (tools/make-draw-layouts.py). Every sprite is
one of the Common or PotentialIcons atlases'.
"""
import copy
import json
import os
import runpy
import types

OUT = os.path.join("content", "lobby", "UI")


# The layout helpers are the draw layouts' (tools/make-draw-layouts.py), so every generated
# template writes its nodes, sprites and labels the same way.
draw = types.SimpleNamespace(
    **runpy.run_path(os.path.join(os.path.dirname(os.path.abspath(__file__)), "make-draw-layouts.py")))

sprite, label, node, text_node = (
    draw.sprite, draw.label, draw.node, draw.text_node)


# The cards' animations: the start on layer 0, then the wait for a touch; the touch (which gives
# the glow its grade) moves on to the turned face, the skip goes there at once; layer 1 plays the
# closing of a duplicate on its trigger.
CARD_ANIMATOR = {
    "type": "Animator",
    "parameters": [{"name": "Duplication", "type": "Trigger"}],
    "layers": [
        {"name": "Card", "default": "GorrinsPoint_Start", "states": [
            {"name": "GorrinsPoint_Start", "length": 0.6, "events": [{"time": 0, "function": "color_reset"}]},
            {"name": "GorrinsPoint_Idle", "length": 1.0, "loop": True},
            {"name": "GorrinsPoint_Touch", "length": 0.8, "events": [{"time": 0.5, "function": "grade_change"}]},
            {"name": "GorrinsPoint_Open", "length": 0.5},
            {"name": "GorrinsPoint_Skip", "length": 0.4, "events": [{"time": 0.1, "function": "grade_change"}]},
            {"name": "GorrinsPoint_Opened", "length": 1.0, "loop": True},
        ], "transitions": [
            {"from": "GorrinsPoint_Start", "to": "GorrinsPoint_Idle", "exitTime": 1},
            {"from": "GorrinsPoint_Touch", "to": "GorrinsPoint_Open", "exitTime": 1},
            {"from": "GorrinsPoint_Open", "to": "GorrinsPoint_Opened", "exitTime": 1},
            {"from": "GorrinsPoint_Skip", "to": "GorrinsPoint_Opened", "exitTime": 1},
        ]},
        {"name": "Duplicate", "default": "GorrinsPoint_Duplication_Off", "states": [
            {"name": "GorrinsPoint_Duplication_Off", "length": 0.1, "loop": True},
            {"name": "GorrinsPoint_Duplication", "length": 0.7},
        ], "transitions": [
            {"from": "GorrinsPoint_Duplication_Off", "to": "GorrinsPoint_Duplication",
             "when": [{"parameter": "Duplication"}]},
        ]},
    ],
}


def glow():
    with open(os.path.join(OUT, "UIL_GorrinsPointGlow.prefab"), encoding="utf-8") as f:
        return json.load(f)


def card(index, position, glow_tree):
    name = "Card_%d" % index
    art = copy.deepcopy(glow_tree)
    art["name"] = name
    art["components"] = [copy.deepcopy(CARD_ANIMATOR)] + art["components"]
    art["children"] = [node("Sprite_Back", [sprite("Common_Box", 200, 280, 5)])] + art.get("children", [])
    return node(name, [{"type": "UIWidget", "width": 200, "height": 280, "depth": 10},
                       {"type": "UIBoxCollider", "size": [200, 280]},
                       {"type": "QeUIL_TechnologyGorrinPoint_Item"}], [
        art,
        node("Texture_Skin", [{"type": "UITexture", "width": 180, "height": 220, "depth": 12}], position=[0, 20],
             active=False),
        node("Sprite_Potential", [sprite("Potential_Detect", 110, 110, 12, atlas="PotentialIcons")],
             position=[0, 30], active=False),
        node("Sprite_Item", [sprite("Common_Icon_GorrinPoint", 110, 110, 12)], position=[0, 30], active=False),
        text_node("Label_Name", 18, 13, 190, 44, [0, -100]),
        text_node("Label_GRPCount", 20, 13, 150, 30, [0, 110]),
    ], position)


def reveal():
    glow_tree = glow()
    cards = [card(i, [-330 + (i % 3) * 330, 150 - (i // 3) * 310], glow_tree)
             for i in range(6)]
    return node("UIL_TechnologyGorrinPoint", [{"type": "QeUIL_TechnologyGorrinPoint"},
                                              {"type": "UIPanel", "depth": 10}], [
        node("Sprite_Bg", [sprite("Common_Black", 1280, 720, 1), {"type": "UIBoxCollider", "size": [1280, 720]}]),
        node("Cards", [], cards, [0, 10]),
        node("Button_Skip", [sprite("Btn_Yellow", 200, 60, 20, spriteType="Sliced"),
                             {"type": "UIBoxCollider", "size": [200, 60]}],
             [text_node("Label", 22, 21, 180, 30)], [520, -310], active=False),
    ])


def nick_change():
    return node("UIL_NickChangePopup", [{"type": "QeUIL_NickChangePopup"}, {"type": "UIPanel", "depth": 20}], [
        node("Sprite_Black", [sprite("Common_Black", 1280, 720, 0, color="000000B3"),
                              {"type": "UIBoxCollider", "size": [1280, 720]}]),
        node("Sprite_Frame", [sprite("Popup_Frame", 560, 320, 1, spriteType="Sliced"),
                              {"type": "UIBoxCollider", "size": [560, 320]}]),
        text_node("TextLabel", 22, 3, 480, 34, [0, 90]),
        node("NameInput", [sprite("Input_Frame", 440, 52, 3, spriteType="Sliced"),
                           {"type": "UIBoxCollider", "size": [440, 52]}, {"type": "UIInput", "characterLimit": 12}],
             [text_node("Label", 22, 4, 420, 36)], [0, 20]),
        node("ConfirmButton", [sprite("Btn_Yellow", 200, 60, 3, spriteType="Sliced"),
                               {"type": "UIBoxCollider", "size": [200, 60]}], [
            node("PriceTable", [{"type": "UITable", "columns": 2, "padding": [4, 0], "pivot": "Center"}],
                 [text_node("PriceLabel", 22, 4, 160, 30)]),
        ], [0, -90]),
        node("Button_Close", [sprite("Popup_Close_Btn", 50, 50, 3), {"type": "UIBoxCollider", "size": [50, 50]}],
             position=[255, 135]),
    ], active=False)


def write(name, tree):
    # The reveal hides the navigation bar: the whole screen is its frame.
    if name == "UIL_TechnologyGorrinPoint":
        draw.safe_frame.apply(tree, "full", name)
    with open(os.path.join(OUT, name + ".prefab"), "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    write("UIL_TechnologyGorrinPoint", reveal())
    write("UIL_NickChangePopup", nick_change())


if __name__ == "__main__":
    main()
