#!/usr/bin/python3
"""Makes every picture of the game and copies its fonts.

Hand-drawn SVG sources (assets/src/painting, assets/src/matching) are rendered with
rsvg-convert; the rest (icons, cards, pencils, backgrounds, letters) is drawn here as
SVG from the tables below and rendered the same way. Letters come straight from the
font's outlines (fontTools), so nothing depends on the fonts installed on the machine.

Usage: make_pictures.py ASSETS_DIR
"""
import math
import os
import shutil
import subprocess
import sys
import tempfile

from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import names  # noqa: E402

FONT_DIR = "/usr/share/fonts/truetype/andika"
FONT_REGULAR = os.path.join(FONT_DIR, "Andika-Regular.ttf")
FONT_BOLD = os.path.join(FONT_DIR, "Andika-Bold.ttf")
FONT_LICENCE = "/usr/share/doc/fonts-sil-andika/copyright"

INK = "#3b2a26"  # the soft dark outline of every coloured picture

# Bright card colours, light to dark pairs (fill, outline).
BRIGHT = [("#ff6b6b", "#c23b3b"), ("#ffa62b", "#c8740a"), ("#ffd23f", "#c9a000"),
          ("#6cc04a", "#3f8a24"), ("#2ec4b6", "#17867b"), ("#3aa0ff", "#1f68b8"),
          ("#9b6bff", "#6a3fc7"), ("#ff6fb5", "#c2407f")]


def hexcol(rgb):
    return "#%02x%02x%02x" % tuple(rgb)


def shade(rgb, f):
    """f < 1 darkens towards black, f > 1 lightens towards white."""
    if f <= 1:
        return tuple(int(round(c * f)) for c in rgb)
    t = f - 1
    return tuple(int(round(c + (255 - c) * t)) for c in rgb)


class Renderer:
    def __init__(self, out, work):
        self.out = out
        self.work = work
        self.count = 0

    def svg_file(self, src, dst_rel, w, h):
        dst = os.path.join(self.out, dst_rel)
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-o", dst, src], check=True)
        subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all", dst], check=True)
        self.count += 1

    def svg(self, text, dst_rel, w, h):
        self.count += 0
        src = os.path.join(self.work, "pic%04d.svg" % self.count)
        with open(src, "w") as f:
            f.write(text)
        self.svg_file(src, dst_rel, w, h)


def doc(w, h, body, defs=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<defs>%s</defs>%s</svg>' % (w, h, w, h, defs, body))


# --- Text from the font's outlines ---------------------------------------------------
class Font:
    def __init__(self, path):
        self.tt = TTFont(path)
        self.glyphs = self.tt.getGlyphSet()
        self.cmap = self.tt.getBestCmap()
        self.upem = self.tt["head"].unitsPerEm
        self.cap = self.tt["OS/2"].sCapHeight

    def glyph(self, ch):
        return self.glyphs[self.cmap[ord(ch)]]

    def layout(self, text, size):
        """Path data of `text` at cap height `size` px, origin at the left of the
        baseline, and its ink bounds (x0, y0, x1, y1) in the same pixel space."""
        s = size / self.cap
        parts, x = [], 0.0
        bx0 = by0 = math.inf
        bx1 = by1 = -math.inf
        for ch in text:
            g = self.glyph(ch)
            pen = SVGPathPen(self.glyphs)
            # Outlines in pixels (y down), so stroke widths given by callers are pixels too.
            g.draw(TransformPen(pen, (s, 0, 0, -s, x, 0)))
            bp = BoundsPen(self.glyphs)
            g.draw(bp)
            if bp.bounds:
                x0, y0, x1, y1 = bp.bounds
                bx0, bx1 = min(bx0, x + x0 * s), max(bx1, x + x1 * s)
                by0, by1 = min(by0, -y1 * s), max(by1, -y0 * s)
            parts.append('<path d="%s"/>' % pen.getCommands())
            x += g.width * s
        return "".join(parts), (bx0, by0, bx1, by1)

    def centred(self, text, size, cx, cy, attrs, baseline=None):
        """Text centred on (cx, cy) by its ink box (or at a fixed baseline)."""
        body, (x0, y0, x1, y1) = self.layout(text, size)
        dx = cx - (x0 + x1) / 2
        dy = baseline if baseline is not None else cy - (y0 + y1) / 2
        return '<g transform="translate(%.2f %.2f)" %s>%s</g>' % (dx, dy, attrs, body)


# --- Painting and matching pictures (hand-drawn sources) -----------------------------
def painting(r, src):
    for name in names.PAINTING + names.PAINTING_EXTRA:
        r.svg_file(os.path.join(src, "painting", name + ".svg"),
                   "PaintingGameMenuButtonImages/%s.png" % name, 1024, 1024)


def matching(r, src):
    for name in names.MATCHING + ["Face"]:
        r.svg_file(os.path.join(src, "matching", name + ".svg"),
                   "MatchingGameImages/%s.png" % name, 512, 512)


# --- Card backgrounds of the picture grid --------------------------------------------
COLORPAGES = [((255, 214, 102), (255, 247, 214)), ((255, 143, 171), (255, 232, 238)),
              ((116, 192, 252), (228, 243, 255)), ((140, 217, 110), (236, 250, 228)),
              ((178, 145, 255), (240, 233, 255))]


def colorpages(r):
    for i, (edge, inner) in enumerate(COLORPAGES, 1):
        body = ('<rect x="6" y="6" width="448" height="378" rx="42" fill="%s"/>'
                '<rect x="6" y="14" width="448" height="370" rx="42" fill="%s" opacity="0.25"/>'
                '<rect x="26" y="26" width="408" height="338" rx="28" fill="%s"/>'
                '<circle cx="52" cy="52" r="8" fill="#fff" opacity="0.8"/>'
                '<circle cx="408" cy="52" r="8" fill="#fff" opacity="0.8"/>'
                '<circle cx="52" cy="338" r="8" fill="#fff" opacity="0.8"/>'
                '<circle cx="408" cy="338" r="8" fill="#fff" opacity="0.8"/>'
                % (hexcol(edge), hexcol(shade(edge, 0.7)), hexcol(inner)))
        r.svg(doc(460, 390, body), "ui/colorpage%d.png" % i, 460, 390)


# --- Button icons ----------------------------------------------------------------------
def gear(cx, cy, r_out, r_in, teeth):
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        rad = r_out if (i % 4) in (1, 2) else r_in
        pts.append("%.1f %.1f" % (cx + rad * math.cos(a), cy + rad * math.sin(a)))
    return "M" + " L".join(pts) + " Z"


W = 'fill="#fff"'
WS = 'fill="none" stroke="#fff" stroke-linecap="round" stroke-linejoin="round"'
ICON_SYMBOLS = {
    "home": ('#3aa0ff', '<path d="M128 62 L200 124 L178 124 L178 194 L146 194 L146 152 L110 152 '
             'L110 194 L78 194 L78 124 L56 124 Z" %s stroke="#fff" stroke-width="8" '
             'stroke-linejoin="round"/>' % W),
    "back": ('#ffa62b', '<path d="M188 128 L78 128 M120 84 L74 128 L120 172" %s stroke-width="24"/>' % WS),
    "reset": ('#ff6b6b', '<path d="M128.0 70.0 A58 58 0 1 1 75.4 103.5" %s stroke-width="22"/>'
              '<path d="M86.4 79.9 L53.8 97.8 L93.7 116.4 Z" %s stroke="#fff" stroke-width="8" '
              'stroke-linejoin="round"/>' % (WS, W)),
    "prev": ('#9b6bff', '<path d="M150 70 L92 128 L150 186" %s stroke-width="30"/>' % WS),
    "next": ('#9b6bff', '<path d="M106 70 L164 128 L106 186" %s stroke-width="30"/>' % WS),
    "sound": ('#2ec4b6', '<path d="M62 106 L94 106 L134 70 L134 186 L94 150 L62 150 Z" %s '
              'stroke="#fff" stroke-width="8" stroke-linejoin="round"/>'
              '<path d="M156 102 Q172 128 156 154" %s stroke-width="14"/>'
              '<path d="M178 82 Q206 128 178 174" %s stroke-width="14"/>' % (W, WS, WS)),
    "case": ('#ff6fb5', None),  # letters "Aa", drawn from the font
    "settings": ('#5b7bd5', '<path d="%s" %s/><circle cx="128" cy="128" r="24" fill="#5b7bd5"/>'
                 % (gear(128, 128, 70, 52, 8), W)),
    "close": ('#ff6b6b', '<path d="M88 88 L168 168 M168 88 L88 168" %s stroke-width="28"/>' % WS),
    "playagain": ('#6cc04a', '<path d="M186 128 A58 58 0 1 1 166 84" %s stroke-width="18"/>'
                  '<path d="M150 58 L192 72 L172 110 Z" %s stroke="#fff" stroke-width="8" '
                  'stroke-linejoin="round"/>'
                  '<path d="M112 100 L152 128 L112 156 Z" %s stroke="#fff" stroke-width="8" '
                  'stroke-linejoin="round"/>' % (WS, W, W)),
    "easy": ('#6cc04a', '<circle cx="98" cy="108" r="14" %s/><circle cx="158" cy="108" r="14" %s/>'
             '<path d="M78 146 Q128 204 178 146" %s stroke-width="16"/>' % (W, W, WS)),
    "medium": ('#ffa62b', '<circle cx="98" cy="108" r="14" %s/><circle cx="158" cy="108" r="14" %s/>'
               '<path d="M88 162 Q128 180 168 162" %s stroke-width="16"/>' % (W, W, WS)),
    "hard": ('#ff5a5a', '<path d="M76 82 L116 96 M180 82 L140 96" %s stroke-width="12"/>'
             '<circle cx="98" cy="118" r="13" %s/><circle cx="158" cy="118" r="13" %s/>'
             '<ellipse cx="128" cy="168" rx="20" ry="24" %s stroke-width="14"/>' % (WS, W, W, WS)),
}


def icons(r, bold):
    for name in names.ICONS:
        colour, symbol = ICON_SYMBOLS[name]
        if symbol is None:
            symbol = bold.centred("Aa", 92, 128, 132, 'fill="#fff"')
        rgb = tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))
        body = ('<circle cx="128" cy="134" r="118" fill="%s"/>'
                '<circle cx="128" cy="126" r="118" fill="%s"/>'
                '<ellipse cx="128" cy="70" rx="80" ry="38" fill="#fff" opacity="0.22"/>'
                '<circle cx="128" cy="126" r="108" fill="none" stroke="#fff" stroke-width="6" opacity="0.5"/>'
                '%s' % (hexcol(shade(rgb, 0.7)), colour, symbol))
        r.svg(doc(256, 256, body), "ui/icons/%s.png" % name, 256, 256)


# --- Pencils ---------------------------------------------------------------------------
def pencil_shape(rgb):
    """A pencil pointing up in a 96 x 384 box."""
    body, dark, light = hexcol(rgb), hexcol(shade(rgb, 0.65)), hexcol(shade(rgb, 1.45))
    return ('<g stroke="%s" stroke-width="5" stroke-linejoin="round">'
            '<rect x="14" y="300" width="68" height="70" rx="14" fill="#ff9eb5"/>'
            '<rect x="12" y="276" width="72" height="34" rx="4" fill="#c9ced6"/>'
            '<path d="M14 120 L48 12 L82 120 Z" fill="#f6d7a7"/>'
            '<path d="M37 46 L48 12 L59 46 Q48 52 37 46 Z" fill="%s"/>'
            '<rect x="14" y="118" width="68" height="160" fill="%s"/>'
            '<path d="M14 120 Q31 108 48 120 Q65 108 82 120" fill="none"/>'
            '</g>'
            '<rect x="24" y="124" width="14" height="148" rx="7" fill="%s" opacity="0.9"/>'
            '<path d="M26 284 L70 284 M26 300 L70 300" stroke="#9aa1ab" stroke-width="4"/>'
            % (dark, body, body, light))


def pencils(r):
    for i, rgb in enumerate(names.PENCILS, 1):
        r.svg(doc(96, 384, pencil_shape(rgb)), "ui/pencils/pencil%d.png" % i, 96, 384)
    for i, n in enumerate(names.MAIN_PENCILS, 1):
        body = ('<ellipse cx="128" cy="232" rx="84" ry="14" fill="#000" opacity="0.12"/>'
                '<g transform="translate(128 128) rotate(45) scale(0.62) translate(-48 -192)">%s</g>'
                % pencil_shape(names.PENCILS[n - 1]))
        r.svg(doc(256, 256, body), "ui/pencils/main%d.png" % i, 256, 256)


# --- Brushes ---------------------------------------------------------------------------
def brush_shape(rgb):
    """A paint brush pointing up, its bristles dipped in the colour, in a 96 x 384 box."""
    paint, dark = hexcol(rgb), hexcol(shade(rgb, 0.65))
    return ('<g stroke="%s" stroke-width="5" stroke-linejoin="round">'
            '<path d="M34 206 L62 206 L58 368 Q48 380 38 368 Z" fill="#c98b4f" stroke="#8a5a2b"/>'
            '<rect x="22" y="150" width="52" height="62" rx="8" fill="#c9ced6" stroke="#8d939c"/>'
            '<path d="M24 152 Q18 90 48 14 Q78 90 72 152 Z" fill="#f3e2c0" stroke="#b79a66"/>'
            '<path d="M30 100 Q34 56 48 14 Q62 56 66 100 Q48 112 30 100 Z" fill="%s"/>'
            '</g>'
            '<path d="M40 96 Q42 60 48 36" stroke="#fff" stroke-width="6" fill="none" '
            'stroke-linecap="round" opacity="0.55"/>'
            '<path d="M26 176 L70 176 M26 190 L70 190" stroke="#9aa1ab" stroke-width="4"/>'
            % (dark, paint))


def brushes(r):
    for i, n in enumerate(names.MAIN_PENCILS, 1):
        body = ('<ellipse cx="128" cy="232" rx="84" ry="14" fill="#000" opacity="0.12"/>'
                '<g transform="translate(128 122) rotate(40) scale(0.7) translate(-48 -192)">%s</g>'
                % brush_shape(names.PENCILS[n - 1]))
        r.svg(doc(256, 256, body), "ui/brushes/main%d.png" % i, 256, 256)


# --- Star particle ---------------------------------------------------------------------
def star_path(cx, cy, r_out, r_in, points=5, rot=-90):
    pts = []
    for i in range(points * 2):
        a = math.radians(rot + 180.0 * i / points)
        rad = r_out if i % 2 == 0 else r_in
        pts.append("%.2f %.2f" % (cx + rad * math.cos(a), cy + rad * math.sin(a)))
    return "M" + " L".join(pts) + " Z"


def star(r):
    defs = '<filter id="soft" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="1.6"/></filter>'
    body = '<path d="%s" fill="#fff" filter="url(#soft)"/>' % star_path(32, 34, 28, 12)
    r.svg(doc(64, 64, body, defs), "ui/star.png", 64, 64)


# --- Backgrounds -----------------------------------------------------------------------
BACKGROUNDS = {
    "menu": ("#bfe6ff", "#eaf7ff", "#9ed6a0", "#fff6a8"),
    "tracing": ("#fff4d6", "#fffbef", "#ffe1b3", "#ffd6e0"),
    "tracing_menu": ("#c9f2e4", "#effcf7", "#a6e3c8", "#fff2b3"),
    "painting_menu": ("#ffe0ea", "#fff5f8", "#ffc2d4", "#d9ecff"),
    "matching": ("#e6dcff", "#f7f3ff", "#cbbcf7", "#ffe3b3"),
}


def cloud(x, y, s):
    return ('<g transform="translate(%d %d) scale(%.2f)" fill="#fff" opacity="0.75">'
            '<circle cx="0" cy="0" r="40"/><circle cx="45" cy="-18" r="52"/>'
            '<circle cx="95" cy="0" r="40"/><rect x="0" y="-10" width="95" height="50" rx="25"/></g>'
            % (x, y, s))


def backgrounds(r):
    for name in names.BACKGROUNDS:
        top, bottom, hill, accent = BACKGROUNDS[name]
        defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
                '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
                % (top, bottom))
        body = ['<rect width="1280" height="720" fill="url(#sky)"/>',
                '<circle cx="1120" cy="110" r="70" fill="%s" opacity="0.8"/>' % accent,
                cloud(160, 130, 1.0), cloud(560, 90, 0.7), cloud(860, 190, 0.85),
                '<circle cx="90" cy="420" r="26" fill="%s" opacity="0.45"/>' % accent,
                '<circle cx="1210" cy="430" r="18" fill="%s" opacity="0.45"/>' % accent,
                '<path d="M0 600 C220 520 420 540 640 600 C860 660 1060 560 1280 590 L1280 720 L0 720 Z" '
                'fill="%s" opacity="0.65"/>' % hill,
                '<path d="M0 660 C260 610 520 640 760 670 C980 700 1140 640 1280 650 L1280 720 L0 720 Z" '
                'fill="%s" opacity="0.9"/>' % hill]
        r.svg(doc(1280, 720, "".join(body), defs), "ui/backgrounds/%s.png" % name, 1280, 720)


# --- Letters ---------------------------------------------------------------------------
def tracing_letters(r, bold):
    grey = ('fill="#d9dbe2" stroke="#9a9ca8" stroke-width="24" stroke-linejoin="round" '
            'paint-order="stroke"')  # stroke under the fill: overlapping contours leave no seams
    cap = 520
    s = cap / bold.cap
    asc = 1600 * s   # top of b, d, h, k, l
    desc = 490 * s   # bottom of g, j, p, q, y
    items = [("upper_" + c, c, 400 + cap / 2) for c in names.LETTERS]
    items += [("lower_" + c.lower(), c.lower(), 400 + (asc - desc) / 2) for c in names.LETTERS]
    items += [("digit_%d" % n, str(n), 400 + cap / 2) for n in range(1, 10)]
    for name, text, baseline in items:
        body = bold.centred(text, cap, 400, 400, grey, baseline=baseline)
        r.svg(doc(800, 800, body), "TracingLetters/%s.png" % name, 800, 800)
    body = bold.centred("10", 470, 400, 400, grey, baseline=400 + 470 / 2)
    r.svg(doc(800, 800, body), "TracingLetters/digit_10.png", 800, 800)


# --- Tracing guide: start dots and the star -------------------------------------------
# The order of a character's strokes reads from colour as well as from the number:
# the first is a bright green ("go"), the others cooler and calmer.
GUIDE_DOTS = ["#22c55e", "#3b82f6", "#a855f7", "#f59e0b", "#ec4899", "#14b8a6"]


def guide(r, bold):
    for i, fill in enumerate(GUIDE_DOTS, 1):
        num = bold.centred(str(i), 58, 64, 66, 'fill="#fff"')
        body = ('<circle cx="64" cy="67" r="58" fill="#000" opacity="0.18"/>'
                '<circle cx="64" cy="64" r="58" fill="#fff"/>'
                '<circle cx="64" cy="64" r="50" fill="%s"/>%s' % (fill, num))
        r.svg(doc(128, 128, body), "ui/guide/dot%d.png" % i, 128, 128)
    star = star_path(64, 66, 60, 27)
    body = ('<path d="%s" fill="#ffcc33" stroke="#f08c00" stroke-width="7" stroke-linejoin="round"/>'
            '<path d="%s" fill="#fff3b0" opacity="0.7"/>' % (star, star_path(58, 56, 22, 10)))
    # Drawn large: the celebration shows it over half the letter.
    r.svg(doc(128, 128, body), "ui/guide/star.png", 384, 384)


def carousel(r, bold):
    items = [("carousel_%03d" % (i + 1), c) for i, c in enumerate(names.LETTERS)]
    items += [("carousel_%03d" % (100 + n), str(n)) for n in range(1, 11)]
    for k, (name, text) in enumerate(items):
        fill, edge = BRIGHT[k % len(BRIGHT)]
        size = 230 if len(text) == 1 else 190
        letter = bold.centred(text, size, 200, 206, 'fill="#fff" stroke="%s" stroke-width="14" '
                              'stroke-linejoin="round" paint-order="stroke"' % edge)
        body = ('<rect x="12" y="20" width="376" height="370" rx="56" fill="%s"/>'
                '<rect x="12" y="10" width="376" height="370" rx="56" fill="%s"/>'
                '<rect x="30" y="28" width="340" height="334" rx="42" fill="none" stroke="#fff" '
                'stroke-width="6" opacity="0.55"/>'
                '<ellipse cx="130" cy="70" rx="70" ry="24" fill="#fff" opacity="0.25"/>'
                '%s' % (edge, fill, letter))
        r.svg(doc(400, 400, body), "TracingMenuImages/%s.png" % name, 400, 400)


# --- Main menu buttons and splash ------------------------------------------------------
def menu_buttons(r, bold):
    card = ('<rect x="16" y="28" width="480" height="472" rx="70" fill="%s"/>'
            '<rect x="16" y="12" width="480" height="472" rx="70" fill="%s"/>'
            '<rect x="40" y="36" width="432" height="424" rx="52" fill="none" stroke="#fff" '
            'stroke-width="8" opacity="0.6"/>')
    pencil = pencil_shape((255, 77, 77))
    # Tracing: a dotted A with a pencil tracing it, the traced part in red.
    hollow = bold.centred("A", 300, 236, 250, 'fill="#ffffff" fill-opacity="0.55"')
    dotted = bold.centred("A", 300, 236, 250, 'fill="none" stroke="#1f68b8" stroke-width="14" '
                          'stroke-dasharray="0.1 26" stroke-linecap="round"')
    # the right leg of the A, partly traced already, the pencil at the end of the line
    traced = '<path d="M250 118 L318 322" stroke="#ff4d4d" stroke-width="26" stroke-linecap="round"/>'
    body = (card % ("#1f68b8", "#5fb3ff") + hollow + dotted + traced +
            '<g transform="translate(318 322) rotate(210) scale(0.62) translate(-48 -12)">%s</g>' % pencil)
    r.svg(doc(512, 512, body), "ui/menu/tracing.png", 512, 512)
    # Painting: a brush with a rainbow of paint.
    blobs = "".join('<circle cx="%d" cy="%d" r="%d" fill="%s" stroke="%s" stroke-width="6"/>'
                    % (x, y, rr, c, INK) for x, y, rr, c in
                    [(130, 150, 46, "#ff6b6b"), (230, 110, 40, "#ffd23f"), (120, 270, 40, "#3aa0ff"),
                     (220, 220, 30, "#6cc04a"), (330, 130, 28, "#9b6bff")])
    brush = ('<g transform="translate(300 300) rotate(-40)" stroke="%s" stroke-width="8" stroke-linejoin="round">'
             '<path d="M-26 40 L-20 200 C-20 222 20 222 20 200 L26 40 Z" fill="#c8874a"/>'
             '<rect x="-32" y="-30" width="64" height="72" rx="8" fill="#c9ced6"/>'
             '<path d="M-30 -30 C-44 -90 -20 -150 0 -196 C20 -150 44 -90 30 -30 Z" fill="#ff6b6b"/>'
             '</g>' % INK)
    splash = ('<path d="M310 400 C290 360 340 330 370 350 C390 320 450 330 450 370 C480 390 470 440 430 440 '
              'C420 470 360 470 350 445 C320 450 300 425 310 400 Z" fill="#ff6b6b" stroke="%s" stroke-width="6"/>' % INK)
    body = card % ("#c2407f", "#ff8fc6") + blobs + splash + brush
    r.svg(doc(512, 512, body), "ui/menu/painting.png", 512, 512)
    # Matching: two cards with the same picture.
    heart = ('<path d="M0 50 C-40 20 -70 -5 -70 -35 C-70 -58 -52 -72 -34 -72 C-18 -72 -6 -62 0 -50 '
             'C6 -62 18 -72 34 -72 C52 -72 70 -58 70 -35 C70 -5 40 20 0 50 Z" fill="#ff4d6d" '
             'stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % INK)
    one = ('<g transform="translate(%d 262) rotate(%d)">'
           '<rect x="-95" y="-130" width="190" height="260" rx="26" fill="#fff" stroke="%s" stroke-width="8"/>'
           '<rect x="-78" y="-113" width="156" height="226" rx="16" fill="#fff4c2"/>%s</g>')
    body = (card % ("#6a3fc7", "#b394ff") + one % (170, -12, INK, heart) + one % (342, 12, INK, heart) +
            '<path d="%s" fill="#ffd23f" stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
            % (star_path(256, 92, 40, 18), INK))
    r.svg(doc(512, 512, body), "ui/menu/matching.png", 512, 512)


def splash(r, bold):
    colours = ["#ff4d4d", "#ff9500", "#ffc300", "#6cc04a", "#00b8a9", "#29abe2", "#8046c8",
               "#ff69b4", "#ff4d4d", "#ff9500", "#6cc04a", "#29abe2", "#8046c8"]
    text = "Crayon Corner"
    _, (x0, y0, x1, y1) = bold.layout(text, 100)
    size = 100 * 900 / (x1 - x0)  # the words fill 900 of the 1024 pixels
    _, (x0, y0, x1, y1) = bold.layout(text, size)
    x = 512 - (x0 + x1) / 2
    s = size / bold.cap
    letters = []
    k = 0
    for ch in text:
        g = bold.glyph(ch)
        if ch != " ":
            pen = SVGPathPen(bold.glyphs)
            g.draw(pen)
            tilt = (-4, 3, -2, 4, -3, 2)[k % 6]
            letters.append('<g transform="translate(%.2f 250) rotate(%d %.1f -60)"><path transform="scale(%.5f %.5f)" '
                           'd="%s" fill="%s" stroke="#fff" stroke-width="%.1f" stroke-linejoin="round" '
                           'paint-order="stroke"/></g>'
                           % (x, tilt, g.width * s / 2, s, -s, pen.getCommands(), colours[k], 22 / s))
            k += 1
        x += g.width * s
    shadow = ('<g opacity="0.18" transform="translate(6 8)">%s</g>'
              % bold.centred(text, size, 512, 0, 'fill="#000"', baseline=250))
    crayons = []
    for i, rgb in enumerate(names.PENCILS[:12]):
        cx = 512 + (i - 5.5) * 70
        crayons.append('<g transform="translate(%.1f 385) rotate(%d) scale(0.5) translate(-48 -192)">%s</g>'
                       % (cx, (-8, 5, -3, 7, -6, 4)[i % 6], pencil_shape(rgb)))
    outline = bold.centred(text, size, 512, 0, 'fill="none" stroke="%s" stroke-width="34" '
                           'stroke-linejoin="round"' % INK, baseline=250)
    body = shadow + outline + "".join(letters) + "".join(crayons)
    r.svg(doc(1024, 512, body), "ui/splash.png", 1024, 512)


def fonts(out):
    d = os.path.join(out, "fonts")
    os.makedirs(d, exist_ok=True)
    shutil.copyfile(FONT_REGULAR, os.path.join(d, "main.ttf"))
    shutil.copyfile(FONT_BOLD, os.path.join(d, "main-bold.ttf"))
    shutil.copyfile(FONT_LICENCE, os.path.join(d, "LICENSE-Andika.txt"))
    with open(os.path.join(d, "README.txt"), "w") as f:
        f.write("main.ttf is Andika-Regular.ttf and main-bold.ttf is Andika-Bold.ttf, unmodified,\n"
                "from Debian's package fonts-sil-andika (SIL Open Font License 1.1, see\n"
                "LICENSE-Andika.txt). Only the file names differ.\n")


def main():
    out = sys.argv[1]
    src = os.path.join(out, "src")
    only = set(sys.argv[2:])
    # Only the steps that set text need the font, so a single picture step runs without it.
    texts = {"icons", "letters", "carousel", "menu", "splash", "guide"}
    bold = Font(FONT_BOLD) if not only or only & texts else None
    with tempfile.TemporaryDirectory() as work:
        r = Renderer(out, work)
        steps = [("fonts", lambda: fonts(out)), ("painting", lambda: painting(r, src)),
                 ("matching", lambda: matching(r, src)), ("colorpages", lambda: colorpages(r)),
                 ("icons", lambda: icons(r, bold)), ("pencils", lambda: pencils(r)),
                 ("brushes", lambda: brushes(r)),
                 ("star", lambda: star(r)), ("backgrounds", lambda: backgrounds(r)),
                 ("letters", lambda: tracing_letters(r, bold)), ("carousel", lambda: carousel(r, bold)),
                 ("menu", lambda: menu_buttons(r, bold)), ("splash", lambda: splash(r, bold)),
                 ("guide", lambda: guide(r, bold))]
        for name, step in steps:
            if not only or name in only:
                step()


if __name__ == "__main__":
    main()
