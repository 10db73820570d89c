#!/usr/bin/env python3
# Bitmap files for the bitmap reader's tests, written by PIL and ImageMagick from one small picture:
# "write KIND PATH" writes the kind (pil-1, pil-grey, pil-8, pil-24, im-4, im-rle8, im-16, im-32, im-core8);
# "read PATH" prints the width and height and then every pixel's red, green and blue as PIL decodes them,
# rows top to bottom.
import random
import subprocess
import sys
import tempfile

from PIL import Image


def picture():
    random.seed(7)
    im = Image.new("RGB", (7, 5))
    im.putdata([(random.randrange(256), random.randrange(256), random.randrange(256)) for _ in range(35)])
    return im


def magick(path, *options):
    with tempfile.NamedTemporaryFile(suffix=".png") as source:
        picture().save(source.name)
        subprocess.run(["/usr/bin/convert", source.name, *options[:-1], options[-1] + path], check=True)


def write(kind, path):
    im = picture()
    if kind == "pil-1":
        im.convert("1").save(path)
    elif kind == "pil-grey":
        im.convert("L").save(path)
    elif kind == "pil-8":
        im.convert("P", palette=Image.ADAPTIVE, colors=20).save(path)
    elif kind == "pil-24":
        im.save(path)
    elif kind == "im-4":
        magick(path, "-colors", "12", "-type", "Palette", "-depth", "4", "BMP3:")
    elif kind == "im-rle8":
        magick(path, "-colors", "30", "-type", "Palette", "-compress", "RLE", "BMP3:")
    elif kind == "im-16":
        # ImageMagick marks its 5-5-5 pixels as bit fields without writing the masks; marked plain, they
        # are the standard 16-bit layout that PIL reads.
        magick(path, "-define", "bmp:subtype=RGB555", "BMP3:")
        with open(path, "r+b") as f:
            f.seek(30)
            f.write(bytes(4))
    elif kind == "im-32":
        magick(path, "-alpha", "on", "-define", "bmp3:alpha=true", "BMP3:")
    elif kind == "im-core8":
        magick(path, "-colors", "30", "-type", "Palette", "BMP2:")
    else:
        sys.exit("unknown kind " + kind)


def main():
    if sys.argv[1] == "write":
        write(sys.argv[2], sys.argv[3])
    else:
        im = Image.open(sys.argv[2]).convert("RGB")
        print(im.width, im.height)
        for y in range(im.height):
            print(" ".join("%d %d %d" % im.getpixel((x, y)) for x in range(im.width)))


main()
