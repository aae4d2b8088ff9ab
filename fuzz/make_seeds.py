#!/usr/bin/python3
"""Writes the hand-made seeds of the fuzz corpora into fuzz/corpus/<target>/.

    fuzz/make_seeds.py [SORA]      SORA: the built program (build/sora), for its
                                   --default-settings

Each seed is a small file named for what it shows. The corpora also hold
inputs that fuzz runs found to reach new code (hash-named files, merged in by
tools/fuzz.sh --merge); this script leaves those alone.
"""
import pathlib
import struct
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
CORPUS = HERE / "corpus"


def record(first_launch=0, marker=1, cleared=(0, 0, 0, 0, 0), best=(-1, -1, -1, -1, -1), spare=0):
    return struct.pack("<13i", first_launch, marker, *cleared, *best, spare)


def save_seeds():
    fresh = record()
    stage1 = record(cleared=(1, 0, 0, 0, 0), best=(2, -1, -1, -1, -1))
    return {
        "empty": b"",
        "one-byte": b"\x01",
        "first-word": b"\x00\x00\x00\x00",
        "marker-only": record()[:8],
        "short-51": stage1[:51],
        "fresh": fresh,
        "stage1-two-spare": stage1,
        "stage1-no-miss": record(cleared=(1, 0, 0, 0, 0), best=(10, -1, -1, -1, -1)),
        "all-cleared": record(cleared=(1, 1, 1, 1, 1), best=(10, 0, 1, 2, 3)),
        "every-stamp": record(cleared=(1, 1, 1, 1, 0), best=(0, 1, 2, 10, -1)),
        "first-launch": record(first_launch=1),
        "first-launch-odd": record(first_launch=-7),
        "marker-0": record(marker=0, cleared=(1, 1, 1, 1, 1)),
        "marker-2": record(marker=2, cleared=(1, 1, 1, 1, 1)),
        "marker-minus-1": record(marker=-1),
        "marker-big-endian": struct.pack(">13i", 0, 1, 1, 1, 1, 1, 1, 10, 10, 10, 10, 10, 0),
        "cleared-not-one": record(cleared=(2, -1, 1 << 30, 0x100, 1)),
        "cleared-extremes": record(cleared=(-(1 << 31), (1 << 31) - 1, 1, -(1 << 31), 1)),
        "best-extremes": record(cleared=(1, 1, 1, 1, 1), best=(-(1 << 31), (1 << 31) - 1, -2, 11, 9)),
        "spare-kept": record(spare=0x12345678),
        "long-53": stage1 + b"\xff",
        "two-records": stage1 + record(marker=0),
        "all-ff": b"\xff" * 52,
        "all-01": b"\x01" * 52,
        "text": b"this is not a save file\n",
        "png-header": b"\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR" + bytes(39),
        "garbage-4k": bytes((i * 37 + 11) & 255 for i in range(4096)),
    }


def keyscript_seeds():
    recording = (HERE.parent / "tests/fixtures/stage1_play.keys").read_text().splitlines(keepends=True)
    return {
        "empty": "",
        "readme-example": (
            "seed 12345            # optional: the seed of the random generator\n"
            "0 Z                   # frame 0: Z is down\n"
            "10-59 RIGHT+LSHIFT    # frames 10 to 59: Right and left Shift are down\n"
            "check 60 0123456789abcdef   # the state hash after frame 60 (recordings)\n"),
        "every-key": "0 ESC+L+LSHIFT+Z+X+UP+DOWN+LEFT+RIGHT\n",
        "lower-case": "seed 7\n0-3 z+lshift\n4 esc\n",
        "overlapping": "0-100 Z\n50-150 Z+X\n100 LEFT\n",
        "comments-blank-crlf": "# a replay\r\n\r\n\tseed 1\t# seed\r\n5 UP\r\n",
        "byte-order-mark": "\ufeffseed 5\n0 Z\n",
        "last-frame": "2147483647 Z\n2147483646-2147483647 X\n",
        "beyond-last-frame": "2147483648 Z\n",
        "seed-max": "seed 4294967295\n0 Z\n",
        "seed-too-big": "seed 4294967296\n",
        "second-seed": "seed 1\nseed 2\n",
        "save-none": "seed 3\nsave none\n0 Z\n",
        "save-empty": "save empty\n1 X\n",
        "save-record": "save " + record(cleared=(1, 0, 0, 0, 0), best=(2, -1, -1, -1, -1)).hex() + "\n0-59 Z\n",
        "save-odd-hex": "save abc\n",
        "save-bad-hex": "save zz\n",
        "watch": "watch 300\n0-600 Z\n",
        "watch-twice": "watch 1\nwatch 2\n",
        "checks": "check 0 bab9ae235616711a\ncheck 60 7efa2387cf7e2c2c\n0 Z\n",
        "check-twice": "check 60 0000000000000000\ncheck 60 ffffffffffffffff\n",
        "check-short-hash": "check 60 1234\n",
        "check-out-of-order": "check 120 00000000000000aa\ncheck 60 00000000000000bb\n",
        "range-backwards": "10-5 Z\n",
        "range-open": "10- Z\n",
        "no-keys": "15\n",
        "unknown-key": "0 SPACE\n",
        "empty-key": "0 Z++X\n",
        "spaced-keys": "0 Z + X\n",
        "unknown-entry": "jump 5\n",
        "signed-frame": "-5 Z\n+5 Z\n",
        "control-bytes": "\x1b[2J 5\n0 \x07Z\n",
        "c1-control": "\u009b2J 5\n",
        "not-utf8": b"\xff\xfe 0 Z\n\xe3\x81 Z\n",
        "binary-nul": b"0 Z\n\x00\x00\x00",
        "recording-head": "".join(recording[:40]),
    }


def default_settings_text():
    sora = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else HERE.parent / "build/sora"
    try:
        return subprocess.run([str(sora), "--default-settings"], check=True, capture_output=True,
                              text=True).stdout
    except (OSError, subprocess.CalledProcessError):
        sys.exit(f"make_seeds.py: the default settings come from {sora}; build it first")


def settings_seeds():
    return {
        "empty": "",
        "defaults": default_settings_text(),
        "every-setting": (
            "scale = integer\nfullscreen = on\nwindow = 1280x960\nvsync = yes\noverlay = true\n"
            "replays = 0\nkey.shot = Z, Space, Return, Keypad 8\nkey.bomb = none\n"
            "key.slow = Left Shift, rshift\nkey.pause = esc\nkey.overlay = F3\n"
            "pad.shot = a, south\npad.bomb = none\npad.up = dpup\npad.stick = off\n"
            "pad.threshold = 0.3\n"),
        "scales": "scale = fit\nscale = sharp\nscale = smooth\nscale = SMOOTH\nscale = huge\n",
        "switches": "fullscreen = 1\nvsync = no\noverlay = false\nfullscreen = maybe\n",
        "windows": "window = 320x320\nwindow = 16384X16384\nwindow = 100x100\nwindow = wide\n"
                   "window = 1024 x 768\nwindow = 99999999999x1\n",
        "replays": "replays = 1000\nreplays = 1001\nreplays = -1\n",
        "keys-too-many": "key.bomb = A, B, C, D, E\n",
        "keys-unknown": "key.shot = Z, Banana\nkey.jump = Space\nkey. = Z\n",
        "pad-buttons": "pad.pause = start, back\npad.left = dpleft, lefttrigger, righttrigger\n"
                       "pad.shot = triangle\npad.overlay = a\n",
        "thresholds": "pad.threshold = 0.1\npad.threshold = 0.95\npad.threshold = 2\n"
                      "pad.threshold = nan\npad.threshold = 1e-1\npad.threshold = 0x1p-1\n",
        "not-settings": "just words\n = on\ncolour = blue\n",
        "comments-crlf-bom": "\ufeff# settings\r\n  vsync = on   # wait\r\n\r\n",
        "control-bytes": "\x1b[2J = on\nscale = \x07fit\n",
        "c1-control": "scale = \u009bfit\n",
        "binary-nul": b"pad.threshold = 0.5\x00junk\nscale = fit\x00\n",
        "not-utf8": b"key.shot = \xff\xfe\nscale = \xe3\x81\n",
    }


def write(target, seeds):
    directory = CORPUS / target
    directory.mkdir(parents=True, exist_ok=True)
    for name, content in seeds.items():
        data = content if isinstance(content, bytes) else content.encode()
        (directory / name).write_bytes(data)


if __name__ == "__main__":
    write("save", save_seeds())
    write("keyscript", keyscript_seeds())
    write("settings", settings_seeds())
