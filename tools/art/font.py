#!/usr/bin/python3
"""Builds the game's font, assets/fonts/azuki.ttf, face name "あずきフォント".

Usage: tools/art/font.py

The face is Klee One SemiBold from Debian's fonts-klee package (SIL Open Font
License 1.1): a soft, pencil-written Japanese face that suits the game's
hand-painted look and still reads at 24 px over busy backgrounds. This script
subsets it to what the game can draw (ASCII, Latin-1, kana in both widths,
full-width forms, punctuation, common symbols and every character of
JIS X 0208 and the usual Windows extensions, so dialogue writers are free),
renames it, and writes it with the licence text beside it. "Klee" is a
trademark of its makers and a reserved name under the licence, so the renamed
copy does not carry it in any of its names.

The output is deterministic: the same source file gives the same bytes.
"""
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

SOURCE = "/usr/share/fonts/truetype/klee/KleeOne-SemiBold.ttf"
SOURCE_LICENCE = "/usr/share/doc/fonts-klee/copyright"

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
FONT_DIR = os.path.join(ROOT, "assets", "fonts")
OUTPUT = os.path.join(FONT_DIR, "azuki.ttf")
LICENCE = os.path.join(FONT_DIR, "OFL.txt")

FAMILY = "あずきフォント"
POSTSCRIPT = "AzukiFont-SemiBold"
VERSION = "Version 1.000"

# Unicode blocks kept whole (only the characters the source font has survive).
BLOCKS = [
    (0x0020, 0x007E),  # ASCII
    (0x00A0, 0x00FF),  # Latin-1 punctuation and letters
    (0x0391, 0x03C9),  # Greek (in JIS X 0208)
    (0x0401, 0x0451),  # Cyrillic (in JIS X 0208)
    (0x2010, 0x205E),  # general punctuation: dashes, quotes, … ‥ ※
    (0x2100, 0x218F),  # letterlike symbols and Roman numerals
    (0x2190, 0x21FF),  # arrows
    (0x2200, 0x22FF),  # mathematical operators
    (0x2300, 0x23FF),  # technical symbols
    (0x2460, 0x24FF),  # circled numbers
    (0x2500, 0x257F),  # box drawing
    (0x25A0, 0x25FF),  # geometric shapes
    (0x2600, 0x26FF),  # stars, hearts, notes
    (0x2700, 0x27BF),  # dingbats
    (0x3000, 0x303F),  # CJK punctuation: 、。「」『』〜
    (0x3040, 0x309F),  # hiragana
    (0x30A0, 0x30FF),  # katakana
    (0x31F0, 0x31FF),  # small katakana
    (0x3200, 0x32FF),  # enclosed CJK
    (0x3300, 0x33FF),  # CJK squared words and units
    (0xFF01, 0xFF9F),  # full-width forms and half-width katakana (ﾐｽﾞｲﾛﾉｿﾗ)
    (0xFFE0, 0xFFEE),  # full-width signs
]


def jis_characters():
    """Every character of JIS X 0208, in both the EUC-JP and the Windows
    mappings (they differ for a few signs such as 〜 and ～), plus the Windows
    extensions (①, Ⅰ, ㈱ and the extra kanji)."""
    chars = set()
    for lead in range(0xA1, 0xFF):
        for trail in range(0xA1, 0xFF):
            try:
                chars.add(bytes([lead, trail]).decode("euc_jp"))
            except UnicodeDecodeError:
                pass
    for lead in list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD)):
        for trail in range(0x40, 0xFD):
            try:
                chars.add(bytes([lead, trail]).decode("cp932"))
            except UnicodeDecodeError:
                pass
    return {ord(c) for c in chars if len(c) == 1}


def wanted_code_points(font):
    wanted = jis_characters()
    for first, last in BLOCKS:
        wanted.update(range(first, last + 1))
    available = set(font.getBestCmap())
    return sorted(wanted & available)


def subset_font(font, code_points):
    options = subset.Options()
    # Horizontal text only: the features a shaper applies by default, no
    # vertical forms and no alternate glyph sets.
    options.layout_features = ["ccmp", "locl", "kern", "liga", "calt", "clig", "rlig", "mark", "mkmk"]
    # The source's hinting instructions are two thirds of its size; FreeType's
    # own hinter draws this soft face just as well at the game's sizes.
    options.hinting = False
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.recalc_timestamp = False
    options.drop_tables += ["DSIG", "vhea", "vmtx"]  # the signature no longer matches; no vertical text
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=code_points)
    subsetter.subset(font)


def rename(font):
    """Replaces every name that carries the source's name; keeps the copyright
    notice, the authors and the licence fields, as the licence requires."""
    names = font["name"]
    kept = {0, 8, 9, 11, 12, 13, 14}
    names.names = [r for r in names.names if r.nameID in kept and r.platformID == 3]
    ours = {
        1: FAMILY,
        2: "Regular",
        3: f"1.000;{POSTSCRIPT}",
        4: FAMILY,
        5: VERSION,
        6: POSTSCRIPT,
        10: "The face of the game ﾐｽﾞｲﾛﾉｿﾗ: a subset of a font by Fontworks Inc., renamed.",
    }
    # The Japanese name is written for English and Japanese Windows alike, so
    # every reader of the name table finds the face under the one name the game
    # asks for.
    for language in (0x409, 0x411):
        for name_id, text in ours.items():
            names.setName(text, name_id, 3, 1, language)
    font["OS/2"].fsType = 0  # installable: the game registers it for its own use


def licence_text():
    """The source's copyright notice and the full licence, from Debian's
    copyright file, with a note on what was changed."""
    with open(SOURCE_LICENCE, encoding="utf-8") as source:
        stanzas = source.read().split("\n\n")
    fonts = next(s for s in stanzas if s.startswith("Files: *"))
    copyright_line = next(line for line in fonts.splitlines() if line.startswith("Copyright:"))
    body = fonts.split("License: OFL-1.1\n", 1)[1]
    lines = [line[1:] if line.startswith(" ") else line for line in body.splitlines()]
    lines = ["" if line == "." else line for line in lines]
    return "\n".join([
        copyright_line.replace("Copyright:", "Copyright").strip(),
        "",
        "azuki.ttf (face name \"あずきフォント\") is a Modified Version of Klee One SemiBold,",
        "taken from Debian's fonts-klee package: subset to the characters the game",
        "ﾐｽﾞｲﾛﾉｿﾗ draws and renamed by tools/art/font.py. It is distributed under the",
        "same licence:",
        "",
        "This Font Software is licensed under the SIL Open Font License, Version 1.1.",
        "",
    ] + lines) + "\n"


def main():
    if not os.path.exists(SOURCE):
        sys.exit(f"{SOURCE} is missing: apt-get install fonts-klee")
    font = TTFont(SOURCE, recalcTimestamp=False)
    subset_font(font, wanted_code_points(font))
    rename(font)
    os.makedirs(FONT_DIR, exist_ok=True)
    font.save(OUTPUT, reorderTables=True)
    with open(LICENCE, "w", encoding="utf-8") as out:
        out.write(licence_text())
    print(f"{OUTPUT}: {len(font.getBestCmap())} characters, {os.path.getsize(OUTPUT)} bytes")


if __name__ == "__main__":
    main()
