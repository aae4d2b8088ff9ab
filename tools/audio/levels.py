"""Loudness (ITU-R BS.1770: K-weighting, gated integrated loudness, 400 ms
momentary loudness), true peak (4 times oversampled) and a look-ahead
limiter, on 48 kHz float arrays of shape (samples, channels)."""
import numpy as np
from scipy import ndimage, signal

RATE = 48000

# The K-weighting filter at 48 kHz: a high shelf, then a high pass.
SHELF_B = [1.53512485958697, -2.69169618940638, 1.19839281085285]
SHELF_A = [1.0, -1.69065929318241, 0.73248077421585]
HIGHPASS_B = [1.0, -2.0, 1.0]
HIGHPASS_A = [1.0, -1.99004745483398, 0.99007225036621]


def k_weighted(audio):
    return signal.lfilter(HIGHPASS_B, HIGHPASS_A, signal.lfilter(SHELF_B, SHELF_A, audio, axis=0), axis=0)


def block_power(audio, block=0.4, overlap=0.75):
    weighted = k_weighted(audio)
    size = int(block * RATE)
    step = int(size * (1 - overlap))
    squares = (weighted ** 2).sum(axis=1)
    cumulative = np.concatenate([[0.0], np.cumsum(squares)])
    starts = np.arange(0, max(1, len(squares) - size + 1), step)
    return (cumulative[np.minimum(starts + size, len(squares))] - cumulative[starts]) / size


def to_lufs(power):
    return -0.691 + 10 * np.log10(np.maximum(power, 1e-20))


def integrated_loudness(audio):
    power = block_power(audio)
    power = power[to_lufs(power) > -70]
    if len(power) == 0:
        return -70.0
    relative = to_lufs(power.mean()) - 10
    power = power[to_lufs(power) > relative]
    return float(to_lufs(power.mean()))


def max_momentary(audio):
    padded = np.concatenate([audio, np.zeros((int(0.4 * RATE), audio.shape[1]))])
    return float(to_lufs(block_power(padded, overlap=0.9)).max())


def true_peak_envelope(audio, circular):
    """Per sample, the largest magnitude of the 4 times oversampled signal
    around it, over all channels."""
    pad = 64
    if circular:
        extended = np.concatenate([audio[-pad:], audio, audio[:pad]])
    else:
        extended = np.concatenate([np.zeros((pad, audio.shape[1])), audio, np.zeros((pad, audio.shape[1]))])
    over = signal.resample_poly(extended, 4, 1, axis=0)
    magnitude = np.abs(over).max(axis=1).reshape(-1, 4).max(axis=1)
    return magnitude[pad:pad + len(audio)]


def true_peak_db(audio, circular=False):
    return float(20 * np.log10(max(true_peak_envelope(audio, circular).max(), 1e-12)))


def limit(audio, ceiling_db, circular, lookahead=0.004):
    """Gain reduction that keeps every true peak under the ceiling: a
    minimum filter of the needed gain, smoothed by a moving average of the
    same width, never exceeds the gain needed at any peak."""
    ceiling = 10 ** (ceiling_db / 20)
    needed = np.minimum(1.0, ceiling / np.maximum(true_peak_envelope(audio, circular), 1e-12))
    if needed.min() >= 1.0:
        return audio
    width = 2 * int(lookahead * RATE) + 1
    mode = "wrap" if circular else "nearest"
    gain = ndimage.minimum_filter1d(needed, width, mode=mode)
    gain = ndimage.uniform_filter1d(gain, width, mode=mode)
    gain = np.minimum(gain, needed)
    return audio * gain[:, None]


def normalise(audio, target_lufs, ceiling_db, circular, measure=integrated_loudness):
    """Brings the loudness to the target and the true peak under the ceiling."""
    for _ in range(6):
        audio = audio * 10 ** ((target_lufs - measure(audio)) / 20)
        audio = limit(audio, ceiling_db, circular)
    return audio
