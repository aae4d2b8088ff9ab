"""Text in pictures, set in the game's own face as cairo paths.

The glyph outlines come straight from assets/fonts/azuki.ttf through
fontTools, so lettering can be filled with gradients, outlined, thickened and
drawn at the generator's supersampled scale like any other shape.
Layout is simple and horizontal: the cmap, the advance widths and optional
extra tracking; that is all the game's short captions need.
"""
import functools
import os

from fontTools.pens.basePen import BasePen
from fontTools.ttLib import TTFont

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
GAME_FONT = os.path.join(ROOT, "assets", "fonts", "azuki.ttf")


@functools.lru_cache(maxsize=1)
def _font():
    font = TTFont(GAME_FONT, lazy=True)
    return font, font.getGlyphSet(), font.getBestCmap(), font["head"].unitsPerEm


class _CairoPen(BasePen):
    """Replays glyph outlines into a cairo path, font units to pixels."""

    def __init__(self, glyph_set, ctx, x, y, scale_x, scale_y):
        super().__init__(glyph_set)
        self.ctx, self.x, self.y, self.sx, self.sy = ctx, x, y, scale_x, scale_y

    def _point(self, p):
        return self.x + p[0] * self.sx, self.y - p[1] * self.sy

    def _moveTo(self, p):
        self.ctx.move_to(*self._point(p))

    def _lineTo(self, p):
        self.ctx.line_to(*self._point(p))

    def _curveToOne(self, p1, p2, p3):
        self.ctx.curve_to(*self._point(p1), *self._point(p2), *self._point(p3))

    def _closePath(self):
        self.ctx.close_path()


# The half-width voicing marks sit in a cell of their own; set as lettering
# they are pulled in against the kana they belong to and take a narrow
# advance: (pull to the left, advance), in em.
VOICING_MARKS = {"ﾞ": (0.12, 0.26), "ﾟ": (0.12, 0.26)}


def advance(char, size, width_scale=1.0):
    font, glyphs, cmap, upem = _font()
    name = cmap.get(ord(char))
    if name is None:
        raise ValueError(f"the game's face has no {char!r}")
    if char in VOICING_MARKS:
        return VOICING_MARKS[char][1] * size * width_scale
    return glyphs[name].width * size / upem * width_scale


def text_width(text, size, tracking=0.0, width_scale=1.0):
    if not text:
        return 0.0
    return sum(advance(c, size, width_scale) for c in text) + tracking * (len(text) - 1)


def text_path(ctx, text, x, baseline, size, tracking=0.0, width_scale=1.0):
    """Adds the outlines of `text` to the current path, its left end at x and
    its baseline at `baseline`; size is the em size in pixels."""
    font, glyphs, cmap, upem = _font()
    pen_x = x
    for char in text:
        name = cmap.get(ord(char))
        if name is None:
            raise ValueError(f"the game's face has no {char!r}")
        scale = size / upem
        pull = VOICING_MARKS[char][0] * size * width_scale if char in VOICING_MARKS else 0.0
        glyphs[name].draw(_CairoPen(glyphs, ctx, pen_x - pull, baseline, scale * width_scale, scale))
        pen_x += advance(char, size, width_scale) + tracking
    return pen_x


def centred_text_path(ctx, text, centre_x, baseline, size, tracking=0.0, width_scale=1.0):
    width = text_width(text, size, tracking, width_scale)
    return text_path(ctx, text, centre_x - width / 2, baseline, size, tracking, width_scale)


def ink_extent(text, size, tracking=0.0, width_scale=1.0):
    """(x0, top, x1, bottom) of the inked outlines relative to the pen start
    and the baseline, in pixels (top is negative: above the baseline)."""
    import cairo

    surface = cairo.RecordingSurface(cairo.CONTENT_ALPHA, None)
    ctx = cairo.Context(surface)
    text_path(ctx, text, 0, 0, size, tracking, width_scale)
    return ctx.path_extents()


def centred_in_box(text, box_x, box_y, box_w, box_h, size, tracking=0.0, width_scale=1.0):
    """(x, baseline) that centres the inked text in the box."""
    x0, top, x1, bottom = ink_extent(text, size, tracking, width_scale)
    x = box_x + (box_w - (x1 - x0)) / 2 - x0
    baseline = box_y + (box_h - (bottom - top)) / 2 - top
    return x, baseline
