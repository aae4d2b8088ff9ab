// The spawn schedules of the ten stage scenes, row by row, against the
// tables of the stage scripts: positions, speeds, angles, start ages, the
// Random draws and their order, the bosses, and nothing while paused.
#include <gtest/gtest.h>

#include <vector>

#include "enemies/enemies.h"
#include "enemies/stage_scripts.h"
#include "shell/game_state.h"

namespace {

// The predicted draws in the tests below come from reseeding with this value and calling Random()
// in the same order as the schedule. SeedRandom keeps the seed itself as the state, so
// Game.RandomState still equal to kSeed means that nothing was drawn.
constexpr uint32_t kSeed = 4242u;

// The field order is the order of the brace lists in the tables. Rows may leave off the last two
// values: {28, 20, 392, -48, 3, kDown} expects age 0 and fireTurn 0, while a tail of 0, 1 expects
// age 0 and fireTurn 1.
struct Expected {
    int kind;
    int hitPoints;
    double x, y, speed, angle;
    int age = 0;
    int fireTurn = 0;
};

class ScheduleTest : public ::testing::Test {
protected:
    // The table-driven tests also call this by hand before each row, because a row's check counts
    // the whole pool and reads it from slot 0. Seeding has to follow the reset, since the
    // generator's state lives in Game.
    void SetUp() override {
        Game = GameState{};
        ShotDamage = 3;
        PlayerState.PlayerX = 512.0;
        PlayerState.PlayerY = 668.0;
        SeedRandom(kSeed);
    }

    // Calls the schedule directly for one clock value. Nothing moves and the clock does not
    // advance, so the records still hold their spawn values afterwards; tests that need movement
    // call UpdateEnemies themselves.
    static void Run(int scene, int clock) {
        StageClock = clock;
        RunSchedule(scene);
    }

    // Counts every record that is not free. Negative hit points mean dead but still held, so such
    // records count too; bosses live in BossPool and do not.
    static int Created() {
        int count = 0;
        for (const Enemy& enemy : EnemyPool) count += enemy.hitPoints != 0;
        return count;
    }

    // Compares slot i with entry i, so it needs a pool that was empty before the run, where slot
    // order is creation order. The size check comes first and leaves only this helper when it
    // fails, not the calling test.
    static void ExpectEnemies(const std::vector<Expected>& expected, const char* where) {
        ASSERT_EQ(Created(), int(expected.size())) << where;
        for (size_t i = 0; i < expected.size(); ++i) {
            const Enemy& got = EnemyPool[i];
            const Expected& want = expected[i];
            EXPECT_EQ(got.kind, want.kind) << where << ", enemy " << i;
            EXPECT_EQ(got.hitPoints, want.hitPoints) << where << ", enemy " << i;
            // EXPECT_EQ on doubles is exact. An expected value must therefore come out bit for bit
            // as the schedule computes it, which is why some angles in the tables are written as
            // sums such as 2 / 5.0 + kLeft.
            EXPECT_EQ(got.x, want.x) << where << ", enemy " << i;
            EXPECT_EQ(got.y, want.y) << where << ", enemy " << i;
            EXPECT_EQ(got.speed, want.speed) << where << ", enemy " << i;
            EXPECT_EQ(got.angle, want.angle) << where << ", enemy " << i;
            EXPECT_EQ(got.age, want.age) << where << ", enemy " << i;
            EXPECT_EQ(got.fireTurn, want.fireTurn) << where << ", enemy " << i;
            // Not part of Expected, because no row may create an enemy that is already frozen.
            EXPECT_EQ(got.freezeTime, 0) << where << ", enemy " << i;
        }
    }
};

// Angles are in radians and y grows downwards. Both constants are cut to six decimals, and the
// digits matter: the comparisons are exact, and the cut leaves kDown pointing very slightly to the
// right.
constexpr double kDown = 1.570796;
constexpr double kLeft = 3.141592;

// The list holds everything one clock value creates, in slot order. Where several rows of the
// schedule fall on the same clock, as in scene 7 at 480, their enemies stand in one list.
struct FixedRow {
    int scene;
    int clock;
    std::vector<Expected> enemies;
};

// Rows without Random draws, written out from the tables.
const FixedRow kFixedRows[] = {
    {1, 0, {{36, 1, 192, 120, 2, 0}, {36, 1, 192, 120, 2, 0}, {36, 1, 192, 120, 3, 0},
            {36, 1, 192, 120, 3, 0}}},
    {1, 720, {{36, 1, 192, 192, 2, 0}, {36, 1, 192, 192, 2, 0}, {36, 1, 192, 192, 3, 0},
              {36, 1, 192, 192, 3, 0}}},
    {1, 90, {{36, 1, 832, 149, 2, kLeft}, {36, 1, 832, 149, 2, kLeft}, {36, 1, 832, 149, 3, kLeft},
             {36, 1, 832, 149, 3, kLeft}}},
    {1, 150, {{42, 6, 832, 155, 2, kLeft}, {42, 6, 832, 155, 2, kLeft}, {42, 6, 832, 155, 3, kLeft},
              {42, 6, 832, 155, 3, kLeft}}},
    {1, 750, {{42, 6, 832, 215, 2, kLeft}, {42, 6, 832, 215, 2, kLeft}, {42, 6, 832, 215, 3, kLeft},
              {42, 6, 832, 215, 3, kLeft}}},
    {1, 1100, {{21, 20, 200, -50, 10, kDown}}},
    {1, 1800, {{21, 20, 900, -50, 10, kDown},
               {24, 20, 512, -50, 6, 1.570796},
               {24, 20, 512, -50, 14, 2.0943946667},
               {24, 20, 512, -50, 14, 1.0471973333},
               {24, 20, 512, -50, 12, 0.5235986667},
               {24, 20, 512, -50, 12, 2.6179933333}}},
    {3, 100, {{28, 20, 392, -48, 3, kDown}, {28, 20, 632, -48, 3, kDown}}},
    {3, 140, {{24, 20, 292, -48, 3, kDown, 0, 1}, {24, 20, 192, 200, 3, 0, 0, 0},
              {24, 20, 732, -48, 3, kDown, 0, 1}, {24, 20, 832, 200, 3, kLeft, 0, 2}}},
    {3, 500, {{37, 1, 832, 50, 7, 0 / 5.0 + kLeft}, {37, 1, 192, 100, 6, 1 / 5.0},
              {37, 1, 832, 150, 5, 2 / 5.0 + kLeft}, {37, 1, 192, 200, 4, 3 / 5.0},
              {37, 1, 832, 250, 3, 4 / 5.0 + kLeft}, {37, 1, 192, 300, 2, 5 / 5.0}}},
    {5, 100, {{25, 20, 292, -48, 10, kDown, 0, 1}, {25, 20, 732, -48, 10, kDown, 0, 1},
              {25, 20, 392, -48, 8, kDown, 0, 1}, {25, 20, 632, -48, 8, kDown, 0, 1},
              {25, 20, 492, -48, 6, kDown, 0, 1}, {25, 20, 532, -48, 6, kDown, 0, 1}}},
    {5, 250, {{25, 20, 312, -48, 8, kDown, 0, 1}, {25, 20, 712, -48, 8, kDown, 0, 1},
              {25, 20, 432, -48, 6, kDown, 0, 1}, {25, 20, 592, -48, 6, kDown, 0, 1},
              {25, 20, 552, -48, 4, kDown, 0, 1}, {25, 20, 472, -48, 4, kDown, 0, 1}}},
    {5, 304, {{43, 6, 192, 256, 3, -0.392699}}},
    {5, 312, {{43, 6, 832, 264, 3, 3.534291}}},
    {5, 384, {{43, 6, 192, 336, 3, -0.392699}}},
    {5, 392, {{43, 6, 832, 344, 3, 3.534291}}},
    {5, 650, {{30, 20, 192, 600, 5, 0}}},
    {5, 750, {{30, 20, 192, 600, 5, 0}}},
    {5, 850, {{30, 20, 312, -48, 5, kDown}}},
    {5, 1000, {{30, 20, 832, 250, 5, kLeft}}},
    {5, 1150, {{45, 1000, 192, 100, 3, 0}}},
    {5, 1250, {{45, 1000, 832, 100, 3, kLeft}}},
    {5, 1400, {{45, 1000, 192, 50, 3, 0}, {45, 1000, 832, 50, 3, kLeft}}},
    {5, 1550, {{31, 1000, 512, 0, 0.5, kDown}}},
    {7, 410, {{32, 200, 252, -48, 12, kDown, 30, 30}, {32, 200, 252, -48, 12, kDown, 20, 20},
              {32, 200, 252, -48, 12, kDown, 10, 10}}},
    {7, 480, {{32, 200, 252, -48, 12, kDown, 30, 30}, {32, 200, 252, -48, 12, kDown, 20, 20},
              {32, 200, 252, -48, 12, kDown, 10, 10}, {33, 150, 772, -48, 5, kDown, 0, 30}}},
    {7, 880, {{32, 200, 772, -48, 12, kDown, 30, 30}, {32, 200, 772, -48, 12, kDown, 20, 20},
              {32, 200, 772, -48, 12, kDown, 10, 10}, {33, 150, 252, -48, 5, kDown, 0, 30}}},
    {7, 1240, {{32, 200, 772, -48, 12, kDown, 30, 30}, {32, 200, 772, -48, 12, kDown, 20, 20},
               {32, 200, 772, -48, 12, kDown, 10, 10}, {32, 200, 252, -48, 12, kDown, 30, 30},
               {32, 200, 252, -48, 12, kDown, 20, 20}, {32, 200, 252, -48, 12, kDown, 10, 10},
               {33, 150, 512, -48, 5, kDown, 0, 30}}},
    {7, 1550, {{31, 1000, 612, -48, 0.5, kDown}, {31, 1000, 412, -48, 0.5, kDown}}},
    {7, 1710, {{44, 6, 192, 60, 6, 0}}},
    {7, 1990, {{44, 6, 192, 60, 6, 0}}},
    {9, 10, {{34, 150, 712, -48, 4, kDown}, {34, 150, 312, -48, 4, kDown}}},
};

TEST_F(ScheduleTest, FixedRowsCreateTheirEnemiesInOrderWithoutRandomDraws) {
    for (const FixedRow& row : kFixedRows) {
        SetUp();
        Run(row.scene, row.clock);
        const std::string where =
            "scene " + std::to_string(row.scene) + " at " + std::to_string(row.clock);
        ExpectEnemies(row.enemies, where.c_str());
        // The state is still the bare seed, so none of these rows used a draw. A stray draw would
        // shift every later random position in a real game.
        EXPECT_EQ(Game.RandomState, kSeed) << where;
    }
}

// How many enemies each clock value creates, at the bounds of every row.
struct CountAt {
    int scene;
    int clock;
    int count;
};

// Neighbouring entries show where rows begin and end. In scene 1, clock 1000 gives 7 (six
// crossfire fairies and a large one), 1090 gives 6, and 1100 gives only the next large one. The
// even scenes count 0 at clock 0 because their bosses go to BossPool.
const CountAt kCounts[] = {
    {1, 30, 0},   {1, 70, 0},   {1, 120, 4},  {1, 690, 4},  {1, 800, 0},  {1, 810, 0},
    {1, 840, 0},  {1, 870, 0},  {1, 990, 0},  {1, 995, 0},  {1, 1000, 7}, {1, 1090, 6},
    {1, 1100, 1}, {1, 1150, 0}, {1, 1700, 1}, {1, 1800, 6}, {1, 1900, 0}, {1, 1801, 0},
    {3, 0, 0},    {3, 400, 0},  {3, 1500, 6}, {3, 1600, 0}, {3, 550, 0},
    {5, 296, 0},  {5, 300, 0},  {5, 400, 0},  {5, 308, 0},  {5, 499, 0},  {5, 500, 1},
    {5, 525, 0},  {5, 600, 1},  {5, 1100, 0}, {5, 1600, 0},
    {7, 0, 0},    {7, 20, 1},   {7, 320, 1},  {7, 350, 1},  {7, 380, 0},  {7, 400, 0},
    {7, 490, 3},  {7, 500, 0},  {7, 800, 0},  {7, 890, 3},  {7, 900, 0},  {7, 1200, 0},
    {7, 1340, 6}, {7, 1350, 0}, {7, 1700, 0}, {7, 2000, 0}, {7, 2500, 0}, {7, 2520, 1},
    {7, 2530, 0}, {7, 3180, 1}, {7, 3200, 0},
    {9, 0, 0},    {9, 300, 0},  {9, 1000, 0},
    {2, 0, 0},    {4, 0, 0},    {6, 0, 0},    {8, 0, 0},    {10, 0, 0},
};

TEST_F(ScheduleTest, EachRowStartsAndStopsAtItsBounds) {
    for (const CountAt& at : kCounts) {
        SetUp();
        Run(at.scene, at.clock);
        EXPECT_EQ(Created(), at.count) << "scene " << at.scene << " at " << at.clock;
    }
}

// UpdateEnemies is never called, so no slot is freed and the final count is the sum of all spawns.
// This needs a pool of at least 207 slots, the total of scene 7. Scene 3 adds up as 2 at clock
// 100, 4 at 140, and 11 fans of 6 on the hundreds from 500 to 1500: 72.
TEST_F(ScheduleTest, EachRoadSceneCreatesItsWholeScheduleOnce) {
    struct Total {
        int scene;
        int enemies;
    };
    // Scene 3 counts its kind-37 waves with the gatekeeper beaten at once.
    const Total totals[] = {{1, 150}, {3, 72}, {5, 41}, {7, 207}, {9, 2}};
    for (const Total& total : totals) {
        SetUp();
        for (int clock = 0; clock <= 4000; ++clock) {
            Run(total.scene, clock);
            // Repeated on every clock because the spawn at 320 writes 1400 hit points, and the
            // fans are held back for as long as the gatekeeper has any.
            if (total.scene == 3) BossPool[0].hitPoints = 0;
        }
        EXPECT_EQ(Created(), total.enemies) << "scene " << total.scene;
    }
}

// Both loops start after clock 320, so the gatekeeper is not placed again and the fairies of
// clocks 100 and 140 are never created. The count is then fans alone: none while it lives, and
// eight of six once it is beaten.
TEST_F(ScheduleTest, TheStageTwoFansWaitForTheGatekeeper) {
    Run(3, 320);
    EXPECT_EQ(BossPool[0].hitPoints, 1400);
    for (int clock = 321; clock <= 1700; ++clock) Run(3, clock);
    EXPECT_EQ(Created(), 0) << "a gatekeeper alive at 1600 means no fans at all";

    SetUp();
    Run(3, 320);
    // Beaten means zero or below, since a last hit can take the hit points past zero.
    BossPool[0].hitPoints = -5;  // beaten at 720
    for (int clock = 721; clock <= 1700; ++clock) Run(3, clock);
    EXPECT_EQ(Created(), 8 * 6) << "from 800 to 1500";
}

// ---- Rows with Random draws ----

std::vector<int> Draws(int count) {
    // This runs the live generator and leaves it moved on by `count` draws. Callers must seed
    // again before running the schedule, or it would continue from there and not match the
    // returned values.
    SeedRandom(kSeed);
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(Random());
    return values;
}

uint32_t StateAfter(int draws) {
    SeedRandom(kSeed);
    for (int i = 0; i < draws; ++i) Random();
    return Game.RandomState;
}

// Fairy i takes r[2i] for its height and r[2i + 1] for its speed, so swapping the two draws in the
// schedule would show here. Non-negative draws give heights 0 to 299 and speeds 3 to 7. The first
// three come from the left edge, the others from the right.
TEST_F(ScheduleTest, TheShrineCrossfireDrawsHeightThenSpeedPerFairy) {
    const std::vector<int> r = Draws(12);
    SeedRandom(kSeed);
    Run(1, 1000);
    std::vector<Expected> expected;
    for (int i = 0; i < 6; ++i) {
        const bool left = i < 3;
        expected.push_back({36, 1, left ? 192.0 : 832.0, double(r[2 * i] % 300),
                            double(r[2 * i + 1] % 5 + 3), left ? 0 : -3.141592});
    }
    // The large fairy's x is the clock minus 900, here 100. It is created after the six small ones
    // and so lands in slot 6.
    expected.push_back({21, 20, 100, -50, 10, kDown});
    ExpectEnemies(expected, "scene 1 at 1000");
    EXPECT_EQ(Game.RandomState, StateAfter(12));
}

// One draw, reduced by the modulus, goes into both age and fireTurn. With modulus 50 a draw of 123
// would give 23 for both; two separate draws would make them differ.
TEST_F(ScheduleTest, RandomStartAgesShareOneDraw) {
    struct Case {
        int scene, clock, kind, hitPoints;
        double x, y, speed, angle;
        int modulus;
    };
    const Case cases[] = {
        {5, 500, 30, 20, 712, -48, 5, kDown, 50},
        {5, 550, 30, 20, 712, -48, 5, kDown, 50},
        {7, 20, 45, 200, 192, 100, 7, 0, 10},
        {7, 290, 45, 200, 832, 100, 7, kLeft, 10},
        {7, 320, 45, 200, 192, 100, 7, 0, 10},
    };
    for (const Case& c : cases) {
        SetUp();
        const int start = Draws(1)[0] % c.modulus;
        SeedRandom(kSeed);
        Run(c.scene, c.clock);
        const std::string where =
            "scene " + std::to_string(c.scene) + " at " + std::to_string(c.clock);
        ExpectEnemies({{c.kind, c.hitPoints, c.x, c.y, c.speed, c.angle, start, start}},
                      where.c_str());
        EXPECT_EQ(Game.RandomState, StateAfter(1)) << where;
    }
}

// x is 192 plus a random part below 300 plus clock % 448. The four clocks give offsets 280, 12,
// 222 and 44, so they cover the wrap at 2688, where the sweep starts again from the left.
TEST_F(ScheduleTest, TheDriftersSweepAcrossThePeak) {
    for (int clock : {2520, 2700, 2910, 3180}) {
        SetUp();
        const int r = Draws(1)[0];
        SeedRandom(kSeed);
        Run(7, clock);
        const std::string where = "scene 7 at " + std::to_string(clock);
        ExpectEnemies({{38, 60, 192.0 + r % 300 + clock % 448, -48, 7, kDown}}, where.c_str());
    }
}

TEST_F(ScheduleTest, DriftersPlacedPastTheRightEdgeLeaveOnTheirFirstUpdate) {
    // c % 448 = 370 at 2610: x = 562 + Random % 300 passes 832 for large draws.
    int outside = 0;
    for (uint32_t seed = 1; seed < 200; ++seed) {
        SetUp();
        SeedRandom(seed);
        Run(7, 2610);
        ASSERT_EQ(Created(), 1);
        // Counted before the update, from the spawn position. At this clock x passes 832 when
        // Random() % 300 is 271 or more.
        outside += EnemyPool[0].x > 832;
        UpdateEnemies();
        // A heading of 1.570796 is a hair right of straight down: a fairy
        // placed at exactly 832 also leaves.
        EXPECT_EQ(EnemyPool[0].hitPoints, EnemyPool[0].x > 832 ? 0 : 60) << "x " << EnemyPool[0].x;
    }
    // Without this the loop could pass with every fairy inside the field, never having tried the
    // case it is for.
    EXPECT_GT(outside, 0);
}

// The schedule creates these fairies wherever the clock puts them; it is the first UpdateEnemies
// that frees those outside. x = 100 and 900 are removed, while 200, 500 and 800 stay, even though
// they are still above the top of the screen.
TEST_F(ScheduleTest, TheShrineBigFairiesOutsideTheFieldLeaveUnseen) {
    Run(1, 1000);
    UpdateEnemies();
    EXPECT_EQ(EnemyPool[6].kind, 21);
    EXPECT_EQ(EnemyPool[6].hitPoints, 0) << "x = 100";
    // The crossfire fairies start exactly on the side edges, at 192 and 832, and survive because
    // they head inwards.
    for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(EnemyPool[slot].hitPoints, 1);

    for (int clock : {1100, 1400, 1700}) {
        SetUp();
        Run(1, clock);
        UpdateEnemies();
        EXPECT_EQ(EnemyPool[0].hitPoints, 20) << "x = " << clock - 900;
    }
    SetUp();
    Run(1, 1800);
    UpdateEnemies();
    EXPECT_EQ(EnemyPool[0].hitPoints, 0) << "x = 900";
}

// ---- Slots ----

TEST_F(ScheduleTest, EnemiesTakeTheFirstFreeSlotsAndSkipDeadRecords) {
    EnemyPool[0].hitPoints = -2;  // dead, still held
    EnemyPool[2].hitPoints = 5;   // alive
    Run(1, 0);
    EXPECT_EQ(EnemyPool[0].hitPoints, -2);
    EXPECT_EQ(EnemyPool[1].kind, 36);
    EXPECT_EQ(EnemyPool[2].hitPoints, 5);
    EXPECT_EQ(EnemyPool[3].kind, 36);
    EXPECT_EQ(EnemyPool[4].kind, 36);
    EXPECT_EQ(EnemyPool[5].kind, 36);
}

TEST_F(ScheduleTest, AFullPoolDropsNewEnemiesQuietly) {
    for (Enemy& enemy : EnemyPool) enemy.hitPoints = -1;
    EnemyPool[kEnemyPoolSize - 2].hitPoints = 0;
    Run(1, 0);  // four fairies, one slot
    EXPECT_EQ(EnemyPool[kEnemyPoolSize - 2].kind, 36);
    // The row creates speeds 2, 2, 3, 3. Finding 2 here shows that the later fairies were dropped
    // and did not overwrite the one that got the slot.
    EXPECT_EQ(EnemyPool[kEnemyPoolSize - 2].speed, 2);
    EXPECT_EQ(EnemyPool[kEnemyPoolSize - 1].hitPoints, -1);
}

// ---- Bosses ----

struct BossRow {
    // `slot` is the fixed BossPool index the spawn writes to; bosses do not search for a free slot
    // as enemies do. `writesPhase` tells whether the spawn resets phase to 0.
    int scene, clock, slot, kind, hitPoints;
    double x, y, speed, angle;
    bool writesPhase;
};

const BossRow kBossRows[] = {
    {2, 0, 0, 7, 1800, 512, 200, 0, 0, false},
    {3, 320, 0, 11, 1400, 512, -48, 6, kDown, true},
    {4, 0, 1, 12, 600, 512, 96, 3.5, 1.570796, true},
    {4, 0, 2, 13, 600, 662, 96, 5, 1.0471973333333333, true},
    {4, 0, 3, 14, 600, 362, 96, 5, 2.0943946666666666, true},
    {6, 0, 1, 10, 2000, 512, -48, 6, kDown, true},
    {8, 0, 1, 15, 2000, 512, -48, 5, kDown, true},
    {9, 300, 1, 16, 1200, 512, -48, 30, kDown, true},
    {10, 0, 1, 17, 2500, 512, -48, 8, kDown, true},
};

TEST_F(ScheduleTest, BossesArePlacedAtTheirSpawnValuesAndNothingElseIsWritten) {
    for (const BossRow& row : kBossRows) {
        SetUp();
        // Leftovers that a spawn must not touch (and phase, where it is not written).
        for (Boss& boss : BossPool) {
            // The leftovers are all non-zero, so a field the spawn cleared can be told from one it
            // left alone. After SetUp alone both would read 0.
            boss.phase = 3;
            boss.freezeTime = 40;
            boss.phaseClock = 7;
            boss.memo = 9;
            boss.shieldTime = 11;
        }
        Run(row.scene, row.clock);
        const Boss& boss = BossPool[row.slot];
        const std::string where = "scene " + std::to_string(row.scene) + " slot " +
                                  std::to_string(row.slot);
        EXPECT_EQ(boss.kind, row.kind) << where;
        EXPECT_EQ(boss.hitPoints, row.hitPoints) << where;
        EXPECT_EQ(boss.x, row.x) << where;
        EXPECT_EQ(boss.y, row.y) << where;
        EXPECT_EQ(boss.speed, row.speed) << where;
        EXPECT_EQ(boss.angle, row.angle) << where;
        EXPECT_EQ(boss.phase, row.writesPhase ? 0 : 3) << where;
        EXPECT_EQ(boss.freezeTime, 40) << where;
        EXPECT_EQ(boss.phaseClock, 7) << where;
        EXPECT_EQ(boss.memo, 9) << where;
        EXPECT_EQ(boss.shieldTime, 11) << where;
        EXPECT_EQ(Created(), 0) << where;
    }
}

// A boss is placed on one exact clock value, not from that clock onwards, so a scene whose clock
// jumped over it would have no boss. Kind 0 is what SetUp leaves in an unused slot.
TEST_F(ScheduleTest, BossesAreWrittenOnlyOnTheirOwnClock) {
    for (const BossRow& row : kBossRows) {
        for (int clock : {row.clock - 1, row.clock + 1}) {
            SetUp();
            Run(row.scene, clock);
            EXPECT_EQ(BossPool[row.slot].kind, 0) << "scene " << row.scene << " at " << clock;
        }
    }
}

// ---- The pause gate ----

TEST_F(ScheduleTest, NothingIsCreatedWhilePausedAndTheEntryFiresOnceAfter) {
    // This goes through the whole scene function, where the pause is honoured and the clock
    // advances. The row for the current clock runs before the clock moves on, so the first
    // unpaused call creates the four fairies of clock 0 and leaves StageClock at 1. Had the five
    // paused frames run the schedule with the clock standing still, there would be twenty.
    SceneId = 1;
    PlayerState.Lives = 2;
    PauseFlag = 1;
    for (int frame = 0; frame < 5; ++frame) StageScene1();
    EXPECT_EQ(Created(), 0);
    EXPECT_EQ(StageClock, 0);

    PauseFlag = 0;
    StageScene1();
    EXPECT_EQ(Created(), 4);
    EXPECT_EQ(StageClock, 1);
    StageScene1();
    EXPECT_EQ(Created(), 4) << "clock 1 has no entry";
}

// The boss belongs to clock 0 alone, so the pause has to hold back the clock as well as the spawn:
// if the clock moved on while paused, the boss would never appear.
TEST_F(ScheduleTest, ABossSceneIsNotPlacedWhilePaused) {
    SceneId = 2;
    PlayerState.Lives = 2;
    PauseFlag = 1;
    StageScene2();
    EXPECT_EQ(BossPool[0].kind, 0);
    PauseFlag = 0;
    StageScene2();
    EXPECT_EQ(BossPool[0].kind, 7);
}

}  // namespace
