"""ソラ, the heroine: a sky-blue fairy with short twin bunches, a white dress and dragonfly wings."""
import math

import cairo

from common import linear, radial, rgb
from figures import body, face, hair
from figures.palettes import SORA as PAL
from figures.pen import bezier, cel, ellipse, ink, poly, px, shade, smooth, source, taper, with_alpha


# ----------------------------------------------------------------- wings

# Wings a little deeper in colour than the sprite's, so they read behind a portrait.
PORTRAIT_WING = (rgb("#effeff"), rgb("#b0eefa"), rgb("#5cc6e2"))

# The play sprite gets a dark rim, the same navy as her outline, so that it
# stays found on the pale sky.
SPRITE_RIM = (13, 30, 70)
SPRITE_RIM_WIDTH = 1.6


def wing_points(root, angle, length, width, steps=40):
    """A dragonfly wing: narrow at the root, widest past the middle, a rounded tip."""
    ca, sa = math.cos(angle), math.sin(angle)
    pts = []
    for i in range(steps + 1):
        t = i / steps
        along = t * length
        half = width * (math.sin(math.pi * min(1.0, t * 1.05)) ** 0.75) * (0.35 + 0.65 * t) / 2
        pts.append((along, -half * 1.1))
    for i in range(steps, -1, -1):
        t = i / steps
        along = t * length
        half = width * (math.sin(math.pi * min(1.0, t * 1.05)) ** 0.75) * (0.35 + 0.65 * t) / 2
        pts.append((along, half * 0.9))
    return [(root[0] + x * ca - y * sa, root[1] + x * sa + y * ca) for x, y in pts]


def wing(ctx, root, angle, length, width, tones=None, line=None, alpha=1.0):
    light, base, deep = tones or PAL["wing"]
    line = line or shade(deep, -0.35)
    pts = wing_points(root, angle, length, width)
    tip = (root[0] + math.cos(angle) * length, root[1] + math.sin(angle) * length)
    ctx.new_path()
    poly(ctx, pts)
    source(ctx, linear(root[0], root[1], tip[0], tip[1],
                       [(0, with_alpha(deep, 0.75 * alpha)), (0.35, with_alpha(base, 0.6 * alpha)),
                        (1, with_alpha(light, 0.8 * alpha))]))
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    # veins: one long vein near the leading edge and cross veins
    ca, sa = math.cos(angle), math.sin(angle)

    def at(a, o):
        return (root[0] + a * ca - o * sa, root[1] + a * sa + o * ca)
    vein = with_alpha(shade(deep, -0.2), 0.6 * alpha)
    ink(ctx, [at(length * t, -width * 0.18 * math.sin(math.pi * t)) for t in [i / 20 for i in range(21)]],
        vein, taper(px(ctx, 1.4), px(ctx, 1.0), px(ctx, 0.4)))
    for i in range(1, 9):
        t = i / 9.5
        a = length * t
        ink(ctx, [at(a, -width * 0.18 * math.sin(math.pi * t)), at(a + length * 0.06, width * 0.45)],
            with_alpha(deep, 0.35 * alpha), taper(px(ctx, 0.7), px(ctx, 0.7), px(ctx, 0.3)))
    glow = at(length * 0.8, 0)
    ellipse(ctx, glow[0], glow[1], width * 0.6, width * 0.6)
    source(ctx, radial(glow[0], glow[1], width * 0.6, [(0, (1, 1, 1, 0.45 * alpha)), (1, (1, 1, 1, 0))]))
    ctx.fill()
    ctx.restore()
    ctx.new_path()
    poly(ctx, pts)
    ctx.set_line_width(px(ctx, 1.6))
    source(ctx, with_alpha(line, 0.9 * alpha))
    ctx.stroke()


def portrait_wings(ctx, tones=None):
    root = (0.1, 2.4)
    for angle, length, width in ((-2.5, 3.2, 1.0), (-2.9, 2.8, 0.8), (-0.95, 2.9, 0.9), (-0.5, 2.25, 0.7)):
        wing(ctx, root, angle, length, width, tones=tones or PORTRAIT_WING, alpha=1.15)


# ----------------------------------------------------------------- hair

CROWN = (0.12, -1.58)


def fringe_lock(tip, width, bend, curl=0.0, spread=0.3):
    root = (CROWN[0] + (tip[0] - CROWN[0]) * spread, CROWN[1] + 0.08 * abs(tip[0]))
    return hair.lock(root, tip, width, bend=bend, curl=curl, root_width=0.5, peak=0.35)


def front_pieces():
    """Crown, side locks and fringe, back to front."""
    L = hair.lock
    crown = hair.blob([(-1.2, -0.45), (-1.24, -0.95), (-0.82, -1.62), (0.2, -1.82),
                       (1.0, -1.56), (1.3, -0.8), (1.2, -0.45), (0.8, -1.0), (0.1, -1.2), (-0.75, -1.0)])
    locks = [
        # the bob's sides, in front of the ears, flipping out at the ends
        L((-1.0, -1.0), (-1.42, 1.18), 0.55, bend=-0.08, curl=-0.18, root_width=0.7),
        L((1.0, -1.0), (1.38, 1.05), 0.5, bend=0.08, curl=0.18, root_width=0.7),
        # long locks framing the face
        L((-0.8, -1.1), (-0.98, 0.95), 0.36, bend=-0.05, curl=0.1),
        L((0.78, -1.1), (0.94, 0.82), 0.32, bend=0.05, curl=-0.1),
        # the fringe, sweeping out from the crown
        fringe_lock((-0.92, -0.12), 0.5, -0.1, 0.06),
        fringe_lock((0.98, -0.1), 0.46, 0.1, -0.06),
        fringe_lock((-0.6, -0.3), 0.48, -0.06, 0.05),
        fringe_lock((0.72, -0.26), 0.46, 0.07, -0.05),
        fringe_lock((-0.26, -0.4), 0.46, -0.04, 0.06),
        fringe_lock((0.42, -0.34), 0.46, 0.05, -0.06),
        fringe_lock((0.1, -0.24), 0.42, 0.0, -0.08),
        # thin locks laid over the joins
        fringe_lock((-0.42, -0.5), 0.22, -0.05, 0.1),
        fringe_lock((0.6, -0.52), 0.22, 0.06, -0.08),
    ]
    return [crown] + locks


def back_pieces():
    """The bob behind the head, down to the neck, flipping outwards."""
    L = hair.lock
    mass = hair.blob([(-1.25, -0.9), (-0.8, -1.64), (0.2, -1.8), (1.0, -1.55), (1.3, -0.8),
                      (1.34, 0.3), (1.3, 0.95), (0.9, 1.25), (-0.9, 1.3), (-1.32, 1.0), (-1.38, 0.2)])
    flips = [
        L((-1.1, 0.3), (-1.72, 1.42), 0.55, bend=-0.1, curl=-0.25),
        L((-0.7, 0.8), (-1.2, 1.55), 0.45, bend=-0.05, curl=-0.2),
        L((1.1, 0.3), (1.66, 1.35), 0.5, bend=0.1, curl=0.25),
        L((0.7, 0.8), (1.18, 1.5), 0.42, bend=0.05, curl=0.2),
    ]
    return [mass] + flips


def ahoge():
    pts = bezier((0.05, -1.66), (0.15, -2.2), (0.68, -2.22), (0.66, -1.9), 14)
    back = bezier((0.66, -1.9), (0.58, -2.06), (0.3, -2.0), (0.24, -1.66), 14)
    return hair.Piece(pts + back[1:], None, 0.0)


def ribbon_bow(ctx, x, y, size, tones=None, outline=None, tilt=0.0):
    """A ribbon bow: two loops, two tails and a knot."""
    light, base, deep = tones or PAL["ribbon"]
    outline = outline or PAL["outline"]
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(tilt)
    ctx.scale(size, size)
    width = max(px(ctx, 1.2), 0.03)

    def loop(sign):
        def build(c):
            c.move_to(0, 0)
            c.curve_to(sign * 0.5, -0.75, sign * 1.15, -0.5, sign * 1.05, 0.05)
            c.curve_to(sign * 1.0, 0.45, sign * 0.5, 0.4, 0, 0)
            c.close_path()
        return build

    def tail(sign):
        def build(c):
            c.move_to(sign * 0.05, 0.05)
            c.curve_to(sign * 0.25, 0.5, sign * 0.4, 0.8, sign * 0.62, 1.15)
            c.line_to(sign * 0.38, 1.05)
            c.line_to(sign * 0.3, 1.25)
            c.curve_to(sign * 0.15, 0.8, sign * 0.0, 0.4, -sign * 0.1, 0.1)
            c.close_path()
        return build

    for sign in (-1, 1):
        cel(ctx, tail(sign), base, [(lambda c, s=sign: ellipse(c, s * 0.45, 0.95, 0.16, 0.4), deep)],
            outline=outline, width=width)
    for sign in (-1, 1):
        inner = (lambda c, s=sign: ellipse(c, s * 0.45, 0.12, 0.32, 0.18))
        top = (lambda c, s=sign: ellipse(c, s * 0.55, -0.38, 0.4, 0.12, -s * 0.4))
        cel(ctx, loop(sign), base, [(inner, deep), (top, light)], outline=outline, width=width)
    cel(ctx, lambda c: ellipse(c, 0, 0.02, 0.2, 0.22), base, [(lambda c: ellipse(c, -0.05, -0.05, 0.1, 0.1), light)],
        outline=outline, width=width)
    ctx.restore()


# ----------------------------------------------------------------- body

def arm(ctx, top, bottom, width, tones, outline):
    """An arm hanging from the shoulder (top) to below the picture (bottom)."""
    (x0, y0), (x1, y1) = top, bottom

    def build(c):
        c.move_to(x0 - width / 2, y0)
        c.curve_to(x0 - width * 0.6, y0 + 1.0, x1 - width * 0.5, y1 - 1.0, x1 - width * 0.42, y1)
        c.line_to(x1 + width * 0.42, y1)
        c.curve_to(x1 + width * 0.5, y1 - 1.0, x0 + width * 0.55, y0 + 1.0, x0 + width / 2, y0)
        c.close_path()

    def far_side(c):
        c.rectangle(x0 + width * 0.12, y0 - 0.2, width, y1 - y0 + 0.4)
    cel(ctx, build, tones["base"], [(far_side, tones["shade"])], outline=outline, width=px(ctx, 1.6))


def puff_sleeve(ctx, cx, cy, rx, ry, cloth, trim, outline):
    def sleeve(c):
        smooth(c, [(cx - rx, cy + ry * 0.1), (cx - rx * 0.75, cy - ry * 0.75), (cx, cy - ry),
                   (cx + rx * 0.8, cy - ry * 0.6), (cx + rx, cy + ry * 0.2), (cx + rx * 0.55, cy + ry * 0.8),
                   (cx, cy + ry * 0.65), (cx - rx * 0.6, cy + ry * 0.82)])

    def cuff(c):
        c.rectangle(cx - rx - 0.1, cy + ry * 0.5, rx * 2 + 0.2, 0.13)

    def shade_side(c):
        c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
        c.rectangle(cx - 3, cy - 3, 6, 6)
        ellipse(c, cx - rx * 0.22, cy - ry * 0.2, rx * 1.02, ry * 0.98)

    def light_side(c):
        ellipse(c, cx - rx * 0.35, cy - ry * 0.45, rx * 0.35, ry * 0.25, -0.5)
    cel(ctx, sleeve, cloth[1], [(shade_side, cloth[2]), (light_side, cloth[0]), (cuff, trim)],
        outline=outline, width=px(ctx, 2.0))
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    for k in (-0.45, 0.05, 0.5):
        ink(ctx, [(cx + rx * k, cy - ry * 0.8), (cx + rx * (k + 0.05), cy - ry * 0.2), (cx + rx * (k + 0.1), cy + ry * 0.45)],
            with_alpha(cloth[3], 0.6), taper(0.002, 0.018, 0.004))


def dress(ctx, near_arm=None):
    """The dress and its arms; near_arm, if given, draws the near arm instead of
    letting it hang."""
    white = PAL["dress"]
    outline = PAL["outline"]
    ribbon = PAL["ribbon"]
    line_w = px(ctx, 2.0)
    skin = PAL["skin"]
    bottom = 5.3
    arm(ctx, (1.42, 2.35), (1.6, bottom), 0.5, skin, skin["line"])
    if near_arm is None:
        arm(ctx, (-1.5, 2.4), (-1.72, bottom), 0.56, skin, skin["line"])
    else:
        near_arm(ctx)

    def bodice(c):
        c.move_to(-0.42, 1.62)
        c.curve_to(-0.8, 1.75, -1.25, 1.82, -1.42, 2.15)
        c.curve_to(-1.5, 2.8, -1.25, 3.4, -1.12, 3.95)
        c.curve_to(-1.3, 4.4, -1.55, 4.9, -1.65, bottom)
        c.line_to(1.6, bottom)
        c.curve_to(1.5, 4.9, 1.25, 4.4, 1.08, 3.9)
        c.curve_to(1.2, 3.4, 1.42, 2.8, 1.36, 2.1)
        c.curve_to(1.2, 1.8, 0.85, 1.7, 0.5, 1.6)
        c.close_path()

    def far_shade(c):
        c.move_to(1.0, 1.7)
        c.curve_to(1.2, 2.6, 0.92, 3.3, 0.86, 3.95)
        c.curve_to(1.05, 4.5, 1.2, 4.9, 1.3, bottom)
        c.line_to(2.0, bottom)
        c.line_to(2.0, 1.6)
        c.close_path()

    def chest_shade(c):
        ellipse(c, 0.55, 2.95, 0.5, 0.28, 0.2)

    def under_bust(c):
        c.move_to(-1.3, 3.05)
        c.curve_to(-0.6, 3.4, 0.6, 3.4, 1.3, 3.0)
        c.line_to(1.3, 3.2)
        c.curve_to(0.6, 3.6, -0.6, 3.6, -1.3, 3.25)
        c.close_path()

    cel(ctx, bodice, linear(-1.2, 1.8, 1.2, 5.0, [(0, white[0]), (1, white[1])]),
        [(far_shade, white[2]), (under_bust, with_alpha(white[2], 0.55)), (chest_shade, with_alpha(white[2], 0.35))], outline=outline, width=line_w)
    # the skirt's folds below the sash
    for x0, x1 in ((-0.95, -1.25), (-0.35, -0.45), (0.25, 0.3), (0.8, 1.05)):
        ink(ctx, bezier((x0 * 0.9, 4.25), (x0, 4.6), (x1, 4.9), (x1, bottom), 12),
            with_alpha(white[3], 0.75), taper(0.003, 0.03, 0.012))

    # an amber sash at the waist
    def sash(c):
        c.move_to(-1.16, 3.82)
        c.curve_to(-0.5, 4.0, 0.5, 4.0, 1.12, 3.78)
        c.line_to(1.14, 4.16)
        c.curve_to(0.5, 4.38, -0.5, 4.38, -1.2, 4.2)
        c.close_path()

    def sash_shade(c):
        c.rectangle(0.55, 3.6, 1.0, 1.0)

    def sash_light(c):
        c.move_to(-1.16, 3.86)
        c.curve_to(-0.5, 4.04, 0.5, 4.04, 1.12, 3.82)
        c.line_to(1.12, 3.9)
        c.curve_to(0.5, 4.12, -0.5, 4.12, -1.16, 3.94)
        c.close_path()
    cel(ctx, sash, ribbon[1], [(sash_shade, ribbon[2]), (sash_light, ribbon[0])], outline=outline, width=line_w)

    collar_and_sleeves(ctx)


def collar_and_sleeves(ctx):
    """A round collar with a blue edge, puff sleeves and a bow at the throat."""
    white = PAL["dress"]
    outline = PAL["outline"]
    trim = PAL["trim"]
    line_w = px(ctx, 2.0)

    def collar(c):
        c.move_to(-0.44, 1.6)
        c.curve_to(-0.9, 1.75, -1.3, 1.9, -1.4, 2.2)
        c.curve_to(-1.0, 2.6, -0.4, 2.6, 0.05, 2.3)
        c.curve_to(0.5, 2.6, 1.1, 2.55, 1.38, 2.15)
        c.curve_to(1.2, 1.85, 0.9, 1.7, 0.5, 1.6)
        c.curve_to(0.35, 1.95, -0.25, 1.98, -0.44, 1.6)
        c.close_path()

    def collar_edge(c):
        c.move_to(-1.45, 2.12)
        c.curve_to(-1.0, 2.52, -0.4, 2.52, 0.05, 2.22)
        c.curve_to(0.5, 2.52, 1.1, 2.48, 1.42, 2.06)
        c.line_to(1.42, 2.3)
        c.curve_to(1.1, 2.7, 0.5, 2.75, 0.05, 2.42)
        c.curve_to(-0.4, 2.75, -1.0, 2.75, -1.45, 2.3)
        c.close_path()

    cel(ctx, collar, white[0], [(lambda c: ellipse(c, 1.05, 2.2, 0.45, 0.3), with_alpha(white[2], 0.8)),
                                (collar_edge, trim[1])],
        outline=outline, width=line_w)
    puff_sleeve(ctx, 1.38, 2.42, 0.42, 0.5, white, trim[1], outline)
    puff_sleeve(ctx, -1.48, 2.5, 0.5, 0.56, white, trim[1], outline)
    ribbon_bow(ctx, 0.06, 2.22, 0.5)


# ----------------------------------------------------------------- portrait

# A round, childlike face: full cheeks, a small soft chin, big round eyes.
LOOK = face.look_of(near=-1.0, far=0.98, jaw=0.5, chin=(0.12, 1.08), chin_round=0.4, bulge=0.14, neck=0.9,
                    near_eye=(-0.44, 0.15, 0.6, 0.7), far_eye=(0.5, 0.13, 0.5, 0.68), slant=0.05, iris=1.04,
                    brow_y=-0.33, brow_weight=1.6, mouth=(0.2, 0.78, 0.95))

MOODS = {
    "cheerful": face.mood_of(lift=0.04),
    "surprised": face.mood_of(openness=1.12, iris=0.86, gaze=0.04, mouth="gasp", lift=0.14, angle=-0.03,
                              extras=("sweat",)),
    "worried": face.mood_of(openness=0.88, slant=-0.15, gaze=0.0, mouth="frown", lift=0.22, angle=-0.06, blush=0.7),
    "resolute": face.mood_of(openness=0.86, slant=0.2, gaze=0.14, mouth="shout", mouth_size=0.9, lift=-0.07,
                             angle=0.12),
}


def head(ctx, mood="cheerful", outer=2.2, inner=1.0):
    """ソラ's head: her face, the bob with its ahoge and the ribbons in her hair;
    the hair's outline `outer` and its lines between locks `inner` pixels wide."""
    tones, outline = PAL["hair"], PAL["outline"]
    front = front_pieces()
    face.head(ctx, PAL, LOOK, MOODS[mood], hair_shadow=hair.shadow_of(front[3:], (0.05, 0.12)))
    ring = hair.angel_ring(-1.22, 0.26, tones)
    hair.draw_mass(ctx, [ahoge()] + front, tones, outline, paint=hair.hair_gradient(tones), ring=ring,
                   outer=outer, inner=inner)
    # ribbons tie the locks framing the face
    ribbon_bow(ctx, -1.0, 0.58, 0.3, tilt=0.25)
    ribbon_bow(ctx, 0.95, 0.5, 0.26, tilt=-0.25)
    face.over_hair(ctx, PAL, LOOK, MOODS[mood])


def waving_arm(ctx):
    """The near arm bent up at the elbow, the open hand raised beside her face."""
    body.arm(ctx, (-1.5, 2.45), (-2.02, 3.25), (-1.96, 1.62), PAL["skin"], "relaxed", 1, hand_turn=0.2,
             hand_size=2.2, widths=(0.5, 0.37, 0.24))


def portrait(ctx, mood="cheerful"):
    """ソラ leaning eagerly towards whoever she talks to, one hand up in greeting."""
    tones, outline = PAL["hair"], PAL["outline"]
    back_tones = (tones[1], tones[2], tones[3], tones[3])
    with face.turned(ctx, 0.05, (0.0, 3.0)):
        portrait_wings(ctx)
        # her head tilts a little further, towards the one she talks to
        with face.turned(ctx, 0.06):
            hair.draw_mass(ctx, back_pieces(), back_tones, outline, paint=shade(tones[1], -0.1), sheen=False)
        dress(ctx, waving_arm)
        with face.turned(ctx, 0.06):
            head(ctx, mood)


# ----------------------------------------------------------------- the player's sprite

# Wing angles from straight up for the three frames of the beat: raised, level, lowered.
BEAT = [0.95, 1.2, 1.45]


def back_hair_pieces():
    """The bob seen from behind: a round mass, locks from the crown, flips at the ends."""
    L = hair.lock
    mass = hair.blob([(-1.32, -0.1), (-1.15, -0.92), (-0.6, -1.38), (0.1, -1.48), (0.8, -1.28),
                      (1.26, -0.72), (1.36, 0.1), (1.25, 0.78), (0.6, 1.05), (-0.6, 1.05), (-1.3, 0.78)])
    whorl = (0.08, -0.95)
    locks = [L(whorl, tip, 0.7, bend=bend, curl=curl, root_width=0.3, peak=0.45)
             for tip, bend, curl in (((-1.28, 0.8), -0.1, -0.1), ((-0.62, 1.12), -0.05, -0.05),
                                     ((0.08, 1.18), 0.0, 0.0), ((0.72, 1.12), 0.05, 0.05),
                                     ((1.3, 0.78), 0.1, 0.1))]
    flips = [L((-0.9, 0.55), (-1.62, 1.05), 0.5, bend=-0.15, curl=-0.35),
             L((0.9, 0.55), (1.62, 1.02), 0.5, bend=0.15, curl=0.35)]
    return [mass] + flips + locks


def back_dress(ctx, frame):
    white = PAL["dress"]
    ribbon, trim = PAL["ribbon"], PAL["trim"]
    outline = PAL["outline"]
    skin = PAL["skin"]
    w = max(px(ctx, 1.2), 0.04)
    sway = (frame - 1) * 0.04
    # legs dangling below the hem, one a little bent
    for sign, bend in ((-1, 0.0), (1, 0.12)):
        def leg(c, s=sign, b=bend):
            c.move_to(s * 0.3 - 0.15, 2.35)
            c.line_to(s * 0.32 - 0.14 + b * s, 3.05 - b)
            c.line_to(s * 0.32 + 0.14 + b * s, 3.05 - b)
            c.line_to(s * 0.3 + 0.15, 2.35)
            c.close_path()
        cel(ctx, leg, skin["base"], [(lambda c, s=sign: c.rectangle(s * 0.3, 2.3, 0.2, 0.9), skin["shade"])],
            outline=skin["line"], width=w)
        cel(ctx, lambda c, s=sign, b=bend: ellipse(c, s * 0.33 + b * s, 3.1 - b, 0.2, 0.14), trim[1], [],
            outline=outline, width=w)
    # arms a little away from the body
    for sign in (-1, 1):
        def arm(c, s=sign):
            c.move_to(s * 0.5, 1.25)
            c.curve_to(s * 0.85, 1.45, s * 1.0, 1.75, s * 1.05, 2.05)
            c.curve_to(s * 1.07, 2.25, s * 0.84, 2.27, s * 0.82, 2.1)
            c.curve_to(s * 0.76, 1.88, s * 0.6, 1.7, s * 0.45, 1.55)
            c.close_path()
        cel(ctx, arm, skin["base"], [], outline=skin["line"], width=w)

    def skirt(c):
        c.move_to(-0.55, 1.1)
        c.curve_to(-0.7, 1.6, -1.15 + sway, 2.1, -1.12 + sway, 2.5)
        c.curve_to(-0.6, 2.68, 0.6, 2.68, 1.12 + sway, 2.5)
        c.curve_to(1.15 + sway, 2.1, 0.7, 1.6, 0.55, 1.1)
        c.close_path()

    def skirt_shade(c):
        c.move_to(0.25, 1.1)
        c.curve_to(0.45, 1.7, 0.65, 2.2, 0.6, 2.7)
        c.line_to(1.4, 2.7)
        c.line_to(1.4, 1.0)
        c.close_path()

    def hem(c):
        c.move_to(-1.2, 2.38)
        c.curve_to(-0.6, 2.56, 0.6, 2.56, 1.2, 2.38)
        c.line_to(1.2, 2.7)
        c.line_to(-1.2, 2.7)
        c.close_path()
    cel(ctx, skirt, white[0], [(skirt_shade, white[2]), (hem, trim[1])], outline=outline, width=w)

    def sash(c):
        c.rectangle(-0.62, 1.55, 1.24, 0.2)
    cel(ctx, sash, ribbon[1], [(lambda c: c.rectangle(0.2, 1.5, 0.6, 0.3), ribbon[2])], outline=outline, width=w)
    for sign in (-1, 1):
        cel(ctx, lambda c, s=sign: ellipse(c, s * 0.58, 1.25, 0.28, 0.24), white[0],
            [(lambda c, s=sign: ellipse(c, s * 0.58 + 0.08, 1.33, 0.18, 0.14), white[2])], outline=outline, width=w)
    ribbon_bow(ctx, 0.0, 1.62, 0.62, tilt=sway)


def sprite(ctx, frame):
    """ソラ seen from behind, flying up the screen; the chest is at (0, 1.27)."""
    tones, outline = PAL["hair"], PAL["outline"]
    back_dress(ctx, frame)
    # the wings grow from the shoulder blades, over the dress as seen from behind
    spread = BEAT[frame]
    for sign in (-1, 1):
        wing(ctx, (sign * 0.15, 1.45), -math.pi / 2 + sign * (spread + 0.45), 2.6, 0.8)
    for sign in (-1, 1):
        wing(ctx, (sign * 0.15, 1.3), -math.pi / 2 + sign * spread, 3.0, 0.9)
    hair.draw_mass(ctx, back_hair_pieces(), tones, outline, paint=hair.hair_gradient(tones, top=-1.5, bottom=1.2),
                   outer=1.3, inner=0.6, ring=hair.angel_ring(-0.85, 0.3, tones, left=-1.3, right=1.3, alpha=0.8))
    hair.draw_mass(ctx, [ahoge_back()], tones, outline, paint=tones[1], outer=1.2, inner=0.5)
    ribbon_bow(ctx, -1.1, 0.45, 0.62, tilt=0.3)
    ribbon_bow(ctx, 1.1, 0.45, 0.62, tilt=-0.3)


def ahoge_back():
    pts = bezier((-0.05, -1.4), (0.0, -2.0), (0.55, -2.05), (0.55, -1.72), 12)
    back = bezier((0.55, -1.72), (0.48, -1.9), (0.2, -1.85), (0.15, -1.42), 12)
    return hair.Piece(pts + back[1:], None, 0.0)


def paint_sprite(frame, size=96, unit=11.0):
    from common import Canvas
    canvas = Canvas(size, size)
    ctx = canvas.ctx
    ctx.translate(size / 2, size / 2 - 1.27 * unit)
    ctx.scale(unit, unit)
    sprite(ctx, frame)
    return with_rim(canvas.image(), SPRITE_RIM, SPRITE_RIM_WIDTH)


def with_rim(image, colour, width):
    """The picture over a solid rim `width` pixels wide around its silhouette.

    The rim lies outside the silhouette and under its soft edge only, so the
    translucent wings keep their colour inside."""
    import numpy as np
    from PIL import Image
    from scipy import ndimage
    pixels = np.asarray(image).astype(np.float64) / 255.0
    alpha = pixels[..., 3]
    inside = alpha > 0.3
    outside_distance = ndimage.distance_transform_edt(~inside)
    inside_distance = ndimage.distance_transform_edt(inside)
    cover = np.clip(width + 0.5 - outside_distance, 0.0, 1.0)
    cover[inside & (inside_distance > 1.0)] = 0.0
    rim = np.zeros_like(pixels)
    rim[..., :3] = np.array(colour) / 255.0
    rim[..., 3] = cover
    rim_image = Image.fromarray(np.round(rim * 255).astype(np.uint8), "RGBA")
    return Image.alpha_composite(rim_image, image)
