"""The UI skin, the banners and the full-screen pictures, with all their
text drawn in the game's own pixel font."""

import math

import numpy as np

from pixelart import (C, Sheet, add_outline, blank, disc, draw_text_centered,
                      gradient, polygon, rect, ring, rng, stamp, text_outlined)
import art_figures


def frame_box(w, h, face, light, dark, edge="ink", corner=True):
    """A bevelled box: ink edge, light top-left, dark bottom-right."""
    img = blank(w, h, C(face))
    img[0, :] = img[-1, :] = C(edge)
    img[:, 0] = img[:, -1] = C(edge)
    img[1, 1:-1] = C(light)
    img[1:-1, 1] = C(light)
    img[-2, 1:-1] = C(dark)
    img[1:-1, -2] = C(dark)
    if corner:
        for (y, x) in [(0, 0), (0, -1), (-1, 0), (-1, -1)]:
            img[y, x] = 0
    return img


def panel():
    img = frame_box(96, 96, "slate", "stone", "night")
    img[3, 3:-3] = C("plum")
    img[-4, 3:-3] = C("plum")
    img[3:-3, 3] = C("plum")
    img[3:-3, -4] = C("plum")
    for (y, x) in [(3, 3), (3, -4), (-4, 3), (-4, -4)]:
        img[y, x] = C("gold")
    return img


def button(state):
    face, light, dark = {"normal": ("stone", "mist", "slate"),
                         "focused": ("violet", "lilac", "plum"),
                         "pressed": ("plum", "slate", "violet")}[state]
    img = frame_box(120, 28, face, light, dark)
    if state == "focused":
        img[0, 2:-2] = C("gold")
        img[-1, 2:-2] = C("gold")
        img[2:-2, 0] = C("gold")
        img[2:-2, -1] = C("gold")
        # little pointer arrows at both ends
        for y in range(10, 18):
            d = 4 - abs(y - 13.5)
            img[y, 4:4 + int(d)] = C("gold")
            img[y, -4 - int(d):-4] = C("gold")
    if state == "pressed":
        img[2, 2:-2] = C("night")
    return img


def list_box(open_=False):
    img = frame_box(160, 24, "night", "slate", "stone")
    rect(img, 138, 2, 1, 20, "stone")
    polygon(img, [(143, 9), (155, 9), (149, 16)] if not open_ else [(143, 15), (155, 15), (149, 8)], "gold")
    return img


def list_panel():
    img = frame_box(160, 96, "night", "slate", "stone", corner=False)
    return img


def list_item_focused():
    img = blank(156, 16, C("violet"))
    img[0, :] = C("lilac")
    img[-1, :] = C("plum")
    return img


def slider_track():
    img = frame_box(160, 8, "night", "slate", "stone")
    return img


def slider_fill():
    img = blank(156, 4, C("teal"))
    img[0, :] = C("aqua")
    return img


def slider_knob(focused=False):
    img = frame_box(12, 20, "gold" if focused else "bone", "cream" if focused else "white",
                    "orange" if focused else "mist")
    img[6:14, 5] = C("orange" if focused else "stone")
    img[6:14, 7] = C("orange" if focused else "stone")
    return img


def health_frame():
    img = frame_box(108, 14, "night", "stone", "slate")
    # a little heart at the left end is drawn by the label; keep the inside clear
    rect(img, 3, 3, 102, 8, "night")
    return img


def health_fill():
    img = blank(102, 8, C("red"))
    img[0, :] = C("rose")
    img[1, :] = C("rose")
    img[-1, :] = C("wine")
    for x in range(6, 102, 10):
        img[2:7, x] = C("wine")
    return img


def checkbox(on):
    img = frame_box(16, 16, "night", "slate", "stone")
    if on:
        rect(img, 4, 4, 8, 8, "lime")
        img[4, 4:12] = C("white")
    return img


def build_ui(outdir):
    s = Sheet("ui")
    s.add("panel", panel(), "panel background; nine-slice with 6 px borders")
    for st in ("normal", "focused", "pressed"):
        s.add(f"button_{st}", button(st), f"button, {st}; nine-slice with 4 px borders")
    s.add("list", list_box(), "drop-down list, closed; nine-slice with 4 px borders (arrow at right)")
    s.add("list_open", list_box(True), "drop-down list, open (arrow up)")
    s.add("list_panel", list_panel(), "the opened list's item area; nine-slice with 2 px borders")
    s.add("list_item_focused", list_item_focused(), "highlight behind the focused list item")
    s.add("slider_track", slider_track(), "slider track; nine-slice with 2 px borders")
    s.add("slider_fill", slider_fill(), "slider's filled part, left of the knob")
    s.add("slider_knob", slider_knob(), "slider knob")
    s.add("slider_knob_focused", slider_knob(True), "slider knob, focused")
    s.add("checkbox_off", checkbox(False), "check box, off")
    s.add("checkbox_on", checkbox(True), "check box, on")
    s.add("health_frame", health_frame(), "health bar frame (the fill sits 3 px in)")
    s.add("health_fill", health_fill(), "health bar fill; cut from the left by the fill amount")
    s.write(outdir)
    return s


# ------------------------------------------------------------------ banners

def congrats():
    img = blank(520, 150)
    # a ribbon banner behind the words
    polygon(img, [(0, 40), (40, 40), (40, 110), (0, 110), (16, 75)], "wine")
    polygon(img, [(520, 40), (480, 40), (480, 110), (520, 110), (504, 75)], "wine")
    rect(img, 30, 28, 460, 82, "red")
    rect(img, 30, 28, 460, 4, "rose")
    rect(img, 30, 104, 460, 6, "wine")
    img = add_outline(img)
    text_outlined(img, "CONGRATULATIONS!", 260, 62, "gold", 4)
    draw_text_centered(img, "YOU HAVE BEATEN EVERY SNARE", 96, "cream", 2, shadow="wine")
    r = rng(3)
    for _ in range(40):  # confetti above and below
        x, y = r.randrange(4, 516), r.choice([r.randrange(0, 24), r.randrange(118, 148)])
        col = r.choice(["gold", "aqua", "rose", "lime", "lilac", "white"])
        img[y:y + 2, x:x + 3 if r.random() < 0.5 else x + 2] = C(col)
    return img


def name_plate():
    img = blank(280, 56)
    rect(img, 2, 2, 276, 52, "wood")
    rect(img, 2, 2, 276, 3, "tan")
    rect(img, 2, 50, 276, 4, "bark")
    for y in (16, 30, 42):
        img[y, 6:274] = C("bark")
    img = add_outline(img)
    for (x, y) in [(8, 8), (268, 8), (8, 44), (268, 44)]:
        rect(img, x, y, 3, 3, "gold")
    draw_text_centered(img, "SNARE", 20, "cream", 2, shadow="bark")
    draw_text_centered(img, "MADE BY THE SNARE TEAM", 38, "gold", 1, shadow="bark")
    return img


def title():
    img = blank(360, 120)
    text_outlined(img, "SNARE", 180, 50, "red", 10)
    # spikes under the title, the game's motif
    for x in range(40, 320, 16):
        polygon(img, [(x, 112), (x + 8, 96), (x + 16, 112)], "bone")
        polygon(img, [(x + 8, 96), (x + 16, 112), (x + 8, 112)], "mist")
    rect(img, 36, 112, 288, 4, "stone")
    img = add_outline(img)
    return img


def build_banners(outdir):
    s = Sheet("banners")
    s.add("congrats", congrats(), "the congratulation banner of the ending")
    s.add("name_plate", name_plate(), "the name plate that slides in at the ending")
    s.add("title", title(), "the game's title for the main menu")
    s.write(outdir)
    return s


# ------------------------------------------------------------------ full-screen pictures

W, H = 640, 360


def game_over():
    img = blank(W, H)
    rect(img, 0, 120, W, 120, "night")
    rect(img, 0, 118, W, 2, "red")
    rect(img, 0, 240, W, 2, "red")
    text_outlined(img, "GAME OVER", W // 2, 162, "red", 7, "wine")
    draw_text_centered(img, "PRESS R TO TRY AGAIN", 214, "bone", 2)
    return img


def tibbo_fullscreen():
    img = blank(W, H, C("rust"))
    gradient(img, 0, H, ["orange", "rust", "wine"])
    # rays behind the face
    cx, cy = W // 2, H // 2 + 10
    yy, xx = np.mgrid[0:H, 0:W]
    ang = np.arctan2(yy - cy, xx - cx)
    img[(np.floor(ang / (math.pi / 12)) % 2 == 0)] = C("gold")
    big = art_figures.tibbo(32, 0, "grin")
    big = np.kron(big, np.ones((10, 10), dtype=np.uint8))
    stamp(img, big, cx - big.shape[1] // 2, cy - big.shape[0] // 2 - 10)
    text_outlined(img, "BOOM!", W // 2, 326, "cream", 6, "wine")
    return img


def success():
    img = blank(W, H)
    rect(img, 0, 96, W, 168, "night")
    rect(img, 0, 94, W, 2, "gold")
    rect(img, 0, 264, W, 2, "gold")
    r = rng(9)
    for _ in range(90):
        x, y = r.randrange(0, W), r.randrange(98, 262)
        img[y, x] = C(r.choice(["gold", "cream", "white", "aqua"]))
    text_outlined(img, "YOU SURVIVED!", W // 2, 150, "gold", 6)
    draw_text_centered(img, "THE STORM OF EYES IS OVER", 204, "cream", 2)
    draw_text_centered(img, "THE WAY ON IS OPEN", 232, "aqua", 2)
    return img


def build_screens(outdir):
    s = Sheet("screens")
    s.add("game_over", game_over(), "game-over picture (640x360, clear outside its band)")
    s.add("tibbo_fullscreen", tibbo_fullscreen(), "full-screen picture of Tibbo, shown 2 s after its barrage")
    s.add("success", success(), "success picture of the final battle (640x360, clear outside its band)")
    s.write(outdir)
    return s
