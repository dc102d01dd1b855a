"""Stage figures and bosses: Tibbo (the bomb figure and its pop-out and
stretching kin), Luvo the clockwork guide, the Mossa moving figures, Averin
the snow dancer, the general Zeltra in five pieces, and the eyes."""

import math

import numpy as np

from pixelart import (C, Sheet, add_outline, blank, disc, line, polygon, rect,
                      ring, stamp)


def eyes(img, cx, cy, gap, r, look=(1, 0), colour="white", pupil="ink", squint=False):
    for ex in (cx - gap / 2, cx + gap / 2):
        if squint:
            line(img, ex - r, cy - 1, ex + r, cy + 1 if ex < cx else cy - 1, "ink")
            line(img, ex - r, cy, ex + r, cy + 2 if ex < cx else cy, "ink")
            continue
        disc(img, ex, cy, r, colour, r * 1.15)
        disc(img, ex + look[0] * r * 0.45, cy + look[1] * r * 0.45, max(1.0, r * 0.5), pupil, max(1.2, r * 0.62))
        px, py = int(ex + look[0] * r * 0.45 - r * 0.25), int(cy - r * 0.35)
        if 0 <= px < img.shape[1] and 0 <= py < img.shape[0]:
            img[py, px] = C("white")


# ------------------------------------------------------------------ Tibbo

def tibbo(size=32, bounce=0, mood="grin", arms=None):
    """Tibbo: a round orange bomb-creature with a fuse on its head."""
    img = blank(size, size)
    u = size / 32
    cy = 18 * u + bounce
    ry = (11.5 - bounce * 0.5) * u
    rx = (12.5 + bounce * 0.5) * u
    disc(img, 16 * u, cy, rx, "rust", ry)
    disc(img, 15 * u, cy - 1 * u, rx - 1.5 * u, "orange", ry - 1.5 * u)
    disc(img, 16 * u, cy + 4 * u, rx * 0.55, "gold", ry * 0.4)
    disc(img, 10 * u, cy - 6 * u, 2 * u, "gold")
    # fuse and cap
    top = cy - ry
    rect(img, int(13 * u), int(top - 2 * u), int(6 * u), int(3 * u), "stone")
    line(img, 16 * u, top - 2 * u, 18 * u, top - 6 * u, "tan")
    line(img, 18 * u, top - 6 * u, 21 * u, top - 7 * u, "tan")
    # feet
    for fx in (9 * u, 19 * u):
        rect(img, int(fx), int(cy + ry - 2 * u), int(5 * u), int(3 * u), "rust")
    if arms == "wave":
        line(img, 27 * u, cy - 1 * u, 30 * u, cy - 7 * u, "rust")
        disc(img, 30 * u, cy - 8 * u, 1.6 * u, "orange")
    elif arms == "up":
        for ax in (3 * u, 29 * u):
            line(img, 16 * u + (ax - 16 * u) * 0.7, cy, ax, cy - 8 * u, "rust")
            disc(img, ax, cy - 9 * u, 1.6 * u, "orange")
    out = add_outline(img)
    eyes(out, 17 * u, cy - 2 * u, 8 * u, 2.6 * u, look=(0.6, 0), squint=(mood == "angry"))
    if mood == "angry":
        disc(out, 17 * u, cy + 5 * u, 3.2 * u, "ink", 2.4 * u)
        disc(out, 17 * u, cy + 6 * u, 1.6 * u, "red", 1.0 * u)
    else:
        for x in range(int(12 * u), int(22 * u) + 1):
            t = (x - 17 * u) / (5 * u)
            y = int(cy + 4 * u + (1 - t * t) * 2 * u)
            out[y, x] = C("ink")
    spark = (int(21 * u) + 1, int(top - 7 * u))
    for dx, dy in [(0, 0), (1, 0), (-1, 0), (0, -1), (0, 1)]:
        x, y = spark[0] + dx, spark[1] + dy
        if 0 <= x < size and 0 <= y < size:
            out[y, x] = C("gold" if (dx or dy) else "white")
    return out


def tibbo_stretch(phase):
    """The stretching Tibbo on a coiled spring, 32x96, standing on its base."""
    img = blank(32, 96)
    ext = [0, 26, 52, 62][phase]       # how far the head has risen
    head = tibbo(32, 0, "angry" if phase >= 2 else "grin")
    base_y = 96 - 8
    # spring between the base and the head
    top_y = 96 - 30 - ext
    for y in range(top_y + 24, base_y, 3):
        line(img, 9, y, 23, y + 1, "mist")
        line(img, 9, y + 1, 23, y + 2, "stone")
    rect(img, 6, base_y, 20, 8, "slate")
    rect(img, 6, base_y, 20, 2, "stone")
    img = add_outline(img)
    stamp(img, head, 0, top_y)
    return img


# ------------------------------------------------------------------ Luvo

def luvo(phase, mood="calm"):
    """Luvo: a brass clockwork owl with one lens eye and a wind-up key."""
    img = blank(32, 32)
    disc(img, 16, 18, 11, "rust", 10)
    disc(img, 16, 17, 10, "gold", 9)
    disc(img, 16, 22, 6, "cream", 4)
    # ear tufts
    polygon(img, [(6, 11), (8, 3), (12, 9)], "rust")
    polygon(img, [(26, 11), (24, 3), (20, 9)], "rust")
    # wings as little gears at the sides
    for gx in (4, 28):
        disc(img, gx, 19, 4, "orange")
        disc(img, gx, 19, 1.5, "rust")
        for k in range(6):
            a = k * math.pi / 3 + phase * math.pi / 6
            x, y = int(round(gx + 4.5 * math.cos(a))), int(round(19 + 4.5 * math.sin(a)))
            if 0 <= x < 32:
                img[y, x] = C("orange")
    # rivets
    for (x, y) in [(9, 14), (23, 14), (12, 26), (20, 26)]:
        img[y, x] = C("rust")
    out = add_outline(img)
    # the lens eye
    disc(out, 16, 15, 5, "ink")
    disc(out, 16, 15, 4, "deep")
    disc(out, 16, 15, 2.5, "aqua" if mood == "calm" else "red")
    out[13, 15] = C("white")
    # beak
    polygon(out, [(14, 20), (18, 20), (16, 23)], "ink")
    # key on top, turns with the phase
    if phase % 2 == 0:
        rect(out, 15, 2, 2, 4, "mist")
        rect(out, 12, 0, 8, 3, "mist")
        out[1, 13:19] = C("bone")
    else:
        rect(out, 15, 2, 2, 4, "mist")
        rect(out, 14, 0, 4, 3, "bone")
    return out


# ------------------------------------------------------------------ Mossa

def mossa(phase, w=24, h=28, hat="leaf"):
    """Mossa: a round stone creature wearing a cap of moss and a sprout."""
    img = blank(w, h)
    b = 1 if phase else 0
    disc(img, w / 2, h - 10 + b * 0.5, w / 2 - 1, "stone", (h - 10) / 2 + 1 - b * 0.5)
    disc(img, w / 2 - 2, h - 12, w / 2 - 4, "mist", (h - 12) / 2 - 1)
    disc(img, w / 2, h - 8, w / 2 - 3, "stone", 4)
    # moss cap
    disc(img, w / 2, h * 0.42, w / 2 - 1, "pine", h * 0.22)
    disc(img, w / 2 - 1, h * 0.40, w / 2 - 3, hat, h * 0.17)
    rect(img, 2, int(h * 0.45), w - 4, 2, "pine")
    line(img, w / 2, h * 0.2, w / 2 + 1, 3 - b, "leaf")
    disc(img, w / 2 + 3, 3 - b, 2, "lime", 1.4)
    # feet
    rect(img, 4, h - 3, 5, 2, "slate")
    rect(img, w - 9, h - 3, 5, 2, "slate")
    out = add_outline(img)
    eyes(out, w / 2 + 1, h * 0.62, 7, 1.8, look=(0.7, 0))
    out[int(h * 0.62) + 3, int(w / 2):int(w / 2) + 3] = C("ink")
    return out


def mossa_peep(phase):
    """A Mossa's head and hands over the edge of the ground, eyeing the treat to its left: the
    one who offers it. The picture's foot is the ground line; phase 1 bobs up and grins."""
    w, h = 24, 20
    img = blank(w, h)
    up = phase
    disc(img, 12, 17 - up, 10, "stone", 10)
    disc(img, 10, 15 - up, 7, "mist", 7)
    disc(img, 12, 7 - up, 9, "pine", 3.5)  # moss cap and its sprout
    disc(img, 11, 6.5 - up, 7, "leaf", 2.5)
    line(img, 12, 4 - up, 13, 1, "leaf")
    img[0:2, 14:16] = C("lime")
    img[h - 2:, :] = 0  # the ground hides everything below the line
    for hx in (0, 18):  # stone fingers gripping the edge
        rect(img, hx, h - 5, 6, 3, "stone")
        img[h - 5, hx:hx + 6] = C("mist")
        for k in (2, 4):
            img[h - 3, hx + k] = C("slate")
    out = add_outline(img)
    out[h - 1, :] = 0
    eyes(out, 11, 12 - up, 8, 2.2, look=(-0.9, 0.2))
    if phase:
        out[16 - up, 8:13] = C("ink")
        out[15 - up, 7] = out[15 - up, 13] = C("ink")
    else:
        out[16, 9:12] = C("ink")
    return out


def mossa_group(phase):
    img = blank(84, 36)
    stamp(img, mossa(phase, 28, 34), 0, 2)
    stamp(img, mossa(1 - phase, 24, 28, "lime"), 28, 8)
    stamp(img, mossa(phase, 30, 36), 53, 0)
    return img


# ------------------------------------------------------------------ Averin

def averin(pose):
    """Averin the snow dancer: an ice-blue figure in a flowing gown."""
    img = blank(40, 56)
    sway = {"idle0": 0, "idle1": 1, "bow": 0, "twirl0": -2, "twirl1": 2}[pose]
    # gown
    if pose.startswith("twirl"):
        polygon(img, [(20, 20), (2 + sway, 50), (38 + sway, 50)], "lilac")
        polygon(img, [(20, 22), (8 + sway, 50), (32 + sway, 50)], "white")
        for x in range(4 + sway, 37 + sway, 5):
            img[49:52, max(0, x):x + 2] = C("lilac")
    else:
        polygon(img, [(20, 20), (7 + sway, 52), (33 + sway, 52)], "lilac")
        polygon(img, [(20, 22), (12 + sway, 52), (27 + sway, 52)], "bone")
        img[51:53, 9 + sway:32 + sway] = C("violet")
    # torso and head
    hy = 12 if pose != "bow" else 16
    hx = 20 if pose != "bow" else 23
    rect(img, 17, 16, 7, 8, "lilac")
    rect(img, 18, 17, 5, 5, "white")
    disc(img, hx, hy, 5, "skin", 5.5)
    # long ice hair flowing behind (left)
    polygon(img, [(hx - 5, hy - 4), (hx + 3, hy - 6), (hx + 1, hy - 1), (hx - 8, hy + 14 + sway), (hx - 10, hy + 6)], "sky")
    line(img, hx - 6, hy - 2, hx - 9, hy + 10, "aqua")
    # crown of snow
    for dx in (-3, 0, 3):
        img[hy - 7:hy - 4, hx + dx] = C("white")
    img[hy - 5, hx - 4:hx + 5] = C("aqua")
    # arms
    if pose.startswith("twirl"):
        line(img, 17, 18, 6, 10 + sway, "skin")
        line(img, 24, 18, 35, 10 - sway, "skin")
    elif pose == "bow":
        line(img, 18, 20, 12, 28, "skin")
        line(img, 24, 19, 30, 26, "skin")
    else:
        line(img, 17, 18, 13, 26, "skin")
        line(img, 24, 18, 28, 24 + sway, "skin")
    out = add_outline(img, "navy")
    if pose == "bow":
        out[hy, hx + 1:hx + 3] = C("navy")
    else:
        out[hy - 1:hy + 1, hx + 2] = C("navy")
        out[hy + 2, hx + 3] = C("rose")
    return out


# ------------------------------------------------------------------ the general

GW, GH = 96, 112  # shared canvas of the five pieces


def general_pieces():
    """Zeltra the general, as five pictures on one shared canvas: drawn at
    the same point they make the whole figure; each fades on its own."""
    head = blank(GW, GH)
    # plume
    polygon(head, [(48, 2), (62, 0), (70, 8), (60, 10), (52, 14)], "red")
    polygon(head, [(52, 4), (64, 3), (60, 8)], "rose")
    # helmet
    disc(head, 48, 26, 14, "plum", 13)
    disc(head, 46, 24, 12, "violet", 11)
    rect(head, 34, 26, 28, 8, "plum")
    rect(head, 38, 24, 22, 5, "ink")   # visor slit
    polygon(head, [(34, 32), (62, 32), (56, 40), (40, 40)], "violet")
    polygon(head, [(44, 12), (52, 12), (48, 6)], "gold")
    head = add_outline(head)
    for ex in (44, 53):
        head[25:28, ex:ex + 4] = C("red")
        head[26, ex + 1:ex + 3] = C("gold")

    body = blank(GW, GH)
    polygon(body, [(28, 40), (68, 40), (78, 96), (18, 96)], "wine")       # cape
    polygon(body, [(32, 40), (64, 40), (70, 92), (26, 92)], "red")
    polygon(body, [(34, 40), (62, 40), (58, 78), (38, 78)], "violet")     # breastplate
    polygon(body, [(38, 42), (58, 42), (54, 72), (42, 72)], "lilac")
    rect(body, 36, 72, 24, 6, "gold")                                     # belt
    disc(body, 48, 75, 3, "red")
    disc(body, 48, 54, 5, "gold")
    disc(body, 48, 54, 3, "magenta")                                      # the eye sigil
    body[53, 47] = C("white")
    body = add_outline(body)

    def arm(side):
        a = blank(GW, GH)
        sx = 48 + side * 22
        disc(a, sx, 44, 10, "plum", 8)                                    # pauldron
        disc(a, sx - side, 42, 8, "violet", 6)
        for k in range(3):
            a[38 + k, int(sx - side * (6 - k * 3))] = C("gold")
        polygon(a, [(sx - 5, 48), (sx + 5, 48), (sx + 4 + side * 2, 70), (sx - 4 + side * 2, 70)], "plum")
        disc(a, sx + side * 2, 74, 5, "mist")                             # gauntlet
        disc(a, sx + side * 2 - 1, 73, 3, "bone")
        if side > 0:
            # the sword he dives with, point down
            rect(a, sx + 1, 76, 3, 4, "gold")
            rect(a, sx - 3, 79, 11, 2, "gold")
            polygon(a, [(sx + 0, 81), (sx + 5, 81), (sx + 2.5, 110)], "bone")
            line(a, sx + 2, 82, sx + 2, 106, "white")
        return add_outline(a)

    legs = blank(GW, GH)
    for lx in (38, 52):
        rect(legs, lx, 78, 8, 20, "plum")
        rect(legs, lx + 1, 80, 3, 16, "violet")
        polygon(legs, [(lx - 2, 98), (lx + 10, 98), (lx + 12, 108), (lx - 3, 108)], "slate")
        rect(legs, lx - 2, 98, 12, 2, "stone")
    legs = add_outline(legs)
    return {"head": head, "body": body, "arm_left": arm(-1), "arm_right": arm(1), "legs": legs}


# ------------------------------------------------------------------ eyes

def eyeball(size, iris, phase=0, veins=True):
    img = blank(size, size)
    c = size / 2
    disc(img, c, c, c - 1.5, "bone")
    disc(img, c - 1, c - 1, c - 3, "white")
    if veins:
        for k in range(5):
            a = k * 2 * math.pi / 5 + 0.4
            line(img, c + (c - 2) * math.cos(a), c + (c - 2) * math.sin(a),
                 c + (c * 0.55) * math.cos(a + 0.2), c + (c * 0.55) * math.sin(a + 0.2), "rose")
    look = 1.5 if phase == 0 else -1.0
    disc(img, c + look, c, c * 0.45, iris)
    disc(img, c + look, c, c * 0.22, "ink")
    img[int(c - c * 0.25), int(c + look - c * 0.2)] = C("white")
    return add_outline(img)


def spinning_eye(phase):
    img = blank(30, 30)
    for k in range(4):
        a = k * math.pi / 2 + phase * math.pi / 8
        tip = (15 + 14 * math.cos(a), 15 + 14 * math.sin(a))
        side = (15 + 8 * math.cos(a + 0.7), 15 + 8 * math.sin(a + 0.7))
        polygon(img, [(15, 15), tip, side], "magenta")
        line(img, 15, 15, tip[0], tip[1], "violet")
    img = add_outline(img)
    stamp(img, eyeball(18, "red", phase % 2, veins=False), 6, 6)
    return img


def central_eye(phase):
    img = blank(112, 112)
    c = 56
    for k in range(16):
        a = k * math.pi / 8 + phase * math.pi / 16
        tip = (c + 54 * math.cos(a), c + 54 * math.sin(a))
        l = (c + 34 * math.cos(a - 0.2), c + 34 * math.sin(a - 0.2))
        r = (c + 34 * math.cos(a + 0.2), c + 34 * math.sin(a + 0.2))
        polygon(img, [tip, l, r], "violet" if k % 2 else "plum")
    disc(img, c, c, 38, "plum")
    ring(img, c, c, 34, 37, "magenta")
    disc(img, c, c, 32, "bone", 26)
    disc(img, c - 2, c - 2, 29, "white", 23)
    for k in range(8):
        a = k * math.pi / 4 + 0.3
        line(img, c + 30 * math.cos(a), c + 24 * math.sin(a), c + 18 * math.cos(a + 0.15),
             c + 15 * math.sin(a + 0.15), "rose")
    disc(img, c, c, 17, "magenta")
    disc(img, c, c, 13, "red")
    ring(img, c, c, 13, 14, "wine")
    disc(img, c, c, 7, "ink", 11)
    disc(img, c - 6, c - 7, 3, "white")
    img[c + 5, c + 6] = C("white")
    return add_outline(img)


def build_figures(outdir):
    s = Sheet("figures")
    s.add("tibbo_center_0", tibbo(32, 0), "Tibbo the bomb figure, resting (it grows x2, x4 in play)")
    s.add("tibbo_center_1", tibbo(32, 1), "Tibbo the bomb figure, bounce")
    s.add("tibbo_center_throw", tibbo(32, 1, "angry", "up"), "Tibbo throwing bombs, arms up")
    s.add("tibbo_pop_0", tibbo(24, 0, "grin", "wave"), "the small Tibbo that pops out and says hello")
    s.add("tibbo_pop_1", tibbo(24, 1, "grin", "wave"), "the pop-out Tibbo, bounce")
    for i in range(4):
        s.add(f"tibbo_stretch_{i}", tibbo_stretch(i),
              f"the stretching Tibbo on its spring, extension {i + 1} of 4 (pivot at its base)", (0.5, 1.0))
    s.add("luvo_0", luvo(0), "Luvo the clockwork guide")
    s.add("luvo_1", luvo(1), "Luvo, key and gears turned")
    s.add("luvo_clank", luvo(0, "angry"), "Luvo with its lens red: the way is locked")
    s.add("mossa_0", mossa(0), "a Mossa, the moving stone-and-moss figure")
    s.add("mossa_1", mossa(1), "a Mossa, step")
    s.add("mossa_peep_0", mossa_peep(0), "a Mossa peeping over the edge of the ground, eyeing the treat; "
          "the pivot is on the ground line", (0.5, 1.0))
    s.add("mossa_peep_1", mossa_peep(1), "the peeping Mossa, bobbing up with a grin",
          (0.5, 1.0))
    s.add("mossa_group_0", mossa_group(0), "a group of three Mossas that moves as one")
    s.add("mossa_group_1", mossa_group(1), "the Mossa group, step")
    for pose, what in [("idle0", "Averin the snow dancer"), ("idle1", "Averin, sway"),
                       ("bow", "Averin bowing"), ("twirl0", "Averin twirling, arms up"),
                       ("twirl1", "Averin twirling, other way")]:
        s.add(f"averin_{pose.replace('idle', 'idle_').replace('twirl', 'twirl_')}", averin(pose), what)
    for name, px in general_pieces().items():
        s.add(f"general_{name}", px,
              f"Zeltra the general, piece: {name.replace('_', ' ')} (draw all five at one point)")
    s.write(outdir)

    e = Sheet("eyes")
    e.add("eye_aimed_0", eyeball(24, "violet", 0), "aimed eye of the first (slow) wave")
    e.add("eye_aimed_1", eyeball(24, "violet", 1), "aimed eye of the slow wave, glancing")
    e.add("eye_aimed_fast_0", eyeball(24, "red", 0), "aimed eye of the second (fast) wave")
    e.add("eye_aimed_fast_1", eyeball(24, "red", 1), "aimed eye of the fast wave, glancing")
    e.add("eye_spinning_0", spinning_eye(0), "spinning bladed eye")
    e.add("eye_spinning_1", spinning_eye(1), "spinning bladed eye, blades turned")
    e.add("eye_central_0", central_eye(0), "the central eye, roaming boss of the final battle")
    e.add("eye_central_1", central_eye(1), "the central eye, petals turned")
    e.write(outdir)
    return s, e
