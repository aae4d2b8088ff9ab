"""Drawing primitives for the characters: smooth paths, tapered ink lines, cel fills.

Shapes are built in whatever units the current cairo transform gives (a head
is drawn in "head units" and placed with translate/scale), while line widths
are asked for in final picture pixels through px(), so that one routine draws
the same character crisply as a 525 px portrait and as a 30 px sprite.
"""
import math

import cairo

from common import SUPERSAMPLE


def px(ctx, pixels):
    """User-space length of `pixels` final pixels under the current transform."""
    dx, dy = ctx.device_to_user_distance(pixels * SUPERSAMPLE, 0)
    return math.hypot(dx, dy)


def source(ctx, paint):
    """Sets a colour tuple (r, g, b, a) or a cairo pattern as the source."""
    if isinstance(paint, cairo.Pattern):
        ctx.set_source(paint)
    else:
        ctx.set_source_rgba(*paint)


def shade(colour, amount):
    """Darker (amount < 0, towards a deep blue-violet) or lighter (> 0) colour."""
    if amount >= 0:
        target = (1.0, 1.0, 1.0)
    else:
        target = (0.10, 0.06, 0.22)
        amount = -amount
    r, g, b = (c + (t - c) * amount for c, t in zip(colour[:3], target))
    return (r, g, b, colour[3] if len(colour) > 3 else 1.0)


def with_alpha(colour, alpha):
    return (colour[0], colour[1], colour[2], alpha)


# ----------------------------------------------------------------- curves

def bezier(p0, p1, p2, p3, steps=24):
    """Points along a cubic Bezier curve, both ends included."""
    pts = []
    for i in range(steps + 1):
        t = i / steps
        u = 1 - t
        a, b, c, d = u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t
        pts.append((a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0],
                    a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1]))
    return pts


def chain(*segments, steps=24):
    """Joins cubic segments ((p0, p1, p2, p3), ...) into one point list."""
    pts = []
    for seg in segments:
        part = bezier(*seg, steps=steps)
        pts.extend(part if not pts else part[1:])
    return pts


def spline_points(points, closed=False, steps=12):
    """Catmull-Rom points through the given points (smooth organic outlines)."""
    n = len(points)
    out = []
    count = n if closed else n - 1
    for i in range(count):
        p0 = points[(i - 1) % n] if closed or i > 0 else points[0]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if closed or i + 2 < n else points[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        seg = bezier(p1, c1, c2, p2, steps)
        out.extend(seg if not out else seg[1:])
    return out


def poly(ctx, pts, close=True):
    """Appends a polyline (fine enough at 4x to read as a curve)."""
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    if close:
        ctx.close_path()


def smooth(ctx, points, closed=True):
    """Appends a smooth closed (or open) curve through the points."""
    poly(ctx, spline_points(points, closed), close=closed)


def ellipse(ctx, x, y, rx, ry, angle=0.0):
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    ctx.scale(rx, ry)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def ribbon_points(pts, widths):
    """Outline of a line of varying width: left side forwards, right side back."""
    left, right = [], []
    n = len(pts)
    for i, (x, y) in enumerate(pts):
        xa, ya = pts[max(i - 1, 0)]
        xb, yb = pts[min(i + 1, n - 1)]
        dx, dy = xb - xa, yb - ya
        length = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / length, dx / length
        w = widths(i / (n - 1)) / 2 if callable(widths) else widths[i] / 2
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))
    return left + right[::-1]


def taper(start, peak, end, bias=0.5):
    """A width profile: `start` at 0, `peak` at `bias`, `end` at 1, smooth."""
    def width(t):
        if t <= bias:
            s = t / bias if bias else 1.0
            return start + (peak - start) * math.sin(s * math.pi / 2)
        s = (t - bias) / (1 - bias) if bias < 1 else 1.0
        return end + (peak - end) * math.cos(s * math.pi / 2)
    return width


def ink(ctx, pts, colour, profile, min_px=0.0):
    """A tapered ink line along pts; profile(t) gives the width in user units.

    min_px keeps the line at least that many final pixels wide, so that a
    small copy of a figure keeps readable lines.
    """
    floor = px(ctx, min_px)
    ctx.new_path()
    poly(ctx, ribbon_points(pts, lambda t: max(profile(t), floor)))
    source(ctx, colour)
    ctx.fill()


# ----------------------------------------------------------------- fills

def cel(ctx, build, fill, layers=(), outline=None, width=1.5):
    """Fills a shape, paints shade and light layers clipped to it, then outlines it.

    build(ctx) appends the shape's path; layers are (build, paint) pairs drawn
    inside it (the cel-shading tones); the outline width is in user units.
    """
    ctx.save()
    ctx.new_path()
    build(ctx)
    source(ctx, fill)
    ctx.fill_preserve()
    ctx.clip()
    for layer_build, paint in layers:
        ctx.new_path()
        layer_build(ctx)
        source(ctx, paint)
        ctx.fill()
    ctx.restore()
    if outline is not None:
        stroke(ctx, build, outline, width)


def stroke(ctx, build, colour, width):
    ctx.save()
    ctx.new_path()
    build(ctx)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(width)
    source(ctx, colour)
    ctx.stroke()
    ctx.restore()


def inside(ctx, build, paint_fn):
    """Runs paint_fn with the clip set to the shape that build appends."""
    ctx.save()
    ctx.new_path()
    build(ctx)
    ctx.clip()
    paint_fn()
    ctx.restore()


def offset_points(pts, distance):
    """The polyline moved sideways by distance (positive: to the right of its direction on screen)."""
    out = []
    for i, (x, y) in enumerate(pts):
        xa, ya = pts[max(i - 1, 0)]
        xb, yb = pts[min(i + 1, len(pts) - 1)]
        dx, dy = xb - xa, yb - ya
        length = math.hypot(dx, dy) or 1.0
        out.append((x - dy / length * distance, y + dx / length * distance))
    return out


def oriented(pts):
    """The points ordered clockwise on screen, so overlapping shapes add up."""
    area = 0.0
    for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
        area += x0 * y1 - x1 * y0
    return pts if area >= 0 else pts[::-1]