"""The face of every character, in head units, turned a little to the viewer's right.

Head units: the origin sits between the eyes on the eye line, the cheeks are
about one unit either side, the chin near y 1.2, the top of the skull at y
-1.5. A boss portrait is the same drawing mirrored, so every face looks
towards the other speaker. Light comes from the upper left of the drawing.

Each of the cast has a look of her own (a Look: the shape of her face, her
eyes, brows and mouth), and a few expressions, each a set of changes to that
look (Mood). The small figures seen from the front share one round face.
"""
import math
from contextlib import contextmanager

import cairo

from common import linear, mix, radial
from figures.pen import bezier, cel, chain, ellipse, ink, inside, poly, px, shade, source, taper, with_alpha


@contextmanager
def turned(ctx, angle, pivot=(0.0, 1.6)):
    """What the block draws, turned by angle about pivot: by default the base of
    the neck, so a head tilts on it."""
    ctx.save()
    ctx.translate(*pivot)
    ctx.rotate(angle)
    ctx.translate(-pivot[0], -pivot[1])
    try:
        yield
    finally:
        ctx.restore()


class Look(dict):
    """How one character's face is built; the keys are those of PLAIN_LOOK."""


PLAIN_LOOK = Look(
    # cheeks (near and far side), the near jaw's corner, the chin and how
    # round it is, and how far the jaw line bulges between them
    near=-0.98, far=0.97, jaw=0.62, chin=(0.1, 1.22), chin_round=0.36, bulge=0.06,
    neck=1.0,
    # eyes: centre, width and height of the near and the far one; the tilt of
    # their outer corners (+ up, - down), the iris size and the lashes' weight
    near_eye=(-0.44, 0.12, 0.58, 0.62), far_eye=(0.5, 0.1, 0.47, 0.6),
    slant=0.0, iris=1.0, lash=1.0, openness=1.0,
    brow_y=-0.36, brow_weight=1.0, brow_arch=0.0,
    mouth=(0.2, 0.84, 1.0), blush=1.0,
)


def look_of(**changes):
    look = Look(PLAIN_LOOK)
    look.update(changes)
    return look


def _bulged(a, b, amount, inward_x):
    """Control points a third and two thirds along a to b, pushed sideways by amount (away from inward_x)."""
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    length = math.hypot(dx, dy) or 1e-6
    nx, ny = dy / length, -dx / length
    mx = (ax + bx) / 2
    if (mx + nx - inward_x) ** 2 < (mx - nx - inward_x) ** 2:
        nx, ny = -nx, -ny
    return ((ax + dx / 3 + nx * amount, ay + dy / 3 + ny * amount),
            (ax + dx * 2 / 3 + nx * amount, ay + dy * 2 / 3 + ny * amount))


def _shaped_face(look):
    """A face turned right: the near cheek, the jaw, the chin, the far cheek."""
    near, far, jaw = look["near"], look["far"], look["jaw"]
    cx, cy = look["chin"]
    r, bulge = look["chin_round"], look["bulge"]
    near_jaw = (near + 0.12, jaw)
    far_jaw = (far - 0.1, jaw - 0.16)
    a1, a2 = _bulged(near_jaw, (cx - r, cy - 0.02), bulge, 0.0)
    b1, b2 = _bulged((cx + r * 0.7, cy - 0.03), far_jaw, bulge * 0.8, 0.0)
    return chain(
        ((near + 0.02, -0.6), (near - 0.03, -0.1), (near, jaw - 0.28), near_jaw),
        (near_jaw, a1, a2, (cx - r, cy - 0.02)),
        ((cx - r, cy - 0.02), (cx - r * 0.45, cy), (cx + r * 0.3, cy + 0.005), (cx + r * 0.7, cy - 0.03)),
        ((cx + r * 0.7, cy - 0.03), b1, b2, far_jaw),
        (far_jaw, (far + 0.01, jaw - 0.4), (far + 0.03, -0.2), (far, -0.6)),
        ((far, -0.6), (0.9, -1.55), (-0.9, -1.55), (near + 0.02, -0.6)))


def face_points(front=False, look=None):
    """Outline of the face skin (the top is hidden by the hair): the small
    figures' round face seen from the front, or a look's face turned right."""
    if not front:
        return _shaped_face(look or PLAIN_LOOK)
    # the small figures look straight at the player: a round, symmetric face
    left = chain(((0.0, -1.5), (-0.62, -1.5), (-1.0, -1.2), (-1.0, -0.7)),
                 ((-1.0, -0.7), (-1.06, -0.1), (-1.0, 0.42), (-0.74, 0.72)),
                 ((-0.74, 0.72), (-0.5, 0.95), (-0.22, 1.02), (0.0, 1.02)))
    right = [(-x, y) for (x, y) in left[::-1]][1:-1]
    return left + right


def build_face(front=False, look=None):
    pts = face_points(front, look)
    return lambda ctx: poly(ctx, pts)


def neck(ctx, pal, chibi=False, front=False, look=None):
    """The neck, with the shadow the chin casts on it."""
    skin = pal["skin"]
    top, bottom = (0.55, 1.75) if not chibi else (0.5, 1.35)
    k = look["neck"] if look is not None else 1.0

    def build(c):
        c.move_to(-0.36 * k, top)
        c.curve_to(-0.32 * k, 1.2, -0.34 * k, bottom - 0.2, -0.46 * k, bottom)
        c.line_to(0.52 * k, bottom)
        c.curve_to(0.4 * k, bottom - 0.2, 0.38 * k, 1.2, 0.44 * k, top)
        c.close_path()

    chin = face_points(front, look)

    def chin_shadow(c):
        c.save()
        c.translate(0.0 if front else 0.06, 0.2)
        poly(c, chin)
        c.restore()

    cel(ctx, build, skin["base"],
        [(chin_shadow, skin["shade"])],
        outline=skin["line"], width=max(0.02, px(ctx, 1.0)))


def skin(ctx, pal, hair_shadow=None, front=False, look=None):
    """Face skin: base, a shaded crescent on the far side, the hair's shadow."""
    tones = pal["skin"]
    build = build_face(front, look)
    pts = face_points(front, look)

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
    if kind == "frown":
        pts = bezier((x - 0.13, y + 0.04), (x - 0.05, y - 0.02), (x + 0.06, y - 0.02), (x + 0.13, y + 0.03), 12)
        ink(ctx, pts, line, taper(0.006, 0.024, 0.006), min_px=0.7)
        return
    if kind == "pout":
        # a small wavering line: lips pressed together
        pts = bezier((x - 0.12, y + 0.02), (x - 0.05, y - 0.04), (x + 0.03, y + 0.05), (x + 0.12, y - 0.01), 12)
        ink(ctx, pts, line, taper(0.006, 0.026, 0.006), min_px=0.7)
        return
    if kind in ("open", "yawn", "gasp"):
        # an open mouth taller than wide: worry (small), surprise, a yawn (large)
        rx, ry, dy = {"open": (0.085, 0.07, 0.03), "gasp": (0.08, 0.1, 0.05), "yawn": (0.13, 0.17, 0.08)}[kind]

        def build(c):
            c.move_to(x - rx, y + dy - ry * 0.2)
            c.curve_to(x - rx * 0.9, y + dy - ry * 1.1, x + rx * 0.9, y + dy - ry * 1.15, x + rx, y + dy - ry * 0.25)
            c.curve_to(x + rx * 1.05, y + dy + ry * 0.9, x - rx * 1.05, y + dy + ry * 0.95, x - rx, y + dy - ry * 0.2)
            c.close_path()

        def tongue_layer(c):
            ellipse(c, x + 0.01, y + dy + ry * 0.75, rx * 0.7, ry * 0.45)
        cel(ctx, build, inner, [(tongue_layer, tongue)], outline=line, width=max(0.016, px(ctx, 0.8)))
        return
    if kind == "o":
        ellipse(ctx, x, y + 0.02, 0.07, 0.08)
        source(ctx, inner)
        ctx.fill_preserve()
        source(ctx, line)
        ctx.set_line_width(max(0.015, px(ctx, 0.8)))
        ctx.stroke()
        return
    wide, deep = {"smile": (0.2, 0.16), "grin": (0.25, 0.2), "laugh": (0.27, 0.27), "shout": (0.22, 0.24)}[kind]

    def build(c):
        c.move_to(x - wide, y - 0.03)
        c.curve_to(x - wide / 3, y + 0.01, x + wide / 3, y + 0.01, x + wide, y - 0.04)
        c.curve_to(x + wide * 0.7, y + deep, x - wide * 0.6, y + deep * 1.05, x - wide, y - 0.03)
        c.close_path()

    def tongue_layer(c):
        ellipse(c, x + 0.02, y + deep * 0.95, wide * 0.55, deep * 0.45)

    layers = [(tongue_layer, tongue)]
    if kind in ("laugh", "shout"):
        def teeth(c):
            c.move_to(x - wide * 0.8, y - 0.03)
            c.curve_to(x - wide / 3, y + 0.0, x + wide / 3, y + 0.0, x + wide * 0.85, y - 0.04)
            c.line_to(x + wide * 0.8, y + 0.02)
            c.curve_to(x + wide / 3, y + 0.05, x - wide / 3, y + 0.05, x - wide * 0.75, y + 0.03)
            c.close_path()
        layers.append((teeth, (1, 1, 1, 1)))
    if kind in ("grin", "laugh"):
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


def closed_eye(ctx, pal, cx, cy, w, h, outer, kind, slant=0.0, lash_scale=1.0):
    """An eye shut: "happy" arches up (a laugh), "sleep" hangs down with its lashes."""
    lash = pal["lash"]
    ox, oy = cx + outer * w / 2, cy + 0.12 * h - slant * h * 0.25
    ix, iy = cx - outer * w / 2, cy + 0.12 * h
    rise = -0.3 * h if kind == "happy" else 0.22 * h
    pts = bezier((ox, oy), (ox - outer * 0.25 * w, oy + rise), (ix + outer * 0.3 * w, iy + rise), (ix, iy), 20)
    thick = 0.085 * h * lash_scale
    ink(ctx, pts, lash, taper(thick * 0.8, thick, thick * 0.3, 0.35), min_px=1.3)
    if kind == "sleep":
        for t in (0.15, 0.35):
            x, y = pts[int(t * 20)]
            ink(ctx, [(x, y), (x + outer * 0.04 * w, y + 0.12 * h)], lash, taper(thick * 0.5, thick * 0.3, 0.002))


def eye(ctx, pal, cx, cy, w, h, outer, look=0.08, openness=1.0, slant=0.0, lash_scale=1.0, iris=1.0,
        sparkle=False):
    """One eye: white, iris with pupil and glow, two highlights, lashes and lid line."""
    iris_deep, iris_base, iris_light, iris_glow = pal["eye"]
    lash = pal["lash"]
    top, bottom = eye_geometry(cx, cy, w, h, outer, openness, slant)
    white_pts = top + bottom[::-1]

    def white_shape(c):
        poly(c, white_pts)

    ix = cx + look * w
    iy = cy + 0.08 * h
    rx, ry = 0.36 * w * iris, 0.46 * h * iris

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
        if sparkle:
            # starry glints of excitement
            for (sx, sy, size) in ((ix - 0.05 * rx, iy + 0.25 * ry, 0.22), (ix + 0.45 * rx, iy - 0.35 * ry, 0.14)):
                star(ctx, sx, sy, size * rx, (1, 1, 1, 0.95))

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


def star(ctx, x, y, r, colour):
    ctx.new_path()
    for i in range(8):
        a = i * math.pi / 4 - math.pi / 2
        k = r if i % 2 == 0 else r * 0.3
        ctx.line_to(x + math.cos(a) * k, y + math.sin(a) * k)
    ctx.close_path()
    source(ctx, colour)
    ctx.fill()


def brow(ctx, pal, cx, cy, w, outer, lift=0.0, angle=0.0, weight=1.0, arch=0.0, colour=None):
    """An eyebrow; lift raises the inner end (surprise), angle tilts it (anger < 0)."""
    colour = colour or with_alpha(shade(pal["hair"][2], -0.25), 0.95)
    ox, oy = cx + outer * w * 0.55, cy + 0.04
    ix, iy = cx - outer * w * 0.45, cy - lift + angle
    pts = bezier((ox, oy), (ox - outer * w * 0.2, cy - 0.07 - arch), (ix + outer * w * 0.3, cy - 0.07 - lift * 0.5 - arch),
                 (ix, iy), 14)
    ink(ctx, pts, colour, taper(0.01 * weight, 0.04 * weight, 0.016 * weight, 0.55), min_px=0.8)


EXPRESSIONS = {
    # eye openness, eye slant, look, mouth, brow lift, brow angle, blush
    "cheerful": dict(openness=1.0, slant=0.1, look=0.1, mouth="smile", lift=0.04, angle=0.0, blush=1.0),
    "sleepy": dict(openness=0.62, slant=-0.25, look=0.1, mouth="sleepy", lift=0.06, angle=0.03, blush=0.8),
    "calm": dict(openness=0.8, slant=-0.1, look=0.12, mouth="calm", lift=0.0, angle=0.0, blush=0.5),
    "proud": dict(openness=0.86, slant=0.35, look=0.14, mouth="smirk", lift=-0.02, angle=-0.01, blush=0.6),
    "bold": dict(openness=1.0, slant=0.4, look=0.14, mouth="grin", lift=-0.03, angle=0.05, blush=0.6),
    "stern": dict(openness=0.8, slant=0.35, look=0.0, mouth="calm", lift=-0.06, angle=0.08, blush=0.3),
}


def features(ctx, pal, expression, front=True, mouth_kind=None):
    """Eyes, mouth and blush of the small figures seen from the front."""
    e = EXPRESSIONS[expression]
    kind = mouth_kind or e["mouth"]
    blush(ctx, pal, e["blush"], lines=False, front=True)
    for cx, outer in ((-0.45, -1), (0.45, 1)):
        eye(ctx, pal, cx, 0.14, 0.56, 0.74, outer, 0.0, e["openness"], e["slant"])
    mouth(ctx, pal, kind, x=0.0, y=0.7, size=0.9)


def brows(ctx, pal, expression, front=True):
    """The brows of the small figures seen from the front."""
    e = EXPRESSIONS[expression]
    brow(ctx, pal, -0.45, -0.44, 0.46, -1, e["lift"], e["angle"])
    brow(ctx, pal, 0.45, -0.44, 0.46, 1, e["lift"], e["angle"])


# ----------------------------------------------------------------- the portraits' faces

class Mood(dict):
    """One expression: changes to a Look (the keys are those of PLAIN_MOOD)."""


PLAIN_MOOD = Mood(
    openness=1.0,     # times the look's own openness; 0 shuts the eyes (see closed)
    closed=None,      # "happy" or "sleep" when the eyes are shut
    slant=0.0,        # added to the look's slant
    gaze=0.1,         # where the irises look, along the eye
    iris=1.0,         # times the look's iris: small in a fright
    mouth="smile", mouth_size=1.0,
    lift=0.0, angle=0.0,   # the brows: inner ends raised; tilted (anger > 0)
    blush=1.0,
    extras=(),        # "sweat", "tears", "sparkle", "gloom", "flush"
)


def mood_of(**changes):
    mood = Mood(PLAIN_MOOD)
    mood.update(changes)
    return mood


def head(ctx, pal, look, mood, hair_shadow=None):
    """Neck, face, eyes, brows, nose and mouth of a portrait, under the front hair."""
    neck(ctx, pal, look=look)
    skin(ctx, pal, hair_shadow=hair_shadow, look=look)
    extras = mood["extras"]
    strength = mood["blush"] * look["blush"]
    blush(ctx, pal, strength * (1.5 if "flush" in extras else 1.0), lines=True)
    if "flush" in extras:
        _flush_lines(ctx, pal)
    near_eye = look["near_eye"]
    for (cx, cy, w, h), outer in ((near_eye, -1), (look["far_eye"], 1)):
        if mood["closed"]:
            closed_eye(ctx, pal, cx, cy, w, h, outer, mood["closed"], look["slant"] + mood["slant"], look["lash"])
            continue
        eye(ctx, pal, cx, cy, w, h, outer, mood["gaze"], look["openness"] * mood["openness"],
            look["slant"] + mood["slant"], look["lash"], look["iris"] * mood["iris"], sparkle="sparkle" in extras)
        if "tears" in extras:
            _tears(ctx, cx, cy, w, h, outer, look["slant"] + mood["slant"], big=outer < 0)
    if "gloom" in extras:
        _gloom(ctx, pal, look)
    nose(ctx, pal)
    x, y, size = look["mouth"]
    mouth(ctx, pal, mood["mouth"], x, y, size * mood["mouth_size"])


def over_hair(ctx, pal, look, mood):
    """What shows over the front hair: the brows, faintly, as drawn faces show
    them through a fringe (not on a small head, where they would only be dark
    specks by the eyes); and a drop of sweat."""
    if px(ctx, 1.0) < 0.03:
        ctx.push_group()
        for (cx, cy, w, _), outer, width in ((look["near_eye"], -1, 0.5), (look["far_eye"], 1, 0.4)):
            brow(ctx, pal, cx + 0.01 * (outer > 0), look["brow_y"] - 0.01 * (outer > 0), width, outer,
                 mood["lift"], mood["angle"], look["brow_weight"], look["brow_arch"],
                 colour=mix(pal["lash"], pal["hair"][3], 0.35))
        ctx.pop_group_to_source()
        ctx.paint_with_alpha(0.85)
    if "sweat" not in mood["extras"]:
        return
    x, y = 1.02, -0.42
    ctx.save()
    ctx.translate(x, y)

    def drop(c):
        c.move_to(0, -0.2)
        c.curve_to(0.05, -0.08, 0.12, 0.0, 0.12, 0.07)
        c.curve_to(0.12, 0.15, 0.06, 0.2, 0.0, 0.2)
        c.curve_to(-0.06, 0.2, -0.12, 0.15, -0.12, 0.07)
        c.curve_to(-0.12, 0.0, -0.05, -0.08, 0, -0.2)
        c.close_path()
    cel(ctx, drop, (0.86, 0.95, 1.0, 0.95), [(lambda c: ellipse(c, 0.04, 0.1, 0.06, 0.08), (0.66, 0.84, 0.98, 0.9)),
                                             (lambda c: ellipse(c, -0.04, 0.04, 0.025, 0.05), (1, 1, 1, 1))],
        outline=(0.3, 0.5, 0.75, 1.0), width=max(0.018, px(ctx, 1.2)))
    ctx.restore()


def _flush_lines(ctx, pal):
    """Short slanted strokes over both cheeks: a face going red."""
    colour = with_alpha(shade(pal["skin"]["blush"], -0.25), 0.7)
    for x0, count in ((-0.72, 4), (0.38, 3)):
        for i in range(count):
            x = x0 + i * 0.1
            ink(ctx, [(x + 0.05, 0.42), (x - 0.02, 0.58)], colour, taper(0.004, 0.02, 0.004), min_px=0.6)


def _tears(ctx, cx, cy, w, h, outer, slant, big):
    """Welling tears: a wet shine along the lower lid, and a drop at its corner."""
    _, bottom = eye_geometry(cx, cy, w, h, outer, 1.0, slant)
    shine = [(x, y - 0.025) for (x, y) in bottom[3:20]]
    ink(ctx, shine, (0.85, 0.95, 1.0, 0.85), taper(0.005, 0.035, 0.005), min_px=0.8)
    if not big:
        return
    ox, oy = bottom[2]
    ctx.save()
    ctx.translate(ox - outer * 0.02, oy + 0.1)

    def drop(c):
        c.move_to(0, -0.1)
        c.curve_to(0.04, -0.03, 0.07, 0.02, 0.07, 0.06)
        c.curve_to(0.07, 0.11, 0.035, 0.13, 0.0, 0.13)
        c.curve_to(-0.035, 0.13, -0.07, 0.11, -0.07, 0.06)
        c.curve_to(-0.07, 0.02, -0.04, -0.03, 0, -0.1)
        c.close_path()
    cel(ctx, drop, (0.84, 0.94, 1.0, 0.9), [(lambda c: ellipse(c, -0.02, 0.04, 0.015, 0.03), (1, 1, 1, 1))],
        outline=(0.35, 0.55, 0.8, 0.9), width=max(0.012, px(ctx, 0.9)))
    ctx.restore()


def _gloom(ctx, pal, look):
    """A shadow over the eyes under the fringe: a darker, graver look."""
    tones = pal["skin"]
    ctx.save()
    ctx.new_path()
    poly(ctx, face_points(look=look))
    ctx.clip()
    source(ctx, linear(0, -0.4, 0, 0.45, [(0, with_alpha(shade(tones["shade"], -0.35), 0.55)),
                                          (1, with_alpha(tones["shade"], 0.0))]))
    ctx.paint()
    ctx.restore()
