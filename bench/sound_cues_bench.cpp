// The sound's cost per frame in the window: the copy of the state kept from
// before the frame, and the cues derived from the two states, over the
// heaviest frames (every pool near full; 50 shots over 1000 enemies, each
// hit sparking into a full effect pool).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_support.h"
#include "host/sound_cues.h"
#include "shell/game_state.h"
#include "tests/stage_support.h"

namespace {

struct FramePair {
    std::unique_ptr<GameState> before = std::make_unique<GameState>();
    std::unique_ptr<GameState> after = std::make_unique<GameState>();
};

// A stage frame's state before and after its update.
const FramePair& HeavyFrame(int enemies, bool fullEffects) {
    static FramePair pair;
    StartStage(7);
    StageClock = 12;
    FillPoolsForHeavyFrame(enemies, fullEffects);
    *pair.before = Game;
    UpdateStage();
    *pair.after = Game;
    return pair;
}

void BM_KeepTheStateBeforeTheFrame(benchmark::State& state) {
    const FramePair& pair = HeavyFrame(1000, true);
    auto kept = std::make_unique<GameState>();
    for (auto _ : state) {
        *kept = *pair.after;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_KeepTheStateBeforeTheFrame)->Unit(benchmark::kMicrosecond);

void BM_DeriveCuesFullPools(benchmark::State& state) {
    const FramePair& pair = HeavyFrame(0, false);
    for (auto _ : state) benchmark::DoNotOptimize(DeriveCues(*pair.before, *pair.after, false));
}
BENCHMARK(BM_DeriveCuesFullPools)->Unit(benchmark::kMicrosecond);

void BM_DeriveCuesShotsOverThousandEnemiesIntoFullEffects(benchmark::State& state) {
    const FramePair& pair = HeavyFrame(1000, true);
    for (auto _ : state) benchmark::DoNotOptimize(DeriveCues(*pair.before, *pair.after, false));
}
BENCHMARK(BM_DeriveCuesShotsOverThousandEnemiesIntoFullEffects)->Unit(benchmark::kMicrosecond);

}  // namespace
