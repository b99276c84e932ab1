#!/usr/bin/env python3
"""Draws the pictures of docs/ (the README shows them). Run from the repository root:
    tools/docs-pictures.py                 # every picture
    tools/docs-pictures.py lobby shop      # some of them (names as in PICTURES)
    tools/docs-pictures.py --check lobby   # draws them aside and compares them with docs/ by pixels

Each picture is one run of scripts/run --interactive on a fresh player (build/docs-pictures/NAME),
which waits for what the screen shows and then draws it (`shot docs/NAME.png`). What would differ
between two runs is pinned: the game's random source is seeded (--seed), the clocks stand at one
instant (--clock: the client's stands there, the server's starts there, so every date, deadline
and countdown reads the same), the content is the test server's content sets, and the observer's
replay is held at one moment of its log by the server's control. Running it again gives the same
pictures. VARNHOLT_CLIENT (a built client, as scripts/run takes it) skips the build.

--check writes nothing in docs/: each picture is drawn into build/docs-pictures/check/ and compared
pixel by pixel with its picture in docs/ (the PNG files' bytes may differ with the encoder's build).
It exits 1 when one differs, saying how many pixels differ and where. VH_DOCS_PICTURES_WORK moves
the players' folders and check/ elsewhere (the test suite points it into its build tree).
"""
import os
import queue
import re
import shutil
import subprocess
import sys
import threading
import urllib.request
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
# The players' folders and the pictures drawn for --check; a test points it into its build tree.
WORK = os.environ.get("VH_DOCS_PICTURES_WORK") or os.path.join(ROOT, "build", "docs-pictures")
DOCS = os.path.join(ROOT, "docs")

SEED = "7"
# A Monday morning, half a minute past the minute: the few seconds a run takes never turn a
# minute of a countdown.
CLOCK = "2027-01-04T09:00:30Z"

# How many pictures a screen may take to hold still before the run gives up.
STILL_TRIES = 12
MOVING = {"match-hud", "observer-player"}

LOBBY = "UI_Root/Camera/UIL_Lobby/"
BAR = "UI_Global/UIL_LobbyGlobalUI/NaviBar/"
BOX = "UI_Global/UIG_MessageBox/Button/"
BATTLE = "UI_Root/Camera/UIB_Battle/"
HUD = BATTLE + "Ingame_Basic/"
OBSERVER = "UI_Root/Camera/UIO_Observer/"


def into_the_lobby():
    """The first visit of a player with every content set, each popup of it answered, the research
    tour and the first class guide skipped."""
    offer = "UI_Root/Camera/UIL_EventBannerPopupViewer/Button_Close"
    skip = "UI_Root/Camera/Tutorial/TutorialUI_TouchBackBG/TopRigth/BTN_Skip"
    lines = ["until lobby",
             "until tappable UI_Root/Camera/UIL_NoticePopup/Button_Close",
             "tap UI_Root/Camera/UIL_NoticePopup/Button_Close",
             "until tappable UI_Root/Camera/UIL_RewardPopup/BTN_OK",
             "tap UI_Root/Camera/UIL_RewardPopup/BTN_OK",
             "until tappable UI_Root/Camera/UIL_EventPopup/Button_Close",
             "tap UI_Root/Camera/UIL_EventPopup/Button_Close"]
    for _ in range(2):
        lines += ["until tappable " + BOX + "BTN_OK", "tap " + BOX + "BTN_OK", "wait 30"]
    for _ in range(3):
        lines += ["until tappable " + offer, "tap " + offer, "wait 30"]
    lines += ["until gone " + offer]
    for _ in range(2):
        lines += ["until tappable " + skip, "tap " + skip, "wait 30"]
    lines += ["until gone UI_Root/Camera/Tutorial/TutorialUI_TouchBackBG/BTN_TouchBG",
              "until tappable " + LOBBY + "BTN_Shop"]
    return lines


def door(button, screen):
    """A lobby door opened, its screen there and its fade over."""
    return ["tap " + button, "until shown " + screen, "wait 60"]


def menu(entry, screen):
    return ["until tappable " + BAR + "BTN_Hamburger", "tap " + BAR + "BTN_Hamburger",
            "until tappable " + BAR + "HamburgerWindow/Entries/" + entry,
            "tap " + BAR + "HamburgerWindow/Entries/" + entry, "until shown " + screen, "wait 60"]


def to_the_classic_group(classic):
    """From a first lobby visit, its notice closed, into the game-ready screen's classic group."""
    return ["until lobby",
            "until tappable UI_Root/Camera/UIL_NoticePopup/Button_Close",
            "tap UI_Root/Camera/UIL_NoticePopup/Button_Close",
            "until gone UI_Root/Camera/UIL_NoticePopup/Button_Close",
            "tap " + LOBBY + "Btn_GameReady", "until tappable " + classic, "tap " + classic]


def into_a_match():
    ready = "UI_Root/Camera/UIL_GameReady/"
    classic = ready + "Part_MultiPlay/Table_MultiPlay/Btn_ClassicGame"
    return to_the_classic_group(classic) + [
            "until tappable " + classic + "/Grid_Btns/Btn_NomalMode", "tap " + classic + "/Grid_Btns/Btn_NomalMode",
            "until tappable " + ready + "Grid_Btn_Limited/Btn_Main_01", "tap " + ready + "Grid_Btn_Limited/Btn_Main_01",
            "until ingame", "until tappable " + HUD + "SearchCollider",
            "until text " + HUD + "ActionLog/ActionLog The passage is open.",
            "until gone " + BATTLE + "DoorAnimationManager/Door/Label_Door", "wait 60"]


def into_the_observer():
    ready = "UI_Root/Camera/UIL_GameReady/"
    room = "UI_Root/Camera/UIL_GameWaiting/"
    friends = "UI_Root/Camera/UIL_InviteFriend_Popup/"
    classic = ready + "Part_MultiPlay/Table_MultiPlay/Btn_ClassicGame"
    invite = friends + "ScrollView/Grid/UIL_InviteFriend_Item0/Btn_Invite"
    return to_the_classic_group(classic) + [
            "until tappable " + classic + "/Grid_Btns/Btn_PrivateMode", "tap " + classic + "/Grid_Btns/Btn_PrivateMode",
            "until tappable " + ready + "Grid_Btn_Normal/Btn_Main_03", "tap " + ready + "Grid_Btn_Normal/Btn_Main_03",
            "until text " + room + "Part_Normal/Grid_User/Item_0/Label_UserName Marlo",
            "until tappable " + room + "Button_Invite", "tap " + room + "Button_Invite",
            "until tappable " + invite, "tap " + invite, "until tappable " + friends + "Button_Close",
            "tap " + friends + "Button_Close",
            "until text " + room + "Part_Normal/Grid_User/Item_1/Label_UserName Ilse",
            "until tappable " + room + "Button_Start", "tap " + room + "Button_Start", "until observer"]


# name -> (the options of scripts/run, the commands up to the picture, what the run holds in the
# observer's replay: the match time in ms at which its clock stands, or None). The match HUD and
# the observer's zone countdown run on clocks that never stand: they are drawn at their moment, not
# once they hold still (MOVING), and a second run may differ from them in a few pixels of a moving
# effect or a countdown's digit.
PICTURES = {
    "lobby": (["--content", "all"], into_the_lobby() + ["wait 60"], None),
    "message-box": (["--content", "all"], into_the_lobby() + ["key Escape", "until tappable " + BOX + "BTN_Cancel",
                                                              "wait 30"], None),
    "shop": (["--content", "all"], into_the_lobby() + door(LOBBY + "BTN_Shop", "UI_Root/Camera/UIL_Shop"), None),
    "quests": (["--content", "all"], into_the_lobby() + door(LOBBY + "BTN_Quest", "UI_Root/Camera/UIL_Quest"), None),
    "profile": (["--content", "all"], into_the_lobby() + door(BAR + "Btn_Profile", "UI_Root/Camera/UIL_Profile"),
                None),
    "ranking": (["--content", "all"], into_the_lobby() + menu("BTN_Ranking", "UI_Root/Camera/UIL_Ranking"), None),
    "settings": (["--content", "all"], into_the_lobby() + menu("BTN_Setting", "UI_Root/Camera/UIL_SettingPopup"),
                 None),
    "avatar-room": (["--content", "all"], into_the_lobby() + menu("BTN_Avatar", "UI_Root/Camera/UIL_SDRoom"), None),
    # The match's clock runs on the match's time: the picture is taken as it turns to 2:20.
    "match-hud": (["--matching-seconds", "1", "--countdown-seconds", "1"],
                  into_a_match() + ["until text " + HUD + "InfoCommand/LeftTime/Label_Time 2:20"], None),
    "result": (["--matching-seconds", "1", "--countdown-seconds", "1"], into_a_match() + [
        "tap " + HUD + "SearchCollider",
        "until text " + BATTLE + "Ingame_EnemyInfo/Anchor_R/Spr_MainBG/Obj_EnemyInfo_Status/Obj_Name/Label_Name Bram",
        "until tappable " + HUD + "CombatCommand/Button_01", "tap " + HUD + "CombatCommand/Button_01",
        "until tappable " + BATTLE + "GameWinEffect/Button", "tap " + BATTLE + "GameWinEffect/Button",
        "until text " + BATTLE + "Ingame_Result/RewardRight/Scroll/Group_Gold/Title/Label_Value 500",
        "until tappable " + BATTLE + "Ingame_Result/Buttons/End", "wait 120"], None),
    "observer-player": ([], ["until tappable " + OBSERVER + "SpectatorDefaultPanel/Btn_Corpse", "wait 120",
                             "tap " + OBSERVER + "SpectatorDefaultPanel/Minimap/Map_Tarsk/Zone_3/Zone",
                             "until text " + OBSERVER + "SpectatorDetailPanel/AllPlayerUI/PlayerIcon_00/Frame/Nickname Marlo",
                             "wait 120"], 12000),
}


def control(port, path, body):
    request = urllib.request.Request("http://127.0.0.1:%d/__control/%s" % (port, path), data=body.encode(),
                                     method="POST", headers={"Content-Type": "application/json"})
    with urllib.request.urlopen(request, timeout=10) as answer:
        answer.read()


def pixels(path):
    """The picture of a PNG file as (width, height, rows of RGBA bytes): the 8-bit RGB and RGBA
    pictures that the client's shot writes, without interlacing."""
    with open(path, "rb") as file:
        data = file.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit("%s: not a PNG file" % path)
    at, header, packed = 8, None, bytearray()
    while at + 8 <= len(data):
        length = int.from_bytes(data[at:at + 4], "big")
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            packed += body
        elif kind == b"IEND":
            break
        at += 12 + length
    if header is None or len(header) < 13:
        raise SystemExit("%s: the PNG file has no header" % path)
    width, height = int.from_bytes(header[0:4], "big"), int.from_bytes(header[4:8], "big")
    depth, colour, interlace = header[8], header[9], header[12]
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise SystemExit("%s: only 8-bit RGB or RGBA pictures without interlacing are read" % path)
    step = 4 if colour == 6 else 3
    stride = width * step
    raw = zlib.decompress(bytes(packed))
    if len(raw) < height * (stride + 1):
        raise SystemExit("%s: the PNG file's picture is cut short" % path)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = row[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - corner
                near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))
                row[i] = (row[i] + near[2]) & 0xFF
            elif kind != 0:
                raise SystemExit("%s: row %d has an unknown filter %d" % (path, y, kind))
        rows.append(bytes(row) if step == 4 else
                    b"".join(bytes(row[x * 3:x * 3 + 3]) + b"\xff" for x in range(width)))
        previous = row
    return width, height, rows


def differences(drawn, kept):
    """What differs between two pictures, in words, or None when every pixel is the same."""
    (w1, h1, rows1), (w2, h2, rows2) = pixels(drawn), pixels(kept)
    if (w1, h1) != (w2, h2):
        return "drawn at %dx%d, kept at %dx%d" % (w1, h1, w2, h2)
    count, box = 0, None
    for y in range(h1):
        if rows1[y] == rows2[y]:
            continue
        for x in range(w1):
            if rows1[y][x * 4:x * 4 + 4] != rows2[y][x * 4:x * 4 + 4]:
                count += 1
                box = (x, y, x, y) if box is None else (min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y))
    if count == 0:
        return None
    return "%d pixels differ, within %d,%d to %d,%d" % ((count,) + box)


def draw(name, into):
    options, commands, held = PICTURES[name]
    data = os.path.join(WORK, name)
    shutil.rmtree(data, ignore_errors=True)
    for leftover in (data + ".server.json", data + ".match.jsonl"):
        if os.path.exists(leftover):
            os.remove(leftover)
    picture = os.path.join(into, name + ".png")
    arguments = [os.path.join(ROOT, "scripts", "run"), "--data", data, "--seed", SEED, "--clock", CLOCK, "--dev",
                 "--scenario-port", "0",
                 "--interactive", "--timeout", "120"] + options
    environment = dict(os.environ, LC_ALL="", LC_MESSAGES="", LANG="en_US.UTF-8")
    run = subprocess.Popen(arguments, cwd=ROOT, env=environment, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE, text=True)
    errors = []
    port = [None]
    observing = threading.Event()
    started = threading.Event()

    def read_log():
        for line in run.stderr:
            found = re.search(r"scripts/run: test server at http://127\.0\.0\.1:(\d+)", line)
            if found:
                port[0] = int(found.group(1))
            if "[RecvNotification] startObserve" in line:
                started.set()
            if line.startswith("error: "):
                errors.append(line.strip())

    shots = queue.Queue()

    def read_screen():
        for line in run.stdout:
            if line.startswith("reached Observer"):
                observing.set()
            if line.startswith("shot "):
                shots.put(line.split()[1])
            if line.startswith("error: "):
                errors.append(line.strip())
    readers = [threading.Thread(target=read_log, daemon=True), threading.Thread(target=read_screen, daemon=True)]
    for reader in readers:
        reader.start()
    script = commands
    if held is not None:
        run.stdin.write("\n".join(into_the_observer()) + "\n")
        run.stdin.flush()
        # The replay's clock stands before the log's start until the scene is there, then at the
        # moment the picture shows.
        if not started.wait(180) or port[0] is None:
            errors.append("the observer never started")
        else:
            control(port[0], "match/observer", '{"clockMs": -30000}')
            if not observing.wait(180):
                errors.append("the Observer scene never came")
            control(port[0], "match/observer", '{"clockMs": %d}' % held)
    run.stdin.write("\n".join(script) + "\n")
    run.stdin.flush()
    # The frames run on the real clock, so a fade or a bar that is still moving would stand at
    # another step in another run: the picture is the first that a second one, half a second
    # later, draws again pixel for pixel.
    trial = os.path.join(WORK, name + ".trial.png")
    previous = None
    for _ in range(1 if name in MOVING else STILL_TRIES):
        run.stdin.write("shot %s\nwait 30\n" % trial)
        run.stdin.flush()
        try:
            shots.get(timeout=240)
        except queue.Empty:
            errors.append("the run drew no picture")
            break
        if name in MOVING:
            shutil.move(trial, picture)
            break
        current = pixels(trial)
        if current == previous:
            shutil.move(trial, picture)
            break
        previous = current
    else:
        errors.append("the screen did not hold still over %d pictures" % STILL_TRIES)
    run.stdin.write("quit\n")
    run.stdin.close()
    code = run.wait(timeout=300)
    for reader in readers:
        reader.join(timeout=5)
    if code != 0 or errors:
        raise SystemExit("%s: the run ended with %s%s" % (name, code, "".join("\n  " + e for e in errors)))
    return picture


def main():
    arguments = sys.argv[1:]
    check = "--check" in arguments
    names = [a for a in arguments if a != "--check"] or list(PICTURES)
    unknown = [n for n in names if n not in PICTURES]
    if unknown:
        raise SystemExit("no picture named %s (pictures: %s)" % (", ".join(unknown), ", ".join(PICTURES)))
    into = os.path.join(WORK, "check") if check else DOCS
    os.makedirs(WORK, exist_ok=True)
    os.makedirs(into, exist_ok=True)
    differing = []
    for name in names:
        drawn = draw(name, into)
        if not check:
            print(os.path.relpath(drawn, ROOT))
            continue
        kept = os.path.join(DOCS, name + ".png")
        if not os.path.exists(kept):
            differing.append("%s: docs/%s.png is not there" % (name, name))
            continue
        found = differences(drawn, kept)
        if found is None:
            print("docs/%s.png: the same pixels" % name)
        else:
            differing.append("%s: %s (drawn: %s)" % (name, found, os.path.relpath(drawn, ROOT)))
    if differing:
        raise SystemExit("pictures that differ from docs/:\n  " + "\n  ".join(differing))


if __name__ == "__main__":
    main()
