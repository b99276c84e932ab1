#!/usr/bin/env python3
"""Keeps the handwritten screen templates to the safe frame (tools/safe_frame.py), as the layout
makers keep theirs. Run from the repository root after editing one of them:
    tools/frame-layouts.py            # fits and anchors them, writing the files
    tools/frame-layouts.py --check    # writes nothing; exit 1 when one breaks the frame

A template written in the tools' own form (JSON indented by one) is rewritten with its content
fitted into its frame and its edge controls anchored. One written by hand in another form is only
checked: the anchors the rule gives it must be there as the rule gives them, and nothing of it may
lie outside its frame; what is wrong is listed.
"""
import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import safe_frame  # noqa: E402

# Template -> (its frame, the children that show with the bar hidden). "lobby": a screen under the
# navigation bar; "full": a screen without it (the match, the rooms that hide the bar), or the
# overlay that holds the bar.
LAYOUTS = {
    "UIL_LobbyGlobalUI": ("full", ()),
    "UIL_Lobby": ("lobby", ()),
    "UIL_Character": ("lobby", ()),
    "UIL_CharacterDetail": ("lobby", ("UIL_Share",)),
    "UIL_Collection": ("lobby", ()),
    "UIL_Experiment": ("lobby", ()),
    "UIL_Experiment_Perk_Edit": ("lobby", ()),
    "UIL_Shop": ("lobby", ()),
    "UIL_TrainingRoom": ("lobby", ()),
    "UIL_Dictionary": ("lobby", ()),
    "UIL_GameReady": ("lobby", ()),
    "UIL_IlvennePass_Archives": ("lobby", ()),
    "UIL_IlvennePass": ("lobby", ()),
    "UIL_TournamentShop": ("lobby", ()),
    "UIL_Quest": ("lobby", ()),
    "UIL_MailBox": ("lobby", ()),
    "UIL_VHLive": ("lobby", ()),
    "UIL_SkinCollection": ("lobby", ("UIL_SkinCollection_Share",)),
    "UIL_ResearchRoom": ("full", ()),
    "UIL_SDRoom": ("full", ()),
    "UIL_GameWaiting": ("full", ()),
    "UIB_Basic": ("full", ()),
}


def tool_form(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    tree = json.loads(text)
    return tree, json.dumps(tree, ensure_ascii=False, indent=1) + "\n" == text


def anchors(tree, path=""):
    """Every UIAnchor of the tree by the path of its object."""
    found = {}
    name = tree.get("name", "")
    me = path + "/" + name if path else name
    for c in tree.get("components", []):
        if c.get("type") == "UIAnchor":
            found[me] = (c.get("side"), [round(float(v), 1) for v in c.get("pixelOffset", [0, 0])])
    for child in tree.get("children", []):
        found.update(anchors(child, me))
    return found


def normal(tree):
    """The tree as the rule sees it: components in order of their kind, an absent list empty."""
    node = {k: v for k, v in tree.items() if k not in ("components", "children")}
    node["components"] = sorted((json.dumps(c, sort_keys=True) for c in tree.get("components", [])))
    node["children"] = [normal(c) for c in tree.get("children", [])]
    return node


def main():
    check = "--check" in sys.argv[1:]
    safe_frame._TEMPLATES = None
    broken = False
    for name, (kind, full) in LAYOUTS.items():
        safe_frame.load(name)
        path = safe_frame._TEMPLATES.get(name)
        if path is None:
            print("%s: no such template" % name)
            broken = True
            continue
        tree, rewritable = tool_form(path)
        framed = copy.deepcopy(tree)
        found = safe_frame.frame(framed, kind, full)
        if rewritable and not check:
            if normal(framed) != normal(tree):
                with open(path, "w", encoding="utf-8") as f:
                    json.dump(framed, f, ensure_ascii=False, indent=1)
                    f.write("\n")
                print("%s: framed" % os.path.relpath(path))
        elif normal(framed) != normal(tree):
            want, have = anchors(framed), anchors(tree)
            for at in sorted(set(want) | set(have)):
                if want.get(at) != have.get(at):
                    found.append("%s: the rule gives it the anchor %s, the template has %s" % (at, want.get(at),
                                                                                           have.get(at)))
            if rewritable:
                found.append("not fitted or anchored yet (run tools/frame-layouts.py)")
            elif not any(" anchor " in line for line in found):
                # Positions differ only where a fit would move them: the content does not fit.
                found.append("its content does not fit its frame")
        if found:
            broken = True
            print("%s breaks the %s frame:\n  %s" % (os.path.relpath(path), kind, "\n  ".join(found)))
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main())
