"""Arms, hands, legs and feet, in head units, for the figures that show them.

A limb is a chain of tapered segments (upper arm and forearm, thigh and
calf) drawn as one silhouette: every segment's outline is stroked first,
wide, and the fills cover its inner half, so only the outside of the whole
limb keeps a line and the joints read by their shape and a short crease.
A hand is drawn the same way, with each finger a small chain of its own and
thin lines between the fingers.

Light comes from the upper left of the drawing, as on the faces.
"""
import math

import cairo

from common import linear
from figures.pen import ellipse, ink, oriented, poly, px, ribbon_points, source, spline_points, taper, with_alpha


# ----------------------------------------------------------------- segments

def segment(a, b, wa, wb, swell=0.0, swell_at=0.4, back_swell=None, steps=16):
    """Outline of a tapered segment from a to b, round at both ends.

    wa and wb are the widths at the ends; swell widens the segment on its
    left side (a muscle: a calf, a forearm), back_swell on its right side
    (default: half of swell), both peaking at swell_at along it.
    """
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    length = math.hypot(dx, dy) or 1e-6
    ux, uy = dx / length, dy / length
    nx, ny = -uy, ux
    back = swell * 0.5 if back_swell is None else back_swell
    left, right = [], []
    for i in range(steps + 1):
        t = i / steps
        half = (wa + (wb - wa) * t) / 2
        bump = math.sin(math.pi * min(1.0, t / swell_at / 2)) if t < swell_at else \
            math.cos(math.pi / 2 * (t - swell_at) / (1 - swell_at))
        x, y = ax + dx * t, ay + dy * t
        left.append((x + nx * (half + swell * bump), y + ny * (half + swell * bump)))
        right.append((x - nx * (half + back * bump), y - ny * (half + back * bump)))
    # round caps: half circles at b (from left to right) and at a (back)
    cap_b = [(bx + nx * wb / 2 * math.cos(k * math.pi / 8) + ux * wb / 2 * math.sin(k * math.pi / 8),
              by + ny * wb / 2 * math.cos(k * math.pi / 8) + uy * wb / 2 * math.sin(k * math.pi / 8))
             for k in range(1, 8)]
    cap_a = [(ax - nx * wa / 2 * math.cos(k * math.pi / 8) - ux * wa / 2 * math.sin(k * math.pi / 8),
              ay - ny * wa / 2 * math.cos(k * math.pi / 8) - uy * wa / 2 * math.sin(k * math.pi / 8))
             for k in range(1, 8)]
    return oriented(left + cap_b + right[::-1] + cap_a)


def silhouette(ctx, shapes, tones, line, width=2.0, shift=(-0.05, -0.045), light=None):
    """Fills shapes as one body with a single outline around the whole.

    The shade tone shows where the shapes, moved a little towards the light,
    no longer cover them: a crescent of shade on the side away from it.
    """
    ctx.save()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.new_path()
    for pts in shapes:
        poly(ctx, pts)
    ctx.set_line_width(px(ctx, width * 2))
    source(ctx, line)
    ctx.stroke()
    ctx.new_path()
    for pts in shapes:
        poly(ctx, pts)
    ctx.clip()
    source(ctx, tones["shade"])
    ctx.paint()
    ctx.translate(*shift)
    ctx.new_path()
    for pts in shapes:
        poly(ctx, pts)
    source(ctx, tones["base"])
    ctx.fill()
    if light is not None:
        ctx.translate(-shift[0] * 0.6, -shift[1] * 0.6)
        light(ctx)
    ctx.restore()


def crease(ctx, pts, colour, width=0.9):
    """A short fold line that fades at both ends (an elbow, a knee, a knuckle)."""
    ink(ctx, pts, with_alpha(colour, 0.75), taper(0.0, px(ctx, width), 0.0))


# ----------------------------------------------------------------- arms

def arm_shapes(shoulder, elbow, wrist, upper=0.42, fore=0.3, wrist_width=0.2):
    """Upper arm and forearm: the upper arm thins to the elbow, the forearm
    swells just below it and tapers to a slender wrist."""
    return [segment(shoulder, elbow, upper, fore * 0.95, swell=0.03, swell_at=0.3),
            segment(elbow, wrist, fore, wrist_width, swell=0.045, swell_at=0.25, back_swell=0.02)]


def arm(ctx, shoulder, elbow, wrist, skin, pose="open", thumb_side=-1, hand_turn=0.0, hand_size=1.5,
        widths=(0.42, 0.32, 0.2)):
    """An arm from the shoulder to a hand that carries on from the forearm,
    turned by hand_turn at the wrist."""
    upper, fore, wrist_width = widths
    silhouette(ctx, arm_shapes(shoulder, elbow, wrist, upper, fore, wrist_width), skin, skin["line"])
    elbow_crease(ctx, shoulder, elbow, wrist, skin["line"])
    angle = math.atan2(wrist[1] - elbow[1], wrist[0] - elbow[0]) + hand_turn
    hand(ctx, wrist[0] - math.cos(angle) * 0.04, wrist[1] - math.sin(angle) * 0.04, angle, skin,
         pose=pose, thumb_side=thumb_side, size=hand_size)


def elbow_crease(ctx, shoulder, elbow, wrist, colour):
    """A little fold on the inside of a bent elbow; none on a straight arm."""
    (sx, sy), (ex, ey), (wx, wy) = shoulder, elbow, wrist
    a1 = math.atan2(ey - sy, ex - sx)
    a2 = math.atan2(wy - ey, wx - ex)
    bend = (a2 - a1 + math.pi) % (2 * math.pi) - math.pi
    if abs(bend) < 0.7:
        return
    side = 1 if bend > 0 else -1
    # the inside of the bend lies on the side the forearm turns towards
    mid = a1 + bend / 2
    nx, ny = -math.sin(mid) * side, math.cos(mid) * side
    cx, cy = ex + nx * 0.09, ey + ny * 0.09
    ux, uy = math.cos(mid), math.sin(mid)
    crease(ctx, [(cx - ux * 0.08, cy - uy * 0.08), (cx + nx * 0.02, cy + ny * 0.02), (cx + ux * 0.08, cy + uy * 0.08)],
           colour)


# ----------------------------------------------------------------- hands

# Finger lengths (index to little) and widths, in head units, for a hand
# about as long as the face is from the eyes to the chin.
FINGER_LENGTH = (0.2, 0.225, 0.205, 0.16)
FINGER_WIDTH = (0.056, 0.058, 0.054, 0.047)

POSES = {
    # spread: angle between neighbouring fingers; curl: bend of each finger
    # at its middle joint (index to little); thumb: its angle out from the
    # hand's line and how far its tip turns back in
    "open": dict(spread=0.16, curl=(0.05, 0.08, 0.12, 0.18), thumb=(0.95, 0.45)),
    "reach": dict(spread=0.11, curl=(0.0, 0.04, 0.1, 0.16), thumb=(0.8, 0.4)),
    "relaxed": dict(spread=0.06, curl=(0.35, 0.45, 0.55, 0.65), thumb=(0.55, 0.3)),
    "together": dict(spread=0.02, curl=(0.12, 0.14, 0.18, 0.24), thumb=(0.45, 0.2)),
}


def capsule(spine, widths):
    """A finger-like shape along spine, round at its far end.

    Returns the closed outline and the open one (its sides and tip, not the
    cut across its root, which lies hidden under whatever it grows from).
    """
    sides = ribbon_points(spine, widths)
    n = len(spine)
    left, right = sides[:n], sides[n:]
    (x1, y1), (x0, y0) = spine[-1], spine[-2]
    ux, uy = x1 - x0, y1 - y0
    length = math.hypot(ux, uy) or 1e-6
    ux, uy = ux / length, uy / length
    r = widths(1.0) / 2
    cap = [(x1 - uy * r * math.cos(k * math.pi / 8) + ux * r * math.sin(k * math.pi / 8),
            y1 + ux * r * math.cos(k * math.pi / 8) + uy * r * math.sin(k * math.pi / 8)) for k in range(1, 8)]
    # ribbon_points puts the left side first; the cap runs from it to the right
    if math.hypot(cap[0][0] - left[-1][0], cap[0][1] - left[-1][1]) > r:
        cap = cap[::-1]
    outline = left + cap + right
    return oriented(outline), outline


def _finger(root, angle, length, width, curl, curl_side):
    """A finger bent at its middle joint: its tip turns away and looks shorter."""
    x0, y0 = root
    l1 = length * 0.56
    l2 = length * 0.48 * (1 - 0.45 * min(1.0, abs(curl)))
    x1, y1 = x0 + math.cos(angle) * l1, y0 + math.sin(angle) * l1
    a2 = angle + curl * curl_side
    x2, y2 = x1 + math.cos(a2) * l2, y1 + math.sin(a2) * l2
    spine = spline_points([(x0 - math.cos(angle) * 0.03, y0 - math.sin(angle) * 0.03), (x1, y1), (x2, y2)], steps=6)
    return capsule(spine, taper(width, width * 0.97, width * 0.82, 0.3))


def hand_shapes(pose="open", thumb_side=-1):
    """The parts of a hand with its wrist at the origin, pointing along +x.

    thumb_side -1 puts the thumb above the hand's line (towards -y), +1 below;
    the fingers curl towards the side away from the thumb. Returns the palm's
    outline and the thumb and fingers (index first) as (closed, open) pairs.
    """
    p = POSES[pose]
    s = thumb_side
    palm = [(-0.02, -0.078), (0.07, -0.092), (0.17, -0.098), (0.222, -0.085), (0.238, -0.03),
            (0.238, 0.03), (0.222, 0.085), (0.16, 0.096), (0.07, 0.088), (-0.02, 0.075)]
    palm = oriented(spline_points([(u, v * s) for (u, v) in palm], closed=True, steps=5))
    fingers = []
    for i in range(4):
        root = (0.2 + (0.012 if i in (1, 2) else 0.0), s * (0.066 - 0.044 * i))
        angle = s * p["spread"] * (1.5 - i)
        fingers.append(_finger(root, angle, FINGER_LENGTH[i], FINGER_WIDTH[i], p["curl"][i], -s))
    out_angle, turn = p["thumb"]
    base = (0.03, s * 0.035)
    a1 = s * out_angle
    joint = (base[0] + math.cos(a1) * 0.12, base[1] + math.sin(a1) * 0.12)
    a2 = a1 - s * turn
    tip = (joint[0] + math.cos(a2) * 0.09, joint[1] + math.sin(a2) * 0.09)
    thumb = capsule(spline_points([base, joint, tip], steps=6), taper(0.1, 0.072, 0.056, 0.35))
    return palm, thumb, fingers


def _placed(pts, x, y, angle, size):
    ca, sa = math.cos(angle), math.sin(angle)
    return [(x + (u * ca - v * sa) * size, y + (u * sa + v * ca) * size) for (u, v) in pts]


def hand(ctx, x, y, angle, tones, pose="open", thumb_side=-1, size=1.0, width=1.8):
    """A hand at the wrist (x, y) pointing along angle, in one of POSES.

    The whole hand has one outline; thinner lines, fading towards their
    roots, part the fingers and the thumb from the palm and from each other.
    """
    palm, thumb, fingers = hand_shapes(pose, thumb_side)
    place = lambda pts: _placed(pts, x, y, angle, size)
    parts = [thumb] + fingers
    silhouette(ctx, [place(palm)] + [place(closed) for closed, _ in parts], tones, tones["line"],
               width=width, shift=(-0.018 * size, -0.018 * size))
    ctx.save()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(px(ctx, width * 0.6))
    for _, outline in parts:
        pts = place(outline)
        ctx.new_path()
        poly(ctx, pts, close=False)
        (x0, y0), (x1, y1) = pts[0], pts[len(pts) // 2]
        line = tones["line"]
        source(ctx, _fade(x0, y0, x1, y1, line))
        ctx.stroke()
    ctx.restore()


def fist(ctx, x, y, angle, tones, size=1.0, thumb_side=-1, width=1.8):
    """A hand closed round a handle that crosses it: the wrist at (x, y),
    the forearm's line along angle. The handle is drawn first, by the caller,
    through the middle of the fist across that line."""
    s = thumb_side
    back = oriented(spline_points([(-0.02, -0.1), (0.12, -0.125), (0.22, -0.11), (0.27, -0.05), (0.27, 0.06),
                                   (0.22, 0.115), (0.1, 0.12), (-0.02, 0.095)], closed=True, steps=5))
    rolls = [capsule([(0.17, s * y), (0.285 - 0.012 * abs(i - 1.5), s * y)],
                     taper(0.06, 0.06, 0.055)) for i, y in enumerate((0.075, 0.025, -0.025, -0.075))]
    thumb = capsule(spline_points([(0.02, s * 0.07), (0.12, s * 0.1), (0.21, s * 0.075)], steps=5),
                    taper(0.08, 0.065, 0.055, 0.4))
    place = lambda pts: _placed(pts, x, y, angle, size)
    parts = rolls + [thumb]
    silhouette(ctx, [place(back)] + [place(closed) for closed, _ in parts], tones, tones["line"],
               width=width, shift=(-0.018 * size, -0.018 * size))
    ctx.save()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(px(ctx, width * 0.6))
    for _, outline in parts:
        pts = place(outline)
        ctx.new_path()
        poly(ctx, pts, close=False)
        source(ctx, _fade(*pts[0], *pts[len(pts) // 2], tones["line"]))
        ctx.stroke()
    ctx.restore()


def _fade(x0, y0, x1, y1, colour):
    return linear(x0, y0, x1, y1, [(0, with_alpha(colour, 0.0)), (0.45, with_alpha(colour, 0.85)),
                                   (1, with_alpha(colour, 0.85))])


def wrist_point(x, y, angle, size=1.0):
    """Where a forearm that ends in this hand should end: a little inside the palm."""
    return (x + math.cos(angle) * 0.03 * size, y + math.sin(angle) * 0.03 * size)


# ----------------------------------------------------------------- legs

def leg_shapes(hip, knee, ankle, thigh=0.68, knee_width=0.4, calf=0.42, ankle_width=0.22):
    """Thigh and calf: the thigh tapers to the knee, the calf swells behind
    it and narrows to the ankle."""
    return [segment(hip, knee, thigh, knee_width, swell=0.02, swell_at=0.3),
            segment(knee, ankle, calf, ankle_width, swell=-0.01, swell_at=0.3, back_swell=0.07)]


def leg(ctx, hip, knee, ankle, skin, widths=(0.76, 0.42, 0.44, 0.22)):
    """A bare leg from under the hem to the ankle, with the kneecap's line
    where it bends."""
    silhouette(ctx, leg_shapes(hip, knee, ankle, *widths), skin, skin["line"])
    knee_crease(ctx, hip, knee, ankle, skin["line"])


def knee_crease(ctx, hip, knee, ankle, colour):
    """The line of the kneecap on a bent knee."""
    (hx, hy), (kx, ky), (ax, ay) = hip, knee, ankle
    a1 = math.atan2(ky - hy, kx - hx)
    a2 = math.atan2(ay - ky, ax - kx)
    bend = (a2 - a1 + math.pi) % (2 * math.pi) - math.pi
    if abs(bend) < 0.3:
        return
    side = -1 if bend > 0 else 1
    mid = a1 + bend / 2
    nx, ny = -math.sin(mid) * side, math.cos(mid) * side
    ux, uy = math.cos(mid), math.sin(mid)
    cx, cy = kx + nx * 0.1, ky + ny * 0.1
    crease(ctx, [(cx - ux * 0.1, cy - uy * 0.1), (cx + nx * 0.03, cy + ny * 0.03), (cx + ux * 0.1, cy + uy * 0.1)],
           colour)


def shoe_shape(ankle, angle, length=0.62, height=0.3):
    """A round-toed shoe from the heel past the ankle to the toe, along angle."""
    local = [(-0.12, -0.06), (-0.13, 0.06), (-0.06, 0.14), (0.12, 0.16), (0.34, 0.15), (0.5, 0.12),
             (length, 0.06), (length + 0.02, -0.02), (0.52, -0.09), (0.34, -0.12), (0.16, -0.15),
             (0.0, -0.14)]
    ca, sa = math.cos(angle), math.sin(angle)
    scale = height / 0.3
    return oriented([(ankle[0] + u * ca - v * scale * sa, ankle[1] + u * sa + v * scale * ca) for (u, v) in local])


def shoe(ctx, ankle, angle, tones, line, strap=None, width=2.0):
    """A Mary Jane shoe: a glossy rounded shoe with a strap over the instep."""
    pts = shoe_shape(ankle, angle)
    light, base, deep = tones
    ctx.save()
    ctx.new_path()
    poly(ctx, pts)
    source(ctx, base)
    ctx.fill_preserve()
    ctx.clip()
    ca, sa = math.cos(angle), math.sin(angle)
    # the sole and the far side in the deep tone, a gloss along the top
    ctx.new_path()
    poly(ctx, [(x + sa * 0.07, y - ca * 0.07) for (x, y) in pts])
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ctx.rectangle(ankle[0] - 2, ankle[1] - 2, 4, 4)
    source(ctx, deep)
    ctx.fill()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    gx, gy = ankle[0] + ca * 0.36 - sa * -0.06, ankle[1] + sa * 0.36 + ca * -0.06
    ellipse(ctx, gx, gy, 0.14, 0.04, angle)
    source(ctx, with_alpha(light, 0.9))
    ctx.fill()
    ctx.restore()
    if strap is not None:
        sx, sy = ankle[0] + ca * 0.14, ankle[1] + sa * 0.14
        nx, ny = -sa, ca
        ink(ctx, [(sx - nx * 0.16, sy - ny * 0.16), (sx + ca * 0.03, sy + sa * 0.03), (sx + nx * 0.14, sy + ny * 0.14)],
            strap, taper(0.06, 0.06, 0.06))
    ctx.save()
    ctx.new_path()
    poly(ctx, pts)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_width(px(ctx, width))
    source(ctx, line)
    ctx.stroke()
    ctx.restore()
