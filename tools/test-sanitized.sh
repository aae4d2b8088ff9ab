#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize/, runs the whole test suite there, then a long random play:
# any sanitizer finding fails the run. When build/ holds the ordinary build,
# both programs then replay one random key script to the same states, save
# file and pictures.
#   tools/test-sanitized.sh [FRAMES]   random play frames (default 1000000; 0 skips it)
set -euo pipefail
cd "$(dirname "$0")/.."
frames="${1:-1000000}"
case "$frames" in ''|*[!0-9]*) echo "usage: $0 [FRAMES]" >&2; exit 2 ;; esac
tools/install-deps.sh test
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSORA_SANITIZE=ON \
  -DSORA_BUILD_TESTS=ON -DSORA_BUILD_BENCH=OFF >/dev/null
cmake --build build-sanitize -j"$(nproc)"
ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)"
if [ "$frames" -gt 0 ]; then
  echo "Random play under the sanitizers: $frames frames"
  build-sanitize/tests/sora_random_play --frames "$frames" --seed 1
fi
if [ -x build/sora ]; then
  echo "The ordinary and the sanitizer build replay one random script"
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  build-sanitize/tests/sora_random_play --frames 60000 --seed 5 --rasterise-every 0 \
    --script "$work/random.keys" >/dev/null
  outputs=()
  for frame in 0 5000 15000 30000 45000 59999; do
    outputs+=(--dump-state "$frame:$frame.json")
  done
  outputs+=(--screenshot 15000:15000.png --screenshot 45000:45000.png)
  for build in build build-sanitize; do
    mkdir "$work/$build"
    (cd "$work/$build" && "$OLDPWD/$build/sora" --headless --keys ../random.keys "${outputs[@]}")
  done
  diff -r "$work/build" "$work/build-sanitize"
  echo "same states, save file and pictures"
fi
