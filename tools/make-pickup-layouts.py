#!/usr/bin/env python3
"""Writes the confirmed pick-up draw's layouts into content/lobby/UI/. Run from the repository root:
    tools/make-pickup-layouts.py

- UIL_Technology_ConfirmedPickUp: the pick-up tab of the draw screen (UIL_Technology includes it as
  its part "Part_ConfirmedPickUp"): the event's picture and count-down, the main prize's panel with
  its gauge, the board of ten slots, the pull button, the information panel (price and probability
  tables, the rules) and the cover that blocks presses while the roulette runs;
- UIL_ConfirmedPickUp: the result popup with its two goods views (the legend grade's and the rest's)
  and its animation table (the states "UIL_ConfirmedGet1" and "UIL_ConfirmedGet2").
Every sprite is one of the Common atlas's; the layouts' helpers are the draw screen's.
"""
import os
import runpy
import types

draw = types.SimpleNamespace(
    **runpy.run_path(os.path.join(os.path.dirname(os.path.abspath(__file__)), "make-draw-layouts.py")))

node, sprite, label, texture, text_node, button = (draw.node, draw.sprite, draw.label, draw.texture,
                                                    draw.text_node, draw.button)

SLOTS = 10
PRICE_LINES = 10


def slot(i):
    x = -300 + (i % 5) * 150
    y = 90 - (i // 5) * 180
    return node("Slot_%02d" % (i + 1), [{"type": "UIWidget", "width": 140, "height": 160, "depth": 8},
                                        {"type": "QeUIL_Tecgnology_ConfirmedPickUp_SubItem"}], [
        node("Button_Goods", [sprite("Slot_Bg", 140, 160, 8, spriteType="Sliced"), {"type": "UIBoxCollider"},
                              {"type": "TessTweenButton"}]),
        node("Sprite_Goods", [sprite("Common_Icon_Gem", 90, 90, 9)], position=[0, 15], active=False),
        node("Texture_Goods", [texture(100, 100, 9)], position=[0, 15], active=False),
        text_node("Label_GoodsName", 16, 10, 132, 24, [0, -55]),
        text_node("Label_GoodsQuantity", 16, 10, 60, 22, [40, -28]),
        node("Clear", [sprite("Common_Clear", 140, 160, 11)], active=False),
        node("Sprite_Line", [sprite("Slot_Frame", 150, 170, 12, spriteType="Sliced")], active=False),
    ], [x, y])


def main_goods():
    return node("MainGoods", [{"type": "QeUIL_Tecgnology_ConfirmedPickUp_MainItem"}], [
        node("Sprite_Bg", [sprite("Common_Box", 320, 360, 7, spriteType="Sliced")]),
        text_node("Label_SkinName", 22, 9, 290, 32, [0, 140]),
        node("Slider_Progress", [sprite("Common_Gauge_Bg", 280, 16, 8),
                                 {"type": "QeUISlider", "value": 0.0, "foreground": "Sprite_Gauge"}],
             [node("Sprite_Gauge", [sprite("Common_Gauge_Fill", 280, 16, 9, gradient=True)])], [0, -110]),
        text_node("Label_Desc", 16, 9, 290, 48, [0, -145]),
        node("Sprite_Clear", [sprite("Common_Clear", 160, 160, 10)], position=[0, 10], active=False),
    ], [-420, 20])


def price_line(i):
    return node("Line_%02d" % (i + 1), [], [
        text_node("Label_Title", 18, 23, 160, 28, [-70, 0]),
        text_node("Label_Gem", 18, 23, 120, 28, [90, 0]),
    ])


def info():
    return node("Info", [{"type": "UIPanel", "depth": 20}, {"type": "QeUIL_Tecgnology_ConfirmedPickUp_Info"}], [
        node("Sprite_Bg", [sprite("Popup_Bg", 1240, 640, 21, spriteType="Sliced"), {"type": "UIBoxCollider"}],
             position=[0, 20]),
        button("Button_Back", [-560, 290], 80, 56, 23, "Common_Btn_Back"),
        node("Price", [], [
            text_node("Label_Title", 22, 23, 320, 32, [0, 230]),
            node("Grid_Info", [{"type": "UIGrid", "arrangement": "Vertical", "cellWidth": 320, "cellHeight": 32}],
                 [price_line(i) for i in range(PRICE_LINES)], [0, 180]),
        ], [-420, 0]),
        node("Probability", [], [
            text_node("Label_Title", 22, 23, 600, 32, [0, 230]),
            draw.info_row("UIL_Technology_GachaInfoItem_Info", [0, 190]),
            node("Grid", [{"type": "UIGrid", "arrangement": "Vertical", "cellWidth": 720, "cellHeight": 32}],
                 [draw.info_row("Row_%02d" % (i + 1), None) for i in range(SLOTS)], [0, 150]),
        ], [200, 0]),
        node("Summary", [], [
            text_node("Label_Title", 20, 23, 1100, 28, [0, 0]),
            text_node("Label_Guide_01", 16, 23, 1100, 24, [0, -26]),
            text_node("Label_Guide_02", 16, 23, 1100, 24, [0, -50]),
            text_node("Label_Guide_03", 16, 23, 1100, 24, [0, -74]),
        ], [0, -200]),
    ], active=False)


def tab():
    return node("UIL_Technology_ConfirmedPickUp", [{"type": "QeUIL_TechnologyPart_ConfirmedPickUp"}], [
        node("Texture_Bg", [texture(1180, 500, 5)], position=[0, 0]),
        node("Label_Time", [label(20, 8, 420, 30), {"type": "QeUIL_ExpiredTimeLabel"}], position=[-360, 230],
             active=False),
        button("Button_Tip", [540, 230], 60, 60, 8, "Lobby_Tip_Btn"),
        main_goods(),
        node("Board", [], [slot(i) for i in range(SLOTS)], [220, 40]),
        button("Button_Gacha_One", [220, -255], 300, 70, 12, "Btn_Yellow", [
            text_node("Label_Desc", 20, 13, 260, 26, [0, 14], "#1회 뽑기"),
            node("Sprite_Gem", [sprite("Common_Icon_Gem", 26, 26, 13)], position=[-70, -16]),
            text_node("Label_Money", 20, 13, 160, 26, [16, -16]),
        ]),
        info(),
        node("Block", [{"type": "UIWidget", "width": 1280, "height": 720, "depth": 40}, {"type": "UIBoxCollider"}],
             position=[0, 40], active=False),
    ], [0, -40])


ANIMATOR = {
    "type": "Animator",
    "layers": [
        {"name": "Base", "default": "UIL_ConfirmedIdle", "states": [
            {"name": "UIL_ConfirmedIdle", "length": 0.1, "loop": True},
            # The legend grade's longer entrance, then the other grades'.
            {"name": "UIL_ConfirmedGet1", "length": 1.6},
            {"name": "UIL_ConfirmedGet2", "length": 0.9},
        ]},
    ],
}


def goods_view(name, glow):
    return node(name, [{"type": "UIWidget", "width": 420, "height": 460, "depth": 32},
                       {"type": "QeUIL_TechnologyConfirmedPickUp_Item"}], [
        node("Glow", [sprite("Glow_Back", glow, glow, 32)]),
        node("Texture_Goods", [texture(220, 220, 33)], active=False),
        node("Texture_Skin", [texture(300, 380, 33)], active=False),
        node("Sprite_Goods", [sprite("Common_Icon_Gem", 160, 160, 33)], active=False),
        text_node("Label_Name", 26, 34, 520, 36, [0, -210]),
    ], [0, 30], active=False)


def popup():
    return node("UIL_ConfirmedPickUp", [{"type": "QeUIL_TechnologyConfirmedPickUp"}, {"type": "UIPanel", "depth": 30},
                                        ANIMATOR], [
        node("Sprite_Dim", [sprite("Common_Black", 1280, 720, 30), {"type": "UIBoxCollider"}]),
        goods_view("Item_Legend", 520),
        goods_view("Item_Normal", 400),
        button("Button_Confirm", [0, -300], 220, 64, 36, "Btn_Yellow", [text_node("Label", 22, 37, 200, 30)],
               active=False),
    ], active=False)


def main():
    draw.OUT = os.path.join("content", "lobby", "UI")
    draw.write("UIL_Technology_ConfirmedPickUp", tab())
    draw.write("UIL_ConfirmedPickUp", popup())


if __name__ == "__main__":
    main()
