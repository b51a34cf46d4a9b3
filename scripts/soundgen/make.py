"""Renders every clip of the catalogue, masters it to its set and writes it as OGG Vorbis
(mono) under assets/sounds/. Deterministic: fixed seeds and a stream serial per file."""
import os
import shutil
import subprocess
import sys
import tempfile
import wave
import zlib
from multiprocessing import Pool

import numpy as np

import catalogue
from dsp import RATE, master
from music import Renderer, render_intro, render_song

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SOUNDS = os.path.join(ROOT, "assets", "sounds")


def write_wav(path, x):
    pcm = np.clip(np.round(x * 32767.0), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


_BY_NAME = None


def render(name):
    global _BY_NAME
    if _BY_NAME is None:
        _BY_NAME = {e[0]: e for e in catalogue.entries()}
    _, set_name, loops, make = _BY_NAME[name]
    target, ceiling, quality = catalogue.SETS[set_name]
    if isinstance(make, tuple) and make[0] == "song":
        x = render_song(catalogue.song(make[1]), Renderer(), target, ceiling)
    elif isinstance(make, tuple) and make[0] == "intro":
        x = render_intro(catalogue.song(make[1]), make[2], Renderer(), target, ceiling)
    else:
        x = master(np.asarray(make(), dtype=np.float64), target, ceiling, circular=loops)
    return name, x, quality


def encode(name, x, quality, tmp):
    out = os.path.join(SOUNDS, name + ".ogg")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    wav = os.path.join(tmp, name.replace("/", "_") + ".wav")
    write_wav(wav, x)
    serial = zlib.crc32(name.encode()) & 0x7FFFFFFF
    subprocess.run(["oggenc", "-Q", "-q", str(quality), "--serial", str(serial), "-o", out, wav], check=True)
    os.remove(wav)


def main():
    only = sys.argv[1:]
    entries = [e for e in catalogue.entries() if not only or any(e[0].startswith(o) for o in only)]
    # songs first: they take longest
    entries.sort(key=lambda e: 0 if isinstance(e[3], tuple) else 1)
    tmp = tempfile.mkdtemp(prefix="soundgen-")
    try:
        with Pool(min(6, os.cpu_count() or 1)) as pool:
            for name, x, quality in pool.imap(render, [e[0] for e in entries]):
                encode(name, x, quality, tmp)
                print(f"{name}: {len(x) / RATE:.1f} s", flush=True)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
