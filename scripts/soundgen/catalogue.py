"""Every clip the game ships: its file name under assets/sounds/, its set (loudness target and
peak ceiling), whether it loops, and how to make it."""
import effects as fx
import voice
from songs import BY_NAME, INTROS, SONGS

# set -> (gated loudness target dBFS, peak ceiling dBFS, Vorbis quality)
SETS = {
    "music": (-20.0, -3.0, -1),
    "footsteps": (-24.0, -1.0, 2),
    "quiet footsteps": (-34.0, -1.0, 2),
    "interface": (-26.0, -1.0, 2),
    "effects": (-22.0, -1.0, 1),
    "voices": (-22.0, -1.0, 1),
    "ambience bed": (-32.0, -1.0, 0),
    "ambience one-shots": (-28.0, -1.0, 1),
    "audience": (-28.0, -1.0, 0),
}

FLOOR_NAMES = {"Wood": "Wood", "Stone": "Stone", "Carpet": "Carpet", "Gravel": "Gravel"}
CUSTOMER_SPEAKERS = [0, 1, 2, 3, 4, 5]


def entries():
    """(name, set, loops, make) for every clip; make() returns mono samples, or a
    ("song", name) / ("intro", folder, variant) job for the music renderer."""
    out = []
    for s in SONGS:
        out.append((s.name, "music", True, ("song", s.name)))
    for folder, (song, variants) in INTROS.items():
        for i, v in enumerate(variants, start=1):
            out.append((f"{folder}/{i}", "music", False, ("intro", song, v)))
    for floor in FLOOR_NAMES:
        for v in range(4):
            out.append((f"Footsteps/{floor}/{v + 1}", "footsteps", False, lambda f=floor, v=v: fx.footstep(f, v)))
            out.append((f"Footsteps/Quiet{floor}/{v + 1}", "quiet footsteps", False, lambda f=floor, v=v: fx.footstep(f, v, True)))
    out.append(("Brush/Stroke", "effects", True, fx.brush_stroke))
    for part in ("Start", "Loop", "End"):
        out.append((f"Spray/{part}", "effects", part == "Loop", lambda p=part.lower(): fx.spray(p)))
    out.append(("Cards/BidLoop", "effects", True, fx.bid_loop))
    out.append(("Room/CurtainOpen", "effects", False, lambda: fx.curtain(1)))
    out.append(("Room/CurtainClose", "effects", False, lambda: fx.curtain(0)))
    out.append(("Room/Door", "effects", False, fx.door))
    out.append(("Room/Register", "effects", False, fx.register))
    for kind, count in (("click", 3), ("slider", 1), ("complete", 1), ("clear", 1), ("type", 4), ("colour", 3), ("size", 1)):
        for v in range(count):
            out.append((f"UI/{kind.capitalize()}/{v + 1}", "interface", kind == "size", lambda k=kind, v=v: fx.ui(k, v)))
    for kind, folder in (("positive", "Positive"), ("negative", "Negative"), ("buy", "Buy"), ("mumble", "Mumble")):
        for s in CUSTOMER_SPEAKERS:
            out.append((f"Voices/Customer/{folder}/{s + 1}", "voices", False, lambda k=kind, s=s: voice.reaction(k, s, 0)))
    for v in range(3):
        out.append((f"PirateVoices/Positive/{v + 1}", "voices", False,
                    lambda v=v: voice.reaction("positive", 5 - v, 7)))
        out.append((f"PirateVoices/Negative/{v + 1}", "voices", False, lambda v=v: voice.reaction("negative", 5 - v, 7)))
        out.append((f"PirateVoices/Bid/{v + 1}", "voices", False, lambda v=v: voice.reaction("buy", 5 - v, 7)))
        out.append((f"PirateVoices/Mumble/{v + 1}", "voices", False, lambda v=v: voice.reaction("mumble", 5 - v, 7)))
    for v in range(2):
        out.append((f"Voices/Critic/ISee{v + 1}", "voices", False, lambda v=v: voice.reaction("isee", 4, v)))
    for v in range(4):
        out.append((f"Voices/Artist/Mumble{v + 1}", "voices", False, lambda v=v: voice.reaction("mumble", 1, 50 + v)))
    out.append(("Ambience/StreetBed", "ambience bed", True, fx.street_bed))
    for v in range(3):
        out.append((f"Ambience/Bird{v + 1}", "ambience one-shots", False, lambda v=v: fx.bird(v)))
    for v in range(2):
        out.append((f"Ambience/Car{v + 1}", "ambience one-shots", False, lambda v=v: fx.car_pass(v)))
    out.append(("Ambience/BicycleBell", "ambience one-shots", False, fx.bicycle_bell))
    for v in range(3):
        out.append((f"Ambience/Voices{v + 1}", "ambience one-shots", False, lambda v=v: fx.distant_voices(v)))
    out.append(("Audience/Murmur", "audience", True, fx.audience_murmur))
    out.append(("Audience/End", "audience", False, fx.audience_end))
    return out


def song(name):
    return BY_NAME[name]
