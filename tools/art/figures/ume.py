"""ウメ, the drowsy shrine maiden of the white plum shrine: long plum-black hair with a
straight-cut fringe, white plum blossoms in her hair, white haori, red hakama, paper talismans."""
import math

from common import linear, radial
from figures import clothes, face, hair
from figures.palettes import UME as PAL
from figures.pen import cel, ellipse, ink, poly, px, shade, source, taper, with_alpha


# ----------------------------------------------------------------- props

def blossom(ctx, x, y, size, tones=None, outline=None, turn=0.0, pink=False):
    """A five-petal plum blossom with a yellow heart and stamens."""
    white, pink_tone, deep, gold = tones or PAL["blossom"]
    outline = outline or shade(deep, -0.45)
    petal_fill = pink_tone if pink else white
    petal_tone = deep if pink else pink_tone
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(turn)
    ctx.scale(size, size)
    width = max(px(ctx, 1.1), 0.04)
    for i in range(5):
        a = i * 2 * math.pi / 5 - math.pi / 2

        def petal(c, a=a):
            c.save()
            c.rotate(a)
            c.move_to(0.1, -0.12)
            c.curve_to(0.5, -0.5, 1.05, -0.42, 1.02, 0.0)
            c.curve_to(1.05, 0.42, 0.5, 0.5, 0.1, 0.12)
            c.close_path()
            c.restore()

        def petal_shade(c, a=a):
            c.save()
            c.rotate(a)
            ellipse(c, 0.3, 0.0, 0.3, 0.28)
            c.restore()
        cel(ctx, petal, petal_fill, [(petal_shade, with_alpha(petal_tone, 0.85))], outline=outline, width=width)
    ctx.new_path()
    ctx.arc(0, 0, 0.24, 0, 2 * math.pi)
    source(ctx, radial(0, 0, 0.24, [(0, gold), (1, shade(gold, -0.25))]))
    ctx.fill()
    if px(ctx, 1.0) < 0.25:
        for i in range(8):
            a = i * 2 * math.pi / 8
            ink(ctx, [(math.cos(a) * 0.15, math.sin(a) * 0.15), (math.cos(a) * 0.48, math.sin(a) * 0.48)],
                shade(gold, -0.3), taper(0.02, 0.03, 0.02))
            ellipse(ctx, math.cos(a) * 0.5, math.sin(a) * 0.5, 0.05, 0.05)
            source(ctx, shade(gold, -0.2))
            ctx.fill()
    ctx.restore()


def talisman(ctx, x, y, size, angle, glow=True):
    """A paper talisman: a cream slip with a red seal and brushed marks."""
    paper, aged, red = PAL["paper"]
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    ctx.scale(size, size)
    if glow:
        ellipse(ctx, 0, 0, 0.9, 1.4)
        source(ctx, radial(0, 0, 1.4, [(0, (1, 0.75, 0.82, 0.6)), (0.6, (1, 0.8, 0.86, 0.25)), (1, (1, 0.9, 0.92, 0))]))
        ctx.fill()
    cel(ctx, lambda c: c.rectangle(-0.32, -0.9, 0.64, 1.8), linear(0, -0.9, 0, 0.9, [(0, paper), (1, aged)]),
        [(lambda c: c.rectangle(0.16, -0.9, 0.2, 1.8), with_alpha(aged, 0.9))],
        outline=shade(red, -0.4), width=max(px(ctx, 1.0), 0.03))
    ellipse(ctx, 0, -0.45, 0.17, 0.17)
    source(ctx, red)
    ctx.fill()
    for i, (y0, y1) in enumerate(((-0.15, 0.2), (0.28, 0.72))):
        ink(ctx, [(0.02, y0), (-0.04, (y0 + y1) / 2), (0.03, y1)], shade(red, -0.2), taper(0.1, 0.09, 0.03))
        ink(ctx, [(-0.14, y0 + 0.1), (0.14, y0 + 0.06)], shade(red, -0.2), taper(0.06, 0.06, 0.02))
    ctx.restore()


# ----------------------------------------------------------------- hair

def front_pieces():
    L = hair.lock
    crown = hair.blob([(-1.2, -0.4), (-1.24, -0.95), (-0.82, -1.6), (0.2, -1.8),
                       (1.0, -1.56), (1.28, -0.85), (1.2, -0.4), (0.8, -1.0), (0.1, -1.2), (-0.75, -1.0)])
    pieces = [crown]
    # hime-cut side locks in front of the ears, cut level at the chin
    for x, tip_x, w in ((-1.02, -1.08, 0.42), (-0.86, -0.9, 0.34), (0.98, 1.0, 0.38), (0.84, 0.86, 0.3)):
        pieces.append(L((x, -1.0), (tip_x, 1.2 + 0.03 * math.sin(x * 9)), w, bend=-0.02 * x, root_width=0.8, peak=0.5))
    # a straight-cut fringe, finely pointed along its edge
    tips = [-0.92, -0.7, -0.48, -0.26, -0.04, 0.18, 0.4, 0.62, 0.84]
    for i, tip_x in enumerate(tips):
        root = (0.12 + (tip_x - 0.12) * 0.3, -1.55)
        tip_y = -0.2 - 0.05 * math.cos(tip_x * 1.6) + 0.03 * ((i % 2) * 2 - 1)
        pieces.append(L(root, (tip_x, tip_y), 0.34, bend=(tip_x - 0.1) * 0.03, root_width=0.6, peak=0.55))
    return pieces


def back_pieces():
    L = hair.lock
    mass = hair.blob([(-1.25, -0.9), (-0.8, -1.64), (0.2, -1.8), (1.0, -1.55), (1.3, -0.8),
                      (1.4, 0.6), (1.6, 2.2), (1.95, 3.8), (2.05, 5.4), (-2.2, 5.4), (-2.05, 3.8),
                      (-1.7, 2.2), (-1.45, 0.6)])
    strands = [L((-1.3, 0.8), (-2.1, 5.4), 0.6, bend=-0.03, root_width=0.8, peak=0.5),
               L((1.25, 0.8), (2.0, 5.4), 0.6, bend=0.03, root_width=0.8, peak=0.5)]
    return [mass] + strands


def chest_locks():
    """Long locks falling in front of the shoulders."""
    L = hair.lock
    return [L((-1.12, 0.6), (-1.3, 4.8), 0.44, bend=-0.04, curl=0.06, root_width=0.95, peak=0.2),
            L((-0.9, 0.9), (-1.0, 4.1), 0.26, bend=-0.03, curl=0.08, root_width=0.95, peak=0.2),
            L((1.02, 0.7), (1.2, 4.5), 0.38, bend=0.04, curl=-0.06, root_width=0.95, peak=0.2)]


# ----------------------------------------------------------------- portrait

def portrait(ctx):
    tones, outline = PAL["hair"], PAL["outline"]
    back_tones = (tones[1], tones[2], tones[3], tones[3])
    hair.draw_mass(ctx, back_pieces(), back_tones, outline, paint=shade(tones[2], 0.05), sheen=False)
    white = PAL["haori"]
    red = PAL["hakama"]
    clothes.kimono(ctx, white, (red[0], red[1], red[2]), outline)
    clothes.hakama(ctx, red, outline, top=3.85)
    clothes.knot(ctx, -0.15, 3.98, (red[0], red[1], red[2]), outline, size=0.9)
    clothes.wide_sleeves(ctx, white, outline)
    # faint plum blossoms woven into the lower sleeves
    ctx.push_group()
    for x, y, size, turn in ((1.62, 4.35, 0.17, 0.3), (1.95, 4.85, 0.14, 1.1), (1.55, 5.05, 0.12, 0.7),
                             (2.05, 4.2, 0.11, 0.2), (-1.75, 4.5, 0.15, 0.9), (-1.55, 5.05, 0.12, 0.4)):
        blossom(ctx, x, y, size, turn=turn, pink=True)
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(0.45)
    face.neck(ctx, PAL)
    front = front_pieces()
    face.skin(ctx, PAL, hair_shadow=hair.shadow_of(front[5:], (0.04, 0.12)))
    face.features(ctx, PAL, "sleepy")
    face.brows(ctx, PAL, "sleepy")
    gradient = hair.hair_gradient(tones, tip=shade(tones[1], -0.1))
    ring = hair.angel_ring(-1.18, 0.26, tones, alpha=0.7)
    hair.draw_mass(ctx, front, tones, outline, paint=gradient, ring=ring)
    hair.draw_mass(ctx, chest_locks(), tones, outline, paint=hair.hair_gradient(tones, top=0.5, bottom=5.0))
    # the near chest lock is bound with white paper and a red cord
    paper = PAL["paper"]
    cel(ctx, lambda c: poly(c, [(-1.44, 2.9), (-1.0, 2.86), (-1.0, 3.26), (-1.44, 3.3)]), paper[0],
        [(lambda c: c.rectangle(-1.5, 3.12, 0.6, 0.2), paper[1])], outline=outline, width=px(ctx, 1.3))
    ink(ctx, [(-1.45, 3.08), (-1.22, 3.1), (-0.99, 3.06)], red[1], taper(0.07, 0.07, 0.07))
    # white and pink plum blossoms above the far temple
    blossom(ctx, 1.0, -1.15, 0.34, turn=0.2)
    blossom(ctx, 1.32, -0.72, 0.26, turn=-0.3, pink=True)
    blossom(ctx, 0.7, -1.5, 0.22, turn=0.6)
    for (bx, by) in ((1.3, -1.2), (0.95, -0.72)):
        ellipse(ctx, bx, by, 0.07, 0.07)
        source(ctx, PAL["blossom"][1])
        ctx.fill()
    talisman(ctx, -1.62, -0.35, 0.3, -0.3)
    talisman(ctx, -1.78, 1.15, 0.34, 0.2)
