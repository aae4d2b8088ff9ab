#pragma once
// Shared set-up of the game benchmarks: a frame measured again and again from
// one saved state, and the stage's update steps without drawing.
#include <benchmark/benchmark.h>

#include "shell/game_state.h"
#include "stage/stage_frame.h"
#include "tests/pool_counts.h"

// Each iteration starts again from the same state, so each one measures the
// same frame rather than pools that fill or empty as the run goes on.
template <typename Step>
void MeasureFromSnapshot(benchmark::State& state, const GameState& snapshot, Step step) {
    for (auto _ : state) {
        state.PauseTiming();
        Game = snapshot;
        state.ResumeTiming();
        step();
        benchmark::ClobberMemory();
    }
}

// The game as set up so far, kept aside to start each iteration from.
inline const GameState& SnapshotOfGame() {
    static GameState snapshot;
    snapshot = Game;
    return snapshot;
}

// One game update of a stage frame: the frame's update steps in their order,
// no drawing, and the clock's advance.
inline void UpdateStage() {
    UpdatePools();
    StageClock += 1;
}
