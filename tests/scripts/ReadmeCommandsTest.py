#!/usr/bin/env python3
"""Reads the README's commands and options and fails on one that nothing here knows: every option
(`--name`) must be one the client, scripts/run or scripts/soak lists in its help (or one of the few
other tools' options named below), every content set named after --content one the test server
has, every scenario after --match or --observer-log one of its files, every scene after --until
one the client knows, every interactive command of a typed script or of the commands list one the
front end's help lists, and every path of the repository the README names one that exists.

    python3 tests/scripts/ReadmeCommandsTest.py REPOSITORY CLIENT
"""

import os
import re
import subprocess
import sys
import unittest

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
CLIENT = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else os.path.join(ROOT, "build", "test", "varnholt")
del sys.argv[1:]

# Options of other programs the README names, each with its program.
FOREIGN_OPTIONS = {
    "--output-on-failure": "ctest",
    "--gtest_filter": "a GoogleTest program",
    "--bench": "scripts/setup",
    "--out": "varnholt_bundletool",
    "--target": "cmake --build",
    "--build": "cmake",
    "--check": "tools/docs-pictures.py",
}
# The folders of the repository a path the README names may start with.
TOP_FOLDERS = ("app", "assets", "bench", "content", "core", "data", "devtools", "docs", "engine", "input", "lobby",
               "match", "model", "net", "observer", "resources", "scenario", "scripts", "services", "startup",
               "story", "tests", "tools", "tutorial", "ui", ".ci")
SCENES = ("start", "lobby", "ingame", "observer", "story", "ilvenne", "prologue")


def run(command, env=None):
    done = subprocess.run(command, cwd=ROOT, env=env, capture_output=True, text=True, timeout=120)
    if done.returncode != 0:
        raise AssertionError(f"{' '.join(command)} failed ({done.returncode}): {done.stderr}")
    return done.stdout


class Known:
    """What the helps list: the options, the commands' usages, the content sets, the scenarios."""

    def __init__(self):
        env = dict(os.environ, VARNHOLT_CLIENT=CLIENT)
        run_help = run([os.path.join(ROOT, "scripts", "run"), "--help"], env)
        soak_help = run([os.path.join(ROOT, "scripts", "soak"), "--help"])
        self.options = set(re.findall(r"^\s+(--[a-z][a-z0-9-]*)", run_help + soak_help, re.M))
        commands = run_help[run_help.index("Interactive commands"):]
        self.usages = set()
        for line in commands.splitlines()[1:]:
            if not line.startswith("  "):
                break
            self.usages.add(re.split(r"\s{2,}", line.strip())[0])
        self.words = {usage.split()[0] for usage in self.usages}
        sets = run_help[run_help.index("The content sets"):run_help.index("The scenarios")]
        self.content = {line.split()[0] for line in sets.splitlines()[1:] if line.strip()}
        self.scenarios = {name[:-5] for name in os.listdir(os.path.join(ROOT, "tools", "testserver", "scenarios"))
                          if name.endswith(".json")}


def code_spans(text):
    """The inline code spans and the lines of the indented code blocks of a markdown text."""
    spans = re.findall(r"`([^`\n]+)`", text)
    blocks = [line.strip() for line in text.splitlines() if line.startswith("    ") and line.strip()]
    return spans, blocks


def shell_words(line):
    return line.split("#")[0].split()


class ReadmeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(os.path.join(ROOT, "README.md"), encoding="utf-8") as readme:
            cls.text = readme.read()
        cls.known = Known()
        cls.spans, cls.blocks = code_spans(cls.text)

    def test_the_helps_are_read(self):
        # A help that printed nothing would let every check below pass.
        for option in ("--content", "--until", "--interactive", "--jobs", "--matches"):
            self.assertIn(option, self.known.options)
        for command in ("tap", "until", "help", "quit"):
            self.assertIn(command, self.known.words)
        self.assertIn("lobby", self.known.content)

    def test_every_option_is_known(self):
        unknown = set()
        for option in re.findall(r"(?<![\w-])(--[a-z][a-z0-9_-]*)", self.text):
            if option not in self.known.options and option not in FOREIGN_OPTIONS:
                unknown.add(option)
        self.assertEqual(unknown, set(), "options no help lists")

    def test_the_values_of_content_match_and_until_are_known(self):
        bad = []
        # Command lines and option spans; the helps' own lines (the commands list) are descriptions.
        lines = [line for line in self.spans + self.blocks if line.startswith(("scripts/", "varnholt", "build/", "--"))
                 and not re.search(r"\S\s{2,}\S", line)]
        for line in lines:
            words = shell_words(line)
            for option, value in zip(words, words[1:]):
                if option == "--content" and value != "NAME,...":
                    bad += [f"--content {name}" for name in value.split(",") if name not in self.known.content
                            and name != "all"]
                elif option in ("--match", "--observer-log") and value not in ("FILE", "NAME"):
                    if value not in self.known.scenarios and not os.path.exists(os.path.join(ROOT, value)):
                        bad.append(f"{option} {value}")
                elif option == "--until" and value not in SCENES and value != "SCENE":
                    bad.append(f"--until {value}")
        self.assertEqual(bad, [])

    def test_every_typed_command_is_known(self):
        bad = []
        for script in re.findall(r"printf '([^']*)'", self.text):
            for line in script.split("\\n"):
                if line.strip() and line.split()[0] not in self.known.words:
                    bad.append(line)
        # The commands list (the code block after "The interactive commands"): each usage as the
        # front end's help prints it.
        listed = self.text[self.text.index("The interactive commands"):].splitlines()[1:]
        usages = []
        for line in listed:
            if line.strip() and not line.startswith("    "):
                break
            if line.strip():
                usages.append(re.split(r"\s{2,}", line.strip())[0])
        self.assertGreater(len(usages), 5, "the commands list")
        bad += [usage for usage in usages if usage not in self.known.usages]
        self.assertEqual(bad, [])

    def test_every_named_path_exists(self):
        missing = []
        for span in self.spans:
            for word in span.split():
                path = word.rstrip(".,:;)")
                if not path.startswith(tuple(f"{top}/" for top in TOP_FOLDERS)):
                    continue
                if any(mark in path for mark in "<>*{}"):
                    continue
                if not os.path.exists(os.path.join(ROOT, path)):
                    missing.append(path)
        self.assertEqual(missing, [], "paths the README names that are not in the repository")


if __name__ == "__main__":
    unittest.main()
