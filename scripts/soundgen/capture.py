"""Checks a capture of the running game (SDL's disk driver: raw float32 stereo at 44100 Hz) for
an intro followed by its song on the next sample:

  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/tmp/out.raw xvfb-run -a build/app/brushmonger --scene main --frames 400
  /usr/bin/python3 scripts/soundgen/capture.py /tmp/out.raw Music/MenuIntro Music/Menu -10

Prints which intro of the set played, where, and how well the song matches at its end and
one or two frames either side (only the exact frame matches)."""
import io
import os
import subprocess
import sys
import wave

import numpy as np

SOUNDS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sounds"))


def decode(name):
    wav = subprocess.run(["oggdec", "-Q", "-o", "-", os.path.join(SOUNDS, name + ".ogg")], capture_output=True, check=True).stdout
    with wave.open(io.BytesIO(wav)) as w:
        x = np.frombuffer(w.readframes(w.getnframes()), "<i2").astype(np.float64) / 32768.0
        ch = w.getnchannels()
    return x.reshape(-1, ch).mean(axis=1)


def relative_error(got, want):
    return float(np.sqrt(np.mean((got - want) ** 2)) / (np.sqrt(np.mean(want ** 2)) + 1e-12))


def main():
    raw, intro_set, song_name, music_db = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4])
    left = np.fromfile(raw, dtype="<f4").reshape(-1, 2)[:, 0].astype(np.float64)
    g = 10.0 ** (music_db / 20.0)
    start = int(np.argmax(np.abs(left) > 1e-4))
    intros = sorted(f[:-4] for f in os.listdir(os.path.join(SOUNDS, intro_set)) if f.endswith(".ogg"))
    scored = []
    for name in intros:
        intro = decode(f"{intro_set}/{name}")
        if start + len(intro) <= len(left):
            scored.append((relative_error(left[start:start + len(intro)], g * intro), name, len(intro)))
    err, name, length = min(scored)
    song = decode(song_name)
    n = min(len(song), len(left) - start - length - 2)
    print(f"captured {len(left) / 44100:.2f} s; intro {intro_set}/{name} from frame {start}, {length} frames, error {err:.4f}")
    for off in (-2, -1, 0, 1, 2):
        at = start + length + off
        print(f"  song from intro end {off:+d}: error {relative_error(left[at:at + n], g * song[:n]):.4f}")


if __name__ == "__main__":
    main()
