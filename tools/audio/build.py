#!/usr/bin/python3
"""Renders the game's music and sound effects into assets/audio/.

Usage: tools/audio/build.py [--keep DIR] [NAME ...]   (no names: everything)

Music: each piece of scores.py is arranged (arrange.py), written as MIDI,
rendered by FluidSynth through the FluidR3 General MIDI sound font at 48 kHz
in 32-bit float, then made a seamless loop: the render runs past the loop's
end so that the last notes ring out, and that tail is added onto the start,
where the loop's next pass would have let it sound. Then the loudness is
brought to -16 LUFS with every true peak limited to -2 dBFS (a look-ahead
limiter that wraps around the loop; the Vorbis encoding lifts a few peaks
to -1.5 dBFS at most), and oggenc encodes it with a fixed stream serial
number, so the same sources give the same files byte for byte.

Effects: effects.py synthesises each one with numpy; each is brought to its
own momentary loudness (quiet for the shot and the pick-ups, loud for bombs
and bosses) under the same peak ceiling.

Needs Debian's fluidsynth, fluid-soundfont-gm, vorbis-tools, python3-mido,
python3-numpy and python3-scipy; the game's build needs none of them.
"""
import argparse
import multiprocessing
import os
import subprocess
import sys
import tempfile
import warnings

import numpy as np
from scipy.io import wavfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import effects  # noqa: E402
import levels  # noqa: E402
from arrange import arrange  # noqa: E402
from music import TICKS_PER_BEAT, write_midi  # noqa: E402
from scores import PIECES  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "audio")
SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = levels.RATE
MUSIC_LUFS = -16.0
CEILING_DB = -2.0
TAIL_SECONDS = 5.0


def render_midi(midi_path, wav_path):
    subprocess.run(["fluidsynth", "-ni", "-q", "-F", wav_path, "-r", str(RATE), "-O", "float",
                    "-T", "wav", "-g", "0.6", "-R", "1", "-C", "1", SOUND_FONT, midi_path],
                   check=True, stdout=subprocess.DEVNULL)
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", wavfile.WavFileWarning)  # FluidSynth's "fact" chunk
        rate, audio = wavfile.read(wav_path)
    assert rate == RATE
    return audio.astype(np.float64)


def encode(audio, name, quality):
    with tempfile.TemporaryDirectory() as scratch:
        wav = os.path.join(scratch, name + ".wav")
        wavfile.write(wav, RATE, audio.astype(np.float32))
        subprocess.run(["oggenc", "-Q", "-q", str(quality), "-s", "20250101", "-o",
                        os.path.join(OUT, name + ".ogg"), wav], check=True, capture_output=True)


def fold_loop(audio, loop_samples):
    """The loop of the given length, with everything after it added onto its start."""
    loop = audio[:loop_samples].copy()
    tail = audio[loop_samples:]
    while len(tail):
        part = tail[:loop_samples]
        loop[:len(part)] += part
        tail = tail[loop_samples:]
    return loop


def build_piece(piece, scratch):
    channels, loop_ticks = arrange(piece)
    seconds_per_tick = 60.0 / piece["tempo"] / TICKS_PER_BEAT
    tail_ticks = int(TAIL_SECONDS / seconds_per_tick)
    midi = os.path.join(scratch, piece["name"] + ".mid")
    write_midi(midi, piece["tempo"], channels, loop_ticks + tail_ticks)
    audio = render_midi(midi, os.path.join(scratch, piece["name"] + ".wav"))
    loop_samples = round(loop_ticks * seconds_per_tick * RATE)
    looped = piece.get("loop", True)
    if looped:
        audio = fold_loop(audio, loop_samples)
    else:
        audio = audio[:loop_samples + int(TAIL_SECONDS * RATE)]
        fade = np.linspace(1.0, 0.0, int(0.5 * RATE)) ** 2
        audio[-len(fade):] *= fade[:, None]
    audio = levels.normalise(audio, MUSIC_LUFS, CEILING_DB, circular=looped)
    encode(audio, piece["name"], 4)
    return (f"{piece['name']}: {len(audio) / RATE:.1f} s, {piece['key']}, {piece['tempo']} bpm, "
          f"{levels.integrated_loudness(audio):.1f} LUFS, {levels.true_peak_db(audio, looped):.1f} dBTP")


def build_effect(name, scratch):
    del scratch
    target, make = effects.EFFECTS[name]
    mono = make()
    audio = np.stack([mono, mono], axis=1)
    audio = levels.normalise(audio, target, CEILING_DB, circular=False, measure=levels.max_momentary)
    encode(audio, name, 6)
    return (f"{name}: {len(audio) / RATE * 1000:.0f} ms, {levels.max_momentary(audio):.1f} LUFS momentary")


def build_one(job):
    name, scratch = job
    pieces = {p["name"]: p for p in PIECES}
    return build_piece(pieces[name], scratch) if name in pieces else build_effect(name, scratch)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--keep", help="keep the MIDI files and raw renders in this directory")
    parser.add_argument("names", nargs="*")
    args = parser.parse_args()
    os.makedirs(OUT, exist_ok=True)
    pieces = {p["name"]: p for p in PIECES}
    wanted = args.names or list(pieces) + list(effects.EFFECTS)
    unknown = [n for n in wanted if n not in pieces and n not in effects.EFFECTS]
    if unknown:
        sys.exit(f"unknown names: {' '.join(unknown)}")
    with tempfile.TemporaryDirectory() as scratch:
        scratch = args.keep or scratch
        os.makedirs(scratch, exist_ok=True)
        jobs = [(name, scratch) for name in wanted]
        with multiprocessing.Pool() as pool:
            for line in pool.imap(build_one, jobs):
                print(line, flush=True)


if __name__ == "__main__":
    main()
