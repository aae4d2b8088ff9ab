"""Painted views of places, seen from the side: the pieces that the stage
previews, the result screens and the ending pictures are built from.

Everything here paints onto 1024 x 768 layers (see painting.py). Depth comes
from colour: far shapes are lighter, bluer and flatter than near ones.
"""
import math

import cairo
import numpy as np

import painting as p
from common import rgb, mix

SW, SH = 1024, 768


# ---------------------------------------------------------------- sky and air

def sky(stops):
    return p.vertical_gradient(SW, SH, stops)


def glow(layer, x, y, radius, colour, strength):
    """Soft light added around a point (the sun, light through a cloud)."""
    xs, ys = p.grid(SW, SH)
    d = np.sqrt((xs - x) ** 2 + (ys - y) ** 2) / radius
    light = np.exp(-d * d) * strength
    layer[..., :3] = np.minimum(layer[..., :3] + light[..., None] * np.array(rgb(colour)[:3], np.float32), 1.0)
    return layer


def sun_rays(layer, x, y, colour, strength, count, r, spread=math.pi * 2, direction=math.pi / 2):
    """Faint beams fanning out from a point, added to the picture."""
    xs, ys = p.grid(SW, SH)
    angle = np.arctan2(ys - y, xs - x)
    beams = np.zeros_like(xs)
    for _ in range(count):
        a = direction + r.uniform(-spread / 2, spread / 2)
        width = r.uniform(0.02, 0.06)
        diff = np.angle(np.exp(1j * (angle - a)))
        beams += np.exp(-(diff / width) ** 2) * r.uniform(0.5, 1.0)
    dist = np.sqrt((xs - x) ** 2 + (ys - y) ** 2)
    beams *= np.exp(-dist / 700)
    beams = p.blur(beams, 3)
    layer[..., :3] = np.minimum(layer[..., :3] + (beams * strength)[..., None] * np.array(rgb(colour)[:3], np.float32), 1.0)
    return layer


def cumulus(x, y, width, height, r, light="#ffffff", shade="#c6cde6", softness=1.5, puffs=14):
    """A heaped cloud: round puffs on a flat base, lit from above, soft edged."""
    def draw(ctx):
        circles = []
        for _ in range(puffs):
            cx = x + r.uniform(-0.5, 0.5) * width
            edge = 1 - abs(cx - x) / (width / 2)
            radius = height * (0.25 + 0.45 * edge) * r.uniform(0.7, 1.05)
            cy = y - radius * r.uniform(0.2, 0.6)
            circles.append((cx, cy, radius))
        ctx.save()
        ctx.rectangle(x - width, y - height * 3, width * 2, height * 3)
        ctx.clip()
        for cx, cy, radius in circles:
            p.circle_path(ctx, cx, cy, radius)
        gradient = cairo.LinearGradient(0, y - height * 1.1, 0, y)
        gradient.add_color_stop_rgba(0, *rgb(light))
        gradient.add_color_stop_rgba(0.55, *mix(rgb(light), rgb(shade), 0.35))
        gradient.add_color_stop_rgba(1, *rgb(shade))
        ctx.set_source(gradient)
        ctx.fill()
        ctx.restore()
    return p.blur(p.shapes(SW, SH, draw), softness)


def cloud_bank(top, r, light, shade, opacity=1.0, sigma=40, aspect=0.35, bottom=None):
    """A layer of cloud from noise, thicker towards the bottom: a cloud sea."""
    xs, ys = p.grid(SW, SH)
    field = p.fractal(SW, SH, sigma, r, octaves=4, aspect=aspect)
    rise = (ys - top) / 80.0
    mask = p.smoothstep(-0.3, 0.4, field + rise)
    if bottom is not None:
        mask *= p.smoothstep(bottom + 60, bottom - 60, ys)
    lit = np.clip(mask - np.roll(mask, 8, axis=0) + 0.55, 0, 1)
    colours = p.colour_ramp(lit * 0.7 + 0.3 * p.smoothstep(top + 200, top, ys), [(0.0, shade), (1.0, light)])
    return p.from_colours(colours, mask * opacity)


def mist_band(y, thickness, r, colour, opacity, sigma=30):
    xs, ys = p.grid(SW, SH)
    band = np.exp(-((ys - y) / thickness) ** 2)
    wisps = p.smoothstep(-0.6, 0.9, p.fractal(SW, SH, sigma, r, octaves=3, aspect=0.3))
    return p.from_mask(band * wisps * opacity, rgb(colour))


# ---------------------------------------------------------------- land

def ridge_profile(base, amplitude, r, sigma=60, peaks=None):
    """Heights of a mountain line across the picture (y of the top edge per column)."""
    field = np.asarray(p.fractal(SW, 1, sigma, r, octaves=4, falloff=0.5))[0]
    ys = base - amplitude * field
    if peaks:
        xs = np.arange(SW, dtype=np.float32)
        for px, py, width in peaks:
            ys = np.minimum(ys, py + np.abs(xs - px) * (base - py) / width + 12 * field)
    return ys


def land(profile, top_colour, bottom_colour, rim=None, texture=0.0, r=None):
    """Fills everything below a profile: a hill, a range, a bank."""
    xs, ys = p.grid(SW, SH)
    edge = profile[None, :]
    mask = p.smoothstep(-0.8, 0.8, ys - edge)
    t = np.clip((ys - edge) / 260, 0, 1)
    colours = p.colour_ramp(t, [(0.0, top_colour), (1.0, bottom_colour)])
    if texture and r is not None:
        colours *= (1 + texture * p.fractal(SW, SH, 6, r, octaves=3))[..., None]
    if rim:
        glow_rim = np.exp(-np.clip(ys - edge, 0, None) / 5) * mask
        colours += (np.array(rgb(rim)[:3], np.float32) - colours) * (glow_rim * 0.6)[..., None]
    return p.from_colours(np.clip(colours, 0, 1), mask)


def haze(layer, amount, colour):
    """Fades a layer towards the colour of the air: distance."""
    target = np.array(rgb(colour)[:3], np.float32)
    a = layer[..., 3:4]
    layer[..., :3] = layer[..., :3] * (1 - amount) + target * a * amount
    return layer


def forest_edge(profile, r, light, dark, size=14):
    """Rounded treetops along a land profile."""
    def draw(ctx):
        x = -10.0
        while x < SW + 10:
            radius = size * r.uniform(0.7, 1.3)
            y = profile[int(min(max(x, 0), SW - 1))] + radius * 0.3
            p.circle_path(ctx, x, y, radius)
            x += radius * r.uniform(0.8, 1.3)
        gradient = cairo.LinearGradient(0, profile.min() - size, 0, profile.max() + size * 2)
        gradient.add_color_stop_rgba(0, *rgb(light))
        gradient.add_color_stop_rgba(1, *rgb(dark))
        ctx.set_source(gradient)
        ctx.fill()
    return p.shapes(SW, SH, draw)


# ---------------------------------------------------------------- things

def torii_front(ctx, x, base, height, body="#c4594a", edge="#7e3630", cap="#3f3436"):
    """A shrine gate seen from the front."""
    span = height * 0.95
    pillar = height * 0.07
    ctx.save()
    ctx.translate(x, base)
    for side in (-1, 1):
        ctx.move_to(side * span * 0.36 - pillar / 2, 0)
        ctx.line_to(side * span * 0.33 - pillar / 2, -height * 0.86)
        ctx.line_to(side * span * 0.33 + pillar / 2, -height * 0.86)
        ctx.line_to(side * span * 0.36 + pillar / 2, 0)
        ctx.close_path()
    p.fill_and_edge(ctx, rgb(body), rgb(edge), 1.5)
    ctx.rectangle(-span * 0.45, -height * 0.72, span * 0.9, height * 0.06)
    p.fill_and_edge(ctx, rgb(body), rgb(edge), 1.5)
    ctx.rectangle(-height * 0.04, -height * 0.86, height * 0.08, height * 0.14)
    p.fill_and_edge(ctx, rgb(cap), rgb(edge), 1.2)
    ctx.move_to(-span * 0.58, -height * 1.0)
    ctx.curve_to(-span * 0.3, -height * 0.9, span * 0.3, -height * 0.9, span * 0.58, -height * 1.0)
    ctx.line_to(span * 0.52, -height * 0.86)
    ctx.curve_to(span * 0.3, -height * 0.82, -span * 0.3, -height * 0.82, -span * 0.52, -height * 0.86)
    ctx.close_path()
    p.fill_and_edge(ctx, rgb(body), rgb(edge), 1.5)
    ctx.move_to(-span * 0.58, -height * 1.0)
    ctx.curve_to(-span * 0.3, -height * 0.9, span * 0.3, -height * 0.9, span * 0.58, -height * 1.0)
    ctx.line_to(span * 0.56, -height * 0.95)
    ctx.curve_to(span * 0.3, -height * 0.86, -span * 0.3, -height * 0.86, -span * 0.56, -height * 0.95)
    ctx.close_path()
    p.set_colour(ctx, rgb(cap))
    ctx.fill()
    ctx.restore()


def hall_front(ctx, x, base, width, roof="#6f8f8a", roof_dark="#4f6a67", wall="#f1ebe0",
               wood="#b5584a", edge="#3d4a48", storeys=1):
    """A shrine hall or gate from the front: posts and walls under sweeping eaves."""
    ctx.save()
    ctx.translate(x, base)
    body_h = width * 0.28
    ctx.rectangle(-width * 0.36, -body_h, width * 0.72, body_h)
    p.fill_and_edge(ctx, rgb(wall), rgb(edge), 1.5)
    for i in range(5):
        px = -width * 0.36 + i * width * 0.18
        ctx.rectangle(px - width * 0.015, -body_h, width * 0.03, body_h)
    p.fill_and_edge(ctx, rgb(wood), rgb(edge), 1.0)
    ctx.rectangle(-width * 0.38, -body_h - width * 0.03, width * 0.76, width * 0.03)
    p.fill_and_edge(ctx, rgb(wood), rgb(edge), 1.0)
    top = -body_h - width * 0.02
    for storey in range(storeys):
        scale = 1.0 - storey * 0.3
        roof_front(ctx, top, width * scale, width * 0.26 * scale, roof, roof_dark, edge)
        top -= width * 0.26 * scale * 0.9
        if storey + 1 < storeys:
            ctx.rectangle(-width * 0.26 * scale, top, width * 0.52 * scale, width * 0.14 * scale)
            p.fill_and_edge(ctx, rgb(wall), rgb(edge), 1.0)
            for i in range(4):
                px = -width * 0.26 * scale + (i + 0.5) * width * 0.13 * scale
                ctx.rectangle(px - width * 0.01, top, width * 0.02, width * 0.14 * scale)
            p.fill_and_edge(ctx, rgb(wood), rgb(edge), 0.8)
            top -= width * 0.1 * scale
    ctx.restore()


def roof_front(ctx, bottom, width, height, colour, dark, edge):
    half = width / 2
    ctx.move_to(-half * 1.08, bottom - height * 0.12)
    ctx.curve_to(-half * 0.7, bottom + height * 0.06, -half * 0.55, bottom - height * 0.35, -half * 0.42, bottom - height)
    ctx.line_to(half * 0.42, bottom - height)
    ctx.curve_to(half * 0.55, bottom - height * 0.35, half * 0.7, bottom + height * 0.06, half * 1.08, bottom - height * 0.12)
    ctx.close_path()
    gradient = cairo.LinearGradient(0, bottom - height, 0, bottom)
    gradient.add_color_stop_rgba(0, *rgb(colour))
    gradient.add_color_stop_rgba(1, *rgb(dark))
    ctx.set_source(gradient)
    ctx.fill_preserve()
    p.set_colour(ctx, rgb(edge))
    ctx.set_line_width(1.8)
    ctx.stroke()
    ctx.rectangle(-half * 0.45, bottom - height - 6, half * 0.9, 8)
    p.fill_and_edge(ctx, rgb(edge), rgb(edge), 1.0)


def plum_bough(ctx, r, start, angle, length, width, blossoms, bark="#4a3238", white="#fbf5f6", pink="#f2b6c6"):
    """A crooked plum bough reaching in from the edge, blossoms along every twig."""
    tips = []
    grow_bough(ctx, r, start[0], start[1], angle, length, width, tips, 0, bark)
    for x, y in tips:
        for _ in range(blossoms):
            bx, by = x + r.gauss(0, 10), y + r.gauss(0, 10)
            size = r.uniform(5, 9)
            p.petal_path(ctx, bx, by, size, r.uniform(0, math.pi))
            p.fill_and_edge(ctx, rgb(white if r.random() < 0.7 else pink), rgb("#b8879a", 0.8), 0.8)
            ctx.arc(bx, by, size * 0.24, 0, 2 * math.pi)
            p.set_colour(ctx, rgb("#e0a24c"))
            ctx.fill()


def grow_bough(ctx, r, x, y, angle, length, width, tips, depth, bark):
    for _ in range(4):
        step = length / 4
        nx, ny = x + math.cos(angle) * step, y + math.sin(angle) * step
        ctx.move_to(x, y)
        ctx.line_to(nx, ny)
        p.set_colour(ctx, rgb(bark))
        ctx.set_line_width(max(width, 1.0))
        ctx.set_line_cap(1)
        ctx.stroke()
        tips.append((nx, ny))
        if depth < 2 and r.random() < 0.65:
            grow_bough(ctx, r, nx, ny, angle + r.choice((-1, 1)) * r.uniform(0.4, 0.9),
                       length * 0.45, width * 0.55, tips, depth + 1, bark)
        x, y = nx, ny
        angle += r.uniform(-0.35, 0.35)
        width *= 0.78


def rainbow(layer, cx, cy, radius, width, opacity, fade_below=None):
    """A soft seven-colour arc."""
    colours = ["#ff7a7a", "#ffb36b", "#ffe970", "#8fe08a", "#7ec8ff", "#8c98ff", "#c88cff"]
    xs, ys = p.grid(SW, SH)
    dist = np.sqrt((xs - cx) ** 2 + (ys - cy) ** 2)
    band = (radius - dist) / width + 0.5
    ramp = p.colour_ramp(band, [(i / 6, c) for i, c in enumerate(colours)])
    strength = np.exp(-((band - 0.5) / 0.5) ** 6) * opacity
    if fade_below is not None:
        strength *= p.smoothstep(fade_below + 120, fade_below - 60, ys)
    return p.over(layer, p.from_colours(ramp, strength))


def waterfall(x0, x1, top, bottom, r, colour="#e9f6f7", shade="#9fd0d4"):
    """A falling curtain of water: vertical streaks, brighter at the lip."""
    xs, ys = p.grid(SW, SH)
    inside = p.smoothstep(x0 - 4, x0 + 8, xs) * p.smoothstep(x1 + 4, x1 - 8, xs)
    inside *= p.smoothstep(top - 2, top + 6, ys) * p.smoothstep(bottom + 30, bottom - 30, ys)
    streaks = 0.5 + 0.5 * p.noise(SW, SH, 2.2, r, aspect=14)
    tone = np.clip(streaks * 0.8 + 0.2 * p.smoothstep(top + 80, top, ys), 0, 1)
    colours = p.colour_ramp(tone, [(0.0, shade), (1.0, colour)])
    return p.from_colours(colours, inside * 0.95)


def place_name(layer, text, x, y, size=92):
    """The place's name in the game's font, white with a dark outline and a soft shadow."""
    shadow = p.text_layer(SW, SH, text, size, x + 4, y + 6, (20, 24, 48, 150), (20, 24, 48, 150), 8)
    p.over(layer, p.blur(shadow, 4))
    p.over(layer, p.text_layer(SW, SH, text, size, x, y, (255, 255, 255, 255), (40, 52, 96, 255), 6))
    return layer


def shear_rows(field, slope):
    """Shifts each row sideways by row * slope, so streaks lean down a slope."""
    out = np.empty_like(field)
    for row in range(field.shape[0]):
        out[row] = np.roll(field[row], int(row * slope))
    return out


def mountain(profile, peak_x, r, rock=("#b4ab9a", "#7e7768"), grass=("#98b072", "#5f7e52"), rim="#fff4dc",
             tree_line=0.55):
    """A peak lit from the left: a sunny face and a shaded face split by a crooked
    ridge, gullies running down both, bare rock above and grass below."""
    xs, ys = p.grid(SW, SH)
    top = float(profile.min())
    base = float(profile.max()) + 200
    mask = p.smoothstep(-0.8, 0.8, ys - profile[None, :])
    wander = 30 * np.asarray(p.fractal(1, SH, 30, r, octaves=3))[:, 0]
    ridge = peak_x + (ys - top) * 0.12 + wander[:, None]
    lit = p.smoothstep(6, -6, xs - ridge)
    gullies_left = shear_rows(p.noise(SW, SH, 4, r, aspect=5), -0.7)
    gullies_right = shear_rows(p.noise(SW, SH, 4, r, aspect=5), 0.7)
    gullies = gullies_left * lit + gullies_right * (1 - lit)
    height = np.clip((ys - top) / (base - top), 0, 1)
    greenness = p.smoothstep(tree_line - 0.12, tree_line + 0.12, height + 0.1 * p.fractal(SW, SH, 20, r, octaves=2))
    light_colour = p.colour_ramp(greenness, [(0.0, rock[0]), (1.0, grass[0])])
    dark_colour = p.colour_ramp(greenness, [(0.0, rock[1]), (1.0, grass[1])])
    shade = 0.15 + 0.85 * lit
    colours = dark_colour + (light_colour - dark_colour) * shade[..., None]
    colours *= (1 + 0.07 * gullies + 0.03 * p.noise(SW, SH, 1.5, r))[..., None]
    edge = np.exp(-np.clip(ys - profile[None, :], 0, None) / 4) * mask * (0.3 + 0.7 * lit)
    colours += (np.array(rgb(rim)[:3], np.float32) - colours) * (edge * 0.6)[..., None]
    return p.from_colours(np.clip(colours, 0, 1), mask)


def cloud_sea(top, bottom, r, light="#f2f4fa", shade="#b3bad2", far_haze="#c9d6ec"):
    """Rows of heaped cloud tops receding to the horizon: small and hazy far away,
    big and bright near by. Rows are drawn back to front."""
    def draw(ctx):
        rows = 9
        for k in range(rows):
            t = k / (rows - 1)
            y = top + (bottom - top) * t ** 1.6
            size = 18 + 110 * t ** 1.4
            colour_top = mix(rgb(far_haze), rgb(light), 0.3 + 0.7 * t)
            colour_base = mix(rgb(far_haze), rgb(shade), 0.3 + 0.7 * t)
            x = -size
            ctx.new_path()
            while x < SW + size:
                radius = size * r.uniform(0.6, 1.1)
                p.circle_path(ctx, x, y - radius * r.uniform(0.1, 0.5), radius)
                x += radius * r.uniform(0.9, 1.5)
            ctx.rectangle(-10, y, SW + 20, size * 1.2)
            gradient = cairo.LinearGradient(0, y - size * 1.1, 0, y + size)
            gradient.add_color_stop_rgba(0, *colour_top)
            gradient.add_color_stop_rgba(0.6, *mix(colour_top, colour_base, 0.6))
            gradient.add_color_stop_rgba(1, *colour_base)
            ctx.set_source(gradient)
            ctx.fill()
    return p.blur(p.shapes(SW, SH, draw), 1.2)


def cliffs(r, gap_x, gap_half, top, bottom):
    """Mossy rock walls on both sides of a waterfall's notch: strata, cracks, moss."""
    xs, ys = p.grid(SW, SH)
    rim = top + 40 * np.abs(np.asarray(p.fractal(SW, 1, 40, r, octaves=3)))[0] + 0.04 * np.abs(xs[0] - gap_x)
    notch = p.smoothstep(gap_half - 6, gap_half + 6, np.abs(xs - gap_x))
    mask = p.smoothstep(-1, 1, ys - rim[None, :]) * notch * p.smoothstep(bottom + 10, bottom - 10, ys)
    strata = p.noise(SW, SH, 6, r, aspect=0.15)
    cracks = p.smoothstep(1.4, 2.4, np.abs(p.noise(SW, SH, 3, r, aspect=8)))
    tone = 0.5 + 0.12 * strata + 0.18 * p.fractal(SW, SH, 40, r, octaves=3) - 0.25 * cracks
    tone -= 0.3 * np.exp(-((np.abs(xs - gap_x) - gap_half) / 60) ** 2)   # the recess beside the falls
    tone += 0.15 * p.smoothstep(bottom, top, ys)
    colours = p.colour_ramp(tone, [(0.0, "#4f5e68"), (0.5, "#7d8c94"), (1.0, "#aab6ba")])
    moss = p.smoothstep(0.3, 0.9, p.fractal(SW, SH, 14, r, octaves=3) + 0.8 * p.smoothstep(top + 120, top, ys)
                        - 0.5 * cracks)
    moss_colour = p.colour_ramp(tone, [(0.0, "#5f8a62"), (1.0, "#a2c48c")])
    colours += (moss_colour - colours) * (moss * 0.85)[..., None]
    return p.from_colours(colours, mask)
