"""The interface pictures: boss life gauges, side panel covers, labels and
icons, the title greetings, the clear stamps and the title logo.

Text is set in the game's own face (lettering.py) with a dark outline, so it
reads over any background. Where the game draws a picture scaled with nearest
sampling (labels at 0.75, icons at 0.85, stamps at 0.35 and 2.0), strokes are
kept at least two or three texels wide so no line drops out.
"""
import math

import cairo
import numpy as np
from PIL import Image

from common import Canvas, blurred, circle, linear, mix, radial, rgb, rng
import lettering
from projectiles import (draw_heart, draw_star, draw_wings, halo, hexagon_path, rounded_rect,
                         sparkle)

NAVY = "#1d3f73"       # the heroine's outline colour: the interface's dark
INK = "#0e1e40"        # the darkest outline of interface text


def outlined_text(ctx, text, x, baseline, size, fill, outline, outline_width, tracking=0.0,
                  width_scale=1.0, shadow=None):
    """Text with a round-joined outline under its fill; an optional soft
    shadow (colour, offset) is drawn first."""
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    if shadow is not None:
        colour, (dx, dy) = shadow
        lettering.text_path(ctx, text, x + dx, baseline + dy, size, tracking, width_scale)
        ctx.set_line_width(outline_width * 1.6)
        ctx.set_source_rgba(*colour)
        ctx.stroke_preserve()
        ctx.fill()
    lettering.text_path(ctx, text, x, baseline, size, tracking, width_scale)
    ctx.set_line_width(outline_width)
    ctx.set_source_rgba(*outline)
    ctx.stroke_preserve()
    if isinstance(fill, cairo.Pattern):
        ctx.set_source(fill)
    else:
        ctx.set_source_rgba(*fill)
    ctx.fill()


# ---------------------------------------------------------------- life gauges

# Only rows 0..47 are drawn, at screen rows 16..63. The bar is slim and sits
# in the top rows, so a boss near the top of the field (the stage 4 boss at
# y = 48, the final boss at y <= 80) shows her face below it and her hair
# through it. The bar is a parallelogram whose right end slants one texel per
# row, exactly like the cut the game makes through the fill, so the cut
# always runs parallel to the bar's own end and the wrapped sliver a nearly
# empty gauge draws left of its start lands on transparency.
GAUGE_TOP, GAUGE_BOTTOM = 1.5, 11.5   # ten rows of colour between the outlines
GAUGE_RIGHT = 594          # right end at row y: GAUGE_RIGHT - y, outline included within 598 - y
GAUGE_LEFT = 32            # left end at row y: GAUGE_LEFT - y
GAUGE_OUTLINE = "#16213f"
GAUGE_OPACITY = 0.88       # the fill over the bar that follows
EMPTY_OPACITY = 0.55       # the dark gauge under the last bar

# Bars from the first phase's to the last's: 167, 166, 165, 164, then the
# dark 163 under the last bar.
GAUGE_COLOURS = {
    164: dict(light="#ffc0cc", fill="#ff4f74", deep="#c81e4a"),
    165: dict(light="#fff2b0", fill="#ffcc33", deep="#e08a0e"),
    166: dict(light="#d2ffc8", fill="#5ee06a", deep="#22a046"),
    167: dict(light="#d4f2ff", fill="#4ec4ff", deep="#1f7fe0"),
}


def gauge_path(ctx, inset=0.0):
    top, bottom = GAUGE_TOP + inset, GAUGE_BOTTOM - inset
    ctx.move_to(GAUGE_LEFT - top + inset, top)
    ctx.line_to(GAUGE_RIGHT - top - inset, top)
    ctx.line_to(GAUGE_RIGHT - bottom - inset, bottom)
    ctx.line_to(GAUGE_LEFT - bottom + inset, bottom)
    ctx.close_path()


def life_gauge(tid):
    canvas = Canvas(600, 64)
    ctx = canvas.ctx
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.push_group()
    gauge_path(ctx)
    ctx.set_source_rgba(*rgb(GAUGE_OUTLINE))
    ctx.set_line_width(1.6)
    ctx.stroke_preserve()
    if tid == 163:
        ctx.set_source(linear(0, GAUGE_TOP, 0, GAUGE_BOTTOM, [
            (0.0, rgb("#0c1228")), (0.5, rgb("#1c2648")), (1.0, rgb("#2a3660"))]))
        ctx.fill()
        ctx.pop_group_to_source()
        ctx.paint_with_alpha(EMPTY_OPACITY)
        return canvas.image()
    c = GAUGE_COLOURS[tid]
    ctx.set_source(linear(0, GAUGE_TOP, 0, GAUGE_BOTTOM, [
        (0.0, rgb(c["light"])), (0.35, rgb(c["fill"])), (0.7, rgb(c["fill"])), (1.0, rgb(c["deep"]))]))
    ctx.fill()
    # Faint stripes along the slant, so a moving bar shows it moves.
    ctx.save()
    gauge_path(ctx, 0.8)
    ctx.clip()
    for x in range(-40, 640, 12):
        ctx.move_to(x, GAUGE_BOTTOM)
        ctx.line_to(x + 5, GAUGE_BOTTOM)
        ctx.line_to(x + 5 + (GAUGE_BOTTOM - GAUGE_TOP), GAUGE_TOP)
        ctx.line_to(x + (GAUGE_BOTTOM - GAUGE_TOP), GAUGE_TOP)
        ctx.close_path()
    ctx.set_source_rgba(1, 1, 1, 0.16)
    ctx.fill()
    # A thin gloss along the top.
    ctx.rectangle(0, GAUGE_TOP + 0.8, 600, 2.4)
    ctx.set_source(linear(0, GAUGE_TOP + 0.8, 0, GAUGE_TOP + 3.2, [(0.0, (1, 1, 1, 0.65)), (1.0, (1, 1, 1, 0.05))]))
    ctx.fill()
    ctx.restore()
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(GAUGE_OPACITY)
    return canvas.image()


# ---------------------------------------------------------------- icons

def life_icon():
    """A spare life: the winged heart of the 1UP, small. The wing tips end
    inside the picture, rounded, not cut off by its edges."""
    canvas = Canvas(32, 32)
    ctx = canvas.ctx
    draw_wings(ctx, 16, 13, 12.8, 7.5, 1.5)
    draw_heart(ctx, 16, 16, 9.0, 2.2)
    return canvas.image()


def snowflake(ctx, cx, cy, r, width, colour):
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_source_rgba(*colour)
    for i in range(6):
        a = i * math.pi / 3 - math.pi / 2
        dx, dy = math.cos(a), math.sin(a)
        ctx.move_to(cx, cy)
        ctx.line_to(cx + dx * r, cy + dy * r)
        for t in (0.5,):
            bx, by = cx + dx * r * t, cy + dy * r * t
            for side in (-1, 1):
                b = a + side * 0.9
                ctx.move_to(bx, by)
                ctx.line_to(bx + math.cos(b) * r * 0.4, by + math.sin(b) * r * 0.4)
    ctx.set_line_width(width)
    ctx.stroke()


def bomb_icon():
    """A bomb: the snow crystal that freezes everything on the screen."""
    canvas = Canvas(32, 32)
    ctx = canvas.ctx
    halo(ctx, 16, 16, 9, 15.5, rgb("#8ae6ff"), 0.55)
    snowflake(ctx, 16, 16, 13.0, 5.2, rgb("#0a2a6e"))
    snowflake(ctx, 16, 16, 12.2, 2.8, rgb("#bff0ff"))
    hexagon_path(ctx, 16, 16, 4.4, math.pi / 6)
    ctx.set_source_rgba(*rgb("#0a2a6e"))
    ctx.set_line_width(1.6)
    ctx.stroke_preserve()
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill()
    return canvas.image()


# ---------------------------------------------------------------- labels

# The right panel's labels, 64 x 32 drawn at 0.75 (48 x 24 on screen). The
# extend counter's text starts 38 pixels right of its label, so that label
# keeps to the left part of its picture.
LABELS = {
    "RC_UI_LIFE": ("残機", 24, 52),
    "RC_UI_BOMB": ("ボム", 24, 52),
    "RC_UI_CHG": ("チャージ", 17, 50),
    "RC_UI_EXTEND": ("星", 24, 26),
}
# The labels are drawn from the panel's very edge, where its gold trim runs:
# their text starts this far in, clear of the trim.
LABEL_INSET = 10


def label(name):
    text, size, box_width = LABELS[name]
    width_scale = 0.78 if len(text) > 2 else 1.0
    canvas = Canvas(64, 32)
    ctx = canvas.ctx
    x, baseline = lettering.centred_in_box(text, LABEL_INSET, 3, box_width, 26, size, width_scale=width_scale)
    fill = linear(0, baseline - size * 0.8, 0, baseline, [(0.0, (1, 1, 1, 1)), (1.0, rgb("#bfe6ff"))])
    outlined_text(ctx, text, x, baseline, size, fill, rgb(INK), 4.4, width_scale=width_scale)
    # A hair of the fill around the strokes: the pencil face, made bold
    # enough to survive the game's three-quarter scaling.
    lettering.text_path(ctx, text, x, baseline, size, width_scale=width_scale)
    ctx.set_source(fill)
    ctx.set_line_width(0.7)
    ctx.stroke()
    if name == "RC_UI_EXTEND":
        draw_star(ctx, 46, 17, 8.0, 1.6)
    return canvas.image()


# ---------------------------------------------------------------- side covers

# The key colour of the covers: every texel of exactly this colour vanishes
# and the opaque black drawn under the covers shows instead.
COVER_KEY = (6, 9, 22, 255)
COVER_HEIGHT_SHOWN = 768
PANEL_TOP, PANEL_DEEP = "#2a4c8a", "#16294f"
TRIM, TRIM_LIGHT = "#e9d9a6", "#fff6d8"


def cloud_scroll(ctx, x, y, size, colour, alpha, mirrored=False):
    """A curling Japanese cloud: a row of round lobes over a flat base, with a
    tail that curls in on itself."""
    s = size
    side = -1 if mirrored else 1
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(side, 1)
    ctx.new_path()
    for cx, cy, r in ((0, 0, 0.5), (0.62, -0.22, 0.6), (1.3, -0.05, 0.48), (1.85, 0.12, 0.34)):
        circle(ctx, cx * s, cy * s, r * s)
    ctx.rectangle(-0.5 * s, 0, 2.7 * s, 0.46 * s)
    ctx.set_source_rgba(*colour[:3], alpha)
    ctx.fill()
    # The curl of the tail.
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(s * 0.12)
    ctx.arc(2.25 * s, 0.2 * s, 0.24 * s, math.pi * 0.5, math.pi * 2.2)
    ctx.set_source_rgba(*colour[:3], alpha)
    ctx.stroke()
    ctx.restore()


def seigaiha(ctx, width, height, radius, alpha):
    """The wave-scale pattern, rows of concentric fans, painted faintly."""
    ctx.push_group()
    rows = int(height / (radius / 2)) + 3
    for row in range(-1, rows):
        y = row * radius / 2
        offset = radius if row % 2 else 0.0
        for col in range(-1, int(width / (2 * radius)) + 2):
            x = col * 2 * radius + offset
            circle(ctx, x, y, radius)
            ctx.set_source_rgba(*rgb("#0c1836"))
            ctx.fill()
            for k in (1.0, 0.72, 0.44, 0.18):
                circle(ctx, x, y, radius * k - 1.0)
                ctx.set_source_rgba(*rgb("#9cc8ff"))
                ctx.set_line_width(1.4)
                ctx.stroke()
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(alpha)


def gold_cloud(ctx, x, y, size, alpha, mirrored=False, line=2.2):
    """A cloud drawn as a gold line, like lacquer work: the outline of the
    union of its lobes, with the curl of its tail."""
    s = size
    side = -1 if mirrored else 1
    lobes = ((0, 0, 0.5), (0.62, -0.22, 0.6), (1.3, -0.05, 0.48), (1.85, 0.12, 0.34))
    ctx.push_group()
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(side, 1)
    for grow, colour in ((line, (1, 1, 1, 1)), (0.0, None)):
        ctx.new_path()
        for cx, cy, r in lobes:
            circle(ctx, cx * s, cy * s, r * s + grow)
        ctx.rectangle(-0.5 * s - grow, 0, 2.7 * s + 2 * grow, 0.46 * s + grow)
        if colour:
            ctx.set_source(linear(0, -0.8 * s, 0, 0.5 * s, [(0.0, rgb(TRIM_LIGHT)), (1.0, rgb("#c8a860"))]))
            ctx.fill()
        else:
            ctx.set_operator(cairo.OPERATOR_CLEAR)
            ctx.fill()
            ctx.set_operator(cairo.OPERATOR_OVER)
    # Inner swirls in two of the lobes, and the curling tail.
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(line)
    ctx.set_source(linear(0, -0.8 * s, 0, 0.5 * s, [(0.0, rgb(TRIM_LIGHT)), (1.0, rgb("#c8a860"))]))
    for cx, cy, r in lobes[1:3]:
        ctx.new_sub_path()
        ctx.arc(cx * s, cy * s + r * s * 0.15, r * s * 0.45, math.pi * 1.1, math.pi * 2.3)
    ctx.stroke()
    ctx.new_sub_path()
    ctx.arc(2.25 * s, 0.2 * s, 0.24 * s, math.pi * 0.5, math.pi * 2.2)
    ctx.stroke()
    ctx.restore()
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(alpha)


def cover_base(canvas, facing_right):
    """The shared body of both covers: deep blue lacquer with a faint wave
    pattern and gold clouds, a gold trim along the play field's edge."""
    ctx = canvas.ctx
    w = canvas.width
    ctx.rectangle(0, 0, w, COVER_HEIGHT_SHOWN)
    ctx.set_source(linear(0, 0, 0, COVER_HEIGHT_SHOWN, [
        (0.0, rgb("#1b3264")), (0.45, rgb(PANEL_TOP)), (1.0, rgb(PANEL_DEEP))]))
    ctx.fill()
    seigaiha(ctx, w, COVER_HEIGHT_SHOWN, 24, 0.07)
    # Light from the play field's side.
    edge_x = w if facing_right else 0
    ctx.rectangle(0, 0, w, COVER_HEIGHT_SHOWN)
    ctx.set_source(linear(edge_x, 0, w - edge_x, 0, [(0.0, rgb("#7fb8ff", 0.2)), (0.5, rgb("#7fb8ff", 0.0))]))
    ctx.fill()
    # Small stars.
    random = rng("cover stars right" if facing_right else "cover stars left")
    for i in range(18):
        sx, sy = random.uniform(12, w - 16), random.uniform(10, COVER_HEIGHT_SHOWN - 10)
        sparkle(ctx, sx, sy, random.uniform(1.8, 3.8), rgb("#fff4d0"), random.uniform(0.3, 0.65))
    if facing_right:
        draw_trim(ctx, w, facing_right)


def draw_trim(ctx, w, facing_right):
    """A gold band on the play field's side with a thin sky line and studs.
    The right cover's band is narrow: the panel labels start just past it."""
    width = 7 if facing_right else 4
    trim_x = w - width if facing_right else 0
    ctx.rectangle(trim_x, 0, width, COVER_HEIGHT_SHOWN)
    ctx.set_source(linear(trim_x, 0, trim_x + width, 0, [(0.0, rgb("#a8894a")), (0.45, rgb(TRIM_LIGHT)),
                                                         (1.0, rgb("#a8894a"))]))
    ctx.fill()
    line_x = w - width - 3.5 if facing_right else width + 2.5
    ctx.move_to(line_x, 0)
    ctx.line_to(line_x, COVER_HEIGHT_SHOWN)
    ctx.set_source_rgba(*rgb("#8fd3ff", 0.7))
    ctx.set_line_width(1.2)
    ctx.stroke()
    centre = trim_x + width / 2
    for y in range(24, COVER_HEIGHT_SHOWN, 96):
        circle(ctx, centre, y, width * 0.6)
        ctx.set_source_rgba(*rgb("#7a5a22"))
        ctx.fill()
        circle(ctx, centre, y, width * 0.43)
        ctx.set_source(radial(centre - 0.9, y - 1, width * 0.45, [(0.0, rgb(TRIM_LIGHT)), (1.0, rgb(TRIM))]))
        ctx.fill()


def framed_plate(ctx, x, y, w, h, r, alpha=0.55):
    """A recessed plate with a thin gold frame, for the counters."""
    rounded_rect(ctx, x, y, w, h, r)
    ctx.set_source(linear(0, y, 0, y + h, [(0.0, rgb("#0b1430", alpha + 0.15)), (1.0, rgb("#14224a", alpha))]))
    ctx.fill()
    rounded_rect(ctx, x + 0.75, y + 0.75, w - 1.5, h - 1.5, r)
    ctx.set_source_rgba(*rgb(TRIM, 0.85))
    ctx.set_line_width(1.5)
    ctx.stroke()
    rounded_rect(ctx, x + 4, y + 4, w - 8, h - 8, max(1, r - 3))
    ctx.set_source_rgba(*rgb("#8fd3ff", 0.25))
    ctx.set_line_width(1.0)
    ctx.stroke()


def emblem(ctx, cx, cy, r):
    """A round medallion: the sky with a white cloud and a pair of wings."""
    circle(ctx, cx, cy, r + 3)
    ctx.set_source_rgba(*rgb("#7a5a22"))
    ctx.fill()
    circle(ctx, cx, cy, r + 1.5)
    ctx.set_source(linear(cx - r, cy - r, cx + r, cy + r, [(0.0, rgb(TRIM_LIGHT)), (1.0, rgb("#b8975a"))]))
    ctx.fill()
    circle(ctx, cx, cy, r - 1.5)
    ctx.set_source(radial(cx, cy - r * 0.3, r * 1.3, [(0.0, rgb("#d8f2ff")), (0.6, rgb("#8fd3ff")),
                                                      (1.0, rgb("#4aa8e8"))]))
    ctx.fill()
    ctx.save()
    circle(ctx, cx, cy, r - 1.5)
    ctx.clip()
    cloud_scroll(ctx, cx - r * 0.75, cy + r * 0.45, r * 0.42, (1, 1, 1), 0.95)
    ctx.restore()
    draw_wings(ctx, cx, cy - r * 0.05, r * 0.78, r * 0.36, 1.6)
    draw_star(ctx, cx, cy - r * 0.05, r * 0.2, 1.2)


def finish_cover(canvas):
    """Fills the rows the game never shows with the key, sets the key corner
    and makes sure no painted texel happens to equal the key."""
    image = np.asarray(canvas.image().convert("RGBA")).copy()
    image[..., 3] = 255
    accidental = np.all(image == COVER_KEY, axis=-1)
    image[accidental, 2] += 1
    image[COVER_HEIGHT_SHOWN:] = COVER_KEY
    image[0, 0] = COVER_KEY
    return Image.fromarray(image, "RGBA")


def cover_right():
    """The right cover, which carries the counters on a plate at y 188..386
    (lives, bombs, the charge groove at 52..152 x 310..317, extend points)."""
    canvas = Canvas(192, 1024)
    ctx = canvas.ctx
    cover_base(canvas, facing_right=False)
    gold_cloud(ctx, 112, 60, 24, 0.5, mirrored=True)
    emblem(ctx, 100, 100, 44)
    # The counters' plate runs from under the trim, so the labels that the
    # game draws from the panel's very edge sit on it.
    framed_plate(ctx, -12, 186, 196, 202, 12, alpha=0.7)
    draw_trim(ctx, canvas.width, facing_right=False)
    # Thin dividers between the four rows.
    for y in (242, 290, 340):
        ctx.move_to(12, y)
        ctx.line_to(172, y)
        ctx.set_source_rgba(*rgb(TRIM, 0.25))
        ctx.set_line_width(1.0)
        ctx.stroke()
    # The groove of the charge bar.
    ctx.rectangle(50.5, 308.5, 104, 10)
    ctx.set_source_rgba(*rgb(TRIM, 0.7))
    ctx.set_line_width(1.0)
    ctx.stroke()
    ctx.rectangle(51, 309, 103, 9)
    ctx.set_source_rgba(*rgb("#050a1c"))
    ctx.fill()
    # Below the counters: gold clouds and the title.
    for x, y, size, mirrored in ((40, 470, 30, False), (120, 540, 22, True), (30, 610, 26, False),
                                 (150, 650, 20, True)):
        gold_cloud(ctx, x, y, size, 0.55, mirrored)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    evenly = tuple((char, 1.0) for char, _ in ARTWORK_TITLE)
    for char, x, size, lift, _ in logo_layout(28, 1.0, centre_x=96, gap=0.1, title=evenly):
        lettering.text_path(ctx, char, x, 722 - lift, size)
    ctx.set_line_width(5.0)
    ctx.set_source_rgba(*rgb(INK))
    ctx.stroke_preserve()
    ctx.set_source(linear(0, 694, 0, 726, [(0.0, rgb("#ffffff")), (1.0, rgb("#8fd3ff"))]))
    ctx.fill()
    return finish_cover(canvas)


def cover_left():
    """The left cover: a tall window onto the evening sky, calm."""
    canvas = Canvas(192, 1024)
    ctx = canvas.ctx
    cover_base(canvas, facing_right=True)
    framed_plate(ctx, 18, 36, 150, 696, 14, alpha=0.3)
    ctx.save()
    rounded_rect(ctx, 23, 41, 140, 686, 10)
    ctx.clip()
    ctx.rectangle(23, 41, 140, 686)
    ctx.set_source(linear(0, 41, 0, 727, [(0.0, rgb("#3c6cb4", 0.85)), (0.55, rgb("#26488a", 0.7)),
                                          (1.0, rgb("#1a3366", 0.6))]))
    ctx.fill()
    seigaiha(ctx, 192, 768, 18, 0.05)
    # A crescent moon, high up.
    circle(ctx, 112, 112, 26)
    ctx.set_source(radial(112, 112, 44, [(0.0, rgb("#fff4c8", 0.3)), (1.0, rgb("#fff4c8", 0.0))]))
    ctx.arc(112, 112, 44, 0, 2 * math.pi)
    ctx.fill()
    ctx.push_group()
    circle(ctx, 112, 112, 22)
    ctx.set_source(radial(104, 104, 26, [(0.0, rgb("#fffbe6")), (1.0, rgb("#f2dc98"))]))
    ctx.fill()
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    circle(ctx, 124, 104, 19)
    ctx.fill()
    ctx.pop_group_to_source()
    ctx.paint()
    for x, y, size, mirrored in ((36, 210, 26, False), (118, 300, 22, True), (30, 400, 30, False),
                                 (126, 500, 24, True), (40, 600, 26, False), (120, 680, 20, True)):
        gold_cloud(ctx, x, y, size, 0.6, mirrored)
    random = rng("left cover window stars")
    for i in range(14):
        sparkle(ctx, random.uniform(30, 156), random.uniform(160, 700), random.uniform(2.0, 4.5),
                rgb("#fff4d0"), random.uniform(0.4, 0.8))
    ctx.restore()
    return finish_cover(canvas)


# ---------------------------------------------------------------- stage select

# Where the game draws the stage preview (scaled 0.6) and its dimming box.
PREVIEW_X, PREVIEW_Y, PREVIEW_W, PREVIEW_H = 400, 50, 614, 462


def select_backdrop():
    """The stage select's quiet backdrop, under everything the screen draws:
    a calm sky in the game's blues with the wave pattern faint over it, a
    soft bank of cloud below, and a lacquer frame where the preview goes.

    The menu column (x 40..390, y 160..470) stays an even mid blue, where
    the light labels with their dark outline and the dark selected label on
    its box both read; nothing busy lies behind them."""
    canvas = Canvas(1024, 768, scale=2)
    ctx = canvas.ctx
    ctx.rectangle(0, 0, 1024, 768)
    ctx.set_source(linear(0, 0, 0, 768, [(0.0, rgb("#3a74c2")), (0.35, rgb("#5c98d8")),
                                         (0.75, rgb("#86bae8")), (1.0, rgb("#a8d0f0"))]))
    ctx.fill()
    ctx.rectangle(0, 0, 1024, 768)
    ctx.set_source(radial(760, 230, 520, [(0.0, rgb("#eaf6ff", 0.35)), (1.0, rgb("#eaf6ff", 0.0))]))
    ctx.fill()
    seigaiha(ctx, 1024, 768, 44, 0.05)
    # A thin gold rule under the heading.
    ctx.move_to(16, 98)
    ctx.line_to(372, 98)
    ctx.set_source(linear(16, 0, 372, 0, [(0.0, rgb(TRIM, 0.9)), (1.0, rgb(TRIM, 0.0))]))
    ctx.set_line_width(2.0)
    ctx.stroke()
    # The cloud bank along the bottom, soft and pale: a hazy row behind a
    # brighter one.
    random = rng("RC_BG_SELECT clouds")
    for base, sizes, alpha in ((660, (26, 50), 0.35), (720, (40, 76), 0.7)):
        ctx.new_path()
        x = -30.0
        while x < 1060:
            radius = random.uniform(*sizes)
            circle(ctx, x, base - radius * random.uniform(0.2, 0.6), radius)
            x += radius * random.uniform(0.9, 1.3)
        ctx.rectangle(-10, base, 1044, 800 - base)
        ctx.set_source(linear(0, base - sizes[1] * 1.6, 0, 768, [(0.0, rgb("#ffffff", alpha)),
                                                                 (1.0, rgb("#c8dcf4", alpha))]))
        ctx.fill()
    for x, y, size, mirrored in ((60, 590, 24, False), (330, 640, 18, True), (700, 600, 20, False),
                                 (900, 640, 26, True)):
        gold_cloud(ctx, x, y, size, 0.4, mirrored)
    preview_frame(ctx)
    return canvas.image().convert("RGB")


def preview_frame(ctx):
    """A lacquer frame with a gold trim round the preview, on a soft shadow;
    inside, the calm sky and the game's emblem show when no preview is drawn
    (with the cursor on the way back to the title)."""
    x, y, w, h = PREVIEW_X, PREVIEW_Y, PREVIEW_W, PREVIEW_H
    for grow, alpha in ((14, 0.06), (10, 0.08), (6, 0.12)):
        rounded_rect(ctx, x - grow + 3, y - grow + 5, w + 2 * grow, h + 2 * grow, 10 + grow)
        ctx.set_source_rgba(*rgb(INK, alpha))
        ctx.fill()
    rounded_rect(ctx, x - 7, y - 7, w + 14, h + 14, 10)
    ctx.set_source(linear(0, y - 7, 0, y + h + 7, [(0.0, rgb("#1d3f73")), (1.0, rgb("#14224a"))]))
    ctx.fill()
    rounded_rect(ctx, x - 5.5, y - 5.5, w + 11, h + 11, 8)
    ctx.set_source_rgba(*rgb(TRIM, 0.9))
    ctx.set_line_width(1.6)
    ctx.stroke()
    ctx.rectangle(x, y, w, h)
    ctx.set_source(linear(0, y, 0, y + h, [(0.0, rgb("#6aa6e0")), (1.0, rgb("#b4d8f4"))]))
    ctx.fill()
    ctx.save()
    ctx.rectangle(x, y, w, h)
    ctx.clip()
    ctx.translate(x, y)
    seigaiha(ctx, w, h, 30, 0.08)
    ctx.restore()
    emblem(ctx, x + w / 2, y + h / 2, 60)


# ---------------------------------------------------------------- greetings

GREETINGS = {
    "RC_STARTUP_0": ("はじめまして！", "ソラといっしょに、空へ！", "star"),
    "RC_STARTUP_1": ("セーブデータを読みこみました", "おかえりなさい！", "heart"),
    "RC_STARTUP_2": ("セーブデータを読みこめませんでした", "はじめからスタートします", "note"),
}


def greeting(name):
    """A soft speech plate in the lower right of the title, two short lines."""
    first, second, mark = GREETINGS[name]
    canvas = Canvas(384, 96)
    ctx = canvas.ctx
    rounded_rect(ctx, 5, 7, 374, 82, 18)
    ctx.set_source_rgba(*rgb(NAVY, 0.25))
    ctx.set_line_width(6)
    ctx.stroke()
    rounded_rect(ctx, 5, 7, 374, 82, 18)
    ctx.set_source(linear(0, 7, 0, 89, [(0.0, rgb("#ffffff", 0.94)), (1.0, rgb("#e4f5ff", 0.94))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb("#4aa8e8"))
    ctx.set_line_width(3)
    ctx.stroke()
    rounded_rect(ctx, 10, 12, 364, 72, 14)
    ctx.set_source_rgba(*rgb("#8fd3ff", 0.8))
    ctx.set_line_width(1.2)
    ctx.stroke()
    if mark == "star":
        draw_star(ctx, 40, 48, 17, 1.8)
    elif mark == "heart":
        draw_heart(ctx, 40, 50, 15, 2.2)
    else:
        # Gentle, not alarming: a blue circle with an exclamation mark.
        circle(ctx, 40, 48, 18)
        ctx.set_source_rgba(*rgb(NAVY))
        ctx.fill()
        circle(ctx, 40, 48, 15.5)
        ctx.set_source(radial(36, 42, 20, [(0.0, rgb("#bfe6ff")), (1.0, rgb("#4aa8e8"))]))
        ctx.fill()
        x, baseline = lettering.centred_in_box("!", 22, 30, 36, 36, 30)
        outlined_text(ctx, "!", x, baseline, 30, (1, 1, 1, 1), rgb(NAVY), 3.0)
    left, right = 66, 370
    for text, top, height in ((first, 16, 32), (second, 50, 32)):
        size = 23
        while lettering.text_width(text, size) > right - left:
            size -= 0.5
        x, baseline = lettering.centred_in_box(text, left, top, right - left, height, size)
        outlined_text(ctx, text, x, baseline, size, rgb(NAVY), (1, 1, 1, 1), 3.2)
    return canvas.image()


# ---------------------------------------------------------------- clear stamps

# From the least to the best clear: 可, 良, 優, and 秀 for a clear without a
# miss. The game shows them at 0.35 beside the stage names and at 2.0 on the
# stage clear screen, both with nearest sampling: bold shapes only.
STAMPS = {
    "RC_CLEAR_E": dict(glyph="可", ink="#3aa06a", dark="#1a5a3a", light="#c8f4d8", shape="round"),
    "RC_CLEAR_N": dict(glyph="良", ink="#3a7ee0", dark="#18397a", light="#cfe6ff", shape="double"),
    "RC_CLEAR_H": dict(glyph="優", ink="#e0344a", dark="#7a1024", light="#ffd2d8", shape="double"),
    "RC_CLEAR_L": dict(glyph="秀", ink="#f2a414", dark="#7a3e06", light="#fff0a0", shape="blossom"),
}


def blossom_path(ctx, cx, cy, r):
    """A five-petalled plum blossom outline."""
    steps = 200
    for i in range(steps + 1):
        t = i / steps * 2 * math.pi
        rr = r * (0.84 + 0.16 * abs(math.cos(2.5 * t)) ** 0.5)
        a = t - math.pi / 2
        (ctx.move_to if i == 0 else ctx.line_to)(cx + rr * math.cos(a), cy + rr * math.sin(a))
    ctx.close_path()


def clear_stamp(name):
    """A seal: a disc of coloured ink with its grade reversed out in white."""
    s = STAMPS[name]
    canvas = Canvas(128, 128)
    ctx = canvas.ctx
    ink, dark, light = rgb(s["ink"]), rgb(s["dark"]), rgb(s["light"])
    random = rng(name)
    best = s["shape"] == "blossom"
    if best:
        # Rays of light behind the best stamp.
        for k in range(12):
            a = k * math.pi / 6 + math.pi / 12
            ctx.move_to(64, 64)
            ctx.arc(64, 64, 63.5, a - 0.11, a + 0.11)
            ctx.close_path()
        ctx.set_source(radial(64, 64, 63.5, [(0.3, rgb("#ffe45a", 0.95)), (1.0, rgb("#ffb020", 0.0))]))
        ctx.fill()
        blossom_path(ctx, 64, 64, 57)
    else:
        # The edge of the impression, slightly uneven like real ink.
        for i in range(121):
            a = i / 120 * 2 * math.pi
            r = 55 + 0.9 * math.sin(5 * a + random.uniform(0, 0.4))
            (ctx.move_to if i == 0 else ctx.line_to)(64 + r * math.cos(a), 64 + r * math.sin(a))
        ctx.close_path()
    ctx.set_source_rgba(*dark)
    ctx.set_line_width(6)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke_preserve()
    ctx.set_source(radial(50, 44, 84, [(0.0, mix(ink, light, 0.55)), (0.45, ink), (1.0, mix(ink, dark, 0.45))]))
    ctx.fill()
    circle(ctx, 64, 64, 45 if not best else 43)
    ctx.set_source_rgba(1, 1, 1, 0.95)
    ctx.set_line_width(4)
    ctx.stroke()
    if s["shape"] == "double":
        circle(ctx, 64, 64, 39)
        ctx.set_line_width(2)
        ctx.stroke()
    size = 60 if s["shape"] != "double" else 54
    x, baseline = lettering.centred_in_box(s["glyph"], 0, 0, 128, 128, size)
    lettering.text_path(ctx, s["glyph"], x, baseline, size)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_width(11)
    ctx.set_source_rgba(*dark)
    ctx.stroke_preserve()
    ctx.set_line_width(5.5)   # thickens the pencil face into a bold seal
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.stroke_preserve()
    ctx.fill()
    # A gloss over the upper left.
    ctx.save()
    circle(ctx, 64, 64, 52)
    ctx.clip()
    ctx.save()
    ctx.translate(46, 36)
    ctx.rotate(-0.6)
    ctx.scale(30, 14)
    circle(ctx, 0, 0, 1)
    ctx.restore()
    ctx.set_source(radial(46, 36, 30, [(0.0, (1, 1, 1, 0.35)), (1.0, (1, 1, 1, 0.0))]))
    ctx.fill()
    ctx.restore()
    if best:
        sparkle(ctx, 106, 20, 15, rgb(s["dark"]), 0.9)
        sparkle(ctx, 106, 20, 12, rgb("#fff6c0"), 1.0)
        sparkle(ctx, 20, 106, 10, rgb(s["dark"]), 0.9)
        sparkle(ctx, 20, 106, 8, rgb("#fff6c0"), 1.0)
    return canvas.image()


# ---------------------------------------------------------------- title logo

SUBTITLE = "MIZUIRO NO SORA"


def fluffy_cloud(ctx, cx, cy, w, h, colour, alpha):
    lobes = [(-0.38, 0.12, 0.3), (-0.12, -0.18, 0.38), (0.2, -0.1, 0.34), (0.42, 0.14, 0.26), (0.0, 0.2, 0.32)]
    ctx.new_path()
    for dx, dy, r in lobes:
        ctx.save()
        ctx.translate(cx + dx * w, cy + dy * h)
        ctx.scale(w / h, 1.0)
        circle(ctx, 0, 0, r * h)
        ctx.restore()
    ctx.set_source_rgba(*colour[:3], alpha)
    ctx.fill()


def logo_cloud():
    """The soft white cloud the title sits on, kept well inside the picture
    (its right edge is in the middle of the title screen)."""
    canvas = Canvas(1024, 512, scale=1)
    ctx = canvas.ctx
    fluffy_cloud(ctx, 458, 240, 700, 220, rgb("#5a8ac8"), 0.3)
    fluffy_cloud(ctx, 450, 226, 680, 210, (1, 1, 1), 0.85)
    fluffy_cloud(ctx, 420, 196, 480, 150, (1, 1, 1), 0.6)
    return blurred(canvas.image(), 6)


# The artwork sets the title in full-width katakana, so that ズ keeps its
# voicing mark; the particle ノ is set smaller, as title lettering often is.
ARTWORK_TITLE = (("ミ", 1.0), ("ズ", 1.0), ("イ", 1.0), ("ロ", 1.0), ("ノ", 0.7), ("ソ", 1.0), ("ラ", 1.0))


def logo_layout(size, width_scale, centre_x, gap=0.07, title=ARTWORK_TITLE):
    """(char, pen x, size, lift, turn) of every letter of the title, spaced by
    their inked outlines and centred on centre_x; each letter rises and turns
    a little, like it is carried by the wind."""
    letters = []
    ink_right = 0.0
    for i, (char, factor) in enumerate(title):
        letter_size = size * factor
        x0, _, x1, _ = lettering.ink_extent(char, letter_size, width_scale=width_scale)
        # a small letter gets more air around it and rides higher
        small = 1.0 - factor
        previous_small = 1.0 - title[i - 1][1] if i else 0.0
        space = (gap + 0.2 * (small + previous_small)) * size if letters else 0.0
        pen_x = ink_right + space - x0
        ink_right = pen_x + x1
        lift = 0.06 * size * math.sin(i * 0.9 + 0.4) + 0.35 * small * size
        turn = 0.05 * math.sin(i * 1.7 + 1.0)
        letters.append([char, pen_x, letter_size, lift, turn])
    first_ink = lettering.ink_extent(letters[0][0], letters[0][2], width_scale=width_scale)[0]
    shift = centre_x - (letters[0][1] + first_ink + ink_right) / 2
    for letter in letters:
        letter[1] += shift
    return [tuple(letter) for letter in letters]


def title_logo():
    """The title in the game's face, sky blue with a white inner line and a
    deep blue outline, over a soft cloud, with its reading underneath."""
    canvas = Canvas(1024, 512)
    ctx = canvas.ctx
    size = 192.0
    width_scale = 0.96
    baseline = 292
    letters = logo_layout(size, width_scale, centre_x=496)

    def letter_paths(offset=(0, 0)):
        for char, lx, letter_size, lift, turn in letters:
            ctx.save()
            x0, _, x1, _ = lettering.ink_extent(char, letter_size, width_scale=width_scale)
            cx = lx + (x0 + x1) / 2 + offset[0]
            cy = baseline - letter_size * 0.35 - lift + offset[1]
            ctx.translate(cx, cy)
            ctx.rotate(turn)
            ctx.translate(-cx, -cy)
            lettering.text_path(ctx, char, lx + offset[0], baseline - lift + offset[1], letter_size,
                                width_scale=width_scale)
            ctx.restore()

    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    # Soft shadow, thick navy outline, white inner line, sky fill.
    letter_paths((6, 9))
    ctx.set_line_width(30)
    ctx.set_source_rgba(*rgb("#1d3f73", 0.3))
    ctx.stroke_preserve()
    ctx.fill()
    letter_paths()
    ctx.set_line_width(24)
    ctx.set_source_rgba(*rgb(NAVY))
    ctx.stroke_preserve()
    ctx.set_line_width(12)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.stroke_preserve()
    ctx.set_source(linear(0, baseline - size * 0.8, 0, baseline + 10, [
        (0.0, rgb("#e6f7ff")), (0.35, rgb("#8fd3ff")), (0.75, rgb("#4aa8e8")), (1.0, rgb("#2a6fb0"))]))
    ctx.fill()
    # A gloss across the upper half of every letter.
    ctx.save()
    letter_paths()
    ctx.clip()
    ctx.rectangle(0, 0, 1024, baseline - size * 0.5)
    ctx.set_source(linear(0, baseline - size * 0.85, 0, baseline - size * 0.5, [
        (0.0, (1, 1, 1, 0.55)), (1.0, (1, 1, 1, 0.0))]))
    ctx.fill()
    ctx.restore()
    # A streak of wind under the title, and sparkles.
    ctx.move_to(120, 352)
    ctx.curve_to(300, 322, 620, 338, 860, 300)
    ctx.set_line_width(7)
    ctx.set_source_rgba(*rgb(NAVY))
    ctx.stroke_preserve()
    ctx.set_line_width(3.5)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.stroke()
    for x, y, r in ((858, 96, 22), (900, 150, 12), (96, 130, 14), (820, 330, 10)):
        sparkle(ctx, x, y, r + 4, rgb(NAVY), 0.9)
        sparkle(ctx, x, y, r, rgb("#fff7c8"), 1.0)
    # The reading, spaced out under the wind.
    sub_size = 40
    tracking = 10
    x, baseline2 = lettering.centred_in_box(SUBTITLE, 470 - 300, 372, 600, 56, sub_size, tracking)
    outlined_text(ctx, SUBTITLE, x, baseline2, sub_size, rgb("#2a6fb0"), (1, 1, 1, 1), 9.0, tracking=tracking)
    return Image.alpha_composite(logo_cloud(), canvas.image())


PAINTERS = {
    "RC_LIFEGAUGE_BK": lambda: life_gauge(163),
    "RC_LIFEGAUGE_0": lambda: life_gauge(164),
    "RC_LIFEGAUGE_1": lambda: life_gauge(165),
    "RC_LIFEGAUGE_2": lambda: life_gauge(166),
    "RC_LIFEGAUGE_3": lambda: life_gauge(167),
    "RC_PLAYERLIFE": life_icon,
    "RC_PLAYERBOMB": bomb_icon,
    "RC_WCOVER_L": cover_left,
    "RC_WCOVER_R": cover_right,
    "RC_STARTUP_0": lambda: greeting("RC_STARTUP_0"),
    "RC_STARTUP_1": lambda: greeting("RC_STARTUP_1"),
    "RC_STARTUP_2": lambda: greeting("RC_STARTUP_2"),
    "RC_UI_CHG": lambda: label("RC_UI_CHG"),
    "RC_UI_BOMB": lambda: label("RC_UI_BOMB"),
    "RC_UI_LIFE": lambda: label("RC_UI_LIFE"),
    "RC_UI_EXTEND": lambda: label("RC_UI_EXTEND"),
    "RC_CLEAR_E": lambda: clear_stamp("RC_CLEAR_E"),
    "RC_CLEAR_N": lambda: clear_stamp("RC_CLEAR_N"),
    "RC_CLEAR_H": lambda: clear_stamp("RC_CLEAR_H"),
    "RC_CLEAR_L": lambda: clear_stamp("RC_CLEAR_L"),
    "RC_TITLE_ROGO": title_logo,
    "RC_BG_SELECT": select_backdrop,
}
