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


# Each character's usual portrait and her other expressions: the same
# drawing with another face, so that the usual portrait's shade fits them all.
# A character: (its module, whether the drawing is mirrored, the colour of
# the veil towards the bottom); CAST maps each picture to (character, mood).
SORA = (sora, False, (60, 110, 190))
UME = (ume, True, (110, 40, 90))
KASUMI = (kasumi, True, (70, 60, 130))
NIJI = (niji, True, (40, 110, 140))
HAYATE = (hayate, True, (40, 90, 60))
CAST = {
    "RC_HERO_STAND1": (SORA, "cheerful"),
    "RC_HERO_STAND1_SURPRISED": (SORA, "surprised"),
    "RC_HERO_STAND1_WORRIED": (SORA, "worried"),
    "RC_HERO_STAND1_RESOLUTE": (SORA, "resolute"),
    "RC_STAND_B1": (UME, "sleepy"),
    "RC_STAND_B1_DOUBT": (UME, "doubt"),
    "RC_STAND_B1_YAWN": (UME, "yawn"),
    "RC_STAND_B2": (KASUMI, "calm"),
    "RC_STAND_B2_STERN": (KASUMI, "stern"),
    "RC_STAND_B3": (NIJI, "proud"),
    "RC_STAND_B3_TEARS": (NIJI, "tears"),
    "RC_STAND_B3_GRAND": (NIJI, "grand"),
    "RC_STAND_B4": (HAYATE, "bold"),
    "RC_STAND_B4_SERIOUS": (HAYATE, "serious"),
    "RC_STAND_B4_LAUGH": (HAYATE, "laugh"),
}
# The shade pictures, one per character, of her usual portrait.
SHADES = {"RC_HERO_STAND1_S": "RC_HERO_STAND1", "RC_STAND_B1_S": "RC_STAND_B1", "RC_STAND_B2_S": "RC_STAND_B2",
          "RC_STAND_B3_S": "RC_STAND_B3", "RC_STAND_B4_S": "RC_STAND_B4"}

_cache = {}


def usual_portrait_of(name):
    """The usual portrait of the character that the picture `name` shows."""
    character = CAST[name][0]
    return next(n for n, (c, _) in CAST.items() if c is character)


def portrait(name):
    if name not in _cache:
        (module, mirrored, depth), mood = CAST[name]
        image = _paint(lambda ctx: module.portrait(ctx, mood), mirrored, tuple(c / 255 for c in depth) + (1.0,))
        usual = usual_portrait_of(name)
        if usual != name and not _same_outline(image, portrait(usual)):
            raise SystemExit(f"{name}: its outline differs from {usual}'s, so the shade would not fit it")
        _cache[name] = image
    return _cache[name]


def _same_outline(a, b):
    """True when two portraits cover the same pixels (within a trace of antialiasing)."""
    diff = np.abs(np.asarray(a)[..., 3].astype(int) - np.asarray(b)[..., 3].astype(int))
    return diff.max() <= 8


def painters():
    table = {name: (lambda n=name: portrait(n)) for name in CAST}
    for shade_name, name in SHADES.items():
        table[shade_name] = (lambda n=name: shade_of(portrait(n)))
    return table
