#!/usr/bin/env python3
"""Writes the game's small pictures of our own. Run from the repository root.

- Area pictures of the match background (content/match/Textures/Field/): a day picture per area
  of content/server/metaData/field.json (named by the area's map code), a night picture
  ("{code}N") for the areas of the first map that have night, and the observer's start picture
  "O1". Plain 64 x 36 gradients with a horizon band, one hue per area, so that a screen dump tells
  the areas apart; night is the same picture, darker and bluer. The laboratory's picture ("C4")
  ships with the lobby bundle already and is left alone.
- Item icons (content/lobby/Item/ItemIcon_{code}.png) for the items of
  content/server/metaData/item.json: 32 x 32, a frame in the item's grade colour around a mark of
  its kind (a blade for weapons, a disc for food, a block for materials, a cross otherwise).
- Full character pictures (content/lobby/Char/CharFull_{skin}.png) for the skins of
  content/server/metaData/character.json: 32 x 48 figures, hair and clothes in the skin's own
  colours. The first skin's picture (00101) is the lobby's own and is left alone.
- The pictures of a character that other screens show, for the same skins and the skins the test
  server's match scenarios (tools/testserver/scenarios/) and its rooms (lib/room-play.js) give
  players: its profile
  (content/lobby/Char/GoodsTex_CharProfile_{skin}.png, 32 x 32, the figure's head and shoulders)
  and its portrait on the attack banners (content/match/Textures/EventChar/
  Fx_Event_Attack_Char_{skin}.png, 48 x 48), with the banners' stand-in for a skin it does not
  know (Fx_Event_Attack_Char_00000, GoodsTex_CharProfile_00000), an empty item slot's icon
  (ItemIcon_00000) and the resource manager's own stand-in picture
  (assets/placeholder.png, a grey frame with a question mark's dot).
- Interface pictures (UI_PICTURES): the start screen's two logo plates (built-ins, assets/Image/),
  the settings' slider fill and the waiting room's default room background (content/lobby/Textures/).
- Story pictures (content/story/Char/): the expressions of the story characters,
  "CharFull_{skin}_{EXPRESSION}" (the full figure with the expression's mark on the face: a frown,
  a grin, an open mouth), and the animals' full pictures "MobFull_{number:03}" (48 x 32 beasts in
  the animal's own hue).
- Story stage pictures (content/story/Stage/), the special backgrounds the stories' stage commands
  fade, move and scale: the fade's colour box (white, so that the fade's tint is its colour), the
  camera's frame (corner marks) and its lens background (a dark vignette), the cut-scene's room and
  its candle, and the two eyelids (black, their open edge curved).
- Story dialogue pictures (content/story/Dialogue/): the dialogue box's name plate and text plate
  ("IlvenneStory_Name_Back", "IlvenneStory_Dialogue_Full") and its wait-for-input icon
  ("IlvenneStory_Dialogue_Input_Icon", a small triangle pointing down).
- Offer page pictures (content/lobby/Textures/ShopBanner/Popup_EventBanner_{look}.png) for each
  lobby look of content/tables/Tables/BannerTypeData.xml: 64 x 32, a gradient in the look's own
  hue with a lighter diagonal band, so that a screen dump tells the pages apart; and the shop's
  banner pictures (content/lobby/Textures/ShopBanner/{Texture}.png) of its shop looks alike, and a
  lobby strip picture (content/lobby/Textures/UIL_EventBanner_{look}.png, 60 x 28) for a look that
  has none yet; the strip's own pictures are left alone.
- The buy dialog's goods pictures: each furniture piece's large picture ("GoodsTex_{code}", its
  room picture's hue), each avatar's full figure ("GoodsTex_{texture}"), each emoticon's face
  ("GoodsTex_{texture}"), each announcer's radio ("{texture}", the announcer table's own name) and
  the parcel of the offline goods ("Shop_OfflineGoods").
- Interview pictures of the characters' record pages, which the web-resource server hands out
  (content/server/ExperimentRecord/RecordArt/Interview_{class:03}.png) for each class of
  content/server/metaData/character.json: the profile of the class's default skin.
"""
import glob
import json
import os
import re
import struct
import zlib

WIDTH, HEIGHT = 64, 36
OUT = os.path.join("content", "match", "Textures", "Field")
ITEM_OUT = os.path.join("content", "lobby", "Item")
CHAR_OUT = os.path.join("content", "lobby", "Char")
META = os.path.join("content", "server", "metaData")
OFFER_OUT = os.path.join("content", "lobby", "Textures", "ShopBanner")
RECORD_ART_OUT = os.path.join("content", "server", "ExperimentRecord", "RecordArt")
BANNERS = os.path.join("content", "tables", "Tables", "BannerTypeData.xml")
SCENARIOS = os.path.join("tools", "testserver", "scenarios")
ROOM_PLAY = os.path.join("tools", "testserver", "lib", "room-play.js")

# map code -> (hue of the sky as RGB, hue of the ground as RGB, has night)
AREAS = {
    "A1": ((120, 170, 210), (90, 120, 60), True),
    "A4": ((150, 180, 220), (120, 100, 70), True),
    "B3": ((200, 170, 130), (110, 90, 80), True),
    "S1": ((160, 160, 170), (80, 80, 90), False),
    "SS4": ((190, 200, 210), (100, 110, 120), False),
    "SM1": ((170, 190, 160), (70, 90, 60), False),
    "O1": ((40, 40, 60), (20, 20, 30), False),
    # The areas of the prologue's match: its places, its restricted and warning areas.
    "B2": ((210, 190, 150), (130, 100, 70), True),
    "B6": ((180, 170, 200), (100, 90, 110), True),
    "B8": ((200, 200, 220), (120, 110, 100), True),
    "C1": ((150, 140, 130), (70, 60, 55), True),
    "C6": ((110, 110, 120), (50, 50, 55), True),
    "C7": ((170, 200, 230), (130, 140, 110), True),
    "D3": ((160, 200, 160), (110, 130, 70), True),
    "D5": ((130, 130, 150), (60, 70, 60), True),
    "E2": ((220, 220, 230), (150, 150, 160), True),
    "E3": ((110, 160, 120), (40, 80, 40), True),
    "E7": ((210, 160, 110), (120, 80, 50), True),
}


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(pixel, width=WIDTH, height=HEIGHT):
    rows = b""
    for y in range(height):
        rows += b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9))
            + chunk(b"IEND", b""))


def picture(sky, ground, night):
    horizon = HEIGHT * 3 // 5

    def pixel(x, y):
        top = y < horizon
        base = sky if top else ground
        # Lighter toward the horizon, a little shade toward the sides.
        t = (y / horizon) if top else (1.0 - (y - horizon) / (HEIGHT - horizon))
        side = 1.0 - 0.15 * abs(x - WIDTH / 2) / (WIDTH / 2)
        r, g, b = (min(255, int(c * (0.75 + 0.25 * t) * side)) for c in base)
        if night:
            r, g, b = int(r * 0.3), int(g * 0.35), min(255, int(b * 0.55) + 20)
        return (r, g, b, 255)

    return png(pixel)


# item grade -> frame colour (the grades' name colours)
GRADES = {1: (196, 196, 196), 2: (53, 255, 148), 3: (42, 192, 255), 4: (208, 94, 255), 5: (255, 215, 56)}
WEAPON, HEALTH_FOOD, STAMINA_FOOD, MATERIAL = 8, 6, 7, 13


def item_icon(grade, kind):
    frame = GRADES.get(grade, GRADES[1])

    def mark(x, y):
        cx, cy = x - 15.5, y - 15.5
        if kind == WEAPON:
            return abs(cx + cy) <= 2.5 and abs(cx - cy) <= 20
        if kind in (HEALTH_FOOD, STAMINA_FOOD):
            return cx * cx + cy * cy <= 64
        if kind == MATERIAL:
            return abs(cx) <= 7 and abs(cy) <= 5
        return (abs(cx) <= 2 and abs(cy) <= 9) or (abs(cy) <= 2 and abs(cx) <= 9)

    def pixel(x, y):
        edge = min(x, y, 31 - x, 31 - y)
        if edge < 2:
            return frame + (255,)
        if mark(x, y):
            return (235, 230, 220, 255)
        return (40, 42, 48, 255)

    return png(pixel, 32, 32)


def character(hair, clothes):
    skin = (200, 170, 140)

    def pixel(x, y):
        cx = x - 15.5
        if 4 <= y < 8 and abs(cx) <= 5.5:
            return hair + (255,)
        if 8 <= y < 18 and abs(cx) <= 5.5 - max(0, y - 14):
            return skin + (255,)
        if 20 <= y < 48 and abs(cx) <= 3 + (y - 20) * 0.45:
            return clothes + (255,)
        return (0, 0, 0, 0)

    return png(pixel, 32, 48)


# The story characters' expressions (skin, expression) and the animals the stories show.
STORY_OUT = os.path.join("content", "story", "Char")
STORY_EXPRESSIONS = [(101, "ANGRY"), (101, "LAUGH"), (1201, "SURPRISE"), (1201, "LAUGH"), (1202, "ANGRY")]
STORY_ANIMALS = [1, 5]


# The special backgrounds of the story stage commands, by texture name.
STAGE_OUT = os.path.join("content", "story", "Stage")


# The story dialogue box's plates and its wait-for-input icon, by texture name.
DIALOGUE_OUT = os.path.join("content", "story", "Dialogue")


def dialogue_pictures():
    def name_back(x, y):
        # a dark plate with a light rule along its top edge
        if y < 2:
            return (210, 190, 140, 255)
        return (24, 28, 36, 230)

    def dialogue_full(x, y):
        # a dark translucent box with a thin frame
        edge = x < 2 or x >= 94 or y < 2 or y >= 22
        return (200, 200, 190, 255) if edge else (12, 14, 20, 200)

    def input_icon(x, y):
        # a small triangle pointing down
        half = (15 - y) / 2.0
        return (240, 230, 200, 255) if 2 <= y < 14 and abs(x - 7.5) <= half else (0, 0, 0, 0)

    return {
        "IlvenneStory_Name_Back": png(name_back, 48, 12),
        "IlvenneStory_Dialogue_Full": png(dialogue_full, 96, 24),
        "IlvenneStory_Dialogue_Input_Icon": png(input_icon, 16, 16),
    }


def stage_pictures():
    def fade_box(x, y):
        return (255, 255, 255, 255)

    def camera_frame(x, y):
        edge = x < 3 or x >= 61 or y < 3 or y >= 33
        corner = (x < 12 or x >= 52) and (y < 9 or y >= 27)
        return (235, 235, 225, 255) if edge and corner else (0, 0, 0, 0)

    def camera_background(x, y):
        d = ((x - 31.5) / 32.0) ** 2 + ((y - 17.5) / 18.0) ** 2
        return (10, 12, 16, max(0, min(255, int(255 * (d - 0.35) * 1.6))))

    def cutscene_room(x, y):
        shade = 1.0 - abs(x - 31.5) / 48.0
        floor = y >= 26
        base = (120, 84, 52) if floor else (70, 50, 36)
        return tuple(int(c * shade) for c in base) + (255,)

    def candle(x, y):
        if 2 <= y < 8 and abs(x - 5.5) <= 2.5 - (7 - y) * 0.35:
            return (255, 200, 80, 255)
        if y == 8 and 5 <= x <= 6:
            return (40, 30, 20, 255)
        if 9 <= y < 24 and 3 <= x <= 8:
            return (236, 228, 210, 255)
        return (0, 0, 0, 0)

    def lid(open_edge_down):
        def pixel(x, y):
            curve = 4.0 * (1.0 - ((x - 31.5) / 32.0) ** 2)
            depth = y if open_edge_down else 17 - y
            return (6, 6, 8, 255) if depth < 14 + curve - 4 else (0, 0, 0, 0)
        return pixel

    return {
        "IlvenneStory_Fade_Box": png(fade_box, 16, 9),
        "Story_CameraFrame": png(camera_frame, 64, 36),
        "Story_CameraBackground": png(camera_background, 64, 36),
        "Story_CutsceneBackground": png(cutscene_room, 64, 36),
        "Story_CutsceneCandle": png(candle, 12, 24),
        "Story_TopEyeBlink": png(lid(True), 64, 18),
        "Story_BottomEyeBlink": png(lid(False), 64, 18),
    }


# The story screen's buttons, their highlight and the skip question's panel and buttons (named
# "IlvenneStory_" + the name the controller gives), and the popups' button decoration.
STORY_UI_OUT = os.path.join("content", "story", "UI")


def story_ui_pictures():
    size = 32

    def round_plate(x, y):
        d = ((x - 15.5) ** 2 + (y - 15.5) ** 2) ** 0.5
        return d <= 15

    def icon(mark):
        def pixel(x, y):
            if not round_plate(x, y):
                return (0, 0, 0, 0)
            return (240, 240, 232, 255) if mark(x, y) else (28, 34, 44, 220)
        return png(pixel, size, size)

    def log(x, y):
        return 8 <= x < 24 and y in (10, 11, 15, 16, 20, 21)

    def close(x, y):
        return 8 <= x < 24 and 8 <= y < 24 and (abs(x - y) <= 1 or abs(x + y - 31) <= 1)

    def triangle(left, x, y, width=8):
        return left <= x < left + width and abs(y - 15.5) <= (left + width - x) * 0.9

    def speed(x, y):
        return triangle(7, x, y) or triangle(16, x, y)

    def auto(x, y):
        return triangle(11, x, y, 11)

    def skip(x, y):
        return triangle(9, x, y, 10) or (20 <= x < 23 and 9 <= y < 23)

    def active(x, y):
        d = ((x - 15.5) ** 2 + (y - 15.5) ** 2) ** 0.5
        return (255, 214, 90, 255) if 13 <= d <= 15.5 else (0, 0, 0, 0)

    def panel(x, y):
        edge = x < 3 or y < 3 or x >= 137 or y >= 72
        return (210, 190, 130, 255) if edge else (24, 28, 36, 235)

    def button(colour):
        def pixel(x, y):
            edge = x < 2 or y < 2 or x >= 38 or y >= 12
            return tuple(min(255, c + 50) for c in colour) + (255,) if edge else colour + (255,)
        return pixel

    def small_x(x, y):
        return (230, 230, 230, 255) if abs(x - y) <= 1 or abs(x + y - 21) <= 1 else (0, 0, 0, 0)

    def deco(x, y):
        return (214, 176, 88, 255) if y in (1, 2) or (abs(x - 29.5) < 3 and y < 4) else (0, 0, 0, 0)

    return {
        "IlvenneStory_Log": icon(log),
        "IlvenneStory_Close": icon(close),
        "IlvenneStory_Speed": icon(speed),
        "IlvenneStory_Auto": icon(auto),
        "IlvenneStory_Skip": icon(skip),
        "IlvenneStory_Button_Active": png(active, size, size),
        "IlvenneStory_SkipPopUp": png(panel, 140, 75),
        "IlvenneStory_BTN_OK": png(button((40, 110, 190)), 40, 14),
        "IlvenneStory_BTN_Cancel": png(button((90, 94, 102)), 40, 14),
        "IlvenneStory_Btn_X": png(small_x, 22, 22),
        "Deco_BT": png(deco, 60, 4),
    }


def expression_character(hair, clothes, expression):
    base_skin = (200, 170, 140)
    mark = {"ANGRY": (150, 30, 30), "LAUGH": (240, 240, 240), "SURPRISE": (40, 40, 40)}.get(expression, (0, 0, 0))

    def pixel(x, y):
        cx = x - 15.5
        if 4 <= y < 8 and abs(cx) <= 5.5:
            return hair + (255,)
        if expression == "ANGRY" and y == 10 and 1 <= abs(cx) <= 4:
            return mark + (255,)
        if expression == "LAUGH" and y == 15 and abs(cx) <= 3:
            return mark + (255,)
        if expression == "SURPRISE" and 14 <= y < 17 and abs(cx) <= 1.5:
            return mark + (255,)
        if 8 <= y < 18 and abs(cx) <= 5.5 - max(0, y - 14):
            return base_skin + (255,)
        if 20 <= y < 48 and abs(cx) <= 3 + (y - 20) * 0.45:
            return clothes + (255,)
        return (0, 0, 0, 0)

    return png(pixel, 32, 48)


def animal(number):
    import colorsys
    body = tuple(int(c * 255) for c in colorsys.hsv_to_rgb((number * 0.21) % 1.0, 0.5, 0.4))

    def pixel(x, y):
        if 10 <= y < 22 and 8 <= x < 40:
            return body + (255,)
        if 6 <= y < 14 and 38 <= x < 46:
            return body + (255,)
        if 22 <= y < 30 and (10 <= x < 13 or 34 <= x < 37):
            return body + (255,)
        return (0, 0, 0, 0)

    return png(pixel, 48, 32)


def skin_colours(code):
    # Two colours per skin, spread over the hue circle by the skin code, so that skins differ.
    import colorsys
    hue = (code * 0.137) % 1.0
    hair = tuple(int(c * 255) for c in colorsys.hsv_to_rgb(hue, 0.55, 0.35))
    clothes = tuple(int(c * 255) for c in colorsys.hsv_to_rgb((hue + 0.5) % 1.0, 0.45, 0.45))
    return hair, clothes


def offer_picture(look, width=64, height=32):
    import colorsys

    hue = (zlib.crc32(look.encode("utf-8")) % 360) / 360.0

    def pixel(x, y):
        band = abs((x - 2 * y) % 64 - 32) < 6
        value = 0.45 + 0.35 * x / (width - 1) + (0.15 if band else 0.0)
        r, g, b = colorsys.hsv_to_rgb(hue, 0.6, min(value, 1.0))
        return (int(r * 255), int(g * 255), int(b * 255), 255)

    return png(pixel, width, height)


def profile(hair, clothes):
    skin = (200, 170, 140)

    def pixel(x, y):
        cx = x - 15.5
        if 4 <= y < 10 and abs(cx) <= 8:
            return hair + (255,)
        if 10 <= y < 22 and abs(cx) <= 8:
            return skin + (255,)
        if y >= 24 and abs(cx) <= 6 + (y - 24) * 0.6:
            return clothes + (255,)
        return (30, 32, 38, 255)

    return png(pixel, 32, 32)


def banner_portrait(hair, clothes):
    def pixel(x, y):
        cx, cy = x - 23.5, y - 23.5
        if cx * cx + cy * cy > 23 * 23:
            return (0, 0, 0, 0)
        if y < 16 and abs(cx) <= 10:
            return hair + (255,)
        if y < 30 and abs(cx) <= 10:
            return (200, 170, 140, 255)
        return clothes + (255,)

    return png(pixel, 48, 48)


def placeholder():
    def pixel(x, y):
        edge = min(x, y, 31 - x, 31 - y)
        if edge < 2:
            return (150, 150, 150, 255)
        if (x - 15.5) ** 2 + (y - 22.5) ** 2 <= 4:
            return (200, 200, 200, 255)
        return (70, 70, 70, 255)

    return png(pixel, 32, 32)


def plate(hue, width, height):
    """A dark plate with a lighter band across it, in the hue: logos and backgrounds."""
    import colorsys

    def pixel(x, y):
        band = abs(y - height / 2) < height / 6
        r, g, b = colorsys.hsv_to_rgb(hue, 0.5, 0.7 if band else 0.25 + 0.1 * x / width)
        return (int(r * 255), int(g * 255), int(b * 255), 255)

    return png(pixel, width, height)


def bar_fill():
    def pixel(x, y):
        shade = 200 - abs(y - 3.5) * 20
        return (int(shade * 0.55), int(shade * 0.8), int(shade), 255)

    return png(pixel, 32, 8)


def lantern(hue):
    """A paper lantern glowing in the hue, on a clear ground: the lanterns' goods pictures."""
    import colorsys

    def pixel(x, y):
        if 14 <= x <= 17 and 3 <= y <= 8:
            return (60, 50, 40, 255)
        dx, dy = (x - 15.5) / 11.0, (y - 19.5) / 10.0
        inside = dx * dx + dy * dy
        if inside > 1.0:
            return (0, 0, 0, 0)
        r, g, b = colorsys.hsv_to_rgb(hue, 0.55, 1.0 - 0.45 * inside)
        rib = abs(dx) * 11 % 4 < 0.7
        shade = 0.8 if rib else 1.0
        return (int(r * 255 * shade), int(g * 255 * shade), int(b * 255 * shade), 255)

    return png(pixel, 32, 32)


def emoticon(hue, laughing):
    """A round face in the hue on a clear ground: the emoticons' goods pictures (a wave winks, a
    laugh opens its mouth)."""
    import colorsys

    r, g, b = (int(c * 255) for c in colorsys.hsv_to_rgb(hue, 0.6, 0.95))

    def pixel(x, y):
        dx, dy = x - 15.5, y - 15.5
        if dx * dx + dy * dy > 14.5 * 14.5:
            return (0, 0, 0, 0)
        eye_left = (x - 10.5) ** 2 + (y - 12.5) ** 2 <= 4
        eye_right = (x - 20.5) ** 2 + (y - 12.5) ** 2 <= 4 if laughing else (abs(x - 20.5) <= 2.5 and 12 <= y <= 13)
        mouth = (dx * dx + (y - 18.5) ** 2 <= 36 and y >= 19) if laughing else \
            (abs(dx) <= 5 and abs(y - 23 + dx * dx / 12) <= 0.8)
        if eye_left or eye_right or mouth:
            return (50, 36, 30, 255)
        return (r, g, b, 255)

    return png(pixel, 32, 32)


def radio(hue):
    """An announcer's radio in the hue, upright (5 x 7): an antenna, a speaker grille, a dial."""
    import colorsys

    body = tuple(int(c * 255) for c in colorsys.hsv_to_rgb(hue, 0.45, 0.6))
    light = tuple(int(c * 255) for c in colorsys.hsv_to_rgb(hue, 0.3, 0.9))

    def pixel(x, y):
        if 8 <= x <= 9 and 4 <= y < 20:
            return (190, 190, 200, 255)
        if 4 <= x < 36 and 20 <= y < 52:
            if (x - 20) ** 2 + (y - 32) ** 2 <= 81:
                return (40, 40, 46, 255) if (x + y) % 3 else light + (255,)
            if (x - 20) ** 2 + (y - 46) ** 2 <= 9:
                return light + (255,)
            return body + (255,)
        return (0, 0, 0, 0)

    return png(pixel, 40, 56)


def parcel():
    """A parcel tied with a ribbon: the picture of goods sent to the player's door."""

    def pixel(x, y):
        if not (6 <= x < 58 and 14 <= y < 58):
            if 22 <= x < 42 and 6 <= y < 14 and (abs(x - 27) + abs(y - 10) <= 5 or abs(x - 37) + abs(y - 10) <= 5):
                return (210, 60, 60, 255)
            return (0, 0, 0, 0)
        if 29 <= x < 35 or 30 <= y < 36:
            return (210, 60, 60, 255)
        shade = 0.85 if y < 22 else 1.0
        return (int(190 * shade), int(150 * shade), int(100 * shade), 255)

    return png(pixel, 64, 64)


def radar_wedge(colour):
    """One wedge of the profile's radar chart: the triangle between two neighbouring axes, its right
    angle at the bottom-left (the chart's centre); the chart stretches it to each axis' length."""

    def pixel(x, y):
        if x / 63.0 + (63 - y) / 63.0 > 1.0:
            return (0, 0, 0, 0)
        return colour

    return png(pixel, 64, 64)


# file -> picture
UI_PICTURES = {
    # The scripted lesson's introduction: the dark backdrop that its masking shader lights a window in.
    os.path.join("content", "match", "Textures", "Scenario", "Tutorial_Introduce_Back.png"):
        lambda: png(lambda x, y: (8, 10, 14, 200), 32, 18),
    # The tutorials' speakers: the class guides' and the research tour's faces.
    os.path.join("content", "tutorial", "Textures", "GoodsTex_Thum_Marren.png"): lambda: plate(0.9, 64, 64),
    os.path.join("content", "tutorial", "Textures", "GoodsTex_Thum_Dovrin.png"): lambda: plate(0.45, 64, 64),
    # The profile radar's wedges: the league average (drawn translucent) and the player's own.
    os.path.join("content", "lobby", "Textures", "Radar_Wedge_League.png"): lambda: radar_wedge((143, 168, 200, 255)),
    os.path.join("content", "lobby", "Textures", "Radar_Wedge_My.png"): lambda: radar_wedge((242, 154, 56, 230)),
    os.path.join("assets", "Image", "Logo_HalVaneTitle.png"): lambda: plate(0.58, 96, 32),
    os.path.join("assets", "Image", "Logo_PelloTitle.png"): lambda: plate(0.08, 96, 32),
    os.path.join("content", "lobby", "Textures", "Setting_Slider_Fill.png"): bar_fill,
    os.path.join("content", "lobby", "Textures", "GoodsTex_Thum_LobbyRoom.png"): lambda: plate(0.33, 64, 36),
    # The observer's kill mark of the live log, the player faces' round mask and the end panel's
    # result plates (a winner, no survivor).
    os.path.join("content", "observer", "Textures", "Ingame_Kill_Icon.png"): lambda: plate(0.0, 48, 48),
    os.path.join("content", "observer", "Textures", "rounder10_bg_white_90.png"): lambda: plate(0.0, 90, 90),
    os.path.join("content", "observer", "Textures", "Observer_Result_Win.png"): lambda: plate(0.12, 200, 60),
    os.path.join("content", "observer", "Textures", "Observer_Result_Draw.png"): lambda: plate(0.62, 200, 60),
    # The head of the observer's alive list.
    os.path.join("content", "observer", "Textures", "Observer_AliveList_Top.png"): lambda: plate(0.55, 236, 12),
    # The animals' pictures of the observer's log lines (the classes of the test server's table)
    # and the no-survivor portrait (the MAGE class, 9).
    **{os.path.join("content", "observer", "Textures", "Fx_Event_Attack_MobProfile_%03d.png" % n):
       (lambda n=n: plate(0.3 + 0.05 * n, 96, 96)) for n in (1, 7)},
    os.path.join("content", "observer", "Textures", "MobProfile_009.png"): lambda: plate(0.75, 96, 96),
    # The trap that springs on the watched figure of the observer's one-player view.
    os.path.join("content", "observer", "Textures", "Observer_Trap_Attack.png"): lambda: plate(0.04, 150, 150),
    # The season draw's promotion picture of the test server's draw notices, in both languages.
    **{os.path.join("content", "server", "Promotion", language, "season_draw.png"):
       (lambda: plate(0.8, 192, 90)) for language in ("Korean", "English")},
    # The encyclopedia: the full pictures of the table's animals the stories do not show already,
    # and the pictures a rule-book block and a background chapter name.
    os.path.join("content", "lobby", "Textures", "MobFull_007.png"): lambda: animal(7),
    os.path.join("content", "lobby", "Textures", "exp_guide_health.png"): lambda: plate(0.02, 160, 90),
    os.path.join("content", "lobby", "Textures", "exp_background_01.png"): lambda: plate(0.45, 240, 120),
    # What a screen shows for a picture its text names but the bundles lack.
    os.path.join("assets", "Image", "UI_Mark.png"): lambda: plate(0.9, 32, 32),
    # The quest screen's card of the running pass episode.
    os.path.join("content", "lobby", "Textures", "IlvennePass_01.png"): lambda: plate(0.78, 240, 140),
    # The season pass: the archive's cards of episode 2 and of the episode still to come, its
    # background, and the episodes' ticket pictures on the detail screen and the archive popup.
    os.path.join("content", "lobby", "Textures", "IlvennePass_02.png"): lambda: plate(0.52, 240, 140),
    os.path.join("content", "lobby", "Textures", "IlvennePass_00.png"): lambda: plate(0.0, 240, 140),
    os.path.join("content", "lobby", "Textures", "Background_Page.png"): lambda: plate(0.6, 160, 90),
    **{os.path.join("content", "lobby", "Textures", "Ticket_Pass_%d.png" % n):
       (lambda n=n: plate(0.7 - 0.2 * n, 110, 150)) for n in (1, 2)},
    # The covers of the music the pass gives.
    **{os.path.join("content", "lobby", "Textures", "GoodsTex_LOBBY_THEME_%02d.png" % n):
       (lambda n=n: plate(0.1 * n, 64, 64)) for n in (2, 3)},
    # The buy dialog's picture of offline goods, which are sent to the player's door.
    os.path.join("content", "lobby", "Textures", "Shop_OfflineGoods.png"): parcel,
    # The vote award ceremony's built-in cards and champion pictures (the classes its tests and
    # samples name), and the vote reveal's white backdrop.
    **{os.path.join("assets", "Award", "texture", "AwardCharacterCard_%03d.png" % n):
       (lambda n=n: plate(0.1 + 0.07 * n, 110, 150)) for n in (1, 4, 9)},
    **{os.path.join("assets", "Award", "texture", "AwardFinalCharacter_%03d.png" % n):
       (lambda n=n: plate(0.12 + 0.07 * n, 150, 210)) for n in (1, 4, 9)},
    os.path.join("content", "lobby", "Textures", "Vote_WhiteBack.png"): lambda: png(lambda x, y: (255, 255, 255, 255), 64, 36),
    # The tournament's mage mode shows the mage class's beast.
    os.path.join("content", "lobby", "Textures", "MobFull_009.png"): lambda: animal(9),
    # The guide popup's pages: the team battle, the tournament and the pass, each its own hue.
    **{os.path.join("content", "lobby", "Textures", "%s%02d.png" % (prefix, n)):
       (lambda hue=hue, n=n: plate(hue + 0.03 * n, 160, 90))
       for prefix, hue, count in (("team_guide_", 0.55, 5), ("Tournament_Guide_", 0.1, 5), ("IPass_guide_", 0.8, 4))
       for n in range(1, count + 1)},
    # The live screen's streamer programme: its picture and the benefits picture of each language
    # the page has one for.
    os.path.join("content", "lobby", "Textures", "teamvh_program_image.png"): lambda: plate(0.7, 160, 90),
    **{os.path.join("content", "lobby", "Textures", "teamvh_benefit_image_%s.png" % code):
       (lambda hue=hue: plate(hue, 160, 90)) for code, hue in (("ko", 0.6), ("ja", 0.95), ("ch", 0.05), ("en", 0.4))},
}
EVENT_CHAR_OUT = os.path.join("content", "match", "Textures", "EventChar")


def table_skins():
    with open(os.path.join(META, "character.json"), encoding="utf-8") as f:
        return {skin for entry in json.load(f)["characters"] for skin in entry.get("acs", [])}


def scenario_skins():
    """The skins the test server's matches give players ("ast", "cst", "skinType")."""
    skins = set()

    def walk(node):
        if isinstance(node, dict):
            for key, value in node.items():
                if key in ("ast", "cst", "skinType") and isinstance(value, int) and value > 0:
                    skins.add(value)
                walk(value)
        elif isinstance(node, list):
            for value in node:
                walk(value)

    for path in glob.glob(os.path.join(SCENARIOS, "*.json")):
        # The observer's battle-action logs name their players' skins by placeholder; their "cst"
        # is a stamina figure, not a skin.
        name = os.path.basename(path)
        if name.startswith("observer-") and name.endswith("log.json"):
            continue
        with open(path, encoding="utf-8") as f:
            walk(json.load(f))
    # The looks the room play gives the players it seats (lib/room-play.js, LOOKS).
    with open(ROOM_PLAY, encoding="utf-8") as f:
        looks = re.search(r"const LOOKS = \[(.*)\];", f.read())
    if looks:
        skins |= {int(skin) for skin in re.findall(r"\[\d+, (\d+)\]", looks.group(1))}
    return skins


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


# The scenario lesson's pictures: the classroom, a trainee, two cuts, the title logos and the
# researcher's face, all plain shapes.
SCENARIO_OUT = os.path.join("content", "match", "Textures", "Scenario")


def scenario_pictures():
    def classroom(x, y):
        wall = y < 120
        board = 90 <= x < 230 and 30 <= y < 90
        if board:
            return (40, 84, 60, 255)
        if wall:
            return (206, 196, 170, 255)
        return (120, 84, 52, 255) if (x // 20 + y // 20) % 2 else (132, 94, 60, 255)

    def figure(hair, clothes):
        def pixel(x, y):
            cx = 100
            if (x - cx) ** 2 + (y - 70) ** 2 < 40 ** 2:
                return hair + (255,) if y < 60 else (236, 200, 170, 255)
            if 110 <= y < 340 and abs(x - cx) < 30 + (y - 110) // 6:
                return clothes + (255,)
            return (0, 0, 0, 0)
        return pixel

    def cut(colour, mark):
        def pixel(x, y):
            if x < 6 or y < 6 or x >= 314 or y >= 194:
                return (30, 30, 30, 255)
            if mark(x, y):
                return (250, 240, 220, 255)
            return colour + (255,)
        return pixel

    def logo(colour):
        def pixel(x, y):
            inside = 8 <= x < 232 and 8 <= y < 72
            stripe = inside and 30 <= y < 50 and (x // 16) % 2 == 0
            if stripe:
                return (255, 255, 255, 255)
            return colour + (255,) if inside else (0, 0, 0, 0)
        return pixel

    def face(x, y):
        if (x - 48) ** 2 + (y - 52) ** 2 < 36 ** 2:
            if y < 30:
                return (60, 50, 46, 255)
            if y in (46, 47) and (x in range(34, 40) or x in range(56, 62)):
                return (30, 30, 30, 255)
            return (238, 204, 176, 255)
        return (92, 120, 160, 255)

    pictures = {
        "EducationRoom": png(classroom, 320, 180),
        "MobFull_7": png(figure((70, 50, 30), (60, 110, 170)), 200, 360),
        "Scenario_Cut_Map": png(cut((70, 120, 90), lambda x, y: (x // 40 + y // 40) % 2 == 0 and x % 40 < 4), 320, 200),
        "Scenario_Cut_Rules": png(cut((150, 60, 60), lambda x, y: abs((x - 160) - (y - 100)) < 6), 320, 200),
        "Resource_Researcher": png(face, 96, 96),
    }
    for language, colour in (("Korean", (200, 70, 60)), ("English", (50, 90, 170)),
                             ("Japanese", (190, 60, 120)), ("ChineseSimplified", (200, 150, 40))):
        pictures["Varnholt_Logo_" + language] = png(logo(colour), 240, 80)
    return pictures


# The scripted opening's pictures: the mini-map that fades in over the lab and the supporter who
# slides in beside it, plain shapes like the lesson's.
def intro_pictures():
    def mini_map(x, y):
        if x < 4 or y < 4 or x >= 124 or y >= 124:
            return (210, 210, 190, 255)
        road = abs(x - y) < 5 or abs(x - 90) < 4
        if road:
            return (196, 170, 120, 255)
        if (x - 40) ** 2 + (y - 86) ** 2 < 18 ** 2:
            return (70, 120, 170, 255)
        return (80, 130, 80, 255) if (x // 16 + y // 16) % 2 else (92, 144, 88, 255)

    def supporter(x, y):
        cx = 60
        if (x - cx) ** 2 + (y - 44) ** 2 < 26 ** 2:
            return (48, 40, 36, 255) if y < 34 else (240, 208, 180, 255)
        if 72 <= y < 206 and abs(x - cx) < 22 + (y - 72) // 8:
            return (236, 236, 240, 255) if abs(x - cx) > 6 else (90, 150, 200, 255)
        return (0, 0, 0, 0)

    return {"Intro_MiniMap": png(mini_map, 128, 128), "Intro_Supporter": png(supporter, 120, 210)}


def main():
    os.makedirs(ITEM_OUT, exist_ok=True)
    with open(os.path.join(META, "item.json"), encoding="utf-8") as f:
        for item in json.load(f)["items"]:
            write(os.path.join(ITEM_OUT, "ItemIcon_%05d.png" % item["cod"]),
                  item_icon(item.get("igd", 1), item.get("itp", 0)))
    with open(os.path.join(META, "character.json"), encoding="utf-8") as f:
        for entry in json.load(f)["characters"]:
            for skin in entry.get("acs", []):
                path = os.path.join(CHAR_OUT, "CharFull_%05d.png" % skin)
                if skin != 101:
                    write(path, character(*skin_colours(skin)))
    os.makedirs(RECORD_ART_OUT, exist_ok=True)
    with open(os.path.join(META, "character.json"), encoding="utf-8") as f:
        for entry in json.load(f)["characters"]:
            write(os.path.join(RECORD_ART_OUT, "Interview_%03d.png" % entry["cod"]),
                  profile(*skin_colours(entry["dcs"])))
    os.makedirs(EVENT_CHAR_OUT, exist_ok=True)
    for skin in sorted(table_skins() | scenario_skins()):
        if skin != 101:
            write(os.path.join(CHAR_OUT, "CharFull_%05d.png" % skin), character(*skin_colours(skin)))
        write(os.path.join(CHAR_OUT, "GoodsTex_CharProfile_%05d.png" % skin), profile(*skin_colours(skin)))
        write(os.path.join(EVENT_CHAR_OUT, "Fx_Event_Attack_Char_%05d.png" % skin),
              banner_portrait(*skin_colours(skin)))
    # The stand-ins for a skin nobody knows (0) and for an empty item slot.
    write(os.path.join(EVENT_CHAR_OUT, "Fx_Event_Attack_Char_00000.png"),
          banner_portrait((90, 90, 90), (120, 120, 120)))
    write(os.path.join(CHAR_OUT, "GoodsTex_CharProfile_00000.png"), profile((90, 90, 90), (120, 120, 120)))
    write(os.path.join(ITEM_OUT, "ItemIcon_00000.png"), item_icon(1, -1))
    write(os.path.join("assets", "placeholder.png"), placeholder())
    for path, make in UI_PICTURES.items():
        os.makedirs(os.path.dirname(path), exist_ok=True)
        write(path, make())
    # The goods pictures of the bag's tables: each lantern in its own hue, a plate for each lobby
    # music, announcer and matching card (the card by its background's picture).
    textures = os.path.join("content", "lobby", "Textures")

    def looks(table, key="Texture"):
        with open(os.path.join("content", "tables", "Tables", table), encoding="utf-8") as f:
            return sorted(set(re.findall(r' %s="([A-Za-z0-9_]+)"' % key, f.read())))

    for i, look in enumerate(looks("LanternTypeData.xml")):
        write(os.path.join(textures, "GoodsTex_%s.png" % look), lantern(0.1 + 0.37 * i))
    for i, look in enumerate(looks("BgmTypeData.xml", "FileName")):
        write(os.path.join(textures, "GoodsTex_%s.png" % look), plate(0.65 + 0.1 * i, 64, 64))
    for i, look in enumerate(looks("AnnounceTypeData.xml")):
        write(os.path.join(textures, "GoodsTex_Thum_%s.png" % look), plate(0.05 + 0.1 * i, 64, 64))
        # The buy dialog's announcer picture, under the table's own name.
        write(os.path.join(textures, "%s.png" % look), radio(0.05 + 0.1 * i))
    for i, look in enumerate(looks("EmoticonTypeData.xml")):
        write(os.path.join(textures, "GoodsTex_%s.png" % look), emoticon(0.12 + 0.4 * i, "Laugh" in look))
    for i, look in enumerate(looks("MatchingCardTypeData.xml", "BackgroundType")):
        write(os.path.join(textures, "GoodsTex_Thum_%s.png" % look), plate(0.4 + 0.08 * i, 64, 90))

    # The decorated rooms: each background's picture and thumbnail, each furniture's picture (by
    # its type and code, as the goods resource asks) and thumbnail (by its code), each avatar's
    # thumbnail, which its small model shows too.
    rooms = os.path.join("content", "lobby", "Room")
    os.makedirs(rooms, exist_ok=True)
    with open(os.path.join("content", "tables", "Tables", "BackgroundTypeData.xml"), encoding="utf-8") as f:
        backgrounds = re.findall(r'BackgroundType="(BG_[A-Za-z0-9_]+)" Texture="([A-Za-z0-9_]+)"', f.read())
    for i, (_, look) in enumerate(sorted(backgrounds)):
        write(os.path.join(rooms, "GoodsTex_%s.png" % look), plate(0.12 + 0.21 * i, 320, 180))
        write(os.path.join(rooms, "GoodsTex_Thum_%s.png" % look), plate(0.12 + 0.21 * i, 64, 36))
    with open(os.path.join("content", "tables", "Tables", "FurnitureData.xml"), encoding="utf-8") as f:
        furniture = re.findall(r'Code="([0-9]+)" Type="([A-Za-z0-9_]+)"', f.read())
    for code, kind in furniture:
        width, height = (120 + 20 * (int(code) % 3), 80 + 10 * (int(code) % 2))
        write(os.path.join(rooms, "%s%s.png" % (kind, code)), plate(0.07 * int(code), width, height))
        write(os.path.join(rooms, "GoodsTex_Thum_%s.png" % code), plate(0.07 * int(code), 64, 64))
        # The buy dialog's large picture of the piece, by its code.
        write(os.path.join(rooms, "GoodsTex_%s.png" % code), plate(0.07 * int(code), 96, 96))
    with open(os.path.join("content", "tables", "Tables", "AvatarTypeData.xml"), encoding="utf-8") as f:
        avatars = re.findall(r'Code="([0-9]+)" Texture="(Avatar_SD_[0-9]+)"', f.read())
    for code, look in avatars:
        write(os.path.join(rooms, "GoodsTex_Thum_%s.png" % look), profile(*skin_colours(int(code))))
        # The buy dialog shows the avatar whole.
        write(os.path.join(rooms, "GoodsTex_%s.png" % look), character(*skin_colours(int(code))))

    os.makedirs(STORY_OUT, exist_ok=True)
    for skin, expression in STORY_EXPRESSIONS:
        write(os.path.join(STORY_OUT, "CharFull_%05d_%s.png" % (skin, expression)),
              expression_character(*skin_colours(skin), expression))
    for number in STORY_ANIMALS:
        write(os.path.join(STORY_OUT, "MobFull_%03d.png" % number), animal(number))
    os.makedirs(STAGE_OUT, exist_ok=True)
    for name, data in stage_pictures().items():
        write(os.path.join(STAGE_OUT, name + ".png"), data)
    os.makedirs(STORY_UI_OUT, exist_ok=True)
    for name, data in story_ui_pictures().items():
        write(os.path.join(STORY_UI_OUT, name + ".png"), data)
    os.makedirs(DIALOGUE_OUT, exist_ok=True)
    for name, data in dialogue_pictures().items():
        write(os.path.join(DIALOGUE_OUT, name + ".png"), data)

    os.makedirs(OFFER_OUT, exist_ok=True)
    with open(BANNERS, encoding="utf-8") as f:
        looks = sorted(set(re.findall(r'LobbyTexture="([A-Za-z0-9_]+)"', f.read())))
    for look in looks:
        write(os.path.join(OFFER_OUT, "Popup_EventBanner_%s.png" % look), offer_picture(look))
    with open(BANNERS, encoding="utf-8") as f:
        shop_looks = sorted(set(re.findall(r' Texture="([A-Za-z0-9_]+)"', f.read())))
    for look in shop_looks:
        write(os.path.join(OFFER_OUT, "%s.png" % look), offer_picture(look))
    strip_out = os.path.join("content", "lobby", "Textures")
    for look in looks:
        strip = os.path.join(strip_out, "UIL_EventBanner_%s.png" % look)
        if not os.path.exists(strip):
            write(strip, offer_picture(look, 60, 28))

    os.makedirs(SCENARIO_OUT, exist_ok=True)
    for name, data in scenario_pictures().items():
        write(os.path.join(SCENARIO_OUT, name + ".png"), data)
    for name, data in intro_pictures().items():
        write(os.path.join(SCENARIO_OUT, name + ".png"), data)

    os.makedirs(OUT, exist_ok=True)
    for code, (sky, ground, has_night) in AREAS.items():
        with open(os.path.join(OUT, code + ".png"), "wb") as f:
            f.write(picture(sky, ground, False))
        if has_night:
            with open(os.path.join(OUT, code + "N.png"), "wb") as f:
                f.write(picture(sky, ground, True))


if __name__ == "__main__":
    main()
