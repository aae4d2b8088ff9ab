"""The title picture (1024 x 768) and the game's icon (256 x 256).

Over the title picture the game draws the logo at the top left (about
0..717 x 0..358), the menu in white at the left middle (90..390 x 470..570)
and the greeting at the bottom right (640..1024 x 672..768). Those parts of
the sky are kept calm: a plain gradient, a deeper blue behind the white menu
text, a flat bank of cloud under the greeting. ソラ flies on the right.
"""
import math

import cairo
import numpy as np
from PIL import Image

from common import Canvas, blurred, linear, radial, rgb, rng
from figures import face, flight, hair, sora
from figures.palettes import SORA
from figures.pen import ellipse, ink, source, taper, with_alpha

W, H = 1024, 768


def sky(ctx):
    ctx.rectangle(0, 0, W, H)
    source(ctx, linear(0, 0, 0, H, [(0, rgb("#4aa6ea")), (0.45, rgb("#86caf6")), (0.8, rgb("#c4e8fc")),
                                    (1, rgb("#e6f6ff"))]))
    ctx.fill()
    # deeper blue behind the menu, so that its white letters read
    ctx.save()
    ctx.translate(250, 520)
    ctx.scale(420, 170)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    source(ctx, radial(0, 0, 1, [(0, rgb("#3a86d2", 0.7)), (0.6, rgb("#4492dc", 0.45)), (1, rgb("#4a9ae0", 0))]))
    ctx.fill()
    ctx.restore()
    # a soft glow of sunlight at the upper right
    ctx.arc(930, 40, 420, 0, 2 * math.pi)
    source(ctx, radial(930, 40, 420, [(0, (1, 1, 0.97, 0.65)), (0.4, (1, 1, 0.97, 0.2)), (1, (1, 1, 1, 0))]))
    ctx.fill()


def cloud_layer(puffs, shade_colour, base_y_of, blur=2.0):
    """White clouds from overlapping discs, shaded towards their flat bottoms, softened."""
    canvas = Canvas(W, H, scale=2)
    ctx = canvas.ctx
    for x, y, r in puffs:
        ctx.new_sub_path()
        ctx.arc(x, y, r, 0, 2 * math.pi)
    source(ctx, (1, 1, 1, 1))
    ctx.fill()
    ctx.save()
    ctx.set_operator(cairo.OPERATOR_ATOP)
    for x, y, r in puffs:
        base = base_y_of(x)
        ctx.new_path()
        ctx.arc(x, y, r, 0, 2 * math.pi)
        source(ctx, linear(0, y - r * 0.2, 0, base, [(0, with_alpha(shade_colour, 0)), (1, with_alpha(shade_colour, 0.55))]))
        ctx.fill()
    ctx.restore()
    return blurred(canvas.image(), blur)


def cloud_bank(r, left, right, base, height, count):
    """Puffs along a band whose bottom is flat at `base`."""
    puffs = []
    for i in range(count):
        x = left + (right - left) * (i + r.random() * 0.6) / count
        rad = height * (0.45 + r.random() * 0.55)
        puffs.append((x, base - rad * 0.55, rad))
    return puffs


def cloud_cluster(r, x, y, size, count=9):
    puffs = [(x, y, size * 0.55)]
    for i in range(count):
        a = math.pi + (i + 0.5) * math.pi / count
        puffs.append((x + math.cos(a) * size * (0.9 + r.random() * 0.3), y + math.sin(a) * size * 0.35 + size * 0.15,
                      size * (0.3 + r.random() * 0.25)))
    return puffs


def sparkle(ctx, x, y, size, alpha=1.0):
    """A four-pointed glint with a soft halo."""
    ellipse(ctx, x, y, size * 1.2, size * 1.2)
    source(ctx, radial(x, y, size * 1.2, [(0, (1, 1, 1, 0.55 * alpha)), (1, (1, 1, 1, 0))]))
    ctx.fill()
    ctx.new_path()
    for i in range(4):
        a = i * math.pi / 2
        ctx.line_to(x + math.cos(a) * size, y + math.sin(a) * size)
        b = a + math.pi / 4
        ctx.line_to(x + math.cos(b) * size * 0.18, y + math.sin(b) * size * 0.18)
    ctx.close_path()
    source(ctx, (1, 1, 1, alpha))
    ctx.fill()


def wind_trail(ctx):
    """Curving streaks of air behind her flight."""
    for dx, dy, alpha, width in ((0, 0, 0.55, 5.0), (40, 30, 0.4, 3.5), (-30, 60, 0.35, 3.0), (70, -20, 0.3, 2.5)):
        pts = [(560 + dx + t * 260, 700 + dy - t * 330 - 90 * math.sin(t * math.pi)) for t in [i / 40 for i in range(41)]]
        ink(ctx, pts, (1, 1, 1, alpha), taper(0.0, width, 0.5, 0.6))


def title_picture():
    r = rng("RC_IMAGE_TITLE")
    canvas = Canvas(W, H)
    ctx = canvas.ctx
    sky(ctx)
    base = canvas.image()
    # distant clouds, low and pale
    far = cloud_layer(cloud_bank(r, -60, 1100, 720, 60, 22), rgb("#a8c8e8"), lambda x: 720, blur=3.0)
    far = _faded(far, 0.7)
    base.alpha_composite(far)
    # the bank of cloud the greeting sits on, and small clouds drifting up the right side
    near = cloud_layer(cloud_bank(r, 480, 1120, 810, 130, 12), rgb("#9dbde0"), lambda x: 810)
    base.alpha_composite(near)
    for x, y, size in ((960, 470, 70), (690, 430, 45), (130, 690, 60)):
        puffs = cloud_cluster(r, x, y, size)
        base.alpha_composite(cloud_layer(puffs, rgb("#a9c6e6"), lambda _x, y=y, s=size: y + s * 0.5))
    figure = Canvas(W, H)
    fctx = figure.ctx
    wind_trail(fctx)
    fctx.save()
    fctx.translate(842, 182)
    fctx.rotate(0.28)
    fctx.scale(61, 61)
    flight.figure(fctx)
    fctx.restore()
    for x, y, s in ((990, 150, 9), (575, 455, 7), (940, 600, 8), (760, 140, 6), (1000, 380, 5), (640, 330, 5)):
        sparkle(fctx, x, y, s)
    base.alpha_composite(figure.image())
    return base.convert("RGB")


def _faded(image, alpha):
    a = np.asarray(image).copy()
    a[..., 3] = (a[..., 3].astype(np.float64) * alpha).astype(np.uint8)
    return Image.fromarray(a, "RGBA")


ICON_SIZE = 256  # GAME_ICON, the window's icon; the drawing is laid out on these units


def icon(size=ICON_SIZE):
    """ソラ's face on a disc of sky, drawn for `size` pixels (the icon theme's sizes).

    Lines are asked for in final pixels, so every size is drawn crisply, and the
    small sizes leave out what would only blur there: below 64 the clouds, the
    wings and the white rim go and the face fills more of the disc; at 24 and 16
    the face is a few plain shapes (simple_face).
    """
    canvas = Canvas(size, size)
    ctx = canvas.ctx
    units = size / ICON_SIZE
    ctx.scale(units, units)
    cx, cy = 128, 128
    radius = 122 if size >= 64 else 127
    outline = SORA["outline"]

    def disc(c):
        c.new_path()
        c.arc(cx, cy, radius, 0, 2 * math.pi)
    disc(ctx)
    if size > 32:
        sky_stops = [(0, rgb("#5fb6f2")), (0.7, rgb("#a8dcfa")), (1, rgb("#e4f6ff"))]
    else:
        # a deeper sky, so that her light hair stands out in a few pixels
        sky_stops = [(0, rgb("#2f7fcf")), (1, rgb("#6fb8ee"))]
    source(ctx, linear(0, 0, 0, ICON_SIZE, sky_stops))
    ctx.fill()
    ctx.save()
    disc(ctx)
    ctx.clip()
    if size >= 64:
        for x, y, r_ in ((40, 220, 50), (110, 240, 45), (190, 232, 55), (250, 210, 40)):
            ellipse(ctx, x, y, r_, r_ * 0.8)
            source(ctx, (1, 1, 1, 0.9))
            ctx.fill()
        ctx.translate(122, 128)
        ctx.scale(50, 50)
        sora.portrait_wings(ctx)
    elif size > 24:
        # closer in, so the face keeps the few pixels there are
        ctx.translate(124, 140)
        ctx.scale(62, 62)
    else:
        ctx.translate(126, 150)
        ctx.scale(70, 70)
    if size >= 128:
        full_face(ctx, outer=2.4, inner=1.0)
    elif size > 24:
        # fewer pixels, finer lines: at full width they would darken the hair
        full_face(ctx, outer=size / 40, inner=size / 160)
    else:
        simple_face(ctx)
    ctx.restore()
    if size >= 64:
        disc(ctx)
        ctx.set_line_width(5)
        source(ctx, (1, 1, 1, 1))
        ctx.stroke()
        ctx.arc(cx, cy, radius + 2.5, 0, 2 * math.pi)
        ctx.set_line_width(2.5)
    else:
        pixel = 1 / units
        ctx.arc(cx, cy, radius - pixel / 2, 0, 2 * math.pi)
        ctx.set_line_width(pixel)
    source(ctx, outline)
    ctx.stroke()
    return canvas.image()


def full_face(ctx, outer, inner):
    """Her head and shoulders as the portraits draw them; the hair's outline
    `outer` and its lines between locks `inner` pixels wide."""
    outline = SORA["outline"]
    tones = SORA["hair"]
    hair.draw_mass(ctx, sora.back_pieces(), (tones[1], tones[2], tones[3], tones[3]), outline,
                   paint=tones[2], sheen=False, outer=outer, inner=inner)
    sora.dress(ctx)
    sora.head(ctx, "cheerful", outer=outer, inner=inner)


def simple_face(ctx):
    """Her face in a few flat shapes for 16 and 24 pixels: the hair's silhouette
    and fringe, the face, two large eyes with one highlight each and a smile."""
    outline = SORA["outline"]
    tones = SORA["hair"]
    skin = SORA["skin"]
    hair.draw_mass(ctx, sora.back_pieces()[:1], tones, outline, paint=tones[1], outer=0.8, inner=0.0)
    ctx.new_path()
    face.build_face(look=sora.LOOK)(ctx)
    source(ctx, skin["base"])
    ctx.fill()
    for x, y in ((-0.5, 0.55), (0.56, 0.52)):
        ellipse(ctx, x, y, 0.28, 0.16)
        source(ctx, with_alpha(skin["blush"], 0.6))
        ctx.fill()
    iris_deep, iris_base, _, _ = SORA["eye"]
    for x, y, w in ((-0.44, 0.16, 0.27), (0.5, 0.14, 0.23)):
        ellipse(ctx, x, y, w, 0.34)
        source(ctx, linear(0, y - 0.34, 0, y + 0.34, [(0, iris_deep), (1, iris_base)]))
        ctx.fill()
        ellipse(ctx, x - w * 0.35, y - 0.12, w * 0.38, 0.1)
        source(ctx, (1, 1, 1, 0.95))
        ctx.fill()
    ellipse(ctx, 0.2, 0.86, 0.14, 0.08)
    source(ctx, (0.8, 0.3, 0.36, 1))
    ctx.fill()
    front = sora.front_pieces()
    pieces = [sora.ahoge(), front[0], front[1], front[2]] + front[5:11]
    hair.draw_mass(ctx, pieces, tones, outline, paint=hair.hair_gradient(tones), outer=0.8, inner=0.0)


def painters():
    return {"RC_IMAGE_TITLE": title_picture, "GAME_ICON": icon}
