#!/usr/bin/env python3
"""Draws the pictures of the splash window and the tip of the day as BMP files of our own: the canvas,
the operating-system mark (a plain desktop sketch, no maker's logo), the add-on pack's mark, the Beta
tile and the light bulb. Letters come from a small block font below, so no font file is needed.

Usage: scripts/make-splash-pictures.py Resources/Skins/sys/Misc
"""
import math
import os
import struct
import sys

# A 5 x 7 block font for the few letters the pictures use.
FONT = {
    'A': ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    'B': ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    'C': ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    'D': ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    'E': ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    'I': ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    'L': ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    'M': ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    'N': ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    'O': ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    'R': ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    'S': ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    'T': ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    'V': ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    '2': ["01110", "10001", "00001", "00110", "01000", "10000", "11111"],
    '3': ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    '/': ["00001", "00010", "00010", "00100", "01000", "01000", "10000"],
    ' ': ["00000"] * 7,
}


class Picture:
    def __init__(self, w, h, ground=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [[ground] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.set(x, y, c)

    def line(self, x0, y0, x1, y1, c, w=1):
        n = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(n + 1):
            t = i / n
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            for dy in range(w):
                for dx in range(w):
                    self.set(int(round(x)) + dx, int(round(y)) + dy, c)

    def disc(self, cx, cy, r, c):
        for y in range(int(cy - r), int(cy + r) + 2):
            for x in range(int(cx - r), int(cx + r) + 2):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.set(x, y, c)

    def text(self, x, y, words, c, scale):
        for ch in words:
            for row, bits in enumerate(FONT[ch]):
                for col, bit in enumerate(bits):
                    if bit == '1':
                        self.rect(x + col * scale, y + row * scale, x + (col + 1) * scale, y + (row + 1) * scale, c)
            x += 6 * scale

    def write(self, path):
        data = bytearray()
        for row in reversed(self.px):
            for r, g, b, a in row:
                data += bytes((b, g, r, a))
        header = struct.pack('<IiiHHIIiiII', 124, self.w, self.h, 1, 32, 3, len(data), 2835, 2835, 0, 0)
        header += struct.pack('<IIII', 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
        header += b'BGRs' + bytes(36) + struct.pack('<IIIIIII', 0, 0, 0, 4, 0, 0, 0)
        offset = 14 + len(header)
        with open(path, 'wb') as f:
            f.write(b'BM' + struct.pack('<IHHI', offset + len(data), 0, 0, offset))
            f.write(header)
            f.write(data)


def canvas():
    p = Picture(465, 375)
    for y in range(375):
        t = y / 374
        c = (int(18 + 20 * t), int(40 + 40 * t), int(86 + 60 * t), 255)
        for x in range(465):
            p.px[y][x] = c
    # A wireframe box in perspective, the program's subject.
    grid = (90, 140, 200, 255)
    for i in range(0, 9):
        p.line(30 + i * 16, 340, 90 + i * 16, 300, grid)
        p.line(30 + i * 7.5, 340 - i * 5, 158 + i * 7.5, 340 - i * 5, grid)
    edge = (235, 190, 60, 255)
    front = [(200, 245), (270, 245), (270, 315), (200, 315)]
    back = [(235, 217), (305, 217), (305, 287), (235, 287)]
    for a, b in zip(front, front[1:] + front[:1]):
        p.line(*a, *b, edge, 2)
    for a, b in zip(back, back[1:] + back[:1]):
        p.line(*a, *b, edge, 2)
    for a, b in zip(front, back):
        p.line(*a, *b, edge, 2)
    white = (255, 255, 255, 255)
    p.text(40, 90, "MORVELTA", white, 6)
    p.text(42, 150, "2D/3D CAD", (190, 210, 240, 255), 3)
    return p


def desktop_mark():
    # A plain screen with two windows: which system runs the program, without anybody's logo.
    p = Picture(105, 20)
    grey, light, blue = (200, 205, 212, 255), (245, 247, 250, 255), (70, 120, 190, 255)
    p.rect(2, 1, 30, 16, grey)
    p.rect(4, 3, 28, 14, light)
    p.rect(6, 5, 16, 10, blue)
    p.rect(18, 8, 26, 13, (120, 160, 210, 255))
    p.rect(13, 16, 19, 18, grey)
    p.rect(9, 18, 23, 19, grey)
    return p


def sail_mark():
    p = Picture(128, 20)
    sail, mast, ink = (250, 250, 255, 255), (200, 170, 110, 255), (255, 255, 255, 255)
    for y in range(2, 17):
        for x in range(4, 4 + (y - 1)):
            p.set(x, y, sail)
    p.line(3, 1, 3, 18, mast)
    p.text(26, 3, "SAILVANE", ink, 2)
    return p


def beta_tile():
    p = Picture(55, 20)
    p.rect(0, 0, 55, 20, (230, 120, 20, 200))
    p.text(4, 3, "BETA", (255, 255, 255, 255), 2)
    return p


def light_bulb():
    p = Picture(60, 122, (255, 255, 255, 0))
    glass, glow, metal = (255, 226, 90, 255), (255, 245, 190, 255), (150, 150, 160, 255)
    p.disc(30, 40, 27, glass)
    p.disc(24, 32, 10, glow)
    p.rect(18, 62, 42, 70, glass)
    for i, y in enumerate(range(72, 98, 5)):
        p.rect(18, y, 42, y + 3, metal)
    p.rect(24, 100, 36, 106, metal)
    for a in range(0, 360, 45):
        r0, r1 = 29, 30
        p.set(int(30 + r0 * math.cos(math.radians(a))), int(40 + r1 * math.sin(math.radians(a))), glass)
    return p


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else 'Resources/Skins/sys/Misc'
    os.makedirs(folder, exist_ok=True)
    for name, picture in [("SPLASH_MVU.bmp", canvas()), ("SPLASHITEM_OSWIN.bmp", desktop_mark()),
                          ("SPLASHITEM_SAIL.bmp", sail_mark()), ("SPLASHITEM_BETA.bmp", beta_tile()),
                          ("LIGHTBULB.bmp", light_bulb())]:
        picture.write(os.path.join(folder, name))


if __name__ == '__main__':
    main()
