// The stage 1 boss, the stage 2 mid-boss and the trio: what each phase fires
// at chosen phaseClock values, and where the bosses move.
#include <gtest/gtest.h>

#include <cmath>

#include "boss_test_support.h"
#include "shell/game_state.h"

using namespace boss_test;

namespace {

// Puts a boss into a pool slot, runs its pattern at one clock value and compares the outcome with
// figures worked out independently. A fixture resets the globals BossPool, EffectPool, PlayerState
// and Game, then a test samples bullet counts with ExpectSilent and ExpectTimetable and checks
// kind, position, speed and angle of what FireAt returns. Angles are radians from atan2(dy, dx)
// with y growing downwards, so 0 is right and a quarter turn is down. Where a pattern is random,
// the draws must be peeked before FireAt, because firing advances the same generator.
constexpr double kQuarter = 0.26179933333333333;  // the 15 degrees of the spreads
// Shots expected at kDown are aimed ones; the literal 1.570796 marks a fixed downward angle, which
// stays put when the player moves.
const double kDown = std::atan2(1.0, 0.0);         // the aim at a player straight below

// ---- Kind 7, the stage 1 boss ----

class Stage1Boss : public testing::Test {
  protected:
    // Slot 0 and the point (512, 200) are shared by these tests, so the literal bullet coordinates
    // below are this point plus a muzzle offset.
    void Place(int phase) { PlaceBoss(0, 7, phase, 512, 200); }
    void SetUp() override { ResetGame(); }
};

// The pairs are clock value and bullet count. A spread counts 9 and a ring 64, so 73 at 3660 shows
// that the two timers run independently and neither suppresses the other.
TEST_F(Stage1Boss, Phase0Timetable) {
    Place(0);
    ExpectSilent(0, 0, 100);
    ExpectTimetable(0, {{105, 0},  {120, 9},  {130, 0},  {140, 9},  {180, 9},  {200, 0},
                        {240, 9},  {300, 9},  {320, 0},  {405, 64}, {420, 64}, {435, 64},
                        {795, 64}, {810, 0},  {900, 9},  {960, 9},  {1260, 64},
                        // a spread and a ring on the same frame
                        {3660, 73}});
}

TEST_F(Stage1Boss, Phase0SpreadAndRing) {
    Place(0);
    // One bullet leads at speed 7, then come three ranks at 6.5, 6 and 5. The 6.5 rank has only
    // the two side shots, which gives 1 + 2 + 3 + 3 = 9.
    ExpectBullets(FireAt(0, 120),
                  {{60, 512, 200, 7, kDown},
                   {60, 512, 200, 6.5, kDown + kQuarter},
                   {60, 512, 200, 6.5, kDown - kQuarter},
                   {60, 512, 200, 6, kDown + kQuarter},
                   {60, 512, 200, 6, kDown - kQuarter},
                   {60, 512, 200, 6, kDown},
                   {60, 512, 200, 5, kDown + kQuarter},
                   {60, 512, 200, 5, kDown - kQuarter},
                   {60, 512, 200, 5, kDown}},
                  "spread");
    // The step 0.09817475 times 64 is one full turn, so the ring closes without a gap whatever its
    // starting angle.
    std::vector<Bullet> ring = FireAt(0, 420);
    ASSERT_EQ(ring.size(), 64u);
    // The frame count is added as radians: ring 420 is turned by 420.
    for (int i = 0; i < 64; ++i)
        ExpectBullet(ring[i], {60, 512, 200, 4, i * 0.09817475 + 420}, "ring", i);
    // The stage 1 boss never moves.
    EXPECT_NEAR(BossPool[0].x, 512, 1e-9);
    EXPECT_NEAR(BossPool[0].y, 200, 1e-9);
}

TEST_F(Stage1Boss, Phase1Timetable) {
    Place(1);
    ExpectSilent(0, 0, 60);
    ExpectTimetable(0, {{100, 80}, {150, 80}, {200, 80}, {250, 0},  {280, 0},
                        {300, 0},  {320, 30}, {360, 30}, {400, 30}, {440, 0},
                        {650, 80}, {700, 80}, {800, 110}});
}

// The player is moved off the centre line so that the aimed ring cannot coincide with the fixed
// one. From (512, 200) to (700, 500) the offsets are 188 and 300, the two arguments of the aim.
TEST_F(Stage1Boss, Phase1TwinRings) {
    Place(1);
    PlayerState.PlayerX = 700;
    PlayerState.PlayerY = 500;
    double aim = std::atan2(300.0, 188.0);
    std::vector<Bullet> rings = FireAt(0, 100);
    ASSERT_EQ(rings.size(), 80u);
    // The two rings are interleaved in firing order: even indices hold the fixed ring, odd ones
    // the aimed ring. Both divisions of i are integer ones. For i = 25 the kind is 79, the fixed
    // bullet has speed 4 + 2 = 6 and the aimed one 4 + 1 = 5, and the two rings turn in opposite
    // directions.
    for (int i = 0; i < 40; ++i) {
        int kind = i % 2 == 0 ? 78 : 79;
        // The fixed ring speeds up by one every ten bullets, the aimed one
        // every twenty.
        ExpectBullet(rings[2 * i], {kind, 512, 200, 4.0 + i / 10, i * kGamePi / 20}, "fixed", i);
        ExpectBullet(rings[2 * i + 1], {kind, 512, 200, 4.0 + i / 20, aim - i * kGamePi / 20},
                     "aimed", i);
    }
}

// The order of the draws is part of the behaviour checked here: swapping two of them would leave
// the count at 30 but change the bullets and everything drawn afterwards.
TEST_F(Stage1Boss, Phase1CurtainDrawsXSpeedAngleForEachBullet) {
    Place(1);
    std::vector<int> r = PeekRandom(80);
    uint32_t after = StateAfterDraws(80);
    std::vector<Bullet> curtain = FireAt(0, 320);
    ASSERT_EQ(curtain.size(), 30u);
    // A column uses eight draws: x and speed for the straight bullet, then x, speed and slant for
    // both slanted ones. Column 3 therefore reads draws 24 to 31, makes bullets 9 to 11 and spans
    // x from 300 to 399. Speeds fall between 3 and 7, and a slant is 0.05 or 0.15 radians.
    for (int column = 0; column < 10; ++column) {
        const int* d = &r[8 * column];
        int left = 100 * column;
        ExpectBullet(curtain[3 * column], {78, left + d[0] % 100, 100, std::fmod(d[1], 5) + 3, 1.570796},
                     "straight", column);
        ExpectBullet(curtain[3 * column + 1],
                     {78, left + d[2] % 100, 100, std::fmod(d[3], 5) + 3,
                      1.570796 + 0.05 + (d[4] % 2) * 0.1},
                     "right slant", column);
        ExpectBullet(curtain[3 * column + 2],
                     {78, left + d[5] % 100, 100, std::fmod(d[6], 5) + 3,
                      1.570796 - 0.05 - (d[7] % 2) * 0.1},
                     "left slant", column);
    }
    // An equal state proves that exactly 80 draws were made, which the bullets alone would not
    // show if a surplus draw followed the last one.
    EXPECT_EQ(Game.RandomState, after);
}

// Rings of 40 and volleys of 12 overlap: at 90 the ring comes alone, at 64 and 68 the volley
// alone, and at 120 both, 40 + 12 = 52.
TEST_F(Stage1Boss, Phase2Timetable) {
    Place(2);
    ExpectSilent(0, 1, 29);
    ExpectTimetable(0, {{0, 40},  {30, 40},  {60, 40},  {61, 0},  {62, 0},
                        {64, 12}, {68, 12},  {90, 40},  {120, 52}});
}

TEST_F(Stage1Boss, Phase2VolleyFollowsThePlayer) {
    Place(2);
    PlayerState.PlayerX = 700.5;
    PlayerState.PlayerY = 600.25;
    double aim = std::atan2(400.25, 188.5);
    // The first eight shots leave from points around the boss and are turned off the aim by 15,
    // 15, 63 and 45 degrees, pair by pair. The last four ignore the aim: two fall from y = 0 at
    // 700 - 192 and 700 + 192, and two cross sideways at 600 + 150 and 600 - 150.
    ExpectBullets(FireAt(0, 64),
                  {{78, 452, 200, 11, aim - kQuarter},
                   {78, 572, 200, 11, aim + kQuarter},
                   {78, 602, 120, 11, aim - kQuarter},
                   {78, 422, 120, 11, aim + kQuarter},
                   {78, 702, 120, 11, aim + 1.0995572},
                   {78, 322, 120, 11, aim - 1.0995572},
                   {78, 532, 210, 11, aim - 0.7853980000000002},
                   {78, 492, 210, 11, aim + 0.7853980000000002},
                   {78, 892, 0, 11, 1.570796},
                   {78, 508, 0, 11, 1.570796},
                   {78, 192, 750, 11, 0},
                   {78, 832, 450, 11, -3.141592}},
                  "volley");
    // The count of 40 holds only because FireAt returns the bullets of its own call, without the
    // twelve of the volley before.
    std::vector<Bullet> ring = FireAt(0, 30);
    ASSERT_EQ(ring.size(), 40u);
    for (int i = 0; i < 40; ++i)
        ExpectBullet(ring[i], {79, 512, 200, 4, aim + i * kGamePi / 20}, "aimed ring", i);
}

// ---- Kind 11, the stage 2 mid-boss ----

class Stage2MidBoss : public testing::Test {
  protected:
    // No boss is placed here, since the tests below need different starting points and phases.
    void SetUp() override { ResetGame(); }
};

// The step is taken before the speed shrinks: the first frame moves the full 6 pixels from -48 to
// -42, and only then does the speed become 6 * 0.98 = 5.88.
TEST_F(Stage2MidBoss, EntersByGlidingDownFromAboveTheField) {
    Boss& boss = PlaceBoss(0, 11, 0, 512, -48);
    boss.speed = 6;
    boss.angle = 1.570796;
    boss.phaseClock = 0;
    RunBossPattern(0);
    EXPECT_NEAR(boss.y, -42, 1e-9);
    // The tolerance is wider than for y because 1.570796 falls just short of a quarter turn, so
    // the glide drifts sideways by about two millionths of a pixel in this frame.
    EXPECT_NEAR(boss.x, 512, 1e-5);
    EXPECT_NEAR(boss.speed, 5.88, 1e-9);
    // With frame 0 above this makes 100 steps. The loop must end before clock value 120, where the
    // boss jumps to a set point and the glide formula stops applying.
    for (int t = 1; t < 100; ++t) {
        boss.phaseClock = t;
        RunBossPattern(0);
    }
    // 6 pixels a frame shrinking by 2 % a frame: 300 * (1 - 0.98^100) down.
    EXPECT_NEAR(boss.y, -48 + 300 * (1 - std::pow(0.98, 100)), 1e-6);
}

// Rings count 40 and streams 2. The sampled stream frames 501, 504 and 798 are multiples of three,
// while their neighbours 500, 502 and 800 are not and stay silent.
TEST_F(Stage2MidBoss, Phase0Timetable) {
    PlaceBoss(0, 11, 0, 400, 300);
    ExpectSilent(0, 0, 119);
    ExpectTimetable(0, {{120, 40}, {240, 40}, {360, 40}, {480, 0}, {500, 0}, {501, 2},
                        {502, 0},  {504, 2},  {798, 2},  {800, 0}, {900, 40}, {960, 0},
                        {1020, 40}});
}

TEST_F(Stage2MidBoss, Phase0RingLeavesFromWhereItStoodBeforeTheJump) {
    struct Jump {
        int t;
        double x;
        double y;
        int ringSize;
    };
    // The jump at 480 fires no ring but still moves the boss and leaves an effect, so the checks
    // after the ring must hold for it too.
    for (Jump jump : {Jump{120, 512, 200, 40}, Jump{240, 362, 120, 40}, Jump{360, 662, 120, 40},
                      Jump{480, 512, 200, 0}}) {
        SCOPED_TRACE(testing::Message() << "t = " << jump.t);
        // Without a reset in each round, effects of earlier jumps would add to the count, and the
        // new one need not be in EffectPool[0].
        ResetGame();
        // The fractions show that ring and effect take the position cut to whole pixels, (400,
        // 300), and take it before the jump overwrites it.
        Boss& boss = PlaceBoss(0, 11, 0, 400.7, 300.2);
        std::vector<Bullet> ring = FireAt(0, jump.t);
        ASSERT_EQ(static_cast<int>(ring.size()), jump.ringSize);
        for (int i = 0; i < jump.ringSize; ++i)
            ExpectBullet(ring[i], {i % 2 == 0 ? 76 : 61, 400, 300, 3, i * kGamePi / 20}, "ring", i);
        EXPECT_EQ(CountEffects(134), 1);
        EXPECT_EQ(EffectPool[0].x, 400);
        EXPECT_EQ(EffectPool[0].y, 300);
        EXPECT_NEAR(boss.x, jump.x, 1e-9);
        EXPECT_NEAR(boss.y, jump.y, 1e-9);
    }
}

TEST_F(Stage2MidBoss, Phase0CounterTurningStreams) {
    Boss& boss = PlaceBoss(0, 11, 0, 400, 300);
    double aim = std::atan2(368.0, 112.0);
    std::vector<int> r = PeekRandom(2);
    // Both streams share the turn of 504 / 50 = 10.08 radians with opposite signs, and each bullet
    // has its own draw. The scatter is lopsided: a remainder of 0 gives -500 / 900, one of 899
    // gives 399 / 900.
    ExpectBullets(FireAt(0, 504),
                  {{70, 400, 300, 4, aim - 504 / 50.0 + (r[0] % 900 - 500) / 900.0},
                   {76, 400, 300, 4, aim + 504 / 50.0 + (r[1] % 900 - 500) / 900.0}},
                  "streams");
    EXPECT_NEAR(boss.y, 299.5, 1e-9);  // rising half a pixel per pair
}

TEST_F(Stage2MidBoss, Phase1RainDrawsTheAngleBeforeTheX) {
    PlaceBoss(0, 11, 1, 512, 252);
    ExpectSilent(0, 0, 61);
    ExpectTimetable(0, {{62, 1}, {63, 0}, {100, 1}});
    // The aim is measured from the boss at (512, 252) to the player, not from the spot above the
    // field where the grain appears. That is why the random x does not enter it.
    double aim = std::atan2(416.0, 0.0);
    std::vector<int> r = PeekRandom(2);
    ExpectBullets(FireAt(0, 62), {{65, r[1] % 1024, -32, 7, aim + (r[0] % 1000 - 500) / 1000.0}},
                  "rice grain");
}

// ---- The trio ----

class Trio : public testing::Test {
  protected:
    // Slot 1 holds the centre, slot 2 the right and slot 3 the left member. The tests pass these
    // slot numbers directly, so the order here must not change.
    void SetUp() override {
        ResetGame();
        PlaceBoss(1, 12, 0, 512, 271, 600);
        PlaceBoss(2, 13, 0, 662, 271, 600);
        PlaceBoss(3, 14, 0, 362, 271, 600);
    }
    // Writes the phase alone, so the members keep the positions given in SetUp, from which the
    // expected coordinates are computed.
    void SetPhase(int phase) {
        for (int slot = 1; slot <= 3; ++slot) BossPool[slot].phase = phase;
    }
};

TEST_F(Trio, EntriesGlideDownAndOutwards) {
    struct Entry {
        int slot;
        double x;
        double y;
        double speed;
        double angle;
        double distance;  // speed / (1 - 0.98)
    };
    // The distance is the limit of a geometric series: 3.5 / 0.02 = 175 and 5 / 0.02 = 250. The
    // side members leave at 60 and 120 degrees, so they drift 125 pixels outwards while they
    // descend.
    for (Entry entry : {Entry{1, 512, 96, 3.5, 1.570796, 175},
                        Entry{2, 662, 96, 5, 1.0471973333333333, 250},
                        Entry{3, 362, 96, 5, 2.0943946666666666, 250}}) {
        Boss& boss = BossPool[entry.slot];
        boss.x = entry.x;
        boss.y = entry.y;
        boss.speed = entry.speed;
        boss.angle = entry.angle;
        // After 1500 frames the remaining speed is a factor of about 7e-14 of the first, far below
        // the tolerance, so the limit can stand for the sum.
        for (int t = 0; t < 1500; ++t) {
            boss.phaseClock = t;
            RunBossPattern(entry.slot);
        }
        EXPECT_NEAR(boss.x, entry.x + entry.distance * std::cos(entry.angle), 1e-6);
        EXPECT_NEAR(boss.y, entry.y + entry.distance * std::sin(entry.angle), 1e-6);
    }
}

TEST_F(Trio, CentrePhase0PairsInAlternateWindows) {
    ExpectSilent(1, 0, 119);
    ExpectTimetable(1, {{120, 2}, {130, 0}, {240, 2}, {360, 2}, {380, 0}, {500, 0},
                        {520, 2}, {640, 2}, {660, 0}, {780, 0}, {800, 2}, {920, 2},
                        {940, 0}});
    ExpectBullets(FireAt(1, 120),
                  {{81, 512, 271, 5, kDown + 0.1570796}, {81, 512, 271, 5, kDown - 0.1570796}},
                  "pair");
}

TEST_F(Trio, CentrePhase1SeedsAndEase) {
    SetPhase(1);
    Boss& boss = BossPool[1];
    boss.x = 400;
    boss.y = 100;
    // The coordinates checked further down still count from (400, 100), so this scan has to leave
    // the boss where it was placed.
    ExpectSilent(1, 0, 50);
    std::vector<int> r = PeekRandom(6);
    // Kind, then angle; a further draw decides on a second seed. The ease
    // comes after the firing, so the seeds leave from (400, 100).
    std::vector<Fired> expected = {{86 + r[0] % 4, 400, 100, 3, r[1] * kGamePi / 1000}};
    if (r[2] % 2 == 1) expected.push_back({86 + r[3] % 4, 400, 100, 3, r[4] * kGamePi / 1000});
    std::vector<Bullet> seeds = FireAt(1, 51);
    ExpectBullets(seeds, expected, "seeds");
    // Both lifetimes checked here fit 250 less the clock within a cycle of 500: 250 - 51 = 199
    // now, and 250 - 100 = 150 at clock 600. Seeds fired later in a burst thus get shorter timers.
    for (const Bullet& seed : seeds) EXPECT_EQ(seed.timer, 199);
    // The axes ease at different rates: x is 400 * 0.98 + 512 * 0.02 = 402.24, y is 100 * 0.99 +
    // 140 * 0.01 = 100.4.
    EXPECT_NEAR(boss.x, 402.24, 1e-9);  // towards 512
    EXPECT_NEAR(boss.y, 100.4, 1e-9);   // towards 140
    // Only silent frames can be listed here, because a firing frame gives one or two seeds
    // depending on a draw.
    ExpectTimetable(1, {{151, 0}, {499, 0}, {700, 0}});
    ASSERT_FALSE(FireAt(1, 600).empty());
    EXPECT_EQ(LiveBullets()[0].timer, 150);
}

TEST_F(Trio, CentrePhase2FourTurningShots) {
    SetPhase(2);
    ExpectSilent(1, 0, 50);
    ExpectBullets(FireAt(1, 60),
                  {{81, 512, 271, 5.5, kDown + 1},
                   {81, 512, 271, 5.5, kDown - 1},
                   {81, 512, 271, 5.5, kDown + 0.75},
                   {81, 512, 271, 5.5, kDown - 0.75}},
                  "turning four");
    EXPECT_NEAR(BossPool[1].x, 513.6, 1e-9);   // towards 672
    EXPECT_NEAR(BossPool[1].y, 270.49, 1e-9);  // towards 220
}

// A salvo is 50 bullets along one line plus 4 flankers. The line shares one aim and rises in speed
// from 2 to 3.47, so it stretches out as it flies.
TEST_F(Trio, RightPhase0StreamAndFlankers) {
    ExpectSilent(2, 0, 99);
    ExpectTimetable(2, {{100, 54}, {150, 0}, {200, 54}});
    double aim = std::atan2(397.0, -150.0);
    std::vector<Bullet> stream = FireAt(2, 100);
    ASSERT_EQ(stream.size(), 54u);
    for (int i = 0; i < 50; ++i) ExpectBullet(stream[i], {84, 662, 271, 2 + i * 0.03, aim}, "stream", i);
    ExpectBullets({stream.begin() + 50, stream.end()},
                  {{84, 662, 271, 3, aim + 0.05},
                   {84, 662, 271, 3, aim - 0.05},
                   {84, 662, 271, 2.5, aim + 0.1},
                   {84, 662, 271, 2.5, aim - 0.1}},
                  "flankers");
    EXPECT_NEAR(BossPool[2].x, 662, 1e-9);  // no easing in phase 0
}

TEST_F(Trio, SidePhase1PairsAndCrossover) {
    SetPhase(1);
    for (int slot = 2; slot <= 3; ++slot) {
        SCOPED_TRACE(testing::Message() << "slot " << slot);
        // Clock values 400 and 408 are multiples of eight like the firing frames 352, 360 and 368,
        // so their zeros show a pause between bursts, not a missed beat.
        ExpectSilent(slot, 0, 351);
        ExpectTimetable(slot, {{352, 2}, {360, 2}, {368, 2}, {400, 0}, {408, 0},
                               {450, 0}, {456, 2}});
    }
    double aim = std::atan2(397.0, -150.0);
    ExpectBullets(FireAt(2, 352),
                  {{84, 662, 271, 5, aim + 0.1570796}, {84, 662, 271, 5, aim - 0.1570796}},
                  "pair");
    // The right member heads for 282 and the left one for 742.
    EXPECT_NEAR(BossPool[2].x, 654.4, 1e-9);
    EXPECT_NEAR(BossPool[2].y, 269.58, 1e-9);
    // Clock value 10 lies in the silent stretch, which shows that the crossover runs on frames
    // without fire as well: 362 * 0.98 + 742 * 0.02 = 369.6.
    FireAt(3, 10);
    EXPECT_NEAR(BossPool[3].x, 369.6, 1e-9);
    EXPECT_NEAR(BossPool[3].y, 269.58, 1e-9);
}

TEST_F(Trio, RightPhase2AddsFourMoreFlankers) {
    SetPhase(2);
    ExpectSilent(2, 0, 99);
    double aim = std::atan2(397.0, -150.0);
    std::vector<Bullet> stream = FireAt(2, 100);
    ASSERT_EQ(stream.size(), 58u);
    // The first 54 bullets are skipped as the stream and inner flankers of phase 0; only the four
    // added at the end are compared.
    ExpectBullets({stream.begin() + 54, stream.end()},
                  {{84, 662, 271, 3, aim + 0.2},
                   {84, 662, 271, 3, aim - 0.2},
                   {84, 662, 271, 2.5, aim + 0.15},
                   {84, 662, 271, 2.5, aim - 0.15}},
                  "outer flankers");
    EXPECT_NEAR(BossPool[2].x, 655.8, 1e-9);  // towards 352
    EXPECT_NEAR(BossPool[2].y, 270.49, 1e-9);
}

TEST_F(Trio, LeftPhase0Ring) {
    ExpectSilent(3, 0, 199);
    ExpectTimetable(3, {{200, 50}, {300, 0}, {400, 50}});
    std::vector<Bullet> ring = FireAt(3, 200);
    ASSERT_EQ(ring.size(), 50u);
    for (int i = 0; i < 50; ++i) ExpectBullet(ring[i], {83, 362, 271, 3.2, i * kGamePi / 25}, "ring", i);
}

TEST_F(Trio, LeftPhase2SeedRingFromAnOffsetPoint) {
    SetPhase(2);
    ExpectSilent(3, 0, 99);
    ExpectTimetable(3, {{100, 50}, {300, 0}, {500, 50}});
    std::vector<int> r = PeekRandom(2);  // the x offset, then the y offset
    std::vector<Bullet> ring = FireAt(3, 100);
    ASSERT_EQ(ring.size(), 50u);
    // One pair of draws shifts the centre of the whole ring by -50 to 49 pixels on both axes.
    // Drawing per bullet would scatter the ring instead of moving it.
    for (int i = 0; i < 50; ++i) {
        ExpectBullet(ring[i], {88, 362 + r[0] % 100 - 50, 271 + r[1] % 100 - 50, 4, i * kGamePi / 25},
                     "seed ring", i);
        EXPECT_EQ(ring[i].timer, 80);
    }
    EXPECT_NEAR(BossPool[3].x, 365, 1e-9);  // back towards 512
    EXPECT_NEAR(BossPool[3].y, 269.39, 1e-9);   // towards 110
}

}  // namespace
