// The heaviest frames of the game's bosses: the final boss's last bar below
// 1800 points, where every block fires twice. At t = 1700 it fires two rings
// of 80 and 30, two half rings of 30 and two wide rings of 180: 580 bullets
// in one frame, into a pool already full of the fight.
//
// Budgets: the whole update well under 1 % of a 16.7 ms frame (167 us); the
// frame's drawing under 16.7 ms through the window's renderer under Xvfb.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/bench_support.h"
#include "bosses/boss_control.h"
#include "enemies/stage_scripts.h"
#include "platform/kit.h"
#include "platform/kit_backend.h"
#include "platform/kit_testing.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "shell/reset.h"
#include "stage/bullets.h"

namespace {

constexpr int kHeaviestT = 1700;

// The final boss's last bar at 1799 points, fought for 600 frames with the
// bullets moving, up to the frame before the heaviest one. The player stands
// still and cannot be hit, so nothing but the boss changes the pools.
GameState& LastBarBeforeHeaviestFrame() {
    static GameState snapshot;
    static bool made = false;
    if (!made) {
        Game = GameState{};
        ResetStage();
        SceneId = 10;
        StageClock = 5000;
        SeedRandom(20240601u);
        PlayerState.Invulnerability = 1000000;
        Boss& boss = BossPool[1];
        boss.kind = 17;
        boss.phase = 6;
        boss.hitPoints = 1799;
        boss.x = 512;
        boss.y = 100;
        boss.phaseClock = kHeaviestT - 600;
        while (boss.phaseClock < kHeaviestT) {
            UpdateBosses();
            UpdateBullets();
            StageClock += 1;
        }
        snapshot = Game;
        made = true;
    }
    return snapshot;
}

// The same frame every iteration, with the bullets before and after it.
void RunFromSnapshot(benchmark::State& state, const GameState& snapshot, void (*step)()) {
    MeasureFromSnapshot(state, snapshot, step);
    Game = snapshot;
    int before = CountBullets();
    step();
    state.counters["bullets_before"] = before;
    state.counters["bullets_after"] = CountBullets();
}

void BM_FinalBossHeaviestFrameBossUpdate(benchmark::State& state) {
    RunFromSnapshot(state, LastBarBeforeHeaviestFrame(), UpdateBosses);
}
BENCHMARK(BM_FinalBossHeaviestFrameBossUpdate)->Unit(benchmark::kMicrosecond);

void BM_FinalBossHeaviestFrameWholeUpdate(benchmark::State& state) {
    RunFromSnapshot(state, LastBarBeforeHeaviestFrame(), UpdateStage);
}
BENCHMARK(BM_FinalBossHeaviestFrameWholeUpdate)->Unit(benchmark::kMicrosecond);

// The last bar frame by frame for ten seconds: the average update.
void BM_FinalBossLastBarAverageUpdate(benchmark::State& state) {
    const GameState& snapshot = LastBarBeforeHeaviestFrame();
    int frame = 0;
    Game = snapshot;
    for (auto _ : state) {
        if (++frame == 600) {
            state.PauseTiming();
            Game = snapshot;
            frame = 0;
            state.ResumeTiming();
        }
        UpdateStage();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FinalBossLastBarAverageUpdate)->Unit(benchmark::kMicrosecond);

// The heaviest frame whole, scene background to side panel, rasterised by
// the kit: the frame's update and draws, then the kit's flush.
void RunDrawnFrame() {
    KitBeginFrame();
    ClearScreen(0xFF000000u);
    StageScene10();
    KitEndFrame();
}

void DrawHeaviestFrame(benchmark::State& state, bool windowed) {
    bool started = windowed ? KitTestingStartWindowed() : KitTestingStartHeadless();
    if (!started) {
        state.SkipWithError("the kit could not start");
        return;
    }
    state.SetLabel(KitTestingRendererName());
    LoadAssets();
    KitSetRasterise(true);
    const GameState& snapshot = LastBarBeforeHeaviestFrame();
    std::vector<uint32_t> pixels(static_cast<size_t>(kScreenWidth) * kScreenHeight);
    for (auto _ : state) {
        state.PauseTiming();
        Game = snapshot;
        state.ResumeTiming();
        RunDrawnFrame();
        // Reading the frame back waits for a renderer that draws behind the
        // caller's back (OpenGL); BM_ReadBackOnly gives its own cost.
        KitReadBackBuffer(pixels.data());
    }
    KitTestingStop();
}

void BM_FinalBossHeaviestFrameDrawnHeadless(benchmark::State& state) {
    DrawHeaviestFrame(state, false);
}
BENCHMARK(BM_FinalBossHeaviestFrameDrawnHeadless)->Unit(benchmark::kMillisecond);

// Through a real window's renderer (run under Xvfb: OpenGL on Mesa's CPU
// rasteriser); skipped where no display opens.
void BM_FinalBossHeaviestFrameDrawnWindowed(benchmark::State& state) {
    DrawHeaviestFrame(state, true);
}
BENCHMARK(BM_FinalBossHeaviestFrameDrawnWindowed)->Unit(benchmark::kMillisecond);

// What the read-back above costs by itself, to subtract.
void BM_ReadBackOnly(benchmark::State& state) {
    if (!KitTestingStartHeadless()) {
        state.SkipWithError("the kit could not start");
        return;
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(kScreenWidth) * kScreenHeight);
    for (auto _ : state) KitReadBackBuffer(pixels.data());
    KitTestingStop();
}
BENCHMARK(BM_ReadBackOnly)->Unit(benchmark::kMillisecond);

}  // namespace
