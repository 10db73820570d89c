#!/usr/bin/env python3
"""Draws the main tool bar's own icons (the product mark of its top cell and the six display-mode
buttons) in the line style of scripts/make-icons.py, as 32-bit BMP files with alpha in every tool size.

Usage: scripts/make-shell-icons.py Resources/Skins/sys
"""
import importlib.util
import os
import sys

spec = importlib.util.spec_from_file_location('icons', os.path.join(os.path.dirname(__file__), 'make-icons.py'))
icons = importlib.util.module_from_spec(spec)
spec.loader.exec_module(icons)
INK, ACCENT, FILL = icons.INK, icons.ACCENT, icons.FILL
DIM = (170, 178, 190)

FRONT = [(4, 9), (14, 9), (14, 20), (4, 20)]
TOP = [(4, 9), (9, 4), (19, 4), (14, 9)]
SIDE = [(14, 9), (19, 4), (19, 15), (14, 20)]


def hidden_edges(c, colour):
    c.line(4, 20, 9, 15, colour, 1.1)
    c.line(9, 15, 19, 15, colour, 1.1)
    c.line(9, 15, 9, 4, colour, 1.1)


def logo(c):
    c.poly([(3, 20), (3, 5), (12, 14), (21, 5), (21, 20)], ACCENT, 2.6)


def wireframe(c):
    hidden_edges(c, INK)
    icons.cube(c, fill=False)


def hidden(c):
    icons.cube(c, fill=False)


def hidden_dimmed(c):
    hidden_edges(c, DIM)
    icons.cube(c, fill=False)


def shaded(c):
    c.fillpoly(FRONT, (120, 156, 196))
    icons.cube(c, fill=True)


def perspective(c):
    near = [(3, 8), (15, 8), (15, 21), (3, 21)]
    far = [(11, 3), (19, 3), (19, 11), (11, 11)]
    c.poly(near, closed=True)
    c.poly(far, ACCENT, 1.2, closed=True)
    for a, b in zip(near, far):
        c.line(*a, *b, INK, 1.0)


def view_properties(c):
    c.fillpoly([(3, 4), (21, 4), (21, 8), (3, 8)], ACCENT)
    c.poly([(3, 4), (21, 4), (21, 20), (3, 20)], closed=True)
    c.disc(12, 11, 1.3, INK)
    c.line(12, 14, 12, 18, INK, 2.0)


DRAWINGS = {
    'LOGO': logo,
    'PROMPT_WIREFRAME': wireframe,
    'PROMPT_HIDDEN': hidden,
    'PROMPT_HIDDEN_DIM': hidden_dimmed,
    'PROMPT_SHADED': shaded,
    'PROMPT_PERSPECTIVE': perspective,
    'VIEWPROPS_DLG_WIN': view_properties,
}


def main():
    skin = sys.argv[1]
    for name, draw in DRAWINGS.items():
        for size in (16, 24, 32, 64):
            c = icons.Canvas(size)
            draw(c)
            icons.write_bmp(os.path.join(skin, 'Tools', str(size), '%s_%03d.bmp' % (name, size)), c.pixels())


if __name__ == '__main__':
    main()
