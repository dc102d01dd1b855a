"""Shared drawing kit for Snare's sprite generators.

Everything is drawn in palette indices (0 = transparent) on numpy arrays and
turned into RGBA only when a sheet is written, so every picture of the game
uses the one palette below.
"""

import json
import os
import random
import struct
import zlib

import numpy as np

PIXELS_PER_UNIT = 24

# The game's palette: index -> (name, RGB). Index 0 is transparency.
PALETTE = [
    ("clear", (0, 0, 0)),
    ("ink", (20, 16, 30)),          # outlines, darkest tone
    ("slate", (43, 42, 61)),
    ("stone", (78, 79, 102)),
    ("mist", (138, 140, 166)),
    ("bone", (214, 212, 228)),
    ("white", (255, 255, 255)),
    ("wine", (110, 29, 42)),
    ("red", (200, 48, 60)),
    ("rose", (240, 126, 126)),
    ("bark", (74, 47, 39)),
    ("wood", (125, 79, 53)),
    ("tan", (194, 138, 90)),
    ("skin", (242, 200, 160)),
    ("rust", (184, 80, 30)),
    ("orange", (240, 138, 36)),
    ("gold", (246, 211, 74)),
    ("cream", (255, 243, 168)),
    ("pine", (31, 74, 50)),
    ("leaf", (58, 138, 62)),
    ("lime", (134, 200, 78)),
    ("deep", (26, 74, 90)),
    ("teal", (42, 138, 138)),
    ("aqua", (108, 214, 224)),
    ("navy", (28, 42, 106)),
    ("blue", (58, 90, 208)),
    ("sky", (138, 176, 240)),
    ("plum", (58, 31, 90)),
    ("violet", (122, 58, 168)),
    ("lilac", (192, 138, 224)),
    ("magenta", (208, 74, 154)),
    ("night", (12, 10, 24)),
]
INDEX = {name: i for i, (name, _) in enumerate(PALETTE)}


def C(name):
    """Palette index of a colour name."""
    return INDEX[name]


def blank(w, h, fill=0):
    return np.full((h, w), fill, dtype=np.uint8)


# ---------------------------------------------------------------- text grids

def grid(text, legend):
    """Parse an ASCII-art grid. `legend` maps characters to colour names;
    '.' and ' ' are transparent. Lines are padded to the widest one."""
    lines = [ln.rstrip("\n") for ln in text.strip("\n").split("\n")]
    lines = [ln.strip() for ln in lines]
    w = max(len(ln) for ln in lines)
    out = blank(w, len(lines))
    for y, ln in enumerate(lines):
        for x, ch in enumerate(ln):
            if ch in ". ":
                continue
            out[y, x] = C(legend[ch])
    return out


def stamp(dst, src, x, y, flip=False):
    """Draw the opaque pixels of `src` onto `dst` with its top-left at (x, y)."""
    if flip:
        src = src[:, ::-1]
    h, w = src.shape
    x0, y0 = max(x, 0), max(y, 0)
    x1, y1 = min(x + w, dst.shape[1]), min(y + h, dst.shape[0])
    if x1 <= x0 or y1 <= y0:
        return dst
    s = src[y0 - y:y1 - y, x0 - x:x1 - x]
    d = dst[y0:y1, x0:x1]
    np.copyto(d, s, where=s != 0)
    return dst


def add_outline(img, colour="ink"):
    """Outline outside the shape, keeping the canvas size (pixels at the
    border of the canvas get no outline beyond it)."""
    solid = img != 0
    p = np.pad(solid, 1)
    h, w = img.shape
    ring = np.zeros_like(solid)
    for dy, dx in [(0, 1), (0, -1), (1, 0), (-1, 0)]:
        ring |= p[1 + dy:1 + dy + h, 1 + dx:1 + dx + w]
    out = img.copy()
    out[ring & ~solid] = C(colour)
    return out


def recolour(img, mapping):
    """Replace colours: mapping of colour name -> colour name."""
    out = img.copy()
    for a, b in mapping.items():
        out[img == C(a)] = C(b)
    return out


# ---------------------------------------------------------------- primitives

def rect(img, x, y, w, h, colour):
    img[max(y, 0):max(y + h, 0), max(x, 0):max(x + w, 0)] = C(colour)
    return img


def disc(img, cx, cy, r, colour, ry=None):
    ry = r if ry is None else ry
    h, w = img.shape
    yy, xx = np.mgrid[0:h, 0:w]
    m = ((xx + 0.5 - cx) / r) ** 2 + ((yy + 0.5 - cy) / ry) ** 2 <= 1.0
    img[m] = C(colour)
    return img


def ring(img, cx, cy, r0, r1, colour):
    h, w = img.shape
    yy, xx = np.mgrid[0:h, 0:w]
    d = np.hypot(xx + 0.5 - cx, yy + 0.5 - cy)
    img[(d >= r0) & (d <= r1)] = C(colour)
    return img


def line(img, x0, y0, x1, y1, colour):
    """Bresenham line."""
    x0, y0, x1, y1 = int(round(x0)), int(round(y0)), int(round(x1)), int(round(y1))
    dx, dy = abs(x1 - x0), -abs(y1 - y0)
    sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
    err = dx + dy
    h, w = img.shape
    while True:
        if 0 <= x0 < w and 0 <= y0 < h:
            img[y0, x0] = C(colour)
        if x0 == x1 and y0 == y1:
            break
        e2 = 2 * err
        if e2 >= dy:
            err += dy
            x0 += sx
        if e2 <= dx:
            err += dx
            y0 += sy
    return img


def polygon(img, pts, colour):
    """Fill a polygon given in pixel coordinates (even-odd, pixel centres)."""
    h, w = img.shape
    yy, xx = np.mgrid[0:h, 0:w]
    px, py = xx + 0.5, yy + 0.5
    inside = np.zeros((h, w), dtype=bool)
    n = len(pts)
    for i in range(n):
        x0, y0 = pts[i]
        x1, y1 = pts[(i + 1) % n]
        cond = (y0 > py) != (y1 > py)
        with np.errstate(divide="ignore", invalid="ignore"):
            xint = (x1 - x0) * (py - y0) / (y1 - y0 + 1e-12) + x0
        inside ^= cond & (px < xint)
    img[inside] = C(colour)
    return img


BAYER4 = np.array([[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]) / 16.0


def dither_band(img, y0, y1, c_top, c_bottom, x0=0, x1=None):
    """Vertical gradient between two colours with an ordered 4x4 dither."""
    x1 = img.shape[1] if x1 is None else x1
    if y1 <= y0:
        return img
    yy, xx = np.mgrid[y0:y1, x0:x1]
    t = (yy - y0 + 0.5) / (y1 - y0)
    img[y0:y1, x0:x1] = np.where(t > BAYER4[yy % 4, xx % 4], C(c_bottom), C(c_top))
    return img


def dither_mask(shape, amount, x_off=0, y_off=0):
    """Boolean mask that is true on a fraction `amount` (0..1, scalar or array)
    of the pixels, in the ordered-dither pattern."""
    h, w = shape
    yy, xx = np.mgrid[0:h, 0:w]
    return amount > BAYER4[(yy + y_off) % 4, (xx + x_off) % 4]


def gradient(img, y0, y1, colours):
    """Stack of dithered bands through a list of colours, top to bottom."""
    n = len(colours) - 1
    span = (y1 - y0) / n
    for i in range(n):
        a = int(round(y0 + i * span))
        b = int(round(y0 + (i + 1) * span))
        dither_band(img, a, b, colours[i], colours[i + 1])
    return img


def rotate90(img, times):
    return np.rot90(img, -times).copy()  # clockwise quarter turns


# ---------------------------------------------------------------- pixel font

# 5x7 capitals, digits and a little punctuation; '#' is ink.
_FONT_SRC = {
    "A": ".###. #...# #...# ##### #...# #...# #...#",
    "B": "####. #...# #...# ####. #...# #...# ####.",
    "C": ".###. #...# #.... #.... #.... #...# .###.",
    "D": "####. #...# #...# #...# #...# #...# ####.",
    "E": "##### #.... #.... ####. #.... #.... #####",
    "F": "##### #.... #.... ####. #.... #.... #....",
    "G": ".###. #...# #.... #.### #...# #...# .####",
    "H": "#...# #...# #...# ##### #...# #...# #...#",
    "I": "##### ..#.. ..#.. ..#.. ..#.. ..#.. #####",
    "J": "..### ...#. ...#. ...#. #..#. #..#. .##..",
    "K": "#...# #..#. #.#.. ##... #.#.. #..#. #...#",
    "L": "#.... #.... #.... #.... #.... #.... #####",
    "M": "#...# ##.## #.#.# #.#.# #...# #...# #...#",
    "N": "#...# ##..# #.#.# #..## #...# #...# #...#",
    "O": ".###. #...# #...# #...# #...# #...# .###.",
    "P": "####. #...# #...# ####. #.... #.... #....",
    "Q": ".###. #...# #...# #...# #.#.# #..#. .##.#",
    "R": "####. #...# #...# ####. #.#.. #..#. #...#",
    "S": ".#### #.... #.... .###. ....# ....# ####.",
    "T": "##### ..#.. ..#.. ..#.. ..#.. ..#.. ..#..",
    "U": "#...# #...# #...# #...# #...# #...# .###.",
    "V": "#...# #...# #...# #...# #...# .#.#. ..#..",
    "W": "#...# #...# #...# #.#.# #.#.# ##.## #...#",
    "X": "#...# #...# .#.#. ..#.. .#.#. #...# #...#",
    "Y": "#...# #...# .#.#. ..#.. ..#.. ..#.. ..#..",
    "Z": "##### ....# ...#. ..#.. .#... #.... #####",
    "0": ".###. #...# #..## #.#.# ##..# #...# .###.",
    "1": "..#.. .##.. ..#.. ..#.. ..#.. ..#.. .###.",
    "2": ".###. #...# ....# ...#. ..#.. .#... #####",
    "3": "####. ....# ....# .###. ....# ....# ####.",
    "4": "...#. ..##. .#.#. #..#. ##### ...#. ...#.",
    "5": "##### #.... ####. ....# ....# #...# .###.",
    "6": ".###. #.... #.... ####. #...# #...# .###.",
    "7": "##### ....# ...#. ..#.. .#... .#... .#...",
    "8": ".###. #...# #...# .###. #...# #...# .###.",
    "9": ".###. #...# #...# .####. ....# ....# .###.",
    "!": "..#.. ..#.. ..#.. ..#.. ..#.. ..... ..#..",
    "?": ".###. #...# ....# ...#. ..#.. ..... ..#..",
    ".": "..... ..... ..... ..... ..... ..... ..#..",
    ",": "..... ..... ..... ..... ..... ..#.. .#...",
    ":": "..... ..#.. ..... ..... ..... ..#.. .....",
    "-": "..... ..... ..... .###. ..... ..... .....",
    "'": "..#.. ..#.. ..... ..... ..... ..... .....",
    "/": "....# ...#. ...#. ..#.. .#... .#... #....",
    "(": "...#. ..#.. .#... .#... .#... ..#.. ...#.",
    ")": ".#... ..#.. ...#. ...#. ...#. ..#.. .#...",
    "+": "..... ..#.. ..#.. ##### ..#.. ..#.. .....",
    "_": "..... ..... ..... ..... ..... ..... #####",
    "=": "..... ..... ##### ..... ##### ..... .....",
    "%": "##..# ##..# ...#. ..#.. .#... #..## #..##",
    "*": "..... #.#.# .###. ##### .###. #.#.# .....",
    "<": "...#. ..#.. .#... #.... .#... ..#.. ...#.",
    ">": ".#... ..#.. ...#. ....# ...#. ..#.. .#...",
    " ": "..... ..... ..... ..... ..... ..... .....",
}
FONT = {}
for _ch, _rows in _FONT_SRC.items():
    _r = [row[:5].ljust(5, ".") for row in _rows.split()]
    FONT[_ch] = np.array([[1 if c == "#" else 0 for c in row] for row in _r], dtype=bool)


def text_size(text, scale=1, spacing=1):
    n = len(text)
    return (n * (5 + spacing) - spacing) * scale, 7 * scale


def draw_text(img, text, x, y, colour, scale=1, spacing=1, shadow=None):
    """Draw text with the built-in pixel font; (x, y) is the top-left."""
    text = text.upper()
    if shadow:
        draw_text(img, text, x + scale, y + scale, shadow, scale, spacing)
    cx = x
    for ch in text:
        g = FONT.get(ch, FONT["?"])
        if scale > 1:
            g = np.kron(g, np.ones((scale, scale), dtype=bool))
        h, w = g.shape
        sub = img[max(y, 0):y + h, max(cx, 0):cx + w]
        gg = g[max(0, -y):max(0, -y) + sub.shape[0], max(0, -cx):max(0, -cx) + sub.shape[1]]
        sub[gg] = C(colour)
        cx += (5 + spacing) * scale
    return img


def draw_text_centered(img, text, cy, colour, scale=1, spacing=1, shadow=None, cx=None):
    w, h = text_size(text, scale, spacing)
    cx = img.shape[1] // 2 if cx is None else cx
    return draw_text(img, text, cx - w // 2, cy - h // 2, colour, scale, spacing, shadow)


def text_outlined(img, text, cx, cy, colour, scale, edge="ink", spacing=1):
    """Big banner text: the letters with a thick ink border around them."""
    w, h = text_size(text, scale, spacing)
    layer = blank(w + 4 * scale // 2 + 4, h + 4 * scale // 2 + 4)
    draw_text(layer, text, 2 + scale // 2, 2 + scale // 2, colour, scale, spacing)
    body = layer != 0
    p = np.pad(body, 2)
    ring = np.zeros_like(body)
    for dy in range(-2, 3):
        for dx in range(-2, 3):
            if abs(dx) + abs(dy) <= 3:
                ring |= p[2 + dy:2 + dy + body.shape[0], 2 + dx:2 + dx + body.shape[1]]
    layer[ring & ~body] = C(edge)
    stamp(img, layer, cx - layer.shape[1] // 2, cy - layer.shape[0] // 2)
    return img


# ---------------------------------------------------------------- output

def to_rgba(img):
    lut = np.array([[r, g, b, 255] for _, (r, g, b) in PALETTE], dtype=np.uint8)
    lut[0] = (0, 0, 0, 0)
    return lut[img]


def write_png(path, rgba):
    """Minimal deterministic PNG writer (RGBA8, no ancillary chunks)."""
    h, w, _ = rgba.shape
    raw = b"".join(b"\x00" + rgba[y].tobytes() for y in range(h))

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


class Sheet:
    """A named set of frames packed into one PNG with a JSON index."""

    def __init__(self, name):
        self.name = name
        self.frames = []  # (frame name, pixels, pivotX, pivotY, meaning)

    def add(self, frame, pixels, meaning, pivot=(0.5, 0.5)):
        assert frame == frame.lower() and all(c.isalnum() or c == "_" for c in frame), frame
        assert all(f[0] != frame for f in self.frames), f"duplicate frame {frame}"
        self.frames.append((frame, pixels, pivot[0], pivot[1], meaning))

    def pack(self, pad=2, max_width=1024):
        """Shelf packing in insertion order: rows of frames left to right."""
        x = y = pad
        row_h = 0
        width = 0
        places = []
        for f in self.frames:
            h, w = f[1].shape
            if x + w + pad > max_width and x > pad:
                x = pad
                y += row_h + pad
                row_h = 0
            places.append((x, y))
            x += w + pad
            row_h = max(row_h, h)
            width = max(width, x)
        height = y + row_h + pad
        return places, width, height

    def write(self, outdir):
        places, width, height = self.pack()
        canvas = blank(width, height)
        index = {"pixelsPerUnit": PIXELS_PER_UNIT, "frames": {}}
        for (name, px, pvx, pvy, _), (x, y) in zip(self.frames, places):
            h, w = px.shape
            canvas[y:y + h, x:x + w] = px
            index["frames"][name] = {"x": x, "y": y, "w": w, "h": h,
                                     "pivotX": pvx, "pivotY": pvy}
        write_png(os.path.join(outdir, self.name + ".png"), to_rgba(canvas))
        with open(os.path.join(outdir, self.name + ".json"), "w") as f:
            json.dump(index, f, indent=1)
            f.write("\n")


def rng(seed):
    return random.Random(seed)
