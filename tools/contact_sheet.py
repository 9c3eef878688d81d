#!/usr/bin/python3
"""Renders every picture of the game onto one contact sheet, a label under each.

Usage: contact_sheet.py ASSETS_DIR OUT.png
"""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import names  # noqa: E402

COLS = 12
CELL = 200
LABEL = 30
HEAD = 56
MARGIN = 20


def sections():
    ui = "ui/"
    return [
        ("Painting pictures", [("PaintingGameMenuButtonImages/%s.png" % n, n)
                               for n in ["None"] + names.PAINTING + ["MoreToCome"]], 1),
        ("Matching cards", [("MatchingGameImages/%s.png" % n, n) for n in names.MATCHING + ["Face"]], 1),
        ("Menu, splash, cards, star", [(ui + "menu/%s.png" % n, n) for n in ("tracing", "painting", "matching")]
         + [(ui + "splash.png", "splash")] + [(ui + "colorpage%d.png" % i, "colorpage%d" % i) for i in range(1, 6)]
         + [(ui + "star.png", "star")], 1),
        ("Tracing guide", [(ui + "guide/dot%d.png" % i, "dot%d" % i) for i in range(1, 7)]
         + [(ui + "guide/star.png", "guide star")], 1),
        ("Icons", [(ui + "icons/%s.png" % n, n) for n in names.ICONS], 1),
        ("Pencils", [(ui + "pencils/pencil%d.png" % i, "pencil%d" % i) for i in range(1, 15)]
         + [(ui + "pencils/main%d.png" % i, "main%d" % i) for i in range(1, 9)], 2),
        ("Backgrounds", [(ui + "backgrounds/%s.png" % n, n) for n in names.BACKGROUNDS], 1),
        ("Tracing letters", [("TracingLetters/upper_%s.png" % c, c) for c in names.LETTERS]
         + [("TracingLetters/lower_%s.png" % c.lower(), c.lower()) for c in names.LETTERS]
         + [("TracingLetters/digit_%d.png" % n, str(n)) for n in range(1, 11)], 2),
        ("Tracing menu cards", [("TracingMenuImages/carousel_%03d.png" % i, "%03d" % i) for i in range(1, 27)]
         + [("TracingMenuImages/carousel_%03d.png" % i, "%03d" % i) for i in range(101, 111)], 1),
    ]


def checker(w, h):
    im = Image.new("RGB", (w, h), (255, 255, 255))
    d = ImageDraw.Draw(im)
    for y in range(0, h, 16):
        for x in range(0, w, 16):
            if (x // 16 + y // 16) % 2:
                d.rectangle([x, y, x + 15, y + 15], fill=(236, 238, 242))
    return im


def main():
    assets, out = sys.argv[1], sys.argv[2]
    font = ImageFont.truetype(os.path.join(assets, "fonts", "main.ttf"), 17)
    head = ImageFont.truetype(os.path.join(assets, "fonts", "main-bold.ttf"), 30)
    secs = sections()
    width = MARGIN * 2 + COLS * CELL
    height = MARGIN
    layout = []
    for title, items, per in secs:
        cols = COLS * per
        rows = (len(items) + cols - 1) // cols
        layout.append((title, items, per, height))
        height += HEAD + rows * (CELL // per + LABEL)
    height += MARGIN
    sheet = Image.new("RGB", (width, height), (250, 250, 246))
    d = ImageDraw.Draw(sheet)
    for title, items, per, top in layout:
        d.text((MARGIN, top + 12), title, fill=(40, 40, 60), font=head)
        cell = CELL // per
        cols = COLS * per
        for i, (path, label) in enumerate(items):
            x = MARGIN + (i % cols) * cell
            y = top + HEAD + (i // cols) * (cell + LABEL)
            im = Image.open(os.path.join(assets, path)).convert("RGBA")
            im.thumbnail((cell - 8, cell - 8), Image.LANCZOS)
            bg = checker(cell - 8, cell - 8).convert("RGBA")
            bg.alpha_composite(im, ((cell - 8 - im.width) // 2, (cell - 8 - im.height) // 2))
            sheet.paste(bg.convert("RGB"), (x + 4, y + 4))
            tw = d.textlength(label, font=font)
            d.text((x + (cell - tw) / 2, y + cell), label, fill=(30, 30, 30), font=font)
    sheet.save(out, optimize=True)


if __name__ == "__main__":
    main()
