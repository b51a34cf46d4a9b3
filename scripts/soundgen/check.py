"""The content gates, on the decoded OGG files: peak at most -1 dBFS, loudness within 2 dB
of its set's target, no DC offset, and loops whose seam jumps no further than the clip's
own typical sample step (the 95th percentile of its steps, or the largest step within 10 ms
of the seam when a note starts on the downbeat: a click stands out from both). Prints one line per failure; exits 1 if any."""
import os
import subprocess
import sys
import wave
import io

import numpy as np

import catalogue
from dsp import db, loudness

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SOUNDS = os.path.join(ROOT, "assets", "sounds")
PEAK_DB = -1.0
LOUDNESS_TOLERANCE_DB = 2.0
DC_LIMIT = 0.002


def decode(path):
    wav = subprocess.run(["oggdec", "-Q", "-o", "-", path], check=True, capture_output=True).stdout
    with wave.open(io.BytesIO(wav)) as w:
        frames = w.readframes(w.getnframes())
        ch = w.getnchannels()
    x = np.frombuffer(frames, dtype="<i2").astype(np.float64) / 32768.0
    return x.reshape(-1, ch).mean(axis=1)


def problems(name, set_name, loops, x):
    target, _, _ = catalogue.SETS[set_name]
    out = []
    peak = db(np.max(np.abs(x)))
    if peak > PEAK_DB:
        out.append(f"peak {peak:.2f} dBFS above {PEAK_DB}")
    level = loudness(x)
    if abs(level - target) > LOUDNESS_TOLERANCE_DB:
        out.append(f"loudness {level:.1f} dB, its set ({set_name}) wants {target:.1f} ± {LOUDNESS_TOLERANCE_DB}")
    if abs(np.mean(x)) > DC_LIMIT:
        out.append(f"DC offset {np.mean(x):.4f}")
    if loops:
        steps = np.abs(np.diff(x))
        near = int(0.01 * 44100)
        typical = max(np.percentile(steps, 95), steps[:near].max(), steps[-near:].max())
        seam = abs(x[0] - x[-1])
        if seam > typical:
            out.append(f"loop seam jumps {seam:.4f}, the clip's typical step is {typical:.4f}")
    return out


def main():
    failures = 0
    total = 0
    for name, set_name, loops, _ in catalogue.entries():
        path = os.path.join(SOUNDS, name + ".ogg")
        if not os.path.exists(path):
            print(f"{name}: missing")
            failures += 1
            continue
        total += os.path.getsize(path)
        for p in problems(name, set_name, loops, decode(path)):
            print(f"{name}: {p}")
            failures += 1
    print(f"{len(catalogue.entries())} clips, {total / 1e6:.2f} MB, {failures} problems")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
