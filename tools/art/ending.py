"""The four ending pictures (1024 x 768, opaque).

The game lays a translucent narration box over y 428..628 (x 100..924), so the
figures and everything the eye should find sit above it; below it the
pictures show calm foreground. The pages show END_1 twice (ハヤテ and ソラ on
the peak as the heavy cloud breaks), END_3 (the places of the journey
restored), END_2 (the sky turning light blue again) and END_4 twice (ソラ
flying home).

Scenery is painted as layers (painting.py): clouds shaded by their own
relief, faceted rock and leafy trees with coloured outlines, so that they sit
with the figures, which are the characters' own drawings (figures/full.py)
at the ending's scale.
"""
import math

import cairo
import numpy as np

import landscape as ls
import painting as p
from common import Canvas, rgb, rng
from figures import flight, full

SW, SH = ls.SW, ls.SH


# ---------------------------------------------------------------- figures

def figure_layer(draw, x, y, unit, angle=0.0, mirrored=False):
    """A figure drawn at the generator's full supersampling, as a painting layer;
    (x, y) is where its eye line's origin goes, unit the pixels per head unit."""
    canvas = Canvas(SW, SH)
    ctx = canvas.ctx
    ctx.translate(x, y)
    ctx.rotate(angle)
    ctx.scale(-unit if mirrored else unit, unit)
    draw(ctx)
    rgba = np.asarray(canvas.image()).astype(np.float32) / 255.0
    return np.concatenate([rgba[..., :3] * rgba[..., 3:4], rgba[..., 3:4]], axis=-1)


def place_figure(layer, figure, glow=(1.0, 0.97, 0.9, 1.0), glow_strength=0.45):
    """A figure over the picture with a soft halo of light behind it, so it
    stands clear of anything busy behind."""
    p.over(layer, p.drop_shadow(figure, 0, 0, 5, glow, glow_strength))
    p.over(layer, figure)


# ---------------------------------------------------------------- clouds

def puff_relief(puffs, softness=0.12):
    """The relief of heaped cloud: half-spheres (x, y, radius) merged by a
    soft maximum, so each puff keeps its bulge and the creases between them
    stay rounded. Zero outside every puff."""
    total = np.zeros((SH, SW), np.float64)
    for x, y, radius in puffs:
        x0, x1 = max(0, int(x - radius) - 1), min(SW, int(x + radius) + 2)
        y0, y1 = max(0, int(y - radius) - 1), min(SH, int(y + radius) + 2)
        if x0 >= x1 or y0 >= y1:
            continue
        ys, xs = np.mgrid[y0:y1, x0:x1].astype(np.float64)
        d2 = (xs + 0.5 - x) ** 2 + (ys + 0.5 - y) ** 2
        dome = np.sqrt(np.clip(radius * radius - d2, 0, None))
        total[y0:y1, x0:x1] += np.where(d2 < radius * radius, np.expm1(softness * dome) + 1e-3, 0)
    return (np.log1p(total) / softness).astype(np.float32)


def footprint(field, level=0.3):
    """The inside of a field's level line, anti-aliased over about a pixel."""
    gy, gx = np.gradient(field)
    slope = np.sqrt(gx * gx + gy * gy) + 1e-6
    return np.clip((field - level) / slope + 0.5, 0, 1)


def cloud(puffs, light, ramp, line, rim=None, elevation=0.6, base=None):
    """Heaped cloud shaded by its own relief.

    The light comes from direction `light` (dx, dy), raised by `elevation`;
    the ramp runs from the shaded side (0) to the lit side (1). A thin
    coloured line goes round it; rim adds sunlight along the edges that face
    the light; base cuts it off flat below that line."""
    height = puff_relief(puffs)
    mask = footprint(height)
    gy, gx = np.gradient(p.blur(height, 1.2))
    nz = 1.0 / np.sqrt(gx * gx + gy * gy + 1.0)
    nx, ny = -gx * nz, -gy * nz
    d = math.hypot(*light)
    dx, dy = light[0] / d, light[1] / d
    c, s = math.cos(elevation), math.sin(elevation)
    lit = np.clip(nx * dx * c + ny * dy * c + nz * s, 0, 1)
    colours = p.colour_ramp(lit, ramp)
    if rim is not None:
        facing = np.clip(nx * dx + ny * dy, 0, 1) * (1 - nz)
        colours += (np.array(rgb(rim)[:3], np.float32) - colours) * p.smoothstep(0.3, 0.6, facing)[..., None]
    layer = p.from_colours(colours, mask)
    ring = np.clip(np.clip(p.blur(mask, 1.0) * 2, 0, 1) - mask, 0, 1)
    layer = p.over(p.from_mask(ring, rgb(line, 0.8)), layer)
    if base is not None:
        xs, ys = p.grid(SW, SH)
        layer = p.scaled_alpha(layer, p.smoothstep(base + 1.5, base - 1.5, ys))
    return layer


def heap(r, cx, base, width, height, rows=5, lean=0.0):
    """Puffs of one heap of cumulus: rows narrowing upwards over a flat base,
    the middle of each row risen highest; lean shifts the top sideways."""
    puffs = []
    for row in range(rows):
        t = row / rows
        half = width / 2 * (1 - 0.62 * t)
        size = height * (0.26 - 0.08 * t)
        centre = cx + lean * t * width
        x = centre - half
        while x < centre + half:
            k = (x - centre) / half
            radius = size * (0.65 + 0.35 * math.cos(k * math.pi / 2)) * r.uniform(0.8, 1.12)
            rise = height * 0.12 * math.cos(k * math.pi / 2) if row else 0.0
            puffs.append((x, base - radius * 0.55 - row * height * 0.17 - rise, radius))
            x += radius * r.uniform(0.75, 1.05)
    return puffs


WHITE_CLOUD = [(0.0, "#b7c4e2"), (0.45, "#dde6f6"), (0.75, "#ffffff"), (1.0, "#ffffff")]
WHITE_LINE = "#9aaad0"
STORM_CLOUD = [(0.0, "#5a5680"), (0.35, "#77739a"), (0.6, "#9d98bc"), (0.82, "#d3cce0"), (1.0, "#fff2e4")]
STORM_FAR = [(0.0, "#8c8aae"), (0.5, "#aaa8c6"), (1.0, "#dcdaea")]
STORM_LINE = "#3c3856"


# ---------------------------------------------------------------- rock

def crag(r, outline, lit, mid, shade, line, rim="#fff4d8", bottom=SH):
    """A faceted mountain.

    Every peak of the skyline (points from left to right) has a lit face on
    its left and a shaded face down to the next valley on its right, with a
    smaller ridge on the lit face; a light edge runs along the skyline and a
    coloured outline round the whole."""
    peaks = [i for i in range(1, len(outline) - 1) if outline[i][1] < min(outline[i - 1][1], outline[i + 1][1])]
    valleys = [i for i in range(1, len(outline) - 1) if outline[i][1] > max(outline[i - 1][1], outline[i + 1][1])]

    def fall_line(x, y, drift):
        """A crooked line from a point of the skyline down past the bottom."""
        steps = 8
        pts = [(x, y)]
        for k in range(1, steps + 1):
            yy = y + (bottom + 40 - y) * k / steps
            pts.append((x + drift * (yy - y) + (r.uniform(-6, 6) if k < steps else 0), yy))
        return pts

    def body(ctx):
        ctx.move_to(*outline[0])
        for q in outline[1:]:
            ctx.line_to(*q)
        ctx.line_to(outline[-1][0], bottom + 50)
        ctx.line_to(outline[0][0], bottom + 50)
        ctx.close_path()

    def faces(ctx):
        for i in peaks:
            x, y = outline[i]
            following = next((v for v in valleys if v > i), len(outline) - 1)
            ridge = fall_line(x, y, r.uniform(0.05, 0.22))
            valley = fall_line(*outline[following], r.uniform(-0.05, 0.12))
            ctx.move_to(x, y)
            for q in outline[i + 1:following + 1] + valley[1:] + ridge[:0:-1]:
                ctx.line_to(*q)
            ctx.close_path()
            p.set_colour(ctx, rgb(shade))
            ctx.fill()
            # a lesser ridge on the lit face, its shadow a lighter sliver
            sx, sy = x - r.uniform(20, 60), y + r.uniform(40, 90)
            sub = fall_line(sx, sy, r.uniform(0.1, 0.3))
            width = r.uniform(12, 26)
            ctx.move_to(*sub[0])
            for q in sub[1:] + [(qx + width * (k + 1) / len(sub), qy) for k, (qx, qy) in enumerate(sub[1:])][::-1]:
                ctx.line_to(*q)
            ctx.close_path()
            p.set_colour(ctx, rgb(shade, 0.5))
            ctx.fill()
            ctx.move_to(*ridge[0])
            for q in ridge[1:]:
                ctx.line_to(*q)
            p.set_colour(ctx, rgb(line, 0.55))
            ctx.set_line_width(1.3)
            ctx.stroke()

    def draw(ctx):
        body(ctx)
        top = min(q[1] for q in outline)
        gradient = cairo.LinearGradient(0, top, 0, bottom)
        gradient.add_color_stop_rgba(0, *rgb(lit))
        gradient.add_color_stop_rgba(1, *rgb(mid))
        ctx.set_source(gradient)
        ctx.fill()
        ctx.save()
        body(ctx)
        ctx.clip()
        faces(ctx)
        ctx.restore()
        ctx.move_to(*outline[0])
        for q in outline[1:]:
            ctx.line_to(*q)
        p.set_colour(ctx, rgb(rim, 0.9))
        ctx.set_line_width(4.5)
        ctx.stroke()
        body(ctx)
        p.set_colour(ctx, rgb(line))
        ctx.set_line_width(2.0)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke()
    return p.shapes(SW, SH, draw)


def skyline(r, peak_x, peak_y, base_y, half_width, steps=7, jag=0.8):
    """Points of a jagged mountain skyline from base to summit and down again,
    left to right (for crag): shoulders stand out above the line from the
    summit to the foot and notches cut below it, so every shoulder is a peak
    of its own."""
    run_of = {}
    for side in (-1, 1):
        run = []
        drop = (base_y - peak_y) / steps
        for k in range(steps + 1):
            t = k / steps
            x = peak_x + side * half_width * t
            y = peak_y + (base_y - peak_y) * t
            if 0 < k < steps:
                y += drop * jag * (0.55 if k % 2 else -1.1) * r.uniform(0.7, 1.2)
                x += side * r.uniform(-0.2, 0.2) * half_width / steps
            run.append((x, y))
        run_of[side] = run
    pts = run_of[-1][::-1] + run_of[1][1:]
    return [(pts[0][0] - 30, base_y + 40)] + pts + [(pts[-1][0] + 30, base_y + 40)]


def grass_over(layer, r, top, light, dark, line):
    """Grass on the lower slopes of a land layer: below a ragged line that
    wanders about `top`, light where the land is lit and dark in its shade."""
    xs, ys = p.grid(SW, SH)
    edge = top + 30 * np.asarray(p.fractal(SW, 1, 14, r, octaves=3))[0][None, :]
    cover = p.smoothstep(-1.0, 1.0, ys - edge) * np.clip(layer[..., 3] * 1.02 - 0.01, 0, 1)
    value = layer[..., :3].mean(axis=-1) / np.maximum(layer[..., 3], 1e-6)
    colours = p.colour_ramp(p.smoothstep(0.5, 0.7, value), [(0.0, dark), (1.0, light)])
    grass = p.from_colours(colours, cover)
    ring = np.clip(cover - p.shift(cover, 0, 2), 0, 1)
    return p.over(p.over(layer, grass), p.from_mask(ring, rgb(line, 0.8)))


# ---------------------------------------------------------------- trees

# light, mid, shade, line
MAPLE_RED = ("#ff9a5a", "#e8502e", "#b42a26", "#5e1418")
MAPLE_ORANGE = ("#ffc86a", "#f58a32", "#c8502a", "#6e2614")
MAPLE_GOLD = ("#fff09a", "#f6c242", "#d08a28", "#6e4414")


# Lobes of a maple leaf: (angle from the stem's far end, reach), the top lobe longest.
MAPLE_LOBES = ((0, 1.0), (-62, 0.86), (62, 0.86), (-128, 0.56), (128, 0.56))


def maple_leaf_path(ctx, x, y, size, angle):
    """A small five-lobed maple leaf: each lobe pointed, with a notch between lobes."""
    points = []
    for degrees, reach in sorted(MAPLE_LOBES):
        a = angle - math.pi / 2 + math.radians(degrees)
        points += [(a - 0.22, reach * 0.78 * size), (a, reach * size), (a + 0.22, reach * 0.78 * size),
                   (a + 0.55, 0.36 * size)]
    ctx.move_to(x, y + size * 0.25)
    for a, d in points:
        ctx.line_to(x + math.cos(a) * d, y + math.sin(a) * d)
    ctx.close_path()


def maple_tree(ctx, r, x, y, size, palette=MAPLE_RED, bark="#5a3a34"):
    """A maple in autumn, its foot at (x, y).

    A trunk forks into branches under a crown of clumps built from small
    maple leaves: outlined, in shade below, lit with bright leaves on top."""
    light, mid, shade, line = palette
    fork = y - size * 0.75
    limbs = (((x, y), (x - size * 0.05, fork), size * 0.14),
             ((x - size * 0.05, fork), (x - size * 0.4, fork - size * 0.3), size * 0.07),
             ((x - size * 0.05, fork), (x + size * 0.35, fork - size * 0.35), size * 0.07),
             ((x - size * 0.05, fork), (x, fork - size * 0.5), size * 0.06))
    for colour, extra in ((line, 2.4), (bark, 0.0)):
        for (x0, y0), (x1, y1), width in limbs:
            ctx.move_to(x0, y0)
            ctx.line_to(x1, y1)
            p.set_colour(ctx, rgb(colour))
            ctx.set_line_width(width + extra)
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            ctx.stroke()
    clumps = [(x + r.uniform(-0.5, 0.5) * size, fork - r.uniform(0.15, 0.6) * size, size * r.uniform(0.3, 0.4))
              for _ in range(5)]
    clumps.append((x, fork - size * 0.45, size * 0.42))
    leaf = max(2.2, size * 0.1)
    leaves = []
    for cx, cy, radius in clumps:
        for _ in range(int(14 + (radius / leaf) ** 2 * 1.6)):
            a = r.uniform(0, 2 * math.pi)
            d = radius * math.sqrt(r.random())
            lx, ly = cx + math.cos(a) * d, cy + math.sin(a) * d * 0.85
            lit = (cy - ly) / radius - (lx - cx) / radius * 0.4   # up and to the left faces the sun
            leaves.append((lx, ly, leaf * r.uniform(0.85, 1.2), r.uniform(-0.7, 0.7), lit))
    for lx, ly, s, turn, _ in leaves:
        maple_leaf_path(ctx, lx, ly, s, turn)
    p.set_colour(ctx, rgb(line))
    ctx.set_line_width(2.2)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke_preserve()
    p.set_colour(ctx, rgb(shade))
    ctx.fill()
    for lx, ly, s, turn, lit in leaves:
        if lit > -0.25:
            maple_leaf_path(ctx, lx, ly, s, turn)
    p.set_colour(ctx, rgb(mid))
    ctx.fill()
    for lx, ly, s, turn, lit in leaves:
        if lit > 0.45 and r.random() < 0.8:
            maple_leaf_path(ctx, lx, ly, s * 0.9, turn)
    p.set_colour(ctx, rgb(light))
    ctx.fill()


def grove(ctx, r, top, bottom, count, avoid=None, sizes=(38, 86), strict=False):
    """Maples scattered down a slope from `top` to `bottom`, small far up and
    big near by, drawn back to front, each with a soft shadow at its foot;
    `avoid` keeps the span (x0, x1) free above the nearest rows (or, strict, all the way down)."""
    spots = []
    while len(spots) < count:
        x, t = r.uniform(-30, SW + 30), r.random()
        if avoid is not None and avoid[0] < x < avoid[1] and (strict or t < 0.7):
            continue
        spots.append((x, top + (bottom - top) * t, t))
    for x, y, t in sorted(spots, key=lambda s: s[1]):
        size = sizes[0] + (sizes[1] - sizes[0]) * t
        ctx.save()
        ctx.translate(x, y + 2)
        ctx.scale(size * 0.5, size * 0.12)
        p.circle_path(ctx, 0, 0, 1)
        ctx.restore()
        p.set_colour(ctx, (0.15, 0.12, 0.2, 0.25))
        ctx.fill()
        maple_tree(ctx, r, x, y, size, r.choice((MAPLE_RED, MAPLE_ORANGE, MAPLE_GOLD, MAPLE_RED)))


def fields_and_copses(r, top, bottom, x0, x1, count=40):
    """The valley floor in perspective: patches of field in several greens
    and round copses of trees, small far away and bigger near by."""
    greens = ("#b4d08e", "#9cc07e", "#c2d896", "#a8c884", "#d2dc9a")

    def draw(ctx):
        for _ in range(count):
            t = r.random() ** 1.6
            y = top + (bottom - top) * t
            scale = 0.25 + 1.6 * t
            x = r.uniform(x0, x1)
            w, h = r.uniform(50, 120) * scale, r.uniform(10, 22) * scale
            skew = r.uniform(-0.4, 0.4) * w
            ctx.move_to(x - w / 2, y)
            ctx.line_to(x + w / 2, y)
            ctx.line_to(x + w / 2 + skew, y + h)
            ctx.line_to(x - w / 2 + skew, y + h)
            ctx.close_path()
            p.set_colour(ctx, rgb(r.choice(greens), 0.8))
            ctx.fill()
        copses = []
        for _ in range(count):
            t = r.random() ** 1.4
            copses.append((r.uniform(x0, x1), top + (bottom - top) * t, 0.3 + 1.5 * t))
        for x, y, scale in sorted(copses, key=lambda c: c[1]):
            for k in range(r.randint(2, 4)):
                cx, radius = x + (k - 1) * 9 * scale, r.uniform(6, 10) * scale
                p.blob_path(ctx, cx, y - radius * 0.6, radius, radius * 0.8, r, lobes=6, wobble=0.12)
                p.fill_and_edge(ctx, rgb("#5e8e62"), rgb("#2f5236"), 1.0)
                p.circle_path(ctx, cx - radius * 0.25, y - radius * 0.9, radius * 0.55)
                p.set_colour(ctx, rgb("#8fba7c"))
                ctx.fill()
    return p.shapes(SW, SH, draw)


def valley_river(points, near_width, far_width_growth):
    """A river winding towards the viewer through smooth points, widening as it nears."""
    def draw(ctx):
        left, right = [], []
        pts = [points[0]]
        for a, b in zip(points, points[1:]):
            for k in range(1, 13):
                t = k / 12
                pts.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
        smooth = [pts[0]] + [((pts[i - 1][0] + 2 * pts[i][0] + pts[i + 1][0]) / 4,
                              (pts[i - 1][1] + 2 * pts[i][1] + pts[i + 1][1]) / 4) for i in range(1, len(pts) - 1)] + [pts[-1]]
        top = smooth[0][1]
        for x, y in smooth:
            half = near_width / 2 + far_width_growth * max(0.0, (y - top) / (SH - top)) ** 1.5
            left.append((x - half, y))
            right.append((x + half, y))
        ctx.move_to(*left[0])
        for q in left[1:] + right[::-1]:
            ctx.line_to(*q)
        ctx.close_path()
        gradient = cairo.LinearGradient(0, top, 0, SH)
        gradient.add_color_stop_rgba(0, *rgb("#dff2fa"))
        gradient.add_color_stop_rgba(1, *rgb("#7fc4e6"))
        ctx.set_source(gradient)
        ctx.fill_preserve()
        p.set_colour(ctx, rgb("#4f7f8e", 0.7))
        ctx.set_line_width(1.2)
        ctx.stroke()
    return p.shapes(SW, SH, draw)


def plum_tree(ctx, r, x, y, size, bark="#4a3238", line="#2e1c26"):
    """A white plum in bloom, its foot at (x, y): a crooked dark trunk and
    branches thick with white and pink five-petalled blossoms."""
    tips = []

    def branch(x0, y0, angle, length, width, depth):
        x1, y1 = x0 + math.cos(angle) * length, y0 + math.sin(angle) * length
        mx, my = (x0 + x1) / 2 + r.uniform(-0.15, 0.15) * length, (y0 + y1) / 2 + r.uniform(-0.1, 0.1) * length
        for colour, extra in ((line, 2.0), (bark, 0.0)):
            ctx.move_to(x0, y0)
            ctx.curve_to(mx, my, mx, my, x1, y1)
            p.set_colour(ctx, rgb(colour))
            ctx.set_line_width(width + extra)
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            ctx.stroke()
        tips.append((x1, y1, width))
        if depth < 3:
            for turn in (-r.uniform(0.5, 0.9), r.uniform(0.5, 0.9)):
                branch(x1, y1, angle + turn, length * r.uniform(0.62, 0.8), width * 0.6, depth + 1)
    branch(x, y, -math.pi / 2 + r.uniform(-0.2, 0.2), size * 0.36, size * 0.11, 0)
    flower = max(2.0, size * 0.055)
    blossoms = []
    for tx, ty, width in tips:
        for _ in range(int(5 + 30 / (width + 3))):
            blossoms.append((tx + r.gauss(0, size * 0.09), ty + r.gauss(0, size * 0.07), flower * r.uniform(0.8, 1.2)))
    for bx, by, s in blossoms:
        p.petal_path(ctx, bx, by, s, r.uniform(0, math.pi))
    p.set_colour(ctx, rgb("#b88c9c"))
    ctx.set_line_width(1.2)
    ctx.stroke_preserve()
    p.set_colour(ctx, rgb("#fbf4f6"))
    ctx.fill()
    for bx, by, s in blossoms:
        if r.random() < 0.28:
            p.petal_path(ctx, bx, by, s * 0.9, r.uniform(0, math.pi))
            p.set_colour(ctx, rgb("#f4b8c8"))
            ctx.fill()
        p.circle_path(ctx, bx, by, s * 0.25)
        p.set_colour(ctx, rgb("#e6a84c"))
        ctx.fill()


# ---------------------------------------------------------------- wind

def wind_ribbons(curves, width=5.0):
    """Streaks of wind: white tapered curves (three control points each,
    quadratic) with a soft glow."""
    def draw(ctx):
        for (x0, y0), (x1, y1), (x2, y2) in curves:
            steps = 40
            pts = []
            for i in range(steps + 1):
                t = i / steps
                u = 1 - t
                pts.append((u * u * x0 + 2 * u * t * x1 + t * t * x2, u * u * y0 + 2 * u * t * y1 + t * t * y2))
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            for i in range(steps):
                t = i / steps
                ctx.move_to(*pts[i])
                ctx.line_to(*pts[i + 1])
                ctx.set_line_width(width * math.sin(math.pi * t) + 0.5)
                p.set_colour(ctx, (1, 1, 1, 0.85 * math.sin(math.pi * min(1.0, t * 1.3))))
                ctx.stroke()
    sharp = p.shapes(SW, SH, draw)
    return p.over(p.blur(sharp, 4) * np.float32(0.6), sharp)


# ---------------------------------------------------------------- END_1

END_1_SKYLINE = [(-10, 572), (60, 548), (120, 556), (190, 512), (240, 522), (300, 478), (340, 486), (372, 446),
                 (398, 452), (412, 414), (470, 406), (520, 412), (546, 398), (578, 356), (606, 400), (652, 432),
                 (692, 424), (756, 470), (812, 462), (880, 512), (944, 502), (1034, 548)]


def paint_end_1():
    """The heavy cloud tearing apart over the peak: ハヤテ raises her fan, ソラ reaches up."""
    r = rng("RC_END_1")
    sun = (512, 40)
    layer = ls.sky([(0.0, "#4fa6ea"), (0.35, "#9fd6f6"), (0.7, "#e2eef4"), (1.0, "#d8dcea")])
    ls.glow(layer, *sun, 230, "#fff8e0", 0.95)
    ls.sun_rays(layer, sun[0], sun[1], "#fff3d0", 0.4, 14, r, spread=0.5, direction=math.pi / 2)
    # the heavy cloud, torn in two and lit from the tear
    for cx, base, width, height, light, lean in ((-30, 330, 640, 380, (1, -1), 0.1),
                                                 (1060, 320, 640, 400, (-1, -1), -0.1)):
        p.over(layer, cloud(heap(r, cx, base, width, height, lean=lean), light, STORM_FAR, "#6a6888",
                            elevation=0.75, base=base))
    for cx, base, width, height, light, lean in ((90, 470, 620, 450, (1.0, -0.7), 0.1),
                                                 (940, 480, 620, 460, (-1.0, -0.7), -0.1)):
        p.over(layer, cloud(heap(r, cx, base, width, height, lean=lean), light, STORM_CLOUD, STORM_LINE,
                            rim="#ffe2a0", elevation=0.65, base=base))
    ls.sun_rays(layer, sun[0], sun[1] + 200, "#fff3d0", 0.3, 10, r, spread=0.9, direction=math.pi / 2)
    # far ranges standing out of a sea of cloud
    p.over(layer, ls.haze(ls.land(ls.ridge_profile(478, 34, r, 80), "#9aa8c8", "#aab6d0"), 0.35, "#c9cee2"))
    p.over(layer, ls.cloud_sea(470, 720, rng("end1 sea"), light="#eef0f8", shade="#adb2cc", far_haze="#c6cade"))
    peak = crag(rng("end1 crag"), END_1_SKYLINE, "#e6d8be", "#b6aa94", "#7c7892", "#443c56")
    peak = grass_over(peak, rng("end1 grass"), 596, "#bcc47a", "#6e7c4c", "#3e4a2a")
    p.over(layer, peak)
    ls.glow(layer, 500, 380, 150, "#fff0c8", 0.3)

    def trees(ctx):
        grove(ctx, rng("end1 maples"), 630, 800, 22, avoid=(420, 600))
    p.over(layer, p.shapes(SW, SH, trees))
    # the wind they loose together, curling up into the tear
    p.over(layer, wind_ribbons([((410, 340), (320, 190), (430, 40)), ((640, 330), (730, 180), (600, 30)),
                                ((470, 300), (470, 180), (520, 60))], width=5.0))
    place_figure(layer, figure_layer(lambda ctx: full.hayate_standing(ctx, "fan_raised"), 452, 233, 23.0))
    place_figure(layer, figure_layer(lambda ctx: full.sora_floating(ctx, "reach"), 610, 190, 23.0, mirrored=True))
    return p.to_image(layer, alpha=False)


# ---------------------------------------------------------------- END_2

END_2_SKYLINE = [(470, 780), (560, 600), (600, 520), (640, 470), (668, 480), (700, 420), (760, 412), (800, 418), (826, 404),
                 (850, 372), (876, 410), (912, 440), (950, 432), (1000, 480), (1034, 470)]


def paint_end_2():
    """The sky turning light blue again: the last of the heavy cloud drifts off
    as the two look up from the peak."""
    r = rng("RC_END_2")
    sun = (300, 90)
    layer = ls.sky([(0.0, "#3f9be6"), (0.4, "#82c6f4"), (0.75, "#c8e8f8"), (1.0, "#eef6fa")])
    ls.glow(layer, *sun, 260, "#fffbe8", 0.75)
    ls.sun_rays(layer, *sun, "#fffbe8", 0.18, 18, r)
    # the remains of the heavy cloud, grey and thinning at the edges
    for cx, base, width, height, light in ((-40, 360, 420, 260, (1, -1)), (1080, 300, 400, 240, (-1, -1))):
        p.over(layer, cloud(heap(r, cx, base, width, height), light, STORM_FAR, "#7a789a", elevation=0.8, base=base),
               0.75)
    # fresh white clouds in the blue
    for cx, base, width, height in ((560, 250, 300, 150), (200, 330, 230, 110), (860, 190, 220, 110),
                                    (420, 120, 160, 70)):
        p.over(layer, cloud(heap(r, cx, base, width, height, rows=4), (-0.6, -1), WHITE_CLOUD, WHITE_LINE,
                            elevation=0.7, base=base))
    # the valley far below, the land lit again
    p.over(layer, ls.haze(ls.land(ls.ridge_profile(430, 36, r, 110), "#8fb0d8", "#a8c2e0"), 0.35, "#d8e8f4"))
    p.over(layer, ls.haze(ls.land(ls.ridge_profile(480, 26, r, 70), "#86aa84", "#9cbc94"), 0.3, "#d8e8f0"))
    p.over(layer, ls.forest_edge(ls.ridge_profile(500, 10, r, 40), r, "#86ac7e", "#5e8a66", 12))
    p.over(layer, ls.land(ls.ridge_profile(508, 6, r, 90), "#a9c98c", "#8cb476", texture=0.03, r=r))
    p.over(layer, fields_and_copses(rng("end2 fields"), 512, SH, -40, 600))
    p.over(layer, valley_river([(420, 508), (370, 548), (470, 600), (330, 680), (380, SH + 10)], 6, 60))
    for cx, base, width, height in ((150, 560, 260, 70), (480, 600, 200, 50)):
        p.over(layer, cloud(heap(r, cx, base, width, height, rows=3), (-0.6, -1), WHITE_CLOUD, WHITE_LINE,
                            elevation=0.8, base=base), 0.9)
    peak = crag(rng("end2 crag"), END_2_SKYLINE, "#ecdcc0", "#baae98", "#8a88a4", "#4a4460")
    peak = grass_over(peak, rng("end2 grass"), 560, "#bcc47a", "#6e7c4c", "#3e4a2a")
    p.over(layer, peak)

    def trees(ctx):
        grove(ctx, rng("end2 maples"), 620, 790, 9, sizes=(34, 70), avoid=(-100, 620), strict=True)
    p.over(layer, p.shapes(SW, SH, trees))
    place_figure(layer, figure_layer(lambda ctx: full.hayate_standing(ctx, "fan_on_shoulder"), 770, 283, 16.0))
    place_figure(layer, figure_layer(lambda ctx: full.sora_floating(ctx, "hands"), 880, 262, 16.0, mirrored=True))
    return p.to_image(layer, alpha=False)


# ---------------------------------------------------------------- END_3

FALLS_LEFT = [(250, 430), (268, 300), (300, 232), (330, 240), (360, 190), (392, 200), (420, 156), (452, 168),
              (476, 150), (482, 430)]
FALLS_RIGHT = [(548, 430), (552, 150), (584, 160), (612, 140), (646, 186), (680, 178), (712, 232), (746, 240),
               (772, 330), (790, 430)]


def paint_end_3():
    """The places of the journey restored in the sun: the waterfall in seven
    colours, the great gate clear of mist, the shrine's white plum in bloom."""
    r = rng("RC_END_3")
    sun = (760, 60)
    layer = ls.sky([(0.0, "#3f9be6"), (0.45, "#8ccaf4"), (0.8, "#d2ecf8"), (1.0, "#f0f8fa")])
    ls.glow(layer, *sun, 220, "#fffbe8", 0.6)
    for cx, base, width, height in ((160, 170, 260, 120), (880, 120, 220, 90), (560, 80, 180, 70)):
        p.over(layer, cloud(heap(r, cx, base, width, height, rows=4), (0.5, -1), WHITE_CLOUD, WHITE_LINE,
                            elevation=0.7, base=base))
    p.over(layer, ls.haze(ls.land(ls.ridge_profile(320, 40, r, 90), "#8fb0d8", "#a8c2e0"), 0.35, "#d8e8f4"))
    # the great gate on its ridge, the last wisps of mist drifting off
    p.over(layer, ls.haze(ls.land(ls.ridge_profile(310, 16, r, 60, peaks=[(850, 262, 300)]), "#8cb08a", "#79a07c"),
                          0.15, "#d8e8f0"))
    gate = p.shapes(SW, SH, lambda ctx: (ls.hall_front(ctx, 850, 276, 150, "#6f6c96", "#4f4c76", "#f1ebe0", "#b5584a",
                                                       "#35324e", storeys=2),
                                         ls.torii_front(ctx, 760, 292, 44), ls.torii_front(ctx, 940, 294, 44)))
    p.over(layer, ls.haze(gate, 0.12, "#d8e8f4"))
    p.over(layer, ls.mist_band(268, 8, rng("end3 wisps"), "#ffffff", 0.4, 20))
    # the falls between two cliffs, a rainbow in their spray
    for outline, seed in ((FALLS_LEFT, "end3 left"), (FALLS_RIGHT, "end3 right")):
        rock = crag(rng(seed), outline, "#d6d4cc", "#a8aab0", "#7a8090", "#3e4656", bottom=430)
        p.over(layer, grass_over(rock, rng(seed + " moss"), 360, "#a6c88a", "#5e8a62", "#2f5236"))
    p.over(layer, ls.waterfall(478, 552, 152, 418, r))
    p.over(layer, pool(rng("end3 pool"), 404))
    p.over(layer, ls.mist_band(408, 14, rng("end3 spray"), "#ffffff", 0.95, 14))
    ls.rainbow(layer, 515, 440, 260, 46, 0.85, fade_below=400)
    # the shrine on its green hill among white plum trees
    xs = np.arange(SW, dtype=np.float32)
    hill_line = 330 + 0.01 * np.clip(xs - 220, 0, None) ** 2 + 6 * np.sin(xs / 37)
    p.over(layer, tufted(ls.land(hill_line, "#a6cc8c", "#86b478", texture=0.02, r=r), rng("end3 hill tufts"), 90))
    shrine = p.shapes(SW, SH, lambda ctx: (ls.hall_front(ctx, 140, 352, 170), ls.torii_front(ctx, 270, 376, 78)))
    p.over(layer, shrine)

    def hill_plums(ctx):
        pr = rng("end3 plums")
        for x, y, size in ((30, 360, 90), (225, 372, 70), (330, 420, 96), (80, 418, 110)):
            plum_tree(ctx, pr, x, y, size)
    p.over(layer, p.shapes(SW, SH, hill_plums))
    # grassy banks in the foreground and plum boughs framing the view
    bank_line = 560 + 0.0009 * (SW - xs) ** 2
    p.over(layer, tufted(ls.land(np.minimum(bank_line, SH + 20), "#a8cc8a", "#88b274", texture=0.02, r=r),
                         rng("end3 bank tufts"), 60))

    def boughs(ctx):
        ls.plum_bough(ctx, rng("end3 bough"), (SW + 20, -10), math.pi - 0.35, 360, 20, 5)
        ls.plum_bough(ctx, rng("end3 low bough"), (-20, 720), -0.25, 420, 22, 5)
        plum_tree(ctx, rng("end3 near plum"), 960, 700, 150)
    bough_layer = p.shapes(SW, SH, boughs)
    p.over(layer, p.drop_shadow(bough_layer, 6, 8, 5, (0.2, 0.15, 0.2, 1), 0.25))
    p.over(layer, bough_layer)
    p.over(layer, drifting_petals(rng("end3 petals"), 70))
    return p.to_image(layer, alpha=False)


def pool(r, top):
    """Clear water from the foot of the falls to the front: the sky in it,
    rings of ripples and glints of sun."""
    xs, ys = p.grid(SW, SH)
    depth = np.clip((ys - top) / (SH - top), 0, 1)
    colours = p.colour_ramp(depth, [(0.0, "#d6f0f4"), (0.3, "#9cd8e8"), (1.0, "#4f9fd0")])
    shimmer = p.noise(SW, SH, 3, r, aspect=0.15)
    colours *= (1 + 0.05 * shimmer)[..., None]
    water = p.from_colours(np.clip(colours, 0, 1), p.smoothstep(top - 1, top + 1, ys))

    def ripples(ctx):
        for _ in range(26):
            x, y = r.uniform(60, SW - 60), top + (SH - top) * r.random() ** 1.5
            scale = 0.3 + 1.4 * (y - top) / (SH - top)
            ctx.save()
            ctx.translate(x, y)
            ctx.scale(r.uniform(30, 70) * scale, r.uniform(4, 8) * scale)
            p.circle_path(ctx, 0, 0, 1)
            ctx.restore()
            p.set_colour(ctx, (1, 1, 1, 0.35))
            ctx.set_line_width(1.2)
            ctx.stroke()
        for _ in range(40):
            x, y = r.uniform(0, SW), top + (SH - top) * r.random()
            ctx.move_to(x - 6, y)
            ctx.line_to(x + 6, y)
            p.set_colour(ctx, (1, 1, 1, 0.7))
            ctx.set_line_width(1.5)
            ctx.stroke()
    return p.over(water, p.shapes(SW, SH, ripples))


def tufted(land, r, count, dark="#6e9a5e", light="#d2e6a4"):
    """A grassy land layer with a light rim along its top edge and tufts of
    grass scattered over it, bigger towards the front."""
    alpha = land[..., 3]
    rim = np.clip(alpha - p.shift(alpha, 0, 3), 0, 1)
    land = p.over(land, p.from_mask(rim * 0.6, rgb(light)))
    ys_all, xs_all = np.nonzero(alpha > 0.99)
    if len(xs_all) == 0:
        return land

    def draw(ctx):
        for _ in range(count):
            k = r.randrange(len(xs_all))
            x, y = float(xs_all[k]), float(ys_all[k])
            size = 3 + 9 * y / SH
            for blade in (-0.5, 0.0, 0.45):
                ctx.move_to(x + blade * size * 0.6, y)
                ctx.curve_to(x + blade * size * 0.7, y - size * 0.5, x + blade * size * 1.2, y - size * 0.8,
                             x + blade * size * 1.5, y - size * (1.0 - abs(blade) * 0.3))
            p.set_colour(ctx, rgb(dark, 0.75))
            ctx.set_line_width(1.2)
            ctx.stroke()
    return p.over(land, p.shapes(SW, SH, draw))


def drifting_petals(r, count):
    """Single plum petals drifting on the wind."""
    def draw(ctx):
        for _ in range(count):
            x, y, size = r.uniform(0, SW), r.uniform(0, SH), r.uniform(3, 6)
            ctx.save()
            ctx.translate(x, y)
            ctx.rotate(r.uniform(0, math.pi))
            ctx.scale(1, 0.6)
            p.circle_path(ctx, 0, 0, size)
            ctx.restore()
            p.fill_and_edge(ctx, rgb("#fdf4f6" if r.random() < 0.7 else "#f6bccb"), rgb("#c29aa8", 0.7), 0.7)
    return p.shapes(SW, SH, draw)


# ---------------------------------------------------------------- END_4

END_4_PEAK = [(640, 420), (720, 360), (760, 368), (800, 300), (826, 310), (860, 250), (884, 262), (912, 228),
              (950, 286), (990, 300), (1034, 350)]


def paint_end_4():
    """ソラ flying home under the light-blue sky, the peak behind her, the
    valley with the shrine and its white plum below."""
    r = rng("RC_END_4")
    sun = (170, 90)
    layer = ls.sky([(0.0, "#3a96e4"), (0.45, "#86c8f4"), (0.8, "#cceaf8"), (1.0, "#eef8fa")])
    ls.glow(layer, *sun, 240, "#fffbe8", 0.7)
    ls.sun_rays(layer, *sun, "#fffbe8", 0.16, 16, r)
    for cx, base, width, height in ((620, 150, 280, 120), (330, 300, 240, 100), (960, 110, 200, 80),
                                    (80, 260, 180, 70)):
        p.over(layer, cloud(heap(r, cx, base, width, height, rows=4), (-0.7, -1), WHITE_CLOUD, WHITE_LINE,
                            elevation=0.7, base=base))
    # the peak far off behind her, hazy blue
    peak = crag(rng("end4 peak"), END_4_PEAK, "#c8d0e4", "#aab4d0", "#8e98bc", "#6a7498", rim="#f4f8ff", bottom=460)
    p.over(layer, peak)
    p.over(layer, ls.haze(ls.land(ls.ridge_profile(410, 30, r, 100), "#98b4d8", "#aec4e2"), 0.3, "#dceaf6"))
    p.over(layer, ls.haze(ls.land(ls.ridge_profile(450, 22, r, 70), "#8cb08a", "#9cbe96"), 0.25, "#dceaf2"))
    p.over(layer, ls.forest_edge(ls.ridge_profile(470, 8, r, 40), r, "#86ac7e", "#5e8a66", 12))
    valley = ls.land(ls.ridge_profile(478, 6, r, 90), "#b0d092", "#8cb476", texture=0.03, r=r)
    p.over(layer, valley)
    p.over(layer, fields_and_copses(rng("end4 fields"), 482, SH, -40, SW + 40, count=46))
    p.over(layer, valley_river([(600, 478), (660, 520), (560, 580), (700, 660), (640, SH + 10)], 5, 70))
    # the shrine among its plum trees, where her flight ends
    home = p.shapes(SW, SH, lambda ctx: (ls.hall_front(ctx, 300, 690, 200), ls.torii_front(ctx, 440, 728, 96)))
    p.over(layer, home)

    def plums(ctx):
        pr = rng("end4 plums")
        for x, y, size in ((150, 700, 120), (210, 760, 100), (520, 760, 110), (60, 770, 130), (380, 782, 90)):
            plum_tree(ctx, pr, x, y, size)
    p.over(layer, p.shapes(SW, SH, plums))
    # her flight from the peak, a trail of wind behind her
    p.over(layer, wind_ribbons([((900, 240), (760, 330), (560, 250)), ((880, 280), (720, 360), (540, 290)),
                                ((930, 200), (800, 250), (600, 215))], width=6.0))
    soraf = figure_layer(flight.figure, 470, 172, 28.0, angle=0.05, mirrored=True)
    place_figure(layer, soraf, glow_strength=0.6)
    p.over(layer, drifting_petals(rng("end4 petals"), 40))
    return p.to_image(layer, alpha=False)


PAINTERS = {
    "RC_END_1": paint_end_1,
    "RC_END_2": paint_end_2,
    "RC_END_3": paint_end_3,
    "RC_END_4": paint_end_4,
}
