#!/usr/bin/python3
"""Write docs/assets.md: every sprite, sound, video and animation controller."""

import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import make_anim  # noqa: E402
import make_sounds  # noqa: E402
import make_sprites  # noqa: E402
import make_video  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))

EFFECT_NOTES = {
    "Bullet": "a bright zap falling in pitch",
    "Jump": "a springy rise",
    "DoubleJump": "two quick rising notes and a sparkle",
    "Death": "a falling wail over a crunch",
    "AppleMove": "a whoosh: a trap springs",
    "AppleBigMove": "a heavier whoosh with a rumble",
    "Block": "a hard wooden tock (repeats while a boss works)",
    "物品消失": "a shimmer running down: something vanishes",
}


def main():
    with tempfile.TemporaryDirectory() as tmp:
        sheets = make_sprites.build_all(tmp)
    text = make_sprites.markdown(sheets)
    text = text.replace("# Sprites", "# Assets\n\nEverything under assets/sprites, assets/anim, "
                        "assets/sounds and assets/video is made by the generators in tools/assets; "
                        "rebuild it all with `tools/assets/generate` and verify it with "
                        "`tools/assets/check`.\n\n# Sprites", 1)
    out = [text, "# Sounds", "",
           "`assets/sounds/<key>.wav`, the file name exactly the sound key: 16-bit PCM, mono, "
           f"44100 Hz; effects peak at {make_sounds.EFFECT_PEAK_DB:g} dBFS, spoken lines at "
           f"{make_sounds.VOICE_PEAK_DB:g} dBFS.", "",
           "| key | what it is |", "|---|---|"]
    for key in make_sounds.KEYS:
        if key in EFFECT_NOTES:
            out.append(f"| `{key}` | effect: {EFFECT_NOTES[key]} |")
        else:
            fig = key.split("-")[0]
            voice, pitch, speed, _ = make_sounds.VOICES[fig]
            out.append(f"| `{key}` | {fig} says \"{make_sounds.LINES[key]}\" |")
    out += ["", "Each figure has its own voice: "
            + "; ".join(f"{fig}: espeak-ng `{v}` pitch {p}, speed {s}"
                        for fig, (v, p, s, _) in make_sounds.VOICES.items()) + ".", "",
            "Music loops (Ogg Vorbis, for scene audio sources; they loop without a seam):", "",
            "| file | use |", "|---|---|",
            "| `assets/sounds/FirstStagesMusic.ogg` | music of stages 1 and 2, 28.44 s (16 bars at "
            "135 BPM): starts with the game scene, plays on over a replay, fades out as stage 3's "
            "music starts |",
            "| `assets/sounds/StageMusic.ogg` | stage music, 30.72 s (16 bars at 125 BPM), "
            "started on stage 3 and stopped on stage 5 |",
            "| `assets/sounds/MenuMusic.ogg` | menu music, 27.43 s (12 bars at 105 BPM) |", "",
            f"The mix, with every source at volume 1 (the master volume scales everything alike): "
            f"each loop plays at {make_sounds.MUSIC_RMS_DB:g} dB RMS, the effects peak "
            f"{make_sounds.EFFECT_PEAK_DB - make_sounds.MUSIC_RMS_DB:g} dB over that, and the spoken "
            "lines keep the most headroom so that they carry over the music. `tools/assets/check` "
            "measures it.", "",
            "# Video", "",
            "`assets/video/final_battle.webm`: VP8 + Vorbis, 480x270, 15 fps, 45 s; the final "
            "battle's screen. It counts the 45 seconds of the slime rain down and ends as the storm "
            "passes. The texts of its two notices are in `assets/video/notices.json`:", ""]
    for k, v in make_video.NOTICES.items():
        out.append(f"- `{k}`: {v}")
    out += ["", "# Animation controllers", "",
            "`assets/anim/<name>.json`, in the format of docs/anim-format.md.", "",
            "| controller | what it drives |", "|---|---|"]
    for name, (_, what) in make_anim.CONTROLLERS.items():
        out.append(f"| `{name}` | {what} |")
    out.append("")
    path = os.path.join(ROOT, "docs", "assets.md")
    with open(path, "w") as f:
        f.write("\n".join(out))
    print(f"docs: {path}")


if __name__ == "__main__":
    main()
