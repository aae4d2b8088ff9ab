"""カスミ, the eldest of the three mist sisters: very long lavender-silver hair parted in
the middle, grey-violet robes, a shawl of mist, and red for her accent (モヤ: yellow, キリ: blue)."""
import math

from common import linear, radial
from figures import body, clothes, face, hair
from figures.palettes import KASUMI as PAL
from figures.pen import (bezier, cel, ellipse, ink, poly, px, ribbon_points, shade, source,
                         taper, with_alpha)

PART = (0.08, -1.6)


def front_pieces():
    L = hair.lock
    crown = hair.blob([(-1.2, -0.4), (-1.26, -0.95), (-0.84, -1.62), (0.2, -1.82),
                       (1.0, -1.56), (1.28, -0.85), (1.2, -0.4), (0.8, -1.0), (0.1, -1.2), (-0.75, -1.0)])
    pieces = [crown,
              # long side locks flowing down past the chest
              L((-1.0, -1.0), (-1.3, 3.6), 0.5, bend=-0.05, curl=0.12, root_width=0.7, peak=0.3),
              L((0.98, -1.0), (1.25, 3.3), 0.44, bend=0.06, curl=-0.12, root_width=0.7, peak=0.3)]
    # a fringe parted in the middle, swept aside like drawn curtains
    for tip, width, bend in (((-1.02, 0.2), 0.55, -0.12), ((1.04, 0.12), 0.5, 0.12),
                             ((-0.74, -0.1), 0.52, -0.1), ((0.82, -0.12), 0.5, 0.1),
                             ((-0.42, -0.3), 0.46, -0.08), ((0.52, -0.3), 0.44, 0.08),
                             ((-0.14, -0.4), 0.34, -0.06), ((0.28, -0.42), 0.32, 0.06),
                             ((0.06, -0.5), 0.22, 0.02)):
        pieces.append(L(PART, tip, width, bend=bend, curl=-bend * 0.6, root_width=0.3, peak=0.35))
    return pieces


def back_pieces():
    L = hair.lock
    mass = hair.blob([(-1.25, -0.9), (-0.8, -1.64), (0.2, -1.8), (1.0, -1.55), (1.3, -0.8),
                      (1.38, 0.4), (1.55, 1.6), (1.8, 3.2), (2.0, 5.4), (-2.3, 5.4), (-2.0, 3.2),
                      (-1.65, 1.6), (-1.42, 0.4)])
    # the roots hide behind the head, so only the flowing lengths show
    waves = [L((-1.1, -0.4), (-2.3, 5.4), 0.7, bend=-0.06, curl=0.1, root_width=0.5, peak=0.5),
             L((1.1, -0.4), (1.9, 5.4), 0.6, bend=0.04, curl=-0.08, root_width=0.5, peak=0.5),
             L((-0.9, 0.2), (-1.75, 5.4), 0.5, bend=0.04, curl=-0.08, root_width=0.5, peak=0.5)]
    return [mass] + waves


def mist_shawl(ctx, part, alpha=1.0):
    """A floating shawl of mist: the part behind the back, or the part in front of the arms.

    Stacked ribbons of falling width give it soft, feathered edges.
    """
    white, lilac = PAL["mist"]
    if part == "back":
        spine = bezier((-2.7, 4.8), (-2.3, 1.2), (1.8, 0.9), (1.9, 3.8), 40)
        widths = (0.5, 0.85, 0.5)
    else:
        spine = bezier((-2.5, 3.0), (-1.7, 4.4), (-0.6, 4.5), (0.4, 5.5), 40)
        widths = (0.45, 0.7, 0.8)
    (x0, y0), (x1, y1) = spine[0], spine[-1]
    for k in range(6):
        f = 1.0 - k * 0.13
        pts = ribbon_points(spine, taper(widths[0] * f, widths[1] * f, widths[2] * f))
        ctx.new_path()
        poly(ctx, pts)
        source(ctx, linear(x0, y0, x1, y1, [(0, with_alpha(white, 0.04 * alpha)), (0.5, with_alpha(lilac, 0.16 * alpha)),
                                            (1, with_alpha(white, 0.08 * alpha))]))
        ctx.fill()
    for offset in (-0.12, 0.1):
        ink(ctx, [(x, y + offset) for (x, y) in spine[6:-6]], with_alpha(white, 0.45 * alpha), taper(0.0, 0.04, 0.0))


def mist_puffs(ctx, puffs, alpha=1.0):
    """Soft clouds of mist: overlapping discs that fade out at their rims."""
    white, lilac = PAL["mist"]
    for x, y, r in puffs:
        ellipse(ctx, x, y, r, r * 0.8)
        source(ctx, radial(x, y, r, [(0, with_alpha(white, 0.75 * alpha)), (0.55, with_alpha(lilac, 0.45 * alpha)),
                                     (1, with_alpha(lilac, 0.0))]))
        ctx.fill()


FRONT_MIST = [(-2.0, 5.0, 0.9), (-1.0, 5.3, 0.8), (0.1, 5.2, 0.85), (1.1, 5.3, 0.8), (1.6, 4.9, 0.6),
              (-2.3, 4.2, 0.55), (1.75, 4.1, 0.45), (-0.5, 4.9, 0.5), (0.7, 4.85, 0.5)]
BACK_MIST = [(-2.4, 2.6, 0.8), (1.8, 2.2, 0.45), (-2.6, 0.9, 0.55), (1.85, 0.6, 0.4)]


def tassel(ctx, x, y, size, accent, outline):
    """A hair cord ending in a knot and a tassel."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(size, size)
    w = max(px(ctx, 1.2), 0.04)
    ink(ctx, bezier((0, -0.4), (0.05, -0.1), (-0.05, 0.2), (0, 0.4), 10), shade(accent[2], -0.3), taper(0.12, 0.12, 0.12))
    ink(ctx, bezier((0, -0.4), (0.05, -0.1), (-0.05, 0.2), (0, 0.4), 10), accent[1], taper(0.07, 0.07, 0.07))
    cel(ctx, lambda c: ellipse(c, 0, 0.45, 0.16, 0.14), accent[1], [(lambda c: ellipse(c, -0.05, 0.4, 0.07, 0.06), accent[0])],
        outline=shade(accent[2], -0.3), width=w)

    def threads(c):
        c.move_to(-0.12, 0.55)
        c.curve_to(-0.2, 0.9, -0.24, 1.2, -0.22, 1.45)
        c.line_to(0.22, 1.45)
        c.curve_to(0.24, 1.2, 0.2, 0.9, 0.12, 0.55)
        c.close_path()
    cel(ctx, threads, linear(0, 0.5, 0, 1.45, [(0, accent[1]), (1, accent[0])]),
        [(lambda c: c.rectangle(0.04, 0.5, 0.3, 1.0), accent[2])], outline=shade(accent[2], -0.3), width=w)
    for i in range(4):
        xx = -0.14 + i * 0.09
        ink(ctx, [(xx, 0.7), (xx * 1.2, 1.4)], with_alpha(accent[2], 0.8), taper(0.015, 0.02, 0.01))
    ctx.restore()


def cloud_crest(ctx, x, y, size, colour):
    """A small woven cloud: three rounded lobes and a curl beneath."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(size, size)
    ctx.new_path()
    for cx, cy, r in ((-0.45, 0.05, 0.32), (0.0, -0.15, 0.42), (0.45, 0.05, 0.32)):
        ctx.new_sub_path()
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_line_width(max(px(ctx, 1.2), 0.08))
    source(ctx, colour)
    ctx.stroke()
    ink(ctx, bezier((-0.8, 0.42), (-0.2, 0.3), (0.3, 0.55), (0.85, 0.38), 12), colour, taper(0.04, 0.1, 0.03))
    ctx.restore()


def cloud_pin(ctx, x, y, size, accent, outline):
    """A hairpin shaped like a little cloud, set with a jewel of the sister's colour."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(size, size)
    w = max(px(ctx, 1.2), 0.04)
    plate = (0.97, 0.96, 1.0, 1.0)

    def cloud(c):
        for cx, cy, r in ((-0.35, 0.05, 0.3), (0.0, -0.12, 0.38), (0.38, 0.05, 0.3)):
            c.new_sub_path()
            c.arc(cx, cy, r, 0, 2 * math.pi)
    cel(ctx, cloud, plate, [(lambda c: c.rectangle(-1, 0.08, 2, 1), PAL["hair"][2])], outline=outline, width=w)
    cel(ctx, lambda c: ellipse(c, 0, -0.05, 0.17, 0.17), accent[1], [(lambda c: ellipse(c, -0.05, -0.1, 0.07, 0.07), accent[0])],
        outline=shade(accent[2], -0.3), width=w)
    ctx.restore()


# A long, narrow face with a fine chin; long calm eyes under straight brows.
LOOK = face.look_of(near=-0.93, far=0.91, jaw=0.76, chin=(0.1, 1.36), chin_round=0.16, bulge=0.02, neck=0.88,
                    near_eye=(-0.42, 0.13, 0.62, 0.46), far_eye=(0.48, 0.11, 0.5, 0.45), slant=0.12, openness=0.9,
                    iris=0.95, lash=0.9, brow_y=-0.3, brow_weight=0.9, brow_arch=-0.02, mouth=(0.18, 0.95, 0.85))

MOODS = {
    "calm": face.mood_of(mouth="calm", gaze=0.12, blush=0.5),
    # the gate's keeper: a level gaze under lowered brows, the lips pressed thin
    "stern": face.mood_of(openness=0.76, slant=0.18, gaze=0.02, mouth="frown", mouth_size=0.9, lift=-0.06,
                          angle=0.08, blush=0.15, extras=("gloom",)),
}


def head(ctx, mood="calm"):
    """カスミ's head: her face, the fringe parted like curtains, the cloud pin and tassel."""
    tones, outline = PAL["hair"], PAL["outline"]
    accent = PAL["accent"]
    front = front_pieces()
    face.head(ctx, PAL, LOOK, MOODS[mood], hair_shadow=hair.shadow_of(front[3:], (0.04, 0.12)))
    # the fringe deepens towards its tips so that it stands out from her pale face
    gradient = hair.hair_gradient(tones, top=-1.8, bottom=0.4, tip=hair.mix3(tones[1], tones[2], 0.75))
    ring = hair.angel_ring(-1.2, 0.26, tones, alpha=0.8)
    hair.draw_mass(ctx, front, tones, outline, paint=gradient, ring=ring)
    face.over_hair(ctx, PAL, LOOK, MOODS[mood])
    cloud_pin(ctx, 0.95, -1.25, 0.42, accent, outline)
    tassel(ctx, 1.2, -0.6, 0.45, accent, outline)


def portrait(ctx, mood="calm"):
    tones, outline = PAL["hair"], PAL["outline"]
    robe = PAL["robe"]
    accent = PAL["accent"]
    mist_puffs(ctx, BACK_MIST, 0.8)
    mist_shawl(ctx, "back")
    back_tones = (tones[1], tones[2], tones[3], tones[3])
    hair.draw_mass(ctx, back_pieces(), back_tones, outline, paint=hair.hair_gradient(tones, top=-1.6, bottom=5.4),
                   sheen=False)
    robe = (robe[1], robe[2], robe[3], shade(robe[3], -0.2))
    clothes.kimono(ctx, robe, accent, outline, cross=(0.12, 3.0), band_cloth=PAL["under"])
    # a red sash cord at the waist
    ink(ctx, bezier((-1.2, 3.95), (-0.5, 4.12), (0.5, 4.12), (1.18, 3.92), 20), shade(accent[2], -0.3), taper(0.2, 0.2, 0.2))
    ink(ctx, bezier((-1.2, 3.95), (-0.5, 4.12), (0.5, 4.12), (1.18, 3.92), 20), accent[1], taper(0.15, 0.15, 0.15))
    clothes.knot(ctx, 0.3, 4.08, accent, outline, size=0.7)
    clothes.wide_sleeves(ctx, robe, outline, near=None)
    # pale cloud crests on the sleeves and the skirt of the robe
    for x, y, size in ((1.7, 4.3, 0.28), (1.95, 5.0, 0.22), (-1.95, 4.3, 0.22), (-0.6, 4.9, 0.22), (0.55, 4.6, 0.24)):
        cloud_crest(ctx, x, y, size, with_alpha(PAL["robe"][0], 0.55))
    # she holds her head high, as the gate's keeper
    with face.turned(ctx, -0.03):
        head(ctx, mood)
    halting_arm(ctx, robe, outline)
    mist_puffs(ctx, FRONT_MIST)


def halting_arm(ctx, robe, outline):
    """The near hand raised before her, palm out: no one passes. Its sleeve
    falls back from the forearm."""
    shoulder, elbow, wrist = (-1.42, 2.3), (-1.88, 3.1), (-1.22, 1.62)
    body.arm(ctx, shoulder, elbow, wrist, PAL["skin"], "open", 1, hand_turn=-0.28, hand_size=2.2,
             widths=(0.46, 0.34, 0.22))
    cuff = (elbow[0] + (wrist[0] - elbow[0]) * 0.42, elbow[1] + (wrist[1] - elbow[1]) * 0.42)
    clothes.lifted_sleeve(ctx, (-1.45, 2.05), elbow, cuff, robe, outline, drop=1.35, width=0.66,
                          lining=PAL["accent"][1])
