"""Hair as layered locks: one silhouette line around the whole mass, cel tones per lock.

A lock is a tapered ribbon along a curved spine, from its root (at the crown
or under another lock) to a pointed tip. Each piece of hair is a Piece: its
outline points and, for locks, the spine along which its sheen and strand
lines run.
"""
import math
from collections import namedtuple

import cairo

from common import linear
from figures.pen import (bezier, ink, offset_points, oriented, poly, px, ribbon_points, source,
                         spline_points, taper, with_alpha)

Piece = namedtuple("Piece", "pts spine width")


def lock(root, tip, width, bend=0.0, curl=0.0, root_width=0.35, peak=0.3, steps=28):
    """A lock from root to tip, `width` at its widest (at `peak` along it).

    bend bows the whole lock sideways, curl hooks its tip; both are fractions
    of its length, positive to the left of the root-to-tip direction.
    """
    dx, dy = tip[0] - root[0], tip[1] - root[1]
    length = math.hypot(dx, dy) or 1.0
    nx, ny = dy / length, -dx / length
    c1 = (root[0] + dx * 0.33 + nx * bend * length, root[1] + dy * 0.33 + ny * bend * length)
    c2 = (tip[0] - dx * 0.3 + nx * (bend + curl) * length, tip[1] - dy * 0.3 + ny * (bend + curl) * length)
    spine = bezier(root, c1, c2, tip, steps)

    def profile(t):
        if t < peak:
            s = t / peak
            return width * (root_width + (1 - root_width) * math.sin(s * math.pi / 2))
        s = (t - peak) / (1 - peak)
        return width * (1 - s) ** 0.9 * (1 + 0.15 * math.sin(s * math.pi))

    return Piece(oriented(ribbon_points(spine, profile)), spine, width)


def blob(points):
    """A closed smooth mass through the given points (a skull cap, a bunch of hair)."""
    return Piece(oriented(spline_points(points, closed=True, steps=14)), None, 0.0)


def hair_gradient(tones, top=-1.8, bottom=1.6, tip=None):
    """Vertical gradient: light on the crown, the base colour, a deeper tone below."""
    light, base, dark = tones[0], tones[1], tones[2]
    if tip is not None:
        stops = [(0, mix3(light, base, 0.5)), (0.22, base), (0.55, base), (1, tip)]
    else:
        stops = [(0, mix3(light, base, 0.5)), (0.22, base), (0.7, base), (1, mix3(base, dark, 0.45))]
    return linear(0, top, 0, bottom, stops)


def mix3(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def draw_mass(ctx, pieces, tones, outline, paint=None, outer=2.2, inner=1.0,
              shift=(-0.05, -0.06), sheen=True, strands=True, ring=None, tip_paint=None):
    """Draws hair pieces back to front as one mass.

    The outline of every piece is stroked first, wide, and the fills cover its
    inner half: only the silhouette of the whole mass keeps a full line. Each
    piece then gets its shade tone (the piece seen through a small shift, so a
    crescent of shade stays on its lower right), a sheen along its spine, a few
    strand lines and a thin inner line. Line widths are in final pixels.
    """
    ctx.save()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    for piece in pieces:
        ctx.new_path()
        poly(ctx, piece.pts)
        ctx.set_line_width(px(ctx, outer * 2))
        source(ctx, outline)
        ctx.stroke()
    ctx.restore()
    inner_line = with_alpha(mix3(outline, tones[3], 0.3), 0.85)
    strand_colour = with_alpha(tones[2], 0.55)
    small = px(ctx, 1.0) > 0.04
    for i, piece in enumerate(pieces):
        fill = paint[i] if isinstance(paint, list) else (paint or tones[1])
        ctx.save()
        ctx.new_path()
        poly(ctx, piece.pts)
        ctx.clip()
        source(ctx, tones[2])
        ctx.paint()
        ctx.save()
        ctx.translate(*shift)
        ctx.new_path()
        poly(ctx, piece.pts)
        source(ctx, fill)
        ctx.fill()
        ctx.restore()
        if tip_paint is not None and piece.spine is not None:
            tip_paint(ctx, piece, i)
        if ring is not None:
            ring(ctx)
        if piece.spine is not None and not small:
            spine = piece.spine
            n = len(spine)
            if strands:
                for offset, a, b in ((0.22, 0.35, 0.85), (-0.25, 0.45, 0.9)):
                    pts = offset_points(spine[int(n * a):int(n * b)], piece.width * offset)
                    if len(pts) > 2:
                        ink(ctx, pts, strand_colour, taper(0.0, piece.width * 0.07, 0.0))
            if sheen:
                pts = spine[int(n * 0.12):int(n * 0.42)]
                if len(pts) > 2:
                    ink(ctx, offset_points(pts, piece.width * 0.12), with_alpha(tones[0], 0.75),
                        taper(0.0, piece.width * 0.28, 0.0, 0.4))
        ctx.new_path()
        poly(ctx, piece.pts)
        ctx.set_line_width(px(ctx, inner * 2))
        if piece.spine is not None:
            # the line fades out towards the root, where locks meet under the crown
            (x0, y0), (x1, y1) = piece.spine[0], piece.spine[-1]
            source(ctx, linear(x0, y0, x1, y1, [(0, with_alpha(inner_line, 0)), (0.3, inner_line), (1, inner_line)]))
        else:
            source(ctx, inner_line)
        ctx.stroke()
        ctx.restore()


def angel_ring(y, height, tones, left=-1.3, right=1.3, arch=0.25, alpha=0.55):
    """A soft light band across the crown: the sheen of the whole head of hair."""
    light = tones[0]

    def paint(ctx):
        ctx.new_path()
        steps = 24
        top, bottom = [], []
        for i in range(steps + 1):
            x = left + (right - left) * i / steps
            u = 2 * (x - left) / (right - left) - 1
            bump = -arch * (1 - u * u)
            top.append((x, y - height * 0.5 + bump))
            bottom.append((x, y + height * 0.5 + bump + 0.04 * math.sin(i * 1.9)))
        poly(ctx, top + bottom[::-1])
        source(ctx, linear(0, y - height, 0, y + height,
                           [(0, with_alpha(light, 0)), (0.45, with_alpha(light, alpha)),
                            (1, with_alpha(light, 0))]))
        ctx.fill()
    return paint


def shadow_of(pieces, offset=(0.04, 0.1)):
    """A shape builder: the pieces moved a little down (the hair's shadow on skin)."""
    def build(ctx):
        ctx.save()
        ctx.translate(*offset)
        for piece in pieces:
            poly(ctx, piece.pts)
        ctx.restore()
    return build
