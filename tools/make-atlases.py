#!/usr/bin/env python3
"""Writes assets/UI/Common.atlas: the shared "Common" sprite atlas of the client's screens.

Every sprite a template names on the "Common" atlas, and the names the code gives sprites of that
atlas at run time (listed below), get a cell. Cells already in the file keep their place; new names
are appended after them, so that a regenerated atlas changes only by what was added.

Run from the repository root after adding templates or sprite names:
    tools/make-common-atlas.py
"""
import glob
import json
import os

ATLAS = "assets/UI/Common.atlas"
CELL = 64
GAP = 2
COLUMNS = 16

# Names set by code rather than templates (buff and goods icons, mail icons, grades).
RUNTIME_NAMES = [
    "Common_Battle_Icon_A", "Common_Battle_Icon_B", "Common_Battle_Icon_C", "Common_Battle_Icon_D",
    "Common_Battle_Icon_E", "Common_Battle_Icon_F", "Common_Battle_Icon_S", "Common_Battle_Icon_plus",
    "Common_Icon_ArsBe", "Common_Icon_Credit", "Common_Icon_ExperienceSkin", "Common_Icon_Experimental_memory",
    "Common_Icon_ExpertRSupport", "Common_Icon_Gem", "Common_Icon_Gold", "Common_Icon_GorrinPoint",
    "Common_Icon_Ipass", "Common_Icon_Mileage", "Common_Icon_RSupport", "Common_Icon_play",
    "Common_Mail_Icon_01", "Common_VoteToken",
    "Lobby_Icon_EventConfidence", "Lobby_Icon_EventCredit", "Lobby_Icon_EventGRP", "Lobby_Icon_EventGold",
    "Lobby_Icon_Quest", "Lobby_Mail_Icon_Giftbox",
]


def template_names():
    names = set()

    def walk(node):
        if isinstance(node, dict):
            if node.get("type") == "UISprite" and node.get("atlas") == "Common" and node.get("sprite"):
                names.add(node["sprite"])
            for value in node.values():
                walk(value)
        elif isinstance(node, list):
            for value in node:
                walk(value)

    for path in glob.glob("content/**/*.prefab", recursive=True) + glob.glob("assets/**/*.prefab", recursive=True):
        with open(path, encoding="utf-8") as f:
            walk(json.load(f))
    return names


def main():
    sprites = []
    if os.path.exists(ATLAS):
        with open(ATLAS, encoding="utf-8") as f:
            sprites = json.load(f)["sprites"]
    known = {sprite["name"] for sprite in sprites}
    for name in sorted((template_names() | set(RUNTIME_NAMES)) - known):
        index = len(sprites)
        x = (index % COLUMNS) * (CELL + GAP)
        y = (index // COLUMNS) * (CELL + GAP)
        sprites.append({"name": name, "rect": [x, y, CELL, CELL]})
    with open(ATLAS, "w", encoding="utf-8") as f:
        json.dump({"name": "Common", "sprites": sprites}, f, indent=1)
        f.write("\n")
    print(f"{ATLAS}: {len(sprites)} sprites")


if __name__ == "__main__":
    main()
