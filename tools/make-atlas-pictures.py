#!/usr/bin/env python3
"""Writes the textures of the game's sprite atlases, and names each in its atlas. Run from the
repository root after an atlas gained sprites (tools/make-atlases.py writes the atlases):
    tools/make-atlas-pictures.py

Each atlas file below gets a PNG beside it ("Common.atlas" -> "Common.png") with a picture of our
own in every sprite's rectangle, and its "texture" key set to that file. The pictures are plain
shapes chosen by words of the sprite's name, so that a screen picture shows what a widget is:
- numbers ("..._Number_02", "..._Rank_1"): the number's digits, light, on a gold, silver or bronze
  medal for a rank of 1 to 3;
- a place's plate ("Lobby_League_Mark_2"): a plain disc, gold, silver or bronze for 1 to 3, else
  slate, for the number printed on it;
- the navigation bar's buttons ("Navi_Btn_Home", "_Menu", "_Back", "_Record", "_GoodsList", ...) and
  the screens' own back and home buttons ("Common_Btn_Back"): a dark disc with a light sign of what
  the button does;
- league badges ("..._League_..._Icon_wolf"): a shield in the league's own colour, grey for the
  unplaced one;
- "White", "Black", "Clear", "Empty": a flat fill (white sprites are tinted by their widgets: bars,
  gauges, fills); "Fade": a dark translucent fill, the cover over what is not available;
- the researcher titles of the title table: a medal, and their labels (the title followed by a
  language) a ribbon with a line of lettering, in the title's own colour;
- buttons ("Btn", "Button"): a rounded plate, its colour from the name (yellow, blue, gray, red,
  green, orange, white; slate otherwise), lighter at the top, with a darker rim;
- backgrounds and frames ("Bg", "Back", "Frame", "Box", "Board", "Popup", "Window", "List",
  "Slot", "Tag", "Info", "Input", "Row", "Item"): a dark translucent plate with a light rim;
- bars and gauges ("Bar", "Gauge", "Fill", "Loading"): a light rounded bar, and the track under one
  ("Gauge_Bg", "Bar_Back"): a dark rounded bar;
- close buttons ("Close", "Cancel"): a cross on a dark disc; arrows ("Arrow", "Left", "Right",
  "Back"): a light triangle; stars, crowns, checks, plus signs, locks, dots ("Dot", "RedDot",
  "New", "Badge"): their sign, unless the name is a button's ("Lobby_Start_Btn");
- glows and effects ("Glow", "Light", "Fx_", "Effect", "Flare", "Spark", "Flash", "Circle"): a soft
  white disc;
- anything else (icons among it, the shop's goods "Lobby_Shop_Item_..." too): a disc in a colour of
  its own, from a hash of the name, with a light mark.
The same name always gives the same picture, so regenerating changes only what was added.
"""
import glob
import json
import math
import os
import re
import struct
import zlib
from hashlib import sha1

# Every atlas the client ships: the built-in ones and those of the bundles.
ATLASES = sorted(glob.glob("assets/**/*.atlas", recursive=True) + glob.glob("content/**/*.atlas", recursive=True))

BUTTON_COLOURS = {
    "yellow": (236, 190, 60), "blue": (60, 120, 210), "gray": (120, 124, 134), "grey": (120, 124, 134),
    "red": (200, 64, 56), "green": (70, 160, 90), "orange": (230, 130, 50), "white": (225, 225, 225),
    "google": (225, 225, 225), "start": (236, 190, 60),
}


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, width, height, pixels):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        rows.extend(pixels[y * width * 4:(y + 1) * width * 4])
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
                + chunk(b"IEND", b""))


def words(name):
    return name.replace("-", "_").lower()


def has(name, *keys):
    lower = words(name)
    return any(key in lower for key in keys)


def hashed_colour(name):
    digest = sha1(name.encode()).digest()
    hue = digest[0] / 255.0
    # Saturated, mid-light colours from the hue.
    r, g, b = (0.5 + 0.35 * math.cos(2 * math.pi * (hue + k / 3.0)) for k in range(3))
    return int(r * 255), int(g * 255), int(b * 255)


def clamp(v):
    return max(0, min(255, int(v)))


def rounded_rect_coverage(x, y, w, h, radius):
    """How much of the pixel (x, y) lies in a w x h rectangle with rounded corners (0..1)."""
    cx = min(max(x + 0.5, radius), w - radius)
    cy = min(max(y + 0.5, radius), h - radius)
    d = math.hypot(x + 0.5 - cx, y + 0.5 - cy) - radius
    return max(0.0, min(1.0, 0.5 - d))


def disc_coverage(x, y, cx, cy, r):
    d = math.hypot(x + 0.5 - cx, y + 0.5 - cy) - r
    return max(0.0, min(1.0, 0.5 - d))


def inside_polygon(px, py, points):
    inside = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def polygon_coverage(x, y, points):
    hits = 0
    for sy in (0.25, 0.75):
        for sx in (0.25, 0.75):
            hits += inside_polygon(x + sx, y + sy, points)
    return hits / 4.0


def star(cx, cy, outer, inner):
    points = []
    for k in range(10):
        angle = -math.pi / 2 + k * math.pi / 5
        r = outer if k % 2 == 0 else inner
        points.append((cx + r * math.cos(angle), cy + r * math.sin(angle)))
    return points


# The researcher titles' pictures: the textures of the title table, each also with a language.
TITLE_TABLE = "content/tables/Tables/ResearcherTitleTypeData.xml"
TITLE_LANGUAGES = ("KR", "EN", "JP", "CN")
_titles = None


def researcher_titles():
    global _titles
    if _titles is None:
        with open(TITLE_TABLE, encoding="utf-8") as f:
            _titles = set(re.findall(r' Texture="([A-Za-z0-9_]+)"', f.read()))
    return _titles


# The strokes of each digit on a seven-segment face: top, upper left, upper right, middle, lower
# left, lower right, bottom.
DIGIT_SEGMENTS = {
    "0": "abcefg", "1": "cf", "2": "acdeg", "3": "acdfg", "4": "bcdf",
    "5": "abdfg", "6": "abdefg", "7": "acf", "8": "abcdefg", "9": "abcdfg",
}


def digits_coverage(x, y, text, x0, y0, w, h):
    """How much of the pixel lies on the strokes of `text` (digits) set in the box (x0, y0, w, h)."""
    count = len(text)
    cell = w / count
    t = max(1.5, min(cell, h) * 0.16)
    for index, digit in enumerate(text):
        left = x0 + index * cell + cell * 0.15
        right = x0 + (index + 1) * cell - cell * 0.15
        top, middle, bottom = y0 + h * 0.1, y0 + h * 0.5, y0 + h * 0.9
        strokes = {
            "a": (left, top - t / 2, right, top + t / 2), "d": (left, middle - t / 2, right, middle + t / 2),
            "g": (left, bottom - t / 2, right, bottom + t / 2),
            "b": (left - t / 2, top, left + t / 2, middle), "c": (right - t / 2, top, right + t / 2, middle),
            "e": (left - t / 2, middle, left + t / 2, bottom), "f": (right - t / 2, middle, right + t / 2, bottom),
        }
        for segment in DIGIT_SEGMENTS.get(digit, ""):
            sx0, sy0, sx1, sy1 = strokes[segment]
            if sx0 <= x + 0.5 <= sx1 and sy0 <= y + 0.5 <= sy1:
                return 1.0
    return 0.0


def glyph_coverage(kind, x, y, w, h):
    """The light sign of a navigation button: a house, three bars, an arrow back, a chart, a coin,
    else four dots."""
    u, v = (x + 0.5) / w, (y + 0.5) / h
    if kind == "home":
        roof = [(0.2, 0.5), (0.5, 0.2), (0.8, 0.5)]
        return 1.0 if inside_polygon(u, v, roof) or (0.3 <= u <= 0.7 and 0.48 <= v <= 0.8) else 0.0
    if kind == "menu":
        return 1.0 if 0.22 <= u <= 0.78 and any(abs(v - row) < 0.06 for row in (0.3, 0.5, 0.7)) else 0.0
    if kind == "back":
        head = [(0.2, 0.5), (0.5, 0.22), (0.5, 0.78)]
        return 1.0 if inside_polygon(u, v, head) or (0.45 <= u <= 0.8 and abs(v - 0.5) < 0.09) else 0.0
    if kind == "record":
        return 1.0 if any(left <= u <= left + 0.12 and v >= top for left, top in
                          ((0.22, 0.55), (0.44, 0.35), (0.66, 0.2))) and v <= 0.8 else 0.0
    if kind == "goodslist":
        # A coin: a ring with a bar across it.
        d = math.hypot(u - 0.5, v - 0.5)
        return 1.0 if 0.2 <= d <= 0.3 or (abs(u - 0.5) < 0.05 and abs(v - 0.5) < 0.14) else 0.0
    return 1.0 if any(math.hypot(u - cx, v - cy) < 0.1 for cx, cy in
                      ((0.35, 0.35), (0.65, 0.35), (0.35, 0.65), (0.65, 0.65))) else 0.0


def painter(name, w, h):
    """A function (x, y) -> (r, g, b, a) drawing the sprite's picture."""
    m = min(w, h)
    # Numbers that a screen shows as a picture (a place's medal, a grade, a counter's digit): the
    # number itself, light, on a medal for the top places.
    number = re.search(r"(?:number|rank)_0*([0-9]+)$", name, re.IGNORECASE)
    if number is not None and not has(name, "bg", "frame", "mark"):
        text = number.group(1)
        medal = {"1": (230, 186, 60), "2": (190, 196, 206), "3": (196, 128, 70)}.get(text) if has(name, "rank") else None

        def digits(x, y):
            ink = digits_coverage(x, y, text, w * 0.2, h * 0.18, w * 0.6, h * 0.64)
            if medal is None:
                return (245, 245, 245, int(255 * ink))
            disc = disc_coverage(x, y, w / 2, h / 2, m / 2 - 1)
            if ink > 0:
                return (40, 34, 24, int(255 * disc))
            return (medal[0], medal[1], medal[2], int(255 * disc))
        return digits
    # A place's plate under its medal or number: gold, silver, bronze for the top three, else a
    # plain slate disc that the number's label is printed on.
    plate = re.search(r"league_mark_([0-9]+)$", words(name))
    if plate is not None:
        colour = {"1": (200, 156, 40), "2": (150, 156, 168), "3": (160, 100, 52)}.get(plate.group(1), (64, 84, 112))

        def place_plate(x, y):
            disc = disc_coverage(x, y, w / 2, h / 2, m / 2 - 1)
            rim = disc_coverage(x, y, w / 2, h / 2, m / 2 - 3)
            shade = 1.0 if rim >= 1.0 else 0.6
            return (clamp(colour[0] * shade), clamp(colour[1] * shade), clamp(colour[2] * shade), int(255 * disc))
        return place_plate
    # The navigation bar's buttons: a dark disc with the button's sign.
    navigation = re.match(r"navi_btn_([a-z]+)$", words(name)) or re.match(r".*_btn_(back|home)$", words(name))
    if navigation is not None:
        kind = navigation.group(1)

        def navigation_button(x, y):
            disc = disc_coverage(x, y, w / 2, h / 2, m / 2 - 1)
            rim = disc_coverage(x, y, w / 2, h / 2, m / 2 - 3)
            if glyph_coverage(kind, x, y, w, h) > 0 and rim >= 1.0:
                return (240, 240, 240, int(255 * disc))
            if rim < 1.0:
                return (140, 150, 170, int(255 * disc))
            return (44, 52, 68, int(235 * disc))
        return navigation_button
    # League badges: a shield in the league's own colour with a light mark; the unplaced one grey.
    if has(name, "league", "leage") and has(name, "icon") and not has(name, "mini"):
        colour = (120, 124, 134) if has(name, "placement", "_non") else hashed_colour(name)
        shield = [(0.18 * w, 0.12 * h), (0.82 * w, 0.12 * h), (0.82 * w, 0.55 * h), (0.5 * w, 0.9 * h),
                  (0.18 * w, 0.55 * h)]

        def badge(x, y):
            c = polygon_coverage(x, y, shield)
            mark = disc_coverage(x, y, w / 2, h * 0.42, m * 0.14)
            if mark > 0.5:
                return (245, 245, 245, int(255 * c))
            return (colour[0], colour[1], colour[2], int(255 * c))
        return badge
    if has(name, "white"):
        return lambda x, y: (255, 255, 255, 255)
    if has(name, "black"):
        return lambda x, y: (0, 0, 0, 255)
    if has(name, "clear", "empty"):
        return lambda x, y: (0, 0, 0, 0)
    if has(name, "fade"):
        return lambda x, y: (10, 10, 14, 170)
    if has(name, "close", "cancel") and not has(name, "bg"):
        def close(x, y):
            disc = disc_coverage(x, y, w / 2, h / 2, m / 2 - 1)
            u, v = (x + 0.5 - w / 2) / m, (y + 0.5 - h / 2) / m
            cross = abs(abs(u) - abs(v)) < 0.07 and abs(u) < 0.25
            if cross:
                return (240, 240, 240, int(255 * disc))
            return (40, 44, 54, int(230 * disc))
        return close
    language = name.rsplit("_", 1)[-1] if name.rsplit("_", 1)[-1] in TITLE_LANGUAGES else None
    if (name.rsplit("_", 1)[0] if language else name) in researcher_titles():
        # A researcher title is a medal, its label (the title followed by a language) a ribbon with
        # a line of lettering, both in the title's own colour.
        colour = hashed_colour(name.rsplit("_", 1)[0] if language else name)
        if language:
            def ribbon(x, y):
                # Notched at both ends: the cut deepens away from the middle row.
                u = min(x + 0.5, w - x - 0.5)
                inside = 0.12 * h <= y < 0.88 * h and u >= abs(y + 0.5 - h / 2) * 0.6
                if not inside:
                    return (0, 0, 0, 0)
                letters = abs(y + 0.5 - h / 2) < h * 0.08 and w * 0.2 <= x < w * 0.8 and int(x / max(m * 0.12, 1)) % 3
                if letters:
                    return (245, 240, 225, 255)
                return (colour[0], colour[1], colour[2], 255)
            return ribbon
        points = star(w / 2, h / 2, m * 0.24, m * 0.1)

        def medal(x, y):
            disc = disc_coverage(x, y, w / 2, h / 2, m * 0.45)
            rim = disc_coverage(x, y, w / 2, h / 2, m * 0.38)
            if polygon_coverage(x, y, points) > 0.5:
                return (250, 235, 160, int(255 * disc))
            shade = 1.0 if rim > 0.5 else 0.6
            return (clamp(colour[0] * shade), clamp(colour[1] * shade), clamp(colour[2] * shade), int(255 * disc))
        return medal
    if has(name, "arrow") or (has(name, "left", "right") and not has(name, "btn")):
        pointing_left = has(name, "left", "back")
        tri = ([(w * 0.7, h * 0.2), (w * 0.7, h * 0.8), (w * 0.25, h * 0.5)] if pointing_left
               else [(w * 0.3, h * 0.2), (w * 0.3, h * 0.8), (w * 0.75, h * 0.5)])
        return lambda x, y: (235, 235, 235, int(255 * polygon_coverage(x, y, tri)))
    if has(name, "star", "crown", "rating") and not has(name, "btn", "button"):
        points = star(w / 2, h / 2, m * 0.45, m * 0.2)
        return lambda x, y: (250, 205, 70, int(255 * polygon_coverage(x, y, points)))
    if has(name, "reddot", "dot_on", "new", "badge"):
        return lambda x, y: (225, 50, 45, int(255 * disc_coverage(x, y, w / 2, h / 2, m * 0.4)))
    if has(name, "dot"):
        return lambda x, y: (150, 150, 160, int(255 * disc_coverage(x, y, w / 2, h / 2, m * 0.35)))
    if has(name, "check", "select") and not has(name, "bg", "frame", "row", "list", "item", "tab", "drop", "mode", "perk"):
        check = [(w * 0.2, h * 0.5), (w * 0.32, h * 0.38), (w * 0.45, h * 0.52), (w * 0.72, h * 0.2),
                 (w * 0.82, h * 0.32), (w * 0.45, h * 0.75)]
        return lambda x, y: (120, 220, 120, int(255 * polygon_coverage(x, y, check)))
    if has(name, "plus", "+"):
        def plus(x, y):
            u, v = abs(x + 0.5 - w / 2) / m, abs(y + 0.5 - h / 2) / m
            return (235, 235, 235, 255 if (u < 0.08 and v < 0.35) or (v < 0.08 and u < 0.35) else 0)
        return plus
    if has(name, "lock"):
        def lock(x, y):
            body = rounded_rect_coverage(x - w * 0.25, y - h * 0.45, w * 0.5, h * 0.4, 3) if (
                w * 0.25 <= x < w * 0.75 and h * 0.45 <= y < h * 0.85) else 0
            ring = disc_coverage(x, y, w / 2, h * 0.45, m * 0.18) - disc_coverage(x, y, w / 2, h * 0.45, m * 0.1)
            ring = ring if y < h * 0.47 else 0
            return (210, 200, 170, int(255 * max(body, ring)))
        return lock
    if has(name, "glow", "light", "fx_", "effect", "flare", "spark", "flash", "circle", "siren"):
        def glow(x, y):
            d = math.hypot((x + 0.5 - w / 2) / (w / 2), (y + 0.5 - h / 2) / (h / 2))
            return (255, 250, 235, clamp(255 * max(0.0, 1.0 - d) ** 1.5))
        return glow
    if has(name, "bar", "gauge", "fill", "loading") and has(name, "bg", "back"):
        # The track a bar fills: dark, so that the bar over it shows how far it has come.
        def track(x, y):
            c = rounded_rect_coverage(x, y, w, h, min(6, m / 2))
            inner = rounded_rect_coverage(x - 1, y - 1, w - 2, h - 2, max(1, min(6, m / 2) - 1))
            if inner < 1.0:
                return (90, 98, 116, int(240 * c))
            return (22, 26, 34, int(235 * c))
        return track
    if has(name, "bar", "gauge", "fill", "loading"):
        def bar(x, y):
            c = rounded_rect_coverage(x, y, w, h, min(6, m / 2))
            shade = 1.0 - 0.15 * (y / max(h - 1, 1))
            return (clamp(245 * shade), clamp(245 * shade), clamp(245 * shade), int(255 * c))
        return bar
    if has(name, "btn", "button", "toggle_knob"):
        colour = (88, 104, 128)
        for key, value in BUTTON_COLOURS.items():
            if has(name, key):
                colour = value
                break

        def button(x, y):
            c = rounded_rect_coverage(x, y, w, h, min(10, m / 3))
            rim = rounded_rect_coverage(x - 2, y - 2, w - 4, h - 4, max(1, min(10, m / 3) - 2))
            light = 1.12 if y < h * 0.45 else 0.95
            if rim < 1.0:
                return (clamp(colour[0] * 0.55), clamp(colour[1] * 0.55), clamp(colour[2] * 0.55), int(255 * c))
            return (clamp(colour[0] * light), clamp(colour[1] * light), clamp(colour[2] * light), int(255 * c))
        return button
    # The shop's goods pictures are icons of what is sold, not plates.
    shop_goods = has(name, "shop_item") and not has(name, "bg", "frame", "slot", "tag")
    if not shop_goods and has(name, "bg", "back", "frame", "box", "board", "popup", "window", "list", "slot", "tag", "info",
           "input", "row", "item", "tab", "panel", "cover", "title", "drop", "combo", "chat", "tooltip", "mode",
           "entry", "round", "price", "goods", "profile", "area", "safety", "team", "name"):
        fill = (34, 38, 48, 225)
        if has(name, "selected", "select", "_on"):
            fill = (70, 92, 130, 235)
        if has(name, "cover", "dead"):
            fill = (10, 10, 14, 170)
        if has(name, "warning", "red"):
            fill = (120, 30, 30, 220)

        def plate(x, y):
            c = rounded_rect_coverage(x, y, w, h, min(8, m / 4))
            inner = rounded_rect_coverage(x - 1, y - 1, w - 2, h - 2, max(1, min(8, m / 4) - 1))
            if inner < 1.0:
                return (110, 122, 146, int(240 * c))
            return (fill[0], fill[1], fill[2], int(fill[3] * c))
        return plate

    colour = hashed_colour(name)

    def icon(x, y):
        disc = disc_coverage(x, y, w / 2, h / 2, m * 0.45)
        mark = disc_coverage(x, y, w / 2, h * 0.45, m * 0.16)
        if mark > 0.5:
            return (245, 245, 245, int(255 * disc))
        return (colour[0], colour[1], colour[2], int(255 * disc))
    return icon


def make(atlas_path):
    with open(atlas_path, encoding="utf-8") as f:
        atlas = json.load(f)
    sprites = atlas["sprites"]
    width = max(s["rect"][0] + s["rect"][2] for s in sprites)
    height = max(s["rect"][1] + s["rect"][3] for s in sprites)
    pixels = bytearray(width * height * 4)
    for sprite in sprites:
        sx, sy, sw, sh = sprite["rect"]
        paint = painter(sprite["name"], sw, sh)
        for y in range(sh):
            for x in range(sw):
                r, g, b, a = paint(x, y)
                at = ((sy + y) * width + sx + x) * 4
                pixels[at:at + 4] = bytes((r, g, b, a))
    texture = os.path.splitext(os.path.basename(atlas_path))[0] + ".png"
    write_png(os.path.join(os.path.dirname(atlas_path), texture), width, height, pixels)
    # The texture's name comes right after the atlas's own, the rest as it was.
    ordered = {"name": atlas.get("name"), "texture": texture}
    ordered.update({k: v for k, v in atlas.items() if k not in ("name", "texture")})
    with open(atlas_path, "w", encoding="utf-8") as f:
        json.dump(ordered, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print(f"{atlas_path}: {texture} {width}x{height}, {len(sprites)} sprites")


def main():
    for path in ATLASES:
        make(path)


if __name__ == "__main__":
    main()
