#!/usr/bin/python3
"""Write the animation controllers into assets/anim."""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def frames(sheet, prefix, n, fps, loop=True):
    return {"frames": [f"{sheet}/{prefix}_{i}" for i in range(n)], "fps": fps, "loop": loop}


def cond(param, value=None):
    return {"param": param} if value is None else {"param": param, "equals": value}


# The Kid's movement code sets six flags every frame. Each movement state
# owns one combination of them, so the conditions below are mutually
# exclusive and the transitions may be listed in any order:
#   DoubleJump   DoubleJump
#   DoubleFall   DoubleFall (and not DoubleJump)
#   Jump         Jump (and neither double flag)
#   Fall         Fall, or airborne with no flag at all (walked off a ledge:
#                the movement code then sets no falling flag, and Idle is
#                false because only a grounded check sets it)
#   Run          on ground (Idle) and moving (Run)
#   Idle         on ground (Idle) and not moving
KID_STATES = {
    "DoubleJump": [[cond("DoubleJump", True)]],
    "DoubleFall": [[cond("DoubleJump", False), cond("DoubleFall", True)]],
    "Jump": [[cond("DoubleJump", False), cond("DoubleFall", False), cond("Jump", True)]],
    "Fall": [[cond("DoubleJump", False), cond("DoubleFall", False), cond("Jump", False), cond("Fall", True)],
             [cond("DoubleJump", False), cond("DoubleFall", False), cond("Jump", False), cond("Fall", False),
              cond("Idle", False)]],
    "Run": [[cond("DoubleJump", False), cond("DoubleFall", False), cond("Jump", False), cond("Fall", False),
             cond("Idle", True), cond("Run", True)]],
    "Idle": [[cond("DoubleJump", False), cond("DoubleFall", False), cond("Jump", False), cond("Fall", False),
              cond("Idle", True), cond("Run", False)]],
}


def kid():
    clips = {
        "idle": {"frames": ["kid/idle_0", "kid/idle_1", "kid/idle_2", "kid/idle_3"], "fps": 4, "loop": True},
        "run": frames("kid", "run", 6, 14),
        "jump": frames("kid", "jump", 2, 8),
        "fall": frames("kid", "fall", 2, 8),
        "double_jump": frames("kid", "double_jump", 4, 20),
        "double_fall": frames("kid", "double_fall", 2, 8),
        "attack": frames("kid", "attack", 3, 18, loop=False),
    }
    clip_of = {"Idle": "idle", "Run": "run", "Jump": "jump", "Fall": "fall",
               "DoubleJump": "double_jump", "DoubleFall": "double_fall"}
    states = [{"name": s, "clip": clip_of[s]} for s in ["Idle", "Run", "Jump", "Fall", "DoubleJump", "DoubleFall"]]
    states.append({"name": "Attack", "clip": "attack"})
    transitions = [{"from": "*", "to": "Attack", "conditions": [cond("Attack")]}]
    # after the strike, go straight to whatever the flags say now
    for target, alts in KID_STATES.items():
        for conds in alts:
            transitions.append({"from": "Attack", "to": target, "atClipEnd": True, "conditions": conds})
    for src in clip_of:
        for target, alts in KID_STATES.items():
            if target == src:
                continue
            for conds in alts:
                transitions.append({"from": src, "to": target, "conditions": conds})
    params = [{"name": n, "type": "bool"} for n in ["Idle", "Run", "Jump", "Fall", "DoubleJump", "DoubleFall"]]
    params.append({"name": "Attack", "type": "trigger"})
    return {"parameters": params, "clips": clips, "states": states, "transitions": transitions}


def savepoint():
    return {
        "parameters": [{"name": "Save", "type": "trigger"}],
        "clips": {
            "idle": frames("props", "savepoint_idle", 2, 3),
            "saving": frames("props", "savepoint_saving", 4, 10, loop=False),
        },
        "states": [{"name": "Idle", "clip": "idle"}, {"name": "Saving", "clip": "saving"}],
        "transitions": [
            {"from": "*", "to": "Saving", "conditions": [cond("Save")]},
            {"from": "Saving", "to": "Idle", "atClipEnd": True},
        ],
    }


def switch():
    return {
        "parameters": [{"name": "Open", "type": "trigger"}],
        "clips": {
            "closed": {"frames": ["props/switch_closed"], "fps": 1, "loop": True},
            "opening": {"frames": ["props/switch_closed", "props/switch_opening", "props/switch_open"],
                        "fps": 12, "loop": False},
            "open": {"frames": ["props/switch_open"], "fps": 1, "loop": True},
        },
        "states": [{"name": "Closed", "clip": "closed"}, {"name": "Opening", "clip": "opening"},
                   {"name": "Open", "clip": "open"}],
        "transitions": [
            {"from": "Closed", "to": "Opening", "conditions": [cond("Open")]},
            {"from": "Opening", "to": "Open", "atClipEnd": True},
        ],
    }


def stretch_figure():
    return {
        "parameters": [{"name": "Attack", "type": "trigger"}],
        "clips": {
            "lurk": {"frames": ["figures/tibbo_stretch_0"], "fps": 1, "loop": True},
            "stretch": {"frames": ["figures/tibbo_stretch_1", "figures/tibbo_stretch_2",
                                   "figures/tibbo_stretch_3", "figures/tibbo_stretch_2",
                                   "figures/tibbo_stretch_3"], "fps": 15, "loop": False},
            "stretched": {"frames": ["figures/tibbo_stretch_3", "figures/tibbo_stretch_2"], "fps": 4, "loop": True},
        },
        "states": [{"name": "Lurk", "clip": "lurk"}, {"name": "Attack", "clip": "stretch"},
                   {"name": "Stretched", "clip": "stretched"}],
        "transitions": [
            {"from": "Lurk", "to": "Attack", "conditions": [cond("Attack")]},
            {"from": "Attack", "to": "Stretched", "atClipEnd": True},
        ],
    }


def camera():
    # a short, decaying shake in world units, ending back on the rest point
    offs = [[0.0, 0.0], [0.18, -0.10], [-0.16, 0.12], [0.14, 0.08], [-0.12, -0.10],
            [0.09, 0.06], [-0.07, 0.05], [0.05, -0.04], [-0.03, 0.02], [0.01, -0.01], [0.0, 0.0]]
    return {
        "parameters": [{"name": "Shake", "type": "trigger"}],
        "clips": {
            "still": {"offsets": [[0.0, 0.0]], "fps": 1, "loop": True},
            "shake": {"offsets": offs, "fps": 50, "loop": False},
        },
        "states": [{"name": "Still", "clip": "still"}, {"name": "Shake", "clip": "shake"}],
        "transitions": [
            {"from": "*", "to": "Shake", "conditions": [cond("Shake")]},
            {"from": "Shake", "to": "Still", "atClipEnd": True},
        ],
    }


def looping(name, clip):
    """A controller of one looping clip, for things that only ever animate."""
    return {"parameters": [], "clips": {name: clip},
            "states": [{"name": name.capitalize(), "clip": name}], "transitions": []}


CONTROLLERS = {
    "kid": (kid, "the Kid: six movement flags and the strike trigger \"Attack\""),
    "savepoint": (savepoint, "save lantern: trigger \"Save\" flashes it once"),
    "switch": (switch, "lever switch: trigger \"Open\" throws it; it stays open"),
    "stretch_figure": (stretch_figure, "the stretching Tibbo: trigger \"Attack\" springs it up; it stays up"),
    "camera": (camera, "the camera: trigger \"Shake\" plays a 0.2 s shake back to rest"),
    "exit": (lambda: looping("swirl", frames("props", "exit", 4, 8)), "stage exit portal, looping"),
    "random_exit": (lambda: looping("swirl", frames("props", "random_exit", 4, 10)), "flying random exit, looping"),
    "tibbo_center": (lambda: looping("bounce", frames("figures", "tibbo_center", 2, 4)), "Tibbo bouncing"),
    "tibbo_pop": (lambda: looping("wave", frames("figures", "tibbo_pop", 2, 6)), "the pop-out Tibbo waving"),
    "luvo": (lambda: looping("tick", frames("figures", "luvo", 2, 6)), "Luvo ticking"),
    "mossa": (lambda: looping("step", frames("figures", "mossa", 2, 4)), "a Mossa stepping"),
    "mossa_group": (lambda: looping("step", frames("figures", "mossa_group", 2, 4)), "the Mossa group stepping"),
    "averin": (lambda: looping("dance", {"frames": ["figures/averin_idle_0", "figures/averin_idle_1",
                                                    "figures/averin_twirl_0", "figures/averin_twirl_1"],
                                         "fps": 4, "loop": True}), "Averin dancing"),
    "slime_green": (lambda: looping("wobble", frames("hazards", "slime_green", 2, 5)), "green slime wobbling"),
    "slime_blue": (lambda: looping("wobble", frames("hazards", "slime_blue", 2, 6)), "blue slime wobbling"),
    "slime_pink": (lambda: looping("wobble", frames("hazards", "slime_pink", 2, 6)), "pink slime wobbling"),
    "slime_pot": (lambda: looping("bubble", frames("hazards", "slime_pot", 3, 6)), "the slime pot bubbling"),
    "treat": (lambda: looping("glint", {"frames": ["props/treat_0", "props/treat_0", "props/treat_0",
                                                   "props/treat_1"], "fps": 4, "loop": True}),
              "the treat glinting now and then"),
    "mossa_peep": (lambda: looping("peep", frames("figures", "mossa_peep", 2, 2)), "the peeping Mossa bobbing"),
    "bomb_round": (lambda: looping("fuse", frames("hazards", "bomb_round", 2, 8)), "round bomb, fuse sparking"),
    "bomb_spiky": (lambda: looping("blink", frames("hazards", "bomb_spiky", 2, 6)), "spiked mine blinking"),
    "bomb_star": (lambda: looping("flash", frames("hazards", "bomb_star", 2, 8)), "star bomb flashing"),
    "eye_central": (lambda: looping("pulse", frames("eyes", "eye_central", 2, 4)), "the central eye's petals turning"),
}


def main():
    outdir = os.path.join(ROOT, "assets", "anim")
    os.makedirs(outdir, exist_ok=True)
    for f in os.listdir(outdir):
        if f.endswith(".json"):
            os.remove(os.path.join(outdir, f))
    for name, (fn, _) in CONTROLLERS.items():
        with open(os.path.join(outdir, name + ".json"), "w") as f:
            json.dump(fn(), f, indent=1, ensure_ascii=False)
            f.write("\n")
    print(f"anim: {len(CONTROLLERS)} controllers")


if __name__ == "__main__":
    main()
