"""Stage backgrounds, 640x360 each (one screen), drawn procedurally.

They stay darker and less saturated than the ground, the hazards and the
figures, so that what can hurt the Kid always stands out.
"""

import math

import numpy as np

from pixelart import (C, Sheet, blank, dither_mask, disc, gradient, line,
                      polygon, rect, ring, rng)

W, H = 640, 360


def hills(img, base, amp, waves, colour, seed, top_colour=None):
    """Fill the ground below a wavy skyline."""
    r = rng(seed)
    phases = [r.random() * 6.28 for _ in waves]
    xs = np.arange(W)
    h = np.full(W, float(base))
    for (k, a), p in zip(waves, phases):
        h -= amp * a * np.sin(xs * k * 2 * math.pi / W + p)
    yy = np.arange(H)[:, None]
    mask = yy >= h[None, :].round()
    img[mask] = C(colour)
    if top_colour:
        edge = mask & ~np.roll(mask, 1, axis=0)
        img[edge] = C(top_colour)
        img[np.roll(edge, 1, axis=0)] = C(top_colour)
    return h


def stars(img, n, seed, colours=("bone", "white", "mist"), y_max=H, where=None):
    r = rng(seed)
    for _ in range(n):
        x, y = r.randrange(W), r.randrange(y_max)
        if where is not None and img[y, x] not in where:
            continue
        img[y, x] = C(r.choice(colours))
        if r.random() < 0.08 and 0 < x < W - 1 and 0 < y < H - 1:
            for dx, dy in [(1, 0), (-1, 0), (0, 1), (0, -1)]:
                img[y + dy, x + dx] = C("mist")


def cloud(img, cx, cy, s, colour, shade):
    """A puffy cloud with a flat, shaded underside."""
    layer = blank(W, H)
    for dx, dy, r in [(-2, 0, 1.0), (-0.9, -0.7, 1.2), (0.4, -0.9, 1.4), (1.7, -0.2, 1.1), (2.6, 0.2, 0.8)]:
        disc(layer, cx + dx * s, cy + dy * s, r * s, colour, r * s * 0.8)
    yy = np.arange(H)[:, None]
    mask = (layer != 0) & (yy <= cy + 0.55 * s)
    img[mask] = C(colour)
    img[mask & (yy > cy + 0.55 * s - max(2, 0.3 * s))] = C(shade)


def gear(img, cx, cy, r, teeth, colour, hole):
    for k in range(teeth):
        a = k * 2 * math.pi / teeth
        x, y = cx + (r + 3) * math.cos(a), cy + (r + 3) * math.sin(a)
        disc(img, x, y, max(2, r * 0.16), colour)
    disc(img, cx, cy, r, colour)
    disc(img, cx, cy, r * 0.35, hole)
    for k in range(4):
        a = k * math.pi / 2 + 0.3
        disc(img, cx + r * 0.65 * math.cos(a), cy + r * 0.65 * math.sin(a), r * 0.15, hole)


def stage1():
    """Meadow under a bright sky: the fruit tree's stage."""
    img = blank(W, H)
    gradient(img, 0, H, ["blue", "sky", "sky", "aqua", "aqua"])
    for (x, y, s) in [(90, 60, 14), (330, 40, 18), (540, 80, 12), (220, 120, 9)]:
        cloud(img, x, y, s, "white", "bone")
    hills(img, 240, 22, [(1, 1.0), (3, 0.4)], "teal", 1, "aqua")
    hills(img, 280, 18, [(2, 1.0), (5, 0.3)], "deep", 2, "teal")
    r = rng(4)
    for x in range(10, W, 46):  # distant round trees
        x += r.randrange(-10, 10)
        y = 268 + r.randrange(-6, 6)
        line(img, x, y, x, y + 20, "pine")
        disc(img, x, y, 12, "pine", 10)
        disc(img, x - 2, y - 2, 8, "deep", 6)
    hills(img, 320, 10, [(4, 1.0), (9, 0.3)], "pine", 3)
    return img


def stage2():
    """Dusk over the clockworks: Luvo's stage."""
    img = blank(W, H)
    gradient(img, 0, H, ["plum", "violet", "magenta", "rust"])
    disc(img, 470, 250, 46, "orange")
    disc(img, 470, 250, 40, "gold")
    for (x, y, r, t) in [(120, 150, 70, 14), (260, 250, 46, 10), (560, 110, 54, 12), (380, 330, 60, 12)]:
        gear(img, x, y, r, t, "wine", "plum")
    rect(img, 40, 120, 44, 240, "plum")         # a clock tower
    polygon(img, [(34, 122), (62, 70), (90, 122)], "plum")
    ring(img, 62, 160, 14, 17, "wine")
    line(img, 62, 160, 62, 148, "wine")
    line(img, 62, 160, 71, 163, "wine")
    hills(img, 320, 12, [(3, 1.0), (7, 0.5)], "plum", 5)
    return img


def stage3():
    """A deep mossy wood: the Mossas' stage."""
    img = blank(W, H)
    gradient(img, 0, H, ["deep", "teal", "deep", "pine"])
    r = rng(7)
    for x in range(-10, W, 70):  # far trunks
        x += r.randrange(-12, 12)
        rect(img, x, 0, 18, H, "deep")
        rect(img, x + 3, 0, 3, H, "teal")
    for _ in range(6):  # hanging moss
        x = r.randrange(W)
        for k in range(r.randrange(30, 90)):
            img[k, x + (k // 9) % 2] = C("pine")
    for x in range(20, W, 110):  # near trunks
        x += r.randrange(-20, 20)
        rect(img, x, 0, 30, H, "pine")
        rect(img, x + 4, 0, 4, H, "deep")
        rect(img, x + 22, 0, 3, H, "night")
    hills(img, 300, 16, [(2, 1.0), (6, 0.4)], "pine", 8, "leaf")
    for _ in range(70):  # fireflies
        x, y = r.randrange(W), r.randrange(40, 300)
        img[y, x] = C("lime" if r.random() < 0.7 else "cream")
    return img


def stage4():
    """A storm over the spiked fortress: the spike rain."""
    img = blank(W, H)
    gradient(img, 0, H, ["night", "slate", "stone", "slate"])
    r = rng(11)
    for (x, y, s) in [(100, 50, 22), (330, 70, 26), (560, 40, 20), (460, 120, 14), (200, 130, 12)]:
        cloud(img, x, y, s, "slate", "slate")
    # fortress wall with spiked battlements
    rect(img, 0, 230, W, 130, "night")
    for x in range(0, W, 40):
        polygon(img, [(x + 4, 231), (x + 20, 196), (x + 36, 231)], "night")
        line(img, x + 20, 198, x + 20, 231, "slate")
    for x in range(30, W, 120):
        rect(img, x, 270, 14, 22, "slate")  # windows
        img[280, x:x + 14] = C("night")
    # lightning
    pts = [(420, 0), (410, 40), (428, 60), (404, 110), (420, 124), (396, 180)]
    for a, b in zip(pts, pts[1:]):
        line(img, *a, *b, "bone")
        line(img, a[0] + 1, a[1], b[0] + 1, b[1], "mist")
    # rain streaks
    for _ in range(260):
        x, y = r.randrange(W), r.randrange(H)
        line(img, x, y, x - 3, y + 8, "stone")
    return img


def stage5_base():
    """A snowy night: the text barrage's stage before the dance begins."""
    img = blank(W, H)
    gradient(img, 0, H, ["night", "navy", "navy", "blue"])
    stars(img, 220, 13, y_max=220)
    polygon(img, [(-40, 300), (120, 130), (250, 300)], "plum")
    polygon(img, [(160, 310), (340, 110), (520, 310)], "slate")
    polygon(img, [(420, 300), (560, 160), (700, 300)], "plum")
    for (cx, top) in [(120, 130), (340, 110), (560, 160)]:
        polygon(img, [(cx - 34, top + 38), (cx, top), (cx + 34, top + 38), (cx + 12, top + 30), (cx, top + 40), (cx - 14, top + 30)], "bone")
    hills(img, 300, 8, [(3, 1.0), (8, 0.3)], "slate", 14, "mist")
    r = rng(15)
    for _ in range(160):
        x, y = r.randrange(W), r.randrange(H)
        img[y, x] = C("bone")
    return img


def stage5_fade():
    """The aurora ballroom that fades in when Averin's dance begins."""
    img = blank(W, H)
    gradient(img, 0, H, ["night", "plum", "navy", "deep"])
    stars(img, 180, 17, ("white", "lilac", "aqua"), y_max=200)
    disc(img, 500, 80, 44, "cream")
    disc(img, 486, 70, 40, "bone")
    xs = np.arange(W)
    for k, (col, y0, amp, f) in enumerate([("teal", 110, 26, 1.5), ("aqua", 130, 20, 2.1),
                                           ("lilac", 90, 18, 2.7), ("magenta", 150, 14, 3.3)]):
        yc = y0 + amp * np.sin(xs * f * 2 * math.pi / W + k)
        for x in range(W):
            top = int(yc[x])
            thick = 6 + int(4 * math.sin(x * 0.05 + k))
            m = dither_mask((thick, 1), 0.6, x_off=x, y_off=top)
            for i in range(thick):
                if m[i, 0] and 0 <= top + i < H:
                    img[top + i, x] = C(col)
    # ice pillars of the ballroom
    for x in (40, 150, 470, 580):
        rect(img, x, 170, 22, 190, "sky")
        rect(img, x + 3, 170, 4, 190, "white")
        rect(img, x + 17, 170, 5, 190, "blue")
        rect(img, x - 6, 164, 34, 8, "bone")
    rect(img, 0, 320, W, 40, "navy")
    for x in range(0, W, 32):
        rect(img, x, 320, 31, 1, "blue")
        rect(img, x, 321, 1, 39, "night")
    return img


def stage6():
    """The storm of eyes: the final battle."""
    img = blank(W, H)
    gradient(img, 0, H, ["night", "plum", "plum", "wine"])
    cx, cy = 320, 140
    for r0, col in [(150, "plum"), (120, "violet"), (96, "plum"), (60, "wine"), (30, "night")]:
        disc(img, cx, cy, r0 * 1.4, col, r0 * 0.75)
    ring(img, cx, cy, 28, 31, "magenta")
    stars(img, 120, 19, ("magenta", "lilac", "rose"), y_max=H)
    r = rng(21)
    for x in range(0, W, 26):  # jagged spires
        h = r.randrange(40, 120)
        polygon(img, [(x, H), (x + 13, H - h), (x + 26, H)], "night")
    rect(img, 0, 340, W, 20, "night")
    for _ in range(30):
        x = r.randrange(W)
        img[r.randrange(250, 340), x] = C("red")
    return img


def stage7():
    """Sunrise over the meadow: the ending."""
    img = blank(W, H)
    gradient(img, 0, H, ["navy", "violet", "rose", "orange", "gold", "gold"])
    stars(img, 60, 23, y_max=70)
    disc(img, 320, 280, 70, "cream")
    disc(img, 320, 280, 60, "white")
    for (x, y, s) in [(110, 90, 12), (520, 70, 14), (300, 50, 9)]:
        cloud(img, x, y, s, "rose", "magenta")
    hills(img, 270, 20, [(1, 1.0), (4, 0.3)], "leaf", 24, "lime")
    hills(img, 310, 12, [(3, 1.0), (7, 0.4)], "pine", 25, "leaf")
    r = rng(26)
    for _ in range(80):  # flowers
        x, y = r.randrange(W), r.randrange(300, 360)
        if img[y, x] == C("pine"):
            img[y, x] = C(r.choice(["gold", "rose", "white", "lilac"]))
    return img


def menu():
    """Title screen: the seven stages stacked up into the night."""
    img = blank(W, H)
    gradient(img, 0, H, ["night", "navy", "plum", "violet"])
    stars(img, 260, 29, y_max=300)
    disc(img, 540, 70, 30, "bone")
    disc(img, 552, 62, 28, "navy")
    r = rng(31)
    # a tower of seven floating islands
    for k in range(7):
        y = 330 - k * 46
        w = 150 - k * 12
        x = 110 + (18 if k % 2 else -18)
        polygon(img, [(x - w / 2, y), (x + w / 2, y), (x + w / 4, y + 26), (x - w / 4, y + 26)], "plum")
        rect(img, int(x - w / 2), y - 4, int(w), 5, "violet")
        img[y - 4, int(x - w / 2):int(x + w / 2)] = C("lilac")
        if k < 6:
            line(img, x - 20, y - 4, x - 20 + (36 if k % 2 else -36) * 0, y - 42, "plum")
    for _ in range(40):
        x, y = r.randrange(W), r.randrange(300, H)
        img[y, x] = C("violet")
    return img


BACKGROUNDS = [
    ("bg_stage1", stage1, "stage 1: meadow under a bright sky"),
    ("bg_stage2", stage2, "stage 2: dusk over the clockworks"),
    ("bg_stage3", stage3, "stage 3: the mossy wood"),
    ("bg_stage4", stage4, "stage 4: storm over the spiked fortress"),
    ("bg_stage5", stage5_base, "stage 5: snowy night (base picture)"),
    ("bg_stage5_fade", stage5_fade, "stage 5: the aurora ballroom, faded in over the base when the dance starts"),
    ("bg_stage6", stage6, "stage 6: the storm of eyes"),
    ("bg_stage7", stage7, "stage 7: sunrise, the ending"),
    ("bg_menu", menu, "main menu: seven islands stacked into the night"),
]


def build_backgrounds(outdir):
    sheets = []
    for name, fn, meaning in BACKGROUNDS:
        s = Sheet(name)
        s.add("bg", fn(), meaning)
        s.write(outdir)
        sheets.append(s)
    return sheets
