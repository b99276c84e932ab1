"""The safe frame every screen's layout keeps to: one rule for the layout makers
(tools/make-*-layouts.py) and the handwritten templates (tools/frame-layouts.py applies it to them).

A layout is drawn for the UI root's reference screen of 1280 x 720 UI units. The root fits the
screen's height, so a wider screen (a phone's 19.5:9 shows 1560 x 720 units) shows more at the
sides and a 16:9 one exactly the reference. The rule:

- Nothing of a screen lies partly outside the reference screen, unless it sits in a clipping
  panel (a list's rows); what waits wholly off the screen (an effect that slides in) is not seen.
- A lobby screen ("lobby") leaves the navigation bar its band, the top BAND units of the screen:
  the bar's profile line, currency counters and buttons sit there over every lobby screen. A
  screen without the bar ("full": the match, the observer, the rooms that hide the bar) has the
  whole screen.
- Edge controls follow their edge: a control that lies wholly in the left half of the screen is
  pinned to the left edge, one wholly in the right half to the right edge, each keeping its
  distance from that edge (a UIAnchor with its side and that distance as its pixel offset, which
  the screen's notch anchor moves further in on a notched phone). What straddles the middle stays
  centred, and so does what lies on a panel of the screen (a widget at least half the screen wide
  under it), which keeps its place on the panel. A container as wide as the screen (the bar, a
  strip across the top) is not a control: its children are framed in its place.

frame(tree, kind) applies the anchors and returns the places that break the rule; apply() raises
on them. Boxes are worked out from the template as the client lays it out: widget sizes and
pivots, colliders, grids and tables, included templates.
"""
import glob
import json
import math
import os

SCREEN_WIDTH = 1280
SCREEN_HEIGHT = 720
# The navigation bar's band at the top of every lobby screen, in UI units.
BAND = 80
# A panel holds what lies on it: a widget at least this wide.
PANEL_WIDTH = SCREEN_WIDTH // 2
# Fitted content keeps this far from its frame's edges.
FIT_MARGIN = 4
# A container at least this wide spans the screen: its children are framed as the screen's.
SPAN_WIDTH = SCREEN_WIDTH * 9 // 10

KINDS = ("lobby", "full")

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

PIVOTS = {
    "TopLeft": (0.0, 1.0), "Top": (0.5, 1.0), "TopRight": (1.0, 1.0),
    "Left": (0.0, 0.5), "Center": (0.5, 0.5), "Right": (1.0, 0.5),
    "BottomLeft": (0.0, 0.0), "Bottom": (0.5, 0.0), "BottomRight": (1.0, 0.0),
}
WIDGETS = ("UISprite", "UILabel", "UITexture", "UIWidget", "UI2DSprite")


class FrameError(Exception):
    pass


def _templates():
    found = {}
    for folder in ("content", "assets"):
        for path in glob.glob(os.path.join(ROOT, folder, "**", "*.prefab"), recursive=True):
            found.setdefault(os.path.splitext(os.path.basename(path))[0], path)
    return found


_TEMPLATES = None


def load(name):
    """The template of that name (a file <name>.prefab under content/ or assets/), or None."""
    global _TEMPLATES
    if _TEMPLATES is None:
        _TEMPLATES = _templates()
    path = _TEMPLATES.get(name)
    if path is None:
        return None
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def _component(node, kind):
    for c in node.get("components", []):
        if c.get("type") == kind:
            return c
    return None


def _expanded(node):
    """The node with an included template's parts (its own keys win)."""
    if "include" not in node:
        return node
    included = load(node["include"])
    if included is None:
        return node
    merged = dict(included)
    merged.update({k: v for k, v in node.items() if k != "include"})
    if "components" not in node:
        merged["components"] = included.get("components", [])
    if "children" not in node:
        merged["children"] = included.get("children", [])
    return merged


def _own_box(node):
    """The node's own rectangle around its origin, from its widget or collider; None without."""
    for c in node.get("components", []):
        if c.get("type") in WIDGETS and "width" in c and "height" in c:
            w, h = float(c["width"]), float(c["height"])
            px, py = PIVOTS.get(c.get("pivot", "Center"), (0.5, 0.5))
            return [-w * px, -h * py, w * (1 - px), h * (1 - py)]
    collider = _component(node, "UIBoxCollider")
    if collider is not None and "size" in collider:
        w, h = float(collider["size"][0]), float(collider["size"][1])
        cx, cy = (collider.get("center") or [0, 0])[:2]
        return [cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2]
    return None


def _union(a, b):
    if a is None:
        return b
    if b is None:
        return a
    return [min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3])]


def _shift(box, dx, dy):
    return None if box is None else [box[0] + dx, box[1] + dy, box[2] + dx, box[3] + dy]


def _scaled(box, node):
    scale = node.get("scale") or [1, 1]
    if box is None or scale[:2] == [1, 1]:
        return box
    return [box[0] * scale[0], box[1] * scale[1], box[2] * scale[0], box[3] * scale[1]]


def _clips(node):
    panel = _component(node, "UIPanel")
    return panel is not None and panel.get("clipping") == "SoftClip"


def _hides_inactive(node):
    group = _component(node, "UIGrid") or _component(node, "UITable")
    return group is not None and group.get("hideInactive", group.get("type") == "UITable")


def _laid_out(node, children, boxes):
    """The children's positions as the node's grid or table lays them out, else their own (an
    inactive child of a group that skips them has no place until it is shown: None)."""
    positions = [list((c.get("position") or [0, 0])[:2]) for c in children]
    grid = _component(node, "UIGrid")
    table = _component(node, "UITable")
    group = grid or table
    # A grid gives inactive children their cells unless told otherwise; a table does not.
    hide = group is not None and group.get("hideInactive", group is table)
    shown = [i for i, c in enumerate(children) if c.get("active", True) or not hide]
    if grid is not None and grid.get("arrangement", "Horizontal") != "CellSnap":
        cw, ch = float(grid.get("cellWidth", 200)), float(grid.get("cellHeight", 200))
        per_line = int(grid.get("maxPerLine", 0))
        horizontal = grid.get("arrangement", "Horizontal") == "Horizontal"
        x = y = max_x = max_y = 0
        for i in shown:
            positions[i] = [cw * x, -ch * y] if horizontal else [cw * y, -ch * x]
            max_x, max_y = max(max_x, x), max(max_y, y)
            x += 1
            if per_line > 0 and x >= per_line:
                x, y = 0, y + 1
        px, py = PIVOTS.get(grid.get("pivot", "TopLeft"), (0.0, 1.0))
        columns, rows = (max_x, max_y) if horizontal else (max_y, max_x)
        for i in shown:
            positions[i] = [positions[i][0] - columns * cw * px, positions[i][1] + rows * ch * (1 - py)]
    elif table is not None:
        per_row = max(int(table.get("columns", 0)), 0) or 1
        pad_x, pad_y = (table.get("padding") or [0, 0])[:2]
        cells = [boxes[i] or [0, 0, 0, 0] for i in shown]
        widths = [0.0] * per_row
        heights = [0.0] * ((len(cells) + per_row - 1) // per_row)
        for n, b in enumerate(cells):
            widths[n % per_row] = max(widths[n % per_row], b[2] - b[0])
            heights[n // per_row] = max(heights[n // per_row], b[3] - b[1])
        ax, ay = PIVOTS.get(table.get("cellAlignment", "TopLeft"), (0.0, 1.0))
        x_off = y_off = 0.0
        for n, i in enumerate(shown):
            b = cells[n]
            column, row = n % per_row, n // per_row
            spare = heights[row] - (b[3] - b[1])
            positions[i] = [x_off + pad_x - b[0] + (widths[column] - (b[2] - b[0])) * ax,
                            -y_off - pad_y - b[3] - spare * (1 - ay)]
            x_off += widths[column] + pad_x * 2
            if column + 1 == per_row:
                x_off, y_off = 0.0, y_off + heights[row] + pad_y * 2
        px, py = PIVOTS.get(table.get("pivot", "TopLeft"), (0.0, 1.0))
        if px != 0.0 or py != 1.0:
            every = None
            for n, i in enumerate(shown):
                every = _union(every, _shift(cells[n], *positions[i]))
            if every is not None:
                for i in shown:
                    positions[i] = [positions[i][0] - (every[2] - every[0]) * px,
                                    positions[i][1] + (every[3] - every[1]) * (1 - py)]
    return positions


def _scale_of(node):
    scale = node.get("scale") or [1, 1]
    return float(scale[0]), float(scale[1])


def measure(node, path="", origin=(0.0, 0.0), clip=None, into=None, shown_only=True, k=(1.0, 1.0)):
    """Each shown node's box on the reference screen (centre at 0, 0, y upwards), by path:
    {path: (box, clip)} where clip is the box of the clipping panel the node lies in, or None.
    `origin` is where the node's origin lies and `k` the scale of the space it is drawn in (its
    parents' scales). Returns the box of the node and everything under it as seen, in its own
    coordinates (a clipping panel's box is its region)."""
    node = _expanded(node)
    into = {} if into is None else into
    sx, sy = _scale_of(node)
    k = (k[0] * sx, k[1] * sy)
    children = [_expanded(c) for c in node.get("children", [])]
    # A layout group places its children by their boxes: measure them first, in their own place.
    inner = [_scaled(measure(c, shown_only=shown_only), c) for c in children]
    positions = _laid_out(node, children, inner)
    own = _own_box(node)
    box = own
    region = None
    if _clips(node):
        panel = _component(node, "UIPanel")
        cx, cy, cw, ch = (panel.get("clipRegion") or [0, 0, 0, 0])[:4]
        region = [cx - cw / 2, cy - ch / 2, cx + cw / 2, cy + ch / 2]
        clip = [origin[0] + region[0] * k[0], origin[1] + region[1] * k[1], origin[0] + region[2] * k[0],
                origin[1] + region[3] * k[1]]
    name = node.get("name", "")
    me = path + "/" + name if path else name
    skips = _hides_inactive(node)
    for c, p in zip(children, positions):
        if (shown_only or skips) and not c.get("active", True):
            continue
        child_origin = (origin[0] + p[0] * k[0], origin[1] + p[1] * k[1])
        sub = measure(c, me, child_origin, clip, into, shown_only, k)
        box = _union(box, _shift(_scaled(sub, c), p[0], p[1]))
    if own is not None:
        into[me] = ([origin[0] + own[0] * k[0], origin[1] + own[1] * k[1], origin[0] + own[2] * k[0],
                     origin[1] + own[3] * k[1]], None if region is not None else clip)
    if region is not None:
        # What a clipping panel shows is its region, whatever lies beyond it.
        return _union(own, region)
    return box


def _box_of(node, shown_only=False):
    return _scaled(measure(node, shown_only=shown_only), node)


def _anchor(node, side, at):
    """Pins the node to its side of the screen, keeping its place at the reference size."""
    components = [c for c in node.get("components", []) if c.get("type") != "UIAnchor"]
    if side is not None:
        edge = -SCREEN_WIDTH / 2 if side == "Left" else SCREEN_WIDTH / 2
        components.append({"type": "UIAnchor", "side": side,
                           "pixelOffset": [_number(at[0] - edge), _number(at[1])]})
    node["components"] = components


def _number(value):
    return int(value) if float(value).is_integer() else round(value, 2)


def _side(box, panels):
    if box[2] <= -SCREEN_WIDTH / 2 or box[0] >= SCREEN_WIDTH / 2:
        return None  # off the screen until it moves in: it keeps its own way in
    centre = ((box[0] + box[2]) / 2, (box[1] + box[3]) / 2)
    for panel in panels:
        if panel[0] <= centre[0] <= panel[2] and panel[1] <= centre[1] <= panel[3]:
            return None
    if box[2] <= 0:
        return "Left"
    if box[0] >= 0:
        return "Right"
    return None


def _frame_children(parent, origin, inherited=()):
    """Anchors the edge controls among the parent's children; the parent lies at `origin`, and
    `inherited` are the panels its own place lies on."""
    children = parent.get("children", [])
    expanded = [_expanded(c) for c in children]
    boxes = [_shift(_box_of(c), *origin) for c in expanded]
    positions = [(origin[0] + (c.get("position") or [0, 0])[0], origin[1] + (c.get("position") or [0, 0])[1])
                 for c in children]
    boxes = [_shift(b, *(pos[0] - origin[0], pos[1] - origin[1])) for b, pos in zip(boxes, positions)]
    panels = list(inherited)
    for c, b in zip(expanded, boxes):
        own = _own_box(c)
        drawn = any(k.get("type") in ("UISprite", "UITexture") for k in c.get("components", []))
        if drawn and own is not None and b is not None and own[2] - own[0] >= PANEL_WIDTH and \
                own[2] - own[0] < SPAN_WIDTH:
            panels.append(b)
    layout_group = _component(parent, "UIGrid") or _component(parent, "UITable")
    for child, c, b, at in zip(children, expanded, boxes, positions):
        if b is None:
            continue
        width = b[2] - b[0]
        own = _own_box(c)
        layer = own is None and at[0] - origin[0] == 0 and c.get("children") and width >= PANEL_WIDTH
        if layer or (width >= SPAN_WIDTH and c.get("children") and (own is None or own[2] - own[0] >= SPAN_WIDTH)):
            # A layer of the screen (a part, a group at its centre) or a strip across it: its
            # children are the controls.
            _anchor(child, None, at)
            if "include" not in child:
                _frame_children(child, at, panels)
            continue
        if layout_group is not None or (own is not None and own[2] - own[0] >= PANEL_WIDTH):
            _anchor(child, None, at)
            continue
        _anchor(child, _side(b, [p for p in panels if p is not b]), at)


def problems(tree, kind, full=()):
    """The places of the tree that break the frame of its kind, as lines; the children named in
    `full` show with the bar hidden and keep to the whole screen."""
    if kind not in KINDS:
        raise FrameError("unknown frame kind %r (one of %s)" % (kind, ", ".join(KINDS)))
    half_w, half_h = SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2
    top = half_h - (BAND if kind == "lobby" else 0)
    found = []
    boxes = {}
    measure(tree, into=boxes, shown_only=False)
    for path, (box, clip) in sorted(boxes.items()):
        if _is_backdrop(box):
            continue
        whole = path.split("/")[1] in full if path.count("/") >= 1 else False
        seen = box
        if clip is not None:
            seen = [max(box[0], clip[0]), max(box[1], clip[1]), min(box[2], clip[2]), min(box[3], clip[3])]
            if seen[2] <= seen[0] or seen[3] <= seen[1]:
                continue
        if seen[2] <= -half_w or seen[0] >= half_w or seen[3] <= -half_h or seen[1] >= half_h:
            continue  # wholly off the screen, as an effect waits before it slides in
        out = seen[0] < -half_w - 0.5 or seen[2] > half_w + 0.5 or seen[1] < -half_h - 0.5 or seen[3] > half_h + 0.5
        if out:
            found.append("%s lies outside the screen: %s" % (path, _text(seen)))
        elif seen[3] > top + 0.5 and not whole and (seen[2] - seen[0]) < SCREEN_WIDTH * 0.9:
            found.append("%s lies in the navigation bar's band: %s" % (path, _text(seen)))
    return found


def _text(box):
    return "x %g..%g, y %g..%g" % tuple(round(v, 1) for v in (box[0], box[2], box[1], box[3]))


def _frame_box(kind):
    half_w, half_h = SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2
    return [-half_w, -half_h, half_w, half_h - (BAND if kind == "lobby" else 0)]


def _is_backdrop(box):
    return box[2] - box[0] >= SCREEN_WIDTH * 0.9 and box[3] - box[1] >= SCREEN_HEIGHT * 0.9


def fit(tree, kind, full=()):
    """Moves the screen's content into its frame, and shrinks it evenly where it does not fit:
    its top-level children (but backdrops over the whole screen, and the children named in
    `full`, which show with the bar hidden) keep their places to one another. Content that fits
    is left as it is, so fitting again changes nothing."""
    if kind != "lobby":
        # A screen of its own is laid out for the whole screen: what lies off it comes in later.
        return 1.0
    target = _frame_box(kind)
    target = [target[0] + FIT_MARGIN, target[1] + FIT_MARGIN, target[2] - FIT_MARGIN, target[3] - FIT_MARGIN]
    limit = _frame_box(kind)
    moved = []
    box = None
    for child in tree.get("children", []):
        if child.get("name") in full:
            continue
        at = (child.get("position") or [0, 0])[:2]
        b = _shift(_box_of(_expanded(child)), at[0], at[1])
        if b is None or _is_backdrop(b):
            continue
        moved.append(child)
        # A background across the screen may pass under the bar: it moves with the content
        # but does not ask for room.
        own = _own_box(_expanded(child))
        if own is not None and own[2] - own[0] >= SPAN_WIDTH:
            b = [b[0], b[1], b[2], min(b[3], limit[3])]
        box = _union(box, b)
    if box is None or (box[0] >= limit[0] - 0.5 and box[1] >= limit[1] - 0.5 and box[2] <= limit[2] + 0.5 and
                       box[3] <= limit[3] + 0.5):
        return 1.0
    width, height = box[2] - box[0], box[3] - box[1]
    s = min(1.0, (target[2] - target[0]) / width, (target[3] - target[1]) / height)
    s = math.floor(s * 1000) / 1000

    def placed(low, high, size, t_low, t_high):
        # The scaled span where the unscaled one was, moved the least that brings it inside.
        centre = (low + high) / 2
        low, high = centre - size / 2, centre + size / 2
        if low < t_low:
            return centre + (t_low - low)
        if high > t_high:
            return centre - (high - t_high)
        return centre
    old_centre = ((box[0] + box[2]) / 2, (box[1] + box[3]) / 2)
    new_centre = (placed(box[0], box[2], width * s, target[0], target[2]),
                  placed(box[1], box[3], height * s, target[1], target[3]))
    for child in moved:
        at = list((child.get("position") or [0, 0]))
        while len(at) < 2:
            at.append(0)
        at[0] = _number(round(new_centre[0] + s * (at[0] - old_centre[0]), 1))
        at[1] = _number(round(new_centre[1] + s * (at[1] - old_centre[1]), 1))
        child["position"] = at
        if s < 1.0:
            sx, sy = _scale_of(child)
            child["scale"] = [_number(round(sx * s, 3)), _number(round(sy * s, 3))]
    return s


def frame(tree, kind, full=()):
    """Fits the screen's content into its frame and anchors its edge controls to their edges;
    returns what still breaks the frame."""
    fit(tree, kind, full)
    _frame_children(tree, (0.0, 0.0))
    return problems(tree, kind, full)


def apply(tree, kind, name=None, full=()):
    """As frame(), and raises FrameError naming every place that breaks the frame."""
    found = frame(tree, kind, full)
    if found:
        raise FrameError("%s breaks the %s frame:\n  %s" % (name or tree.get("name", "a layout"), kind,
                                                         "\n  ".join(found)))
    return tree
