"""Painting helpers for the large pictures of places.

Backgrounds, stage previews, result screens and ending pictures are painted
as stacks of layers: float32 arrays (height, width, 4) of premultiplied RGBA
in 0..1. Shapes come from cairo (drawn at twice the size and reduced), soft
light and texture from smooth noise and blurs in numpy. Looping layers wrap
every blur and every noise field vertically and draw each shape three times,
shifted by the picture's height, so row `height - 1` runs on into row 0.
"""
import math
import os

import cairo
import numpy as np
from PIL import Image, ImageDraw, ImageFont
from scipy import ndimage

from common import rgb

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
GAME_FONT = os.path.join(ROOT, "assets", "fonts", "azuki.ttf")
FALLBACK_FONT = "/usr/share/fonts/truetype/klee/KleeOne-SemiBold.ttf"
SHAPE_SCALE = 2


# ---------------------------------------------------------------- layers

def blank(width, height):
    return np.zeros((height, width, 4), np.float32)


def solid(width, height, colour):
    layer = blank(width, height)
    layer[...] = premul(colour)
    return layer


def premul(colour):
    r, g, b, a = colour if len(colour) == 4 else (*colour, 1.0)
    return np.array([r * a, g * a, b * a, a], np.float32)


def over(dst, src, opacity=1.0):
    """Paints src over dst in place (normal blending) and returns dst."""
    if opacity != 1.0:
        src = src * np.float32(opacity)
    dst *= 1.0 - src[..., 3:4]
    dst += src
    return dst


def add(dst, src, opacity=1.0):
    """Adds src's light to dst's colour channels in place (additive blending)."""
    dst[..., :3] = np.minimum(dst[..., :3] + src[..., :3] * np.float32(opacity), 1.0)
    return dst


def scaled_alpha(layer, factor):
    """The same layer with its opacity multiplied by `factor` (scalar or mask)."""
    if np.ndim(factor) == 2:
        factor = factor[..., None]
    return layer * np.asarray(factor, np.float32)


def from_mask(mask, colour):
    """A layer of one colour whose opacity is mask (0..1) times the colour's alpha."""
    colour = premul(colour)
    return mask[..., None].astype(np.float32) * colour


def from_colours(colours, mask):
    """A layer whose colour varies per pixel (H, W, 3) with opacity mask (H, W)."""
    mask = np.clip(mask, 0, 1).astype(np.float32)[..., None]
    return np.concatenate([colours.astype(np.float32) * mask, mask], axis=-1)


def colour_ramp(values, stops):
    """Maps values (any shape) through a list of (position, '#rrggbb') stops to RGB."""
    positions = np.array([p for p, _ in stops], np.float32)
    table = np.array([rgb(c)[:3] for _, c in stops], np.float32)
    flat = np.clip(values, positions[0], positions[-1]).ravel()
    out = np.stack([np.interp(flat, positions, table[:, i]) for i in range(3)], axis=-1)
    return out.reshape(np.shape(values) + (3,)).astype(np.float32)


def to_image(layer, alpha=True):
    """The layer as a PIL picture; without alpha it is flattened over black."""
    a = layer[..., 3:4]
    if alpha:
        colour = np.where(a > 1e-6, layer[..., :3] / np.maximum(a, 1e-6), 0.0)
        out = np.concatenate([np.clip(colour, 0, 1), np.clip(a, 0, 1)], axis=-1)
        return Image.fromarray(np.round(out * 255).astype(np.uint8), "RGBA")
    return Image.fromarray(np.round(np.clip(layer[..., :3], 0, 1) * 255).astype(np.uint8), "RGB")


def quantise_alpha(layer, step=1 / 255):
    """Zeroes the faintest alpha so empty areas compress to nothing."""
    faint = layer[..., 3] < step
    layer[faint] = 0.0
    return layer


# ---------------------------------------------------------------- shapes

def shapes(width, height, draw, loop=False, scale=SHAPE_SCALE):
    """Draws with cairo (user units are final pixels) and returns the reduced layer.

    With loop, draw(ctx) runs three times, shifted up and down by the height,
    so a shape that crosses the top or bottom edge continues on the other side.
    """
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width * scale, height * scale)
    ctx = cairo.Context(surface)
    ctx.scale(scale, scale)
    for dy in ((-height, 0, height) if loop else (0,)):
        ctx.save()
        ctx.translate(0, dy)
        draw(ctx)
        ctx.restore()
    surface.flush()
    buf = np.frombuffer(surface.get_data(), np.uint8)
    arr = buf.reshape(height * scale, surface.get_stride())[:, : width * scale * 4]
    arr = arr.reshape(height * scale, width * scale, 4)[..., [2, 1, 0, 3]].astype(np.float32) / 255.0
    if scale > 1:
        arr = arr.reshape(height, scale, width, scale, 4).mean(axis=(1, 3))
    return arr


def set_colour(ctx, colour):
    ctx.set_source_rgba(*colour)


def blob_path(ctx, x, y, rx, ry, r, lobes=7, wobble=0.18, rotation=0.0):
    """A closed, rounded, irregular blob (a cloud puff, a bush, a rock) as a path."""
    count = lobes * 3
    offsets = [1.0 + wobble * (r.random() * 2 - 1) for _ in range(lobes)]
    points = []
    for i in range(count):
        t = i / count * 2 * math.pi
        k = i / 3
        lobe = offsets[int(k) % lobes] * (1 - (k % 1)) + offsets[(int(k) + 1) % lobes] * (k % 1)
        px, py = math.cos(t) * rx * lobe, math.sin(t) * ry * lobe
        c, s = math.cos(rotation), math.sin(rotation)
        points.append((x + px * c - py * s, y + px * s + py * c))
    smooth_closed_path(ctx, points)


def smooth_closed_path(ctx, points):
    """A closed Catmull-Rom curve through the points."""
    n = len(points)
    ctx.move_to(*points[0])
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        ctx.curve_to(*c1, *c2, *p2)
    ctx.close_path()


def smooth_open_path(ctx, points):
    """An open Catmull-Rom curve through the points."""
    ctx.move_to(*points[0])
    n = len(points)
    for i in range(n - 1):
        p0 = points[max(i - 1, 0)]
        p1, p2 = points[i], points[i + 1]
        p3 = points[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        ctx.curve_to(*c1, *c2, *p2)


def petal_path(ctx, x, y, size, angle):
    """A five-petal plum blossom outline centred at (x, y)."""
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    for i in range(5):
        ctx.save()
        ctx.rotate(i * 2 * math.pi / 5)
        ctx.new_sub_path()
        ctx.arc(0, -size * 0.55, size * 0.45, 0, 2 * math.pi)
        ctx.restore()
    ctx.restore()


# ---------------------------------------------------------------- fields

def seed_of(r):
    return np.random.default_rng(r.getrandbits(63))


def noise(width, height, sigma, r, loop=False, aspect=1.0):
    """Smooth noise with zero mean and unit spread; features about `sigma` px wide.

    aspect > 1 stretches the features vertically. With loop the field repeats
    vertically with the picture's height.
    """
    field = seed_of(r).standard_normal((height, width)).astype(np.float32)
    mode = ("wrap" if loop else "reflect", "reflect")
    field = ndimage.gaussian_filter(field, (sigma * aspect, sigma), mode=mode)
    field -= field.mean()
    return field / (field.std() + 1e-9)


def fractal(width, height, sigma, r, loop=False, octaves=4, aspect=1.0, falloff=0.5):
    """Sum of noise octaves from coarse (sigma) to fine: painterly mottling."""
    total = np.zeros((height, width), np.float32)
    weight, amp = 0.0, 1.0
    for _ in range(octaves):
        total += amp * noise(width, height, max(sigma, 0.6), r, loop, aspect)
        weight += amp
        sigma /= 2
        amp *= falloff
    return total / weight


def blur(layer, sigma, loop=False):
    """Gaussian blur of a layer or a mask; wraps vertically for looping layers."""
    modes = ("wrap" if loop else "nearest", "nearest")
    if layer.ndim == 2:
        return ndimage.gaussian_filter(layer, (sigma, sigma), mode=modes)
    out = np.empty_like(layer)
    for c in range(layer.shape[2]):
        out[..., c] = ndimage.gaussian_filter(layer[..., c], (sigma, sigma), mode=modes)
    return out


def shift(mask, dx, dy, loop=False):
    """Moves a mask by whole pixels (wrapping vertically for loops)."""
    out = np.roll(mask, (dy, dx), axis=(0, 1))
    if not loop:
        if dy > 0:
            out[:dy] = 0
        elif dy < 0:
            out[dy:] = 0
    if dx > 0:
        out[:, :dx] = 0
    elif dx < 0:
        out[:, dx:] = 0
    return out


def drop_shadow(layer, dx, dy, sigma, colour, strength=0.5, loop=False):
    """A soft shadow cast by the opaque parts of a layer, offset by (dx, dy)."""
    mask = blur(shift(layer[..., 3], dx, dy, loop), sigma, loop) * strength
    return from_mask(np.clip(mask, 0, 1), colour)


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3 - 2 * t)


def vertical_gradient(width, height, stops):
    """An opaque layer that runs through '#rrggbb' stops from top (0) to bottom (1)."""
    ys = np.linspace(0, 1, height, dtype=np.float32)
    colours = colour_ramp(ys, stops)
    layer = blank(width, height)
    layer[..., :3] = colours[:, None, :]
    layer[..., 3] = 1.0
    return layer


def grid(width, height):
    """Pixel-centre coordinates (x, y) as float32 arrays."""
    ys, xs = np.mgrid[0:height, 0:width].astype(np.float32)
    return xs + 0.5, ys + 0.5


def loop_distance(a, b, period):
    """Signed shortest distance a - b on a loop of the given period."""
    return (a - b + period / 2) % period - period / 2


# ---------------------------------------------------------------- text

def font(size):
    path = GAME_FONT if os.path.exists(GAME_FONT) else FALLBACK_FONT
    return ImageFont.truetype(path, size)


def text_layer(width, height, text, size, x, y, fill, outline, outline_width, glow=None):
    """Japanese text with a coloured outline and an optional soft glow behind it."""
    image = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    face = font(size)
    draw.text((x, y), text, font=face, fill=fill, stroke_width=outline_width, stroke_fill=outline)
    arr = np.asarray(image).astype(np.float32) / 255.0
    layer = np.concatenate([arr[..., :3] * arr[..., 3:4], arr[..., 3:4]], axis=-1)
    if glow is not None:
        colour, sigma, strength = glow
        halo = from_mask(np.clip(blur(layer[..., 3], sigma) * strength, 0, 1), colour)
        layer = over(halo, layer)
    return layer


def text_size(text, size):
    left, top, right, bottom = font(size).getbbox(text)
    return right - left, bottom - top


def hillshade(height, light=(-1.0, -1.0), loop=False):
    """Lambert-like shading of a height field lit from `light` (x, y): 0 dark .. 1 lit."""
    if loop:
        dy = (np.roll(height, -1, 0) - np.roll(height, 1, 0)) / 2
    else:
        dy = np.gradient(height, axis=0)
    dx = np.gradient(height, axis=1)
    lx, ly = light
    norm = math.hypot(lx, ly, 1.0)
    shade = (-dx * lx - dy * ly + 1.0) / (np.sqrt(dx * dx + dy * dy + 1.0) * norm)
    return np.clip(shade, 0, 1)


def wisps(width, height, r, loop, sigma, aspect, threshold, softness, octaves=3):
    """A 0..1 mask of soft cloud or mist shapes from thresholded fractal noise."""
    field = fractal(width, height, sigma, r, loop=loop, octaves=octaves, aspect=aspect)
    return smoothstep(threshold, threshold + softness, field)


def circle_path(ctx, x, y, radius):
    ctx.new_sub_path()
    ctx.arc(x, y, radius, 0, 2 * math.pi)


def fill_and_edge(ctx, fill, edge, width):
    """Fills the current path and strokes it with a dark coloured edge."""
    set_colour(ctx, fill)
    ctx.fill_preserve()
    set_colour(ctx, edge)
    ctx.set_line_width(width)
    ctx.stroke()
