#!/usr/bin/env bash
# Builds the game (installing what it needs) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
tools/build.sh --target sora
exec build/sora "$@"
