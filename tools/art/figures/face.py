"""The face of every character, in head units, turned a little to the viewer's right.

Head units: the origin sits between the eyes on the eye line, the cheeks are
about one unit either side, the chin at y 1.2, the top of the skull at y -1.5.
A boss portrait is the same drawing mirrored, so every face looks towards the
other speaker. Light comes from the upper left of the drawing.
"""
import math

import cairo

from common import radial, linear
from figures.pen import bezier, cel, chain, ellipse, ink, inside, poly, px, shade, source, taper, with_alpha


def face_points(chibi=False, front=False):
    """Outline of the face skin (the top is hidden by the hair)."""
    if front:
        # the small figures look straight at the player: a round, symmetric face
        left = chain(((0.0, -1.5), (-0.62, -1.5), (-1.0, -1.2), (-1.0, -0.7)),
                     ((-1.0, -0.7), (-1.06, -0.1), (-1.0, 0.42), (-0.74, 0.72)),
                     ((-0.74, 0.72), (-0.5, 0.95), (-0.22, 1.02), (0.0, 1.02)))
        right = [(-x, y) for (x, y) in left[::-1]][1:-1]
        return left + right
    if chibi:
        # A rounder, shorter face for the small figures.
        return chain(
            ((-1.0, -0.7), (-1.06, -0.1), (-1.02, 0.42), (-0.78, 0.7)),
            ((-0.78, 0.7), (-0.52, 0.95), (-0.12, 1.02), (0.12, 1.0)),
            ((0.12, 1.0), (0.5, 0.96), (0.86, 0.72), (0.97, 0.36)),
            ((0.97, 0.36), (1.04, 0.05), (1.02, -0.4), (0.98, -0.7)),
            ((0.98, -0.7), (0.9, -1.55), (-0.92, -1.55), (-1.0, -0.7)))
    return chain(
        ((-0.98, -0.6), (-1.03, -0.1), (-1.0, 0.34), (-0.86, 0.62)),
        ((-0.86, 0.62), (-0.66, 0.96), (-0.26, 1.16), (0.1, 1.22)),
        ((0.1, 1.22), (0.44, 1.1), (0.74, 0.82), (0.88, 0.46)),
        ((0.88, 0.46), (0.98, 0.22), (1.0, -0.2), (0.97, -0.6)),
        ((0.97, -0.6), (0.9, -1.55), (-0.9, -1.55), (-0.98, -0.6)))


def build_face(chibi=False, front=False):
    pts = face_points(chibi, front)
    return lambda ctx: poly(ctx, pts)


def neck(ctx, pal, chibi=False, front=False):
    """The neck, with the shadow the chin casts on it."""
    skin = pal["skin"]
    top, bottom = (0.55, 1.75) if not chibi else (0.5, 1.35)

    def build(c):
        c.move_to(-0.36, top)
        c.curve_to(-0.32, 1.2, -0.34, bottom - 0.2, -0.46, bottom)
        c.line_to(0.52, bottom)
        c.curve_to(0.4, bottom - 0.2, 0.38, 1.2, 0.44, top)
        c.close_path()

    chin = face_points(chibi, front)

    def chin_shadow(c):
        c.save()
        c.translate(0.0 if front else 0.06, 0.2)
        poly(c, chin)
        c.restore()

    cel(ctx, build, skin["base"],
        [(chin_shadow, skin["shade"])],
        outline=skin["line"], width=max(0.02, px(ctx, 1.0)))


def skin(ctx, pal, chibi=False, hair_shadow=None, front=False):
    """Face skin: base, a shaded crescent on the far side, the hair's shadow."""
    tones = pal["skin"]
    build = build_face(chibi, front)
    pts = face_points(chibi, front)

    def far_side(c):
        c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
        c.rectangle(-3, -3, 6, 6)
        c.save()
        c.translate(-0.13, -0.06)
        poly(c, pts)
        c.restore()

    gradient = linear(0, -1.0, 0, 1.2, [(0, tones["light"]), (0.55, tones["base"]), (1, tones["base"])])
    layers = [(far_side, tones["shade"])]
    if hair_shadow is not None:
        layers.append((hair_shadow, tones["shade"]))
    cel(ctx, build, gradient, layers, outline=tones["line"], width=max(0.022, px(ctx, 1.0)))
    # Far-side shading is drawn with even-odd; put the rule back for later fills.
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)


def blush(ctx, pal, strength=1.0, lines=True, front=False):
    tones = pal["skin"]
    cheeks = ((-0.56, 0.52, 0.28, 0.15), (0.56, 0.52, 0.28, 0.15)) if front else \
        ((-0.5, 0.5, 0.3, 0.15), (0.56, 0.48, 0.22, 0.13))
    for (x, y, rx, ry) in cheeks:
        ctx.save()
        ctx.translate(x, y)
        ctx.scale(rx, ry)
        ctx.new_path()
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        source(ctx, radial(0, 0, 1, [(0, with_alpha(tones["blush"], 0.5 * strength)),
                                     (1, with_alpha(tones["blush"], 0.0))]))
        ctx.fill()
        ctx.restore()
    if lines and px(ctx, 1.0) < 0.03:
        for i in range(3):
            x = -0.64 + i * 0.1
            pts = [(x + 0.05, 0.44), (x - 0.01, 0.56)]
            ink(ctx, pts, with_alpha(shade(tones["blush"], -0.2), 0.55), taper(0.004, 0.018, 0.004))


def nose(ctx, pal):
    tones = pal["skin"]
    ink(ctx, [(0.31, 0.4), (0.3, 0.47), (0.25, 0.53)], with_alpha(tones["line"], 0.8),
        taper(0.004, 0.022, 0.006), min_px=0.6)
    ellipse(ctx, 0.22, 0.44, 0.03, 0.02)
    source(ctx, with_alpha(tones["light"], 0.9))
    ctx.fill()


def mouth(ctx, pal, kind="smile", x=0.2, y=0.84, size=1.0):
    """Mouths: smile (open, cheerful), calm, sleepy, grin (with a fang), smirk, o."""
    tones = pal["skin"]
    line = tones["line"]
    inner = (0.62, 0.22, 0.28, 1.0)
    tongue = (0.97, 0.55, 0.6, 1.0)
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(size, size)
    ctx.translate(-0.2, -0.84)
    _mouth(ctx, kind, line, inner, tongue)
    ctx.restore()


def _mouth(ctx, kind, line, inner, tongue):
    x, y = 0.2, 0.84
    if kind in ("calm", "sleepy"):
        width = 0.17 if kind == "calm" else 0.12
        pts = bezier((x - width, y - 0.01), (x - width / 3, y + 0.05), (x + width / 3, y + 0.05), (x + width, y - 0.02), 12)
        ink(ctx, pts, line, taper(0.006, 0.024, 0.006), min_px=0.7)
        return
    if kind == "smirk":
        pts = bezier((x - 0.16, y + 0.01), (x - 0.05, y + 0.06), (x + 0.08, y + 0.04), (x + 0.17, y - 0.06), 12)
        ink(ctx, pts, line, taper(0.006, 0.026, 0.008), min_px=0.7)
        return
    if kind == "o":
        ellipse(ctx, x, y + 0.02, 0.07, 0.08)
        source(ctx, inner)
        ctx.fill_preserve()
        source(ctx, line)
        ctx.set_line_width(max(0.015, px(ctx, 0.8)))
        ctx.stroke()
        return
    wide = 0.2 if kind == "smile" else 0.25
    deep = 0.16 if kind == "smile" else 0.2

    def build(c):
        c.move_to(x - wide, y - 0.03)
        c.curve_to(x - wide / 3, y + 0.01, x + wide / 3, y + 0.01, x + wide, y - 0.04)
        c.curve_to(x + wide * 0.7, y + deep, x - wide * 0.6, y + deep * 1.05, x - wide, y - 0.03)
        c.close_path()

    def tongue_layer(c):
        ellipse(c, x + 0.02, y + deep * 0.95, wide * 0.55, deep * 0.45)

    layers = [(tongue_layer, tongue)]
    if kind == "grin":
        def fang(c):
            c.move_to(x - wide * 0.55, y - 0.02)
            c.line_to(x - wide * 0.38, y + 0.07)
            c.line_to(x - wide * 0.25, y - 0.01)
            c.close_path()
        layers.append((fang, (1, 1, 1, 1)))
    cel(ctx, build, inner, layers, outline=line, width=max(0.016, px(ctx, 0.8)))


# ----------------------------------------------------------------- eyes

def eye_geometry(cx, cy, w, h, outer, openness, slant):
    """Upper and lower lid curves of one eye, each from the outer corner to the inner."""
    ox, oy = cx + outer * w / 2, cy + 0.08 * h - slant * h * 0.25
    ix, iy = cx - outer * w / 2, cy + 0.04 * h
    lid = cy - 0.62 * h * openness + (1 - openness) * 0.1 * h
    top = bezier((ox, oy), (ox - outer * 0.12 * w, lid - 0.02 * h),
                 (ix + outer * 0.3 * w, lid), (ix, iy), 24)
    bottom = bezier((ox, oy), (ox - outer * 0.28 * w, cy + 0.5 * h),
                    (ix + outer * 0.12 * w, cy + 0.46 * h), (ix, iy), 24)
    return top, bottom


def eye(ctx, pal, cx, cy, w, h, outer, look=0.08, openness=1.0, slant=0.0, lash_scale=1.0):
    """One eye: white, iris with pupil and glow, two highlights, lashes and lid line."""
    iris_deep, iris_base, iris_light, iris_glow = pal["eye"]
    lash = pal["lash"]
    top, bottom = eye_geometry(cx, cy, w, h, outer, openness, slant)
    white_pts = top + bottom[::-1]

    def white_shape(c):
        poly(c, white_pts)

    ix = cx + look * w
    iy = cy + 0.08 * h
    rx, ry = 0.36 * w, 0.46 * h

    def paint_inside():
        source(ctx, linear(0, cy - 0.5 * h, 0, cy + 0.5 * h,
                           [(0, (0.84, 0.87, 0.95, 1)), (0.45, (0.99, 0.99, 1, 1)), (1, (1, 1, 1, 1))]))
        ctx.paint()
        # iris, darkest at the top where the lid shades it
        ellipse(ctx, ix, iy, rx, ry)
        source(ctx, linear(0, iy - ry, 0, iy + ry,
                           [(0, iris_deep), (0.45, iris_base), (0.85, iris_light), (1, iris_glow)]))
        ctx.fill()
        ellipse(ctx, ix, iy + 0.42 * ry, rx * 0.8, ry * 0.5)
        source(ctx, radial(ix, iy + 0.5 * ry, rx * 0.9, [(0, with_alpha(iris_glow, 0.75)), (1, with_alpha(iris_glow, 0.0))]))
        ctx.fill()
        if px(ctx, 1.0) < 0.03:
            # fine streaks from the pupil to the rim catch the light in a large eye
            for k in range(14):
                a = k * 2 * math.pi / 14 + 0.2
                ink(ctx, [(ix + math.cos(a) * rx * 0.45, iy + math.sin(a) * ry * 0.5),
                          (ix + math.cos(a) * rx * 0.9, iy + math.sin(a) * ry * 0.92)],
                    with_alpha(iris_glow if math.sin(a) > 0 else iris_light, 0.3), taper(0.0, 0.012, 0.0))
        ellipse(ctx, ix, iy - 0.05 * ry, rx * 0.46, ry * 0.56)
        source(ctx, with_alpha(iris_deep, 0.92))
        ctx.fill()
        ellipse(ctx, ix, iy, rx, ry)
        ctx.set_line_width(max(0.016, px(ctx, 0.6)))
        source(ctx, with_alpha(iris_deep, 0.9))
        ctx.stroke()
        # the lid's shadow over the top of the eye
        ctx.save()
        ctx.translate(0, 0.2 * h)
        ctx.new_path()
        poly(ctx, top + [(top[-1][0], cy - 2 * h), (top[0][0], cy - 2 * h)])
        source(ctx, with_alpha(shade(iris_deep, -0.3), 0.35))
        ctx.fill()
        ctx.restore()
        # two highlights: a large one towards the light, a small one opposite
        ellipse(ctx, ix - 0.38 * rx, iy - 0.4 * ry, 0.34 * rx, 0.27 * ry, -0.5)
        source(ctx, (1, 1, 1, 0.97))
        ctx.fill()
        ellipse(ctx, ix + 0.42 * rx, iy + 0.36 * ry, 0.14 * rx, 0.12 * ry)
        source(ctx, (1, 1, 1, 0.9))
        ctx.fill()
        ellipse(ctx, ix + 0.05 * rx, iy - 0.62 * ry, 0.1 * rx, 0.07 * ry)
        source(ctx, (1, 1, 1, 0.55))
        ctx.fill()

    inside(ctx, white_shape, paint_inside)
    unit_px = 1.0 / px(ctx, 1.0)
    scale = lash_scale
    # upper lash: thick at the outer corner, thinning towards the inner corner
    thick = 0.085 * h * scale
    ink(ctx, top, lash, taper(thick * 0.9, thick, thick * 0.25, 0.35), min_px=1.3)
    ox, oy = top[0]
    flick = bezier((ox + outer * 0.02 * w, oy - 0.02 * h), (ox + outer * 0.1 * w, oy - 0.04 * h),
                   (ox + outer * 0.16 * w, oy + 0.02 * h), (ox + outer * 0.2 * w, oy + 0.08 * h), 8)
    ink(ctx, flick, lash, taper(thick * 0.9, thick * 0.6, 0.004), min_px=0.9)
    if unit_px > 30:
        flick2 = bezier(top[4], (top[4][0] + outer * 0.05 * w, top[4][1] - 0.08 * h),
                        (top[4][0] + outer * 0.12 * w, top[4][1] - 0.1 * h),
                        (top[4][0] + outer * 0.17 * w, top[4][1] - 0.1 * h), 8)
        ink(ctx, flick2, lash, taper(thick * 0.5, thick * 0.3, 0.003))
        # the fold of the lid above the lash
        fold = [(x, y - 0.16 * h) for (x, y) in top[5:20]]
        ink(ctx, fold, with_alpha(pal["skin"]["line"], 0.55), taper(0.002, 0.012, 0.002))
    lower = bottom[2:16]
    ink(ctx, lower, with_alpha(shade(lash, 0.25), 0.85), taper(thick * 0.35, thick * 0.3, 0.002, 0.3), min_px=0.6)


def brow(ctx, pal, cx, cy, w, outer, lift=0.0, angle=0.0):
    """An eyebrow; lift raises the inner end (surprise), angle tilts it (anger < 0)."""
    colour = with_alpha(shade(pal["hair"][2], -0.25), 0.95)
    ox, oy = cx + outer * w * 0.55, cy + 0.04
    ix, iy = cx - outer * w * 0.45, cy - lift + angle
    pts = bezier((ox, oy), (ox - outer * w * 0.2, cy - 0.07), (ix + outer * w * 0.3, cy - 0.07 - lift * 0.5), (ix, iy), 14)
    ink(ctx, pts, colour, taper(0.01, 0.04, 0.016, 0.55), min_px=0.8)


EXPRESSIONS = {
    # eye openness, eye slant, look, mouth, brow lift, brow angle, blush
    "cheerful": dict(openness=1.0, slant=0.1, look=0.1, mouth="smile", lift=0.04, angle=0.0, blush=1.0),
    "sleepy": dict(openness=0.62, slant=-0.25, look=0.1, mouth="sleepy", lift=0.06, angle=0.03, blush=0.8),
    "calm": dict(openness=0.8, slant=-0.1, look=0.12, mouth="calm", lift=0.0, angle=0.0, blush=0.5),
    "proud": dict(openness=0.86, slant=0.35, look=0.14, mouth="smirk", lift=-0.02, angle=-0.01, blush=0.6),
    "bold": dict(openness=1.0, slant=0.4, look=0.14, mouth="grin", lift=-0.03, angle=0.05, blush=0.6),
    "stern": dict(openness=0.8, slant=0.35, look=0.0, mouth="calm", lift=-0.06, angle=0.08, blush=0.3),
}


def features(ctx, pal, expression, chibi=False, front=False, mouth_kind=None):
    """Eyes, brows, nose, mouth and blush for one expression."""
    e = EXPRESSIONS[expression]
    kind = mouth_kind or e["mouth"]
    if front:
        blush(ctx, pal, e["blush"], lines=False, front=True)
        for cx, outer in ((-0.45, -1), (0.45, 1)):
            eye(ctx, pal, cx, 0.14, 0.56, 0.74, outer, 0.0, e["openness"], e["slant"])
        mouth(ctx, pal, kind, x=0.0, y=0.7, size=0.9)
        return
    if chibi:
        near = dict(cx=-0.42, cy=0.18, w=0.56, h=0.74)
        far = dict(cx=0.5, cy=0.16, w=0.46, h=0.72)
    else:
        near = dict(cx=-0.44, cy=0.12, w=0.58, h=0.62)
        far = dict(cx=0.5, cy=0.1, w=0.47, h=0.6)
    blush(ctx, pal, e["blush"], lines=not chibi)
    eye(ctx, pal, near["cx"], near["cy"], near["w"], near["h"], -1, e["look"], e["openness"], e["slant"])
    eye(ctx, pal, far["cx"], far["cy"], far["w"], far["h"], 1, e["look"], e["openness"], e["slant"])
    if not chibi:
        nose(ctx, pal)
    mouth(ctx, pal, kind)


def brows(ctx, pal, expression, chibi=False, front=False):
    e = EXPRESSIONS[expression]
    if front:
        brow(ctx, pal, -0.45, -0.44, 0.46, -1, e["lift"], e["angle"])
        brow(ctx, pal, 0.45, -0.44, 0.46, 1, e["lift"], e["angle"])
        return
    top = -0.36 if not chibi else -0.4
    brow(ctx, pal, -0.43, top, 0.5, -1, e["lift"], e["angle"])
    brow(ctx, pal, 0.5, top - 0.01, 0.4, 1, e["lift"], e["angle"])