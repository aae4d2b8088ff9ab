#!/usr/bin/env bash
# Builds everything (installing the Debian packages it needs) and runs the
# whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
tools/build.sh test
ctest --test-dir build --output-on-failure -j"$(nproc)"
