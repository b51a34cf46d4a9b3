"""Songs written as scores: a key, tempo, metre, chord progression, a melody from the scale,
a bass on the roots and drums where they fit. Songs are a whole number of bars and are
rendered circularly, so they loop on the beat; intros are one or two bars that lead into
their song."""
import math

import numpy as np

import instruments as ins
from dsp import master, place, rng, reverb, samples

SCALES = {
    "major": [0, 2, 4, 5, 7, 9, 11],
    "minor": [0, 2, 3, 5, 7, 8, 10],
    "dorian": [0, 2, 3, 5, 7, 9, 10],
    "mixolydian": [0, 2, 4, 5, 7, 9, 10],
    "harmonic": [0, 2, 3, 5, 7, 8, 11],
}

# drum grids: one character per step, `steps` steps per bar
DRUMS = {
    "soft": (16, {"kick": "x.......x.......", "snare": "....x.......x...", "hat": "..x...x...x...x.", "shaker": "x.x.x.x.x.x.x.x."}),
    "rock": (16, {"kick": "x.......x.x.....", "snare": "....x.......x...", "hat": "x.x.x.x.x.x.x.x."}),
    "punk": (16, {"kick": "x...x...x...x.x.", "snare": "....x.......x...", "hat": "x.x.x.x.x.x.x.x."}),
    "tick": (16, {"kick": "x..x..x...x.....", "snare": "....x.......x...", "hat": "..x...x...x...xx"}),
    "halftime": (16, {"kick": "x.........x.....", "snare": "........x.......", "hat": "x...x...x...x..."}),
    "shuffle": (12, {"kick": "x.....x.....", "snare": "...x.....x..", "hat": "x.xx.xx.xx.x"}),
    "waltz": (12, {"kick": "x...........", "hat": "....x...x..."}),
    "jig": (12, {"kick": "x.....x.....", "snare": "...x.....x..", "hat": "x.xx.xx.xx.x"}),
    "brush": (16, {"shaker": "x.x.x.x.x.x.x.x.", "kick": "x.........x....."}),
}

MELODY_RHYTHMS = {  # in beats, per bar of 4 (scaled for other metres)
    "sparse": [[2, 2], [3, 1], [4]],
    "calm": [[1, 1, 2], [2, 1, 1], [1.5, 0.5, 2], [1, 1, 1, 1]],
    "busy": [[0.5, 0.5, 1, 1, 1], [1, 0.5, 0.5, 1, 1], [0.5, 0.5, 0.5, 0.5, 2], [1, 1, 0.5, 0.5, 1]],
    "fast": [[0.5] * 8, [1, 0.5, 0.5, 1, 1], [0.5, 0.5, 1, 0.5, 0.5, 1]],
}


class Song:
    def __init__(self, name, key, scale, tempo, beats, progression, parts, seed, min_seconds=45.0,
                 room=0.18, swing=0.0):
        self.name, self.key, self.scale, self.tempo, self.beats = name, key, SCALES[scale], tempo, beats
        self.progression, self.parts, self.seed, self.room, self.swing = progression, parts, seed, room, swing
        self.beat = 60.0 / tempo
        self.bar = self.beat * beats
        reps = math.ceil(min_seconds / (self.bar * len(progression)))
        self.bars = reps * len(progression)

    def degree_pitch(self, degree, octave):
        """A scale degree (any integer) as a MIDI note around `octave`."""
        o, d = divmod(degree, 7)
        return self.key + 12 * (octave + o) + self.scale[d]

    def chord(self, degree, octave, sevenths=False):
        tones = [0, 2, 4, 6] if sevenths else [0, 2, 4]
        return [self.degree_pitch(degree + t, octave) for t in tones]


def _events_for_bar(song, bar, degree, r, motif):
    """(start seconds, instrument, midi or list, length seconds, velocity) for one bar."""
    ev = []
    t0 = bar * song.bar
    b = song.beat
    for part in song.parts:
        kind = part["kind"]
        inst = part.get("inst")
        vel = part.get("vel", 0.7)
        octave = part.get("octave", 0)
        if kind == "chords":
            style = part["style"]
            chord = song.chord(degree, octave, part.get("sevenths", False))
            if style == "block":
                for m in chord:
                    ev.append((t0, inst, m, song.bar * 0.95, vel))
            elif style == "half":
                for k in range(0, song.beats, 2):
                    for m in chord:
                        ev.append((t0 + k * b, inst, m, 2 * b * 0.9, vel))
            elif style == "arp":
                tones = chord + [m + 12 for m in chord]
                pattern = tones + tones[-2:0:-1]
                steps = song.beats * 2
                for k in range(steps):
                    ev.append((t0 + k * b / 2, inst, pattern[k % len(pattern)], b * 0.9, vel * (1.0 if k % 2 == 0 else 0.8)))
            elif style == "strum":
                accents = part.get("accents", "x.xx.xx.")
                for k, c in enumerate(accents[:song.beats * 2]):
                    if c == ".":
                        continue
                    for j, m in enumerate(chord):
                        ev.append((t0 + k * b / 2 + j * 0.012, inst, m, b * 0.45, vel * (1.0 if c == "X" else 0.75)))
            elif style == "offbeat":
                for k in range(song.beats):
                    for m in chord:
                        ev.append((t0 + k * b + b / 2, inst, m, b * 0.35, vel))
            elif style == "waltz":
                for k in range(1, song.beats):
                    for m in chord:
                        ev.append((t0 + k * b, inst, m, b * 0.6, vel * 0.8))
            elif style == "power":
                root = song.degree_pitch(degree, octave)
                for k in range(song.beats * 2):
                    ev.append((t0 + k * b / 2, "guitar", [root, root + 7, root + 12], b * 0.45, vel * (1.0 if k % 2 == 0 else 0.85)))
        elif kind == "bass":
            style = part.get("style", "root")
            root = song.degree_pitch(degree, octave)
            fifth = song.degree_pitch(degree + 4, octave)
            third = song.degree_pitch(degree + 2, octave)
            if style == "root":
                ev.append((t0, "bass", root, song.bar * 0.9, vel))
            elif style == "pulse":
                for k in range(song.beats * 2):
                    ev.append((t0 + k * b / 2, "bass", root, b * 0.4, vel * (1.0 if k % 2 == 0 else 0.8)))
            elif style == "walk":
                notes = [root, third, fifth, song.degree_pitch(degree + 5, octave)]
                for k in range(song.beats):
                    ev.append((t0 + k * b, "bass", notes[k % 4], b * 0.85, vel))
            elif style == "oompah":
                ev.append((t0, "bass", root, b * 0.9, vel))
                if song.beats >= 4:
                    ev.append((t0 + 2 * b, "bass", fifth - 12 if fifth - root > 6 else fifth, b * 0.9, vel * 0.9))
            elif style == "jig":
                for k in (0, 3):
                    ev.append((t0 + k * b, "bass", root if k == 0 else fifth, b * 1.4, vel))
        elif kind == "melody":
            rhythm, contour = motif
            pos = 0.0
            scale_pos = contour["pos"]
            for i, length in enumerate(rhythm):
                length = length * song.beats / 4.0
                chord_degrees = [degree, degree + 2, degree + 4]
                if i == 0 or r.random() < 0.4:
                    # chord tone nearest the line
                    candidates = [c + 7 * o for c in chord_degrees for o in (-1, 0, 1)]
                    scale_pos = min(candidates, key=lambda c: abs(c - scale_pos) + r.random() * 1.5)
                else:
                    scale_pos += int(r.choice([-2, -1, -1, 1, 1, 2]))
                scale_pos = max(-3, min(10, scale_pos))
                if r.random() > part.get("rest", 0.12) or i == 0:
                    ev.append((t0 + pos * b, inst, song.degree_pitch(scale_pos, octave), length * b * 0.92,
                               vel * (1.0 if i == 0 else 0.85)))
                pos += length
            contour["pos"] = scale_pos
        elif kind == "drums":
            steps, grid = DRUMS[part["pattern"]]
            step = song.bar / steps
            for voice, pattern in grid.items():
                for k, c in enumerate(pattern):
                    if c == "x":
                        swing = song.swing * step if (k % 2 == 1 and steps == 16) else 0.0
                        accent = 1.0 if k % (steps // song.beats if steps % song.beats == 0 else 4) == 0 else 0.8
                        ev.append((t0 + k * step + swing, voice, None, step, vel * accent))
    return ev


class Renderer:
    def __init__(self):
        self.cache = {}

    def note(self, inst, pitch, length, vel, seed):
        key = (inst, tuple(pitch) if isinstance(pitch, list) else pitch, round(length, 3), round(vel, 2), seed % 4)
        if key in self.cache:
            return self.cache[key]
        if inst == "guitar":
            x = ins.dirty_guitar([ins.midi_hz(p) for p in pitch], length, vel)
        elif inst == "kick":
            x = ins.kick(vel)
        elif inst == "snare":
            x = ins.snare(vel, seed=seed % 4)
        elif inst == "hat":
            x = ins.hat(vel, seed=seed % 4)
        elif inst == "shaker":
            x = ins.shaker(vel, seed=seed % 4)
        else:
            x = ins.MELODIC[inst](ins.midi_hz(pitch), length, vel)
        self.cache[key] = x
        return x


PART_GAIN = {"bass": 0.9, "kick": 0.9, "snare": 0.55, "hat": 0.5, "shaker": 0.5, "guitar": 0.7}


def _render_events(events, n, wrap, renderer, part_gain):
    buf = np.zeros(n)
    for i, (start, inst, pitch, length, vel) in enumerate(events):
        x = renderer.note(inst, pitch, length, vel, i)
        g = part_gain.get(inst, 0.55)
        place(buf, x * g, samples(start), wrap)
    return buf


def _motifs(song, r):
    density = next((p.get("density", "calm") for p in song.parts if p["kind"] == "melody"), "calm")
    cells = MELODY_RHYTHMS[density]
    return [cells[int(r.integers(len(cells)))] for _ in range(2)]


def song_events(song):
    r = rng(song.seed)
    rhythms = _motifs(song, r)
    contour = {"pos": 4}
    events = []
    for bar in range(song.bars):
        degree = song.progression[bar % len(song.progression)]
        # a two-bar motif, varied every other phrase
        rhythm = rhythms[bar % 2] if (bar // 4) % 2 == 0 else rhythms[(bar + 1) % 2]
        events += _events_for_bar(song, bar, degree, r, (rhythm, contour))
    return events


def render_song(song, renderer, target_db, ceiling_db):
    n = samples(song.bar * song.bars)
    mix = _render_events(song_events(song), n, True, renderer, PART_GAIN)
    mix = reverb(mix, length=1.8, mix=song.room, seed=song.seed, circular=True)
    return master(mix, target_db, ceiling_db, circular=True)


def render_intro(song, variant, renderer, target_db, ceiling_db):
    """One or two bars in the song's key and tempo that end on its downbeat: a pickup over the
    progression's last chord (variant 0), a drum lead-in (1), or a rising run (2)."""
    r = rng(song.seed * 31 + variant)
    bars = 1 if variant != 2 else 2
    n = samples(song.bar * bars)
    last = song.progression[-1]
    events = []
    if variant in (0, 2):
        for bar in range(bars):
            deg = last if bar == bars - 1 else song.progression[-2]
            lead = [p for p in song.parts if p["kind"] in ("chords", "bass")]
            sub = Song(song.name, song.key, "major", song.tempo, song.beats, [deg], lead, song.seed)
            sub.scale = song.scale
            events += [(s + bar * song.bar, i, p, l, v) for (s, i, p, l, v) in _events_for_bar(sub, 0, deg, r, None)]
        mel = next((p for p in song.parts if p["kind"] == "melody"), {"inst": "pluck", "octave": 1})
        steps = song.beats * 2
        start_deg = 0 if variant == 0 else -3
        for k in range(steps):
            t = (bars - 1) * song.bar + k * song.beat / 2
            events.append((t, mel["inst"], song.degree_pitch(start_deg + k, mel.get("octave", 1)), song.beat * 0.45, 0.6))
    else:
        drums = next((p for p in song.parts if p["kind"] == "drums"), None)
        steps = 8
        for k in range(steps):
            t = k * song.bar / steps
            events.append((t, "snare" if drums else "bell", None if drums else song.degree_pitch(k % 5, 1), song.bar / steps, 0.4 + 0.07 * k))
        root = song.degree_pitch(song.progression[-1], -1)
        events.append((0.0, "bass", root, song.bar * 0.9, 0.7))
    mix = _render_events(events, n, False, renderer, PART_GAIN)
    mix = reverb(mix, length=1.2, mix=song.room, seed=song.seed + variant, circular=False)[:n]
    return master(mix, target_db, ceiling_db, circular=False, fade_ms=4.0)
