#!/usr/bin/env python3
"""Prints the number of contours of each character's glyph in a TrueType font file, as fontTools reads it.

    glyph-contours.py FONT-FILE CHARACTERS
"""
import sys

from fontTools.ttLib import TTFont

font = TTFont(sys.argv[1])
cmap = font.getBestCmap()
glyf = font["glyf"]
print(" ".join(str(max(glyf[cmap[ord(c)]].numberOfContours, 0)) for c in sys.argv[2]))
