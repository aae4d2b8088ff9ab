#!/usr/bin/python3
"""Composes test screens from the pictures in assets/images, drawn the way the
game draws them, to judge the art where it is used.

Usage: tools/art/compose.py [OUTPUT_DIR]   (default: build-art/screens)

A small emulation of the game kit's drawing: texel-exact nearest sampling,
source rectangles that wrap around the picture, colour keys, texture opacity,
normal and additive blending, scaling and rotation about the centre, and text
in the game's face at the cell heights of its font slots. Pictures that do not
exist yet are skipped, so the screens fill in as the art arrives.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import numpy as np  # noqa: E402
from fontTools.ttLib import TTFont  # noqa: E402
from PIL import Image, ImageDraw, ImageFont  # noqa: E402

import asset_table  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
IMAGES = os.path.join(ROOT, "assets", "images")
FONT = os.path.join(ROOT, "assets", "fonts", "azuki.ttf")

# Font slots of the game: (cell height, colour 0xAARRGGBB).
FONT_SLOTS = asset_table.FONT_SLOTS
FONT_OUTLINES = asset_table.FONT_OUTLINES


class Screen:
    """The 1024 x 768 back buffer and the kit's drawing operations."""

    def __init__(self, width=1024, height=768):
        self.width, self.height = width, height
        self.pixels = np.zeros((height, width, 3), np.float64)
        self.mode = 0
        self.textures = loaded_textures()
        self.alpha = {}
        for tid in asset_table.HALF_TRANSPARENT:
            self.alpha[tid] = 128

    def has(self, tid):
        return tid in self.textures

    # ---- blending
    def blend(self, x0, y0, rgba):
        """Blends an (h, w, 4) float picture with its top-left at (x0, y0)."""
        h, w = rgba.shape[:2]
        sx0, sy0 = max(0, -x0), max(0, -y0)
        dx0, dy0 = max(0, x0), max(0, y0)
        dx1, dy1 = min(self.width, x0 + w), min(self.height, y0 + h)
        if dx1 <= dx0 or dy1 <= dy0:
            return
        src = rgba[sy0:sy0 + dy1 - dy0, sx0:sx0 + dx1 - dx0]
        dst = self.pixels[dy0:dy1, dx0:dx1]
        colour, a = src[..., :3], src[..., 3:4]
        if self.mode == 1:
            dst[...] = np.minimum(1.0, dst + colour * a)
        else:
            dst[...] = colour * a + dst * (1 - a)

    def clear(self, argb=0xFF000000):
        self.pixels[...] = np.array(argb_to_rgba(argb)[:3])

    def box(self, x, y, w, h, argb):
        colour = np.array(argb_to_rgba(argb))
        self.blend(x, y, np.broadcast_to(colour, (h, w, 4)).copy())

    # ---- textures
    def _source(self, tid, sx, sy, w, h):
        tex = self.textures[tid]
        th, tw = tex.shape[:2]
        ys = (np.arange(sy, sy + h) % th)[:, None]
        xs = (np.arange(sx, sx + w) % tw)[None, :]
        src = tex[ys, xs].copy()
        src[..., 3] *= self.alpha.get(tid, 255) / 255
        return src

    def texture(self, tid, x, y, sx, sy, w, h):
        if tid in self.textures and w > 0 and h > 0:
            self.blend(x, y, self._source(tid, sx, sy, w, h))

    def centred(self, tid, x, y, sx, sy, w, h):
        self.texture(tid, x - w // 2, y - h // 2, sx, sy, w, h)

    def scaled(self, tid, x, y, sx, sy, w, h, scale, centred=False):
        if tid not in self.textures:
            return
        dw, dh = int(round(w * scale)), int(round(h * scale))
        if dw <= 0 or dh <= 0:
            return
        src = self._source(tid, sx, sy, w, h)
        ys = np.minimum((np.arange(dh) + 0.5) / scale, h - 1).astype(int)
        xs = np.minimum((np.arange(dw) + 0.5) / scale, w - 1).astype(int)
        out = src[ys[:, None], xs[None, :]]
        if centred:
            x, y = int(x - dw / 2), int(y - dh / 2)
        self.blend(x, y, out)

    def rotated(self, tid, x, y, sx, sy, w, h, radians, scale=1.0):
        if tid not in self.textures:
            return
        src = self._source(tid, sx, sy, w, h)
        reach = int(math.ceil(math.hypot(w, h) * scale / 2)) + 1
        gy, gx = np.mgrid[-reach:reach, -reach:reach] + 0.5
        c, s = math.cos(radians), math.sin(radians)
        u = (gx * c + gy * s) / scale + w / 2
        v = (-gx * s + gy * c) / scale + h / 2
        inside = (u >= 0) & (u < w) & (v >= 0) & (v < h)
        out = np.zeros((2 * reach, 2 * reach, 4))
        out[inside] = src[v[inside].astype(int), u[inside].astype(int)]
        self.blend(x - reach, y - reach, out)

    # ---- text
    def text(self, slot, x, y, text):
        """Text in a slot's face and colour, over its one-pixel outline when
        the slot has one (blended normally, as the kit does in either mode)."""
        height, argb = FONT_SLOTS[slot]
        font = ImageFont.truetype(FONT, font_pixel_size(height))
        if slot in FONT_OUTLINES:
            mode, self.mode = self.mode, 0
            self._text_layer(font, height, x, y, text, FONT_OUTLINES[slot], stroke=1)
            self.mode = mode
        self._text_layer(font, height, x, y, text, argb)

    def _text_layer(self, font, height, x, y, text, argb, stroke=0):
        r, g, b, a = argb_to_rgba(argb)
        layer = Image.new("L", (self.width, self.height), 0)
        draw = ImageDraw.Draw(layer)
        for i, line in enumerate(text.split("\n")):
            draw.text((x, y + i * height), line, font=font, fill=255, stroke_width=stroke, stroke_fill=255)
        mask = np.asarray(layer).astype(np.float64)[..., None] / 255 * a
        colour = np.broadcast_to(np.array([r, g, b]), (self.height, self.width, 3))
        self.blend(0, 0, np.concatenate([colour, mask], axis=-1))

    def save(self, path):
        Image.fromarray(np.round(self.pixels * 255).astype(np.uint8), "RGB").save(path)


def font_pixel_size(cell_height):
    """The em size whose line height is the cell height."""
    font = TTFont(FONT, lazy=True)
    hhea = font["hhea"]
    return round(cell_height * font["head"].unitsPerEm / (hhea.ascent - hhea.descent + hhea.lineGap))


def argb_to_rgba(argb):
    return ((argb >> 16 & 255) / 255, (argb >> 8 & 255) / 255, (argb & 255) / 255, (argb >> 24 & 255) / 255)


_TEXTURES = {}


def loaded_textures():
    """Every picture that exists and reads, keyed by id, loaded once."""
    if not _TEXTURES:
        for row in asset_table.PICTURES:
            path = os.path.join(IMAGES, row[1] + ".png")
            try:
                _TEXTURES[row[0]] = load_texture(path, row[5] == "corner")
            except (OSError, ValueError):
                pass  # not painted yet, or being written right now
    return _TEXTURES


def load_texture(path, corner_key):
    image = np.asarray(Image.open(path).convert("RGBA")).copy()
    if corner_key:
        key = image[0, 0].copy()
        image[np.all(image == key, axis=-1)] = 0
    return image.astype(np.float64) / 255


# ---------------------------------------------------------------- screens

STAGE_LAYERS = {
    1: [(208, 2, 0), (209, 1, 0)],
    2: [(210, 1, 0), (211, 2, 1), (212, 3, 0), (213, 2.5, 0), (214, 3, 0)],
    3: [(215, 1, 0), (216, 2, 0), (217, 1, 0)],
    4: [(218, 1, 0), (219, 2, 0), (220, 0.4, 0), (221, 3, 0), (222, 2, 0), (223, 1, 0)],
    5: [(224, 7, 0)],
}


def draw_stage_background(screen, stage, clock):
    for tid, speed, mode in STAGE_LAYERS[stage]:
        v = int(speed * clock)
        screen.mode = mode
        screen.texture(tid, 192, 0, 0, 1024 - v % 1536, 1024, 768)
        screen.mode = 0


def draw_side_panel(screen, lives=3, bombs=2, charge=100, mini=37, clock=1):
    screen.box(0, 0, 192, 768, 0xFF000000)
    screen.box(832, 0, 192, 768, 0xFF000000)
    screen.texture(171, 832, 0, 0, 0, 192, 768)
    screen.texture(170, 0, 0, 0, 0, 192, 768)
    for label, label_y, icon, icon_y, count in ((177, 204, 168, 200, lives), (176, 252, 169, 248, bombs)):
        screen.scaled(label, 832, label_y, 0, 0, 64, 32, 0.75)
        # Past four icons: four drawn closer, and the count after them.
        spacing = 28 if count <= 4 else 22
        for i in range(min(count, 4)):
            screen.scaled(icon, 888 + spacing * i, icon_y, 0, 0, 32, 32, 0.85)
        if count > 4:
            screen.text(3, 983, icon_y + 2, f"×{count}")
    screen.scaled(175, 832, 300, 0, 0, 64, 32, 0.75)
    for i in range(charge):
        v = 255 * i // 100
        screen.box(884 + i, 311, 1, 5, 0xFF000000 | v << 16 | v << 8 | 255)
    screen.scaled(178, 832, 350, 0, 0, 64, 32, 0.75)
    screen.text(3, 870, 350, f"{mini:3d}/100")


def draw_life_gauge(screen, back, fill, life, full):
    screen.texture(back, 208, 16, 0, 0, 600, 48)
    for r in range(48):
        w = int(life / full * 600 - r)
        if w > 0:
            screen.texture(fill, 208, 16 + r, 0, r, w, 1)
        elif w < 0:
            screen.texture(fill, 208 + w, 16 + r, w % 600, r, -w, 1)


def bullet(screen, kind, x, y, angle, clock=0):
    """One enemy bullet drawn as the game draws its kind."""
    if kind == 64:
        screen.rotated(64, x, y, 0, 0, 64, 64, angle + 1.570796)
    elif kind == 65 or 69 <= kind <= 79:
        screen.rotated(kind, x, y, 0, 0, 32, 32, angle - 1.570796)
    elif kind in (100,):
        screen.centred(kind, x, y, 0, 0, 64, 64)
    elif kind in (102, 103):
        theta = (clock % 2000) * clock / 100
        screen.rotated(kind, x, y, 0, 0, 64, 64, math.radians(theta), 0.5)
    elif kind == 104:
        for tid, scale, divisor in ((104, 0.3, 100), (105, 0.6, 200), (106, 0.4, 40), (107, 0.7, 600)):
            theta = (clock % 2000) * clock / divisor
            screen.rotated(tid, x, y, 0, 0, 128, 128, math.radians(theta), scale)
    else:
        screen.centred(kind, x, y, 0, 0, 32, 32)


def effect(screen, kind, x, y, life):
    screen.mode = 1
    if kind == 132:
        screen.scaled(132, x, y, (8 - life // 4) * 128, 0, 128, 128, 0.4, centred=True)
    elif kind == 134:
        scale = abs(8 - abs(4 - life // 4)) // 3
        screen.scaled(134, x, y, (8 - life // 4) * 128, 0, 128, 128, scale, centred=True)
    elif kind == 135:
        scale = (8 - life) // 5
        if scale:
            screen.scaled(135, x, y, 0, 0, 32, 32, scale, centred=True)
    elif kind in (136, 137, 138):
        screen.scaled(kind, x, y, 0, 0, 128, 128, 1 + life / 1000, centred=True)
    elif kind == 139:
        screen.scaled(139, x, y, (9 - life // 3) * 128, 0, 128, 128, 1.0, centred=True)
    elif kind == 140:
        screen.scaled(139, x, y, (20 - 20 * life // 8) * 128, 0, 128, 128, 0.25, centred=True)
    screen.mode = 0


def stage_screen(stage, clock, out):
    """A busy moment of play: layers, fairies, every bullet family, a boss,
    its gauge, items, effects and the side panels."""
    screen = Screen()
    screen.clear()
    draw_stage_background(screen, stage, clock)
    # The heroine and her shots.
    screen.centred(191 + clock % 3, 512, 640, 0, 0, 96, 96)
    for i in range(6):
        screen.centred(3, 500 + 24 * (i % 2), 580 - 70 * i, 192, 0, 32, 32)
    # Fairies and a boss.
    for i, tid in enumerate((21, 24, 27, 30, 33)):
        screen.centred(tid, 260 + 130 * i, 250 + 30 * (i % 2), 0, 0, 96, 96)
    for i, tid in enumerate((36, 39, 42, 45)):
        screen.centred(tid, 300 + 150 * i, 420, 0, 0, 64, 64)
    boss = {1: 7, 2: 10, 3: 12, 4: 15, 5: 15}[stage]
    screen.centred(boss, 512, 150, 0, 0, 128, 128)
    # Rings of every bullet family.
    families = [(61, 14, 90, 512, 150), (63, 14, 130, 512, 150), (60, 12, 170, 512, 150),
                (62, 12, 210, 512, 150), (65, 16, 250, 512, 150), (76, 12, 290, 512, 150)]
    for kind, count, radius, cx, cy in families:
        for j in range(count):
            a = j * 2 * math.pi / count + kind * 0.1
            bullet(screen, kind, int(cx + radius * math.cos(a)), int(cy + radius * math.sin(a)), a)
    for i, kind in enumerate(range(69, 80)):
        a = 1.570796 + (i - 5) * 0.16
        bullet(screen, kind, int(512 + 330 * math.cos(a)), int(150 + 330 * math.sin(a)), a)
    for i, kind in enumerate((80, 81, 82, 83, 84, 101, 101, 102, 103)):
        bullet(screen, kind, 240 + 46 * i, 560 + 18 * (i % 2), 0.3 * i, clock)
    bullet(screen, 64, 300, 700, 1.2)
    bullet(screen, 64, 720, 690, 1.9)
    bullet(screen, 100, 730, 560, 0)
    bullet(screen, 104, 690, 470, 0, clock)
    # Items and effects.
    screen.centred(161, 300, 470, 0, 0, 128, 128)
    for i in range(5):
        screen.scaled(162, 380 + 20 * i, 500 + 9 * (i % 2), 0, 0, 64, 64, 0.6, centred=True)
    effect(screen, 132, 620, 330, 9)
    effect(screen, 135, 512, 215, 2)
    effect(screen, 136, 390, 280, 60)
    draw_life_gauge(screen, 166, 167, 1400, 2000)
    # The last stage with lives to spare, as a good run reaches it.
    draw_side_panel(screen, lives=7 if stage == 5 else 3, clock=clock)
    screen.save(out)


def effects_sheet(stage, out):
    """Every effect frame by frame, in the order and at the size the game
    shows them, over a stage background: one row per effect kind."""
    rows = [("132 nova (life 14..1)", 132, range(14, 0, -1), 64),
            ("135 spark (4..1)", 135, range(4, 0, -1), 40),
            ("134 hit burst (29..1, every 2nd)", 134, range(29, 0, -2), 270),
            ("136..138 ice (120, 60, 1)", 136, (120, 60, 1), 150),
            ("139 ice break (24..1)", 139, range(24, 0, -1), 140),
            ("140 small ice break (19..1)", 140, range(19, 0, -1), 44)]
    width = 1700
    heights = [max(cell, 40) * (1 + (len(lives) * cell) // width) + 26 for _, _, lives, cell in rows]
    screen = Screen(width, sum(heights) + 10)
    layer = loaded_textures().get(STAGE_LAYERS[stage][0][0])
    if layer is not None:
        tile = layer[..., :3]
        for y in range(0, screen.height, tile.shape[0]):
            for x in range(0, width, tile.shape[1]):
                part = tile[: screen.height - y, : width - x]
                screen.pixels[y:y + part.shape[0], x:x + part.shape[1]] = part
    y = 0
    for (title, kind, lives, cell), height in zip(rows, heights):
        screen.box(0, y, width, height - 2, 0x50000000)
        screen.text(6, 8, y + 4, title)
        x, line_y = 8, y + 24
        for life in lives:
            if x + cell > width:
                x, line_y = 8, line_y + cell
            if kind == 136:
                for k in (136, 137, 138):
                    effect(screen, k, x + cell // 2, line_y + cell // 2, life)
                    x += cell
            else:
                effect(screen, kind, x + cell // 2, line_y + cell // 2, life)
                x += cell
        y += height
    screen.save(out)


def title_screen(greeting, out):
    screen = Screen()
    screen.clear()
    if not screen.has(194):
        # Until the title picture exists: the light-blue sky it will show.
        t = np.linspace(0, 1, 768)[:, None, None]
        screen.pixels[...] = (1 - t) * np.array([0.55, 0.8, 1.0]) + t * np.array([0.85, 0.95, 1.0])
    screen.texture(194, 0, 0, 0, 0, 1024, 768)
    screen.texture(greeting, 640, 672, 0, 0, 384, 96)
    screen.scaled(188, 0, 0, 0, 0, 1024, 512, 0.7)
    # The highlight at the peak of its pulse: three quarters opaque, the
    # selected label drawn again over it in the dark selected-entry font.
    screen.box(90, 470, 300, 50, 0xC0FFFFFF)
    screen.text(4, 90, 470, "あそぶ")
    screen.text(4, 90, 520, "とじる")
    screen.text(12, 90, 470, "あそぶ")
    screen.save(out)


def stage_select_screen(out):
    screen = Screen()
    screen.clear()
    screen.texture(227, 0, 0, 0, 0, 1024, 768)
    screen.scaled(195, 400, 50, 0, 0, 1024, 768, 0.6)
    screen.box(90, 220, 300, 50, 0x80FFFFFF)
    names = ["白梅神社", "霧の門", "七色の滝", "大風の峰", "大風の峰2"]
    for i, name in enumerate(names):
        screen.text(4 if i < 4 else 5, 90, 170 + 50 * i, name)
    screen.text(4, 90, 420, "タイトルへ")
    for i, stamp in enumerate((180, 181, 182, 183)):
        screen.scaled(stamp, 40, 173 + 50 * i, 0, 0, 128, 128, 0.35)
    screen.text(12, 90, 220, names[1])
    screen.text(4, 16, 40, "ステージセレクト")
    screen.save(out)


def stage_clear_screen(stamp, out):
    screen = Screen()
    screen.clear()
    screen.texture(225, 0, 0, 0, 0, 1024, 768)
    screen.text(10, 48, 48, "ステージクリア！")
    for y, label, value in ((150, "エクステンド:", 2), (210, "ミス:", 0), (270, "のこり残機:", 3)):
        screen.text(11, 64, y, label)
        screen.text(11, 330, y, "%d" % value)
    screen.scaled(stamp, 140, 440, 0, 0, 128, 128, 2.0)
    screen.save(out)


def main(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for stage in range(1, 6):
        stage_screen(stage, 420 + 97 * stage, os.path.join(out_dir, f"stage{stage}.png"))
    effects_sheet(1, os.path.join(out_dir, "effects_stage1.png"))
    effects_sheet(5, os.path.join(out_dir, "effects_stage5.png"))
    for greeting in (172, 173, 174):
        title_screen(greeting, os.path.join(out_dir, f"title_{greeting}.png"))
    stage_select_screen(os.path.join(out_dir, "stage_select.png"))
    stage_clear_screen(183, os.path.join(out_dir, "stage_clear.png"))
    for name in sorted(os.listdir(out_dir)):
        print(os.path.join(out_dir, name))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-art", "screens"))
