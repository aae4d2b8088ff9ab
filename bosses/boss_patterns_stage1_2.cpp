// The stage 1 boss, the stage 2 mid-boss and the stage 2 trio. Each call
// glides the boss (factor 0.98), then runs the current phase's timetable;
// t is phaseClock, and within a frame the steps run in the order written.
#include <cmath>

#include "bosses/boss_control.h"
#include "bosses/boss_patterns.h"
#include "stage/bullets.h"
#include "stage/play_field.h"
#include "stage/items.h"

namespace {

constexpr double kFifteenDegrees = 0.26179933333333333;  // 3.141592 / 12

// ---- Kind 7, the stage 1 boss: it never moves from (512, 200). ----

// Nine black bullets: the fastest straight at the player, slower ones 15
// degrees either side and straight again.
void FireStage1AimedSpread(const Boss& boss) {
    struct SpreadBullet {
        double speed;
        double turn;
    };
    constexpr SpreadBullet kSpread[] = {
        {7, 0},   {6.5, kFifteenDegrees}, {6.5, -kFifteenDegrees},
        {6, kFifteenDegrees}, {6, -kFifteenDegrees}, {6, 0},
        {5, kFifteenDegrees}, {5, -kFifteenDegrees}, {5, 0},
    };
    double aim = AimAt(boss);
    BulletVolley volley{};
    for (const SpreadBullet& bullet : kSpread)
        SpawnVolleyBullet(volley, 60, ToPixel(boss.x), ToPixel(boss.y), bullet.speed,
                          aim + bullet.turn);
}

void Stage1BossPhase0(Boss& boss, int t) {
    if (t <= 100) return;
    int u = t % 900;
    if (u % 20 == 0 && (u <= 60 || (120 <= u && u <= 180) || (240 <= u && u <= 300)))
        FireStage1AimedSpread(boss);
    // The frame count itself turns each ring against the one before.
    if (u % 15 == 0 && t % 800 > 400) {
        BulletVolley volley{};
        for (int i = 0; i < 64; ++i)
            SpawnVolleyBullet(volley, 60, ToPixel(boss.x), ToPixel(boss.y), 4, i * 0.09817475 + t);
    }
}

// Talisman rain from y = 100: three bullets per 100-pixel column, the first
// straight down and the other two slanting either way.
void FireStage1Curtain() {
    BulletVolley volley{};
    for (int column = 0; column <= 900; column += 100) {
        int x = column + Random() % 100;
        double speed = ModFive(Random()) + 3;
        SpawnVolleyBullet(volley, 78, x, 100, speed, 1.570796);

        x = column + Random() % 100;
        speed = ModFive(Random()) + 3;
        SpawnVolleyBullet(volley, 78, x, 100, speed, 1.570796 + 0.05 + (Random() % 2) * 0.1);

        x = column + Random() % 100;
        speed = ModFive(Random()) + 3;
        SpawnVolleyBullet(volley, 78, x, 100, speed, 1.570796 - 0.05 - (Random() % 2) * 0.1);
    }
}

void Stage1BossPhase1(Boss& boss, int t) {
    int cycle = t % 600;
    if (t > 60 && cycle <= 200 && cycle % 50 == 0) {
        // Two talisman rings at once, fired in one loop, bullet i of each in
        // turn: a fixed ring one step faster every ten bullets, and a ring
        // running the other way from the aim, one step faster after twenty.
        double aim = AimAt(boss);
        BulletVolley volley{};
        for (int i = 0; i < 40; ++i) {
            int kind = i % 2 == 0 ? 78 : 79;
            SpawnVolleyBullet(volley, kind, ToPixel(boss.x), ToPixel(boss.y), 4 + i / 10,
                              i * 3.141592 / 20);
            SpawnVolleyBullet(volley, kind, ToPixel(boss.x), ToPixel(boss.y), 4 + i / 20,
                              aim - i * 3.141592 / 20);
        }
    }
    if (t > 300 && cycle <= 400 && cycle % 40 == 0) FireStage1Curtain();
}

void FireStage1Volley(const Boss& boss) {
    double aim = AimAt(boss);
    double x = boss.x;
    double y = boss.y;
    double playerX = PlayerState.PlayerX;
    double playerY = PlayerState.PlayerY;
    struct Source {
        double x;
        double y;
        double angle;
    };
    // Eight from around the boss, and four from the field's edges lined up
    // on the player.
    const Source sources[] = {
        {x - 60, y, aim - kFifteenDegrees},
        {x + 60, y, aim + kFifteenDegrees},
        {x + 90, y - 80, aim - kFifteenDegrees},
        {x - 90, y - 80, aim + kFifteenDegrees},
        {x + 190, y - 80, aim + 1.0995572},
        {x - 190, y - 80, aim - 1.0995572},
        {x + 20, y + 10, aim - 0.7853980000000002},
        {x - 20, y + 10, aim + 0.7853980000000002},
        {playerX + 192, 0, 1.570796},
        {playerX - 192, 0, 1.570796},
        {kPlayFieldLeft, playerY + 150, 0},
        {kPlayFieldRight, playerY - 150, -3.141592},
    };
    BulletVolley volley{};
    for (const Source& source : sources)
        SpawnVolleyBullet(volley, 78, ToPixel(source.x), ToPixel(source.y), 11, source.angle);
}

void Stage1BossPhase2(Boss& boss, int t) {
    if (t > 60 && t % 4 == 0) FireStage1Volley(boss);
    if (t % 30 == 0) {
        double aim = AimAt(boss);
        BulletVolley volley{};
        for (int i = 0; i < 40; ++i)
            SpawnVolleyBullet(volley, 79, ToPixel(boss.x), ToPixel(boss.y), 4,
                              aim + i * 3.141592 / 20);
    }
}

// ---- Kind 11, the stage 2 mid-boss. ----

void Stage2MidBossPhase0(Boss& boss, int t) {
    int u = t % 900;
    if (u < 480 && u % 120 == 0 && t > 60) {
        BulletVolley volley{};
        for (int i = 0; i < 40; ++i)
            SpawnVolleyBullet(volley, i % 2 == 0 ? 76 : 61, ToPixel(boss.x), ToPixel(boss.y), 3,
                              i * 3.141592 / 20);
    }
    // Two streams turning against each other, the boss rising slowly.
    if (500 < u && u < 800 && u % 3 == 0) {
        double aim = AimAt(boss);
        SpawnBullet(70, ToPixel(boss.x), ToPixel(boss.y), 4,
                    aim - t / 50.0 + (Random() % 900 - 500) / 900.0);
        SpawnBullet(76, ToPixel(boss.x), ToPixel(boss.y), 4,
                    aim + t / 50.0 + (Random() % 900 - 500) / 900.0);
        boss.y -= 0.5;
    }
    // Jumps, with a burst left where it stood.
    struct Jump {
        int u;
        double x;
        double y;
    };
    constexpr Jump kJumps[] = {{120, 512, 200}, {240, 362, 120}, {360, 662, 120}, {480, 512, 200}};
    for (const Jump& jump : kJumps) {
        if (u != jump.u) continue;
        SpawnEffect(kEffectHitBurst, boss.x, boss.y);
        boss.x = jump.x;
        boss.y = jump.y;
    }
}

// Rice grains from random points of the top edge, along the boss-to-player
// line; the angle noise is drawn before the x.
void Stage2MidBossPhase1(Boss& boss, int t) {
    if (t <= 60 || t % 2 != 0) return;
    double noise = (Random() % 1000 - 500) / 1000.0;
    int x = Random() % kScreenWidth;
    SpawnBullet(65, x, -32, 7, AimAt(boss) + noise);
}

// ---- The stage 2 trio: kind 12 centre, 13 right, 14 left. ----

void TrioCentrePhase0(Boss& boss, int t) {
    if (t <= 100 || t % 20 != 0) return;
    // Windows of 140 frames; the even ones after the first stay silent.
    int window = (t - 100) / 140;
    if (window != 0 && window % 2 == 0) return;
    double aim = AimAt(boss);
    SpawnBullet(81, ToPixel(boss.x), ToPixel(boss.y), 5, aim + 0.1570796);
    SpawnBullet(81, ToPixel(boss.x), ToPixel(boss.y), 5, aim - 0.1570796);
}

// Seeds in random colours and directions, their timers running down so that
// the whole burst turns into resting glows together.
void FireTrioSeed(const Boss& boss, int t) {
    int kind = 86 + Random() % 4;
    double angle = Random() * 3.141592 / 1000;
    SpawnTimedBullet(kind, 250 - t % 500, ToPixel(boss.x), ToPixel(boss.y), 3, angle);
}

void TrioCentrePhase1(Boss& boss, int t) {
    if (t > 50 && t % 500 <= 150) {
        FireTrioSeed(boss, t);
        if (Random() % 2 == 1) FireTrioSeed(boss, t);
    }
    boss.x = boss.x * 0.98 + 10.24;  // towards 512
    boss.y = boss.y * 0.99 + 1.4;    // towards 140
}

void TrioCentrePhase2(Boss& boss, int t) {
    if (t > 50 && t % 20 == 0) {
        double aim = AimAt(boss);
        const double angles[] = {aim + t / 60.0, aim - t / 60.0, aim + t / 80.0, aim - t / 80.0};
        BulletVolley volley{};
        for (double angle : angles)
            SpawnVolleyBullet(volley, 81, ToPixel(boss.x), ToPixel(boss.y), 5.5, angle);
    }
    boss.x = boss.x * 0.99 + 6.72;  // towards 672
    boss.y = boss.y * 0.99 + 2.2;   // towards 220
}

// Fifty yellow glows on one line, each a little faster than the one before,
// so the stream stretches out towards the player; then the phase's flankers.
struct Flanker {
    double speed;
    double turn;
};

void FireYellowStream(const Boss& boss, const Flanker* flankers, int flankerCount) {
    double aim = AimAt(boss);
    BulletVolley volley{};
    for (int i = 0; i < 50; ++i)
        SpawnVolleyBullet(volley, 84, ToPixel(boss.x), ToPixel(boss.y), 2 + i * 0.03, aim);
    for (int i = 0; i < flankerCount; ++i)
        SpawnVolleyBullet(volley, 84, ToPixel(boss.x), ToPixel(boss.y), flankers[i].speed,
                          aim + flankers[i].turn);
}

constexpr Flanker kInnerFlankers[] = {{3, 0.05}, {3, -0.05}, {2.5, 0.1}, {2.5, -0.1}};
constexpr Flanker kBothFlankers[] = {{3, 0.05},  {3, -0.05},  {2.5, 0.1},  {2.5, -0.1},
                                     {3, 0.2},   {3, -0.2},   {2.5, 0.15}, {2.5, -0.15}};

// The side members' phase 1: quick pairs in alternate 50-frame windows.
void FireTrioSidePairs(const Boss& boss, int t) {
    if (t <= 350 || t % 8 != 0 || ((t - 100) / 50) % 2 == 0) return;
    double aim = AimAt(boss);
    SpawnBullet(84, ToPixel(boss.x), ToPixel(boss.y), 5, aim + 0.1570796);
    SpawnBullet(84, ToPixel(boss.x), ToPixel(boss.y), 5, aim - 0.1570796);
}

void TrioRightPhase0(Boss& boss, int t) {
    if (t > 50 && t % 100 == 0) FireYellowStream(boss, kInnerFlankers, 4);
}

void TrioRightPhase1(Boss& boss, int t) {
    FireTrioSidePairs(boss, t);
    boss.x = boss.x * 0.98 + 5.64;  // towards 282, across to the left
    boss.y = boss.y * 0.98 + 4;     // towards 200
}

void TrioRightPhase2(Boss& boss, int t) {
    if (t > 50 && t % 100 == 0) FireYellowStream(boss, kBothFlankers, 8);
    boss.x = boss.x * 0.98 + 7.04;  // towards 352
    boss.y = boss.y * 0.99 + 2.2;   // towards 220
}

void TrioLeftPhase0(Boss& boss, int t) {
    if (t > 100 && t % 200 == 0) {
        BulletVolley volley{};
        for (int i = 0; i < 50; ++i)
            SpawnVolleyBullet(volley, 83, ToPixel(boss.x), ToPixel(boss.y), 3.2, i * 3.141592 / 25);
    }
}

void TrioLeftPhase1(Boss& boss, int t) {
    FireTrioSidePairs(boss, t);
    boss.x = boss.x * 0.98 + 14.84;  // towards 742, across to the right
    boss.y = boss.y * 0.98 + 4;      // towards 200
}

// A ring of seeds from a point near the boss.
void TrioLeftPhase2(Boss& boss, int t) {
    if (t > 50 && t % 400 == 100) {
        int offsetX = Random() % 100 - 50;
        int offsetY = Random() % 100 - 50;
        BulletVolley volley{};
        for (int i = 0; i < 50; ++i)
            SpawnVolleyTimedBullet(volley, 88, 80, ToPixel(boss.x + offsetX),
                                   ToPixel(boss.y + offsetY), 4, i * 3.141592 / 25);
    }
    boss.x = boss.x * 0.98 + 10.24;  // back towards 512
    boss.y = boss.y * 0.99 + 1.1;    // towards 110
}

using PhaseStep = void (*)(Boss&, int);

// Runs the phase's step after the glide; phases outside the list do nothing.
template <int N>
void RunGlidingPhases(Boss& boss, const PhaseStep (&phases)[N]) {
    Glide(boss, 0.98);
    if (boss.phase >= 0 && boss.phase < N) phases[boss.phase](boss, boss.phaseClock);
}

}  // namespace

void RunStage1BossPattern(Boss& boss) {
    constexpr PhaseStep kPhases[] = {Stage1BossPhase0, Stage1BossPhase1, Stage1BossPhase2};
    RunGlidingPhases(boss, kPhases);
}

void RunStage2MidBossPattern(Boss& boss) {
    constexpr PhaseStep kPhases[] = {Stage2MidBossPhase0, Stage2MidBossPhase1};
    RunGlidingPhases(boss, kPhases);
}

void RunTrioCentrePattern(Boss& boss) {
    constexpr PhaseStep kPhases[] = {TrioCentrePhase0, TrioCentrePhase1, TrioCentrePhase2};
    RunGlidingPhases(boss, kPhases);
}

void RunTrioRightPattern(Boss& boss) {
    constexpr PhaseStep kPhases[] = {TrioRightPhase0, TrioRightPhase1, TrioRightPhase2};
    RunGlidingPhases(boss, kPhases);
}

void RunTrioLeftPattern(Boss& boss) {
    constexpr PhaseStep kPhases[] = {TrioLeftPhase0, TrioLeftPhase1, TrioLeftPhase2};
    RunGlidingPhases(boss, kPhases);
}
