"""The score of ﾐｽﾞｲﾛﾉｿﾗ: one piece per place, as note data.

Keys, tempi and instruments climb with the story: the shrine's koto and
shakuhachi in D, the misty gate's ocarina and choir in E dorian, the rainbow
falls' flute and harp in F, the wind-swept peak's pan flute and guitars in E,
the open sky's bright synth lead in A, and the final fight, fastest of all,
in D minor with brass, choir and strings, rising to E minor at its close. The bosses are a step darker and
faster than their road. Melody notation: see music.py; arrangement: see
arrange.py. General MIDI programs are numbered from 0.
"""
from arrange import part
from music import (CLAP, CLOSED_HAT, CRASH, HIGH_TOM, KICK, LOW_TOM, MID_TOM, OPEN_HAT, RIDE,
                   SHAKER, SIDE_STICK, SNARE, TAMBOURINE, TRIANGLE)

# The usual form: a short intro, the two themes, the first lifted, a
# breakdown over its own chords, the second theme lifted to close the loop.
FORM = [("intro", "intro"), ("A", "plain"), ("B", "plain"), ("A", "lift"), ("C", "break"),
        ("B", "lift")]
SONG_FORM = [("intro", "intro"), ("A", "plain"), ("B", "plain"), ("A", "lift"), ("B", "lift")]

# ソラ's motif: up to the fifth, the neighbour above, a leap of a sixth.
SKY_MOTIF = "1q 5q 6e 5e 3'q"
# The same in three-four, for the ending's waltz.
SKY_WALTZ = "1q 5q 6e 5e | 3'h."
# ハヤテ's motif: a gust, a run up from the fifth below to the fifth above.
WIND_MOTIF = "1e 5,e 1e 2e 3e 4e 5q"

SOFT_FILL = {SNARE: "........ ....-o-o", KICK: "x....... ........"}
ROCK_FILL = {SNARE: "........ oo-ooooo", HIGH_TOM: "........ ....x...", MID_TOM: "........ ......x.",
             KICK: "x.....x. x.......", CLOSED_HAT: "x.x.x.x. ........"}
TOM_FILL = {SNARE: "........ o.o.....", HIGH_TOM: "........ ....x.o.", MID_TOM: "........ .....o.x",
            LOW_TOM: "........ ......o.", KICK: "x.....x. x......."}

PIECES = [
    {
        # The title: ソラ's theme. Its motif, the rise to the fifth, the neighbour
        # above it and the leap of a sixth (SKY_MOTIF), comes back in the last
        # fight and in the ending. An AABA
        # song: the motif asks twice (A ends on the dominant, A2 on the tonic
        # through the borrowed iv), the oboe's B descends stepwise through the
        # relative minor, a bridge without drums brings the motif back in
        # minor, builds over bVII and I, and the last A sounds a step higher
        # (D major), doubled and harmonised; a tag of D, F and G returns home.
        "name": "MUS_TITLE", "place": "title and stage select",
        "key": "C major", "tempo": 112,
        "instruments": {"lead": 73, "double": 8, "harmony": 71, "counter": 71, "pad": 49,
                        "arp": 46, "bass": 32, "comp": 8},
        "arp": "0.2.1.3.2.4.3.5.", "bass": "R.......5...R...", "comp": "",
        "drums": {
            "grooves": {
                "light": {SHAKER: "..-...-...-...-.", KICK: "x...............", TRIANGLE: "........-......."},
                "main": {KICK: "x.......x.x.....", SIDE_STICK: "....o.......o...",
                         SHAKER: "-.o.-.o.-.o.-.o.", TRIANGLE: "x..............."},
                "half": {KICK: "x...............", SIDE_STICK: "........o.......", SHAKER: "-...-...-...-..."},
                "build": {KICK: "x...x...x...x...", SHAKER: "-o-o-o-o-o-o-o-o", SNARE: "........-...-.-."},
                "full": {KICK: "x.......x.x.....", SNARE: "....o.......o...", SHAKER: "-.o.-.o.-.o.-.o.",
                         RIDE: "o.o.o.o.o.o.o.o.", TAMBOURINE: "....x.......x..."},
            },
            "fills": {"soft": SOFT_FILL, "roll": {SNARE: "3.3.4.4.5.5.6789", KICK: "x.......x......."}},
        },
        "sections": {
            # Harp and strings over a tonic pedal; the celesta sounds the motif.
            "intro": {"chords": "I IV/1 I Vsus4.V",
                      "counter": "rw | rw | 1'q 5'q 6'e 5'e 3''q | 2''h. rq"},
            # The motif, and its sequence a step higher over a bass falling
            # C B A G#: to the relative minor through its dominant, then a
            # half cadence.
            "A": {"chords": "I V/7 ii7/6 V7/vi/#5 vi IV ii7 V",
                  "melody": f"{SKY_MOTIF} | 2'h. rq | 2q 6q 7e 6e 4'q | 3'h. rq |"
                            "1'q 3'e 2'e 1'q 6q | 4'q. 3'e 1'q 6q | 2'q 1'e 6e 4'q 2'q | 7h. rq",
                  "bass_line": "1q. 5,e 1q 3q | 7,q. 5,e 7,q 2q | 6,q. 4,e 6,q 1q | #5,q. 3,e #5,q 7,q |"
                               "6,q. 3,e 6,q 5,q | 4,q. 1e 4,q 6,q | 2q. 6,e 2q 4q | 5,q 5,e 5,e 6,q 7,q"},
            # The answer: the same question, then up to A and down the
            # chromatic line A Ab G F E over IV, the borrowed iv and a cadence;
            # the clarinet answers in the lead's long notes.
            "A2": {"chords": "I V/7 ii7/6 V7/vi/#5 IV iv I/5.V7 I",
                   "melody": f"{SKY_MOTIF} | 2'h. rq | 2q 6q 7e 6e 4'q | 3'h. 7q |"
                             "1'q 4'q 6'q. 5'e | b6'q. 5'e 4'h | 3'q 1'q 2'q 7q | 1'h. rq",
                   "counter": "rw | rq 3'e 2'e 1'q 7q | rw | rq #5e 6e 7q #5q | 6h 1'h | b6h 1'h | 5h 4q 5q | 3h rh",
                   "bass_line": "1q. 5,e 1q 3q | 7,q. 5,e 7,q 2q | 6,q. 4,e 6,q 1q | #5,q. 3,e #5,q 7,q |"
                                "4,q. 1e 4,q 6,q | 4,q. 1e 4,q b6,q | 5,q. 3e 5,q 7,q | 1q. 5,e 1q 3q"},
            # The oboe's long line over a bass stepping down A G F E D, then
            # the dominant of the dominant (D over F#) to a suspended V; the
            # flute echoes the motif where the oboe rests.
            "B": {"chords": "vi I/5 IV I/3 ii7 V/V/#4 Vsus4 V",
                  "melody": "1'q. 7e 6h | 5h 3'h | 4'q. 3'e 1'q 6q | 5h. rq |"
                            "4'q 3'q 2'h | 2'q. 1'e 6q #4q | 5h 1'h | 7h 2'h",
                  "counter": "rw | rw | rw | rh 1'e 5'e 6'e 5'e | rw | rw | rw | rh 5'e 2'e 7e 2'e",
                  "arp": "0...2...1...3...", "bass": "R.....5.R......."},
            # The motif in the minor, flute and celesta over choir and a slow
            # harp, no drums.
            "bridge": {"chords": "vi vi/5 IV IV/1",
                       "melody": "6q 3'q 4'e 3'e 1''q | 7'h. rq | 4q 1'q 2'e 1'e 6'q | 5'h. rq",
                       "arp": "0...1...2...3...", "bass": "R.......O......."},
            # Climbing over ii, bVII and I into the return a step higher
            # (bVI, bVII, I of D major).
            "build": {"chords": "ii7 ii7/4 bVII I",
                      "counter": "2q 6q 7e 6e 4'q | 3'h 2'q 1'q | 4'q 2'q b7q 2'q | 3'q 5'q 6'q 7'q",
                      "bass": "R...R...R...R..."},
            # The tag: D, F and G back to C for the loop's intro.
            "tag": {"chords": "V/V IVM7 ii7 Vsus4.V",
                    "counter": f"rw | {SKY_MOTIF} | 2'h. rq | rw",
                    "bass": "R.......5.......", "arp": "0.2.1.3.2.4.3.5."},
        },
        "form": [
            part("intro", melody=None, groove="light", gain=-10, programs={"counter": 8}),
            part("A", groove="main", fill="soft"),
            part("A2", groove="main", fill="soft"),
            part("B", groove="half", fill="soft", programs={"lead": 68, "counter": 73}),
            part("bridge", melody="doubled", groove=None, gain=-6, programs={"pad": 52}),
            part("build", melody=None, groove="build", fill="roll", gain=-2, programs={"counter": 73}),
            part("A2", melody="lift", groove="full", crash=True, gain=6, shift=2),
            part("tag", melody=None, groove="light", gain=-4, programs={"counter": 8}),
        ],
    },
    {
        # The shrine of white plum blossoms: a spring morning, pentatonic lines
        # on the shakuhachi over koto and pizzicato. The koto opens over a
        # tonic pedal; A runs up to the sixth and falls back over a bass that
        # holds D, then steps to E and A (a full period, the half close on the
        # leading tone); A2 climbs to B5 and turns through the dominant of vi;
        # in B the koto takes the tune over IV and the relative minor,
        # half-time, and bends it through a borrowed C major; the breakdown
        # holds D under the mixolydian bVII with taiko alone, then holds A
        # while the drums build; the last A is doubled by the flute and
        # harmonised by the koto.
        "name": "MUS_STAGE1", "place": "stage 1 road: the shrine of white plum blossoms",
        "key": "D major", "tempo": 132,
        "instruments": {"lead": 77, "double": 73, "harmony": 107, "counter": 73, "pad": 48,
                        "arp": 107, "bass": 33, "comp": 45, "perc": 116},
        "arp": "0.1.2.4.3.2.1.2.", "bass": "R..5..R.O..5..a.", "comp": "....x.......x...",
        "perc_pitch": 45,
        "drums": {
            "grooves": {
                "light": {TAMBOURINE: "..-...-...-...-.", KICK: "x.......x......."},
                "main": {KICK: "x.....x.x.......", SNARE: "....o.......o...",
                         CLOSED_HAT: "-.o.-.o.-.o.-.o.", TAMBOURINE: "....x.......x..."},
                "half": {KICK: "x...............", SIDE_STICK: "........o.......", SHAKER: "-.-.-.-.-.-.-.-."},
                "drone": {"perc": "x.......x..x....", SHAKER: "..-...-...-...-."},
                "build": {KICK: "x...x...x...x...", "perc": "x.x.x.x.x.x.x.x.", SNARE: "........-.-.o.o."},
                "full": {KICK: "x.....x.x.......", SNARE: "....o.......o...", CLOSED_HAT: "-.o.-.o.-.o.-.o.",
                         TAMBOURINE: "..x...x...x...x.", RIDE: "o...o...o...o..."},
            },
            "fills": {"soft": SOFT_FILL, "toms": TOM_FILL,
                      "roll": {SNARE: "3.4.5.5.6.6.789x", KICK: "x.......x......."}},
        },
        "sections": {
            # Koto over the tonic pedal, a first hint of C natural in bar 4.
            "intro": {"chords": "I IV/1 I bVII/1", "bass": "R...............",
                      "comp": ""},
            # The first period: up through the pentatonic and down again, a
            # half close on V, then the same opening to a full close.
            "A": {"chords": "I vi7/1 ii7 V I I/3 IV.V I",
                  "melody": "5q. 6e 1'q 2'q | 3'e 2'e 1'e 6e 5h | 2'q. 3'e 2'e 1'e 6q | 7q. 1'e 5q 6q |"
                            "5q. 6e 1'q 2'q | 3'e 5'e 3'e 2'e 1'q 6q | 6q 1'q 2'e 1'e 6e 5e | 1'h. rq"},
            # Higher: to B5 over IV, F#5 held over the dominant of vi, home
            # through ii and V; the flute answers the long notes.
            "A2": {"chords": "I vi7/1 ii7 V IV V7/vi vi ii7.V7",
                   "melody": "5q. 6e 1'q 2'q | 3'e 2'e 1'e 6e 5h | 2'q. 3'e 2'e 1'e 6q | 7q. 1'e 5q 6q |"
                             "6'q. 5'e 6'q 1''q | 3'h. rq | 1'q. 2'e 1'q 6q | 2'q 6e 1'e 7q 5q",
                   "counter": "rw | rh 3'q 5'q | rw | rh 5'q 6'q | rw | rq #5'q 7'q #5'q | 6'h 3'h | 2'h 1'h"},
            # The koto's tune: lighter, half-time, over IV, the relative minor
            # and a borrowed C major (bVII) before the dominant.
            "B": {"chords": "IV I/3 ii7 vi IV I/3 bVII V",
                  "melody": "6q 1'e 2'e 1'q 6q | 5q 3'q 1'q 6q | 2'q. 1'e 6q 2'q | 1'h 6h |"
                            "6q 1'e 2'e 6'q 5'q | 3'q 2'q 1'h | 2'q b7q 4q b7q | 7h. rq",
                  "counter": "rw | rw | rw | rh 3'e 5'e 6'q | rw | rw | rw | rh 5'q 6'q",
                  "arp": "0...2...1...3...", "bass": "R.......5...R..."},
            # The drone: D held under the mixolydian bVII, the shakuhachi
            # alone over taiko.
            "drone": {"chords": "I bVII/1 IV/1 I", "pedal": "1", "bass": "R.......R.......",
                      "melody": "5h. 6e 5e | 4q. 3e 2h | 1h 6,q 1q | 3h. rq"},
            # The dominant held as the drums build back to the theme.
            "rise": {"chords": "IV/5 I/5 IV/5 V", "pedal": "5", "bass": "R...R...R...R...",
                     "melody": "6q 1'q 2'q 3'q | 5'h. rq | 6'q 5'q 3'q 2'q | 5'q 6'q 7'q 2''q"},
        },
        "form": [
            part("intro", melody=None, groove="light", gain=-10, mute=("comp",)),
            part("A", groove="main", fill="soft"),
            part("A2", groove="main", fill="toms"),
            part("B", groove="half", fill="soft", programs={"lead": 107}),
            part("drone", groove="drone", gain=-4, mute=("arp", "comp")),
            part("rise", melody="doubled", groove="build", fill="roll", gain=-2, mute=("comp",),
                 programs={"lead": 73, "double": 107}),
            part("A2", melody="lift", groove="full", crash=True, gain=6),
        ],
    },
    {
        # ウメ, the drowsy shrine maiden, who takes ソラ for the culprit. B minor
        # with the phrygian C natural (bII) as the shrine's colour: the
        # shamisen's riff rocks between i and bII; A's motif falls from F#5
        # and turns on the C above B (a half close on the major V); A2 answers
        # through the relative major to a full close; B is her sleepiness,
        # the koto swaying in D major over half-time drums while the
        # shakuhachi holds long tones; the breakdown hazes over a B pedal,
        # the koto murmuring the motif; she wakes: iv, VI, the Neapolitan C
        # major and the dominant under a snare roll, and the last A2 is
        # doubled and harmonised.
        "name": "MUS_BOSS1", "place": "stage 1 boss: the shrine maiden",
        "key": "B minor", "tempo": 148, "double_octave": -1, "bass_low": 35,
        "instruments": {"lead": 77, "double": 107, "harmony": 48, "counter": 107, "pad": 48,
                        "arp": 106, "bass": 34, "comp": 45, "perc": 116},
        "arp": "0120312031203120", "bass": "R.R.R.R.R.R.5.a.", "comp": "..x...x...x...x.",
        "perc_pitch": 48,
        "drums": {
            "grooves": {
                "light": {"perc": "x.......x...x...", CLOSED_HAT: "o.o.o.o.o.o.o.o."},
                "main": {KICK: "x.....x.x.......", SNARE: "....x.......x...",
                         CLOSED_HAT: "o-o-o-o-o-o-o-o-", "perc": "x...........x.x."},
                "half": {KICK: "x...............", SIDE_STICK: "........o.......",
                         CLOSED_HAT: "-.-.-.-.-.-.-.-.", "perc": "x..............."},
                "haze": {"perc": "x.........x.....", SHAKER: "..-...-...-...-."},
                "build": {KICK: "x.x.x.x.x.x.x.x.", SNARE: "....x.......x.x.", "perc": "x...x...x...x.x."},
                "full": {KICK: "x.....x.x.x.....", SNARE: "....x.......x...", CLOSED_HAT: "o-o-o-o-o-o-o-o-",
                         "perc": "x...x...x...x.x.", RIDE: "x...x...x...x..."},
            },
            "fills": {"toms": TOM_FILL, "roll": {SNARE: "4.4.5.5.6.6.789x", "perc": "x.......x.x.x.x."}},
        },
        "sections": {
            # The shamisen's riff rocking between B minor and C major.
            "intro": {"chords": "i i.bII i i.bII"},
            # Her motif: down from F#5, up to B5 and onto the C above it.
            "A": {"chords": "i i.bII VI V i i.bII iv V",
                  "melody": "5q. 4e 3e 1e 3e 5e | 1'q 7e 5e b2'q 1'q | 1'e 7e 6e 5e 3q 1q | #7,q. 1e 2q 5,q |"
                            "5q. 4e 3e 1e 3e 5e | 1'q 7e 5e b2'q 1'q | 6q 5e 4e 6q 1'q | #7,h 5,h"},
            # The answer climbs through the relative major, D and A, and
            # comes home through iv and the dominant.
            "A2": {"chords": "i i.bII VI V III VII VI.iv V7.i",
                   "melody": "5q. 4e 3e 1e 3e 5e | 1'q 7e 5e b2'q 1'q | 1'e 7e 6e 5e 3q 1q | #7,q. 1e 2q 5,q |"
                             "3q. 4e 5q 3'q | 2'q. 1'e 7q 4q | 1'q 6e 5e 4q 3q | #7,q 2q 1h"},
            # Sleepy: the koto sways in D major over half-time drums, the
            # shakuhachi holding long tones under it.
            "B": {"chords": "VI III VII i VI III iv V",
                  "melody": "1'e 6e 3e 6e 1'q 3'q | 5q 7q 3'h | 4'q 3'e 2'e 7q 2'q | 1'h. rq |"
                            "1'e 6e 3e 6e 1'q 3'q | 5'q. 4'e 3'q 1'q | 4'q 3'e 1'e 6q 1'q | #7h 2'h",
                  "counter": "3w | 5w | 4w | 3w | 3w | 5w | 4w | #7,h 2h",
                  "arp": "0.1.2.1.3.2.1.2.", "bass": "R.......5...R..."},
            # A haze over the B pedal: the koto murmurs her motif.
            "haze": {"chords": "i bII/1 i bII/1", "pedal": "1", "bass": "R...............",
                     "counter": "5q. 4e 3e 1e 3e 5e | 1'q 7e 5e b2'q 1'q | 5q. 4e 3e 1e 3e 5e | 1'h. rq"},
            # She wakes: iv, VI, the Neapolitan C major, the dominant.
            "wake": {"chords": "iv VI bII V", "bass": "R.R.R.R.R.R.R.a.",
                     "melody": "4e 6e 1'e 6e 4e 6e 1'e 2'e | 3'e 1'e 6e 1'e 3'e 1'e 6e 1'e |"
                               "b2'e 5e 3e 5e b2'e 5e 3e 5e | #7e 2'e 3'e 2'e #7e 5e 3e 2e"},
        },
        "form": [
            part("intro", melody=None, groove="light", gain=-8),
            part("A", groove="main", fill="toms"),
            part("A2", groove="main", fill="toms"),
            part("B", groove="half", programs={"lead": 107, "counter": 77}, mute=("comp",)),
            part("haze", melody=None, groove="haze", gain=-6, mute=("arp", "comp")),
            part("wake", groove="build", fill="roll", programs={"lead": 107}),
            part("A2", melody="lift", groove="full", crash=True, gain=6),
        ],
    },
    {
        # The gate in the mist: E dorian, its raised sixth (C#) the colour of
        # the mist. Choir and vibraphone over an E pedal; A, on the ocarina,
        # leans on the C# over a minor sixth chord and closes on the major IV
        # (the dorian half close); A2 closes IV to i; B drifts to G lydian on
        # the same seven notes, the vibraphone floating over A major on a G
        # pedal; in the thick of the mist, no drums, the choir holds a B pedal
        # while the harp turns; and the last A2 comes out of it a minor third
        # higher, in G dorian, doubled and harmonised, before the loop sinks
        # back to E.
        "name": "MUS_STAGE2", "place": "stage 2 road: the gate in the mist",
        "key": "E dorian", "tempo": 120,
        "instruments": {"lead": 79, "double": 11, "harmony": 11, "counter": 52, "pad": 52,
                        "arp": 46, "bass": 35, "comp": 89},
        "arp": "0.1.2.1.3.2.1.2.", "bass": "R.....5...R...a.", "comp": "x...............",
        "pad_centre": 60,
        "drums": {
            "grooves": {
                "light": {SHAKER: "-.-.-.-.-.-.-.-.", KICK: "x..............."},
                "main": {KICK: "x.........x.....", SIDE_STICK: "....o.......o..-",
                         SHAKER: "-.o.-.o.-.o.-.o.", RIDE: "o...o...o...o..."},
                "float": {KICK: "x...............", SHAKER: "-...-...-...-...", TRIANGLE: "........-......."},
                "full": {KICK: "x.........x.....", SIDE_STICK: "....o.......o..-", SHAKER: "-.o.-.o.-.o.-.o.",
                         RIDE: "o.o.o.o.o.o.o.o.", TAMBOURINE: "....x.......x..."},
            },
            "fills": {"soft": SOFT_FILL, "swell": {SNARE: "2.2.3.3.4.4.5678", KICK: "x..............."}},
        },
        "sections": {
            # Choir and vibraphone over an E pedal.
            "intro": {"chords": "i IV/1 i IV/1", "bass": "R.......R......."},
            # The ocarina leans on the dorian C#; a half close on the major IV.
            "A": {"chords": "i6 IV i v7 IIIM7 VII ii7 IV",
                  "melody": "5h 6q 5q | 6q. 5e 4q 3q | 5q 7q 1'q 7e 5e | 4h. rq |"
                            "3'h 2'q 7q | 2'q. 1'e 7q 6q | 6q 1'q 2'q 1'q | 6h. rq"},
            # The same question, closing from IV to i.
            "A2": {"chords": "i6 IV i v7 IIIM7 VII IV i",
                   "melody": "5h 6q 5q | 6q. 5e 4q 3q | 5q 7q 1'q 7e 5e | 4h. rq |"
                             "3'q 5'q 3'q 2'q | 2'q. 1'e 7q 5q | 6q 1'q 6q 4q | 1'w",
                   "counter": "rw | rw | rw | rh 3'q 2'q | 1'w | 7w | 6w | 5w"},
            # G lydian on the same notes: A major floats over a G pedal.
            "B": {"key": "G lydian", "chords": "I II/1 I II/1 iii vi II V",
                  "melody": "3q. 4e 5q 3q | 2q. 3e 4h | 5q 3q 1q 3q | 4h 2h |"
                            "5q. 4e 3q 7,q | 6q 5q 3h | 4q 6q 2'q 6q | 7h 5h",
                  "counter": "rw | 6w | rw | 6w | rw | 3w | rw | 2w",
                  "arp": "0...2...1...3...", "bass": "R.......5......."},
            # The thick of the mist: a B pedal, the harp turning, no drums.
            "mist": {"chords": "i6 i6 IV IV III VII v7 v7", "pedal": "5", "bass": "R...............",
                     "counter": "5w | 6w | 6w | 4w | 5w | 4w | 4h 3h | 2h 4h"},
        },
        "form": [
            part("intro", melody=None, groove="light", gain=-8),
            part("A", groove="main", fill="soft"),
            part("A2", groove="main", fill="soft"),
            part("B", groove="float", fill="soft", programs={"lead": 11, "counter": 79}),
            part("mist", melody=None, groove=None, fill=None, gain=-4, mute=("comp",)),
            part("A2", melody="lift", groove="full", crash=True, gain=6, shift=3),
        ],
    },
    {
        # The three mist sisters: a baroque trio in A minor, violin over
        # harpsichord and a walking bass, strict and formal as カスミ. A runs
        # down the circle of fifths (i iv VII III VI iiø V), the sisters'
        # sequence, to a half close; A2 answers through the dominant of iv
        # and the Neapolitan to a full close; in B the three speak in turn:
        # the violin's phrase, the harpsichord's answer under its long notes,
        # the bass walking in quarters under both, lighter drums; the
        # harpsichord alone climbs in sequences over an E pedal while the
        # drums build; the last A2 is lifted and closes on the major tonic,
        # the Picardy third, before the loop's minor intro.
        "name": "MUS_BOSS2", "place": "stage 2 boss: the three mist sisters",
        "key": "A minor", "tempo": 144,
        "instruments": {"lead": 40, "double": 6, "harmony": 41, "counter": 6, "pad": 48,
                        "arp": 6, "bass": 43, "comp": 48},
        "arp": "0123210123432101", "bass": "R.O.R.O.R.O.R.a.", "comp": "x.......x.......",
        "lead_octave": -1, "counter_octave": -1,
        "drums": {
            "grooves": {
                "light": {CLOSED_HAT: "o.o.o.o.o.o.o.o.", KICK: "x.......x......."},
                "main": {KICK: "x.......x.x.....", SNARE: "....x.......x...", CLOSED_HAT: "o-o-o-o-o-o-o-o-"},
                "trio": {KICK: "x.......x.......", SIDE_STICK: "....o.......o...", CLOSED_HAT: "-.-.-.-.-.-.-.-."},
                "build": {KICK: "x...x...x...x...", SNARE: "........o.o.o.o.", CLOSED_HAT: "o-o-o-o-o-o-o-o-"},
                "full": {KICK: "x.......x.x.....", SNARE: "....x.......x...", CLOSED_HAT: "o-o-o-o-o-o-o-o-",
                         RIDE: "x.......x......."},
            },
            "fills": {"rock": ROCK_FILL, "roll": {SNARE: "4.4.5.5.6.6.789x", KICK: "x.......x......."}},
        },
        "sections": {
            # Harpsichord arpeggios over i and the dominant.
            "intro": {"chords": "i i iv V"},
            # Down the circle of fifths: the sisters' sequence, a half close.
            "A": {"chords": "i iv VII III VI iiø V7 V",
                  "melody": "1'e 7e 1'e 3'e 5'q 3'q | 4'q. 3'e 1'q 6q | 7q 2'q 4'q 2'q | 3'h. 5q |"
                            "6q 1'q 3'q 1'q | 4'q 2'e 1'e 6q 4q | #7q 2'q 4'q 2'q | #7h. rq"},
            # The answer: through the dominant of iv and the Neapolitan, home.
            "A2": {"chords": "i V7/iv iv VII7 III bII/4 V7 i",
                   "melody": "1'e 7e 1'e 3'e 5'q 3'q | 5'q. 4'e #3'q 1'q | 4'q 3'e 2'e 1'q 6q | 2'q. 1'e 7q 4q |"
                             "3'q 5'q 3'q 1'q | b2'q 6q 4q b2'q | #7q 2'q 4'q #7q | 1'h. rq"},
            # The three in turn: the violin's phrase, the harpsichord's answer
            # under its long notes, the bass walking under both.
            "B": {"chords": "i iv VII III VI iv V i",
                  "melody": "5q 1'e 7e 1'q 3'q | 4'q 3'e 2'e 1'q 6q | 2'w | 3'w |"
                            "3'q 6e 7e 1'q 3'q | 4'q 1'e 2'e 1'q 6q | #7w | 1'w",
                  "counter": "rw | rw | 2q 5e 4e 4q 2q | 3q 2e 1e 7,q 5,q |"
                             "rw | rw | #7,q 2e 1e #7,q 5,q | 1q 3e 2e 1q 5,q",
                  "bass_line": "1q 3q 5q 3q | 4,q 6,q 1q 6,q | 7,q 2q 4q 2q | 3,q 5,q 7,q 5,q |"
                               "6,q 1q 3q 1q | 4,q 6,q 1q 6,q | 5,q #7,q 2q #7,q | 1q 5,q 1,h"},
            # The harpsichord alone, climbing in sequences over the dominant.
            "rise": {"chords": "i/5 iv/5 i/5 V", "pedal": "5", "bass": "R...R...R...R...",
                     "counter": "5e 1'e 7e 1'e 3'e 1'e 7e 1'e | 6e 2'e 1'e 2'e 4'e 2'e 1'e 2'e |"
                                "7e 3'e 2'e 3'e 5'e 3'e 2'e 3'e | #7e 2'e 4'e 2'e #7e 5e 2e #7,e"},
            # The last close on the major tonic.
            "A3": {"chords": "i V7/iv iv VII7 III bII/4 V7 I",
                   "melody": "1'e 7e 1'e 3'e 5'q 3'q | 5'q. 4'e #3'q 1'q | 4'q 3'e 2'e 1'q 6q | 2'q. 1'e 7q 4q |"
                             "3'q 5'q 3'q 1'q | b2'q 6q 4q b2'q | #7q 2'q 4'q #7q | 1'h. rq"},
        },
        "form": [
            part("intro", melody=None, groove="light", gain=-8),
            part("A", groove="main", fill="rock"),
            part("A2", groove="main", fill="rock"),
            part("B", groove="trio", fill="rock", gain=-4, mute=("arp",)),
            part("rise", melody=None, groove="build", fill="roll", gain=-2, mute=("arp",)),
            part("A3", melody="lift", groove="full", crash=True, gain=6),
        ],
    },
    {
        "name": "MUS_STAGE3", "place": "stage 3 road: the rainbow waterfall",
        "key": "F major", "tempo": 138,
        "instruments": {"lead": 73, "double": 9, "harmony": 12, "counter": 12, "pad": 48,
                        "arp": 46, "bass": 33, "comp": 12},
        "arp": "0241024102410241", "bass": "R..R..R.R...5.R.", "comp": "..x...x...x...x.",
        "drums": {"light": {SHAKER: "-o-o-o-o-o-o-o-o", KICK: "x.......x......."},
                  "main": {KICK: "x.....x...x.....", SNARE: "....o.......o...",
                           CLOSED_HAT: "o.o.o.o.o.o.o.o.", SHAKER: "-o-o-o-o-o-o-o-o"},
                  "fill": SOFT_FILL},
        "sections": {
            "intro": {"chords": "I IV I V"},
            "A": {"chords": "I V vi iii IV I ii V",
                  "melody": "5q 3e 5e 1'q 5q | 7q 5e 7e 2'q 7q | 1'q 6e 1'e 3'q 1'q | 7h 5h |"
                            "6q 4e 6e 1'q 6q | 5q 3e 5e 1'q 3'q | 2'q 1'e 7e 6q 4q | 5h. rq"},
            "B": {"chords": "IV V iii vi ii V I V",
                  "melody": "4'q 3'e 2'e 1'q 6q | 5q 7q 2'h | 3'q 2'e 1'e 7q 5q | 6h. 1'q |"
                            "2'q. 4'e 2'q 6q | 5'q. 4'e 2'q 7q | 3'h 1'h | 2'q 1'q 7q 5q"},
            "C": {"chords": "vi IV I V vi IV ii V"},
        },
        "form": FORM,
    },
    {
        "name": "MUS_BOSS3", "place": "stage 3 boss: the rainbow lady",
        "key": "G minor", "tempo": 156,
        "instruments": {"lead": 61, "double": 48, "harmony": 60, "counter": 48, "pad": 48,
                        "arp": 45, "bass": 34, "comp": 61, "perc": 47},
        "arp": "0.1.2.1.3.2.1.2.", "bass": "R.RRR.RRR.RR5.O.", "comp": "x.....x.........",
        "perc_pitch": 43, "lead_octave": -1,
        "drums": {"light": {"perc": "x...............", CLOSED_HAT: "o.o.o.o.o.o.o.o."},
                  "main": {KICK: "x.....x.x.....x.", SNARE: "....x.......x...",
                           CLOSED_HAT: "o-o-o-o-o-o-o-o-", "perc": "x.......x......."},
                  "fill": TOM_FILL},
        "sections": {
            "intro": {"chords": "i VI i V"},
            "A": {"chords": "i VI iv V i VI VII III",
                  "melody": "5q 1'e 2'e 3'q 2'e 1'e | 3'q 1'q 6h | 6q 1'q 4'q 3'e 2'e | 2'h #7h |"
                            "5q 1'e 2'e 3'q 5'q | 6'q. 5'e 3'h | 4'q 2'e 1'e 7q 2'q | 3'h. rq"},
            "B": {"chords": "iv V i VI iv V i V",
                  "melody": "1'e 1'e 1'e 3'e 4'q 3'q | 2'q #7q 5h | 1'e 2'e 3'e 5'e 3'q 1'q | 6h. rq |"
                            "4'e 5'e 6'e 4'e 1'q 6q | 2'q. 1'e #7q 2'q | 1'h 5q 3q | 5h #7h"},
            "C": {"chords": "VI VII i i VI VII V V"},
        },
        "form": FORM,
    },
    {
        "name": "MUS_STAGE4", "place": "stage 4 road: the wind-swept peak",
        "key": "E major", "tempo": 150,
        "instruments": {"lead": 75, "double": 73, "harmony": 72, "counter": 48, "pad": 48,
                        "arp": 25, "bass": 33, "comp": 25},
        "arp": "0.2.1.3.0.2.1.3.", "bass": "R.R.R.R.R.R.5.R.", "comp": "x..x..x...x..x..",
        "drums": {"light": {CLOSED_HAT: "o.o.o.o.o.o.o.o.", KICK: "x.......x......."},
                  "main": {KICK: "x.....x.x.......", SNARE: "....x.......x...",
                           CLOSED_HAT: "o-o-o-o-o-o-o-o-", TAMBOURINE: "..o...o...o...o."},
                  "fill": ROCK_FILL},
        "sections": {
            "intro": {"chords": "I bVII IV I"},
            "A": {"chords": "I bVII IV I I bVII IV V",
                  "melody": "1'e 5e 1'e 2'e 3'q 5q | 2'q 1'e b7e 4h | 6q 4e 6e 1'h | 3'h 5h |"
                            "1'e 5e 1'e 2'e 3'q 5'q | 4'q. 2'e 1'e b7e 4q | 6q 1'q 4'q 3'e 2'e | 2'h 7h"},
            "B": {"chords": "vi IV I V vi IV bVII V",
                  "melody": "6q 3e 6e 1'q 3'q | 4'q. 3'e 1'h | 5q 3e 5e 1'q 3'q | 2'h. rq |"
                            "3'e 2'e 1'e 7e 6q 3q | 4q 6q 1'q 4'q | 4'q 2'q b7h | 7q 2'q 5'q 2'q"},
            "C": {"chords": "vi IV I V vi IV bVII V"},
        },
        "form": FORM,
    },
    {
        "name": "MUS_BOSS4", "place": "stage 4 boss: the wind spirit",
        "key": "F# minor", "tempo": 166,
        "instruments": {"lead": 29, "double": 61, "harmony": 30, "counter": 61, "pad": 48,
                        "arp": 30, "bass": 34, "comp": 61, "perc": 116},
        "arp": "0.0.1.0.0.0.2.0.", "bass": "R.RRR.RRR.RRR.5O", "comp": "x.......x.....x.",
        "perc_pitch": 45, "lead_octave": -1, "arp_low": 42,
        "drums": {"light": {"perc": "x.....x.....x...", CLOSED_HAT: "o.o.o.o.o.o.o.o."},
                  "main": {KICK: "x.x...x.x.x...x.", SNARE: "....x.......x...",
                           CLOSED_HAT: "o-o-o-o-o-o-o-o-", "perc": "x...........x..."},
                  "fill": ROCK_FILL},
        "sections": {
            "intro": {"chords": "i i VI V"},
            "A": {"chords": "i i VI VII i i iv V",
                  "melody": "1e 1e 1'e 1e 7e 1'e 5q | 3'q 2'e 1'e 7q 5q | 6q. 1'e 3'q 1'q | 7q. 2'e 4'q 2'q |"
                            "1e 1e 1'e 1e 7e 1'e 5'q | 3'q 5'e 3'e 1'q 5q | 4'q 3'e 4'e 6'q 4'q | 5q #7q 2'q 5'q"},
            "B": {"chords": "VI VII i i VI VII iv V",
                  "melody": "3'h 1'q 6q | 2'h 7q 4q | 1'q. 3'e 5'q 3'q | 1'h. rq |"
                            "6'q 5'e 3'e 1'q 6q | 4'q 2'e 7e 4q 2'q | 1'q 6q 4q 6q | 5q #7q 2'q #7q"},
            "C": {"chords": "iv V i VI iv V VI V"},
        },
        "form": FORM,
    },
    {
        "name": "MUS_STAGE5", "place": "stage 5 road: the open sky above the peak",
        "key": "A major", "tempo": 160, "double_octave": -1,
        "instruments": {"lead": 81, "double": 48, "harmony": 80, "counter": 61, "pad": 90,
                        "arp": 80, "bass": 38, "comp": 61},
        "arp": "0213021302130213", "bass": "R.ORR.ORR.ORR.OR", "comp": "..x...x...x..x..",
        "drums": {"light": {KICK: "x...x...x...x...", CLOSED_HAT: "..o...o...o...o."},
                  "main": {KICK: "x...x...x...x...", CLAP: "....x.......x...",
                           CLOSED_HAT: "o-o-o-o-o-o-o-o-", OPEN_HAT: "..o...o...o...o."},
                  "fill": ROCK_FILL},
        "sections": {
            "intro": {"chords": "I IV I V"},
            "A": {"chords": "I V vi IV I V IV V",
                  "melody": "3q 5e 1'e 3'q 2'e 1'e | 7q 5q 2'h | 1'q 6e 1'e 3'q 1'q | 4'h 1'h |"
                            "3'q 5'e 3'e 1'q 3'q | 2'q. 1'e 7q 5q | 6q 1'e 4'e 6'q 4'q | 5'h 2'h"},
            "B": {"chords": "vi iii IV I ii V IV V",
                  "melody": "6'q. 5'e 3'q 1'q | 5'q 3'q 7q 3'q | 4'q. 3'e 1'q 6q | 1'h 3'h |"
                            "2'q 4'q 6'q 4'q | 5'q. 4'e 2'q 7q | 1'q 4'q 6'q 1''q | 7'h 5'h"},
            "C": {"chords": "IV V iii vi IV V I V"},
        },
        "form": FORM,
    },
    {
        # The last fight: ハヤテ in the open sky under the heavy cloud, a test
        # of strength that ends with the sky's return. D minor, the fastest
        # piece. Timpani and choir over a D pedal; A is her gust (WIND_MOTIF,
        # a run up from the low fifth) answered a step higher, a half close;
        # A2 climbs through the relative major and the Neapolitan Eb to a full
        # close; in B, half-time, the flute sounds ソラ's motif in F major
        # (the title's harmony) until the dominant of D minor pulls it back;
        # the cloud is the gust slowed to half notes over an A pedal, the
        # storm pivots through A minor into E minor, where A2 returns lifted;
        # and the sky breaks: ソラ's theme whole in E major, as the title
        # plays it, trumpet and brass, before the loop goes back to its
        # opening in D minor.
        "name": "MUS_BOSS5", "place": "the final boss: the wind spirit in the open sky",
        "key": "D minor", "tempo": 176, "double_octave": -1,
        "instruments": {"lead": 81, "double": 48, "harmony": 61, "counter": 52, "pad": 52,
                        "arp": 80, "bass": 39, "comp": 61, "perc": 47},
        "arp": "0123012301230123", "bass": "RORORORORORORORO", "comp": "x..x..x...x..x..",
        "perc_pitch": 38,
        # The saw lead and the square arpeggio are far louder than the flute,
        # strings and brass that take the tune in B, the cloud and the sky.
        "volumes": {"lead": 62, "arp": 66},
        "drums": {
            "grooves": {
                "light": {"perc": "x.......x...x.x.", CLOSED_HAT: "o-o-o-o-o-o-o-o-", KICK: "x.......x......."},
                "main": {KICK: "x.x.x.x.x.x.x.x.", SNARE: "....x.......x...",
                         CLOSED_HAT: "ooooooooooooooo-", "perc": "x.......x......."},
                "half": {KICK: "x.......x.x.....", SNARE: "........x.......", RIDE: "o.o.o.o.o.o.o.o.",
                         "perc": "x..............."},
                "cloud": {"perc": "3.3.4.4.5.5.6.6.", KICK: "x..............."},
                "storm": {KICK: "x.x.x.x.x.x.x.x.", SNARE: "..o...o...o...o.", "perc": "x...x...x...x...",
                          CLOSED_HAT: "oooooooooooooooo"},
                "full": {KICK: "x.x.x.x.x.x.x.x.", SNARE: "....x.......x...", CLOSED_HAT: "ooooooooooooooo-",
                         "perc": "x.......x.......", TAMBOURINE: "..x...x...x...x."},
                "sky": {KICK: "x...x...x.x.x...", SNARE: "....x.......x...", RIDE: "x.o.x.o.x.o.x.o.",
                        OPEN_HAT: "..o...o...o...o.", "perc": "x.......x......."},
            },
            "fills": {"rock": ROCK_FILL, "roll": {SNARE: "4.5.5.6.6.7.789x", "perc": "x.x.x.x.xxxxxxxx"}},
        },
        "sections": {
            # The storm gathers over a D pedal: timpani, choir, pumping bass.
            "intro": {"chords": "i VI/1 iv/1 V"},
            # Her gust, answered a step higher over VII; a half close.
            "A": {"chords": "i VI VII V i VI iv V",
                  "melody": f"{WIND_MOTIF} | 1'q. 7e 6q 5q | 2'e 7e 2'e 3'e 4'q 3'e 2'e | #7q 2'q 5h |"
                            f"{WIND_MOTIF} | 1'q. 7e 6q 3'q | 4'q 3'e 2'e 1'q 6q | #7h. rq"},
            # Up through F and C, the Neapolitan Eb over G, a full close.
            "A2": {"chords": "i VI VII V III VII bII/4 V7.i",
                   "melody": f"{WIND_MOTIF} | 1'q. 7e 6q 5q | 2'e 7e 2'e 3'e 4'q 3'e 2'e | #7q 2'q 5h |"
                             "3'e 1'e 3'e 4'e 5'q 3'q | 4'q. 3'e 2'q 7q | b2'q 6q 4q b2'q | #7q 2'q 1'h"},
            # ソラ's motif in F major on the flute, the title's harmony, until
            # the dominant of D minor draws it back.
            "B": {"key": "F major", "chords": "I V/7 ii7/6 V7/vi/#5 IV iv V/vi vi",
                  "melody": f"{SKY_MOTIF} | 2'h. rq | 2q 6q 7e 6e 4'q | 3'h. rq |"
                            "4'q. 3'e 1'q 6q | 1'h b6h | #5h 7h | 1'w",
                  "counter": "rw | rq 3'e 2'e 1'q 7q | rw | rq #5e 6e 7q #5q | 6h 1'h | b6h 1'h | 7h 3'h | 6w",
                  "bass": "R.......5...R.a.", "arp": "0.1.2.3.2.1.2.3."},
            # The cloud: her gust slowed to half notes over an A pedal.
            "cloud": {"chords": "i VI iv V", "pedal": "5", "bass": "R.R.R.R.R.R.R.R.",
                      "melody": "1h 5,h | 1h 2h | 3h 4h | 5w"},
            # The storm turns to E minor: A minor, C, D and its dominant B.
            "storm": {"key": "E minor", "chords": "iv VI VII V", "bass": "RORORORORORORORO",
                      "melody": "1'e 4'e 6'e 4'e 1'e 6e 4e 6e | 1'e 3'e 6'e 3'e 1'e 6e 3e 6e |"
                                "2'e 4'e 7'e 4'e 2'e 7e 4e 7e | #7e 2'e 4'e 5'e #7'e 5'e 4'e 2'e"},
            # The sky breaks: ソラ's theme whole, in E major, as the title plays
            # it, on trumpet over the brass section.
            "sky": {"key": "E major", "chords": "I V/7 ii7/6 V7/vi/#5 IV iv I/5.V7 I",
                    "melody": f"{SKY_MOTIF} | 2'h. rq | 2q 6q 7e 6e 4'q | 3'h. 7q |"
                              "1'q 4'q 6'q. 5'e | b6'q. 5'e 4'h | 3'q 1'q 2'q 7q | 1'h. rq",
                    "counter": "rw | rq 3'e 2'e 1'q 7q | rw | rq #5e 6e 7q #5q | 6h 1'h | b6h 1'h | 5h 4q 5q | 3w",
                    "bass_line": "1q. 5,e 1q 3q | 7,q. 5,e 7,q 2q | 6,q. 4,e 6,q 1q | #5,q. 3,e #5,q 7,q |"
                                 "4,q. 1e 4,q 6,q | 4,q. 1e 4,q b6,q | 5,q. 3e 5,q 7,q | 1q. 5,e 1q 5,q",
                    "arp": "0.1.2.3.4.3.2.1."},
        },
        "form": [
            part("intro", melody=None, groove="light", gain=-6),
            part("A", groove="main", fill="rock", octave=1),
            part("A2", groove="main", fill="rock", octave=1),
            part("B", groove="half", fill="rock", gain=2, programs={"lead": 73, "counter": 48},
                 volumes={"lead": 124}, mute=("comp",)),
            part("cloud", groove="cloud", gain=-2, mute=("arp", "comp"), programs={"lead": 48}, volumes={"lead": 120}),
            part("storm", groove="storm", fill="roll", programs={"lead": 80}, volumes={"lead": 76}),
            part("A2", melody="lift", groove="full", crash=True, gain=6, octave=1, shift=2),
            part("sky", melody="lift", groove="sky", crash=True, gain=10,
                 programs={"lead": 56, "double": 61, "harmony": 60, "counter": 73},
                 volumes={"lead": 127, "double": 110, "harmony": 110, "arp": 54}),
        ],
    },
    {
        "name": "MUS_DIALOGUE", "place": "the dialogues before each boss",
        "key": "Bb major", "tempo": 84, "double_octave": -1,
        "instruments": {"lead": 11, "double": 8, "harmony": 4, "counter": 4, "pad": 49,
                        "arp": 4, "bass": 35, "comp": 4},
        "arp": "0...1...2...1...", "bass": "R.......5.......", "comp": "",
        "legato": 0.98,
        "drums": {"light": {}, "main": {SHAKER: "........-.......", TRIANGLE: "x..............."},
                  "fill": {}},
        "sections": {
            "intro": {"chords": "IM7 vi7 ii7 V7"},
            "A": {"chords": "IM7 vi7 ii7 V7 IM7 vi7 IV V",
                  "melody": "3h 5q 3q | 1'h 6h | 4h 2q 6,q | 7h. rq | 3h 5q 1'q | 3'h 1'q 6q |"
                            "6q 5q 4q 3q | 2w"},
            "B": {"chords": "IV iii ii V IV iii ii I",
                  "melody": "1'h 6q 4q | 7h 5h | 6h 4q 2q | 5w | 4'q 3'q 1'q 6q | 3'h 7q 5q |"
                            "6h 2'h | 1'w"},
        },
        "form": SONG_FORM,
    },
    {
        "name": "MUS_CLEAR", "place": "the stage clear jingle (plays once)",
        "key": "G major", "tempo": 132, "loop": False,
        "instruments": {"lead": 56, "double": 61, "harmony": 60, "pad": 48, "arp": 46,
                        "bass": 32, "comp": 61, "perc": 47},
        "arp": "0123456701234567", "bass": "R...R...R...R...", "comp": "x...x...x...x...",
        "perc_pitch": 43, "fill_last": False,
        "drums": {"light": {}, "main": {SNARE: "x-x-x-x-x-x-xxxx", "perc": "x...x...x...x..."},
                  "fill": {}},
        "sections": {
            "fanfare": {"chords": "I IV.V I",
                        "melody": "1e 3e 5e 1'e 3'q 1'q | 6q 1'q 2'q 7q | 1'w"},
        },
        "form": [("fanfare", "lift")],
    },
    {
        "name": "MUS_GAMEOVER", "place": "game over",
        "key": "C minor", "tempo": 72,
        "instruments": {"lead": 10, "double": 8, "harmony": 0, "counter": 0, "pad": 49,
                        "arp": 0, "bass": 32, "comp": 0},
        "arp": "0...2...1...2...", "bass": "R...............", "comp": "", "legato": 1.0,
        "walking_bass": False,
        "drums": {"light": {}, "main": {}, "fill": {}},
        "sections": {
            "A": {"chords": "i VI iv V i iv VI V",
                  "melody": "5h 3q 1q | 6h 1'h | 1'q 6q 4h | #7h 5h | 5h 3'q 2'q | 1'h 6h | 3h 1h | 2w"},
            "B": {"chords": "VI VII III VI iv V i V",
                  "melody": "1'h 3'h | 2'h 7h | 5h 3h | 1'w | 6q 5q 4q 3q | 2h #7,h | 1w | 5,w"},
        },
        "form": [("A", "plain"), ("B", "plain"), ("A", "lift")],
    },
    {
        # The ending: ソラ flies home under the blue sky. A waltz in G, the
        # title's motif in three-four (SKY_WALTZ). Harp and strings over a
        # G pedal; A asks with the motif over I and Imaj7 and rises through
        # ii to the dominant seventh, a half close through IVmaj7; A2 answers through IV and the borrowed iv to the
        # tonic, the violin answering; B, the violin over the valley, moves
        # through the relative minor and the dominant of the dominant; a
        # bridge without drums puts the motif in E minor and turns to the
        # dominant of A; the last A2 sounds a step higher, in A major,
        # doubled and harmonised; a coda over a G pedal (IV, the borrowed iv,
        # I) lets the motif ring on the celesta before the loop begins again.
        "name": "MUS_ENDING", "place": "the ending",
        "key": "G major", "tempo": 96, "beats": 3, "double_octave": -1,
        "instruments": {"lead": 73, "double": 40, "harmony": 71, "counter": 40, "pad": 49,
                        "arp": 46, "bass": 32, "comp": 0},
        "arp": "0.1.2.3.2.1.", "bass": "R.......5...", "comp": "....o...o...",
        "volumes": {"comp": 104},
        "drums": {
            "grooves": {
                "light": {SHAKER: "....-...-...", TRIANGLE: "x..........."},
                "main": {KICK: "x...........", SIDE_STICK: "....o...o...", SHAKER: "-.-.-.-.-.-."},
                "lilt": {KICK: "x...........", SHAKER: "....-...-...", TRIANGLE: "x..........."},
                "full": {KICK: "x.......x...", SIDE_STICK: "....o...o...", SHAKER: "-.o.-.o.-.o.",
                         TAMBOURINE: "....x...x...", RIDE: "o...o...o..."},
            },
            "fills": {"soft": {SNARE: "......-.-o-o", KICK: "x..........."},
                      "swell": {SNARE: "2.3.4.5.6789", KICK: "x..........."}},
        },
        "sections": {
            # Harp and strings over a G pedal, the motif's head on the celesta.
            "intro": {"chords": "I IV/1 I V/1", "bass": "R...........",
                      "counter": f"rh. | rh. | {SKY_WALTZ}"},
            # The motif, its answer falling to the dominant; then its sequence
            # a step higher over ii and up to the seventh of V7.
            "A": {"chords": "I IM7 IV V ii V7 IVM7 V",
                  "melody": f"{SKY_WALTZ} | 2'q 1'q 6q | 5h. | 2q 6q 7e 6e | 4'h. | 3'q 2'q 1'q | 2'h."},
            # The answer: through IV and the borrowed iv to the tonic, the
            # violin filling the long notes.
            "A2": {"chords": "I IM7 IV V IV iv V7 I",
                   "melody": f"{SKY_WALTZ} | 2'q 1'q 6q | 5h. | 6q 1'q 4'q | b6q. 5e 4q | 2q 4q 7,q | 1h.",
                   "counter": "rh. | rq 7q 1'q | rh. | rq 7,q 2q | 3h. | b3h. | 6,h 1q | 7,h."},
            # The violin over the valley: the relative minor, IV, and the
            # dominant of the dominant; the flute answers.
            "B": {"chords": "vi iii IV I/3 ii7 V/V IV V",
                  "melody": "6q. 7e 1'q | 7h 5q | 6q. 5e 4q | 3h. | 4q. 3e 2q | 6h. | 1'q 6q 4q | 5h 7,q",
                  "counter": "rh. | rh 3q | rh. | rq 5q 6e 5e | rh. | rq #4q 6q | rh. | rq 7q 2'q",
                  "arp": "0...1...2...", "bass": "R.......5..."},
            # The motif in E minor, harp and choir, turning to E major, the
            # dominant of A.
            "bridge": {"chords": "vi vi/5 IV I6/3 ii7 IV V/ii V/ii",
                       "melody": "6,q 3q 4e 3e | 1'h. | 4,q 1q 2e 1e | 6h. | 2q 6q 1'q | 6q. 7e 1'q | 3'h #1'q | 6h.",
                       "arp": "0.....2.....", "bass": "R..........."},
            # The coda: IV, the borrowed iv and I over G, the motif ringing.
            "coda": {"chords": "IV/1 iv/1 I I IV/1 iv/1 I I", "pedal": "1", "bass": "R...........",
                     "counter": f"rh. | rh. | {SKY_WALTZ} | rh. | rh. | 1q 5q 6e 5e | 1'h."},
        },
        "form": [
            part("intro", melody=None, groove="light", gain=-8, programs={"counter": 8}),
            part("A", groove="main", fill="soft"),
            part("A2", groove="main", fill="soft"),
            part("B", groove="lilt", fill="soft", programs={"lead": 40, "counter": 73}),
            part("bridge", melody="doubled", groove=None, gain=-6, programs={"pad": 52, "double": 8}),
            part("A2", melody="lift", groove="full", fill="soft", crash=True, gain=6, shift=2),
            part("coda", melody=None, groove="light", gain=-6, programs={"counter": 8}),
        ],
    },
]
