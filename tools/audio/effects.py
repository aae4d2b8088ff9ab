"""The sound effects, synthesised: sine partials, filtered noise, pitch
sweeps and envelopes, each from a fixed seed. Every entry of EFFECTS is
(momentary loudness target in LUFS, function returning a mono float array
at 48 kHz). The music sits at -16 LUFS integrated, about -13 momentary; the
shot, which repeats twenty times a second while Z is held (a minute of it
measures about -28 LUFS), the hits on a boss, which can come in every frame,
and the pick-ups, which come in showers, sit far below it; what the player
must not miss (a hit, a life, a bomb, a boss) sits at or above it."""
import numpy as np
from scipy import signal

RATE = 48000


def seconds(length):
    return np.arange(int(length * RATE)) / RATE


def envelope(t, attack, decay):
    """A quick linear attack and an exponential decay (time constant decay)."""
    rise = np.clip(t / max(attack, 1e-4), 0, 1)
    return rise * np.exp(-np.maximum(t - attack, 0) / decay)


def sweep(t, start_hz, end_hz, curve=1.0):
    """A sine whose pitch moves from start to end over the duration (exponentially)."""
    fraction = (t / t[-1]) ** curve
    frequency = start_hz * (end_hz / start_hz) ** fraction
    return np.sin(2 * np.pi * np.cumsum(frequency) / RATE)


def tone(t, hz, partials=((1, 1.0),)):
    return sum(a * np.sin(2 * np.pi * hz * n * t) for n, a in partials)


BELL = ((1, 1.0), (2.0, 0.35), (3.0, 0.12), (4.2, 0.08))
SOFT_SQUARE = ((1, 1.0), (3, 0.22), (5, 0.08))


def noise(length, seed, low=None, high=None, order=2):
    rng = np.random.default_rng(seed)
    n = rng.standard_normal(int(length * RATE))
    if low and high:
        sos = signal.butter(order, [low, high], btype="bandpass", fs=RATE, output="sos")
    elif high:
        sos = signal.butter(order, high, btype="lowpass", fs=RATE, output="sos")
    elif low:
        sos = signal.butter(order, low, btype="highpass", fs=RATE, output="sos")
    else:
        return n
    return signal.sosfilt(sos, n)


def notes(sequence, gap, length, partials=BELL, decay=0.12):
    """Tones one after another: a small arpeggio or a two-note chime."""
    total = seconds(gap * (len(sequence) - 1) + length)
    out = np.zeros(len(total))
    for i, hz in enumerate(sequence):
        start = int(i * gap * RATE)
        t = total[: len(total) - start]
        # A 6 ms attack: a quicker one clicks.
        out[start:] += tone(t, hz, partials) * envelope(t, 0.006, decay)
    return out


def fade_out(x, length=0.01):
    n = min(len(x), int(length * RATE))
    x = x.copy()
    x[-n:] *= np.linspace(1, 0, n)
    return x


def shot():
    # A soft breath with a faint high tick: heard, never tiring.
    t = seconds(0.07)
    breath = noise(0.07, 1, 900, 4000, order=3) * envelope(t, 0.004, 0.018)
    tick = tone(t, 2400) * envelope(t, 0.001, 0.01) * 0.3
    return fade_out(breath + tick)


def charge_full():
    return fade_out(notes([1318.5, 1760.0, 2637.0], 0.06, 0.35, BELL, 0.1))


def charge_burst():
    t = seconds(0.45)
    rush = noise(0.45, 2, 800, 9000) * envelope(t, 0.05, 0.12)
    rise = sweep(t, 300, 1400, 0.6) * envelope(t, 0.01, 0.15) * 0.5
    return fade_out(rush + rise)


def bomb():
    t = seconds(1.6)
    boom = sweep(t, 120, 38, 0.4) * envelope(t, 0.005, 0.35)
    rumble = noise(1.6, 3, high=400) * envelope(t, 0.01, 0.45) * 1.5
    frost = noise(1.6, 4, 5000, 12000) * envelope(t, 0.05, 0.4) * 0.25
    return fade_out(boom + rumble + frost, 0.1)


def counter_bomb():
    # Layered over the bomb: a bright rising chime of relief.
    return fade_out(notes([1046.5, 1568.0, 2093.0, 3136.0], 0.05, 0.6, BELL, 0.2))


def odd_harmonic_sweep(t, start_hz, end_hz, curve, harmonics=4):
    """A falling square-ish zap built from its first odd harmonics, so it
    stays below the Nyquist frequency (a plain sign() would alias)."""
    fraction = (t / t[-1]) ** curve
    phase = 2 * np.pi * np.cumsum(start_hz * (end_hz / start_hz) ** fraction) / RATE
    return sum(np.sin((2 * k + 1) * phase) / (2 * k + 1) for k in range(harmonics))


def player_hit():
    t = seconds(0.3)
    return fade_out(odd_harmonic_sweep(t, 1400, 180, 0.7) * envelope(t, 0.003, 0.12))


def life_lost():
    t = seconds(1.0)
    thud = sweep(t, 200, 50, 0.5) * envelope(t, 0.003, 0.2)
    burst = noise(1.0, 5, 200, 3000) * envelope(t, 0.002, 0.15) * 0.8
    sigh = notes([659.3, 523.3, 392.0, 261.6], 0.11, 0.55, SOFT_SQUARE, 0.12) * 0.4
    sigh = np.pad(sigh, (0, max(0, len(t) - len(sigh))))[: len(t)]
    return fade_out(thud + burst + sigh, 0.1)


def extend():
    return fade_out(notes([523.3, 659.3, 784.0, 1046.5, 1318.5, 1568.0], 0.07, 0.7, BELL, 0.25), 0.05)


def item():
    t = seconds(0.06)
    return fade_out(sweep(t, 1800, 2600) * envelope(t, 0.002, 0.02))


def enemy_hit():
    t = seconds(0.05)
    return fade_out(noise(0.05, 6, 2500, 9000) * envelope(t, 0.001, 0.008)
                    + tone(t, 3100) * envelope(t, 0.001, 0.01) * 0.3)


def enemy_destroyed():
    t = seconds(0.3)
    pop = sweep(t, 500, 90, 0.5) * envelope(t, 0.002, 0.06)
    puff = noise(0.3, 7, 300, 5000) * envelope(t, 0.002, 0.07) * 0.8
    return fade_out(pop + puff)


def bar_broken():
    t = seconds(1.1)
    crack = noise(1.1, 8, 1500, 14000) * envelope(t, 0.002, 0.12)
    chimes = sum(tone(t, hz, BELL) * envelope(t, 0.002, 0.35) * 0.25
                 for hz in (1174.7, 1480.0, 1760.0, 2349.3))
    drop = sweep(t, 900, 120, 0.5) * envelope(t, 0.002, 0.25) * 0.5
    return fade_out(crack + chimes + drop, 0.1)


def boss_destroyed():
    t = seconds(2.6)
    boom = sweep(t, 140, 30, 0.4) * envelope(t, 0.005, 0.6)
    roar = noise(2.6, 9, high=1200) * envelope(t, 0.01, 0.7) * 1.4
    sparkle = noise(2.6, 10, 6000, 14000) * envelope(t, 0.2, 0.6) * 0.2
    second = np.zeros(len(t))
    start = int(0.25 * RATE)
    second[start:] = (sweep(t[: len(t) - start], 110, 35, 0.4) * envelope(t[: len(t) - start], 0.005, 0.5))
    return fade_out(boom + roar + sparkle + second * 0.8, 0.2)


def bullets_shattered():
    # Many tiny ice grains: one event, however many bullets broke.
    length = 0.6
    t = seconds(length)
    rng = np.random.default_rng(11)
    out = np.zeros(len(t))
    for _ in range(40):
        start = int(rng.uniform(0, 0.35) * RATE)
        hz = rng.uniform(3000, 8000)
        grain = seconds(0.04)
        out[start:start + len(grain)] += np.sin(2 * np.pi * hz * grain) * envelope(grain, 0.001, 0.008) * 0.5
    out += noise(length, 12, 4000, 12000) * envelope(t, 0.002, 0.1) * 0.6
    return fade_out(out)


def shield_hit():
    t = seconds(0.16)
    partials = sum(np.sin(2 * np.pi * hz * t) * a for hz, a in ((2230, 1.0), (3710, 0.6), (5130, 0.4)))
    return fade_out(partials * envelope(t, 0.001, 0.03))


def menu_move():
    t = seconds(0.06)
    return fade_out(tone(t, 880, SOFT_SQUARE) * envelope(t, 0.002, 0.02))


def confirm():
    return fade_out(notes([880.0, 1318.5], 0.06, 0.25, BELL, 0.07))


def refused():
    t = seconds(0.22)
    buzz = tone(t, 155, SOFT_SQUARE + ((7, 0.05),))
    gate = ((t < 0.08) | ((t > 0.11) & (t < 0.19))).astype(float)
    # Edges of 8 ms, raised-cosine: a hard gate clicks.
    ramp = np.hanning(384)
    gate = np.convolve(gate, ramp / ramp.sum(), mode="same")
    return fade_out(buzz * gate)


def pause():
    return fade_out(notes([1318.5, 880.0], 0.07, 0.25, BELL, 0.06))


def resume():
    return fade_out(notes([659.3, 987.8, 1318.5], 0.05, 0.25, BELL, 0.06))


def dialogue_page():
    t = seconds(0.09)
    rustle = noise(0.09, 13, 2000, 8000) * envelope(t, 0.01, 0.02)
    knock = tone(t, 1250, ((1, 1.0), (2.7, 0.3))) * envelope(t, 0.001, 0.012) * 0.5
    return fade_out(rustle + knock)


EFFECTS = {
    "SFX_SHOT": (-35, shot),
    "SFX_CHARGE_FULL": (-22, charge_full),
    "SFX_CHARGE_BURST": (-19, charge_burst),
    "SFX_BOMB": (-13, bomb),
    "SFX_COUNTER_BOMB": (-17, counter_bomb),
    "SFX_PLAYER_HIT": (-16, player_hit),
    "SFX_LIFE_LOST": (-14, life_lost),
    "SFX_EXTEND": (-15, extend),
    "SFX_ITEM": (-31, item),
    "SFX_ENEMY_HIT": (-33, enemy_hit),
    "SFX_ENEMY_DESTROYED": (-23, enemy_destroyed),
    "SFX_BAR_BROKEN": (-14, bar_broken),
    "SFX_BOSS_DESTROYED": (-12, boss_destroyed),
    "SFX_BULLETS_SHATTERED": (-20, bullets_shattered),
    "SFX_SHIELD_HIT": (-30, shield_hit),
    "SFX_MENU_MOVE": (-24, menu_move),
    "SFX_CONFIRM": (-20, confirm),
    "SFX_REFUSED": (-21, refused),
    "SFX_PAUSE": (-21, pause),
    "SFX_RESUME": (-21, resume),
    "SFX_DIALOGUE_PAGE": (-24, dialogue_page),
}
