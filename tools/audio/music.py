"""The composer's toolkit: keys, chords, a small melody notation, and the
arranger that turns a piece's note data (tools/audio/scores.py) into a MIDI
file for FluidSynth.

Melody notation, one bar between bars ("|"): each token is a scale degree
1..7 of the piece's key, with an optional accidental in front ("#4", "b7"),
octave marks after it ("'" up, "," down, repeatable) and a length letter:
w whole, h half, q quarter, e eighth, s sixteenth, with "." for dotted.
"r" is a rest ("rq"). A "~" after a token ties it into the next one (a note
held across the bar line). Every bar must fill the metre exactly; a bar that
does not stops the build and names the piece, the section and the bar. Bass
lines use the same notation two octaves lower.

Chords are Roman numerals of the key: upper case major, lower case minor,
"o" diminished, "ø" half-diminished, "+" augmented; then an optional
extension (7, M7, 9, 6, sus2, sus4, add9); then "/V" for a secondary chord
(the dominant of V) and "/3" for a bass note other than the root (the scale
degree in the bass: "I/3" is the first inversion, "IV/1" the subdominant
over a tonic pedal). "bVII", "bVI", "iv" in major are borrowed chords.
"""
import re

import mido

TICKS_PER_BEAT = 480
SIXTEENTH = TICKS_PER_BEAT // 4

MAJOR = [0, 2, 4, 5, 7, 9, 11]
MINOR = [0, 2, 3, 5, 7, 8, 10]
DORIAN = [0, 2, 3, 5, 7, 9, 10]
MIXOLYDIAN = [0, 2, 4, 5, 7, 9, 10]
LYDIAN = [0, 2, 4, 6, 7, 9, 11]
PHRYGIAN = [0, 1, 3, 5, 7, 8, 10]
MODES = {"major": MAJOR, "minor": MINOR, "dorian": DORIAN, "mixolydian": MIXOLYDIAN,
         "lydian": LYDIAN, "phrygian": PHRYGIAN}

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


TOKEN = re.compile(r"^(r|[#b]?[1-7])([',]*)([whqes])(\.?)(~?)$")


def parse_melody(text, key, where, beats_per_bar=4, base=60):
    """Returns a list of (start, length, pitch or None) in sixteenths."""
    notes = []
    tied = False
    position = 0
    bar_length = beats_per_bar * 4
    bars = [b.split() for b in text.split("|")]
    for index, tokens in enumerate(bars):
        bar_start = position
        for token in tokens:
            match = TOKEN.match(token)
            if not match:
                raise ScoreError(f"{where}, bar {index + 1}: cannot read '{token}'")
            pitch_text, marks, length_letter, dot, tie = match.groups()
            length = LENGTHS[length_letter]
            if dot:
                length += length // 2
            if pitch_text == "r":
                pitch = None
            else:
                accidental = {"#": 1, "b": -1}.get(pitch_text[0], 0)
                degree = int(pitch_text[-1])
                octave = marks.count("'") - marks.count(",")
                pitch = key.degree_pitch(degree, octave, accidental, base)
            if tied:
                start, held, previous = notes[-1]
                if previous != pitch:
                    raise ScoreError(f"{where}, bar {index + 1}: '{token}' is tied from another pitch")
                notes[-1] = (start, held + length, pitch)
            else:
                notes.append((position, length, pitch))
            tied = bool(tie)
            position += length
        if position - bar_start != bar_length:
            raise ScoreError(f"{where}, bar {index + 1}: {position - bar_start} sixteenths "
                             f"where the bar holds {bar_length}")
    return notes, len(bars)


NUMERAL = r"[#b]?(?:iii|ii|iv|vii|vi|v|i|III|II|IV|VII|VI|V|I)"
CHORD = re.compile(r"^(" + NUMERAL + r")(o|ø|\+)?(M7|7|9|6|sus2|sus4|add9)?"
                   r"(?:/(" + NUMERAL + r"))?(?:/([#b]?[1-7]))?$")
NUMERALS = {"i": 1, "ii": 2, "iii": 3, "iv": 4, "v": 5, "vi": 6, "vii": 7}
ACCIDENTALS = {"#": 1, "b": -1, "": 0}


class Chord:
    """Pitch classes above C, the root first, and the pitch class in the bass."""

    def __init__(self, pcs, bass):
        self.pcs = pcs
        self.bass = bass


def numeral_root(numeral, key):
    accidental = numeral[0] if numeral[0] in "#b" else ""
    name = numeral[len(accidental):]
    return key.tonic + key.scale[NUMERALS[name.lower()] - 1] + ACCIDENTALS[accidental], name


def parse_chord(symbol, key, where):
    match = CHORD.match(symbol)
    if not match:
        raise ScoreError(f"{where}: cannot read the chord '{symbol}'")
    numeral, quality, extension, secondary, bass_degree = match.groups()
    root, name = numeral_root(numeral, key)
    if secondary:
        # V/V: the numeral counted in the major key of the chord it leads to.
        target, _ = numeral_root(secondary, key)
        accidental = ACCIDENTALS[numeral[0] if numeral[0] in "#b" else ""]
        root = target + MAJOR[NUMERALS[name.lower()] - 1] + accidental
    if quality in ("o", "ø"):
        intervals = [0, 3, 6]
    elif quality == "+":
        intervals = [0, 4, 8]
    elif name.isupper():
        intervals = [0, 4, 7]
    else:
        intervals = [0, 3, 7]
    if extension == "7":
        intervals.append(9 if quality == "o" else 10)
    elif extension == "M7":
        intervals.append(11)
    elif extension == "9":
        intervals += [10, 14]
    elif extension == "6":
        intervals.append(9)
    elif extension == "add9":
        intervals.append(14)
    elif extension == "sus4":
        intervals[1] = 5
    elif extension == "sus2":
        intervals[1] = 2
    pcs = [(root + i) % 12 for i in intervals]
    if bass_degree:
        accidental = ACCIDENTALS[bass_degree[0] if bass_degree[0] in "#b" else ""]
        bass = (key.tonic + key.scale[int(bass_degree[-1]) - 1] + accidental) % 12
    else:
        bass = pcs[0]
    return Chord(pcs, bass)


def chord_pitches(symbol, key, where):
    """Pitch classes above C of a Roman-numeral chord; the first is the root."""
    return parse_chord(symbol, key, where).pcs


def nearest_voicing(pitch_classes, centre, previous=None, voices=4):
    """Chord tones around a centre pitch, moving as little as possible from
    the previous voicing (plain voice leading)."""
    candidates = []
    if len(pitch_classes) > voices:
        # A ninth chord in four voices: the fifth is the tone to leave out.
        pitch_classes = pitch_classes[:2] + pitch_classes[3:]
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
        self.program_changes = []  # (tick, program) after the first
        self.sounding_program = program
        self.volume_changes = []  # (tick, volume) after the first
        self.sounding_volume = volume

    def set_program(self, tick, program):
        """The channel's instrument from this tick on (a section of its own colour)."""
        if program != self.sounding_program:
            self.program_changes.append((tick, program))
            self.sounding_program = program

    def set_volume(self, tick, volume):
        """The channel's volume from this tick on (instruments differ in loudness)."""
        if volume != self.sounding_volume:
            self.volume_changes.append((tick, volume))
            self.sounding_volume = volume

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
        for tick, program in channel.program_changes:
            events.append((tick, 1, mido.Message("program_change", program=program, channel=c)))
        for tick, volume in channel.volume_changes:
            events.append((tick, 1, mido.Message("control_change", control=7, value=volume, channel=c)))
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
