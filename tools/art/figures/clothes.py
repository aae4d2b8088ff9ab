"""Clothes shared by several of the cast, drawn in head units below a face turned right."""
import math

import cairo

from common import linear
from figures.pen import bezier, cel, ellipse, ink, offset_points, poly, px, source, taper, with_alpha

BOTTOM = 5.3  # below the bottom edge of a portrait


def skin_arm(ctx, top, bottom, width, tones):
    (x0, y0), (x1, y1) = top, bottom

    def build(c):
        c.move_to(x0 - width / 2, y0)
        c.curve_to(x0 - width * 0.6, y0 + 1.0, x1 - width * 0.5, y1 - 1.0, x1 - width * 0.42, y1)
        c.line_to(x1 + width * 0.42, y1)
        c.curve_to(x1 + width * 0.5, y1 - 1.0, x0 + width * 0.55, y0 + 1.0, x0 + width / 2, y0)
        c.close_path()

    def far_side(c):
        c.rectangle(x0 + width * 0.12, y0 - 0.2, width, y1 - y0 + 0.4)
    cel(ctx, build, tones["base"], [(far_side, tones["shade"])], outline=tones["line"], width=px(ctx, 1.6))


def folds(ctx, lines, colour, width=0.03):
    """Tapered fold lines, each a list of four Bezier points."""
    for p in lines:
        ink(ctx, bezier(*p, steps=14), with_alpha(colour, 0.75), taper(0.003, width, 0.008))


def torso_path(shoulder_l, shoulder_r, waist=(1.08, 3.9), hem=(1.62, 1.6)):
    """A slim torso from the neck to below the picture, turned a little right."""
    def build(c):
        c.move_to(-0.42, 1.62)
        c.curve_to(-0.8, 1.75, -shoulder_l + 0.15, 1.82, -shoulder_l, 2.15)
        c.curve_to(-shoulder_l - 0.08, 2.8, -waist[0] - 0.12, 3.4, -waist[0] - 0.04, waist[1])
        c.curve_to(-waist[0] - 0.2, 4.4, -hem[0] + 0.05, 4.9, -hem[0], BOTTOM)
        c.line_to(hem[1], BOTTOM)
        c.curve_to(hem[1] - 0.1, 4.9, waist[0] + 0.15, 4.4, waist[0], waist[1])
        c.curve_to(waist[0] + 0.12, 3.4, shoulder_r + 0.06, 2.8, shoulder_r, 2.1)
        c.curve_to(shoulder_r - 0.16, 1.8, 0.85, 1.7, 0.5, 1.6)
        c.close_path()
    return build


def wide_sleeves(ctx, cloth, outline, trim=None, near=(-1.45, 2.0), far=(1.35, 2.0), length=BOTTOM):
    """Wide kimono sleeves hanging from the shoulders; near=None leaves the near
    arm's sleeve to be drawn otherwise."""
    line_w = px(ctx, 2.0)
    for sign, (x, y) in ((1, far), (-1, near)) if near is not None else ((1, far),):
        def sleeve(c, sign=sign, x=x, y=y):
            c.move_to(x - sign * 0.25, y)
            c.curve_to(x + sign * 0.45, y + 0.1, x + sign * 0.8, y + 1.2, x + sign * 0.88, length)
            c.line_to(x - sign * 0.45, length)
            c.curve_to(x - sign * 0.4, y + 1.6, x - sign * 0.5, y + 0.8, x - sign * 0.25, y)
            c.close_path()

        def sleeve_shade(c, sign=sign, x=x, y=y):
            c.move_to(x + sign * 0.2, y + 0.4)
            c.curve_to(x + sign * 0.6, y + 1.0, x + sign * 0.68, y + 2.0, x + sign * 0.72, length)
            c.line_to(x + sign * 1.2, length)
            c.line_to(x + sign * 1.2, y)
            c.close_path()

        def inner_dark(c, sign=sign, x=x):
            c.rectangle(x - sign * 0.45 - 0.2, length - 0.35, 0.4, 0.4)
        layers = [(sleeve_shade, cloth[2])]
        cel(ctx, sleeve, linear(0, y, 0, length, [(0, cloth[0]), (1, cloth[1])]), layers, outline=outline, width=line_w)
        folds(ctx, [((x, y + 0.6), (x + sign * 0.1, y + 1.4), (x + sign * 0.15, y + 2.2), (x + sign * 0.2, length)),
                    ((x + sign * 0.45, y + 1.0), (x + sign * 0.5, y + 1.6), (x + sign * 0.5, y + 2.4), (x + sign * 0.55, length))],
              cloth[3])
        if trim is not None:
            ink(ctx, [(x - sign * 0.2, y + 0.15), (x + sign * 0.2, y + 0.02), (x + sign * 0.5, y + 0.25)],
                trim, taper(0.05, 0.06, 0.05))


def kimono(ctx, cloth, collar_inner, outline, cross=(0.12, 2.95), waist=3.9, mirrored=True, band_cloth=None):
    """A kimono top with its collar crossed.

    Boss portraits are drawn facing right and then mirrored; the panel from the
    drawing's left shoulder goes on top so that, once mirrored, the wearer's
    left panel lies over the right one, as a kimono is worn.
    """
    line_w = px(ctx, 2.0)
    band_cloth = band_cloth or cloth
    body = torso_path(1.42, 1.36, waist=(1.15, waist), hem=(1.5, 1.45))

    def far_shade(c):
        c.move_to(0.95, 1.7)
        c.curve_to(1.15, 2.6, 0.92, 3.3, 0.9, 3.95)
        c.curve_to(1.0, 4.5, 1.1, 4.9, 1.15, BOTTOM)
        c.line_to(2.0, BOTTOM)
        c.line_to(2.0, 1.6)
        c.close_path()
    ctx.save()
    if not mirrored:
        ctx.scale(-1, 1)
        ctx.translate(-0.04, 0)
    cel(ctx, body, linear(-1.2, 1.8, 1.2, 5.0, [(0, cloth[0]), (1, cloth[1])]), [(far_shade, cloth[2])],
        outline=outline, width=line_w)
    cx, cy = cross
    over_edge = bezier((-0.46, 1.58), (-0.25, 2.2), (0.1, 2.9), (0.95, waist + 0.1), 24)
    under_edge = bezier((0.5, 1.56), (0.4, 2.2), (0.05, 2.9), (-0.7, waist + 0.1), 24)
    band = 0.2

    def opening(c):
        poly(c, [(-0.46, 1.58)] + [p for p in over_edge if p[1] <= cy + 0.1]
             + [p for p in under_edge if p[1] <= cy + 0.1][::-1])
    cel(ctx, opening, band_cloth[0], [], outline=None)
    # the under-collar shows as a coloured line inside each edge
    for edge, side in ((over_edge, 1), (under_edge, -1)):
        inner = [p for p in offset_points(edge, side * -0.05) if p[1] <= cy + 0.15]
        ink(ctx, inner, collar_inner[1], taper(0.1, 0.1, 0.06))

    def under_band(c):
        poly(c, offset_points(under_edge, -band / 2 - 0.02)[:-1] + offset_points(under_edge, band / 2 - 0.02)[::-1])
    cel(ctx, under_band, band_cloth[0], [(lambda c: c.rectangle(0.2, 1.5, 1.5, 3), band_cloth[2])], outline=outline,
        width=px(ctx, 1.4))

    def over_panel(c):
        poly(c, over_edge + [(-1.5, waist + 0.1), (-1.6, 1.9)])
    cel(ctx, over_panel, linear(-1.2, 1.8, 1.2, 5.0, [(0, cloth[0]), (1, cloth[1])]), [], outline=None)
    ink(ctx, offset_points(over_edge, 0.04), with_alpha(cloth[2], 0.9), taper(0.02, 0.06, 0.03))

    def over_band(c):
        poly(c, offset_points(over_edge, -band / 2 + 0.02) + offset_points(over_edge, band / 2 + 0.02)[::-1])
    cel(ctx, over_band, band_cloth[0], [(lambda c: c.rectangle(0.5, 2.4, 1.5, 3), band_cloth[2])], outline=outline,
        width=px(ctx, 1.4))
    folds(ctx, [((-0.95, 2.4), (-0.9, 2.9), (-0.75, 3.3), (-0.65, 3.7)),
                ((0.75, 2.5), (0.8, 2.9), (0.78, 3.3), (0.72, 3.7))], cloth[3])
    ctx.restore()


def hakama(ctx, tones, outline, top=3.85, cord=None):
    """Pleated trousers from the waist down, with the cords tied in front."""
    def build(c):
        c.move_to(-1.2, top)
        c.curve_to(-0.5, top - 0.12, 0.5, top - 0.12, 1.15, top - 0.05)
        c.curve_to(1.3, 4.4, 1.5, 4.9, 1.6, BOTTOM)
        c.line_to(-1.7, BOTTOM)
        c.curve_to(-1.6, 4.9, -1.35, 4.4, -1.2, top)
        c.close_path()

    def far_shade(c):
        c.move_to(0.7, top)
        c.curve_to(0.85, 4.4, 0.95, 4.9, 1.0, BOTTOM)
        c.line_to(2.0, BOTTOM)
        c.line_to(2.0, top - 0.3)
        c.close_path()

    def band(c):
        c.move_to(-1.2, top)
        c.curve_to(-0.5, top - 0.12, 0.5, top - 0.12, 1.15, top - 0.05)
        c.line_to(1.17, top + 0.22)
        c.curve_to(0.5, top + 0.12, -0.5, top + 0.12, -1.22, top + 0.24)
        c.close_path()
    cel(ctx, build, linear(0, top, 0, BOTTOM, [(0, tones[1]), (1, tones[2])]),
        [(far_shade, tones[2]), (band, tones[0])], outline=outline, width=px(ctx, 2.0))
    for x in (-1.0, -0.45, 0.15, 0.62):
        ink(ctx, bezier((x * 0.95, top + 0.3), (x, top + 0.6), (x * 1.15, 4.8), (x * 1.2, BOTTOM), 12),
            with_alpha(tones[3], 0.85), taper(0.006, 0.035, 0.014))
    if cord is not None:
        knot(ctx, -0.1, top + 0.1, cord, outline)


def knot(ctx, x, y, tones, outline, size=1.0):
    """A flat bow of cord with two hanging ends."""
    w = px(ctx, 1.4)
    for sign in (-1, 1):
        def loop(c, sign=sign):
            c.move_to(x, y)
            c.curve_to(x + sign * 0.3 * size, y - 0.3 * size, x + sign * 0.55 * size, y - 0.1 * size, x + sign * 0.5 * size, y + 0.08 * size)
            c.curve_to(x + sign * 0.4 * size, y + 0.25 * size, x + sign * 0.2 * size, y + 0.15 * size, x, y)
            c.close_path()
        cel(ctx, loop, tones[1], [(lambda c, s=sign: ellipse(c, x + s * 0.3 * size, y + 0.12 * size, 0.2 * size, 0.08 * size), tones[2])],
            outline=outline, width=w)
    for sign, length in ((-1, 0.9), (1, 1.1)):
        pts = bezier((x, y), (x + sign * 0.1 * size, y + 0.4 * size), (x + sign * 0.2 * size, y + 0.7 * size),
                     (x + sign * 0.25 * size, y + length * size), 10)
        ink(ctx, pts, outline, taper(0.1 * size, 0.1 * size, 0.08 * size))
        ink(ctx, pts, tones[1], taper(0.07 * size, 0.07 * size, 0.05 * size))
    cel(ctx, lambda c: ellipse(c, x, y, 0.1 * size, 0.09 * size), tones[1], [], outline=outline, width=w)


def soft_depth(ctx, top_y, bottom_y, colour, alpha):
    """A soft veil over what is already drawn, thicker towards bottom_y (depth, focus on the face)."""
    ctx.save()
    ctx.set_operator(cairo.OPERATOR_ATOP)
    source(ctx, linear(0, top_y, 0, bottom_y, [(0, with_alpha(colour, 0)), (1, with_alpha(colour, alpha))]))
    ctx.paint()
    ctx.restore()


def lifted_sleeve(ctx, shoulder, elbow, cuff, cloth, outline, drop=1.6, width=0.62, lining=None):
    """A wide kimono sleeve on an arm held up: it runs from the shoulder over
    the elbow to its opening at `cuff` (a point on the forearm), and its bag
    of cloth hangs below the arm. Draw the arm first: the sleeve covers it up
    to the opening, and the forearm and hand come out of it."""
    (sx, sy), (ex, ey), (cx, cy) = shoulder, elbow, cuff
    ax, ay = cx - ex, cy - ey
    length = math.hypot(ax, ay) or 1e-6
    nx, ny = -ay / length, ax / length       # across the forearm
    if ny > 0:
        nx, ny = -nx, -ny                    # pointing up
    half = width / 2
    top = (cx + nx * half, cy + ny * half)
    under = (cx - nx * half, cy - ny * half)
    low = max(ey, cy) + drop
    line_w = px(ctx, 2.0)

    side = sx + 0.2   # where the sleeve meets the body

    def sleeve(c):
        c.move_to(sx + 0.25, sy - 0.1)
        c.curve_to(sx - 0.3, sy - 0.05, ex - 0.35, ey - 0.4, ex - 0.32, ey)
        c.curve_to(ex - 0.3, ey + 0.4, top[0] - nx * 0.4 - ax * 0.3, top[1] - ny * 0.4, *top)
        c.line_to(*under)
        c.curve_to(under[0] + 0.1, under[1] + drop * 0.4, under[0] + 0.05, low - 0.2, under[0] - 0.15, low)
        c.curve_to(ex, low + 0.1, ex - 0.4, low - 0.1, ex - 0.45, low - 0.4)
        c.curve_to(ex - 0.5, ey + 0.5, sx - 0.2, sy + 0.6, sx + 0.25, sy - 0.1)
        c.close_path()
        # the part of the sleeve against the body, under the arm
        c.move_to(sx + 0.25, sy - 0.1)
        c.line_to(side, low - 0.3)
        c.curve_to(side - 0.2, low, ex - 0.2, low + 0.05, ex - 0.45, low - 0.4)
        c.curve_to(ex - 0.5, ey + 0.5, sx - 0.2, sy + 0.6, sx + 0.25, sy - 0.1)
        c.close_path()

    def fold_shade(c):
        # the inside of the bag, in shadow under the forearm
        c.move_to(*under)
        c.curve_to(under[0] + 0.1, under[1] + drop * 0.4, under[0] + 0.05, low - 0.2, under[0] - 0.15, low)
        c.line_to(under[0] - 0.55, low)
        c.curve_to(under[0] - 0.45, under[1] + drop * 0.5, under[0] - 0.35, under[1] + 0.3, *under)
        c.close_path()
    cel(ctx, sleeve, linear(0, sy, 0, low, [(0, cloth[0]), (1, cloth[1])]), [(fold_shade, cloth[2])],
        outline=outline, width=line_w)
    # the opening, with the lining showing round the wrist
    ink(ctx, [top, (cx + ax / length * 0.06, cy + ay / length * 0.06), under], lining or cloth[2],
        taper(0.07, 0.08, 0.07))
    folds(ctx, [((ex - 0.1, ey + 0.3), (ex + 0.05, ey + 0.8), (ex, low - 0.6), (ex - 0.1, low - 0.1)),
                ((under[0] - 0.2, under[1] + 0.4), (under[0] - 0.15, under[1] + 0.9), (under[0] - 0.25, low - 0.5),
                 (under[0] - 0.3, low - 0.05))], cloth[3])
