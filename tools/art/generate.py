#!/usr/bin/python3
"""Draws every picture of the table (assets/manifest.txt).

Usage: tools/art/generate.py [NAME ...]   (no names: every picture)

Each painter module exposes PAINTERS, a dict from resource name to a function
that returns a PIL image of exactly the picture's size. This script checks the
size, the colour type and the corner pixel each picture relies on, then writes
assets/images/NAME.png. The same code and seeds always give the same files.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image  # noqa: E402

import asset_table  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
IMAGES = os.path.join(ASSETS, "images")

# Pictures whose corner is fully transparent black (it acts as no key).
BLACK_CORNER = {1, 2} | set(range(200, 208)) | set(range(230, 240))
# Opaque white corner: the key removes every opaque white pixel.
WHITE_KEYED = {61, 62, 63}
# Opaque dark corner: every pixel of exactly that colour vanishes.
DARK_KEYED = {170, 171}


def painters():
    table = {}
    for module_name in ("characters", "scenery", "interface", "projectiles"):
        try:
            module = __import__(module_name)
        except ModuleNotFoundError as error:
            if error.name != module_name:
                raise
            continue
        for name, painter in module.PAINTERS.items():
            if name in table:
                raise SystemExit(f"{name} is painted by two modules")
            table[name] = painter
    return table


def finish(row, image):
    """Checks a painted picture against the table and fixes its exact corner."""
    pid, name, width, height, has_alpha, key, _ = row
    if image.size != (width, height):
        raise SystemExit(f"{name}: painted {image.size}, the table says {width}x{height}")
    if not has_alpha:
        return image.convert("RGB")
    image = image.convert("RGBA")
    corner = image.getpixel((0, 0))
    if key == "corner":
        if pid in WHITE_KEYED:
            if corner != (255, 255, 255, 255):
                raise SystemExit(f"{name}: needs an opaque white corner, has {corner}")
        elif pid in DARK_KEYED:
            if corner[3] != 255:
                raise SystemExit(f"{name}: needs an opaque dark corner, has {corner}")
        elif pid in BLACK_CORNER:
            image.putpixel((0, 0), (0, 0, 0, 0))
        else:
            if corner[3] != 0:
                raise SystemExit(f"{name}: the corner must be transparent, has {corner}")
            image.putpixel((0, 0), (255, 255, 255, 0))
    return image


def save_png(image, name):
    """Writes beside the old file and renames over it, so that a build reading
    the pictures meanwhile never sees a half-written one."""
    path = os.path.join(IMAGES, name + ".png")
    partial = path + ".partial"
    image.save(partial, format="PNG", optimize=True)
    os.replace(partial, path)


def main(names):
    os.makedirs(IMAGES, exist_ok=True)
    table = painters()
    wanted = set(names)
    missing = []
    for row in asset_table.PICTURES:
        name = row[1]
        if wanted and name not in wanted:
            continue
        if name not in table:
            missing.append(name)
            continue
        image = finish(row, table[name]())
        save_png(image, name)
        print(f"{row[0]:3d} {name}")
    extra = [name for name in ("GAME_ICON",) if name in table and (not wanted or name in wanted)]
    for name in extra:
        save_png(table[name](), name)
        print(f"    {name}")
    if missing:
        print(f"not painted yet ({len(missing)}): {' '.join(missing)}")


if __name__ == "__main__":
    main(sys.argv[1:])
