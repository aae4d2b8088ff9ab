"""Stage 5's sky: a snowy summit breaking through a dusk cloud sea, seen from
high above and a little to the south.

The picture is a small world of heights in pixels: far below, the dark
valleys; the low cloud sea over them; heaps of the upper cloud deck; and the
summit, a pyramid of hollow faces furrowed by ribs and couloirs that run down
its fall lines. The world is lit by a low evening sun from the upper left,
shadows included, then drawn tilted: each point rises up the picture by its
height, so the summit stands up out of the clouds and hides what lies behind
it. Everything repeats with the picture's height.
"""
import math

import numpy as np
from scipy import ndimage

from common import rng, rgb
import painting as p

W, H = 640, 1536

# How far a point rises up the picture per pixel of height: seen from about
# 55 degrees above the horizon.
TILT = 0.75

# The summit: where its top stands on the map (it rises TILT * PEAK_RISE
# higher in the picture), and its height above the cloud sea.
PEAK_X, PEAK_Y = 390.0, 640.0
PEAK_RISE = 300.0
# Its faces: the way each looks (radians, y down), how far it runs from the
# top to the cloud sea (px) and how hollow it falls (1: a plane).
PEAK_FACES = ((-1.75, 160.0, 1.25), (-0.17, 190.0, 1.35), (1.40, 175.0, 1.2), (2.88, 185.0, 1.3))
# Lesser tops on its arêtes: offset from the top (px), height and size (of
# the summit's).
SHOULDERS = ((115.0, -85.0, 0.5, 0.42), (-95.0, 95.0, 0.44, 0.36), (100.0, 105.0, 0.42, 0.36))

SUN_LIGHT = (-1.0, -0.7)  # from the upper left, like every stage
SUN_ELEVATION = math.radians(24)
SUN = np.array([1.1, 0.76, 0.52], np.float32)     # the low sun's colour
SKY = np.array([0.13, 0.18, 0.44], np.float32)    # the light of the sky above
DEPTHS = np.array([0.08, 0.10, 0.26], np.float32)  # the air far below

FLOOR = -24.0  # the valleys far below, px
SEA_ON_FLANKS = 35.0  # how high the cloud sea stands up the summit's flanks, px


def paint_bg_5():
    """High above the peak in the open sky: the cloud sea far below, the snowy
    summit breaking through it, evening light from the upper left.

    The last stage is the richest and the deepest in tone: lavender cloud
    over ultramarine depths, so every bullet is brighter than the sky. It
    scrolls seven pixels a frame, so its shapes are large and soft."""
    r = rng("RC_BG_5")
    world = World(r)
    seen = tilted(np.dstack([world.colours(), world.height, world.spindrift_source(), world.foot()]), world.height)
    layer = p.blank(W, H)
    layer[..., :3] = seen[..., :3]
    layer[..., 3] = 1.0
    # Drifting cloud lies in front of all that is lower than it.
    under_drift = p.smoothstep(DRIFT_LEVEL + 25, DRIFT_LEVEL - 5, seen[..., 3])
    drift = drifting_cloud(rng("RC_BG_5 drift"), p.blur(seen[..., 5], 10, loop=True))
    p.over(layer, p.scaled_alpha(drift_shadow(drift), under_drift))
    p.over(layer, p.scaled_alpha(drift, under_drift))
    p.over(layer, spindrift(seen[..., 4], rng("RC_BG_5 spindrift")))
    p.over(layer, sun_shafts(r))
    streaks = p.smoothstep(1.3, 2.7, p.noise(W, H, 3, r, loop=True, aspect=14))
    p.over(layer, p.from_mask(p.blur(streaks, 1.5, loop=True) * 0.10, rgb("#dfe4f6")))
    return p.to_image(layer, alpha=False)


class World:
    """The heights and materials of everything under the sky."""

    def __init__(self, r):
        self.r = r
        self.floor = FLOOR + 6 * p.fractal(W, H, 60, r, loop=True, octaves=3)
        self.sea = cloud_sea(rng("RC_BG_5 low"))
        self.peak, self.rock, self.crest = mountain(rng("RC_BG_5 summit"))
        self.height = np.maximum.reduce([self.floor, self.sea, self.peak])
        self.cloudy = p.smoothstep(4.0, -2.0, self.peak - self.sea)

    def colours(self):
        # Clouds are soft: their light follows their broad swell, not every crease.
        soft = self.height + (p.blur(self.height, 2, loop=True) - self.height) * self.cloudy
        n = normals(soft)
        sun = np.clip(n @ sun_vector(), 0, 1)
        shadow = sunlit(self.height)
        # Hollows between billows and under crests see less of the sky.
        open_sky = np.clip(1 + (self.height - p.blur(self.height, 10, loop=True)) / 40, 0.45, 1.0)
        sky = (0.5 + 0.5 * n[..., 2]) * open_sky
        clouds = cloud_colours(self.height, sun, shadow, sky)
        rock = mountain_colours(self.height, n, sun * shadow, sky, self.rock, self.r)
        colours = rock + (clouds - rock) * self.cloudy[..., None]
        return haze(colours, self.height)

    def foot(self):
        """The summit's lowest flanks, where the cloud wraps round it."""
        return p.smoothstep(-30.0, 10.0, self.peak) * p.smoothstep(130.0, 55.0, self.peak)

    def spindrift_source(self):
        """Where the wind tears snow off: the highest crests."""
        return self.crest * p.smoothstep(0.78, 0.95, self.peak / PEAK_RISE)


# ---------------------------------------------------------------- clouds

def cloud_sea(r):
    """The low cloud sea: long, slow swells over a floor of rounded cells
    (big ones and smaller ones over them), torn open here and there onto the
    depths."""
    swell = p.fractal(W, H, 70, r, loop=True, octaves=3, aspect=0.7)
    cells = p.blur(16 * domes(64, r) + 6 * domes(26, r), 1.5, loop=True)
    # Here the billows heap up, there they flatten into a smooth sheet.
    heaped = p.smoothstep(-0.9, 0.7, p.fractal(W, H, 110, r, loop=True, octaves=2))
    surface = 8 * swell + cells * (0.25 + 0.75 * heaped) * p.smoothstep(-1.2, 0.4, swell)
    open_air = p.smoothstep(-1.4, -1.9, swell + 0.1 * p.fractal(W, H, 14, r, loop=True, octaves=2))
    return (surface + (FLOOR - 10 - surface) * open_air).astype(np.float32)


def domes(cell, r):
    """Rounded cells about `cell` px across, touching in creases: 0 .. 1.
    The rows of cells fit the picture's height, so they repeat with it."""
    columns, rows = int(math.ceil(W / cell)) + 2, int(round(H / cell))
    size_y = H / rows
    points = np.array([[r.random(), r.random()] for _ in range(columns * rows)], np.float32).reshape(rows, columns, 2)
    xs, ys = p.grid(W, H)
    ci, cj = np.floor(xs / cell).astype(int), np.floor(ys / size_y).astype(int)
    nearest = np.full(xs.shape, 1e9, np.float32)
    for ox in (-1, 0, 1):
        for oy in (-1, 0, 1):
            i, j = ci + ox, cj + oy
            point = points[j % rows, np.clip(i, 0, columns - 1)]
            dx = xs - (i + point[..., 0]) * cell
            dy = p.loop_distance(ys, (j + point[..., 1]) * size_y, H)
            nearest = np.minimum(nearest, np.hypot(dx, dy))
    return np.sqrt(np.clip(1 - (nearest / (0.75 * cell)) ** 2, 0, 1))


def cloud_colours(height, sun, shadow, sky):
    """Cloud tops in the evening: rose where the sun falls, lavender and blue
    in the shade; the light wraps softly round each billow."""
    high = p.smoothstep(0.0, 55.0, height)[..., None]
    lit = CLOUD_LIT_LOW + (CLOUD_LIT_HIGH - CLOUD_LIT_LOW) * high
    shade = CLOUD_SHADE_LOW + (CLOUD_SHADE_HIGH - CLOUD_SHADE_LOW) * high
    wrapped = np.clip((sun + 0.3) / 1.3, 0, 1) * shadow
    return shade * (0.6 + 0.4 * sky[..., None]) + (lit - shade) * wrapped[..., None]


CLOUD_LIT_LOW = np.array(rgb("#dcaab4")[:3], np.float32)
CLOUD_LIT_HIGH = np.array(rgb("#ffc4a4")[:3], np.float32)
CLOUD_SHADE_LOW = np.array(rgb("#343e86")[:3], np.float32)
CLOUD_SHADE_HIGH = np.array(rgb("#474f9a")[:3], np.float32)


# The drifting cloud: thin, flat banks at about this height, below the summit.
DRIFT_LEVEL = 40.0


def drifting_cloud(r, foot):
    """Soft banks of cloud drifting between the sea and the summit's
    shoulders, gathered round its foot: rose on the edges towards the sun,
    blue beneath."""
    density = p.fractal(W, H, 80, r, loop=True, octaves=3, aspect=0.8) - 0.4
    density += foot * (1.4 + 1.6 * p.smoothstep(-0.8, 0.8, p.fractal(W, H, 22, r, loop=True, octaves=2)))
    density += 0.45 * p.fractal(W, H, 14, r, loop=True, octaves=2)
    mask = p.smoothstep(0.7, 1.8, density)
    relief = p.blur(mask, 6, loop=True) * 40 + 5 * p.blur(density, 3, loop=True)
    lit = p.hillshade(relief, light=SUN_LIGHT, loop=True)
    colours = p.colour_ramp(lit, [(0.0, "#343e84"), (0.55, "#5a60a4"), (0.85, "#9286b4"), (1.0, "#d8aaa8")])
    return p.from_colours(colours, mask * 0.9)


def drift_shadow(drift):
    """What the drifting cloud throws on the sea, away from the low sun."""
    sun = sun_vector()
    across = math.hypot(sun[0], sun[1])
    reach = DRIFT_LEVEL * across / sun[2]
    dx, dy = round(-sun[0] / across * reach), round(-sun[1] / across * reach)
    mask = p.blur(np.roll(drift[..., 3], (dy, dx), axis=(0, 1)), 6, loop=True)
    return p.from_mask(mask * 0.4, rgb("#10163c"))


# The wind over the summit: towards the right, a little down the picture.
WIND = (1.0, 0.22)


def spindrift(source, r, steps=80, step=2.5):
    """Snow torn off the highest crests by the wind: a plume streaming away
    downwind, spreading and thinning, torn into wisps, lit by the last sun."""
    plume = np.zeros_like(source)
    carried = p.blur(source, 1.0, loop=True)
    for k in range(1, steps + 1):
        carried = ndimage.shift(carried, (WIND[1] * step, WIND[0] * step), order=1, mode="grid-wrap")
        carried = p.blur(carried, 0.6, loop=True)
        plume = np.maximum(plume, carried * (1 - k / steps) ** 0.7)
    wisps = 0.3 + 0.7 * p.smoothstep(-1.0, 1.2, p.fractal(W, H, 14, r, loop=True, octaves=3, aspect=0.3))
    mask = np.clip(plume * 4.0, 0, 1) * wisps
    return p.from_mask(mask * 0.5, rgb("#ffe0d6"))


def haze(colours, height):
    """The lower, the deeper in the evening air: darker, bluer, flatter."""
    depth = p.smoothstep(60.0, FLOOR, height)[..., None]
    return colours + (DEPTHS - colours) * (0.65 * depth)


# ---------------------------------------------------------------- the summit

def pyramid(dx, dy, rise, scale, knolls):
    """A pyramid peak: hollow faces that meet in sharp arêtes, each face
    scooped deeper down its middle, so what runs down it gathers there, and
    swelling in knolls of its own, so the arêtes break into notches and
    towers. Returns the height and how far below the nearest arête (px)."""
    faces = []
    for (look, reach, hollow), knoll in zip(PEAK_FACES, knolls):
        out = (dx * math.cos(look) + dy * math.sin(look)) / (reach * scale)
        across = (dy * math.cos(look) - dx * math.sin(look)) / (reach * scale)
        face = np.where(out < 1, np.clip(1 - out, 0, None) ** hollow, (1 - out) * hollow)
        scoop = 0.16 * np.clip(out, 0, None) * np.exp(-(across / (0.55 * np.clip(out, 0.05, None))) ** 2)
        faces.append(rise * (face - scoop) + knoll * scale)
    faces = np.sort(np.stack(faces), axis=0)
    return faces[0], faces[1] - faces[0]


def mountain(r):
    """The summit's height above the cloud sea in px, where its rock shows
    through the snow (0..1) and where its arêtes run (0..1). Its foot never
    reaches the picture's edges."""
    xs, ys = p.grid(W, H)
    bend_x, bend_y = p.noise(W, H, 45, r) * 14, p.noise(W, H, 45, r) * 14
    dx, dy = xs - PEAK_X + bend_x, ys - PEAK_Y + bend_y
    knolls = [9 * p.fractal(W, H, 22, r, octaves=2) for _ in PEAK_FACES]
    height, below_crest = pyramid(dx, dy, PEAK_RISE, 1.0, knolls)
    height += 22 * np.clip(1 - np.hypot(dx, dy) / 50, 0, 1) ** 2  # the topmost horn
    for sx, sy, rise, scale in SHOULDERS:
        shoulder, under = pyramid(dx - sx, dy - sy, PEAK_RISE * rise, scale, knolls)
        below_crest = np.where(shoulder > height, under, below_crest)
        height = np.maximum(height, shoulder)
    ribs = rock_ribs(height, below_crest, r)
    height = height + ribs
    patches = p.smoothstep(-0.6, 0.8, p.noise(W, H, 30, r))
    crest = p.smoothstep(6.0, 1.0, below_crest)
    # Rock shows along the ribs in broken lengths, and on the arêtes.
    broken = p.smoothstep(-0.5, 0.3, p.noise(W, H, 7, r))
    rock = np.clip(p.smoothstep(1.5, 5.0, ribs) * broken + 0.7 * crest * p.smoothstep(0.2, 0.6, patches), 0, 1)
    # Bare rock is blocky: sharp little facets where the snow is smooth.
    height += rock * 3.5 * np.abs(p.fractal(W, H, 5, r, octaves=2))
    # The cloud sea stands high on its flanks: only the steep upper mountain shows.
    height -= SEA_ON_FLANKS
    return np.maximum(height, FLOOR - 40), rock, crest


def rock_ribs(height, below_crest, r, count=80):
    """Ribs of rock running down the faces from the arêtes: each follows the
    fall line from a point on a crest, standing sharp and narrow at the top,
    broader and lower as it goes down. Returns how high they stand (px)."""
    gy, gx = np.gradient(ndimage.gaussian_filter(height, 2.0))
    starts = np.argwhere((below_crest < 3) & (height > PEAK_RISE * 0.3) & (height < PEAK_RISE * 0.92))
    tracks = np.zeros(height.shape, bool)
    rise = np.zeros(height.shape, np.float32)
    width = np.ones(height.shape, np.float32)
    for _ in range(count):
        y, x = (float(v) + 0.5 for v in starts[r.randrange(len(starts))])
        tall, top = r.uniform(5.0, 12.0), height[int(y), int(x)]
        # Step off the crest first, so the rib runs down one face.
        side = r.choice((-1, 1))
        for step in range(600):
            iy, ix = int(y), int(x)
            if not (0 <= ix < W and 0 <= iy < H) or height[iy, ix] < 10:
                break
            fall = 1 - height[iy, ix] / top  # 0 at its top, 1 at the cloud sea
            tracks[iy, ix] = True
            rise[iy, ix] = tall * (1 - 0.6 * fall) * min(step / 12, 1)
            width[iy, ix] = 2.5 + 9 * fall
            g = math.hypot(gx[iy, ix], gy[iy, ix]) + 1e-6
            ox, oy = -gx[iy, ix] / g, -gy[iy, ix] / g
            if step < 4:
                ox, oy = ox - side * oy, oy + side * ox
            x, y = x + ox, y + oy
    distance, (iy, ix) = ndimage.distance_transform_edt(~tracks, return_indices=True)
    return rise[iy, ix] * np.clip(1 - distance / width[iy, ix], 0, 1) ** 1.4


def fall_lines(gx, gy, cell, r):
    """Ribs and gullies running straight down the slopes: a patch of stripes
    across the fall line round each point of a jittered grid, blended so
    they break and branch like a mountain's drainage. -1 gully .. 1 rib."""
    slope = np.hypot(gx, gy) + 1e-6
    across_x, across_y = -gy / slope, gx / slope
    xs, ys = p.grid(W, H)
    columns, rows = int(math.ceil(W / cell)) + 2, int(math.ceil(H / cell)) + 2
    jitter = np.array([[r.random(), r.random()] for _ in range(columns * rows)], np.float32)
    jitter = jitter.reshape(rows, columns, 2)
    ci, cj = np.floor(xs / cell).astype(int), np.floor(ys / cell).astype(int)
    total = np.zeros_like(gx)
    weight = np.zeros_like(gx)
    for ox in (-1, 0, 1):
        for oy in (-1, 0, 1):
            i, j = ci + ox, cj + oy
            offset = jitter[np.clip(j, 0, rows - 1), np.clip(i, 0, columns - 1)]
            dx = xs - (i + 0.25 + 0.5 * offset[..., 0]) * cell
            dy = ys - (j + 0.25 + 0.5 * offset[..., 1]) * cell
            w = np.exp(-(dx * dx + dy * dy) / (cell * cell * 0.7))
            phase = (dx * across_x + dy * across_y) * (math.pi / cell)
            total += w * (1 - 2 * np.abs(np.sin(phase)) ** 0.6)
            weight += w
    return total / (weight + 1e-6)


def mountain_colours(height, n, light, sky, rock, r):
    """Snow on the faces and down the couloirs, dark rock on the ribs and in
    bands where it is too steep to hold; warm where the sun strikes, blue in
    the shade, the top in the brightest light."""
    steep = np.sqrt(np.clip(1 / n[..., 2] ** 2 - 1, 0, None))
    # The summit tower is too steep for much snow: rock, with snow on its ledges.
    ledges = p.noise(W, H, 5, r, loop=True) + 0.6 * (steep - 2.0)
    tower = p.smoothstep(0.68, 0.8, height / PEAK_RISE) * p.smoothstep(-0.2, 0.4, ledges)
    bare = np.clip(rock + tower + p.smoothstep(2.6, 3.4, steep), 0, 1)
    snow = np.array([0.96, 0.95, 0.97], np.float32)
    stone = np.array([0.24, 0.20, 0.22], np.float32)
    albedo = snow + (stone - snow) * bare[..., None]
    glow = 0.6 + 0.5 * p.smoothstep(0, PEAK_RISE, height)
    return np.clip(albedo * (ALPENGLOW * (light * glow)[..., None] + SNOW_SHADE * sky[..., None]), 0, 1)


ALPENGLOW = np.array([1.5, 0.98, 0.66], np.float32)  # the last sun on the snow
SNOW_SHADE = np.array([0.23, 0.32, 0.70], np.float32)  # the sky's blue in its shadows


# ---------------------------------------------------------------- light

def sun_vector():
    ax, ay = SUN_LIGHT
    n = math.hypot(ax, ay)
    c = math.cos(SUN_ELEVATION)
    return np.array([ax / n * c, ay / n * c, math.sin(SUN_ELEVATION)], np.float32)


def normals(height):
    gy = (np.roll(height, -1, 0) - np.roll(height, 1, 0)) / 2
    gx = np.gradient(height, axis=1)
    n = np.stack([-gx, -gy, np.ones_like(height)], axis=-1)
    return n / np.linalg.norm(n, axis=-1, keepdims=True)


def sunlit(height, reach=2.0):
    """1 where the sun reaches the ground, 0 in shadow: a march towards the
    sun over the heights (wrapping vertically), as far as anything could
    still stand in the way."""
    sun = sun_vector()
    across = math.hypot(sun[0], sun[1])
    ux, uy, rise = sun[0] / across, sun[1] / across, sun[2] / across
    lit = np.ones((H, W), np.float32)
    steps = int((height.max() - FLOOR) / rise / reach) + 1
    for k in range(1, steps + 1):
        d = k * reach
        ahead = np.roll(height, (-round(uy * d), -round(ux * d)), axis=(0, 1))
        if round(ux * d) < 0:  # towards the left edge: nothing beyond it
            ahead[:, :-round(ux * d)] = FLOOR
        np.minimum(lit, np.clip((height + d * rise - ahead) / 6 + 1, 0, 1), out=lit)
    return p.blur(lit, 0.8, loop=True)


def sun_shafts(r):
    """Broad, faint bands of warm light slanting down from the upper left."""
    xs, ys = p.grid(W, H)
    # Bands across a direction that turns a whole number of times per loop, so they join.
    phase = 2 * np.pi * (xs / W * 2 + ys / H * 3)
    bands = p.smoothstep(0.55, 1.0, 0.5 + 0.5 * np.sin(phase + 0.8 * np.sin(phase / 3)))
    flicker = 0.6 + 0.4 * p.smoothstep(-1.0, 1.0, p.noise(W, H, 60, r, loop=True, aspect=3))
    return p.from_mask(bands * flicker * 0.05, rgb("#ffe2bc"))


# ---------------------------------------------------------------- the tilted view

SUBROWS = 4    # samples per pixel down the picture
SUBCOLUMNS = 2  # and across it


def tilted(fields, height):
    """The world as seen from above and to the south: every point drawn
    TILT * height higher up the picture, nearer points (lower on the map)
    hiding farther ones. The picture loops, so the world is laid out three
    times over and the middle copy kept."""
    colours, height = widened(fields), widened(height)
    columns = W * SUBCOLUMNS
    rows = np.arange(3 * H, dtype=np.float32) + 0.5 - H
    raised = rows[:, None] - TILT * np.concatenate([height] * 3)
    # What is seen up to each row from the south: the highest point so far.
    horizon = np.minimum.accumulate(raised[::-1], axis=0)[::-1]
    stacked = np.concatenate([colours] * 3)
    targets = (np.arange(H * SUBROWS, dtype=np.float32) + 0.5) / SUBROWS
    out = np.zeros((H * SUBROWS, columns, colours.shape[2]), np.float32)
    for x in range(columns):
        k = np.clip(np.searchsorted(horizon[:, x], targets, side="right") - 1, 0, 3 * H - 2)
        # Between two rows of the map, blend their colours across the gap they span.
        span = np.maximum(raised[k + 1, x] - raised[k, x], 1e-3)
        t = np.clip((targets - raised[k, x]) / span, 0, 1)[:, None]
        out[:, x] = stacked[k, x] * (1 - t) + stacked[k + 1, x] * t
    return out.reshape(H, SUBROWS, W, SUBCOLUMNS, -1).mean(axis=(1, 3))


def widened(field):
    """The field sampled SUBCOLUMNS times across each pixel (linearly)."""
    positions = (np.arange(W * SUBCOLUMNS) + 0.5) / SUBCOLUMNS - 0.5
    left = np.clip(np.floor(positions).astype(int), 0, W - 1)
    right = np.clip(left + 1, 0, W - 1)
    t = np.clip(positions - np.floor(positions), 0, 1).astype(np.float32)
    if field.ndim == 3:
        t = t[:, None]
    return field[:, left] * (1 - t) + field[:, right] * t
