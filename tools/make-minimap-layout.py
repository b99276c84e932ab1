#!/usr/bin/env python3
"""Writes the match map popup's layout and its icon parts. Run from the repository root.

- content/match/Battle/UIB_MiniMap.prefab: the map popup. One node per area of
  content/server/metaData/field.json, named by the area code, under "Map" for the first map
  (TARSK, map type 1) and under "Map_Rovev" for the second (ROVEV, map type 2); the POW camp
  (map type 0) has no node. Both roots start hidden; the panel shows the one of the match's map.
  Areas are laid out in rows of four in table order. The restriction line sits at "Desc".
- content/match/Battle/FieldMapSkillIcon.prefab: one reveal icon of a name plate.
- content/match/Battle/IngameUI_2nd.atlas and IngameUI_2nd.prefab: the sprite sheet the map's
  marks name, and the atlas template the panel loads for the enemies' face marks. The sheet has no
  picture of its own: the sprites are rectangles of the layout only.
"""
import json
import os

OUT = os.path.join("content", "match", "Battle")
META = os.path.join("content", "server", "metaData", "field.json")
ATLAS = "IngameUI_2nd"

MAP_ROOTS = {1: "Map", 2: "Map_Rovev"}
COLUMNS = 4
CELL_W, CELL_H = 270, 170
# The second map's areas carry the team-mate marker; it sits left of the name plate there, so that
# the plate can grow to the right without covering it.
TEAM_MARK_AT = {1: [-80, 22], 2: [-118, -40]}


def sprite(name, width, height, depth, **extra):
    component = {"type": "UISprite", "atlas": ATLAS, "sprite": name, "width": width, "height": height,
                 "depth": depth}
    component.update(extra)
    return component


def label(font_size, depth, **extra):
    component = {"type": "UILabel", "text": "", "fontSize": font_size, "depth": depth}
    component.update(extra)
    return component


def area_node(code, map_type, position):
    return {
        "name": str(code),
        "position": position,
        "components": [
            sprite("Ingame_Map_Area", 240, 130, 2),
            {"type": "UIBoxCollider"},
            {"type": "TessTweenButton", "disableColorTween": True, "enableTween": False},
            {"type": "ButtonProperty", "optionNumber": code},
            {"type": "UIButtonScale", "hover": [1.05, 1.05], "pressed": [0.97, 0.97], "duration": 0.1},
        ],
        "children": [
            {"name": "SafetyEffect",
             "components": [sprite("Ingame_Map_Safety", 240, 130, 3, enabled=False),
                            {"type": "TweenAlpha", "enabled": False, "from": 1, "to": 0.2, "duration": 0.5,
                             "style": "PingPong"}]},
            {"name": "Spr_Warning", "position": [0, -40], "active": False,
             "components": [sprite("Ingame_Map_Warning_Back", 130, 36, 4)],
             "children": [
                 {"name": "Sprite", "components": [sprite("Ingame_Map_Red_Glow", 130, 36, 3)]},
                 {"name": "Spr_WarningIcon", "position": [-78, 0],
                  "components": [sprite("Ingame_Map_Icon_Warning", 30, 30, 8)]},
             ]},
            {"name": "Nameback", "position": [0, -40],
             "components": [sprite("Ingame_Map_NameBack", 130, 36, 5, spriteType="Sliced")],
             "children": [
                 {"name": "Label_MapName",
                  "components": [label(28, 7, overflow="ResizeFreely", effect="Outline8")]},
                 {"name": "MapSkill", "position": [-40, 36],
                  "components": [{"type": "UIGrid", "arrangement": "Horizontal", "cellWidth": 30,
                                  "cellHeight": 30, "sorting": "Alphabetic"}]},
             ]},
            {"name": "Spr_Ban", "position": [-78, -40], "active": False,
             "components": [sprite("Ingame_Map_Icon_Ban", 34, 34, 8)]},
            {"name": "Position", "position": [80, 22], "active": False,
             "components": [sprite("Ingame_Map_Icon_Me", 44, 44, 9)],
             "children": [
                 {"name": "Label_Count", "position": [0, -4],
                  "components": [label(18, 10, effect="Outline")]},
             ]},
            {"name": "teamPlayer", "position": TEAM_MARK_AT[map_type], "active": map_type == 2,
             "components": [{"type": "MiniMapTeamCountView"}],
             "children": [
                 {"name": "Alone", "active": False,
                  "components": [sprite("Ingame_Map_Team_Frame", 52, 52, 11)],
                  "children": [{"name": "Face", "components": [
                      {"type": "UITexture", "width": 46, "height": 46, "depth": 12}]}]},
                 {"name": "Players", "active": False,
                  "components": [sprite("Ingame_Map_Team_Back", 64, 30, 11)],
                  "children": [{"name": "Label_Count", "components": [label(18, 12)]}]},
                 {"name": "DeadMark", "active": False,
                  "components": [sprite("Ingame_Map_Team_Dead", 30, 30, 13)]},
             ]},
        ],
    }


# Points the scripted tutorial's guidance shows on a map that stand for no area of the table: the
# lighthouse its area introduction points at on the first map.
MARKERS = {"Map": [{"name": "22", "position": [270.0, -20]}]}


def map_root(name, rows, map_type):
    children = []
    for index, row in enumerate(rows):
        column, line = index % COLUMNS, index // COLUMNS
        x = (column - (COLUMNS - 1) / 2) * CELL_W
        y = 180 - line * CELL_H
        children.append(area_node(row["cod"], map_type, [x, y]))
    children += MARKERS.get(name, [])
    return {"name": name, "active": False, "children": children}


def popup(fields):
    roots = []
    for map_type, name in MAP_ROOTS.items():
        roots.append(map_root(name, [row for row in fields if row.get("mtp") == map_type], map_type))
    return {
        "name": "Ingame_MiniMap",
        "active": False,
        "components": [{"type": "Ingame_MiniMap"}, {"type": "UIPanel", "depth": 44, "alpha": 0}],
        "children": [
            {"name": "Back", "components": [
                {"type": "UISprite", "atlas": "Common", "sprite": "Common_Black", "width": 1240,
                 "height": 700, "depth": 0, "alpha": 0.85}]},
            *roots,
            {"name": "Desc", "position": [0, -310], "components": [{"type": "MiniMapDesc"}],
             "children": [{"name": "Label", "components": [label(22, 6, width=900, height=28,
                                                                 effect="Outline")]}]},
        ],
    }


def icon():
    return {
        "name": "FieldMapSkillIcon",
        "components": [{"type": "FieldMapSkillIcon"},
                       sprite("Ingame_Abil_Icon_skill_backlight", 30, 30, 15)],
    }


def atlas_sheet():
    names = ["Ingame_Map_Area", "Ingame_Map_Safety", "Ingame_Map_Warning_Back", "Ingame_Map_Red_Glow",
             "Ingame_Map_Icon_Warning", "Ingame_Map_NameBack", "Ingame_Map_Icon_Ban", "Ingame_Map_Icon_Me",
             "Ingame_Map_Icon_Enemy", "Ingame_Map_Team_Frame", "Ingame_Map_Team_Back", "Ingame_Map_Team_Dead",
             "Ingame_tutorial_Mark_AI", "Ingame_Abil_Icon_skill_backlight"]
    names += ["Ingame_Char_Abil_Icon_{:03d}".format(i) for i in (1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13)]
    # The monster classes of content/server/metaData/monster.json.
    monsters = json.load(open(os.path.join("content", "server", "metaData", "monster.json")))["monsters"]
    names += ["Ingame_Mob_Abil_Icon_{:03d}".format(c) for c in sorted({m["msc"] for m in monsters})]
    sizes = {"Ingame_Map_Area": (240, 130), "Ingame_Map_Safety": (240, 130), "Ingame_tutorial_Mark_AI": (106, 120),
             "Ingame_Map_Warning_Back": (130, 36), "Ingame_Map_Red_Glow": (130, 36),
             "Ingame_Map_NameBack": (130, 36), "Ingame_Map_Icon_Me": (44, 44), "Ingame_Map_Icon_Enemy": (44, 44),
             "Ingame_Map_Team_Frame": (52, 52), "Ingame_Map_Team_Back": (64, 30)}
    sprites, x, y, line = [], 0, 0, 0
    for name in names:
        w, h = sizes.get(name, (30, 30))
        if x + w > 512:
            x, y, line = 0, y + line + 2, 0
        entry = {"name": name, "rect": [x, y, w, h]}
        if name == "Ingame_Map_NameBack":
            entry["border"] = [12, 8, 12, 8]
        sprites.append(entry)
        x += w + 2
        line = max(line, h)
    return {"name": ATLAS, "sprites": sprites}


def write(name, data):
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as out:
        out.write(json.dumps(data, ensure_ascii=False, indent=1) + "\n")


def main():
    fields = json.load(open(META, encoding="utf-8"))["fields"]
    write("UIB_MiniMap.prefab", popup(fields))
    write("FieldMapSkillIcon.prefab", icon())
    write(ATLAS + ".atlas", atlas_sheet())
    write(ATLAS + ".prefab", {"name": ATLAS, "components": [{"type": "QeUIAtlas", "atlas": ATLAS}]})


if __name__ == "__main__":
    main()
