#include "enemies/stage_scripts.h"

#include <cstddef>
#include <cstdint>

#include "enemies/enemies.h"
#include "generated/asset_ids.h"
#include "platform/kit.h"
#include "shell/game_state.h"
#include "stage/play_field.h"
#include "stage/stage_frame.h"

namespace {

// ---- Backgrounds ----

// One scrolling layer: its offset is v = (speedTimes * StageClock) /
// speedDivisor, so it moves down the screen by that many pixels per frame.
struct BackgroundLayer {
    int texture;
    int speedTimes;
    int speedDivisor;
    int blendMode;  // 0 normal, 1 additive
};

struct StageBackdrop {
    BackgroundLayer layers[6];
    int layerCount;
};

// Indexed by stage 1..5; road and boss scenes of a stage share their layers.
constexpr StageBackdrop kBackdrops[] = {
    {},
    {{{RC_BG_1_0, 2, 1, 0}, {RC_BG_1_1, 1, 1, 0}}, 2},
    {{{RC_BG_2_0, 1, 1, 0},
      {RC_BG_2_1, 2, 1, 1},
      {RC_BG_2_2, 3, 1, 0},
      {RC_BG_2_3, 5, 2, 0},
      {RC_BG_2_4, 3, 1, 0}},
     5},
    {{{RC_BG_3_0, 1, 1, 0}, {RC_BG_3_1, 2, 1, 0}, {RC_BG_3_2, 1, 1, 0}}, 3},
    {{{RC_BG_4_0, 1, 1, 0},
      {RC_BG_4_1, 2, 1, 0},
      {RC_BG_4_2, 2, 5, 0},
      {RC_BG_4_3, 3, 1, 0},
      {RC_BG_4_4, 2, 1, 0},
      {RC_BG_4_5, 1, 1, 0}},
     6},
    {{{RC_BG_5, 7, 1, 0}}, 1},
};

// A faint red over the mist's lowest layer while the sisters fight.
constexpr uint32_t kMistGateTint = 0x09900000u;

constexpr int kLayerHeight = 1536;

void DrawLayer(const BackgroundLayer& layer, int clock) {
    // 64-bit, so that a scene left running for days cannot overflow.
    const int64_t v = int64_t(layer.speedTimes) * clock / layer.speedDivisor;
    const int sourceY = 1024 - int(v % kLayerHeight);
    if (layer.blendMode == 1) SetRenderMode(1);
    DrawTexture(layer.texture, kPlayFieldLeft, 0, 0, sourceY, kScreenWidth, kScreenHeight, 0);
    if (layer.blendMode == 1) SetRenderMode(0);
}

void DrawBackground(int scene) {
    const StageBackdrop& backdrop = kBackdrops[(scene + 1) / 2];
    for (int i = 0; i < backdrop.layerCount; ++i) {
        DrawLayer(backdrop.layers[i], StageClock);
        if (scene == 4 && i == 0) DrawBox(0, 0, kScreenWidth, kScreenHeight, kMistGateTint);
    }
}

// Road scenes open with a white flash; the boss scenes darken to a quarter,
// except the rainbow waterfall, which stays bright.
void DrawFadeBox(int scene) {
    if (scene % 2 == 1) {
        const int alpha = 255 - 10 * StageClock;
        if (alpha <= 0) return;  // fully faded: nothing left to show
        SetRenderMode(1);
        DrawBox(0, 0, kScreenWidth, kScreenHeight, MakeColor(alpha, 255, 255, 255));
        SetRenderMode(0);
    } else if (scene != 6) {
        const int alpha = StageClock < 64 ? StageClock : 64;
        if (alpha <= 0) return;
        DrawBox(0, 0, kScreenWidth, kScreenHeight, MakeColor(alpha, 0, 0, 0));
    }
}

// ---- Creating enemies and bosses ----

struct EnemySpawn {
    int kind;
    int hitPoints;
    double x;
    double y;
    double speed;
    double angle;
    int age = 0;
    int fireTurn = 0;
};

// Takes the first free slot; without one the enemy is simply not created.
void SpawnEnemy(const EnemySpawn& spawn) {
    const int slot = FindFreeEnemySlot();
    if (slot < 0) return;
    EnemyPool[slot] = Enemy{spawn.hitPoints, spawn.x,    spawn.y,        spawn.speed, spawn.angle,
                            spawn.kind,      spawn.age, spawn.fireTurn, 0};
}

template <std::size_t N>
void SpawnEnemies(const EnemySpawn (&group)[N]) {
    for (const EnemySpawn& spawn : group) SpawnEnemy(spawn);
}

struct BossSpawn {
    int slot;
    int kind;
    int hitPoints;
    double x;
    double y;
    double speed;
    double angle;
    bool writesPhase;
};

// Writes only the named fields: the rest were cleared by the reset or the
// dialogue that led here (a bomb's freezeTime may still be running).
void PlaceBoss(const BossSpawn& spawn) {
    Boss& boss = BossPool[spawn.slot];
    boss.x = spawn.x;
    boss.y = spawn.y;
    boss.speed = spawn.speed;
    boss.angle = spawn.angle;
    boss.kind = spawn.kind;
    boss.hitPoints = spawn.hitPoints;
    if (spawn.writesPhase) boss.phase = 0;
}

constexpr double kLeftEdge = kPlayFieldLeft;
constexpr double kRightEdge = kPlayFieldRight;
constexpr double kAboveField = -48;

// ---- Stage 1: the shrine of white plum blossoms ----

// Four fairies from one point; the equal speeds make two overlapping pairs.
void SpawnShrineWave(int kind, int hitPoints, double x, double y, double angle) {
    constexpr double kSpeeds[] = {2, 2, 3, 3};
    for (double speed : kSpeeds) SpawnEnemy({kind, hitPoints, x, y, speed, angle});
}

constexpr EnemySpawn kShrineFinale[] = {
    {24, 20, 512, -50, 6, 1.570796},     {24, 20, 512, -50, 14, 2.0943946667},
    {24, 20, 512, -50, 14, 1.0471973333}, {24, 20, 512, -50, 12, 0.5235986667},
    {24, 20, 512, -50, 12, 2.6179933333},
};

void Scene1Schedule(int c) {
    if (c % 120 == 0 && c < 800) SpawnShrineWave(36, 1, kLeftEdge, c / 10 + 120, 0);
    if (c % 120 == 90 && c < 800) SpawnShrineWave(36, 1, kRightEdge, c / 10 + 140, kPi);
    if (c % 120 == 30 && c > 70 && c < 800) SpawnShrineWave(42, 6, kRightEdge, c / 10 + 140, kPi);
    if (c % 10 == 0 && c >= 1000 && c < 1100) {
        // Three from each side at random heights and speeds.
        for (int i = 0; i < 6; ++i) {
            const bool fromLeft = i < 3;
            const double y = Random() % 300;
            const double speed = Random() % 5 + 3;
            SpawnEnemy({36, 1, fromLeft ? kLeftEdge : kRightEdge, y, speed, fromLeft ? 0 : -kPi});
        }
    }
    // The first (x = 100) and the last (x = 900) of these start outside the
    // field and vanish on their first update.
    if (c % 100 == 0 && c >= 1000 && c <= 1800) SpawnEnemy({21, 20, c - 900.0, -50, 10, kHalfPi});
    if (c == 1800) SpawnEnemies(kShrineFinale);
}

void Scene2Schedule(int c) {
    if (c == 0) PlaceBoss({0, 7, 1800, 512, 200, 0, 0, false});
}

// ---- Stage 2: the gate in the mist ----

constexpr EnemySpawn kGateScouts[] = {
    {28, 20, 392, kAboveField, 3, kHalfPi},
    {28, 20, 632, kAboveField, 3, kHalfPi},
};

constexpr EnemySpawn kGateFlankers[] = {
    {24, 20, 292, kAboveField, 3, kHalfPi, 0, 1},
    {24, 20, kLeftEdge, 200, 3, 0, 0, 0},
    {24, 20, 732, kAboveField, 3, kHalfPi, 0, 1},
    {24, 20, kRightEdge, 200, 3, kPi, 0, 2},
};

constexpr BossSpawn kGatekeeper = {0, 11, 1400, 512, kAboveField, 6, kHalfPi, true};

void Scene3Schedule(int c) {
    if (c == 100) SpawnEnemies(kGateScouts);
    if (c == 140) SpawnEnemies(kGateFlankers);
    if (c == 320) PlaceBoss(kGatekeeper);
    // The fans of kind 37 come only once the gatekeeper is down.
    if (c % 100 == 0 && c >= 401 && c <= 1599 && BossPool[0].hitPoints < 1) {
        for (int i = 0; i < 6; ++i) {
            const bool even = i % 2 == 0;
            SpawnEnemy({37, 1, even ? kRightEdge : kLeftEdge, 50.0 + 50 * i, 7.0 - i,
                        even ? i / 5.0 + kPi : i / 5.0});
        }
    }
}

// The three mist sisters: centre, right and left.
constexpr BossSpawn kMistSisters[] = {
    {1, 12, 600, 512, 96, 3.5, 1.570796, true},
    {2, 13, 600, 662, 96, 5, 1.0471973333333333, true},
    {3, 14, 600, 362, 96, 5, 2.0943946666666666, true},
};

void Scene4Schedule(int c) {
    if (c == 0) {
        for (const BossSpawn& sister : kMistSisters) PlaceBoss(sister);
    }
}

// ---- Stage 3: the rainbow waterfall ----

constexpr EnemySpawn kFallsFirstDive[] = {
    {25, 20, 292, kAboveField, 10, kHalfPi, 0, 1}, {25, 20, 732, kAboveField, 10, kHalfPi, 0, 1},
    {25, 20, 392, kAboveField, 8, kHalfPi, 0, 1},  {25, 20, 632, kAboveField, 8, kHalfPi, 0, 1},
    {25, 20, 492, kAboveField, 6, kHalfPi, 0, 1},  {25, 20, 532, kAboveField, 6, kHalfPi, 0, 1},
};

constexpr EnemySpawn kFallsSecondDive[] = {
    {25, 20, 312, kAboveField, 8, kHalfPi, 0, 1}, {25, 20, 712, kAboveField, 8, kHalfPi, 0, 1},
    {25, 20, 432, kAboveField, 6, kHalfPi, 0, 1}, {25, 20, 592, kAboveField, 6, kHalfPi, 0, 1},
    {25, 20, 552, kAboveField, 4, kHalfPi, 0, 1}, {25, 20, 472, kAboveField, 4, kHalfPi, 0, 1},
};

// Triplets of mine layers, 50 frames apart, from four sides in turn.
struct MineLayerRun {
    int firstClock;
    double x;
    double y;
    double angle;
    bool randomStart;  // age and fireTurn from one Random draw
};

constexpr MineLayerRun kFallsMineLayers[] = {
    {500, 712, kAboveField, kHalfPi, true},
    {650, kLeftEdge, 600, 0, false},
    {800, 312, kAboveField, kHalfPi, false},
    {950, kRightEdge, 250, kPi, false},
};

constexpr EnemySpawn kFallsTwinRain[] = {
    {45, 1000, kLeftEdge, 50, 3, 0},
    {45, 1000, kRightEdge, 50, 3, kPi},
};

void Scene5Schedule(int c) {
    if (c == 100) SpawnEnemies(kFallsFirstDive);
    if (c == 250) SpawnEnemies(kFallsSecondDive);
    if (c % 8 == 0 && c >= 300 && c < 400) {
        // Alternating sides, climbing up the field.
        if (c % 16 == 0) {
            SpawnEnemy({43, 6, kLeftEdge, c - 48.0, 3, -0.392699});
        } else {
            SpawnEnemy({43, 6, kRightEdge, c - 48.0, 3, 3.534291});
        }
    }
    for (const MineLayerRun& run : kFallsMineLayers) {
        const int since = c - run.firstClock;
        if (since < 0 || since > 100 || since % 50 != 0) continue;
        const int start = run.randomStart ? Random() % 50 : 0;
        SpawnEnemy({30, 20, run.x, run.y, 5, run.angle, start, start});
    }
    if (c == 1150) SpawnEnemy({45, 1000, kLeftEdge, 100, 3, 0});
    if (c == 1250) SpawnEnemy({45, 1000, kRightEdge, 100, 3, kPi});
    if (c == 1400) SpawnEnemies(kFallsTwinRain);
    if (c == 1550) SpawnEnemy({31, 1000, 512, 0, 0.5, kHalfPi});
}

void Scene6Schedule(int c) {
    if (c == 0) PlaceBoss({1, 10, 2000, 512, kAboveField, 6, kHalfPi, true});
}

// ---- Stage 4: the wind-swept peak ----

// Three mine layers in a column, staggered so that they do not fire together.
void SpawnPeakColumn(double x) {
    constexpr int kStarts[] = {30, 20, 10};
    for (int start : kStarts) SpawnEnemy({32, 200, x, kAboveField, 12, kHalfPi, start, start});
}

// The pink fairy that closes each column run; only its fireTurn is set.
void SpawnPeakCloser(double x) { SpawnEnemy({33, 150, x, kAboveField, 5, kHalfPi, 0, 30}); }

constexpr EnemySpawn kPeakFanPair[] = {
    {31, 1000, 612, kAboveField, 0.5, kHalfPi},
    {31, 1000, 412, kAboveField, 0.5, kHalfPi},
};

void Scene7Schedule(int c) {
    if (c >= 20 && c <= 320 && (c - 20) % 60 == 0) {
        const int start = Random() % 10;
        SpawnEnemy({45, 200, kLeftEdge, 100, 7, 0, start, start});
    }
    if (c >= 50 && c <= 350 && (c - 50) % 60 == 0) {
        const int start = Random() % 10;
        SpawnEnemy({45, 200, kRightEdge, 100, 7, kPi, start, start});
    }
    if (c % 10 == 0 && c > 400 && c < 500) SpawnPeakColumn(252);
    if (c == 480) SpawnPeakCloser(772);
    if (c % 10 == 0 && c > 800 && c < 900) SpawnPeakColumn(772);
    if (c == 880) SpawnPeakCloser(252);
    if (c % 10 == 0 && c > 1200 && c < 1350) {
        SpawnPeakColumn(772);
        SpawnPeakColumn(252);
    }
    if (c == 1240) SpawnPeakCloser(512);
    if (c == 1550) SpawnEnemies(kPeakFanPair);
    if (c % 10 == 0 && c > 1700 && c < 2000) SpawnEnemy({44, 6, kLeftEdge, 60, 6, 0});
    // The column sweeps left to right and jumps back; past x = 832 a fairy
    // leaves on its first update.
    if (c % 30 == 0 && c > 2500 && c < 3200) {
        SpawnEnemy({38, 60, kLeftEdge + Random() % 300 + c % 448, kAboveField, 7, kHalfPi});
    }
}

void Scene8Schedule(int c) {
    if (c == 0) PlaceBoss({1, 15, 2000, 512, kAboveField, 5, kHalfPi, true});
}

// ---- Stage 5: high above the peak ----

constexpr EnemySpawn kSkyGuards[] = {
    {34, 150, 712, kAboveField, 4, kHalfPi},
    {34, 150, 312, kAboveField, 4, kHalfPi},
};

void Scene9Schedule(int c) {
    if (c == 10) SpawnEnemies(kSkyGuards);
    if (c == 300) PlaceBoss({1, 16, 1200, 512, kAboveField, 30, kHalfPi, true});
}

void Scene10Schedule(int c) {
    if (c == 0) PlaceBoss({1, 17, 2500, 512, kAboveField, 8, kHalfPi, true});
}

using Schedule = void (*)(int clock);

constexpr Schedule kSchedules[] = {
    nullptr,        Scene1Schedule, Scene2Schedule, Scene3Schedule,
    Scene4Schedule, Scene5Schedule, Scene6Schedule, Scene7Schedule,
    Scene8Schedule, Scene9Schedule, Scene10Schedule,
};

// One frame of any stage scene: layers, fade box, schedule, then play.
void RunStageScene(int scene) {
    DrawStageBackdrop(scene);
    // The clock stands still while paused, so each entry fires exactly once,
    // on the first unpaused frame with its clock value.
    if (PauseFlag == 0) RunSchedule(scene);
    StageFrame();
}

}  // namespace

void DrawStageBackdrop(int scene) {
    if (scene < 1 || scene > 10) return;
    DrawBackground(scene);
    DrawFadeBox(scene);
}

void RunSchedule(int scene) {
    if (scene < 1 || scene > 10) return;
    kSchedules[scene](StageClock);
}

void StageScene1() { RunStageScene(1); }
void StageScene2() { RunStageScene(2); }
void StageScene3() { RunStageScene(3); }
void StageScene4() { RunStageScene(4); }
void StageScene5() { RunStageScene(5); }
void StageScene6() { RunStageScene(6); }
void StageScene7() { RunStageScene(7); }
void StageScene8() { RunStageScene(8); }
void StageScene9() { RunStageScene(9); }
void StageScene10() { RunStageScene(10); }
