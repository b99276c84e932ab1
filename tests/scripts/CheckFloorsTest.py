#!/usr/bin/env python3
"""The floor check (scripts/check-floors) run over a small tree in a temporary folder: a clean tree
passes, and each include planted across a floor (a feature floor from a base floor, the game from the
engine, a base floor above the including one, a feature floor above the including one) fails the
check and is named by file and line.

    python3 tests/scripts/CheckFloorsTest.py [path of scripts/check-floors]
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else
                        os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "check-floors"))

# Every floor once, each including only what it may: the engine itself, a base floor the engine
# and the base floors below it, a feature floor the engine, every base floor and the feature floors
# below it, and the unchecked folders anything.
CLEAN_TREE = {
    "engine/runtime/Ref.h": '#pragma once\n#include "engine/runtime/Object.h"\n#include <vector>\n',
    "engine/runtime/Object.h": "#pragma once\n",
    "engine/runtime/Object.cpp": '#include "Object.h"\n#include "simdjson.h"\n',
    "core/QeLogger.h": '#pragma once\n#include "engine/runtime/Ref.h"\n',
    "core/QeSingleton.h": "#pragma once\n",
    "net/http/HttpRequest.cpp": '#include "core/QeLogger.h"\n#include <net/if.h>\n',
    "model/records/User.h": '#pragma once\n#include "core/QeSingleton.h"\n',
    "resources/QeResourceManager.cpp": '#include "model/records/User.h"\n#include "net/http/HttpRequest.cpp"\n',
    "data/text/LocalizationDB.cpp": '#include "resources/QeResourceManager.cpp"\n',
    "net/api/UserApi.cpp": '#include "core/QeLogger.h"\n#include "data/text/LocalizationDB.cpp"\n',
    "data/tables/SkillDB.cpp": '#include "net/api/UserApi.cpp"\n#include "data/text/LocalizationDB.cpp"\n',
    "resources/sound/QeSoundManager.cpp": '#include "data/tables/SkillDB.cpp"\n',
    "ui/screens/QeUIManager.cpp": (
        '#include "resources/sound/QeSoundManager.cpp"\n'
        "// An include in a comment is no include:\n"
        '// #include "lobby/shell/QeUIL_Lobby.h"\n'
        "/* Nor in a block comment,\n"
        '#include "match/Ingame.h"\n'
        "   that ends here. */\n"
        '#include "core/QeSingleton.h" /* "tutorial/QeTutorialManager.h" */\n'
    ),
    "model/state/QePlayerInfo.cpp": '#include "ui/screens/QeUIManager.cpp"\n#include "net/api/UserApi.cpp"\n',
    "services/QeGameManager.cpp": '#include "model/state/QePlayerInfo.cpp"\n',
    "input/TessInputManager.h": '#pragma once\n#include "core/QeLogger.h"\n',
    "match/Ingame.h": '#pragma once\n#include "input/TessInputManager.h"\n#include "engine/runtime/Ref.h"\n',
    "lobby/shell/QeUIL_Lobby.h": '#pragma once\n#include "match/Ingame.h"\n#include "services/QeGameManager.cpp"\n',
    "observer/QeBroadcastManager.h": '#pragma once\n#include "lobby/shell/QeUIL_Lobby.h"\n',
    "story/QeStoryManager.h": '#pragma once\n#include "observer/QeBroadcastManager.h"\n',
    "scenario/ScenarioManager.h": '#pragma once\n#include "story/QeStoryManager.h"\n',
    "tutorial/QeTutorialManager.h": '#pragma once\n#include "scenario/ScenarioManager.h"\n',
    "startup/signin/QeAuthToken.h": '#pragma once\n#include "tutorial/QeTutorialManager.h"\n',
    "devtools/DebugServer.h": '#pragma once\n#include "startup/signin/QeAuthToken.h"\n',
    "app/ClientApp.cpp": ('#include "devtools/DebugServer.h"\n#include "lobby/shell/QeUIL_Lobby.h"\n'
                          '#include "net/api/UserApi.cpp"\n'),
    "tests/ui/QeUIManagerTest.cpp": '#include "lobby/shell/QeUIL_Lobby.h"\n',
    "bench/ui_frame.cpp": '#include "match/Ingame.h"\n',
    "tools/fuzz/FuzzFrames.cpp": '#include "app/ClientApp.cpp"\n',
}


class CheckFloorsTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="check-floors-")
        self.addCleanup(shutil.rmtree, self.root)
        for path, text in CLEAN_TREE.items():
            self.write(path, text)

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)

    def read(self, path):
        with open(os.path.join(self.root, path), encoding="utf-8") as source:
            return source.read()

    def append(self, path, text):
        with open(os.path.join(self.root, path), "a", encoding="utf-8") as out:
            out.write(text)

    def run_check(self):
        return subprocess.run([sys.executable, CHECK, self.root], capture_output=True, text=True)

    def test_a_clean_tree_passes(self):
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout, "")

    def test_each_include_across_a_floor_fails_and_is_named(self):
        # (file, line appended, the offence's line number in the file)
        cases = [
            ("net/api/UserApi.cpp", '#include "startup/signin/QeAuthToken.h"\n', 3),
            ("ui/screens/QeUIManager.cpp", '  #  include "tutorial/QeTutorialManager.h"\n', 8),
            ("model/records/User.h", '#include "app/ClientApp.h"\n', 3),
            # Written relative to the including file, and found there.
            ("core/QeLogger.h", '#include "../lobby/shell/QeUIL_Lobby.h"\n', 3),
            # input/ and devtools/ count as feature floors, present or not.
            ("data/tables/SkillDB.cpp", '#include "input/KeyBindings.h"\n', 3),
            ("resources/QeResourceManager.cpp", '#include "devtools/DebugServer.h"\n', 3),
            # A base floor includes no base floor above it, a file that does not exist included.
            ("core/QeLogger.h", '#include "model/records/User.h"\n', 3),
            ("net/http/HttpRequest.cpp", '#include "net/api/UserApi.cpp"\n', 3),
            ("model/records/User.h", '#include "data/tables/SkillDB.h"\n', 3),
            ("model/records/User.h", '#include "data/text/LocalizationDB.h"\n', 3),
            ("resources/QeResourceManager.cpp", '#include "resources/sound/QeSoundManager.h"\n', 3),
            ("data/text/LocalizationDB.cpp", '#include "net/api/UserApi.h"\n', 2),
            ("net/api/UserApi.cpp", '#include "model/state/QePlayerInfo.h"\n', 3),
            ("data/tables/SkillDB.cpp", '#include "ui/screens/QeUIManager.h"\n', 3),
            ("resources/sound/QeSoundManager.cpp", '#include "../../ui/screens/QeUIManager.cpp"\n', 2),
            ("ui/screens/QeUIManager.cpp", '#include "model/state/QePlayerInfo.cpp"\n', 8),
            ("model/state/QePlayerInfo.cpp", '#include "services/QeGameManager.cpp"\n', 3),
            # The engine includes nothing outside engine/, whatever floor.
            ("engine/runtime/Object.cpp", '#include "core/QeLogger.h"\n', 3),
            ("engine/runtime/Object.cpp", '#include "story/QeStoryManager.h"\n', 3),
            ("engine/runtime/Object.cpp", '#include "services/QeGameManager.h"\n', 3),
            ("engine/runtime/Ref.h", '#include "tools/fuzz/FuzzFrames.cpp"\n', 4),
            ("engine/runtime/Object.h", '#include "../../lobby/shell/QeUIL_Lobby.h"\n', 2),
            # A feature floor includes no feature floor above it, present or not, however written.
            ("input/TessInputManager.h", '#include "match/Ingame.h"\n', 3),
            ("match/Ingame.h", '#include "lobby/shell/QeUIL_Lobby.h"\n', 4),
            ("match/Ingame.h", '#include "tutorial/QeTutorialManager.h"\n', 4),
            ("match/hud/Ingame_Basic.cpp", '#include "../../observer/QeBroadcastManager.h"\n', 1),
            ("lobby/shell/QeUIL_Lobby.h", '#include "startup/signin/QeAuthToken.h"\n', 4),
            ("observer/QeBroadcastManager.h", '#include "story/QeStoryManager.h"\n', 3),
            ("story/QeStoryManager.h", '#include "scenario/ScenarioManager.h"\n', 3),
            ("scenario/ScenarioManager.h", '#include "tutorial/QeTutorialManager.h"\n', 3),
            ("tutorial/QeTutorialManager.h", '#include "startup/signin/QeAuthToken.h"\n', 3),
            ("startup/signin/QeAuthToken.h", '#include "devtools/DebugServer.h"\n', 3),
            ("devtools/DebugServer.h", '#include "app/ClientApp.h"\n', 3),
            ("input/TessInputManager.h", '#include "lobby/matchmaking/QeNetworkManager.h"\n', 3),
        ]
        for path, line, number in cases:
            with self.subTest(path=path, include=line.strip()):
                full = os.path.join(self.root, path)
                before = self.read(path) if os.path.exists(full) else None
                if before is None:
                    self.write(path, line)
                else:
                    self.append(path, line)
                result = self.run_check()
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertEqual(result.stdout, "%s:%d: %s\n" % (path, number, line.strip()))
                self.assertIn("1 include crosses a floor", result.stderr)
                if before is None:
                    os.remove(full)
                else:
                    self.write(path, before)
        self.assertEqual(self.run_check().returncode, 0, "the tree is clean again")

    def test_every_offence_is_listed_in_file_and_line_order(self):
        self.append("ui/screens/QeUIManager.cpp", '#include "lobby/shell/QeUIL_Lobby.h"\n')
        self.append("net/api/UserApi.cpp", '#include "match/Ingame.h"\n#include "data/GameDB.h"\n')
        result = self.run_check()
        self.assertEqual(result.returncode, 1)
        self.assertEqual(
            result.stdout.splitlines(),
            [
                'net/api/UserApi.cpp:3: #include "match/Ingame.h"',
                'net/api/UserApi.cpp:4: #include "data/GameDB.h"',
                'ui/screens/QeUIManager.cpp:8: #include "lobby/shell/QeUIL_Lobby.h"',
            ],
        )
        self.assertIn("3 includes cross a floor", result.stderr)
        self.assertIn("core, transport, records, resources, text, api, data, sound, ui, state, services",
                      result.stderr)
        self.assertIn("input, match, lobby, observer, story, scenario, tutorial, startup, devtools, app",
                      result.stderr)

    def test_a_base_folder_file_on_no_floor_fails(self):
        self.write("model/Loose.h", '#pragma once\n#include "core/QeLogger.h"\n')
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertEqual(result.stdout, "model/Loose.h: lies on no floor\n")
        self.assertIn("1 file of a base folder on no floor", result.stderr)

    def test_a_missing_root_is_a_usage_error(self):
        result = subprocess.run([sys.executable, CHECK, os.path.join(self.root, "absent")],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 2)
        self.assertIn("no folder", result.stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
