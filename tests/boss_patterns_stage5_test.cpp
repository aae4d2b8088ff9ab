// The stage 5 mid-boss and the final boss: what each phase fires at chosen
// phaseClock values, where they move, and the doubling of the last bar.
#include <gtest/gtest.h>

#include <cmath>

#include "boss_test_support.h"
#include "shell/game_state.h"

using namespace boss_test;

namespace {

// Full-precision pi / 2, as y grows downwards. The truncated heading 1.570796 used elsewhere
// differs by about 3.3e-7, far more than the 1e-9 angle tolerance, so the two cannot be swapped in
// expected angles.
const double kDown = std::atan2(1.0, 0.0);  // the aim at a player straight below

// ---- Kind 16, the stage 5 mid-boss ----

class Stage5MidBoss : public testing::Test {
  protected:
    void SetUp() override { ResetGame(); }
    // Returns a reference into BossPool, so a test sees the moves FireAt makes. The heading has to
    // be set after PlaceBoss, which overwrites the whole slot, because the phase 0 fans are
    // measured from it.
    Boss& Place(int phase, double x = 512, double y = 300) {
        Boss& boss = PlaceBoss(1, 16, phase, x, y);
        boss.angle = 1.570796;
        return boss;
    }
};

// The first frame moves the full 30 pixels and the shrinking follows, so 50 frames add up to 30 *
// (1 + 0.93 + ... + 0.93^49), about 417 pixels, and y ends near 369.
TEST_F(Stage5MidBoss, EntryGlidesAboutFourHundredThirtyPixels) {
    Boss& boss = Place(0, 512, -48);
    boss.speed = 30;
    for (int t = 0; t < 50; ++t) FireAt(1, t);
    // 30 a frame shrinking by 7 % a frame: 30 / 0.07 = 428.6 in the limit.
    EXPECT_NEAR(boss.y, -48 + 30 * (1 - std::pow(0.93, 50)) / 0.07, 1e-6);
}

// ExpectTimetable puts the boss back after each row, so the rows do not depend on each other.
// Those at 80 and 130 match those at 0 and 50, 80 frames earlier.
TEST_F(Stage5MidBoss, Phase0Timetable) {
    Place(0);
    ExpectSilent(1, 1, 3);
    ExpectTimetable(1, {{0, 12}, {4, 12}, {48, 12}, {49, 0}, {50, 20}, {52, 0},
                        {76, 0}, {80, 12}, {100, 12}, {130, 20}});
}

// Each of the two fans is six bullets mirrored about the heading, with offsets of pi / 16, pi / 12
// and pi / 6. For k = 4 the speeds run 6, 4, 7, 7, 4, 6. ExpectBullets compares by index, so the
// list must keep the firing order.
TEST_F(Stage5MidBoss, Phase0FansFollowTheHeading) {
    Place(0);
    const double b = 1.570796;
    std::vector<Fired> expected;
    for (double k : {4.0, 6.0})
        for (Fired f : {Fired{80, 512, 300, k + 2, b + 0.1963495},
                        Fired{80, 512, 300, k, b + 0.26179933333333333},
                        Fired{80, 512, 300, k + 3, b + 0.5235986666666667},
                        Fired{80, 512, 300, k + 3, b - 0.5235986666666667},
                        Fired{80, 512, 300, k, b - 0.26179933333333333},
                        Fired{80, 512, 300, k + 2, b - 0.1963495}})
            expected.push_back(f);
    ExpectBullets(FireAt(1, 4), expected, "fan");
}

TEST_F(Stage5MidBoss, Phase0RingAndANewTarget) {
    Boss& boss = Place(0);
    // Peeked before the frame runs, because the pattern will draw this same value and move the
    // generator on.
    std::vector<int> r = PeekRandom(1);
    std::vector<Bullet> ring = FireAt(1, 50);
    ASSERT_EQ(ring.size(), 20u);
    for (int i = 0; i < 20; ++i) ExpectBullet(ring[i], {80, 512, 300, 5, i * kGamePi * 2 / 20}, "ring", i);
    // One draw fixes the whole target: x is the draw modulo 1024 and y is (3 * x + 300) % 500, so
    // memo needs to hold x alone. The new heading is the angle from the boss at (512, 300) to that
    // point.
    int target = r[0] % 1024;
    EXPECT_EQ(boss.memo, target);
    EXPECT_NEAR(boss.angle, std::atan2((3 * target + 300) % 500 - 300.0, target - 512.0), 1e-12);
    EXPECT_DOUBLE_EQ(boss.speed, 0);  // only the heading turns
}

TEST_F(Stage5MidBoss, Phase0EasesTowardsTheTargetOnlyAfterTheEntry) {
    Boss& boss = Place(0);
    boss.memo = 100;  // the target point (100, 600 % 500) = (100, 100)
    FireAt(1, 96);
    EXPECT_DOUBLE_EQ(boss.x, 512);
    // One frame covers 5 % of the way to the target: 512 - 0.05 * 412 = 491.4 and 300 - 0.05 * 200
    // = 290.
    FireAt(1, 104);
    EXPECT_NEAR(boss.x, 491.4, 1e-9);
    EXPECT_NEAR(boss.y, 290, 1e-9);
    // A target at x = 0 draws it under the left side panel.
    boss.memo = 0;
    // Stops short of t = 130, the next 20-bullet frame in the timetable; the one at t = 50
    // replaces memo with a new target.
    for (int t = 105; t < 130; ++t) FireAt(1, t);
    EXPECT_LT(boss.x, 192);
}

TEST_F(Stage5MidBoss, Phase1LeafStorm) {
    Boss& boss = Place(1, 400, 300);
    ExpectSilent(1, 0, 20);
    // Must come after ExpectSilent, which restores the boss but not the generator. The boss is
    // therefore still at (400, 300) when frame 21 eases it by a tenth: 400 + 11.2 and 300 - 5. The
    // leaf starts from that new position, in whole pixels.
    std::vector<int> r = PeekRandom(3);  // kind, angle, speed
    // Eased first, towards (512, 250).
    ExpectBullets(FireAt(1, 21), {{102 + r[0] % 2, 411, 295, r[2] % 5 + 4.0, r[1] / 1000.0}}, "leaf");
    EXPECT_NEAR(boss.x, 411.2, 1e-9);
    EXPECT_NEAR(boss.y, 295, 1e-9);
}

// ---- Kind 17, the final boss ----

class FinalBoss : public testing::Test {
  protected:
    void SetUp() override { ResetGame(); }
    // Unlike the mid-boss helper this sets no heading, so a test that needs the boss to glide sets
    // speed and angle itself.
    Boss& Place(int phase, double x = 512, double y = 100, int hitPoints = 2500) {
        return PlaceBoss(1, 17, phase, x, y, hitPoints);
    }
};

TEST_F(FinalBoss, EntryGlidesAboutFourHundredPixels) {
    Boss& boss = Place(0, 512, -48);
    boss.speed = 8;
    boss.angle = 1.570796;
    // Ends with t = 30, since from t = 31 the lift also changes y. The 31 steps sum to 8 * (1 -
    // 0.98^31) / 0.02, about 186 of the 400 pixels reached in the limit.
    for (int t = 0; t < 31; ++t) FireAt(1, t);
    EXPECT_NEAR(boss.y, -48 + 400 * (1 - std::pow(0.98, 31)), 1e-6);
}

TEST_F(FinalBoss, Phase0LeafFanThenTheLift) {
    // y = 352 is where the entry glide tends to: -48 + 400.
    Boss& boss = Place(0, 512, 352);
    ExpectSilent(1, 0, 29);
    ExpectTimetable(1, {{30, 6}, {31, 0}, {430, 6}, {830, 6}});
    std::vector<Bullet> leaves = FireAt(1, 30);
    const double speeds[] = {8, 6, 4, 4, 6, 8};
    ASSERT_EQ(leaves.size(), 6u);
    for (int j = 0; j < 6; ++j) {
        // The six angles run from 15 to 165 degrees in steps of 30, so the fan covers the half
        // below the boss, slowest in the middle. The timers checked next are staggered from 500 to
        // 750.
        ExpectBullet(leaves[j], {104, 512, 352, speeds[j], j * kGamePi / 6 + 0.26179933333333333}, "leaf", j);
        EXPECT_EQ(leaves[j].timer, 500 + 50 * j);
    }
    EXPECT_DOUBLE_EQ(boss.y, 352);  // the lift starts after t = 30
    FireAt(1, 31);
    EXPECT_NEAR(boss.y, 340.32, 1e-9);
}

// Two schedules overlap: 100 arm bullets on the multiples of 25 listed, and a ring of 10 seen at
// 61, 75, 99 and 161 but not at 60, 100 or 125. At t = 75 both fire, giving 110.
TEST_F(FinalBoss, Phase1Timetable) {
    Place(1);
    ExpectSilent(1, 1, 24);
    ExpectTimetable(1, {{0, 100}, {25, 100}, {30, 0}, {50, 100}, {60, 0}, {61, 10},
                        {75, 110}, {99, 10}, {100, 100}, {125, 100}, {161, 10}});
}

TEST_F(FinalBoss, Phase1ArmsAndRing) {
    Boss& boss = Place(1);
    std::vector<int> r = PeekRandom(1);
    std::vector<Bullet> arms = FireAt(1, 0);
    ASSERT_EQ(arms.size(), 100u);
    int n = 0;
    // The 200 steps of pi / 100 make a full circle, and the first ten of every twenty are kept:
    // ten arms of ten bullets with gaps as wide as the arms. i gives the angle, while n counts the
    // bullets really fired.
    for (int i = 0; i < 200; ++i) {
        if (i % 20 >= 10) continue;
        ExpectBullet(arms[n], {82, 512, 100, 5, kDown + r[0] / 1000.0 + i * kGamePi / 100}, "arm", i);
        EXPECT_EQ(arms[n].timer, -1);
        ++n;
    }
    std::vector<Bullet> red = FireAt(1, 25);
    ASSERT_EQ(red.size(), 100u);
    EXPECT_EQ(red[0].kind, 81);

    r = PeekRandom(1);
    FireAt(1, 30);
    // Integer division, so memo holds whole radians, which the ring then adds to its angles.
    EXPECT_EQ(boss.memo, r[0] / 1000);
    EXPECT_LE(boss.memo, 32);
    // Replaces the drawn value with a known one, which shows up as the + 7 in the expected ring
    // angles.
    boss.memo = 7;
    std::vector<Bullet> ring = FireAt(1, 61);
    ASSERT_EQ(ring.size(), 10u);
    for (int i = 0; i < 10; ++i)
        ExpectBullet(ring[i], {80, 512, 100, 8, i * kGamePi * 2 / 10 + kDown / 5 + 7}, "ring", i);
}

// The row at 645 repeats the one at 45, 600 frames later. The 20s are inward rings, the 2s wall
// pairs and the 8s dashers.
TEST_F(FinalBoss, Phase2Timetable) {
    Place(2, 512, 160);
    ExpectSilent(1, 0, 44);
    ExpectTimetable(1, {{45, 20}, {60, 20}, {80, 0}, {85, 2}, {86, 0}, {195, 2}, {200, 0},
                        {300, 8}, {330, 0}, {360, 8}, {420, 8}, {645, 20}});
}

TEST_F(FinalBoss, Phase2CornerRingsWallsAndDashers) {
    Boss& boss = Place(2, 512, 160);
    // A tenth of the way to (192, 768): 512 - 32 = 480 and 160 + 60.8 = 220.8.
    FireAt(1, 30);
    EXPECT_NEAR(boss.x, 480, 1e-9);  // towards the bottom left corner
    EXPECT_NEAR(boss.y, 220.8, 1e-9);

    // PlaceBoss reuses the same slot, so the earlier reference boss still sees this one. The ring
    // below starts from (200, 700) although the boss ends the frame at x = 263.2: here it fires
    // before it moves, unlike the mid-boss's leaf storm.
    Place(2, 200, 700);
    std::vector<Bullet> ring = FireAt(1, 45);
    ASSERT_EQ(ring.size(), 20u);
    for (int i = 0; i < 20; ++i) ExpectBullet(ring[i], {71, 200, 700, -1, i * 6.283184 / 20}, "inward ring", i);
    EXPECT_NEAR(boss.x, 263.2, 1e-9);  // then across to the right, y unchanged
    EXPECT_NEAR(boss.y, 700, 1e-9);

    struct Wall {
        int h;
        int y;
    };
    // The pair climbs 6.4 pixels a frame on average: 15 frames after t = 85 it is 96 higher, and
    // after 110 frames 704 higher. Each frame draws two timers of 30 to 89, left then right, so
    // the peek belongs inside the loop.
    for (Wall wall : {Wall{85, 736}, Wall{100, 640}, Wall{195, 32}}) {
        std::vector<int> r = PeekRandom(2);
        std::vector<Bullet> pair = FireAt(1, wall.h);
        ExpectBullets(pair, {{77, 240, wall.y, 0, 0}, {77, 784, wall.y, 0, 3.141592}}, "wall");
        EXPECT_EQ(pair[0].timer, r[0] % 60 + 30);
        EXPECT_EQ(pair[1].timer, r[1] % 60 + 30);
    }

    // Placed again because the frames above may have moved the boss, and the dashers start from
    // its position.
    Place(2, 512, 160);
    std::vector<Bullet> dashers = FireAt(1, 300);
    ASSERT_EQ(dashers.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        ExpectBullet(dashers[i], {95, 512, 160, 6, i * kGamePi * 2 * 0.125}, "dasher", i);
        EXPECT_EQ(dashers[i].timer, 30);
    }
}

TEST_F(FinalBoss, Phase3LinesUpOnThePlayer) {
    Boss& boss = Place(3, 512, 200);
    PlayerState.PlayerX = 600.7;
    PlayerState.PlayerY = 500.4;
    // Of these 70 frames 39 ease the boss, each closing a fifth of the distance to x = 600 and y =
    // 0. That leaves x about 0.015 short of memo, which holds the player's x cut to a whole
    // number.
    for (int t = 0; t <= 69; ++t) FireAt(1, t);
    EXPECT_EQ(boss.memo, 600);
    EXPECT_NEAR(boss.x, 600 - 88 * std::pow(0.8, 39), 1e-9);
    EXPECT_NEAR(boss.y, 200 * std::pow(0.8, 39), 1e-9);
    EXPECT_TRUE(LiveBullets().empty());
    FireAt(1, 130);
    // memo now holds the player's y instead, also cut to a whole number.
    EXPECT_EQ(boss.memo, 500);
}

// Each charge moves 30 pixels a frame and stops at its bound, even inside
// its time window, leaving a resting seed at every new position.
TEST_F(FinalBoss, Phase3ChargesStopAtTheFieldBounds) {
    struct Charge {
        int first;  // the window's first frame
        int last;
        double x;
        double y;
        // Moves made, and so seeds left. The position is tested before a step, so the last step
        // may overshoot: rightwards 21 steps reach 822, still below 832, and the 22nd ends at 852.
        int trail;
        double endX;
        double endY;
        int stepX;
        int stepY;
    };
    const Charge charges[] = {
        {71, 119, 600, 0, 24, 600, 720, 0, 30},      // down to y 720
        {171, 229, 192, 500, 22, 852, 500, 30, 0},   // right past x 832
        {271, 329, 600, 768, 26, 600, -12, 0, -30},  // up past y 0
        {371, 429, 832, 500, 22, 172, 500, -30, 0},  // left past x 192
    };
    for (const Charge& charge : charges) {
        SCOPED_TRACE(testing::Message() << "window from " << charge.first);
        ResetGame();
        Boss& boss = Place(3, charge.x, charge.y);
        for (Bullet& bullet : BulletPool) bullet = Bullet{};
        // Calls the pattern directly because FireAt empties the pool first and would keep just the
        // last frame's seed. Every window has more frames than its charge needs (49 against 24 for
        // the first), so the bound ends the movement.
        for (int t = charge.first; t <= charge.last; ++t) {
            boss.phaseClock = t;
            RunBossPattern(1);
        }
        std::vector<Bullet> trail = LiveBullets();
        ASSERT_EQ(static_cast<int>(trail.size()), charge.trail);
        for (int i = 0; i < charge.trail; ++i) {
            // Seed i lies i + 1 steps from the start, since each is left after the move.
            ExpectBullet(trail[i], {87, static_cast<int>(charge.x + charge.stepX * (i + 1)),
                                    static_cast<int>(charge.y + charge.stepY * (i + 1)), 0, 0},
                         "trail", i);
            EXPECT_EQ(trail[i].timer, 120);
        }
        EXPECT_DOUBLE_EQ(boss.x, charge.endX);
        EXPECT_DOUBLE_EQ(boss.y, charge.endY);
    }
}

// Four crossfire bullets come on multiples of 4 and the fan of 21 on multiples of 70. 70 is not a
// multiple of 4, so the fan is alone there; at 140 and 280 both fire, 4 + 21 = 25.
TEST_F(FinalBoss, Phase4Timetable) {
    Place(4);
    ExpectSilent(1, 0, 31);
    ExpectTimetable(1, {{32, 4}, {33, 0}, {36, 4}, {70, 21}, {140, 25}, {280, 25}});
}

TEST_F(FinalBoss, Phase4CrossfireAndAimedFan) {
    Place(4);
    std::vector<int> r = PeekRandom(2);
    ExpectBullets(FireAt(1, 32),
                  {{77, 208, -(r[0] % 20), 20, 1.570796},
                   {77, 816, -(r[1] % 20), 20, 1.570796},
                   {77, 192, 736, 20, 0.43633222222222223},
                   {77, 832, 736, 20, 2.617993333333333}},
                  "crossfire");
    // By t = 496 the top sources have met in the middle and the side ones
    // have risen to 272.
    std::vector<Bullet> late = FireAt(1, 496);
    ASSERT_EQ(late.size(), 4u);
    EXPECT_EQ(late[0].x, 192 + 248);
    EXPECT_EQ(late[1].x, 832 - 248);
    EXPECT_EQ(late[2].y, 272);

    std::vector<Bullet> fan = FireAt(1, 70);
    ASSERT_EQ(fan.size(), 21u);
    // Seven directions 15 degrees apart, centred on the aim by j - 3, with speeds 3, 4 and 5 in
    // each.
    for (int j = 0; j < 7; ++j)
        for (int s = 0; s < 3; ++s) {
            const Bullet& dasher = fan[3 * j + s];
            ExpectBullet(dasher, {95, 512, 100, s + 3.0, (j - 3) * kGamePi / 12 + kDown}, "fan", 3 * j + s);
            EXPECT_EQ(dasher.timer, -1);
        }
}

TEST_F(FinalBoss, Phase5VolleysGrowByOne) {
    Boss& boss = Place(5);
    // Frame 0 must overwrite this with 1; otherwise the volley at t = 40 would have 40 bullets.
    // After each volley memo holds the size of the next, hence 6 after five.
    boss.memo = 40;  // whatever the last phase left
    for (Bullet& bullet : BulletPool) bullet = Bullet{};
    std::vector<int> sizes;
    std::vector<Bullet> volley40;
    for (int t = 0; t <= 80; ++t) {
        if (t == 40) {
            // Peeked right before the volley's frame so that draws on earlier frames cannot shift
            // the value.
            std::vector<int> r = PeekRandom(1);
            boss.phaseClock = t;
            RunBossPattern(1);
            std::vector<Bullet> live = LiveBullets();
            ASSERT_EQ(live.size(), 1u);
            ExpectBullet(live[0], {77, 512, 100, 3, kDown + (0 - 0.5) * kGamePi / 20 + r[0] / 900000.0},
                         "first volley", 0);
            continue;
        }
        boss.phaseClock = t;
        RunBossPattern(1);
    }
    // 1 + 2 + 3 + 4 + 5 bullets at t = 40, 50, 60, 70 and 80.
    EXPECT_EQ(LiveBullets().size(), 15u);
    EXPECT_EQ(boss.memo, 6);
}

// The volley size is set to 1 only on the phase's first frame. A freeze over
// that frame (a bomb that ends the bar before) skips it with the rest of the
// timetable, and the first volley takes its size from what the phase before
// left in memo.
TEST_F(FinalBoss, Phase5FrozenOnItsFirstFrameKeepsTheOldVolleySize) {
    Boss& boss = Place(5);
    boss.memo = 300;  // a coordinate stored by the charges of phase 3
    // Long enough to cover frame 0, where memo would be set to 1, and over in time for the volley
    // at t = 40. UpdateBosses moves the clock on during the freeze, which is what lets the loop
    // end.
    boss.freezeTime = 40;
    for (Bullet& bullet : BulletPool) bullet = Bullet{};
    while (boss.phaseClock <= 40) UpdateBosses();
    EXPECT_EQ(boss.phaseClock, 41);
    EXPECT_EQ(LiveBullets().size(), 300u);
    EXPECT_EQ(boss.memo, 301);
}

// ---- The last bar ----

struct LastBarCase {
    int hitPoints;
    int t;
    int count;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// LastBarCase.
void PrintTo(const LastBarCase& c, std::ostream* out) {
    *out << c.hitPoints << " hit points at t " << c.t << ": " << c.count << " bullets";
}

class FinalBossLastBar : public testing::TestWithParam<LastBarCase> {};

// The counts are sums of blocks. At 5499 points t = 300 gives a ring of 80 and a wide ring of 180,
// 260 in all. Below 1800 the second pass has a ring of 30 instead of 80, so the total is 80 + 180
// + 30 + 180 = 470. Exactly 1800 is not doubled yet.
TEST_P(FinalBossLastBar, FiresByLifeLeft) {
    const LastBarCase c = GetParam();
    ResetGame();
    PlaceBoss(1, 17, 6, 512, 100, c.hitPoints);
    EXPECT_EQ(FireAt(1, c.t).size(), static_cast<size_t>(c.count))
        << c.hitPoints << " points, t = " << c.t;
}

// t = 264: a spin frame (264 % 150 = 114); t = 220: a ring frame; t = 300:
// a ring and a wide ring frame; t = 340: a half ring frame (340 % 170 = 0).
INSTANTIATE_TEST_SUITE_P(
    Timetable, FinalBossLastBar,
    testing::Values(LastBarCase{7500, 150, 0}, LastBarCase{7500, 260, 0},
                    LastBarCase{7500, 264, 3}, LastBarCase{7500, 412, 3},
                    LastBarCase{7500, 220, 0}, LastBarCase{7500, 300, 180},
                    LastBarCase{7500, 360, 180}, LastBarCase{7500, 340, 0},
                    LastBarCase{5999, 264, 6}, LastBarCase{5499, 220, 80},
                    LastBarCase{5499, 300, 260}, LastBarCase{2999, 340, 30},
                    // Below 1800 every block runs twice.
                    LastBarCase{1800, 264, 6}, LastBarCase{1799, 264, 12},
                    LastBarCase{1800, 220, 80}, LastBarCase{1799, 220, 110},
                    LastBarCase{1800, 300, 260}, LastBarCase{1799, 300, 470},
                    LastBarCase{1800, 340, 30}, LastBarCase{1799, 340, 60}));

// The clock enters as + t / 150 for the first three bullets and - t / 130 for the others, hence
// the opposite turns. Angles are compared as stored, not reduced to one turn, so the third differs
// from the first by 6.283184.
TEST(FinalBossLastBarDetail, SpinnersTurnOppositeWaysAndByTheDamageDone) {
    ResetGame();
    PlaceBoss(1, 17, 6, 512, 100, 5999);  // (1501 * 3) div 2500 = 1 radian more
    std::vector<Bullet> spin = FireAt(1, 264);
    ExpectBullets(spin,
                  {{84, 512, 100, 6, 264 / 150.0 + 1},
                   {84, 512, 100, 6, 3.141592 + 264 / 150.0 + 1},
                   {84, 512, 100, 6, 6.283184 + 264 / 150.0 + 1},
                   {84, 512, 100, 6, -264 / 130.0 + 1 + 512},
                   {84, 512, 100, 6, 3.141592 - 264 / 130.0 + 1 + 512},
                   {84, 512, 100, 6, 6.283184 - 264 / 130.0 + 1 + 512}},
                  "spinners");
}

TEST(FinalBossLastBarDetail, BelowEighteenHundredTheRingsAndRainsComeTwice) {
    ResetGame();
    PlaceBoss(1, 17, 6, 512, 100, 1799);
    std::vector<Bullet> rings = FireAt(1, 220);
    ASSERT_EQ(rings.size(), 110u);
    for (int i = 0; i < 80; ++i) {
        ExpectBullet(rings[i], {87, 512, 100, 5, i * kGamePi / 40}, "ring of 80", i);
        EXPECT_EQ(rings[i].timer, 40);
    }
    for (int i = 0; i < 30; ++i) ExpectBullet(rings[80 + i], {87, 512, 100, 5, i * kGamePi / 15}, "ring of 30", i);

    // Each bullet of the two half rings takes its own draw, 30 per pass, so all 60 are peeked
    // together. The added pi turns the half circle upwards.
    std::vector<int> r = PeekRandom(60);
    std::vector<Bullet> halves = FireAt(1, 340);
    ASSERT_EQ(halves.size(), 60u);
    for (int i = 0; i < 60; ++i)
        ExpectBullet(halves[i], {92, 512, 100, 4, (i % 30) * kGamePi / 30 + kGamePi + r[i] / 100000.0},
                     "half ring", i);

    // t = 300 % 150 = 0 spins nothing; two rings, then two wide rings each
    // with its own offset.
    r = PeekRandom(2);
    std::vector<Bullet> wide = FireAt(1, 300);
    ASSERT_EQ(wide.size(), 470u);
    for (int pass = 0; pass < 2; ++pass) {
        // The pool holds a ring of 80, a wide ring of 180, a ring of 30 and a second wide ring, so
        // the wide rings start at 80 and 290. In each, 45 directions 8 degrees apart carry four
        // speeds, 4 to 7, and share one random offset.
        int first = pass == 0 ? 80 : 80 + 180 + 30;
        for (int j = 0; j < 45; ++j)
            for (int s = 0; s < 4; ++s)
                ExpectBullet(wide[first + 4 * j + s], {83, 512, 100, s + 4.0, j * kGamePi / 22.5 + r[pass] / 1000.0},
                             "wide ring", 4 * j + s);
    }
}

}  // namespace
