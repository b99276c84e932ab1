#!/usr/bin/env python3
"""Writes the observer scene's layouts and its two atlases' cell lists. Run from the repository
root, then tools/make-atlas-pictures.py draws the atlases' new cells:
    tools/make-observer-layout.py && tools/make-atlas-pictures.py

content/observer/UI/:
- UIO_Background, UIO_UIManager, UIO_Common, UIO_Default, UIO_Detail, UIO_EndEffect, UIO_Result:
  the screen's panels, made in that order by the scene's script (observer/screens/QeObserverSceneObject);
- SpectatorLog: one row of the live log;
- UIO_StatusIcon: one icon of the watched player's status row;
- MiniMap.atlas and EffectTotal.atlas (with their atlas templates): the map's area pictures
  ("MapOpen_<map code>") and frames, and the field-effect icons.
The overview map has one zone under "Map_Tarsk" per area of the first map in
content/server/metaData/field.json, in table order, two rows.
content/observer/Effect/fieldStatus_<id>.prefab: the field-effect visual of each status effect
the test server's log lays (FIELD_EFFECT entries of tools/testserver/scenarios/observer-log.json).
"""
import json
import os

OUT = os.path.join("content", "observer", "UI")
EFFECT_OUT = os.path.join("content", "observer", "Effect")
META = os.path.join("content", "server", "metaData")
LOG = os.path.join("tools", "testserver", "scenarios", "observer-log.json")
TARSK_CODES = ["A1", "A3", "A4", "B2", "B3", "B5", "B6", "B8", "C1", "C2", "C4", "C6", "C7", "D1", "D3", "D5",
               "E2", "E3", "E5", "E7", "F4", "F8", "S1", "SR2"]
MINIMAP_FRAMES = ["Observer_Frame_Player", "Observer_Frame_Players", "Observer_Frame_Dead", "Observer_Trap_Frame",
                  "Observer_Warning", "Observer_Warning_Icon", "Observer_Ban", "Observer_Safety", "Observer_Nameback",
                  "Observer_Btn_Corpse", "Observer_Btn_Trap", "Observer_Btn_Mob", "Observer_Dead_Mark",
                  "Observer_Sound_Noisy", "Observer_Sound_Scream", "Observer_Sound_Gun", "Observer_Siren",
                  "Observer_Icon_Frame", "Observer_Icon_Active", "Observer_Icon_Target", "Observer_Log_Bg"]
FIELD_ICONS = ["Ingame_Char_Abil_Icon_%03d" % n for n in range(1, 13)]


def sprite(atlas, name, width, height, depth, **extra):
    c = {"type": "UISprite", "atlas": atlas, "sprite": name, "width": width, "height": height, "depth": depth}
    c.update(extra)
    return c


def mm(name, width, height, depth, **extra):
    return sprite("MiniMap", name, width, height, depth, **extra)


def label(size, depth, width=200, height=30, text="", **extra):
    c = {"type": "UILabel", "text": text, "fontSize": size, "width": width, "height": height, "depth": depth}
    c.update(extra)
    return c


def texture(width, height, depth, **extra):
    c = {"type": "UITexture", "width": width, "height": height, "depth": depth}
    c.update(extra)
    return c


def button(name, position, look, width, height, depth, text_key=None, children=None):
    node = {"name": name, "position": position,
            "components": [look(width, height, depth), {"type": "UIBoxCollider"}, {"type": "TessTweenButton"}]}
    kids = list(children or [])
    if text_key is not None:
        kids.append({"name": "Label", "components": [label(22, depth + 1, width - 10, height - 8, "#" + text_key)]})
    if kids:
        node["children"] = kids
    return node


def common_btn(sprite_name):
    return lambda w, h, d: sprite("Common", sprite_name, w, h, d)


def areas():
    with open(os.path.join(META, "field.json"), encoding="utf-8") as f:
        return [row["cod"] for row in json.load(f)["fields"] if row.get("mtp") == 1]


def zone(code, position):
    map_code = TARSK_CODES[code - 1] if 1 <= code <= len(TARSK_CODES) else "A1"
    icons = [{"name": "Mob%d" % i, "components": [sprite("IngameUI_2nd", "Ingame_Mob_Abil_Icon_001", 24, 24, 14)],
              "active": False} for i in range(3)]
    return {
        "name": "Zone_%d" % code, "position": position, "components": [{"type": "SpectateMapZone"}],
        "children": [
            {"name": "Zone", "components": [
                mm("MapOpen_" + map_code, 200, 110, 2), {"type": "UIBoxCollider"}, {"type": "TessTweenButton"},
                {"type": "ButtonProperty", "optionNumber": code}, {"type": "MapFieldObject"}],
             "children": [
                 {"name": "SafetyEffect", "components": [mm("Observer_Safety", 200, 110, 3)]},
                 {"name": "Nameback", "position": [0, -44], "components": [mm("Observer_Nameback", 150, 26, 4)],
                  "children": [{"name": "Label_MapName", "components": [label(18, 5, 140, 24)]}]},
                 {"name": "Spr_Warning", "position": [0, 30], "active": False,
                  "components": [mm("Observer_Warning", 150, 26, 6)],
                  "children": [{"name": "Spr_WarningIcon", "position": [-60, 0],
                                "components": [mm("Observer_Warning_Icon", 22, 22, 7)]},
                               {"name": "Sprite", "components": [mm("Observer_Warning", 150, 26, 6, alpha=0.5)]}]},
                 {"name": "Spr_Ban", "position": [-60, 30], "active": False,
                  "components": [mm("Observer_Ban", 26, 26, 7)]},
             ]},
            {"name": "PlayerMark", "position": [-50, 10], "components": [{"type": "PlayerMapMark"}],
             "children": [
                 {"name": "OnePlayer", "active": False, "components": [mm("Observer_Frame_Player", 54, 54, 10)],
                  "children": [
                      {"name": "Texture", "components": [texture(48, 48, 11)]},
                      {"name": "Situation_Dead", "active": False,
                       "components": [mm("Observer_Dead_Mark", 54, 54, 12), {"type": "PlayerDeadEffect"},
                                      {"type": "Animator", "default": "Dead",
                                       "states": [{"name": "Dead", "length": 1.0,
                                                   "events": [{"time": 1.0, "function": "EndEffect"}]}]}]}]},
                 {"name": "Players", "active": False, "components": [mm("Observer_Frame_Players", 54, 54, 10)],
                  "children": [{"name": "PlayersLabel", "components": [label(24, 11, 48, 30)]}]},
                 {"name": "Corpse", "position": [60, 0], "components": [{"type": "UIPanel", "depth": 3, "alpha": 0}],
                  "children": [{"name": "corpseAlpha",
                                "components": [{"type": "UIWidget", "width": 54, "height": 54},
                                               {"type": "TweenAlpha", "from": 1, "to": 0.4, "duration": 3,
                                                "style": "PingPong", "enabled": False}],
                                "children": [
                                    {"name": "DeadPlayer", "active": False,
                                     "components": [mm("Observer_Frame_Dead", 54, 54, 10)],
                                     "children": [{"name": "Texture", "components": [texture(48, 48, 11)]}]},
                                    {"name": "DeadPlayers", "active": False,
                                     "components": [mm("Observer_Frame_Dead", 54, 54, 10)],
                                     "children": [{"name": "Label", "components": [label(24, 11, 48, 30)]}]}]}]},
             ]},
            {"name": "MapIcons", "position": [50, 10], "components": [{"type": "MiniMapIconZone"}],
             "children": [
                 {"name": "Trap", "active": False,
                  "components": [mm("Observer_Trap_Frame", 40, 40, 12),
                                 {"type": "TweenAlpha", "from": 1, "to": 0.4, "duration": 3, "style": "PingPong"}],
                  "children": [{"name": "TrapIcon", "components": [texture(32, 32, 13)]}]},
                 {"name": "Monster", "position": [0, -30], "active": False,
                  "components": [{"type": "UIWidget", "width": 80, "height": 26, "alpha": 0},
                                 {"type": "TweenAlpha", "from": 1, "to": 0.4, "duration": 3, "style": "PingPong"},
                                 {"type": "MobFieldObject"}],
                  "children": [{"name": "Grid", "components": [{"type": "UIGrid", "arrangement": "Horizontal",
                                                                 "cellWidth": 26, "cellHeight": 26}],
                                "children": icons}]},
                 {"name": "Fx", "components": [{"type": "MapFieldSound"}],
                  "children": [{"name": kind, "active": False,
                                "components": [mm("Observer_Sound_" + kind, 40, 40, 15),
                                               {"type": "Animator", "default": "Situation",
                                                "states": [{"name": "Situation", "length": 1.0}]}]}
                               for kind in ["Noisy", "Scream", "Gun"]]},
                 {"name": "FieldStatusEffect", "position": [0, 30], "components": [{"type": "MapFieldStatusEffect"}]},
             ]},
        ]}


def default_panel():
    codes = areas()
    per_row = (len(codes) + 1) // 2
    zones = [zone(code, [-330 + 230 * (i % per_row), 150 - 200 * (i // per_row)]) for i, code in enumerate(codes)]
    return {
        "name": "SpectatorDefaultPanel", "active": False,
        "components": [{"type": "SpectatorDefaultPanel"}, {"type": "UIPanel", "depth": 10, "alpha": 0}],
        "children": [
            {"name": "Minimap", "position": [-150, 0], "components": [{"type": "Spectator_Minimap"}],
             "children": [{"name": "Map_Tarsk", "children": zones}]},
            button("Btn_Corpse", [-560, -300], lambda w, h, d: mm("Observer_Btn_Corpse", w, h, d), 150, 50, 20,
                   "HV_OM_014"),
            button("Btn_Trap", [-400, -300], lambda w, h, d: mm("Observer_Btn_Trap", w, h, d), 150, 50, 20,
                   "HV_OM_015"),
            button("Btn_Mob", [-240, -300], lambda w, h, d: mm("Observer_Btn_Mob", w, h, d), 150, 50, 20,
                   "HV_OM_016"),
            {"name": "LogPanel", "position": [470, 0], "components": [
                {"type": "SpectateLogPanel"}, mm("Observer_Log_Bg", 320, 560, 1)],
             "children": [
                 {"name": "Scroll", "components": [
                     {"type": "UIPanel", "depth": 12, "clipping": "SoftClip", "clipRegion": [0, 0, 310, 540]},
                     {"type": "UIScrollView", "movement": "Vertical"}],
                  "children": [{"name": "Table", "position": [-150, 260],
                                "components": [{"type": "UITable", "columns": 1, "padding": [0, 4]}]}]},
             ]},
        ]}


def log_row():
    return {
        "name": "SpectatorLog", "components": [{"type": "SpectateLiveLogItem"}, {"type": "UIWidget", "width": 300,
                                                                                 "height": 60}],
        "children": [
            {"name": "Label_Time", "position": [-110, -22], "components": [label(16, 13, 80, 20)]},
            {"name": "Message", "position": [30, 0], "components": [{"type": "SpectateLogMessageTable"}],
             "children": [
                 {"name": "Images", "position": [-80, 0],
                  "components": [{"type": "UIGrid", "arrangement": "Horizontal", "cellWidth": 70, "cellHeight": 70},
                                 {"type": "SpectateLogImageGrid"}]},
                 {"name": "Label_Message", "position": [0, -20], "components": [label(16, 13, 220, 40)]},
             ]},
        ]}


def background():
    return {
        "name": "Spectator_Background", "components": [{"type": "Spectator_Background"}, {"type": "UIPanel",
                                                                                          "depth": 0}],
        "children": [
            {"name": "BG", "components": [texture(1280, 720, 0)]},
            {"name": "BG_Night", "components": [texture(1280, 720, 1, alpha=0)]},
            {"name": "Fade", "components": [
                {"type": "UIWidget", "width": 1280, "height": 720, "depth": 2},
                {"type": "SpectatorBackgroundAnimation"},
                {"type": "Animator", "default": "Wait",
                 "states": [{"name": "Wait", "length": 1, "loop": True},
                            {"name": "FadeIO", "length": 0.6, "events": [{"time": 0.3, "function": "Change"}]}],
                 "transitions": [{"from": "FadeIO", "to": "Wait", "exitTime": 1}]}]},
            {"name": "Time", "components": [
                {"type": "Animator", "default": "Day",
                 "states": [{"name": "Day", "length": 1, "loop": True},
                            {"name": "Change_Night", "length": 1.0},
                            {"name": "Change_Day", "length": 1.0}]}]},
        ]}


def ui_manager():
    return {
        "name": "SpectatorUIManager", "components": [{"type": "SpectatorUIManager"}],
        "children": [
            {"name": "IngameReconnectUIControl", "include": "UIB_ReconnectUI", "active": False},
            {"name": "IngameWifiQualityCheck", "active": False, "position": [596, 324],
             "components": [{"type": "UIPanel", "depth": 45},
                            sprite("Battle", "Battle_Wifi_Weak", 44, 36, 1)]},
        ]}


def common():
    return {
        "name": "SpectateCommonUI",
        "components": [{"type": "SpectateCommonUI"}, {"type": "UIPanel", "depth": 20, "alpha": 0}],
        "children": [
            {"name": "Label_PlayTime", "position": [-560, 330], "components": [label(26, 5, 160, 34)]},
            {"name": "Label_Alive", "position": [-400, 330], "components": [label(26, 5, 120, 34)]},
            {"name": "RestrictionTime", "position": [0, 320], "components": [{"type": "RestrictionTimeLabel"}],
             "children": [
                 {"name": "BG", "components": [sprite("Common", "Common_Black", 420, 60, 1, alpha=0.6)]},
                 {"name": "Label_Desc", "position": [0, -50], "active": False,
                  "components": [label(20, 3, 400, 28)]},
                 {"name": "Label_Place", "position": [-90, 0], "components": [label(22, 3, 200, 30)]},
                 {"name": "Label_Time", "position": [120, 0], "components": [label(26, 3, 120, 34)]},
                 {"name": "Siren", "position": [-190, 0], "active": False,
                  "components": [mm("Observer_Siren", 36, 36, 4)]},
             ]},
            button("Btn_Toggle", [540, 320], common_btn("Common_Btn_Blue"), 180, 56, 6, "HV_OM_004"),
            button("Btn_Alive", [360, 320], common_btn("Btn_Common_Gray"), 150, 56, 6, "HV_OM_005"),
            button("Btn_GiveUp", [560, -320], common_btn("Btn_Yellow"), 150, 56, 6, "HV_OM_003"),
            button("Btn_Chat", [400, -320], common_btn("Btn_Common_Gray"), 120, 56, 6),
            {"name": "MessageBox", "position": [0, 200],
             "components": [{"type": "UIWidget", "width": 600, "height": 50, "depth": 7, "alpha": 0},
                            {"type": "TweenAlpha", "from": 1, "to": 0, "duration": 2.5, "enabled": False}],
             "children": [{"name": "Label", "components": [label(22, 8, 580, 40)]}]},
            {"name": "Fade", "components": [
                sprite("Common", "Common_Black", 1280, 720, 30, alpha=1),
                {"type": "TweenAlpha", "from": 1, "to": 0, "duration": 0.5, "enabled": False}]},
        ]}


def player_icon(i):
    return {
        "name": "PlayerIcon_%02d" % i, "position": [-540 + 120 * i, 0],
        "components": [{"type": "UIWidget", "width": 90, "height": 110, "depth": 2}, {"type": "UIBoxCollider"},
                       {"type": "TessTweenButton"}, {"type": "PlayerIcon"},
                       {"type": "Animator", "default": "Idle",
                        "states": [{"name": "Idle", "length": 1, "loop": True}, {"name": "Attack", "length": 0.5},
                                   {"name": "Damage", "length": 0.5}],
                        "transitions": [{"from": "Attack", "to": "Idle", "exitTime": 1},
                                        {"from": "Damage", "to": "Idle", "exitTime": 1}]}],
        "children": [
            {"name": "Frame", "components": [mm("Observer_Icon_Frame", 90, 90, 3)],
             "children": [
                 {"name": "Skin", "components": [texture(80, 80, 4)]},
                 {"name": "HpStatus", "components": [texture(80, 80, 5, color=[0.8, 0.1, 0.1, 0.5],
                                                             spriteType="Filled", fillDirection="Vertical")]},
                 {"name": "ActiveFrame", "active": False, "components": [mm("Observer_Icon_Active", 96, 96, 6)]},
                 {"name": "Target", "active": False, "position": [0, 52],
                  "components": [mm("Observer_Icon_Target", 30, 20, 7)]},
                 {"name": "Nickname", "position": [0, -56], "components": [label(16, 7, 100, 22)]},
             ]},
            {"name": "Damage", "position": [0, 30],
             "components": [label(24, 9, 90, 30),
                            {"type": "Animator", "default": "Idle",
                             "states": [{"name": "Idle", "length": 1, "loop": True},
                                        {"name": "Text_Damage", "length": 0.6},
                                        {"name": "Text_Critical", "length": 0.6}],
                             "transitions": [{"from": "Text_Damage", "to": "Idle", "exitTime": 1},
                                             {"from": "Text_Critical", "to": "Idle", "exitTime": 1}]}]},
        ]}


# The figures' animator: the stage's states and the reaction bools (the watched side's and the
# opponent's layers, "anyone" for a hit from no one in particular).
FIGURE_STATES = [{"name": "Idle", "length": 1, "loop": True}, {"name": "Attack", "length": 0.5},
                 {"name": "Damage", "length": 0.5}, {"name": "Encounter", "length": 0.5},
                 {"name": "Return", "length": 0.3}, {"name": "Exit", "length": 0.3}, {"name": "Chase", "length": 0.3},
                 {"name": "Reset", "length": 0.1}, {"name": "Live2D_Attack", "length": 0.5},
                 {"name": "Live2D_Damage", "length": 0.5}]
FIGURE_BOOLS = ["me", "me_rigged", "enemy", "enemy_rigged", "anyone"]
WEAPON_FX = ["Fx_Blunt", "Fx_Bow", "Fx_Blade", "Fx_Gun", "Fx_Punch", "Fx_Stab", "Fx_Throw"]
EQUIP_SLOTS = ["WEAPON", "HEAD_PROTECTOR", "CHEST_PROTECTOR", "ARM_PROTECTOR", "LEG_PROTECTOR", "TRINKET"]


def figure_animator():
    return {"type": "Animator", "default": "Idle",
            "parameters": [{"name": n, "type": "Bool"} for n in FIGURE_BOOLS],
            "states": FIGURE_STATES,
            "transitions": [{"from": "Return", "to": "Idle", "exitTime": 1},
                            {"from": "Reset", "to": "Idle", "exitTime": 1}]}


def damage_mark():
    return {"name": "DamageMark", "position": [0, 120],
            "components": [{"type": "UIWidget", "width": 160, "height": 60, "depth": 60, "alpha": 0},
                           {"type": "TweenAlpha", "from": 0, "to": 1, "duration": 0.2, "enabled": False},
                           {"type": "DamageMark"}],
            "children": [{"name": "Label", "components": [{"type": "DamageUILabel", "fontSize": 40, "width": 160,
                                                             "height": 50, "depth": 61}]},
                         {"name": "AddMark", "position": [0, 40],
                          "components": [sprite("IngameUI_1st", "Ingame_Battle_Text_Crit", 96, 32, 62)]}]}


def figure(name, kind, x, panel):
    picture = {"name": "Picture", "components": [{"type": "SpectateSkinRenderer"}],
               "children": [{"name": "TextureSkin", "components": [texture(300, 400, 20)]},
                            {"name": "TextureSubSkin", "components": [texture(300, 400, 21)],
                             "children": [{"name": "SubTex_%d" % i, "components": [texture(300, 400, 22)]}
                                          for i in range(8)]},
                            {"name": "Live2D"}]}
    fx = {"name": "Fx", "children": [{"name": n, "components": [
        {"type": "ParticleSystem", "playOnAwake": False, "loop": False, "duration": 0.5, "burst": 10,
         "startLifetime": 0.4}]} for n in WEAPON_FX]}
    return {"name": name, "position": [x, 0], "components": [figure_animator(), {"type": kind}],
            "children": [picture, fx, panel]}


def message_box():
    return {"name": "MessageBox", "position": [0, 230],
            "components": [{"type": "UIWidget", "width": 260, "height": 64, "depth": 70, "alpha": 0},
                           {"type": "TweenAlpha", "from": 0, "to": 1, "duration": 0.15, "enabled": False},
                           {"type": "PlayerMessageBox"}],
            "children": [{"name": "Back", "components": [sprite("Common", "Common_Tooltip_Box", 260, 64, 70)]},
                         {"name": "Icon", "position": [-100, 0],
                          "components": [sprite("StatusIcons", "Ingame_Rest_Cure", 40, 40, 71),
                                         {"type": "TessImageRenderer"}]},
                         {"name": "Label", "components": [label(20, 72, 180, 30)]},
                         {"name": "Bar", "active": False, "position": [0, -22],
                          "components": [{"type": "UIProgressBar", "value": 0, "foreground": "Fill"}],
                          "children": [{"name": "Fill", "components": [
                              sprite("Common", "Common_White", 200, 6, 73, pivot="Left")]}]}]}


def status_icon():
    return {"name": "UIO_StatusIcon",
            "components": [{"type": "UIWidget", "width": 44, "height": 44, "depth": 30}, {"type": "UIBoxCollider"},
                           {"type": "Spectator_StatusIcon"}],
            "children": [{"name": "icon", "components": [sprite("StatusIcons", "", 40, 40, 31)]},
                         {"name": "mask", "components": [sprite("Common", "Common_Black", 40, 40, 32, alpha=0.6,
                                                                spriteType="Filled", fillDirection="Radial360")]},
                         {"name": "frame", "components": [sprite("Common", "Common_Box", 44, 44, 33)]},
                         {"name": "label", "position": [0, -14], "components": [label(16, 34, 44, 20)]}]}


def item_slot(i, kind, slot_type=None):
    comps = [{"type": "UIWidget", "width": 64, "height": 64, "depth": 30}, {"type": "UIBoxCollider"}]
    if slot_type:
        comps.append({"type": "EquipmentSlotType", "SlotType": slot_type})
    comps.append({"type": kind})
    return {"name": "Slot (%d)" % i, "position": [-185 + 74 * i, 0], "components": comps,
            "children": [{"name": "Back", "components": [sprite("Common", "Common_Black", 64, 64, 30, alpha=0.5)]},
                         {"name": "Texture", "components": [texture(60, 34, 31)]},
                         {"name": "Grade", "components": [sprite("Common", "Common_Box", 64, 64, 32)],
                          "children": [{"name": "Grade (1)", "components": [sprite("Common", "Common_Box", 60, 60, 33)]}]},
                         {"name": "Label", "position": [22, 22], "components": [label(16, 34, 60, 20)]}]}


def life_bar(name, y, colour):
    return {"name": name, "position": [0, y],
            "components": [{"type": "UIProgressBar", "value": 1, "foreground": "Fill"}, {"type": "SpectatePlayerLifeBar"}],
            "children": [{"name": "Back", "components": [sprite("Common", "Common_Gauge_Bg", 240, 18, 30, pivot="Left")]},
                         {"name": "Fill", "components": [sprite("Common", "Common_Gauge_Fill", 240, 18, 31, pivot="Left",
                                                                color=colour)]},
                         {"name": "Label_Point", "position": [120, 0], "components": [label(16, 32, 200, 20)]}]}


def profile():
    return {"name": "Profile", "position": [-520, 250], "components": [{"type": "SpectatePlayerProfile"}],
            "children": [
                {"name": "Stance", "components": [sprite("IngameUI_1st", "Ingame_Main_Icon_Stance_Attack", 40, 40, 30)]},
                {"name": "Nickname", "position": [130, 10], "components": [label(24, 30, 200, 30, pivot="Left")]},
                {"name": "Level", "position": [130, -20], "components": [label(18, 30, 80, 24, pivot="Left")]},
                {"name": "Exp", "position": [30, -40], "components": [{"type": "UIProgressBar", "value": 0,
                                                                       "foreground": "Fill"}],
                 "children": [{"name": "Fill", "components": [sprite("Common", "Common_White", 240, 4, 31,
                                                                     pivot="Left")]}]},
                {"name": "Offence", "position": [230, -20], "components": [label(18, 30, 60, 24, pivot="Left")]},
                {"name": "Defence", "position": [300, -20], "components": [label(18, 30, 60, 24, pivot="Left")]},
                dict(life_bar("HP", -65, [0.8, 0.2, 0.2, 1]), position=[30, -65]),
                dict(life_bar("ST", -90, [0.2, 0.5, 0.9, 1]), position=[30, -90]),
                {"name": "MasteryBox", "position": [400, -40], "include": "UIB_MasteryBox"}]}


def tag(i):
    return {"name": "Tag_%d" % i, "position": [-500, -44 * i], "components": [{"type": "SimpleEventTag"}],
            "children": [{"name": "Sprite", "components": [sprite("EventEffect", "Fx_Event_Attack_Background", 260, 40, 40)]},
                         {"name": "Label", "components": [label(20, 41, 240, 30)]}]}


def player_ui():
    return {"name": "PlayerUI", "components": [{"type": "Spectator_PlayerUI"}],
            "children": [
                profile(),
                {"name": "Equip", "position": [380, 260], "children": [
                    item_slot(i, "SpectatePlayerEquipSlot", EQUIP_SLOTS[i]) for i in range(6)]},
                {"name": "Inven", "position": [380, 180], "children": [
                    item_slot(i, "SpectatePlayerInventorySlot") for i in range(6)]},
                {"name": "SkillUI", "position": [-560, 110], "components": [{"type": "PlayerMainSkillUI"}],
                 "children": [dict(status_icon(), name="Skill (%d)" % i, position=[50 * i, 0]) for i in range(4)]},
                {"name": "StatusIcon", "position": [-560, 50],
                 "components": [{"type": "SpectatorStatusIconPanel", "iconTemplate": "UIO_StatusIcon"}],
                 "children": [{"name": "Grid", "components": [{"type": "SpectateStatusIconGrid", "cellWidth": 48,
                                                               "cellHeight": 48, "maxPerLine": 8}]}]},
                {"name": "EventEffect", "position": [440, 40], "components": [{"type": "SimpleEventEffectUI"}],
                 "children": [tag(i) for i in range(3)]},
                {"name": "MakeItemEffect", "active": False, "components": [
                    {"type": "ParticleSystem", "playOnAwake": False, "loop": False, "duration": 1.0, "burst": 16,
                     "startLifetime": 0.8}]},
            ]}


def center():
    target_panel = {"name": "ActionPanel", "components": [{"type": "TargetPlayerActionUI"}],
                    "children": [damage_mark(), message_box()]}
    enemy_panel = {"name": "ActionPanel", "components": [{"type": "EnemyPlayerActionUI"}],
                   "children": [damage_mark(),
                                {"name": "Name", "position": [0, 230],
                                 "components": [{"type": "UIWidget", "width": 200, "height": 30, "depth": 60, "alpha": 0}],
                                 "children": [{"name": "Label", "components": [label(22, 61, 200, 30)]}]}]}
    effect = {"name": "Effect", "position": [0, 0], "components": [{"type": "SpectatePlayerEffect"}],
              "children": [{"name": "LanternRoot", "position": [0, 120]},
                           {"name": "Exp", "position": [0, 60], "components": [
                               {"type": "ExpEffect"}, {"type": "Animator", "default": "Search", "states": {"Search": 1.2}}],
                            "children": [{"name": "Coin", "components": [
                                sprite("IngameUI_1st", "Fx_Exp_Coin", 96, 96, 50)]},
                                {"name": "Sparkle", "components": [
                                    {"type": "ParticleSystem", "playOnAwake": False, "loop": False, "duration": 1,
                                     "burst": 14, "startLifetime": 0.6}]}]},
                           {"name": "Attack_Trap", "active": False,
                            "components": [{"type": "UITexture", "texture": "Observer_Trap_Attack", "width": 300,
                                            "height": 300, "depth": 55}]}]}
    kill = {"name": "Kill", "position": [0, 200],
            "components": [{"type": "UIWidget", "width": 300, "height": 120, "depth": 80},
                           {"type": "Animator", "default": "Reset",
                            "states": [{"name": "Reset", "length": 0.1}, {"name": "Kill", "length": 1.2}]},
                           {"type": "KillEffect"}],
            "children": [{"name": "Back", "components": [sprite("IngameUI_1st", "Fx_Kill_BG", 300, 120, 80)]},
                         {"name": "Icon_KillCount1", "position": [20, 0],
                          "components": [sprite("IngameUI_1st", "Number_1", 40, 60, 81)]},
                         {"name": "Icon_KillCount10", "position": [-20, 0],
                          "components": [sprite("IngameUI_1st", "Number_1", 40, 60, 81)]}]}
    assist = {"name": "Assist", "active": False, "position": [0, 200],
              "components": [sprite("IngameUI_1st", "Ingame_Team_Alert_Kill", 160, 60, 80),
                             {"type": "Animator", "default": "Idle",
                              "states": [{"name": "Idle", "length": 1, "loop": True}, {"name": "Assist", "length": 1.0}],
                              "transitions": [{"from": "Assist", "to": "Idle", "exitTime": 1}]}]}
    return {"name": "Center", "position": [0, 20], "components": [{"type": "SpectateDetailCenterUI"}],
            "children": [{"name": "FieldEffect", "components": [{"type": "SpectatorFieldEffect"}]},
                         effect,
                         figure("Target", "TargetPlayerRenderer", 0, target_panel),
                         figure("Enemy", "EnemyPlayerRenderer", 1100, enemy_panel),
                         kill, assist]}


def detail():
    return {
        "name": "SpectatorDetailPanel", "active": False,
        "components": [{"type": "SpectatorDetailPanel"}, {"type": "UIPanel", "depth": 10, "alpha": 0}],
        "children": [
            {"name": "AllPlayerUI", "position": [0, -250], "components": [{"type": "AllPlayerUI"}],
             "children": [player_icon(i) for i in range(10)]},
            center(),
            player_ui(),
        ]}


def end_effect():
    return {
        "name": "Observer_EndEffect",
        "components": [{"type": "Observer_EndEffect"}, {"type": "UIPanel", "depth": 40, "alpha": 0},
                       {"type": "EndGameAnimation"},
                       {"type": "Animator", "parameters": [{"name": "Start", "type": "Bool"}], "default": "Idle",
                        "states": [{"name": "Idle", "length": 1, "loop": True},
                                   {"name": "Broadcast", "length": 1.5,
                                    "events": [{"time": 0, "function": "colorback", "int": 0}]},
                                   {"name": "Wait", "length": 1, "loop": True}],
                        "transitions": [{"from": "Idle", "to": "Broadcast", "when": [{"parameter": "Start"}]},
                                        {"from": "Broadcast", "to": "Wait", "exitTime": 1}]}],
        "children": [
            {"name": "Back", "components": [sprite("Common", "Common_Black", 1280, 720, 1, alpha=0.7)]},
            {"name": "Result_Texture", "position": [0, 180], "components": [texture(400, 120, 3)]},
            {"name": "Pic", "position": [-300, 0], "components": [texture(240, 240, 3)]},
            {"name": "Label_Code", "position": [60, 60], "components": [label(30, 4, 300, 40)]},
            {"name": "Label_Message", "position": [60, 0], "components": [label(34, 4, 500, 44)]},
            {"name": "Label_Result", "position": [60, -60], "components": [label(24, 4, 500, 34)]},
            button("Btn_End", [0, -260], common_btn("Common_Btn_Yellow"), 220, 64, 5, "HV_OM_017"),
        ]}


def result():
    return {"name": "Observer_Result",
            "components": [{"type": "Observer_Result"}, {"type": "UIPanel", "depth": 35, "alpha": 0}]}


def field_status(status):
    return {"name": "fieldStatus_%d" % status, "components": [{"type": "UIWidget", "width": 300, "height": 300}],
            "children": [{"name": "Effect", "components": [
                {"type": "ParticleSystem", "playOnAwake": False, "loop": True, "duration": 1.0, "startLifetime": 1.0},
                {"type": "Animator", "default": "Idle",
                 "states": [{"name": "Idle", "length": 1, "loop": True}, {"name": "start", "length": 0.5},
                            {"name": "end", "length": 0.5}],
                 "transitions": [{"from": "start", "to": "Idle", "exitTime": 1}]}]}]}


def atlas(path, name, sprites):
    data = {"name": name, "sprites": []}
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    known = {s["name"] for s in data["sprites"]}
    for s in sprites:
        if s in known:
            continue
        index = len(data["sprites"])
        data["sprites"].append({"name": s, "rect": [(index % 16) * 66, (index // 16) * 66, 64, 64]})
    write(path, data)
    write(os.path.join(os.path.dirname(path), name + ".prefab"),
          {"name": name, "components": [{"type": "QeUIAtlas", "atlas": name}]})


def write(path, body):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(body, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    os.makedirs(EFFECT_OUT, exist_ok=True)
    for name, body in [("UIO_Background", background()), ("UIO_UIManager", ui_manager()), ("UIO_Common", common()),
                       ("UIO_Default", default_panel()), ("UIO_Detail", detail()), ("UIO_EndEffect", end_effect()),
                       ("UIO_Result", result()), ("SpectatorLog", log_row()),
                       ("UIO_StatusIcon", status_icon())]:
        write(os.path.join(OUT, name + ".prefab"), body)
    with open(os.path.join(META, "skill.json"), encoding="utf-8") as f:
        skills = {row["sid"]: row for row in json.load(f)["skillData"]}
    with open(LOG, encoding="utf-8") as f:
        laid = {entry.get("si") for entry in json.load(f)["actions"] if entry.get("at") == 151}
    for skill in sorted(s for s in laid if s in skills):
        for status in skills[skill].get("sei", []):
            write(os.path.join(EFFECT_OUT, "fieldStatus_%d.prefab" % status), field_status(status))
    atlas(os.path.join(OUT, "MiniMap.atlas"), "MiniMap", ["MapOpen_" + c for c in TARSK_CODES] + MINIMAP_FRAMES)
    atlas(os.path.join(OUT, "EffectTotal.atlas"), "EffectTotal", FIELD_ICONS)


if __name__ == "__main__":
    main()
