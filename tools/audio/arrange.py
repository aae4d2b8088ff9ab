"""The arranger: a piece's note data (scores.py) to MIDI channels.

A piece names its sections (chords per bar, and a melody for the sections
that carry one) and a form, the order in which they are played, each with a
treatment:

  intro  pad, arpeggio, bass and light drums: the accompaniment alone
  plain  the melody on the lead over the full accompaniment
  lift   the melody doubled an octave up (or down, where the melody
         already sits high) and harmonised a third below,
         a crash on the downbeat, a little louder
  break  no melody: a counter line of long chord tones over a lighter groove

A form entry may carry a third value, semitones to move that section up by
(a key change for the climax). The last bar of every section but the last
ends with a drum fill; the last section leads straight back to the first,
as the piece loops.
"""
from music import (CLOSED_HAT, CRASH, KICK, SIXTEENTH, SNARE, TICKS_PER_BEAT, Channel, Key,
                   ScoreError, chord_pitches, nearest_voicing, parse_melody)

VELOCITY = {"x": 112, "o": 88, "-": 56}
TREATMENT_GAIN = {"intro": -10, "plain": 0, "lift": 8, "break": -12}


def bar_chords(section, key, where):
    """Per bar a list of (offset in sixteenths, length, pitch classes)."""
    bars = []
    for index, bar in enumerate(section["chords"].split()):
        parts = bar.split(".")
        length = 16 // len(parts)
        bars.append([(i * length, length, chord_pitches(p, key, f"{where}, bar {index + 1}"))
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


class Arranger:
    def __init__(self, piece):
        self.piece = piece
        self.key = Key(piece["key"])
        self.beats = piece.get("beats", 4)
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
        self.voicing = None
        self.counter_pitch = 67

    def channels(self):
        return [self.lead, self.double, self.harmony, self.counter, self.pad, self.arp, self.bass,
                self.comp, self.perc, self.drums]

    def arrange(self):
        start = 0
        form = self.piece["form"]
        home = self.key
        for index, (name, treatment, *shift) in enumerate(form):
            # A section may sound a few semitones up: a key change for a climax.
            self.key = home.transposed(shift[0] if shift else 0)
            section = self.piece["sections"][name]
            where = f"{self.piece['name']}, section {name}"
            chords = bar_chords(section, self.key, where)
            melody = None
            if "melody" in section and treatment in ("plain", "lift"):
                melody, bars = parse_melody(section["melody"], self.key, where, self.beats)
                if bars != len(chords):
                    raise ScoreError(f"{where}: {bars} bars of melody, {len(chords)} of chords")
            last = index == len(form) - 1
            self.section(start, chords, melody, treatment, fill=not last or self.piece.get("fill_last"))
            start += len(chords) * self.bar_ticks
        self.key = home
        return start

    def section(self, start, chords, melody, treatment, fill):
        gain = TREATMENT_GAIN[treatment]
        if melody:
            self.melody(start, melody, gain, treatment == "lift")
        for bar, parts in enumerate(chords):
            bar_start = start + bar * self.bar_ticks
            for offset, length, pcs in parts:
                t = bar_start + offset * SIXTEENTH
                self.pad_chord(t, length * SIXTEENTH, pcs, gain)
                if treatment == "break":
                    self.counter_note(t, length * SIXTEENTH, pcs, gain)
            following = chords[bar + 1][0][2] if bar + 1 < len(chords) else chords[0][0][2]
            self.patterned(bar_start, parts, gain, treatment, following)
            is_fill = fill and bar == len(chords) - 1
            self.drum_bar(bar_start, treatment, is_fill, crash=bar == 0 and treatment == "lift")

    def melody(self, start, notes, gain, lift):
        legato = self.piece.get("legato", 0.92)
        for position, length, pitch in notes:
            if pitch is None:
                continue
            t = start + position * SIXTEENTH
            ticks = int(length * SIXTEENTH * legato)
            accent = 8 if (position % 16) == 0 else (4 if position % 4 == 0 else 0)
            self.lead.add(t, ticks, pitch + 12 * self.piece.get("lead_octave", 0), 92 + gain + accent)
            if lift:
                octave = self.piece.get("lead_octave", 0) + self.piece.get("double_octave", 1)
                self.double.add(t, ticks, pitch + 12 * octave, 70 + gain)
                self.harmony.add(t, ticks, scale_step_below(pitch, self.key, 2)
                                 + 12 * self.piece.get("lead_octave", 0), 72 + gain)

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

    def patterned(self, bar_start, parts, gain, treatment, following):
        """Arpeggio, bass and comping: per sixteenth patterns over the chord
        sounding at that sixteenth. The bar's last bass note leads into the
        next chord's root by the scale step beside it, unless the root
        stays."""
        arp_pattern = self.piece["arp"]
        bass_pattern = self.piece["bass"]
        if treatment == "break" and "bass_break" in self.piece:
            bass_pattern = self.piece["bass_break"]
        comp_pattern = self.piece.get("comp", "")
        steps = self.beats * 4
        arp_centre = self.piece.get("arp_low", 55)
        bass_low = self.piece.get("bass_low", 36)

        def chord_at(step):
            for offset, length, pcs in parts:
                if offset <= step < offset + length:
                    return pcs
            return parts[-1][2]

        def arp_tones(pcs):
            tones = []
            pitch = arp_centre
            while len(tones) < 8:
                if pitch % 12 in pcs[:3] or (len(pcs) > 3 and pitch % 12 == pcs[3]):
                    tones.append(pitch)
                pitch += 1
            return tones

        for name, pattern, channel, base in (("arp", arp_pattern, self.arp, 74),
                                             ("bass", bass_pattern, self.bass, 96),
                                             ("comp", comp_pattern, self.comp, 70)):
            if not pattern:
                continue
            tokens = list(pattern.replace(" ", ""))
            if len(tokens) != steps:
                raise ScoreError(f"{self.piece['name']}: the {name} pattern has {len(tokens)} steps")
            hits = [i for i, c in enumerate(tokens) if c != "."]
            for n, step in enumerate(hits):
                end = hits[n + 1] if n + 1 < len(hits) else steps
                length = (end - step) * SIXTEENTH
                pcs = chord_at(step)
                t = bar_start + step * SIXTEENTH
                velocity = base + gain + (8 if step % 4 == 0 else 0)
                c = tokens[step]
                if name == "arp":
                    channel.add(t, int(length * 0.95), arp_tones(pcs)[int(c)], velocity)
                elif name == "bass":
                    root = bass_low + (pcs[0] - bass_low) % 12
                    pitch = {"R": root, "5": root + 7, "O": root + 12, "3": root + (pcs[1] - pcs[0]) % 12}[c]
                    last = n == len(hits) - 1 and len(hits) > 1
                    if last and self.piece.get("walking_bass", True) and following[0] != parts[-1][2][0]:
                        pitch = self.approach(following[0], bass_low)
                    channel.add(t, int(length * 0.85), pitch, velocity)
                else:
                    for pitch in nearest_voicing(pcs, self.piece.get("comp_centre", 64), None, 3):
                        channel.add(t, int(SIXTEENTH * 1.6), pitch, velocity + (10 if c == "x" else 0))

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

    def drum_bar(self, bar_start, treatment, fill, crash):
        kit = self.piece["drums"]
        groove = kit["light"] if treatment in ("intro", "break") else kit["main"]
        steps = self.beats * 4
        parts = dict(groove)
        if fill:
            parts.update(kit.get("fill", {SNARE: "." * (steps - 4) + "oooo"}))
        if crash:
            parts[CRASH] = "x" + "." * (steps - 1)
        for note, pattern in parts.items():
            pattern = pattern.replace(" ", "")
            if len(pattern) != steps:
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


__all__ = ["arrange", "KICK", "SNARE", "CLOSED_HAT"]
