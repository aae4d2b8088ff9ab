#!/usr/bin/python3
"""Looks at and measures the rendered audio: for every Ogg of assets/audio/
a PNG with its waveform and spectrogram, and a table of loudness and true
peak as ffmpeg's ebur128 filter measures them, with the seam of each loop
(the step from its last sample to its first against its largest step
elsewhere); and two contact sheets, mus_sheet.png (eight seconds of every
piece from its first theme) and sfx_sheet.png (every effect).

Usage: tools/audio/look.py OUTDIR [NAME ...]
       tools/audio/look.py --score [NAME ...]   the note data read back as a score
"""
import os
import re
import subprocess
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
AUDIO = os.path.join(ROOT, "assets", "audio")
RATE = 48000


def decode(path):
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-f", "f32le", "-ac", "2", "-ar", str(RATE), "-"],
                         check=True, capture_output=True).stdout
    return np.frombuffer(raw, dtype=np.float32).reshape(-1, 2)


def ebur128(path):
    """Integrated loudness, largest momentary loudness and true peak."""
    err = subprocess.run(["ffmpeg", "-nostats", "-i", path, "-af", "apad=pad_dur=0.5,ebur128=peak=true",
                          "-f", "null", "-"], capture_output=True, text=True).stderr
    integrated = float(re.findall(r"I:\s+(-?[\d.]+) LUFS", err)[-1])
    peak = float(re.findall(r"Peak:\s+(-?[\d.]+|-inf) dBFS", err)[-1])
    momentary = max(float(m) for m in re.findall(r" M:\s*(-?[\d.]+)", err))
    return integrated, momentary, peak


def seam(audio):
    steps = np.abs(np.diff(audio, axis=0)).max(axis=1)
    wrap = np.abs(audio[0] - audio[-1]).max()
    return wrap, np.percentile(steps, 99.9), steps.max()


def picture(name, audio, out):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    mono = audio.mean(axis=1)
    t = np.arange(len(mono)) / RATE
    figure, (wave, spectrum) = plt.subplots(2, 1, figsize=(14, 6), sharex=True,
                                            gridspec_kw={"height_ratios": [1, 2]})
    wave.plot(t[::16], audio[::16, 0], linewidth=0.3, color="#2a6fb0")
    wave.set_ylim(-1, 1)
    wave.set_ylabel("amplitude")
    wave.set_title(name)
    spectrum.specgram(mono, NFFT=2048, Fs=RATE, noverlap=1024, cmap="magma", vmin=-140, vmax=-20)
    spectrum.set_ylim(0, 16000)
    spectrum.set_ylabel("Hz")
    spectrum.set_xlabel("seconds")
    figure.tight_layout()
    figure.savefig(os.path.join(out, name + ".png"), dpi=70)
    plt.close(figure)


def sheets(names, out):
    """Two contact sheets: eight seconds of every piece from its first
    theme, up to 4 kHz (melody, harmony and rhythm side by side), and the
    whole of every effect."""
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    from scores import PIECES
    starts = {}
    for piece in PIECES:
        intro = len(piece["sections"]["intro"]["chords"].split()) if "intro" in piece["sections"] else 0
        starts[piece["name"]] = intro * piece.get("beats", 4) * 60.0 / piece["tempo"]
    for prefix, title, length, top in (("MUS_", "music: 8 s from the first theme", 8.0, 4000),
                                       ("SFX_", "sound effects, whole", None, 16000)):
        chosen = [n for n in names if n.startswith(prefix)]
        if not chosen:
            continue
        columns = 3
        rows = (len(chosen) + columns - 1) // columns
        figure, axes = plt.subplots(rows, columns, figsize=(6 * columns, 2.4 * rows))
        for axis, name in zip(axes.flat, chosen):
            mono = decode(os.path.join(AUDIO, name + ".ogg")).mean(axis=1)
            if length:
                start = int(starts.get(name, 0) * RATE)
                mono = mono[start:start + int(length * RATE)]
            axis.specgram(mono, NFFT=2048 if length else 512, Fs=RATE, noverlap=1536 if length else 448,
                          cmap="magma", vmin=-130, vmax=-20)
            axis.set_ylim(0, top)
            axis.set_title(name, fontsize=9)
            axis.tick_params(labelsize=7)
        for axis in list(axes.flat)[len(chosen):]:
            axis.axis("off")
        figure.suptitle(title)
        figure.tight_layout()
        figure.savefig(os.path.join(out, prefix.lower() + "sheet.png"), dpi=60)
        plt.close(figure)


def score(names):
    from music import Key, parse_melody
    from scores import PIECES
    letters = "C C# D D# E F F# G G# A A# B".split()
    for piece in PIECES:
        if names and piece["name"] not in names:
            continue
        key = Key(piece["key"])
        print(f"== {piece['name']} ({piece['place']}): {piece['key']}, {piece['tempo']} bpm")
        for section_name, section in piece["sections"].items():
            chords = section["chords"].split()
            print(f"  {section_name}: chords  " + " | ".join(chords))
            if "melody" not in section:
                continue
            notes, _ = parse_melody(section["melody"], key, section_name, piece.get("beats", 4))
            bars = {}
            for start, length, pitch in notes:
                name = "r" if pitch is None else f"{letters[pitch % 12]}{pitch // 12 - 1}"
                bars.setdefault(start // 16, []).append(name + "." * (length // 4))
            print("    melody  " + " | ".join(" ".join(b) for b in bars.values()))


def main():
    if sys.argv[1:2] == ["--score"]:
        score(sys.argv[2:])
        return
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    names = sys.argv[2:] or sorted(f[:-4] for f in os.listdir(AUDIO) if f.endswith(".ogg"))
    print("| name | seconds | integrated LUFS | max momentary LUFS | true peak dBTP | loop seam / 99.9 % step / max step |")
    print("|---|---|---|---|---|---|")
    for name in names:
        path = os.path.join(AUDIO, name + ".ogg")
        audio = decode(path)
        integrated, momentary, peak = ebur128(path)
        seam_text = "" if not name.startswith("MUS_") or name == "MUS_CLEAR" else \
            "%.4f / %.4f / %.4f" % seam(audio)
        print(f"| {name} | {len(audio) / RATE:.2f} | {integrated:.1f} | {momentary:.1f} | {peak:.1f} | {seam_text} |")
        picture(name, audio, out)
    sheets(names, out)


if __name__ == "__main__":
    main()
