"""Ground tiles, spikes, hazards and stage props."""

import math

import numpy as np

from pixelart import (C, Sheet, add_outline, blank, disc, grid, line, polygon,
                      rect, ring, rng, rotate90, stamp)

T = 24  # one tile, one world unit

# ------------------------------------------------------------------ tiles

MATERIALS = {
    # body, body speck, body shade, top band, top highlight, top dark
    "grass": dict(body="wood", speck="tan", shade="bark", top="leaf", hi="lime", dark="pine"),
    "stone": dict(body="stone", speck="mist", shade="slate", top="mist", hi="bone", dark="stone"),
    "ice": dict(body="sky", speck="white", shade="blue", top="white", hi="white", dark="bone"),
}

PIECES = {
    # name: (top, bottom, left, right) edges exposed
    "top_left": (1, 0, 1, 0), "top": (1, 0, 0, 0), "top_right": (1, 0, 0, 1),
    "left": (0, 0, 1, 0), "fill": (0, 0, 0, 0), "right": (0, 0, 0, 1),
    "bottom_left": (0, 1, 1, 0), "bottom": (0, 1, 0, 0), "bottom_right": (0, 1, 0, 1),
    "single": (1, 1, 1, 1),
    "ledge_left": (1, 1, 1, 0), "ledge_mid": (1, 1, 0, 0), "ledge_right": (1, 1, 0, 1),
    "column_top": (1, 0, 1, 1), "column_mid": (0, 0, 1, 1), "column_bottom": (0, 1, 1, 1),
}


def body_texture(mat, seed):
    m = MATERIALS[mat]
    img = blank(T, T, C(m["body"]))
    r = rng(seed)
    if mat == "grass":
        for _ in range(9):
            x, y = r.randrange(1, T - 2), r.randrange(1, T - 2)
            img[y, x] = C(m["speck"])
            if r.random() < 0.5:
                img[y, x + 1] = C(m["shade"])
        for _ in range(3):  # pebbles
            x, y = r.randrange(2, T - 4), r.randrange(2, T - 4)
            img[y, x:x + 2] = C("stone")
            img[y + 1, x:x + 2] = C("slate")
    elif mat == "stone":
        # two courses of bricks per tile, offset by half a brick
        for y in (0, 12):
            img[y, :] = C("slate")
        for x in (0, 12):
            img[1:12, x] = C("slate")
        for x in (6, 18):
            img[13:24, x] = C("slate")
        for y0 in (1, 13):
            img[y0, :] = np.where(img[y0, :] == C("slate"), img[y0, :], C("mist"))
        for _ in range(6):
            x, y = r.randrange(1, T - 1), r.randrange(1, T - 1)
            if img[y, x] == C("stone"):
                img[y, x] = C("mist") if r.random() < 0.5 else C("slate")
    else:  # ice
        for _ in range(3):
            x, y = r.randrange(2, T - 6), r.randrange(3, T - 6)
            line(img, x, y, x + 4, y + 3, "blue")
            img[y, x + 1] = C("white")
        for _ in range(5):
            x, y = r.randrange(1, T - 1), r.randrange(1, T - 1)
            img[y, x] = C("aqua")
    return img


def tile(mat, piece, seed=7):
    top, bottom, left, right = PIECES[piece]
    m = MATERIALS[mat]
    img = body_texture(mat, seed)
    if left:
        img[:, 0] = C("ink")
        img[:, 1] = C(m["shade"])
    if right:
        img[:, T - 1] = C("ink")
        img[:, T - 2] = C(m["shade"])
    if bottom:
        img[T - 1, :] = C("ink")
        img[T - 2, :] = C(m["shade"])
        if left:
            img[T - 2, 1] = C("ink")
        if right:
            img[T - 2, T - 2] = C("ink")
    if top:
        r = rng(seed + 11)
        band = 6 if mat == "grass" else (4 if mat == "stone" else 5)
        img[0, :] = C("ink")
        img[1, :] = C(m["hi"])
        img[2:band, :] = C(m["top"])
        if mat == "grass":
            # grass hangs over the earth in uneven tufts
            for x in range(T):
                d = band + (r.random() < 0.45) + (r.random() < 0.2)
                img[band:d, x] = C(m["top"])
                img[d, x] = C(m["dark"])
            for x in range(1, T - 1, 5):
                img[1, x] = C("leaf")
                img[2, x + 1] = C("lime")
        elif mat == "ice":
            for x in range(T):
                d = band + (1 if (x * 7 + seed) % 5 == 0 else 0) + (1 if (x * 3) % 11 == 0 else 0)
                img[band:d + 1, x] = C("bone")
                img[d + 1, x] = C("sky")
            for x in range(2, T, 6):
                img[2, x] = C("bone")
        else:
            img[band, :] = C("slate")
        if left:
            img[0:band + 2, 0] = C("ink")
            img[0, 0] = 0
            img[1, 1] = C("ink")
        if right:
            img[0:band + 2, T - 1] = C("ink")
            img[0, T - 1] = 0
            img[1, T - 2] = C("ink")
    if bottom and left:
        img[T - 1, 0] = 0
    if bottom and right:
        img[T - 1, T - 1] = 0
    return img


def build_tiles(outdir):
    s = Sheet("tiles")
    meanings = {
        "top_left": "surface, left end", "top": "surface", "top_right": "surface, right end",
        "left": "left face", "fill": "inside", "right": "right face",
        "bottom_left": "underside, left corner", "bottom": "underside",
        "bottom_right": "underside, right corner", "single": "a lone block",
        "ledge_left": "one-tile-high ledge, left end", "ledge_mid": "one-tile-high ledge",
        "ledge_right": "one-tile-high ledge, right end", "column_top": "one-tile-wide column, top",
        "column_mid": "one-tile-wide column", "column_bottom": "one-tile-wide column, foot",
    }
    names = {"grass": "earth with grass (stages 1-3, 7)", "stone": "stone bricks (stages 4, 6)",
             "ice": "ice with snow (stage 5)"}
    for mat in MATERIALS:
        for piece in PIECES:
            s.add(f"{mat}_{piece}", tile(mat, piece), f"{names[mat]}: {meanings[piece]}")
    s.write(outdir)
    return s


# ------------------------------------------------------------------ spikes

def spike_up(cracked=False):
    img = blank(T, T)
    polygon(img, [(0.5, 24), (12, 1), (23.5, 24)], "ink")
    polygon(img, [(2.5, 23), (12, 4), (12, 23)], "bone")
    polygon(img, [(12, 4), (21.5, 23), (12, 23)], "mist")
    line(img, 12, 3, 12, 5, "white")
    line(img, 11, 6, 4, 21, "white")
    img[T - 1, 1:T - 1] = C("ink")
    img[T - 2, 3:T - 3] = C("stone")
    if cracked:
        # a cracked, rusty spike that a shot can break
        img = np.where(img == C("bone"), C("tan"), img).astype(np.uint8)
        img = np.where(img == C("mist"), C("rust"), img).astype(np.uint8)
        img = np.where(img == C("white"), C("cream"), img).astype(np.uint8)
        for (x0, y0, x1, y1) in [(12, 7, 9, 12), (9, 12, 13, 16), (13, 16, 10, 21), (14, 11, 17, 15)]:
            line(img, x0, y0, x1, y1, "bark")
    return img


def build_spikes(outdir):
    s = Sheet("spikes")
    up, cr = spike_up(), spike_up(True)
    for name, turns in [("up", 0), ("right", 1), ("down", 2), ("left", 3)]:
        s.add(f"spike_{name}", rotate90(up, turns), f"steel spike pointing {name}, fills one tile")
    for name, turns in [("up", 0), ("right", 1), ("down", 2), ("left", 3)]:
        s.add(f"spike_cracked_{name}", rotate90(cr, turns),
              f"cracked rusty spike pointing {name}: one shot breaks it")
    thrown = blank(T, T)
    small = spike_up()
    # a three-bladed caltrop for the thrown spikes (it spins, so it reads from every side)
    for k in range(3):
        a = k * 2 * math.pi / 3
        cx, cy = 12, 12
        tip = (cx + 11 * math.sin(a), cy - 11 * math.cos(a))
        l = (cx + 4 * math.sin(a - 1.2), cy - 4 * math.cos(a - 1.2))
        r_ = (cx + 4 * math.sin(a + 1.2), cy - 4 * math.cos(a + 1.2))
        polygon(thrown, [tip, l, r_], "bone")
        line(thrown, cx, cy, tip[0], tip[1], "mist")
    disc(thrown, 12, 12, 3, "stone")
    thrown[11, 11] = C("white")
    thrown = add_outline(thrown)
    s.add("spike_thrown", thrown, "thrown spike of the spike rain (spins in flight)")
    del small
    s.write(outdir)
    return s


# ------------------------------------------------------------------ hazards

L = {"k": "ink", "r": "red", "R": "wine", "p": "rose", "w": "white", "g": "leaf",
     "G": "pine", "l": "lime", "b": "wood", "B": "bark", "y": "gold", "o": "orange",
     "c": "cream", "s": "slate", "S": "stone", "m": "mist", "v": "violet", "V": "plum",
     "i": "lilac", "a": "aqua", "t": "teal", "d": "deep", "n": "navy", "u": "blue",
     "x": "sky", "e": "bone", "M": "magenta"}


def fruit(size):
    img = blank(size, size)
    u = size / 24
    disc(img, 8.5 * u, 14 * u, 7.5 * u, "red")
    disc(img, 15.5 * u, 14 * u, 7.5 * u, "red")
    disc(img, 12 * u, 17 * u, 7 * u, "red")
    disc(img, 15.5 * u, 16 * u, 5.5 * u, "wine", 6 * u)
    disc(img, 14 * u, 15 * u, 5.5 * u, "red")
    disc(img, 7.5 * u, 11.5 * u, 2.2 * u, "rose")
    disc(img, 7 * u, 11 * u, 1 * u, "white")
    # stem and leaf
    line(img, 12 * u, 8 * u, 13 * u, 2 * u, "bark")
    line(img, 12 * u + 1, 8 * u, 13 * u + 1, 2 * u, "bark")
    polygon(img, [(13.5 * u, 4.5 * u), (19 * u, 1.5 * u), (21 * u, 3.5 * u), (16 * u, 6.5 * u)], "leaf")
    line(img, 14 * u, 5 * u, 19 * u, 3 * u, "lime")
    return add_outline(img)


def block(size):
    img = blank(size, size)
    rect(img, 1, 1, size - 2, size - 2, "stone")
    rect(img, 1, 1, size - 2, 2, "mist")
    rect(img, 1, size - 4, size - 2, 3, "slate")
    rect(img, 1, 1, 2, size - 2, "mist")
    rect(img, size - 4, 1, 3, size - 2, "slate")
    for (x, y) in [(4, 4), (size - 6, 4), (4, size - 6), (size - 6, size - 6)]:
        rect(img, x, y, 2, 2, "bone")  # rivets
    # an angry face: this block means to crush
    q = size // 24
    ey = 9 * q
    for ex in (7 * q, 15 * q):
        rect(img, ex, ey, 3 * q, 3 * q, "ink")
        img[ey, ex + (3 * q - 1 if ex < 12 * q else 0)] = C("red")
    line(img, 6 * q, ey - 2 * q, 10 * q, ey - q, "ink")
    line(img, 18 * q, ey - 2 * q, 14 * q, ey - q, "ink")
    rect(img, 8 * q, 16 * q, 8 * q, max(1, q), "ink")
    out = blank(size, size)
    stamp(out, img[1:size - 1, 1:size - 1], 1, 1)
    out[0, 1:size - 1] = C("ink")
    out[size - 1, 1:size - 1] = C("ink")
    out[1:size - 1, 0] = C("ink")
    out[1:size - 1, size - 1] = C("ink")
    return out


def bomb_round(phase):
    img = blank(20, 20)
    disc(img, 9.5, 11.5, 7.5, "slate")
    disc(img, 8.5, 10.5, 6, "stone")
    disc(img, 7, 9, 2, "mist")
    img[8, 6] = C("white")
    rect(img, 8, 2, 4, 2, "stone")
    line(img, 11, 2, 14, 0, "tan")
    spark = {0: [(15, 0), (16, 1), (14, 1)], 1: [(16, 0), (15, 1), (17, 1), (16, 2)]}[phase]
    out = add_outline(img)
    for x, y in spark:
        out[y, x] = C("gold" if (x + y + phase) % 2 else "orange")
    out[0, 15 + phase] = C("white")
    return out


def bomb_spiky(phase):
    img = blank(20, 20)
    for k in range(8):
        a = k * math.pi / 4
        line(img, 10 + 4 * math.cos(a), 10 + 4 * math.sin(a), 10 + 9 * math.cos(a), 10 + 9 * math.sin(a), "lilac")
    disc(img, 10, 10, 6, "violet")
    disc(img, 9, 9, 4, "violet")
    disc(img, 8, 8, 1.5, "lilac")
    out = add_outline(img)
    out[10:12, 10:12] = C("red" if phase == 0 else "gold")
    return out


def bomb_star(phase):
    img = blank(20, 20)
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        rr = 9 if k % 2 == 0 else 4
        pts.append((10 + rr * math.cos(a), 10.5 + rr * math.sin(a)))
    polygon(img, pts, "orange")
    disc(img, 10, 10.5, 3.5, "gold")
    out = add_outline(img)
    out[9:11, 8] = C("ink")
    out[9:11, 11] = C("ink")
    if phase:
        out = np.where(out == C("orange"), C("gold"), out).astype(np.uint8)
        out[10, 10] = C("white")
    return out


def slime(colour, phase):
    pal = {"green": ("lime", "leaf", "pine"), "blue": ("aqua", "teal", "deep"),
           "pink": ("rose", "magenta", "wine")}[colour]
    img = blank(24, 20)
    if phase == 0:
        disc(img, 12, 13, 10, pal[1], 7)
        rect(img, 2, 13, 20, 6, pal[1])
        disc(img, 12, 12, 8, pal[0], 5)
    else:
        disc(img, 12, 11, 8, pal[1], 9)
        rect(img, 4, 12, 16, 7, pal[1])
        disc(img, 12, 10, 6, pal[0], 6)
    rect(img, 3 if phase == 0 else 5, 17, 18 if phase == 0 else 14, 2, pal[2])
    img[8 if phase == 0 else 5, 8] = C("white")
    img[9 if phase == 0 else 6, 7:9] = C("white")
    out = add_outline(img)
    ey = 12 if phase == 0 else 10
    for ex in (13, 17):  # eyes look ahead (right)
        out[ey:ey + 2, ex] = C("ink")
    out[ey + 3, 14:17] = C("ink")
    return out


# The pot's rim row: its sprites pivot there, so slimes leave from the mouth.
POT_W, POT_H, POT_RIM = 40, 36, 11


def slime_pot(phase):
    """The slime spawner: an iron pot brimming with pink goo, the mother slime's eyes peering
    out of it and a bubble rising, swelling and bursting over the three frames."""
    img = blank(POT_W, POT_H)
    # goo piled up in the mouth, with the mother slime's face in it
    swell = (0, 1, 0)[phase]
    disc(img, 20, POT_RIM + 1, 15, "magenta", 9 + swell)
    disc(img, 19, POT_RIM, 12, "rose", 7 + swell)
    disc(img, 9, POT_RIM - 3 - swell, 2, "white", 1.2)
    # the iron belly, lit from the left, on two stubby feet
    disc(img, 20, 24, 17, "slate", 11)
    disc(img, 17, 22, 12, "stone", 7)
    disc(img, 13, 20, 4, "mist", 2.5)
    rect(img, 7, 33, 6, 3, "slate")
    rect(img, 27, 33, 6, 3, "slate")
    # the rim, a thick band wider than the belly
    rect(img, 1, POT_RIM, 38, 4, "stone")
    rect(img, 1, POT_RIM, 38, 1, "mist")
    rect(img, 1, POT_RIM + 3, 38, 1, "slate")
    # goo running over the rim and down the belly, each run ending in a drop
    for x, n in [(11, 5 + phase), (23, 8), (29, 3 + (phase + 1) % 3)]:
        rect(img, x, POT_RIM, 2, n, "magenta")
        img[POT_RIM + n, x:x + 2] = C("rose")
    out = add_outline(img)
    # eyes in the goo, looking down at the floor where the slimes go
    for ex in (15, 23):
        rect(out, ex, POT_RIM - 5, 3, 3, "white")
        rect(out, ex + 1, POT_RIM - 4, 2, 2, "ink")
    # the bubble: rising small, swollen, then burst into droplets
    if phase == 0:
        disc(out, 29, 3.5, 2, "rose")
        out[2, 28] = C("white")
    elif phase == 1:
        disc(out, 28.5, 2.5, 2.5, "magenta")
        disc(out, 28.5, 2.5, 1.5, "rose")
        out[1, 27] = C("white")
    else:
        for x, y in [(26, 2), (31, 1), (28, 0), (33, 4), (24, 4)]:
            out[y, x] = C("rose")
        out[1, 29] = C("white")
    return out


def snowflake(kind):
    if kind == "a":
        img = blank(24, 24)
        for k in range(6):
            a = k * math.pi / 3
            x1, y1 = 12 + 10 * math.cos(a), 12 + 10 * math.sin(a)
            line(img, 12, 12, x1, y1, "white")
            for f in (0.55, 0.8):
                bx, by = 12 + 10 * f * math.cos(a), 12 + 10 * f * math.sin(a)
                for s_ in (-1, 1):
                    line(img, bx, by, bx + 3 * math.cos(a + s_ * 0.9), by + 3 * math.sin(a + s_ * 0.9), "aqua")
        disc(img, 12, 12, 2.5, "sky")
        img[12, 12] = C("white")
        return add_outline(img, "navy")
    if kind == "b":
        img = blank(20, 20)
        pts = []
        for k in range(12):
            a = k * math.pi / 6
            rr = 9 if k % 2 == 0 else 4
            pts.append((10 + rr * math.cos(a), 10 + rr * math.sin(a)))
        polygon(img, pts, "sky")
        disc(img, 10, 10, 3, "white")
        for k in range(6):
            a = k * math.pi / 3
            line(img, 10, 10, 10 + 8 * math.cos(a), 10 + 8 * math.sin(a), "white")
        return add_outline(img, "navy")
    img = blank(16, 16)  # a small hard ice shard
    polygon(img, [(8, 0.5), (11, 8), (8, 15.5), (5, 8)], "aqua")
    polygon(img, [(0.5, 8), (8, 5), (15.5, 8), (8, 11)], "sky")
    disc(img, 8, 8, 2, "white")
    return add_outline(img, "navy")


def build_hazards(outdir):
    s = Sheet("hazards")
    s.add("fruit", fruit(24), "fruit that hangs in its tree, then rushes at the Kid")
    s.add("fruit_big", fruit(48), "a big fruit, two tiles across")
    s.add("block", block(48), "heavy crusher block, two tiles square")
    s.add("block_small", block(24), "crusher block, one tile")
    for k, fn, what in [("round", bomb_round, "round black bomb with a lit fuse"),
                        ("spiky", bomb_spiky, "violet spiked mine"),
                        ("star", bomb_star, "orange star bomb")]:
        for ph in (0, 1):
            s.add(f"bomb_{k}_{ph}", fn(ph), f"{what}, frame {ph + 1} of 2")
    for col, what in [("green", "green slime that patrols a ledge"),
                      ("blue", "blue slime of the slime rain"),
                      ("pink", "pink slime, thrown by the slime spawner")]:
        for ph in (0, 1):
            s.add(f"slime_{col}_{ph}", slime(col, ph),
                  f"{what}, facing right, {'squashed' if ph == 0 else 'stretched'}", (0.5, 0.5))
    for ph, what in enumerate(["a bubble rising", "the bubble swollen", "the bubble bursting"]):
        s.add(f"slime_pot_{ph}", slime_pot(ph),
              f"the slime spawner: a pot of pink goo with eyes, {what}, frame {ph + 1} of 3; "
              "the pivot is on the rim, where slimes leave", (0.5, round(POT_RIM / POT_H, 4)))
    s.add("snowflake_a", snowflake("a"), "six-armed snowflake, first kind (slower)")
    s.add("snowflake_b", snowflake("b"), "star snowflake, second kind (faster)")
    s.add("snowflake_c", snowflake("c"), "small ice shard")
    s.write(outdir)
    return s


# ------------------------------------------------------------------ props

def savepoint(glow):
    """A lantern on a post; it glows when the game is saved."""
    img = blank(24, 40)
    rect(img, 10, 18, 4, 20, "wood")
    rect(img, 10, 18, 1, 20, "tan")
    rect(img, 6, 36, 12, 3, "stone")
    rect(img, 6, 36, 12, 1, "mist")
    # lantern housing
    rect(img, 5, 4, 14, 14, "slate")
    rect(img, 7, 6, 10, 10, ["teal", "aqua", "white", "aqua", "teal"][glow] if glow >= 0 else "deep")
    rect(img, 4, 2, 16, 3, "stone")
    rect(img, 10, 0, 4, 2, "stone")
    rect(img, 11, 6, 2, 10, "slate")
    rect(img, 7, 10, 10, 1, "slate")
    flame = {-1: "aqua", 0: "aqua", 1: "white", 2: "cream", 3: "white", 4: "aqua"}[glow]
    disc(img, 12, 11, 2, flame, 2.5)
    out = add_outline(img)
    if glow >= 1:
        # rays of light around the lantern while saving
        rays = {1: 2, 2: 4, 3: 3, 4: 1}[glow]
        for (x, y, dx, dy) in [(3, 11, -1, 0), (20, 11, 1, 0), (12, 1, 0, -1),
                               (4, 3, -1, -1), (20, 3, 1, -1)]:
            for k in range(rays):
                px, py = x + dx * k, y + dy * k
                if 0 <= px < 24 and 0 <= py < 40 and out[py, px] == 0:
                    out[py, px] = C("white" if k < 2 else "cream")
    return out


def switch(state):
    """A floor lever: 0 closed (lever left, red), 1 half way, 2 open (right, green)."""
    img = blank(24, 24)
    ang = {0: -0.6, 1: 0.0, 2: 0.6}[state]
    x1, y1 = 12 + 9 * math.sin(ang), 17 - 9 * math.cos(ang)
    for dx in (0, 1):
        line(img, 12 + dx, 17, x1 + dx, y1, "mist")
    disc(img, x1 + 0.5, y1, 2.6, {0: "red", 1: "gold", 2: "lime"}[state])
    img[int(y1) - 1, int(x1)] = C("white")
    rect(img, 4, 17, 16, 6, "stone")
    rect(img, 4, 17, 16, 1, "mist")
    rect(img, 6, 19, 12, 2, "slate")
    img[20, 7:17] = C({0: "red", 1: "gold", 2: "lime"}[state])
    return add_outline(img)


def exit_door(phase):
    img = blank(32, 48)
    rect(img, 2, 6, 28, 41, "stone")
    disc(img, 16, 14, 14, "stone", 12)
    rect(img, 2, 44, 28, 3, "mist")
    # portal inside the arch, a swirl that turns with the phase
    inner = blank(32, 48)
    disc(inner, 16, 16, 10, "violet", 10)
    rect(inner, 6, 16, 20, 28, "violet")
    yy, xx = np.mgrid[0:48, 0:32]
    ang = np.arctan2(yy - 28, xx - 16)
    rad = np.hypot(yy - 28, xx - 16)
    band = ((ang + rad * 0.35 - phase * math.pi / 2) % (2 * math.pi)) < 1.4
    inner[(inner != 0) & band] = C("lilac")
    inner[(inner != 0) & (rad < 4)] = C("white")
    stamp(img, inner, 0, 0)
    for y in range(10, 44, 6):  # stones of the arch
        img[y, 2:6] = C("slate")
        img[y + 3, 26:30] = C("slate")
    out = add_outline(img)
    out[2 + (phase % 2), 15:17] = C("gold")
    return out


def random_exit(phase):
    img = blank(28, 28)
    disc(img, 14, 14, 12, "magenta")
    disc(img, 14, 14, 9, "violet")
    yy, xx = np.mgrid[0:28, 0:28]
    ang = np.arctan2(yy - 14, xx - 14)
    rad = np.hypot(yy - 14, xx - 14)
    band = ((ang * 2 + rad * 0.5 - phase * math.pi / 2) % (2 * math.pi)) < 1.6
    img[(rad < 12) & band & (rad > 4)] = C("lilac")
    out = add_outline(img)
    q = grid("""
.ccc.
c...c
...c.
..c..
.....
..c..
""", L)
    stamp(out, q, 12, 10)
    return out


def crate():
    """A wooden crate, one tile: a plank frame round a diagonal brace, nailed at the corners."""
    img = blank(T, T)
    rect(img, 1, 1, T - 2, T - 2, "wood")
    for y in (8, 15):  # seams between the planks behind the brace
        img[y, 3:T - 3] = C("bark")
    polygon(img, [(3, T - 6), (T - 6, 3), (T - 3, 3), (T - 3, 6), (6, T - 3), (3, T - 3)], "tan")
    line(img, 4, T - 4, T - 4, 4, "wood")
    # the frame: light on the top and left edges, dark on the others
    rect(img, 1, 1, T - 2, 3, "tan")
    rect(img, 1, 1, 3, T - 2, "tan")
    rect(img, 1, T - 4, T - 2, 3, "bark")
    rect(img, T - 4, 1, 3, T - 2, "bark")
    for x, y in [(2, 2), (T - 3, 2), (2, T - 3), (T - 3, T - 3)]:
        img[y, x] = C("mist")  # nails
    out = blank(T, T)
    stamp(out, img[1:T - 1, 1:T - 1], 1, 1)
    out[0, :] = out[T - 1, :] = C("ink")
    out[:, 0] = out[:, T - 1] = C("ink")
    return out


def brick_wall(tiles):
    """A brick column `tiles` high under a stone cap: the wall that shuts the way to an exit."""
    h = tiles * T
    img = blank(T, h)
    rect(img, 1, 0, T - 2, h, "bark")  # the mortar
    course = 6
    for row, y in enumerate(range(5, h - 1, course)):
        shift = 0 if row % 2 else -6
        for x0 in range(shift + 1, T - 1, 12):
            a, b = max(x0, 1), min(x0 + 11, T - 1)
            if b - a < 2:
                continue
            rect(img, a, y, b - a, course - 1, "rust")
            img[y, a:b] = C("orange")
            img[y + course - 2, a:b] = C("wine")
    for k, (x, y) in enumerate([(5, 13), (16, 26), (8, 44), (18, 57), (4, 63)]):
        if y < h - 2:
            img[y, x] = C("red" if k % 2 else "wine")  # worn spots
    rect(img, 0, 0, T, 5, "mist")  # the cap stone
    img[1, :] = C("bone")
    img[4, :] = C("stone")
    out = blank(T, h)
    stamp(out, img, 0, 0)
    out[:, 0] = out[:, T - 1] = C("ink")
    out[0, :] = out[h - 1, :] = C("ink")
    return out


def treat(glint):
    """The bait on the treat bridge: a cupcake with a cherry; a glint runs over it."""
    img = blank(18, 20)
    polygon(img, [(3, 11), (15, 11), (13.5, 19.5), (4.5, 19.5)], "gold")  # the paper case
    for x in (5, 8, 11):
        line(img, x + 0.5, 12, x + 1, 19, "orange")
    disc(img, 9, 10, 7, "rose", 3.5)  # the icing, in two swirls
    disc(img, 9, 7, 5, "rose", 3)
    disc(img, 8, 6, 3, "white", 1.5)
    line(img, 4, 11, 14, 11, "magenta")
    disc(img, 10, 3.5, 2.2, "red")  # the cherry and its stem
    img[2, 9] = C("rose")
    line(img, 11, 1, 13, 0, "leaf")
    out = add_outline(img)
    if glint:
        for x, y in [(15, 4), (16, 3), (17, 4), (16, 5), (16, 2)]:
            if out[y, x] == 0:
                out[y, x] = C("white" if (x, y) == (16, 4) else "cream")
        out[6, 7] = C("white")
    return out


def floating_ground(tiles):
    w = tiles * T
    img = blank(w, 20)
    rect(img, 0, 2, w, 9, "stone")
    rect(img, 0, 2, w, 2, "mist")
    rect(img, 0, 9, w, 2, "slate")
    for x in range(6, w - 4, 12):
        img[5:8, x] = C("slate")
    polygon(img, [(4, 11), (w - 4, 11), (w / 2 + 6, 19), (w / 2 - 6, 19)], "slate")
    img[11, :] = C("slate")
    out = add_outline(img)
    # wings: it floats
    for side in (-1, 1):
        x0 = 0 if side < 0 else w - 1
        for k, dy in enumerate([0, 1, 1, 2]):
            px = x0 - side * 0
            del px
        wing = grid("""
.eee
eeee
.eem
..mm
""", L)
        stamp(out, wing if side > 0 else wing[:, ::-1], (w - 6) if side > 0 else 2, 12)
    return out


def tree():
    """The fruit tree of stage 1; its fruits are separate sprites hung in it."""
    img = blank(120, 144)
    rect(img, 52, 80, 16, 64, "wood")
    rect(img, 52, 80, 4, 64, "tan")
    rect(img, 64, 80, 4, 64, "bark")
    polygon(img, [(40, 144), (52, 128), (52, 144)], "wood")
    polygon(img, [(80, 144), (68, 128), (68, 144)], "bark")
    line(img, 60, 100, 40, 78, "wood")
    line(img, 61, 100, 41, 78, "wood")
    line(img, 60, 95, 84, 74, "wood")
    for (cx, cy, r) in [(60, 44, 40), (30, 60, 26), (90, 60, 26), (44, 28, 24), (78, 26, 24), (60, 70, 26)]:
        disc(img, cx, cy, r, "pine")
    for (cx, cy, r) in [(58, 40, 32), (30, 56, 20), (88, 56, 20), (44, 26, 18), (76, 24, 18)]:
        disc(img, cx, cy, r, "leaf")
    r_ = rng(5)
    for _ in range(40):
        x, y = r_.randrange(14, 106), r_.randrange(6, 80)
        if img[y, x] == C("leaf"):
            img[y, x:x + 2] = C("lime")
    return add_outline(img)


def build_props(outdir):
    s = Sheet("props")
    s.add("savepoint_idle_0", savepoint(-1), "save lantern, resting", (0.5, 0.5))
    s.add("savepoint_idle_1", savepoint(0), "save lantern, resting, flame flickers", (0.5, 0.5))
    for i, g in enumerate([1, 2, 3, 4]):
        s.add(f"savepoint_saving_{i}", savepoint(g), f"save lantern flashing: saved, frame {i + 1} of 4")
    s.add("switch_closed", switch(0), "lever switch, not yet hit (red)")
    s.add("switch_opening", switch(1), "lever switch, half way")
    s.add("switch_open", switch(2), "lever switch, thrown (green)")
    for i in range(4):
        s.add(f"exit_{i}", exit_door(i), f"stage exit: stone arch with a swirling portal, frame {i + 1} of 4")
    for i in range(4):
        s.add(f"random_exit_{i}", random_exit(i), f"flying random exit, a swirl with a question mark, frame {i + 1} of 4")
    s.add("crate", crate(), "wooden crate, one tile")
    s.add("brick_wall_3", brick_wall(3), "brick wall under a stone cap, one tile wide and three high")
    s.add("treat_0", treat(0), "a cupcake with a cherry: the bait on the treat bridge")
    s.add("treat_1", treat(1), "the cupcake, glinting")
    s.add("floating_ground_3", floating_ground(3), "winged floating ground, three tiles wide")
    s.add("floating_ground_2", floating_ground(2), "winged floating ground, two tiles wide")
    s.add("fruit_tree", tree(), "the fruit tree of stage 1 (scenery; hang fruit sprites in it)", (0.5, 1.0))
    s.write(outdir)
    return s
