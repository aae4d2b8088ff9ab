// The small enemies' share of a frame: the update of a full pool of every
// kind, the kill that scatters one hundred items, and the schedule frames that
// create the most enemies. The whole game update of the heaviest frame has a
// budget well under 1 % of a 16.7 ms frame (167 us).
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "enemies/enemies.h"
#include "enemies/stage_scripts.h"
#include "shell/game_state.h"

namespace {

// Every kind the stage scripts create, each with an age at which it fires its
// largest volley.
struct KindAtVolley {
    int kind;
    int age;
};
constexpr KindAtVolley kVolleys[] = {
    {21, 0},  {24, 110}, {25, 110}, {28, 0},  {30, 60}, {31, 60},  {32, 60},  {33, 60},
    {34, 60}, {36, 0},   {37, 0},   {38, 400}, {42, 30}, {43, 131}, {44, 131}, {45, 0},
};
constexpr int kKindCount = sizeof kVolleys / sizeof kVolleys[0];

void StartPlay() {
    Game = GameState{};
    SeedRandom(20240501u);
    ShotDamage = 3;
    PlayerState.PlayerX = 512;
    PlayerState.PlayerY = 668;
    StageClock = 1234;
}

// 1000 living enemies of the sixteen kinds in turn, spread over the field,
// moving, at rest where they fire (atVolley) or at ages spread over 480
// updates. Their hit points keep them alive through any number of updates.
void FillEnemyPool(bool atVolley) {
    for (int slot = 0; slot < kEnemyPoolSize; ++slot) {
        const KindAtVolley& kind = kVolleys[slot % kKindCount];
        Enemy& enemy = EnemyPool[slot];
        enemy.hitPoints = 100000;
        enemy.x = 220 + slot % 37 * 16;
        enemy.y = 40 + slot / 37 * 20;
        enemy.speed = 0.5;
        enemy.angle = slot * 0.1;
        enemy.kind = kind.kind;
        enemy.age = atVolley ? kind.age : slot * 7 % 480;
        enemy.fireTurn = slot % 3;
    }
}

// The same frame every iteration, with the bullets and items it leaves.
template <typename Step>
void RunFromSnapshot(benchmark::State& state, Step step) {
    const GameState& snapshot = SnapshotOfGame();
    MeasureFromSnapshot(state, snapshot, step);
    Game = snapshot;
    step();
    state.counters["bullets"] = CountBullets();
    state.counters["items"] = CountItems();
}

// Ages spread out: each update fires a few volleys, as in play.
void BM_UpdateEnemiesFullPoolSpreadAges(benchmark::State& state) {
    StartPlay();
    FillEnemyPool(false);
    RunFromSnapshot(state, UpdateEnemies);
}
BENCHMARK(BM_UpdateEnemiesFullPoolSpreadAges)->Unit(benchmark::kMicrosecond);

// The same behind a bullet pool that is already full: every bullet fired
// searches all 1000 slots and is dropped.
void BM_UpdateEnemiesFullPoolSpreadAgesFullBullets(benchmark::State& state) {
    StartPlay();
    FillEnemyPool(false);
    for (Bullet& bullet : BulletPool) bullet = Bullet{1, 500, 300, 1, 1, 70, 2, 0};
    RunFromSnapshot(state, UpdateEnemies);
}
BENCHMARK(BM_UpdateEnemiesFullPoolSpreadAgesFullBullets)->Unit(benchmark::kMicrosecond);

// Every enemy fires its largest volley at once: the bullet pool fills within
// the update, and every later bullet searches the whole full pool.
void BM_UpdateEnemiesFullPoolAllFiring(benchmark::State& state) {
    StartPlay();
    FillEnemyPool(true);
    RunFromSnapshot(state, UpdateEnemies);
}
BENCHMARK(BM_UpdateEnemiesFullPoolAllFiring)->Unit(benchmark::kMicrosecond);

// The same full pool frozen by a bomb: only the countdowns run.
void BM_UpdateEnemiesFullPoolFrozen(benchmark::State& state) {
    StartPlay();
    FillEnemyPool(true);
    for (Enemy& enemy : EnemyPool) enemy.freezeTime = 120;
    RunFromSnapshot(state, UpdateEnemies);
}
BENCHMARK(BM_UpdateEnemiesFullPoolFrozen)->Unit(benchmark::kMicrosecond);

// A pink fairy's death: the burst and one hundred items, into an empty item
// pool or behind 900 items already falling.
void BM_KillDroppingOneHundredItems(benchmark::State& state) {
    StartPlay();
    const int itemsInPlay = int(state.range(0));
    for (int slot = 0; slot < itemsInPlay; ++slot) {
        ItemPool[slot] = Item{1, 400, 300, 162, 2, 0, 0};
    }
    EnemyPool[0] = Enemy{1, 512, 300, 0, 1.570796, 33, 0, 0, 0};
    RunFromSnapshot(state, [] { DamageEnemy(0); });
}
BENCHMARK(BM_KillDroppingOneHundredItems)->Arg(0)->Arg(900)->Unit(benchmark::kMicrosecond);

// The schedule frames that create the most: stage 1's crossfire at 1000 (six
// fairies at random heights and speeds, and a large one) and the peak's two
// columns and closer at 1240, into an empty pool or one whose first 990 slots
// hold dead records that every new enemy must pass.
void BM_ScheduleFrame(benchmark::State& state) {
    StartPlay();
    const int scene = int(state.range(0));
    const int heldSlots = int(state.range(1));
    for (int slot = 0; slot < heldSlots; ++slot) EnemyPool[slot].hitPoints = -2;
    StageClock = scene == 1 ? 1000 : 1240;
    RunFromSnapshot(state, [scene] { RunSchedule(scene); });
}
BENCHMARK(BM_ScheduleFrame)
    ->Args({1, 0})
    ->Args({1, 990})
    ->Args({7, 0})
    ->Args({7, 990})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
