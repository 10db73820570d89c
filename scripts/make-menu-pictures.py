#!/usr/bin/env python3
"""Draws the pictures of the arrowhead menu (a dimension line's end with each terminator) in the line
style of scripts/make-icons.py, and those of the fill pattern menu (a framed swatch of each pattern), as 16 x 16 BMP files with alpha: a menu shows an item's picture at the
small icon size.

Usage: scripts/make-menu-pictures.py Resources/Skins/sys
"""
import importlib.util
import os
import sys

spec = importlib.util.spec_from_file_location('icons', os.path.join(os.path.dirname(__file__), 'make-icons.py'))
icons = importlib.util.module_from_spec(spec)
spec.loader.exec_module(icons)
INK = icons.INK


class Scaled:
    """Draws on a canvas with every point scaled about the line's tip, so that the terminator fills a
    small picture."""

    def __init__(self, canvas, scale):
        self.c, self.k = canvas, scale

    def p(self, x, y):
        return 2 + (x - 3) * self.k, 12 + (y - 12) * self.k

    def line(self, x0, y0, x1, y1, col, w):
        self.c.line(*self.p(x0, y0), *self.p(x1, y1), col, w)

    def poly(self, pts, col, w, closed=False):
        self.c.poly([self.p(*q) for q in pts], col, w, closed=closed)

    def fillpoly(self, pts, col):
        self.c.fillpoly([self.p(*q) for q in pts], col)

    def disc(self, x, y, r, col):
        self.c.disc(*self.p(x, y), r * self.k, col)

    def circle(self, x, y, r, col, w):
        self.c.circle(*self.p(x, y), r * self.k, col, w)


def chevron(c, filled):
    pts = [(3, 12), (9.5, 9.2), (7.6, 12), (9.5, 14.8)]
    if filled:
        c.fillpoly(pts, INK)
    c.poly(pts, INK, 1.6, closed=True)


def triangle(c, pts, filled):
    if filled:
        c.fillpoly(pts, INK)
    c.poly(pts, INK, 1.6, closed=True)


def terminator(c, name):
    start = 3
    if name == 'ARROW_FANCYFILL':
        chevron(c, True)
    elif name == 'ARROW_FANCYOUTLINE':
        chevron(c, False)
        start = 7.6
    elif name == 'ARROW_BLOCKFILL':
        triangle(c, [(3, 12), (9.5, 9.4), (9.5, 14.6)], True)
    elif name == 'ARROW_ISO':
        triangle(c, [(3, 12), (10, 10.6), (10, 13.4)], True)
    elif name == 'ARROW_PLAIN':
        c.line(3, 12, 9.5, 9.4, INK, 1.8)
        c.line(3, 12, 9.5, 14.6, INK, 1.8)
    elif name == 'ARROW_SLANTRIGHT':
        c.line(1.5, 15, 5.5, 9, INK, 2.0)
    elif name == 'ARROW_SLANTLEFT':
        c.line(1.5, 9, 5.5, 15, INK, 2.0)
    elif name == 'ARROW_CIRCLEFILL':
        c.disc(5, 12, 2.6, INK)
    elif name == 'ARROW_CIRCLEOUTLINE':
        c.circle(5, 12, 2.4, INK, 1.6)
        start = 7
    elif name == 'PEN_ARROWHEADS_DATUMFILL':
        triangle(c, [(3, 9), (3, 15), (8, 12)], True)
    elif name == 'PEN_ARROWHEADS_DATUMOUTLINE':
        triangle(c, [(3, 9), (3, 15), (8, 12)], False)
        start = 8
    elif name == 'PEN_ARROWHEADS_X':
        c.line(1.5, 9.5, 5.5, 14.5, INK, 1.9)
        c.line(1.5, 14.5, 5.5, 9.5, INK, 1.9)
    c.c.line(c.p(start, 12)[0], 12, 23, 12, INK, 1.6)


NAMES = ['ARROW_FANCYFILL', 'ARROW_BLOCKFILL', 'ARROW_FANCYOUTLINE', 'ARROW_PLAIN', 'ARROW_ISO', 'ARROW_NONE',
         'ARROW_SLANTRIGHT', 'ARROW_SLANTLEFT', 'ARROW_CIRCLEFILL', 'ARROW_CIRCLEOUTLINE',
         'PEN_ARROWHEADS_DATUMFILL', 'PEN_ARROWHEADS_DATUMOUTLINE', 'PEN_ARROWHEADS_X']


# The fill pattern menu's items 2 to 9 and the pattern each sets, with the rows of that pattern as the
# drawing layer holds them (most significant bit leftmost; a clear bit takes the pen colour).
FILL_PATTERNS = {
    2: (1, [0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00]),
    3: (4, [0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA]),
    4: (8, [0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77]),
    5: (27, [0x00, 0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0xFF]),
    6: (28, [0xFE, 0xFD, 0xFB, 0xF7, 0xEF, 0xDF, 0xBF, 0x7F]),
    7: (26, [0xEE, 0xDD, 0xBB, 0x77, 0xEE, 0xDD, 0xBB, 0x77]),
    8: (11, [0x00, 0x77, 0x77, 0x77, 0x00, 0x77, 0x77, 0x77]),
    9: (14, [0x7F, 0xBF, 0xDF, 0xFF, 0xFD, 0xFB, 0xF7, 0xFF]),
}


def swatch(rows):
    ink, paper = INK + (255,), (255, 255, 255, 255)
    out = []
    for y in range(16):
        row = []
        for x in range(16):
            if x in (0, 15) or y in (0, 15):
                row.append(ink)
            else:
                row.append(ink if not (rows[y % 8] >> (7 - x % 8)) & 1 else paper)
        out.append(row)
    return out


def main():
    misc = os.path.join(sys.argv[1], 'Misc')
    os.makedirs(misc, exist_ok=True)
    for name in NAMES:
        c = icons.Canvas(16)
        terminator(Scaled(c, 1.9), name)
        icons.write_bmp(os.path.join(misc, name + '.bmp'), c.pixels())
    for item, (_, rows) in FILL_PATTERNS.items():
        icons.write_bmp(os.path.join(misc, 'SOLPAT_%d.bmp' % item), swatch(rows))


if __name__ == '__main__':
    main()
