"""The game's songs and their intro sets: file name -> score. Each carries its scene's
character: the menu warm and light, the punk act rough and fast, the aristocrat act stately."""
from music import Song

C, D, E, F, G, A, B = 60, 62, 64, 65, 67, 69, 71
Bb = 70

SONGS = [
    Song("Music/Menu", F, "major", 92, 4, [0, 4, 5, 3, 0, 4, 3, 4], [
        {"kind": "chords", "inst": "epiano", "style": "half", "octave": -1, "vel": 0.55, "sevenths": True},
        {"kind": "chords", "inst": "pad", "style": "block", "octave": -1, "vel": 0.35},
        {"kind": "bass", "style": "oompah", "octave": -2, "vel": 0.6},
        {"kind": "melody", "inst": "pluck", "octave": 0, "density": "calm", "vel": 0.7},
        {"kind": "drums", "pattern": "brush", "vel": 0.5}], seed=11, room=0.22),
    Song("Music/Scrubs", C, "dorian", 96, 4, [0, 3, 0, 3, 5, 4, 3, 4], [
        {"kind": "chords", "inst": "pluck", "style": "strum", "octave": -1, "vel": 0.6, "accents": "X.x.xXx."},
        {"kind": "bass", "style": "walk", "octave": -2, "vel": 0.65},
        {"kind": "melody", "inst": "organ", "octave": 0, "density": "calm", "vel": 0.5, "rest": 0.25},
        {"kind": "drums", "pattern": "soft", "vel": 0.55}], seed=12, room=0.15, swing=0.08),
    Song("Music/Punk", E, "minor", 176, 4, [0, 0, 5, 6, 0, 0, 3, 4], [
        {"kind": "chords", "style": "power", "octave": -1, "vel": 0.8},
        {"kind": "bass", "style": "pulse", "octave": -2, "vel": 0.75},
        {"kind": "melody", "inst": "organ", "octave": 0, "density": "fast", "vel": 0.45, "rest": 0.3},
        {"kind": "drums", "pattern": "punk", "vel": 0.9}], seed=13, room=0.08),
    Song("Music/Aristocrat", D, "major", 84, 3, [0, 4, 0, 3, 1, 4, 4, 0, 3, 0, 4, 5, 1, 4, 0, 4], [
        {"kind": "chords", "inst": "harpsichord", "style": "waltz", "octave": -1, "vel": 0.6},
        {"kind": "chords", "inst": "strings", "style": "block", "octave": -1, "vel": 0.35},
        {"kind": "bass", "style": "root", "octave": -2, "vel": 0.55},
        {"kind": "melody", "inst": "strings", "octave": 0, "density": "calm", "vel": 0.55}], seed=14, room=0.3),
    Song("Music/Designer", A, "minor", 110, 4, [0, 5, 2, 6, 0, 5, 3, 4], [
        {"kind": "chords", "inst": "bell", "style": "arp", "octave": -1, "vel": 0.4},
        {"kind": "chords", "inst": "pad", "style": "block", "octave": -1, "vel": 0.3, "sevenths": True},
        {"kind": "bass", "style": "pulse", "octave": -2, "vel": 0.55},
        {"kind": "melody", "inst": "epiano", "octave": 0, "density": "busy", "vel": 0.55},
        {"kind": "drums", "pattern": "tick", "vel": 0.7}], seed=15, room=0.18),
    Song("Music/Minimalism", C, "major", 70, 4, [0, 3, 0, 4, 5, 3, 0, 4], [
        {"kind": "chords", "inst": "bell", "style": "arp", "octave": 0, "vel": 0.3},
        {"kind": "chords", "inst": "pad", "style": "block", "octave": -1, "vel": 0.25},
        {"kind": "bass", "style": "root", "octave": -2, "vel": 0.45},
        {"kind": "melody", "inst": "epiano", "octave": 0, "density": "sparse", "vel": 0.5, "rest": 0.3}], seed=16, room=0.35),
    Song("Music/Modern", Bb - 12, "major", 100, 4, [0, 5, 1, 4, 0, 5, 3, 4], [
        {"kind": "chords", "inst": "epiano", "style": "offbeat", "octave": 0, "vel": 0.5, "sevenths": True},
        {"kind": "bass", "style": "walk", "octave": -1, "vel": 0.6},
        {"kind": "melody", "inst": "bell", "octave": 1, "density": "busy", "vel": 0.45},
        {"kind": "drums", "pattern": "rock", "vel": 0.65}], seed=17, room=0.2, swing=0.12),
    Song("Music/Mats", G, "mixolydian", 120, 4, [0, 6, 3, 0, 0, 6, 3, 4], [
        {"kind": "chords", "inst": "pluck", "style": "offbeat", "octave": -1, "vel": 0.6},
        {"kind": "bass", "style": "oompah", "octave": -2, "vel": 0.7},
        {"kind": "melody", "inst": "organ", "octave": 0, "density": "busy", "vel": 0.45},
        {"kind": "drums", "pattern": "rock", "vel": 0.7}], seed=18, room=0.12),
    Song("Music/Forgotten", A - 12, "minor", 66, 4, [0, 5, 3, 4, 0, 5, 6, 4], [
        {"kind": "chords", "inst": "pad", "style": "block", "octave": 0, "vel": 0.4},
        {"kind": "chords", "inst": "pluck", "style": "arp", "octave": 0, "vel": 0.35},
        {"kind": "bass", "style": "root", "octave": -1, "vel": 0.5},
        {"kind": "melody", "inst": "bell", "octave": 1, "density": "sparse", "vel": 0.45}], seed=19, room=0.35),
    Song("Music/Remembered", E, "major", 72, 4, [0, 4, 5, 3, 0, 4, 3, 4], [
        {"kind": "chords", "inst": "epiano", "style": "arp", "octave": -1, "vel": 0.45},
        {"kind": "chords", "inst": "strings", "style": "block", "octave": -1, "vel": 0.3},
        {"kind": "bass", "style": "root", "octave": -2, "vel": 0.5},
        {"kind": "melody", "inst": "strings", "octave": 0, "density": "calm", "vel": 0.5}], seed=20, room=0.3),
    Song("Music/Broke", D, "harmonic", 60, 4, [0, 3, 4, 0, 5, 3, 4, 4], [
        {"kind": "chords", "inst": "strings", "style": "block", "octave": -1, "vel": 0.4},
        {"kind": "bass", "style": "root", "octave": -2, "vel": 0.45},
        {"kind": "melody", "inst": "epiano", "octave": 0, "density": "sparse", "vel": 0.5, "rest": 0.2}], seed=21, room=0.3),
    Song("Music/Rich", G, "major", 104, 4, [0, 3, 4, 0, 5, 3, 1, 4], [
        {"kind": "chords", "inst": "strings", "style": "half", "octave": -1, "vel": 0.45},
        {"kind": "chords", "inst": "bell", "style": "arp", "octave": 0, "vel": 0.3},
        {"kind": "bass", "style": "walk", "octave": -2, "vel": 0.6},
        {"kind": "melody", "inst": "pluck", "octave": 1, "density": "busy", "vel": 0.6},
        {"kind": "drums", "pattern": "rock", "vel": 0.6}], seed=22, room=0.22),
    Song("PirateMusic/AffectPirateIntro-001", D, "dorian", 300, 6, [0, 0, 6, 6, 0, 3, 4, 0], [
        {"kind": "chords", "inst": "pluck", "style": "waltz", "octave": -1, "vel": 0.55},
        {"kind": "bass", "style": "jig", "octave": -2, "vel": 0.65},
        {"kind": "melody", "inst": "organ", "octave": 0, "density": "calm", "vel": 0.5},
        {"kind": "drums", "pattern": "jig", "vel": 0.6}], seed=23, room=0.15),
]

BY_NAME = {s.name: s for s in SONGS}

# intro sets: folder -> (song it leads into, variants)
INTROS = {
    "Music/MenuIntro": ("Music/Menu", [0, 1, 2]),
    "Music/PunkIntro": ("Music/Punk", [1, 2]),
    "Music/DesignerIntro": ("Music/Designer", [0, 1]),
    "Music/ModernIntro": ("Music/Modern", [0, 2]),
    "PirateMusic/Loop": ("PirateMusic/AffectPirateIntro-001", [0, 1, 2]),
}
