#!/usr/bin/python3
"""The final battle's video: 45 s at 480x270, VP8 + Vorbis in WebM.

It plays on a screen of stage 6 while the slimes rain, and its length is the
length of the rain, so it counts the seconds down for the player. Frames are
drawn here at 240x135 from the game's own art and palette, doubled, and piped
to ffmpeg; the sound track is synthesised by make_sounds.battle_track.
"""

import json
import math
import os
import subprocess
import tempfile

import numpy as np

import art_figures
import art_world
from pixelart import (C, PALETTE, blank, dither_mask, draw_text, draw_text_centered,
                      gradient, rect, stamp, text_outlined, text_size)
import make_sounds

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
W, H, FPS, SECONDS = 240, 135, 15, 45
FRAMES = FPS * SECONDS

LUT = np.array([rgb for _, rgb in PALETTE], dtype=np.uint8)

NOTICES = {
    "notice1": "Video: \"Storm of Eyes\", drawn frame by frame by Snare's own art generator (tools/assets).",
    "notice2": "Music: \"Storm of Eyes\" theme, synthesised with sox by Snare's own sound generator (tools/assets).",
}


def sky(colours):
    img = blank(W, H)
    gradient(img, 0, H, colours)
    return img


class Scene:
    def __init__(self):
        self.bg_storm = sky(["night", "plum", "plum", "wine"])
        self.bg_dawn = sky(["plum", "violet", "rose", "orange"])
        pieces = art_figures.general_pieces()
        g = blank(96, 112)
        for k in ("body", "arm_left", "legs", "arm_right", "head"):
            stamp(g, pieces[k], 0, 0)
        self.general = g
        self.eye = art_figures.central_eye(0)
        self.eye_b = art_figures.central_eye(1)
        self.small_eye = art_figures.eyeball(24, "red", 0)
        self.slimes = [art_world.slime("blue", 0), art_world.slime("blue", 1), art_world.slime("pink", 0)]
        r = np.random.default_rng(45)
        # the rain: fixed columns, speeds and phases, so every run draws the same storm
        self.drops = [(int(r.integers(0, W)), float(r.uniform(30, 60)), float(r.uniform(0, 200)),
                       int(r.integers(0, 3))) for _ in range(28)]
        self.stars = [(int(r.integers(0, W)), int(r.integers(0, 90))) for _ in range(50)]

    def countdown(self, img, t):
        left = max(0, math.ceil(SECONDS - t - 1e-9))
        txt = f"{left:02d}"
        draw_text(img, txt, W - 6 - text_size(txt, 2)[0], 5, "gold", 2, shadow="ink")
        rect(img, 8, H - 8, W - 16, 4, "ink")
        rect(img, 9, H - 7, int((W - 18) * min(1.0, t / SECONDS)), 2, "red")

    def frame(self, i):
        t = i / FPS
        if t < 3:
            return self.static(i, t)
        if t < 9:
            img = self.bg_storm.copy()
            self.add_stars(img, i)
            y = int(-112 + min(1.0, (t - 3) / 2.0) * 118)
            stamp(img, self.general, W // 2 - 48, y)
            if t > 5:
                draw_text_centered(img, "ZELTRA", 108, "red", 2, shadow="ink")
                draw_text_centered(img, "GENERAL OF THE EYES", 122, "lilac", 1)
            self.countdown(img, t)
            return img
        if t < 14:
            img = self.bg_storm.copy()
            self.add_stars(img, i)
            k = (t - 9) / 5
            stamp(img, self.general, int(W // 2 - 48 - k * 90), 6)
            for n in range(int(k * 6) + 1):
                stamp(img, self.small_eye, 150 + (n % 3) * 28, 20 + (n // 3) * 30)
            if int(t * 4) % 2 == 0 or t > 10:
                text_outlined(img, "SURVIVE", 172, 86, "gold", 2)
                text_outlined(img, "THE RAIN", 172, 104, "gold", 2)
            self.countdown(img, t)
            return img
        return self.storm(i, t)

    def static(self, i, t):
        r = np.random.default_rng(1000 + i)
        choice = np.array([C("night"), C("slate"), C("stone"), C("mist"), C("ink")], dtype=np.uint8)
        # coarse snow (3x3 blocks) keeps the encoder from drowning in noise
        img = choice[r.integers(0, len(choice), size=(H // 3 + 1, W // 3))]
        img = img.repeat(3, axis=0).repeat(3, axis=1)[:H, :W]
        band = int((i * 7) % H)
        img[band:band + 6, :] = C("mist")
        if int(t * 3) % 2 == 0:
            rect(img, 30, 52, 180, 30, "ink")
            draw_text_centered(img, "INCOMING SIGNAL", 67, "red", 2)
        return img

    def add_stars(self, img, i):
        for k, (x, y) in enumerate(self.stars):
            if (k + i // 4) % 5:
                img[y, x] = C("lilac")

    def storm(self, i, t):
        # from 40 s the storm lightens toward dawn
        dawn = min(1.0, max(0.0, (t - 40) / 4))
        img = self.bg_storm.copy()
        if dawn > 0:
            # dawn rises from the horizon, dithered so it never shows a hard edge
            yy = np.arange(H)[:, None] / H
            m = dither_mask((H, W), np.clip(dawn * 2.2 - (1 - yy) * 1.2, 0, 1))
            img[m] = self.bg_dawn[m]
        self.add_stars(img, i)
        eye = self.eye if (i // 8) % 2 == 0 else self.eye_b
        bob = int(3 * math.sin(t * 2))
        if dawn < 1:
            stamp(img, eye, W // 2 - 56, 14 + bob + int(dawn * 60))
        thin = 1.0 - dawn
        for k, (x, speed, phase, kind) in enumerate(self.drops):
            if k / len(self.drops) > thin:
                continue
            y = int((phase + t * speed) % (H + 40)) - 20
            stamp(img, self.slimes[kind], x - 12, y)
        # lightning
        if int(t * FPS) % (FPS * 6) in (0, 1) and dawn == 0:
            img[img == C("plum")] = C("lilac")
            img[img == C("night")] = C("violet")
        if t >= 40 and t < 43:
            text_outlined(img, "HOLD ON!", W // 2, 112, "cream", 2)
        elif t >= 43:
            text_outlined(img, "THE STORM PASSES", W // 2, 112, "cream", 2)
        self.countdown(img, t)
        if t > SECONDS - 0.5:
            img[...] = C("night") if (SECONDS - t) < 0.25 else img
        return img


def main():
    outdir = os.path.join(ROOT, "assets", "video")
    os.makedirs(outdir, exist_ok=True)
    out = os.path.join(outdir, "final_battle.webm")
    scene = Scene()
    with tempfile.TemporaryDirectory() as tmp:
        track = os.path.join(tmp, "track.wav")
        make_sounds.battle_track(tmp, track)
        cmd = ["nice", "ffmpeg", "-y", "-hide_banner", "-loglevel", "error",
               "-f", "rawvideo", "-pix_fmt", "rgb24", "-s", f"{W * 2}x{H * 2}", "-framerate", str(FPS),
               "-i", "-", "-i", track, "-map", "0:v", "-map", "1:a",
               "-c:v", "libvpx", "-pix_fmt", "yuv420p", "-b:v", "500k", "-crf", "10", "-threads", "1",
               "-deadline", "good", "-cpu-used", "1", "-g", str(FPS * 5),
               "-c:a", "libvorbis", "-q:a", "3", "-ac", "1", "-ar", "44100",
               "-t", str(SECONDS), "-map_metadata", "-1",
               "-fflags", "+bitexact", "-flags:v", "+bitexact", "-flags:a", "+bitexact", out]
        proc = subprocess.Popen(cmd, stdin=subprocess.PIPE)
        for i in range(FRAMES):
            rgb = LUT[scene.frame(i)]
            rgb = rgb.repeat(2, axis=0).repeat(2, axis=1)
            proc.stdin.write(rgb.tobytes())
        proc.stdin.close()
        if proc.wait() != 0:
            raise SystemExit("ffmpeg failed")
    with open(os.path.join(outdir, "notices.json"), "w") as f:
        json.dump(NOTICES, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print(f"video: {out} ({os.path.getsize(out) // 1024} KiB)")


if __name__ == "__main__":
    main()
