"""The pictures and fonts of the game, read from the one table, assets/manifest.txt.

PICTURES: (id, name, width, height, has_alpha, key, use) for every picture,
in the table's order; key is "corner" (the picture's top-left pixel is the
transparent colour, 0x00FFFFFF passed to CreateTexture) or "none".
HALF_TRANSPARENT: the ids drawn at alpha 128 from start-up.
FONT_SLOTS: slot -> (cell height, colour 0xAARRGGBB) for the game's own face.
FONT_OUTLINES: slot -> the colour 0xAARRGGBB of its one-pixel text outline,
for the slots that have one.
"""
import os

MANIFEST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "manifest.txt")


def _rows(kind):
    with open(MANIFEST, encoding="utf-8") as table:
        for line in table:
            fields = line.split()
            if fields and fields[0] == kind:
                yield fields[1:]


def _picture(fields):
    pid, name, size, colour, key, opacity = fields[:6]
    width, height = (int(v) for v in size.split("x"))
    return (int(pid), name, width, height, colour == "rgba", key, " ".join(fields[6:])), int(opacity)


_PICTURES = [_picture(fields) for fields in _rows("picture")]
PICTURES = [row for row, _ in _PICTURES]
HALF_TRANSPARENT = [row[0] for row, opacity in _PICTURES if opacity == 128]
FONT_SLOTS = {int(f[0]): (int(f[3]), int(f[4], 16)) for f in _rows("font") if f[2] == "game"}
FONT_OUTLINES = {int(f[0]): int(f[6], 16) for f in _rows("font") if f[2] == "game" and f[6] != "-"}

BY_NAME = {row[1]: row for row in PICTURES}
