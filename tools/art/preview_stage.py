#!/usr/bin/python3
"""Composes stage frames the way the game draws them, to judge the backgrounds.

Usage: tools/art/preview_stage.py [--out DIR] STAGE [CLOCK ...]
       tools/art/preview_stage.py [--out DIR] --seams STAGE
       tools/art/preview_stage.py [--out DIR] --screens

Each frame draws the stage's layers bottom first at their scroll speeds
(normal or additive), a few fairies, bullets and the player over them and the
side covers at x < 192 and x >= 832. The pictures come from assets/images;
sprites that are not painted yet are replaced by simple stand-ins. --seams
writes, for every layer, the rows around its loop point (row 1535 followed by
row 0) over the layer below, so a seam shows at once. --screens composes the
stage select, stage clear, game over and ending screens with their texts.
"""
import math
import os
import sys

import numpy as np
from PIL import Image, ImageDraw

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
IMAGES = os.path.join(ROOT, "assets", "images")
SCREEN_W, SCREEN_H = 1024, 768
LAYER_H = 1536
ADDITIVE, NORMAL = 1, 0

# Layers bottom first: (picture, scroll offset as a function of the clock, blend).
STAGE_LAYERS = {
    1: [("RC_BG_1_0", lambda c: 2 * c, NORMAL), ("RC_BG_1_1", lambda c: c, NORMAL)],
    2: [("RC_BG_2_0", lambda c: c, NORMAL), ("RC_BG_2_1", lambda c: 2 * c, ADDITIVE),
        ("RC_BG_2_2", lambda c: 3 * c, NORMAL), ("RC_BG_2_3", lambda c: (5 * c) // 2, NORMAL),
        ("RC_BG_2_4", lambda c: 3 * c, NORMAL)],
    3: [("RC_BG_3_0", lambda c: c, NORMAL), ("RC_BG_3_1", lambda c: 2 * c, NORMAL),
        ("RC_BG_3_2", lambda c: c, NORMAL)],
    4: [("RC_BG_4_0", lambda c: c, NORMAL), ("RC_BG_4_1", lambda c: 2 * c, NORMAL),
        ("RC_BG_4_2", lambda c: (2 * c) // 5, NORMAL), ("RC_BG_4_3", lambda c: 3 * c, NORMAL),
        ("RC_BG_4_4", lambda c: 2 * c, NORMAL), ("RC_BG_4_5", lambda c: c, NORMAL)],
    5: [("RC_BG_5", lambda c: 7 * c, NORMAL)],
}

BULLET_COLOURS = [(255, 40, 60), (40, 110, 255), (60, 220, 90), (255, 200, 40), (200, 60, 255), (40, 230, 240)]


def load(name):
    path = os.path.join(IMAGES, name + ".png")
    if not os.path.exists(path):
        return None
    return Image.open(path).convert("RGBA")


def keyed(image):
    """Applies the corner key as the game does: pixels equal to the corner vanish."""
    arr = np.array(image)
    corner = arr[0, 0].copy()
    arr[(arr == corner).all(axis=-1)] = 0
    return Image.fromarray(arr, "RGBA")


def draw_layer(screen, picture, v, mode):
    """DrawTexture(tex, 192, 0, 0, sy, 1024, 768): rows wrap, columns 0..639 at x 192."""
    arr = np.asarray(picture).astype(np.float32) / 255.0
    sy = 1024 - (v % LAYER_H)
    rows = (sy + np.arange(SCREEN_H)) % LAYER_H
    src = arr[rows]
    dst = screen[:, 192:832]
    a = src[..., 3:4]
    if mode == ADDITIVE:
        dst[..., :3] = np.minimum(dst[..., :3] + src[..., :3] * a, 1.0)
    else:
        dst[..., :3] = src[..., :3] * a + dst[..., :3] * (1 - a)


def stand_in_fairy(colour):
    image = Image.new("RGBA", (64, 64), (0, 0, 0, 0))
    d = ImageDraw.Draw(image)
    dark = tuple(int(c * 0.35) for c in colour)
    d.ellipse((6, 14, 28, 40), fill=(230, 240, 255, 170), outline=dark + (255,))
    d.ellipse((36, 14, 58, 40), fill=(230, 240, 255, 170), outline=dark + (255,))
    d.ellipse((20, 18, 44, 50), fill=colour + (255,), outline=dark + (255,), width=2)
    d.ellipse((24, 10, 40, 26), fill=(255, 228, 210, 255), outline=dark + (255,), width=2)
    return image


def stand_in_bullet(colour, size=24):
    image = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(image)
    dark = tuple(int(c * 0.4) for c in colour)
    d.ellipse((0, 0, size - 1, size - 1), fill=dark + (255,))
    d.ellipse((2, 2, size - 3, size - 3), fill=colour + (255,))
    d.ellipse((size // 4, size // 4, size - size // 4, size - size // 4), fill=(255, 255, 255, 255))
    return image


def sprites():
    fairies = [load(n) for n in ("RC_MFAILY_R1", "RC_MFAILY_B1", "RC_MFAILY_G1", "RC_FAILY_H1")]
    fairies = [keyed(f) if f else stand_in_fairy(c) for f, c in zip(fairies, [(230, 70, 80), (70, 110, 230), (70, 190, 90), (240, 190, 90)])]
    bullets = [load(n) for n in ("RC_TAMA_RED", "RC_TAMA_BLUE", "RC_TAMA_GREEN", "RC_GLOWBULLET_Y", "RC_KUSABI_PURPLE", "RC_KUSABI_CYAN")]
    bullets = [keyed(b) if b else stand_in_bullet(c) for b, c in zip(bullets, BULLET_COLOURS)]
    hero = load("RC_HERO1")
    hero = keyed(hero) if hero else stand_in_fairy((140, 210, 255))
    return fairies, bullets, hero


def paste_centred(frame, sprite, x, y):
    frame.alpha_composite(sprite, (int(x - sprite.width / 2), int(y - sprite.height / 2)))


def draw_play(frame, clock):
    """A few fairies, a ring and a fan of bullets and the player, as in a wave."""
    fairies, bullets, hero = sprites()
    for i, fairy in enumerate(fairies):
        paste_centred(frame, fairy, 300 + 140 * i, 150 + 40 * (i % 2))
    for k in range(24):
        angle = k * math.pi / 12 + clock * 0.01
        paste_centred(frame, bullets[k % 3], 512 + math.cos(angle) * 150, 300 + math.sin(angle) * 120)
    for k in range(9):
        angle = math.pi / 2 + (k - 4) * 0.14
        for step in range(3):
            r = 120 + step * 60
            paste_centred(frame, bullets[3 + step], 420 + math.cos(angle) * r, 190 + math.sin(angle) * r)
    paste_centred(frame, hero, 512, 668)


def draw_covers(frame):
    left, right = load("RC_WCOVER_L"), load("RC_WCOVER_R")
    dark = Image.new("RGBA", (192, 768), (26, 28, 46, 255))
    frame.alpha_composite(keyed(left).crop((0, 0, 192, 768)) if left else dark, (0, 0))
    frame.alpha_composite(keyed(right).crop((0, 0, 192, 768)) if right else dark, (832, 0))


def compose(stage, clock, play=True):
    screen = np.zeros((SCREEN_H, SCREEN_W, 3), np.float32)
    for name, offset, mode in STAGE_LAYERS[stage]:
        picture = load(name)
        if picture is not None:
            draw_layer(screen, picture, offset(clock), mode)
    frame = Image.fromarray(np.round(screen * 255).astype(np.uint8), "RGB").convert("RGBA")
    if play:
        draw_play(frame, clock)
    draw_covers(frame)
    return frame.convert("RGB")


def seams(stage, out):
    """Each layer's rows 1152..1535 then 0..383, over the layers below it at the same rows."""
    base = np.zeros((768, 640, 3), np.float32)
    rows = np.r_[np.arange(LAYER_H - 384, LAYER_H), np.arange(0, 384)]
    for name, _, mode in STAGE_LAYERS[stage]:
        picture = load(name)
        if picture is None:
            continue
        src = np.asarray(picture).astype(np.float32)[rows] / 255.0
        a = src[..., 3:4]
        if mode == ADDITIVE:
            base[..., :3] = np.minimum(base + src[..., :3] * a, 1.0)
        else:
            base = src[..., :3] * a + base * (1 - a)
        path = os.path.join(out, f"seam_{name}.png")
        Image.fromarray(np.round(base * 255).astype(np.uint8), "RGB").save(path)
        print(path)


FONT = os.path.join(ROOT, "assets", "fonts", "azuki.ttf")
NAVY = (0, 0, 64, 255)


def text(frame, xy, message, cell, colour):
    """Text roughly as the game sets it: the cell height is a little above the point size."""
    from PIL import ImageFont
    face = ImageFont.truetype(FONT, int(cell * 0.85))
    ImageDraw.Draw(frame).multiline_text(xy, message, font=face, fill=colour, spacing=int(cell * 0.15))


def screen(name):
    picture = load(name)
    return (picture or Image.new("RGBA", (SCREEN_W, SCREEN_H), (0, 0, 0, 255))).copy()


def result_screens(out):
    """The stage clear, game over, stage select and ending screens with their texts."""
    frame = screen("RC_BG_CLEAR")
    text(frame, (48, 48), "ステージクリア！", 72, NAVY)
    for y, label, value in ((150, "エクステンド:", 2), (210, "ミス:", 0), (270, "のこり残機:", 3)):
        text(frame, (64, y), label, 48, NAVY)
        text(frame, (64, y), "\u3000" * 6 + " " + str(value), 48, NAVY)
    stamp = load("RC_CLEAR_L")
    if stamp:
        frame.alpha_composite(keyed(stamp).resize((256, 256)), (140, 440))
    frame.convert("RGB").save(os.path.join(out, "screen_clear.png"))
    frame = screen("RC_BG_OVER")
    text(frame, (64, 64), "ゲームオーバー", 72, NAVY)
    text(frame, (60, 600), "zキーでタイトルへ", 48, NAVY)
    frame.convert("RGB").save(os.path.join(out, "screen_over.png"))
    for index, name in enumerate(("RC_END_1", "RC_END_3", "RC_END_2", "RC_END_4")):
        frame = screen(name)
        box = Image.new("RGBA", (824, 200), (0, 0, 0, 144))
        frame.alpha_composite(box, (100, 428))
        text(frame, (120, 438), "「ほら、見て！　空が……」\n「ああ。やっと青くなったな」", 24, (255, 255, 255, 255))
        frame.convert("RGB").save(os.path.join(out, f"screen_{name.lower()}.png"))
    labels = ("白梅神社", "霧の門", "七色の滝", "大風の峰", "大風の峰2", "タイトルへ")
    for stage in range(5):
        frame = Image.new("RGBA", (SCREEN_W, SCREEN_H), (0, 0, 0, 255))
        preview = load(f"RC_IMAGE_ST{stage + 1}")
        if preview:
            frame.alpha_composite(preview.resize((614, 461), Image.NEAREST), (400, 50))
        text(frame, (16, 40), "ステージセレクト", 48, (238, 238, 238, 255))
        for i, label in enumerate(labels):
            text(frame, (90, 170 + 50 * i), label, 48, (238, 238, 238, 255) if i <= 2 or i == 5 else (102, 102, 102, 255))
        frame.convert("RGB").save(os.path.join(out, f"screen_select{stage + 1}.png"))
    print(out)


def main(args):
    out = "/tmp/scenery"
    if args[:1] == ["--out"]:
        out, args = args[1], args[2:]
    os.makedirs(out, exist_ok=True)
    if args[:1] == ["--screens"]:
        result_screens(out)
        return
    if args[:1] == ["--seams"]:
        seams(int(args[1]), out)
        return
    stage = int(args[0])
    clocks = [int(a) for a in args[1:]] or [0, 250, 700, 1300]
    for clock in clocks:
        path = os.path.join(out, f"stage{stage}_c{clock:05d}.png")
        compose(stage, clock).save(path)
        print(path)


if __name__ == "__main__":
    main(sys.argv[1:])
