#!/usr/bin/env python3
"""Writes the sprite atlases of the client's screens, and the templates that carry them.

Each atlas below gets a cell for every sprite a template names on it (a UISprite with that
"atlas"), for every sprite a game table names on it (TABLES), for the frames of the sprite animations on its sprites (the prefix followed by 01 to
04, unless the atlas has frames of that prefix already), and for the names the code gives sprites
of that atlas at run time (listed with the atlas). Cells already in a file keep their place; new
names are appended after them, so that a regenerated atlas changes only by what was added. The
atlases are descriptions of cells on a sheet of 64 x 64 cells; tools/make-atlas-pictures.py draws
them, and a texture named in an atlas file is kept.

An atlas that code loads by its kind (QeResourceManager::LoadAtlas) also gets its template,
"<name>.prefab" beside the atlas file, carrying the atlas component that names it.

Run from the repository root after adding templates or sprite names, then draw the new cells:
    tools/make-atlases.py && tools/make-atlas-pictures.py
"""
import glob
import json
import os
import xml.etree.ElementTree as ElementTree

CELL = 64
GAP = 2
COLUMNS = 16

# The sprites of the older popup builder's parts (assets/UI/Popup/), which take their atlas from
# the scene they show in (in a match its buttons are "Ingame_Main_Btn_CommonPop", named below).
POPUP_PARTS = ["Popup_Button", "Text_Box", "Ingame_Common_Frame", "Ingame_Common_Frame_Back", "Popup_Mail_Bg",
               "Popup_Tooltip_Icon", "Popup_Tooltip_Bg"]

# The goods pictures the code names (boosters, supply boxes, packs), on the shop's atlas and, for
# the goods that draw on it, the shared one.
GOODS = ["Booster_All", "Lobby_Mail_Icon_Giftbox", "Lobby_Shop_Characterpack_Icon",
         "Lobby_Shop_Icon_Confidencesyringe", "Lobby_Shop_Item_EBGM002", "Lobby_Shop_Item_GBGM002",
         "Lobby_Shop_Item_GDGM001", "Lobby_Shop_Item_GDGM002", "Lobby_Shop_Item_GMIP001", "Lobby_Shop_Item_GMIP002",
         "Lobby_Shop_Item_SBGM001", "Lobby_Shop_Item_SBGM002", "Lobby_Shop_Item_SBGM003",
         "Lobby_Shop_StartOpt_Icon__Abox", "Lobby_Shop_StartOpt_Icon__Dbox", "Lobby_Shop_StartOpt_Icon__Ibox",
         "Lobby_Shop_StartOpt_Icon__Lunch", "Lobby_Shop_StartOpt_Icon_bag", "Lobby_StartOpt_Icon_Confidencebooster",
         "Lobby_StartOpt_Icon_item", "Lobby_Starterpack_Pic_Gorrinpoint"]
# The weapon kinds' icons: the match's combat buttons and the mastery boxes.
WEAPONS = ["Blade", "Bow", "Blunt", "Gun", "Pierce", "Punch", "Throw"]
WEAPON_ICONS = ["Ingame_Battle_Icon_" + kind for kind in WEAPONS] + \
    ["Icon_" + kind for kind in ["Blade", "Bow", "Blunt", "Gun", "Stab", "Punch", "Throw", "All"]]
# The leagues' marks: an icon per animal group (and the placement matches), a number per tier.
LEAGUE_MARKS = ["Common_Main_League_Loading_Result_Icon_" + group for group in
                ["Placement", "mouse", "rabbit", "holse", "cow", "elipent", "fox", "wolf", "lion", "bear",
                 "dragon"]] + ["Common_Main_Leage_Loading_Result_Icon_number_%02d" % n for n in range(1, 6)]
# The tournament ranks' medals and placings, named by the row's ranking at run time.
TOURNAMENT_MARKS = ["Lobby_League_Mark_%d" % n for n in range(4)] + ["Lobby_League_Rank_%d" % n for n in range(1, 4)]
# The result screen's booster mark beside a reward a booster raised (a tournament's result has them).
RESULT_BOOSTER_MARK = ["Common_Icon_BnE"]
# The quest rows' tags (where a quest is played) and the pass tab's step plates.
QUEST_MARKS = ["Summary_Tag_Etc"] + ["Summary_Tag_%d" % scene for scene in range(2, 5)] + ["AP_VHBg", "AP_FreeBg"]
# The researcher level's icons on the result screen, and its point mark.
RESULT_MARKS = ["Icon_Userlevel_%02d" % n for n in range(1, 11)] + ["Common_Exp"]
# The skin grades' backgrounds and lines.
SKIN_GRADES = [f"SkinGrade_{grade}{line}" for grade in ["Uncommon", "Rare", "Epic", "Legendary"]
               for line in ["", "_Line"]]
# The skin collection preview's backgrounds, one per grade.
COLLECTION_BACKGROUNDS = ["SkinCollection_" + grade for grade in ["C", "UC", "R", "E", "L"]]
# The perk groups' icons, in the lobby and in a match.
PERK_ICONS = ["PerkIcon_%02d" % n for n in range(1, 4)]
PERK_MATCH_ICONS = ["PerkIcon_InGame_%02d" % n for n in range(1, 4)]
# The timed actions' icons, the stances' and the wounds' (S + the wound's status code).
REST_ICONS = ["Ingame_Rest_Emergency", "Ingame_Rest_Cure", "Ingame_Rest_Sleep", "Ingame_Rest_Load_Gun",
              "Ingame_Rest_Load_Bow"]
STANCE_ICONS = ["Ingame_Main_Icon_Stance_Attack", "Ingame_Main_Icon_Stance_Evasion"]
WOUND_ICONS = ["S%d" % code for code in range(300010, 300070, 10)]
# The animals' marks on the mini-map, by monster class.
MONSTER_MARKS = ["Ingame_Mob_Abil_Icon_%03d" % n for n in range(1, 14)]
# The observer's one-player view: the casting-type icons of the watched figure's message box (on
# the in-match atlas) and the weapon-about-to-break status icon.
OBSERVER_REST_ICONS = REST_ICONS
OBSERVER_STATUS_ICONS = ["S300080"]

# The mini league's tier icons, named by the tier's number at run time, and the big popup's selected
# tab, which the league view's tabs take when pushed.
MINI_LEAGUE_ICONS = ["Common_MiniLeague_Icon_%d" % n for n in range(1, 7)] + ["PopupTabButton_Select"]

# The digits of the pass's first-opening date, which the opening effect sets one by one.
PASS_DATE_DIGITS = ["PassDate_%d" % n for n in range(10)]

# The story screen's popups: their frame, input box and buttons, and the nickname's product picture.
STORY_POPUP_COMMON = ["8x8_Box", "RP_Bg", "Btn_X", "Hexagon_Box"]
STORY_POPUP_LOBBY = ["VH_Mark", "Lobby_Main_common", "Btn_Price"]
STORY_POPUP_SHOP = ["Lobby_Shop_Item_NCGM001"]

# name -> (atlas file, whether code loads it by kind, names set by code rather than templates)
# The star light the promotion's result scene shows in turn over the star gained.
STARLIGHT = ["Fx_CharDetail_Pic_starlight_01", "Fx_CharDetail_Pic_starlight_02", "Fx_CharDetail_Pic_starlight_03"]

ATLASES = {
    "Common": ("assets/UI/Common.atlas", True, [
        # buff and goods icons, mail icons, grades
        "Common_Battle_Icon_A", "Common_Battle_Icon_B", "Common_Battle_Icon_C", "Common_Battle_Icon_D",
        "Common_Battle_Icon_E", "Common_Battle_Icon_F", "Common_Battle_Icon_S", "Common_Battle_Icon_plus",
        "Common_Icon_Ampoule", "Common_Icon_ArsBe", "Common_Icon_Credit", "Common_Icon_ExperienceSkin",
        "Common_Icon_Experimental_memory", "Common_Icon_ExpertRSupport", "Common_Icon_Gem", "Common_Icon_Gold",
        "Common_Icon_GorrinPoint", "Common_Icon_Ipass", "Common_Icon_Mileage", "Common_Icon_RSupport",
        "Common_Icon_play", "Common_Mail_Icon_01", "Common_VoteToken",
        "Lobby_Icon_EventConfidence", "Lobby_Icon_EventCredit", "Lobby_Icon_EventGRP", "Lobby_Icon_EventGold",
        "Lobby_Icon_Quest", "Lobby_Mail_Icon_Giftbox", "Tp_Icon", "Tournament_Ticket", "Icon_I", "Icon_+",
        # the share card's QR code
        "Boast_QR_RE",
    ] + GOODS + WEAPON_ICONS + LEAGUE_MARKS + RESULT_MARKS + PERK_ICONS + PERK_MATCH_ICONS + SKIN_GRADES
      + COLLECTION_BACKGROUNDS + QUEST_MARKS + PASS_DATE_DIGITS + TOURNAMENT_MARKS + RESULT_BOOSTER_MARK
      # the live list's banner row shows the streaming service's logo in place of a league
      + ["twich_logo"]
      + MINI_LEAGUE_ICONS + STORY_POPUP_COMMON),
    "Battle": ("content/match/Battle/Battle.atlas", False, []),
    # The popup builder's parts take this atlas in a match and LobbyUI in the lobby.
    "IngameUI_1st": ("content/match/Battle/IngameUI_1st.atlas", True,
                     POPUP_PARTS + ["Ingame_Main_Btn_CommonPop"] + WEAPON_ICONS + STANCE_ICONS + ["Fx_Battle_Hit"]
                     # the scenario cursor's box frame over a control
                     + ["Ingame_Common_Frame_Square"]
                     # the kill effect's count, a digit a picture
                     + ["Number_%d" % digit for digit in range(10)]),
    "IngameUI_2nd": ("content/match/Battle/IngameUI_2nd.atlas", True, MONSTER_MARKS + OBSERVER_REST_ICONS),
    "EventEffect": ("content/match/Battle/EventEffect.atlas", False, []),
    "StatusIcons": ("content/match/Battle/StatusIcons.atlas", True, REST_ICONS + WOUND_ICONS + OBSERVER_STATUS_ICONS),
    "Emoticon": ("content/match/Battle/Emoticon.atlas", False, []),
    "PotentialIcons": ("content/lobby/UI/PotentialIcons.atlas", True, []),
    "PerkIcons": ("content/lobby/UI/PerkIcons.atlas", False, PERK_ICONS),
    "LobbyUI": ("content/lobby/UI/LobbyUI.atlas", True, POPUP_PARTS + ["Common_Icon_Document", "Common_Mail_Icon_01"]
                # the bag cells' type marks
                + ["Lobby_Icon_Voicepack", "Lobby_Icon_Monologue"] + STORY_POPUP_LOBBY),
    # The revival's confirmation shows its syringe on the shop's atlas.
    # The bag shows the memberships' icons from this atlas too.
    "LobbyUI_4th": ("content/lobby/UI/LobbyUI_4th.atlas", True,
                    GOODS + ["Common_Icon_ArsBe"] + STARLIGHT + ["Common_Icon_ExpertRSupport", "Common_Icon_RSupport"]
                    + STORY_POPUP_SHOP
                    # the buy dialog marks a monologue's ticket (a voice pack's mark is its template's)
                    + ["Lobby_Icon_Monologue"]),
    # The researcher titles' label pictures, one per text language (TITLES below).
    "Common_2": ("content/lobby/UI/Common_2.atlas", True,
                 # the tournament shop's title cells show each title's icon
                 ["Title_Novice", "Title_Field", "Title_Master"]),
    # The start scene's popups take this atlas for their shade, frame and close button
    # (PopUpControl's "titleAtlas"), before any bundle is there: a built-in.
    "Title": ("assets/UI/Title.atlas", True, ["Common_Shade", "Popup_Bg", "Popup_Btn_Close"]),
}

# The game tables that name sprites on an atlas: file, with rows whose Atlas and ResourceName
# attributes give the atlas and the sprite.
TABLES = ["content/tables/Tables/ProductData.xml"]
# The researcher titles: each row's Texture with the suffix of each text language, on Common_2.
# The bag's cell of a title names its picture without a language: the bare name too.
TITLES = ("content/tables/Tables/ResearcherTitleTypeData.xml", "Common_2", ["", "_KR", "_EN", "_JP", "_CN"])


def template_names():
    """{atlas: set of sprite names} the templates name, animation frames included."""
    names = {name: set() for name in ATLASES}
    prefixes = {name: set() for name in ATLASES}

    def walk(node):
        if isinstance(node, dict):
            atlas = None
            for component in node.get("components", []):
                if component.get("type") == "UISprite" and component.get("atlas") in ATLASES:
                    atlas = component["atlas"]
                    if component.get("sprite"):
                        names[atlas].add(component["sprite"])
            for component in node.get("components", []):
                if component.get("type") == "UISpriteAnimation" and atlas and component.get("prefix"):
                    prefixes[atlas].add(component["prefix"])
                # An emoji button's picture is its kind followed by the emoji's look.
                if component.get("type") == "EmojiProperty" and component.get("emojiType"):
                    names["Emoticon"].add(component["emojiType"] + "_default")
            for value in node.values():
                walk(value)
        elif isinstance(node, list):
            for value in node:
                walk(value)

    for path in sorted(glob.glob("content/**/*.prefab", recursive=True) +
                       glob.glob("assets/**/*.prefab", recursive=True)):
        with open(path, encoding="utf-8") as f:
            walk(json.load(f))
    return names, prefixes


# The icons some skills show instead of their own (the client's SkillDB: a skill shows another's
# icon, or a sprite of its own name), and the perk groups' special skills.
SHARED_SKILL_ICONS = [1001, 1002, 1005, 1006, 1009, 1011, 1013, 1016, 1017, 1018, 1020, 1023, 1028, 2001, 2002, 2004,
                      2007, 2008, 2009, 2010, 2013, 2015, 2019, 2020, 2028, 3004, 3005, 3006,
                      3007, 3008, 3010, 3011, 3017, 3021, 3023, 5001, 5004, 5027, 5028, 5029,
                      5055, 6002, 6003, 6004, 6005, 6301, 6302, 6304, 6305, 11505, 12508, 13513,
                      13514]
NAMED_SKILL_ICONS = ["S300010", "S300020", "S300030", "S300040", "S300050", "S300060", "S300070",
                     "StatusEffect_Icon_8", "StatusEffect_Icon_9"]
PERK_SPECIALS = [7011, 7021, 7031]

# The skills' icons ("SkillIcon_{id}" for every skill and perk skill of the server's tables) show on
# these atlases: the status icons, the match's skill buttons, the game-ready screen's perk tabs.
# The status effects' icons ("S{code}", every status named in the game text) are status icons.
SKILL_ATLASES = ["StatusIcons", "IngameUI_1st", "Common", "PotentialIcons", "PerkIcons"]
SCENARIOS = "tools/testserver/scenarios"
META = "content/server/metaData"
TEXT = "content/common/Text/LocalizationData.prefab"


def skill_names():
    with open(os.path.join(META, "skill.json"), encoding="utf-8") as f:
        skills = {row["sid"] for row in json.load(f)["skillData"]}
    with open(os.path.join(META, "perk.json"), encoding="utf-8") as f:
        skills |= {row["ski"] for row in json.load(f)["perkData"]}
    with open(TEXT, encoding="utf-8") as f:
        rows = json.load(f)["components"][0]["rawDataList"]
    statuses = {row["key"].rsplit("/", 1)[1] for row in rows if row["key"].startswith("Concept/Status_Name/")}
    # The skills the test server's matches give players and effects.
    def walk(node):
        if isinstance(node, dict):
            for key, value in node.items():
                if key == "ski" and isinstance(value, int) and value > 0:
                    skills.add(value)
                walk(value)
        elif isinstance(node, list):
            for value in node:
                walk(value)

    for path in glob.glob(os.path.join(SCENARIOS, "*.json")):
        with open(path, encoding="utf-8") as f:
            walk(json.load(f))
    skills |= set(SHARED_SKILL_ICONS) | set(PERK_SPECIALS)
    return ({f"SkillIcon_{skill}" for skill in skills} | set(NAMED_SKILL_ICONS),
            {f"S{status}" for status in statuses})


def table_names():
    """{atlas: set of sprite names} the game tables name."""
    names = {name: set() for name in ATLASES}
    skills, statuses = skill_names()
    for atlas in SKILL_ATLASES:
        names[atlas] |= skills
    names["StatusIcons"] |= statuses
    for table in TABLES:
        for row in ElementTree.parse(table).getroot().iter():
            atlas, sprite = row.get("Atlas"), row.get("ResourceName")
            if atlas in ATLASES and sprite and row.get("ResourceType", "Sprite") == "Sprite":
                names[atlas].add(sprite)
    table, atlas, suffixes = TITLES
    for row in ElementTree.parse(table).getroot().iter():
        if row.get("Texture"):
            names[atlas] |= {row.get("Texture") + suffix for suffix in suffixes}
    return names


def write_template(name, atlas_file):
    path = os.path.join(os.path.dirname(atlas_file), name + ".prefab")
    body = {"name": name, "components": [{"type": "QeUIAtlas", "atlas": name}]}
    with open(path, "w", encoding="utf-8") as f:
        json.dump(body, f, indent=1)
        f.write("\n")


def main():
    named, prefixes = template_names()
    tabled = table_names()
    for name, (atlas_file, by_kind, runtime) in ATLASES.items():
        atlas = {"name": name, "sprites": []}
        if os.path.exists(atlas_file):
            with open(atlas_file, encoding="utf-8") as f:
                atlas = json.load(f)
        sprites = atlas["sprites"]
        known = {sprite["name"] for sprite in sprites}
        wanted = set(named[name]) | set(tabled[name]) | set(runtime)
        for prefix in prefixes[name]:
            if not any(sprite.startswith(prefix) for sprite in known | wanted):
                wanted |= {f"{prefix}{i:02d}" for i in range(1, 5)}
        for sprite in sorted(wanted - known):
            index = len(sprites)
            x = (index % COLUMNS) * (CELL + GAP)
            y = (index // COLUMNS) * (CELL + GAP)
            sprites.append({"name": sprite, "rect": [x, y, CELL, CELL]})
        with open(atlas_file, "w", encoding="utf-8") as f:
            json.dump(atlas, f, indent=1)
            f.write("\n")
        if by_kind:
            write_template(name, atlas_file)
        print(f"{atlas_file}: {len(sprites)} sprites")


if __name__ == "__main__":
    main()
