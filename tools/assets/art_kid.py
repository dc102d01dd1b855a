"""The Kid: every frame faces right; the engine mirrors it for the left.

The figure is put together from fill-only parts (head, headband tails, body,
arms, legs) per pose, then one ink outline goes around the whole silhouette.
Frames are 32x32 with the Kid's body centred; the pivot is set so the
standing feet rest on the bottom of the body collider (the floor). The spare
border holds the strike arc and the tails.
"""

import numpy as np

from pixelart import (PIXELS_PER_UNIT, C, Sheet, add_outline, blank, grid, rotate90, stamp)

L = {
    "h": "slate", "H": "stone", "r": "red", "R": "wine", "s": "skin",
    "t": "tan", "p": "rose", "e": "ink", "k": "ink", "w": "white",
    "j": "teal", "J": "deep", "a": "aqua", "n": "navy", "N": "blue",
    "o": "wood", "O": "bark", "y": "gold", "Y": "cream", "m": "mist",
}

HEAD = grid("""
...hhhhhhh...
.hhhhHHHhhhh.
hhhhHhhhhhhhh
rrrrrrrrrrrrr
RrrrrrrrrrrrR
hhhssssssssss
hhsssssssesss
hhsssssssesss
.htsssssssps.
..ttssssstt..
""", L)

HEAD_BLINK = grid("""
...hhhhhhh...
.hhhhHHHhhhh.
hhhhHhhhhhhhh
rrrrrrrrrrrrr
RrrrrrrrrrrrR
hhhssssssssss
hhsssssssssss
hhsssssssesss
.htsssssssps.
..ttssssstt..
""", L)

BODY = grid("""
jjjjjjjjj
jajjjjjjJ
jajjjjjjJ
jjjjjjjJJ
nnnnnnnnn
""", L)

# Headband tails, anchored at their root (the back of the head, band row).
TAILS = {
    "hang": grid("""
rr
Rr
.R
""", L),
    "sway": grid("""
rrr
.RR
""", L),
    "fly": grid("""
rrrr
.RRR
""", L),
    "flyhigh": grid("""
...rr
.rrR.
RR...
""", L),
    "up": grid("""
R..
rR.
.rr
""", L),
}

# Front arm poses: (grid, x, y) relative to the body's top-left.
ARMS = {
    "down": (grid("""
J
J
J
s
""", L), 5, 1),
    "fwd": (grid("""
JJ.
.JJ
..s
""", L), 5, 1),
    "back": (grid("""
.J
J.
s.
""", L), 2, 1),
    "up": (grid("""
..s
.J.
J..
""", L), 6, -2),
    "out": (grid("""
JJJs
""", L), 7, 1),
    "windup": (grid("""
JJ
s.
""", L), 0, 1),
    "strike": (grid("""
JJJJs
""", L), 8, 1),
}

# Leg poses: (grid, x) relative to the body's left; they hang below the body.
LEGS = {
    "stand": grid("""
nn..nn
nn..nn
ooo.ooo
""", L),
    "run0": grid("""
nn...nn.
.nn..nn.
..ooo.ooo
""", L),
    "run1": grid("""
.nnnn.
.nnoo.
.oo...
""", L),
    "run2": grid("""
nn....nn
n......nn
oo......oo
""", L),
    "tuck": grid("""
.nnnn
nnoo.
oo...
""", L),
    "dangle": grid("""
nn...nn
.n...nn
.oo...ooo
""", L),
    "spread": grid("""
nn....nn
n.......n
oo.......oo
""", L),
}


def figure(head=HEAD, tail="hang", arm="down", legs="stand", bob=0,
           legs_x=0, head_dx=0, planted=False):
    """Compose one Kid frame (32x32) from parts, then outline it. A planted
    figure keeps its feet where they stand while the body bobs, so a
    breathing Kid does not sink into the floor."""
    img = blank(32, 32)
    left = 12         # body's left x: head and body centred on the frame
    top = 15 + bob    # body's top y
    legs_top = (15 if planted else top) + BODY.shape[0]
    hx, hy = 10 + head_dx, top - 10
    t = TAILS[tail]
    stamp(img, t, hx - t.shape[1] + 1, hy + 3)
    lg = LEGS[legs]
    stamp(img, lg, left + (BODY.shape[1] - lg.shape[1]) // 2 + legs_x, legs_top)
    stamp(img, BODY, left, top)
    stamp(img, head, hx, hy)
    g, ax, ay = ARMS[arm]
    stamp(img, g, left + ax, top + ay)
    return add_outline(img)


def tucked():
    """The curled-up Kid of the double jump's somersault, 32x32."""
    img = blank(32, 32)
    stamp(img, TAILS["fly"], 5, 10)
    stamp(img, HEAD, 9, 6)
    stamp(img, grid("""
jjjjjjnnnnn..
jajjjjnnnnnoo
jajjjJJnnnooo
.jjjJJJJnn...
""", L), 10, 16)
    return add_outline(img)


def sparkle(img, x, y, colour="white"):
    for dx, dy in [(0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)]:
        if 0 <= x + dx < img.shape[1] and 0 <= y + dy < img.shape[0] and img[y + dy, x + dx] == 0:
            img[y + dy, x + dx] = C(colour)


def slash(img, phase):
    """The strike arc in front of the Kid."""
    arcs = {
        1: [(24, 9), (26, 10), (27, 12), (28, 14), (28, 16), (27, 18), (26, 20), (24, 21)],
        2: [(26, 12), (27, 14), (27, 16), (26, 18)],
    }
    for i, (x, y) in enumerate(arcs.get(phase, [])):
        for dx in range(0, 3 if phase == 1 else 2):
            px = x + dx
            if img[y, px] == 0 or img[y, px] == C("ink"):
                img[y, px] = C("white" if dx == 0 else ("aqua" if phase == 1 else "sky"))


def bullet(phase):
    img = blank(12, 8)
    core = grid("""
..ww..
.wYYw.
wYYYYw
.wYYw.
..ww..
""" if phase == 0 else """
..Yw..
.YwwY.
YwwwwY
.YwwY.
..Yw..
""", L)
    stamp(img, core, 5, 1)
    img[4, 1:5] = C("gold")
    img[3, 3:5] = C("orange") if phase == 0 else C("gold")
    img[5, 2:5] = C("orange")
    return img


# The standing Kid's feet end on this row edge of the frame (rows counted from the top).
FEET_EDGE = 24
# Half the height of the Kid's body collider in the game scene, in world units: the sprite's
# pivot is the collider's centre, so the drawn feet rest on the collider's bottom, the floor.
COLLIDER_HALF_HEIGHT = 0.45
# The physics keeps resting shapes this far apart (their skins), units: the feet reach down
# over it so they touch the floor as drawn.
REST_GAP = 0.015


def build(outdir):
    s = Sheet("kid")
    piv = (0.5, round((FEET_EDGE - (COLLIDER_HALF_HEIGHT + REST_GAP) * PIXELS_PER_UNIT) / 32, 4))
    s.add("idle_0", figure(), "standing, eyes open", piv)
    s.add("idle_1", figure(tail="sway", bob=0), "standing, tails sway", piv)
    s.add("idle_2", figure(head=HEAD_BLINK, tail="sway", bob=1, planted=True), "standing, breath in, blink", piv)
    s.add("idle_3", figure(tail="hang", bob=1, planted=True), "standing, breath in", piv)
    run = [("run0", "fwd", 0), ("run1", "down", -1), ("run2", "back", 0),
           ("run0", "back", 0), ("run1", "down", -1), ("run2", "fwd", 0)]
    for i, (lg, arm, bob) in enumerate(run):
        leg = lg if i < 3 else lg
        img = figure(tail="fly" if i % 2 == 0 else "flyhigh", arm=arm, legs=leg, bob=bob, legs_x=0)
        if i >= 3:
            # second half of the stride: the other leg leads (mirror the legs only)
            img = figure(tail="fly" if i % 2 == 0 else "flyhigh", arm=arm, legs=lg, bob=bob)
        s.add(f"run_{i}", img, f"running, step {i + 1} of 6", piv)
    s.add("jump_0", figure(tail="hang", arm="up", legs="tuck", bob=-1), "rising from a ground jump", piv)
    s.add("jump_1", figure(tail="sway", arm="up", legs="tuck", bob=-1), "rising, tails sway", piv)
    s.add("fall_0", figure(tail="up", arm="up", legs="dangle"), "falling", piv)
    s.add("fall_1", figure(tail="flyhigh", arm="out", legs="dangle"), "falling, arm out", piv)
    t = tucked()
    for i in range(4):
        img = rotate90(t, i)
        if i == 0:
            sparkle(img, 11, 28)
            sparkle(img, 23, 28)
        s.add(f"double_jump_{i}", img, f"somersault of the air jump, quarter {i + 1}", piv)
    df0 = figure(tail="up", arm="out", legs="spread", bob=-1)
    sparkle(df0, 6, 9, "aqua")
    df1 = figure(tail="flyhigh", arm="out", legs="spread", bob=-1)
    sparkle(df1, 7, 6, "aqua")
    s.add("double_fall_0", df0, "falling after the air jump, arms spread", piv)
    s.add("double_fall_1", df1, "falling after the air jump, tails up", piv)
    a0 = figure(tail="sway", arm="windup", head_dx=-1)
    a1 = figure(tail="fly", arm="strike", legs="run2", head_dx=1)
    slash(a1, 1)
    a2 = figure(tail="flyhigh", arm="out", legs="stand")
    slash(a2, 2)
    s.add("attack_0", a0, "strike, wind-up", piv)
    s.add("attack_1", a1, "strike, the arc in front", piv)
    s.add("attack_2", a2, "strike, follow-through", piv)
    s.add("bullet_0", bullet(0), "the Kid's shot, flying right")
    s.add("bullet_1", bullet(1), "the Kid's shot, flicker")
    s.write(outdir)
    return s
