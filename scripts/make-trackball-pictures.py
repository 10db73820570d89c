#!/usr/bin/env python3
"""Draws the trackball window's pictures (the ball, the ball divided into its nine zones with each zone
lit while pressed, the step and spin marks) and the camera key's marker, as 32-bit BMP files with alpha.

Usage: scripts/make-trackball-pictures.py Resources/Skins/sys
"""
import importlib.util
import math
import os
import sys

spec = importlib.util.spec_from_file_location('icons', os.path.join(os.path.dirname(__file__), 'make-icons.py'))
icons = importlib.util.module_from_spec(spec)
spec.loader.exec_module(icons)
INK, ACCENT = icons.INK, icons.ACCENT

# The ball of the window: 100 pixels wide, the strip below it starts at 106.
WIDTH, HEIGHT = 100, 105
CX, CY, R = 50.0, 52.5, 49.0
SS = 3
LIT = (255, 196, 64)
GRID = (70, 84, 110)


def ball_colour(x, y):
    """The lit sphere: light from the upper left, a little blue."""
    u, v = (x - CX) / R, (y - CY) / R
    w = math.sqrt(max(0.0, 1.0 - u * u - v * v))
    light = max(0.0, (-0.45 * u - 0.55 * v + 0.70 * w))
    shade = 0.35 + 0.65 * light
    return (int(120 + 120 * shade), int(140 + 110 * shade), int(170 + 85 * shade))


def zone_of(x, y):
    column = 0 if x <= 35 else 1 if x <= 64 else 2
    row = 0 if y <= 37 else 1 if y <= 66 else 2
    return [[8, 1, 2], [7, 0, 3], [6, 5, 4]][row][column]


def arrow_marks():
    """Small arrow heads in the side and corner zones, pointing the way each zone turns the view."""
    marks = []
    for zone, (x, y, dx, dy) in {1: (50, 16, 0, -1), 3: (84, 52, 1, 0), 5: (50, 89, 0, 1), 7: (16, 52, -1, 0),
                                 2: (76, 24, 1, -1), 4: (76, 81, 1, 1), 6: (24, 81, -1, 1),
                                 8: (24, 24, -1, -1)}.items():
        marks.append((zone, x, y, dx, dy))
    return marks


def in_arrow(px, py, x, y, dx, dy):
    length = math.hypot(dx, dy)
    dx, dy = dx / length, dy / length
    # A triangle with its tip 5 pixels ahead of (x, y) and its base 4 pixels behind, 9 wide.
    ax, ay = px - x, py - y
    along = ax * dx + ay * dy
    across = -ax * dy + ay * dx
    return -4.0 <= along <= 5.0 and abs(across) <= (5.0 - along) * 0.5


def picture(zones, lit):
    rows = []
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            r = g = b = a = 0
            for sy in range(SS):
                for sx in range(SS):
                    px, py = x + (sx + 0.5) / SS, y + (sy + 0.5) / SS
                    if (px - CX) ** 2 + (py - CY) ** 2 > R * R:
                        continue
                    c = ball_colour(px, py)
                    if zones:
                        zone = zone_of(int(px), int(py))
                        if lit and zone == lit:
                            c = tuple((c[i] + 2 * LIT[i]) // 3 for i in range(3))
                        on_line = any(abs(px - gx) < 0.6 for gx in (35.5, 64.5)) or any(
                            abs(py - gy) < 0.6 for gy in (37.5, 66.5))
                        if on_line:
                            c = GRID
                        for mark in arrow_marks():
                            if in_arrow(px, py, *mark[1:]):
                                c = INK
                    elif abs(math.hypot(px - CX, py - CY) - (R - 0.8)) < 0.8:
                        c = GRID
                    r, g, b, a = r + c[0], g + c[1], b + c[2], a + 255
            n = SS * SS
            row.append((r // n, g // n, b // n, a // n) if a else (0, 0, 0, 0))
        rows.append(row)
    return rows


def step_mark(c):
    """One step: a short arc with one arrow head."""
    pts = [(12 + 7 * math.cos(t), 12 + 7 * math.sin(t)) for t in [math.radians(a) for a in range(200, 341, 20)]]
    c.poly(pts, ACCENT, 2.2)
    c.poly([(16.5, 3.5), (18.6, 9.6), (12.6, 8.8)], ACCENT, 2.0)
    c.line(12, 14, 12, 20, INK, 2.0)


def spin_mark(c):
    """Continuous turning: a full circle with two arrow heads."""
    pts = [(12 + 7 * math.cos(t), 12 + 7 * math.sin(t)) for t in [math.radians(a) for a in range(0, 361, 20)]]
    c.poly(pts, ACCENT, 2.2)
    c.poly([(16, 1.5), (19.2, 5.6), (13.8, 7.4)], ACCENT, 2.0)
    c.poly([(8, 22.5), (4.8, 18.4), (10.2, 16.6)], ACCENT, 2.0)


def camera_key(c):
    """The camera key's marker: a small film camera."""
    c.fillpoly([(3, 9), (15, 9), (15, 19), (3, 19)], (196, 216, 238))
    c.poly([(3, 9), (15, 9), (15, 19), (3, 19)], INK, 1.6, True)
    c.poly([(15, 12), (21, 9), (21, 19), (15, 16)], INK, 1.6, True)
    c.disc(6, 5, 2.6, ACCENT)
    c.disc(12, 5, 2.6, ACCENT)


def main():
    folder = os.path.join(sys.argv[1], 'Misc')
    icons.write_bmp(os.path.join(folder, 'TRACK_BALL.bmp'), picture(False, 0))
    for zone in range(9):
        icons.write_bmp(os.path.join(folder, 'TB_ZONE_%d.bmp' % zone), picture(True, zone))
    for name, draw, size in (('TB_STEP.bmp', step_mark, 32), ('TB_SPIN.bmp', spin_mark, 32),
                             ('ANIMATE_AVATAR.bmp', camera_key, 16)):
        c = icons.Canvas(size)
        draw(c)
        icons.write_bmp(os.path.join(folder, name), c.pixels())


if __name__ == '__main__':
    main()
