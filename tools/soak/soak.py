#!/usr/bin/env python3
"""Plays queued matches in a row with one client process against the test server, with faults on a
seeded plan, and reports what each match took and what the client's process kept.

scripts/soak builds the client and runs this; see `scripts/soak --help`. The client is driven
through its typed front end (the commands a player types under `scripts/run --interactive`), read
from its screen pictures; nothing is injected but the faults the test server strikes.
"""

import argparse
import json
import os
import queue
import random
import re
import shutil
import subprocess
import sys
import threading
import time
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

LOBBY = "UI_Root/Camera/UIL_Lobby/"
READY = "UI_Root/Camera/UIL_GameReady/"
CLASSIC = READY + "Part_MultiPlay/Table_MultiPlay/Btn_ClassicGame"
TEAM = READY + "Part_MultiPlay/Table_MultiPlay/Btn_TeamGame"
HUD = "UI_Root/Camera/UIB_Battle/Ingame_Basic/"
BATTLE = "UI_Root/Camera/UIB_Battle/"
BOXES = ["UI_Global/UIG_MessageBox/", "UI_Global/UIG_Popup/", "UI_Root/Camera/UIG_Popup/"]
NOTICE_CLOSE = "UI_Root/Camera/UIL_NoticePopup/Button_Close"
# A lobby tutorial that starts on its own (the research tour once the player reaches league 6) is
# skipped, so the lobby takes the soak's taps again.
TUTORIAL_SKIP = "UI_Root/Camera/Tutorial/TutorialUI_TouchBackBG/TopRigth/BTN_Skip"
MATCH_POPUP = "UI_Root/Camera/UIB_Battle/PopUp/"
PICK_READY = "UI_Root/Camera/UIL_GameWaiting/Part_TeamRoom/Button_Ready"
NICKNAME = "UI_Global/UIL_LobbyGlobalUI/NaviBar/Btn_Profile/Table_NicName/Label_NickName"

# Log lines that say a screen's content is missing: a text row, a template, a picture, an atlas.
MISSING = re.compile(
    r"\[LocalizationDB\]|no (such )?(template|picture|sprite|atlas|texture)|"
    r"(template|picture|sprite|atlas|texture|prefab|bundle asset)s? .*(missing|not found)|"
    r"missing (text|template|picture|sprite|atlas|texture)|Not Found File|Resource is null", re.IGNORECASE)
# Error lines; a text row that the text table lacks is said on a debug line too.
LOG_ERROR = re.compile(r"^E |\bE \[|\[LocalizationDB\] Failed to find string")


def log(message):
    print(message, flush=True)


class Server:
    """The test server as scripts/run starts it, with its control API."""

    def __init__(self, data, content, matching_seconds, countdown_seconds, work, clock_file=None):
        args = ["node", os.path.join(ROOT, "tools/testserver/server.js"), "--signin",
                "--game-content", os.path.join(ROOT, "content/server"),
                "--signin-state", data + ".server.json", "--matching-seconds", str(matching_seconds)]
        if countdown_seconds is not None:
            args += ["--countdown-seconds", str(countdown_seconds)]
        if clock_file is not None:
            # The game's clock keeps to the unpaced client's, as under scripts/run --unpaced.
            args += ["--clock-file", clock_file]
        if os.path.isdir(content):
            args += ["--cdn", content]
        self.err = open(os.path.join(work, "server.log"), "w")
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.err,
                                     text=True)
        self.port = None
        for line in self.proc.stdout:
            if line.startswith("PORT "):
                self.port = int(line.split()[1])
            if line.strip() == "READY":
                break
        if self.port is None:
            raise SystemExit("soak: the test server did not start (see %s)" % self.err.name)
        self.base = "http://127.0.0.1:%d" % self.port

    def control(self, method, name, body=None):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.base + "/__control/" + name, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        with urllib.request.urlopen(request, timeout=10) as answer:
            return json.loads(answer.read().decode() or "{}")

    def stop(self):
        if self.proc.poll() is None:
            self.proc.stdin.close()
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.err.close()


class Client:
    """One client process: its screen pictures as they come, its log, its process's figures."""

    def __init__(self, binary, server, data, work, name, unpaced=False, clock_file=None):
        args = [binary, "--server", server.base + "/api", "--web-resources", server.base + "/web",
                "--reachability", server.base + "/watch/probe", "--data", data, "--interactive", "--dev",
                "--timeout", "600"]
        if unpaced:
            args.append("--unpaced")
        if clock_file is not None:
            args += ["--clock-file", clock_file]
        env = dict(os.environ, LC_ALL="", LC_MESSAGES="", LANG="en_US.UTF-8")
        self.out_file = open(os.path.join(work, name + ".out"), "w")
        self.err_file = open(os.path.join(work, name + ".log"), "w")
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                     text=True, bufsize=1, env=env, errors="replace")
        self.lines = queue.Queue()
        self.picture = []
        self.picture_frame = 0
        self.scene = ""
        self.frame = 0
        self.reached = []
        self.log_lines = []  # since the last take_log()
        self.missing = {}
        self.errors = []
        self._lock = threading.Lock()
        threading.Thread(target=self._read_out, daemon=True).start()
        threading.Thread(target=self._read_err, daemon=True).start()
        self._building = None

    def _read_out(self):
        for line in self.proc.stdout:
            self.out_file.write(line)
            self.lines.put(line.rstrip("\n"))
        self.lines.put(None)

    def _read_err(self):
        for line in self.proc.stderr:
            self.err_file.write(line)
            text = line.rstrip("\n")
            with self._lock:
                self.log_lines.append(text)
                if MISSING.search(text) and LOG_ERROR.search(text):
                    key = re.sub(r"^\S+ \S+ ", "", text)[:200]
                    self.missing[key] = self.missing.get(key, 0) + 1

    def take_log(self):
        with self._lock:
            taken, self.log_lines = self.log_lines, []
        return taken

    def send(self, command):
        try:
            self.proc.stdin.write(command + "\n")
            self.proc.stdin.flush()
        except (BrokenPipeError, ValueError):
            pass

    def pump(self, seconds):
        """Reads the screen for up to `seconds`; True when a new picture or line came."""
        deadline = time.monotonic() + seconds
        changed = False
        while True:
            left = deadline - time.monotonic()
            try:
                line = self.lines.get(timeout=max(0.0, left)) if left > 0 else self.lines.get_nowait()
            except queue.Empty:
                return changed
            if line is None:
                raise ClientGone(self.proc.wait())
            changed = True
            m = re.match(r"screen at frame (\d+) in (.*)$", line)
            if m:
                if self._building is not None:
                    self.picture = self._building
                self._building = []
                self.frame = int(m.group(1))
                self.scene = m.group(2)
                continue
            if line.startswith("reached "):
                self.reached.append(line[len("reached "):])
            if line.startswith("error: "):
                self.errors.append(line)
            if self._building is not None:
                self._building.append(line)
                # A picture ends with its tap lines; the next line that is neither a tap nor part
                # of the dump closes it, so the newest complete picture is always at hand.
                self.picture = self._building

    def watch_frames(self):
        """A frame loop that stops moving is caught in the act: the threads' stacks are kept once
        (gdb, when the machine has it) beside the logs."""
        now = time.monotonic()
        if self.frame != getattr(self, "_seen_frame", None):
            self._seen_frame, self._seen_at = self.frame, now
            return
        if now - self._seen_at < 30 or getattr(self, "_stacks_taken", False):
            return
        self._stacks_taken = True
        path = self.out_file.name.rsplit(".", 1)[0] + ".stalled-at-frame-%d.txt" % self.frame
        with open(path, "w") as out:
            out.write("frame %d has not moved for %.0f s\n" % (self.frame, now - self._seen_at))
            try:
                # The main thread's system call now, and for a sleep how long it asked for.
                with open("/proc/%d/syscall" % self.proc.pid) as call:
                    fields = call.read().split()
                out.write("main thread syscall: %s\n" % " ".join(fields))
                if fields and fields[0] in ("35", "230"):
                    address = int(fields[1] if fields[0] == "35" else fields[3], 16)
                    with open("/proc/%d/mem" % self.proc.pid, "rb") as mem:
                        mem.seek(address)
                        raw = mem.read(16)
                    seconds, nanos = int.from_bytes(raw[:8], "little", signed=True), int.from_bytes(raw[8:], "little", signed=True)
                    out.write("sleep asked: %d s %d ns\n" % (seconds, nanos))
            except (OSError, ValueError, IndexError) as error:
                out.write("main thread syscall: unreadable (%s)\n" % error)
            for task in sorted(os.listdir("/proc/%d/task" % self.proc.pid)):
                try:
                    with open("/proc/%d/task/%s/stat" % (self.proc.pid, task)) as stat:
                        fields = stat.read().split()
                    with open("/proc/%d/task/%s/wchan" % (self.proc.pid, task)) as wchan:
                        out.write("task %s state %s utime %s wchan %s\n" % (task, fields[2], fields[13], wchan.read()))
                except OSError:
                    pass
            if shutil.which("gdb"):
                out.flush()
                subprocess.run(["gdb", "-p", str(self.proc.pid), "-batch", "-ex", "thread apply all bt"],
                               stdout=out, stderr=subprocess.STDOUT, timeout=60)
        print("soak: the client's frames stopped at %d; its stacks are in %s" % (self.frame, path), flush=True)

    def taps(self):
        return {line[4:] for line in self.picture if line.startswith("tap ")}

    def label(self, path):
        wanted = "  Label " + path + " "
        for line in self.picture:
            if line.startswith(wanted):
                open_at = line.find('"')
                close_at = line.find('"', open_at + 1)
                return line[open_at + 1:close_at] if close_at > open_at else ""
        return ""

    def stats(self):
        pid = self.proc.pid
        figures = {}
        with open("/proc/%d/status" % pid) as status:
            for line in status:
                key, _, value = line.partition(":")
                if key in ("VmRSS", "VmHWM", "RssAnon"):
                    figures[key] = int(value.split()[0])
                elif key == "Threads":
                    figures[key] = int(value)
        figures["fds"] = len(os.listdir("/proc/%d/fd" % pid))
        return figures

    def close(self):
        if self.proc.poll() is None:
            self.send("quit")
            try:
                self.proc.wait(20)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        time.sleep(0.2)
        self.out_file.close()
        self.err_file.close()


class ClientGone(Exception):
    pass


class Stuck(Exception):
    pass


def box_open(client):
    """(path of the box's OK, its message) when a message box shows, else None."""
    taps = client.taps()
    # The match's older popup: its title and first line, its first button.
    if MATCH_POPUP + "ButtonPivot/Button_0" in taps:
        message = client.label(MATCH_POPUP + "Default/Label_Title") + ": " + client.label(MATCH_POPUP + "ContentPivot/Substance_0")
        return MATCH_POPUP + "ButtonPivot/Button_0", message
    for box in BOXES:
        for button in ("Button/BTN_OK", "Button/BTN_Yes", "BTN_OK", "Button_OK"):
            if box + button in taps:
                message = client.label(box + "MessagePivot/Label_Message") or client.label(box + "Label_Message")
                return box + button, message
    return None


class Match:
    """One queued match from the lobby back to the lobby, played from the screen."""

    def __init__(self, client, mode, deadline_seconds):
        self.client = client
        self.mode = mode
        self.deadline = time.monotonic() + deadline_seconds
        self.boxes = []
        self.titles = 0
        self.outcome = "stuck"
        self.tapped = {}
        self.won = False
        self.in_match = False
        self.requeues = 0
        self.box_left_open = False

    def tap(self, path, again_after=1.5):
        now = time.monotonic()
        if now - self.tapped.get(path, -99) < again_after:
            return False
        self.tapped[path] = now
        self.client.send("tap " + path)
        return True

    def step(self):
        if time.monotonic() > self.deadline:
            raise Stuck("no way back to the lobby in time")
        if not self.client.pump(0.25):
            self.client.send("dump")
            self.client.pump(0.25)
        self.client.watch_frames()

    def answer_boxes(self):
        box = box_open(self.client)
        if box is None:
            return False
        path, message = box
        if self.tap(path, 1.0):
            self.boxes.append(message or path)
        return True

    def wait_for_lobby(self):
        """Until the lobby has loaded and no box or popup is left over it."""
        self.client.reached.clear()
        self.client.send("until lobby")
        while "LobbyScene" not in self.client.reached:
            self.step()
        quiet = 0
        while quiet < 3:
            self.step()
            if self.answer_boxes():
                quiet = 0
                continue
            if NOTICE_CLOSE in self.client.taps():
                self.tap(NOTICE_CLOSE)
                quiet = 0
                continue
            if TUTORIAL_SKIP in self.client.taps():
                self.tap(TUTORIAL_SKIP)
                quiet = 0
                continue
            if LOBBY + "Btn_GameReady" in self.client.taps():
                quiet += 1
        self.box_left_open = box_open(self.client) is not None

    def queue(self):
        taps = self.client.taps()
        if self.mode == "solo":
            steps = [(LOBBY + "Btn_GameReady", CLASSIC), (CLASSIC, CLASSIC + "/Grid_Btns/Btn_NomalMode"),
                     (CLASSIC + "/Grid_Btns/Btn_NomalMode", READY + "Grid_Btn_Limited/Btn_Main_01"),
                     (READY + "Grid_Btn_Limited/Btn_Main_01", None)]
        else:
            start = READY + "Grid_Btn_Normal/Btn_Main_01"
            steps = [(LOBBY + "Btn_GameReady", TEAM), (TEAM, TEAM + "/Grid_Btns/Btn_TogetherMode"),
                     (TEAM + "/Grid_Btns/Btn_TogetherMode", start), (start, None)]
        del taps
        for path, then in steps:
            while path not in self.client.taps():
                self.step()
                self.answer_boxes()
            self.tap(path, 0)
            if then is not None:
                while then not in self.client.taps():
                    self.step()
                    if self.answer_boxes():
                        return False
        return True

    def play(self):
        """From the queue to the result's end, through whatever the faults bring; True once the
        client is back on the way to the lobby."""
        room_started = False
        while True:
            self.step()
            taps = self.client.taps()
            scene = self.client.scene
            if self.answer_boxes():
                continue
            if scene == "StartScene":
                # The Parts' way back from a connection that cannot come back: the title, a new
                # sign-in, the lobby. Before the match began, the player queues again.
                self.titles += 1
                if not self.in_match:
                    self.wait_for_lobby()
                    continue
                self.outcome = "title, lobby"
                return True
            if scene == "Ingame":
                self.in_match = True
            end = BATTLE + "Ingame_Result/Buttons/End"
            if end in taps:
                self.tap(end)
                self.outcome = "won" if self.won else "ended"
                return True
            # The result's own shortcuts: its count skipped, a rank-up confirmed.
            if BATTLE + "RankUpEffect/Confirm" in taps:
                self.tap(BATTLE + "RankUpEffect/Confirm")
                continue
            # A skip within half a second of the win's button is dropped as a double tap; until the
            # end's button shows, the skip is tapped again.
            if BATTLE + "Ingame_Result/Buttons/Skip" in taps:
                self.tap(BATTLE + "Ingame_Result/Buttons/Skip", 1.0)
                continue
            if BATTLE + "GameWinEffect/Button" in taps:
                self.won = True
                self.tap(BATTLE + "GameWinEffect/Button")
                continue
            if PICK_READY in taps:
                self.tap(PICK_READY, 3.0)
                continue
            if scene == "LobbyScene":
                # Back in the lobby without a match: the queue or the room broke up; queue again.
                start = READY + ("Grid_Btn_Limited/Btn_Main_01" if self.mode == "solo" else "Grid_Btn_Normal/Btn_Main_01")
                if self.mode == "team" and start in taps and self.client.label(start + "/Label") == "Start team match":
                    if not room_started and self.tap(start, 3.0):
                        room_started = True
                    continue
                if start in taps and not self.queued_indicator():
                    if self.tap(start, 4.0):
                        self.requeues += 1
                        room_started = False
                    continue
                if LOBBY + "Btn_GameReady" in taps and not self.queued_indicator() and not self.in_ready_screen():
                    self.queue()
                continue
            if scene == "Ingame":
                # A search or an attack that the match takes hides its button, so a button still
                # there a second later was tapped too early (a search before the passage opens is
                # dropped) and is tapped again.
                if HUD + "CombatCommand/Button_01" in taps:
                    self.tap(HUD + "CombatCommand/Button_01", 1.0)
                elif HUD + "SearchCollider" in taps:
                    self.tap(HUD + "SearchCollider", 1.0)

    def queued_indicator(self):
        return bool(self.client.label("UI_Global/UIL_LobbyGlobalUI/NaviBar/MatchingUI_Info/Label_WaitingTime"))

    def in_ready_screen(self):
        return any(t.startswith(READY) for t in self.client.taps())


def plan_for(rng, faults, mode, index):
    """The faults of one match, drawn from the run's generator."""
    if faults == "none":
        return []
    if faults == "short":
        # The short form CI runs: a match-making drop while queued, a match-socket drop in the
        # middle of a match, then a match without faults.
        return {1: [{"socket": "matching", "kind": "drop", "when": {"method": "EnterMatching" if mode == "solo" else "StartMatching"}}],
                2: [{"socket": "match", "kind": "drop", "when": {"method": "search"}}]}.get(index, [])
    plan = []
    roll = rng.random()
    match_methods = ["search", "attackFieldCharacter", "ready2Move"] if mode == "solo" else \
        ["search", "attackFieldCharacter", "ready2Start"]
    if roll < 0.55:
        kind = rng.choice(["drop", "reset", "close", "stall"])
        entry = {"socket": "match", "kind": kind}
        if kind == "close":
            entry["code"] = rng.choice([1001, 1011, 4000])
            entry["reason"] = "soak"
        if kind == "stall":
            entry["ms"] = rng.choice([800, 1500, 3000, 6000])
        entry["when"] = {"method": rng.choice(match_methods)} if rng.random() < 0.5 else {"random": {"min": 1, "max": 6}}
        plan.append(entry)
    elif roll < 0.85:
        kind = rng.choice(["drop", "reset", "close"])
        entry = {"socket": "matching", "kind": kind, "when": {"method": "EnterMatching" if mode == "solo" else "StartMatching"}}
        if kind == "close":
            entry["code"] = rng.choice([1001, 4000])
        plan.append(entry)
    if faults == "all" and rng.random() < 0.4:
        kind = rng.choice(["status", "drop", "stall"])
        entry = {"socket": "http", "kind": kind, "when": {"random": {"min": 1, "max": 12}}}
        if kind == "status":
            entry["code"] = rng.choice([500, 502, 503])
        if kind == "stall":
            entry["ms"] = rng.choice([500, 2000])
        plan.append(entry)
    return plan


def describe_faults(server, client_log, matching_before, match_before, match):
    plan = server.control("GET", "faults")
    struck = [f for f in plan["faults"] if f["struck"]]
    if not struck:
        return [], "none struck" if plan["faults"] else ""
    match_frames = server.control("GET", "match/received")["envelopes"][match_before:]
    matching_frames = server.control("GET", "matching/received")["envelopes"][matching_before:]
    retries = sum(1 for line in client_log if "Retry Count:" in line)
    words = []
    for fault in struck:
        at = fault["struck"]
        what = "%s %s%s at %s %d (%s)" % (
            fault["socket"], fault["kind"],
            (" %d ms" % fault["ms"]) if "ms" in fault else (" %d" % fault["code"]) if "code" in fault else "",
            "request" if fault["socket"] == "http" else "frame", at["frame"], at["method"] or "-")
        if fault["socket"] == "match":
            later = [f for f in match_frames if f["seq"] > at["seq"] and f.get("envelope")]
            rejoined = any(f["envelope"].get("method") == "reJoinRoom" for f in later)
            if rejoined:
                did = "reconnected (%d attempt%s), rejoined" % (retries, "" if retries == 1 else "s")
            elif match.titles:
                did = "box, title, lobby" + (", queued again" if match.outcome == "won" else "")
            elif retries:
                did = "reconnect attempts: %d" % retries
            else:
                did = "rode it out"
        elif fault["socket"] == "matching":
            later = [f for f in matching_frames if f["seq"] > at["seq"] and f.get("envelope")]
            again = sum(1 for f in later if f["envelope"].get("method") in ("EnterMatching", "PrepareMatching"))
            did = "queued again" if again else "not queued again"
        else:
            did = "box, title, lobby" if match.titles else "boxes: %d" % len(match.boxes) if match.boxes else "rode it out"
        words.append((fault, what, did))
    return words, ""


def fmt_mb(kb):
    return "%.1f MB" % (kb / 1024.0)


def run(args):
    work = os.path.abspath(args.work)
    data = os.path.join(work, "player")
    if os.path.exists(work):
        shutil.rmtree(work)
    os.makedirs(work)
    content = os.path.join(os.path.dirname(args.client), "content-server")
    clock_file = None
    if args.unpaced:
        clock_file = os.path.join(work, "clock")
        open(clock_file, "w").close()
    server = Server(data, content, args.matching_seconds, args.countdown_seconds, work, clock_file)
    client = None
    summary = {"boxes": {}, "stuck": None}
    started = time.monotonic()
    try:
        client = Client(args.client, server, data, work, "client", args.unpaced, clock_file)
        first = Match(client, args.mode, 180)
        first.wait_for_lobby()
        for text in first.boxes:
            summary["boxes"][text] = summary["boxes"].get(text, 0) + 1
        # Settled: the lobby's requests are answered and its connections are what they stay.
        client.pump(5.0)
        start_stats = client.stats()
        args.nickname = client.label(NICKNAME)
        log("soak: %d %s matches, faults %s, seed %d; client pid %d; at the lobby: RSS %s, fds %d, threads %d"
            % (args.matches, args.mode, args.faults, args.seed, client.proc.pid, fmt_mb(start_stats["VmRSS"]),
               start_stats["fds"], start_stats["Threads"]))
        rng = random.Random(args.seed)
        report = {"matches": [], "start": start_stats}
        rss = []
        anon = []
        completed = 0
        struck_total = {}
        times = []
        fixed = json.load(open(args.plan)) if args.plan else None
        for index in range(1, args.matches + 1):
            plan = plan_for(rng, args.faults, args.mode, index)
            if fixed is not None:
                plan = fixed[(index - 1) % len(fixed)]
            server.control("POST", "faults", {"seed": args.seed * 1000 + index, "faults": plan})
            match_before = len(server.control("GET", "match/received")["envelopes"])
            matching_before = len(server.control("GET", "matching/received")["envelopes"])
            client.take_log()
            match = Match(client, args.mode, args.match_seconds)
            began = time.monotonic()
            frame_before = client.frame
            try:
                match.queue()
                match.play()
                match.wait_for_lobby()
            except Stuck as stuck:
                picture = os.path.join(work, "stuck-match-%d.txt" % index)
                with open(picture, "w") as out:
                    out.write("\n".join(client.picture))
                summary["stuck"] = "match %d (seed %d): %s in %s; last picture %s" % (
                    index, args.seed, stuck, client.scene, picture)
                log("match %3d  STUCK in %s: %s (picture in %s)" % (index, client.scene, stuck, picture))
                break
            seconds = time.monotonic() - began
            times.append(seconds)
            completed += 1
            figures = client.stats()
            rss.append(figures["VmRSS"])
            anon.append(figures.get("RssAnon", 0))
            clog = client.take_log()
            words, note = describe_faults(server, clog, matching_before, match_before, match)
            for text in match.boxes:
                summary["boxes"][text] = summary["boxes"].get(text, 0) + 1
            parts = []
            for fault, what, did in words:
                key = "%s %s" % (fault["socket"], fault["kind"])
                struck_total.setdefault(key, []).append(did)
                parts.append("%s -> %s" % (what, did))
            if match.boxes:
                parts.append("boxes: " + "; ".join('"%s"' % b.replace("\n", " ") for b in match.boxes))
            if match.titles:
                parts.append("back through the title")
            if note:
                parts.append(note)
            received_faults = [e["fault"] for e in server.control("GET", "match/received")["envelopes"][match_before:] +
                               server.control("GET", "matching/received")["envelopes"][matching_before:] if "fault" in e]
            report["matches"].append({
                "index": index, "outcome": match.outcome, "frames": client.frame - frame_before, "seconds": seconds,
                "scene": client.scene, "boxLeftOpen": match.box_left_open, "boxes": match.boxes,
                "titles": match.titles, "requeues": match.requeues, "stats": figures,
                "faults": [{"socket": f["socket"], "kind": f["kind"], "struck": f["struck"], "did": did}
                           for f, _, did in words],
                "receivedFaults": received_faults})
            log("match %3d  %-12s %6d frames %6.1f s  RSS %s (heap %s) fds %d threads %d%s" % (
                index, match.outcome, client.frame - frame_before, seconds, fmt_mb(figures["VmRSS"]),
                fmt_mb(figures.get("RssAnon", 0)), figures["fds"],
                figures["Threads"], ("  " + " | ".join(parts)) if parts else ""))
        end_stats = client.stats()
        log("")
        log("summary: %d of %d matches completed in %.0f s (%.1f s a match)" % (
            completed, args.matches, time.monotonic() - started, (sum(times) / len(times)) if times else 0))
        if rss:
            tenth = rss[9] if len(rss) >= 10 else rss[-1]
            log("  RSS: first %s, 10th %s, last %s (match %d), peak %s; last/10th %.3f" % (
                fmt_mb(rss[0]), fmt_mb(tenth), fmt_mb(rss[-1]), len(rss), fmt_mb(end_stats["VmHWM"]), rss[-1] / tenth))
            # The anonymous part (the heap and the stacks) is what a leak grows; the rest of the RSS
            # is the program's own pages, which the system may take back while others need memory.
            tenth_anon = anon[9] if len(anon) >= 10 else anon[-1]
            log("  RSS anonymous (heap): first %s, 10th %s, last %s; last/10th %.3f" % (
                fmt_mb(anon[0]), fmt_mb(tenth_anon), fmt_mb(anon[-1]), anon[-1] / tenth_anon if tenth_anon else 0))
        log("  fds: start %d, end %d; threads: start %d, end %d" % (
            start_stats["fds"], end_stats["fds"], start_stats["Threads"], end_stats["Threads"]))
        if struck_total:
            for key in sorted(struck_total):
                outcomes = {}
                for did in struck_total[key]:
                    outcomes[did] = outcomes.get(did, 0) + 1
                log("  faults %s: %d (%s)" % (key, len(struck_total[key]),
                                               ", ".join("%s %d" % (k, v) for k, v in sorted(outcomes.items()))))
        else:
            log("  faults: none struck")
        log("  error boxes seen: %s" % (", ".join('"%s" x%d' % (k.replace("\n", " "), v)
                                                   for k, v in sorted(summary["boxes"].items())) or "none"))
        log("  missing-content lines: %s" % (", ".join("%s x%d" % (k, v) for k, v in sorted(client.missing.items()))
                                              or "none"))
        if client.errors:
            log("  front-end errors: %d (first: %s)" % (len(client.errors), client.errors[0]))
        if summary["stuck"]:
            log("  stuck: " + summary["stuck"])
        report.update({"completed": completed, "end": end_stats, "stuck": summary["stuck"],
                       "boxes": summary["boxes"], "missing": client.missing, "frontEndErrors": client.errors})
        client.close()
        client_ok = not summary["stuck"] and completed == args.matches
        checks = check_after(args, server, data, work)
        for line in checks["lines"]:
            log("  " + line)
        report["checks"] = checks
        if args.json:
            with open(args.json, "w") as out:
                json.dump(report, out, indent=1)
        return 0 if client_ok and checks["ok"] else 1
    except ClientGone as gone:
        log("soak: the client ended with %s (its log: %s)" % (gone, os.path.join(work, "client.log")))
        return 1
    finally:
        if client is not None:
            client.close()
        server.stop()


def check_after(args, server, data, work):
    """The account's stored files after the run: a new client on the same folder reaches the lobby
    as the same player; and no secret of the run is in any log line."""
    lines = []
    ok = True
    accounts = server.control("GET", "game/signin")["accounts"]
    # Unpaced, but the server's clock stays where the first client left it: this one only signs in.
    again = Client(args.client, server, data, work, "again", args.unpaced)
    nickname = ""
    try:
        check = Match(again, args.mode, 120)
        check.wait_for_lobby()
        nickname = again.label(NICKNAME)
    except (Stuck, ClientGone) as error:
        lines.append("stored files: a new client on the folder did not reach the lobby (%s)" % error)
        ok = False
    finally:
        again.close()
    after = server.control("GET", "game/signin")["accounts"]
    if len(after) != len(accounts) or not nickname or nickname != args.nickname:
        lines.append("stored files: the new run is another player (%s after %s; %d accounts, then %d)"
                     % (nickname or "no nickname", args.nickname, len(accounts), len(after)))
        ok = False
    elif ok:
        lines.append("stored files: a new client on the folder reached the lobby as the same player (%s), "
                     "no account made" % nickname)

    secrets = set()
    for account in after:
        for key in ("encryptedUserNum", "partnerToken"):
            if account.get(key):
                secrets.add(account[key])
        for binding in account.get("bindings", []):
            if binding.get("identity") and len(binding["identity"]) >= 12:
                secrets.add(binding["identity"])
    for session in server.control("GET", "game/sessions")["sessions"]:
        if session.get("header"):
            secrets.add(session["header"])
        if isinstance(session.get("session"), dict) and session["session"].get("snk"):
            secrets.add(session["session"]["snk"])
    found = []
    for name in ("client.out", "client.log", "again.out", "again.log"):
        with open(os.path.join(work, name), errors="replace") as text:
            for number, line in enumerate(text, 1):
                for secret in secrets:
                    if secret in line:
                        found.append("%s:%d" % (name, number))
                        break
    if found:
        lines.append("secrets: %d of the run's %d secrets' lines in the logs, first at %s" % (
            len(found), len(secrets), ", ".join(found[:5])))
        ok = False
    else:
        lines.append("secrets: none of the run's %d secrets (session keys and headers, account keys, device "
                     "identity) in any log line" % len(secrets))
    return {"ok": ok, "lines": lines}


def main():
    parser = argparse.ArgumentParser(
        prog="scripts/soak", description=__doc__.split("\n\n")[0],
        # One line an option, as the client's and scripts/run's help.
        formatter_class=lambda prog: argparse.HelpFormatter(prog, width=1000, max_help_position=36),
        epilog="VH_JOBS=N builds the release tree with N jobs (default one per core); VARNHOLT_CLIENT=<path> "
               "runs that client without the build.")
    parser.add_argument("--matches", type=int, metavar="N", default=100, help="how many queued matches to play (100)")
    parser.add_argument("--seed", type=int, metavar="S", default=1, help="the seed of the fault plan (1)")
    parser.add_argument("--faults", choices=["none", "sockets", "all", "short"], default="sockets", metavar="none|sockets|all|short",
                        help="none; the match and match-making sockets; or those and the HTTP API; or the "
                             "short form's fixed plan (a queue drop in match 1, a match drop in match 2)")
    parser.add_argument("--json", metavar="FILE", help="also write the run's report to this file as JSON")
    parser.add_argument("--plan", metavar="FILE", help="a JSON file of fault plans, one list of entries per match, used in "
                                       "turn in place of the drawn ones (to play a found fault again)")
    parser.add_argument("--mode", choices=["solo", "team"], default="solo",
                        help="solo queues a normal match; team plays the together room with the scripted member")
    parser.add_argument("--client", metavar="PATH", default=os.path.join(ROOT, "build/release/varnholt"),
                        help="the client to run (scripts/soak gives the one it built)")
    parser.add_argument("--work", metavar="DIR", default=os.path.join(ROOT, "build/soak"),
                        help="the run's folder: the client's data, its logs (made afresh)")
    parser.add_argument("--matching-seconds", type=float, metavar="S", default=1.0,
                        help="how long the server's queue takes to find a match (1)")
    parser.add_argument("--countdown-seconds", type=float, metavar="S",
                        help="end the waiting room's count-down after this many seconds (unset: the room counts "
                             "down on its own, as a player sees it)")
    parser.add_argument("--unpaced", action="store_true",
                        help="run the client unpaced (its frames back to back on a virtual clock that the "
                             "server's game clock keeps to, as scripts/run --unpaced does): the waits pass in "
                             "frames, the network's time-outs stay real")
    parser.add_argument("--match-seconds", type=float, metavar="S", default=300,
                        help="how long one match may take before the run counts it stuck (300)")
    args = parser.parse_args()
    if args.matches < 1:
        parser.error("--matches needs 1 or more")
    sys.exit(run(args))


if __name__ == "__main__":
    main()
