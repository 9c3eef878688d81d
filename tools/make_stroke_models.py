#!/usr/bin/python3
"""Makes the stroke models of the 62 tracing characters: how each one is written,
stroke by stroke, in writing order, as polylines in the letter picture's own frame
(0 to 1 across and down the 800 x 800 picture, y downwards).

Each model starts as a few key points per stroke written down below by hand, in the
common school order (top-down starts; the exceptions are written that way here). The
tool then fits them to the glyph itself, read from the committed letter picture:
every point is moved to the middle of the glyph's stroke across its direction, the
line is smoothed and resampled evenly. It measures the glyph's stroke width along the
model, checks that every point and every segment lies inside the glyph, and writes
tracing/StrokeModelData.cpp and a contact sheet (docs/stroke-models.png) to look at.

A point written (x, y, 1) is a corner: the curve through the key points breaks there.
A stroke made with L(...) is straight from corner to corner.

Usage: make_stroke_models.py ASSETS_DIR OUT.cpp SHEET.png
"""
import math
import os
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFont

SIZE = 800
SPACING = 0.02        # between resampled points, in picture units
MARGIN_PX = 5         # a point must lie at least this far inside the glyph


def L(*pts):
    return [(p[0], p[1], 1) for p in pts]


def C(*pts):
    return list(pts)


def ellipse(cx, cy, rx, ry, a0, sweep, n=24):
    """Points round an ellipse from angle a0 (degrees, 90 = top) counter-clockwise on
    screen for `sweep` degrees (negative: clockwise)."""
    out = []
    for i in range(n + 1):
        a = math.radians(a0 + sweep * i / n)
        out.append((cx + rx * math.cos(a), cy - ry * math.sin(a)))
    return out


# Key points, stroke by stroke in writing order. Upper case and digits stand between
# y 0.175 (top) and 0.825 (baseline); lower case has its x-height at about 0.29 and its
# baseline at 0.745, ascenders from 0.04 and descenders to 0.95.
MODELS = {
    "A": [L((0.49, 0.21), (0.27, 0.80)), L((0.51, 0.21), (0.73, 0.80)), L((0.37, 0.625), (0.63, 0.625))],
    "B": [L((0.33, 0.20), (0.33, 0.80)),
          C((0.34, 0.23, 1), (0.52, 0.23), (0.62, 0.27), (0.645, 0.36), (0.60, 0.45), (0.48, 0.485), (0.34, 0.485, 1)),
          C((0.34, 0.485, 1), (0.55, 0.49), (0.66, 0.55), (0.68, 0.65), (0.62, 0.725), (0.50, 0.775), (0.34, 0.775, 1))],
    "C": [C((0.72, 0.27), (0.62, 0.225), (0.50, 0.225), (0.38, 0.28), (0.31, 0.40), (0.30, 0.50), (0.32, 0.62),
            (0.40, 0.73), (0.53, 0.78), (0.65, 0.765), (0.73, 0.73))],
    "D": [L((0.295, 0.20), (0.295, 0.80)),
          C((0.30, 0.23, 1), (0.50, 0.23), (0.64, 0.30), (0.705, 0.50), (0.65, 0.70), (0.50, 0.775), (0.30, 0.775, 1))],
    "E": [L((0.36, 0.20), (0.36, 0.80)), L((0.36, 0.24), (0.66, 0.24)), L((0.36, 0.49), (0.63, 0.49)),
          L((0.36, 0.77), (0.68, 0.77))],
    "F": [L((0.36, 0.20), (0.36, 0.80)), L((0.36, 0.24), (0.66, 0.24)), L((0.36, 0.49), (0.63, 0.49))],
    "G": [C((0.72, 0.27), (0.62, 0.225), (0.50, 0.225), (0.37, 0.28), (0.30, 0.40), (0.29, 0.52), (0.32, 0.64),
            (0.41, 0.725), (0.53, 0.78), (0.64, 0.765), (0.72, 0.72, 1), (0.72, 0.53, 1), (0.56, 0.53, 1))],
    "H": [L((0.30, 0.20), (0.30, 0.80)), L((0.70, 0.20), (0.70, 0.80)), L((0.30, 0.49), (0.70, 0.49))],
    "I": [L((0.50, 0.20), (0.50, 0.80)), L((0.35, 0.23), (0.65, 0.23)), L((0.35, 0.78), (0.65, 0.78))],
    "J": [C((0.615, 0.20, 1), (0.615, 0.62), (0.58, 0.725), (0.48, 0.78), (0.38, 0.76), (0.34, 0.73))],
    "K": [L((0.30, 0.20), (0.30, 0.80)), L((0.66, 0.20), (0.37, 0.51), (0.69, 0.81))],
    "L": [L((0.36, 0.20), (0.36, 0.77), (0.68, 0.77))],
    "M": [L((0.245, 0.20), (0.225, 0.80)), L((0.26, 0.21), (0.50, 0.74), (0.74, 0.21), (0.775, 0.80))],
    "N": [L((0.29, 0.20), (0.29, 0.80)), L((0.30, 0.21), (0.70, 0.79), (0.71, 0.20))],
    "O": [ellipse(0.50, 0.505, 0.222, 0.275, 100, 350)],
    "P": [L((0.345, 0.20), (0.345, 0.80)),
          C((0.35, 0.23, 1), (0.52, 0.225), (0.63, 0.27), (0.67, 0.38), (0.62, 0.50), (0.50, 0.55), (0.35, 0.55, 1))],
    "Q": [ellipse(0.47, 0.505, 0.225, 0.275, 100, 350), L((0.64, 0.79), (0.77, 0.865))],
    "R": [L((0.305, 0.20), (0.305, 0.80)),
          C((0.31, 0.235, 1), (0.48, 0.235), (0.59, 0.27), (0.63, 0.36), (0.58, 0.47), (0.46, 0.52),
            (0.40, 0.525, 1), (0.69, 0.81, 1))],
    "S": [C((0.66, 0.25), (0.52, 0.225), (0.40, 0.25), (0.345, 0.33), (0.38, 0.41), (0.50, 0.47), (0.62, 0.53),
            (0.665, 0.64), (0.61, 0.725), (0.48, 0.78), (0.36, 0.76), (0.30, 0.72))],
    "T": [L((0.50, 0.26), (0.50, 0.80)), L((0.26, 0.24), (0.74, 0.24))],
    "U": [C((0.315, 0.20, 1), (0.315, 0.58), (0.35, 0.72), (0.50, 0.78), (0.65, 0.72), (0.69, 0.58), (0.69, 0.20, 1))],
    "V": [L((0.27, 0.20), (0.50, 0.79), (0.74, 0.20))],
    "W": [L((0.12, 0.20), (0.30, 0.79), (0.50, 0.24), (0.70, 0.79), (0.88, 0.20))],
    "X": [L((0.31, 0.20), (0.70, 0.80)), L((0.69, 0.20), (0.30, 0.80))],
    "Y": [L((0.29, 0.20), (0.50, 0.50)), L((0.71, 0.20), (0.50, 0.50), (0.50, 0.80))],
    "Z": [L((0.31, 0.225), (0.69, 0.225), (0.30, 0.77), (0.72, 0.77))],

    "a": [C((0.63, 0.34), (0.50, 0.33), (0.38, 0.38), (0.33, 0.50), (0.35, 0.63), (0.41, 0.695), (0.47, 0.69),
            (0.52, 0.645), (0.565, 0.58)), L((0.65, 0.31), (0.65, 0.725))],
    "b": [L((0.34, 0.07), (0.34, 0.70)),
          C((0.36, 0.42), (0.46, 0.345), (0.58, 0.35), (0.655, 0.45), (0.66, 0.55), (0.61, 0.66), (0.50, 0.70),
            (0.36, 0.68))],
    "c": [C((0.66, 0.35), (0.56, 0.33), (0.45, 0.34), (0.39, 0.42), (0.38, 0.52), (0.41, 0.63), (0.50, 0.70),
            (0.60, 0.70), (0.67, 0.67))],
    "d": [C((0.62, 0.36), (0.50, 0.335), (0.39, 0.37), (0.33, 0.48), (0.34, 0.60), (0.41, 0.69), (0.52, 0.69),
            (0.62, 0.60)), L((0.65, 0.07), (0.65, 0.725))],
    "e": [C((0.38, 0.505, 1), (0.66, 0.505, 1), (0.64, 0.40), (0.56, 0.335), (0.45, 0.335), (0.37, 0.40),
            (0.35, 0.52), (0.38, 0.63), (0.47, 0.70), (0.58, 0.70), (0.67, 0.67))],
    "f": [C((0.64, 0.11), (0.57, 0.07), (0.50, 0.07), (0.47, 0.12), (0.465, 0.20, 1), (0.465, 0.725, 1)),
          L((0.33, 0.345), (0.63, 0.345))],
    "g": [C((0.62, 0.36), (0.50, 0.335), (0.40, 0.37), (0.35, 0.48), (0.37, 0.60), (0.45, 0.68), (0.55, 0.67),
            (0.62, 0.60)),
          C((0.65, 0.31, 1), (0.65, 0.78), (0.60, 0.87), (0.50, 0.895), (0.40, 0.885), (0.34, 0.86))],
    "h": [L((0.35, 0.07), (0.35, 0.725)),
          C((0.36, 0.46, 1), (0.44, 0.37), (0.55, 0.335), (0.63, 0.37), (0.655, 0.46, 1), (0.655, 0.725, 1))],
    "i": [L((0.50, 0.31), (0.50, 0.73)), L((0.50, 0.10), (0.50, 0.16))],
    "j": [C((0.58, 0.31, 1), (0.58, 0.78), (0.54, 0.87), (0.46, 0.895), (0.40, 0.88), (0.36, 0.855)),
          L((0.58, 0.10), (0.58, 0.16))],
    "k": [L((0.345, 0.07), (0.345, 0.725)), L((0.66, 0.31), (0.42, 0.53), (0.66, 0.73))],
    "l": [L((0.505, 0.07), (0.505, 0.725))],
    "m": [L((0.25, 0.31), (0.25, 0.725)),
          C((0.26, 0.43, 1), (0.36, 0.36), (0.44, 0.34), (0.50, 0.37), (0.51, 0.45, 1), (0.51, 0.725, 1)),
          C((0.52, 0.43, 1), (0.61, 0.36), (0.69, 0.34), (0.75, 0.37), (0.765, 0.45, 1), (0.765, 0.725, 1))],
    "n": [L((0.35, 0.31), (0.35, 0.725)),
          C((0.36, 0.45, 1), (0.45, 0.36), (0.54, 0.335), (0.63, 0.37), (0.665, 0.46, 1), (0.665, 0.725, 1))],
    "o": [ellipse(0.50, 0.52, 0.158, 0.183, 100, 350)],
    "p": [L((0.355, 0.31), (0.355, 0.93)),
          C((0.36, 0.42), (0.46, 0.345), (0.58, 0.35), (0.66, 0.45), (0.67, 0.55), (0.62, 0.66), (0.50, 0.70),
            (0.37, 0.68))],
    "q": [C((0.61, 0.36), (0.50, 0.335), (0.40, 0.37), (0.34, 0.48), (0.36, 0.60), (0.43, 0.69), (0.53, 0.69),
            (0.61, 0.60)), L((0.645, 0.325), (0.645, 0.93))],
    "r": [L((0.385, 0.31), (0.385, 0.725)), C((0.40, 0.44), (0.46, 0.37), (0.55, 0.335), (0.62, 0.35), (0.67, 0.40))],
    "s": [C((0.64, 0.355), (0.55, 0.335), (0.44, 0.34), (0.38, 0.39), (0.40, 0.46), (0.50, 0.50), (0.60, 0.54),
            (0.635, 0.61), (0.59, 0.68), (0.49, 0.70), (0.40, 0.69), (0.34, 0.66))],
    "t": [C((0.47, 0.19, 1), (0.47, 0.60), (0.50, 0.68), (0.57, 0.70), (0.66, 0.68)), L((0.34, 0.345), (0.65, 0.345))],
    "u": [C((0.34, 0.31, 1), (0.34, 0.58), (0.38, 0.67), (0.47, 0.70), (0.57, 0.66), (0.645, 0.56)),
          L((0.655, 0.31), (0.665, 0.725))],
    "v": [L((0.33, 0.31), (0.50, 0.73), (0.665, 0.31))],
    "w": [L((0.23, 0.31), (0.355, 0.73), (0.50, 0.33), (0.64, 0.73), (0.76, 0.31))],
    "x": [L((0.33, 0.31), (0.67, 0.73)), L((0.665, 0.31), (0.33, 0.73))],
    "y": [L((0.34, 0.31), (0.51, 0.70)), C((0.68, 0.31, 1), (0.55, 0.70), (0.47, 0.85), (0.40, 0.90), (0.31, 0.89))],
    "z": [L((0.33, 0.34), (0.67, 0.34), (0.32, 0.695), (0.68, 0.695))],

    "1": [L((0.34, 0.31), (0.47, 0.22)), L((0.495, 0.21), (0.495, 0.80)), L((0.33, 0.77), (0.68, 0.77))],
    "2": [C((0.31, 0.29), (0.38, 0.235), (0.48, 0.225), (0.58, 0.25), (0.635, 0.33), (0.62, 0.43), (0.55, 0.54),
            (0.42, 0.66), (0.32, 0.765, 1), (0.69, 0.77, 1))],
    "3": [C((0.31, 0.28), (0.38, 0.235), (0.48, 0.225), (0.59, 0.25), (0.64, 0.33), (0.60, 0.44), (0.50, 0.50),
            (0.42, 0.505, 1), (0.52, 0.51), (0.62, 0.55), (0.665, 0.64), (0.62, 0.725), (0.50, 0.785), (0.38, 0.77),
            (0.30, 0.71))],
    "4": [L((0.57, 0.21), (0.30, 0.62), (0.73, 0.62)), L((0.61, 0.21), (0.61, 0.80))],
    "5": [C((0.365, 0.24, 1), (0.36, 0.47, 1), (0.46, 0.455), (0.58, 0.48), (0.65, 0.57), (0.645, 0.68), (0.57, 0.77),
            (0.45, 0.785), (0.35, 0.76), (0.30, 0.72)), L((0.37, 0.235), (0.68, 0.235))],
    "6": [C((0.67, 0.25), (0.57, 0.215), (0.45, 0.235), (0.37, 0.32), (0.33, 0.45), (0.33, 0.58), (0.37, 0.71),
            (0.47, 0.785), (0.59, 0.77), (0.67, 0.69), (0.685, 0.60), (0.64, 0.51), (0.53, 0.47), (0.42, 0.50),
            (0.35, 0.56))],
    "7": [C((0.29, 0.235, 1), (0.70, 0.24, 1), (0.57, 0.48), (0.47, 0.66), (0.41, 0.80, 1))],
    "8": [C((0.62, 0.26), (0.50, 0.225), (0.39, 0.26), (0.355, 0.34), (0.42, 0.43), (0.56, 0.52), (0.66, 0.60),
            (0.67, 0.70), (0.59, 0.77), (0.50, 0.785), (0.40, 0.77), (0.33, 0.70), (0.34, 0.60), (0.44, 0.52),
            (0.58, 0.43), (0.65, 0.34), (0.61, 0.27))],
    "9": [C((0.66, 0.33), (0.58, 0.235), (0.47, 0.22), (0.37, 0.26), (0.32, 0.37), (0.35, 0.47), (0.45, 0.535),
            (0.57, 0.52), (0.65, 0.46), (0.675, 0.38)),
          C((0.675, 0.30, 1), (0.68, 0.55), (0.64, 0.68), (0.55, 0.77), (0.44, 0.785), (0.36, 0.77), (0.33, 0.745))],
    "10": [L((0.10, 0.33), (0.22, 0.23)), L((0.24, 0.22), (0.24, 0.77)), L((0.09, 0.745), (0.40, 0.745)),
           ellipse(0.725, 0.505, 0.155, 0.26, 100, 350)],
}

ORDER = ([(c, "upper_" + c, c) for c in "ABCDEFGHIJKLMNOPQRSTUVWXYZ"]
         + [(c, "lower_" + c, c) for c in "abcdefghijklmnopqrstuvwxyz"]
         + [(str(n), "digit_%d" % n, str(n)) for n in range(1, 10)] + [("10", "digit_10", "0")])


def glyph_mask(path):
    """Inside the glyph: the light fill, not the darker outline round it nor the
    transparent background."""
    im = np.asarray(Image.open(path).convert("RGBA")).astype(np.float32)
    lum = 0.299 * im[..., 0] + 0.587 * im[..., 1] + 0.114 * im[..., 2]
    return (im[..., 3] > 200) & (lum > 185)


def inside(mask, x, y):
    xi, yi = int(round(x)), int(round(y))
    return 0 <= xi < SIZE and 0 <= yi < SIZE and bool(mask[yi, xi])


def catmull_rom(pts, per=12):
    """A smooth curve through the key points; a corner point breaks the curve."""
    runs, run = [], [pts[0]]
    for p in pts[1:]:
        run.append(p)
        if len(p) > 2:
            runs.append(run)
            run = [p]
    if len(run) > 1:
        runs.append(run)
    out = []
    for run in runs:
        q = [(p[0], p[1]) for p in run]
        if len(q) == 2:
            seg = [q[0], q[1]]
        else:
            ext = [q[0]] + q + [q[-1]]
            seg = []
            for i in range(1, len(ext) - 2):
                p0, p1, p2, p3 = ext[i - 1], ext[i], ext[i + 1], ext[i + 2]
                for k in range(per):
                    t = k / per
                    seg.append(tuple(0.5 * ((2 * p1[j]) + (-p0[j] + p2[j]) * t
                                            + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t * t
                                            + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t ** 3)
                                     for j in range(2)))
            seg.append(q[-1])
        if out and seg and out[-1] == seg[0]:
            seg = seg[1:]
        out += seg
    return out


def resample(pts, step):
    d = [0.0]
    for a, b in zip(pts, pts[1:]):
        d.append(d[-1] + math.dist(a, b))
    total = d[-1]
    n = max(1, int(round(total / step)))
    out, j = [], 0
    for i in range(n + 1):
        s = total * i / n
        while j < len(d) - 2 and d[j + 1] < s:
            j += 1
        span = d[j + 1] - d[j]
        t = 0 if span == 0 else (s - d[j]) / span
        a, b = pts[j], pts[j + 1]
        out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
    return out


def reach(mask, p, n, limit):
    """Pixels from p along n to the glyph's edge; None past `limit`."""
    for k in range(1, limit):
        if not inside(mask, p[0] + n[0] * k, p[1] + n[1] * k):
            return k - 0.5
    return None


def centre(mask, pts, limit, widest):
    """Each point to the middle of the glyph's stroke across the line's direction,
    where the cross-section is a plain stroke no wider than `widest` (not a junction,
    where the other stroke would pull it aside)."""
    out, widths = [], []
    for i, p in enumerate(pts):
        a, b = pts[max(0, i - 1)], pts[min(len(pts) - 1, i + 1)]
        tx, ty = b[0] - a[0], b[1] - a[1]
        m = math.hypot(tx, ty) or 1
        n = (-ty / m, tx / m)
        if not inside(mask, *p):
            out.append(p)
            continue
        up, down = reach(mask, p, n, limit), reach(mask, p, (-n[0], -n[1]), limit)
        if up is None or down is None:
            out.append(p)
            continue
        widths.append(up + down)
        if up + down > widest:
            out.append(p)
            continue
        shift = (up - down) / 2
        out.append((p[0] + n[0] * shift, p[1] + n[1] * shift))
    return out, widths


def smooth(pts, corners):
    out = list(pts)
    for i in range(1, len(pts) - 1):
        if i in corners:
            continue
        out[i] = tuple((pts[i - 1][j] + 2 * pts[i][j] + pts[i + 1][j]) / 4 for j in range(2))
    return out


def to_px(keys):
    return [tuple(v * SIZE if j < 2 else v for j, v in enumerate(k)) for k in keys]


def fit_line(pts):
    """The straight line through points (least squares): a point on it and its direction."""
    a = np.array(pts)
    mid = a.mean(axis=0)
    _, _, v = np.linalg.svd(a - mid)
    return mid, v[0]


def project(p, line):
    mid, d = line
    t = float(np.dot(np.array(p) - mid, d))
    return tuple(mid + d * t)


def fit_straight(mask, keys, width):
    """A straight stroke stays straight: each side is the line that best fits its
    centred points, so a junction on the way cannot bend it."""
    px = to_px(keys)
    lines, widths = [], []
    for a, b in zip(px, px[1:]):
        dense = resample([a[:2], b[:2]], 4)
        centred, w = centre(mask, dense, 140, 1.25 * width)
        widths += w
        inner = centred[len(centred) // 8: len(centred) - len(centred) // 8] or centred
        lines.append(fit_line(inner))
    corners = []
    for i, k in enumerate(px):
        near = [project(k[:2], lines[j]) for j in (i - 1, i) if 0 <= j < len(lines)]
        corners.append(tuple(np.mean(near, axis=0)))
    out = []
    for a, b in zip(corners, corners[1:]):
        seg = resample([a, b], SPACING * SIZE)
        out += seg if not out else seg[1:]
    return out, widths


def fit_stroke(mask, keys, width):
    if all(len(k) > 2 for k in keys):
        return fit_straight(mask, keys, width)
    px = to_px(keys)
    dense = resample(catmull_rom(px), 4)
    corner_px = [(k[0], k[1]) for k in px if len(k) > 2]
    corners = {i for i, p in enumerate(dense) if any(math.dist(p, c) < 2.5 for c in corner_px)}
    widths = []
    for _ in range(2):
        dense, w = centre(mask, dense, 140, 1.25 * width)
        widths += w
        dense = smooth(dense, corners)
    return resample(dense, SPACING * SIZE), widths


def shrunk(mask, r):
    """The glyph less a border of r pixels."""
    far = np.ones_like(mask)
    for dy in range(-r, r + 1):
        for dx in range(-r, r + 1):
            if dx * dx + dy * dy <= r * r:
                far &= np.roll(np.roll(mask, dy, 0), dx, 1)
    return far


def trim_ends(mask, pts):
    """An end that stands in the glyph's rim moves along the stroke, a step at a time,
    until it is well inside (never more than a few steps)."""
    far = shrunk(mask, MARGIN_PX + 3)
    pts = list(pts)
    for end, nxt in ((0, 1), (-1, -2)):
        for _ in range(12):
            if inside(far, *pts[end]) or len(pts) < 3:
                break
            a, b = pts[end], pts[nxt]
            d = math.dist(a, b)
            step = min(3.0, d - 1)
            if step <= 0:
                pts.pop(end)
                continue
            pts[end] = (a[0] + (b[0] - a[0]) * step / d, a[1] + (b[1] - a[1]) * step / d)
    return pts


def check(mask, name, strokes):
    errors = []
    # Points must stand MARGIN_PX inside.
    far = shrunk(mask, MARGIN_PX)
    for s, pts in enumerate(strokes):
        for i, p in enumerate(pts):
            if not inside(far, *p):
                errors.append("%s stroke %d point %d (%.3f, %.3f) not inside the glyph"
                              % (name, s + 1, i, p[0] / SIZE, p[1] / SIZE))
        for a, b in zip(pts, pts[1:]):
            for k in range(1, 8):
                q = (a[0] + (b[0] - a[0]) * k / 8, a[1] + (b[1] - a[1]) * k / 8)
                if not inside(mask, *q):
                    errors.append("%s stroke %d leaves the glyph near (%.3f, %.3f)"
                                  % (name, s + 1, q[0] / SIZE, q[1] / SIZE))
                    break
    return errors


def fit_all(assets):
    fitted, errors = [], []
    for label, picture, key in ORDER:
        mask = glyph_mask(os.path.join(assets, "TracingLetters", picture + ".png"))
        strokes, widths = [], []
        # The glyph's own stroke width, measured across the key lines before fitting.
        first = []
        for keys in MODELS[label]:
            first += centre(mask, resample(catmull_rom(to_px(keys)), 4), 140, 1e9)[1]
        guess = float(np.median(first)) if first else 90.0
        for keys in MODELS[label]:
            pts, w = fit_stroke(mask, keys, guess)
            strokes.append(trim_ends(mask, pts))
            widths += w
        errors += check(mask, label, strokes)
        width = float(np.median(widths)) / SIZE if widths else 0.1
        fitted.append((label, picture, key, width, strokes))
    return fitted, errors


def cpp_char(key):
    return "u'%s'" % key


def write_cpp(path, fitted):
    lines = ["// Made by tools/make_stroke_models.py from the letter pictures; do not edit by hand.",
             "// How each character is written: its strokes in writing order, each from its start",
             "// to its end, in the letter picture's frame (0 to 1 across and down).",
             '#include "tracing/StrokeModels.h"', "", "namespace guide {", "namespace {", ""]
    tables = []
    for label, picture, key, width, strokes in fitted:
        ident = picture.replace("_", "")
        names_ = []
        for s, pts in enumerate(strokes):
            name = "k%s_%d" % (ident, s + 1)
            names_.append(name)
            cells = ["{%.4ff, %.4ff}" % (p[0] / SIZE, p[1] / SIZE) for p in pts]
            rows = [", ".join(cells[i:i + 6]) for i in range(0, len(cells), 6)]
            lines.append("constexpr ModelPoint %s[] = {\n    %s};" % (name, ",\n    ".join(rows)))
        lines.append("constexpr std::span<const ModelPoint> k%s[] = {%s};" % (ident, ", ".join(names_)))
        lines.append("")
        tables.append("    {%s, %.4ff, k%s}," % (cpp_char(key), width, ident))
    lines += ["}  // namespace", "",
              "const std::array<CharacterModel, %d> kCharacterModels = {{" % len(tables)] + tables + ["}};", "",
                                                                                                      "}  // namespace guide", ""]
    with open(path, "w") as f:
        f.write("\n".join(lines))


COLOURS = [(46, 190, 90), (41, 140, 230), (150, 80, 220), (245, 140, 20), (235, 70, 150)]


def contact_sheet(assets, path, fitted):
    cell, cols = 200, 12
    rows = (len(fitted) + cols - 1) // cols
    sheet = Image.new("RGB", (cols * cell, rows * cell), "white")
    d = ImageDraw.Draw(sheet)
    font = ImageFont.load_default()
    for i, (label, picture, key, width, strokes) in enumerate(fitted):
        x0, y0 = (i % cols) * cell, (i // cols) * cell
        im = Image.open(os.path.join(assets, "TracingLetters", picture + ".png")).convert("RGBA").resize((cell, cell))
        sheet.paste(im, (x0, y0), im)
        k = cell / SIZE
        for s, pts in enumerate(strokes):
            c = COLOURS[s % len(COLOURS)]
            d.line([(x0 + p[0] * k, y0 + p[1] * k) for p in pts], fill=c, width=3)
            for p in pts:
                d.ellipse([x0 + p[0] * k - 1, y0 + p[1] * k - 1, x0 + p[0] * k + 1, y0 + p[1] * k + 1], fill=c)
            sx, sy = x0 + pts[0][0] * k, y0 + pts[0][1] * k
            r = 9 if s == 0 else 7
            d.ellipse([sx - r, sy - r, sx + r, sy + r], fill=c, outline="white")
            d.text((sx - 3, sy - 5), str(s + 1), fill="white", font=font)
            ex, ey = x0 + pts[-1][0] * k, y0 + pts[-1][1] * k
            d.rectangle([ex - 3, ey - 3, ex + 3, ey + 3], outline=c)
        d.text((x0 + 4, y0 + 4), "%s  w %.3f" % (label, width), fill="black", font=font)
    sheet.save(path)


def main():
    assets, out, sheet = sys.argv[1:4]
    fitted, errors = fit_all(assets)
    contact_sheet(assets, sheet, fitted)
    if errors:
        print("\n".join(errors))
        sys.exit(1)
    write_cpp(out, fitted)
    print("stroke models: %d characters, %d strokes" % (len(fitted), sum(len(f[4]) for f in fitted)))


if __name__ == "__main__":
    main()
