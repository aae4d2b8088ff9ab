"""The dialogue portraits (525 x 700) and their shade pictures.

The heroine's portrait is drawn at x 92 and the boss's at x 427, both at
y 68, so they overlap in the middle of the field; the side panels hide what
lies left of x 192 and right of x 832, and the text box covers y 428..628.
Each figure is therefore placed so that its face sits above the box, inside
the visible part, and nothing touches the picture edges that lie in open
field (the top edge of both, the right edge of the heroine's, the left edge
of the boss's): a figure cut off there would show a hard seam.
"""
import numpy as np
from PIL import Image

from common import Canvas
from figures import clothes, kasumi, hayate, niji, sora, ume

WIDTH, HEIGHT = 525, 700
UNIT = 94          # pixels per head unit
EYE_LINE = 222     # y of the eyes in the picture
HERO_X = 300       # the heroine's face, from the left edge
BOSS_X = 300       # a boss's face, from the right edge (the drawing is mirrored)
SHADE_COLOUR = (34, 26, 72)   # a deep blue-violet: half over a figure it dims it without greying it


def _paint(draw, mirrored, depth_colour):
    canvas = Canvas(WIDTH, HEIGHT)
    ctx = canvas.ctx
    if mirrored:
        ctx.translate(WIDTH, 0)
        ctx.scale(-1, 1)
    ctx.translate(HERO_X if not mirrored else BOSS_X, EYE_LINE)
    ctx.scale(UNIT, UNIT)
    draw(ctx)
    # a soft veil towards the bottom keeps the eye on the face
    clothes.soft_depth(ctx, 2.6, 5.2, depth_colour, 0.22)
    image = canvas.image()
    _check_open_edges(image, mirrored)
    return image


def _check_open_edges(image, mirrored):
    alpha = np.asarray(image)[..., 3]
    column = alpha[:, 0] if mirrored else alpha[:, WIDTH - 1]
    if alpha[0, :].max() > 0 or column.max() > 0:
        raise SystemExit("a portrait touches an edge that lies in open field")


def shade_of(image):
    """The shade picture: the portrait's own alpha in one dark colour."""
    alpha = np.asarray(image)[..., 3]
    out = np.zeros((HEIGHT, WIDTH, 4), np.uint8)
    out[..., 0], out[..., 1], out[..., 2] = SHADE_COLOUR
    out[..., 3] = alpha
    out[alpha == 0, :3] = 0
    return Image.fromarray(out, "RGBA")


CAST = {
    "RC_HERO_STAND1": (sora.portrait, False, (60, 110, 190)),
    "RC_STAND_B1": (ume.portrait, True, (110, 40, 90)),
    "RC_STAND_B2": (kasumi.portrait, True, (70, 60, 130)),
    "RC_STAND_B3": (niji.portrait, True, (40, 110, 140)),
    "RC_STAND_B4": (hayate.portrait, True, (40, 90, 60)),
}

_cache = {}


def portrait(name):
    if name not in _cache:
        draw, mirrored, depth = CAST[name]
        _cache[name] = _paint(draw, mirrored, tuple(c / 255 for c in depth) + (1.0,))
    return _cache[name]


def painters():
    table = {}
    for name in CAST:
        table[name] = (lambda n=name: portrait(n))
        shade_name = "RC_HERO_STAND1_S" if name == "RC_HERO_STAND1" else name + "_S"
        table[shade_name] = (lambda n=name: shade_of(portrait(n)))
    return table
