#!/usr/bin/env python3
"""Draws the pictures of the arrowhead menu (a dimension line's end with each terminator) in the line
style of scripts/make-icons.py, those of the fill pattern menu (a framed swatch of each pattern) and those of the tolerance display menu
(a value with its tolerance's marks), as 16 x 16 BMP files with alpha: a menu shows an item's picture at the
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


def value(c, x, y, n=3, h=6.0, w=1.7):
    """Upright strokes that stand for the digits of a value, h tall from y down."""
    for i in range(n):
        c.line(x + 3.4 * i, y, x + 3.4 * i, y + h, INK, w)


def tolerance(c, name):
    """The tolerance display menu's pictures: a value (upright strokes) with what each display adds."""
    kind = name[len('DIMLINTOL_'):]
    if kind == 'XXX':
        value(c, 5, 9)
    elif kind == 'XXXTOL':  # the value, then a plus-minus sign
        value(c, 1.5, 9)
        c.line(15, 11, 21, 11, INK, 1.5)
        c.line(18, 8, 18, 14, INK, 1.5)
        c.line(15, 16.5, 21, 16.5, INK, 1.5)
    elif kind == 'XXXUPPERLOWER':  # the value, then a plus over a minus
        value(c, 1.5, 9)
        c.line(15, 8.5, 21, 8.5, INK, 1.4)
        c.line(18, 5.5, 18, 11.5, INK, 1.4)
        c.line(15, 16.5, 21, 16.5, INK, 1.4)
    elif kind == 'YYYsXXX':  # two limits stacked
        value(c, 5, 3, h=7)
        value(c, 5, 14, h=7)
    elif kind == 'YYYdXXX':  # two limits with a dash between them
        value(c, 1, 9, n=2)
        c.line(9.5, 12, 14.5, 12, INK, 1.5)
        value(c, 17.5, 9, n=2)
    elif kind == 'XXXBASIC':  # the value in a box
        value(c, 8.6, 9)
        c.poly([(5, 6), (19, 6), (19, 18), (5, 18)], INK, 1.4, closed=True)
    elif kind == 'XXXNOTTOSCALE':  # the value underlined
        value(c, 5, 6)
        c.line(3, 17, 21, 17, INK, 1.5)


TOLERANCE_NAMES = ['DIMLINTOL_XXX', 'DIMLINTOL_XXXTOL', 'DIMLINTOL_XXXUPPERLOWER', 'DIMLINTOL_YYYsXXX',
                   'DIMLINTOL_YYYdXXX', 'DIMLINTOL_XXXBASIC', 'DIMLINTOL_XXXNOTTOSCALE']


def main():
    misc = os.path.join(sys.argv[1], 'Misc')
    os.makedirs(misc, exist_ok=True)
    for name in NAMES:
        c = icons.Canvas(16)
        terminator(Scaled(c, 1.9), name)
        icons.write_bmp(os.path.join(misc, name + '.bmp'), c.pixels())
    for name in TOLERANCE_NAMES:
        c = icons.Canvas(16)
        tolerance(c, name)
        icons.write_bmp(os.path.join(misc, name + '.bmp'), c.pixels())
    for item, (_, rows) in FILL_PATTERNS.items():
        icons.write_bmp(os.path.join(misc, 'SOLPAT_%d.bmp' % item), swatch(rows))


if __name__ == '__main__':
    main()
