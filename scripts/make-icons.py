#!/usr/bin/env python3
"""Draws the program's tool icons, cursor pointer images and wait-spinner frames as 32-bit BMP files
with alpha, in one consistent line style: a dark outline on a transparent ground with a blue accent
for the points a tool asks for. Run it to regenerate Resources/Skins/sys after adding a name below.

Usage: scripts/make-icons.py Resources/Skins/sys Resources/Skins/sys/icon-names.txt
"""
import math
import os
import re
import struct
import sys

INK = (38, 52, 74)
ACCENT = (0, 112, 204)
FILL = (196, 216, 238)
WARN = (200, 40, 40)
SS = 4  # supersampling


class Canvas:
    def __init__(self, size):
        self.n = size
        self.s = size * SS
        self.px = [[None] * self.s for _ in range(self.s)]
        self.k = self.s / 24.0  # drawing units: a 24 x 24 grid

    def _plot(self, x, y, c):
        if 0 <= x < self.s and 0 <= y < self.s:
            self.px[y][x] = c

    def disc(self, cx, cy, r, c):
        k = self.k
        cx, cy, r = cx * k, cy * k, max(r * k, 1.0)
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self._plot(x, y, c)

    def line(self, x0, y0, x1, y1, c=INK, w=1.6):
        k = self.k
        ax, ay, bx, by = x0 * k, y0 * k, x1 * k, y1 * k
        hw = max(w * k / 2, 1.0)
        minx, maxx = int(min(ax, bx) - hw) - 1, int(max(ax, bx) + hw) + 2
        miny, maxy = int(min(ay, by) - hw) - 1, int(max(ay, by) + hw) + 2
        dx, dy = bx - ax, by - ay
        ll = dx * dx + dy * dy
        for y in range(miny, maxy):
            for x in range(minx, maxx):
                px, py = x + 0.5, y + 0.5
                t = 0.0 if ll == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / ll))
                qx, qy = ax + t * dx, ay + t * dy
                if (px - qx) ** 2 + (py - qy) ** 2 <= hw * hw:
                    self._plot(x, y, c)

    def poly(self, pts, c=INK, w=1.6, closed=False):
        for i in range(len(pts) - 1):
            self.line(*pts[i], *pts[i + 1], c, w)
        if closed:
            self.line(*pts[-1], *pts[0], c, w)

    def fillpoly(self, pts, c=FILL):
        k = self.k
        P = [(x * k, y * k) for x, y in pts]
        ys = [p[1] for p in P]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            yy = y + 0.5
            xs = []
            for i in range(len(P)):
                (x0, y0), (x1, y1) = P[i], P[(i + 1) % len(P)]
                if (y0 <= yy < y1) or (y1 <= yy < y0):
                    xs.append(x0 + (yy - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(int(a), int(b) + 1):
                    self._plot(x, y, c)

    def arc(self, cx, cy, rx, ry, a0, a1, c=INK, w=1.6, steps=28):
        pts = []
        for i in range(steps + 1):
            a = math.radians(a0 + (a1 - a0) * i / steps)
            pts.append((cx + rx * math.cos(a), cy - ry * math.sin(a)))
        self.poly(pts, c, w)

    def circle(self, cx, cy, r, c=INK, w=1.6):
        self.arc(cx, cy, r, r, 0, 360, c, w, 40)

    def ellipse(self, cx, cy, rx, ry, c=INK, w=1.6):
        self.arc(cx, cy, rx, ry, 0, 360, c, w, 40)

    def point(self, x, y, c=ACCENT, r=1.7):
        self.disc(x, y, r, c)

    def arrow(self, x0, y0, x1, y1, c=INK, w=1.6):
        self.line(x0, y0, x1, y1, c, w)
        a = math.atan2(y1 - y0, x1 - x0)
        for s in (2.5, -2.5):
            self.line(x1, y1, x1 - 3.5 * math.cos(a + s / 6), y1 - 3.5 * math.sin(a + s / 6), c, w)

    def pixels(self):
        n, out = self.n, []
        for y in range(n):
            row = []
            for x in range(n):
                r = g = b = a = 0
                for sy in range(SS):
                    for sx in range(SS):
                        p = self.px[y * SS + sy][x * SS + sx]
                        if p:
                            r += p[0]
                            g += p[1]
                            b += p[2]
                            a += 1
                if a:
                    row.append((r // a, g // a, b // a, 255 * a // (SS * SS)))
                else:
                    row.append((0, 0, 0, 0))
            out.append(row)
        return out


def write_bmp(path, pixels):
    h, w = len(pixels), len(pixels[0])
    data = bytearray()
    for row in reversed(pixels):
        for r, g, b, a in row:
            data += bytes((b, g, r, a))
    header = struct.pack('<IiiHHIIiiII', 124, w, h, 1, 32, 3, len(data), 2835, 2835, 0, 0)
    header += struct.pack('<IIII', 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    header += b'BGRs' + bytes(36) + struct.pack('<IIIIIII', 0, 0, 0, 4, 0, 0, 0)
    offset = 14 + len(header)
    with open(path, 'wb') as f:
        f.write(b'BM' + struct.pack('<IHHI', offset + len(data), 0, 0, offset))
        f.write(header)
        f.write(data)


def variant(name):
    m = re.search(r'_(\d)(PT|PTS)?$', name) or re.search(r'_(\d)$', name)
    return int(m.group(1)) if m else 0


def cube(c, fill=True):
    front = [(4, 9), (14, 9), (14, 20), (4, 20)]
    top = [(4, 9), (9, 4), (19, 4), (14, 9)]
    side = [(14, 9), (19, 4), (19, 15), (14, 20)]
    if fill:
        c.fillpoly(top, FILL)
        c.fillpoly(side, (160, 186, 214))
    c.poly(front, closed=True)
    c.poly(top, closed=True)
    c.poly(side, closed=True)


def surface(c):
    pts = [(3, 17), (9, 6), (21, 7), (16, 19)]
    c.fillpoly(pts, FILL)
    c.poly(pts, closed=True)
    for t in (0.33, 0.66):
        a = (pts[0][0] + (pts[1][0] - pts[0][0]) * t, pts[0][1] + (pts[1][1] - pts[0][1]) * t)
        b = (pts[3][0] + (pts[2][0] - pts[3][0]) * t, pts[3][1] + (pts[2][1] - pts[3][1]) * t)
        c.line(*a, *b, INK, 0.9)
        a = (pts[0][0] + (pts[3][0] - pts[0][0]) * t, pts[0][1] + (pts[3][1] - pts[0][1]) * t)
        b = (pts[1][0] + (pts[2][0] - pts[1][0]) * t, pts[1][1] + (pts[2][1] - pts[1][1]) * t)
        c.line(*a, *b, INK, 0.9)


def has(name, *words):
    return any(w in name for w in words)


def show_hide(c, n):
    """An eye: open for showing, struck through for hiding; the accent tells which entities."""
    c.ellipse(12, 12, 9, 5)
    if n == 'INVERT':
        c.disc(12, 12, 3, ACCENT)
        c.arrow(4, 21, 20, 21, INK, 1.2)
        c.arrow(20, 3, 4, 3, INK, 1.2)
        return
    c.disc(12, 12, 3, ACCENT if n != 'HIDE' else INK)
    if n.startswith('HIDE'):
        c.line(4, 20, 20, 4, WARN, 2.0)
    if n == 'SHOW_ALL':
        for x in (4, 12, 20):
            c.point(x, 21.5, ACCENT, 1.3)
    elif n == 'SHOW_ONLY':
        c.point(12, 21.5, ACCENT, 1.6)
    if n.endswith('PARENT'):
        c.poly([(17, 2), (22, 2), (22, 7)], ACCENT, 1.4)
        c.line(22, 2, 17, 7, ACCENT, 1.4)


def dim_span(c, x0, x1, y, ext=(20,), c1=ACCENT):
    """A horizontal dimension from x0 to x1 at height y, with its extension lines down to ext."""
    for x in (x0, x1):
        c.line(x, y - 2, x, ext[0], INK, 1.2)
    c.arrow(x0 + 3, y, x0 + 0.6, y, c1, 1.2)
    c.arrow(x1 - 3, y, x1 - 0.6, y, c1, 1.2)
    # The dimension line over the arrow heads, unbroken.
    c.line(x0 + 0.5, y, x1 - 0.5, y, INK, 1.8)


def dim_vspan(c, y0, y1, x, ext=4):
    """A vertical dimension from y0 to y1 at x, with its extension lines left to ext."""
    for y in (y0, y1):
        c.line(x + 2, y, ext, y, INK, 1.2)
    c.arrow(x, y0 + 3, x, y0 + 0.6, ACCENT, 1.2)
    c.arrow(x, y1 - 3, x, y1 - 0.6, ACCENT, 1.2)
    c.line(x, y0 + 0.5, x, y1 - 0.5, INK, 1.8)


def digits(c, x, y, n):
    """Small strokes that stand for a number."""
    for i in range(n):
        c.line(x + 2.2 * i, y, x + 2.2 * i, y + 3, INK, 0.9)


def balloon(c, shape):
    """The balloon sub-tools' pictures: a leader from the annotated object up to each of the nine frames,
    in the order of the sub-tools (circle, square, triangle up and down, octagon, obround, divided circle
    and square, and the plain note)."""
    cx, cy, r = 15, 9, 6
    left, right, top, bottom = cx - r, cx + r, cy - r, cy + r
    box = [(left, top), (right, top), (right, bottom), (left, bottom)]
    knee = (left + 0.6, bottom - 0.6)
    text = True
    if shape in (1, 7):
        c.circle(cx, cy, r)
        knee = (cx - 0.72 * r, cy + 0.7 * r)
    elif shape in (2, 8):
        c.poly(box, closed=True)
    elif shape == 3:
        c.poly([(cx, top - 0.5), (right + 0.5, bottom), (left - 0.5, bottom)], closed=True)
        knee = (left - 0.2, bottom)
    elif shape == 4:
        c.poly([(left - 0.5, top), (right + 0.5, top), (cx, bottom + 0.5)], closed=True)
        knee = (left + 2.4, cy)
    elif shape == 5:
        pts = []
        for a, b in zip(box, box[1:] + box[:1]):
            pts += [(a[0] + (b[0] - a[0]) / 3, a[1] + (b[1] - a[1]) / 3),
                    (a[0] + 2 * (b[0] - a[0]) / 3, a[1] + 2 * (b[1] - a[1]) / 3)]
        c.poly(pts, closed=True)
        knee = (left + 1.5, bottom - 1.5)
    elif shape == 6:
        half = 3.5
        c.line(cx - 2.5, cy - half, cx + 2.5, cy - half)
        c.line(cx - 2.5, cy + half, cx + 2.5, cy + half)
        c.arc(cx + 2.5, cy, half, half, -90, 90)
        c.arc(cx - 2.5, cy, half, half, 90, 270)
        knee = (cx - 5.2, cy + 2.6)
    else:
        # The note: a shoulder under the text, no frame.
        knee = (8, 14)
        c.line(8, 14, 21.5, 14, INK, 1.4)
        digits(c, 10, 8.5, 5)
        text = False
    if shape in (7, 8):
        c.line(left, cy, right, cy, INK, 1.2)
        c.line(cx, cy - 4, cx, cy - 1.5, INK, 1.0)
        c.line(cx, cy + 1.5, cx, cy + 4, INK, 1.0)
    elif text:
        # The text sits in the wide part of a triangle.
        shift = {3: 2.5, 4: -2.5}.get(shape, 0)
        c.line(cx, cy - 2 + shift, cx, cy + 2 + shift, INK, 1.0)
    c.arrow(knee[0], knee[1], 3, 21, ACCENT, 1.2)


def dimension_icon(c, n, v):
    """The dimension tools, their sub-tools and the dimension dialogs' pictures: each its own drawing."""
    if n == 'DIM_SMART':
        dim_span(c, 4, 20, 9)
        c.line(17, 13, 21, 17, WARN, 1.4)
        c.line(21, 13, 17, 17, WARN, 1.4)
        c.line(19, 12, 19, 18, WARN, 1.4)
    elif n == 'DIM_HORIZONTAL':
        dim_span(c, 4, 20, 9)
        digits(c, 9, 3, 3)
    elif n == 'DIM_HORIZBASE':
        dim_span(c, 4, 13, 12)
        dim_span(c, 4, 20, 6)
        c.line(4, 4, 4, 20, INK, 1.2)
    elif n == 'DIM_HORIZCHAIN':
        dim_span(c, 3, 12, 9)
        dim_span(c, 12, 21, 9)
    elif n == 'DIM_VERTICAL':
        dim_vspan(c, 4, 20, 15)
        digits(c, 18, 10, 2)
    elif n == 'DIM_VERTBASE':
        dim_vspan(c, 11, 20, 11)
        dim_vspan(c, 4, 20, 18)
        c.line(21, 20, 4, 20, INK, 1.2)
    elif n == 'DIM_VERTCHAIN':
        dim_vspan(c, 3, 12, 14)
        dim_vspan(c, 12, 21, 14)
    elif n == 'DIM_PARALLEL':
        c.line(4, 14, 8, 18, INK, 1.2)
        c.line(14, 4, 18, 8, INK, 1.2)
        c.arrow(9, 9, 4.6, 13.4, ACCENT, 1.2)
        c.arrow(9, 9, 13.4, 4.6, ACCENT, 1.2)
        c.line(8, 18, 18, 8, INK, 1.6)
    elif n.startswith('DIM_ORDINATE'):
        vertical = 'VERT' in n
        for i, t in enumerate((4, 11, 19)):
            if vertical:
                c.line(4, t, 14, t, INK, 1.2)
                digits(c, 16, t - 1.5, i + 1)
            else:
                c.line(t, 20, t, 10, INK, 1.2)
                digits(c, t - 1, 4, 1)
        c.point(4, 20 if not vertical else 4, ACCENT, 1.8)
    elif has(n, 'RADIAL'):
        c.circle(12, 13, 8)
        c.point(12, 13, INK, 1.2)
        if 'OUT' in n:
            c.arrow(12, 13, 23, 2, ACCENT, 1.2)
        else:
            c.arrow(12, 13, 17.5, 7.5, ACCENT, 1.2)
    elif has(n, 'DIAM'):
        c.circle(12, 13, 8)
        c.arrow(12, 13, 6.6, 18.4, ACCENT, 1.2)
        c.arrow(12, 13, 17.4, 7.6, ACCENT, 1.2)
        if 'OUT' in n:
            c.line(17.4, 7.6, 22, 3, ACCENT, 1.2)
    elif n == 'DIM_ANGULAR':
        c.line(4, 20, 21, 20)
        c.line(4, 20, 16, 6)
        c.arc(4, 20, 12, 12, 0, 49, ACCENT, 1.2)
        c.point(16, 20 - 0.1, ACCENT, 1.0)
    elif n == 'DIM_CENTER_MARK':
        c.circle(12, 12, 8)
        c.line(12, 2, 12, 22, ACCENT, 1.2)
        c.line(2, 12, 22, 12, ACCENT, 1.2)
    elif n.startswith('DIM_BALLON'):
        balloon(c, v)
    elif n == 'DIM_LENGTH':
        c.arc(12, 24, 10, 10, 25, 155)
        c.arc(12, 24, 15, 15, 35, 145, ACCENT, 1.2)
        c.line(3, 20, 3, 15, INK, 1.2)
        c.line(21, 20, 21, 15, INK, 1.2)
    elif n == 'DIM_GDT_DATUMFEATURE':
        # The datum letter in its box, on a leader ending in the filled datum triangle on the feature.
        c.poly([(7, 2), (17, 2), (17, 11), (7, 11)], closed=True)
        c.poly([(9.5, 9.5), (12, 3.5), (14.5, 9.5)], INK, 1.1)
        c.line(10.6, 7.2, 13.4, 7.2, INK, 1.1)
        c.line(12, 11, 12, 16.5, ACCENT, 1.2)
        c.fillpoly([(8, 20.5), (16, 20.5), (12, 16)], ACCENT)
        c.line(2, 21, 22, 21, INK, 1.2)
    elif n == 'DIM_GDT_DATUMTARGET':
        # The divided circle of the target, on a leader ending in the target's cross.
        c.circle(14.5, 8.5, 6.5)
        c.line(8, 8.5, 21, 8.5, INK, 1.2)
        c.circle(14.5, 5.5, 1.7, INK, 1.0)
        c.line(12.5, 7.5, 16.5, 3.5, INK, 1.0)
        c.line(14.5, 10.5, 14.5, 13.5, INK, 1.0)
        c.line(9.9, 13.1, 4.5, 18.5, ACCENT, 1.2)
        c.line(2, 16, 7, 21, ACCENT, 1.4)
        c.line(2, 21, 7, 16, ACCENT, 1.4)
    elif n == 'DIM_GDT_FCFRAME':
        # The frame's compartments on a leader pointing at the feature.
        c.poly([(2, 3), (22, 3), (22, 11), (2, 11)], closed=True)
        c.line(8, 3, 8, 11, INK, 1.2)
        c.line(15, 3, 15, 11, INK, 1.2)
        c.circle(5, 7, 2, ACCENT, 1.2)
        digits(c, 10, 5.5, 2)
        c.line(18.5, 5, 18.5, 9, INK, 1.0)
        c.arrow(5, 11, 5, 20.5, ACCENT, 1.2)
        c.line(2, 21.5, 12, 21.5, INK, 1.2)
    elif n == 'DIM_GDT':
        c.poly([(2, 8), (22, 8), (22, 16), (2, 16)], closed=True)
        c.line(8, 8, 8, 16, INK, 1.2)
        c.line(16, 8, 16, 16, INK, 1.2)
        c.circle(5, 12, 2, ACCENT, 1.2)
    elif n == 'DIM_TEMPLATE':
        c.poly([(2, 14), (22, 14), (22, 22), (2, 22)], closed=True)
        dim_span(c, 2, 22, 9, (13,))
    elif n.startswith('DIMZERO') or n.startswith('TOLZERO'):
        # The two characters after the underscore: 0 keeps the leading or trailing zero, X drops it.
        lead, trail = n.split('_')[1][:2]
        colour = ACCENT if n.startswith('DIMZERO') else INK
        x = 2
        if lead == '0':
            c.circle(x + 1.5, 12, 1.8, colour, 1.0)
            x += 4.5
        c.point(x, 15, colour, 0.9)
        x += 2
        c.line(x + 1, 9, x + 1, 15, colour, 1.0)
        x += 4
        c.poly([(x, 9), (x + 3, 9), (x, 15)], colour, 1.0)
        x += 5
        if trail == '0':
            c.circle(x + 1.5, 12, 1.8, colour, 1.0)
    elif n == 'ARROW_SIZE_SLASH':
        c.line(2, 12, 22, 12)
        c.line(8, 16, 16, 8, ACCENT, 1.6)
    elif n == 'ARROW_SIZE_LENGTH':
        c.fillpoly([(4, 12), (18, 8), (18, 16)], FILL)
        c.poly([(4, 12), (18, 8), (18, 16)], closed=True)
        c.line(4, 20, 18, 20, ACCENT, 1.0)
        c.line(21, 8, 21, 16, ACCENT, 1.0)
    elif n == 'ARROW_SIZE_ANGLE':
        c.poly([(18, 7), (4, 12), (18, 17)])
        c.arc(4, 12, 9, 9, -20, 20, ACCENT, 1.2)
        c.line(4, 12, 18, 7, ACCENT, 0.8)
    else:
        dim_span(c, 4, 20, 10)


def tree_icon(c, n):
    """The object tree's pictures of entity kinds that no palette has: parts, plain bodies and faces,
    meshes, groups, hatches, pictures, tables, profiles, decals, instance faces, materials, the group of
    a part's children and the row of an unknown kind."""
    if n == 'DE_PART':
        cube(c)
        c.poly([(2, 2), (5, 2)], ACCENT, 1.4)
        c.poly([(2, 2), (2, 22), (5, 22)], ACCENT, 1.4)
        c.poly([(19, 22), (22, 22), (22, 18)], ACCENT, 1.4)
    elif n == 'DE_ACIS_SOLID':
        cube(c)
    elif n == 'DE_ACIS_FACE':
        surface(c)
    elif n == 'DE_TREE_INSTFACE':
        surface(c)
        c.arrow(12, 13, 12, 2, ACCENT, 1.4)
    elif n == 'DE_PROFILE':
        pts = [(4, 18), (4, 8), (9, 4), (20, 4), (20, 14), (14, 14), (14, 18)]
        c.fillpoly(pts, FILL)
        c.poly(pts, ACCENT, 1.6, closed=True)
    elif n == 'DE_MESH':
        for i in range(4):
            c.line(3, 4 + 5.3 * i, 21, 4 + 5.3 * i, INK, 1.0)
            c.line(3 + 6 * i, 4, 3 + 6 * i, 20, INK, 1.0)
        for i in range(3):
            c.line(3 + 6 * i, 20, 9 + 6 * i, 4, ACCENT, 0.9)
    elif n == 'DE_GROUP':
        c.poly([(2, 3), (22, 3), (22, 21), (2, 21)], ACCENT, 1.0, closed=True)
        c.circle(9, 10, 4)
        c.poly([(11, 13), (19, 13), (19, 18), (11, 18)], closed=True)
    elif n == 'DE_HATCH':
        c.poly([(4, 4), (20, 4), (20, 20), (4, 20)], closed=True)
        for k in range(1, 5):
            c.line(4, 4 + 4 * k, 4 + 4 * k, 4, ACCENT, 1.0)
            c.line(4 + 4 * k, 20, 20, 4 + 4 * k, ACCENT, 1.0)
    elif n == 'DE_BITMAP':
        frame = [(3, 5), (21, 5), (21, 19), (3, 19)]
        c.fillpoly(frame, (255, 255, 255))
        c.fillpoly([(3.5, 18.5), (9, 11), (13, 15), (16, 12), (20.5, 18.5)], ACCENT)
        c.disc(16.5, 8.5, 1.6, (255, 206, 40))
        c.poly(frame, INK, 1.4, closed=True)
    elif n == 'DE_ATTRIBUTE':
        c.poly([(3, 4), (21, 4), (21, 20), (3, 20)], closed=True)
        c.line(3, 9, 21, 9, INK, 1.2)
        c.line(3, 14.5, 21, 14.5, INK, 1.0)
        c.line(10, 4, 10, 20, INK, 1.0)
        digits(c, 12, 5.2, 3)
    elif n == 'DE_TREE_DECAL':
        c.fillpoly([(4, 4), (20, 4), (20, 15), (15, 20), (4, 20)], FILL)
        c.poly([(4, 4), (20, 4), (20, 15), (15, 20), (4, 20)], closed=True)
        c.poly([(20, 15), (15, 15), (15, 20)], ACCENT, 1.4)
    elif n == 'DE_TREE_MATERIAL':
        c.disc(12, 12, 8.5, FILL)
        c.disc(9.5, 9.5, 3, (255, 255, 255))
        c.circle(12, 12, 8.5)
        c.arc(12, 12, 6, 6, 250, 340, ACCENT, 1.4)
    elif n == 'DE_CHILD':
        c.line(5, 3, 5, 17, INK, 1.4)
        c.line(5, 17, 12, 17, INK, 1.4)
        c.line(5, 8, 12, 8, INK, 1.4)
        c.poly([(13, 5), (19, 5), (19, 11), (13, 11)], ACCENT, 1.4, closed=True)
        c.poly([(13, 14), (19, 14), (19, 20), (13, 20)], ACCENT, 1.4, closed=True)
    else:
        # An unknown kind: a dashed frame around a question mark.
        for x0, y0, x1, y1 in [(3, 3, 8, 3), (16, 3, 21, 3), (3, 21, 8, 21), (16, 21, 21, 21),
                               (3, 3, 3, 8), (3, 16, 3, 21), (21, 3, 21, 8), (21, 16, 21, 21)]:
            c.line(x0, y0, x1, y1, INK, 1.2)
        c.arc(12, 9, 3.5, 3.5, 180, -60, ACCENT, 1.8)
        c.line(13.7, 12, 12, 14.5, ACCENT, 1.8)
        c.disc(12, 18, 1.2, ACCENT)


# The Surface palette's tools, each with a mark of its own over the surface patch, so that a user tells
# the plane, net, skin, cover, revolve, the three sweeps and the tube apart.
SURFACE_POPUP_ICONS = ('PLANESURF', 'NET', 'SURFACE_SKIN', 'COONS', 'SURFACE_REVOLVE_2PTS', 'SURFACE_SWEEP_2PTS',
                       'SURFACE_SWEEP_1CURVE', 'SURFACE_SWEEP_2CURVES', 'TUBE')


def surface_popup_icon(c, n):
    if n == 'TUBE':
        # A cylinder lying along the icon: its near end an ellipse, its sides, the far end's half.
        c.fillpoly([(6, 7), (19, 7), (19, 17), (6, 17)], FILL)
        c.line(6, 7, 19, 7)
        c.line(6, 17, 19, 17)
        c.arc(19, 12, 3, 5, -90, 90)
        c.ellipse(6, 12, 3, 5, ACCENT)
        return
    if n == 'PLANESURF':
        # An unbounded plane: the patch without its grid, its normal standing up from its middle.
        pts = [(3, 17), (9, 6), (21, 7), (16, 19)]
        c.fillpoly(pts, FILL)
        c.poly(pts, closed=True)
        c.arrow(12, 13, 12, 2, ACCENT)
        return
    if n == 'COONS':
        # A cover: a patch filled inside a closed loop of four bowed curves.
        loop = [(4, 17), (7, 10), (10, 6), (15, 5), (20, 7), (19, 13), (17, 19), (11, 18)]
        c.fillpoly(loop, FILL)
        c.poly(loop, ACCENT, 1.6, closed=True)
        return
    surface(c)
    if n == 'NET':
        # Curves in two directions that the net passes through.
        c.line(4, 10, 21, 14, ACCENT, 1.4)
        c.line(8, 4, 13, 21, ACCENT, 1.4)
    elif n == 'SURFACE_SKIN':
        # Two section curves that the skin passes through.
        c.arc(6, 12, 4, 7, -60, 60, ACCENT, 1.6)
        c.arc(17, 12, 4, 7, -60, 60, ACCENT, 1.6)
    elif n == 'SURFACE_REVOLVE_2PTS':
        c.arc(12, 12, 10, 10, 200, 340, ACCENT)
        c.point(2, 12)
        c.point(22, 12)
    elif n == 'SURFACE_SWEEP_2PTS':
        # A profile swept along a vector between two points.
        c.arrow(4, 21, 20, 21, ACCENT, 1.4)
    elif n == 'SURFACE_SWEEP_1CURVE':
        # A profile swept along one path curve.
        c.poly([(3, 22), (8, 20), (14, 21), (21, 19)], ACCENT, 1.6)
    elif n == 'SURFACE_SWEEP_2CURVES':
        # A profile swept along two rails.
        c.poly([(2, 20), (8, 18), (14, 19), (21, 16)], ACCENT, 1.4)
        c.poly([(6, 4), (11, 2), (17, 3), (23, 1)], ACCENT, 1.4)


# The Surface Features and Local Surface Edits palettes' tools, each with a mark of its own, so that a user
# tells the offset, blend, draft, fillet and cover, and the match, rebuild, untrim, elevate and knot apart.
SURFACE_EDIT_ICONS = ('OFFSET', 'BLENDSURF', 'BLENDSURF_GUIDE', 'DRAFTSURFACE', 'FILLET_SURFACE', 'TANGENT_COVER',
                      'TANGENT_COVER_GUIDES', 'SURFACE_MATCH', 'SURFACE_REBUILD', 'SURFACE_UNTRIM', 'SURFACE_ELEVATE',
                      'SURFACE_ADDKNOT')


def surface_edit_icon(c, n):
    if n == 'OFFSET':
        # A patch and its copy moved off it along the arrow.
        low = [(2, 21), (7, 14), (17, 14), (12, 21)]
        high = [(9, 10), (14, 3), (23, 3), (18, 10)]
        c.fillpoly(low, FILL)
        c.poly(low, closed=True)
        c.poly(high, ACCENT, 1.6, closed=True)
        c.arrow(10, 17, 15, 8, ACCENT, 1.2)
        return
    if n in ('BLENDSURF', 'BLENDSURF_GUIDE'):
        # Two edges apart and the blend bridging them.
        c.fillpoly([(4, 5), (8, 5), (16, 19), (20, 19), (20, 23), (4, 23)], FILL)
        c.line(2, 5, 8, 5, ACCENT, 2.0)
        c.line(16, 19, 22, 19, ACCENT, 2.0)
        c.arc(8, 19, 8, 14, -90, 0, INK, 1.6)
        if n == 'BLENDSURF_GUIDE':
            c.poly([(3, 12), (9, 13), (14, 11)], WARN, 1.2)
        return
    if n == 'DRAFTSURFACE':
        # An edge with the draft leaning off it.
        c.fillpoly([(3, 19), (21, 19), (17, 5), (7, 5)], FILL)
        c.poly([(3, 19), (7, 5), (17, 5), (21, 19)])
        c.line(3, 19, 21, 19, ACCENT, 2.2)
        return
    if n == 'FILLET_SURFACE':
        # Two walls meeting and the round between them.
        c.line(4, 3, 4, 21)
        c.line(4, 21, 22, 21)
        c.arc(12, 13, 8, 8, 90, 180, ACCENT, 2.0)
        return
    if n in ('TANGENT_COVER', 'TANGENT_COVER_GUIDES'):
        # A hole in a patch, covered by a dome.
        surface(c)
        c.ellipse(12, 13, 6, 3, ACCENT, 1.6)
        c.arc(12, 13, 6, 6, 180, 360, ACCENT, 1.2)
        if n == 'TANGENT_COVER_GUIDES':
            c.line(12, 7, 12, 16, WARN, 1.2)
        return
    surface(c)
    if n == 'SURFACE_MATCH':
        c.arrow(20, 21, 20, 12, ACCENT, 1.4)
        c.line(14, 22, 23, 22, WARN, 1.6)
    elif n == 'SURFACE_REBUILD':
        c.arc(12, 12, 7, 7, 30, 320, ACCENT, 1.6)
        c.arrow(18, 8, 19, 5, ACCENT, 1.4)
    elif n == 'SURFACE_UNTRIM':
        c.arc(21, 19, 6, 6, 180, 270, WARN, 1.6)
        c.arrow(13, 13, 20, 20, ACCENT, 1.4)
    elif n == 'SURFACE_ELEVATE':
        c.arrow(12, 21, 12, 3, ACCENT, 1.8)
    elif n == 'SURFACE_ADDKNOT':
        c.point(12, 12, ACCENT, 2.6)
        c.line(6, 12, 18, 12, ACCENT, 1.2)


def draw_tool(c, name):
    n = name.upper()
    v = variant(n)
    if n in SURFACE_POPUP_ICONS:
        surface_popup_icon(c, n)
    elif n in SURFACE_EDIT_ICONS:
        surface_edit_icon(c, n)
    elif n.startswith('DE_'):
        tree_icon(c, n)
    elif n.startswith('DIM') or n.startswith(('ARROW_SIZE', 'TOLZERO')):
        dimension_icon(c, n, v)
    elif n.startswith('CURSOR_HAND'):
        hand(c, False)
    elif n.startswith('CURSOR_FIST'):
        hand(c, True)
    elif has(n, 'NO_DROP'):
        c.circle(12, 12, 8, WARN, 2.2)
        c.line(6.5, 17.5, 17.5, 6.5, WARN, 2.2)
    elif n in ('SHOW', 'SHOW_ALL', 'SHOW_ONLY', 'HIDE', 'INVERT', 'SHOW_PARENT', 'HIDE_PARENT'):
        show_hide(c, n)
    elif n == 'XLATE_PATH':
        # Copies along a curve: the path in the accent colour from the source square to the last copy.
        c.poly([(6, 17), (9, 11), (13, 10), (16, 11), (18, 7)], ACCENT, 1.2)
        c.poly([(2, 16), (7, 16), (7, 21), (2, 21)], closed=True)
        c.poly([(11, 8), (15, 8), (15, 12), (11, 12)], INK, 1.0, closed=True)
        c.poly([(17, 2), (22, 2), (22, 7), (17, 7)], ACCENT, closed=True)
    elif has(n, 'MATERIAL_LIB'):
        c.fillpoly([(5, 6), (19, 6), (19, 19), (5, 19)], FILL)
        c.poly([(5, 6), (19, 6), (19, 19), (5, 19)], closed=True)
        c.disc(12, 12.5, 4, ACCENT)
    elif has(n, 'SYMBOL_LIB'):
        c.poly([(5, 6), (19, 6), (19, 19), (5, 19)], closed=True)
        c.poly([(12, 8), (16, 15), (8, 15)], ACCENT, closed=True)
    elif has(n, 'SELECT_EYEDROP'):
        c.line(6, 18, 15, 9, INK, 2.6)
        c.line(14, 6, 18, 10, INK, 2.2)
        if 'EMPTY' not in n:
            c.disc(5, 19, 2, ACCENT)
    elif has(n, 'TAPE_MEASURE'):
        c.circle(8, 14, 6)
        c.disc(8, 14, 1.5, ACCENT)
        c.line(8, 20, 22, 20, INK, 2.2)
        for x in (12, 15, 18, 21):
            c.line(x, 20, x, 17.5, INK, 1.0)
    elif has(n, 'SELECT'):
        c.fillpoly([(6, 3), (6, 19), (10, 15), (13, 21), (15, 20), (12, 14), (17, 14)], (255, 255, 255))
        c.poly([(6, 3), (6, 19), (10, 15), (13, 21), (15, 20), (12, 14), (17, 14)], closed=True)
        if 'DEEP' in n:
            c.poly([(15, 4), (21, 4), (21, 10)], ACCENT)
    elif has(n, 'VIEW_ZOOM', 'ZOOM'):
        c.circle(10, 10, 6)
        c.line(14.5, 14.5, 20, 20, INK, 2.6)
        if 'UP' in n or 'IN' in n:
            c.line(7, 10, 13, 10, ACCENT)
            c.line(10, 7, 10, 13, ACCENT)
        elif 'DOWN' in n or 'OUT' in n:
            c.line(7, 10, 13, 10, ACCENT)
    elif has(n, 'VIEW_PAN'):
        for a in (0, 90, 180, 270):
            r = math.radians(a)
            c.arrow(12, 12, 12 + 9 * math.cos(r), 12 + 9 * math.sin(r), INK if 'DRAG' not in n else ACCENT)
    elif has(n, 'VIEW_ROTATE', 'ORBIT'):
        c.circle(12, 12, 8)
        c.ellipse(12, 12, 8, 3, ACCENT)
        c.arrow(18, 5, 20, 9)
    elif has(n, 'ANIMATE'):
        c.poly([(3, 7), (16, 7), (16, 18), (3, 18)], closed=True)
        c.poly([(16, 10), (21, 7), (21, 18), (16, 15)], closed=True)
        c.point(9, 12.5)
    elif n == 'LIGHT_DISTANT':
        # The sun far away: its rays arrive parallel.
        c.disc(5.5, 5.5, 2.8, ACCENT)
        for a in (0, 45, 90, 135, 180, 225, 270, 315):
            r = math.radians(a)
            c.line(5.5 + 3.9 * math.cos(r), 5.5 + 3.9 * math.sin(r), 5.5 + 5.3 * math.cos(r),
                   5.5 + 5.3 * math.sin(r), ACCENT, 1.1)
        for d in (-4.5, 0, 4.5):
            c.arrow(11 + d, 11 - d, 17 + d, 17 - d)
    elif n == 'LIGHT_SPOT':
        # A lamp head throwing a cone of light onto the ground.
        c.fillpoly([(8, 3), (16, 3), (14, 8), (10, 8)], FILL)
        c.poly([(8, 3), (16, 3), (14, 8), (10, 8)], closed=True)
        c.line(10, 8, 4, 19, ACCENT, 1.2)
        c.line(14, 8, 20, 19, ACCENT, 1.2)
        c.ellipse(12, 19.5, 8, 2.5)
    elif n == 'LIGHT_POINT':
        # A bulb shining all round.
        c.circle(12, 10, 5)
        c.disc(12, 10, 2.5, ACCENT)
        c.line(10, 16, 14, 16)
        c.line(10, 19, 14, 19)
        for a in (200, 245, 295, 340):
            r = math.radians(a)
            c.line(12 + 7 * math.cos(r), 10 + 7 * math.sin(r), 12 + 9.5 * math.cos(r), 10 + 9.5 * math.sin(r),
                   ACCENT, 1.2)
    elif has(n, 'LIGHT_', 'DISTANT', 'SPOT', 'RENDER'):
        c.circle(12, 9, 5)
        c.line(10, 15, 14, 15)
        c.line(10, 18, 14, 18)
        c.disc(12, 9, 2.5, ACCENT)
    elif has(n, 'AUXVIEW', 'SECTION'):
        c.poly([(3, 4), (11, 4), (11, 12), (3, 12)], closed=True)
        c.poly([(13, 12), (21, 12), (21, 20), (13, 20)], ACCENT, closed=True)
        if 'SECTION' in n:
            for i in range(3):
                c.line(14 + 2.5 * i, 19, 16 + 2.5 * i, 13, ACCENT, 0.8)
        c.arrow(8, 14, 11, 17)
    elif has(n, 'HOLE'):
        cube(c)
        c.ellipse(9, 14.5, 2.5, 3.5, ACCENT, 1.4)
    elif n.startswith('CORNER_3FILLET'):
        # Two parallels closed by the arc tangent to both and to the line across them.
        c.line(4, 2, 4, 12)
        c.line(20, 2, 20, 12)
        c.line(2, 20, 22, 20, INK, 0.8)
        c.arc(12, 12, 8, 8, 180, 360, ACCENT)
        c.point(4, 12)
        c.point(20, 12)
        c.point(12, 20)
    elif has(n, 'BLEND', 'FILLET'):
        c.poly([(4, 20), (4, 11)])
        c.arc(13, 11, 9, 9, 90, 180)
        c.poly([(13, 2), (20, 2)])
        c.point(4, 11)
        c.point(13, 2)
    elif has(n, 'CHAMFER'):
        c.poly([(4, 20), (4, 10), (12, 3), (20, 3)])
        c.line(4, 10, 12, 3, ACCENT, 2)
    elif has(n, 'SPHERE', 'ELLIPSOID'):
        rx = 8 if 'SPHERE' in n else 9
        c.ellipse(12, 12, rx, 8)
        c.ellipse(12, 12, rx, 3, ACCENT, 1.0)
    elif has(n, 'BLOCK'):
        cube(c)
    elif has(n, 'CYLINDER'):
        c.ellipse(12, 6, 7, 2.5)
        c.line(5, 6, 5, 18)
        c.line(19, 6, 19, 18)
        c.arc(12, 18, 7, 2.5, 180, 360)
    elif has(n, 'CONE'):
        c.line(12, 3, 5, 18)
        c.line(12, 3, 19, 18)
        c.arc(12, 18, 7, 2.5, 180, 360)
    elif has(n, 'TORUS'):
        c.ellipse(12, 12, 9, 5)
        c.ellipse(12, 12, 4, 1.8)
    elif has(n, 'PRISM'):
        c.poly([(4, 19), (12, 19), (8, 12)], closed=True)
        c.poly([(12, 13), (20, 13), (16, 6)], closed=True)
        c.line(4, 19, 12, 13)
        c.line(12, 19, 20, 13)
        c.line(8, 12, 16, 6)
    elif has(n, 'PYRAMID'):
        c.poly([(3, 18), (15, 20), (21, 15)])
        c.line(12, 3, 3, 18)
        c.line(12, 3, 15, 20)
        c.line(12, 3, 21, 15)
    elif has(n, 'SLAB'):
        c.fillpoly([(3, 14), (9, 9), (21, 9), (15, 14)], FILL)
        c.poly([(3, 14), (9, 9), (21, 9), (15, 14)], closed=True)
        c.poly([(3, 14), (3, 17), (15, 17), (15, 14)])
        c.line(15, 17, 21, 12)
        c.line(21, 12, 21, 9)
    elif has(n, 'BOOL'):
        c.circle(9, 12, 6)
        c.circle(15, 12, 6, ACCENT)
    elif n.startswith('SOLID') or has(n, 'LOCAL', 'DEFORM', 'WARP', 'PARTLINE', 'THICKEN', 'LOFT', 'PIPE',
                                       'BRANCH', 'SHELL', 'BOSS', 'BEND', 'PROTRUSION', 'CUTOUT', 'EXTRUDE',
                                       'LATHE', 'SWEEP'):
        cube(c)
        if has(n, 'CUT', 'TRIM', 'SPLIT', 'REMOVE'):
            c.line(2, 21, 21, 2, WARN, 1.4)
        elif has(n, 'EXTRUDE', 'PROTRUSION', 'BOSS', 'OFFSET', 'MOVE', 'THICKEN', 'PRESSURE'):
            c.arrow(9, 14, 9, 2, ACCENT)
        elif has(n, 'STRETCH'):
            c.arrow(12, 22.5, 2, 22.5, ACCENT, 1.2)
            c.arrow(12, 22.5, 22, 22.5, ACCENT, 1.2)
        elif has(n, 'SWEEP', 'PIPE', 'LATHE', 'REVOLVE', 'BEND', 'TWIST'):
            c.arc(12, 12, 10, 10, 200, 340, ACCENT)
        else:
            c.point(14, 9)
    elif has(n, 'SURF', 'NET', 'RULED', 'COONS', 'PLANE', 'NURB', 'TUBE', 'SILHOUETTE', 'EXPLODE', 'PROJECT',
               'ELEVATE', 'TANGENT_COVER', 'OFFSET'):
        surface(c)
        if has(n, 'REVOLVE', 'SWEEP'):
            c.arc(12, 12, 10, 10, 200, 340, ACCENT)
        elif has(n, 'CRV', 'PROJECT', 'SILHOUETTE', 'EXPLODE'):
            c.arc(12, 24, 12, 12, 40, 140, ACCENT)
    elif has(n, 'ASSEMBLY'):
        c.poly([(3, 9), (11, 9), (11, 19), (3, 19)], closed=True)
        c.poly([(13, 5), (21, 5), (21, 15), (13, 15)], ACCENT, closed=True)
        c.arrow(9, 7, 15, 3, INK, 1.2)
    elif has(n, 'XLATE', 'MOVE'):
        c.poly([(3, 13), (9, 13), (9, 19), (3, 19)], closed=True)
        c.poly([(14, 4), (20, 4), (20, 10), (14, 10)], ACCENT, closed=True)
        if 'ARRAY' in n:
            c.poly([(9, 8), (15, 8), (15, 14), (9, 14)], ACCENT, 1.0, closed=True)
        else:
            c.arrow(8, 14, 15, 9, INK, 1.2)
    elif has(n, 'ROTATE'):
        c.arc(12, 12, 8, 8, 30, 320)
        c.arrow(18.9, 7.9, 19.5, 4, INK)
        c.point(12, 12)
    elif has(n, 'SCALE'):
        c.poly([(3, 13), (9, 13), (9, 19), (3, 19)], closed=True)
        c.poly([(3, 3), (20, 3), (20, 19), (3, 19)], ACCENT, closed=True)
    elif has(n, 'MIRROR'):
        c.line(12, 2, 12, 22, ACCENT, 1.0)
        c.poly([(3, 18), (9, 18), (9, 6)], closed=True)
        c.poly([(21, 18), (15, 18), (15, 6)], closed=True)
    elif has(n, 'ALIGN'):
        c.line(3, 20, 21, 20, ACCENT)
        c.poly([(5, 18), (10, 18), (10, 9), (5, 9)], closed=True)
        c.poly([(13, 18), (19, 18), (19, 5), (13, 5)], closed=True)
    elif n.startswith('TEXT'):
        c.line(5, 5, 19, 5, INK, 2.4)
        c.line(12, 5, 12, 20, INK, 2.4)
        if 'PATH' in n:
            c.arc(12, 26, 11, 11, 30, 150, ACCENT)
        elif 'BOX' in n:
            c.poly([(2, 2), (22, 2), (22, 22), (2, 22)], ACCENT, 1.0, closed=True)
        elif 'ANGLE' in n:
            c.line(3, 21, 21, 12, ACCENT, 1.0)
    elif has(n, 'TRIM'):
        c.line(3, 12, 21, 12)
        c.line(12, 3, 12, 21, INK)
        c.line(14, 12, 21, 12, WARN, 2.0)
        c.point(12, 12)
    elif has(n, 'CORNER'):
        c.poly([(4, 20), (4, 6), (18, 6)])
        if 'CHAMFER' in n:
            c.line(4, 11, 9, 6, ACCENT, 2)
        else:
            c.arc(10, 12, 6, 6, 90, 180, ACCENT, 2)
    elif has(n, 'CURVE_FILL'):
        c.arc(12, 12, 8, 8, 20, 160)
        c.arc(12, 12, 8, 8, 200, 340, ACCENT)
    elif has(n, 'SPLINE', 'HELIX', 'SPIRAL', 'PATH', 'FAIR'):
        if has(n, 'HELIX'):
            for i in range(4):
                c.arc(12, 5 + 4 * i, 7, 2, 180, 360, INK if i % 2 else ACCENT)
        elif has(n, 'SPIRAL'):
            pts = [(12 + 0.55 * t * math.cos(t), 12 + 0.55 * t * math.sin(t)) for t in [i * 0.25 for i in range(65)]]
            c.poly(pts)
        else:
            pts = [(2 + i, 12 + 6 * math.sin(i / 20 * 2 * math.pi)) for i in range(21)]
            c.poly(pts)
            for x in (2, 7, 12, 17):
                c.point(x, 12 + 6 * math.sin((x - 2) / 20 * 2 * math.pi), ACCENT, 1.4)
        if 'REMOVE' in n:
            c.line(16, 17, 21, 22, WARN)
            c.line(21, 17, 16, 22, WARN)
    elif has(n, 'ELLIPSE'):
        c.ellipse(12, 12, 9, 5.5)
        c.point(12, 12)
        if 'DIAG' in n or 'OPPOSITE' in n:
            c.point(3, 6.5)
            c.point(21, 17.5)
        else:
            c.point(21, 12)
            c.point(12, 6.5)
    elif has(n, 'CIRCLE'):
        c.circle(12, 12, 8)
        pts = {1: [(12, 12), (20, 12)], 2: [(4, 12), (20, 12)], 3: [(12, 4), (5.1, 16), (18.9, 16)],
               4: [(12, 12)], 5: [(12, 4), (20, 12)]}.get(v, [(12, 12)])
        for p in pts:
            c.point(*p)
    elif has(n, 'ARC'):
        c.arc(12, 14, 9, 9, 10, 170)
        pts = {1: [(12, 14), (20.9, 12.4), (3.1, 12.4)], 2: [(20.9, 12.4), (12, 5), (3.1, 12.4)],
               3: [(20.9, 12.4), (3.1, 12.4)], 4: [(12, 14), (3.1, 12.4)]}.get(v, [(12, 5)])
        for p in pts:
            c.point(*p)
    elif has(n, 'CONIC'):
        c.arc(12, 20, 9, 15, 0, 180)
        for i in range(max(v, 2)):
            a = math.radians(180 * i / max(v - 1, 1))
            c.point(12 + 9 * math.cos(a), 20 - 15 * math.sin(a))
    elif has(n, 'POLY'):
        sides = 5 if 'ARB' in n else 6
        pts = [(12 + 9 * math.cos(math.radians(90 + 360 * i / sides)), 12 - 9 * math.sin(math.radians(90 + 360 * i / sides))) for i in range(sides)]
        if 'CURVES' in n:
            c.poly(pts, ACCENT, closed=True)
        else:
            c.poly(pts, closed=True)
        if has(n, 'CENTER', 'IN', 'OUT'):
            c.point(12, 12)
        if 'NSIDED' in n:
            c.circle(12, 12, 9 if 'OUT' not in n else 7.5, ACCENT, 0.8)
    elif has(n, 'LINE'):
        if 'DOUBLE' in n or 'PARALLEL' in n:
            c.line(3, 17, 19, 5)
            c.line(6, 21, 22, 9, ACCENT)
        elif 'POLYLINE' in n:
            c.poly([(3, 19), (8, 6), (15, 16), (21, 4)])
            for p in [(3, 19), (8, 6), (15, 16), (21, 4)]:
                c.point(*p, ACCENT, 1.3)
        else:
            c.line(4, 19, 20, 5)
            c.point(4, 19)
            c.point(20, 5)
            if 'MIDDLE' in n:
                c.point(12, 12, WARN)
    elif has(n, 'POINT'):
        c.line(7, 12, 17, 12, INK, 1.0)
        c.line(12, 7, 12, 17, INK, 1.0)
        c.point(12, 12, ACCENT, 2.4)
        if 'CURVE' in n:
            c.arc(12, 24, 14, 12, 40, 140, INK, 1.2)
    else:
        c.poly([(4, 4), (20, 4), (20, 20), (4, 20)], closed=True)
        c.point(12, 12)


def hand(c, closed):
    if closed:
        c.fillpoly([(5, 10), (19, 10), (19, 17), (15, 21), (8, 21), (5, 17)], (255, 255, 255))
        c.poly([(5, 10), (19, 10), (19, 17), (15, 21), (8, 21), (5, 17)], closed=True)
        for x in (9, 12.5, 16):
            c.line(x, 10, x, 13, INK, 1.0)
    else:
        body = [(6, 13), (6, 6), (8, 6), (8, 11), (8, 4), (10.5, 4), (10.5, 11), (10.5, 3), (13, 3), (13, 11),
                (13, 5), (15.5, 5), (15.5, 12), (17, 10), (19, 11), (15, 20), (8, 20), (6, 16)]
        c.fillpoly(body, (255, 255, 255))
        c.poly(body, closed=True)


def pointer(c, name):
    if name == 'CURSOR_PLUS.bmp':
        # Drawn on the 16-pixel grid: the hot spot (8, 7) is the centre of the cross.
        k = 24 / 16
        for (a, b, d, e) in [(8, 0, 8, 5), (8, 9, 8, 15), (0, 7, 6, 7), (10, 7, 16, 7)]:
            c.line((a + 0.5) * k, (b + 0.5) * k, (d + 0.5) * k, (e + 0.5) * k, (0, 0, 0), 1.4)
    elif name == 'CURSOR_ARROW.bmp':
        k = 24 / 16
        pts = [(3, 2), (3, 14), (6, 11), (8.5, 15.5), (10, 14.8), (7.8, 10.5), (11.5, 10.5)]
        pts = [(x * k, y * k) for x, y in pts]
        c.fillpoly(pts, (255, 255, 255))
        c.poly(pts, (0, 0, 0), 1.4, closed=True)
    elif name == 'CURSOR_HAND.bmp':
        hand(c, False)
    elif name == 'CURSOR_FIST.bmp':
        hand(c, True)


def spinner(c, frame):
    for i in range(12):
        a = math.radians(90 - 30 * i)
        shade = 255 - int(200 * ((i - frame) % 12) / 11)
        col = (0, int(shade * 0.45), shade)
        c.line(12 + 5 * math.cos(a), 12 - 5 * math.sin(a), 12 + 10 * math.cos(a), 12 - 10 * math.sin(a), col, 2.2)


def prompt_bar_icons(skin):
    """The prompt bar's own pictures: the sub-tool marker, and in the 24-pixel size of animated buttons
    the hint switch's five frames from lit to dark and the tool-help button."""
    c = Canvas(10)
    c.fillpoly([(23, 3), (23, 23), (3, 23)], ACCENT)
    write_bmp(os.path.join(skin, 'Misc', 'TOOLTEAR.bmp'), c.pixels())
    button = os.path.join(skin, 'Tools', '24', '%s_024.bmp')
    frames = (('TOOLHINTON', 1.0), ('TOOLHINT2', 0.75), ('TOOLHINT3', 0.5), ('TOOLHINT4', 0.25),
              ('TOOLHINTOFF', 0.0))
    for name, level in frames:
        c = Canvas(24)
        glow = tuple(int(lit * level + dark * (1 - level)) for lit, dark in zip((255, 206, 40), (214, 218, 224)))
        c.disc(12, 9.5, 6.2, glow)
        c.circle(12, 9.5, 6.2, INK, 1.5)
        c.fillpoly([(9, 16), (15, 16), (15, 20.5), (9, 20.5)], FILL)
        c.poly([(9, 16), (15, 16), (15, 20.5), (9, 20.5)], INK, 1.4, closed=True)
        c.line(10, 22.5, 14, 22.5, INK, 1.4)
        write_bmp(button % name, c.pixels())
    c = Canvas(24)
    c.disc(12, 12, 10, ACCENT)
    c.arc(12, 9, 3.6, 3.6, 160, -60, (255, 255, 255), 2.4)
    c.line(13.8, 12.2, 12, 14.5, (255, 255, 255), 2.4)
    c.disc(12, 18.5, 1.5, (255, 255, 255))
    write_bmp(button % 'TOOLHELP', c.pixels())


def picture_marker(skin):
    """The 32-pixel icon a raster marker shows in place of its picture: a framed landscape."""
    c = Canvas(32)
    frame = [(2.5, 4.5), (21.5, 4.5), (21.5, 19.5), (2.5, 19.5)]
    c.fillpoly(frame, (255, 255, 255))
    c.fillpoly([(3, 19), (9, 11), (13, 15), (16, 12), (21, 19)], ACCENT)
    c.disc(16.5, 8.5, 1.8, (255, 206, 40))
    c.poly(frame, INK, 1.4, closed=True)
    write_bmp(os.path.join(skin, 'Misc', 'PLACEHOLDER.bmp'), c.pixels())


def layer_icons(skin):
    """The layers pane's 20-pixel cell pictures and buttons, and the symbol list's picture for a file
    without a preview. The dimmed forms say that the state comes from a parent or a child layer."""
    GREY = (150, 156, 166)
    DIM = (205, 208, 214)

    def save(c, name):
        write_bmp(os.path.join(skin, 'Misc', name), c.pixels())

    def sheet(c, col, fill):
        c.fillpoly([(3, 8), (15, 4), (21, 10), (9, 14)], fill)
        c.poly([(3, 8), (15, 4), (21, 10), (9, 14)], col, 1.5, closed=True)
        c.poly([(3, 13), (9, 19), (21, 15)], col, 1.5)

    for name, col, fill in (('LAYER_WORK.bmp', INK, ACCENT), ('LAYER_WORK_DIMMED.bmp', GREY, DIM)):
        c = Canvas(20)
        c.fillpoly([(4, 20), (12, 4), (20, 20)], fill)
        c.poly([(4, 20), (12, 4), (20, 20)], col, 1.5, closed=True)
        save(c, name)
    c = Canvas(20)
    c.ellipse(12, 12, 9, 5.5, INK, 1.5)
    c.disc(12, 12, 3, ACCENT)
    save(c, 'LAYER_SHOWN.bmp')
    c = Canvas(20)
    c.ellipse(12, 12, 9, 5.5, GREY, 1.5)
    c.line(4, 20, 20, 4, WARN, 1.8)
    save(c, 'LAYER_HIDDEN.bmp')
    for name, col, fill in (('LAYER_LOCKED.bmp', INK, (255, 206, 40)), ('LAYER_LOCKED_DIMMED.bmp', GREY, DIM)):
        c = Canvas(20)
        c.arc(12, 10, 4.5, 5, 180, 0, col, 1.8)
        c.fillpoly([(6, 11), (18, 11), (18, 20), (6, 20)], fill)
        c.poly([(6, 11), (18, 11), (18, 20), (6, 20)], col, 1.5, closed=True)
        save(c, name)
    c = Canvas(20)
    c.poly([(5, 5), (19, 5), (19, 19), (5, 19)], GREY, 1.2, closed=True)
    c.line(5, 19, 19, 5, WARN, 1.5)
    save(c, 'LAYER_COLOR_NONE.bmp')
    c = Canvas(20)
    sheet(c, INK, FILL)
    c.line(17, 16, 17, 23, ACCENT, 2)
    c.line(13.5, 19.5, 20.5, 19.5, ACCENT, 2)
    save(c, 'LAYER_NEW.bmp')
    c = Canvas(20)
    sheet(c, INK, FILL)
    c.poly([(6, 16), (6, 21), (11, 21)], ACCENT, 1.6)
    c.line(17, 16, 17, 23, ACCENT, 2)
    c.line(13.5, 19.5, 20.5, 19.5, ACCENT, 2)
    save(c, 'LAYER_NEWSUB.bmp')
    c = Canvas(20)
    sheet(c, INK, FILL)
    c.line(14, 16, 20, 22, WARN, 2)
    c.line(20, 16, 14, 22, WARN, 2)
    save(c, 'LAYER_DELETE.bmp')
    c = Canvas(48)
    c.poly([(5, 2), (15, 2), (19, 6), (19, 22), (5, 22)], GREY, 1, closed=True)
    c.circle(12, 13, 4, WARN, 1.2)
    c.line(9.2, 15.8, 14.8, 10.2, WARN, 1.2)
    save(c, 'NOT_SYMBOL.bmp')


def main():
    skin, listing = sys.argv[1], sys.argv[2]
    names = [l.strip() for l in open(listing) if l.strip()]
    pointers = ['CURSOR_PLUS.bmp', 'CURSOR_ARROW.bmp', 'CURSOR_HAND.bmp', 'CURSOR_FIST.bmp']
    for size in (16, 24, 32, 64):
        os.makedirs(os.path.join(skin, 'Tools', str(size)), exist_ok=True)
    os.makedirs(os.path.join(skin, 'Misc'), exist_ok=True)

    def out(name, size):
        stem, ext = os.path.splitext(name)
        return os.path.join(skin, 'Tools', str(size), '%s_%03d%s' % (stem, size, ext or ''))

    for name in names:
        for size in (16, 24, 32, 64):
            c = Canvas(size)
            if name in pointers and size == 16:
                pointer(c, name)
            elif name in ('TOOL_HILITE.bmp', 'TOOL_HILITE_SMALL.bmp'):
                c.fillpoly([(0, 0), (24, 0), (24, 24), (0, 24)], (210, 228, 248))
                c.poly([(0.6, 0.6), (23.4, 0.6), (23.4, 23.4), (0.6, 23.4)], ACCENT, 1.2, closed=True)
            else:
                draw_tool(c, os.path.splitext(name)[0])
            write_bmp(out(name, size), c.pixels())
    # The dimension dialogs' pictures, read at their own size from the Misc folder.
    for name in names:
        stem = os.path.splitext(name)[0]
        if stem.startswith(('ARROW_SIZE', 'DIMZERO', 'TOLZERO')) or stem == 'DIM_TEMPLATE':
            c = Canvas(128 if stem == 'DIM_TEMPLATE' else 24)
            draw_tool(c, stem)
            write_bmp(os.path.join(skin, 'Misc', name), c.pixels())
    for i in range(12):
        c = Canvas(32)
        spinner(c, i)
        write_bmp(os.path.join(skin, 'Misc', 'SPIN%02d.bmp' % (i + 1)), c.pixels())
    c = Canvas(8)
    c.fillpoly([(24, 4), (24, 24), (4, 24)], INK)
    write_bmp(os.path.join(skin, 'Misc', 'TEAR_ARROW.bmp'), c.pixels())
    prompt_bar_icons(skin)
    picture_marker(skin)
    layer_icons(skin)


if __name__ == '__main__':
    main()
