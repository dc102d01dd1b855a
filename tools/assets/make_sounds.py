#!/usr/bin/python3
"""Make the 22 sound clips and the music loops in assets/sounds.

Effects are synthesised with sox, the spoken lines with espeak-ng (one voice
per figure) and then shaped with sox; the music is written as note tables
below and played by sox's synthesiser, one sox run per track.
Every clip: 16-bit PCM, mono, 44100 Hz, its peak set by the mix below.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
RATE = 44100
OUT_FMT = ["-r", str(RATE), "-c", "1", "-b", "16", "-e", "signed-integer"]
# the synthetic input, at the output's rate so that sample counts are exact
NULL_IN = ["-r", str(RATE), "-c", "1", "-n"]

# The mix, as the game plays every source at volume 1 (the master volume scales all alike):
# every music loop has one loudness, the effects peak a few dB over it, and the spoken lines
# keep the most headroom so that they carry over the music.
MUSIC_RMS_DB = -13.0
MUSIC_PEAK_DB = -1.3  # below -1 dBFS, leaving room for the Vorbis coding's small overshoots
EFFECT_PEAK_DB = -8.0
VOICE_PEAK_DB = -1.0


def sox(*args):
    # -R: repeatable (fixed seeds for noise and dither), -D: no dither at all
    subprocess.run(["nice", "sox", "-R", "-D", "-V1", *map(str, args)], check=True)


def normalise(src, dst, extra=(), peak_db=VOICE_PEAK_DB):
    """Apply `extra` effects, then bring the peak to `peak_db` dBFS in a second
    pass (reverb and chorus tails are only complete in a finished file)."""
    shaped = dst + ".shaped.wav"
    sox(src, "-r", str(RATE), "-c", "1", "-e", "floating-point", "-b", "32", shaped, *extra)
    sox(shaped, *OUT_FMT, dst, "gain", "-n", str(peak_db))
    os.remove(shaped)


def levels(path):
    """(peak, RMS) of a file in dBFS, as sox's stats effect measures them."""
    r = subprocess.run(["sox", path, "-n", "stats"], capture_output=True, text=True, check=True)
    found = {}
    for line in r.stderr.splitlines():
        m = re.match(r"^(Pk lev dB|RMS lev dB)\s+(\S+)$", line.strip())
        if m:
            found[m.group(1)] = float(m.group(2))
    return found["Pk lev dB"], found["RMS lev dB"]


# ------------------------------------------------------------------ effects

def effect_layers(tmp, name, layers, post=()):
    """Each layer is a list of sox effects on a synthetic input; the layers
    are mixed, then `post` effects run and the result is normalised."""
    files = []
    for i, fx in enumerate(layers):
        f = os.path.join(tmp, f"{name}_{i}.wav")
        # float layers: loud layers may pass 0 dBFS before the final normalising
        sox(*NULL_IN, "-e", "floating-point", "-b", "32", f, *fx)
        files.append(f)
    mix = os.path.join(tmp, f"{name}_mix.wav")
    if len(files) == 1:
        shutil.copy(files[0], mix)
    else:
        sox("-m", *files, "-e", "floating-point", "-b", "32", mix)
    return mix, list(post)


EFFECTS = {
    # a bright zap falling in pitch
    "Bullet": ([["synth", "0.14", "square", "1500:420", "fade", "q", "0.002", "0.14", "0.09",
                 "lowpass", "5500"],
                ["synth", "0.05", "whitenoise", "highpass", "3000", "fade", "q", "0", "0.05", "0.05",
                 "vol", "0.4"]], []),
    # a springy rise
    "Jump": ([["synth", "0.17", "square", "260:760", "fade", "q", "0.003", "0.17", "0.07",
               "lowpass", "4200"]], []),
    # two quick rising notes and a sparkle: the jump in mid-air
    "DoubleJump": ([["synth", "0.08", "square", "520:880", "fade", "q", "0.002", "0.08", "0.02", ":",
                     "synth", "0.14", "square", "700:1500", "fade", "q", "0.002", "0.14", "0.08",
                     "lowpass", "5000"],
                    ["synth", "0.22", "sine", "2400:3600", "tremolo", "40", "90", "fade", "q", "0.05",
                     "0.22", "0.12", "vol", "0.3"]], []),
    # a falling wail over a crunch
    "Death": ([["synth", "0.75", "square", "700:55", "tremolo", "16", "60", "fade", "q", "0.005",
                "0.75", "0.45", "lowpass", "3000"],
               ["synth", "0.3", "brownnoise", "fade", "q", "0", "0.3", "0.28", "lowpass", "1500",
                "vol", "1.6"]], []),
    # a whoosh: a trap springs
    "AppleMove": ([["synth", "0.36", "pinknoise", "band", "1400", "900", "fade", "q", "0.09", "0.36",
                    "0.22", "vol", "1.8"],
                   ["synth", "0.36", "sine", "300:900", "fade", "q", "0.05", "0.36", "0.25", "vol",
                    "0.15"]], []),
    # a heavier whoosh with a rumble
    "AppleBigMove": ([["synth", "0.65", "brownnoise", "band", "600", "500", "fade", "q", "0.12",
                       "0.65", "0.4", "vol", "2"],
                      ["synth", "0.65", "sine", "110:45", "fade", "q", "0.02", "0.65", "0.4", "vol",
                       "0.6"]], []),
    # a hard wooden tock (it repeats while a boss works)
    "Block": ([["synth", "0.13", "sine", "190:85", "fade", "q", "0", "0.13", "0.11"],
               ["synth", "0.025", "whitenoise", "highpass", "1800", "fade", "q", "0", "0.025", "0.02",
                "vol", "0.6"],
               ["synth", "0.09", "square", "420:300", "fade", "q", "0", "0.09", "0.08", "lowpass",
                "2000", "vol", "0.25"]], []),
    # a shimmer that runs down and fades: something vanishes
    "物品消失": ([["synth", "0.07", "sine", "1760", "fade", "q", "0.002", "0.07", "0.03", ":",
                  "synth", "0.07", "sine", "1319", "fade", "q", "0.002", "0.07", "0.03", ":",
                  "synth", "0.07", "sine", "1047", "fade", "q", "0.002", "0.07", "0.03", ":",
                  "synth", "0.3", "sine", "880", "fade", "q", "0.002", "0.3", "0.28"],
                 ["synth", "0.51", "pinknoise", "highpass", "5000", "fade", "q", "0.02", "0.51", "0.45",
                  "vol", "0.35"]],
               ["reverb", "40", "50", "60", "pad", "0", "0.25"]),
}


# ------------------------------------------------------------------ voices

VOICES = {
    # figure: espeak voice, pitch, speed, sox shaping
    "Tibbo": ("en+f3", 90, 175, ["pitch", "300", "treble", "4"]),
    "Luvo": ("en-us+klatt2", 35, 150, ["flanger", "0", "2", "0", "71", "0.5", "sine", "25", "lin",
                                       "overdrive", "4"]),
    "Zeltra": ("en+m3", 10, 120, ["pitch", "-350", "overdrive", "3", "reverb", "45", "50", "70"]),
    "Mossa": ("en+m5", 70, 135, ["pitch", "120", "bass", "3", "reverb", "15"]),
    "Averin": ("en+f4", 65, 145, ["reverb", "60", "50", "80", "chorus", "0.6", "0.9", "50", "0.4",
                                  "0.25", "2", "-t"]),
}

LINES = {
    "Tibbo-Pop": "Pop!",
    "Tibbo-Hello": "Hello there!",
    "Tibbo-Entrance": "Surprise!",
    "Tibbo-Cleared": "Cleared! Not bad!",
    "Luvo-Locked": "Locked!",
    "Luvo-Clank": "Clank! Follow me!",
    "Zeltra-Verdict": "Guilty!",
    "Zeltra-Cornered": "Nowhere to run!",
    "Zeltra-Unveil": "Behold my true eye!",
    "Mossa-Hello": "Hello, hello!",
    "Mossa-Treat": "Have a treat!",
    "Averin-Bow": "Shall we dance?",
    "Averin-Flurry": "Flurry!",
    "Averin-Dance": "Dance with the snow!",
}

# The music loops, for scene audio sources.
LOOPS = ["FirstStagesMusic.ogg", "StageMusic.ogg", "MenuMusic.ogg"]

# The 22 keys, in the sound manager's table order.
KEYS = ["Bullet", "Jump", "DoubleJump", "Death", "AppleMove", "AppleBigMove", "Block", "物品消失",
        "Tibbo-Pop", "Tibbo-Hello", "Tibbo-Entrance", "Tibbo-Cleared", "Luvo-Locked", "Luvo-Clank",
        "Zeltra-Verdict", "Zeltra-Cornered", "Zeltra-Unveil", "Mossa-Hello", "Mossa-Treat",
        "Averin-Bow", "Averin-Flurry", "Averin-Dance"]


def speak(tmp, key, outdir):
    figure = key.split("-")[0]
    voice, pitch, speed, shape = VOICES[figure]
    raw = os.path.join(tmp, f"{figure}_{key.split('-')[1]}_raw.wav")
    subprocess.run(["nice", "espeak-ng", "-v", voice, "-p", str(pitch), "-s", str(speed), "-a", "160",
                    "-w", raw, LINES[key]], check=True)
    # trim the leading silence espeak leaves, shape the voice, leave a short tail
    normalise(raw, os.path.join(outdir, key + ".wav"),
              ["silence", "1", "0.01", "0.5%", "rate", "-v", str(RATE), *shape, "pad", "0", "0.1"])


# ------------------------------------------------------------------ music

NOTE_INDEX = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8,
              "A": 9, "A#": 10, "B": 11}


def freq(note):
    name, octave = note[:-1], int(note[-1])
    midi = 12 * (octave + 1) + NOTE_INDEX[name]
    return 440.0 * 2 ** ((midi - 69) / 12)


def parse(seq):
    """'A4:2 C5:2 -:4' -> [(note or None, length in steps)]"""
    out = []
    for tok in seq.split():
        n, l = tok.split(":")
        out.append((None if n == "-" else n, int(l)))
    return out


def render_track(tmp, name, events, step, wave, vol, release=0.6, extra=()):
    """One sox run renders a whole track as a chain of notes (':'-separated),
    each exactly its number of samples long, so the loop length is exact."""
    args = []
    for note, steps in events:
        n = steps * step
        if args:
            args.append(":")
        if note is None:
            args += ["synth", f"{n}s", "sine", "1", "vol", "0"]
        else:
            dur = n / RATE
            args += ["synth", f"{n}s", wave, f"{freq(note):.3f}", "fade", "q", "0.004", f"{n}s",
                     f"{dur * release:.4f}", "vol", str(vol)]
    f = os.path.join(tmp, f"{name}.wav")
    sox(*NULL_IN, *OUT_FMT, f, *args, *extra)
    return f


def render_drums(tmp, name, pattern, step, bars, vols=None, crisp=False):
    """pattern: 16-step strings per instrument, 'x' hit, '.' rest. A hit sounds on until the
    next one and fades out only in its last moments (the older loops' heavy, hissing kit);
    `crisp` hits die away within that fade and leave the rest of their slot silent."""
    kit = {
        "kick": lambda n: ["synth", f"{n}s", "sine", "150:40", "fade", "q", "0", f"{n}s",
                           f"{min(n / RATE, 0.14):.4f}"],
        "snare": lambda n: ["synth", f"{n}s", "pinknoise", "band", "1800", "1400", "fade", "q", "0",
                            f"{n}s", f"{min(n / RATE, 0.11):.4f}"],
        "hat": lambda n: ["synth", f"{n}s", "whitenoise", "highpass", "7000", "fade", "q", "0", f"{n}s",
                          f"{min(n / RATE, 0.035):.4f}"],
        # a dry wooden tick, high and short
        "tick": lambda n: ["synth", f"{n}s", "sine", "1250:900", "fade", "q", "0", f"{n}s",
                           f"{min(n / RATE, 0.04):.4f}"],
    }
    files = []
    for inst, pat in pattern.items():
        pat = (pat * bars)[: 16 * bars] if isinstance(pat, str) else pat
        args = []
        i = 0
        while i < len(pat):
            j = i + 1
            while j < len(pat) and pat[j] == ".":
                j += 1
            n = (j - i) * step
            if args:
                args.append(":")
            if pat[i] == "x":
                body = kit[inst](n)
                if crisp:
                    d = min(n, round(float(body[-1]) * RATE))
                    args += kit[inst](d)[:-1] + [f"{d}s", "pad", "0", f"{n - d}s"]
                else:
                    args += body[:-1] + [f"{min(float(body[-1]), n / RATE):.4f}"]
                args += ["vol", str((vols or {}).get(inst, 1.0))]
            else:
                args += ["synth", f"{n}s", "sine", "1", "vol", "0"]
            i = j
        f = os.path.join(tmp, f"{name}_{inst}.wav")
        sox(*NULL_IN, *OUT_FMT, f, *args)
        # cut hits that ring past their slot: each is its slot long by construction
        files.append(f)
    return files


def mix_to(files, dst, post=()):
    tmpmix = dst + ".mix.wav"
    normalise_args = ["-m", *files]
    sox(*normalise_args, "-e", "floating-point", "-b", "32", tmpmix + ".f.wav", *post)
    sox(tmpmix + ".f.wav", *OUT_FMT, tmpmix, "gain", "-n", "-1")
    os.remove(tmpmix + ".f.wav")
    if dst.endswith(".ogg"):
        sox(tmpmix, "-C", "4", dst)
    else:
        shutil.copy(tmpmix, dst)
    os.remove(tmpmix)


def master_loop(tmp, name, files, dst):
    """Mix a loop's tracks into `dst` at MUSIC_RMS_DB. Loudness alone sets the level, so every
    loop sounds equally loud; a mix too spiky to fit under MUSIC_PEAK_DB there is an error."""
    mix = os.path.join(tmp, f"{name}_mix.f.wav")
    sox("-m", *files, "-e", "floating-point", "-b", "32", mix)
    peak, rms = levels(mix)
    gain = MUSIC_RMS_DB - rms
    if peak + gain > MUSIC_PEAK_DB:
        sys.exit(f"{name}: at {MUSIC_RMS_DB} dB RMS the peak would be {peak + gain:.2f} dBFS, over "
                 f"{MUSIC_PEAK_DB}; tame its loudest track")
    wav = os.path.join(tmp, f"{name}_final.wav")
    sox(mix, *OUT_FMT, wav, "gain", f"{gain:.3f}")
    sox(wav, "-C", "4", dst)


def bass_line(chords, pattern="R2 R3", octave=2, steps_per_note=2):
    out = []
    for chord in chords:
        root = chord.rstrip("m")
        notes = []
        for i in range(16 // steps_per_note):
            if pattern == "R2 R3":
                notes.append((f"{root}{octave + (i % 2)}", steps_per_note))
            else:
                notes.append((f"{root}{octave}", steps_per_note))
        out += notes
    return out


def arpeggio(chords, octave=4):
    tones = {"C": ["C", "E", "G"], "Am": ["A", "C", "E"], "F": ["F", "A", "C"], "G": ["G", "B", "D"],
             "Em": ["E", "G", "B"], "D": ["D", "F#", "A"], "B": ["B", "D#", "F#"], "Dm": ["D", "F", "A"]}
    out = []
    for chord in chords:
        t = tones[chord]
        seq = [t[0], t[1], t[2], t[1]] * 4
        for k, n in enumerate(seq):
            octv = octave + (1 if (n in ("C", "D", "E") and t[0] not in ("C", "D", "E")) else 0)
            out.append((f"{n}{octv}", 1))
    return out


STAGE_LEAD = """
A4:2 C5:2 E5:2 A5:2 G5:2 E5:2 C5:2 D5:2
E5:4 D5:2 C5:2 B4:4 A4:4
F4:2 A4:2 C5:2 F5:2 E5:2 C5:2 A4:2 C5:2
D5:6 C5:2 A4:8
G4:2 C5:2 E5:2 G5:2 A5:2 G5:2 E5:2 C5:2
D5:4 E5:4 G5:8
G5:2 F5:2 E5:2 D5:2 B4:4 G4:4
D5:4 B4:4 G4:4 -:4
A4:2 C5:2 E5:2 A5:2 G5:2 E5:2 C5:2 D5:2
E5:4 D5:2 C5:2 B4:4 A4:4
F4:2 A4:2 C5:2 F5:2 E5:2 C5:2 A4:2 C5:2
D5:4 E5:4 A4:8
E5:2 G5:2 C6:4 B5:2 G5:2 E5:4
D5:2 G5:2 B5:4 A5:2 G5:2 D5:4
C5:2 E5:2 A5:4 G5:2 E5:2 C5:2 B4:2
A4:8 -:8
"""
STAGE_CHORDS = ["Am", "Am", "F", "F", "C", "C", "G", "G", "Am", "Am", "F", "F", "C", "G", "Am", "Am"]

MENU_LEAD = """
E5:8 D5:4 C5:4  C5:8 A4:8  A4:6 C5:2 F5:8  D5:12 -:4
E5:8 G5:4 E5:4  C5:8 E5:8  F5:6 E5:2 C5:8  B4:12 -:4
E5:4 D5:4 C5:4 D5:4  E5:8 A4:8  F5:4 E5:4 D5:4 C5:4  C5:16
"""
MENU_CHORDS = ["C", "Am", "F", "G"] * 3

# The first stages: tense but playful, 135 BPM in D minor; staccato hops over a bouncing bass,
# the dominant's sharp C# and chromatic neighbours for the nerves; it ends on A to lead back in.
FIRST_LEAD = """
D5:1 -:1 F5:1 -:1 A5:2 -:2 G5:1 -:1 F5:1 -:1 E5:2 D5:2
A4:2 -:2 D5:2 -:2 F5:1 E5:1 D5:1 C#5:1 D5:4
D5:1 -:1 F5:1 -:1 A#5:2 -:2 A5:1 -:1 G5:1 -:1 F5:2 D5:2
E5:2 C#5:2 E5:2 A5:2 G5:2 F5:2 E5:2 C#5:2
D5:1 -:1 F5:1 -:1 A5:2 -:2 D6:2 C6:1 A#5:1 A5:2 F5:2
A5:1 G#5:1 A5:1 -:1 F5:2 -:2 D5:2 -:2 F5:2 A5:2
G5:2 A#5:2 D6:2 A#5:2 G5:2 F5:2 E5:2 D5:2
C#5:2 E5:2 A5:4 G5:1 F5:1 E5:1 D5:1 C#5:4
F5:3 F5:1 -:2 F5:2 G5:2 F5:2 D5:2 A#4:2
E5:3 E5:1 -:2 E5:2 G5:2 E5:2 C5:2 G4:2
A4:2 C5:2 E5:2 A5:2 -:2 A5:1 G5:1 E5:2 C5:2
D5:2 F5:2 A5:2 D6:4 -:2 A5:1 F5:1 D5:2
G5:1 -:1 G5:1 -:1 A#5:2 A5:2 G5:2 F5:2 E5:2 D5:2
E5:1 -:1 E5:1 -:1 G5:2 F5:2 E5:2 D5:2 C#5:4
D5:2 A4:2 D5:2 F5:2 A5:2 G5:2 F5:2 E5:2
C#5:2 -:2 E5:2 -:2 A4:4 -:4
"""
FIRST_CHORDS = ["Dm", "Dm", "A#", "A", "Dm", "Dm", "Gm", "A", "A#", "C", "Am", "Dm", "Gm", "A", "Dm", "A"]
# close voicings around middle C, so the broken chords stay under the lead
FIRST_VOICINGS = {"Dm": ["D4", "F4", "A4"], "A#": ["A#3", "D4", "F4"], "A": ["A3", "C#4", "E4"],
                  "Gm": ["G3", "A#3", "D4"], "C": ["C4", "E4", "G4"], "Am": ["A3", "C4", "E4"]}


def broken_chords(chords, voicings, figure=(0, 2, 1, 2)):
    """Sixteenths through each bar's chord tones in the order of `figure`."""
    out = []
    for chord in chords:
        tones = voicings[chord]
        out += [(tones[figure[k % len(figure)]], 1) for k in range(16)]
    return out


BATTLE_LEAD = """
E5:2 E5:2 G5:2 E5:2 B5:4 A5:2 G5:2
C5:2 E5:2 G5:2 C6:2 B5:4 G5:4
D5:2 F#5:2 A5:2 D6:2 C6:2 A5:2 F#5:2 D5:2
B4:2 D#5:2 F#5:2 B5:2 A5:4 F#5:4
"""
BATTLE_CHORDS = ["Em", "C", "D", "B"]


def music(tmp, outdir):
    # first stages' loop: 135 BPM, a sixteenth is exactly 4900 samples; 16 bars = 28.44 s
    step = RATE * 60 // (135 * 4)
    lead_ev = parse(FIRST_LEAD)
    if sum(l for _, l in lead_ev) != 16 * len(FIRST_CHORDS):
        sys.exit("FIRST_LEAD does not fill its bars")
    lead = render_track(tmp, "first_lead", lead_ev, step, "square", 0.3, 0.45, ["lowpass", "4000"])
    bass = render_track(tmp, "first_bass", bass_line(FIRST_CHORDS), step, "triangle", 0.9, 0.55)
    arp = render_track(tmp, "first_arp", broken_chords(FIRST_CHORDS, FIRST_VOICINGS), step, "sine",
                       0.2, 0.5)
    drums = render_drums(tmp, "first", {"kick": "x.....x.x.......", "snare": "....x.......x...",
                                        "hat": ".x.x.x.x.x.x.x.x", "tick": "..x....x..x...x."}, step, 16,
                         {"kick": 0.5, "snare": 1.0, "hat": 0.35, "tick": 0.35}, crisp=True)
    master_loop(tmp, "first", [lead, bass, arp, *drums], os.path.join(outdir, "FirstStagesMusic.ogg"))

    # stage loop: 125 BPM, a sixteenth is exactly 5292 samples; 16 bars = 30.72 s
    step = RATE * 60 // (125 * 4)
    lead = render_track(tmp, "stage_lead", parse(STAGE_LEAD), step, "square", 0.32, 0.7,
                        ["lowpass", "4500"])
    bass = render_track(tmp, "stage_bass", bass_line(STAGE_CHORDS), step, "triangle", 0.9, 0.8)
    arp = render_track(tmp, "stage_arp", arpeggio(STAGE_CHORDS), step, "square", 0.10, 0.5,
                       ["lowpass", "3000"])
    drums = render_drums(tmp, "stage", {"kick": "x.......x.x.....", "snare": "....x.......x...",
                                        "hat": "x.x.x.x.x.x.x.x."}, step, 16,
                         {"kick": 1.0, "snare": 0.55, "hat": 0.25})
    master_loop(tmp, "stage", [lead, bass, arp, *drums], os.path.join(outdir, "StageMusic.ogg"))

    # menu loop: 105 BPM, a sixteenth is 6300 samples; 12 bars = 27.43 s
    step = RATE * 60 // (105 * 4)
    lead = render_track(tmp, "menu_lead", parse(MENU_LEAD), step, "triangle", 0.5, 0.6)
    arp = render_track(tmp, "menu_arp", arpeggio(MENU_CHORDS), step, "sine", 0.25, 0.7)
    bass = render_track(tmp, "menu_bass", bass_line(MENU_CHORDS, "R", 2, 8), step, "triangle", 0.8, 0.9)
    drums = render_drums(tmp, "menu", {"hat": "x...x...x...x..x"}, step, 12, {"hat": 0.12})
    master_loop(tmp, "menu", [lead, arp, bass, *drums], os.path.join(outdir, "MenuMusic.ogg"))


def battle_track(tmp, dst):
    """The final battle video's sound track: 140 BPM, 420 sixteenths = 45.0 s."""
    step = RATE * 60 // (140 * 4)  # 4725 samples
    bars = 26
    chords = BATTLE_CHORDS * (bars // 4) + BATTLE_CHORDS[: bars % 4]
    lead_ev = parse(BATTLE_LEAD) * (bars // 4) + parse(BATTLE_LEAD)[: 0]
    lead_ev = lead_ev[: sum(1 for _ in lead_ev)]
    # first four bars without the lead: the storm gathers
    lead_ev = [(None, 64)] + lead_ev
    total = sum(l for _, l in lead_ev)
    lead_ev.append((None, 420 - total) if total < 420 else (None, 0))
    lead_ev = [e for e in lead_ev if e[1] > 0]
    while sum(l for _, l in lead_ev) > 420:
        n, l = lead_ev.pop()
        over = sum(x for _, x in lead_ev) + l - 420
        if l - over > 0:
            lead_ev.append((n, l - over))
    tail = [("E2", 4)]  # the last quarter: one low note
    bass_ev = bass_line(chords) + tail
    arp_ev = arpeggio(chords, 4) + [("E4", 4)]
    lead = render_track(tmp, "battle_lead", lead_ev, step, "square", 0.3, 0.7, ["lowpass", "5000"])
    bass = render_track(tmp, "battle_bass", bass_ev, step, "square", 0.35, 0.8, ["lowpass", "900"])
    arp = render_track(tmp, "battle_arp", arp_ev, step, "square", 0.09, 0.5, ["lowpass", "2500"])
    drums = render_drums(tmp, "battle", {"kick": "x...x...x...x.x.", "snare": "....x.......x..x",
                                         "hat": "xxx.xxx.xxx.xxxx"}, step, 27,
                         {"kick": 1.0, "snare": 0.55, "hat": 0.2})
    trimmed = []
    for f in drums:
        g = f + ".t.wav"
        sox(f, g, "trim", "0", f"{420 * step}s")
        trimmed.append(g)
    mix_to([lead, bass, arp, *trimmed], dst, ["fade", "q", "0", "45", "1.5"])


def main():
    outdir = os.path.join(ROOT, "assets", "sounds")
    os.makedirs(outdir, exist_ok=True)
    for f in os.listdir(outdir):
        if f.endswith((".wav", ".ogg")):
            os.remove(os.path.join(outdir, f))
    with tempfile.TemporaryDirectory() as tmp:
        for key, (layers, post) in EFFECTS.items():
            mix, post = effect_layers(tmp, f"fx{KEYS.index(key)}", layers, post)
            normalise(mix, os.path.join(outdir, key + ".wav"), post, EFFECT_PEAK_DB)
        for key in LINES:
            speak(tmp, key, outdir)
        music(tmp, outdir)
    missing = [k for k in KEYS if not os.path.exists(os.path.join(outdir, k + ".wav"))]
    if missing:
        sys.exit(f"missing clips: {missing}")
    print(f"sounds: {len(KEYS)} clips and {len(LOOPS)} music loops")


if __name__ == "__main__":
    main()
