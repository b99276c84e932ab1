#!/usr/bin/env python3
"""Writes the small area pictures of the match background: a day picture per area of
content/server/metaData/field.json (named by the area's map code), a night picture ("{code}N")
for the areas of the first map that have night, and the spectator's start picture "O1".

The pictures are plain 64 x 36 gradients with a horizon band, one hue per area, so that a screen
dump tells the areas apart; night is the same picture, darker and bluer. Run from the repository
root; the files go to content/match/Textures/Field/. The laboratory's picture ("C4") ships with
the lobby bundle already and is left alone.
"""
import os
import struct
import zlib

WIDTH, HEIGHT = 64, 36
OUT = os.path.join("content", "match", "Textures", "Field")

# map code -> (hue of the sky as RGB, hue of the ground as RGB, has night)
AREAS = {
    "A1": ((120, 170, 210), (90, 120, 60), True),
    "A4": ((150, 180, 220), (120, 100, 70), True),
    "B3": ((200, 170, 130), (110, 90, 80), True),
    "S1": ((160, 160, 170), (80, 80, 90), False),
    "SS4": ((190, 200, 210), (100, 110, 120), False),
    "SM1": ((170, 190, 160), (70, 90, 60), False),
    "O1": ((40, 40, 60), (20, 20, 30), False),
}


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(pixel):
    rows = b""
    for y in range(HEIGHT):
        rows += b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(WIDTH))
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)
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


def main():
    os.makedirs(OUT, exist_ok=True)
    for code, (sky, ground, has_night) in AREAS.items():
        with open(os.path.join(OUT, code + ".png"), "wb") as f:
            f.write(picture(sky, ground, False))
        if has_night:
            with open(os.path.join(OUT, code + "N.png"), "wb") as f:
                f.write(picture(sky, ground, True))


if __name__ == "__main__":
    main()
