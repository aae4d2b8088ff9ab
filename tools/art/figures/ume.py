"""ウメ, the drowsy shrine maiden of the white plum shrine: long plum-black hair with a
straight-cut fringe, white plum blossoms in her hair, white haori, red hakama, paper talismans."""
import math

from common import linear, radial
from figures import body, clothes, face, hair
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


def gohei(ctx, grip, angle, length=3.4, below=0.7):
    """A purification wand: a slim wooden staff held at `grip`, leaning by
    angle from upright, with two white streamers of zig-zag folded paper
    hanging from its head."""
    paper, aged, red = PAL["paper"]
    wood, wood_dark = (0.86, 0.72, 0.52, 1.0), (0.62, 0.46, 0.3, 1.0)
    ux, uy = math.sin(angle), -math.cos(angle)
    gx, gy = grip
    head = (gx + ux * length, gy + uy * length)
    foot = (gx - ux * below, gy - uy * below)
    w = px(ctx, 1.6)
    ink(ctx, [foot, head], shade(wood_dark, -0.4), taper(0.13, 0.13, 0.11))
    ink(ctx, [foot, head], wood, taper(0.09, 0.09, 0.075))
    ink(ctx, [(foot[0] + 0.02, foot[1]), (head[0] + 0.02, head[1])], wood_dark, taper(0.02, 0.025, 0.02))
    # the streamers: strips folded back and forth as they fall, one each side
    for side in (-1, 1):
        x0, y0 = head[0] + side * 0.04, head[1] + 0.05
        pts = [(x0, y0)]
        for k in range(5):
            step = 0.3 - 0.02 * k
            x0 += side * (0.2 if k % 2 == 0 else -0.12) + 0.03 * side
            y0 += step
            pts.append((x0, y0))
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            def strip(c, ax=ax, ay=ay, bx=bx, by=by):
                poly(c, [(ax, ay), (bx, by), (bx + side * 0.17, by - 0.05), (ax + side * 0.17, ay - 0.05)])
            cel(ctx, strip, linear(ax, ay, bx, by, [(0, paper), (1, aged)]), [], outline=shade(aged, -0.45), width=w)
    cel(ctx, lambda c: ellipse(c, head[0], head[1], 0.09, 0.07), wood, [], outline=shade(wood_dark, -0.4), width=w)
    # a red cord tied round the staff below the streamers
    ink(ctx, [(head[0] - 0.1, head[1] + 0.18), (head[0] + 0.1, head[1] + 0.14)], red, taper(0.06, 0.06, 0.06))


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

# A soft oval face, drooping half-lidded eyes, gentle brows set high.
LOOK = face.look_of(near=-0.97, far=0.95, jaw=0.66, chin=(0.1, 1.25), chin_round=0.26, bulge=0.07,
                    near_eye=(-0.44, 0.15, 0.6, 0.56), far_eye=(0.5, 0.13, 0.48, 0.54), slant=-0.35, openness=0.72,
                    lash=1.1, brow_y=-0.36, brow_weight=1.1, brow_arch=0.03, mouth=(0.2, 0.87, 0.9))

MOODS = {
    "sleepy": face.mood_of(mouth="calm", gaze=0.12, lift=0.06, angle=-0.02, blush=0.8),
    # a sidelong look and a knowing smile: she has found her culprit
    "doubt": face.mood_of(openness=0.8, slant=0.25, gaze=0.32, mouth="smirk", lift=-0.04, angle=0.07, blush=0.6),
    "yawn": face.mood_of(closed="sleep", mouth="yawn", mouth_size=1.15, lift=0.12, angle=-0.04, blush=0.9),
}


def head(ctx, mood="sleepy"):
    """ウメ's head: her face, the straight-cut fringe, plum blossoms above the far temple."""
    tones, outline = PAL["hair"], PAL["outline"]
    front = front_pieces()
    face.head(ctx, PAL, LOOK, MOODS[mood], hair_shadow=hair.shadow_of(front[5:], (0.04, 0.12)))
    gradient = hair.hair_gradient(tones, tip=shade(tones[1], -0.1))
    ring = hair.angel_ring(-1.18, 0.26, tones, alpha=0.7)
    hair.draw_mass(ctx, front, tones, outline, paint=gradient, ring=ring)
    face.over_hair(ctx, PAL, LOOK, MOODS[mood])
    hair.draw_mass(ctx, chest_locks(), tones, outline, paint=hair.hair_gradient(tones, top=0.5, bottom=5.0))
    # the near chest lock is bound with white paper and a red cord
    paper, red = PAL["paper"], PAL["hakama"]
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


GRIP = (-0.7, 3.18)


def portrait(ctx, mood="sleepy"):
    tones, outline = PAL["hair"], PAL["outline"]
    back_tones = (tones[1], tones[2], tones[3], tones[3])
    hair.draw_mass(ctx, back_pieces(), back_tones, outline, paint=shade(tones[2], 0.05), sheen=False)
    white = PAL["haori"]
    red = PAL["hakama"]
    clothes.kimono(ctx, white, (red[0], red[1], red[2]), outline)
    clothes.hakama(ctx, red, outline, top=3.85)
    clothes.knot(ctx, -0.15, 3.98, (red[0], red[1], red[2]), outline, size=0.9)
    clothes.wide_sleeves(ctx, white, outline, near=None)
    # the near hand holds the wand up beside her, its streamers by her face
    gohei(ctx, GRIP, -0.3, length=3.9)
    elbow = (-1.85, 3.4)
    angle = math.atan2(GRIP[1] - elbow[1], GRIP[0] - elbow[0])
    wrist = (GRIP[0] - math.cos(angle) * 0.3, GRIP[1] - math.sin(angle) * 0.3)
    body.silhouette(ctx, body.arm_shapes((-1.45, 2.3), elbow, wrist, 0.46, 0.36, 0.24), PAL["skin"], PAL["skin"]["line"])
    body.fist(ctx, wrist[0], wrist[1], angle, PAL["skin"], size=1.9, thumb_side=-1)
    clothes.lifted_sleeve(ctx, (-1.45, 2.05), elbow, (-1.12, 3.3), white, outline, drop=1.5, lining=red[1])
    # faint plum blossoms woven into the lower sleeves
    ctx.push_group()
    for x, y, size, turn in ((1.62, 4.35, 0.17, 0.3), (1.95, 4.85, 0.14, 1.1), (1.55, 5.05, 0.12, 0.7),
                             (2.05, 4.2, 0.11, 0.2), (-1.75, 4.5, 0.15, 0.9), (-1.55, 5.05, 0.12, 0.4)):
        blossom(ctx, x, y, size, turn=turn, pink=True)
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(0.45)
    # her head droops a little towards her shoulder
    with face.turned(ctx, 0.07):
        head(ctx, mood)
    # a talisman drifts above the wand; none on her far side, where it would
    # float over whoever she talks to
    talisman(ctx, -1.5, -1.72, 0.28, -0.35)
