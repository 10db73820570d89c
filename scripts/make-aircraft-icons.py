#!/usr/bin/env python3
"""Draws the aircraft-design pack's palette icons in the line style of make-icons.py (a dark outline on
a transparent ground, a blue accent, a light fill) and writes them into the skin's Tools folders.

Usage: scripts/make-aircraft-icons.py Resources/Skins/sys
"""
import importlib.util
import math
import os
import sys

_spec = importlib.util.spec_from_file_location(
    'make_icons', os.path.join(os.path.dirname(os.path.abspath(__file__)), 'make-icons.py'))
icons = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(icons)
INK, ACCENT, FILL = icons.INK, icons.ACCENT, icons.FILL


def section(x0, y0, chord, thickness=0.15, camber=0.04, n=24):
    """A cambered section: upper side from the leading edge, then the lower side back."""
    upper, lower = [], []
    for i in range(n + 1):
        x = 0.5 - 0.5 * math.cos(math.pi * i / n)
        yt = 5 * thickness * (0.2969 * math.sqrt(x) - 0.126 * x - 0.3516 * x * x + 0.2843 * x ** 3 -
                              0.1036 * x ** 4)
        yc = camber * (2 * 0.4 * x - x * x) / 0.16 if x < 0.4 else camber * (0.2 + 0.8 * x - x * x) / 0.36
        upper.append((x0 + chord * x, y0 - chord * (yc + yt)))
        lower.append((x0 + chord * x, y0 - chord * (yc - yt)))
    return upper + lower[::-1]


def axes(c):
    c.line(3, 21, 21, 21, INK, 1.2)
    c.line(3, 21, 3, 3, INK, 1.2)


def planform(c, cranked=False):
    pts = [(3, 3), (21, 10), (21, 14), (3, 21)] if not cranked else \
        [(3, 3), (11, 6), (21, 11), (21, 14), (11, 16), (3, 21)]
    c.fillpoly(pts, FILL)
    c.poly(pts, closed=True)


def draw(c, name):
    if name == 'SAIL_AIRFOIL':
        pts = section(2, 14, 20)
        c.fillpoly(pts, FILL)
        c.poly(pts, closed=True)
        c.line(2, 14, 22, 14, ACCENT, 0.9)
    elif name == 'SAIL_OBSCURATION':
        c.circle(12, 12, 9)
        c.fillpoly([(12, 12)] + [(12 + 9 * math.cos(math.radians(a)), 12 - 9 * math.sin(math.radians(a)))
                                 for a in range(200, 341, 10)], FILL)
        c.poly([(3.5, 12), (8, 9), (12, 11), (16, 8), (20.5, 12)], ACCENT, 1.4)
        c.point(12, 12, INK, 1.3)
    elif name == 'SAIL_PLANFORM':
        planform(c)
    elif name in ('SAIL_MGC', 'SAIL_MGC_CRANKED'):
        planform(c, name.endswith('CRANKED'))
        c.line(9.5, 5.5, 9.5, 18.5, ACCENT, 2.0)
    elif name == 'SAIL_AREACGCURVE':
        axes(c)
        c.poly([(3, 21)] + [(3 + 18 * t / 20, 21 - 15 * math.sin(math.pi * t / 20) ** 1.5) for t in range(21)])
        c.point(12, 21, ACCENT, 2.0)
        c.line(12, 6, 12, 21, ACCENT, 0.9)
    elif name == 'SAIL_SUMCURVES':
        axes(c)
        c.poly([(3 + 18 * t / 20, 20 - 6 * math.sin(math.pi * t / 20)) for t in range(21)], INK, 0.9)
        c.poly([(3 + 18 * t / 20, 20 - 4 * math.sin(math.pi * t / 20) ** 2) for t in range(21)], INK, 0.9)
        c.poly([(3 + 18 * t / 20, 20 - 10 * math.sin(math.pi * t / 20)) for t in range(21)], ACCENT, 1.8)
        c.line(16, 4, 22, 4, INK, 1.4)
        c.line(19, 1, 19, 7, INK, 1.4)
    elif name == 'SAIL_PERIMETER':
        axes(c)
        c.poly([(3 + 18 * t / 20, 21 - 12 * math.sin(math.pi * t / 20)) for t in range(21)])
        c.ellipse(17, 6, 3.5, 2.5, ACCENT, 1.4)
    elif name == 'SAIL_POLYCONICSURF':
        icons.surface(c)
        c.arc(9, 19, 6, 9, 20, 160, ACCENT, 1.4)
    elif name == 'SAIL_SPACESPLINE':
        c.poly([(3, 18), (8, 8), (13, 14), (18, 5), (21, 9)], ACCENT, 1.8)
        c.poly([(3, 22), (8, 20), (13, 21.5), (18, 19.5), (21, 20.5)], INK, 0.9)
        c.poly([(1.5, 18), (1.5, 8), (1.5, 14), (1.5, 5)], INK, 0.9)
    elif name == 'SAIL_CURVEINTEGR':
        axes(c)
        curve = [(5 + 15 * t / 20, 17 - 9 * math.sin(math.pi * t / 20)) for t in range(21)]
        c.fillpoly([(5, 21)] + curve + [(20, 21)], FILL)
        c.poly(curve)
        c.line(5, 21, 5, 17, ACCENT, 1.2)
        c.line(20, 21, 20, 17, ACCENT, 1.2)
    elif name == 'SAIL_IMPORT_AIRPLANE':
        body = [(12, 2), (13.5, 5), (13.5, 9), (22, 13), (22, 15), (13.5, 13), (13.5, 18), (16, 20), (16, 21.5),
                (12, 20.5), (8, 21.5), (8, 20), (10.5, 18), (10.5, 13), (2, 15), (2, 13), (10.5, 9), (10.5, 5)]
        c.fillpoly(body, FILL)
        c.poly(body, closed=True)
        c.arrow(20, 2, 15, 7, ACCENT, 1.6)
    elif name == 'SAIL_REPLACECURVE':
        c.poly([(3 + 18 * t / 20, 19 - 5 * math.sin(math.pi * t / 20)) for t in range(21)], INK, 1.0)
        c.poly([(3 + 18 * t / 20, 12 - 7 * math.sin(math.pi * t / 20)) for t in range(21)], ACCENT, 1.8)
        c.arrow(12, 16, 12, 9, INK, 1.2)
    elif name == 'SAIL_EXPORTCURVE':
        c.poly([(3, 4), (15, 4), (15, 21), (3, 21)], INK, 1.0, closed=True)
        for y in (8, 11, 14, 17):
            c.line(5, y, 12, y, INK, 0.8)
        c.poly([(9 + 12 * t / 10, 18 - 10 * math.sin(math.pi * t / 20)) for t in range(11)], ACCENT, 1.6)
        c.arrow(16, 12, 22, 12, ACCENT, 1.4)
    elif name == 'SAIL_PLOTCURVE':
        axes(c)
        c.poly([(3 + 18 * t / 20, 12 - 7 * math.sin(2 * math.pi * t / 20)) for t in range(21)])
        c.poly([(3 + 18 * t / 20, 12 - 5 * math.cos(2 * math.pi * t / 20)) for t in range(21)], ACCENT, 1.2)
        c.point(8, 12, ACCENT, 1.5)
        c.point(17, 12, ACCENT, 1.5)
    else:
        raise SystemExit('no drawing for %s' % name)


NAMES = ['SAIL_AIRFOIL', 'SAIL_OBSCURATION', 'SAIL_PLANFORM', 'SAIL_AREACGCURVE', 'SAIL_SUMCURVES', 'SAIL_MGC',
         'SAIL_MGC_CRANKED', 'SAIL_PERIMETER', 'SAIL_POLYCONICSURF', 'SAIL_SPACESPLINE', 'SAIL_CURVEINTEGR',
         'SAIL_IMPORT_AIRPLANE', 'SAIL_REPLACECURVE', 'SAIL_EXPORTCURVE', 'SAIL_PLOTCURVE']


def main():
    skin = sys.argv[1]
    for name in NAMES:
        for size in (16, 24, 32, 64):
            folder = os.path.join(skin, 'Tools', str(size))
            os.makedirs(folder, exist_ok=True)
            c = icons.Canvas(size)
            draw(c, name)
            icons.write_bmp(os.path.join(folder, '%s_%03d.bmp' % (name, size)), c.pixels())


if __name__ == '__main__':
    main()
