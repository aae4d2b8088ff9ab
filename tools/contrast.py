#!/usr/bin/python3
"""Measures how well the bullets and the player read against what is behind them.

Usage: tools/contrast.py [--keys FILE] [--sora PROGRAM] [--images DIR] [--shots DIR] [--frame N ...]

The whole-game autopilot play (a key script; without --keys it is made by the
whole-game test, which writes it where SORA_PLAYTHROUGH_KEYS says) is replayed
headless twice: once to dump the state every few frames and pick, for every
stage's road scene and every boss phase, the frames with the most bullets;
once to take screenshots and state dumps of those frames. The dumps say where
every bullet, enemy, boss, item and the player were drawn, so each screenshot
is measured object by object:

- a bullet's own pixels (its picture's opaque texels, placed as the game draws
  it) against a ring of background just outside it, with every other object's
  footprint left out of the ring;
- the player's sprite against a ring of everything around it (bullets
  included: that is what the player must be told apart from);
- with Shift held, the hit-box marker (all within 9 pixels of the centre)
  against the ring 11 to 12 pixels out: the sprite and sky right around it.

Measures, per object: Cr, the luminance contrast ratio (L1 + 0.05) / (L2 + 0.05)
of the object's brighter part (90th percentile) or darker part (10th
percentile), whichever differs more from the background's median; dE, the
CIELAB distance between the object's and the background's median colours;
weak, the share of objects with Cr < 1.5 and dE < 20, which a player barely
sees; near, the share whose median luminance is within a ratio of 1.25 of the
background's (bright core and dark edge aside, the body melts into the sky). For the player also: apart, the share of sprite pixels farther than
dE 15 from every pixel of the ring around it.
Prints one table for the bullet families, one for the player.
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
from collections import defaultdict

import numpy as np
from PIL import Image
from scipy import ndimage
from scipy.spatial import cKDTree

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "art"))
import asset_table  # noqa: E402

SURVEY_STEP = 20         # frames between the survey's state dumps
FRAMES_PER_GROUP = 3     # screenshots per road scene or boss phase
WEAK_CONTRAST, WEAK_COLOUR = 1.5, 20.0
NEAR_LUMINANCE = 1.25
APART_COLOUR = 15.0
STAGE_OF_SCENE = {scene: (scene + 1) // 2 for scene in range(1, 11)}

# ---------------------------------------------------------------------------
# How the game draws each bullet kind: texture, source size, and how it turns.
# "centred" is upright; "turned" follows the angle of motion (plus an offset);
# "spinning" is the leaf's growing spin; "storm" is the four-layer leaf storm.


def bullet_drawing(kind):
    if kind in (60, 61, 62, 63):
        return kind, 32, "centred", 0.0
    if kind == 64:
        return 64, 64, "turned", 1.570796
    if kind == 65 or 69 <= kind <= 79:
        return kind, 32, "turned", -1.570796
    if 80 <= kind <= 84:
        return kind, 32, "centred", 0.0
    if 85 <= kind <= 89:
        return kind - 5, 32, "centred", 0.0
    if 90 <= kind <= 94:
        return kind - 10, 32, "centred", 0.0
    if 95 <= kind <= 99:
        return kind - 15, 32, "centred", 0.0
    if kind == 100:
        return 100, 64, "centred", 0.0
    if kind in (102, 103):
        return kind, 64, "spinning", 0.0
    if kind == 104:
        return 104, 128, "storm", 0.0
    return kind, 32, "centred", 0.0


def family_name(texture, names):
    name = names.get(texture, f"#{texture}")
    return name[3:] if name.startswith("RC_") else name


# ---------------------------------------------------------------------------
# Colour measures.


def linear(rgb):
    c = rgb / 255.0
    return np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)


def luminance(rgb):
    lin = linear(rgb)
    return lin @ np.array([0.2126, 0.7152, 0.0722])


def lab(rgb):
    lin = linear(rgb)
    xyz = lin @ np.array([[0.4124, 0.2126, 0.0193], [0.3576, 0.7152, 0.1192], [0.1805, 0.0722, 0.9505]])
    xyz = xyz / np.array([0.95047, 1.0, 1.08883])
    f = np.where(xyz > 0.008856, np.cbrt(xyz), 7.787 * xyz + 16 / 116)
    return np.stack([116 * f[..., 1] - 16, 500 * (f[..., 0] - f[..., 1]), 200 * (f[..., 1] - f[..., 2])], -1)


def ratio(a, b):
    return (max(a, b) + 0.05) / (min(a, b) + 0.05)


def measure(object_rgb, ground_rgb):
    """Cr and dE of an object's pixels against its background's pixels."""
    y_object = luminance(object_rgb)
    y_ground = float(np.median(luminance(ground_rgb)))
    contrast = max(ratio(float(np.percentile(y_object, 90)), y_ground),
                   ratio(float(np.percentile(y_object, 10)), y_ground))
    colour = float(np.linalg.norm(np.median(lab(object_rgb), 0) - np.median(lab(ground_rgb), 0)))
    return contrast, colour, float(np.median(y_object)), y_ground


# ---------------------------------------------------------------------------
# Footprints: boolean masks placed on the 1024 x 768 screen.


class Pictures:
    def __init__(self, folder):
        self.names = {row[0]: row[1] for row in asset_table.PICTURES}
        self.folder = folder
        self.cache = {}

    def alpha(self, texture):
        if texture not in self.cache:
            path = os.path.join(self.folder, self.names[texture] + ".png")
            image = Image.open(path).convert("RGBA")
            self.cache[texture] = image
        return self.cache[texture]

    def mask(self, texture, size, degrees, scale=1.0):
        key = (texture, size, round(degrees) % 360, scale)
        if key not in self.cache:
            image = self.alpha(texture).crop((0, 0, size, size))
            if scale != 1.0:
                side = max(1, int(round(size * scale)))
                image = image.resize((side, side), Image.NEAREST)
            if degrees % 360:
                image = image.rotate(-degrees, resample=Image.NEAREST, expand=True)
            self.cache[key] = np.asarray(image)[..., 3]
        return self.cache[key]


def place(screen, mask, cx, cy, threshold):
    """Ors mask >= threshold into screen, centred at (cx, cy); returns the box."""
    h, w = mask.shape
    left, top = int(cx - w / 2), int(cy - h / 2)
    x0, y0 = max(left, 0), max(top, 0)
    x1, y1 = min(left + w, screen.shape[1]), min(top + h, screen.shape[0])
    if x0 >= x1 or y0 >= y1:
        return None
    part = mask[y0 - top:y1 - top, x0 - left:x1 - left] >= threshold
    screen[y0:y1, x0:x1] |= part
    return x0, y0, x1, y1, part


def disc(radius):
    r = int(np.ceil(radius))
    yy, xx = np.mgrid[-r:r + 1, -r:r + 1]
    return ((xx * xx + yy * yy) <= radius * radius).astype(np.uint8) * 255


def bullet_mask(pictures, bullet, clock):
    texture, size, how, offset = bullet_drawing(bullet["kind"])
    if how == "storm":
        return disc(40)
    if how == "spinning":
        degrees = (clock % 2000) * clock / 100
        return pictures.mask(texture, size, degrees, 0.5)
    degrees = np.degrees(bullet["angle"] + offset) if how == "turned" else 0.0
    return pictures.mask(texture, size, degrees)


def ring(mask_box, screen_shape, inner, outer):
    """Pixels at a distance in [inner, outer] outside a placed mask."""
    x0, y0, x1, y1, part = mask_box
    pad = outer + 1
    left, top = max(x0 - pad, 0), max(y0 - pad, 0)
    right, bottom = min(x1 + pad, screen_shape[1]), min(y1 + pad, screen_shape[0])
    local = np.zeros((bottom - top, right - left), bool)
    local[y0 - top:y1 - top, x0 - left:x1 - left] = part
    distance = ndimage.distance_transform_edt(~local)
    return (left, top, right, bottom), (distance >= inner) & (distance <= outer)


# ---------------------------------------------------------------------------
# Running the game.


def last_frame(keys_path):
    last = 0
    for line in open(keys_path):
        line = line.split("#", 1)[0].strip()
        match = re.match(r"(\d+)(?:-(\d+))?\s", line + " ")
        if match and not line.startswith(("seed", "check", "save", "watch")):
            last = max(last, int(match.group(2) or match.group(1)))
    return last


def shift_frames(keys_path):
    held = set()
    for line in open(keys_path):
        line = line.split("#", 1)[0].strip()
        match = re.match(r"(\d+)(?:-(\d+))?\s+(\S+)", line)
        if match and "LSHIFT" in match.group(3).upper().split("+"):
            first = int(match.group(1))
            held.update(range(first, int(match.group(2) or first) + 1))
    return held


def run_sora(sora, keys_path, directory, dumps=(), shots=()):
    arguments = [sora, "--headless", "--keys", keys_path]
    for frame in dumps:
        arguments += ["--dump-state", f"{frame}:{directory}/{frame}.json"]
    for frame in shots:
        arguments += ["--screenshot", f"{frame}:{directory}/{frame}.png"]
    result = subprocess.run(arguments, cwd=directory, capture_output=True, text=True)
    if result.returncode != 0:
        raise SystemExit(f"{sora} failed ({result.returncode}): {result.stderr.strip()}")


def whole_game_keys(directory):
    test = os.path.join(ROOT, "build", "tests", "game_playthrough_test")
    if not os.path.exists(test):
        raise SystemExit(f"{test} is missing: build the tests first (./test.sh), or give --keys")
    path = os.path.join(directory, "game.keys")
    subprocess.run([test, "--gtest_filter=WholeGame.TheRealProgram*"], check=True,
                   env=dict(os.environ, SORA_PLAYTHROUGH_KEYS=path), capture_output=True)
    if not os.path.exists(path):
        raise SystemExit(f"{test} wrote no key script")
    return path


def scene_group(state):
    """A name for the road scene or boss phase a state shows, or None."""
    scene = state["SceneId"]
    if scene not in STAGE_OF_SCENE or state["PauseFlag"] or state["EndClock"] or state["GameOverClock"]:
        return None
    stage = STAGE_OF_SCENE[scene]
    bosses = [boss for boss in state["BossPool"] if boss["hitPoints"] > 0]
    if scene % 2 == 1:
        if bosses:
            return f"stage {stage} mid-boss p{bosses[0]['phase']}"
        return f"stage {stage} road"
    if not bosses:
        return None
    return f"stage {stage} boss p{bosses[0]['phase']}"


def choose_frames(states, forced):
    by_group = defaultdict(list)
    for frame, state in states.items():
        group = scene_group(state)
        if group:
            by_group[group].append((len(state["BulletPool"]), frame))
    chosen = set(forced)
    for group, entries in by_group.items():
        taken = []
        for count, frame in sorted(entries, reverse=True):
            if count == 0 or any(abs(frame - other) < 120 for other in taken):
                continue
            taken.append(frame)
            if len(taken) == FRAMES_PER_GROUP:
                break
        chosen.update(taken)
    return sorted(chosen)


# ---------------------------------------------------------------------------
# Measuring one screenshot.

OTHER_RADIUS = {"EnemyPool": 36, "BossPool": 56, "ItemPool": 16, "ShotPool": 8}


def occupied(state, pictures, clock):
    """Every pixel covered by something drawn over the background."""
    screen = np.zeros((768, 1024), bool)
    for bullet in state["BulletPool"]:
        place(screen, bullet_mask(pictures, bullet, clock), int(bullet["x"]), int(bullet["y"]), 32)
    for pool, radius in OTHER_RADIUS.items():
        for thing in state[pool]:
            if pool == "BossPool" and thing["hitPoints"] <= 0:
                continue
            place(screen, disc(radius), int(thing["x"]), int(thing["y"]), 1)
    return screen


def player_drawn(state):
    clock = state["StageClock"] - 1  # the clock advances after the frame is drawn
    invulnerable = state["PlayerState"]["Invulnerability"] > 0
    if invulnerable and clock % 2:
        return None
    return (191, 192, 193, 192)[clock % 40 // 10]


def measure_frame(pixels, state, pictures, shift_held, bullets_out, player_out):
    clock = state["StageClock"] - 1
    taken = occupied(state, pictures, clock)
    player = state["PlayerState"]
    px, py = int(player["PlayerX"]), int(player["PlayerY"])
    sprite = player_drawn(state)
    sprite_screen = np.zeros_like(taken)
    sprite_box = None
    if sprite is not None:
        sprite_box = place(sprite_screen, pictures.mask(sprite, 96, 0.0), px, py, 128)
    for bullet in state["BulletPool"]:
        texture = bullet_drawing(bullet["kind"])[0]
        own = np.zeros_like(taken)
        box = place(own, bullet_mask(pictures, bullet, clock), int(bullet["x"]), int(bullet["y"]), 160)
        if box is None or not box[4].any():
            continue
        (left, top, right, bottom), around = ring(box, taken.shape, 2, 7)
        around &= ~taken[top:bottom, left:right] & ~sprite_screen[top:bottom, left:right]
        if around.sum() < 12:
            continue  # buried among other things: no background to compare with
        x0, y0, x1, y1, part = box
        body = pixels[y0:y1, x0:x1][part]
        ground = pixels[top:bottom, left:right][around]
        bullets_out[texture].append(measure(body, ground))
    if sprite_box is not None and sprite_box[4].any():
        (left, top, right, bottom), around = ring(sprite_box, taken.shape, 3, 20)
        x0, y0, x1, y1, part = sprite_box
        body = pixels[y0:y1, x0:x1][part]
        ground = pixels[top:bottom, left:right][around]
        contrast, colour, _, y_ground = measure(body, ground)
        distance, _ = cKDTree(lab(ground)).query(lab(body))
        apart = float(np.mean(distance > APART_COLOUR))
        marker = None
        if shift_held:
            yy, xx = np.mgrid[-12:13, -12:13]
            radius = np.hypot(xx, yy)
            window = pixels[py - 12:py + 13, px - 12:px + 13]
            if window.shape[:2] == radius.shape:
                marker = measure(window[radius <= 9], window[(radius >= 11) & (radius <= 12)])[:2]
        player_out.append((contrast, colour, apart, y_ground, marker))


# ---------------------------------------------------------------------------
# Tables.


def median(values):
    return float(np.median(values)) if values else float("nan")


def print_tables(bullets, players, names, frames_of):
    print("Bullet families against the background behind them")
    print(f"{'scene':24} {'family':18} {'n':>5} {'bullet Y':>9} {'ground Y':>9} {'Cr':>5} {'dE':>5} "
          f"{'weak':>5} {'near':>5}")
    for group in sorted(bullets):
        for texture, rows in sorted(bullets[group].items()):
            cr = [r[0] for r in rows]
            de = [r[1] for r in rows]
            weak = np.mean([(c < WEAK_CONTRAST and d < WEAK_COLOUR) for c, d in zip(cr, de)])
            near = np.mean([ratio(r[2], r[3]) < NEAR_LUMINANCE for r in rows])
            print(f"{group:24} {family_name(texture, names):18} {len(rows):5d} "
                  f"{median([r[2] for r in rows]):9.3f} {median([r[3] for r in rows]):9.3f} "
                  f"{median(cr):5.2f} {median(de):5.1f} {100 * weak:4.0f}% {100 * near:4.0f}%")
    print()
    print("The player's sprite against its surroundings (bullets included); the hit-box marker with Shift")
    print(f"{'scene':24} {'frames':>6} {'ground Y':>9} {'Cr':>5} {'dE':>5} {'apart':>6}   "
          f"{'marker Cr min/med':>17} {'dE min/med':>11}")
    for group in sorted(players):
        rows = players[group]
        markers = [r[4] for r in rows if r[4] is not None]
        if markers:
            mc = [m[0] for m in markers]
            md = [m[1] for m in markers]
            marker = f"{min(mc):8.2f}/{median(mc):<8.2f} {min(md):5.1f}/{median(md):<5.1f}"
        else:
            marker = f"{'-':>17} {'-':>11}"
        print(f"{group:24} {len(rows):6d} {median([r[3] for r in rows]):9.3f} "
              f"{median([r[0] for r in rows]):5.2f} {median([r[1] for r in rows]):5.1f} "
              f"{100 * median([r[2] for r in rows]):5.0f}%   {marker}")
    print()
    print("Frames measured:", ", ".join(f"{g} {' '.join(map(str, f))}" for g, f in sorted(frames_of.items())))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--keys", help="key script to play (default: the whole-game autopilot play)")
    parser.add_argument("--sora", default=os.path.join(ROOT, "build", "sora"))
    parser.add_argument("--shots", help="keep the screenshots and dumps in this directory")
    parser.add_argument("--images", default=os.path.join(ROOT, "assets", "images"),
                        help="the pictures PROGRAM was built with (for an older build)")
    parser.add_argument("--frame", type=int, action="append", default=[],
                        help="also measure this frame (repeatable)")
    arguments = parser.parse_args()
    if not os.path.exists(arguments.sora):
        raise SystemExit(f"{arguments.sora} is missing: build the game first")
    sora = os.path.abspath(arguments.sora)

    work = tempfile.mkdtemp(prefix="sora-contrast-")
    try:
        keys = os.path.abspath(arguments.keys) if arguments.keys else whole_game_keys(work)
        survey = os.path.join(work, "survey")
        os.makedirs(survey)
        end = last_frame(keys)
        run_sora(sora, keys, survey, dumps=range(0, end + 1, SURVEY_STEP))
        states = {f: json.load(open(os.path.join(survey, f"{f}.json")))
                  for f in range(0, end + 1, SURVEY_STEP)}
        frames = choose_frames(states, arguments.frame)
        shots = arguments.shots or os.path.join(work, "shots")
        os.makedirs(shots, exist_ok=True)
        shots = os.path.abspath(shots)
        run_sora(sora, keys, shots, dumps=frames, shots=frames)

        pictures = Pictures(arguments.images)
        held = shift_frames(keys)
        bullets = defaultdict(lambda: defaultdict(list))
        players = defaultdict(list)
        frames_of = defaultdict(list)
        for frame in frames:
            state = json.load(open(os.path.join(shots, f"{frame}.json")))
            group = scene_group(state)
            if group is None:
                continue
            frames_of[group].append(frame)
            pixels = np.asarray(Image.open(os.path.join(shots, f"{frame}.png")).convert("RGB"), float)
            measure_frame(pixels, state, pictures, frame in held, bullets[group], players[group])
        print_tables(bullets, players, pictures.names, frames_of)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
