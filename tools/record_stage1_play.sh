#!/usr/bin/env bash
# Records the stage 1 play kept in tests/fixtures again: the autopilot of the
# whole-game test plays from the title through stage 1 and its boss to the
# stage clear screen and back to the title, and the program replays its keys
# with --record, writing the recording and its final state beside it.
# Needed whenever a change of the game's rules changes what that play does.
#   tools/record_stage1_play.sh [build directory, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake --build "$build" --target sora game_playthrough_test
SORA_RECORD_FIXTURE=1 "$build/tests/game_playthrough_test" --gtest_filter='RecordedPlay.*'
git status --short tests/fixtures
