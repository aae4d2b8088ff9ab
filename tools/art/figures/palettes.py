"""One palette per character, shared by its sprite, its portrait and its boss picture.

Hair tones run light, base, shade, deep; eyes deep, base, light, glow.
Outlines are a dark shade of the character's own colour, never black.
"""
from common import rgb, mix

WHITE_CLOTH = (rgb("#ffffff"), rgb("#f3f6fb"), rgb("#cdd6ea"), rgb("#a9b3d4"))


def skin_tones(outline, pale=0.0):
    """Skin shared by the cast, its line tinted with the character's outline."""
    base = mix(rgb("#ffe7da"), rgb("#f6ecf4"), pale)
    return dict(
        light=mix(rgb("#fff7f1"), rgb("#fbf7fc"), pale),
        base=base,
        shade=mix(rgb("#f5c3b2"), rgb("#e2c4d8"), pale),
        deep=rgb("#e29c92"),
        line=mix(rgb("#b0645c"), outline, 0.35),
        blush=rgb("#ff8ea4"),
    )


SORA = dict(
    hair=(rgb("#c9eeff"), rgb("#8fd3ff"), rgb("#4aa8e8"), rgb("#2a6fb0")),
    outline=rgb("#1d3f73"),
    eye=(rgb("#132a63"), rgb("#2456a8"), rgb("#4f95ea"), rgb("#aee4ff")),
    lash=rgb("#1d2c5c"),
    # Her ribbons, bows and sash are warm amber, a hue that no bullet family
    # has, so that the fairy is found in a storm of blue frost; the dress's
    # trim (collar edge, cuffs, hem, sock bands, shoes) stays sky blue.
    ribbon=(rgb("#ffe0a0"), rgb("#ffad2a"), rgb("#c97a12")),
    trim=(rgb("#8fcaf5"), rgb("#4aa8e8"), rgb("#2f7fc8")),
    dress=WHITE_CLOTH,
    wing=(rgb("#e8fdff"), rgb("#b8f0ff"), rgb("#7fd6ef")),
    skin=skin_tones(rgb("#1d3f73")),
)

UME = dict(
    hair=(rgb("#7a5684"), rgb("#5a3a63"), rgb("#3b2340"), rgb("#2a1630")),
    outline=rgb("#2a1630"),
    eye=(rgb("#4a1a3c"), rgb("#a33a6e"), rgb("#e078a4"), rgb("#ffd0e4")),
    lash=rgb("#2a1630"),
    haori=WHITE_CLOTH,
    hakama=(rgb("#e45a70"), rgb("#c8324a"), rgb("#9c2038"), rgb("#701428")),
    blossom=(rgb("#fff4f6"), rgb("#f7b8c8"), rgb("#e07c98"), rgb("#f2c94c")),
    paper=(rgb("#fffdf2"), rgb("#f3ead2"), rgb("#c8324a")),
    skin=skin_tones(rgb("#2a1630")),
)

KASUMI = dict(
    hair=(rgb("#f1eefc"), rgb("#d8d3f0"), rgb("#b4acd8"), rgb("#8d86b8")),
    outline=rgb("#4a4470"),
    eye=(rgb("#5a1830"), rgb("#c8445a"), rgb("#f07a88"), rgb("#ffd2d6")),
    lash=rgb("#3a3460"),
    robe=(rgb("#b3aed3"), rgb("#8d86b8"), rgb("#6c6698"), rgb("#4a4470")),
    under=WHITE_CLOTH,
    accent=(rgb("#ff8a98"), rgb("#e8556a"), rgb("#b8344c")),
    mist=(rgb("#ffffff"), rgb("#e8e6f8")),
    skin=skin_tones(rgb("#4a4470"), pale=0.5),
)

# The two younger mist sisters share the eldest's palette; only the accent differs.
MOYA_ACCENT = (rgb("#ffe08a"), rgb("#f2c14e"), rgb("#c8952a"))
KIRI_ACCENT = (rgb("#8fb0ff"), rgb("#4f7fe0"), rgb("#3458b0"))

GATEKEEPER = dict(
    hair=(rgb("#9a96bc"), rgb("#6f6a96"), rgb("#514c78"), rgb("#3a3660")),
    outline=rgb("#2e2a4a"),
    eye=(rgb("#2e1a40"), rgb("#7a5ab8"), rgb("#b496e8"), rgb("#e8dcff")),
    lash=rgb("#2e2a4a"),
    armour=(rgb("#6c6698"), rgb("#4a4470"), rgb("#363058"), rgb("#2e2a4a")),
    plate=(rgb("#d8d6ea"), rgb("#a9a6c8"), rgb("#7c789e")),
    tassel_red=(rgb("#ff7a88"), rgb("#d8344a")),
    tassel_blue=(rgb("#86a8ff"), rgb("#3f66d0")),
    skin=skin_tones(rgb("#2e2a4a")),
)

NIJI = dict(
    hair=(rgb("#c4f5ef"), rgb("#7fe0d6"), rgb("#3fb5ab"), rgb("#2a7f7a")),
    outline=rgb("#1f4f4c"),
    eye=(rgb("#3a1a6a"), rgb("#8a4fd0"), rgb("#c08af0"), rgb("#f4d8ff")),
    lash=rgb("#1f3f48"),
    kimono=WHITE_CLOTH,
    water=(rgb("#d4f1ff"), rgb("#9ed8f2"), rgb("#64b0d8"), rgb("#3f86b4")),
    rainbow=(rgb("#ff6b7d"), rgb("#ffa654"), rgb("#ffe066"), rgb("#7ee08a"),
             rgb("#5cc8f0"), rgb("#6f86f0"), rgb("#b57ce8")),
    skin=skin_tones(rgb("#1f4f4c")),
)

HAYATE = dict(
    hair=(rgb("#4f9470"), rgb("#2f6b4a"), rgb("#22513a"), rgb("#173a29")),
    tips=(rgb("#f6a860"), rgb("#e0823a"), rgb("#b85e24")),
    outline=rgb("#1f3d2a"),
    eye=(rgb("#6a3308"), rgb("#d9882a"), rgb("#f4bf5a"), rgb("#fff0b8")),
    lash=rgb("#1f3d2a"),
    blouse=WHITE_CLOTH,
    skirt=(rgb("#85ad5a"), rgb("#5e8a3a"), rgb("#456a28"), rgb("#2f4c1a")),
    cap=(rgb("#e85a6c"), rgb("#c8324a"), rgb("#962036")),
    leaf=(rgb("#ffb15a"), rgb("#ec7a30"), rgb("#c84a20"), rgb("#8a2e14")),
    ribbon=(rgb("#fff3c8"), rgb("#f2d27a")),
    skin=skin_tones(rgb("#1f3d2a")),
)

# Small enemy fairies: (light, base, shade, outline) per colour letter.
FAIRY_COLOURS = {
    # a deep crimson rather than pink, so red fairies stand out from the plum blossoms
    "R": (rgb("#ff9eaa"), rgb("#e02848"), rgb("#a6122e"), rgb("#4a0616")),
    "B": (rgb("#b4d2ff"), rgb("#5a8ef0"), rgb("#3a62c4"), rgb("#1c2f6e")),
    "G": (rgb("#c2f0b0"), rgb("#62c456"), rgb("#3c9a3c"), rgb("#1b4d22")),
    "H": (rgb("#fff0c4"), rgb("#f5cf78"), rgb("#d8a448"), rgb("#6e4a18")),
    "P": (rgb("#f3c4f4"), rgb("#d078d8"), rgb("#a450b4"), rgb("#4e2060")),
}
