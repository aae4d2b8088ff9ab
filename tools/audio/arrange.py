"""The arranger: a piece's note data (scores.py) to MIDI channels.

A piece names its sections and a form, the order in which they are played.

A section holds chords per bar ("I V/V.V vi": a dot splits a bar between
chords), optionally a key of its own ("F major": a modulation that changes
the mode too), and what it writes out by hand: a melody, a counter line answering
it, a harmony line, a bass line. It may also bring its own arpeggio, bass
and comping patterns, or a pedal (a scale degree the bass holds under
changing chords).

A form entry, made with part(), says how that section sounds this time:

  melody   "plain" the lead alone; "doubled" with its octave; "lift" doubled
           and harmonised below; None: no melody
  counter  play the section's counter line (the default when it has one),
           or "auto": long chord tones moving by the smallest step
  groove   the drum pattern, by its name in the piece's kit (None: no drums)
  fill     the drum fill on the section's last bar, by name (None: none)
  crash    a crash on the first downbeat
  gain     velocity added to every note (a quieter intro, a louder return)
  mute     layers left out: "pad", "arp", "bass", "comp", "drums"
  programs instruments for this section only ({"lead": 71})
  volumes  channel volumes for this section only ({"lead": 90}); a piece's
           "volumes" set its defaults
  arp, bass, comp   patterns for this section only
  octave   the melody that many octaves up this time
  shift    semitones to move the section up (a key change)

Patterns run per sixteenth, one or more bars long (a two-bar pattern
alternates). Arpeggio digits index the chord's tones upwards from the
arpeggio's low note; bass letters: R the chord's bass note, 3, 5 and 7 the
chord's tones above it, O its octave, a a step leading to the next chord's
bass; comping x (accented) or o strikes the chord. Drum velocities: x o -
(loud, medium, soft) or the digits 1..9.

The older pieces' forms are tuples (section, treatment[, shift]) with the
treatments intro, plain, lift and break; they map onto parts as LEGACY says.
"""
from music import (CRASH, SIXTEENTH, SNARE, TICKS_PER_BEAT, Channel, Key, ScoreError,
                   nearest_voicing, parse_chord, parse_melody)

VELOCITY = {"x": 112, "o": 88, "-": 56, **{str(d): 14 * d for d in range(1, 10)}}
LAYERS = ("pad", "arp", "bass", "comp", "drums")
CHANNEL_NAMES = ("lead", "double", "harmony", "counter", "pad", "arp", "bass", "comp", "perc", "drums")


def part(section, melody="plain", groove="main", fill=None, crash=False, gain=0, counter=True,
         mute=(), programs=None, volumes=None, arp=None, bass=None, comp=None, octave=0, shift=0):
    """One entry of a piece's form: a section and how it sounds this time."""
    unknown = set(mute) - set(LAYERS)
    if unknown:
        raise ScoreError(f"section {section}: no layer called {', '.join(sorted(unknown))}")
    return {"section": section, "melody": melody, "groove": groove, "fill": fill, "crash": crash,
            "gain": gain, "counter": counter, "mute": set(mute), "programs": programs or {},
            "volumes": volumes or {},
            "arp": arp, "bass": bass, "comp": comp, "octave": octave, "shift": shift,
            "harmony": "chordal", "walking": False, "step_fill": False}


# The treatments of the first score, as parts. Their fills fall on the last
# bar of every section but the loop's last; their bass walks into each root.
LEGACY = {
    "intro": dict(melody=None, groove="light", gain=-10),
    "plain": dict(melody="plain", groove="main", gain=0),
    "lift": dict(melody="lift", groove="main", gain=8, crash=True),
    "break": dict(melody=None, groove="light", gain=-12, counter="auto"),
}


def legacy_part(piece, entry, last):
    name, treatment, *shift = entry
    how = dict(LEGACY[treatment])
    if treatment == "break" and "bass_break" in piece:
        how["bass"] = piece["bass_break"]
    result = part(name, shift=shift[0] if shift else 0, fill="fill" if not last or piece.get("fill_last")
                  else None, counter=how.pop("counter", False), **how)
    result.update(harmony="diatonic", walking=piece.get("walking_bass", True), step_fill=True)
    return result


def drum_kit(piece):
    """The piece's grooves and fills by name."""
    kit = piece["drums"]
    if "grooves" in kit:
        return kit["grooves"], kit.get("fills", {})
    return {"light": kit["light"], "main": kit["main"]}, {"fill": kit.get("fill", {SNARE: "." * 12 + "oooo"})}


def bar_chords(section, key, where, steps=16):
    """Per bar a list of (offset in sixteenths, length, Chord, symbol)."""
    bars = []
    for index, bar in enumerate(section["chords"].split()):
        parts = bar.split(".")
        length = steps // len(parts)
        bars.append([(i * length, length, parse_chord(p, key, f"{where}, bar {index + 1}"), p)
                     for i, p in enumerate(parts)])
    return bars


def scale_step_below(pitch, key, steps):
    """The pitch `steps` scale degrees below, staying in the key."""
    scale = sorted((key.tonic + s) % 12 for s in key.scale)
    candidate = pitch - 1
    count = 0
    while True:
        if candidate % 12 in scale:
            count += 1
            if count == steps:
                return candidate
        candidate -= 1


def pattern_bar(pattern, steps, bar, where):
    """The bar'th bar of a pattern one or more bars long."""
    tokens = pattern.replace(" ", "")
    if len(tokens) % steps:
        raise ScoreError(f"{where}: {len(tokens)} steps, not whole bars of {steps}")
    bars = len(tokens) // steps
    index = bar % bars
    return tokens[index * steps:(index + 1) * steps]


class Arranger:
    def __init__(self, piece):
        self.piece = piece
        self.key = Key(piece["key"])
        self.beats = piece.get("beats", 4)
        self.steps = self.beats * 4
        self.bar_ticks = self.beats * TICKS_PER_BEAT
        inst = piece["instruments"]
        self.lead = Channel(0, inst["lead"], volume=110, pan=64, reverb=50, chorus=20)
        self.double = Channel(1, inst.get("double", inst["lead"]), volume=80, pan=50, reverb=60)
        self.harmony = Channel(2, inst.get("harmony", inst["lead"]), volume=78, pan=84, reverb=60)
        self.counter = Channel(3, inst.get("counter", inst["pad"]), volume=92, pan=44, reverb=60)
        self.pad = Channel(4, inst["pad"], volume=72, pan=64, reverb=80, chorus=30)
        self.arp = Channel(5, inst["arp"], volume=84, pan=88, reverb=55)
        self.bass = Channel(6, inst["bass"], volume=100, pan=64, reverb=20)
        self.comp = Channel(7, inst.get("comp", inst["pad"]), volume=78, pan=40, reverb=45)
        self.perc = Channel(8, inst.get("perc", 47), volume=100, pan=64, reverb=50)
        self.drums = Channel(9, 0, volume=100, pan=64, reverb=30)
        for name, volume in piece.get("volumes", {}).items():
            channel = getattr(self, name)
            channel.volume = channel.sounding_volume = volume
        self.grooves, self.fills = drum_kit(piece)
        self.voicing = None
        self.counter_pitch = 67
        self.played = []  # per form entry: (part, start tick, key, chords per bar)

    def channels(self):
        return [self.lead, self.double, self.harmony, self.counter, self.pad, self.arp, self.bass,
                self.comp, self.perc, self.drums]

    def parts(self):
        form = self.piece["form"]
        return [entry if isinstance(entry, dict) else legacy_part(self.piece, entry, i == len(form) - 1)
                for i, entry in enumerate(form)]

    def section_key(self, how, home):
        section = self.piece["sections"][how["section"]]
        return (Key(section["key"]) if "key" in section else home).transposed(how["shift"])

    def first_bass(self, how, home):
        """The bass pitch class a part begins on, for the bar before it to lead into."""
        key = self.section_key(how, home)
        section = self.piece["sections"][how["section"]]
        chords = bar_chords(section, key, self.piece["name"], self.steps)
        return self.pedal(section, key) if "pedal" in section else chords[0][0][2].bass

    @staticmethod
    def pedal(section, key):
        degree = section["pedal"]
        accidental = {"#": 1, "b": -1}.get(degree[0], 0)
        return (key.tonic + key.scale[int(degree[-1]) - 1] + accidental) % 12

    def arrange(self):
        start = 0
        home = self.key
        parts = self.parts()
        for index, how in enumerate(parts):
            # A section may sound in a key of its own, or a few semitones up.
            self.key = self.section_key(how, home)
            section = self.piece["sections"][how["section"]]
            where = f"{self.piece['name']}, section {how['section']}"
            chords = bar_chords(section, self.key, where, self.steps)
            if "pedal" in section:
                for bar in chords:
                    for _, _, chord, _ in bar:
                        chord.bass = self.pedal(section, self.key)
            following = self.first_bass(parts[(index + 1) % len(parts)], home)
            self.section(start, section, chords, how, where, following)
            self.played.append((how, start, self.key, [[c[3] for c in bar] for bar in chords]))
            start += len(chords) * self.bar_ticks
        self.key = home
        return start

    def written(self, section, line, where, base=60):
        notes, bars = parse_melody(section[line], self.key, f"{where}, {line}", self.beats, base)
        if bars != len(section["chords"].split()):
            raise ScoreError(f"{where}: {bars} bars of {line}, {len(section['chords'].split())} of chords")
        return notes

    def section(self, start, section, chords, how, where, following):
        gain = how["gain"]
        for name in CHANNEL_NAMES:
            channel = getattr(self, name)
            channel.set_program(start, how["programs"].get(name, channel.program))
            channel.set_volume(start, how["volumes"].get(name, channel.volume))

        def chord_at(position):
            bar = min(position // self.steps, len(chords) - 1)
            for offset, length, chord, _ in chords[bar]:
                if offset <= position % self.steps < offset + length:
                    return chord
            return chords[bar][-1][2]

        if how["melody"] and "melody" in section:
            self.melody(start, self.written(section, "melody", where), how, chord_at)
            if "harmony" in section and how["melody"] == "lift":
                self.line(self.harmony, start, self.written(section, "harmony", where), 72 + gain)
        if how["counter"] == "auto":
            for bar, parts in enumerate(chords):
                for offset, length, chord, _ in parts:
                    t = start + bar * self.bar_ticks + offset * SIXTEENTH
                    self.counter_note(t, length * SIXTEENTH, chord.pcs, gain)
        elif how["counter"] and "counter" in section:
            octave = self.piece.get("counter_octave", 0)
            self.line(self.counter, start, self.written(section, "counter", where, 60 + 12 * octave), 84 + gain)
        if "bass_line" in section and not how["bass"] and "bass" not in how["mute"]:
            self.line(self.bass, start, self.written(section, "bass_line", where, 36), 96 + gain, legato=0.88)
        for bar, parts in enumerate(chords):
            bar_start = start + bar * self.bar_ticks
            if "pad" not in how["mute"]:
                for offset, length, chord, _ in parts:
                    self.pad_chord(bar_start + offset * SIXTEENTH, length * SIXTEENTH, chord.pcs, gain)
            if how["walking"]:
                # The first score led each bar into the next bar's root, wrapping within the section.
                next_bass = (chords[bar + 1] if bar + 1 < len(chords) else chords[0])[0][2].bass
            else:
                next_bass = chords[bar + 1][0][2].bass if bar + 1 < len(chords) else following
            self.patterned(bar_start, bar, parts, section, how, next_bass)
            last = bar == len(chords) - 1
            if "drums" not in how["mute"]:
                self.drum_bar(bar_start, bar, how, fill=last and how["fill"], crash=bar == 0 and how["crash"])

    def line(self, channel, start, notes, velocity, legato=0.92):
        for position, length, pitch in notes:
            accent = 8 if position % self.steps == 0 else (4 if position % 4 == 0 else 0)
            channel.add(start + position * SIXTEENTH, int(length * SIXTEENTH * legato), pitch, velocity + accent)

    def melody(self, start, notes, how, chord_at):
        legato = self.piece.get("legato", 0.92)
        gain = how["gain"]
        octave = self.piece.get("lead_octave", 0) + how["octave"]
        for position, length, pitch in notes:
            if pitch is None:
                continue
            t = start + position * SIXTEENTH
            ticks = int(length * SIXTEENTH * legato)
            accent = 8 if (position % self.steps) == 0 else (4 if position % 4 == 0 else 0)
            self.lead.add(t, ticks, pitch + 12 * octave, 92 + gain + accent)
            if how["melody"] in ("doubled", "lift"):
                self.double.add(t, ticks, pitch + 12 * (octave + self.piece.get("double_octave", 1)), 70 + gain)
            if how["melody"] == "lift":
                below = self.harmony_note(pitch, position, length, chord_at(position).pcs, how["harmony"])
                self.harmony.add(t, ticks, below + 12 * octave, 72 + gain)

    def harmony_note(self, pitch, position, length, pcs, style):
        """A third below in the key; on a beat or a long note, the chord tone
        nearest under the melody instead, so the harmony agrees with the chord."""
        third = scale_step_below(pitch, self.key, 2)
        if style == "diatonic" or (position % 4 and length < 4):
            return third
        tones = [p for p in range(pitch - 9, pitch - 2) if p % 12 in pcs]
        return max(tones) if tones else third

    def pad_chord(self, t, ticks, pcs, gain):
        self.voicing = nearest_voicing(pcs, self.piece.get("pad_centre", 62), self.voicing)
        for pitch in self.voicing:
            self.pad.add(t, ticks - 10, pitch, 64 + gain)

    def counter_note(self, t, ticks, pcs, gain):
        # Long chord tones, each the nearest to the last: a line, not jumps.
        half = ticks // 2
        for k in range(2):
            options = [p for p in range(55, 77) if p % 12 in pcs[:3] and p != self.counter_pitch]
            self.counter_pitch = min(options, key=lambda p: (abs(p - self.counter_pitch), p))
            self.counter.add(t + k * half, half - 20, self.counter_pitch, 86 + gain)

    def patterned(self, bar_start, bar, parts, section, how, following):
        """Arpeggio, bass and comping: per sixteenth patterns over the chord
        sounding at that sixteenth."""
        arp_centre = self.piece.get("arp_low", 55)
        bass_low = self.piece.get("bass_low", 36)

        def chord_at(step):
            for offset, length, chord, _ in parts:
                if offset <= step < offset + length:
                    return chord
            return parts[-1][2]

        def arp_tones(pcs):
            tones = []
            pitch = arp_centre
            while len(tones) < 8:
                if pitch % 12 in pcs:
                    tones.append(pitch)
                pitch += 1
            return tones

        written_bass = "bass_line" in section and not how["bass"]
        for name, channel, base in (("arp", self.arp, 74), ("bass", self.bass, 96), ("comp", self.comp, 70)):
            pattern = how[name] or section.get(name) or self.piece.get(name, "")
            if not pattern or name in how["mute"] or (name == "bass" and written_bass):
                continue
            tokens = pattern_bar(pattern, self.steps, bar, f"{self.piece['name']}: the {name} pattern")
            hits = [i for i, c in enumerate(tokens) if c != "."]
            for n, step in enumerate(hits):
                end = hits[n + 1] if n + 1 < len(hits) else self.steps
                length = (end - step) * SIXTEENTH
                chord = chord_at(step)
                pcs = chord.pcs
                t = bar_start + step * SIXTEENTH
                velocity = base + how["gain"] + (8 if step % 4 == 0 else 0)
                c = tokens[step]
                if name == "arp":
                    channel.add(t, int(length * 0.95), arp_tones(pcs)[int(c)], velocity)
                elif name == "bass":
                    pitch = self.bass_note(c, chord, bass_low, following)
                    last = n == len(hits) - 1 and len(hits) > 1
                    if last and how["walking"] and following != parts[-1][2].bass:
                        pitch = self.approach(following, bass_low)
                    channel.add(t, int(length * 0.85), pitch, velocity)
                else:
                    for pitch in nearest_voicing(pcs, self.piece.get("comp_centre", 64), None, 3):
                        channel.add(t, int(SIXTEENTH * 1.6), pitch, velocity + (10 if c == "x" else 0))

    def bass_note(self, token, chord, low, following):
        bass = low + (chord.bass - low) % 12
        if token == "a":
            return self.approach(following, low)
        if token == "R":
            return bass
        if token == "O":
            return bass + 12
        tone = {"3": 1, "5": 2, "7": 3}[token]
        pc = chord.pcs[tone] if tone < len(chord.pcs) else chord.pcs[0]
        return bass + (pc - chord.bass) % 12

    def approach(self, pitch_class, low):
        """The scale tone just below the next root, or just above it when the
        root lies low in the bass's octave."""
        target = low + (pitch_class - low) % 12
        below = scale_step_below(target, self.key, 1)
        if below >= low:
            return below
        above = target + 1
        while above % 12 not in [(self.key.tonic + step) % 12 for step in self.key.scale]:
            above += 1
        return above

    def drum_bar(self, bar_start, bar, how, fill, crash):
        if how["groove"] is None:
            return
        parts = {note: pattern_bar(p, self.steps, bar, f"{self.piece['name']}: drum {note}")
                 for note, p in self.grooves[how["groove"]].items()}
        if fill:
            parts.update(self.fills[fill])
        if crash:
            parts[CRASH] = "x" + "." * (self.steps - 1)
        for note, pattern in parts.items():
            pattern = pattern.replace(" ", "")
            if len(pattern) != self.steps:
                raise ScoreError(f"{self.piece['name']}: drum {note} has {len(pattern)} steps")
            channel = self.perc if note == "perc" else self.drums
            pitch = self.piece.get("perc_pitch", 45) if note == "perc" else note
            for step, c in enumerate(pattern):
                if c in VELOCITY:
                    channel.add(bar_start + step * SIXTEENTH, SIXTEENTH * 2, pitch, VELOCITY[c])


def arrange(piece):
    """Returns (channels, loop length in ticks)."""
    arranger = Arranger(piece)
    length = arranger.arrange()
    return arranger.channels(), length


def arranged(piece):
    """The arranger after its work: channels and what each form entry played."""
    arranger = Arranger(piece)
    arranger.arrange()
    return arranger
