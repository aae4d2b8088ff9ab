// The small enemies: leaving the field, damage and dead records, freezing,
// firing rhythms, pictures and death drops.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "enemies/enemies.h"
#include "shell/game_state.h"

namespace {

// Fixture that starts each test from an empty game with the player at a known spot. The pools the
// helpers read are the ones inside Game, so assigning a fresh GameState also empties them. Tests
// that loop over kinds or seeds call SetUp themselves, because gtest runs it just once per test
// and leftovers would spoil the next case.
class EnemiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Game = GameState{};
        // Many expected values follow from this damage: 1 hit point becomes -2, 3 become exactly 0
        // and 20 become 17.
        ShotDamage = 3;
        // Aimed shots are checked against this position, which is why the tests below compute
        // atan2(668 - y, 512 - x).
        PlayerState.PlayerX = 512.0;
        PlayerState.PlayerY = 668.0;
        SeedRandom(20240501u);
    }

    // Overwrites the whole record, with the last field, freezeTime, at 0. The reference returned
    // is to the pool's own record, so a test can set age, fireTurn or freezeTime afterwards and
    // watch the enemy change across updates.
    static Enemy& Place(int slot, int kind, int hitPoints, double x, double y, double speed = 0,
                        double angle = 0) {
        Enemy& enemy = EnemyPool[slot];
        enemy = Enemy{hitPoints, x, y, speed, angle, kind, 0, 0, 0};
        return enemy;
    }

    static int LiveBullets() {
        int count = 0;
        for (const Bullet& bullet : BulletPool) count += bullet.active == 1;
        return count;
    }

    static void ClearBullets() {
        for (Bullet& bullet : BulletPool) bullet = Bullet{};
    }

    static int Items(int kind) {
        int count = 0;
        for (const Item& item : ItemPool) count += item.active == 1 && item.kind == kind;
        return count;
    }

    // An effect counts while it has life left, so a burst is visible here right after the hit that
    // caused it.
    static int Effects(int kind) {
        int count = 0;
        for (const Effect& effect : EffectPool) count += effect.life > 0 && effect.kind == kind;
        return count;
    }
};

// ---- The field ----

TEST_F(EnemiesTest, LeavingTheFieldFreesTheSlotAndTheEdgeItselfStays) {
    struct Case {
        double x, y;
        bool stays;
    };
    // The field spans x 192 to 832 and y -100 to 868 with the limits included: 832 stays and 832.1
    // goes. The last two rows are inside in y and outside in x, so one axis is enough to remove an
    // enemy.
    const Case cases[] = {
        {192, 300, true},   {832, 300, true},   {512, -100, true}, {512, 868, true},
        {191.9, 300, false}, {832.1, 300, false}, {512, -100.5, false}, {512, 868.5, false},
        {100, -50, false},  {900, -50, false},
    };
    for (const Case& c : cases) {
        Game.EnemyPool[0] = Enemy{};
        Place(0, 36, 1, c.x, c.y);  // at rest: only the field test decides
        UpdateEnemies();
        EXPECT_EQ(EnemyPool[0].hitPoints, c.stays ? 1 : 0) << "at " << c.x << ", " << c.y;
        EXPECT_EQ(Effects(132), 0) << "leaving the field leaves no burst";
        EXPECT_EQ(Items(162), 0) << "and no drops";
    }
}

TEST_F(EnemiesTest, AnEnemyRemovedOnItsFirstUpdateIsNeverDrawnAndItsSlotIsReused) {
    // The heading points straight down, so the move changes y and leaves x at 100. The enemy is
    // still outside after its first step and the slot is free again when that update returns.
    Place(0, 21, 20, 100, -50, 10, kHalfPi);  // x = 100: left of the field
    UpdateEnemies();
    EXPECT_EQ(EnemyPool[0].hitPoints, 0);
    EXPECT_EQ(FindFreeEnemySlot(), 0);
}

// ---- Damage ----

TEST_F(EnemiesTest, AOnePointEnemyKeepsMinusTwoAndHoldsItsSlot) {
    Place(0, 36, 1, 400, 300);
    DamageEnemy(0);
    EXPECT_EQ(EnemyPool[0].hitPoints, -2);
    EXPECT_EQ(Effects(132), 1) << "the death burst";
    EXPECT_EQ(FindFreeEnemySlot(), 1) << "a dead record is not free";

    // Neither updated nor drawn nor moved by the update.
    EnemyPool[0].speed = 5;
    // At heading 0 and speed 5 a living enemy would be carried to x = 405 with its age at 1, so
    // the unchanged values show that the update skipped the record.
    UpdateEnemies();
    EXPECT_EQ(EnemyPool[0].x, 400);
    EXPECT_EQ(EnemyPool[0].age, 0);
}

// Counterpart of the test above: a slot is free when hitPoints is exactly 0, not whenever it is 0
// or less. With 3 points and 3 damage the record lands on 0, while 1 point lands on -2 and keeps
// its slot.
TEST_F(EnemiesTest, AnEnemyBroughtToExactlyZeroFreesItsSlotAtOnce) {
    Place(0, 36, 3, 400, 300);
    DamageEnemy(0);
    EXPECT_EQ(EnemyPool[0].hitPoints, 0);
    EXPECT_EQ(Effects(132), 1) << "it still dies with a burst";
    EXPECT_EQ(FindFreeEnemySlot(), 0);
}

TEST_F(EnemiesTest, ASurvivingEnemyLeavesNoBurstAndNoItems) {
    Place(0, 21, 20, 400, 300);
    DamageEnemy(0);
    EXPECT_EQ(EnemyPool[0].hitPoints, 17);
    EXPECT_EQ(Effects(132), 0);
    EXPECT_EQ(Items(162), 0);
}

TEST_F(EnemiesTest, FrozenEnemiesTakeDoubleDamage) {
    // With damage 3 the frozen hit takes 20 to 14 and the thawed one takes 14 to 11; with damage 5
    // the steps are 10 and 5. The second damage value rules out a fixed bonus of 3.
    for (int shotDamage : {3, 5}) {
        ShotDamage = shotDamage;
        Enemy& enemy = Place(0, 21, 20, 400, 300);
        enemy.freezeTime = 1;
        DamageEnemy(0);
        EXPECT_EQ(enemy.hitPoints, 20 - 2 * shotDamage);
        enemy.freezeTime = 0;
        DamageEnemy(0);
        EXPECT_EQ(enemy.hitPoints, 20 - 3 * shotDamage);
    }
}

// The pool size itself is the first index past the end, so both limits of the range are tried.
TEST_F(EnemiesTest, OutOfRangeSlotsAreIgnored) {
    DamageEnemy(-1);
    DamageEnemy(kEnemyPoolSize);
    RunEnemyPattern(kEnemyPoolSize);
    EXPECT_EQ(Effects(132), 0);
}

// ---- Freezing ----

TEST_F(EnemiesTest, AFrozenEnemyNeitherMovesFiresNorAgesAndThawsAfterItsFreeze) {
    Enemy& enemy = Place(0, 21, 20, 400, 300, 4, 0);
    enemy.freezeTime = 3;
    // The third update takes the count from 1 to 0 and still skips the enemy, so a freeze of 3
    // costs exactly three updates. Counting down before testing would thaw it one update early.
    for (int frame = 0; frame < 3; ++frame) UpdateEnemies();
    EXPECT_EQ(enemy.x, 400);
    EXPECT_EQ(enemy.age, 0);
    EXPECT_EQ(LiveBullets(), 0);
    EXPECT_EQ(enemy.freezeTime, 0);
    UpdateEnemies();  // the first update after the freeze moves and fires
    EXPECT_EQ(enemy.x, 404);
    EXPECT_EQ(enemy.age, 1);
    EXPECT_EQ(LiveBullets(), 1);
}

TEST_F(EnemiesTest, TheFreezeCountsDownForDeadRecordsToo) {
    Enemy& dead = Place(0, 21, -4, 400, 300);
    dead.freezeTime = 120;
    UpdateEnemies();
    EXPECT_EQ(dead.freezeTime, 119);
}

// ---- Firing rhythms ----

struct Rhythm {
    int kind;
    int bulletKind;  // the kind every bullet of the enemy has; 0: several kinds
    // The number of bullets expected from the update that begins with the enemy at this age,
    // before the update raises it by one.
    std::function<int(int age)> bulletsAt;
};

// The single shot follows the 120-frame cycle, since 120 is a multiple of 40: it comes at m = 40.
// The four-bullet volley follows the age itself, as 120 is no multiple of 50: ages 50 and 100
// fire, 150 has m = 30 and does not. At age 400 m is 40 and both fire, giving 5.
int Aimed38(int age) {
    const int m = age % 120;
    if (m < 30) return 0;
    return (m <= 70 && age % 40 == 0 ? 1 : 0) + (m > 30 && age % 50 == 0 ? 4 : 0);
}

// The conditions yield 0 or 1 where a kind fires single shots. Kind 42 grows its volley within
// each 80 frames: remainders 0, 10, 20 and 30 give 1, 2, 3 and 4 bullets. Kind 31 has no single
// bullet kind because its fan of seven and its extra shot use different ones.
const Rhythm kRhythms[] = {
    {21, 64, [](int a) { return a % 40 == 0; }},
    {24, 70, [](int a) { return a % 10 == 0 && a > 100; }},
    {25, 70, [](int a) { return a % 10 == 0 && a > 100; }},
    {28, 70, [](int a) { return a % 30 == 0; }},
    {30, 100, [](int a) { return a % 30 == 0 && a > 50; }},
    {31, 0, [](int a) { return (a % 30 == 0 ? 7 : 0) + (a % 2 == 0 && a > 40 ? 1 : 0); }},
    {32, 100, [](int a) { return a % 30 == 0 && a > 50; }},
    {33, 100, [](int a) { return a % 30 == 0 && a > 50; }},
    {34, 100, [](int a) { return a % 30 == 0 && a > 50; }},
    {36, 76, [](int a) { return a % 100 == 0; }},
    {37, 91, [](int a) { return a % 100 == 0; }},
    {38, 75, Aimed38},
    {42, 72, [](int a) { return a % 80 % 10 == 0 && a % 80 <= 30 ? a % 80 / 10 + 1 : 0; }},
    {43, 92, [](int a) { return a > 50 && (a % 80 == 51 || a % 80 == 60 || a % 80 == 70) ? 4 : 0; }},
    {44, 92, [](int a) { return a > 50 && (a % 80 == 51 || a % 80 == 60 || a % 80 == 70) ? 4 : 0; }},
    {45, 90, [](int a) { return a % 6 == 0; }},
};

TEST_F(EnemiesTest, EachKindFiresOnItsRhythm) {
    for (const Rhythm& rhythm : kRhythms) {
        SetUp();
        // At rest in mid-field, so that only the rhythm decides.
        Place(0, rhythm.kind, 1000, 512, 300);
        // The loop counter equals the enemy's age as each update begins. The 480 updates cover
        // four 120-frame cycles of kind 38, including age 400, where its two volleys coincide.
        for (int age = 0; age < 480; ++age) {
            UpdateEnemies();
            ASSERT_EQ(LiveBullets(), rhythm.bulletsAt(age))
                << "kind " << rhythm.kind << " at age " << age;
            for (const Bullet& bullet : BulletPool) {
                if (!bullet.active) continue;
                if (rhythm.bulletKind) { EXPECT_EQ(bullet.kind, rhythm.bulletKind); }
                // Only x is compared: kind 38 rises even at speed 0, so its y does not stay where
                // it was placed.
                EXPECT_EQ(bullet.x, std::trunc(EnemyPool[0].x)) << "kind " << rhythm.kind;
            }
            // Emptying the pool makes each count the yield of a single update and keeps the pool
            // from filling up.
            ClearBullets();
        }
        EXPECT_EQ(EnemyPool[0].age, 480);
    }
}

// One pass over the pool resumes its search for free bullet slots from enemy
// to enemy; the bullets must land exactly where enemies updated one by one,
// each searching from slot 0, put them: in the holes of a fragmented pool,
// in slot order, and nowhere once it is full.
TEST_F(EnemiesTest, AWholeUpdateFillsTheBulletPoolAsEnemiesOneByOneWould) {
    // Each pair is a kind and an age at which it fires, such as 43 at 131, where 131 % 80 is 51.
    // The modulus 13 used below is the number of pairs and must change with the table.
    const int volleyAges[][2] = {{21, 0},  {24, 110}, {25, 110}, {28, 0},   {30, 60}, {31, 60},
                                 {32, 60}, {36, 0},   {37, 0},   {38, 400}, {42, 30}, {43, 131},
                                 {45, 0}};
    for (int freeEvery : {2, 3, 7}) {
        SetUp();
        for (int slot = 0; slot < kBulletPoolSize; ++slot) {
            // Leaves every freeEvery-th slot open, starting with slot 0, and fills the others with
            // identical dummies, so the new bullets have to find scattered holes.
            if (slot % freeEvery != 0) BulletPool[slot] = Bullet{1, 10, 10, 0, 0, 80, 2, 0};
        }
        // The enemies stand on a grid from (220, 60) to (800, 630), well inside the field, so one
        // step at speed 1 removes none of them. The moduli 11 and 17 mix dead and frozen records
        // among the firing ones, which both runs must pass over alike.
        for (int slot = 0; slot < 600; ++slot) {
            const int* kind = volleyAges[slot % 13];
            Enemy& enemy = Place(slot, kind[0], slot % 11 == 5 ? -2 : 50, 220 + slot % 30 * 20,
                                 60 + slot / 30 * 30, 1, slot * 0.3);
            enemy.age = kind[1];
            enemy.freezeTime = slot % 17 == 3 ? 30 : 0;
        }
        // Both runs must start from the same pools and the same random state, so the whole game is
        // copied before the first one changes it.
        const GameState before = Game;
        UpdateEnemies();
        const GameState together = Game;

        Game = before;
        for (int slot = 0; slot < kEnemyPoolSize; ++slot) {
            const Enemy& enemy = EnemyPool[slot];
            if (enemy.hitPoints >= 1 && enemy.freezeTime == 0) RunEnemyPattern(slot);
        }
        // The one-by-one run calls only the pattern of each living, thawed enemy, so the countdown
        // is done here by hand. It covers dead records too and comes after the patterns, matching
        // the order the freezing tests establish.
        for (Enemy& enemy : EnemyPool) enemy.freezeTime -= enemy.freezeTime > 0;

        EXPECT_EQ(LiveBullets(), kBulletPoolSize) << "the volleys overflow the pool";
        // Equal generator states mean both runs made the same draws, also for volleys that found
        // the pool full. A volley that stopped drawing early in one run would shift the later
        // random values.
        EXPECT_EQ(together.RandomState, Game.RandomState);
        for (int slot = 0; slot < kBulletPoolSize; ++slot) {
            const Bullet& a = together.BulletPool[slot];
            const Bullet& b = Game.BulletPool[slot];
            ASSERT_TRUE(a.active == b.active && a.x == b.x && a.y == b.y && a.speed == b.speed &&
                        a.angle == b.angle && a.kind == b.kind && a.size == b.size &&
                        a.timer == b.timer)
                << "bullet slot " << slot << ", one free slot in " << freeEvery;
        }
        for (int slot = 0; slot < kEnemyPoolSize; ++slot) {
            const Enemy& a = together.EnemyPool[slot];
            const Enemy& b = Game.EnemyPool[slot];
            ASSERT_TRUE(a.hitPoints == b.hitPoints && a.x == b.x && a.y == b.y &&
                        a.speed == b.speed && a.angle == b.angle && a.age == b.age &&
                        a.freezeTime == b.freezeTime)
                << "enemy slot " << slot;
        }
    }
}

TEST_F(EnemiesTest, BulletsStartAtTheTruncatedCentre) {
    Place(0, 21, 20, 400.9, 300.7);
    UpdateEnemies();
    ASSERT_EQ(LiveBullets(), 1);
    EXPECT_EQ(BulletPool[0].x, 400);
    EXPECT_EQ(BulletPool[0].y, 300);
    // The aim is taken from the exact centre, 400.9 and 300.7, although the bullet starts at the
    // truncated 400 and 300.
    EXPECT_DOUBLE_EQ(BulletPool[0].angle, std::atan2(668 - 300.7, 512 - 400.9));
    EXPECT_EQ(BulletPool[0].speed, 5.0);
}

TEST_F(EnemiesTest, BlueFairiesFireAQuarterTurnLeftAheadOrRightByFireTurn) {
    for (int turn = 0; turn < 3; ++turn) {
        SetUp();
        Enemy& enemy = Place(0, 25, 20, 512, 300, 0, 0.3);
        enemy.fireTurn = turn;
        // 110 is the first age at which this kind fires, as it needs a multiple of 10 above 100.
        enemy.age = 110;
        UpdateEnemies();
        ASSERT_EQ(LiveBullets(), 1);
        // Turn 0 gives a quarter turn less than the heading, 1 the heading and 2 a quarter turn
        // more. The comparison is exact, so the order of the sum matters: regrouping it can change
        // the last bit.
        EXPECT_EQ(BulletPool[0].angle, 0.3 + turn * 1.570796 - 1.570796);
        EXPECT_EQ(BulletPool[0].speed, 7.0);
    }
}

// Two updates of each kind's movement, from the movement column of the kinds
// table: the move uses the speed and heading of that moment, and a factor
// takes effect from the next update (kinds 43 and 44 change it first).
TEST_F(EnemiesTest, EachKindMovesAndBrakesByItsOwnRule) {
    struct Motion {
        int kind;
        double factor;     // speed after each update
        double turn;       // heading change after each update
        bool speedsFirst;  // the factor applies before the move
    };
    // Kinds 28 and 38 have rules that do not fit these columns and are tested separately below.
    const Motion motions[] = {
        {21, 0.92, 0, false}, {24, 0.95, 0.01, false}, {25, 0.97, 0, false},
        {30, 1, 0, false},    {31, 1, 0, false},       {32, 1, 0, false},
        {33, 1, 0, false},    {34, 1, 0, false},       {36, 1, 0, false},
        {37, 1, 0, false},    {42, 1, 0, false},       {43, 1.01, 0, true},
        {44, 1.01, 0, true},  {45, 1, 0, false},
    };
    for (const Motion& m : motions) {
        SetUp();
        Enemy& enemy = Place(0, m.kind, 1000, 400, 200, 4, 0.7);
        double x = 400, y = 200, speed = 4, angle = 0.7;
        for (int update = 0; update < 2; ++update) {
            UpdateEnemies();
            // For kind 21 the two moves are 4 and then 3.68 long, while kind 43 already moves 4.04
            // the first time. Kind 24 makes its second move at heading 0.71. The results are
            // compared exactly, so these steps must keep the order and form of the game's own
            // arithmetic.
            if (m.speedsFirst) speed *= m.factor;
            x += std::cos(angle) * speed;
            y += std::sin(angle) * speed;
            if (!m.speedsFirst) speed *= m.factor;
            angle += m.turn;
            EXPECT_EQ(enemy.x, x) << "kind " << m.kind << " update " << update;
            EXPECT_EQ(enemy.y, y) << "kind " << m.kind << " update " << update;
            EXPECT_EQ(enemy.speed, speed) << "kind " << m.kind << " update " << update;
            EXPECT_EQ(enemy.angle, angle) << "kind " << m.kind << " update " << update;
        }
    }
}

TEST_F(EnemiesTest, TheDrifterBrakesAndRises) {
    Enemy& enemy = Place(0, 38, 60, 400, 200, 4, 0.7);
    UpdateEnemies();
    EXPECT_EQ(enemy.x, 400 + std::cos(0.7) * 4);
    // The lift of 0.05 is applied to the move and not to the stored speed, which only brakes, from
    // 4 to 3.92. The parentheses fix the rounding that the exact comparison relies on.
    EXPECT_EQ(enemy.y, 200 + (std::sin(0.7) * 4 - 0.05));
    EXPECT_EQ(enemy.speed, 4 * 0.98);
}

TEST_F(EnemiesTest, TheStalkerFiresAlongItsOldHeadingThenTurnsAndRestsHalfTheTime) {
    Enemy& enemy = Place(0, 28, 20, 400, 100, 3, kHalfPi);
    UpdateEnemies();
    ASSERT_EQ(LiveBullets(), 1);
    EXPECT_EQ(BulletPool[0].angle, kHalfPi);
    EXPECT_EQ(BulletPool[0].speed, 6.0);
    // The aim is computed from the position before the move. One update therefore fires along the
    // old heading, turns to the player and then moves along the new heading.
    const double aim = std::atan2(668 - 100.0, 512 - 400.0);
    EXPECT_EQ(enemy.angle, aim);
    EXPECT_DOUBLE_EQ(enemy.x, 400 + std::cos(aim) * 3);

    // The first update above used age 0, so this loop finishes the moving half, ages 0 to 29. The
    // next loop covers the resting half, ages 30 to 59.
    for (int age = 1; age < 30; ++age) UpdateEnemies();
    const double restX = enemy.x, restY = enemy.y;
    for (int age = 30; age < 60; ++age) UpdateEnemies();
    EXPECT_EQ(enemy.x, restX);
    EXPECT_EQ(enemy.y, restY);
    UpdateEnemies();
    EXPECT_NE(enemy.y, restY) << "moving again from age 60";
}

TEST_F(EnemiesTest, RisingFansAccelerateBeforeMovingWithoutLimit) {
    Enemy& enemy = Place(0, 43, 6, 400, 700, 3, -kHalfPi);
    UpdateEnemies();
    EXPECT_DOUBLE_EQ(enemy.speed, 3 * 1.01);
    EXPECT_DOUBLE_EQ(enemy.y, 700 - 3 * 1.01);
    double speed = enemy.speed;
    // The distance grows by 1 percent per step, so the enemy passes y = -100 after about 130
    // updates. The bound of 10000 only keeps a broken movement rule from looping forever.
    for (int i = 0; i < 10000 && enemy.hitPoints > 0; ++i) {
        UpdateEnemies();
        if (enemy.hitPoints > 0) { EXPECT_GT(enemy.speed, speed); }
        speed = enemy.speed;
    }
    EXPECT_EQ(enemy.hitPoints, 0) << "it leaves over the top";
}

TEST_F(EnemiesTest, TheDrifterComesToRestAndThenRisesSlowly) {
    Enemy& enemy = Place(0, 38, 60, 400, -48, 7, kHalfPi);
    // y grows downwards, so the lowest point on the screen is the largest y.
    double lowest = enemy.y;
    for (int i = 0; i < 400 && enemy.hitPoints > 0; ++i) {
        UpdateEnemies();
        lowest = std::max(lowest, enemy.y);
    }
    // Braking by 0.98 lets a speed of 7 cover at most 7 / 0.02 = 350, which would end near y =
    // 302. The steady lift takes some of that away, hence the looser limit of 250.
    EXPECT_GT(lowest, 250);
    EXPECT_LT(enemy.speed, 0.01);
    const double before = enemy.y;
    UpdateEnemies();
    EXPECT_NEAR(enemy.y, before - 0.05, 0.01);
}

TEST_F(EnemiesTest, TheFanFairyDrawsItsFanBaseThenKindThenAngle) {
    Enemy& enemy = Place(0, 31, 1000, 512, 300);
    enemy.age = 60;  // both volleys fire
    // The draws are taken in the expected order first, then the same seed is set again so that the
    // update makes the same ones. Swapping two draws in the game would change the bullets' angles
    // or kind.
    SeedRandom(7);
    const int base = Random();
    const int kind = 81 + Random() % 4;
    const int angle = Random();
    SeedRandom(7);
    UpdateEnemies();
    ASSERT_EQ(LiveBullets(), 8);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(BulletPool[i].kind, 73);
        // The seven bullets lie 1/18 radian apart, from -3/18 to 3/18 around the base angle. The
        // fan takes slots 0 to 6, so the extra shot is found in slot 7.
        EXPECT_EQ(BulletPool[i].angle, (i - 3) / 18.0 + base / 1000.0);
    }
    EXPECT_EQ(BulletPool[7].kind, kind);
    EXPECT_EQ(BulletPool[7].angle, angle / 1000.0);
}

TEST_F(EnemiesTest, TheBurstFairyWidensItsVolleyAroundTheAim) {
    Enemy& enemy = Place(0, 42, 6, 300, 200);
    enemy.age = 30;
    UpdateEnemies();
    ASSERT_EQ(LiveBullets(), 4);
    const double aim = std::atan2(668 - 200.0, 512 - 300.0);
    for (int i = 0; i < 4; ++i) {
        // Four bullets sit at 1.5, 0.5, -0.5 and -1.5 steps of 3.141592 / 24 from the aim,
        // starting on the side of the larger angle, so none flies exactly at the player.
        EXPECT_EQ(BulletPool[i].angle, aim - (i - 1.5) * 3.141592 / 24);
    }
}

// ---- Pictures ----

TEST_F(EnemiesTest, EachKindAnimatesThroughItsGroupInStepWithTheClock) {
    struct Group {
        int kind, group, size;
    };
    const Group groups[] = {
        {21, 21, 96}, {24, 24, 96}, {25, 24, 96}, {28, 27, 96}, {30, 30, 96}, {31, 30, 96},
        {32, 30, 96}, {33, 33, 96}, {34, 33, 96}, {36, 36, 64}, {37, 36, 64}, {38, 36, 64},
        {42, 42, 64}, {43, 42, 64}, {44, 42, 64}, {45, 45, 64},
    };
    // Each picture lasts 10 ticks and three make a cycle: clock 1244 gives 1244 / 10 = 124 and 124
    // % 3 = 1, the second picture.
    const int clocks[] = {0, 9, 10, 19, 20, 29, 30, 1244};
    const int frames[] = {0, 0, 1, 1, 2, 2, 0, 1};
    for (const Group& g : groups) {
        for (int i = 0; i < 8; ++i) {
            StageClock = clocks[i];
            const Enemy enemy{1, 400, 300, 0, 3.141592, g.kind, 0, 0, 0};
            const EnemyPicture picture = PickEnemyPicture(enemy);
            EXPECT_EQ(picture.texture, g.group + frames[i]) << "kind " << g.kind;
            EXPECT_EQ(picture.size, g.size);
        }
    }
    EXPECT_EQ(PickEnemyPicture(Enemy{1, 0, 0, 0, 0, 99, 0, 0, 0}).texture, 0);
}

TEST_F(EnemiesTest, SmallFairiesAreMirroredWhenTheyFlyRightwards) {
    struct Facing {
        double angle;
        int flags;
    };
    // Straight up, straight down and leftward headings keep the picture as it is. The stored angle
    // is judged as it stands: 4.8 is mirrored and -4.8 is not, though both lean slightly to the
    // right.
    const Facing facings[] = {
        {0, 1},         {0.2, 1},       {1.0, 1},        {-0.392699, 1}, {1.570796, 0},
        {-1.570796, 0}, {3.141592, 0},  {-3.141592, 0},  {3.534291, 0},  {3.941592, 0},
        {4.8, 1},       {4.95, 1},      {-4.8, 0},
    };
    for (int kind : {36, 42, 45}) {
        for (const Facing& f : facings) {
            const Enemy enemy{1, 400, 300, 0, f.angle, kind, 0, 0, 0};
            EXPECT_EQ(PickEnemyPicture(enemy).flags, f.flags) << "kind " << kind << " angle " << f.angle;
        }
    }
    // The large fairies are never mirrored.
    EXPECT_EQ(PickEnemyPicture(Enemy{1, 400, 300, 0, 0, 21, 0, 0, 0}).flags, 0);
}

TEST_F(EnemiesTest, FrozenFairiesShowTheirFirstPictureExceptTheRedSmallOnes) {
    StageClock = 15;  // the second picture of every group
    struct Frozen {
        int kind, texture, flags;
    };
    // All of these head right, so an unfrozen small fairy would be mirrored. Freezing drops both
    // the animation and the mirroring for kinds 42, 44 and 45, while 36 to 38 keep both and show
    // 36 + 1 = 37.
    const Frozen frozen[] = {
        {21, 21, 0}, {25, 24, 0}, {28, 27, 0}, {31, 30, 0}, {34, 33, 0},
        {36, 37, 1}, {37, 37, 1}, {38, 37, 1},  // still animated and facing
        {42, 42, 0}, {44, 42, 0}, {45, 45, 0},
    };
    for (const Frozen& f : frozen) {
        const Enemy enemy{1, 400, 300, 0, 0, f.kind, 0, 0, 60};
        const EnemyPicture picture = PickEnemyPicture(enemy);
        EXPECT_EQ(picture.texture, f.texture) << "kind " << f.kind;
        EXPECT_EQ(picture.flags, f.flags) << "kind " << f.kind;
    }
}

// ---- Death drops ----

TEST_F(EnemiesTest, FixedDropCounts) {
    struct Drop {
        int kind, minis;
    };
    // Only kinds whose count does not depend on the random generator are listed; 36, 37, 38, 42,
    // 43 and 44 are covered by the replayed draws further down.
    const Drop drops[] = {{21, 4}, {24, 4}, {25, 4}, {28, 4}, {30, 1}, {31, 1},
                          {32, 1}, {33, 100}, {34, 100}, {45, 7}};
    for (const Drop& d : drops) {
        SetUp();
        Place(0, d.kind, 1, 400, 300);
        DamageEnemy(0);
        EXPECT_EQ(Items(162), d.minis) << "kind " << d.kind;
        EXPECT_EQ(Items(161), 0);
        for (const Item& item : ItemPool) {
            if (item.active) { EXPECT_EQ(item.speed, -10.0) << "items are thrown upwards"; }
        }
    }
}

TEST_F(EnemiesTest, DropPositionsTakeTheHeightBeforeTheColumn) {
    struct Spread {
        int kind;
        std::function<double(int r)> y;
        std::function<double(int r)> x;
    };
    const double ex = 400.25, ey = 300.5;
    // With r = 130, kind 21 puts an item at y = 300.5 + 100 + 30 - 50 = 380.5. Kinds 33 and 45
    // ignore the enemy's height and take y from the draw alone. The fractions in the centre show
    // that it is not truncated for drops.
    const Spread spreads[] = {
        {21, [&](int r) { return ey + 100 + r % 100 - 50; }, [&](int r) { return ex + r % 100 - 50; }},
        {30, [&](int r) { return ey - 100 + r % 160 - 80; }, [&](int r) { return ex + r % 160 - 80; }},
        {33, [](int r) { return double(r % 300 - 50); }, [&](int r) { return ex + r % 300 - 100; }},
        {45, [](int r) { return double(100 + r % 160); }, [&](int r) { return ex + r % 160; }},
    };
    for (const Spread& s : spreads) {
        SetUp();
        SeedRandom(99);
        const int first = Random();
        const int second = Random();
        SeedRandom(99);
        Place(0, s.kind, 1, ex, ey);
        DamageEnemy(0);
        // Slot 0 holds the first item, so it must use the first two draws after seeding; an extra
        // draw before the drop would fail here.
        EXPECT_EQ(ItemPool[0].y, s.y(first)) << "kind " << s.kind;
        EXPECT_EQ(ItemPool[0].x, s.x(second)) << "kind " << s.kind;
    }
}

// The draws of the drop tables with a running bound, replayed from the seed.
int ExpectedCoinToss(uint32_t seed) {
    SeedRandom(seed);
    int count = 0;
    int bound = Random() % 2;
    // The bound is drawn again after each item, but it is at most 1, so the count cannot pass 1. A
    // first draw of 0 ends with no item after one draw; a first draw of 1 gives one item and uses
    // a second draw.
    while (count < bound) {
        count += 1;
        bound = Random() % 2;
    }
    return count;
}

struct ShowerDraws {
    int lives;
    int minis;
};

ShowerDraws ExpectedShower(uint32_t seed, bool mayGiveLife) {
    SeedRandom(seed);
    // When no life is possible the short circuit skips this draw altogether, so the next value
    // goes to the shower's bound. A life replaces the shower.
    if (mayGiveLife && Random() % 20 == 0) return {1, 0};
    int count = 0;
    // Same running bound as above, drawn from 0 to 19. With bounds 5 and then 1, one item falls,
    // as 1 < 1 fails. The bound never exceeds 19, so neither does the count.
    if (Random() % 20 > 0) {
        do {
            // The position values are discarded here, but they have to be drawn, or the next bound
            // would come from the wrong place in the sequence.
            Random();  // y
            Random();  // x
            count += 1;
        } while (count < Random() % 20);
    }
    return {0, count};
}

TEST_F(EnemiesTest, RandomDropCountsFollowTheirDraws) {
    int sawOne = 0, sawNone = 0, sawLife = 0, sawShower = 0;
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        for (int kind : {36, 42, 43, 44}) {
            SetUp();
            const int expected = ExpectedCoinToss(seed);
            // Working out the expectation has used up draws, so the generator is set back to the
            // seed before the enemy dies.
            SeedRandom(seed);
            Place(0, kind, 1, 400, 300);
            DamageEnemy(0);
            ASSERT_EQ(Items(162), expected) << "kind " << kind << " seed " << seed;
            if (expected) {
                EXPECT_EQ(ItemPool[0].x, 400);  // at the centre
                EXPECT_EQ(ItemPool[0].y, 300);
            }
            (expected ? sawOne : sawNone) += 1;
        }
        for (int kind : {37, 38}) {
            SetUp();
            const ShowerDraws expected = ExpectedShower(seed, kind == 37);
            SeedRandom(seed);
            Place(0, kind, 1, 400, 300);
            DamageEnemy(0);
            ASSERT_EQ(Items(161), expected.lives) << "kind " << kind << " seed " << seed;
            ASSERT_EQ(Items(162), expected.minis) << "kind " << kind << " seed " << seed;
            ASSERT_LE(expected.minis, 19);
            sawLife += expected.lives;
            sawShower += expected.minis > 1;
        }
    }
    // The seeds reach every branch.
    EXPECT_GT(sawOne, 0);
    EXPECT_GT(sawNone, 0);
    EXPECT_GT(sawLife, 0);
    EXPECT_GT(sawShower, 0);
}

}  // namespace
