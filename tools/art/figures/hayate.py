"""ハヤテ, the boisterous wind spirit of the peak: wind-tossed deep green hair with autumn
orange tips, a little red tokin cap, a white blouse, a moss-green skirt, a maple-leaf fan."""
import math

from common import linear, radial
from figures import body, clothes, face, hair
from figures.palettes import HAYATE as PAL
from figures.pen import bezier, cel, ellipse, ink, poly, px, ribbon_points, shade, source, taper, with_alpha


def orange_tips(ctx, piece, index, start=0.5):
    """Hair that turns autumn orange towards its tips."""
    if piece.spine is None:
        return
    n = len(piece.spine)
    (x0, y0), (x1, y1) = piece.spine[int((n - 1) * start)], piece.spine[-1]
    tip = PAL["tips"]
    source(ctx, linear(x0, y0, x1, y1, [(0, with_alpha(tip[1], 0)), (0.6, with_alpha(tip[1], 0.9)), (1, tip[0])]))
    ctx.paint()


def front_pieces():
    L = hair.lock
    crown = hair.blob([(-1.22, -0.4), (-1.3, -0.95), (-0.9, -1.62), (0.2, -1.84),
                       (1.05, -1.58), (1.32, -0.85), (1.22, -0.4), (0.8, -1.0), (0.1, -1.2), (-0.75, -1.0)])
    pieces = [crown]
    # wind-tossed locks flaring out at the sides
    for root, tip, width, bend, curl in (((-1.0, -1.2), (-1.75, -0.05), 0.5, 0.1, 0.1),
                                         ((-1.05, -0.8), (-1.55, 0.75), 0.48, -0.05, -0.1),
                                         ((1.0, -1.2), (1.8, -0.2), 0.5, -0.1, -0.1),
                                         ((1.0, -0.8), (1.5, 0.7), 0.46, 0.05, 0.1),
                                         ((-0.9, -0.9), (-1.1, 0.55), 0.36, -0.04, 0.12),
                                         ((0.88, -0.9), (1.05, 0.45), 0.34, 0.04, -0.12)):
        pieces.append(L(root, tip, width, bend=bend, curl=curl, root_width=0.6))
    # a spiky fringe of uneven lengths
    crown_point = (0.15, -1.62)
    for tip, width, bend in (((-0.98, -0.2), 0.46, -0.1), ((-0.62, -0.08), 0.44, -0.06),
                             ((-0.3, -0.45), 0.4, -0.04), ((0.02, -0.18), 0.44, 0.02),
                             ((0.36, -0.42), 0.4, 0.06), ((0.66, -0.12), 0.44, 0.08),
                             ((0.98, -0.3), 0.44, 0.1)):
        root = (crown_point[0] + (tip[0] - crown_point[0]) * 0.3, crown_point[1])
        pieces.append(L(root, tip, width, bend=bend, curl=-bend, root_width=0.45))
    return pieces


def back_pieces():
    L = hair.lock
    mass = hair.blob([(-1.25, -0.9), (-0.8, -1.66), (0.2, -1.84), (1.0, -1.58), (1.3, -0.8),
                      (1.32, 0.3), (1.1, 1.1), (-1.1, 1.15), (-1.36, 0.3)])
    spikes = [L((-1.0, 0.2), (-1.7, 1.55), 0.5, bend=-0.1, curl=-0.1),
              L((-0.5, 0.6), (-0.9, 1.75), 0.5, bend=-0.05),
              L((0.9, 0.2), (1.65, 1.45), 0.5, bend=0.1, curl=0.1),
              L((0.5, 0.6), (0.95, 1.7), 0.45, bend=0.05),
              L((-1.2, -0.6), (-2.0, 0.5), 0.5, bend=-0.05, curl=0.1),
              L((1.2, -0.6), (1.95, 0.45), 0.5, bend=0.05, curl=-0.1)]
    return [mass] + spikes


def tokin(ctx, x, y, size, tilt, outline):
    """The little many-sided cap of a mountain ascetic, tied on with a cord."""
    light, base, deep = PAL["cap"]
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(tilt)
    ctx.scale(size, size)
    w = max(px(ctx, 1.6), 0.04)

    def cap(c):
        c.move_to(-0.6, 0.25)
        c.curve_to(-0.62, -0.1, -0.45, -0.42, -0.28, -0.52)
        c.line_to(0.28, -0.52)
        c.curve_to(0.45, -0.42, 0.62, -0.1, 0.6, 0.25)
        c.curve_to(0.2, 0.36, -0.2, 0.36, -0.6, 0.25)
        c.close_path()

    def far(c):
        c.rectangle(0.18, -0.6, 0.6, 1.0)

    def top(c):
        ellipse(c, 0, -0.52, 0.3, 0.08)
    cel(ctx, cap, linear(0, -0.5, 0, 0.3, [(0, light), (1, base)]), [(far, deep), (top, deep)], outline=outline, width=w)
    for k in (-0.36, -0.12, 0.12, 0.36):
        ink(ctx, [(k * 0.75, -0.48), (k * 1.05, 0.26)], with_alpha(shade(deep, -0.3), 0.8), taper(0.02, 0.03, 0.02))
    # a black cord round its rim
    ink(ctx, bezier((-0.6, 0.2), (-0.2, 0.32), (0.2, 0.32), (0.6, 0.2), 12), shade(deep, -0.6), taper(0.07, 0.07, 0.07))
    ctx.restore()


def maple_leaf(ctx, x, y, size, angle, tones=None, outline=None, handle=True):
    """A seven-lobed maple leaf on a handle: the wind spirit's fan."""
    tones = tones or PAL["leaf"]
    outline = outline or tones[3]
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    ctx.scale(size, size)
    w = max(px(ctx, 1.6), 0.03)
    if handle:
        def stick(c):
            c.move_to(-0.05, 0.2)
            c.line_to(0.05, 0.2)
            c.line_to(0.07, 1.3)
            c.line_to(-0.07, 1.3)
            c.close_path()
        cel(ctx, stick, rgb_wood(), [], outline=shade(rgb_wood(), -0.5), width=w)
    lobes = [(-90, 1.0), (-45, 0.85), (-135, 0.85), (0, 0.62), (180, 0.62), (35, 0.38), (145, 0.38)]
    pts = []
    order = sorted(lobes, key=lambda l: (l[0] + 360 + 90) % 360)
    for deg, reach in order:
        a = math.radians(deg)
        half = math.radians(14 if reach > 0.5 else 18)
        pts.append((math.cos(a - half) * reach * 0.45, math.sin(a - half) * reach * 0.45))
        pts.append((math.cos(a - half * 0.35) * reach * 0.92, math.sin(a - half * 0.35) * reach * 0.92))
        pts.append((math.cos(a) * reach, math.sin(a) * reach))
        pts.append((math.cos(a + half * 0.35) * reach * 0.92, math.sin(a + half * 0.35) * reach * 0.92))
        pts.append((math.cos(a + half) * reach * 0.45, math.sin(a + half) * reach * 0.45))
    pts.append((0.05, 0.12))
    pts.append((-0.05, 0.12))

    def leaf(c):
        poly(c, pts)

    def half_shade(c):
        c.rectangle(0.0, -1.2, 1.2, 2.0)
    cel(ctx, leaf, radial(0, -0.1, 1.0, [(0, tones[0]), (0.7, tones[1]), (1, tones[2])]),
        [(half_shade, with_alpha(tones[2], 0.55))], outline=outline, width=w)
    for deg, reach in lobes:
        a = math.radians(deg)
        ink(ctx, [(0, 0.05), (math.cos(a) * reach * 0.8, math.sin(a) * reach * 0.8)],
            with_alpha(tones[3], 0.7), taper(0.04, 0.03, 0.005), min_px=0.5)
    ctx.restore()


def rgb_wood():
    return (0.72, 0.5, 0.32, 1.0)


def wind_swirl(ctx, cx, cy, rx, ry, start, end, width, tilt=0.0, alpha=1.0):
    """A curl of wind: a tapered crescent along part of an ellipse, white with a green edge."""
    steps = 40
    pts = []
    for i in range(steps + 1):
        a = start + (end - start) * i / steps
        x, y = rx * math.cos(a), ry * math.sin(a)
        pts.append((cx + x * math.cos(tilt) - y * math.sin(tilt), cy + x * math.sin(tilt) + y * math.cos(tilt)))
    outline = ribbon_points(pts, taper(0.0, width, 0.0, 0.6))
    ctx.new_path()
    poly(ctx, outline)
    (x0, y0), (x1, y1) = pts[0], pts[-1]
    source(ctx, linear(x0, y0, x1, y1, [(0, (1, 1, 1, 0.0)), (0.6, (1, 1, 1, 0.85 * alpha)), (1, (1, 1, 1, 0.95 * alpha))]))
    ctx.fill_preserve()
    ctx.set_line_width(px(ctx, 1.2))
    source(ctx, linear(x0, y0, x1, y1, [(0, with_alpha(PAL["skirt"][1], 0.0)), (1, with_alpha(PAL["skirt"][2], 0.8 * alpha))]))
    ctx.stroke()


def hand_on_hip(ctx):
    """The near arm akimbo: the elbow thrust out, the fist set on her hip."""
    skin = PAL["skin"]
    shoulder, elbow, wrist = (-1.48, 2.4), (-2.12, 3.35), (-1.3, 4.0)
    body.silhouette(ctx, body.arm_shapes(shoulder, elbow, wrist, 0.5, 0.38, 0.25), skin, skin["line"])
    body.elbow_crease(ctx, shoulder, elbow, wrist, skin["line"])
    angle = math.atan2(wrist[1] - elbow[1], wrist[0] - elbow[0])
    body.fist(ctx, wrist[0] - math.cos(angle) * 0.05, wrist[1] - math.sin(angle) * 0.05, angle, skin, size=1.9,
              thumb_side=-1)


def blouse(ctx, outline):
    white = PAL["blouse"]
    skirt = PAL["skirt"]
    line_w = px(ctx, 2.0)
    bottom = clothes.BOTTOM
    body = clothes.torso_path(1.45, 1.4, waist=(1.08, 3.9), hem=(1.3, 1.25))

    def far_shade(c):
        c.move_to(0.95, 1.7)
        c.curve_to(1.15, 2.6, 0.9, 3.3, 0.85, 3.95)
        c.line_to(2.0, 3.95)
        c.line_to(2.0, 1.6)
        c.close_path()
    cel(ctx, body, linear(-1.2, 1.8, 1.2, 4.0, [(0, white[0]), (1, white[1])]), [(far_shade, white[2])],
        outline=outline, width=line_w)
    clothes.folds(ctx, [((-0.8, 2.6), (-0.75, 3.0), (-0.8, 3.4), (-0.7, 3.8)),
                        ((0.55, 2.7), (0.6, 3.1), (0.55, 3.5), (0.6, 3.85))], white[3])

    def skirt_shape(c):
        c.move_to(-1.15, 3.8)
        c.curve_to(-0.5, 3.92, 0.5, 3.92, 1.1, 3.78)
        c.curve_to(1.3, 4.3, 1.55, 4.8, 1.75, bottom)
        c.line_to(-1.85, bottom)
        c.curve_to(-1.6, 4.8, -1.35, 4.3, -1.15, 3.8)
        c.close_path()

    def skirt_shade(c):
        c.move_to(0.6, 3.8)
        c.line_to(1.05, bottom)
        c.line_to(2.0, bottom)
        c.line_to(2.0, 3.7)
        c.close_path()

    def band(c):
        c.move_to(-1.15, 3.8)
        c.curve_to(-0.5, 3.92, 0.5, 3.92, 1.1, 3.78)
        c.line_to(1.13, 4.02)
        c.curve_to(0.5, 4.16, -0.5, 4.16, -1.18, 4.04)
        c.close_path()
    cel(ctx, skirt_shape, linear(0, 3.8, 0, bottom, [(0, skirt[0]), (1, skirt[1])]),
        [(skirt_shade, skirt[2]), (band, skirt[2])], outline=outline, width=line_w)
    for x in (-1.1, -0.4, 0.3, 0.9):
        ink(ctx, bezier((x * 0.9, 4.1), (x, 4.4), (x * 1.2, 4.9), (x * 1.3, bottom), 12),
            with_alpha(skirt[3], 0.8), taper(0.005, 0.035, 0.012))

    hand_on_hip(ctx)
    collar_and_trim(ctx, outline)


def collar_and_trim(ctx, outline):
    """A wide sailor-like collar with a red tie, short puffed sleeves and two pompoms."""
    white = PAL["blouse"]
    skirt = PAL["skirt"]
    line_w = px(ctx, 2.0)

    def collar(c):
        c.move_to(-0.44, 1.6)
        c.curve_to(-0.9, 1.75, -1.35, 1.9, -1.45, 2.25)
        c.curve_to(-1.0, 2.55, -0.4, 2.6, 0.05, 2.45)
        c.curve_to(0.5, 2.6, 1.1, 2.5, 1.4, 2.15)
        c.curve_to(1.2, 1.85, 0.9, 1.7, 0.5, 1.6)
        c.curve_to(0.3, 2.05, -0.25, 2.08, -0.44, 1.6)
        c.close_path()
    cel(ctx, collar, white[0], [(lambda c: ellipse(c, 1.05, 2.2, 0.45, 0.3), white[2])], outline=outline, width=line_w)
    from figures.sora import puff_sleeve
    puff_sleeve(ctx, 1.4, 2.4, 0.42, 0.48, white, skirt[1], outline)
    puff_sleeve(ctx, -1.5, 2.48, 0.5, 0.54, white, skirt[1], outline)
    # two white pompoms on the chest, as a mountain ascetic wears
    for (px_, py_) in ((-0.42, 2.75), (0.55, 2.72)):
        puff(ctx, px_, py_, 0.2, outline)
    from figures.sora import ribbon_bow
    ribbon_bow(ctx, 0.06, 2.3, 0.42, tones=PAL["cap"], outline=outline)


def puff(ctx, x, y, r, outline):
    """A fluffy pompom: a ring of small bumps around a soft ball."""
    white = PAL["blouse"]
    tufts = [(x + math.cos(a) * r * 0.55, y + math.sin(a) * r * 0.55) for a in [i * 2 * math.pi / 7 for i in range(7)]]

    def ball(c):
        for tx, ty in tufts:
            c.new_sub_path()
            c.arc(tx, ty, r * 0.5, 0, 2 * math.pi)
        c.new_sub_path()
        c.arc(x, y, r * 0.6, 0, 2 * math.pi)
    ctx.save()
    ctx.new_path()
    ball(ctx)
    ctx.set_line_width(max(px(ctx, 1.2), 0.02) * 2)
    source(ctx, outline)
    ctx.stroke()
    ctx.restore()
    for tx, ty in tufts + [(x, y)]:
        rr = r * (0.5 if (tx, ty) != (x, y) else 0.6)
        ellipse(ctx, tx, ty, rr, rr)
        source(ctx, radial(tx - rr * 0.3, ty - rr * 0.4, rr * 1.4, [(0, white[0]), (0.6, white[1]), (1, white[2])]))
        ctx.fill()


# A face with a firm jaw and a broad chin, sharp eyes with small irises
# under thick level brows: a face made for grinning into the wind.
LOOK = face.look_of(near=-0.99, far=0.97, jaw=0.7, chin=(0.14, 1.19), chin_round=0.3, bulge=0.05, neck=1.08,
                    near_eye=(-0.44, 0.13, 0.56, 0.56), far_eye=(0.5, 0.11, 0.45, 0.54), slant=0.35, iris=0.86,
                    lash=1.15, brow_y=-0.34, brow_weight=1.9, brow_arch=-0.03, mouth=(0.2, 0.84, 1.05))

MOODS = {
    "bold": face.mood_of(mouth="grin", lift=-0.03, angle=0.05, blush=0.6),
    # telling why she hoards the wind: no grin, eyes on the cloud
    "serious": face.mood_of(openness=0.86, slant=-0.05, gaze=0.02, mouth="frown", mouth_size=0.8, lift=0.06,
                            angle=0.02, blush=0.3, extras=("gloom",)),
    "laugh": face.mood_of(closed="happy", mouth="laugh", lift=0.02, angle=-0.02, blush=1.0),
}


def head(ctx, mood="bold"):
    """ハヤテ's head: her face, the wind-tossed hair turning orange at the tips, the tokin."""
    tones, outline = PAL["hair"], PAL["outline"]
    front = front_pieces()
    face.head(ctx, PAL, LOOK, MOODS[mood], hair_shadow=hair.shadow_of(front[7:], (0.05, 0.12)))
    ring = hair.angel_ring(-1.22, 0.24, tones, alpha=0.6)
    hair.draw_mass(ctx, front, tones, outline, paint=hair.hair_gradient(tones), ring=ring,
                   tip_paint=lambda c, p, i: orange_tips(c, p, i, 0.5))
    face.over_hair(ctx, PAL, LOOK, MOODS[mood])
    tokin(ctx, 0.38, -1.66, 0.62, 0.3, outline)


HEAD_TILT = 0.05


def portrait(ctx, mood="bold"):
    tones, outline = PAL["hair"], PAL["outline"]
    wind_swirl(ctx, 0.0, 0.6, 2.1, 1.1, 0.6, 3.6, 0.22, tilt=-0.35)
    wind_swirl(ctx, -0.2, 2.6, 2.2, 0.9, 3.5, 6.2, 0.2, tilt=0.25)
    wind_swirl(ctx, 0.3, -1.2, 1.9, 0.8, 3.8, 6.0, 0.16, tilt=0.1, alpha=0.8)
    back_tones = (tones[1], tones[2], tones[3], tones[3])
    # she leans in, chin forward, ready to take on anyone
    with face.turned(ctx, 0.06, (0.0, 4.0)):
        with face.turned(ctx, HEAD_TILT):
            hair.draw_mass(ctx, back_pieces(), back_tones, outline, paint=shade(tones[2], 0.05), sheen=False,
                           tip_paint=lambda c, p, i: orange_tips(c, p, i, 0.55))
        blouse(ctx, outline)
        with face.turned(ctx, HEAD_TILT):
            head(ctx, mood)
        fan_on_shoulder(ctx)


FAN = dict(x=1.32, y=1.45, size=1.05, angle=0.3)


def fan_on_shoulder(ctx):
    """The far arm folded up, the fan's handle in her hand, the leaf over her shoulder."""
    skin = PAL["skin"]
    grip = 1.15 * FAN["size"]
    hx = FAN["x"] - math.sin(FAN["angle"]) * grip
    hy = FAN["y"] + math.cos(FAN["angle"]) * grip
    body.silhouette(ctx, body.arm_shapes((1.42, 2.35), (1.8, 3.3), (hx + 0.2, hy + 0.1)), skin, skin["line"])
    from figures.sora import puff_sleeve
    puff_sleeve(ctx, 1.4, 2.4, 0.42, 0.48, PAL["blouse"], PAL["skirt"][1], PAL["outline"])
    maple_leaf(ctx, FAN["x"], FAN["y"], FAN["size"], FAN["angle"])
    body.fist(ctx, hx + 0.2, hy + 0.1, math.atan2(hy + 0.1 - 3.3, hx + 0.2 - 1.8), skin, size=1.2, thumb_side=1)
