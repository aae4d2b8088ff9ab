// One game update of the heaviest stage frame: every pool near full (1000
// bullets of mixed kinds, 1000 items, 1000 effects, 50 shots), the update
// steps of the stage frame in their order and no drawing. The budget is well
// under 1 % of a 16.7 ms frame (167 us).
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "shell/game_state.h"
#include "stage/stage_frame.h"
#include "tests/stage_support.h"

namespace {

void BM_StageUpdateFullPools(benchmark::State& state) {
    StartStage(1);
    StageClock = 12;
    FillPoolsForHeavyFrame();
    MeasureFromSnapshot(state, SnapshotOfGame(), UpdateStage);
}
BENCHMARK(BM_StageUpdateFullPools)->Unit(benchmark::kMicrosecond);

// The same with 1000 small enemies on top: 50 shots against 1000 enemies is
// the largest contact scan the game can meet.
void BM_StageUpdateFullPoolsAndEnemies(benchmark::State& state) {
    StartStage(7);
    StageClock = 12;
    FillPoolsForHeavyFrame(1000);
    MeasureFromSnapshot(state, SnapshotOfGame(), UpdateStage);
}
BENCHMARK(BM_StageUpdateFullPoolsAndEnemies)->Unit(benchmark::kMicrosecond);

// 100 enemies right under the 50 shots, every shot hitting many of them while
// the effect pool is full: each hit's spark searches the whole pool for a
// free slot and finds none.
void BM_StageUpdateShotsHittingIntoFullEffects(benchmark::State& state) {
    StartStage(7);
    StageClock = 12;
    FillPoolsForHeavyFrame(100, true);
    MeasureFromSnapshot(state, SnapshotOfGame(), UpdateStage);
}
BENCHMARK(BM_StageUpdateShotsHittingIntoFullEffects)->Unit(benchmark::kMicrosecond);

// The worst update the game can meet: the 50 shots over 1000 enemies, every
// pool full, each hit's spark finding the effect pool full. The goal is
// under 0.5 ms.
void BM_StageUpdateShotsOverThousandEnemiesIntoFullEffects(benchmark::State& state) {
    StartStage(7);
    StageClock = 12;
    FillPoolsForHeavyFrame(1000, true);
    MeasureFromSnapshot(state, SnapshotOfGame(), UpdateStage);
}
BENCHMARK(BM_StageUpdateShotsOverThousandEnemiesIntoFullEffects)->Unit(benchmark::kMicrosecond);

// The whole stage frame with the kit not started: the game's draw code runs
// (it must, the hit-box marker takes random values) but no pixel is touched.
void BM_StageFrameWithoutPixels(benchmark::State& state) {
    StartStage(1);
    StageClock = 12;
    FillPoolsForHeavyFrame();
    MeasureFromSnapshot(state, SnapshotOfGame(), StageFrame);
}
BENCHMARK(BM_StageFrameWithoutPixels)->Unit(benchmark::kMicrosecond);

}  // namespace
