// Enemy bullets: what each spawn writes and leaves, every kind's behaviour,
// the field bounds and the test against the player.
#include <gtest/gtest.h>

#include <cmath>

#include "shell/game_state.h"
#include "stage/bullets.h"
#include "stage_support.h"

namespace {

// Every bullet test begins from a started stage with the player at (400, 600), so aimed angles and
// contacts can be worked out by hand. SetUp runs once per test: tests that loop over cases call
// StartStage again for each case, and place the player again where the position matters.
class BulletTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartStage(1);
        PlayerState.PlayerX = 400;
        PlayerState.PlayerY = 600;
    }
};

// ---- Spawning ----

constexpr int kHeldTimer = 55;  // what a reused slot held
// Unlike any size in the table below, so finding 77 after a spawn proves that the spawn did not
// write the field.
constexpr int kHeldSize = 77;
// Differs from the held 55 and from each timer the kinds set themselves (60, 70, 90, 120), so the
// result shows which source won.
constexpr int kTimerArgument = 33;

// What one kind leaves in the slot after each of the two spawn calls. Kind 61 ends with timer 70
// either way, so it ignores the timer argument; kind 100 gets timer 120 and size 4 from
// SpawnBullet, but 33 and 2 from SpawnTimedBullet.
struct SpawnCase {
    int kind;
    int plainTimer, plainSize;  // SpawnBullet
    int timedTimer, timedSize;  // SpawnTimedBullet with kTimerArgument
};

// kHeldTimer / kHeldSize: the field is not written and keeps the slot's value.
constexpr SpawnCase kSpawnCases[] = {
    {60, kHeldTimer, 2, kTimerArgument, 2},
    {61, 70, 2, 70, 2},
    {63, 70, 2, 70, 2},
    {64, kHeldTimer, 8, kTimerArgument, 8},
    {85, 90, kHeldSize, kTimerArgument, kHeldSize},
    {86, 60, kHeldSize, kTimerArgument, kHeldSize},
    {89, 60, kHeldSize, kTimerArgument, kHeldSize},
    {95, kHeldTimer, 2, kTimerArgument, 2},
    {96, 70, kHeldSize, kTimerArgument, 2},
    {99, 70, kHeldSize, kTimerArgument, 2},
    {100, 120, 4, kTimerArgument, 2},
    {101, kHeldTimer, 2, kTimerArgument, 2},
    {104, kHeldTimer, 10, kTimerArgument, 10},
    {150, kHeldTimer, 2, kTimerArgument, 2},
};

// Leaves slot 0 free but with recognisable leftovers. Call it before each spawn: while the
// previous bullet is still active in slot 0, the next one would land in slot 1 and the checks
// would read the wrong record.
void HoldOldBulletInSlot0() {
    BulletPool[0] = Bullet{};
    BulletPool[0].timer = kHeldTimer;
    BulletPool[0].size = kHeldSize;
    // Not the 1.5 spawned below, so the speed check proves an overwrite.
    BulletPool[0].speed = 9;
}

TEST_F(BulletTest, SpawnsWriteTheTableAndAReusedSlotKeepsTheRest) {
    for (const SpawnCase& c : kSpawnCases) {
        SCOPED_TRACE(c.kind);
        HoldOldBulletInSlot0();
        SpawnBullet(c.kind, 300, -20, 1.5, 0.25);
        const Bullet& plain = BulletPool[0];
        EXPECT_EQ(plain.active, 1);
        EXPECT_EQ(plain.kind, c.kind);
        EXPECT_EQ(plain.x, 300.0);
        EXPECT_EQ(plain.y, -20.0);
        EXPECT_EQ(plain.speed, 1.5);
        EXPECT_EQ(plain.angle, 0.25);
        EXPECT_EQ(plain.timer, c.plainTimer);
        EXPECT_EQ(plain.size, c.plainSize);

        // Frees slot 0 again for the second call. The reference `plain` names this same slot, so
        // its checks have to come before this point.
        HoldOldBulletInSlot0();
        SpawnTimedBullet(c.kind, kTimerArgument, 300, -20, 1.5, 0.25);
        EXPECT_EQ(BulletPool[0].timer, c.timedTimer);
        EXPECT_EQ(BulletPool[0].size, c.timedSize);
    }
}

TEST_F(BulletTest, SpawnTakesTheFirstFreeSlotAndDropsThe1001st) {
    BulletPool[0].active = 1;
    SpawnBullet(60, 300, 300, 0, 0);
    EXPECT_EQ(BulletPool[1].active, 1);
    // Slots 0 and 1 are already taken, so a whole pool's worth of spawns is two too many. The last
    // two find no free slot and are dropped without overwriting slot 0, slot 1 or the final slot.
    for (int i = 0; i < kBulletPoolSize; ++i) SpawnBullet(62, 300, 300, 0, 0);
    EXPECT_EQ(CountBullets(), kBulletPoolSize);
    EXPECT_EQ(BulletPool[0].kind, 0);  // untouched
    EXPECT_EQ(BulletPool[1].kind, 60);
    EXPECT_EQ(BulletPool[kBulletPoolSize - 1].kind, 62);
}

TEST_F(BulletTest, ClearBulletZeroesTheWholeRecord) {
    SpawnBullet(64, 300, 300, 2, 1);
    ClearBullet(0);
    EXPECT_EQ(BulletPool[0].active, 0);
    EXPECT_EQ(BulletPool[0].size, 0);
    EXPECT_EQ(BulletPool[0].x, 0.0);
    ClearBullet(-1);  // out of range: nothing happens
    ClearBullet(kBulletPoolSize);
}

// ---- One frame of each kind ----

struct StepCase {
    // Shown by SCOPED_TRACE, so a failure tells which row it came from.
    const char* name;
    int kind;
    // Written over whatever timer the spawn gave, to reach a chosen moment of the kind's life
    // directly.
    int timer;
    double speed;
    double angle;
    // Expected after one update. aimed: the angle points from the moved
    // bullet to the player.
    int timerAfter;
    double speedAfter;
    // Not read when aimed is true; those rows hold 0 here.
    double angleAfter;
    bool aimed;
};

constexpr double kA = 0.5;  // a starting angle
// Rows for one kind sit on either side of a condition. Scatter gains 0.2 at timer -3 even from
// speed 7, but at timer -20 only below 5: 4.9 becomes 5.1 while 5 stays. The brake of kind 97 has
// no vertical motion, yet does not turn because its timer is still running.
const StepCase kStepCases[] = {
    {"black flies straight", 60, 0, 3, kA, 0, 3, kA, false},
    {"green flies straight", 62, 7, 3, kA, 7, 3, kA, false},
    {"red counts down", 61, 5, 3, kA, 4, 3, kA, false},
    {"red re-aims at timer 1", 61, 1, 3, kA, 0, 4, 0, true},
    {"red after its re-aim", 61, 0, 4, kA, 0, 4, kA, false},
    {"blue re-aims at timer 1", 63, 1, 3, kA, 0, 4, 0, true},
    {"big red slows", 64, 0, 3, kA, 0, 2.99, kA, false},
    {"big red drifts back", 64, 0, 0, kA, 0, -0.01, kA, false},
    {"rice straight", 65, 0, 3, kA, 0, 3, kA, false},
    {"black wedge accelerates", 69, 0, 3, kA, 0, 3.07, kA, false},
    {"blue wedge straight", 70, 0, 3, kA, 0, 3, kA, false},
    {"cyan curves and speeds", 71, 0, 3, kA, 0, 3.05, kA + 0.02, false},
    {"green curves", 72, 0, 3, kA, 0, 3, kA + 0.01, false},
    {"pink curves back and speeds", 74, 0, 3, kA, 0, 3.1, kA - 0.02, false},
    {"purple grows 2 percent", 75, 0, 3, kA, 0, 3 * 1.02, kA, false},
    {"sky waits", 77, 3, 3, kA, 2, 3, kA, false},
    {"sky at timer 0 accelerates", 77, 0, 3, kA, -1, 3.04, kA, false},
    {"talisman straight", 78, 0, 3, kA, 0, 3, kA, false},
    {"glow straight", 84, 0, 3, kA, 0, 3, kA, false},
    {"scatter waits", 85, 5, 1, kA, 4, 1, kA, false},
    {"scatter speeds up early even past 5", 85, -3, 7, kA, -4, 7.2, kA, false},
    {"scatter speeds up below 5", 85, -20, 4.9, kA, -21, 5.1, kA, false},
    {"scatter stops at 5", 85, -20, 5, kA, -21, 5, kA, false},
    {"seed waits", 86, 3, 1, kA, 2, 1, kA, false},
    {"dash waits", 95, 5, 1, kA, 4, 1, kA, false},
    {"dash starts at timer 1", 95, 1, 1, kA, 0, 1.3, kA, false},
    {"dash aims at timer 0", 95, 0, 1, kA, -1, 1.3, 0, true},
    {"dash keeps dashing", 95, -5, 1, kA, -6, 1.3, kA, false},
    {"brake still falling", 96, 0, 3, kHalfPi, -1, 2.8, kHalfPi, false},
    {"brake before its timer", 97, 5, 0.5, 0, 4, 0.3, 0, false},
    {"burst waits", 100, 5, 1, kA, 4, 1, kA, false},
    {"frost straight", 101, 0, 3, kA, 0, 3, kA, false},
    {"leaf straight", 103, 0, 3, kA, 0, 3, kA, false},
    {"unknown kind straight", 120, 9, 3, kA, 9, 3, kA, false},
};

// Each row gets a fresh stage, so its bullet is in slot 0 and is the only one counted at the end.
TEST_F(BulletTest, EachKindMovesFirstThenTakesItsStep) {
    for (const StepCase& c : kStepCases) {
        SCOPED_TRACE(c.name);
        StartStage(1);
        PlayerState.PlayerX = 400;
        PlayerState.PlayerY = 600;
        SpawnBullet(c.kind, 500, 300, c.speed, c.angle);
        Bullet& b = BulletPool[0];
        // Must follow the spawn, which sets a timer of its own for some kinds, such as 70 for kind
        // 61.
        b.timer = c.timer;
        UpdateBullets();
        // The move uses the speed and angle from before the step.
        const double x = 500 + std::cos(c.angle) * c.speed;
        // With speed 3 and angle 0.5 the bullet goes to about (502.63, 301.44), even in rows where
        // the step then changes speed or angle.
        const double y = 300 + std::sin(c.angle) * c.speed;
        ASSERT_EQ(b.active, 1);
        EXPECT_DOUBLE_EQ(b.x, x);
        EXPECT_DOUBLE_EQ(b.y, y);
        EXPECT_EQ(b.timer, c.timerAfter);
        EXPECT_DOUBLE_EQ(b.speed, c.speedAfter);
        // The aim starts from the moved position: for red at timer 1 that is atan2(298.56,
        // -102.63), about 1.90.
        EXPECT_DOUBLE_EQ(b.angle, c.aimed ? std::atan2(600 - y, 400 - x) : c.angleAfter);
        EXPECT_EQ(CountBullets(), 1);  // none of these spawns anything
    }
}

TEST_F(BulletTest, ScatterTakesTwoRandomValuesWhenItsTimerReachesZero) {
    SpawnBullet(85, 500, 300, 1, kA);
    BulletPool[0].timer = 1;
    // Peeking leaves the values in place for the update to draw. The order is part of the rule:
    // the first value sets the speed, the second the angle.
    const int forSpeed = PeekRandom(0);
    const int forAngle = PeekRandom(1);
    UpdateBullets();
    EXPECT_EQ(BulletPool[0].timer, 0);
    EXPECT_DOUBLE_EQ(BulletPool[0].speed, forSpeed / 40000.0);
    // Thousandths of a full turn: a draw of 500 gives 3.141592, half a turn, and as a speed it
    // would give 0.0125.
    EXPECT_DOUBLE_EQ(BulletPool[0].angle, forAngle * 6.283184 / 1000);
}

TEST_F(BulletTest, FallingGlowDropsFasterOnTopOfItsMove) {
    // One timer on each side of 30, where the count changes from two per frame to one.
    for (int timer : {10, 40}) {
        SCOPED_TRACE(timer);
        StartStage(1);
        SpawnBullet(92, 500, 300, 1, 0);
        BulletPool[0].timer = timer;
        UpdateBullets();
        const int after = timer < 30 ? timer + 2 : timer + 1;
        EXPECT_EQ(BulletPool[0].timer, after);
        EXPECT_DOUBLE_EQ(BulletPool[0].x, 501);
        // At angle 0 the ordinary move adds nothing to y, so this is the extra drop alone, taken
        // from the timer already advanced: 10 becomes 12 and drops 9.5 / 7, 40 becomes 41 and
        // drops 5.5.
        EXPECT_DOUBLE_EQ(BulletPool[0].y, 300 + (after - 2.5) / 7);
        EXPECT_DOUBLE_EQ(BulletPool[0].speed, 1.05);
    }
}

TEST_F(BulletTest, SeedBecomesARestingWhiteGlowAndKeepsItsSlotFields) {
    SpawnBullet(87, 500, 300, 0.5, 0);
    BulletPool[0].timer = 0;
    // A value put in by hand, to show below that the seed's record is not wiped when it ends.
    BulletPool[0].size = 6;
    UpdateBullets();
    const Bullet& seed = BulletPool[0];
    EXPECT_EQ(seed.active, 0);
    EXPECT_EQ(seed.kind, 87);  // only the active word was cleared
    EXPECT_EQ(seed.size, 6);
    // The seed still holds slot 0 while it spawns, so the glow takes slot 1, which the same pass
    // over the pool reaches next.
    const Bullet& white = BulletPool[1];
    EXPECT_EQ(white.active, 1);
    EXPECT_EQ(white.kind, 85);
    EXPECT_EQ(white.timer, 89);  // spawned at 90 and updated in the same frame
    EXPECT_EQ(white.x, 500.0);   // 500.5 truncated
    EXPECT_EQ(white.speed, 0.0);
}

TEST_F(BulletTest, BrakeTurnsIntoAnAimedDashOnceItsVerticalMotionVanishes) {
    // The brake sits in slot 2, so the dash it becomes takes free slot 0,
    // which this frame's update has already passed.
    Bullet& brake = BulletPool[2];
    // Filled in directly, because a spawn would take slot 0 and the dash could not land before it.
    brake.active = 1;
    brake.kind = 98;
    brake.x = 500;
    brake.y = 300;
    brake.speed = 0.6;
    brake.angle = 0.1;
    brake.timer = 0;
    UpdateBullets();
    // 0.4 * sin(0.1) is well below 0.5.
    const double x = 500 + std::cos(0.1) * 0.6;
    // The move ends near (500.60, 300.06). The dash is placed at the truncated (500, 300), but its
    // angle is taken from the untruncated point.
    const double y = 300 + std::sin(0.1) * 0.6;
    EXPECT_EQ(BulletPool[2].kind, 0);  // cleared whole
    const Bullet& dash = BulletPool[0];
    EXPECT_EQ(dash.active, 1);
    EXPECT_EQ(dash.kind, 95);
    EXPECT_EQ(dash.x, 500.0);
    EXPECT_EQ(dash.y, 300.0);
    EXPECT_EQ(dash.speed, 0.0);
    EXPECT_DOUBLE_EQ(dash.angle, std::atan2(600 - y, 400 - x));
    // Still the full 60: an update in this frame would have made it 59.
    EXPECT_EQ(dash.timer, 60);
    EXPECT_EQ(dash.size, 2);
    EXPECT_EQ(CountBullets(), 1);
}

TEST_F(BulletTest, BrakeKeepsBrakingWhileItStillFalls) {
    SpawnBullet(99, 500, 300, 3, 1.2);
    // Already past the timer condition, so only the vertical speed keeps it from turning.
    BulletPool[0].timer = -4;
    for (int frame = 0; frame < 5; ++frame) UpdateBullets();
    EXPECT_EQ(BulletPool[0].kind, 99);
    // Five steps of 0.2 take 3 down to 2, and 2 * sin(1.2) is about 1.86, well above 0.5. The
    // tolerance covers rounding from the repeated subtraction.
    EXPECT_NEAR(BulletPool[0].speed, 2.0, 1e-12);
}

TEST_F(BulletTest, BurstRingIsUpdatedInTheSameFrameWhenItLandsAfterTheBurst) {
    SpawnBullet(100, 500, 300, 0, 0);
    BulletPool[0].timer = 1;
    UpdateBullets();
    EXPECT_EQ(BulletPool[0].active, 0);
    // Only the active mark is cleared here, unlike a bullet removed for leaving the field, whose
    // kind becomes 0.
    EXPECT_EQ(BulletPool[0].kind, 100);
    EXPECT_EQ(CountBullets(), 24);
    for (int j = 0; j < 24; ++j) {
        // The burst keeps slot 0 while its ring is spawned, so the ring fills slots 1 to 24 in
        // order of angle, 15 degrees apart. Each has already made one move of 4.
        const Bullet& frost = BulletPool[1 + j];
        EXPECT_EQ(frost.kind, 101);
        EXPECT_DOUBLE_EQ(frost.angle, j * 3.141592 / 12);
        EXPECT_DOUBLE_EQ(frost.x, 500 + std::cos(frost.angle) * 4);
    }
}

TEST_F(BulletTest, ABulletLeavingTheFieldIsRemovedButWhatItSpawnedStays) {
    BulletPool[999].active = 1;
    BulletPool[999].kind = 100;
    // One move of 1 takes it to 832.5, past the right edge at 832, in the same frame its timer
    // runs out. The ring starts from the truncated 832, which is still inside.
    BulletPool[999].x = 831.5;
    BulletPool[999].y = 300;
    BulletPool[999].speed = 1;
    BulletPool[999].timer = 1;
    UpdateBullets();
    EXPECT_EQ(BulletPool[999].kind, 0);  // whole record zero
    EXPECT_EQ(CountBullets(), 24);       // the ring, in slots before, stays
    EXPECT_EQ(BulletPool[0].x, 832.0);
}

TEST_F(BulletTest, BurstThatLeftTheFieldNeverBursts) {
    SpawnBullet(100, 500, 700, 3, kHalfPi);
    // At 3 per frame it passes the lower edge, 818, on the 40th frame (820), long before its timer
    // of 120 runs out. 200 frames cover both moments.
    for (int frame = 0; frame < 200; ++frame) UpdateBullets();
    EXPECT_EQ(CountBullets(), 0);
}

TEST_F(BulletTest, BoundsAreInclusiveOfTheEdges) {
    struct Edge {
        double x, y;
        bool stays;
    };
    const Edge edges[] = {
        {192, 300, true},     {832, 300, true},    {500, 818, true},   {500, -400, true},
        {191.99, 300, false}, {832.01, 300, false}, {500, 818.01, false}, {500, -400.01, false},
    };
    for (const Edge& edge : edges) {
        SCOPED_TRACE(testing::Message() << edge.x << "," << edge.y);
        StartStage(1);
        // No speed is written: the case relies on the slot being at rest after StartStage, so the
        // bullet is tested exactly where it is placed.
        BulletPool[0].active = 1;
        BulletPool[0].kind = 60;
        BulletPool[0].x = edge.x;
        BulletPool[0].y = edge.y;
        UpdateBullets();
        EXPECT_EQ(BulletPool[0].active == 1, edge.stays);
    }
}

TEST_F(BulletTest, RedSpawnedWithAnyTimerReAimsAfterSeventyFrames) {
    PlayerState.PlayerX = 800;
    // The 3 is overridden by kind 61's own 70. After 69 updates the timer is 1 and the speed
    // unchanged; the 70th re-aims.
    SpawnTimedBullet(61, 3, 300, 100, 0.5, kHalfPi);
    for (int frame = 0; frame < 69; ++frame) UpdateBullets();
    EXPECT_EQ(BulletPool[0].speed, 0.5);
    UpdateBullets();
    const Bullet& red = BulletPool[0];
    EXPECT_EQ(red.speed, 4.0);
    EXPECT_EQ(red.timer, 0);
    // 70 moves of 0.5 bring it to (300, 135), so the angle is atan2(465, 500), about 0.75.
    EXPECT_DOUBLE_EQ(red.angle, std::atan2(600 - red.y, 800 - red.x));
}

TEST_F(BulletTest, BigRedComesToRestThenDriftsBackwards) {
    SpawnBullet(64, 500, 300, 1, kHalfPi);
    for (int frame = 0; frame < 150; ++frame) UpdateBullets();
    // Moves of 1, 0.99, ... -0.49: it peaked at 350.5 and is coming back.
    EXPECT_NEAR(BulletPool[0].speed, -0.5, 1e-9);
    // 150 moves add up to 150 - 0.01 * (0 + 1 + ... + 149) = 150 - 111.75 = 38.25.
    EXPECT_NEAR(BulletPool[0].y, 338.25, 1e-6);
}

// ---- The leaf storm ----

class LeafStormTest : public BulletTest {
protected:
    // Needs an empty pool: the spawn must land in slot 0, where the timer is then replaced. The
    // storm heads right at speed 1, so after one update it is at (501, 300).
    Bullet& Storm(int timer) {
        SpawnBullet(104, 500, 300, 1, 0);
        BulletPool[0].timer = timer;
        return BulletPool[0];
    }
};

TEST_F(LeafStormTest, ShedsALeafEveryFourthFrameWhileItsTimerIsHigh) {
    // A multiple of 4 sheds a leaf; the second half repeats the setup at 9, which does not.
    StageClock = 8;
    Storm(450);
    // The leaf's kind is drawn before its angle; peeking in the other order would swap the two
    // expectations.
    const int forKind = PeekRandom(0);
    const int forAngle = PeekRandom(1);
    UpdateBullets();
    EXPECT_EQ(BulletPool[0].timer, 449);
    EXPECT_DOUBLE_EQ(BulletPool[0].speed, 0.97);
    const Bullet& leaf = BulletPool[1];
    EXPECT_EQ(leaf.kind, 102 + forKind % 2);
    EXPECT_DOUBLE_EQ(leaf.angle, forAngle / 1000.0);
    // Spawned at the storm's moved position, then updated in the same frame.
    EXPECT_DOUBLE_EQ(leaf.x, 501 + std::cos(leaf.angle) * 2);

    StartStage(1);
    StageClock = 9;
    Storm(450);
    UpdateBullets();
    EXPECT_EQ(CountBullets(), 1);
}

TEST_F(LeafStormTest, ThrowsRingsOfTwentyAndEndsInARingOfThirty) {
    StageClock = 1;  // no shedding
    Storm(241);
    // A draw of 150 gives 10 - 70 = -60. One pair of offsets shifts the whole ring.
    const int dx = PeekRandom(0) % 140 - 70;
    const int dy = PeekRandom(1) % 140 - 70;
    UpdateBullets();
    EXPECT_EQ(CountBullets(), 21);
    EXPECT_EQ(BulletPool[1].kind, 102);
    EXPECT_EQ(BulletPool[2].kind, 103);
    // Slot 3 holds the ring's third leaf, index 2, at two steps of 18 degrees. Kinds 102 and 103
    // alternate from slot 1.
    EXPECT_DOUBLE_EQ(BulletPool[3].angle, 2 * 2 * 3.141592 / 20);
    // Spawned at the truncated storm position plus the offset, then moved once.
    EXPECT_DOUBLE_EQ(BulletPool[1].x, 501 + dx + 3);
    EXPECT_DOUBLE_EQ(BulletPool[1].y, 300 + dy);

    StartStage(1);
    StageClock = 1;
    // The last frame of the storm: its timer reaches 0. It still occupies slot 0 while the ring is
    // spawned, so the leaves begin at slot 1.
    Storm(1);
    UpdateBullets();
    EXPECT_EQ(CountBullets(), 30);
    EXPECT_EQ(BulletPool[0].kind, 0);  // the storm is gone, record and all
    EXPECT_EQ(BulletPool[1].kind, 102);
    EXPECT_DOUBLE_EQ(BulletPool[2].angle, 2 * 3.141592 / 30);
    EXPECT_EQ(CountEffects(132), 1);
}

// ---- Drawing runs over every kind without touching the pool ----

TEST_F(BulletTest, DrawingEveryKindLeavesThePoolAsItWas) {
    for (int kind = 55; kind <= 110; ++kind) SpawnBullet(kind, 300 + kind, 300, 1, 0.3);
    const GameState before = Game;
    DrawBullets();
    EXPECT_EQ(CountBullets(), 56);
    // An equal random state means drawing did not advance the generator, which would change later
    // play.
    EXPECT_EQ(Game.RandomState, before.RandomState);
}

// ---- The player test ----

TEST_F(BulletTest, PlayerBoxIsTwelvePixelsAndASize2BulletAddsOnePixel) {
    struct Probe {
        double dx, dy;
        int size;
        bool hits;
    };
    // The edges count as touching. The player's box ends at 406; a size 2 bullet at 407 begins at
    // 406 and hits, one at 408 begins at 407 and misses. With size 8 the half width is 4, so 410
    // hits and 411 misses.
    const Probe probes[] = {
        {7, 0, 2, true},    {8, 0, 2, false},  {-7, 0, 2, true},  {-8, 0, 2, false},
        {0, 7, 2, true},    {0, -8, 2, false}, {6, 6, 0, true},   {7, 0, 0, false},
        {7.9, 0, 2, true},  // bounds are truncated: 406.9 - 1 -> 405
        {10, 10, 8, true},  {11, 0, 8, false},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << p.dx << "," << p.dy << " size " << p.size);
        StartStage(1);
        PlayerState.PlayerX = 400;
        PlayerState.PlayerY = 600;
        // Slot 3, with free slots before it, so the test must go on past inactive records.
        BulletPool[3].active = 1;
        BulletPool[3].x = 400 + p.dx;
        BulletPool[3].y = 600 + p.dy;
        BulletPool[3].size = p.size;
        CheckBulletsVsPlayer();
        EXPECT_EQ(PlayerState.Dying, p.hits ? 1 : 0);
        EXPECT_EQ(CountEffects(134), p.hits ? 1 : 0);
    }
}

TEST_F(BulletTest, BoundsAreTruncatedTowardZeroForNegativeCoordinates) {
    // The bullet's lower bound -3.5 + 1 = -2.5 truncates to -2, which reaches
    // the player's top bound 4 - 6 = -2; flooring would miss by one.
    PlayerState.PlayerY = 4;
    BulletPool[0].active = 1;
    // Level with the player in x, so only the vertical bounds decide.
    BulletPool[0].x = 400;
    BulletPool[0].y = -3.5;
    BulletPool[0].size = 2;
    CheckBulletsVsPlayer();
    EXPECT_EQ(PlayerState.Dying, 1);
}

TEST_F(BulletTest, EveryTouchingBulletHitsOnceAndStays) {
    for (int i = 0; i < 3; ++i) SpawnBullet(60, 400, 600, 0, 0);
    CheckBulletsVsPlayer();
    EXPECT_EQ(CountEffects(134), 3);
    EXPECT_EQ(CountBullets(), 3);
    // The three hits do not add up in the timer, though each leaves its own effect 134.
    EXPECT_EQ(PlayerState.DeathTimer, 20);
}

TEST_F(BulletTest, NoBulletIsTestedWhileThePlayerIsInvulnerable) {
    // Placed right on the player, where the test above shows that it would otherwise hit.
    SpawnBullet(60, 400, 600, 0, 0);
    PlayerState.Invulnerability = 1;
    CheckBulletsVsPlayer();
    EXPECT_EQ(PlayerState.Dying, 0);
    EXPECT_EQ(CountEffects(134), 0);
}

TEST_F(BulletTest, SeedKindsInAFullyClearedSlotHitAsASinglePoint) {
    SpawnBullet(86, 406, 600, 0, 0);  // size 0: the point is at x 406
    CheckBulletsVsPlayer();
    EXPECT_EQ(PlayerState.Dying, 1);
    // Clears the hit and frees slot 0, since a bullet that touched the player stays. Size 0 again
    // comes from the slot, as kind 86 does not write it.
    StartStage(1);
    PlayerState.PlayerX = 400;
    PlayerState.PlayerY = 600;
    SpawnBullet(86, 407, 600, 0, 0);
    CheckBulletsVsPlayer();
    EXPECT_EQ(PlayerState.Dying, 0);
}

}  // namespace
