#!/usr/bin/env python3
"""Draws the four corner ornaments, icon_1.xpm to icon_4.xpm, next to this script.

Each ornament is a scallop-shell fan of five blades radiating from the corner of the
page in which it sits. icon_1 (top left) is drawn; the other three are its mirror
images. Run it after changing the geometry below; the .xpm files are the artefacts
that the program compiles in.
"""

import math
import os

SIZE = 32
NOTCH_RADIUS = 24.0  # where two neighbouring blades meet at the rim
TIP_RADIUS = 30.5  # the outermost point of each blade's rounded tip
HUB_RADIUS = 9.0  # the quarter-disc hub at the corner

# Blade edges as slopes dy/dx, picked so that every edge is a regular pixel stair.
# Blade k lies between EDGES[k] and EDGES[k + 1] (None is the vertical edge).
EDGES = [0.0, 1 / 3, 3 / 4, 4 / 3, 3.0, None]
BLADES = len(EDGES) - 1

COLOURS = {
    ".": "None",
    "k": "#000000",
    "w": "#FFFFFF",
    "g": "#C0C0C0",
    "d": "#808080",
}


def edge_angle(slope):
    """The angle of a blade edge, in radians from the top edge of the icon."""
    return math.pi / 2 if slope is None else math.atan(slope)


def blade_of(x, y):
    """The blade that the point (x, y) falls in."""
    angle = math.atan2(y, x)
    for k in range(BLADES):
        if angle < edge_angle(EDGES[k + 1]):
            return k
    return BLADES - 1


def in_fan(x, y):
    """Whether the point (x, y) lies in the fan: within the notch radius, or
    inside the circular arc that rounds off its blade's tip."""
    if math.hypot(x, y) <= NOTCH_RADIUS:
        return True
    k = blade_of(x, y)
    low, high = edge_angle(EDGES[k]), edge_angle(EDGES[k + 1])
    middle, half = (low + high) / 2, (high - low) / 2
    # The tip arc passes through both notch points and the tip on the blade's middle line.
    centre = (TIP_RADIUS**2 - NOTCH_RADIUS**2) / (
        2 * (TIP_RADIUS - NOTCH_RADIUS * math.cos(half))
    )
    return (
        math.hypot(x - centre * math.cos(middle), y - centre * math.sin(middle))
        <= TIP_RADIUS - centre
    )


def fan_mask():
    """The pixels whose centres lie in the fan, less stray pixels that would
    stick out of the outline."""
    mask = [[in_fan(x + 0.5, y + 0.5) for x in range(SIZE)] for y in range(SIZE)]
    changed = True
    while changed:
        changed = False
        for y in range(1, SIZE):
            for x in range(1, SIZE):
                if mask[y][x] and sum(1 for a, b in neighbours(x, y) if mask[b][a]) < 2:
                    mask[y][x] = False
                    changed = True
    return mask


def neighbours(x, y):
    """The 4-neighbours of (x, y) that lie in the icon."""
    return [
        (a, b)
        for a, b in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1))
        if 0 <= a < SIZE and 0 <= b < SIZE
    ]


def draw_ray(pixels, mask, slope, colour, min_radius, shift=0):
    """Draws a one-pixel ray from the corner along a blade edge, inside the fan
    and beyond min_radius; shift moves it that many pixels into the blade."""
    if slope <= 1:
        points = [(x, math.floor((x + 0.5) * slope) + shift) for x in range(SIZE)]
    else:
        points = [(math.floor((y + 0.5) / slope) - shift, y) for y in range(SIZE)]
    for x, y in points:
        if 0 <= x < SIZE and 0 <= y < SIZE and mask[y][x]:
            if min_radius <= math.hypot(x + 0.5, y + 0.5) <= TIP_RADIUS:
                pixels[y][x] = colour


def hub_colour(radius):
    """The colour of a hub pixel at the given distance from the corner."""
    if radius >= HUB_RADIUS - 1:
        return "k"
    if radius >= HUB_RADIUS - 2.5:
        return "g"
    if radius >= HUB_RADIUS - 3.5:
        return "w"
    if radius >= HUB_RADIUS - 4.5:
        return "g"
    return "d"


def top_left():
    """The top-left ornament as rows of palette characters."""
    mask = fan_mask()
    pixels = [
        ["." if not mask[y][x] else "gd"[blade_of(x + 0.5, y + 0.5) % 2] for x in range(SIZE)]
        for y in range(SIZE)
    ]
    # Each blade is lit along its edge that faces the top of the icon; blades meet in black ridges.
    for k in range(BLADES):
        draw_ray(pixels, mask, EDGES[k], "wg"[k % 2], HUB_RADIUS + 1, shift=1)
        if k > 0:
            draw_ray(pixels, mask, EDGES[k], "k", 0)
    for y in range(SIZE):
        for x in range(SIZE):
            radius = math.hypot(x + 0.5, y + 0.5)
            if radius < HUB_RADIUS:
                pixels[y][x] = hub_colour(radius)
    # Outline the fan, including its two straight sides along the icon's edges.
    for y in range(SIZE):
        for x in range(SIZE):
            if not mask[y][x]:
                continue
            on_edge = x == 0 or y == 0 or x == SIZE - 1 or y == SIZE - 1
            if on_edge or any(not mask[b][a] for a, b in neighbours(x, y)):
                pixels[y][x] = "k"
    return ["".join(row) for row in pixels]


def write_xpm(path, name, rows):
    """Writes rows of palette characters as an XPM array that C++ can include."""
    used = [c for c in COLOURS if any(c in row for row in rows)]
    lines = [
        "/* XPM */",
        "static const char* const %s_xpm[] = {" % name,
        '"%d %d %d 1",' % (SIZE, SIZE, len(used)),
    ]
    lines += ['"%s c %s",' % (c, COLOURS[c]) for c in used]
    lines += ['"%s"%s' % (row, "," if i < SIZE - 1 else "") for i, row in enumerate(rows)]
    lines.append("};")
    with open(path, "w", encoding="ascii") as out:
        out.write("\n".join(lines) + "\n")


def main():
    """Writes the four ornaments, each mirrored towards its own corner."""
    here = os.path.dirname(os.path.abspath(__file__))
    rows = top_left()
    corners = {
        "icon_1": rows,
        "icon_2": [row[::-1] for row in rows],
        "icon_3": rows[::-1],
        "icon_4": [row[::-1] for row in rows[::-1]],
    }
    for name, picture in corners.items():
        write_xpm(os.path.join(here, name + ".xpm"), name, picture)


if __name__ == "__main__":
    main()
