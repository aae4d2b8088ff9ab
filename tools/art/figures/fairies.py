"""The small enemies: fairies of five colours, seen from the front (96 px) and from the
side flying left (64 px), each in three wing-flap frames. One drawing, many palettes.

They are plainly not ソラ: round faces, a simple dress with a white apron, a big
bow on the head and round insect wings of their own colour.
"""

from common import Canvas, linear, radial, rgb
from figures import face, hair
from figures.palettes import FAIRY_COLOURS
from figures.pen import bezier, cel, ellipse, ink, poly, px, shade, source, spline_points, taper, with_alpha

# Wing angles (radians from straight up, outwards) for the three flap frames.
FLAP = [0.45, 0.9, 1.35]
# How wide the wings look in each frame: a wing beating forwards is seen edge-on.
SQUASH = [1.0, 0.85, 0.65]


# How much lighter than the dress the hair is; red hair stays red.
HAIR_LIGHTEN = {"R": 0.12}


def palette(letter):
    light, base, deep, outline = FAIRY_COLOURS[letter]
    hair_base = shade(base, HAIR_LIGHTEN.get(letter, 0.35))
    return dict(
        hair=(shade(base, 0.7), hair_base, shade(base, 0.05), shade(deep, -0.1)),
        dress=(light, base, deep, shade(deep, -0.25)),
        outline=outline,
        eye=(shade(outline, -0.2), shade(deep, -0.1), base, shade(light, 0.5)),
        lash=shade(outline, -0.2),
        skin=dict(light=rgb("#fff7f1"), base=rgb("#ffe7da"), shade=rgb("#f5c3b2"), deep=rgb("#e29c92"),
                  line=shade(outline, 0.1), blush=rgb("#ff8ea4")),
        wing=(shade(light, 0.6), light, base),
    )


# ----------------------------------------------------------------- wings

def round_wing(ctx, root, angle, length, width, pal, squash=1.0):
    """A round insect wing turned `angle` from straight up (positive: to the right)."""
    light, mid, deep = pal["wing"]
    outline = pal["outline"]
    ctx.save()
    ctx.translate(*root)
    ctx.rotate(angle)
    ctx.scale(squash, 1.0)

    def shape(c):
        c.move_to(0, 0)
        c.curve_to(-width * 0.55, -length * 0.25, -width * 0.6, -length * 0.9, 0, -length)
        c.curve_to(width * 0.6, -length * 0.92, width * 0.5, -length * 0.3, 0, 0)
        c.close_path()
    ctx.new_path()
    shape(ctx)
    source(ctx, linear(0, 0, 0, -length, [(0, with_alpha(mid, 0.85)), (0.6, with_alpha(light, 0.6)),
                                          (1, with_alpha(light, 0.8))]))
    ctx.fill_preserve()
    ctx.set_line_width(max(px(ctx, 1.2), 0.05))
    source(ctx, with_alpha(outline, 0.9))
    ctx.stroke()
    ink(ctx, bezier((0, -0.1 * length), (-0.05 * width, -0.45 * length), (-0.02 * width, -0.7 * length),
                    (0.05 * width, -0.88 * length), 10), with_alpha(deep, 0.7), taper(0.0, 0.08, 0.0), min_px=0.6)
    ellipse(ctx, -0.12 * width, -0.72 * length, 0.16 * width, 0.12 * length, 0.3)
    source(ctx, (1, 1, 1, 0.6))
    ctx.fill()
    ctx.restore()


def wing_pairs(ctx, pal, frame, root_y, big=1.0):
    flap, squash = FLAP[frame], SQUASH[frame]
    for sign in (-1, 1):
        round_wing(ctx, (sign * 0.25, root_y), sign * (flap + 1.0), 2.5 * big, 2.0 * big, pal, squash)
    for sign in (-1, 1):
        round_wing(ctx, (sign * 0.25, root_y - 0.1), sign * (flap * 0.8 + 0.15), 3.4 * big, 2.4 * big, pal, squash)


# ----------------------------------------------------------------- front view

def front_hair_pieces():
    L = hair.lock
    back = hair.blob([(-1.3, -0.5), (-1.05, -1.45), (0.0, -1.9), (1.05, -1.45), (1.3, -0.5),
                      (1.28, 0.6), (0.9, 0.95), (-0.9, 0.95), (-1.28, 0.6)])
    crown = hair.blob([(-1.22, -0.3), (-1.1, -1.3), (0.0, -1.86), (1.1, -1.3), (1.22, -0.3), (0.6, -0.9),
                       (-0.6, -0.9)])
    front = [crown,
             L((-0.95, -1.0), (-1.15, 0.75), 0.5, bend=-0.04, curl=0.1),
             L((0.95, -1.0), (1.15, 0.75), 0.5, bend=0.04, curl=-0.1)]
    for tip, bend in (((-0.8, -0.3), -0.08), ((-0.4, -0.42), -0.04), ((0.0, -0.32), 0.0),
                      ((0.4, -0.42), 0.04), ((0.8, -0.3), 0.08)):
        front.append(L((tip[0] * 0.3, -1.6), tip, 0.55, bend=bend, curl=-bend, root_width=0.5))
    return [back], front


def head_bow(ctx, x, y, size, pal):
    from figures.sora import ribbon_bow
    white = rgb("#ffffff")
    ribbon_bow(ctx, x, y, size, tones=(white, rgb("#f4f4fb"), shade(pal["dress"][0], -0.1)), outline=pal["outline"])


def front_dress(ctx, pal):
    dress = pal["dress"]
    outline = pal["outline"]
    skin = pal["skin"]
    w = max(px(ctx, 1.3), 0.04)
    # legs and shoes
    for sign in (-1, 1):
        def leg(c, s=sign):
            c.rectangle(s * 0.38 - 0.17, 2.5, 0.34, 0.85)
        cel(ctx, leg, skin["base"], [(lambda c, s=sign: c.rectangle(s * 0.38 + 0.02, 2.5, 0.2, 0.9), skin["shade"])],
            outline=skin["line"], width=w)
        cel(ctx, lambda c, s=sign: ellipse(c, s * 0.42, 3.42, 0.24, 0.16), dress[2], [], outline=outline, width=w)
    def skirt(c):
        c.move_to(-0.55, 1.1)
        c.curve_to(-0.7, 1.7, -1.2, 2.3, -1.2, 2.75)
        c.curve_to(-0.6, 2.95, 0.6, 2.95, 1.2, 2.75)
        c.curve_to(1.2, 2.3, 0.7, 1.7, 0.55, 1.1)
        c.close_path()

    def skirt_shade(c):
        c.move_to(0.3, 1.1)
        c.curve_to(0.5, 1.8, 0.75, 2.4, 0.7, 2.95)
        c.line_to(1.5, 2.95)
        c.line_to(1.5, 1.0)
        c.close_path()

    def apron(c):
        c.move_to(-0.3, 1.55)
        c.curve_to(-0.42, 2.0, -0.6, 2.4, -0.6, 2.72)
        c.curve_to(-0.2, 2.82, 0.2, 2.82, 0.6, 2.72)
        c.curve_to(0.6, 2.4, 0.42, 2.0, 0.3, 1.55)
        c.close_path()
    cel(ctx, skirt, linear(0, 1.1, 0, 2.9, [(0, dress[1]), (1, dress[1])]),
        [(skirt_shade, dress[2]), (lambda c: c.rectangle(-1.3, 2.62, 2.6, 0.14), dress[0])],
        outline=outline, width=w)
    cel(ctx, apron, rgb("#ffffff"), [(lambda c: c.rectangle(0.1, 1.5, 0.6, 1.4), rgb("#dde3f0"))],
        outline=outline, width=w)
    # arms held out a little, in front of the skirt
    for sign in (-1, 1):
        def arm(c, s=sign):
            c.move_to(s * 0.5, 1.3)
            c.curve_to(s * 0.85, 1.5, s * 1.05, 1.8, s * 1.12, 2.15)
            c.curve_to(s * 1.15, 2.35, s * 0.9, 2.38, s * 0.88, 2.2)
            c.curve_to(s * 0.8, 1.95, s * 0.6, 1.75, s * 0.45, 1.6)
            c.close_path()
        cel(ctx, arm, skin["base"], [], outline=skin["line"], width=w)

    # puff sleeves and a white collar
    for sign in (-1, 1):
        cel(ctx, lambda c, s=sign: ellipse(c, s * 0.6, 1.32, 0.3, 0.26), dress[1],
            [(lambda c, s=sign: ellipse(c, s * 0.6 + 0.1, 1.42, 0.2, 0.16), dress[2])], outline=outline, width=w)

    def collar(c):
        c.move_to(-0.5, 1.05)
        c.curve_to(-0.4, 1.45, 0.4, 1.45, 0.5, 1.05)
        c.curve_to(0.2, 1.15, -0.2, 1.15, -0.5, 1.05)
        c.close_path()
    cel(ctx, collar, rgb("#ffffff"), [], outline=outline, width=w)


def front_fairy(ctx, pal, frame, big=1.0):
    """A fairy facing the player, in head units with the eye line at the origin."""
    tones, outline = pal["hair"], pal["outline"]
    wing_pairs(ctx, pal, frame, 1.5, big)
    back, front = front_hair_pieces()
    hair.draw_mass(ctx, back, (tones[1], tones[2], tones[3], tones[3]), outline, paint=tones[2], outer=1.3, inner=0.6)
    front_dress(ctx, pal)
    face.skin(ctx, pal, front=True, hair_shadow=hair.shadow_of(front[3:], (0.0, 0.1)))
    face.features(ctx, pal, "cheerful", front=True, mouth_kind="smile")
    hair.draw_mass(ctx, front, tones, outline, paint=hair.hair_gradient(tones, top=-1.9, bottom=0.9),
                   outer=1.3, inner=0.6, ring=hair.angel_ring(-1.25, 0.3, tones, left=-1.3, right=1.3, alpha=0.7))
    head_bow(ctx, 0.0, -1.75, 0.55, pal)


def paint_front(letter, frame, size=96, unit=12.5, big=1.0):
    canvas = Canvas(size, size)
    ctx = canvas.ctx
    ctx.translate(size / 2, size / 2 - 0.55 * unit)
    ctx.scale(unit, unit)
    front_fairy(ctx, palette(letter), frame, big)
    return canvas.image()


# ----------------------------------------------------------------- side view

def profile_face_points():
    """A face seen from its left side: forehead, nose tip, chin, jaw."""
    return spline_points([(-0.55, -1.35), (-0.92, -0.8), (-1.04, -0.2), (-1.08, 0.2), (-1.0, 0.36),
                          (-0.95, 0.6), (-0.78, 0.86), (-0.45, 0.98), (0.1, 0.9), (0.6, 0.5),
                          (0.8, -0.2), (0.5, -1.2)], closed=True)


SIDE_LINE = 1.5   # outline of the side view, in final pixels


def side_fairy(ctx, pal, frame):
    """A fairy flying to the left, seen from her left side."""
    tones, outline = pal["hair"], pal["outline"]
    dress = pal["dress"]
    skin = pal["skin"]
    # a heavier line than the front view: the side view is small and often
    # crosses busy ground
    w = max(px(ctx, SIDE_LINE), 0.05)
    flap = FLAP[frame]
    # the far wings first, then the body, then the near wings
    round_wing(ctx, (0.75, 1.3), 0.45 + flap * 0.5, 2.7, 1.8, pal, 0.8)
    L = hair.lock
    back = [hair.blob([(-0.6, -1.5), (0.4, -1.75), (1.2, -1.1), (1.35, -0.2), (1.2, 0.6), (0.6, 0.9),
                       (0.1, 0.3), (-0.3, -0.6)]),
            L((0.8, -0.5), (1.9, 0.65), 0.7, bend=-0.12, curl=-0.2)]
    hair.draw_mass(ctx, back, (tones[1], tones[2], tones[3], tones[3]), outline, paint=tones[2], outer=SIDE_LINE, inner=0.5)
    # legs trailing behind and up, the body leaning into the flight
    for dx, lift in ((0.0, 0.0), (0.3, -0.25)):
        def leg(c, dx=dx, lift=lift):
            c.move_to(0.4 + dx, 2.25)
            c.curve_to(0.8 + dx, 2.7 + lift, 1.3 + dx, 2.85 + lift, 1.8 + dx, 2.75 + lift)
            c.line_to(1.85 + dx, 2.4 + lift)
            c.curve_to(1.4 + dx, 2.45 + lift, 1.05 + dx, 2.3 + lift, 0.85 + dx, 1.95)
            c.close_path()
        cel(ctx, leg, skin["base"], [], outline=skin["line"], width=w)
        cel(ctx, lambda c, dx=dx, lift=lift: ellipse(c, 2.0 + dx, 2.58 + lift, 0.22, 0.16, -0.3), dress[2], [],
            outline=outline, width=w)

    def body(c):
        c.move_to(-0.3, 0.95)
        c.curve_to(-0.6, 1.5, -0.55, 2.1, -0.3, 2.5)
        c.curve_to(0.4, 2.75, 1.3, 2.55, 1.7, 2.05)
        c.curve_to(1.2, 1.6, 0.8, 1.2, 0.55, 0.88)
        c.close_path()
    cel(ctx, body, dress[1], [(lambda c: ellipse(c, 0.85, 2.05, 0.75, 0.45), dress[2]),
                              (lambda c: poly(c, [(-0.7, 2.3), (1.8, 1.85), (1.9, 2.2), (-0.6, 2.75)]), dress[0])],
        outline=outline, width=w)

    def apron(c):
        c.move_to(-0.32, 1.3)
        c.curve_to(-0.55, 1.7, -0.52, 2.1, -0.32, 2.45)
        c.curve_to(-0.05, 2.55, 0.15, 2.5, 0.22, 2.42)
        c.curve_to(0.15, 1.95, 0.1, 1.6, 0.0, 1.3)
        c.close_path()
    cel(ctx, apron, rgb("#ffffff"), [], outline=outline, width=w)
    # the near arm reaching forwards
    def arm(c):
        c.move_to(0.05, 1.2)
        c.curve_to(-0.3, 1.45, -0.65, 1.6, -0.9, 1.55)
        c.curve_to(-1.05, 1.5, -1.05, 1.75, -0.88, 1.8)
        c.curve_to(-0.55, 1.85, -0.2, 1.75, 0.2, 1.5)
        c.close_path()
    cel(ctx, arm, skin["base"], [], outline=skin["line"], width=w)
    cel(ctx, lambda c: ellipse(c, 0.12, 1.25, 0.28, 0.24), dress[1], [], outline=outline, width=w)
    # the head
    pts = profile_face_points()
    cel(ctx, lambda c: poly(c, pts), skin["base"], [(lambda c: ellipse(c, 0.45, 0.5, 0.5, 0.45), skin["shade"])],
        outline=skin["line"], width=w)
    ellipse(ctx, -0.62, 0.5, 0.26, 0.13)
    source(ctx, radial(-0.62, 0.5, 0.26, [(0, with_alpha(skin["blush"], 0.6)), (1, with_alpha(skin["blush"], 0))]))
    ctx.fill()
    face.eye(ctx, pal, -0.5, 0.08, 0.44, 0.74, 1, -0.12, 1.0, 0.0)
    ink(ctx, [(-0.98, 0.68), (-0.88, 0.72), (-0.8, 0.68)], skin["line"], taper(0.05, 0.06, 0.05), min_px=0.8)
    front = [hair.blob([(-1.05, -0.6), (-0.9, -1.4), (0.0, -1.8), (0.9, -1.4), (1.2, -0.5), (0.9, 0.1),
                        (0.3, -0.6), (-0.4, -0.7)]),
             L((-0.3, -1.5), (-1.12, -0.3), 0.6, bend=0.08, curl=-0.05),
             L((0.1, -1.5), (-0.7, -0.35), 0.55, bend=0.06),
             L((0.55, -1.3), (0.5, 0.55), 0.55, bend=-0.05, curl=0.1)]
    hair.draw_mass(ctx, front, tones, outline, paint=hair.hair_gradient(tones, top=-1.8, bottom=0.8),
                   outer=SIDE_LINE, inner=0.5, ring=hair.angel_ring(-1.3, 0.3, tones, left=-1.2, right=1.2, alpha=0.7))
    head_bow(ctx, 0.5, -1.6, 0.45, pal)
    round_wing(ctx, (0.55, 1.25), 0.2 + flap * 0.55, 2.9, 1.9, pal, 0.85)


def paint_side(letter, frame, size=64, unit=10.0):
    canvas = Canvas(size, size)
    ctx = canvas.ctx
    ctx.translate(size / 2 - 0.75 * unit, size / 2 - 0.45 * unit)
    ctx.scale(unit, unit)
    side_fairy(ctx, palette(letter), frame)
    return canvas.image()


def painters():
    table = {"RC_FAILY_R": lambda: paint_front("R", 0, unit=14.5, big=1.05)}
    for letter in "RBGHP":
        for frame in range(3):
            table[f"RC_FAILY_{letter}{frame + 1}"] = (lambda l=letter, f=frame: paint_front(l, f))
    for letter in "RBGH":
        for frame in range(3):
            table[f"RC_MFAILY_{letter}{frame + 1}"] = (lambda l=letter, f=frame: paint_side(l, f))
    return table
