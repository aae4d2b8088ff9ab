#!/usr/bin/python3
"""Renders every picture of the game onto a few labelled contact sheets.

Usage: tools/art/contact_sheet.py [OUTPUT_DIR]   (default: build-art/sheets)

Each picture is shown over a checkerboard, so transparency shows, with its id
and resource name. Small pictures (64 px and less) appear at 1:1 and enlarged
four times with nearest sampling, the way the game's texel-exact drawing
shows their pixels; large ones are reduced to fit their cell. Colour-keyed
pictures are shown as the game shows them, with their key applied, and the
effects, which the game adds to the screen, are added onto a dark board.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image, ImageDraw, ImageFont  # noqa: E402

import asset_table  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
IMAGES = os.path.join(ROOT, "assets", "images")
LABEL_FONT = os.path.join(ROOT, "assets", "fonts", "azuki.ttf")
SHEET_WIDTH = 1800
LABEL_HEIGHT = 22
ADDITIVE = set(range(132, 140))

# (title, predicate on a table row, cell height): the sheets and what they hold.
SHEETS = [
    ("bullets_effects_items", lambda r: 60 <= r[0] <= 162 or r[0] == 3, 0),
    ("interface", lambda r: 163 <= r[0] <= 188 and r[0] not in range(184, 188), 0),
    ("sprites", lambda r: r[2] <= 128 and r[3] <= 128 and (r[0] < 60 or r[0] in (191, 192, 193)), 0),
    ("portraits", lambda r: (r[2], r[3]) == (525, 700), 360),
    ("screens", lambda r: (r[2], r[3]) == (1024, 768) or r[0] in (184, 185, 186, 187), 300),
    ("backgrounds", lambda r: (r[2], r[3]) == (640, 1536), 620),
]


def checkerboard(width, height, cell=8):
    board = Image.new("RGB", (width, height), (200, 200, 206))
    draw = ImageDraw.Draw(board)
    for y in range(0, height, cell):
        for x in range((y // cell) % 2 * cell, width, cell * 2):
            draw.rectangle([x, y, x + cell - 1, y + cell - 1], fill=(150, 150, 160))
    return board


def added_onto_dark(picture):
    import numpy as np
    a = np.asarray(picture.convert("RGBA")).astype(np.float64) / 255
    out = np.minimum(1.0, 0.12 + a[..., :3] * a[..., 3:4])
    return Image.fromarray(np.round(out * 255).astype(np.uint8), "RGB")


def as_game_shows(row, image):
    """The picture with its colour key applied, as the game loads it."""
    image = image.convert("RGBA")
    if row[5] != "corner":
        return image
    corner = image.getpixel((0, 0))
    data = [(0, 0, 0, 0) if p == corner else p for p in image.getdata()]
    keyed = Image.new("RGBA", image.size)
    keyed.putdata(data)
    return keyed


def cell_picture(row, image, cell_height):
    shown = as_game_shows(row, image)
    if max(shown.size) <= 64:
        big = shown.resize((shown.width * 4, shown.height * 4), Image.NEAREST)
        out = Image.new("RGBA", (shown.width + 8 + big.width, big.height), (0, 0, 0, 0))
        out.paste(shown, (0, 0))
        out.paste(big, (shown.width + 8, 0))
        return out
    if cell_height and shown.height > cell_height:
        scale = cell_height / shown.height
        return shown.resize((round(shown.width * scale), cell_height), Image.LANCZOS)
    return shown


def compose_sheet(rows, cell_height, font):
    cells = []
    for row in rows:
        path = os.path.join(IMAGES, row[1] + ".png")
        if not os.path.exists(path):
            continue
        cells.append((row, cell_picture(row, Image.open(path), cell_height)))
    if not cells:
        return None
    x = y = 8
    line_height = 0
    placed = []
    for row, picture in cells:
        w, h = picture.width, picture.height + LABEL_HEIGHT
        label_width = int(font.getlength(f"{row[0]} {row[1]}")) + 4
        w = max(w, label_width)
        if x + w > SHEET_WIDTH - 8:
            x, y = 8, y + line_height + 12
            line_height = 0
        placed.append((x, y, row, picture))
        x += w + 16
        line_height = max(line_height, h)
    sheet = Image.new("RGB", (SHEET_WIDTH, y + line_height + 8), (60, 62, 72))
    draw = ImageDraw.Draw(sheet)
    for x, y, row, picture in placed:
        if row[0] in ADDITIVE:
            board = added_onto_dark(picture)
        else:
            board = checkerboard(picture.width, picture.height)
            board.paste(picture, (0, 0), picture)
        sheet.paste(board, (x, y + LABEL_HEIGHT))
        draw.text((x, y), f"{row[0]} {row[1]}", font=font, fill=(255, 255, 255))
    return sheet


def main(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    font = ImageFont.truetype(LABEL_FONT, 15)
    for title, wanted, cell_height in SHEETS:
        rows = [r for r in asset_table.PICTURES if wanted(r)]
        sheet = compose_sheet(rows, cell_height, font)
        if sheet is not None:
            path = os.path.join(out_dir, title + ".png")
            sheet.save(path)
            print(path)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-art", "sheets"))
