"""The boss sprites (128 x 128, drawn centred on the boss): small full figures of the cast
facing the player, each in its own palette and with its own silhouette."""
import math

from common import Canvas, linear, rgb
from figures import chibi, hair
from figures import hayate as hayate_art
from figures import kasumi as kasumi_art
from figures import niji as niji_art
from figures import ume as ume_art
from figures.palettes import (GATEKEEPER, HAYATE, KASUMI, KIRI_ACCENT, MOYA_ACCENT, NIJI, UME)
from figures.pen import bezier, cel, ellipse, ink, poly, shade, source, taper, with_alpha
from figures.sora import ribbon_bow

L = hair.lock
SIZE = 128
UNIT = 16.0
EYE_Y = 47.0

def canvas_for(draw, *args):
    canvas = Canvas(SIZE, SIZE)
    ctx = canvas.ctx
    ctx.translate(SIZE / 2, EYE_Y)
    ctx.scale(UNIT, UNIT)
    draw(ctx, *args)
    return canvas.image()


# ----------------------------------------------------------------- ウメ

# Sleeve lifts (near the viewer's left, right) for the shrine maiden's poses.
UME_POSES = [(0.25, 0.25), (0.2, 2.0), (1.25, 1.25), (0.6, 0.6)]


def ume(ctx, pose):
    pal = UME
    outline = pal["outline"]
    white, red = pal["haori"], pal["hakama"]
    tones = pal["hair"]
    left_lift, right_lift = UME_POSES[pose]
    back = [hair.blob([(-1.3, -0.6), (-1.12, -1.45), (0.0, -1.94), (1.12, -1.45), (1.3, -0.6), (1.4, 1.2),
                       (1.55, 2.85), (-1.55, 2.85), (-1.4, 1.2)])]
    front = [chibi.crown(),
             L((-1.0, -1.0), (-1.1, 1.08), 0.5, root_width=0.85, peak=0.5),
             L((1.0, -1.0), (1.1, 1.08), 0.5, root_width=0.85, peak=0.5)]
    front += chibi.fringe([(x, -0.3 + 0.04 * ((i % 2) * 2 - 1), 0.0) for i, x in
                           enumerate((-0.9, -0.6, -0.3, 0.0, 0.3, 0.6, 0.9))], width_=0.38)

    def body(c):
        chibi.torso(c, white, outline)
        chibi.long_skirt(c, red, outline, top=1.85, hem=3.3, light_band=red[0])
        chibi.crossed_collar(c, white, (red[0], red[1], red[2]), outline, bottom=1.85)
        ribbon_bow(c, 0.0, 1.9, 0.28, tones=(red[0], red[1], red[2]), outline=outline)
        chibi.feet(c, rgb("#ffffff"), outline, sole=red[2])
        for side, lift in ((-1, left_lift), (1, right_lift)):
            chibi.wide_sleeve(c, (side * 0.55, 1.25), side, lift, white, outline, cuff=red[1])
        # a talisman in the raised hand, a gohei-like fan of slips in the other
        hand = _sleeve_end((0.55, 1.25), 1, right_lift)
        chibi.hand_at(c, pal, *hand)
        ume_art.talisman(c, hand[0] + 0.2, hand[1] - 0.45, 0.42, 0.25 + right_lift * 0.3)
        hand = _sleeve_end((-0.55, 1.25), -1, left_lift)
        chibi.hand_at(c, pal, *hand)
        if pose in (2, 3):
            for i in range(3):
                a = -math.pi / 2 + (i - 1) * 0.9
                ume_art.talisman(c, math.cos(a) * 2.4, 1.3 + math.sin(a) * 1.9, 0.36, a + math.pi / 2)

    chibi.head(ctx, pal, back, front, "sleepy", back_paint=shade(tones[2], 0.05), before_face=body)
    ume_art.blossom(ctx, -1.05, -1.25, 0.32, turn=0.2)
    ume_art.blossom(ctx, -1.32, -0.78, 0.24, turn=-0.3, pink=True)
    ume_art.blossom(ctx, -0.7, -1.62, 0.2, turn=0.5)


def _sleeve_end(shoulder, side, lift, length=1.35):
    """Where the hand shows at the mouth of a lifted sleeve."""
    x, y = shoulder
    a = -side * lift
    lx, ly = side * 0.1, length - 0.05
    return (x + lx * math.cos(a) - ly * math.sin(a), y + lx * math.sin(a) + ly * math.cos(a))


# ----------------------------------------------------------------- the gatekeeper

def gatekeeper(ctx):
    pal = GATEKEEPER
    outline = pal["outline"]
    armour, plate = pal["armour"], pal["plate"]
    red, blue = pal["tassel_red"], pal["tassel_blue"]
    tones = pal["hair"]
    w = chibi.width(ctx)
    # a halberd held across the body: pole first, blade and tassels drawn after the hands
    pole = [(-1.85, 3.55), (1.55, -1.45)]
    back = [hair.blob([(-1.3, -0.6), (-1.12, -1.45), (0.0, -1.9), (1.12, -1.45), (1.3, -0.6), (1.25, 0.7),
                       (-1.25, 0.7)]),
            L((0.1, -1.8), (1.55, 0.9), 0.6, bend=0.25, curl=0.1, root_width=0.6)]
    front = [chibi.crown(),
             L((-1.0, -1.0), (-1.1, 0.5), 0.45, bend=-0.05, curl=0.1),
             L((1.0, -1.0), (1.1, 0.5), 0.45, bend=0.05, curl=-0.1)]
    front += chibi.fringe([(-0.85, -0.35, -0.1), (-0.45, -0.5, -0.05), (0.0, -0.4, 0.0), (0.45, -0.5, 0.05),
                           (0.85, -0.35, 0.1)], width_=0.5)

    def body(c):
        chibi.long_skirt(c, armour, outline, top=1.8, hem=3.35, flare=1.2)
        # armoured skirt plates over the robe
        for i, x in enumerate((-0.75, -0.25, 0.25, 0.75)):
            def tasset(cc, x=x):
                poly(cc, [(x - 0.26, 1.9), (x + 0.26, 1.9), (x + 0.3 * (1 + abs(x) * 0.3), 2.6), (x - 0.3, 2.62)])
            cel(c, tasset, linear(0, 1.9, 0, 2.6, [(0, plate[0]), (1, plate[1])]), [(lambda cc: cc.rectangle(0.3, 1.8, 1, 1), plate[2])],
                outline=outline, width=w)
        chibi.torso(c, armour, outline, shoulders=0.7)

        def breastplate(cc):
            cc.move_to(-0.5, 1.25)
            cc.curve_to(-0.2, 1.15, 0.2, 1.15, 0.5, 1.25)
            cc.line_to(0.52, 1.85)
            cc.curve_to(0.2, 1.95, -0.2, 1.95, -0.52, 1.85)
            cc.close_path()
        cel(c, breastplate, linear(-0.5, 1.2, 0.5, 1.9, [(0, plate[0]), (1, plate[1])]),
            [(lambda cc: cc.rectangle(0.15, 1.1, 0.5, 1.0), plate[2]),
             (lambda cc: ellipse(cc, -0.2, 1.4, 0.14, 0.08), (1, 1, 1, 0.8))], outline=outline, width=w)
        chibi.sash(c, red[1], outline, y=1.93, height=0.18)
        chibi.feet(c, armour[3], outline, y=3.45)
        for side in (-1, 1):
            chibi.wide_sleeve(c, (side * 0.62, 1.3), side, 0.35, armour, outline, length=1.1)
            # a shoulder guard
            def guard(cc, s=side):
                cc.move_to(s * 0.35, 1.2)
                cc.curve_to(s * 0.55, 0.9, s * 1.15, 0.95, s * 1.2, 1.45)
                cc.curve_to(s * 0.95, 1.55, s * 0.6, 1.5, s * 0.35, 1.2)
                cc.close_path()
            cel(c, guard, linear(0, 0.9, 0, 1.5, [(0, plate[0]), (1, plate[1])]),
                [(lambda cc, s=side: cc.rectangle(s * 0.35 if s < 0 else 0.8, 1.3, 0.5, 0.3), plate[2])],
                outline=outline, width=w)
        _pole(c, pole, outline)
        for t in (0.42, 0.62):
            chibi.hand_at(c, pal, pole[0][0] + (pole[1][0] - pole[0][0]) * t,
                          pole[0][1] + (pole[1][1] - pole[0][1]) * t, 0.17)

    chibi.head(ctx, pal, back, front, "stern", back_paint=tones[2], before_face=body)
    # a forehead guard on a band
    band = bezier((-1.15, -0.92), (-0.5, -1.1), (0.5, -1.1), (1.15, -0.92), 16)
    ink(ctx, band, outline, taper(0.26, 0.26, 0.26))
    ink(ctx, band, red[1], taper(0.18, 0.18, 0.18))

    def guard_plate(c):
        poly(c, [(-0.4, -1.22), (0.4, -1.22), (0.45, -0.88), (0.0, -0.8), (-0.45, -0.88)])
    cel(ctx, guard_plate, linear(0, -1.2, 0, -0.8, [(0, plate[0]), (1, plate[1])]), [], outline=outline, width=w)
    # the blade and its tassels over everything
    tip_x, tip_y = pole[1]

    def blade(c):
        c.move_to(tip_x - 0.15, tip_y + 0.25)
        c.curve_to(tip_x - 0.1, tip_y - 0.5, tip_x + 0.4, tip_y - 0.9, tip_x + 0.85, tip_y - 0.95)
        c.curve_to(tip_x + 0.55, tip_y - 0.5, tip_x + 0.45, tip_y, tip_x + 0.2, tip_y + 0.35)
        c.close_path()
    cel(ctx, blade, linear(tip_x, tip_y - 1, tip_x + 0.5, tip_y + 0.3, [(0, (1, 1, 1, 1)), (1, plate[1])]),
        [(lambda c: ellipse(c, tip_x + 0.4, tip_y - 0.2, 0.3, 0.5), plate[2])], outline=outline, width=w)
    for colour, dx in ((red, -0.12), (blue, 0.12)):
        tassel = [(tip_x - 0.25 + dx, tip_y + 0.55), (tip_x - 0.32 + dx, tip_y + 1.0), (tip_x - 0.4 + dx, tip_y + 1.45)]
        ink(ctx, tassel, outline, taper(0.22, 0.28, 0.2))
        ink(ctx, tassel, colour[1], taper(0.14, 0.2, 0.12))
        ink(ctx, tassel[:2], colour[0], taper(0.04, 0.06, 0.02))


def _pole(ctx, pole, outline):
    (x0, y0), (x1, y1) = pole
    ink(ctx, [(x0, y0), (x1, y1)], outline, taper(0.22, 0.22, 0.22))
    ink(ctx, [(x0, y0), (x1, y1)], (0.62, 0.42, 0.3, 1), taper(0.13, 0.13, 0.13))
    ink(ctx, [(x1 - (x1 - x0) * 0.05, y1 - (y1 - y0) * 0.05), (x1, y1)], GATEKEEPER["plate"][1], taper(0.2, 0.2, 0.2))


# ----------------------------------------------------------------- the three mist sisters

def sister_palette(accent):
    pal = dict(KASUMI)
    pal["accent"] = accent
    pal["eye"] = (shade(accent[2], -0.5), accent[2], accent[1], shade(accent[0], 0.5))
    return pal


def sister(ctx, accent, style):
    pal = sister_palette(accent)
    outline = pal["outline"]
    robe = pal["robe"]
    robe = (robe[1], robe[2], robe[3], shade(robe[3], -0.2))
    tones = pal["hair"]
    back = [hair.blob([(-1.3, -0.6), (-1.12, -1.45), (0.0, -1.92), (1.12, -1.45), (1.3, -0.6), (1.45, 1.2),
                       (1.6, 3.0), (-1.6, 3.0), (-1.45, 1.2)])]
    if style == "buns":
        back = [hair.blob([(-1.3, -0.6), (-1.12, -1.45), (0.0, -1.92), (1.12, -1.45), (1.3, -0.6), (1.3, 0.9),
                           (-1.3, 0.9)])]
    front = [chibi.crown(),
             L((-1.0, -1.0), (-1.15, 1.9 if style != "buns" else 1.0), 0.5, bend=-0.04, curl=0.1, root_width=0.8),
             L((1.0, -1.0), (1.15, 1.9 if style != "buns" else 1.0), 0.5, bend=0.04, curl=-0.1, root_width=0.8)]
    part = (0.0, -1.65)
    for tip, bend in (((-0.95, -0.1), -0.1), ((0.95, -0.1), 0.1), ((-0.6, -0.3), -0.08), ((0.6, -0.3), 0.08),
                      ((-0.25, -0.45), -0.05), ((0.25, -0.45), 0.05)):
        front.append(L(part, tip, 0.48, bend=bend, curl=-bend * 0.5, root_width=0.3))

    def body(c):
        chibi.long_skirt(c, robe, outline, top=1.85, hem=3.35, flare=1.2, pleats=False)
        chibi.torso(c, robe, outline)
        chibi.crossed_collar(c, pal["under"], accent, outline, bottom=1.85)
        chibi.sash(c, accent[1], outline, y=1.92, height=0.2)
        chibi.feet(c, rgb("#ffffff"), outline)
        for side in (-1, 1):
            chibi.wide_sleeve(c, (side * 0.55, 1.25), side, 0.45, robe, outline)
            chibi.hand_at(c, pal, *_sleeve_end((side * 0.55, 1.25), side, 0.45))
        chibi.mist(c, [(-1.2, 3.4, 0.75), (0.0, 3.55, 0.7), (1.2, 3.4, 0.75)], alpha=0.9)

    expression = {"long": "calm", "buns": "cheerful", "braid": "proud"}[style]
    chibi.head(ctx, pal, back, front, expression, back_paint=tones[2], before_face=body)
    if style == "long":
        kasumi_art.cloud_pin(ctx, -0.95, -1.3, 0.55, accent, outline)
        kasumi_art.tassel(ctx, -1.2, -0.7, 0.55, accent, outline)
    elif style == "buns":
        for side in (-1, 1):
            bun = hair.blob([(side * 0.8 + 0.45 * math.cos(a), -1.55 + 0.42 * math.sin(a))
                             for a in [i * 2 * math.pi / 8 for i in range(8)]])
            hair.draw_mass(ctx, [bun], tones, outline, paint=hair.hair_gradient(tones, top=-2.0, bottom=-1.1),
                           outer=chibi.LINE, inner=chibi.INNER)
            ribbon_bow(ctx, side * 0.55, -1.25, 0.38, tones=accent, outline=outline, tilt=side * 0.4)
    else:
        # one braid over the right shoulder, tied with a ribbon
        links = [(0.95 + 0.05 * math.sin(i), 0.5 + i * 0.34) for i in range(6)]
        for i, (x, y) in enumerate(links):
            piece = hair.blob([(x + 0.26 * math.cos(a), y + 0.22 * math.sin(a)) for a in
                               [k * 2 * math.pi / 8 for k in range(8)]])
            hair.draw_mass(ctx, [piece], tones, outline, paint=hair.hair_gradient(tones, top=y - 0.3, bottom=y + 0.3),
                           outer=chibi.LINE, inner=chibi.INNER)
        ribbon_bow(ctx, links[-1][0], links[-1][1] + 0.2, 0.4, tones=accent, outline=outline)


# ----------------------------------------------------------------- ニジ

def niji(ctx):
    pal = NIJI
    outline = pal["outline"]
    tones = pal["hair"]
    water = pal["water"]
    white = pal["kimono"]
    tie = (-1.05, -1.45)
    back = [hair.blob([(-1.3, -0.6), (-1.12, -1.45), (0.0, -1.92), (1.12, -1.45), (1.3, -0.6), (1.4, 1.2),
                       (1.5, 2.6), (-1.5, 2.6), (-1.4, 1.2)]),
            L(tie, (-2.1, 2.4), 0.9, bend=-0.28, curl=0.15, root_width=0.6, peak=0.3),
            L(tie, (-1.75, 3.2), 0.6, bend=-0.2, curl=0.22, root_width=0.5, peak=0.3)]
    front = [chibi.crown(),
             L((-1.0, -1.0), (-1.12, 1.3), 0.48, bend=-0.04, curl=0.1, root_width=0.8),
             L((1.0, -1.0), (1.12, 1.3), 0.48, bend=0.04, curl=-0.1, root_width=0.8)]
    part = (0.45, -1.65)
    for tip, bend in (((1.0, -0.1), 0.06), ((0.65, -0.32), 0.02), ((0.3, -0.42), 0.06), ((-0.05, -0.4), 0.1),
                      ((-0.42, -0.34), 0.12), ((-0.8, -0.2), 0.12), ((-1.02, -0.05), 0.1)):
        front.append(L(part if tip[0] < 0.6 else (0.6, -1.55), tip, 0.5, bend=bend, curl=0.04, root_width=0.35))

    def body(c):
        skirt = (white[0], white[1], water[2], water[3])
        chibi.long_skirt(c, skirt, outline, top=1.85, hem=3.35, flare=1.1, pleats=False)
        # the skirt melts into water-blue at the hem
        c.save()
        c.new_path()
        c.move_to(-0.62, 1.85)
        c.line_to(0.62, 1.85)
        c.curve_to(0.75, 2.5, 1.05, 3.0, 1.1, 3.35)
        c.curve_to(0.4, 3.45, -0.4, 3.45, -1.1, 3.35)
        c.curve_to(-1.05, 3.0, -0.75, 2.5, -0.62, 1.85)
        c.close_path()
        c.clip()
        source(c, linear(0, 2.5, 0, 3.4, [(0, with_alpha(water[1], 0)), (1, water[1])]))
        c.paint()
        c.restore()
        chibi.torso(c, white, outline)
        chibi.crossed_collar(c, water, water, outline, bottom=1.85)
        _rainbow_obi(c, outline)
        chibi.feet(c, rgb("#ffffff"), outline, sole=water[3])
        for side in (-1, 1):
            chibi.wide_sleeve(c, (side * 0.55, 1.25), side, 0.35, (white[0], water[1], water[2], water[3]), outline,
                              length=1.55)
            chibi.hand_at(c, pal, *_sleeve_end((side * 0.55, 1.25), side, 0.35, 1.55))

    chibi.head(ctx, pal, back, front, "proud", back_paint=shade(tones[2], 0.1), before_face=body,
               tip_paint=lambda c, p, i: niji_art.rainbow_streak(c, p, i, 2))
    ring = [(tie[0] + 0.22 * math.cos(a), tie[1] + 0.22 * math.sin(a)) for a in [i * 2 * math.pi / 8 for i in range(8)]]
    niji_art.beads(ctx, ring, 0.09, outline)
    niji_art.beads(ctx, bezier((tie[0] - 0.15, tie[1] + 0.2), (tie[0] - 0.3, tie[1] + 0.6), (tie[0] - 0.2, tie[1] + 0.9),
                               (tie[0] - 0.3, tie[1] + 1.2), 5), 0.075, outline)


def _rainbow_obi(ctx, outline):
    rainbow = NIJI["rainbow"]
    stops = [(i / 6, shade(colour, 0.2)) for i, colour in enumerate(rainbow)]
    cel(ctx, lambda c: c.rectangle(-0.64, 1.72, 1.28, 0.32), linear(-0.64, 0, 0.64, 0, stops),
        [(lambda c: c.rectangle(-0.7, 1.74, 1.4, 0.06), (1, 1, 1, 0.55))], outline=outline, width=chibi.width(ctx))
    ink(ctx, [(-0.64, 1.88), (0.64, 1.88)], (1, 1, 1, 1), taper(0.05, 0.05, 0.05))


# ----------------------------------------------------------------- ハヤテ

def hayate(ctx):
    pal = HAYATE
    outline = pal["outline"]
    tones = pal["hair"]
    white, skirt = pal["blouse"], pal["skirt"]
    skin = pal["skin"]
    w = chibi.width(ctx)
    hayate_art.wind_swirl(ctx, 0.0, 1.4, 2.5, 1.0, 0.5, 3.7, 0.3, tilt=-0.3)
    hayate_art.wind_swirl(ctx, 0.0, 2.8, 2.3, 0.7, 3.4, 6.3, 0.26, tilt=0.2)
    back = [hair.blob([(-1.3, -0.6), (-1.12, -1.45), (0.0, -1.92), (1.12, -1.45), (1.3, -0.6), (1.25, 0.8),
                       (-1.25, 0.8)]),
            L((-1.0, 0.1), (-1.75, 1.2), 0.55, bend=-0.1, curl=-0.1),
            L((1.0, 0.1), (1.75, 1.2), 0.55, bend=0.1, curl=0.1),
            L((-1.15, -0.8), (-2.0, -0.3), 0.55, bend=0.05, curl=0.1),
            L((1.15, -0.8), (2.0, -0.3), 0.55, bend=-0.05, curl=-0.1)]
    front = [chibi.crown(),
             L((-1.0, -1.0), (-1.2, 0.7), 0.5, bend=-0.06, curl=0.14),
             L((1.0, -1.0), (1.2, 0.7), 0.5, bend=0.06, curl=-0.14)]
    front += chibi.fringe([(-0.9, -0.25, -0.1), (-0.5, -0.05, -0.06), (-0.15, -0.45, -0.03), (0.15, -0.2, 0.03),
                           (0.5, -0.45, 0.06), (0.9, -0.2, 0.1)], width_=0.5)

    def body(c):
        # legs on tall one-toothed clogs
        for sign in (-1, 1):
            cel(c, lambda cc, s=sign: cc.rectangle(s * 0.3 - 0.13, 2.55, 0.26, 0.75), skin["base"],
                [(lambda cc, s=sign: cc.rectangle(s * 0.3 + 0.02, 2.55, 0.15, 0.8), skin["shade"])],
                outline=skin["line"], width=w)
            cel(c, lambda cc, s=sign: cc.rectangle(s * 0.32 - 0.22, 3.28, 0.44, 0.12), rgb("#8a5a3a"), [],
                outline=outline, width=w)
            cel(c, lambda cc, s=sign: cc.rectangle(s * 0.32 - 0.06, 3.4, 0.12, 0.3), rgb("#6e452c"), [],
                outline=outline, width=w)
            ink(c, [(sign * 0.32 - 0.12, 3.28), (sign * 0.32, 3.12), (sign * 0.32 + 0.12, 3.28)],
                pal["cap"][1], taper(0.06, 0.06, 0.06))

        def skirt_shape(cc):
            cc.move_to(-0.62, 1.85)
            cc.line_to(0.62, 1.85)
            cc.curve_to(0.8, 2.2, 1.05, 2.5, 1.1, 2.7)
            cc.curve_to(0.4, 2.85, -0.4, 2.85, -1.1, 2.7)
            cc.curve_to(-1.05, 2.5, -0.8, 2.2, -0.62, 1.85)
            cc.close_path()
        cel(c, skirt_shape, skirt[1], [(lambda cc: cc.rectangle(0.3, 1.8, 1, 1.1), skirt[2])], outline=outline, width=w)
        for x in (-0.6, -0.2, 0.2, 0.6):
            ink(c, [(x * 0.8, 2.0), (x * 1.3, 2.75)], with_alpha(skirt[3], 0.8), taper(0.02, 0.05, 0.03), min_px=0.7)
        chibi.torso(c, white, outline, waist=1.9)
        chibi.sash(c, skirt[2], outline, y=1.88, height=0.16)
        # the near arm on the hip, the far one raising the fan
        def arm_down(cc):
            cc.move_to(-0.55, 1.3)
            cc.curve_to(-0.95, 1.45, -1.05, 1.7, -0.75, 1.92)
            cc.line_to(-0.62, 1.8)
            cc.curve_to(-0.8, 1.65, -0.75, 1.55, -0.5, 1.5)
            cc.close_path()
        cel(c, arm_down, skin["base"], [], outline=skin["line"], width=w)

        def arm_up(cc):
            cc.move_to(0.5, 1.28)
            cc.curve_to(0.85, 1.2, 1.1, 0.9, 1.25, 0.45)
            cc.line_to(1.45, 0.52)
            cc.curve_to(1.3, 1.0, 1.0, 1.45, 0.55, 1.52)
            cc.close_path()
        cel(c, arm_up, skin["base"], [], outline=skin["line"], width=w)
        from figures.sora import puff_sleeve
        puff_sleeve(c, -0.62, 1.32, 0.27, 0.27, white, skirt[1], outline)
        puff_sleeve(c, 0.62, 1.3, 0.27, 0.27, white, skirt[1], outline)
        ribbon_bow(c, 0.0, 1.2, 0.3, tones=pal["cap"], outline=outline)
        for x in (-0.28, 0.28):
            hayate_art.puff(c, x, 1.5, 0.13, outline)
        hayate_art.maple_leaf(c, 1.55, -0.45, 1.05, 0.35)
        chibi.hand_at(c, pal, 1.36, 0.46, 0.16)

    chibi.head(ctx, pal, back, front, "bold", back_paint=tones[2], before_face=body,
               tip_paint=lambda c, p, i: hayate_art.orange_tips(c, p, i, 0.5))
    hayate_art.tokin(ctx, 0.2, -1.82, 0.72, 0.22, outline)


def painters():
    table = {"RC_B1": lambda: canvas_for(ume, 0)}
    for pose in (1, 2, 3):
        table[f"RC_B1_{pose}"] = (lambda p=pose: canvas_for(ume, p))
    table["RC_B2_MID"] = lambda: canvas_for(gatekeeper)
    table["RC_B3_1"] = lambda: canvas_for(sister, KASUMI["accent"], "long")
    table["RC_B3_2"] = lambda: canvas_for(sister, MOYA_ACCENT, "buns")
    table["RC_B3_3"] = lambda: canvas_for(sister, KIRI_ACCENT, "braid")
    table["RC_B2"] = lambda: canvas_for(niji)
    table["RC_B4"] = lambda: canvas_for(hayate)
    return table
