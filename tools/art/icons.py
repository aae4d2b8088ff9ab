#!/usr/bin/python3
"""Draws the game's icon at every size of the desktop's icon theme (hicolor).

Usage: tools/art/icons.py

Writes dist/icons/NxN.png for each size in SIZES; the build installs them as
the icon the desktop entry names. Each size is drawn at that size (figures/
title.py, icon), simpler at the small ones, never scaled from another; the
256 one is the same picture as GAME_ICON, the icon the game's window carries.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from figures import title  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "dist", "icons")
SIZES = (16, 24, 32, 48, 64, 128, 256, 512)


def main():
    os.makedirs(OUT, exist_ok=True)
    for size in SIZES:
        path = os.path.join(OUT, f"{size}x{size}.png")
        partial = path + ".partial"
        title.icon(size).save(partial, format="PNG", optimize=True)
        os.replace(partial, path)
        print(path)


if __name__ == "__main__":
    main()
