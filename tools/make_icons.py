#!/usr/bin/python3
"""Makes the application icon: a scalable SVG and PNGs at the sizes desktops ask for.

The icon is drawn in the pictures' own style (the card of the main menu buttons, a
pencil of the toolbar, a child's wavy line in the pencil colours), so the game looks
the same in a launcher as it does on its menu.

Usage: make_icons.py OUT_DIR APP_ID
Writes OUT_DIR/APP_ID.svg and OUT_DIR/APP_ID-16.png, -32.png, -48.png, -64.png, -128.png, -256.png, -512.png.
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_pictures as pictures  # noqa: E402
import names  # noqa: E402

SIZES = [16, 32, 48, 64, 128, 256, 512]


def scribble(y, colour):
    """One wavy crayon line across the card."""
    return ('<path d="M44 %d C76 %d 100 %d 128 %d C156 %d 180 %d 212 %d" fill="none" stroke="%s" '
            'stroke-width="15" stroke-linecap="round"/>' % (y, y - 22, y + 22, y, y - 22, y + 22, y, colour))


def icon_svg():
    card = ('<rect x="8" y="14" width="240" height="236" rx="46" fill="#1f68b8"/>'
            '<rect x="8" y="6" width="240" height="236" rx="46" fill="#5fb3ff"/>'
            '<rect x="20" y="18" width="216" height="212" rx="36" fill="#fffdf5"/>')
    lines = "".join(scribble(y, pictures.hexcol(names.PENCILS[i]))
                    for y, i in [(66, 0), (110, 2), (154, 4), (198, 7)])
    pencil = ('<g transform="translate(214 156) rotate(52) scale(0.4) translate(-48 -12)">%s</g>'
              % pictures.pencil_shape(names.PENCILS[8]))
    return pictures.doc(256, 256, card + lines + pencil)


def main():
    out, app_id = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    svg = os.path.join(out, app_id + ".svg")
    with open(svg, "w") as f:
        f.write(icon_svg() + "\n")
    with tempfile.TemporaryDirectory() as work:
        r = pictures.Renderer(out, work)
        for size in SIZES:
            r.svg_file(svg, "%s-%d.png" % (app_id, size), size, size)


if __name__ == "__main__":
    main()
