#!/usr/bin/env python3
"""Writes the story screen's own layout, content/story/UI/UIContent.prefab: the controller's log, x2, auto
and skip buttons with their highlights, the catcher behind the skip question, the skip question,
the first-nickname popup and the message popup (drawn last: it asks over the nickname popup).

Run from the repository root: tools/make-story-layouts.py
"""
import json

def rect(w, h, pivot=None):
    c = {"type": "RectTransform", "size": [w, h]}
    if pivot: c["pivot"] = pivot
    return c

def node(name, pos, comps, children=None, active=None):
    n = {"name": name}
    if active is not None: n["active"] = active
    if pos is not None: n["position"] = pos
    n["components"] = comps
    if children: n["children"] = children
    return n

def text(size, font=26, color="#FFFFFFFF", align="MiddleCenter", target=False):
    return {"type": "Text", "fontSize": font, "color": color, "alignment": align, "raycastTarget": target}

def animator(states):
    return {"type": "Animator", "layers": [{"name": "Base Layer", "default": "Idle",
            "states": [{"name": "Idle", "length": 0}] + [{"name": s, "length": l} for s, l in states]}]}

def story_button(name, x):
    return node(name, [x, 310], [rect(64, 64), {"type": "RawImage"}, {"type": "QuilCustomUIButton"},
                                  animator([("FocusOn", 0.2), ("FocusOff", 0.2)])],
                [node("Focus", [0, 0], [rect(64, 64), {"type": "RawImage", "raycastTarget": False}], active=False)])

def popup_button(name, label, x, y):
    return node(name, [x, y], [rect(160, 56), {"type": "RawImage"}, {"type": "Button"},
                                 animator([("ButtonScaleTween", 0.2)])],
                [node(label, [0, 0], [rect(160, 56), text(0, 24)])])

def frame(width, height, with_close_button):
    close = [rect(48, 48), {"type": "Image"}]
    if with_close_button:
        close.append({"type": "Button"})
    return [
        node("Sprite_Bg_01", [0, 0], [rect(1280, 720), {"type": "Image", "color": "#000000B0"}]),
        node("Sprite_Bg_02", [0, 0], [rect(width, height), {"type": "Image", "color": "#20242CFF", "raycastTarget": False}]),
        node("Sprite_Bg_Top", [0, height / 2 - 24], [rect(width, 48), {"type": "Image", "raycastTarget": False}]),
        node("Sprite_Logo_01", [-width / 2 + 40, height / 2 - 24], [rect(40, 40), {"type": "Image", "raycastTarget": False}]),
        node("Sprite_Logo_02", [width / 2 - 90, height / 2 - 24], [rect(40, 40), {"type": "Image", "raycastTarget": False}]),
        node("Sprite_Bg_03", [0, 0], [rect(width - 40, height - 140), {"type": "Image", "color": "#303641FF", "raycastTarget": False}]),
        node("Sprite_Line", [0, height / 2 - 50], [rect(width - 40, 4), {"type": "Image", "raycastTarget": False}]),
        node("Button_Close", [width / 2 - 30, height / 2 - 24], close, active=None if with_close_button else False),
    ]

def deco():
    return node("Tx_Deco", [0, -20], [rect(120, 8), {"type": "RawImage", "raycastTarget": False}])

def priced_button(name, label, x, y, kind):
    return node(name, [x, y], [rect(180, 60), {"type": "Image"}, {"type": kind}],
                [node(label, [0, 0], [rect(180, 60), text(0, 24)]), deco()])

simple = node("UIT_SimplePopup", [0, 0], [rect(1280, 720), {"type": "QeUIT_SimplePopup"}],
              frame(620, 340, True) + [
                  node("TextLabel", [0, 20], [rect(560, 160), text(0, 24)]),
                  priced_button("ConfirmButton", "ConfirmLabel", -110, -120, "Button"),
                  priced_button("CancelButton", "CancelLabel", 110, -120, "Button"),
              ], active=False)

nickname = node("UIT_NickChangePopup", [0, 0], [rect(1280, 720), {"type": "QeUIT_NickChangePopup"}],
                frame(700, 440, False) + [
                    node("TitleText", [0, 196], [rect(500, 40), text(0, 26)]),
                    node("ProductSprite", [-250, 90], [rect(96, 96), {"type": "Image", "raycastTarget": False}]),
                    node("TextLabel", [60, 110], [rect(460, 70), text(0, 22)]),
                    node("InputField", [0, 30], [rect(480, 56), {"type": "Image"},
                                                  {"type": "InputField", "characterLimit": 32, "lineType": "SingleLine",
                                                   "textComponent": "Text", "placeholder": "Placeholder"}],
                         [node("Text", [0, 0], [rect(460, 50), text(0, 26, align="MiddleLeft")]),
                          node("Placeholder", [0, 0], [rect(460, 50), text(0, 26, "#FFFFFF60", "MiddleLeft")])]),
                    node("SampleText", [0, -40], [rect(620, 60), text(0, 20, "#B8C4D0FF")]),
                    node("ConfirmButton", [0, -160], [rect(180, 60), {"type": "Image"}, {"type": "QuilCustomUIButton"}],
                         [node("ConfirmLabel", [0, 0], [rect(180, 60), text(0, 24)]), deco()]),
                ], active=False)

skip = node("Popup", [0, 0], [rect(560, 300), {"type": "RawImage"}, {"type": "QuilCustomPopup"}], [
    node("MessageText", [0, 40], [rect(500, 140), text(0, 26)]),
    popup_button("ApplyButton", "ApplyLabel", -100, -90),
    popup_button("CancelButton", "CancelLabel", 100, -90),
    node("CloseButton", [250, 120], [rect(44, 44), {"type": "RawImage"}, {"type": "Button"},
                                      animator([("ButtonScaleTween", 0.2)])]),
], active=False)

root = {
    "name": "UIContent",
    "components": [{"type": "Canvas", "sortingOrder": 10}, rect(1280, 720), {"type": "QuilCustomUIController"}],
    "children": [
        story_button("LogButton", 380),
        story_button("X2Button", 450),
        story_button("AutoPlayButton", 520),
        story_button("SkipButton", 590),
        node("BackPanel", [0, 0], [rect(1280, 720), {"type": "Image", "color": "#00000080"}, {"type": "Button"}], active=False),
        skip,
        nickname,
        simple,
    ],
}
with open("content/story/UI/UIContent.prefab", "w", encoding="utf-8") as out:
    out.write(json.dumps(root, indent=1, ensure_ascii=False) + "\n")
