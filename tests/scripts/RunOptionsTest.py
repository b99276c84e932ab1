#!/usr/bin/env python3
"""scripts/run and the client at the command line: a bad option, content set or scenario is refused
in one line that names the valid ones, with an error code and no stack trace, before anything is
built or started; the help lists what scripts/run passes on to the server and the content sets.

    python3 tests/scripts/RunOptionsTest.py REPOSITORY CLIENT
"""

import os
import subprocess
import sys
import unittest

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
CLIENT = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else os.path.join(ROOT, "build", "test", "varnholt")
del sys.argv[1:]
RUN = os.path.join(ROOT, "scripts", "run")


def run(command, client="/bin/false"):
    # A client that fails: an argument refused before the client starts never reaches it.
    env = dict(os.environ, VARNHOLT_CLIENT=client)
    return subprocess.run(command, cwd=ROOT, env=env, capture_output=True, text=True, timeout=60)


class RunOptionsTest(unittest.TestCase):
    def assertRefusedInOneLine(self, done, *names):
        self.assertNotEqual(done.returncode, 0)
        lines = done.stderr.strip().splitlines()
        self.assertEqual(len(lines), 1, done.stderr)
        self.assertNotIn("    at ", done.stderr, "a stack trace")
        for name in names:
            self.assertIn(name, lines[0])
        return lines[0]

    def test_bad_arguments_are_refused_in_one_line_with_the_valid_names(self):
        cases = [
            (["--content", "nosuch"], ["nosuch", "lobby", "community", "all"]),
            (["--content", "lobby,nosuch"], ["nosuch", "first-visit"]),
            (["--match", "nosuch"], ["nosuch", "match-road", "observer-detail-log"]),
            (["--observer-log", "nosuch"], ["nosuch", "observer-log"]),
            (["--league", "x"], ["--league"]),
            (["--mini-league-seconds", "soon"], ["--mini-league-seconds"]),
            (["--jobs", "0"], ["--jobs"]),
            (["--content"], ["--content"]),
            (["--content", "lobby", "--server", "http://127.0.0.1:1/api"], ["--content", "--server"]),
        ]
        for arguments, names in cases:
            with self.subTest(arguments=arguments):
                line = self.assertRefusedInOneLine(run([RUN, *arguments]), *names)
                self.assertTrue(line.startswith("scripts/run: "), line)
        bad_jobs = subprocess.run([RUN, "--help"], cwd=ROOT, capture_output=True, text=True, timeout=60,
                                  env=dict(os.environ, VARNHOLT_CLIENT="/bin/false", VH_JOBS="many"))
        self.assertRefusedInOneLine(bad_jobs, "VH_JOBS")

    def test_the_client_refuses_an_unknown_option_in_one_line_naming_its_options(self):
        done = subprocess.run([CLIENT, "--bogus"], capture_output=True, text=True, timeout=60)
        self.assertEqual(done.returncode, 2)
        self.assertRefusedInOneLine(done, "--bogus", "--server", "--until", "--interactive", "--help")
        self.assertEqual(done.stdout, "")

    def test_the_help_lists_the_server_options_it_passes_on_and_the_content_sets(self):
        done = run([RUN, "--help"], CLIENT)
        self.assertEqual(done.returncode, 0, done.stderr)
        for line in ("--mini-league-seconds S", "--jobs N", "--content NAME,...", "--match FILE",
                     "pickup ", "community ", "match-road", "--until SCENE", "until changed PATH", "help "):
            self.assertIn(line, done.stdout)


if __name__ == "__main__":
    unittest.main()
