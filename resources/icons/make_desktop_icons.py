#!/usr/bin/env python3
"""Makes the desktop's pictures of Versola's icon, desktop/versola-<side>.png beside this script.

The book labelled POEMS with a red rose is drawn once for each side: 16, 22 and 24 pixels are
hand-drawn pixel maps below, simplified so that they stay legible (a gold label for the title,
a small rose, its leaves); 32 pixels is the class icon versola.xpm itself; 48 to 256 pixels
are rendered from the scalable drawing versola.svg with rsvg-convert (Debian's librsvg2-bin).
Run it after changing any of them; the .png files are the artefacts that the build installs
and compiles in.
"""

import os
import re
import struct
import subprocess
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "desktop")

# The colours of the class icon, by the letters of its XPM; "." is transparent.
PALETTE = {
    "k": (0x00, 0x00, 0x00),
    "w": (0xFF, 0xFF, 0xFF),
    "g": (0xC0, 0xC0, 0xC0),
    "r": (0xFF, 0x00, 0x00),
    "R": (0x80, 0x00, 0x00),
    "G": (0x00, 0x80, 0x00),
    "l": (0x00, 0xFF, 0x00),
    "n": (0x00, 0x00, 0x80),
    "b": (0x00, 0x00, 0xFF),
    "y": (0xFF, 0xFF, 0x00),
    "o": (0x80, 0x80, 0x00),
}

# The cover's art for the small sides, over the navy cover right of the spine; a blank keeps
# the cover's colour.
COVER_ART = {
    16: [
        "           ",
        " yyyyyyyyy ",
        "           ",
        "    RRR    ",
        "   RrrrR   ",
        "  RrRRRrR  ",
        "  RrRrrrR  ",
        "   RrrrR   ",
        "    RRR    ",
        "  Gl G lG  ",
        "   GGGGG   ",
        "     G     ",
    ],
    22: [
        "              ",
        "  oooooooooo  ",
        " yyyyyyyyyyyy ",
        " yyyyyyyyyyyy ",
        "  oooooooooo  ",
        "              ",
        "     RRRRR    ",
        "    RrrrrrR   ",
        "   RrRRRRrrR  ",
        "   RrRrrRrrR  ",
        "   RrrRRrrRR  ",
        "    RrrrrRR   ",
        "     RRRRR    ",
        "     GlGlG    ",
        "  GG   G  GG  ",
        " GllGGGGGGllG ",
        "  GGG  G  GG  ",
    ],
    24: [
        "                ",
        "  oooooooooooo  ",
        " yyyyyyyyyyyyyy ",
        " yyyyyyyyyyyyyy ",
        "  oooooooooooo  ",
        "                ",
        "      RRRRR     ",
        "     RrrrrrR    ",
        "    RrRRRRrrR   ",
        "    RrRrrRrrR   ",
        "    RrRrRrrRR   ",
        "    RrrRRrrR    ",
        "     RRrrrRR    ",
        "       RRR      ",
        "      GlGlG     ",
        "   GG   G  GG   ",
        "  GllGGGGGGllG  ",
        "   GGGG G GGG   ",
        "        G       ",
    ],
}

# The page edges seen right of and below the cover, from the cover outwards.
PAGE_EDGES = {16: "w", 22: "gw", 24: "gw"}


def book(side):
    """The pixel map of the book at a small side: cover, spine, page edges and cover art."""
    pages = PAGE_EDGES[side]
    cover = side - len(pages) - 1
    rows = [["."] * side for _ in range(side)]
    top = 1  # the page edges start a row below the cover's top
    for y in range(cover):
        for x in range(cover):
            edge = x in (0, cover - 1) or y in (0, cover - 1)
            rows[y][x] = "k" if edge else "n"
        if 0 < y < cover - 1:
            rows[y][1] = "b"
            if cover >= 19:
                rows[y][3] = "b"
    for x in range(cover, side):
        rows[top][x] = "k"
    for y in range(top + 1, cover + len(pages)):
        for i, colour in enumerate(pages):
            if y < cover + i:
                rows[y][cover + i] = colour
        rows[y][side - 1] = "k"
    for i, colour in enumerate(pages):
        y = cover + i
        rows[y][top + 1] = "k"
        for x in range(top + 2, cover + i + 1):
            rows[y][x] = colour
    for x in range(top + 1, side):
        rows[side - 1][x] = "k"
    art = COVER_ART[side]
    left = 4 if cover >= 19 else 2
    for dy, line in enumerate(art):
        assert len(line) == cover - 1 - left, (side, dy, line)
        for dx, letter in enumerate(line):
            if letter != " ":
                rows[1 + dy][left + dx] = letter
    assert len(art) == cover - 2, side
    return ["".join(row) for row in rows]


def xpm_rows(path):
    """The pixel map of an XPM file with one character per pixel and the colours above."""
    strings = re.findall(r'"([^"]*)"', open(path).read())
    width, height, colours, _ = (int(v) for v in strings[0].split())
    rows = strings[1 + colours:1 + colours + height]
    assert all(len(row) == width for row in rows)
    return rows


def write_png(path, rows):
    """Writes a pixel map as an 8-bit RGBA PNG."""
    height, width = len(rows), len(rows[0])
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for letter in row:
            if letter == ".":
                raw += bytes((0, 0, 0, 0))
            else:
                raw += bytes(PALETTE[letter]) + b"\xff"

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                  chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def main():
    os.makedirs(OUT, exist_ok=True)
    for side in (16, 22, 24):
        write_png(os.path.join(OUT, f"versola-{side}.png"), book(side))
    write_png(os.path.join(OUT, "versola-32.png"), xpm_rows(os.path.join(HERE, "versola.xpm")))
    for side in (48, 64, 128, 256):
        subprocess.run(["rsvg-convert", "-w", str(side), "-h", str(side),
                        os.path.join(HERE, "versola.svg"), "-o",
                        os.path.join(OUT, f"versola-{side}.png")], check=True)


if __name__ == "__main__":
    main()
