#!/usr/bin/env python3
"""Makes the stroke font Resources/Environ/plotter.txt from a public-domain Hershey font (.jhf).

    scripts/make-stroke-font.py [/usr/share/hershey-fonts/rowmans.jhf] [Resources/Environ/plotter.txt]

Every code from 32 to 254 gets a glyph: the printable ASCII characters come from the Hershey font, the
accented letters of the single-byte code page are a Hershey letter with an accent drawn over it, a few
signs are drawn here, and the rest are blank with the width of a space. Glyph 161 is the degree sign
(texts draw their degree signs with it).

Glyph space: one text height is the capital height; x runs from the pen position, y up from the
baseline. The program walks every stroke as a closed outline, so each stroke goes out and comes back
along itself; a stroke holds at most 20 points and a glyph at most 10 strokes.
"""
import sys
import unicodedata

HERSHEY = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/hershey-fonts/rowmans.jhf"
OUT = sys.argv[2] if len(sys.argv) > 2 else "Resources/Environ/plotter.txt"

MAX_POINTS = 20
MAX_STROKES = 10
CAP_TOP, BASELINE = -12, 9  # Hershey rows of the capital height and the baseline
UNIT = float(BASELINE - CAP_TOP)


def read_hershey(path):
    """The glyphs in file order: (left, right, [stroke as [(x, y)...]])."""
    glyphs = []
    with open(path, encoding="latin-1") as f:
        lines = f.read().split("\n")
    i = 0
    while i < len(lines):
        line = lines[i].rstrip("\r")
        i += 1
        if len(line) < 8:
            continue
        count = int(line[5:8])
        data = line[8:]
        while len(data) < 2 * count and i < len(lines):
            data += lines[i].rstrip("\r")
            i += 1
        pairs = [data[k:k + 2] for k in range(0, 2 * count, 2)]
        left, right = ord(pairs[0][0]) - 82, ord(pairs[0][1]) - 82
        strokes, current = [], []
        for p in pairs[1:]:
            if p == " R":
                if current:
                    strokes.append(current)
                current = []
            else:
                current.append((ord(p[0]) - 82, ord(p[1]) - 82))
        if current:
            strokes.append(current)
        glyphs.append((left, right, strokes))
    return glyphs


def to_glyph_space(left, strokes):
    return [[((x - left) / UNIT, (BASELINE - y) / UNIT) for x, y in s] for s in strokes]


def split(stroke, most):
    """Pieces of at most `most` points, each starting where the last ended."""
    pieces, start = [], 0
    while start < len(stroke) - 1 or not pieces:
        pieces.append(stroke[start:start + most])
        start += most - 1
    return pieces


def thin(stroke):
    """Every other inner point dropped, the ends kept."""
    if len(stroke) <= 3:
        return stroke
    inner = stroke[1:-1:2]
    return [stroke[0]] + inner + [stroke[-1]]


def out_and_back(strokes):
    """Strokes of at most 10 + 10 - 1 points: out along the stroke and back to its start (a stroke
    that ends where it began is closed already)."""
    half = (MAX_POINTS + 1) // 2
    while True:
        pieces = [p for s in strokes for p in split(s, half)]
        if len(pieces) <= MAX_STROKES:
            break
        strokes = [thin(s) for s in strokes]
    return [p + p[-2::-1] if len(p) > 1 and p[0] != p[-1] else p for p in pieces]


def accent_strokes(mark, width, top):
    """The accents of the code page's letters, over a letter `width` wide whose top is at `top`."""
    c, y = width / 2, top + 0.12
    shapes = {
        "\u0301": [[(c - 0.05, y), (c + 0.12, y + 0.2)]],
        "\u0300": [[(c + 0.05, y), (c - 0.12, y + 0.2)]],
        "\u0302": [[(c - 0.15, y), (c, y + 0.18), (c + 0.15, y)]],
        "\u030c": [[(c - 0.15, y + 0.18), (c, y), (c + 0.15, y + 0.18)]],
        "\u0308": [[(c - 0.12, y + 0.05), (c - 0.12, y + 0.12)], [(c + 0.12, y + 0.05), (c + 0.12, y + 0.12)]],
        "\u0303": [[(c - 0.18, y + 0.05), (c - 0.08, y + 0.15), (c + 0.08, y + 0.05), (c + 0.18, y + 0.15)]],
        "\u030a": [[(c, y), (c - 0.08, y + 0.08), (c, y + 0.16), (c + 0.08, y + 0.08), (c, y)]],
        "\u0327": [[(c, 0), (c + 0.08, -0.1), (c - 0.05, -0.2)]],
    }
    return shapes.get(mark)


def circle(cx, cy, r, n=8):
    import math
    return [[(cx + r * math.cos(2 * math.pi * k / n), cy + r * math.sin(2 * math.pi * k / n)) for k in range(n + 1)]]


# Signs of the code page drawn here, each as (advance, strokes), in text heights.
DRAWN = {
    "\u00b0": (0.5, circle(0.25, 0.85, 0.12)),
    "\u00b7": (0.4, [[(0.2, 0.45), (0.2, 0.5)]]),
    "\u2022": (0.5, circle(0.25, 0.45, 0.1, 6)),
    "\u00d7": (0.8, [[(0.15, 0.2), (0.65, 0.7)], [(0.15, 0.7), (0.65, 0.2)]]),
    "\u00f7": (0.8, [[(0.1, 0.45), (0.7, 0.45)], [(0.4, 0.72), (0.4, 0.76)], [(0.4, 0.14), (0.4, 0.18)]]),
    "\u00b1": (0.8, [[(0.1, 0.55), (0.7, 0.55)], [(0.4, 0.85), (0.4, 0.25)], [(0.1, 0.1), (0.7, 0.1)]]),
    "\u2013": (0.7, [[(0.05, 0.45), (0.65, 0.45)]]),
    "\u2014": (1.1, [[(0.05, 0.45), (1.05, 0.45)]]),
    "\u2018": (0.35, [[(0.2, 0.75), (0.15, 0.9)]]),
    "\u2019": (0.35, [[(0.2, 0.9), (0.15, 0.75)]]),
    "\u201c": (0.5, [[(0.2, 0.75), (0.15, 0.9)], [(0.35, 0.75), (0.3, 0.9)]]),
    "\u201d": (0.5, [[(0.2, 0.9), (0.15, 0.75)], [(0.35, 0.9), (0.3, 0.75)]]),
    "\u00ab": (0.6, [[(0.3, 0.7), (0.1, 0.45), (0.3, 0.2)], [(0.5, 0.7), (0.3, 0.45), (0.5, 0.2)]]),
    "\u00bb": (0.6, [[(0.1, 0.7), (0.3, 0.45), (0.1, 0.2)], [(0.3, 0.7), (0.5, 0.45), (0.3, 0.2)]]),
    "\u00b5": (0.7, [[(0.15, -0.3), (0.15, 0.65)], [(0.15, 0.2), (0.3, 0.0), (0.45, 0.0), (0.55, 0.2)],
                     [(0.55, 0.65), (0.55, 0.0)]]),
    "\u00a6": (0.4, [[(0.2, 1.0), (0.2, 0.55)], [(0.2, 0.35), (0.2, -0.1)]]),
    "\u00ac": (0.8, [[(0.1, 0.55), (0.7, 0.55), (0.7, 0.35)]]),
    "\u00af": (0.7, [[(0.05, 1.1), (0.65, 1.1)]]),
    "\u00a8": (0.5, [[(0.13, 0.95), (0.13, 1.02)], [(0.37, 0.95), (0.37, 1.02)]]),
    "\u00b4": (0.4, [[(0.15, 0.9), (0.3, 1.05)]]),
    "\u00b2": (0.5, [[(0.1, 0.9), (0.2, 1.0), (0.35, 1.0), (0.4, 0.9), (0.1, 0.6), (0.4, 0.6)]]),
    "\u00b3": (0.5, [[(0.1, 1.0), (0.4, 1.0), (0.25, 0.85), (0.4, 0.75), (0.35, 0.62), (0.1, 0.62)]]),
    "\u00b9": (0.4, [[(0.12, 0.92), (0.22, 1.0), (0.22, 0.6)]]),
    "\u00ba": (0.5, circle(0.25, 0.85, 0.12) + [[(0.1, 0.6), (0.4, 0.6)]]),
    "\u00aa": (0.5, circle(0.25, 0.85, 0.12) + [[(0.1, 0.6), (0.4, 0.6)]]),
}

# Characters drawn with the glyph of a similar ASCII character.
SIMILAR = {
    "\u00a0": " ", "\u00ad": "-", "\u2010": "-", "\u2039": "<", "\u203a": ">", "\u201a": ",",
    "\u201e": ",", "\u02c6": "^", "\u02dc": "~", "\u00a1": "!", "\u00bf": "?", "\u00df": "B",
    "\u00d8": "O", "\u00f8": "o", "\u00d0": "D", "\u00f0": "d", "\u00c6": "E", "\u00e6": "e",
    "\u0152": "E", "\u0153": "e", "\u00de": "P", "\u00fe": "p", "\u0192": "f", "\u2026": ".",
    "\u00a2": "c", "\u00a3": "L", "\u00a5": "Y", "\u20ac": "C", "\u00a7": "S", "\u00a9": "C",
    "\u00ae": "R", "\u2122": "T", "\u00b6": "P", "\u2020": "+", "\u2021": "+", "\u2030": "%",
    "\u00a4": "o",
}


def main():
    hershey = read_hershey(HERSHEY)
    ascii_glyphs = {}
    for k, (left, right, strokes) in enumerate(hershey[:95]):
        ascii_glyphs[chr(32 + k)] = ((right - left) / UNIT, to_glyph_space(left, strokes))

    def glyph_for(ch):
        if ch in ascii_glyphs:
            return ascii_glyphs[ch]
        if ch in DRAWN:
            return DRAWN[ch]
        if ch in SIMILAR:
            return ascii_glyphs[SIMILAR[ch]]
        parts = unicodedata.normalize("NFD", ch)
        if len(parts) == 2 and parts[0] in ascii_glyphs:
            advance, strokes = ascii_glyphs[parts[0]]
            top = max((y for s in strokes for _, y in s), default=0.7)
            mark = accent_strokes(parts[1], advance, top)
            if mark:
                return advance, strokes + mark
        return 0.7, []

    out = ["# Stroke font: glyph code and advance, stroke count, then per stroke its point count and",
           "# kind (1 a polyline) and the points' x y in text heights.",
           "# Made by scripts/make-stroke-font.py from a public-domain Hershey font."]
    for code in range(32, 255):
        if code == 161:
            ch = "\u00b0"  # the degree sign's glyph
        else:
            ch = bytes([code]).decode("cp1252", errors="replace")
        advance, strokes = glyph_for(ch)
        strokes = out_and_back(strokes) if strokes else []
        out.append("%d %.4f" % (code, advance))
        out.append("%d" % len(strokes))
        for s in strokes:
            assert len(s) <= MAX_POINTS
            out.append("%d 1" % len(s))
            out.append(" ".join("%.4f %.4f" % p for p in s))
    with open(OUT, "w", newline="\r\n") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
