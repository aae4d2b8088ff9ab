"""Small full figures seen from the front (the boss sprites): head units, eye line at the origin.

Proportions: the chin at y 1.0, shoulders at 1.2, the waist at 1.95, a hem
near 3.3 and the feet below. Clothes here are the shapes several of the cast
share; each character adds its own hair and props.
"""
from common import linear, radial, rgb
from figures import face, hair
from figures.pen import (bezier, cel, ellipse, ink, offset_points, poly, px, shade, source,
                         taper, with_alpha)

LINE = 1.3        # silhouette line of the small figures, in final pixels
INNER = 0.6


def width(ctx):
    return max(px(ctx, 1.2), 0.03)


def head(ctx, pal, back, front, expression, paint=None, back_paint=None, tip_paint=None, ring_y=-1.25,
         before_face=None):
    """Back hair, neck, face and front hair of a front-facing small figure.

    before_face(ctx), if given, draws the body between the back hair and the face.
    """
    tones, outline = pal["hair"], pal["outline"]
    back_tones = (tones[1], tones[2], tones[3], tones[3])
    if back:
        hair.draw_mass(ctx, back, back_tones, outline, paint=back_paint or tones[2], outer=LINE, inner=INNER,
                       tip_paint=tip_paint)
    if before_face is not None:
        before_face(ctx)
    face.neck(ctx, pal, chibi=True, front=True)
    face.skin(ctx, pal, front=True, hair_shadow=hair.shadow_of(front[1:], (0.0, 0.1)))
    face.features(ctx, pal, expression, front=True)
    face.brows(ctx, pal, expression, front=True)
    hair.draw_mass(ctx, front, tones, outline, paint=paint or hair.hair_gradient(tones, top=-1.9, bottom=1.2),
                   outer=LINE, inner=INNER, tip_paint=tip_paint,
                   ring=hair.angel_ring(ring_y, 0.3, tones, left=-1.3, right=1.3, alpha=0.7))


def crown():
    return hair.blob([(-1.24, -0.3), (-1.12, -1.3), (0.0, -1.88), (1.12, -1.3), (1.24, -0.3), (0.6, -0.95),
                      (-0.6, -0.95)])


def fringe(tips, width_=0.5, root_y=-1.6, spread=0.3):
    """Locks from the crown to the given tips (x, y, bend)."""
    return [hair.lock((x * spread, root_y), (x, y), width_, bend=b, curl=-b, root_width=0.5) for x, y, b in tips]


# ----------------------------------------------------------------- clothes

def torso(ctx, cloth, outline, waist=1.95, shoulders=0.62):
    def build(c):
        c.move_to(-0.3, 1.08)
        c.curve_to(-0.5, 1.12, -shoulders, 1.2, -shoulders - 0.02, 1.4)
        c.curve_to(-shoulders + 0.02, 1.7, -0.6, 1.85, -0.6, waist + 0.05)
        c.line_to(0.6, waist + 0.05)
        c.curve_to(0.6, 1.85, shoulders - 0.02, 1.7, shoulders + 0.02, 1.4)
        c.curve_to(shoulders, 1.2, 0.5, 1.12, 0.3, 1.08)
        c.close_path()
    cel(ctx, build, cloth[1], [(lambda c: c.rectangle(0.25, 1.0, 1.0, 1.2), cloth[2])], outline=outline,
        width=width(ctx))


def crossed_collar(ctx, band, inner, outline, bottom=1.95):
    """A kimono collar seen from the front: the wearer's left panel over the right (a 'y')."""
    w = width(ctx)

    def opening(c):
        poly(c, [(-0.28, 1.06), (0.0, 1.62), (0.28, 1.06)])
    cel(ctx, opening, inner[1], [], outline=None)
    under = bezier((-0.3, 1.05), (-0.2, 1.3), (0.1, 1.7), (0.5, bottom), 12)
    over = bezier((0.3, 1.05), (0.2, 1.3), (-0.1, 1.7), (-0.5, bottom), 12)
    for edge in (under, over):
        def strip(c, edge=edge):
            poly(c, offset_points(edge, -0.07) + offset_points(edge, 0.07)[::-1])
        cel(ctx, strip, band[0], [], outline=outline, width=w)


def wide_sleeve(ctx, shoulder, side, lift, cloth, outline, cuff=None, length=1.35):
    """A wide hanging sleeve from the shoulder; lift raises it outwards (radians)."""
    x, y = shoulder
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(-side * lift)
    w = width(ctx)

    def build(c):
        c.move_to(-side * 0.12, -0.05)
        c.curve_to(side * 0.35, -0.1, side * 0.6, 0.5, side * 0.72, length)
        c.curve_to(side * 0.4, length + 0.12, side * 0.05, length + 0.1, -side * 0.2, length - 0.05)
        c.curve_to(-side * 0.25, 0.7, -side * 0.25, 0.3, -side * 0.12, -0.05)
        c.close_path()

    def inner(c):
        ellipse(c, side * 0.1, length - 0.05, 0.3, 0.1)

    def fold_shade(c):
        c.move_to(side * 0.3, 0.3)
        c.curve_to(side * 0.45, 0.7, side * 0.55, 1.0, side * 0.6, length + 0.2)
        c.line_to(side * 1.0, length + 0.2)
        c.line_to(side * 1.0, 0.0)
        c.close_path()
    layers = [(fold_shade, cloth[2]), (inner, shade(cloth[2], -0.3))]
    if cuff is not None:
        layers.append((lambda c: poly(c, [(-side * 0.3, length - 0.2), (side * 0.8, length - 0.1),
                                          (side * 0.8, length + 0.3), (-side * 0.3, length + 0.3)]), cuff))
    cel(ctx, build, linear(0, 0, 0, length, [(0, cloth[0]), (1, cloth[1])]), layers, outline=outline, width=w)
    ctx.restore()


def hand_at(ctx, pal, x, y, size=0.16):
    skin = pal["skin"]
    cel(ctx, lambda c: ellipse(c, x, y, size, size * 0.9), skin["base"], [], outline=skin["line"], width=width(ctx))


def long_skirt(ctx, tones, outline, top=1.9, hem=3.35, flare=1.15, pleats=True, light_band=None):
    """Hakama or a long robe: flaring from the waist to just above the feet."""
    def build(c):
        c.move_to(-0.62, top)
        c.line_to(0.62, top)
        c.curve_to(0.75, 2.5, flare - 0.05, 3.0, flare, hem)
        c.curve_to(0.4, hem + 0.1, -0.4, hem + 0.1, -flare, hem)
        c.curve_to(-flare + 0.05, 3.0, -0.75, 2.5, -0.62, top)
        c.close_path()

    def far(c):
        c.move_to(0.3, top)
        c.curve_to(0.45, 2.5, 0.6, 3.0, 0.62, hem + 0.2)
        c.line_to(1.5, hem + 0.2)
        c.line_to(1.5, top)
        c.close_path()
    layers = [(far, tones[2])]
    if light_band is not None:
        layers.append((lambda c: c.rectangle(-1.5, top, 3.0, 0.16), light_band))
    cel(ctx, build, linear(0, top, 0, hem, [(0, tones[1]), (1, shade(tones[1], -0.08))]), layers, outline=outline,
        width=width(ctx))
    if pleats:
        for x in (-0.55, -0.2, 0.2, 0.55):
            ink(ctx, [(x * 0.8, top + 0.3), (x * 1.25, hem - 0.05)], with_alpha(tones[3], 0.8),
                taper(0.02, 0.05, 0.03), min_px=0.7)


def feet(ctx, colour, outline, y=3.45, apart=0.32, sole=None):
    for sign in (-1, 1):
        cel(ctx, lambda c, s=sign: ellipse(c, s * apart, y, 0.22, 0.13), colour, [], outline=outline, width=width(ctx))
        if sole is not None:
            cel(ctx, lambda c, s=sign: c.rectangle(s * apart - 0.2, y + 0.08, 0.4, 0.1), sole, [], outline=outline,
                width=width(ctx))


def sash(ctx, fill, outline, y=1.9, height=0.22):
    cel(ctx, lambda c: c.rectangle(-0.64, y - height / 2, 1.28, height), fill,
        [(lambda c: c.rectangle(0.3, y - height, 0.5, height * 2), with_alpha((0.1, 0.05, 0.2, 1), 0.15))],
        outline=outline, width=width(ctx))


def mist(ctx, puffs, tones=(rgb("#ffffff"), rgb("#e8e6f8")), alpha=1.0):
    white, lilac = tones
    for x, y, r in puffs:
        ellipse(ctx, x, y, r, r * 0.75)
        source(ctx, radial(x, y, r, [(0, with_alpha(white, 0.85 * alpha)), (0.6, with_alpha(lilac, 0.5 * alpha)),
                                     (1, with_alpha(lilac, 0.0))]))
        ctx.fill()