"""The player's shot, every enemy bullet, the effects and the two items.

Bullets follow one rule of drawing: a pale core, a saturated rim, a thin dark
edge of the rim's own hue and a faint halo, perfectly symmetric, so they stay
the brightest and most saturated things on any background. Each family has
one routine, called once per colour. Pictures that the game turns by their
direction (rice grains, wedges, talismans) point down, to +y; the big red
bullet points up.

Effects are drawn additively by the game: their colour is light added to the
screen, so they are painted as glows on transparency. The strips hold eight
128 x 128 frames; the order in which the game shows them is worked out from
its frame formulas and noted at each strip.
"""
import math

import cairo
import numpy as np
from PIL import Image

from common import Canvas, circle, linear, mix, radial, rgb, rng
import lettering

# ---------------------------------------------------------------- palettes

# rim: the saturated body; deep: its shaded side; edge: the thin dark outline;
# core: the pale centre; halo: the glow around it.
BULLET_COLOURS = {
    "black": dict(rim="#5a4a86", deep="#2a2048", edge="#120c24", core="#f1eeff", halo="#d8d0ff"),
    "red": dict(rim="#ff3a5c", deep="#d8123c", edge="#6e0a22", core="#fff3f5", halo="#ff5a78"),
    "green": dict(rim="#3ee86a", deep="#12a844", edge="#0a5226", core="#f2fff4", halo="#5cff8a"),
    "blue": dict(rim="#4a80ff", deep="#1e4ee8", edge="#0e2270", core="#f2f6ff", halo="#6a9aff"),
    "cyan": dict(rim="#2ee6f6", deep="#00acd4", edge="#00566e", core="#effeff", halo="#5af4ff"),
    "orange": dict(rim="#ffa020", deep="#f06400", edge="#742e00", core="#fff8ec", halo="#ffb040"),
    "pink": dict(rim="#ff5ccc", deep="#e42aa4", edge="#740c54", core="#fff2fb", halo="#ff7ad8"),
    "purple": dict(rim="#b466ff", deep="#8430f4", edge="#3e127c", core="#f8f0ff", halo="#c486ff"),
    "sky": dict(rim="#56ccff", deep="#1ea2f2", edge="#0a4a82", core="#f0faff", halo="#7ad8ff"),
    "yellow": dict(rim="#ffe426", deep="#f2b400", edge="#6e5000", core="#fffdea", halo="#fff060"),
    # white orbs keep a white body but a saturated violet rim and edge, so they
    # hold against the palest skies
    "white": dict(rim="#d4ccff", deep="#6c58f4", edge="#1a1252", core="#ffffff", halo="#8a72ff"),
    "frost": dict(rim="#5ad6ff", deep="#1a80e8", edge="#0a2a6e", core="#f4fdff", halo="#8ae6ff"),
}


def tone(colour_name, part, alpha=1.0):
    return rgb(BULLET_COLOURS[colour_name][part], alpha)


def halo(ctx, cx, cy, r0, r1, colour, strength):
    """A soft glow from radius r0 (strength) fading to nothing at r1."""
    ctx.set_source(radial(cx, cy, r1, [
        (0.0, colour[:3] + (strength,)),
        (r0 / r1, colour[:3] + (strength,)),
        (min(1.0, (r0 + (r1 - r0) * 0.45) / r1), colour[:3] + (strength * 0.35,)),
        (1.0, colour[:3] + (0.0,)),
    ]))
    circle(ctx, cx, cy, r1)
    ctx.fill()


# ---------------------------------------------------------------- round

WHITE = (255, 255, 255, 255)


def round_bullet(colour, hollow=False):
    """The common round bullet, 32 x 32. A hollow one keeps its centre opaque
    white: the game's colour key removes it and the background shows through."""
    canvas = Canvas(32, 32)
    ctx = canvas.ctx
    c = BULLET_COLOURS[colour]
    halo(ctx, 16, 16, 9.5, 15.5, rgb(c["halo"]), 0.55)
    circle(ctx, 16, 16, 10.6)
    ctx.set_source_rgba(*rgb(c["edge"]))
    ctx.fill()
    ctx.set_source(radial(16, 16, 9.6, [
        (0.0, rgb(c["core"])),
        (0.42, mix(rgb(c["core"]), rgb(c["rim"]), 0.55)),
        (0.62, rgb(c["rim"])),
        (1.0, rgb(c["deep"])),
    ]))
    circle(ctx, 16, 16, 9.6)
    ctx.fill()
    if hollow:
        # A pale band around the hole, tinted so that nothing but the hole
        # itself is pure white.
        circle(ctx, 16, 16, 6.2)
        ctx.set_source_rgba(*mix(rgb(c["core"]), rgb(c["rim"]), 0.3))
        ctx.fill()
    else:
        ctx.set_source(radial(16, 16, 5.6, [(0.0, (1, 1, 1, 1)), (0.6, rgb(c["core"])),
                                            (1.0, mix(rgb(c["core"]), rgb(c["rim"]), 0.35))]))
        circle(ctx, 16, 16, 5.6)
        ctx.fill()
    image = canvas.image()
    if hollow:
        image = punch_white_hole(image, 16, 16, 4.4)
    return image


def punch_white_hole(image, cx, cy, radius):
    """Opaque white exactly where the key should clear (a hard-edged disc and
    the corner), and nowhere else: no near-white fringe is left for the key to
    miss, and no pixel meant to stay is pure white."""
    a = np.asarray(image).copy()
    h, w = a.shape[:2]
    y, x = np.mgrid[0:h, 0:w]
    hole = (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= radius ** 2
    white = np.all(a == 255, axis=-1)
    a[white & ~hole, 2] = 250
    a[hole] = WHITE
    a[0, 0] = WHITE
    return Image.fromarray(a, "RGBA")


# ---------------------------------------------------------------- rice grain

def rice_bullet(colour):
    canvas = Canvas(32, 32)
    ctx = canvas.ctx
    c = BULLET_COLOURS[colour]

    def grain(rx, ry):
        ctx.save()
        ctx.translate(16, 16)
        ctx.scale(rx, ry)
        circle(ctx, 0, 0, 1)
        ctx.restore()

    ctx.save()
    ctx.translate(16, 16)
    ctx.scale(0.62, 1.0)
    halo(ctx, 0, 0, 10.5, 15.8, rgb(c["halo"]), 0.5)
    ctx.restore()
    grain(6.6, 12.4)
    ctx.set_source_rgba(*rgb(c["edge"]))
    ctx.fill()
    ctx.save()
    ctx.translate(16, 16)
    ctx.scale(5.7, 11.5)
    ctx.set_source(radial(0, 0, 1, [(0.0, rgb(c["core"])), (0.45, mix(rgb(c["core"]), rgb(c["rim"]), 0.5)),
                                     (0.7, rgb(c["rim"])), (1.0, rgb(c["deep"]))]))
    circle(ctx, 0, 0, 1)
    ctx.fill()
    ctx.restore()
    grain(2.4, 7.2)
    ctx.set_source_rgba(*rgb(c["core"]))
    ctx.fill()
    return canvas.image()


# ---------------------------------------------------------------- wedge

def wedge_path(ctx, scale=1.0):
    """An arrowhead around (16, 16) with its point at the bottom (+y) and a
    notched back with sharp barbs."""
    ctx.save()
    ctx.translate(16, 16)
    ctx.scale(scale, scale)
    ctx.move_to(0, 12.5)
    ctx.curve_to(1.6, 7.0, 4.6, 0.0, 6.6, -6.4)
    ctx.line_to(5.6, -11.6)
    ctx.curve_to(3.4, -9.6, 1.6, -8.6, 0, -8.2)
    ctx.curve_to(-1.6, -8.6, -3.4, -9.6, -5.6, -11.6)
    ctx.line_to(-6.6, -6.4)
    ctx.curve_to(-4.6, 0.0, -1.6, 7.0, 0, 12.5)
    ctx.close_path()
    ctx.restore()


def wedge_bullet(colour):
    canvas = Canvas(32, 32)
    ctx = canvas.ctx
    c = BULLET_COLOURS[colour]
    ctx.save()
    ctx.translate(16, 15)
    ctx.scale(0.7, 1.0)
    halo(ctx, 0, 0, 9.0, 16.0, rgb(c["halo"]), 0.45)
    ctx.restore()
    wedge_path(ctx)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_width(2.2)
    ctx.set_source_rgba(*rgb(c["edge"]))
    ctx.stroke_preserve()
    ctx.set_source(linear(-7 + 16, 0, 7 + 16, 0, [(0.0, rgb(c["deep"])), (0.3, rgb(c["rim"])),
                                                  (0.5, mix(rgb(c["rim"]), rgb(c["core"]), 0.35)),
                                                  (0.7, rgb(c["rim"])), (1.0, rgb(c["deep"]))]))
    ctx.fill()
    # The pale spine along the flight line.
    ctx.move_to(16, 6.5)
    ctx.curve_to(17.6, 12.0, 17.2, 18.0, 16, 25.5)
    ctx.curve_to(14.8, 18.0, 14.4, 12.0, 16, 6.5)
    ctx.close_path()
    ctx.set_source_rgba(*rgb(c["core"]))
    ctx.fill()
    return canvas.image()


# ---------------------------------------------------------------- talisman

OFUDA = {
    "red": dict(paper="#ff3450", shade="#cc1238", panel="#fff0e8", ink="#b0102e", edge="#5e0818", halo="#ff5a70"),
    # White paper with indigo ink: nothing red in it, so it never reads as the red one.
    "white": dict(paper="#fcfdff", shade="#d8e0f2", panel="#fcfdff", ink="#3440b8", edge="#262a5c", halo="#c8d8ff",
                  band="#e2a626"),
}


def talisman_bullet(kind):
    """A paper talisman, long side along the flight line."""
    canvas = Canvas(32, 32)
    ctx = canvas.ctx
    p = OFUDA[kind]
    ctx.save()
    ctx.translate(16, 16)
    ctx.scale(0.55, 1.0)
    halo(ctx, 0, 0, 12.0, 16.5, rgb(p["halo"]), 0.5)
    ctx.restore()
    rounded_rect(ctx, 10.2, 3.6, 11.6, 24.8, 1.4)
    ctx.set_source_rgba(*rgb(p["edge"]))
    ctx.fill()
    rounded_rect(ctx, 11.2, 4.6, 9.6, 22.8, 0.9)
    ctx.set_source(linear(11, 0, 21, 0, [(0.0, rgb(p["shade"])), (0.35, rgb(p["paper"])),
                                         (0.65, rgb(p["paper"])), (1.0, rgb(p["shade"]))]))
    ctx.fill()
    if kind == "white":
        # Thin gold bands at both ends of the white paper, like a seal strip.
        for y in (5.6, 24.6):
            ctx.rectangle(11.2, y, 9.6, 1.8)
        ctx.set_source_rgba(*rgb(p["band"]))
        ctx.fill()
    else:
        rounded_rect(ctx, 12.8, 7.0, 6.4, 18.0, 0.6)
        ctx.set_source_rgba(*rgb(p["panel"]))
        ctx.fill()
    # The written charm: a ring over a stroke down the middle, and two bars.
    ink = rgb(p["ink"])
    ctx.set_source_rgba(*ink)
    circle(ctx, 16, 12.0, 2.0)
    ctx.set_line_width(1.2)
    ctx.stroke()
    ctx.move_to(16, 14.6)
    ctx.line_to(16, 22.6)
    ctx.set_line_width(1.4)
    ctx.stroke()
    for y in (17.2, 20.0):
        ctx.move_to(14.2, y)
        ctx.line_to(17.8, y)
        ctx.set_line_width(1.0)
        ctx.stroke()
    return canvas.image()


def rounded_rect(ctx, x, y, w, h, r):
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


# ---------------------------------------------------------------- glow orb

def glow_bullet(colour):
    """A glowing orb: a broad soft halo, a bright body and a large white core."""
    canvas = Canvas(32, 32)
    ctx = canvas.ctx
    c = BULLET_COLOURS[colour]
    ctx.set_source(radial(16, 16, 15.9, [
        (0.0, rgb(c["halo"], 1.0)), (0.55, rgb(c["halo"], 0.85)),
        (0.78, rgb(c["halo"], 0.38)), (1.0, rgb(c["halo"], 0.0))]))
    circle(ctx, 16, 16, 15.9)
    ctx.fill()
    white = colour == "white"
    circle(ctx, 16, 16, 9.6)
    ctx.set_source_rgba(*rgb(c["edge"], 1.0 if white else 0.75))
    ctx.set_line_width(1.4 if white else 1.1)
    ctx.stroke()
    ctx.set_source(radial(16, 16, 9.2, [(0.0, (1, 1, 1, 1)), (0.55, rgb(c["core"])),
                                        (0.8, rgb(c["rim"])), (1.0, rgb(c["deep"]))]))
    circle(ctx, 16, 16, 9.2)
    ctx.fill()
    return canvas.image()


# ---------------------------------------------------------------- frost

def spikes_path(ctx, cx, cy, points, r_base, r_tip, half_width, turn=0.0):
    """Narrow crystal spikes (kites) standing out from a hub."""
    for i in range(points):
        a = turn + i * 2 * math.pi / points - math.pi / 2
        ux, uy = math.cos(a), math.sin(a)
        vx, vy = -uy, ux
        mid = r_base + (r_tip - r_base) * 0.35
        ctx.move_to(cx + ux * r_base * 0.5, cy + uy * r_base * 0.5)
        ctx.line_to(cx + ux * mid + vx * half_width, cy + uy * mid + vy * half_width)
        ctx.line_to(cx + ux * r_tip, cy + uy * r_tip)
        ctx.line_to(cx + ux * mid - vx * half_width, cy + uy * mid - vy * half_width)
        ctx.close_path()


def hexagon_path(ctx, cx, cy, r, turn=0.0):
    for i in range(6):
        a = turn + i * math.pi / 3 - math.pi / 2
        (ctx.move_to if i == 0 else ctx.line_to)(cx + r * math.cos(a), cy + r * math.sin(a))
    ctx.close_path()


def star_path(ctx, cx, cy, points, r_out, r_in, turn=0.0):
    for i in range(points * 2):
        a = turn + i * math.pi / points - math.pi / 2
        r = r_out if i % 2 == 0 else r_in
        (ctx.move_to if i == 0 else ctx.line_to)(cx + r * math.cos(a), cy + r * math.sin(a))
    ctx.close_path()


def frost_shard():
    """A small six-pointed ice crystal, the shard of a bursting frost bullet."""
    canvas = Canvas(32, 32)
    ctx = canvas.ctx
    c = BULLET_COLOURS["frost"]
    halo(ctx, 16, 16, 7.0, 15.5, rgb(c["halo"]), 0.5)
    spikes_path(ctx, 16, 16, 6, 6.0, 12.6, 2.6)
    hexagon_path(ctx, 16, 16, 6.4, math.pi / 6)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_width(2.2)
    ctx.set_source_rgba(*rgb(c["edge"]))
    ctx.stroke_preserve()
    ctx.set_source(radial(16, 16, 12.6, [(0.0, rgb(c["core"])), (0.45, rgb(c["rim"])), (1.0, rgb(c["deep"]))]))
    ctx.fill()
    hexagon_path(ctx, 16, 16, 3.6, math.pi / 6)
    ctx.set_source_rgba(*rgb(c["core"]))
    ctx.fill()
    return canvas.image()


def frost_orb():
    """The big frost bullet: an ice ball with a crystal inside and six points."""
    canvas = Canvas(64, 64)
    ctx = canvas.ctx
    c = BULLET_COLOURS["frost"]
    halo(ctx, 32, 32, 20.0, 31.5, rgb(c["halo"]), 0.55)
    spikes_path(ctx, 32, 32, 6, 16.0, 29.5, 4.6)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_width(2.6)
    ctx.set_source_rgba(*rgb(c["edge"]))
    ctx.stroke_preserve()
    ctx.set_source(radial(32, 32, 28, [(0.0, rgb(c["core"])), (0.55, rgb(c["rim"])), (1.0, rgb(c["deep"]))]))
    ctx.fill()
    circle(ctx, 32, 32, 18.5)
    ctx.set_source_rgba(*rgb(c["edge"]))
    ctx.fill()
    ctx.set_source(radial(32, 32, 17.2, [(0.0, rgb(c["core"])), (0.5, mix(rgb(c["core"]), rgb(c["rim"]), 0.45)),
                                         (0.85, rgb(c["rim"])), (1.0, rgb(c["deep"]))]))
    circle(ctx, 32, 32, 17.2)
    ctx.fill()
    # A snow crystal inside the ball.
    ctx.set_source_rgba(*rgb(c["core"]))
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for i in range(6):
        a = i * math.pi / 3 - math.pi / 2
        dx, dy = math.cos(a), math.sin(a)
        ctx.move_to(32, 32)
        ctx.line_to(32 + dx * 12.5, 32 + dy * 12.5)
        ctx.set_line_width(2.2)
        ctx.stroke()
        for t, length in ((0.55, 4.0), (0.8, 2.8)):
            bx, by = 32 + dx * 12.5 * t, 32 + dy * 12.5 * t
            for side in (-1, 1):
                b = a + side * math.pi / 3
                ctx.move_to(bx, by)
                ctx.line_to(bx + math.cos(b) * length, by + math.sin(b) * length)
                ctx.set_line_width(1.6)
                ctx.stroke()
    circle(ctx, 32, 32, 3.2)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill()
    return canvas.image()


# ---------------------------------------------------------------- leaves

LEAF_COLOURS = {
    "red": dict(rim="#ff3c2e", deep="#d0182a", edge="#6a0c14", core="#fff0d8", vein="#ffd890", halo="#ff6a40"),
    "green": dict(rim="#56e03a", deep="#1c9a2c", edge="#0c4a18", core="#f4ffd8", vein="#eaffa0", halo="#7aff5a"),
    "orange": dict(rim="#ff9a1e", deep="#e85a0c", edge="#6e2a06", core="#fff4d8", vein="#ffe6a0", halo="#ffb040"),
    "gold": dict(rim="#ffd42a", deep="#eea00c", edge="#6a4a06", core="#fffbe0", vein="#fff6b0", halo="#ffe060"),
}


def maple_path(ctx, cx, cy, radius, turn=0.0, steps=240):
    """A five-lobed maple leaf: pointed lobes with toothed edges and deep
    notches between them, the lower pair shorter, the stem gap downwards."""
    for i in range(steps + 1):
        t = i / steps * 2 * math.pi
        s = abs(math.sin(2.5 * t))
        broad = 1.0 - s ** 4          # wide lobes, narrow notches between them
        point = (1.0 - s) ** 1.5      # each lobe ends in a point
        teeth = (1.0 - abs(math.sin(12.5 * t))) ** 3
        lower = 1.0 - 0.22 * max(0.0, -math.cos(t)) ** 2
        r = radius * lower * (0.42 + 0.36 * broad + 0.22 * point + 0.06 * teeth * broad)
        a = t - math.pi / 2 + turn
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        (ctx.move_to if i == 0 else ctx.line_to)(x, y)
    ctx.close_path()


def draw_maple(ctx, cx, cy, radius, colours, turn=0.0, glow=0.45, edge_width=None):
    c = colours
    if glow:
        halo(ctx, cx, cy, radius * 0.85, radius * 1.2, rgb(c["halo"]), glow)
    maple_path(ctx, cx, cy, radius, turn)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_width(edge_width or max(1.2, radius * 0.1))
    ctx.set_source_rgba(*rgb(c["edge"]))
    ctx.stroke_preserve()
    ctx.set_source(radial(cx, cy, radius, [(0.0, rgb(c["core"])), (0.3, mix(rgb(c["core"]), rgb(c["rim"]), 0.6)),
                                           (0.55, rgb(c["rim"])), (1.0, rgb(c["deep"]))]))
    ctx.fill()
    ctx.set_source_rgba(*rgb(c["vein"], 0.9))
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for k in range(5):
        a = turn - math.pi / 2 + k * 2 * math.pi / 5
        ctx.move_to(cx, cy)
        ctx.line_to(cx + math.cos(a) * radius * 0.72, cy + math.sin(a) * radius * 0.72)
        ctx.set_line_width(max(0.8, radius * 0.07))
        ctx.stroke()
    # The stem, down through the gap between the lower lobes.
    a = turn + math.pi / 2
    ctx.move_to(cx, cy)
    ctx.line_to(cx + math.cos(a) * radius * 0.62, cy + math.sin(a) * radius * 0.62)
    ctx.set_source_rgba(*rgb(c["edge"]))
    ctx.set_line_width(max(1.0, radius * 0.09))
    ctx.stroke()


def leaf_bullet(colour):
    canvas = Canvas(64, 64)
    draw_maple(canvas.ctx, 32, 32, 25.0, LEAF_COLOURS[colour], glow=0.5, edge_width=3.2)
    return canvas.image()


def oval_leaf_path(ctx, length, width):
    """A pointed oval leaf from (0, 0) to (length, 0)."""
    ctx.move_to(0, 0)
    ctx.curve_to(length * 0.3, -width, length * 0.75, -width * 0.8, length, 0)
    ctx.curve_to(length * 0.75, width * 0.8, length * 0.3, width, 0, 0)
    ctx.close_path()


def draw_oval_leaf(ctx, x, y, angle, length, width, colours):
    c = colours
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    oval_leaf_path(ctx, length, width)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_width(2.4)
    ctx.set_source_rgba(*rgb(c["edge"]))
    ctx.stroke_preserve()
    ctx.set_source(linear(0, -width, 0, width, [(0.0, rgb(c["deep"])), (0.45, rgb(c["rim"])),
                                                (0.55, rgb(c["rim"])), (1.0, rgb(c["deep"]))]))
    ctx.fill()
    ctx.move_to(length * 0.08, 0)
    ctx.line_to(length * 0.85, 0)
    ctx.set_source_rgba(*rgb(c["vein"]))
    ctx.set_line_width(1.6)
    ctx.stroke()
    ctx.restore()


def wind_arcs(ctx, cx, cy, r0, r1, count, colour, alpha, width, sweep=1.3, turn=0.0):
    """Curling streaks of wind spiralling out from r0 to r1."""
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for k in range(count):
        start = turn + k * 2 * math.pi / count
        steps = 24
        for i in range(steps):
            t0, t1 = i / steps, (i + 1) / steps
            a0, a1 = start + sweep * t0, start + sweep * t1
            ra, rb = r0 + (r1 - r0) * t0, r0 + (r1 - r0) * t1
            ctx.move_to(cx + ra * math.cos(a0), cy + ra * math.sin(a0))
            ctx.line_to(cx + rb * math.cos(a1), cy + rb * math.sin(a1))
            fade = math.sin(math.pi * (t0 + t1) / 2)
            ctx.set_source_rgba(*colour[:3], alpha * fade)
            ctx.set_line_width(width * (0.4 + 0.6 * fade))
            ctx.stroke()


def leaf_storm_layer(index):
    """One of the four spinning layers of the great leaf (drawn at scales 0.3,
    0.6, 0.4 and 0.7, bottom to top): a bright core under rings of leaves that
    leave the middle open, so every layer shows through the ones above."""
    canvas = Canvas(128, 128)
    ctx = canvas.ctx
    if index == 0:
        # The eye of the storm, small on screen: a glowing maple leaf.
        halo(ctx, 64, 64, 30, 63, rgb("#ffb040"), 0.75)
        draw_maple(ctx, 64, 64, 46, LEAF_COLOURS["red"], glow=0.0, edge_width=6.0)
        circle(ctx, 64, 64, 10)
        ctx.set_source(radial(64, 64, 10, [(0, (1, 1, 1, 1)), (1, rgb("#fff0c0", 0.0))]))
        ctx.fill()
    elif index == 1:
        # Six green leaves around a wind ring.
        wind_arcs(ctx, 64, 64, 26, 58, 6, rgb("#f4fff0"), 0.75, 5.0, sweep=1.1)
        for k in range(6):
            a = k * math.pi / 3
            draw_oval_leaf(ctx, 64 + 30 * math.cos(a), 64 + 30 * math.sin(a), a + 0.55, 30, 11,
                           LEAF_COLOURS["green"])
    elif index == 2:
        # Five small maple leaves in orange and red.
        for k in range(5):
            a = k * 2 * math.pi / 5 - math.pi / 2
            colours = LEAF_COLOURS["orange" if k % 2 == 0 else "red"]
            draw_maple(ctx, 64 + 40 * math.cos(a), 64 + 40 * math.sin(a), 20, colours,
                       turn=a + math.pi / 2, glow=0.4, edge_width=3.6)
    else:
        # The outer swirl, widest on screen: gold leaves riding wind streaks.
        wind_arcs(ctx, 64, 64, 34, 62, 4, rgb("#fffbe8"), 0.6, 4.0, sweep=1.6, turn=0.4)
        for k in range(4):
            a = k * math.pi / 2
            draw_oval_leaf(ctx, 64 + 44 * math.cos(a), 64 + 44 * math.sin(a), a + 1.9, 24, 9,
                           LEAF_COLOURS["gold"])
    return canvas.image()


# ---------------------------------------------------------------- big red

def big_red_bullet():
    """The big red bullet, pointing up: a glowing ball trailing a soft flame."""
    canvas = Canvas(64, 64)
    ctx = canvas.ctx
    c = BULLET_COLOURS["red"]
    # The trail behind it (downwards), a tapering glow.
    ctx.move_to(32 - 15, 34)
    ctx.curve_to(32 - 13, 46, 32 - 5, 56, 32, 63)
    ctx.curve_to(32 + 5, 56, 32 + 13, 46, 32 + 15, 34)
    ctx.close_path()
    ctx.set_source(linear(0, 32, 0, 63, [(0.0, rgb(c["halo"], 0.7)), (1.0, rgb(c["halo"], 0.0))]))
    ctx.fill()
    halo(ctx, 32, 32, 19.0, 30.0, rgb(c["halo"]), 0.55)
    circle(ctx, 32, 32, 20.8)
    ctx.set_source_rgba(*rgb(c["edge"]))
    ctx.fill()
    ctx.set_source(radial(32, 32, 19.4, [(0.0, rgb(c["core"])), (0.4, mix(rgb(c["core"]), rgb(c["rim"]), 0.5)),
                                         (0.62, rgb(c["rim"])), (1.0, rgb(c["deep"]))]))
    circle(ctx, 32, 32, 19.4)
    ctx.fill()
    # The leading edge glows brighter: a crescent at the front (up).
    ctx.save()
    ctx.translate(32, 25)
    ctx.scale(1.0, 0.55)
    circle(ctx, 0, 0, 10)
    ctx.restore()
    ctx.set_source(radial(32, 25, 10, [(0.0, (1, 1, 1, 0.85)), (1.0, (1, 1, 1, 0.0))]))
    ctx.fill()
    circle(ctx, 32, 32, 8.5)
    ctx.set_source(radial(32, 32, 8.5, [(0.0, (1, 1, 1, 1)), (0.7, rgb(c["core"])), (1.0, rgb(c["core"], 0.0))]))
    ctx.fill()
    return canvas.image()


# ---------------------------------------------------------------- player shot

def player_shot():
    """A pale, light blade of wind: clearly the heroine's own (her sky blue,
    half transparent, no dark edge), nothing like the saturated enemy
    bullets, yet easy to follow."""
    canvas = Canvas(32, 32)
    ctx = canvas.ctx
    for half_width, alpha in ((6.0, 0.22), (4.0, 0.4)):
        ctx.save()
        ctx.translate(16, 17)
        ctx.scale(half_width, 15.0)
        circle(ctx, 0, 0, 1)
        ctx.restore()
        ctx.set_source(linear(0, 2, 0, 32, [(0.0, rgb("#c8eeff", alpha)), (0.45, rgb("#8fd3ff", alpha)),
                                            (1.0, rgb("#8fd3ff", 0.0))]))
        ctx.fill()
    ctx.move_to(16, 1.0)
    ctx.curve_to(18.6, 7, 18.4, 16, 16, 30)
    ctx.curve_to(13.6, 16, 13.4, 7, 16, 1.0)
    ctx.close_path()
    ctx.set_source(linear(0, 1, 0, 30, [(0.0, (1, 1, 1, 0.95)), (0.55, rgb("#eaf8ff", 0.85)),
                                        (1.0, rgb("#bfe8ff", 0.0))]))
    ctx.fill()
    return canvas.image()

# ---------------------------------------------------------------- effects

FRAME = 128


def strip(frames_in_order, painter):
    """A 1024 x 128 strip. frames_in_order lists the strip's frame numbers in
    the order the game shows them; painter(step, canvas_ctx) draws step 0, 1,
    ... of the animation into one 128 x 128 cell, centred at (64, 64)."""
    canvas = Canvas(8 * FRAME, FRAME)
    ctx = canvas.ctx
    for step, frame in enumerate(frames_in_order):
        ctx.save()
        ctx.rectangle(frame * FRAME, 0, FRAME, FRAME)
        ctx.clip()
        ctx.translate(frame * FRAME, 0)
        painter(step, ctx)
        ctx.restore()
    return canvas.image()


def ring(ctx, cx, cy, radius, width, colour, alpha):
    """A soft-edged ring: brightest on its centre line."""
    r0, r1 = max(0.0, radius - width / 2), radius + width / 2
    if r1 <= 0:
        return
    mid = radius / r1
    ctx.set_source(radial(cx, cy, r1, [(0.0, colour[:3] + (0.0,)), (r0 / r1, colour[:3] + (0.0,)),
                                       (mid, colour[:3] + (alpha,)), (1.0, colour[:3] + (0.0,))]))
    circle(ctx, cx, cy, r1)
    ctx.fill()


def sparkle(ctx, x, y, size, colour, alpha, turn=0.0):
    """A four-pointed twinkle."""
    if size <= 0 or alpha <= 0:
        return
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(turn)
    ctx.move_to(0, -size)
    for i in range(4):
        a0 = i * math.pi / 2
        a1 = a0 + math.pi / 4
        a2 = a0 + math.pi / 2
        ctx.line_to(math.sin(a1) * size * 0.22, -math.cos(a1) * size * 0.22)
        ctx.line_to(math.sin(a2) * size, -math.cos(a2) * size)
    ctx.close_path()
    ctx.set_source(radial(0, 0, size, [(0.0, (1, 1, 1, alpha)), (0.35, colour[:3] + (alpha,)),
                                       (1.0, colour[:3] + (alpha * 0.2,))]))
    ctx.fill()
    ctx.restore()


def glow_disc(ctx, cx, cy, radius, colour, alpha):
    ctx.set_source(radial(cx, cy, radius, [(0.0, (1, 1, 1, alpha)), (0.3, colour[:3] + (alpha * 0.8,)),
                                           (1.0, colour[:3] + (0.0,))]))
    circle(ctx, cx, cy, radius)
    ctx.fill()


# The nova shows frames 5, 6, 7 and then 0 (its source x steps by a quarter
# of its 15-frame life and wraps past the strip's end). Those four make the
# whole burst; frames 1 to 4 carry a fainter tail that is never reached.
NOVA_ORDER = [5, 6, 7, 0, 1, 2, 3, 4]


def nova_step(step, ctx):
    t = step / 3.0
    fade = max(0.0, 1.0 - t * 0.8) if step <= 3 else 0.15 * (8 - step) / 4
    warm = rgb("#ffe6a8")
    cool = rgb("#bfe8ff")
    glow_disc(ctx, 64, 64, 36 + 20 * t, warm, fade * max(0.0, 1.0 - t * 0.6))
    if step == 0:
        glow_disc(ctx, 64, 64, 26, (1, 1, 1), 1.0)
    radius = min(58.0, 20 + 36 * t)
    ring(ctx, 64, 64, radius, 18 - 6 * min(t, 1.0), cool, fade)
    ring(ctx, 64, 64, radius * 0.74, 9, (1, 1, 1), 0.65 * fade)
    for k in range(8):
        a = k * math.pi / 4 + 0.2
        r = min(56.0, 12 + 44 * t)
        size = (10 - 3 * min(t, 1.0)) * (1.25 if k % 2 == 0 else 0.85)
        sparkle(ctx, 64 + r * math.cos(a), 64 + r * math.sin(a), size, warm if k % 2 else cool, fade, a)


def nova_strip():
    return strip(NOVA_ORDER, nova_step)


# The hit burst shows frames 1, 2, ... 7 and then 0, four game frames each,
# at scale 1 for frames 1, 7 and 0 and at scale 2 for frames 2 to 6. Each
# frame is drawn at the size it must have on screen divided by its scale, so
# the burst grows evenly, then the last two frames settle into a small fading
# glow.
HIT_BURST_ORDER = [1, 2, 3, 4, 5, 6, 7, 0]
HIT_BURST_SCALE = [1, 2, 2, 2, 2, 2, 1, 1]
HIT_BURST_RADIUS = [24, 40, 58, 76, 92, 104, 54, 58]  # on screen


def hit_burst_step(step, ctx):
    scale = HIT_BURST_SCALE[step]
    radius = HIT_BURST_RADIUS[step] / scale
    pink = rgb("#ff6a9a")
    white = (1, 1, 1)
    if step <= 5:
        fade = 1.0 - step * 0.12
        glow_disc(ctx, 64, 64, radius * 0.9, pink, 0.9 * fade * (1.0 - step / 7))
        ring(ctx, 64, 64, radius, 12 / scale + 4, pink, 0.95 * fade)
        ring(ctx, 64, 64, radius, 5 / scale + 2, white, 0.8 * fade)
        random = rng("RC_EFFECT_HIDAN rays")
        for k in range(14):
            a = k * 2 * math.pi / 14 + random.uniform(-0.12, 0.12)
            r0, r1 = radius * random.uniform(0.35, 0.6), radius * random.uniform(1.05, 1.35)
            half = max(1.2, 3.2 / scale) * random.uniform(0.8, 1.2)
            ux, uy = math.cos(a), math.sin(a)
            mid = r0 + (r1 - r0) * 0.3
            ctx.move_to(64 + ux * r0, 64 + uy * r0)
            ctx.line_to(64 + ux * mid - uy * half, 64 + uy * mid + ux * half)
            ctx.line_to(64 + ux * r1, 64 + uy * r1)
            ctx.line_to(64 + ux * mid + uy * half, 64 + uy * mid - ux * half)
            ctx.close_path()
            ctx.set_source_rgba(1.0, 0.88, 0.94, 0.85 * fade)
            ctx.fill()
    else:
        fade = 0.45 if step == 6 else 0.22
        for k in range(10):
            a = k * math.pi / 5 + step * 0.3
            r = radius * (0.8 + 0.15 * (k % 2))
            sparkle(ctx, 64 + r * math.cos(a), 64 + r * math.sin(a), 7 - step * 0.5, pink, fade, a)
        ring(ctx, 64, 64, radius, 6, pink, fade * 0.7)


def hit_burst_strip():
    return strip(HIT_BURST_ORDER, hit_burst_step)


def hit_spark():
    """The spark of a shot hitting: a small bright twinkle."""
    canvas = Canvas(32, 32)
    ctx = canvas.ctx
    glow_disc(ctx, 16, 16, 12, rgb("#9adcff"), 0.8)
    sparkle(ctx, 16, 16, 15, rgb("#c8ecff"), 1.0)
    sparkle(ctx, 16, 16, 8, rgb("#fff4c0"), 0.9, math.pi / 4)
    return canvas.image()


# ---- ice

ICE = rgb("#9ee4ff")
ICE_DEEP = rgb("#4aa8ff")


def prism(ctx, x, y, angle, length, width, alpha):
    """One long hexagonal ice prism seen from the side, pointing at `angle`."""
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    w = width / 2
    ctx.move_to(0, -w * 0.8)
    ctx.line_to(length * 0.82, -w)
    ctx.line_to(length, 0)
    ctx.line_to(length * 0.82, w)
    ctx.line_to(0, w * 0.8)
    ctx.close_path()
    ctx.set_source(linear(0, -w, 0, w, [(0.0, ICE[:3] + (alpha * 0.9,)), (0.45, ICE_DEEP[:3] + (alpha * 0.35,)),
                                        (0.55, ICE[:3] + (alpha * 0.5,)), (1.0, ICE_DEEP[:3] + (alpha * 0.25,))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(0.85, 0.97, 1.0, alpha)
    ctx.set_line_width(1.6)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()
    # The ridge of the prism catching the light.
    ctx.move_to(length * 0.08, -w * 0.25)
    ctx.line_to(length * 0.85, -w * 0.3)
    ctx.set_source_rgba(1, 1, 1, alpha * 0.9)
    ctx.set_line_width(1.4)
    ctx.stroke()
    ctx.restore()


def ice_block(ctx, cx, cy, r, alpha, turn=math.pi / 6):
    """A hexagonal block of ice: translucent faces, bright rims and glints."""
    hexagon_path(ctx, cx, cy, r, turn)
    ctx.set_source(radial(cx - r * 0.2, cy - r * 0.3, r * 1.2, [
        (0.0, (0.9, 0.98, 1.0, alpha * 0.55)), (0.6, ICE[:3] + (alpha * 0.28,)), (1.0, ICE_DEEP[:3] + (alpha * 0.4,))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(0.85, 0.97, 1.0, alpha)
    ctx.set_line_width(2.4)
    ctx.stroke()
    hexagon_path(ctx, cx, cy, r * 0.78, turn)
    ctx.set_source_rgba(0.8, 0.95, 1.0, alpha * 0.45)
    ctx.set_line_width(1.2)
    ctx.stroke()
    # Facet lines from the centre to every other corner.
    for i in range(0, 6, 2):
        a = turn + i * math.pi / 3 - math.pi / 2
        ctx.move_to(cx, cy)
        ctx.line_to(cx + r * 0.78 * math.cos(a), cy + r * 0.78 * math.sin(a))
    ctx.set_source_rgba(0.9, 0.98, 1.0, alpha * 0.35)
    ctx.set_line_width(1.2)
    ctx.stroke()
    ctx.move_to(cx - r * 0.55, cy - r * 0.2)
    ctx.line_to(cx - r * 0.2, cy - r * 0.55)
    ctx.set_source_rgba(1, 1, 1, alpha)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(3.0)
    ctx.stroke()


def ice_crystal(variant):
    """The ice that holds a frozen enemy: three shapes, drawn additively."""
    canvas = Canvas(128, 128)
    ctx = canvas.ctx
    glow_disc(ctx, 64, 64, 62, ICE_DEEP, 0.25)
    if variant == 0:
        for k in range(6):
            a = k * math.pi / 3 - math.pi / 2
            prism(ctx, 64, 64, a, 62 if k % 2 else 54, 16, 0.7)
        ice_block(ctx, 64, 64, 40, 0.85)
        sparkle(ctx, 46, 42, 10, ICE, 0.9)
    elif variant == 1:
        for k, (length, width) in enumerate([(58, 20), (46, 16), (52, 18), (40, 14), (50, 17), (44, 15)]):
            a = k * math.pi / 3 - math.pi / 2 + (0.18 if k % 2 else -0.1)
            prism(ctx, 64, 64, a, length, width, 0.8)
        ice_block(ctx, 64, 64, 22, 0.9)
        sparkle(ctx, 86, 40, 9, ICE, 0.9)
    else:
        for k in range(6):
            a = k * math.pi / 3 - math.pi / 2
            prism(ctx, 64, 64, a, 60, 14, 0.75)
            bx, by = 64 + 34 * math.cos(a), 64 + 34 * math.sin(a)
            for side in (-1, 1):
                prism(ctx, bx, by, a + side * math.pi / 3, 20, 8, 0.7)
        ice_block(ctx, 64, 64, 18, 0.9, 0.0)
        sparkle(ctx, 40, 88, 8, ICE, 0.85)
    return canvas.image()


# The ice break shows frames 2 to 7, then 0, then 1 (its source x steps by a
# third of its 24-frame life and wraps twice); frame 1 may also flash for a
# single frame at the very start, so it holds the faintest last glints.
ICE_BREAK_ORDER = [2, 3, 4, 5, 6, 7, 0, 1]


def shards_of_hexagon(r):
    """Twelve triangles that tile a hexagon of radius r around (0, 0)."""
    corners = [(r * math.cos(i * math.pi / 3 - math.pi / 3), r * math.sin(i * math.pi / 3 - math.pi / 3))
               for i in range(6)]
    shards = []
    for i in range(6):
        a, b = corners[i], corners[(i + 1) % 6]
        m = ((a[0] + b[0]) / 2 * 0.96, (a[1] + b[1]) / 2 * 0.96)
        inner = ((a[0] + b[0]) * 0.18, (a[1] + b[1]) * 0.18)
        shards.append([inner, a, m])
        shards.append([inner, m, b])
    return shards


def ice_break_step(step, ctx):
    random = rng(f"RC_EFFECT_ICEBREAK shards")
    shards = shards_of_hexagon(50)
    spins = [random.uniform(-1.0, 1.0) for _ in shards]
    speeds = [random.uniform(0.8, 1.25) for _ in shards]
    if step <= 1:
        # The first frame flashes, which hides the change from whichever of
        # the three crystals was showing to the one block that breaks.
        ice_block(ctx, 64, 64, 50, 0.85 if step == 0 else 0.95)
        # Cracks running out from the centre, bright on the second frame.
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        for i in range(6):
            a = i * math.pi / 3 - math.pi / 3
            ctx.move_to(64, 64)
            ctx.line_to(64 + 22 * math.cos(a + 0.2), 64 + 22 * math.sin(a + 0.2))
            ctx.line_to(64 + 50 * math.cos(a), 64 + 50 * math.sin(a))
        ctx.set_source_rgba(1, 1, 1, 1.0)
        ctx.set_line_width(3.2 if step == 0 else 2.4)
        ctx.stroke()
        glow_disc(ctx, 64, 64, 60 if step == 0 else 40, ICE, 0.95 if step == 0 else 0.6)
        return
    if step <= 5:
        t = (step - 1) / 4.0
        fade = 1.0 - 0.7 * t
        glow_disc(ctx, 64, 64, 30 + 20 * t, ICE, 0.45 * (1 - t))
        for shard, spin, speed in zip(shards, spins, speeds):
            cx = sum(p[0] for p in shard) / 3
            cy = sum(p[1] for p in shard) / 3
            d = math.hypot(cx, cy) or 1.0
            # They fly out and shrink as they go, so that even the fastest
            # stays inside its 128 x 128 frame instead of being cut by it.
            push = 16 * t * speed
            ox, oy = cx / d * push, cy / d * push
            shrink = 1.0 - 0.7 * t
            ctx.save()
            ctx.translate(64 + cx + ox, 64 + cy + oy)
            ctx.rotate(spin * t * 1.6)
            for i, (px, py) in enumerate(shard):
                x, y = (px - cx) * shrink, (py - cy) * shrink
                (ctx.move_to if i == 0 else ctx.line_to)(x, y)
            ctx.close_path()
            ctx.set_source_rgba(*ICE[:3], 0.5 * fade)
            ctx.fill_preserve()
            ctx.set_source_rgba(0.9, 0.98, 1.0, 0.95 * fade)
            ctx.set_line_width(1.8)
            ctx.set_line_join(cairo.LINE_JOIN_ROUND)
            ctx.stroke()
            ctx.restore()
        return
    # The last glints where the shards flew.
    fade = 0.55 if step == 6 else 0.3
    for k in range(9):
        a = k * 2 * math.pi / 9 + step
        r = 40 + 6 * (k % 3)
        sparkle(ctx, 64 + r * math.cos(a), 64 + r * math.sin(a), 8 - (step - 6) * 2, ICE, fade, a)


def ice_break_strip():
    return strip(ICE_BREAK_ORDER, ice_break_step)


# ---------------------------------------------------------------- items

HEART = dict(fill="#ff6f9c", light="#ffc2d6", deep="#e0346c", edge="#7a1840")
WING = dict(fill="#dff8ff", light="#ffffff", deep="#a6e4f8", edge="#2a6fb0")


def heart_path(ctx, cx, cy, size):
    """A plump heart whose width is about 2 x size, centred near (cx, cy)."""
    s = size
    ctx.move_to(cx, cy + s * 0.95)
    ctx.curve_to(cx - s * 0.55, cy + s * 0.5, cx - s * 1.05, cy + s * 0.05, cx - s * 1.0, cy - s * 0.4)
    ctx.curve_to(cx - s * 0.95, cy - s * 0.95, cx - s * 0.2, cy - s * 1.05, cx, cy - s * 0.5)
    ctx.curve_to(cx + s * 0.2, cy - s * 1.05, cx + s * 0.95, cy - s * 0.95, cx + s * 1.0, cy - s * 0.4)
    ctx.curve_to(cx + s * 1.05, cy + s * 0.05, cx + s * 0.55, cy + s * 0.5, cx, cy + s * 0.95)
    ctx.close_path()


def draw_heart(ctx, cx, cy, size, edge_width):
    heart_path(ctx, cx, cy, size)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_width(edge_width)
    ctx.set_source_rgba(*rgb(HEART["edge"]))
    ctx.stroke_preserve()
    ctx.set_source(radial(cx - size * 0.3, cy - size * 0.35, size * 1.5, [
        (0.0, rgb(HEART["light"])), (0.35, rgb(HEART["fill"])), (1.0, rgb(HEART["deep"]))]))
    ctx.fill()
    # Two highlights: a soft one and a bright dot.
    ctx.save()
    ctx.translate(cx - size * 0.5, cy - size * 0.45)
    ctx.rotate(-0.6)
    ctx.scale(size * 0.28, size * 0.16)
    circle(ctx, 0, 0, 1)
    ctx.restore()
    ctx.set_source_rgba(1, 1, 1, 0.85)
    ctx.fill()
    circle(ctx, cx - size * 0.15, cy - size * 0.62, size * 0.08)
    ctx.fill()


def wing_path(ctx, root_x, root_y, length, height, side, droop=0.0):
    """A dragonfly wing from its root, reaching `length` to one side."""
    tip_x = root_x + side * length
    ctx.move_to(root_x, root_y)
    ctx.curve_to(root_x + side * length * 0.3, root_y - height * 1.1,
                 tip_x - side * length * 0.05, root_y - height * 0.9 + droop, tip_x, root_y - height * 0.35 + droop)
    ctx.curve_to(tip_x + side * length * 0.02, root_y + height * 0.2 + droop,
                 root_x + side * length * 0.5, root_y + height * 0.35, root_x, root_y)
    ctx.close_path()


def draw_wings(ctx, cx, cy, span, height, edge_width):
    for side in (-1, 1):
        for length, h, droop, y in ((span, height, 0.0, cy), (span * 0.78, height * 0.7, height * 0.9, cy + height * 0.35)):
            wing_path(ctx, cx + side * span * 0.12, y, length, h, side, droop)
            ctx.set_line_join(cairo.LINE_JOIN_ROUND)
            ctx.set_line_width(edge_width)
            ctx.set_source_rgba(*rgb(WING["edge"]))
            ctx.stroke_preserve()
            ctx.set_source(linear(cx, cy - height, cx + side * span, cy, [
                (0.0, rgb(WING["light"], 0.95)), (0.6, rgb(WING["fill"], 0.9)), (1.0, rgb(WING["deep"], 0.9))]))
            ctx.fill()


def one_up_item():
    """The extra life: a winged heart in a soft golden glow, with its name."""
    canvas = Canvas(128, 128)
    ctx = canvas.ctx
    halo(ctx, 64, 60, 26, 62, rgb("#fff2a8"), 0.6)
    draw_wings(ctx, 64, 52, 50, 22, 2.2)
    draw_heart(ctx, 64, 56, 26, 3.2)
    x, baseline = lettering.centred_in_box("1UP", 34, 86, 60, 26, 26)
    lettering.text_path(ctx, "1UP", x, baseline, 26, tracking=1.0)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_width(5.0)
    ctx.set_source_rgba(*rgb(HEART["edge"]))
    ctx.stroke_preserve()
    ctx.set_source(linear(0, 88, 0, 110, [(0.0, (1, 1, 1, 1)), (1.0, rgb("#ffe08a"))]))
    ctx.fill()
    sparkle(ctx, 100, 24, 9, rgb("#fff2a8"), 1.0)
    sparkle(ctx, 26, 92, 6, rgb("#fff2a8"), 0.9)
    return canvas.image()


# The star point is rose-magenta, a hue no bullet has: a gold star was the
# yellow glow bullet's twin, and hid it when drawn over it. Its arms are slim,
# so a bullet under it still shows. The interface draws the same star
# wherever it stands for the points (the counter, the emblem, the greeting).
STAR = dict(fill="#f47ada", light="#fff0fb", deep="#c23fb0", edge="#4e0f4a")
STAR_WAIST = 0.44


def draw_star(ctx, cx, cy, r, edge_width, turn=0.0):
    """A five-pointed star with rounded points, like a sugar star."""
    star_path(ctx, cx, cy, 5, r, r * STAR_WAIST, turn)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_width(edge_width + r * 0.22)
    ctx.set_source_rgba(*rgb(STAR["edge"]))
    ctx.stroke_preserve()
    ctx.set_line_width(r * 0.22)
    ctx.set_source_rgba(*rgb(STAR["deep"]))
    ctx.stroke_preserve()
    ctx.set_source(radial(cx - r * 0.25, cy - r * 0.3, r * 1.2, [
        (0.0, rgb(STAR["light"])), (0.4, rgb(STAR["fill"])), (1.0, rgb(STAR["deep"]))]))
    ctx.fill()
    circle(ctx, cx - r * 0.22, cy - r * 0.28, r * 0.14)
    ctx.set_source_rgba(1, 1, 1, 0.95)
    ctx.fill()


def mini_item():
    """A star point: a hundred of them make an extra life. Slim-armed and
    smaller than a glow bullet's halo, so a bullet under it still shows."""
    canvas = Canvas(64, 64)
    ctx = canvas.ctx
    halo(ctx, 32, 33, 12, 24, rgb("#ffd6f6"), 0.45)
    draw_star(ctx, 32, 34, 20, 3.4)
    return canvas.image()


PAINTERS = {
    "RC_JIKIDAN": player_shot,
    "RC_TAMA_BLACK": lambda: round_bullet("black"),
    "RC_TAMA_RED": lambda: round_bullet("red", hollow=True),
    "RC_TAMA_GREEN": lambda: round_bullet("green", hollow=True),
    "RC_TAMA_BLUE": lambda: round_bullet("blue", hollow=True),
    "RC_TAMA_BRED": big_red_bullet,
    "RC_RICEBULLET_RED": lambda: rice_bullet("red"),
    "RC_KUSABI_BLACK": lambda: wedge_bullet("black"),
    "RC_KUSABI_BLUE": lambda: wedge_bullet("blue"),
    "RC_KUSABI_CYAN": lambda: wedge_bullet("cyan"),
    "RC_KUSABI_GREEN": lambda: wedge_bullet("green"),
    "RC_KUSABI_ORANGE": lambda: wedge_bullet("orange"),
    "RC_KUSABI_PINK": lambda: wedge_bullet("pink"),
    "RC_KUSABI_PURPLE": lambda: wedge_bullet("purple"),
    "RC_KUSABI_RED": lambda: wedge_bullet("red"),
    "RC_KUSABI_SKY": lambda: wedge_bullet("sky"),
    "RC_OFUDA_RED": lambda: talisman_bullet("red"),
    "RC_OFUDA_WHITE": lambda: talisman_bullet("white"),
    "RC_GLOWBULLET_W": lambda: glow_bullet("white"),
    "RC_GLOWBULLET_R": lambda: glow_bullet("red"),
    "RC_GLOWBULLET_G": lambda: glow_bullet("green"),
    "RC_GLOWBULLET_B": lambda: glow_bullet("blue"),
    "RC_GLOWBULLET_Y": lambda: glow_bullet("yellow"),
    "RC_BFLOST_B": frost_orb,
    "RC_MFLOST_B": frost_shard,
    "RC_LEAFBULLET_R": lambda: leaf_bullet("red"),
    "RC_LEAFBULLET_G": lambda: leaf_bullet("green"),
    "RC_LEAF_0": lambda: leaf_storm_layer(0),
    "RC_LEAF_1": lambda: leaf_storm_layer(1),
    "RC_LEAF_2": lambda: leaf_storm_layer(2),
    "RC_LEAF_3": lambda: leaf_storm_layer(3),
    "RC_EFFECT_NW": nova_strip,
    "RC_EFFECT_HIDAN": hit_burst_strip,
    "RC_EFFECT_HIT": hit_spark,
    "RC_EFFECT_FLOST1": lambda: ice_crystal(0),
    "RC_EFFECT_FLOST2": lambda: ice_crystal(1),
    "RC_EFFECT_FLOST3": lambda: ice_crystal(2),
    "RC_EFFECT_ICEBREAK": ice_break_strip,
    "RC_ITEM_1UP": one_up_item,
    "RC_ITEM_MINI1UP": mini_item,
}
