"""The sound of the scenes: the music manager and each scene's song, the ambience, the floor
zones' footsteps, the artist's and the customers' sound players, the interface's sounds, and
the curtains' and the audience's sounds for the menus. Clip names are files under
assets/sounds/ without their extension (made by scripts/make-sounds)."""
from parts import obj


def clips(folder, count):
    """folder/1 .. folder/count"""
    return [f"{folder}/{i}" for i in range(1, count + 1)]


def numbered(prefix, count):
    """prefix1 .. prefixcount"""
    return [f"{prefix}{i}" for i in range(1, count + 1)]


FLOORS = ("Wood", "Stone", "Carpet", "Gravel")
FOOTSTEPS = {f: clips(f"Footsteps/{f}", 4) for f in FLOORS}
QUIET_FOOTSTEPS = {f: clips(f"Footsteps/Quiet{f}", 4) for f in FLOORS}

INTRO_SETS = {
    "MenuIntro": clips("Music/MenuIntro", 3),
    "PunkIntro": clips("Music/PunkIntro", 2),
    "DesignerIntro": clips("Music/DesignerIntro", 2),
    "ModernIntro": clips("Music/ModernIntro", 2),
    "PirateIntro": clips("PirateMusic/Loop", 3),
}
SONGS = {name: f"Music/{name}" for name in ("Menu", "Punk", "Aristocrat", "Designer", "Minimalism", "Modern", "Mats",
                                            "Scrubs", "Forgotten", "Remembered", "Broke", "Rich")}
SONGS["PirateSong"] = "PirateMusic/AffectPirateIntro-001"

# each scene's song and intro set: the menu warm, each act its faction's, the win scenes the
# rich theme, losing the broke one (the endings take "Forgotten" or "Remembered")
SCENE_MUSIC = {
    "main": ("Menu", "MenuIntro"),
    "Act1.1": ("Scrubs", None),
    "Act2.1": ("Modern", "ModernIntro"),
    "Act2.2": ("Designer", None),
    "Act3.1": ("Minimalism", None),
    "Act3.2": ("Punk", "PunkIntro"),
    "Act3.3": ("Designer", "DesignerIntro"),
    "Act3.4": ("Aristocrat", None),
    "ActWin3.1": ("Rich", None), "ActWin3.2": ("Rich", None), "ActWin3.3": ("Rich", None), "ActWin3.4": ("Rich", None),
    "ActLoseBroke": ("Broke", None),
}

# one-shots of the ambience come every 15 to 45 s at this intensity
AMBIENCE_INTENSITY = 85


def source(name, group, **fields):
    return obj(name, components=[dict({"type": "AudioSource", "outputAudioMixerGroup": group}, **fields)])


def ref(path):
    return {"ref": path, "component": "AudioSource"}


def music_manager(path="Music Manager"):
    fields = {"type": "MusicManager", "MusicSource": ref(f"{path}/Song"), "IntroSource": ref(f"{path}/Intro"),
              "MusicVolume": 1.0, "FadeSpeed": 0.5}
    fields.update(SONGS)
    fields.update(INTRO_SETS)
    return obj(path, components=[fields], children=[source("Song", "music"), source("Intro", "music")])


def music_control(scene):
    song, intro = SCENE_MUSIC[scene]
    return obj("Music Control", components=[
        {"type": "MusicControl", "song": SONGS[song], "intro": INTRO_SETS[intro] if intro else [], "musicVolume": 1.0}])


def ambience(path="Ambience", bed="Ambience/StreetBed"):
    shots = numbered("Ambience/Bird", 3) + numbered("Ambience/Car", 2) + ["Ambience/BicycleBell"] + numbered("Ambience/Voices", 3)
    return obj(path, components=[
        {"type": "AmbienceGenerator", "loopSource": ref(f"{path}/Bed"), "clipSource1": ref(f"{path}/Stream 1"),
         "clipSource2": ref(f"{path}/Stream 2"), "clipSource3": ref(f"{path}/Stream 3"), "loop": bed, "oneShots": shots,
         "intensity": AMBIENCE_INTENSITY, "size": 40, "effectMaxVolume": 0.8, "loopVolume": 0.5, "loopFadeSpeed": 0.1}],
        children=[source("Bed", "ambience", loop=True, volume=0)] +
                 [source(f"Stream {i}", "ambience", volume=0) for i in (1, 2, 3)])


def footstep_selector():
    return {"type": "FootstepSelectorScript"}


def artist_sounds(model_path, start_floor="Wood"):
    """The artist's sound script for their model (where the walk's footstep events arrive) and its two sources."""
    component = {"type": "BrushmongerSoundScript", "brushmongerVoiceSource": ref(f"{model_path}/Voice"),
                 "brushMongerFootstepsSource": ref(f"{model_path}/Footsteps"),
                 "mumbleSounds": numbered("Voices/Artist/Mumble", 4),
                 "currentFootsteps": FOOTSTEPS[start_floor]}
    component.update({f"{f.lower()}Footsteps": FOOTSTEPS[f] for f in FLOORS})
    return component, [source("Voice", "voices", volume=0.8), source("Footsteps", "sounds", volume=0.7)]


def customer_sound_player(path, start_floor="Wood"):
    """A customer's sound player (on the customer's root, `path`) and its two sources; the
    customer's model takes a CustomerFootstepDelegator."""
    component = {"type": "CustomerSoundPlayer", "customerVoiceSource": ref(f"{path}/Voice"),
                 "customerFootstepSource": ref(f"{path}/Footsteps"),
                 "currentFootsteps": FOOTSTEPS[start_floor], "currentQuietFootsteps": QUIET_FOOTSTEPS[start_floor],
                 "customerPositiveReactions": clips("Voices/Customer/Positive", 6),
                 "customerNegativeReactions": clips("Voices/Customer/Negative", 6),
                 "customerBuy": clips("Voices/Customer/Buy", 6), "customerMumble": clips("Voices/Customer/Mumble", 6)}
    component.update({f"{f.lower()}Footsteps": FOOTSTEPS[f] for f in FLOORS})
    component.update({f"quiet{f}Footsteps": QUIET_FOOTSTEPS[f] for f in FLOORS})
    return component, [source("Voice", "voices", volume=0.9), source("Footsteps", "sounds", volume=0.6)]


def ui_sounds(root):
    """The interface's sound script for the canvas root `root`, and the object holding its sources."""
    component = {"type": "UISoundScript", "uISS": ref(f"{root}/UI Sounds/Interface"), "sizeSource": ref(f"{root}/UI Sounds/Size"),
                 "clickSound": clips("UI/Click", 3), "sliderSound": clips("UI/Slider", 1),
                 "completeSound": clips("UI/Complete", 1), "clearSound": clips("UI/Clear", 1),
                 "typeSound": clips("UI/Type", 4), "cCSound": clips("UI/Colour", 3), "sizeSound": clips("UI/Size", 1),
                 "clickVolume": 0.8, "sliderVolume": 0.5, "typeVolume": 0.6, "sizeVolume": 0.5}
    holder = {"name": "UI Sounds", "transform": {"type": "RectTransform"},
              "children": [source("Interface", "interface"), source("Size", "interface")]}
    return component, holder


def curtain_sound_player(path):
    return obj(path, components=[{"type": "CurtainSoundPlayer", "CurtainAudioSource": {"ref": path, "component": "AudioSource"},
                                  "OpenCurtain": "Room/CurtainOpen", "CloseCurtain": "Room/CurtainClose"},
                                 {"type": "AudioSource", "outputAudioMixerGroup": "sounds"}])


def audience(path="Audience"):
    return obj(path, components=[
        {"type": "AudienceController", "audienceLoopSource": ref(f"{path}/Murmur"), "audienceEndSource": ref(f"{path}/End"),
         "MenuIntro": INTRO_SETS["MenuIntro"][0], "audienceStartVolume": 0.7, "audienceMusicVolume": 0.35, "fadeSpeed": 0.3}],
        children=[source("Murmur", "ambience", clip="Audience/Murmur", loop=True, volume=0),
                  source("End", "ambience", clip="Audience/End")])


def audio_trip_controller():
    return {"type": "AudioTripController", "trip": "trip", "main": "main"}


DOOR_CLIP = "Room/Door"
REGISTER_CLIP = "Room/Register"
BID_LOOP_CLIP = "Cards/BidLoop"
CRITIC_CLIPS = numbered("Voices/Critic/ISee", 2)
SPRAY_CLIPS = {"start": "Spray/Start", "loop": "Spray/Loop", "end": "Spray/End"}
BRUSH_CLIP = "Brush/Stroke"
