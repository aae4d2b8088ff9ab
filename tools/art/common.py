"""Shared drawing helpers of the art generator.

Pictures are drawn with cairo at SUPERSAMPLE times their size and reduced with
a box filter over premultiplied pixels, which gives clean edges on small
sprites. Every random choice comes from rng(name), seeded from the picture's
own name, so running the generator twice gives the same files.
"""
import hashlib
import math
import random

import cairo
import numpy as np
from PIL import Image, ImageFilter

SUPERSAMPLE = 4


def rng(name):
    """A random generator seeded from a name: the same name, the same numbers."""
    seed = int.from_bytes(hashlib.sha256(name.encode("utf-8")).digest()[:8], "little")
    return random.Random(seed)


def rgb(hex_colour, alpha=1.0):
    """'#rrggbb' -> (r, g, b, a) floats for cairo."""
    h = hex_colour.lstrip("#")
    return (int(h[0:2], 16) / 255, int(h[2:4], 16) / 255, int(h[4:6], 16) / 255, alpha)


def mix(a, b, t):
    """Linear mix of two colour tuples."""
    return tuple(x + (y - x) * t for x, y in zip(a, b))


class Canvas:
    """A cairo surface at `scale` times the final size; user units are final pixels."""

    def __init__(self, width, height, scale=SUPERSAMPLE):
        self.width, self.height, self.scale = width, height, scale
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width * scale, height * scale)
        self.ctx = cairo.Context(self.surface)
        self.ctx.scale(scale, scale)

    def premultiplied(self):
        """Float array (H*scale, W*scale, 4) of premultiplied RGBA in 0..1."""
        self.surface.flush()
        stride = self.surface.get_stride()
        buf = np.frombuffer(self.surface.get_data(), dtype=np.uint8)
        h = self.height * self.scale
        arr = buf.reshape(h, stride)[:, : self.width * self.scale * 4]
        arr = arr.reshape(h, self.width * self.scale, 4).astype(np.float64) / 255.0
        # cairo stores B, G, R, A in memory on little-endian machines.
        return arr[..., [2, 1, 0, 3]]

    def image(self):
        """The final-size picture as a PIL RGBA image (box-filtered, unpremultiplied)."""
        return premultiplied_to_image(box_reduce(self.premultiplied(), self.scale))


def box_reduce(premul, factor):
    if factor == 1:
        return premul
    h, w, c = premul.shape
    return premul.reshape(h // factor, factor, w // factor, factor, c).mean(axis=(1, 3))


def premultiplied_to_image(premul):
    alpha = premul[..., 3:4]
    safe = np.where(alpha > 0, alpha, 1.0)
    colour = np.clip(premul[..., :3] / safe, 0.0, 1.0)
    out = np.concatenate([colour, alpha], axis=-1)
    return Image.fromarray(np.round(out * 255).astype(np.uint8), "RGBA")


def blurred(image, radius):
    """Gaussian blur that treats colour as premultiplied, so edges do not darken."""
    arr = np.asarray(image.convert("RGBA")).astype(np.float64) / 255.0
    premul = np.concatenate([arr[..., :3] * arr[..., 3:4], arr[..., 3:4]], axis=-1)
    channels = []
    for i in range(4):
        ch = Image.fromarray(np.round(premul[..., i] * 255).astype(np.uint8), "L")
        channels.append(np.asarray(ch.filter(ImageFilter.GaussianBlur(radius))).astype(np.float64) / 255.0)
    return premultiplied_to_image(np.stack(channels, axis=-1))


def add_glow(image, radius, strength=1.0):
    """The picture over a blurred copy of itself: a soft glow around bright shapes."""
    glow = blurred(image, radius)
    if strength != 1.0:
        a = np.asarray(glow).astype(np.float64)
        a[..., 3] = np.clip(a[..., 3] * strength, 0, 255)
        glow = Image.fromarray(a.astype(np.uint8), "RGBA")
    return Image.alpha_composite(glow, image)


def circle(ctx, x, y, r):
    ctx.new_sub_path()
    ctx.arc(x, y, r, 0, 2 * math.pi)


def radial(x, y, r, stops):
    """A radial gradient from the centre out; stops are (offset, (r, g, b, a))."""
    g = cairo.RadialGradient(x, y, 0, x, y, r)
    for offset, colour in stops:
        g.add_color_stop_rgba(offset, *colour)
    return g


def linear(x0, y0, x1, y1, stops):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for offset, colour in stops:
        g.add_color_stop_rgba(offset, *colour)
    return g


def fill_stroke(ctx, fill, outline=None, width=1.0):
    """Fills the current path, then strokes it with a dark coloured outline."""
    if isinstance(fill, cairo.Pattern):
        ctx.set_source(fill)
    else:
        ctx.set_source_rgba(*fill)
    if outline is None:
        ctx.fill()
        return
    ctx.fill_preserve()
    ctx.set_source_rgba(*outline)
    ctx.set_line_width(width)
    ctx.stroke()
