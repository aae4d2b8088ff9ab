"""ニジ, the proud lady of the rainbow waterfall: aqua hair streaked with the seven colours,
a high side tail bound with seven-colour beads, a white and water-blue kimono, a prismatic sash."""
import math

from common import linear, radial
from figures import body, clothes, face, hair
from figures.palettes import NIJI as PAL
from figures.pen import bezier, cel, ellipse, ink, offset_points, px, shade, taper, with_alpha


def rainbow_streak(ctx, piece, index, every=2):
    """A streak of one rainbow colour along the lower part of some locks."""
    if piece.spine is None or index % every:
        return
    colour = PAL["rainbow"][(index // every) % 7]
    n = len(piece.spine)
    pts = piece.spine[int(n * 0.45):int(n * 0.97)]
    if len(pts) > 2:
        ink(ctx, offset_points(pts, piece.width * 0.08), with_alpha(colour, 0.85), taper(0.0, piece.width * 0.4, 0.0, 0.6))


def front_pieces():
    L = hair.lock
    crown = hair.blob([(-1.2, -0.4), (-1.26, -0.95), (-0.84, -1.62), (0.2, -1.82),
                       (1.0, -1.56), (1.28, -0.85), (1.2, -0.4), (0.8, -1.0), (0.1, -1.2), (-0.75, -1.0)])
    pieces = [crown,
              L((-1.0, -1.0), (-1.18, 1.7), 0.46, bend=-0.04, curl=0.12, root_width=0.7),
              L((0.96, -1.0), (1.08, 1.3), 0.38, bend=0.05, curl=-0.12, root_width=0.7)]
    # a fringe swept from a parting on the near side across the brow
    part = (-0.4, -1.62)
    pieces.append(L((0.55, -1.55), (1.06, -0.25), 0.55, bend=-0.04, curl=0.04, root_width=0.5))
    pieces.append(L((0.2, -1.62), (0.86, -0.3), 0.5, bend=-0.05, curl=0.02, root_width=0.5))
    for tip, width, bend in (((-1.0, -0.05), 0.42, -0.08), ((-0.7, -0.28), 0.44, -0.02),
                             ((1.02, 0.05), 0.52, -0.1), ((0.7, -0.16), 0.52, -0.1),
                             ((0.4, -0.3), 0.5, -0.1), ((0.08, -0.4), 0.46, -0.12),
                             ((-0.3, -0.42), 0.42, -0.08)):
        pieces.append(L(part if tip[0] > -0.6 else (-0.7, -1.5), tip, width, bend=bend, curl=-0.05, root_width=0.35))
    return pieces


TAIL_ROOT = (1.08, -1.38)


def side_tail():
    """The high side tail, tied above the far ear, falling in a long curve."""
    L = hair.lock
    root = TAIL_ROOT
    return [L(root, (1.9, 1.4), 0.6, bend=0.28, curl=-0.1, root_width=0.6, peak=0.3),
            L(root, (1.85, 3.1), 0.9, bend=0.2, curl=-0.16, root_width=0.6, peak=0.3),
            L(root, (1.5, 3.9), 0.7, bend=0.17, curl=-0.2, root_width=0.5, peak=0.3),
            L(root, (1.35, 2.7), 0.45, bend=0.14, curl=-0.25, root_width=0.5, peak=0.3)]


def back_pieces():
    L = hair.lock
    mass = hair.blob([(-1.25, -0.9), (-0.8, -1.64), (0.2, -1.8), (1.0, -1.55), (1.3, -0.8),
                      (1.32, 0.6), (1.4, 2.0), (1.5, 3.4), (-1.6, 3.6), (-1.45, 2.0), (-1.35, 0.6)])
    return [mass, L((-0.95, -0.4), (-1.7, 3.8), 0.55, bend=-0.04, curl=0.1, root_width=0.5, peak=0.4)]


def beads(ctx, pts, size, outline):
    """A string of beads in the seven colours along the given points."""
    w = max(px(ctx, 1.0), 0.02)
    for i, (x, y) in enumerate(pts):
        colour = PAL["rainbow"][i % 7]
        cel(ctx, lambda c, x=x, y=y: ellipse(c, x, y, size, size),
            radial(x - size * 0.3, y - size * 0.3, size * 1.3,
                   [(0, shade(colour, 0.7)), (0.5, colour), (1, shade(colour, -0.25))]),
            [], outline=shade(colour, -0.5), width=w)


def obi(ctx, outline, top=3.55, bottom=4.25):
    """A wide sash that runs through the rainbow, with a cord of beads across it."""
    rainbow = PAL["rainbow"]

    def build(c):
        c.move_to(-1.18, top)
        c.curve_to(-0.5, top + 0.08, 0.5, top + 0.08, 1.14, top - 0.04)
        c.line_to(1.16, bottom)
        c.curve_to(0.5, bottom + 0.1, -0.5, bottom + 0.1, -1.22, bottom + 0.02)
        c.close_path()
    stops = [(i / 6, shade(colour, 0.25)) for i, colour in enumerate(rainbow)]
    cel(ctx, build, linear(-1.2, 0, 1.2, 0, stops),
        [(lambda c: c.rectangle(0.7, top - 0.2, 1, 1), with_alpha(PAL["water"][3], 0.35)),
         (lambda c: c.rectangle(-1.3, top + 0.02, 2.6, 0.1), (1, 1, 1, 0.5))],
        outline=outline, width=px(ctx, 2.0))
    cord = bezier((-1.2, (top + bottom) / 2), (-0.5, (top + bottom) / 2 + 0.1), (0.5, (top + bottom) / 2 + 0.1),
                  (1.15, (top + bottom) / 2 - 0.02), 20)
    ink(ctx, cord, outline, taper(0.08, 0.08, 0.08))
    ink(ctx, cord, (1, 1, 1, 1), taper(0.05, 0.05, 0.05))
    beads(ctx, [cord[i] for i in range(2, 19, 2)], 0.07, outline)


def water_sleeves(ctx, outline, near=True):
    """Long sleeves that fade from white into water-blue, with a ripple pattern;
    near=False leaves out the near one."""
    white = PAL["kimono"]
    water = PAL["water"]
    bottom = clothes.BOTTOM
    for sign, x in ((1, 1.35), (-1, -1.45)) if near else ((1, 1.35),):
        def sleeve(c, sign=sign, x=x):
            c.move_to(x - sign * 0.25, 2.0)
            c.curve_to(x + sign * 0.5, 2.1, x + sign * 0.85, 3.2, x + sign * 0.95, bottom)
            c.line_to(x - sign * 0.45, bottom)
            c.curve_to(x - sign * 0.4, 3.6, x - sign * 0.5, 2.8, x - sign * 0.25, 2.0)
            c.close_path()

        def ripples(c, sign=sign, x=x):
            for k, yy in enumerate((4.2, 4.6, 5.0)):
                c.move_to(x - 0.9, yy)
                for j in range(6):
                    x0 = x - 0.9 + j * 0.32
                    c.curve_to(x0 + 0.08, yy - 0.12, x0 + 0.24, yy - 0.12, x0 + 0.32, yy)
                c.line_to(x + 1.0, yy + 0.06)
                for j in range(6, 0, -1):
                    x0 = x - 0.9 + j * 0.32
                    c.curve_to(x0 - 0.08, yy - 0.06, x0 - 0.24, yy - 0.06, x0 - 0.32, yy + 0.06)
                c.close_path()

        def sleeve_shade(c, sign=sign, x=x):
            c.move_to(x + sign * 0.2, 2.4)
            c.curve_to(x + sign * 0.6, 3.0, x + sign * 0.7, 4.0, x + sign * 0.8, bottom)
            c.line_to(x + sign * 1.3, bottom)
            c.line_to(x + sign * 1.3, 2.0)
            c.close_path()
        fill = linear(0, 2.0, 0, bottom, [(0, white[0]), (0.4, white[1]), (0.75, water[1]), (1, water[2])])
        cel(ctx, sleeve, fill, [(sleeve_shade, with_alpha(water[3], 0.35)), (ripples, with_alpha((1, 1, 1, 1), 0.7))],
            outline=outline, width=px(ctx, 2.0))
        clothes.folds(ctx, [((x, 2.6), (x + sign * 0.1, 3.4), (x + sign * 0.15, 4.2), (x + sign * 0.2, bottom))], water[3])


# A heart-shaped face: wide at the cheekbones, a small pointed chin, eyes
# that lift at their outer corners under long lashes and arched brows.
LOOK = face.look_of(near=-1.0, far=0.98, jaw=0.5, chin=(0.12, 1.27), chin_round=0.13, bulge=0.03,
                    near_eye=(-0.44, 0.12, 0.6, 0.6), far_eye=(0.5, 0.1, 0.48, 0.58), slant=0.45, lash=1.35,
                    brow_y=-0.4, brow_weight=1.05, brow_arch=0.06, mouth=(0.2, 0.89, 0.92))

MOODS = {
    "proud": face.mood_of(openness=0.88, mouth="smirk", lift=-0.02, angle=-0.01, blush=0.6),
    # "おっしゃらないで！": brows knit upwards, eyes brimming
    "tears": face.mood_of(openness=1.02, slant=-0.35, gaze=0.04, mouth="open", lift=0.2, angle=-0.05, blush=1.2,
                          extras=("tears",)),
    # the lady of the falls at her grandest: a ringing laugh, eyes alight
    "grand": face.mood_of(openness=0.9, slant=0.05, mouth="laugh", mouth_size=0.85, lift=-0.02, angle=0.03,
                          blush=0.9, extras=("sparkle",)),
}


def head(ctx, mood="proud"):
    """ニジ's head: her face, the fringe swept across, the bead tie of her side tail."""
    tones, outline = PAL["hair"], PAL["outline"]
    front = front_pieces()
    face.head(ctx, PAL, LOOK, MOODS[mood], hair_shadow=hair.shadow_of(front[3:], (0.05, 0.12)))
    ring = hair.angel_ring(-1.2, 0.26, tones, alpha=0.75)
    hair.draw_mass(ctx, front, tones, outline, paint=hair.hair_gradient(tones, bottom=3.0), ring=ring,
                   tip_paint=lambda c, p, i: rainbow_streak(c, p, i, 3))
    face.over_hair(ctx, PAL, LOOK, MOODS[mood])
    # the tail's tie: a ring of seven-colour beads
    tx, ty = TAIL_ROOT
    tie = [(tx + 0.2 * math.cos(a), ty + 0.2 * math.sin(a)) for a in [i * 2 * math.pi / 9 for i in range(9)]]
    beads(ctx, tie, 0.075, outline)
    # a string of beads hanging from the tie
    beads(ctx, bezier((tx + 0.12, ty + 0.16), (tx + 0.25, ty + 0.5), (tx + 0.15, ty + 0.8), (tx + 0.25, ty + 1.1), 7),
          0.06, outline)


def portrait(ctx, mood="proud"):
    tones, outline = PAL["hair"], PAL["outline"]
    back_tones = (tones[1], tones[2], tones[3], tones[3])
    hair.draw_mass(ctx, back_pieces(), back_tones, outline, paint=shade(tones[2], 0.1), sheen=False)
    water = PAL["water"]
    clothes.kimono(ctx, PAL["kimono"], (water[1], water[2], water[3]), outline, cross=(0.12, 2.9),
                   band_cloth=(water[0], water[1], water[2], water[3]))
    obi(ctx, outline)
    water_sleeves(ctx, outline, near=False)
    # the back of her near hand raised to her cheek, as a grand lady laughs
    elbow, wrist = (-1.8, 2.95), (-1.24, 1.42)
    body.arm(ctx, (-1.45, 2.3), elbow, wrist, PAL["skin"], "together", -1, hand_turn=0.35, hand_size=2.1,
             widths=(0.44, 0.33, 0.22))
    white, water = PAL["kimono"], PAL["water"]
    cuff = (elbow[0] + (wrist[0] - elbow[0]) * 0.5, elbow[1] + (wrist[1] - elbow[1]) * 0.5)
    clothes.lifted_sleeve(ctx, (-1.45, 2.05), elbow, cuff, (white[0], water[1], water[2], water[3]), outline,
                          drop=1.7, width=0.64, lining=water[2])
    hair.draw_mass(ctx, side_tail(), tones, outline, paint=hair.hair_gradient(tones, top=-1.0, bottom=3.6),
                   tip_paint=lambda c, p, i: rainbow_streak(c, p, i, 1))
    # chin up: she looks down at whoever she speaks to
    with face.turned(ctx, -0.06):
        head(ctx, mood)
