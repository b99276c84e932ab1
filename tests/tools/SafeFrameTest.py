#!/usr/bin/env python3
"""The safe frame's rule (tools/safe_frame.py) over small layouts: what it anchors, what it fits
and what it reports."""
import copy
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import safe_frame  # noqa: E402


def sprite(name, width, height, position=None, children=None, active=True):
    node = {"name": name, "components": [{"type": "UISprite", "atlas": "Common", "sprite": "S", "width": width,
                                          "height": height, "depth": 1}]}
    if position is not None:
        node["position"] = position
    if children:
        node["children"] = children
    if not active:
        node["active"] = False
    return node


def screen(*children):
    return {"name": "Screen", "components": [{"type": "UIPanel", "depth": 3}], "children": list(children)}


def anchor_of(node):
    found = [c for c in node["components"] if c["type"] == "UIAnchor"]
    return (found[0]["side"], found[0]["pixelOffset"]) if found else None


class Anchors(unittest.TestCase):
    def test_a_control_in_either_half_follows_its_edge_at_its_distance(self):
        tree = screen(sprite("Back", 60, 60, [-600, 0]), sprite("Menu", 50, 50, [600, -300]),
                      sprite("Title", 400, 40, [0, 200]))
        self.assertEqual(safe_frame.frame(tree, "full"), [])
        back, menu, title = tree["children"]
        self.assertEqual(anchor_of(back), ("Left", [40, 0]))
        self.assertEqual(anchor_of(menu), ("Right", [-40, -300]))
        self.assertIsNone(anchor_of(title), "what straddles the middle stays centred")

    def test_what_lies_on_a_panel_keeps_its_place_on_it_and_a_layer_is_framed_inside(self):
        tab = sprite("Tab", 180, 56, [-450, 200])
        part = {"name": "Part", "children": [sprite("List", 300, 200, [-400, 0]),
                                             sprite("Info", 300, 200, [400, 0])]}
        tree = screen(sprite("Bg", 1000, 600), tab, part)
        safe_frame.frame(tree, "full")
        self.assertIsNone(anchor_of(tree["children"][1]), "the tab lies on the background panel")
        self.assertIsNone(anchor_of(part["children"][0]))
        off = screen(part)
        safe_frame.frame(off, "full")
        self.assertEqual(anchor_of(part["children"][0]), ("Left", [240, 0]))
        self.assertEqual(anchor_of(part["children"][1]), ("Right", [-240, 0]))

    def test_an_effect_waiting_off_the_screen_keeps_its_own_way_in(self):
        tree = screen(sprite("Effect", 400, 100, [-1600, 0]))
        self.assertEqual(safe_frame.frame(tree, "full"), [])
        self.assertIsNone(anchor_of(tree["children"][0]))

    def test_framing_again_changes_nothing(self):
        tree = screen(sprite("Back", 60, 60, [-600, 300]), sprite("Tabs", 600, 60, [0, 330]),
                      sprite("Bg", 1240, 640, [0, -20]))
        safe_frame.frame(tree, "lobby")
        again = copy.deepcopy(tree)
        safe_frame.frame(again, "lobby")
        self.assertEqual(again, tree)


class Fit(unittest.TestCase):
    def test_a_lobby_screen_under_the_bar_is_moved_and_shrunk_below_its_band(self):
        # Tabs reaching 360, content down to -340: 700 units where 632 fit.
        tree = screen(sprite("Tabs", 600, 60, [0, 330]), sprite("Content", 1000, 560, [0, -60]))
        scale = safe_frame.fit(tree, "lobby")
        self.assertLess(scale, 1.0)
        self.assertEqual(safe_frame.problems(tree, "lobby"), [])
        tabs, content = tree["children"]
        self.assertEqual(tabs["scale"], content["scale"])
        self.assertLessEqual(tabs["position"][1] + 30 * tabs["scale"][1], 360 - safe_frame.BAND)

    def test_content_that_fits_is_left_alone_and_a_background_may_pass_under_the_bar(self):
        tree = screen(sprite("Bg", 1240, 640, [0, -20]), sprite("Title", 400, 40, [0, 250]))
        before = copy.deepcopy(tree)
        self.assertEqual(safe_frame.fit(tree, "lobby"), 1.0)
        self.assertEqual(tree, before)
        self.assertEqual(safe_frame.problems(tree, "lobby"), [])

    def test_a_screen_of_its_own_is_not_moved(self):
        tree = screen(sprite("Level", 60, 30, [-540, 360]))
        self.assertEqual(safe_frame.fit(tree, "full"), 1.0)
        self.assertEqual(tree["children"][0]["position"], [-540, 360])


class Problems(unittest.TestCase):
    def test_what_lies_partly_outside_or_in_the_band_is_named(self):
        tree = screen(sprite("Cut", 120, 120, [597, -270]), sprite("Title", 400, 40, [0, 290]),
                      sprite("Hidden", 100, 100, [620, 0], active=False))
        found = safe_frame.problems(tree, "lobby")
        self.assertEqual(len(found), 3, found)
        self.assertTrue(any(line.startswith("Screen/Cut lies outside the screen") for line in found))
        self.assertTrue(any(line.startswith("Screen/Title lies in the navigation bar's band") for line in found))
        self.assertTrue(any(line.startswith("Screen/Hidden lies outside") for line in found),
                        "a part shown later is held to the frame too")
        self.assertEqual(len(safe_frame.problems(tree, "full")), 2, "without the bar the band is the screen's")

    def test_a_clipping_panel_shows_only_its_region(self):
        rows = [sprite("Row%d" % n, 800, 50, [0, -60 * n]) for n in range(12)]
        clip = {"name": "List", "position": [0, 100],
                "components": [{"type": "UIPanel", "clipping": "SoftClip", "clipRegion": [0, -150, 860, 400]}],
                "children": [{"name": "Grid", "position": [0, 180], "children": rows}]}
        self.assertEqual(safe_frame.problems(screen(clip), "lobby"), [])
        clip["components"][0]["clipRegion"] = [0, 0, 860, 400]
        self.assertTrue(safe_frame.problems(screen(clip), "lobby"), "a region reaching into the band")

    def test_a_grid_and_a_table_place_their_children(self):
        grid = {"name": "Grid", "position": [400, 0],
                "components": [{"type": "UIGrid", "arrangement": "Horizontal", "cellWidth": 210, "cellHeight": 70,
                                "pivot": "Center"}],
                "children": [sprite("A", 200, 64, active=False), sprite("B", 200, 64, active=False),
                             sprite("C", 200, 64, active=False)]}
        found = safe_frame.problems(screen(grid), "full")
        self.assertEqual(found, ["Screen/Grid/C lies outside the screen: x 510..710, y -32..32"],
                         "a grid keeps the cells of its inactive children")
        grid["components"][0]["hideInactive"] = True
        self.assertEqual(safe_frame.problems(screen(grid), "full"), [])
        table = {"name": "Table", "position": [420, 0], "components": [{"type": "UITable", "columns": 2,
                                                                        "padding": [6, 0]}],
                 "children": [sprite("A", 180, 60), sprite("B", 180, 60)]}
        self.assertEqual(len(safe_frame.problems(screen(table), "full")), 1, "a table lays out from its left")
        table["components"][0]["pivot"] = "Top"
        self.assertEqual(safe_frame.problems(screen(table), "full"), [])


if __name__ == "__main__":
    unittest.main()
