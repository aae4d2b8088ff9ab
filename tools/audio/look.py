#!/usr/bin/python3
"""Looks at and measures the rendered audio: for every Ogg of assets/audio/
a PNG with its waveform and spectrogram, and a table of loudness and true
peak as ffmpeg's ebur128 filter measures them, with the seam of each loop
(the step from its last sample to its first against its largest step
elsewhere); and two contact sheets, mus_sheet.png (eight seconds of every
piece from its first theme) and sfx_sheet.png (every effect).

Usage: tools/audio/look.py OUTDIR [NAME ...]
       tools/audio/look.py --score [NAME ...]   the note data read back as a score
       tools/audio/look.py --zoom OUTDIR NAME START SECONDS   a stretch on a pitch axis
       tools/audio/look.py --form [NAME ...]   the loudness of each part of the form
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


def form_loudness(names):
    """Each part of a piece's form with its loudness in the committed Ogg: the
    dynamics of the form (a quiet intro, a lighter B, a louder return)."""
    import levels
    from arrange import arranged
    from music import TICKS_PER_BEAT
    from scores import PIECES
    for piece in PIECES:
        if names and piece["name"] not in names:
            continue
        arranger = arranged(piece)
        audio = decode(os.path.join(AUDIO, piece["name"] + ".ogg")).astype(np.float64)
        seconds_per_tick = 60.0 / piece["tempo"] / TICKS_PER_BEAT
        print(f"== {piece['name']}: integrated {levels.integrated_loudness(audio):.1f} LUFS")
        bounds = [start for _, start, _, _ in arranger.played] + [None]
        for (how, start, key, chords), end in zip(arranger.played, bounds[1:]):
            a = int(start * seconds_per_tick * RATE)
            b = int(end * seconds_per_tick * RATE) if end is not None else len(audio)
            print(f"   {how['section']:8s} {a / RATE:6.1f} s  {levels.integrated_loudness(audio[a:b]):6.1f} LUFS"
                  f"  ({key.name})")


def zoom(out, name, start, seconds):
    """A stretch of a piece as a spectrogram on a pitch axis (E1 to C8, one
    row per semitone's width), with the waveform above: the melody, the
    counter line and the bass show as lines one can follow."""
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    from scipy import signal
    audio = decode(os.path.join(AUDIO, name + ".ogg"))
    part = audio[int(start * RATE):int((start + seconds) * RATE)]
    mono = part.mean(axis=1)
    frequencies, times, power = signal.spectrogram(mono, fs=RATE, nperseg=8192, noverlap=8192 - 1024)
    low, high = 28, 108  # E1 .. C8
    edges = 440.0 * 2 ** ((np.arange(low, high + 1) - 69 - 0.5) / 12)
    rows = []
    for a, b in zip(edges[:-1], edges[1:]):
        band = (frequencies >= a) & (frequencies < b)
        rows.append(power[band].max(axis=0) if band.any() else
                    power[np.argmin(np.abs(frequencies - (a + b) / 2))])
    picture = 10 * np.log10(np.maximum(np.array(rows), 1e-14))
    figure, (wave, roll) = plt.subplots(2, 1, figsize=(14, 7), sharex=True, gridspec_kw={"height_ratios": [1, 4]})
    t = start + np.arange(len(part)) / RATE
    wave.plot(t[::8], part[::8, 0], linewidth=0.3, color="#2a6fb0")
    wave.set_ylim(-1, 1)
    wave.set_title(f"{name}, {start:.1f} to {start + seconds:.1f} s")
    roll.imshow(picture, origin="lower", aspect="auto", cmap="magma", vmin=picture.max() - 70, vmax=picture.max(),
                extent=[start + times[0], start + times[-1], low - 0.5, high - 0.5])
    octaves = range(24, high, 12)
    roll.set_yticks(list(octaves))
    roll.set_yticklabels([f"C{n // 12 - 1}" for n in octaves])
    roll.grid(axis="y", color="white", alpha=0.25)
    roll.set_xlabel("seconds")
    figure.tight_layout()
    path = os.path.join(out, f"{name}_{start:g}s.png")
    figure.savefig(path, dpi=70)
    plt.close(figure)
    print(path)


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


LETTERS = "C C# D D# E F F# G G# A A# B".split()
LENGTH_NAMES = {16: "w", 12: "h.", 8: "h", 6: "q.", 4: "q", 3: "e.", 2: "e", 1: "s"}


def note_name(pitch, sixteenths):
    return f"{LETTERS[pitch % 12]}{pitch // 12 - 1}{LENGTH_NAMES.get(sixteenths, f'({sixteenths})')}"


def score(names):
    """The arranged piece read back bar by bar: the chords, the melody, the
    counter line and the bass as the arranger plays them, with marks for a
    composer to look at: * a melody note on a strong beat outside its chord
    (fine as an appoggiatura, a fault if not), ! melody and bass a minor
    ninth (or second) apart, = parallel fifths or octaves between melody
    and bass from one downbeat to the next."""
    from arrange import arranged
    from music import SIXTEENTH, parse_chord
    from scores import PIECES
    for piece in PIECES:
        if names and piece["name"] not in names:
            continue
        arranger = arranged(piece)
        bar_ticks = arranger.bar_ticks
        total_bars = sum(len(chords) for _, _, _, chords in arranger.played)
        seconds = total_bars * arranger.beats * 60.0 / piece["tempo"]
        print(f"== {piece['name']} ({piece['place']}): {piece['key']}, {piece['tempo']} bpm, "
              f"{arranger.beats}/4, {total_bars} bars, {seconds:.1f} s")
        print("   form: " + " ".join(how["section"] + (f"+{how['shift']}" if how["shift"] else "")
                                     for how, _, _, _ in arranger.played))

        def sounding(channel, tick):
            return [n for n in channel.notes if n[0] <= tick < n[0] + n[1]]

        marks = {"*": 0, "!": 0, "=": 0}
        previous = None  # (melody, bass) at the last downbeat
        for how, start, key, chords in arranger.played:
            details = [f"melody {how['melody']}", f"groove {how['groove']}"]
            if how["fill"]:
                details.append(f"fill {how['fill']}")
            if how["mute"]:
                details.append("no " + "/".join(sorted(how["mute"])))
            if how["programs"]:
                details.append(" ".join(f"{k}={v}" for k, v in how["programs"].items()))
            print(f"  -- {how['section']} ({', '.join(details)}), {key.name}")
            for bar, symbols in enumerate(chords):
                bar_start = start + bar * bar_ticks
                parts = bar_chords_of(symbols, key, piece["name"], parse_chord, arranger.steps)
                lines = []
                for label, channel in (("mel", arranger.lead), ("ctr", arranger.counter), ("bass", arranger.bass)):
                    notes = sorted(n for n in channel.notes if bar_start <= n[0] < bar_start + bar_ticks)
                    text = []
                    for tick, length, pitch, _ in notes:
                        mark = ""
                        if label == "mel":
                            position = (tick - bar_start) // SIXTEENTH
                            chord = chord_in(parts, position)
                            strong = position % (arranger.steps // 2 if arranger.beats == 4 else arranger.steps) == 0
                            if strong and pitch % 12 not in chord.pcs:
                                mark += "*"
                            basses = sounding(arranger.bass, tick)
                            if basses and (pitch - basses[0][2]) % 12 == 1:
                                mark += "!"
                        # Notes sound a little shorter than written: the written length is the next one up.
                        written = min((n for n in LENGTH_NAMES if n * SIXTEENTH >= length), default=16)
                        text.append(note_name(pitch, written) + mark)
                        for m in mark:
                            marks[m] += 1
                    if text:
                        lines.append(f"{label}: {' '.join(text)}")
                melody_now = sounding(arranger.lead, bar_start)
                bass_now = sounding(arranger.bass, bar_start)
                parallel = ""
                if melody_now and bass_now:
                    now = (melody_now[0][2], bass_now[0][2])
                    if previous and now[0] != previous[0] and now[1] != previous[1] and \
                            (now[0] - now[1]) % 12 in (0, 7) and \
                            (now[0] - now[1]) % 12 == (previous[0] - previous[1]) % 12 and \
                            (now[0] - previous[0]) * (now[1] - previous[1]) > 0:
                        parallel = " ="
                        marks["="] += 1
                    previous = now
                else:
                    previous = None
                print(f"  {(bar_start // bar_ticks) + 1:3d} {' '.join(symbols):14s}{parallel} | " + " | ".join(lines))
        print(f"   marks: {marks['*']} strong-beat non-chord tones, {marks['!']} minor ninths with the bass, "
              f"{marks['=']} parallel fifths/octaves")


def bar_chords_of(symbols, key, where, parse_chord, steps):
    length = steps // len(symbols)
    return [(i * length, length, parse_chord(s, key, where)) for i, s in enumerate(symbols)]


def chord_in(parts, position):
    for offset, length, chord in parts:
        if offset <= position < offset + length:
            return chord
    return parts[-1][2]


def main():
    if sys.argv[1:2] == ["--score"]:
        score(sys.argv[2:])
        return
    if sys.argv[1:2] == ["--form"]:
        form_loudness(sys.argv[2:])
        return
    if sys.argv[1:2] == ["--zoom"]:
        out, name, start, seconds = sys.argv[2:6]
        os.makedirs(out, exist_ok=True)
        zoom(out, name, float(start), float(seconds))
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
