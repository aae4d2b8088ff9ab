"""Whole figures of ソラ and ハヤテ for the ending pictures, in head units with the
eye line at the origin, built from the same pieces as their portraits: the
portrait's head, collar and sleeves over a body that goes on to the feet.

Proportions follow the portraits: chin near y 1.0, shoulders 2.1..2.5, the
waist at 3.9, the hem near 5.4, knees near 6.4 and the soles near 7.8.
"""
import math

from common import linear, rgb
from figures import body, clothes, flight, hair, hayate, sora
from figures.palettes import HAYATE, SORA
from figures.pen import (bezier, cel, ellipse, ink, poly, px, ribbon_points, shade, source, spline_points,
                         taper, with_alpha)

LINE = 2.0  # outline of the clothes, in final pixels


# ----------------------------------------------------------------- shared body parts

def wavy_hem(c, left, right, waves, depth):
    """Appends a hem from left to right in soft scallops (the path is already at left)."""
    (x0, y0), (x1, y1) = left, right
    for i in range(waves):
        t0, t1 = i / waves, (i + 1) / waves
        ax, ay = x0 + (x1 - x0) * t0, y0 + (y1 - y0) * t0
        bx, by = x0 + (x1 - x0) * t1, y0 + (y1 - y0) * t1
        c.curve_to(ax + (bx - ax) * 0.3, ay + depth, ax + (bx - ax) * 0.7, by + depth, bx, by)


# ----------------------------------------------------------------- ソラ, floating

def sora_floating(ctx, pose="reach"):
    """ソラ hovering upright, wings open, skirt lifting in the wind.

    pose "reach": her far arm raised towards the sky; "hands": both hands
    held together at her chest, looking up.
    """
    pal = SORA
    tones, outline = pal["hair"], pal["outline"]
    white, trim, skin = pal["dress"], pal["trim"], pal["skin"]
    line_w = px(ctx, LINE)
    for angle, length, width in ((-2.5, 3.5, 1.1), (-2.95, 3.0, 0.9), (-0.75, 3.4, 1.05), (-0.3, 2.8, 0.85)):
        sora.wing(ctx, (0.05, 2.5), angle, length, width, tones=flight.WINGS, alpha=1.2)
    hair.draw_mass(ctx, sora.back_pieces(), (tones[1], tones[2], tones[3], tones[3]), outline,
                   paint=shade(tones[1], -0.1), sheen=False)
    # one leg hangs straight, the other is bent back at the knee
    flight.sock_leg(ctx, (-0.5, 5.0), (-0.62, 6.3), (-0.5, 7.55))
    flight.sock_leg(ctx, (0.5, 5.0), (0.62, 6.2), (0.98, 6.95))

    def frock(c):
        c.move_to(-0.42, 1.62)
        c.curve_to(-0.8, 1.75, -1.25, 1.82, -1.42, 2.15)
        c.curve_to(-1.5, 2.8, -1.25, 3.4, -1.12, 3.95)
        c.curve_to(-1.4, 4.4, -1.85, 4.9, -2.05, 5.35)
        wavy_hem(c, (-2.05, 5.35), (1.95, 5.15), 5, 0.28)
        c.curve_to(1.7, 4.7, 1.3, 4.3, 1.08, 3.9)
        c.curve_to(1.2, 3.4, 1.42, 2.8, 1.36, 2.1)
        c.curve_to(1.2, 1.8, 0.85, 1.7, 0.5, 1.6)
        c.close_path()

    def far_shade(c):
        c.move_to(1.0, 1.7)
        c.curve_to(1.2, 2.6, 0.92, 3.3, 0.86, 3.95)
        c.curve_to(1.1, 4.5, 1.25, 5.0, 1.3, 5.8)
        c.line_to(2.4, 5.8)
        c.line_to(2.4, 1.6)
        c.close_path()

    def hem_band(c):
        # the blue lining shows along the hem
        c.move_to(-2.3, 5.2)
        wavy_hem(c, (-2.3, 5.2), (2.2, 5.0), 5, 0.28)
        c.line_to(2.2, 6.0)
        c.line_to(-2.3, 6.0)
        c.close_path()
    cel(ctx, frock, linear(-1.2, 1.8, 1.2, 5.4, [(0, white[0]), (1, white[1])]),
        [(far_shade, white[2]), (hem_band, trim[1])], outline=outline, width=line_w)
    for pts in (((-0.95, 4.25), (-1.2, 4.6), (-1.5, 4.95), (-1.7, 5.4)),
                ((-0.35, 4.3), (-0.4, 4.7), (-0.45, 5.0), (-0.5, 5.45)),
                ((0.3, 4.3), (0.35, 4.7), (0.4, 5.0), (0.45, 5.35)),
                ((0.85, 4.25), (1.05, 4.6), (1.3, 4.9), (1.5, 5.2))):
        ink(ctx, bezier(*pts, steps=14), with_alpha(white[3], 0.75), taper(0.004, 0.035, 0.012))
    sora_sash(ctx)
    if pose == "reach":
        body.arm(ctx, (-1.5, 2.55), (-1.85, 3.45), (-1.8, 4.3), skin, "relaxed", 1, hand_turn=-0.15)
        body.arm(ctx, (1.3, 2.45), (2.0, 1.55), (2.3, 0.4), skin, "open", -1, hand_turn=-0.1)
    else:
        # both hands held together at her chest
        body.arm(ctx, (-1.5, 2.55), (-1.6, 3.45), (-0.5, 3.3), skin, "together", -1, hand_size=1.3)
        body.arm(ctx, (1.35, 2.45), (1.35, 3.3), (0.4, 3.15), skin, "together", 1, hand_size=1.3)
    sora.collar_and_sleeves(ctx)
    sora.head(ctx, "cheerful")


def sora_sash(ctx):
    ribbon, outline = SORA["ribbon"], SORA["outline"]

    def sash(c):
        c.move_to(-1.16, 3.82)
        c.curve_to(-0.5, 4.0, 0.5, 4.0, 1.12, 3.78)
        c.line_to(1.14, 4.16)
        c.curve_to(0.5, 4.38, -0.5, 4.38, -1.2, 4.2)
        c.close_path()
    # the sash's tails stream out behind her
    for dy, reach in ((0.0, 1.0), (0.22, 0.7)):
        tail = spline_points([(-0.95, 4.05 + dy), (-1.5, 4.3 + dy), (-2.0, 4.1 + dy), (-2.3 - reach * 0.4, 4.4 + dy)],
                             steps=12)
        ctx.new_path()
        poly(ctx, ribbon_points(tail, taper(0.24, 0.22, 0.1)))
        source(ctx, ribbon[1])
        ctx.fill_preserve()
        source(ctx, outline)
        ctx.set_line_width(px(ctx, LINE))
        ctx.stroke()
    cel(ctx, sash, ribbon[1], [(lambda c: c.rectangle(0.55, 3.6, 1.0, 1.0), ribbon[2])], outline=outline,
        width=px(ctx, LINE))


# ----------------------------------------------------------------- ハヤテ, standing

def hayate_standing(ctx, pose="fan_raised"):
    """ハヤテ standing on tall one-toothed clogs, a hand on her hip.

    pose "fan_raised": the maple-leaf fan held high; "fan_on_shoulder": as in
    her portrait.
    """
    pal = HAYATE
    tones, outline = pal["hair"], pal["outline"]
    skin = pal["skin"]
    hayate.wind_swirl(ctx, 0.0, 1.2, 2.5, 1.2, 0.6, 3.6, 0.24, tilt=-0.35)
    hayate.wind_swirl(ctx, -0.1, 5.6, 2.6, 0.9, 3.4, 6.2, 0.22, tilt=0.2)
    hair.draw_mass(ctx, hayate.back_pieces(), (tones[1], tones[2], tones[3], tones[3]), outline,
                   paint=shade(tones[2], 0.05), sheen=False,
                   tip_paint=lambda c, p, i: hayate.orange_tips(c, p, i, 0.55))
    for hip, knee, ankle in (((-0.5, 5.0), (-0.6, 6.25), (-0.62, 7.25)), ((0.5, 5.0), (0.64, 6.25), (0.78, 7.2))):
        body.leg(ctx, hip, knee, ankle, skin, widths=(0.7, 0.42, 0.46, 0.24))
        tengu_clog(ctx, ankle[0], ankle[1] + 0.12, outline)
    hayate.hand_on_hip(ctx)
    blouse_and_skirt(ctx)
    if pose == "fan_raised":
        grip = 1.15
        angle = 0.25
        hx, hy = 2.05, -0.15
        body.silhouette(ctx, body.arm_shapes((1.35, 2.4), (2.0, 1.35), (hx, hy + 0.25)), skin, skin["line"])
        hayate.maple_leaf(ctx, hx + math.sin(angle) * grip, hy - math.cos(angle) * grip, 1.0, angle)
        body.fist(ctx, hx, hy + 0.1, -1.5 + angle, skin, size=1.3)
    hayate.collar_and_trim(ctx, outline)
    hayate.head(ctx, "bold")
    if pose == "fan_on_shoulder":
        hayate.fan_on_shoulder(ctx)


def blouse_and_skirt(ctx):
    """The white blouse down to the waist and the moss-green skirt, its hem tossed by the wind."""
    pal = HAYATE
    white, skirt, outline = pal["blouse"], pal["skirt"], pal["outline"]
    line_w = px(ctx, LINE)
    body = clothes.torso_path(1.45, 1.4, waist=(1.08, 3.9), hem=(1.3, 1.25))
    ctx.save()
    ctx.rectangle(-4, -4, 8, 8.3)   # the blouse ends under the skirt's band
    ctx.clip()
    cel(ctx, body, linear(-1.2, 1.8, 1.2, 4.0, [(0, white[0]), (1, white[1])]),
        [(lambda c: c.rectangle(0.9, 1.6, 1.2, 2.6), white[2])], outline=outline, width=line_w)
    ctx.restore()
    clothes.folds(ctx, [((-0.8, 2.6), (-0.75, 3.0), (-0.8, 3.4), (-0.7, 3.8)),
                               ((0.55, 2.7), (0.6, 3.1), (0.55, 3.5), (0.6, 3.85))], white[3])

    def skirt_shape(c):
        c.move_to(-1.15, 3.8)
        c.curve_to(-0.5, 3.92, 0.5, 3.92, 1.1, 3.78)
        c.curve_to(1.45, 4.3, 1.85, 4.75, 2.2, 5.05)
        wavy_hem(c, (2.2, 5.05), (-1.9, 5.4), 6, 0.2)
        c.curve_to(-1.6, 4.8, -1.35, 4.3, -1.15, 3.8)
        c.close_path()

    def skirt_shade(c):
        c.move_to(0.6, 3.8)
        c.line_to(1.2, 5.6)
        c.line_to(2.6, 5.6)
        c.line_to(2.6, 3.7)
        c.close_path()

    def band(c):
        c.move_to(-1.15, 3.8)
        c.curve_to(-0.5, 3.92, 0.5, 3.92, 1.1, 3.78)
        c.line_to(1.13, 4.02)
        c.curve_to(0.5, 4.16, -0.5, 4.16, -1.18, 4.04)
        c.close_path()
    cel(ctx, skirt_shape, linear(0, 3.8, 0, 5.4, [(0, skirt[0]), (1, skirt[1])]),
        [(skirt_shade, skirt[2]), (band, skirt[2])], outline=outline, width=line_w)
    for x0, x1 in ((-1.0, -1.55), (-0.4, -0.6), (0.25, 0.35), (0.85, 1.3), (1.1, 1.85)):
        ink(ctx, bezier((x0, 4.1), (x0 + (x1 - x0) * 0.3, 4.5), (x0 + (x1 - x0) * 0.7, 4.9), (x1, 5.3), 12),
            with_alpha(skirt[3], 0.8), taper(0.005, 0.035, 0.012))


def tengu_clog(ctx, x, y, outline):
    """A tall one-toothed clog under a bare foot, tied with a red thong."""
    wood = rgb("#9a6a44")
    wood_dark = rgb("#6e452c")
    w = px(ctx, 1.6)
    cel(ctx, lambda c: c.rectangle(x - 0.09, y + 0.12, 0.18, 0.42), wood_dark, [], outline=outline, width=w)
    cel(ctx, lambda c: c.rectangle(x - 0.38, y, 0.76, 0.17), wood,
        [(lambda c: c.rectangle(x - 0.38, y + 0.1, 0.76, 0.07), wood_dark)], outline=outline, width=w)
    skin = HAYATE["skin"]
    cel(ctx, lambda c: ellipse(c, x, y - 0.06, 0.26, 0.12), skin["base"], [], outline=skin["line"], width=w)
    ink(ctx, [(x - 0.22, y - 0.02), (x, y - 0.16), (x + 0.22, y - 0.02)], HAYATE["cap"][1], taper(0.07, 0.07, 0.07))
