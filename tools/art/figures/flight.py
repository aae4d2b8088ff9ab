"""ソラ in flight, for the title picture: the portrait's head, collar and sleeves
on a whole body flying up and to the right, in head units with the eye line
at the origin (the title tilts the whole drawing).

She reaches up ahead of her with her far hand and sweeps the near one back;
her near leg is drawn up at the knee, the far one trails; the skirt and the
tails of the bow at her back stream out behind her in the wind.
"""
import math

from common import linear, rgb
from figures import body, hair, sora
from figures.palettes import SORA as PAL
from figures.pen import bezier, cel, ellipse, ink, poly, px, ribbon_points, shade, spline_points, taper, \
    with_alpha

LINE = 2.0  # outline of the clothes, in final pixels

# Against the open sky the wings need a deeper cyan than in a dialogue.
WINGS = (rgb("#f2ffff"), rgb("#a6ecf7"), rgb("#3fb8d8"))

# The joints of the pose.
FAR_ARM = ((1.25, 2.38), (2.02, 1.62), (2.5, 0.72))
NEAR_ARM = ((-1.38, 2.55), (-2.1, 3.05), (-2.88, 3.12))
FAR_LEG = ((0.4, 4.6), (0.02, 6.42), (-0.62, 7.9))
NEAR_LEG = ((-0.35, 4.62), (0.3, 6.3), (-0.78, 7.22))
SOCK_TOP = 0.1   # the socks end this far (of the calf) below the knee


def _angle(a, b):
    return math.atan2(b[1] - a[1], b[0] - a[0])


def _along(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


# ----------------------------------------------------------------- limbs

def sock_leg(ctx, hip, knee, ankle):
    """ソラ's leg: bare thigh, a white knee sock with a blue band, a blue shoe."""
    skin, white, trim, outline = PAL["skin"], PAL["dress"], PAL["trim"], PAL["outline"]
    body.leg(ctx, hip, knee, ankle, skin)
    # the sock: a slightly wider copy of the calf from just below the knee
    top = _along(knee, ankle, SOCK_TOP)
    sock = body.segment(top, ankle, 0.45, 0.245, swell=-0.01, swell_at=0.3, back_swell=0.07)
    body.silhouette(ctx, [sock], dict(base=white[0], shade=white[2]), outline, width=LINE)
    a = _angle(knee, ankle)
    nx, ny = -math.sin(a), math.cos(a)
    band_at = _along(top, ankle, 0.1)
    ink(ctx, [(band_at[0] - nx * 0.2, band_at[1] - ny * 0.2), (band_at[0] + nx * 0.2, band_at[1] + ny * 0.2)],
        trim[1], taper(0.08, 0.08, 0.08))
    # the foot points on in flight, a little more steeply than the calf
    body.shoe(ctx, ankle, a - 0.35, trim, outline, strap=trim[2], width=LINE)


# ----------------------------------------------------------------- clothes

def skirt_shape(c):
    """The skirt, flaring from the waist and blown back; its hem in soft scallops."""
    c.move_to(-1.02, 3.72)
    c.curve_to(-1.55, 4.0, -2.3, 4.25, -2.95, 4.5)
    scallops = [(-2.95, 4.5), (-2.35, 4.88), (-1.7, 5.08), (-1.0, 5.25), (-0.3, 5.3), (0.4, 5.32),
                (1.0, 5.18), (1.46, 4.95)]
    for (ax, ay), (bx, by) in zip(scallops, scallops[1:]):
        c.curve_to(ax + (bx - ax) * 0.25, ay + 0.2, ax + (bx - ax) * 0.75, by + 0.2, bx, by)
    c.curve_to(1.3, 4.55, 1.1, 4.15, 0.98, 3.7)
    c.close_path()


def skirt(ctx):
    white, trim, outline = PAL["dress"], PAL["trim"], PAL["outline"]

    def lining(c):
        # where the hem lifts, its blue lining shows
        c.move_to(-3.2, 4.3)
        c.curve_to(-2.5, 4.66, -1.8, 4.86, -1.0, 5.05)
        c.curve_to(-0.3, 5.1, 0.4, 5.12, 1.0, 5.0)
        c.curve_to(1.25, 4.92, 1.45, 4.8, 1.6, 4.72)
        c.line_to(1.8, 5.9)
        c.line_to(-3.0, 5.9)
        c.close_path()

    def far_side(c):
        c.move_to(0.55, 3.7)
        c.curve_to(0.72, 4.25, 0.8, 4.8, 0.72, 5.6)
        c.line_to(2.0, 5.6)
        c.line_to(2.0, 3.6)
        c.close_path()

    def far_lining(c):
        c.move_to(0.62, 5.0)
        c.curve_to(0.7, 5.3, 0.72, 5.5, 0.7, 5.9)
        c.line_to(2.0, 5.9)
        c.line_to(2.0, 4.8)
        c.close_path()

    def under_fold(c):
        # the inside of the skirt where it billows back
        c.move_to(-2.95, 4.5)
        c.curve_to(-2.2, 4.42, -1.4, 4.35, -0.8, 4.15)
        c.curve_to(-1.1, 4.55, -1.8, 4.8, -2.35, 4.88)
        c.close_path()

    cel(ctx, skirt_shape, linear(-2.0, 3.7, 1.2, 5.4, [(0, white[0]), (1, white[1])]),
        [(far_side, white[2]), (under_fold, with_alpha(white[2], 0.7)), (lining, trim[1]),
         (far_lining, trim[2])],
        outline=outline, width=px(ctx, LINE))
    # folds run from the waist to the scallops' hollows
    for pts in (((-0.6, 3.85), (-1.1, 4.2), (-1.6, 4.6), (-2.35, 4.86)),
                ((-0.25, 3.9), (-0.55, 4.35), (-0.85, 4.8), (-1.0, 5.2)),
                ((0.2, 3.9), (0.1, 4.4), (-0.1, 4.9), (-0.3, 5.25)),
                ((0.62, 3.88), (0.72, 4.35), (0.72, 4.85), (0.4, 5.28))):
        ink(ctx, bezier(*pts, steps=14), with_alpha(white[3], 0.75), taper(0.004, 0.034, 0.01))


def bodice(ctx):
    white, outline = PAL["dress"], PAL["outline"]

    def build(c):
        c.move_to(-0.42, 1.62)
        c.curve_to(-0.8, 1.75, -1.25, 1.82, -1.42, 2.15)
        c.curve_to(-1.5, 2.8, -1.25, 3.35, -1.06, 3.85)
        c.curve_to(-0.4, 3.98, 0.4, 3.96, 1.02, 3.8)
        c.curve_to(1.2, 3.3, 1.42, 2.75, 1.36, 2.1)
        c.curve_to(1.2, 1.8, 0.85, 1.7, 0.5, 1.6)
        c.close_path()

    def far_side(c):
        c.move_to(0.98, 1.68)
        c.curve_to(1.18, 2.5, 0.95, 3.2, 0.82, 3.9)
        c.line_to(2.0, 3.9)
        c.line_to(2.0, 1.6)
        c.close_path()

    def under_bust(c):
        c.move_to(-1.3, 3.0)
        c.curve_to(-0.6, 3.32, 0.6, 3.32, 1.3, 2.95)
        c.line_to(1.3, 3.15)
        c.curve_to(0.6, 3.52, -0.6, 3.52, -1.3, 3.2)
        c.close_path()
    cel(ctx, build, linear(-1.2, 1.8, 1.2, 3.9, [(0, white[0]), (1, white[1])]),
        [(far_side, white[2]), (under_bust, with_alpha(white[2], 0.55))], outline=outline, width=px(ctx, LINE))


def sash(ctx):
    """The amber sash round the waist."""
    ribbon, outline = PAL["ribbon"], PAL["outline"]

    def band(c):
        c.move_to(-1.1, 3.55)
        c.curve_to(-0.5, 3.72, 0.5, 3.7, 1.06, 3.52)
        c.curve_to(1.04, 3.64, 1.02, 3.76, 1.0, 3.88)
        c.curve_to(0.5, 4.06, -0.5, 4.08, -1.06, 3.92)
        c.curve_to(-1.08, 3.8, -1.09, 3.68, -1.1, 3.55)
        c.close_path()

    def light(c):
        c.move_to(-1.1, 3.6)
        c.curve_to(-0.5, 3.77, 0.5, 3.75, 1.06, 3.57)
        c.line_to(1.05, 3.64)
        c.curve_to(0.5, 3.84, -0.5, 3.86, -1.1, 3.68)
        c.close_path()
    cel(ctx, band, ribbon[1], [(lambda c: c.rectangle(0.58, 3.4, 1.0, 1.0), ribbon[2]), (light, ribbon[0])],
        outline=outline, width=px(ctx, LINE))


def back_bow(ctx):
    """A big bow tied at the small of her back; its tails stream out behind."""
    light, base, deep = PAL["ribbon"]
    outline = PAL["outline"]
    w = px(ctx, LINE)
    knot = (-1.12, 3.74)
    # tails: long ribbons rippling in the wind; where one twists it narrows
    # and shows its shaded back, and each end is cut in a V
    for spine_pts, width, twists in (([knot, (-1.6, 4.05), (-2.15, 3.95), (-2.7, 4.25), (-3.2, 4.2), (-3.6, 4.45)],
                                      0.28, 2.2),
                                     ([knot, (-1.45, 4.3), (-1.95, 4.45), (-2.4, 4.85), (-2.85, 4.9), (-3.15, 5.2)],
                                      0.25, 1.7)):
        ribbon_tail(ctx, spline_points(spine_pts, steps=14), width, twists, (light, base, deep), outline, w)
    # two loops either side of the knot, the far one half hidden
    for sign, size in ((-1, 1.0), (1, 0.75)):
        def loop(c, s=sign, k=size):
            c.move_to(*knot)
            c.curve_to(knot[0] + s * 0.3 * k, knot[1] - 0.55 * k, knot[0] + s * 0.72 * k, knot[1] - 0.42 * k,
                       knot[0] + s * 0.68 * k, knot[1] + 0.02)
            c.curve_to(knot[0] + s * 0.62 * k, knot[1] + 0.32 * k, knot[0] + s * 0.3 * k, knot[1] + 0.25 * k, *knot)
            c.close_path()
        inner = (lambda c, s=sign, k=size: ellipse(c, knot[0] + s * 0.36 * k, knot[1] + 0.08, 0.22 * k, 0.12 * k))
        top = (lambda c, s=sign, k=size: ellipse(c, knot[0] + s * 0.42 * k, knot[1] - 0.27 * k, 0.24 * k, 0.07 * k,
                                                 -s * 0.5))
        cel(ctx, loop, base, [(inner, deep), (top, light)], outline=outline, width=w)
    cel(ctx, lambda c: ellipse(c, knot[0], knot[1], 0.13, 0.15), base,
        [(lambda c: ellipse(c, knot[0] - 0.03, knot[1] - 0.05, 0.06, 0.06), light)], outline=outline, width=w)


def ribbon_tail(ctx, spine, width, twists, tones, outline, line_width):
    """A loose ribbon end along spine, turning `twists` half turns on the way."""
    light, base, deep = tones
    n = len(spine)

    def width_at(t):
        return width * (0.35 + 0.65 * abs(math.cos(math.pi * twists * t))) * (0.75 + 0.25 * t)
    sides = ribbon_points(spine, width_at)
    left, right = sides[:n], sides[n:]
    (ex, ey), (bx, by) = spine[-1], spine[-3]
    notch = (ex + (bx - ex) * 0.9, ey + (by - ey) * 0.9)

    def tail(c):
        poly(c, left + [notch] + right)

    def backs(c):
        # every other half turn shows the ribbon's back
        for k in range(int(twists) + 1):
            t0, t1 = (k + 0.5) / twists, (k + 1.5) / twists
            if k % 2 == 1 or t0 >= 1:
                continue
            i0, i1 = int(t0 * (n - 1)), min(n - 1, int(t1 * (n - 1)))
            if i1 - i0 < 2:
                continue
            poly(c, left[i0:i1 + 1] + right[::-1][i0:i1 + 1][::-1])

    def gloss(c):
        poly(c, ribbon_points(spine[2:n // 2], lambda t: width * 0.12))
    cel(ctx, tail, base, [(backs, deep), (gloss, with_alpha(light, 0.8))], outline=outline, width=line_width)


# ----------------------------------------------------------------- the figure

def hair_behind(ctx):
    tones, outline = PAL["hair"], PAL["outline"]
    L = hair.lock
    back = sora.back_pieces()
    back += [L((-1.0, 0.0), (-2.35, 0.95), 0.62, bend=-0.08, curl=-0.22),
             L((-1.05, 0.55), (-2.25, 1.7), 0.52, bend=-0.05, curl=-0.25),
             L((-0.7, 0.9), (-1.6, 1.95), 0.42, bend=-0.04, curl=-0.2)]
    hair.draw_mass(ctx, back, (tones[1], tones[2], tones[3], tones[3]), outline, paint=shade(tones[1], -0.1),
                   sheen=False)


def figure(ctx):
    """ソラ flying up to the right."""
    for angle, length, width in ((-2.45, 3.6, 1.1), (-2.95, 3.1, 0.9), (-0.85, 3.4, 1.05), (-0.35, 2.9, 0.85)):
        sora.wing(ctx, (0.0, 2.5), angle, length, width, tones=WINGS, alpha=1.2)
    hair_behind(ctx)
    sock_leg(ctx, *FAR_LEG)
    sock_leg(ctx, *NEAR_LEG)
    body.arm(ctx, *FAR_ARM, PAL["skin"], "reach", -1, hand_turn=-0.12)
    back_bow(ctx)
    skirt(ctx)
    bodice(ctx)
    sash(ctx)
    body.arm(ctx, *NEAR_ARM, PAL["skin"], "open", 1, hand_turn=0.3)
    sora.collar_and_sleeves(ctx)
    sora.head(ctx, "cheerful")
