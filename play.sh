#!/usr/bin/env bash
# Builds the game (installing the Debian packages it needs) and starts it;
# arguments go to the game (./play.sh --help lists them).
set -euo pipefail
cd "$(dirname "$0")"
tools/build.sh play --target sora
exec build/sora "$@"
