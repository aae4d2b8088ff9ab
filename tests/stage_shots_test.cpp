// The player's shots and the contact tests of the player's side.
#include <gtest/gtest.h>

#include <cmath>

#include "shell/game_state.h"
#include "stage/shots.h"
#include "stage_support.h"

namespace {

// Shots, enemies and bosses are written straight into the global pools, then one update or contact
// check runs and the test reads back the active marks, hit points and effects. The checks compare
// positions as they stand, so nothing moves between placing and testing. The player is parked at
// 400, 600 to give the enemy contact tests a known centre. Loops over cases call StartStage again,
// because records and effects left from one case would spoil the next.
class ShotTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartStage(1);
        PlayerState.PlayerX = 400;
        PlayerState.PlayerY = 600;
    }
};

TEST_F(ShotTest, SpawnTakesTheFirstFreeSlotAndDropsThe51st) {
    ShotPool[0].active = 1;
    SpawnShot(300, 500, -kHalfPi);
    EXPECT_EQ(ShotPool[1].active, 1);
    EXPECT_EQ(ShotPool[1].x, 300.0);
    EXPECT_EQ(ShotPool[1].y, 500.0);
    EXPECT_EQ(ShotPool[1].angle, -kHalfPi);
    // Two slots are taken already, so 48 of these 60 calls find room and the other 12 do nothing.
    for (int i = 0; i < 60; ++i) SpawnShot(10, 20, 0);
    EXPECT_EQ(CountShots(), kShotPoolSize);
    // Slot 0 was only marked active, never given a position, so 0 here shows that no spawn
    // overwrote it.
    EXPECT_EQ(ShotPool[0].x, 0.0);
}

TEST_F(ShotTest, ShotsFlyAtTwentyAndAreFreedOnlyPastTheRightOrTheTop) {
    struct Case {
        double x, y, angle;
        bool freed;
    };
    // After the 20 pixel step, y -120 is freed but x 1076 is not: the limit itself counts as
    // outside at the top but still as inside at the right. Shots far to the left or below stay
    // active and keep their slots.
    const Case cases[] = {
        {500, -99.9, -kHalfPi, false}, {500, -100, -kHalfPi, true},
        {1056, 300, 0, false},         {1056.1, 300, 0, true},
        {-500, 300, 3.141592, false},  {500, 5000, kHalfPi, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        StartStage(1);
        ShotPool[0] = Shot{1, c.x, c.y, c.angle};
        UpdateShots();
        EXPECT_EQ(ShotPool[0].active == 0, c.freed);
        // The move is stored for freed shots too; freeing one clears only its active mark.
        EXPECT_DOUBLE_EQ(ShotPool[0].x, c.x + std::cos(c.angle) * 20);
        EXPECT_DOUBLE_EQ(ShotPool[0].y, c.y + std::sin(c.angle) * 20);
    }
}

// ---- Enemies touching the player ----

TEST_F(ShotTest, EnemyTouchesThePlayerWithinSixteenPlusSix) {
    struct Probe {
        double dx, dy;
        bool hits;
    };
    // Bounds are cut to whole pixels and touching edges count. At 22.9 the enemy's left bound is
    // 422.9 - 16 = 406.9, cut to 406, which meets the player's right bound 400 + 6 = 406; at 23 it
    // is 407 and misses.
    const Probe probes[] = {
        {22, 0, true}, {23, 0, false}, {-22, 22, true}, {0, -23, false}, {22.9, 0, true},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << p.dx << "," << p.dy);
        StartStage(1);
        PlayerState.PlayerX = 400;
        PlayerState.PlayerY = 600;
        PlaceEnemy(7, 400 + p.dx, 600 + p.dy, 5);
        CheckEnemyContact();
        EXPECT_EQ(PlayerState.Dying, p.hits ? 1 : 0);
        EXPECT_EQ(EnemyPool[7].hitPoints, 5);  // the enemy is not affected
    }
}

// Cutting and flooring differ only below zero, so the player is put close to the top edge, where
// the bounds turn negative.
TEST_F(ShotTest, EnemyBoundsAreTruncatedNotFloored) {
    // t(-20.5 + 16) is -4, which reaches the player's top bound t(2 - 6) = -4;
    // a floored bound (-5) would not.
    PlayerState.PlayerY = 2;
    PlaceEnemy(0, 400, -20.5, 1);
    CheckEnemyContact();
    EXPECT_EQ(PlayerState.Dying, 1);
}

TEST_F(ShotTest, EveryTouchingEnemyHitsOnceAndDeadOnesPassThrough) {
    PlaceEnemy(0, 400, 600, 1);
    PlaceEnemy(1, 405, 600, 1);
    PlaceEnemy(2, 400, 600, -2);  // dead record
    PlaceEnemy(3, 400, 600, 0);   // free slot
    CheckEnemyContact();
    // The first hit does not end the loop, and a player who is already dying can be hit again in
    // the same check.
    EXPECT_EQ(CountEffects(134), 2);
}

TEST_F(ShotTest, EnemiesPassThroughAnInvulnerablePlayer) {
    PlayerState.Invulnerability = 3;
    PlaceEnemy(0, 400, 600, 1);
    CheckEnemyContact();
    EXPECT_EQ(PlayerState.Dying, 0);
    EXPECT_EQ(CountEffects(134), 0);
}

// ---- Shots against small enemies ----

TEST_F(ShotTest, ShotHitsAnEnemyUpToEightyEightPixelsAwayOnEachAxis) {
    struct Probe {
        double dx, dy;
        bool hits;
    };
    // The same whole-pixel rule applies here, so 88.9 still hits and 89 does not. Both axes must
    // be within reach, as the corner probes show.
    const Probe probes[] = {
        {88, 88, true}, {-88, -88, true}, {89, 0, false}, {0, -89, false}, {88.9, 0, true},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << p.dx << "," << p.dy);
        StartStage(1);
        PlaceEnemy(4, 500, 300, 50);
        ShotPool[2] = Shot{1, 500 + p.dx, 300 + p.dy, -kHalfPi};
        CheckShotsVsEnemies();
        EXPECT_EQ(ShotPool[2].active, p.hits ? 0 : 1);
        EXPECT_EQ(CountEffects(135), p.hits ? 1 : 0);
        if (p.hits) {
            const Effect* spark = FirstEffect(135);
            ASSERT_NE(spark, nullptr);
            EXPECT_EQ(spark->x, 500);  // at the enemy's centre
            EXPECT_EQ(spark->y, 300);
            EXPECT_LT(EnemyPool[4].hitPoints, 50);  // DamageEnemy ran
        }
    }
}

TEST_F(ShotTest, OneShotHitsEveryEnemyItOverlapsInTheSameFrame) {
    PlaceEnemy(0, 500, 300, 50);
    PlaceEnemy(1, 520, 300, 50);
    PlaceEnemy(2, 900, 300, 50);
    // The shot is 10 pixels from each of the first two enemies and 390 from the third. It has to
    // go on counting for the rest of the enemy loop after its first hit, or the second enemy would
    // lose nothing.
    ShotPool[0] = Shot{1, 510, 300, -kHalfPi};
    CheckShotsVsEnemies();
    EXPECT_EQ(ShotPool[0].active, 0);
    EXPECT_EQ(CountEffects(135), 2);
    EXPECT_LT(EnemyPool[0].hitPoints, 50);
    EXPECT_LT(EnemyPool[1].hitPoints, 50);
    EXPECT_EQ(EnemyPool[2].hitPoints, 50);
}

TEST_F(ShotTest, ShotsStillHitWhileThePlayerIsInvulnerable) {
    PlayerState.Invulnerability = 100;
    PlaceEnemy(0, 500, 300, 50);
    ShotPool[0] = Shot{1, 500, 300, -kHalfPi};
    CheckShotsVsEnemies();
    EXPECT_EQ(ShotPool[0].active, 0);
}

// ---- Shots against bosses ----

class ShotVsBossTest : public ShotTest {
protected:
    // Returns the pool record itself, so a test can change one field on the same line, such as a
    // shield or zero hit points.
    Boss& PlaceBoss(int slot, double x, double y) {
        Boss& boss = BossPool[slot];
        boss.kind = 7;
        boss.hitPoints = 1000;
        boss.x = x;
        boss.y = y;
        return boss;
    }
};

TEST_F(ShotVsBossTest, SparkIsAtTheShotAndTheBossTakesDamage) {
    PlaceBoss(0, 512, 200);
    // The half pixels show that the spark's position is cut to whole numbers, and the distance
    // from the boss's centre shows that it follows the shot, unlike the spark on a small enemy.
    ShotPool[0] = Shot{1, 590.5, 260.5, -kHalfPi};
    CheckShotsVsBosses();
    EXPECT_EQ(ShotPool[0].active, 0);
    const Effect* spark = FirstEffect(135);
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->x, 590);
    EXPECT_EQ(spark->y, 260);
    EXPECT_EQ(BossPool[0].hitPoints, 1000 - ShotDamage);
}

TEST_F(ShotVsBossTest, AShieldedBossAbsorbsTheShotWithASpark) {
    PlaceBoss(1, 512, 200).shieldTime = 50;
    ShotPool[0] = Shot{1, 512, 200, -kHalfPi};
    CheckShotsVsBosses();
    EXPECT_EQ(ShotPool[0].active, 0);
    EXPECT_EQ(CountEffects(135), 1);
    EXPECT_EQ(BossPool[1].hitPoints, 1000);
}

TEST_F(ShotVsBossTest, AbsentBossesAndFreeShotsAreSkipped) {
    // Zero hit points mark the boss as absent whatever its kind and position say, so a shot right
    // on its centre flies on.
    PlaceBoss(2, 512, 200).hitPoints = 0;
    ShotPool[0] = Shot{1, 512, 200, -kHalfPi};
    ShotPool[1] = Shot{0, 512, 200, -kHalfPi};
    // A living boss, 188 pixels right of and 300 below the shot, is out of its reach and must stay
    // unharmed.
    PlaceBoss(3, 700, 500);
    CheckShotsVsBosses();
    EXPECT_EQ(ShotPool[0].active, 1);
    EXPECT_EQ(CountEffects(135), 0);
    EXPECT_EQ(BossPool[3].hitPoints, 1000);
}

}  // namespace
