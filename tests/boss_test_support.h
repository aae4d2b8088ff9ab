#pragma once
// Shared set-up for the boss tests: a clean game, a boss placed by hand, and
// one frame of its pattern with the bullets it fired.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bosses/boss_control.h"
#include "shell/game_state.h"
#include "tests/pool_counts.h"

namespace boss_test {

constexpr double kGamePi = 3.141592;
constexpr double kAngleTolerance = 1e-9;
constexpr double kSpeedTolerance = 1e-9;

// A clean game with the player straight below the field's centre.
inline void ResetGame(uint32_t seed = 12345) {
    Game = GameState{};
    SeedRandom(seed);
    ShotDamage = 3;
    PlayerState.PlayerX = 512;
    PlayerState.PlayerY = 668;
}

inline Boss& PlaceBoss(int slot, int kind, int phase, double x, double y, int hitPoints = 1000) {
    Boss& boss = BossPool[slot];
    boss = Boss{};
    boss.kind = kind;
    boss.phase = phase;
    boss.x = x;
    boss.y = y;
    boss.hitPoints = hitPoints;
    return boss;
}

inline std::vector<Bullet> LiveBullets() {
    std::vector<Bullet> live;
    for (const Bullet& bullet : BulletPool)
        if (bullet.active == 1) live.push_back(bullet);
    return live;
}

// Runs the slot's pattern once at phaseClock t from an empty bullet pool and
// returns what it fired, in slot order.
inline std::vector<Bullet> FireAt(int slot, int t) {
    for (Bullet& bullet : BulletPool) bullet = Bullet{};
    BossPool[slot].phaseClock = t;
    RunBossPattern(slot);
    return LiveBullets();
}

// The next n values of Random, leaving the generator where it was: what the
// pattern about to run will draw, in order.
inline std::vector<int> PeekRandom(int n) {
    uint32_t saved = Game.RandomState;
    std::vector<int> values;
    for (int i = 0; i < n; ++i) values.push_back(Random());
    Game.RandomState = saved;
    return values;
}

// The generator's state after n more draws.
inline uint32_t StateAfterDraws(int n) {
    uint32_t saved = Game.RandomState;
    for (int i = 0; i < n; ++i) Random();
    uint32_t after = Game.RandomState;
    Game.RandomState = saved;
    return after;
}

// A bullet as the tests expect it.
struct Fired {
    int kind;
    int x;
    int y;
    double speed;
    double angle;
};

inline void ExpectBullet(const Bullet& actual, const Fired& expected, const char* what, int index) {
    SCOPED_TRACE(testing::Message() << what << " bullet " << index);
    EXPECT_EQ(actual.kind, expected.kind);
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_NEAR(actual.speed, expected.speed, kSpeedTolerance);
    EXPECT_NEAR(actual.angle, expected.angle, kAngleTolerance);
}

inline void ExpectBullets(const std::vector<Bullet>& actual, const std::vector<Fired>& expected,
                          const char* what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i)
        ExpectBullet(actual[i], expected[i], what, static_cast<int>(i));
}

// One row of a firing timetable: at phaseClock t the pattern fires count
// bullets.
struct Volley {
    int t;
    int count;
};

inline void ExpectTimetable(int slot, const std::vector<Volley>& volleys) {
    for (const Volley& volley : volleys) {
        Boss saved = BossPool[slot];
        EXPECT_EQ(FireAt(slot, volley.t).size(), static_cast<size_t>(volley.count))
            << "kind " << saved.kind << " phase " << saved.phase << " t = " << volley.t;
        BossPool[slot] = saved;
    }
}

// Every frame from first to last fires nothing.
inline void ExpectSilent(int slot, int first, int last) {
    for (int t = first; t <= last; ++t) {
        Boss saved = BossPool[slot];
        EXPECT_TRUE(FireAt(slot, t).empty())
            << "kind " << saved.kind << " phase " << saved.phase << " t = " << t;
        BossPool[slot] = saved;
    }
}

}  // namespace boss_test
