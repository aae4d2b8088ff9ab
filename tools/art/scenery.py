"""Pictures of places: the stage backgrounds, the stage previews, the result
screen backgrounds and the ending pictures.

Background layers are 640 x 1536 and loop vertically; the game scrolls them
down the screen, so the player flies "up" the picture. Every layer is painted
calm and pale, so that the bright, saturated bullets always stand out.
"""
import math

import cairo
import numpy as np

from common import rng, rgb, mix
import painting as p

W, H = 640, 1536


# ================================================================ stage 1: 白梅神社

MOSS = [(0.0, "#7f9a70"), (0.35, "#93ad80"), (0.7, "#a7bd8e"), (1.0, "#b9c99c")]
STONE = "#cdc6b6"
STONE_DARK = "#a79e8f"
GRAVEL = [(0.0, "#cfc9bb"), (1.0, "#e0dbcf")]
VERMILION = "#c4594a"
VERMILION_DARK = "#8e3b34"
BARK = "#5b4148"
BARK_DARK = "#3f2c33"
BLOSSOM_WHITE = "#f6eef0"
BLOSSOM_PINK = "#efb9c6"
ROOF = "#79958f"
ROOF_DARK = "#5b7672"
ROOF_RIDGE = "#44524f"


def shrine_path_x(y):
    """Centre line of the stone approach path; periodic with the loop."""
    t = 2 * math.pi * y / H
    return 320 + 34 * math.sin(t) + 12 * math.sin(2 * t + 1.0)


SHRINE_Y = 330          # centre of the main hall's roof
TORII_YS = (820, 1290)  # the gates along the path
PATH_WIDTH = 96


def paint_bg_1_0():
    r = rng("RC_BG_1_0")
    ground = moss_ground(r)
    p.over(ground, gravel_courts(r))
    p.over(ground, stone_path(r))
    p.over(ground, fallen_petals(r))
    standing = p.blank(W, H)
    p.over(standing, p.shapes(W, H, lambda ctx: lanterns(ctx), loop=True))
    p.over(standing, p.shapes(W, H, lambda ctx: torii_gates(ctx), loop=True))
    p.over(standing, p.shapes(W, H, lambda ctx: main_hall(ctx), loop=True))
    p.over(standing, p.shapes(W, H, lambda ctx: shrubs(ctx, rng("RC_BG_1_0 shrubs")), loop=True))
    trees = p.shapes(W, H, lambda ctx: plum_trees(ctx, rng("RC_BG_1_0 trees")), loop=True)
    p.over(ground, p.drop_shadow(standing, 10, 14, 5, (0.16, 0.22, 0.2, 1), 0.45, loop=True))
    p.over(ground, standing)
    p.over(ground, p.drop_shadow(trees, 16, 22, 9, (0.18, 0.24, 0.22, 1), 0.42, loop=True))
    p.over(ground, trees)
    return p.to_image(ground, alpha=False)


def moss_ground(r):
    tone = 0.5 + 0.22 * p.fractal(W, H, 60, r, loop=True) + 0.08 * p.noise(W, H, 3, r, loop=True)
    ground = p.blank(W, H)
    ground[..., :3] = p.colour_ramp(tone, MOSS)
    ground[..., 3] = 1.0
    return ground


def gravel_courts(r):
    """Raked white gravel around the hall and at the gates, soft-edged."""
    xs, ys = p.grid(W, H)
    mask = 0 * xs
    for cy, rx, ry in ((SHRINE_Y + 30, 250, 190), (TORII_YS[0], 150, 110), (TORII_YS[1], 130, 95)):
        dy = p.loop_distance(ys, cy, H)
        d = ((xs - 320) / rx) ** 2 + (dy / ry) ** 2
        mask = np.maximum(mask, p.smoothstep(1.05, 0.85, d + 0.05 * p.noise(W, H, 8, r, loop=True)))
    rake = 0.5 + 0.5 * np.sin((ys + 6 * p.noise(W, H, 30, r, loop=True)) * 2 * math.pi / 7)
    tone = 0.55 + 0.25 * rake + 0.15 * p.noise(W, H, 2, r, loop=True)
    return p.from_colours(p.colour_ramp(tone, GRAVEL), mask * 0.92)


def stone_path(r):
    """Flagstones in pairs and singles along the winding path."""
    def draw(ctx):
        # Gravel bed under the stones.
        ctx.set_line_cap(1)
        points = [(shrine_path_x(y), y) for y in range(-40, H + 41, 16)]
        p.smooth_open_path(ctx, points)
        ctx.set_line_width(PATH_WIDTH + 18)
        p.set_colour(ctx, rgb("#b7b09f", 0.85))
        ctx.stroke()
        y = 0.0
        lengths = stone_lengths(rng("RC_BG_1_0 stones"))
        for length in lengths:
            mid = y + length / 2
            if abs(p.loop_distance(mid, SHRINE_Y, H)) > 110:
                flagstone_row(ctx, mid, length, rng(f"stone {int(mid)}"))
            y += length
    return p.shapes(W, H, draw, loop=True)


def stone_lengths(r):
    lengths = [r.uniform(26, 44) for _ in range(44)]
    total = sum(lengths)
    return [length * H / total for length in lengths]


def flagstone_row(ctx, mid, length, r):
    cx = shrine_path_x(mid)
    slope = (shrine_path_x(mid + 1) - shrine_path_x(mid - 1)) / 2
    ctx.save()
    ctx.translate(cx, mid)
    ctx.rotate(-math.atan(slope))
    halves = [(-PATH_WIDTH / 4 - 1, PATH_WIDTH / 2 - 4), (PATH_WIDTH / 4 + 1, PATH_WIDTH / 2 - 4)]
    if r.random() < 0.45:
        halves = [(0, PATH_WIDTH - 6)]
    for offset, width in halves:
        tone = r.uniform(-0.05, 0.05)
        w, h = width + r.uniform(-4, 0), length - 4 + r.uniform(-2, 0)
        rounded_rect(ctx, offset - w / 2, -h / 2, w, h, 4)
        base = mix(rgb(STONE), (1, 1, 1, 1), tone) if tone > 0 else mix(rgb(STONE), rgb(STONE_DARK), -tone * 4)
        ctx.set_source(p_linear(-w / 2, -h / 2, w / 2, h / 2, mix(base, (1, 1, 1, 1), 0.12), base))
        ctx.fill_preserve()
        p.set_colour(ctx, rgb(STONE_DARK, 0.9))
        ctx.set_line_width(1.2)
        ctx.stroke()
    ctx.restore()


def p_linear(x0, y0, x1, y1, c0, c1):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    g.add_color_stop_rgba(0, *c0)
    g.add_color_stop_rgba(1, *c1)
    return g


def rounded_rect(ctx, x, y, w, h, radius):
    ctx.new_sub_path()
    ctx.arc(x + w - radius, y + radius, radius, -math.pi / 2, 0)
    ctx.arc(x + w - radius, y + h - radius, radius, 0, math.pi / 2)
    ctx.arc(x + radius, y + h - radius, radius, math.pi / 2, math.pi)
    ctx.arc(x + radius, y + radius, radius, math.pi, 1.5 * math.pi)
    ctx.close_path()


def fallen_petals(r):
    def draw(ctx):
        for _ in range(500):
            x, y = r.uniform(0, W), r.uniform(0, H)
            colour = rgb(BLOSSOM_WHITE if r.random() < 0.6 else BLOSSOM_PINK, r.uniform(0.35, 0.7))
            ctx.save()
            ctx.translate(x, y)
            ctx.rotate(r.uniform(0, math.pi))
            ctx.scale(1.0, 0.6)
            ctx.arc(0, 0, r.uniform(1.2, 2.2), 0, 2 * math.pi)
            ctx.restore()
            p.set_colour(ctx, colour)
            ctx.fill()
    return p.shapes(W, H, draw, loop=True)


def lanterns(ctx):
    """Stone lanterns in pairs beside the path, seen from above: a hexagonal cap."""
    for y in (560, 690, 1060, 1160, 1440, 80):
        for side in (-1, 1):
            x = shrine_path_x(y) + side * (PATH_WIDTH / 2 + 34)
            lantern(ctx, x, y)


def lantern(ctx, x, y):
    ctx.save()
    ctx.translate(x, y)
    hexagon(ctx, 15)
    ctx.set_source(p_linear(-15, -15, 15, 15, rgb("#d3cfc6"), rgb("#9d978c")))
    ctx.fill_preserve()
    p.set_colour(ctx, rgb("#6f6a62"))
    ctx.set_line_width(1.4)
    ctx.stroke()
    for i in range(6):
        a = i * math.pi / 3
        ctx.move_to(0, 0)
        ctx.line_to(15 * math.cos(a), 15 * math.sin(a))
    p.set_colour(ctx, rgb("#7d786f", 0.6))
    ctx.set_line_width(0.8)
    ctx.stroke()
    ctx.arc(0, 0, 4, 0, 2 * math.pi)
    p.set_colour(ctx, rgb("#b6b0a6"))
    ctx.fill_preserve()
    p.set_colour(ctx, rgb("#6f6a62"))
    ctx.stroke()
    ctx.restore()


def hexagon(ctx, radius):
    for i in range(6):
        a = i * math.pi / 3 + math.pi / 6
        (ctx.move_to if i == 0 else ctx.line_to)(radius * math.cos(a), radius * math.sin(a))
    ctx.close_path()


def torii_gates(ctx):
    for index, y in enumerate(TORII_YS):
        torii(ctx, shrine_path_x(y), y, 1.0 if index == 0 else 0.8)


def torii(ctx, x, y, scale, body=VERMILION, edge=VERMILION_DARK, cap="#4a3e40"):
    """A vermilion gate from above and a little in front: lintel with upturned ends."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(scale, scale)
    half = 150
    # Pillar feet on the ground, seen just under the lintel.
    for side in (-1, 1):
        ctx.arc(side * 100, 16, 9, 0, 2 * math.pi)
        p.set_colour(ctx, rgb(body))
        ctx.fill_preserve()
        p.set_colour(ctx, rgb(edge))
        ctx.set_line_width(1.5)
        ctx.stroke()
    # Tie beam.
    rounded_rect(ctx, -122, 4, 244, 10, 2)
    p.set_colour(ctx, rgb(body))
    ctx.fill_preserve()
    p.set_colour(ctx, rgb(edge))
    ctx.stroke()
    # Top lintel: black-capped, its ends sweeping up.
    ctx.move_to(-half, -14)
    ctx.curve_to(-half * 0.6, -5, half * 0.6, -5, half, -14)
    ctx.line_to(half - 8, 2)
    ctx.curve_to(half * 0.6, 8, -half * 0.6, 8, -half + 8, 2)
    ctx.close_path()
    p.set_colour(ctx, rgb(body))
    ctx.fill_preserve()
    p.set_colour(ctx, rgb(edge))
    ctx.set_line_width(1.6)
    ctx.stroke()
    ctx.move_to(-half, -14)
    ctx.curve_to(-half * 0.6, -5, half * 0.6, -5, half, -14)
    ctx.line_to(half - 3, -7)
    ctx.curve_to(half * 0.6, 1, -half * 0.6, 1, -half + 3, -7)
    ctx.close_path()
    p.set_colour(ctx, rgb(cap))
    ctx.fill()
    # Name plaque in the middle.
    rounded_rect(ctx, -9, 2, 18, 14, 2)
    p.set_colour(ctx, rgb("#3d3336"))
    ctx.fill_preserve()
    p.set_colour(ctx, rgb("#c9a45a"))
    ctx.set_line_width(1.0)
    ctx.stroke()
    ctx.restore()


def main_hall(ctx):
    """The shrine's hall seen from above: a gabled copper roof with a ridge."""
    x, y = shrine_path_x(SHRINE_Y), SHRINE_Y
    ctx.save()
    ctx.translate(x, y)
    # Wooden veranda under the eaves.
    rounded_rect(ctx, -140, -92, 280, 200, 6)
    p.set_colour(ctx, rgb("#a98a6e"))
    ctx.fill_preserve()
    p.set_colour(ctx, rgb("#6d5646"))
    ctx.set_line_width(1.5)
    ctx.stroke()
    # Steps to the front.
    for i in range(4):
        rounded_rect(ctx, -34, 106 + i * 7, 68, 7, 1)
        p.set_colour(ctx, rgb("#b39a80" if i % 2 else "#a88f76"))
        ctx.fill()
    # Two roof planes: the far one in the light, the near one in shade.
    roof_plane(ctx, -1, rgb(ROOF), rgb("#93aca4"))
    roof_plane(ctx, 1, rgb("#4f6965"), rgb(ROOF_DARK))
    # Ridge with its gilded ends.
    rounded_rect(ctx, -128, -7, 256, 14, 5)
    p.set_colour(ctx, rgb(ROOF_RIDGE))
    ctx.fill()
    for side in (-1, 1):
        ctx.arc(side * 118, 0, 5, 0, 2 * math.pi)
        p.set_colour(ctx, rgb("#c9a45a"))
        ctx.fill()
    for cross in (-1, 1):
        ctx.move_to(cross * 128, -16)
        ctx.line_to(cross * 142, 16)
        ctx.move_to(cross * 142, -16)
        ctx.line_to(cross * 128, 16)
    p.set_colour(ctx, rgb(ROOF_RIDGE))
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.restore()


def roof_plane(ctx, side, colour, light):
    """One half of the gabled roof, with the tile rows that run down it."""
    top, bottom = 0, side * 118
    ctx.move_to(-150, top)
    ctx.line_to(150, top)
    ctx.curve_to(156, bottom * 0.6, 162, bottom * 0.9, 170, bottom)
    ctx.line_to(-170, bottom)
    ctx.curve_to(-162, bottom * 0.9, -156, bottom * 0.6, -150, top)
    ctx.close_path()
    ctx.set_source(p_linear(0, top, 0, bottom, light, colour))
    ctx.fill_preserve()
    p.set_colour(ctx, rgb("#3f4f4c"))
    ctx.set_line_width(1.6)
    ctx.stroke()
    for i in range(-15, 16):
        x = i * 10.5
        ctx.move_to(x, top)
        ctx.line_to(x * 1.12, bottom * 0.98)
    p.set_colour(ctx, (*rgb("#3f4f4c")[:3], 0.35))
    ctx.set_line_width(1.0)
    ctx.stroke()


def shrubs(ctx, r):
    """Clipped azalea bushes and mossy rocks out in the grounds, away from the path."""
    placed = 0
    while placed < 26:
        x, y = r.uniform(10, W - 10), r.uniform(0, H)
        if abs(x - shrine_path_x(y)) < PATH_WIDTH / 2 + 60 or abs(p.loop_distance(y, SHRINE_Y, H)) < 200:
            continue
        placed += 1
        if r.random() < 0.6:
            radius = r.uniform(14, 24)
            p.blob_path(ctx, x, y, radius, radius * 0.85, r, lobes=6, wobble=0.15)
            ctx.set_source(p_radial(x - radius * 0.3, y - radius * 0.3, radius * 1.3, rgb("#8fae6e"), rgb("#56764a")))
            ctx.fill_preserve()
            p.set_colour(ctx, rgb("#3f5a3a", 0.8))
            ctx.set_line_width(1.2)
            ctx.stroke()
        else:
            radius = r.uniform(8, 15)
            p.blob_path(ctx, x, y, radius, radius * 0.7, r, lobes=5, wobble=0.25, rotation=r.uniform(0, 3))
            ctx.set_source(p_radial(x - radius * 0.3, y - radius * 0.4, radius * 1.4, rgb("#c3beb2"), rgb("#8d887d")))
            ctx.fill_preserve()
            p.set_colour(ctx, rgb("#66625a", 0.8))
            ctx.set_line_width(1.0)
            ctx.stroke()


def p_radial(x, y, radius, inner, outer):
    g = cairo.RadialGradient(x, y, 0, x, y, radius)
    g.add_color_stop_rgba(0, *inner)
    g.add_color_stop_rgba(1, *outer)
    return g


def plum_trees(ctx, r):
    """Plum trees in bloom along both sides, and a few out in the grounds."""
    spots = []
    y = 0.0
    while y < H:
        spots.append((r.uniform(20, 120), y + r.uniform(-20, 20), r.uniform(70, 95)))
        spots.append((r.uniform(W - 120, W - 20), y + r.uniform(40, 90), r.uniform(70, 95)))
        y += r.uniform(150, 190)
    for x, y, radius in spots:
        if y > H - 60:
            continue
        plum_tree(ctx, x, y, radius, rng(f"plum {int(x)} {int(y)}"))


def plum_tree(ctx, x, y, radius, r):
    # A soft pink haze of the crown behind the branches.
    ctx.save()
    ctx.translate(x, y)
    p.blob_path(ctx, 0, 0, radius * 0.8, radius * 0.75, r, lobes=8, wobble=0.2)
    p.set_colour(ctx, rgb("#f1dfe0", 0.22))
    ctx.fill()
    tips = []
    for i in range(r.randint(5, 7)):
        angle = i * 2 * math.pi / 6 + r.uniform(-0.4, 0.4)
        branch(ctx, 0, 0, angle, radius * r.uniform(0.75, 1.0), 6.0, r, tips, depth=0)
    ctx.arc(0, 0, 7, 0, 2 * math.pi)
    p.set_colour(ctx, rgb(BARK_DARK))
    ctx.fill()
    for bx, by in tips:
        for _ in range(5):
            cx, cy = bx + r.gauss(0, radius * 0.12), by + r.gauss(0, radius * 0.12)
            size = r.uniform(3.2, 5.2)
            p.petal_path(ctx, cx, cy, size, r.uniform(0, math.pi))
            colour = BLOSSOM_WHITE if r.random() < 0.8 else BLOSSOM_PINK
            p.set_colour(ctx, rgb(colour, 0.92))
            ctx.fill_preserve()
            p.set_colour(ctx, rgb("#b58a95", 0.7))
            ctx.set_line_width(0.5)
            ctx.stroke()
            ctx.arc(cx, cy, size * 0.22, 0, 2 * math.pi)
            p.set_colour(ctx, rgb("#d9a34e", 0.9))
            ctx.fill()
    ctx.restore()


def branch(ctx, x, y, angle, length, width, r, tips, depth):
    """A crooked plum branch: short straight segments with sudden turns."""
    segments = 3
    for _ in range(segments):
        step = length / segments
        nx, ny = x + math.cos(angle) * step, y + math.sin(angle) * step
        ctx.move_to(x, y)
        ctx.line_to(nx, ny)
        p.set_colour(ctx, rgb(BARK))
        ctx.set_line_width(width)
        ctx.set_line_cap(1)
        ctx.stroke()
        tips.append((nx, ny))
        if depth < 1 and r.random() < 0.7:
            branch(ctx, nx, ny, angle + r.choice((-1, 1)) * r.uniform(0.5, 1.0),
                   length * 0.45, width * 0.55, r, tips, depth + 1)
        x, y = nx, ny
        angle += r.uniform(-0.5, 0.5)
        width *= 0.7


def paint_bg_1_1():
    """Plum petals drifting in the air and soft patches of sunlight."""
    r = rng("RC_BG_1_1")
    xs, ys = p.grid(W, H)
    light = p.smoothstep(0.6, 2.2, p.fractal(W, H, 70, r, loop=True, octaves=2))
    layer = p.from_mask(light * 0.16, rgb("#fff6e0"))

    def draw(ctx):
        for _ in range(170):
            x, y = r.uniform(0, W), r.uniform(0, H)
            size = r.uniform(2.6, 5.0)
            ctx.save()
            ctx.translate(x, y)
            ctx.rotate(r.uniform(0, 2 * math.pi))
            ctx.scale(1.0, r.uniform(0.45, 0.8))
            ctx.move_to(0, -size)
            ctx.curve_to(size * 0.9, -size * 0.6, size * 0.8, size * 0.7, 0, size)
            ctx.curve_to(-size * 0.8, size * 0.7, -size * 0.9, -size * 0.6, 0, -size)
            ctx.restore()
            colour = BLOSSOM_WHITE if r.random() < 0.55 else BLOSSOM_PINK
            p.set_colour(ctx, rgb(colour, r.uniform(0.55, 0.85)))
            ctx.fill()
    p.over(layer, p.shapes(W, H, draw, loop=True))
    return p.to_image(p.quantise_alpha(layer))


PAINTERS = {
    "RC_BG_1_0": paint_bg_1_0,
    "RC_BG_1_1": paint_bg_1_1,
}


# ================================================================ stage 2: 霧の門

DUSK_GROUND = [(0.0, "#4b4a78"), (0.3, "#5f5e8c"), (0.55, "#75739e"), (0.8, "#8c88ae"), (1.0, "#a29cbc")]
MIST = "#e6e2f3"
TILE = "#6d6c8e"
TILE_LIGHT = "#9896b6"
TILE_EDGE = "#3b3858"
GATE_RED = "#b05a58"
GATE_RED_DARK = "#6e3340"
GATE_GOLD = "#c2a56a"


def river_x_array(ys):
    t = 2 * np.pi * ys / H
    return 330 + 110 * np.sin(t + 0.7) + 30 * np.sin(3 * t)


def paint_bg_2_0():
    """Forested ridges far below the mist; the deepest valleys fade into darkness."""
    r = rng("RC_BG_2_0")
    xs, ys = p.grid(W, H)
    river = river_x_array(ys)
    valley = np.exp(-((xs - river) / 90) ** 2)
    height = p.fractal(W, H, 120, r, loop=True, octaves=3, falloff=0.45) - 0.9 * valley
    shade = p.hillshade(height * 60, light=(-0.8, -1.0), loop=True)
    canopy = p.noise(W, H, 2.2, r, loop=True) + 0.6 * p.noise(W, H, 5, r, loop=True)
    tone = 0.55 + 0.16 * height + 0.55 * (shade - 0.55) + 0.035 * canopy
    layer = p.blank(W, H)
    layer[..., :3] = p.colour_ramp(tone, DUSK_GROUND)
    water = np.exp(-((xs - river) / 8) ** 2) * (0.75 + 0.25 * p.noise(W, H, 10, r, loop=True, aspect=3))
    layer[..., :3] += (np.array(rgb("#b9b6d8")[:3], np.float32) - layer[..., :3]) * np.clip(water, 0, 1)[..., None]
    layer[..., 3] = 0.62 + 0.38 * p.smoothstep(-1.5, -0.7, height)
    layer[..., :3] *= layer[..., 3:4]
    return p.to_image(layer)


def paint_bg_2_1():
    """Glowing mist light, added to what lies below: soft, dim pools of violet and gold."""
    r = rng("RC_BG_2_1")
    glow = p.smoothstep(0.0, 1.6, p.fractal(W, H, 80, r, loop=True, octaves=2, aspect=1.4))
    warm = p.smoothstep(0.4, 1.8, p.fractal(W, H, 110, r, loop=True, octaves=2))
    colours = np.stack([0.30 + 0.25 * warm, 0.26 + 0.18 * warm, 0.42 - 0.08 * warm], axis=-1)
    return p.to_image(p.quantise_alpha(p.from_colours(colours, glow * 0.45)))


def paint_bg_2_2():
    """Broad banks of pale mist drifting over the valley."""
    r = rng("RC_BG_2_2")
    mask = p.wisps(W, H, r, True, 80, 1.5, 0.05, 1.0)
    tone = 0.5 + 0.5 * p.fractal(W, H, 30, r, loop=True, octaves=2)
    colours = p.colour_ramp(tone, [(0.0, "#b2acd0"), (1.0, MIST)])
    return p.to_image(p.quantise_alpha(p.from_colours(colours, mask * 0.45)))


GATE_Y = 420
LESSER_GATE_YS = (980, 1300)


def paint_bg_2_3():
    """The great gate and a row of lesser gates, their roofs rising out of the mist."""
    r = rng("RC_BG_2_3")
    structures = p.shapes(W, H, misty_gates, loop=True)
    shadow = p.drop_shadow(structures, 14, 22, 10, (0.16, 0.13, 0.3, 1), 0.4, loop=True)
    layer = p.over(shadow, structures)
    veil = p.smoothstep(0.0, 1.4, p.fractal(W, H, 55, r, loop=True, octaves=3, aspect=1.3))
    layer = p.scaled_alpha(layer, 1 - 0.6 * veil)
    mist = p.from_mask(p.wisps(W, H, r, True, 40, 1.8, 0.55, 1.0) * 0.38, rgb(MIST))
    p.over(layer, mist)
    return p.to_image(p.quantise_alpha(layer))


def misty_gates(ctx):
    great_gate(ctx, 320, GATE_Y)
    for index, y in enumerate(LESSER_GATE_YS):
        torii(ctx, 320 + (-40 if index else 40), y, 1.25, GATE_RED, GATE_RED_DARK, TILE_EDGE)


def great_gate(ctx, x, y):
    """A two-storey gate seen from above: lower eaves, upper hipped roof, ridge."""
    ctx.save()
    ctx.translate(x, y)
    # Red bracket-work peeking out under the lower eaves on the near side.
    rounded_rect(ctx, -236, -70, 472, 160, 8)
    p.set_colour(ctx, rgb(GATE_RED))
    ctx.fill_preserve()
    p.set_colour(ctx, rgb(GATE_RED_DARK))
    ctx.set_line_width(2)
    ctx.stroke()
    curved_roof(ctx, 250, 84)
    # The upper storey's shadow on the lower roof, then the upper roof.
    rounded_rect(ctx, -160, -40, 334, 104, 12)
    p.set_colour(ctx, (0.15, 0.12, 0.28, 0.3))
    ctx.fill()
    curved_roof(ctx, 165, 52)
    rounded_rect(ctx, -114, -5, 228, 10, 4)
    p.set_colour(ctx, rgb(TILE_EDGE))
    ctx.fill()
    for side in (-1, 1):
        ctx.save()
        ctx.translate(side * 114, 0)
        ctx.scale(side, 1)
        ctx.move_to(0, -8)
        ctx.curve_to(11, -11, 15, -4, 9, 0)
        ctx.curve_to(15, 4, 11, 11, 0, 8)
        ctx.close_path()
        p.set_colour(ctx, rgb(GATE_GOLD))
        ctx.fill_preserve()
        p.set_colour(ctx, rgb("#6d5a36"))
        ctx.set_line_width(1)
        ctx.stroke()
        ctx.restore()
    ctx.restore()


def curved_roof(ctx, half_w, half_h):
    """A hipped roof from above with upswept corners: four shaded faces, tile rows, hips."""
    ridge = half_w - half_h
    sag = half_h * 0.08
    corners = [(-half_w, -half_h), (half_w, -half_h), (half_w, half_h), (-half_w, half_h)]

    def outline():
        (x0, y0), (x1, y1), (x2, y2), (x3, y3) = corners
        ctx.move_to(x0, y0)
        ctx.curve_to(x0 * 0.5, y0 + sag, x1 * 0.5, y1 + sag, x1, y1)
        ctx.curve_to(x1 - sag, y1 * 0.5, x2 - sag, y2 * 0.5, x2, y2)
        ctx.curve_to(x2 * 0.5, y2 - sag, x3 * 0.5, y3 - sag, x3, y3)
        ctx.curve_to(x3 + sag, y3 * 0.5, x0 + sag, y0 * 0.5, x0, y0)
        ctx.close_path()

    faces = [
        ((corners[0], corners[1], (ridge, 0), (-ridge, 0)), 0.0, "x"),
        ((corners[1], corners[2], (ridge, 0)), 0.35, "y"),
        ((corners[2], corners[3], (-ridge, 0), (ridge, 0)), 0.55, "x"),
        ((corners[3], corners[0], (-ridge, 0)), 0.2, "y"),
    ]
    ctx.save()
    outline()
    ctx.clip()
    for points, darkness, rows in faces:
        path_polygon(ctx, [(px * 1.1, py * 1.1) if (px, py) in corners else (px, py) for px, py in points])
        p.set_colour(ctx, mix(rgb(TILE_LIGHT), rgb(TILE_EDGE), darkness))
        ctx.fill_preserve()
        ctx.save()
        ctx.clip()
        step = 7
        if rows == "x":
            for i in range(-int(half_w / step) - 2, int(half_w / step) + 3):
                ctx.move_to(i * step, -half_h * 1.2)
                ctx.line_to(i * step, half_h * 1.2)
        else:
            for i in range(-int(half_h / step) - 2, int(half_h / step) + 3):
                ctx.move_to(-half_w * 1.2, i * step)
                ctx.line_to(half_w * 1.2, i * step)
        p.set_colour(ctx, (*rgb(TILE_EDGE)[:3], 0.28))
        ctx.set_line_width(1.0)
        ctx.stroke()
        ctx.restore()
    for cx, cy in corners:
        ctx.move_to(cx, cy)
        ctx.line_to(math.copysign(ridge, cx), 0)
    p.set_colour(ctx, rgb("#b3b1cc", 0.9))
    ctx.set_line_width(3)
    ctx.stroke_preserve()
    p.set_colour(ctx, rgb(TILE_EDGE, 0.8))
    ctx.set_line_width(1)
    ctx.stroke()
    ctx.restore()
    outline()
    p.set_colour(ctx, rgb(TILE_EDGE))
    ctx.set_line_width(3)
    ctx.stroke()


def path_polygon(ctx, points):
    ctx.move_to(*points[0])
    for point in points[1:]:
        ctx.line_to(*point)
    ctx.close_path()


def paint_bg_2_4():
    """High thin cloud wisps, stretched by the climb."""
    r = rng("RC_BG_2_4")
    mask = p.wisps(W, H, r, True, 30, 3.0, 0.7, 0.9)
    return p.to_image(p.quantise_alpha(p.from_mask(mask * 0.3, rgb("#f0eef8"))))


PAINTERS.update({
    "RC_BG_2_0": paint_bg_2_0,
    "RC_BG_2_1": paint_bg_2_1,
    "RC_BG_2_2": paint_bg_2_2,
    "RC_BG_2_3": paint_bg_2_3,
    "RC_BG_2_4": paint_bg_2_4,
})


# ================================================================ stage 3: 七色の滝

BANK_GREEN = [(0.0, "#6f9a7a"), (0.5, "#86ae88"), (1.0, "#a3c49a")]
WATER = [(0.0, "#9ed3cc"), (0.35, "#7fbfbe"), (1.0, "#5f9fae")]
ROCK = "#9aa3ad"
ROCK_DARK = "#66707e"
FOAM = "#eef7f6"
LEDGE_YS = (380, 1080)


def bank_edges(ys):
    """Left and right edges of the river; periodic with the loop."""
    t = 2 * np.pi * ys / H
    left = 120 + 34 * np.sin(t + 0.4) + 14 * np.sin(3 * t + 2.0)
    right = 520 + 30 * np.sin(t + 2.1) + 16 * np.sin(2 * t + 0.3)
    return left, right


def paint_bg_3_0():
    """The river below the falls: rushing water between mossy, rocky banks."""
    r = rng("RC_BG_3_0")
    xs, ys = p.grid(W, H)
    left, right = bank_edges(ys)
    jag = 6 * p.noise(W, H, 5, r, loop=True)
    inside = np.minimum(xs - left + jag, right - xs + jag)
    water_mask = p.smoothstep(-1.5, 1.5, inside)
    depth = np.clip(inside / 140, 0, 1)
    ripple = p.noise(W, H, 10, r, loop=True, aspect=4)
    layer = p.blank(W, H)
    land = 0.5 + 0.25 * p.fractal(W, H, 40, r, loop=True) + 0.06 * p.noise(W, H, 2, r, loop=True)
    layer[..., :3] = p.colour_ramp(land, BANK_GREEN)
    layer[..., 3] = 1.0
    water = p.colour_ramp(depth + 0.12 * ripple, WATER)
    streaks = p.smoothstep(1.0, 2.4, p.noise(W, H, 2.5, r, loop=True, aspect=10))
    water += (np.array(rgb(FOAM)[:3], np.float32) - water) * (streaks * 0.45)[..., None]
    # A wet dark rim along the banks, then the water.
    rim = p.smoothstep(-10, -1, inside) * (1 - water_mask)
    layer[..., :3] *= (1 - 0.35 * rim)[..., None]
    p.over(layer, p.from_colours(water, water_mask))
    p.over(layer, p.from_mask(cascade_foam(xs, ys, r) * water_mask, rgb(FOAM)))
    p.over(layer, p.from_mask(bank_foam(inside, r), rgb(FOAM)))
    trees = p.shapes(W, H, lambda ctx: bank_trees(ctx, rng("RC_BG_3_0 trees")), loop=True)
    p.over(layer, p.drop_shadow(trees, 12, 16, 7, (0.1, 0.2, 0.2, 1), 0.45, loop=True))
    p.over(layer, trees)
    rocks = p.shapes(W, H, lambda ctx: river_rocks(ctx, rng("RC_BG_3_0 rocks")), loop=True)
    p.over(layer, p.from_mask(wakes(rocks, r), rgb(FOAM)))
    p.over(layer, p.drop_shadow(rocks, 6, 9, 4, (0.1, 0.2, 0.25, 1), 0.45, loop=True))
    p.over(layer, rocks)
    return p.to_image(layer, alpha=False)


def bank_trees(ctx, r):
    """Leafy crowns on both banks, kept back from the water."""
    for _ in range(34):
        y = r.uniform(0, H)
        left, right = bank_edges(np.array([y]))
        if r.random() < 0.5:
            x = r.uniform(-20, left[0] - 55)
        else:
            x = r.uniform(right[0] + 55, W + 20)
        leafy_tree(ctx, x, y, r.uniform(28, 46), rng(f"tree {x:.1f} {y:.1f}"),
                   "#a7c88e", "#5f8e62", "#3e6448")


def leafy_tree(ctx, x, y, radius, r, light, dark, edge):
    """A round crown from above: overlapping leaf clumps lit from the upper left."""
    clumps = [(x + r.gauss(0, radius * 0.3), y + r.gauss(0, radius * 0.3), radius * r.uniform(0.45, 0.65))
              for _ in range(7)]
    clumps.sort(key=lambda c: c[0] + c[1])
    for cx, cy, cr in clumps:
        p.blob_path(ctx, cx, cy, cr, cr * 0.92, r, lobes=7, wobble=0.12)
        ctx.set_source(p_radial(cx - cr * 0.4, cy - cr * 0.45, cr * 1.5, rgb(light), rgb(dark)))
        ctx.fill_preserve()
        p.set_colour(ctx, rgb(edge, 0.7))
        ctx.set_line_width(1.0)
        ctx.stroke()


def cascade_foam(xs, ys, r):
    """White water tumbling over the rock ledges that cross the river."""
    foam = np.zeros_like(xs)
    churn = p.fractal(W, H, 8, r, loop=True, octaves=3, aspect=1.5)
    for y in LEDGE_YS:
        edge = y + 10 * np.sin(xs / 37) + 6 * np.sin(xs / 13 + 1)
        below = p.loop_distance(ys, edge, H)
        fall = np.exp(-np.clip(below, 0, None) / 45) * p.smoothstep(-6, 0, below)
        lip = np.exp(-((below + 12) / 6) ** 2) * 0.3
        foam = np.maximum(foam, p.smoothstep(0.35, 0.85, fall + 0.3 * churn) * 0.8 + lip)
    return np.clip(foam, 0, 0.82)


def bank_foam(inside, r):
    ring = np.exp(-((inside - 3) / 4) ** 2)
    broken = p.smoothstep(-0.3, 0.8, p.noise(W, H, 6, r, loop=True, aspect=3))
    return ring * broken * 0.55


def wakes(rocks, r):
    """Foam around each rock in the stream, trailing downstream (down the picture)."""
    alpha = rocks[..., 3]
    ring = np.clip(p.blur(alpha, 3, loop=True) * 2.2 - alpha * 2.2, 0, 1)
    trail = np.zeros_like(alpha)
    for step in range(1, 50, 3):
        trail = np.maximum(trail, np.roll(alpha, step, axis=0) * (1 - step / 50))
    trail = p.blur(trail, 4, loop=True)
    broken = p.smoothstep(-0.6, 0.9, p.noise(W, H, 4, r, loop=True, aspect=4))
    return np.clip(ring * 0.8 + trail * broken * 0.6, 0, 0.85) * (1 - alpha)


def river_rocks(ctx, r):
    """Boulders along the banks and a few out in the current, rows of them on the ledges."""
    spots = []
    for _ in range(70):
        y = r.uniform(0, H)
        left, right = bank_edges(np.array([y]))
        side = r.choice((left[0], right[0]))
        spots.append((side + r.gauss(0, 22), y, r.uniform(10, 26)))
    for _ in range(10):
        y = r.uniform(0, H)
        left, right = bank_edges(np.array([y]))
        spots.append((r.uniform(left[0] + 60, right[0] - 60), y, r.uniform(9, 16)))
    for ledge in LEDGE_YS:
        x = 100.0
        while x < 560:
            spots.append((x, ledge + 10 * math.sin(x / 37) - 4 + r.uniform(-4, 4), r.uniform(8, 15)))
            x += r.uniform(40, 90)
    for x, y, radius in spots:
        boulder(ctx, x, y, radius, rng(f"rock {x:.1f} {y:.1f}"))


def boulder(ctx, x, y, radius, r):
    p.blob_path(ctx, x, y, radius, radius * r.uniform(0.65, 0.9), r, lobes=6, wobble=0.22, rotation=r.uniform(0, 3))
    ctx.set_source(p_radial(x - radius * 0.35, y - radius * 0.4, radius * 1.5, rgb("#c3cad0"), rgb(ROCK_DARK)))
    ctx.fill_preserve()
    p.set_colour(ctx, rgb("#4f5866", 0.9))
    ctx.set_line_width(1.2)
    ctx.stroke()
    if r.random() < 0.6:
        p.blob_path(ctx, x - radius * 0.2, y - radius * 0.25, radius * 0.55, radius * 0.4, r, lobes=5, wobble=0.3)
        p.set_colour(ctx, rgb("#8db07e", 0.75))
        ctx.fill()


def paint_bg_3_1():
    """Spray blown off the falls: soft drifting puffs and fine droplets."""
    r = rng("RC_BG_3_1")
    puffs = p.wisps(W, H, r, True, 40, 1.8, 0.8, 1.0)
    layer = p.from_mask(puffs * 0.2, rgb("#f2f8f8"))

    def droplets(ctx):
        for _ in range(420):
            x, y = r.uniform(0, W), r.uniform(0, H)
            ctx.arc(x, y, r.uniform(0.6, 1.5), 0, 2 * math.pi)
            p.set_colour(ctx, rgb("#f4fbfb", r.uniform(0.25, 0.55)))
            ctx.fill()
    p.over(layer, p.shapes(W, H, droplets, loop=True))
    return p.to_image(p.quantise_alpha(layer))


RAINBOW = ["#ff8f8f", "#ffbf80", "#fff08a", "#9fe69a", "#8fd0ff", "#9aa6ff", "#d49cff"]


def paint_bg_3_2():
    """Soft bands of rainbow mist arching over the river."""
    r = rng("RC_BG_3_2")
    xs, ys = p.grid(W, H)
    layer = p.blank(W, H)
    for cx, cy, radius in ((-160, 500, 640), (820, 1250, 600)):
        dy = p.loop_distance(ys, cy, H)
        dist = np.sqrt((xs - cx) ** 2 + dy ** 2)
        band = (dist - radius) / 90 + 0.5   # 0..1 across the seven colours
        colours = p.colour_ramp(band, [(i / 6, c) for i, c in enumerate(RAINBOW)])
        strength = np.exp(-((band - 0.5) / 0.42) ** 4) * 0.22
        p.over(layer, p.from_colours(colours, strength))
    haze = p.smoothstep(-0.5, 1.0, p.fractal(W, H, 60, r, loop=True, octaves=2))
    layer = p.scaled_alpha(layer, 0.4 + 0.6 * haze)
    return p.to_image(p.quantise_alpha(layer))


PAINTERS.update({
    "RC_BG_3_0": paint_bg_3_0,
    "RC_BG_3_1": paint_bg_3_1,
    "RC_BG_3_2": paint_bg_3_2,
})


# ================================================================ stage 4: 大風の峰

PEAK_GROUND = [(0.0, "#9db8bc"), (0.25, "#93b49a"), (0.5, "#8fb072"), (0.72, "#a6b77e"),
               (0.86, "#b9b196"), (1.0, "#cbc4b2")]
MAPLE = ["#d9925a", "#e0a55c", "#c9b25a", "#b9744e"]


def ridge_x(ys):
    t = 2 * np.pi * ys / H
    return 320 + 70 * np.sin(t + 1.0) + 25 * np.sin(3 * t + 0.5)


def paint_bg_4_0():
    """A mountain ridge from above: rocky crest, grass slopes combed by the wind."""
    r = rng("RC_BG_4_0")
    xs, ys = p.grid(W, H)
    crest = ridge_x(ys)
    profile = np.clip(1 - np.abs(xs - crest) / 330, 0, 1) ** 1.4
    height = profile + 0.16 * p.fractal(W, H, 50, r, loop=True, octaves=4)
    shade = p.hillshade(p.blur(height, 2, loop=True) * 260, light=(-1.0, -0.8), loop=True)
    # Grass combed by the wind: fine streaks leaning down and to the right.
    combed = sheared(p.noise(W, H, 1.6, r, loop=True, aspect=6))
    tufts = p.noise(W, H, 3, r, loop=True)
    tone = 0.12 + 0.85 * height + 0.3 * (shade - 0.6) + 0.025 * tufts
    layer = p.blank(W, H)
    layer[..., :3] = p.colour_ramp(tone, PEAK_GROUND)
    layer[..., 3] = 1.0
    grass = p.smoothstep(0.15, 0.6, profile)
    layer[..., :3] *= (1 + 0.06 * combed * grass)[..., None]
    # Far slopes fade into the blue haze of the valleys.
    haze = p.smoothstep(0.45, 0.0, profile)[..., None] * 0.45
    layer[..., :3] += (np.array(rgb("#b9cfe0")[:3], np.float32) - layer[..., :3]) * haze
    trail = p.shapes(W, H, lambda ctx: ridge_trail(ctx), loop=True)
    p.over(layer, trail)
    things = p.shapes(W, H, lambda ctx: crest_rocks_and_trees(ctx, rng("RC_BG_4_0 things")), loop=True)
    p.over(layer, p.drop_shadow(things, 10, 8, 5, (0.12, 0.18, 0.22, 1), 0.45, loop=True))
    p.over(layer, things)
    return p.to_image(layer, alpha=False)


def sheared(field):
    """The field sheared sideways row by row, so its streaks lean with the wind.

    The whole height shifts by exactly one width, so the loop stays seamless.
    """
    out = np.empty_like(field)
    height, width = field.shape
    for row in range(height):
        out[row] = np.roll(field[row], (row * width) // height)
    return out


def ridge_trail(ctx):
    points = [(float(ridge_x(np.array([y]))[0]) + 10 * math.sin(y * 2 * math.pi * 6 / H), y)
              for y in range(-40, H + 41, 12)]
    p.smooth_open_path(ctx, points)
    ctx.set_line_cap(1)
    p.set_colour(ctx, rgb("#a29a86", 0.55))
    ctx.set_line_width(13)
    ctx.stroke_preserve()
    p.set_colour(ctx, rgb("#d6cdb6", 0.8))
    ctx.set_line_width(8)
    ctx.stroke()


def crest_rocks_and_trees(ctx, r):
    for _ in range(60):
        y = r.uniform(0, H)
        x = float(ridge_x(np.array([y]))[0]) + r.gauss(0, 70)
        radius = r.uniform(6, 16)
        p.blob_path(ctx, x, y, radius * 1.2, radius * 0.8, r, lobes=5, wobble=0.3, rotation=r.uniform(-0.4, 0.4))
        ctx.set_source(p_radial(x - radius * 0.4, y - radius * 0.4, radius * 1.6, rgb("#dcd6c8"), rgb("#8e8878")))
        ctx.fill_preserve()
        p.set_colour(ctx, rgb("#5f5a50", 0.85))
        ctx.set_line_width(1.1)
        ctx.stroke()
    for _ in range(30):
        y = r.uniform(0, H)
        crest = float(ridge_x(np.array([y]))[0])
        x = crest + r.choice((-1, 1)) * r.uniform(90, 220)
        if r.random() < 0.45:
            maple_from_above(ctx, x, y, r.uniform(16, 26), rng(f"maple {x:.1f}"), r.choice(MAPLE_CROWNS))
        else:
            pine(ctx, x, y, r.uniform(12, 20), rng(f"pine {x:.1f}"))


# Muted autumn crowns for the ground far below (light, mid, shade, line):
# calmer than the ending's maples, so the bullets stay the brightest things.
MAPLE_CROWNS = [("#f2cc94", "#dc9a62", "#b4704c", "#6e4232"), ("#f4d896", "#dcb462", "#b48a48", "#6e5232"),
                ("#eeb888", "#d4845a", "#a85a44", "#6a3a2e")]


def maple_from_above(ctx, x, y, radius, r, colours):
    """A maple crown seen from above: an outlined mass of small five-lobed
    leaves, shaded on the lower right and lit with single leaves on the upper left."""
    light, mid, shade, line = colours
    leaves = []
    leaf = max(2.4, radius * 0.2)
    for _ in range(int(18 + (radius / leaf) ** 2 * 2.2)):
        a = r.uniform(0, 2 * math.pi)
        d = radius * math.sqrt(r.random())
        lx, ly = x + math.cos(a) * d, y + math.sin(a) * d * 0.9
        lit = ((x - lx) + (y - ly)) / radius
        leaves.append((lx, ly, leaf * r.uniform(0.85, 1.2), r.uniform(0, 2 * math.pi), lit))
    for lx, ly, size, turn, _ in leaves:
        ending.maple_leaf_path(ctx, lx, ly, size, turn)
    p.set_colour(ctx, rgb(line, 0.85))
    ctx.set_line_width(1.6)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke_preserve()
    p.set_colour(ctx, rgb(shade))
    ctx.fill()
    for lx, ly, size, turn, lit in leaves:
        if lit > -0.3:
            ending.maple_leaf_path(ctx, lx, ly, size, turn)
    p.set_colour(ctx, rgb(mid))
    ctx.fill()
    for lx, ly, size, turn, lit in leaves:
        if lit > 0.5:
            ending.maple_leaf_path(ctx, lx, ly, size * 0.9, turn)
    p.set_colour(ctx, rgb(light))
    ctx.fill()


def pine(ctx, x, y, radius, r):
    """A wind-bent pine from above: needle clumps swept to the lee side."""
    for i in range(5):
        cx = x + i * radius * 0.28
        cy = y + i * radius * 0.12 + r.uniform(-2, 2)
        cr = radius * (1 - i * 0.15)
        p.blob_path(ctx, cx, cy, cr, cr * 0.75, r, lobes=9, wobble=0.25, rotation=0.3)
        ctx.set_source(p_radial(cx - cr * 0.4, cy - cr * 0.4, cr * 1.5, rgb("#7fa274"), rgb("#426a52")))
        ctx.fill_preserve()
        p.set_colour(ctx, rgb("#2f4f3e", 0.7))
        ctx.set_line_width(1.0)
        ctx.stroke()


def soft_clouds(name, sigma, aspect, threshold, opacity, light="#f4f6fb", shade="#b4bdd6"):
    """White clouds with lavender-blue undersides, from thresholded noise."""
    r = rng(name)
    density = p.fractal(W, H, sigma, r, loop=True, octaves=4, aspect=aspect)
    mask = p.smoothstep(threshold, threshold + 0.9, density)
    # Light from the upper left: the side facing it is brighter.
    lit = np.clip(mask - np.roll(np.roll(mask, 6, axis=0), 6, axis=1) + 0.5, 0, 1)
    colours = p.colour_ramp(lit * 0.7 + mask * 0.3, [(0.0, shade), (1.0, light)])
    return p.from_colours(colours, mask * opacity)


def paint_bg_4_1():
    """Low clouds streaming over the ridge."""
    layer = soft_clouds("RC_BG_4_1", 45, 1.6, 0.55, 0.6)
    return p.to_image(p.quantise_alpha(layer))


def paint_bg_4_2():
    """Shadows of great clouds far above, sliding slowly over the land."""
    r = rng("RC_BG_4_2")
    mask = p.smoothstep(0.2, 1.3, p.fractal(W, H, 110, r, loop=True, octaves=2))
    return p.to_image(p.quantise_alpha(p.from_mask(mask * 0.16, rgb("#2c3f5a"))))


def paint_bg_4_3():
    """Wind streaks: long thin gusts leaning with the wind."""
    r = rng("RC_BG_4_3")

    def draw(ctx):
        ctx.set_line_cap(1)
        for _ in range(26):
            x, y = r.uniform(-40, W), r.uniform(0, H)
            length = r.uniform(140, 320)
            lean = r.uniform(0.18, 0.3)
            bend = r.uniform(-20, 20)
            ctx.move_to(x, y)
            ctx.curve_to(x + length * lean * 0.3 + bend, y + length * 0.3,
                         x + length * lean * 0.7 - bend, y + length * 0.7, x + length * lean, y + length)
            gradient = cairo.LinearGradient(x, y, x + length * lean, y + length)
            gradient.add_color_stop_rgba(0, 1, 1, 1, 0)
            gradient.add_color_stop_rgba(0.5, 0.97, 0.98, 1, r.uniform(0.22, 0.36))
            gradient.add_color_stop_rgba(1, 1, 1, 1, 0)
            ctx.set_source(gradient)
            ctx.set_line_width(r.uniform(1.5, 3.2))
            ctx.stroke()
    layer = p.shapes(W, H, draw, loop=True)
    return p.to_image(p.quantise_alpha(p.blur(layer, 0.7, loop=True)))


def paint_bg_4_4():
    """Autumn leaves torn off by the wind, tumbling along."""
    r = rng("RC_BG_4_4")

    def draw(ctx):
        for _ in range(70):
            x, y = r.uniform(0, W), r.uniform(0, H)
            size = r.uniform(3.5, 6.0)
            colour = r.choice(MAPLE + ["#9db46a"])
            ctx.save()
            ctx.translate(x, y)
            ctx.rotate(r.uniform(0, 2 * math.pi))
            ctx.scale(1.0, r.uniform(0.5, 1.0))
            ending.maple_leaf_path(ctx, 0, 0, size, 0.0)
            ctx.restore()
            p.set_colour(ctx, rgb(colour, 0.8))
            ctx.fill_preserve()
            p.set_colour(ctx, rgb("#7a4a34", 0.5))
            ctx.set_line_width(0.6)
            ctx.stroke()
    layer = p.shapes(W, H, draw, loop=True)
    return p.to_image(p.quantise_alpha(layer))


def paint_bg_4_5():
    """Valley mist clinging to the far slopes at both sides."""
    r = rng("RC_BG_4_5")
    xs, _ = p.grid(W, H)
    sides = p.smoothstep(170, 300, np.abs(xs - 320))
    mask = p.wisps(W, H, r, True, 50, 2.0, 0.0, 1.2) * (0.25 + 0.75 * sides)
    return p.to_image(p.quantise_alpha(p.from_mask(mask * 0.4, rgb("#e8eef6"))))


# ================================================================ stage 5: 大風の峰2

# Stage 5's sky is a world of its own, drawn tilted: see summit.py.
from summit import paint_bg_5  # noqa: E402


PAINTERS.update({
    "RC_BG_4_0": paint_bg_4_0,
    "RC_BG_4_1": paint_bg_4_1,
    "RC_BG_4_2": paint_bg_4_2,
    "RC_BG_4_3": paint_bg_4_3,
    "RC_BG_4_4": paint_bg_4_4,
    "RC_BG_4_5": paint_bg_4_5,
    "RC_BG_5": paint_bg_5,
})


# ================================================================ stage previews

import ending  # noqa: E402
import landscape as ls  # noqa: E402

SW, SH = ls.SW, ls.SH


def paint_image_st1():
    """白梅神社: the shrine among white plum blossoms on a spring morning."""
    r = rng("RC_IMAGE_ST1")
    layer = ls.sky([(0.0, "#9fd0f0"), (0.55, "#d8ecf6"), (1.0, "#fbf3ea")])
    ls.glow(layer, 820, 120, 260, "#fff4d8", 0.35)
    for x, y, w, h in ((180, 230, 320, 80), (760, 190, 260, 60)):
        p.over(layer, ls.cumulus(x, y, w, h, r, shade="#d6dcef"))
    p.over(layer, ls.land(ls.ridge_profile(360, 40, r, 120), "#b6c6dc", "#c9d6e4"))
    p.over(layer, ls.haze(ls.land(ls.ridge_profile(440, 28, r, 80), "#8fb08e", "#a4c29a"), 0.35, "#dce9ee"))
    p.over(layer, ls.forest_edge(ls.ridge_profile(455, 10, r, 40), r, "#88aa7e", "#6a8e6a", 16))
    p.over(layer, ls.land(np.full(SW, 520.0), "#a9c28e", "#8fae78", texture=0.03, r=r))

    def buildings(ctx):
        ls.hall_front(ctx, 560, 520, 380)
        # The stone approach, narrowing towards the hall.
        ctx.move_to(520, 522)
        ctx.line_to(600, 522)
        ctx.line_to(760, SH)
        ctx.line_to(360, SH)
        ctx.close_path()
        gradient = cairo.LinearGradient(0, 520, 0, SH)
        gradient.add_color_stop_rgba(0, *rgb("#d8d2c4"))
        gradient.add_color_stop_rgba(1, *rgb("#bdb5a4"))
        ctx.set_source(gradient)
        ctx.fill()
        for i in range(9):
            t = (i + 1) / 10
            y = 522 + (SH - 522) * t * t
            ctx.move_to(520 - 160 * t * t, y)
            ctx.line_to(600 + 160 * t * t, y)
        p.set_colour(ctx, rgb("#9e9686", 0.7))
        ctx.set_line_width(1.2)
        ctx.stroke()
        ls.torii_front(ctx, 560, 700, 330)
    things = p.shapes(SW, SH, buildings)
    p.over(layer, things)

    def boughs(ctx):
        ls.plum_bough(ctx, rng("st1 left"), (-20, 120), 0.25, 420, 22, 4)
        ls.plum_bough(ctx, rng("st1 low"), (-20, 560), -0.35, 300, 18, 4)
        ls.plum_bough(ctx, rng("st1 right"), (SW + 20, 60), math.pi - 0.3, 380, 20, 4)
    bough_layer = p.shapes(SW, SH, boughs)
    p.over(layer, p.drop_shadow(bough_layer, 6, 8, 5, (0.2, 0.15, 0.2, 1), 0.25))
    p.over(layer, bough_layer)
    p.over(layer, falling_petals(rng("st1 petals"), 90))
    ls.place_name(layer, "白梅神社", 60, 610)
    return p.to_image(layer, alpha=False)


def falling_petals(r, count, colours=("#fbf3f5", "#f3bccb")):
    def draw(ctx):
        for _ in range(count):
            x, y, size = r.uniform(0, SW), r.uniform(0, SH), r.uniform(3, 6)
            ctx.save()
            ctx.translate(x, y)
            ctx.rotate(r.uniform(0, math.pi))
            ctx.scale(1, 0.6)
            ctx.arc(0, 0, size, 0, 2 * math.pi)
            ctx.restore()
            p.set_colour(ctx, rgb(r.choice(colours), r.uniform(0.7, 0.95)))
            ctx.fill()
    return p.shapes(SW, SH, draw)


def paint_image_st2():
    """霧の門: a great gate at the top of a stair, half lost in lavender mist."""
    r = rng("RC_IMAGE_ST2")
    layer = ls.sky([(0.0, "#aaa6cc"), (0.5, "#cfcbe4"), (1.0, "#e6e2f0")])
    p.over(layer, ls.haze(ls.land(ls.ridge_profile(330, 60, r, 90), "#8e8ab0", "#a4a0c2"), 0.45, "#d6d2e8"))
    p.over(layer, ls.mist_band(360, 60, r, "#eeeaf6", 0.8))
    for x, height, fade in ((180, 150, 0.6), (850, 170, 0.55)):
        gate = p.shapes(SW, SH, lambda ctx, x=x, height=height: ls.torii_front(
            ctx, x, 470, height, "#a66a74", "#5c3a4c", "#4b4464"))
        p.over(layer, ls.haze(gate, fade, "#d8d4ea"))
    stair = p.shapes(SW, SH, lambda ctx: gate_stair(ctx))
    p.over(layer, stair)
    gate = p.shapes(SW, SH, lambda ctx: ls.hall_front(ctx, 512, 430, 430, "#77749a", "#55527a", "#57527a",
                                                       "#a65a60", "#35324e", storeys=2))
    p.over(layer, ls.haze(gate, 0.18, "#d8d4ea"))
    p.over(layer, ls.mist_band(470, 50, r, "#f1eef8", 0.85, 40))
    p.over(layer, ls.mist_band(640, 90, r, "#f3f0f8", 0.7, 60))
    ls.glow(layer, 512, 260, 200, "#3a3450", 0.4)
    ls.place_name(layer, "霧の門", 60, 610)
    return p.to_image(layer, alpha=False)


def gate_stair(ctx):
    ctx.move_to(440, 432)
    ctx.line_to(584, 432)
    ctx.line_to(800, SH)
    ctx.line_to(224, SH)
    ctx.close_path()
    gradient = cairo.LinearGradient(0, 432, 0, SH)
    gradient.add_color_stop_rgba(0, *rgb("#bdb8d0"))
    gradient.add_color_stop_rgba(1, *rgb("#8e89aa"))
    ctx.set_source(gradient)
    ctx.fill()
    y, step = 440.0, 6.0
    while y < SH:
        t = (y - 432) / (SH - 432)
        ctx.move_to(440 - 216 * t, y)
        ctx.line_to(584 + 216 * t, y)
        y += step
        step *= 1.12
    p.set_colour(ctx, rgb("#6c6890", 0.6))
    ctx.set_line_width(1.4)
    ctx.stroke()


def paint_image_st3():
    """七色の滝: a tall waterfall with a rainbow in its spray."""
    r = rng("RC_IMAGE_ST3")
    layer = ls.sky([(0.0, "#8fcdf0"), (0.6, "#cfeaf4"), (1.0, "#eef8f6")])
    p.over(layer, ls.cumulus(820, 150, 300, 70, r, shade="#d2e0ee"))
    p.over(layer, ls.cliffs(rng("st3 cliffs"), 510, 84, 110, 600))
    p.over(layer, ls.waterfall(430, 590, 110, 560, r))
    p.over(layer, ls.forest_edge(ls.ridge_profile(130, 14, r, 30), r, "#9cc48e", "#6a9a72", 18))
    pool = ls.land(np.full(SW, 560.0) + 6 * np.sin(np.arange(SW) / 40), "#9fd6d2", "#6fb2b8")
    p.over(layer, pool)
    p.over(layer, ls.mist_band(560, 40, r, "#f4fbfb", 0.9, 20))
    ls.rainbow(layer, 512, 720, 420, 70, 0.55, fade_below=560)
    rocks = p.shapes(SW, SH, lambda ctx: pool_rocks(ctx, rng("st3 rocks")))
    p.over(layer, rocks)
    ls.place_name(layer, "七色の滝", 60, 610)
    return p.to_image(layer)


def pool_rocks(ctx, r):
    for x, y, radius in ((140, 640, 60), (300, 700, 40), (860, 650, 70), (700, 720, 36), (960, 730, 50)):
        ls_boulder(ctx, x, y, radius, r)


def ls_boulder(ctx, x, y, radius, r):
    p.blob_path(ctx, x, y, radius, radius * 0.6, r, lobes=6, wobble=0.2)
    ctx.set_source(p_radial(x - radius * 0.3, y - radius * 0.4, radius * 1.4, rgb("#b9c3c9"), rgb("#5e6b76")))
    ctx.fill_preserve()
    p.set_colour(ctx, rgb("#3f4a55"))
    ctx.set_line_width(1.5)
    ctx.stroke()
    p.blob_path(ctx, x - radius * 0.1, y - radius * 0.35, radius * 0.6, radius * 0.22, r, lobes=5, wobble=0.3)
    p.set_colour(ctx, rgb("#8fb486", 0.9))
    ctx.fill()


def range_skyline(r, summits, base):
    """The top edge (y per column) of a range of summits (x, y, half width):
    each falls away to `base` over its half width, steep near the top and
    spreading lower down, roughened a little."""
    xs = np.arange(SW, dtype=np.float32) + 0.5
    top = np.full(SW, float(base))
    rough = np.asarray(p.fractal(SW, 1, 14, r, octaves=4, falloff=0.6))[0]
    for x, y, half in summits:
        d = np.abs(xs - x) / half
        top = np.minimum(top, y + (base - y) * (0.55 * d + 0.45 * d * d))
    return top + 7 * rough


def painted_range(r, skyline, ridges, light=(-1.0, -0.5), snow_reach=(95, 45, 40, 40)):
    """Rock under a skyline, painted from a height field: each ridge (x, y,
    drift) runs from its summit down the slope, gullies furrow the faces, and
    the light (dx, dy) splits every ridge into a warm lit face and a cool
    lavender shade in two soft tones. Snow caps each summit over its reach;
    a sunlit rim and a dark coloured line run along the skyline. Returns the
    layer and the tone (0 shade .. 1 lit) for what grows on it."""
    xs, ys = p.grid(SW, SH)
    mask = p.smoothstep(-0.8, 0.8, ys - skyline[None, :])
    depth = np.clip(ys - skyline[None, :], 0, None)
    z = np.full((SH, SW), -1e4, np.float32)
    wander = np.asarray(p.fractal(1, SH, 40, r, octaves=3))[:, 0][:, None]
    for sx, sy, drift in ridges:
        ridge_x = sx + (ys - sy) * drift + 10 * wander
        z = np.maximum(z, -np.abs(xs - ridge_x) * 1.2 - 0.4 * (ys - sy))
    west = xs < ridges[0][0]
    gullies = np.where(west, ls.shear_rows(p.noise(SW, SH, 7, r, aspect=4), 0.6),
                       ls.shear_rows(p.noise(SW, SH, 7, r, aspect=4), -0.6))
    z = p.blur(z + 9 * gullies + 4 * p.fractal(SW, SH, 20, r, octaves=2), 2.0)
    shade = p.hillshade(z, light)
    tone = p.blur(0.25 * shade + 0.75 * p.smoothstep(0.50, 0.60, shade), 0.8)
    lit, mid, dark = (np.array(rgb(c)[:3], np.float32) for c in ("#efe2cc", "#b9acb4", "#6e6c96"))
    t = tone[..., None]
    colours = np.where(t > 0.5, mid + (lit - mid) * (t - 0.5) * 2, dark + (mid - dark) * t * 2)
    colours = colours * (1 + 0.025 * p.fractal(SW, SH, 3, r, octaves=2))[..., None]
    cap = np.full((SH, SW), 1e4, np.float32)
    for (sx, sy, _), reach in zip(ridges, snow_reach):
        below = ys - sy  # a cap reaches down its summit's slopes, not up a higher one's
        cap = np.minimum(cap, (np.where(below > 0, below, -3 * below) + np.abs(xs - sx) * 0.35) / reach)
    snow = p.smoothstep(1.0, 0.6, cap + 0.35 * p.fractal(SW, SH, 8, r, octaves=3)) * mask
    snow_colour = np.array(rgb("#fdfbf6")[:3]) * (0.8 + 0.2 * t) + np.array(rgb("#b8c4e6")[:3]) * (0.2 - 0.2 * t)
    colours += (snow_colour - colours) * snow[..., None]
    rim = np.exp(-depth / 2.5) * mask * p.smoothstep(0.45, 0.65, shade)
    colours += (np.array(rgb("#fff8e8")[:3]) - colours) * (rim * 0.75)[..., None]
    edge = np.exp(-depth / 1.0) * mask
    colours += (np.array(rgb("#3e3a5e")[:3]) - colours) * (edge * 0.6)[..., None]
    return p.from_colours(np.clip(colours, 0, 1), mask), tone


def autumn_wood(r, ground, tone, tree_line, haze_colour="#c8d6ea"):
    """Crowns of maples, a few pines among them, over the slopes below a
    ragged tree line: small and hazy high up, larger and brighter lower down,
    lit like the slope they stand on (`tone`) and only where `ground` is."""
    line = np.asarray(p.fractal(SW, 1, 30, r, octaves=3))[0]
    palette = [("#ffb65a", "#d8682e"), ("#ff8a4a", "#b8442e"), ("#f6d060", "#b8862e"),
               ("#e05a3a", "#8a2e2a"), ("#9ab46a", "#4e6a44"), ("#ffa040", "#c05a2a")]

    def draw(ctx):
        y = tree_line - 40
        while y < SH + 10:
            size = 2.6 + max(y - tree_line, 0) * 0.018
            x = r.uniform(-10, 0)
            while x < SW + 10:
                xi = int(min(max(x, 0), SW - 1))
                yy = y + r.uniform(-2, 2)
                yi = int(min(max(yy, 0), SH - 1))
                if yy > tree_line + 28 * line[xi] + r.uniform(0, 18) and ground[yi, xi] > 0.99:
                    light, shade = r.choice(palette)
                    colour = mix(mix(rgb("#4a3a5a"), rgb(shade), 0.75), rgb(light), float(tone[yi, xi]))
                    far = float(np.clip(1 - (yy - tree_line) / 260, 0, 1))
                    p.circle_path(ctx, x, yy, size * r.uniform(0.8, 1.15))
                    ctx.set_source_rgba(*mix(colour, rgb(haze_colour), 0.35 * far))
                    ctx.fill()
                x += size * r.uniform(1.2, 1.8)
            y += size * 0.9
    return p.shapes(SW, SH, draw)


def paint_image_st4():
    """大風の峰: the wind-swept peak under racing clouds, snow on its head, rock
    faces in sun and shade, maples blazing on its slopes, a banner of cloud
    torn off the summit."""
    r = rng("RC_IMAGE_ST4")
    xs, ys = p.grid(SW, SH)
    layer = ls.sky([(0.0, "#4f98de"), (0.55, "#a6cfee"), (1.0, "#e4eff3")])
    ls.glow(layer, 150, 80, 320, "#fff2d4", 0.35)
    cirrus = p.smoothstep(0.4, 1.6, ls.shear_rows(p.fractal(SW, SH, 30, r, octaves=4, aspect=0.15), 0.2))
    p.over(layer, p.from_mask(cirrus * p.smoothstep(460, 160, ys) * 0.45, rgb("#ffffff")))
    p.over(layer, ls.haze(ls.land(ls.ridge_profile(440, 50, r, 110), "#9fb4d4", "#b8c8dc"), 0.5, "#d6e4f0"))
    summits = [(560, 110, 430, 0.10), (830, 260, 230, 0.22), (230, 310, 260, -0.14)]
    skyline = range_skyline(rng("st4 peak"), [(x, y, half) for x, y, half, _ in summits], 760)
    peak, tone = painted_range(rng("st4 faces"), skyline, [(x, y, drift) for x, y, _, drift in summits])
    p.over(layer, peak)
    p.over(layer, autumn_wood(rng("st4 wood"), peak[..., 3], tone, 400))
    banner = p.smoothstep(-0.5, 0.5, p.fractal(SW, SH, 14, rng("st4 banner"), octaves=4, aspect=0.3))
    along = np.clip((xs - 565) / 400, 0, 1)
    reach = (p.smoothstep(555, 600, xs) * (1 - along) ** 1.5 *
             np.exp(-((ys - 128 - (xs - 560) * 0.12) / (10 + 50 * along)) ** 2))
    p.over(layer, p.from_mask(np.clip(banner * reach * 1.4, 0, 0.9), rgb("#fbfcff")))
    for cx, base, width, height in ((170, 220, 300, 110), (940, 130, 230, 80)):
        p.over(layer, ending.cloud(ending.heap(r, cx, base, width, height, rows=4), (-0.6, -1), ending.WHITE_CLOUD,
                                   ending.WHITE_LINE, elevation=0.7, base=base))
    p.over(layer, ls.land(ls.ridge_profile(620, 36, r, 70), "#b4bf6e", "#8a9c58", texture=0.06, r=r))
    p.over(layer, p.shapes(SW, SH, lambda ctx: ending.grove(ctx, rng("st4 maples"), 570, 690, 9, sizes=(30, 64),
                                                             avoid=(-100, 300), strict=True)))
    p.over(layer, wind_grass(rng("st4 grass"), 650))
    p.over(layer, wind_lines(rng("st4 wind"), 10))
    p.over(layer, flying_leaves(rng("st4 leaves"), 36))
    ls.place_name(layer, "大風の峰", 60, 610)
    return p.to_image(layer)


def wind_grass(r, top):
    """Blades of grass on the near slope, all bent the same way."""
    def draw(ctx):
        for _ in range(900):
            x = r.uniform(-20, SW + 20)
            y = r.uniform(top + 10, SH + 10)
            length = r.uniform(12, 26) * (0.6 + (y - top) / (SH - top))
            ctx.move_to(x, y)
            ctx.curve_to(x + length * 0.2, y - length * 0.6, x + length * 0.6, y - length * 0.8, x + length, y - length * 0.7)
            p.set_colour(ctx, rgb(r.choice(("#a9c786", "#86a862", "#c0d39a")), 0.8))
            ctx.set_line_width(r.uniform(1.2, 2.2))
            ctx.stroke()
    return p.shapes(SW, SH, draw)


def wind_lines(r, count):
    def draw(ctx):
        ctx.set_line_cap(1)
        for _ in range(count):
            x, y = r.uniform(-100, SW - 100), r.uniform(60, 560)
            length = r.uniform(200, 420)
            ctx.move_to(x, y)
            ctx.curve_to(x + length * 0.3, y - 20, x + length * 0.7, y + 24, x + length, y - 6)
            gradient = cairo.LinearGradient(x, y, x + length, y)
            gradient.add_color_stop_rgba(0, 1, 1, 1, 0)
            gradient.add_color_stop_rgba(0.5, 1, 1, 1, 0.7)
            gradient.add_color_stop_rgba(1, 1, 1, 1, 0)
            ctx.set_source(gradient)
            ctx.set_line_width(r.uniform(2, 4))
            ctx.stroke()
    return p.shapes(SW, SH, draw)


def flying_leaves(r, count):
    def draw(ctx):
        for _ in range(count):
            x, y, size = r.uniform(0, SW), r.uniform(40, 700), r.uniform(6, 12)
            ctx.save()
            ctx.translate(x, y)
            ctx.rotate(r.uniform(0, 2 * math.pi))
            ending.maple_leaf_path(ctx, 0, 0, size, 0.0)
            ctx.restore()
            p.fill_and_edge(ctx, rgb(r.choice(MAPLE)), rgb("#7a4a34"), 1.0)
    return p.shapes(SW, SH, draw)


ST5_SUN = (800, 120)


def sea_of_cloud(r, top, bottom, rows, sizes, haze, far="#c4d6ee"):
    """Rows of heaped cloud tops from `top` (the far row) to `bottom`, each
    shaded by its own relief and lit from the sun: puffs grow from sizes[0]
    to sizes[1] and the haze thins towards the viewer. Shadows of clouds
    above drift over it, and the side under the sun is warmer."""
    xs, ys = p.grid(SW, SH)
    layer = p.blank(SW, SH)
    for k in range(rows):
        t = k / (rows - 1)
        y = top + (bottom - top) * t ** 1.5
        size = sizes[0] + (sizes[1] - sizes[0]) * t ** 1.6
        puffs = []
        x = -size * r.uniform(0.5, 1.5)
        while x < SW + size:
            radius = size * r.uniform(0.55, 1.05)
            puffs.append((x, y - radius * r.uniform(0.05, 0.45), radius))
            x += radius * r.uniform(0.8, 1.3)
        puffs.append((SW / 2, y + SW * 2, SW * 2))  # the body of the row, under its tops
        light = (ST5_SUN[0] - SW / 2, ST5_SUN[1] - y)
        row = ending.cloud(puffs, light, ending.WHITE_CLOUD, ending.WHITE_LINE, rim="#fff4dc", elevation=0.9)
        p.over(layer, ls.haze(row, haze * (1 - t) ** 1.5, far))
    shadow = p.smoothstep(0.0, 0.8, p.fractal(SW, SH, 70, r, octaves=3, aspect=0.35)) * 0.22
    tint = np.array(rgb("#7f92c8")[:3], np.float32)
    layer[..., :3] = layer[..., :3] * (1 - shadow[..., None]) + tint * layer[..., 3:4] * shadow[..., None]
    warm = np.exp(-((xs - ST5_SUN[0]) / 420) ** 2) * 0.12 * layer[..., 3]
    layer[..., :3] = np.minimum(layer[..., :3] + np.array(rgb("#fff0d0")[:3], np.float32) * warm[..., None],
                                layer[..., 3:4])
    return layer


def paint_image_st5():
    """大風の峰2: high above the peak in the open sky. The snow-capped summit
    breaks through a sea of cloud that hides the world below; towers of
    cumulus stand on the horizon, and the sun stands high and bright."""
    r = rng("RC_IMAGE_ST5")
    xs, ys = p.grid(SW, SH)
    layer = ls.sky([(0.0, "#2a64bc"), (0.45, "#6aa6e4"), (0.8, "#bcdaf2"), (1.0, "#e6f1f8")])
    ls.glow(layer, *ST5_SUN, 300, "#fff4d8", 0.6)
    ls.glow(layer, *ST5_SUN, 60, "#ffffff", 0.6)
    cirrus = p.smoothstep(0.2, 1.1, ls.shear_rows(p.fractal(SW, SH, 40, r, octaves=3, aspect=0.1), -0.12))
    p.over(layer, p.from_mask(p.blur(cirrus * p.smoothstep(360, 40, ys), 2) * 0.35, rgb("#ffffff")))
    for cx, base, width, height in ((90, 470, 340, 260), (930, 460, 260, 170)):
        tower = ending.cloud(ending.heap(rng(f"st5 tower {cx}"), cx, base, width, height, rows=6),
                             (ST5_SUN[0] - cx, ST5_SUN[1] - base), ending.WHITE_CLOUD, ending.WHITE_LINE,
                             rim="#fff4dc", elevation=0.8, base=base)
        p.over(layer, ls.haze(tower, 0.12, "#c4d8ee"))
    for x, y, half in ((180, 400, 130), (850, 405, 100)):
        far, _ = painted_range(rng(f"st5 far faces {x}"), range_skyline(rng(f"st5 far {x}"), [(x, y, half)], 640),
                               [(x, y, 0.1)])
        p.over(layer, ls.haze(far, 0.5, "#c4d8ee"))
    p.over(layer, sea_of_cloud(rng("st5 far sea"), 430, 490, 6, (8, 22), haze=0.6))
    summits = [(430, 180, 330, 0.06), (290, 320, 190, -0.2), (600, 300, 170, 0.22), (720, 400, 140, 0.3)]
    skyline = range_skyline(rng("st5 peak"), [(x, y, half) for x, y, half, _ in summits], 640)
    peak, _ = painted_range(rng("st5 faces"), skyline, [(x, y, drift) for x, y, _, drift in summits],
                            light=(0.9, -0.6), snow_reach=(70, 30, 30, 25))
    p.over(layer, ls.haze(peak, 0.1, "#c8daee"))
    mist = np.exp(-((ys - 480) / 40) ** 2) * p.smoothstep(-0.8, 0.8, p.fractal(SW, SH, 24, r, octaves=3, aspect=0.3))
    p.over(layer, p.from_mask(mist * 0.8, rgb("#eef3fb")))
    p.over(layer, sea_of_cloud(rng("st5 near sea"), 500, 800, 7, (22, 110), haze=0.3))
    for cx, base, width, height in ((880, 330, 260, 130), (150, 240, 200, 70)):
        p.over(layer, ending.cloud(ending.heap(r, cx, base, width, height, rows=4), (0.6, -1), ending.WHITE_CLOUD,
                                   ending.WHITE_LINE, rim="#fff4dc", elevation=0.7, base=base))
    p.over(layer, wind_lines(rng("st5 wind"), 10))
    ls.place_name(layer, "大風の峰2", 60, 610)
    return p.to_image(layer)


PAINTERS.update({
    "RC_IMAGE_ST1": paint_image_st1,
    "RC_IMAGE_ST2": paint_image_st2,
    "RC_IMAGE_ST3": paint_image_st3,
    "RC_IMAGE_ST4": paint_image_st4,
    "RC_IMAGE_ST5": paint_image_st5,
})


# ================================================================ result screens

def paint_bg_clear():
    """A celebratory sunlit sky: light where the heading and counters are written."""
    r = rng("RC_BG_CLEAR")
    layer = ls.sky([(0.0, "#a9dcfa"), (0.5, "#d9f0fb"), (1.0, "#fdf6e6")])
    ls.glow(layer, 880, 90, 380, "#fff8e0", 0.55)
    ls.sun_rays(layer, 880, 90, "#fff6dc", 0.18, 16, r)
    # heaped clouds round the lower right, lit by the sun above them
    for cx, base, width, height in ((960, 470, 260, 120), (800, 610, 420, 200), (560, 720, 460, 160),
                                    (110, 780, 420, 130)):
        p.over(layer, ending.cloud(ending.heap(r, cx, base, width, height, rows=4), (0.3, -1), ending.WHITE_CLOUD,
                                   ending.WHITE_LINE, elevation=0.75, base=base))
    p.over(layer, sparkles(rng("clear sparkles"), 40, (560, 1000, 40, 520)))
    return p.to_image(layer, alpha=False)


def sparkles(r, count, box):
    """Small four-pointed glints scattered in a box (x0, x1, y0, y1)."""
    x0, x1, y0, y1 = box

    def draw(ctx):
        for _ in range(count):
            x, y, size = r.uniform(x0, x1), r.uniform(y0, y1), r.uniform(4, 11)
            ctx.move_to(x, y - size)
            for k in range(4):
                a = -math.pi / 2 + (k + 0.5) * math.pi / 2
                ctx.line_to(x + math.cos(a) * size * 0.22, y + math.sin(a) * size * 0.22)
                b = -math.pi / 2 + (k + 1) * math.pi / 2
                ctx.line_to(x + math.cos(b) * size, y + math.sin(b) * size)
            ctx.close_path()
            p.set_colour(ctx, (1, 1, 0.94, r.uniform(0.6, 0.95)))
            ctx.fill()
    return p.blur(p.shapes(SW, SH, draw), 0.5)


def paint_bg_over():
    """A melancholy dusk, still pale enough for dark text."""
    r = rng("RC_BG_OVER")
    layer = ls.sky([(0.0, "#b9b4d6"), (0.45, "#dcd0e2"), (0.75, "#f0d6d2"), (1.0, "#f6e2d2")])
    ls.glow(layer, 780, 700, 320, "#ffd8b8", 0.3)
    for y, thickness, colour in ((180, 26, "#c9bfdc"), (300, 20, "#e2cfdc"), (420, 16, "#efd3d4")):
        p.over(layer, ls.mist_band(y, thickness, rng(f"over {y}"), colour, 0.8, 50))
    hills = ls.land(ls.ridge_profile(690, 30, r, 120), "#b9aecb", "#a89fbe")
    p.over(layer, ls.haze(hills, 0.3, "#e6d8e4"))
    near = ls.land(ls.ridge_profile(735, 14, r, 60), "#a096b6", "#928aac")
    p.over(layer, near)
    return p.to_image(layer, alpha=False)


PAINTERS.update({
    "RC_BG_CLEAR": paint_bg_clear,
    "RC_BG_OVER": paint_bg_over,
})


# ================================================================ ending pictures

PAINTERS.update(ending.PAINTERS)
