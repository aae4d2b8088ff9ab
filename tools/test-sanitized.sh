#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize/, runs the whole test suite there, then a long random play:
# any sanitizer finding fails the run.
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
