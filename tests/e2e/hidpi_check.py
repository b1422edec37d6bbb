#!/usr/bin/env python3
"""Looks at a picture of the page shown on a screen of device pixel ratio 2 (the client area,
in device pixels): the frame is symmetric left to right and top to bottom and made of the
frame's colours only, each corner shows the 64-pixel ornament drawn for that ratio, and the
text is drawn at the device size, so that most 2 x 2 blocks of its ink are not of one colour.

Usage: hidpi_check.py PICTURE ICON_FOLDER. Prints what it found; exits 1 when a check fails.
"""

import subprocess
import sys

RATIO = 2
PAGE = (192, 192, 192)
WHITE, BEVEL_GREY = (255, 255, 255), (100, 100, 100)
FRAME_COLOURS = {PAGE, (128, 128, 128), BEVEL_GREY, (0, 0, 0), WHITE}


def read_picture(path):
    """The pixels of a picture as rows of (r, g, b)."""
    data = subprocess.run(["convert", path, "ppm:-"], capture_output=True, check=True).stdout
    magic, size, depth, pixels = data.split(b"\n", 3)
    width, height = map(int, size.split())
    if magic != b"P6" or depth != b"255":
        sys.exit("not an 8-bit picture: " + path)
    return [
        [tuple(pixels[3 * (y * width + x) : 3 * (y * width + x) + 3]) for x in range(width)]
        for y in range(height)
    ]


def read_xpm(path):
    """The pixels of an XPM picture as rows of (r, g, b), None where transparent."""
    lines = [l.strip().rstrip(",").strip('"') for l in open(path, encoding="ascii")]
    lines = [l for l in lines if l and not l.startswith(("/*", "static", "}"))]
    width, height, colours, chars = map(int, lines[0].split())
    palette = {}
    for line in lines[1 : 1 + colours]:
        value = line[chars:].split()[-1]
        palette[line[:chars]] = None if value == "None" else tuple(
            int(value[k : k + 2], 16) for k in (1, 3, 5)
        )
    rows = lines[1 + colours : 1 + colours + height]
    return [[palette[row[x * chars : (x + 1) * chars]] for x in range(width)] for row in rows]


def main():
    picture, icons = read_picture(sys.argv[1]), sys.argv[2]
    height, width = len(picture), len(picture[0])
    failures = []

    def alike(a, b):
        return a == b or (a in (WHITE, BEVEL_GREY) and b in (WHITE, BEVEL_GREY))

    band = 24 * RATIO
    asymmetric, blended = 0, set()
    for y in range(height):
        for x in range(width):
            if x < band or y < band or x >= width - band or y >= height - band:
                p = picture[y][x]
                if not alike(p, picture[y][width - 1 - x]) or not alike(p, picture[height - 1 - y][x]):
                    asymmetric += 1
                if p not in FRAME_COLOURS:
                    blended.add(p)
    print("frame: %d asymmetric pixels, colours outside the frame's: %s" % (asymmetric, sorted(blended)))
    if asymmetric:
        failures.append("the frame is not symmetric")
    if blended:
        failures.append("the frame holds blended pixels")

    side = 32 * RATIO
    for k, (ox, oy) in enumerate([(0, 0), (width - side, 0), (0, height - side), (width - side, height - side)]):
        art = read_xpm("%s/icon_%d_%d.xpm" % (icons, k + 1, side))
        wrong = sum(
            1
            for y in range(side)
            for x in range(side)
            if art[y][x] is not None and picture[oy + y][ox + x] != art[y][x]
        )
        print("ornament %d: %d pixels differ from the %d-pixel art" % (k + 1, wrong, side))
        if wrong:
            failures.append("ornament %d is not the %d-pixel art" % (k + 1, side))

    inked = uniform = 0
    for y in range(band + 2 * RATIO, height - band - 2 * RATIO, RATIO):
        for x in range(band + 2 * RATIO, width - band - 2 * RATIO, RATIO):
            block = {picture[y + j][x + i] for j in range(RATIO) for i in range(RATIO)}
            if block == {PAGE}:
                continue
            inked += 1
            uniform += len(block) == 1
    print("text: %d of %d inked 2 x 2 blocks are of one colour" % (uniform, inked))
    if inked < 500 or uniform * 2 >= inked:
        failures.append("the text is enlarged, not drawn at the device size")

    for failure in failures:
        print("FAIL: " + failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
