"""The composer's toolkit: keys, chords, a small melody notation, and the
arranger that turns a piece's note data (tools/audio/scores.py) into a MIDI
file for FluidSynth.

Melody notation, one bar between bars ("|"): each token is a scale degree
1..7 of the piece's key, with an optional accidental in front ("#4", "b7"),
octave marks after it ("'" up, "," down, repeatable) and a length letter:
w whole, h half, q quarter, e eighth, s sixteenth, with "." for dotted.
"r" is a rest ("rq"). Every bar must fill the metre exactly; a bar that does
not stops the build and names the piece, the section and the bar.
"""
import re

import mido

TICKS_PER_BEAT = 480
SIXTEENTH = TICKS_PER_BEAT // 4

MAJOR = [0, 2, 4, 5, 7, 9, 11]
MINOR = [0, 2, 3, 5, 7, 8, 10]
DORIAN = [0, 2, 3, 5, 7, 9, 10]
MODES = {"major": MAJOR, "minor": MINOR, "dorian": DORIAN}

NOTE_NAMES = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6,
              "Gb": 6, "G": 7, "G#": 8, "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}

LENGTHS = {"w": 16, "h": 8, "q": 4, "e": 2, "s": 1}

# General MIDI drum notes.
KICK, SIDE_STICK, SNARE, CLAP, CLOSED_HAT, OPEN_HAT, CRASH, RIDE = 36, 37, 38, 39, 42, 46, 49, 51
LOW_TOM, MID_TOM, HIGH_TOM, TAMBOURINE, SHAKER, TRIANGLE = 45, 47, 50, 54, 70, 81


class ScoreError(Exception):
    pass


class Key:
    def __init__(self, name):
        tonic, mode = name.split()
        self.name = name
        self.tonic = NOTE_NAMES[tonic]
        self.scale = MODES[mode]

    def transposed(self, semitones):
        """The same mode, its tonic moved by semitones (0: this key)."""
        key = Key.__new__(Key)
        key.name = f"{self.name} +{semitones}" if semitones else self.name
        key.tonic = self.tonic + semitones
        key.scale = self.scale
        return key

    def degree_pitch(self, degree, octave, accidental=0, base=60):
        """Semitones of a scale degree (1..7) above C4 = 60 in octave 0."""
        step = degree - 1
        return base + self.tonic + self.scale[step] + 12 * octave + accidental


TOKEN = re.compile(r"^(r|[#b]?[1-7])([',]*)([whqes])(\.?)$")


def parse_melody(text, key, where, beats_per_bar=4):
    """Returns a list of (start, length, pitch or None) in sixteenths."""
    notes = []
    position = 0
    bar_length = beats_per_bar * 4
    bars = [b.split() for b in text.split("|")]
    for index, tokens in enumerate(bars):
        bar_start = position
        for token in tokens:
            match = TOKEN.match(token)
            if not match:
                raise ScoreError(f"{where}, bar {index + 1}: cannot read '{token}'")
            pitch_text, marks, length_letter, dot = match.groups()
            length = LENGTHS[length_letter]
            if dot:
                length += length // 2
            if pitch_text == "r":
                pitch = None
            else:
                accidental = {"#": 1, "b": -1}.get(pitch_text[0], 0)
                degree = int(pitch_text[-1])
                octave = marks.count("'") - marks.count(",")
                pitch = key.degree_pitch(degree, octave, accidental)
            notes.append((position, length, pitch))
            position += length
        if position - bar_start != bar_length:
            raise ScoreError(f"{where}, bar {index + 1}: {position - bar_start} sixteenths "
                             f"where the bar holds {bar_length}")
    return notes, len(bars)


CHORD = re.compile(r"^([#b]?)(iii|ii|iv|vii|vi|v|i|III|II|IV|VII|VI|V|I)(o?)(M7|7|sus4)?$")
NUMERALS = {"i": 1, "ii": 2, "iii": 3, "iv": 4, "v": 5, "vi": 6, "vii": 7}


def chord_pitches(symbol, key, where):
    """Pitch classes above C of a Roman-numeral chord; the first is the root.
    Upper case is a major triad, lower case minor, a trailing o diminished."""
    match = CHORD.match(symbol)
    if not match:
        raise ScoreError(f"{where}: cannot read the chord '{symbol}'")
    accidental, numeral, diminished, extension = match.groups()
    root = key.tonic + key.scale[NUMERALS[numeral.lower()] - 1] + {"#": 1, "b": -1, "": 0}[accidental]
    if diminished:
        intervals = [0, 3, 6]
    elif numeral.isupper():
        intervals = [0, 4, 7]
    else:
        intervals = [0, 3, 7]
    if extension == "7":
        intervals.append(10 if not diminished else 9)
    elif extension == "M7":
        intervals.append(11)
    elif extension == "sus4":
        intervals[1] = 5
    return [(root + i) % 12 for i in intervals]


def nearest_voicing(pitch_classes, centre, previous=None, voices=4):
    """Chord tones around a centre pitch, moving as little as possible from
    the previous voicing (plain voice leading)."""
    candidates = []
    tones = (pitch_classes * 2)[:voices] if len(pitch_classes) < voices else pitch_classes[:voices]
    for inversion in range(len(tones)):
        rotated = tones[inversion:] + tones[:inversion]
        chord = []
        pitch = centre - 7
        for pc in rotated:
            while pitch % 12 != pc:
                pitch += 1
            chord.append(pitch)
            pitch += 1
        candidates.append(chord)
    reference = previous if previous else [centre] * voices

    def distance(chord):
        return sum(abs(a - b) for a, b in zip(sorted(chord), sorted(reference)))

    return min(candidates, key=distance)


class Channel:
    """One MIDI channel of the arrangement: an instrument and its notes."""

    def __init__(self, number, program, volume=100, pan=64, reverb=40, chorus=0):
        self.number = number
        self.program = program
        self.volume = volume
        self.pan = pan
        self.reverb = reverb
        self.chorus = chorus
        self.notes = []  # (start tick, length ticks, pitch, velocity)

    def add(self, start, length, pitch, velocity):
        if pitch is None or length <= 0:
            return
        velocity = max(1, min(127, int(velocity)))
        self.notes.append((start, length, pitch, velocity))


def write_midi(path, tempo, channels, total_ticks):
    midi = mido.MidiFile(ticks_per_beat=TICKS_PER_BEAT)
    track = mido.MidiTrack()
    midi.tracks.append(track)
    events = [(0, 0, mido.MetaMessage("set_tempo", tempo=mido.bpm2tempo(tempo)))]
    for channel in channels:
        c = channel.number
        if c != 9:
            events.append((0, 1, mido.Message("program_change", program=channel.program, channel=c)))
        for control, value in ((7, channel.volume), (10, channel.pan), (91, channel.reverb),
                               (93, channel.chorus)):
            events.append((0, 1, mido.Message("control_change", control=control, value=value, channel=c)))
        for start, length, pitch, velocity in channel.notes:
            # Offs sort before ons at the same tick, so repeated notes restrike.
            events.append((start + length, 2, mido.Message("note_off", note=pitch, velocity=0, channel=c)))
            events.append((start, 3, mido.Message("note_on", note=pitch, velocity=velocity, channel=c)))
    events.sort(key=lambda e: (e[0], e[1], e[2].dict().get("channel", 0), e[2].dict().get("note", 0)))
    now = 0
    for tick, _, message in events:
        track.append(message.copy(time=tick - now))
        now = tick
    track.append(mido.MetaMessage("end_of_track", time=max(0, total_ticks - now)))
    midi.save(path)
