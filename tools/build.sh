#!/usr/bin/env bash
# Installs what the build needs and configures and builds into build/
# (release with debug info).
#   tools/build.sh play [cmake --build arguments]   the game alone
#   tools/build.sh test [cmake --build arguments]   the game, tests and benchmarks
# With SORA_WERROR=ON in the environment (as CI sets it), warnings are errors.
set -euo pipefail
cd "$(dirname "$0")/.."
profile="${1:-test}"
[ $# -gt 0 ] && shift
tools/install-deps.sh "$profile"
with_tests=ON
[ "$profile" = play ] && with_tests=OFF
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSORA_BUILD_TESTS="$with_tests" -DSORA_BUILD_BENCH="$with_tests" \
  -DSORA_WERROR="${SORA_WERROR:-OFF}" >/dev/null
cmake --build build -j"$(nproc)" "$@"
