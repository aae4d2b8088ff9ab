// The stage 3 and stage 4 bosses: what each phase fires at chosen
// phaseClock values, and where the bosses move.
#include <gtest/gtest.h>

#include <cmath>

#include "boss_test_support.h"
#include "shell/game_state.h"

using namespace boss_test;

namespace {

// Steps one boss in pool slot 1 through chosen clock values and compares its bullets, position and
// speed with formulas for glides and eases. FireAt serves both as the probe for one frame and,
// called in a loop, as the way to let movement build up. A glide adds the speed along the angle
// and then shrinks the speed; an ease moves the boss a fixed share of the way to a target. Random
// frames are handled by setting or peeking Game.RandomState just before the firing call, because
// that call uses up the draws.
const double kDown = std::atan2(1.0, 0.0);  // the aim at a player straight below

// Sets the generator to the first state, from the given one on, whose next
// draw satisfies the test: for frames that fire only on some draws.
template <class Condition>
void SeekRandom(uint32_t state, Condition condition) {
    // The search only ends if some state meets the condition, so pass conditions that a fair share
    // of draws satisfy. It relies on PeekRandom leaving the state alone: on return the matching
    // draw is still the next one, for a later peek as well as for FireAt.
    for (;; ++state) {
        Game.RandomState = state;
        if (condition(PeekRandom(1)[0])) return;
    }
}

// ---- Kind 10, the stage 3 boss ----

class Stage3Boss : public testing::Test {
  protected:
    void SetUp() override { ResetGame(); }
    // Returns the pool entry itself, so a reference taken once stays valid for later checks and
    // shows what FireAt did to the boss.
    Boss& Place(int phase, double x = 512, double y = 100) { return PlaceBoss(1, 10, phase, x, y); }
};

// The distance is 6 / (1 - 0.96) = 150 pixels in the limit. After 100 steps about 1.7 percent of
// it is still missing, which puts the boss near y = 99.5.
TEST_F(Stage3Boss, EntryGlidesAtTheEndOfTheCallAboutOneHundredFiftyPixels) {
    Boss& boss = Place(0, 512, -48);
    boss.speed = 6;
    boss.angle = 1.570796;
    FireAt(1, 0);
    EXPECT_NEAR(boss.y, -42, 1e-9);
    EXPECT_NEAR(boss.speed, 5.76, 1e-9);
    // Until the first dash at t = 100.
    for (int t = 1; t < 100; ++t) FireAt(1, t);
    EXPECT_NEAR(boss.y, -48 + 150 * (1 - std::pow(0.96, 100)), 1e-6);
}

// Fans count 25 and rings 120. The fans at 650 and 700 repeat those at 50 and 100, so the pattern
// starts over after 600 frames.
TEST_F(Stage3Boss, Phase0Timetable) {
    Place(0);
    ExpectSilent(1, 0, 49);
    ExpectTimetable(1, {{50, 25},  {100, 25}, {150, 25}, {250, 25}, {300, 0},
                        {350, 0},  {400, 120}, {415, 0}, {430, 120}, {460, 120},
                        {500, 0},  {650, 25}, {700, 25}});
}

TEST_F(Stage3Boss, Phase0AimedFanOfClusters) {
    Place(0);
    std::vector<Fired> expected;
    // Five clusters lie 9 degrees apart around the aim. Within a cluster the slowest bullet flies
    // on the centre line, and the faster pairs sit 0.03 and 0.015 radians to its sides, giving 5 *
    // 5 = 25 bullets.
    for (int j = -2; j <= 2; ++j) {
        double base = kDown - j * kGamePi / 20;
        for (Fired f : {Fired{84, 512, 100, 4.74, base}, Fired{84, 512, 100, 4.87, base + 0.03},
                        Fired{84, 512, 100, 4.87, base - 0.03}, Fired{84, 512, 100, 5, base + 0.015},
                        Fired{84, 512, 100, 5, base - 0.015}})
            expected.push_back(f);
    }
    ExpectBullets(FireAt(1, 50), expected, "fan");
    // t = 50 is no dash frame: the boss stays.
    EXPECT_DOUBLE_EQ(BossPool[1].speed, 0);
    EXPECT_DOUBLE_EQ(BossPool[1].y, 100);
}

TEST_F(Stage3Boss, Phase0DashesAreGlidesTowardsThePlayer) {
    Boss& boss = Place(0);
    FireAt(1, 100);
    // The dash starts at speed 3 and the closing glide takes the first step.
    EXPECT_NEAR(boss.angle, kDown, 1e-12);
    // The dash sets speed 3, the glide moves 3 pixels and then shrinks the speed to 3 * 0.96 =
    // 2.88. A glide placed before the dash would leave the boss at y = 100 in this frame.
    EXPECT_NEAR(boss.speed, 2.88, 1e-9);
    EXPECT_NEAR(boss.y, 103, 1e-9);
    // Until the next dash at t = 200 it coasts: 75 pixels in the limit.
    for (int t = 101; t < 200; ++t) FireAt(1, t);
    EXPECT_NEAR(boss.y, 100 + 75 * (1 - std::pow(0.96, 100)), 1e-6);
}

TEST_F(Stage3Boss, Phase0PairedRingWithARandomBaseSpeed) {
    Place(0);
    std::vector<int> r = PeekRandom(1);
    // One draw serves the whole ring. With a base of 3, the pair at i = 25 flies at 3 + 0.7 + 2 =
    // 5.7 and 3 + 1 + 2 = 6, since i / 10 drops the remainder.
    double base = r[0] % 5;
    std::vector<Bullet> ring = FireAt(1, 430);
    ASSERT_EQ(ring.size(), 120u);
    for (int i = 0; i < 60; ++i) {
        ExpectBullet(ring[2 * i], {82, 512, 100, base + 0.7 + i / 10, i * kGamePi / 30}, "slow", i);
        ExpectBullet(ring[2 * i + 1], {82, 512, 100, base + 1 + i / 10, i * kGamePi / 30}, "fast", i);
    }
    // The ring above still starts at y = 100, so the bullets leave before the dash moves the boss.
    EXPECT_NEAR(BossPool[1].y, 103, 1e-9);  // the dash of this frame
}

// Three neighbouring frames pin both conditions: 590 is even but too early, 591 is late enough but
// odd, and 592 meets both. The move is half the distance to (512, 192), so x becomes (600 + 512) /
// 2 = 556.
TEST_F(Stage3Boss, Phase0ReturnsHalfwayToTheCentreOnEvenFramesAtTheEnd) {
    Boss& boss = Place(0, 600, 300);
    FireAt(1, 590);
    EXPECT_DOUBLE_EQ(boss.x, 600);
    FireAt(1, 591);
    EXPECT_DOUBLE_EQ(boss.x, 600);
    FireAt(1, 592);
    EXPECT_DOUBLE_EQ(boss.x, 556);
    EXPECT_DOUBLE_EQ(boss.y, 246);
}

TEST_F(Stage3Boss, Phase1UpwardFountain) {
    Boss& boss = Place(1, 600, 300);
    FireAt(1, 5);
    EXPECT_DOUBLE_EQ(boss.x, 556);  // halfway back to (512, 192)
    EXPECT_DOUBLE_EQ(boss.y, 246);
    FireAt(1, 10);
    EXPECT_DOUBLE_EQ(boss.x, 556);  // no glide in this phase
    ExpectSilent(1, 0, 40);
    // The stream stops for 121 frames in every 200.
    ExpectTimetable(1, {{41, 1}, {119, 1}, {120, 0}, {200, 0}, {240, 0}, {241, 1}});
    // The draw order is angle, timer, speed, which differs from the order of the fields compared
    // below. Whole-number division gives speeds from 2 to 13 in steps of one. An angle draw of
    // 16383 lands close to one and a half times kGamePi, straight up, as y grows downwards.
    std::vector<int> r = PeekRandom(3);  // angle, timer, speed
    std::vector<Bullet> drop = FireAt(1, 41);
    ExpectBullets(drop, {{97, 556, 246, (r[2] % 1200) / 100 + 2.0,
                          std::fabs(r[0] * kGamePi / 32767) + kGamePi}},
                  "fountain");
    // Lifetimes run from 20 to 49 frames.
    EXPECT_EQ(drop[0].timer, r[1] % 30 + 20);
    EXPECT_GE(drop[0].angle, kGamePi);
}

// Rows count 20 and rings 120. The row at 420 is the one at 70 again, 350 frames later.
TEST_F(Stage3Boss, Phase2RowsAndFourSpeedRings) {
    Place(2, 512, 200);
    ExpectSilent(1, 0, 69);
    ExpectTimetable(1, {{70, 20},  {100, 20},  {130, 20},  {160, 20},  {190, 20},
                        {220, 0},  {245, 120}, {250, 0},   {260, 120}, {275, 120},
                        {420, 20}});
    struct Row {
        int u;
        int y;
        double angle;
    };
    // Successive rows start 30 pixels lower and fly in alternating directions, right for angle 0
    // and left for kGamePi.
    for (Row row : {Row{70, 120, 0}, Row{100, 150, kGamePi}, Row{130, 180, 0},
                    Row{160, 210, kGamePi}, Row{190, 240, 0}}) {
        std::vector<Bullet> bullets = FireAt(1, row.u);
        ASSERT_EQ(bullets.size(), 20u);
        // Two neighbouring bullets share a speed because i / 2 drops the remainder, giving 3, 3,
        // 4, 4 up to 12, 12. Their timers still differ by one, running from 15 to 34.
        for (int i = 0; i < 20; ++i) {
            ExpectBullet(bullets[i], {97, 512, row.y, i / 2 + 3.0, row.angle}, "row", i);
            EXPECT_EQ(bullets[i].timer, i + 15);
        }
    }
    std::vector<int> r = PeekRandom(1);
    int base = r[0] % 5;
    std::vector<Bullet> ring = FireAt(1, 245);
    ASSERT_EQ(ring.size(), 120u);
    // Thirty directions with four bullets each make the 120. The four speeds are listed in firing
    // order, 0.4, 1.0, 1.3, 0.7, which is not sorted; sorting them would pair the wrong bullets.
    for (int i = 0; i < 30; ++i) {
        double angle = i * kGamePi / 15;
        const double speeds[] = {base + 0.4 + i / 10, base + 1.0 + i / 10, base + 1.3 + i / 10,
                                 base + 0.7 + i / 10};
        for (int s = 0; s < 4; ++s) ExpectBullet(ring[4 * i + s], {82, 512, 200, speeds[s], angle}, "ring", i);
    }
}

TEST_F(Stage3Boss, Phase2HopsBetweenTwoPoints) {
    struct Hop {
        int u;
        double x;
        double y;
    };
    // A hop covers half the way to (452, 232) or (572, 232): from 600 the results are 526 and 586.
    // The ring frames 245 and 275 leave the boss in place.
    for (Hop hop : {Hop{241, 526, 266}, Hop{244, 526, 266}, Hop{245, 600, 300},
                    Hop{256, 586, 266}, Hop{271, 526, 266}, Hop{275, 600, 300}}) {
        // The boss is put back for each case, since hops are relative and would otherwise build on
        // one another.
        Boss& boss = Place(2, 600, 300);
        FireAt(1, hop.u);
        EXPECT_DOUBLE_EQ(boss.x, hop.x) << "u = " << hop.u;
        EXPECT_DOUBLE_EQ(boss.y, hop.y) << "u = " << hop.u;
    }
}

// Rings leave on five frames in a row, 60 to 64. Per frame the first timer grows by 4 and the
// speed by 0.5, so frame 62 starts at timer 8 with speed 7.
TEST_F(Stage3Boss, Phase3FiveRingsAndFastDashes) {
    Boss& boss = Place(3, 512, 200);
    ExpectSilent(1, 0, 59);
    ExpectTimetable(1, {{60, 20}, {61, 20}, {64, 20}, {65, 0}, {119, 0}, {120, 20}});
    struct Ring {
        int t;
        int firstTimer;
        double speed;
    };
    for (Ring ring : {Ring{60, 0, 6}, Ring{62, 8, 7}, Ring{64, 16, 8}}) {
        // Refills the slot that boss already refers to, which is why the checks at the end of the
        // loop can use that reference.
        Place(3, 512, 200);
        std::vector<Bullet> bullets = FireAt(1, ring.t);
        ASSERT_EQ(bullets.size(), 20u);
        for (int i = 0; i < 20; ++i) {
            // Adding the aim turns the ring so that its first bullet heads for the player. The
            // timers rise by one every three bullets, from the first timer up to 6 more.
            ExpectBullet(bullets[i], {97, 512, 200, ring.speed, i * kGamePi / 10 + kDown}, "ring", i);
            EXPECT_EQ(bullets[i].timer, ring.firstTimer + i / 3);
        }
        // A dash at 10, already one step along after this frame's glide.
        EXPECT_NEAR(boss.y, 210, 1e-9);
        // The dash speed of 10 has already shrunk by 5 percent, a stronger damping than the 0.96
        // seen in phase 0.
        EXPECT_NEAR(boss.speed, 9.5, 1e-9);
    }
}

// ---- Kind 15, the stage 4 boss ----

class Stage4Boss : public testing::Test {
  protected:
    void SetUp() override { ResetGame(); }
    Boss& Place(int phase, double x = 512, double y = 128) { return PlaceBoss(1, 15, phase, x, y); }
};

TEST_F(Stage4Boss, EntryGlidesAboutTwoHundredFiftyPixels) {
    Boss& boss = Place(0, 512, -48);
    boss.speed = 5;
    boss.angle = 1.570796;
    // The limit is 5 / 0.02 = 250 pixels, so the boss settles at -48 + 250 = 202. After 1500 steps
    // the remainder is far below the tolerance.
    for (int t = 0; t < 1500; ++t) FireAt(1, t);
    EXPECT_NEAR(boss.y, 202, 1e-6);
}

TEST_F(Stage4Boss, Phase0TwoLargeLeaves) {
    Place(0);
    ExpectSilent(1, 0, 49);
    ExpectTimetable(1, {{50, 2}, {51, 0}, {350, 2}, {650, 2}});
    std::vector<Bullet> leaves = FireAt(1, 50);
    // The angles are 30 and 150 degrees: one leaf flies down to the right, the other down to the
    // left. Neither depends on the player.
    ExpectBullets(leaves, {{104, 512, 128, 8, 0.5235986666666667}, {104, 512, 128, 8, 2.617993333333333}},
                  "leaves");
    for (const Bullet& leaf : leaves) {
        EXPECT_EQ(leaf.timer, 500);
        EXPECT_EQ(leaf.size, 10);
    }
}

// Fans count 4. In the first sweep the sampled firing frames 125, 130 and 150 are multiples of
// five; from 201 to 480 they are multiples of three, with 203, 230 and 380 off the beat. The
// silent 300 is on the beat and marks a pause between sweeps.
TEST_F(Stage4Boss, Phase1Timetable) {
    Place(1, 500, 100);
    ExpectSilent(1, 0, 120);
    ExpectTimetable(1, {{121, 0}, {125, 4}, {130, 4}, {150, 4}, {151, 0}, {201, 4}, {203, 0},
                        {204, 4}, {228, 4}, {230, 0}, {300, 0}, {351, 4}, {378, 4}, {380, 0}, {393, 4}, {420, 4},
                        {423, 4}, {450, 4}, {453, 4}, {480, 4}, {481, 0}, {785, 4}});
}

TEST_F(Stage4Boss, Phase1FansLeaveFromRightOfTheEasedBoss) {
    // The fan position is computed from the eased x, so here the ease has to come before the
    // firing. The four bullets share one angle and differ only in speed.
    Boss& boss = Place(1, 500, 100);
    // Eased to x = 500 * 0.92 + 58.56 = 518.56; the fan starts at
    // 518.56 * 0.98 + 97 (less a hair) = 605.19.
    ExpectBullets(FireAt(1, 125),
                  {{80, 605, 100, 4, 1.570796 - 5 / 70.0},
                   {80, 605, 100, 5, 1.570796 - 5 / 70.0},
                   {80, 605, 100, 6, 1.570796 - 5 / 70.0},
                   {80, 605, 100, 7, 1.570796 - 5 / 70.0}},
                  "first sweep");
    EXPECT_NEAR(boss.x, 518.56, 1e-9);
    EXPECT_NEAR(boss.y, 100, 1e-9);

    Place(1, 500, 100);
    // Eased to (479.36, 116): 479.36 * 0.98 + 97 = 566.77.
    std::vector<Bullet> fan = FireAt(1, 201);
    ASSERT_EQ(fan.size(), 4u);
    // The angle offset is 201 - 200 = 1 seventieth to the other side of straight down than in the
    // first sweep, where it was 125 - 120 = 5, so the two sweeps turn in opposite directions. The
    // x of 566.77 is cut to 566.
    ExpectBullet(fan[0], {80, 566, 116, 4, 1 / 70.0 + 1.570796}, "second sweep", 0);

    Place(1, 500, 100);
    // Frame 30 already eases, 500 * 0.95 + 292 * 0.05 = 489.6, while frame 20 below still leaves
    // the boss alone.
    FireAt(1, 30);  // the opening ease towards (292, 100)
    EXPECT_NEAR(boss.x, 489.6, 1e-9);
    EXPECT_NEAR(boss.y, 100, 1e-9);
    Place(1, 500, 100);
    FireAt(1, 20);
    EXPECT_NEAR(boss.x, 500, 1e-9);
}

TEST_F(Stage4Boss, Phase2PulsingSpirals) {
    Place(2);
    ExpectSilent(1, 0, 47);
    // The zero at 304 falls on a multiple of eight like the firing frames 48, 56 and 296, so it
    // shows that the spiral pauses there.
    ExpectTimetable(1, {{48, 8}, {52, 0}, {56, 8}, {296, 8}, {300, 0}, {304, 0}, {448, 8}});
    for (int e : {48, 200}) {
        // At e = 200 the sine is negative and the slowest pair flies backwards.
        double swell = std::sin(e / 40.0);
        std::vector<Fired> expected;
        // Four speeds two apart are fired as mirrored pairs around the aim, which makes eight
        // bullets. The swell shifts their speeds together, so the spacing between them stays at
        // two.
        for (int k = 0; k <= 6; k += 2) {
            expected.push_back({80, 512, 128, k + 6 * swell + 4, kDown + e / 45.0});
            expected.push_back({80, 512, 128, k + 6 * swell + 4, kDown - e / 45.0});
        }
        ExpectBullets(FireAt(1, e), expected, "spiral");
    }
    // LiveBullets still holds the spiral of e = 200, and its first bullet is the slowest: 6 *
    // sin(5) + 4 is about -1.75.
    EXPECT_LT(LiveBullets()[0].speed, 0);
}

TEST_F(Stage4Boss, Phase2Moves) {
    struct Move {
        int f;
        double x;
        double y;
    };
    // Frame 15 goes a tenth of the way to (512, 128): 600 * 0.9 + 51.2 = 591.2 and 300 * 0.9 +
    // 12.8 = 282.8. Frames 10 and 820 lie outside the moves and change nothing.
    for (Move move : {Move{10, 600, 300}, Move{15, 591.2, 282.8}, Move{415, 596, 306},
                      Move{815, 574, 277}, Move{820, 600, 300}}) {
        Boss& boss = Place(2, 600, 300);
        FireAt(1, move.f);
        EXPECT_NEAR(boss.x, move.x, 1e-9) << "f = " << move.f;
        EXPECT_NEAR(boss.y, move.y, 1e-9) << "f = " << move.f;
    }
}

TEST_F(Stage4Boss, Phase3TourOfTheCornersWithALeafAtEach) {
    Boss& boss = Place(3);
    ExpectSilent(1, 0, 69);
    ExpectTimetable(1, {{70, 1}, {90, 0}, {110, 1}, {150, 1}, {210, 1}, {270, 1}, {1070, 1}});
    struct Stop {
        int g;
        int timer;
        double cornerX;  // where the boss heads after leaving this leaf
        double cornerY;
    };
    const Stop stops[] = {
        {70, 500, 832, 768}, {110, 760, 192, 0}, {150, 650, 832, 25},
        {210, 600, 512, 120}, {270, 600, 512, 48},
    };
    // From (512, 128), twenty eases of 0.9 towards the bottom left corner.
    double x = 192 + 320 * std::pow(0.9, 20);
    double y = 768 - 640 * std::pow(0.9, 20);
    // The boss has to be walked here frame by frame, because the tour builds on its own earlier
    // position. The scans above must have left it at (512, 128).
    for (int t = 0; t < 70; ++t) FireAt(1, t);
    EXPECT_NEAR(boss.x, x, 1e-6);
    EXPECT_NEAR(boss.y, y, 1e-6);
    for (const Stop& stop : stops) {
        SCOPED_TRACE(testing::Message() << "g = " << stop.g);
        // The position is saved before the call because the leaf is dropped first and the boss
        // eases on in the same frame. The leaf itself has speed 0, so it starts at rest on that
        // spot.
        double beforeX = boss.x;
        double beforeY = boss.y;
        std::vector<Bullet> leaf = FireAt(1, stop.g);
        ASSERT_EQ(leaf.size(), 1u);
        ExpectBullet(leaf[0], {104, static_cast<int>(beforeX), static_cast<int>(beforeY), 0, 0}, "leaf", 0);
        EXPECT_EQ(leaf[0].timer, stop.timer);
        for (int t = stop.g + 1; t < stop.g + 40; ++t) FireAt(1, t);
    }
    // The last 65 eases park it near (512, 48).
    for (int t = 310; t < 340; ++t) FireAt(1, t);
    EXPECT_NEAR(boss.x, 512, 0.2);
    EXPECT_NEAR(boss.y, 48, 0.2);
}

TEST_F(Stage4Boss, Phase4RainDrops) {
    Boss& boss = Place(4, 512, 48);
    // t = 10 is before the first sweep: no move and no draw.
    uint32_t state = Game.RandomState;
    // The unchanged state matters as much as the unchanged position: a stray draw on a quiet frame
    // would shift the later random results.
    FireAt(1, 10);
    EXPECT_EQ(Game.RandomState, state);
    EXPECT_DOUBLE_EQ(boss.x, 512);

    // A slow sweep frame: the ease, then a drop on one draw in three.
    SeekRandom(1, [](int r) { return r % 3 == 0; });
    std::vector<int> r = PeekRandom(4);  // chance, angle, speed, x
    std::vector<Bullet> drop = FireAt(1, 40);
    // Eased to (480, 48) towards the left edge first.
    ExpectBullets(drop, {{92, static_cast<int>(r[3] % 200 + 480.0 - 100), 48, r[2] % 5 - 7.0,
                          (r[1] % 10 - 5) / 70.0 - 1.570796}},
                  "drop");
    EXPECT_LE(drop[0].speed, -3);
    EXPECT_NEAR(boss.x, 480, 1e-9);

    Place(4, 512, 48);
    SeekRandom(1, [](int draw) { return draw % 3 != 0; });
    // A failed chance must cost exactly one draw; the angle, speed and x draws happen only for a
    // real drop.
    uint32_t after = StateAfterDraws(1);
    EXPECT_TRUE(FireAt(1, 40).empty());
    EXPECT_EQ(Game.RandomState, after);
}

TEST_F(Stage4Boss, Phase4FastSweepsHaveTwoChances) {
    struct Sweep {
        int t;
        double towardsX;
        double rate;
    };
    for (Sweep sweep : {Sweep{210, 192, 0.85}, Sweep{220, 832, 0.85}, Sweep{250, 832, 0.85},
                        Sweep{300, 192, 0.85}, Sweep{60, 832, 0.9}, Sweep{120, 192, 0.9}}) {
        SCOPED_TRACE(testing::Message() << "t = " << sweep.t);
        Boss& boss = Place(4, 512, 48);
        // A multiple of six passes the one-in-two chance of the fast sweeps and the one-in-three
        // chance of the slow ones, so the first drop is certain for both kinds.
        SeekRandom(99, [](int r) { return r % 2 == 0 && r % 3 == 0; });
        std::vector<int> r = PeekRandom(5);
        // The exact comparison of doubles works because rate holds the very literal 0.85 it is
        // compared with.
        bool fast = sweep.rate == 0.85;
        // Fast frames: chance, drop, chance, [drop]; slow ones: chance, drop.
        int expected = fast ? 1 + (r[4] % 2 == 0 ? 1 : 0) : 1;
        EXPECT_EQ(static_cast<int>(FireAt(1, sweep.t).size()), expected);
        // For a fast sweep to the left this gives 512 * 0.85 + 192 * 0.15 = 464.
        EXPECT_NEAR(boss.x, 512 * sweep.rate + sweep.towardsX * (1 - sweep.rate), 1e-9);
        EXPECT_NEAR(boss.y, 48, 1e-9);
    }
    // Past p = 313 the boss heads back to the centre without rain.
    Boss& boss = Place(4, 300, 100);
    uint32_t state = Game.RandomState;
    EXPECT_TRUE(FireAt(1, 320).empty());
    EXPECT_EQ(Game.RandomState, state);
    // The share 76.8 is 512 * 0.15. The y check fits a slower pull of one tenth towards 48: 100 *
    // 0.9 + 4.8 = 94.8.
    EXPECT_NEAR(boss.x, 300 * 0.85 + 76.8, 1e-9);
    EXPECT_NEAR(boss.y, 94.8, 1e-9);
}

}  // namespace
