#!/usr/bin/env python3
"""Draws the four corner ornaments next to this script: icon_1.xpm to icon_4.xpm at 32 x 32
pixels, and the same drawing for screens with more device pixels to a pixel, icon_1_40.xpm to
icon_4_64.xpm at 40, 48 and 64 pixels (ratios 1.25, 1.5 and 2).

Each ornament is a scallop-shell fan of five blades radiating from the corner of the
page in which it sits. icon_1 (top left) is drawn; the other three are its mirror
images. The geometry is given for 32 pixels and drawn anew at each size, so a larger
ornament has smoother edges, not larger steps; its lines are as many pixels thick as
the size is times 32 (rounded), so it weighs what the 32-pixel one weighs. Run it after
changing the geometry below; the .xpm files are the artefacts that the program compiles in.
"""

import math
import os

BASE = 32  # the size the geometry below is given for
SIZES = [32, 40, 48, 64]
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


class Canvas:
    """One size of the ornament: `size` pixels a side, each pixel's centre taken at
    its place in the geometry's 32-pixel units."""

    def __init__(self, size):
        self.size = size
        self.unit = size / BASE  # pixels to a unit of the geometry
        self.line = max(1, int(self.unit + 0.5))  # thickness of every line, in pixels

    def at(self, x, y):
        """The centre of pixel (x, y) in the geometry's units."""
        return (x + 0.5) / self.unit, (y + 0.5) / self.unit

    def radius(self, x, y):
        """How far the centre of pixel (x, y) lies from the corner, in units."""
        return math.hypot(*self.at(x, y))

    def neighbours(self, x, y):
        """The 4-neighbours of (x, y) that lie in the icon."""
        return [
            (a, b)
            for a, b in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1))
            if 0 <= a < self.size and 0 <= b < self.size
        ]

    def fan_mask(self):
        """The pixels whose centres lie in the fan, less stray pixels that would
        stick out of the outline."""
        size = self.size
        mask = [[in_fan(*self.at(x, y)) for x in range(size)] for y in range(size)]
        changed = True
        while changed:
            changed = False
            for y in range(1, size):
                for x in range(1, size):
                    if mask[y][x] and sum(1 for a, b in self.neighbours(x, y) if mask[b][a]) < 2:
                        mask[y][x] = False
                        changed = True
        return mask

    def draw_ray(self, pixels, mask, slope, colour, min_radius, shift=0):
        """Draws a ray from the corner along a blade edge, a line thick, inside the
        fan and beyond min_radius; shift moves it that many lines into the blade."""
        size, line = self.size, self.line
        centre = (line - 1) / 2
        points = []
        if slope <= 1:
            for x in range(size):
                first = math.floor((x + 0.5) * slope - centre) + shift * line
                points += [(x, first + k) for k in range(line)]
        else:
            for y in range(size):
                first = math.floor((y + 0.5) / slope - centre) - shift * line
                points += [(first + k, y) for k in range(line)]
        for x, y in points:
            if 0 <= x < size and 0 <= y < size and mask[y][x]:
                if min_radius <= self.radius(x, y) <= TIP_RADIUS:
                    pixels[y][x] = colour

    def outline(self, mask):
        """The pixels of the fan within a line's thickness of its edge, including its
        two straight sides along the icon's edges."""
        size = self.size
        inner = mask
        for _ in range(self.line):
            inner = [
                [
                    inner[y][x]
                    and 0 < x < size - 1
                    and 0 < y < size - 1
                    and all(inner[b][a] for a, b in self.neighbours(x, y))
                    for x in range(size)
                ]
                for y in range(size)
            ]
        return [[mask[y][x] and not inner[y][x] for x in range(size)] for y in range(size)]

    def top_left(self):
        """The top-left ornament as rows of palette characters."""
        size = self.size
        mask = self.fan_mask()
        pixels = [
            ["." if not mask[y][x] else "gd"[blade_of(*self.at(x, y)) % 2] for x in range(size)]
            for y in range(size)
        ]
        # Each blade is lit along its edge that faces the top of the icon; blades meet in black
        # ridges.
        for k in range(BLADES):
            self.draw_ray(pixels, mask, EDGES[k], "wg"[k % 2], HUB_RADIUS + 1, shift=1)
            if k > 0:
                self.draw_ray(pixels, mask, EDGES[k], "k", 0)
        for y in range(size):
            for x in range(size):
                radius = self.radius(x, y)
                if radius < HUB_RADIUS:
                    pixels[y][x] = hub_colour(radius)
        edge = self.outline(mask)
        for y in range(size):
            for x in range(size):
                if edge[y][x]:
                    pixels[y][x] = "k"
        return ["".join(row) for row in pixels]


def hub_colour(radius):
    """The colour of a hub pixel at the given distance from the corner, in units."""
    if radius >= HUB_RADIUS - 1:
        return "k"
    if radius >= HUB_RADIUS - 2.5:
        return "g"
    if radius >= HUB_RADIUS - 3.5:
        return "w"
    if radius >= HUB_RADIUS - 4.5:
        return "g"
    return "d"


def write_xpm(path, name, rows):
    """Writes rows of palette characters as an XPM array that C++ can include."""
    size = len(rows)
    used = [c for c in COLOURS if any(c in row for row in rows)]
    lines = [
        "/* XPM */",
        "static const char* const %s_xpm[] = {" % name,
        '"%d %d %d 1",' % (size, size, len(used)),
    ]
    lines += ['"%s c %s",' % (c, COLOURS[c]) for c in used]
    lines += ['"%s"%s' % (row, "," if i < size - 1 else "") for i, row in enumerate(rows)]
    lines.append("};")
    with open(path, "w", encoding="ascii") as out:
        out.write("\n".join(lines) + "\n")


def main():
    """Writes the four ornaments at every size, each mirrored towards its own corner."""
    here = os.path.dirname(os.path.abspath(__file__))
    for size in SIZES:
        rows = Canvas(size).top_left()
        corners = {
            "icon_1": rows,
            "icon_2": [row[::-1] for row in rows],
            "icon_3": rows[::-1],
            "icon_4": [row[::-1] for row in rows[::-1]],
        }
        for name, picture in corners.items():
            if size != BASE:
                name = "%s_%d" % (name, size)
            write_xpm(os.path.join(here, name + ".xpm"), name, picture)


if __name__ == "__main__":
    main()
