#!/usr/bin/env bash
# Takes the screenshots that the AppStream metadata shows (dist/screenshots/)
# with the headless runner: the title with a save present, and a stage, its
# dialogue and its boss from the recorded stage 1 play of the tests. Run it
# again whenever the pictures change.
#   tools/dist-screenshots.sh [build directory, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
repository="$PWD"
sora="$repository/${1:-build}/sora"
out="$repository/dist/screenshots"
play="$repository/tests/fixtures/stage1_play.keys"
[ -x "$sora" ] || { echo "error: $sora is not built (tools/build.sh play)" >&2; exit 1; }
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$out"
cd "$scratch"
# A first run writes save.sav, so that the title greets a returning player
# rather than reporting a missing save.
"$sora" --headless --frames 2
"$sora" --headless --frames 21 --screenshot "20:$out/title.png"
# The recording replays in a private directory, whatever lies here.
"$sora" --headless --keys "$play" \
  --screenshot "1240:$out/stage.png" \
  --screenshot "2150:$out/dialogue.png" \
  --screenshot "2860:$out/boss.png"
ls -l "$out"
