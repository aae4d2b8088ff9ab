// Boss control: phases and revivals, the trio, shields, freezes, damage and
// drops, the sweeps, the life gauge.
#include <gtest/gtest.h>

#include "boss_test_support.h"
#include "bosses/boss_control.h"
#include "shell/game_state.h"
#include "platform/kit.h"
#include "platform/kit_testing.h"
#include "stage/player.h"
#include "stage/shots.h"
#include "tests/picture_support.h"

using namespace boss_test;

namespace {

constexpr int kNova = 132;
constexpr int kHitBurst = 134;
constexpr int kHitSpark = 135;
constexpr int kLife = 161;
constexpr int kMini = 162;

// The shower rule worked through the generator: a fresh bound before each
// drop, then the drop's y and x offsets.
int ExpectedDropCount(int boundRange, int boundBase) {
    uint32_t saved = Game.RandomState;
    int count = 0;
    while (count < Random() % boundRange + boundBase) {
        Random();
        Random();
        ++count;
    }
    Game.RandomState = saved;
    return count;
}

std::vector<const Item*> ItemsOfKind(int kind) {
    std::vector<const Item*> found;
    for (const Item& item : ItemPool)
        if (item.active == 1 && item.kind == kind) found.push_back(&item);
    return found;
}

struct SingleBossCase {
    int kind;
    int slot;
    int nextLife;  // hitPoints of phase 1
    int boundRange;
    int boundBase;
    int spread;  // the drop offsets: Random % spread - shift
    int shift;
};
void PrintTo(const SingleBossCase& c, std::ostream* out) { *out << "kind " << c.kind << " in slot " << c.slot; }

class SingleBossPhase : public testing::TestWithParam<SingleBossCase> {};

// A hit that leaves 1 to 20 points is not a defeat: no burst, no drops. The
// phase changes at the start of the next update, with the sweep, the shower,
// a 120-frame shield and a fresh clock.
TEST_P(SingleBossPhase, ALowHitChangesPhaseOnTheNextUpdate) {
    const SingleBossCase c = GetParam();
    ResetGame();
    Boss& boss = PlaceBoss(c.slot, c.kind, 0, 400, 150, 23);
    boss.phaseClock = 77;
    BulletPool[4].active = 1;
    DamageBoss(c.slot);
    EXPECT_EQ(boss.hitPoints, 20);
    EXPECT_EQ(CountEffects(kNova), 0);
    EXPECT_EQ(CountItems(kMini) + CountItems(kLife), 0);

    int expectedDrops = ExpectedDropCount(c.boundRange, c.boundBase);
    std::vector<int> draws = PeekRandom(3);  // bound, first dy, first dx
    CheckBossPhase(c.slot);
    EXPECT_EQ(boss.phase, 1);
    EXPECT_EQ(boss.hitPoints, c.nextLife);
    EXPECT_EQ(boss.shieldTime, 120);
    EXPECT_EQ(boss.phaseClock, 0);
    EXPECT_EQ(BulletPool[4].active, 0);
    std::vector<const Item*> minis = ItemsOfKind(kMini);
    ASSERT_EQ(static_cast<int>(minis.size()), expectedDrops);
    EXPECT_GE(expectedDrops, c.boundBase);
    EXPECT_LT(expectedDrops, c.boundBase + c.boundRange);
    EXPECT_DOUBLE_EQ(minis[0]->x, 400 + draws[2] % c.spread - c.shift);
    EXPECT_DOUBLE_EQ(minis[0]->y, 150 + draws[1] % c.spread - c.shift);
    EXPECT_DOUBLE_EQ(minis[0]->speed, -10);

    // Once revived, the full update runs the new phase and counts down.
    UpdateBosses();
    EXPECT_EQ(boss.phase, 1);
    EXPECT_EQ(boss.shieldTime, 119);
    EXPECT_EQ(boss.phaseClock, 1);
}

TEST_P(SingleBossPhase, TwentyOnePointsKeepThePhase) {
    const SingleBossCase c = GetParam();
    ResetGame();
    Boss& boss = PlaceBoss(c.slot, c.kind, 0, 400, 150, 21);
    CheckBossPhase(c.slot);
    EXPECT_EQ(boss.phase, 0);
    EXPECT_EQ(boss.hitPoints, 21);
    EXPECT_EQ(CountItems(kMini), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, SingleBossPhase,
                         testing::Values(SingleBossCase{7, 0, 1800, 30, 10, 100, 0},
                                         SingleBossCase{11, 0, 1400, 30, 20, 100, 0},
                                         SingleBossCase{10, 1, 2000, 30, 10, 100, 0},
                                         SingleBossCase{15, 1, 2000, 70, 20, 100, 0},
                                         SingleBossCase{16, 1, 1200, 30, 60, 200, 100},
                                         SingleBossCase{17, 1, 2500, 30, 10, 100, 50}));

TEST(BossPhase, TheLastPhaseIsNeverRevived) {
    struct LastPhase {
        int kind;
        int phase;
    };
    for (LastPhase last : {LastPhase{7, 2}, LastPhase{11, 1}, LastPhase{10, 3},
                           LastPhase{15, 4}, LastPhase{16, 1}, LastPhase{17, 6}}) {
        SCOPED_TRACE(testing::Message() << "kind " << last.kind);
        ResetGame();
        Boss& boss = PlaceBoss(1, last.kind, last.phase, 512, 200, 5);
        boss.phaseClock = 40;
        UpdateBosses();
        EXPECT_EQ(boss.phase, last.phase);
        EXPECT_EQ(boss.hitPoints, 5);  // still present on its last points
        EXPECT_EQ(boss.phaseClock, 41);

        DamageBoss(1);
        DamageBoss(1);
        EXPECT_EQ(boss.hitPoints, -1);
        UpdateBosses();
        EXPECT_EQ(boss.phase, last.phase);
        EXPECT_EQ(boss.phaseClock, 41);  // gone: no longer updated
        LifeGauge gauge;
        EXPECT_FALSE(LifeGaugeOf(1, &gauge));  // nor drawn
    }
}

// A defeat in a middle phase: the burst and 10 to 14 mini-extends at once,
// the revival on the next update.
TEST(BossDamage, ADefeatBurstsAndDropsThenRevives) {
    ResetGame();
    Boss& boss = PlaceBoss(0, 7, 1, 300, 250, 3);
    int expectedDrops = ExpectedDropCount(5, 10);
    std::vector<int> draws = PeekRandom(3);
    DamageBoss(0);
    EXPECT_EQ(boss.hitPoints, 0);
    EXPECT_EQ(CountEffects(kNova), 1);
    EXPECT_EQ(CountItems(kLife), 0);
    std::vector<const Item*> minis = ItemsOfKind(kMini);
    ASSERT_EQ(static_cast<int>(minis.size()), expectedDrops);
    EXPECT_GE(expectedDrops, 10);
    EXPECT_LE(expectedDrops, 14);
    EXPECT_DOUBLE_EQ(minis[0]->x, 300 + draws[2] % 100 - 50);
    EXPECT_DOUBLE_EQ(minis[0]->y, 250 + draws[1] % 100 - 50);

    UpdateBosses();
    EXPECT_EQ(boss.phase, 2);
    EXPECT_EQ(boss.hitPoints, 1800);
}

TEST(BossDamage, TheStage5MidBossDropsALifeOnlyWhenAShotEndsABar) {
    ResetGame();
    Boss& boss = PlaceBoss(1, 16, 0, 512, 300, 2);
    DamageBoss(1);
    std::vector<const Item*> lives = ItemsOfKind(kLife);
    ASSERT_EQ(lives.size(), 1u);
    EXPECT_DOUBLE_EQ(lives[0]->x, 512);
    EXPECT_DOUBLE_EQ(lives[0]->y, 300);
    EXPECT_DOUBLE_EQ(lives[0]->speed, -15);

    // Ending a bar on 1 to 20 points gives no life.
    ResetGame();
    PlaceBoss(1, 16, 0, 512, 300, 23);
    DamageBoss(1);
    CheckBossPhase(1);
    EXPECT_EQ(boss.phase, 1);
    EXPECT_EQ(CountItems(kLife), 0);
}

TEST(BossFreeze, AFrozenBossStandsStillButItsClockRuns) {
    ResetGame();
    // Phase 2 of the stage 1 boss fires an aimed ring whenever t % 30 = 0.
    Boss& boss = PlaceBoss(0, 7, 2, 512, 200, 1000);
    boss.freezeTime = 5;
    boss.speed = 4;
    UpdateBosses();
    EXPECT_TRUE(LiveBullets().empty());  // the ring of t = 0 is skipped
    EXPECT_EQ(boss.phaseClock, 1);
    EXPECT_EQ(boss.freezeTime, 4);
    EXPECT_DOUBLE_EQ(boss.x, 512);  // no glide either
    EXPECT_DOUBLE_EQ(boss.speed, 4);

    // Each hit does ShotDamage - 1 while frozen.
    DamageBoss(0);
    EXPECT_EQ(boss.hitPoints, 998);

    for (int frame = 1; frame < 30; ++frame) UpdateBosses();
    EXPECT_EQ(boss.freezeTime, 0);
    EXPECT_EQ(boss.phaseClock, 30);
    EXPECT_TRUE(LiveBullets().empty());
    UpdateBosses();  // t = 30: the timetable goes on where the clock is
    EXPECT_EQ(LiveBullets().size(), 40u);
    DamageBoss(0);
    EXPECT_EQ(boss.hitPoints, 995);
}

TEST(BossUpdate, CountdownsRunInEverySlotAndOnlyPresentClocksAdvance) {
    ResetGame();
    BossPool[5].freezeTime = 3;
    BossPool[5].shieldTime = 2;
    BossPool[5].phaseClock = 9;
    // A kind outside the table is present but has no pattern and no picture.
    Boss& stranger = PlaceBoss(6, 8, 0, 300, 300, 50);
    stranger.speed = 5;
    UpdateBosses();
    EXPECT_EQ(BossPool[5].freezeTime, 2);
    EXPECT_EQ(BossPool[5].shieldTime, 1);
    EXPECT_EQ(BossPool[5].phaseClock, 9);
    EXPECT_EQ(stranger.phaseClock, 1);
    EXPECT_DOUBLE_EQ(stranger.x, 300);
    LifeGauge gauge;
    EXPECT_FALSE(LifeGaugeOf(6, &gauge));
}

// A bomb ignores the shield and freezes; on 250 points or fewer it ends the
// bar silently, and a middle phase still changes on the next update.
TEST(BossBomb, EndsALowBarWithoutBurstOrDrops) {
    ResetGame();
    PlayerState.Bombs = 1;
    Boss& middle = PlaceBoss(0, 7, 1, 512, 200, 250);
    middle.shieldTime = 60;
    Boss& last = PlaceBoss(1, 17, 6, 512, 100, 200);
    Boss& healthy = PlaceBoss(2, 10, 0, 400, 150, 900);
    FireBomb();
    EXPECT_EQ(middle.hitPoints, 0);
    EXPECT_EQ(last.hitPoints, 0);
    EXPECT_EQ(healthy.hitPoints, 800);
    EXPECT_EQ(middle.freezeTime, 120);
    EXPECT_EQ(CountEffects(kNova), 0);
    EXPECT_EQ(CountItems(kMini), 0);

    UpdateBosses();
    EXPECT_EQ(middle.phase, 2);
    EXPECT_EQ(middle.hitPoints, 1800);
    EXPECT_EQ(middle.freezeTime, 119);  // the revival keeps the freeze
    EXPECT_EQ(last.phase, 6);
    EXPECT_EQ(last.hitPoints, 0);
}

// ---- The trio ----

class Trio : public testing::Test {
  protected:
    void SetUp() override {
        ResetGame();
        PlaceBoss(1, 12, 0, 512, 271, 600);
        PlaceBoss(2, 13, 0, 787, 312, 600);
        PlaceBoss(3, 14, 0, 237, 312, 600);
    }
};

TEST_F(Trio, OneMemberDownLeavesTheOtherTwoGoingOn) {
    BossPool[2].hitPoints = -1;
    BossPool[2].speed = 5;
    UpdateBosses();
    EXPECT_EQ(BossPool[2].phase, 0);
    EXPECT_EQ(BossPool[2].phaseClock, 0);
    EXPECT_DOUBLE_EQ(BossPool[2].x, 787);  // not moved
    EXPECT_EQ(BossPool[1].phaseClock, 1);
    EXPECT_EQ(BossPool[3].phaseClock, 1);
    EXPECT_EQ(CountEffects(kHitBurst), 0);
}

TEST_F(Trio, TheThreeAreRevivedTogetherWhenAllAreDown) {
    BossPool[1].hitPoints = 0;
    BossPool[2].hitPoints = -2;
    BossPool[3].hitPoints = 0;
    BossPool[3].phaseClock = 300;
    BulletPool[10].active = 1;
    UpdateBosses();
    for (int slot = 1; slot <= 3; ++slot) {
        SCOPED_TRACE(testing::Message() << "slot " << slot);
        EXPECT_EQ(BossPool[slot].phase, 1);
        EXPECT_EQ(BossPool[slot].hitPoints, 600);
        EXPECT_EQ(BossPool[slot].shieldTime, 119);
        EXPECT_EQ(BossPool[slot].phaseClock, 1);
    }
    EXPECT_EQ(CountEffects(kHitBurst), 3);
    EXPECT_EQ(BulletPool[10].active, 0);
    EXPECT_EQ(CountItems(kMini), 0);  // the trio throws no items
}

TEST_F(Trio, AfterTheLastPhaseEveryUpdateLeavesNineBursts) {
    for (int slot = 1; slot <= 3; ++slot) {
        BossPool[slot].phase = 2;
        BossPool[slot].hitPoints = 0;
    }
    UpdateBosses();
    EXPECT_EQ(CountEffects(kHitBurst), 9);
    UpdateBosses();
    EXPECT_EQ(CountEffects(kHitBurst), 18);
    for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(BossPool[slot].hitPoints, 0);
}

// ---- The final boss's own steps ----

TEST(FinalBossPhases, EachNewPhaseBringsItsGifts) {
    struct Gift {
        int newPhase;
        int life;
        int lives;       // 1UP items beside the shower
        int fixedMinis;  // mini-extends beside the shower (-1: a drawn count)
    };
    for (Gift gift : {Gift{1, 2500, 0, 0}, Gift{2, 2500, 1, 0}, Gift{3, 1250, 0, 9},
                      Gift{4, 2500, 0, 12}, Gift{5, 2500, 0, 15}, Gift{6, 7500, 1, -1}}) {
        SCOPED_TRACE(testing::Message() << "entering phase " << gift.newPhase);
        ResetGame(777 + gift.newPhase);
        Boss& boss = PlaceBoss(1, 17, gift.newPhase - 1, 512, 100, 10);
        int shower = ExpectedDropCount(30, 10);
        // The gifts draw after the shower.
        uint32_t saved = Game.RandomState;
        Game.RandomState = StateAfterDraws(3 * shower + 1);  // bounds and offsets
        int phase6Minis = ExpectedDropCount(10, 10);
        Game.RandomState = saved;

        CheckBossPhase(1);
        EXPECT_EQ(boss.phase, gift.newPhase);
        EXPECT_EQ(boss.hitPoints, gift.life);
        EXPECT_EQ(CountItems(kLife), gift.lives);
        int minis = gift.fixedMinis >= 0 ? gift.fixedMinis : phase6Minis;
        EXPECT_EQ(CountItems(kMini), shower + minis);
        if (gift.lives == 1) {
            // The 1UP comes right after the shower, thrown up harder.
            const Item& life = ItemPool[shower];
            EXPECT_EQ(life.kind, kLife);
            EXPECT_DOUBLE_EQ(life.speed, -20);
            EXPECT_DOUBLE_EQ(life.x, 512);
        }
    }
}

// ---- Sweeps ----

TEST(BossSweep, LiveBulletsLeaveSparksAndKeepTheirOtherFields) {
    ResetGame();
    BulletPool[0] = Bullet{1, 300.7, 400.2, 3, 1, 60, 2, 5};
    BulletPool[5] = Bullet{1, 500.5, 120.9, 3, 1, 78, 2, 0};
    BulletPool[7] = Bullet{0, 600, 600, 3, 1, 60, 2, 0};  // a free slot
    PlaceBoss(0, 7, 0, 512, 200, 10);
    CheckBossPhase(0);
    EXPECT_EQ(BulletPool[0].active, 0);
    EXPECT_EQ(BulletPool[5].active, 0);
    EXPECT_EQ(BulletPool[0].kind, 60);
    EXPECT_EQ(BulletPool[0].timer, 5);
    EXPECT_DOUBLE_EQ(BulletPool[5].x, 500.5);
    EXPECT_EQ(CountEffects(kHitSpark), 2);
    EXPECT_EQ(EffectPool[0].x, 300);
    EXPECT_EQ(EffectPool[0].y, 400);
    EXPECT_EQ(EffectPool[1].x, 500);
    EXPECT_EQ(EffectPool[1].y, 120);
}

TEST(BossSweep, TheStage2MidBossSweepsWithoutSparks) {
    ResetGame();
    BulletPool[0] = Bullet{1, 300, 400, 3, 1, 60, 2, 0};
    BulletPool[999] = Bullet{1, 300, 400, 3, 1, 60, 2, 0};
    PlaceBoss(0, 11, 0, 512, 200, 10);
    CheckBossPhase(0);
    EXPECT_EQ(BulletPool[0].active, 0);
    EXPECT_EQ(BulletPool[999].active, 0);
    EXPECT_EQ(CountEffects(kHitSpark), 0);
}

// ---- Shields, with the shot test of stage play ----

TEST(BossShield, ShotsVanishWithASparkAndDoNoDamage) {
    ResetGame();
    Boss& boss = PlaceBoss(0, 7, 1, 512, 200, 500);
    boss.shieldTime = 120;
    ShotPool[0] = Shot{1, 540, 250, -1.570796};
    CheckShotsVsBosses();
    EXPECT_EQ(boss.hitPoints, 500);
    EXPECT_EQ(ShotPool[0].active, 0);
    EXPECT_EQ(CountEffects(kHitSpark), 1);

    // The shield wears off after 120 updates; then shots hurt.
    for (int frame = 0; frame < 120; ++frame) UpdateBosses();
    EXPECT_EQ(boss.shieldTime, 0);
    ShotPool[0] = Shot{1, 540, 250, -1.570796};
    CheckShotsVsBosses();
    EXPECT_EQ(boss.hitPoints, 497);
}

// ---- The life gauge ----

TEST(LifeGauge, TexturesAndFullBarFollowKindAndPhase) {
    struct Row {
        int kind;
        int slot;
        int phase;
        int full;
        int back;
        int fill;
    };
    const Row rows[] = {
        {7, 0, 0, 1800, 165, 166},  {7, 0, 1, 1800, 164, 165},  {7, 0, 2, 1800, 163, 164},
        {11, 0, 0, 1400, 164, 165}, {11, 0, 1, 1400, 163, 164},
        {12, 1, 0, 1800, 165, 166}, {13, 2, 1, 1800, 164, 165}, {14, 3, 2, 1800, 163, 164},
        {10, 1, 0, 2000, 166, 167}, {10, 1, 1, 2000, 165, 166}, {10, 1, 2, 2000, 164, 165},
        {10, 1, 3, 2000, 163, 164},
        {15, 1, 0, 2000, 167, 166}, {15, 1, 1, 2000, 166, 167}, {15, 1, 2, 2000, 165, 166},
        {15, 1, 3, 2000, 164, 165}, {15, 1, 4, 2000, 163, 164},
        {16, 1, 0, 1200, 164, 165}, {16, 1, 1, 1200, 163, 164},
        {17, 1, 0, 2500, 167, 166}, {17, 1, 1, 2500, 166, 167}, {17, 1, 2, 2500, 167, 166},
        {17, 1, 3, 1250, 166, 167}, {17, 1, 4, 2500, 165, 166}, {17, 1, 5, 2500, 164, 165},
        {17, 1, 6, 7500, 163, 164},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << row.kind << " phase " << row.phase);
        ResetGame();
        PlaceBoss(row.slot, row.kind, row.phase, 512, 200, 100);
        LifeGauge gauge{};
        ASSERT_TRUE(LifeGaugeOf(row.slot, &gauge));
        EXPECT_EQ(gauge.full, row.full);
        EXPECT_EQ(gauge.back, row.back);
        EXPECT_EQ(gauge.fill, row.fill);
    }
}

TEST(LifeGauge, TheTrioSharesOneBarOfItsSummedLife) {
    ResetGame();
    PlaceBoss(1, 12, 0, 512, 200, 600);
    PlaceBoss(2, 13, 0, 662, 200, 300);
    PlaceBoss(3, 14, 0, 362, 200, -2);  // down members count as they stand
    LifeGauge gauge{};
    ASSERT_TRUE(LifeGaugeOf(2, &gauge));
    EXPECT_EQ(gauge.life, 898);
    EXPECT_EQ(gauge.full, 1800);
    ASSERT_TRUE(LifeGaugeOf(1, &gauge));
    EXPECT_EQ(gauge.life, 898);
    EXPECT_FALSE(LifeGaugeOf(3, &gauge));  // a down member draws nothing
    // 898 / 1800 of 600 pixels is 299.33: the first row is 299 wide.
    EXPECT_EQ(LifeGaugeRowWidth(898, 1800, 0), 299);
}

TEST(LifeGauge, RowWidthsSlantAndGoBelowZeroWhenNearlyEmpty) {
    struct Width {
        int life;
        int full;
        int row;
        int width;
    };
    const Width widths[] = {
        // 75 / 1200 of 600 is 37.5: row 38 is -0.5 wide, truncated to 0.
        {1800, 1800, 0, 600}, {1800, 1800, 47, 553}, {900, 1800, 0, 300},
        {900, 1800, 47, 253}, {1799, 1800, 0, 599},  {1, 1800, 0, 0},
        {75, 1200, 37, 0},    {75, 1200, 38, 0},     {75, 1200, 39, -1},
        {75, 1200, 47, -9},
        {625, 1250, 5, 295},  {3750, 7500, 0, 300},  {7500, 7500, 47, 553},
        {1000, 2000, 1, 299}, {-150, 1200, 0, -75},
    };
    for (const Width& w : widths)
        EXPECT_EQ(LifeGaugeRowWidth(w.life, w.full, w.row), w.width)
            << w.life << " / " << w.full << " row " << w.row;
}

// The gauge as it reaches the screen: the back across the whole bar, the
// fill row by row with its slanted right end.
class LifeGaugeOnScreen : public testing::Test {
  protected:
    static constexpr uint32_t kBack = 0xFF2040C0u;
    static constexpr uint32_t kFill = 0xFFE03020u;

    void SetUp() override {
        ASSERT_TRUE(KitTestingStartHeadless());
        ResetGame();
        LoadSolid(165, "TEST_GAUGE_BACK", 600, 48, kBack);
        LoadSolid(166, "TEST_GAUGE_FILL", 600, 48, kFill);
    }
    void TearDown() override {
        KitTestingStop();
        KitTestingClearResources();
    }
    // The first x from the bar's left end, on row y, that is not the fill.
    static int FillEnd(const std::vector<uint32_t>& screen, int y) {
        int x = 208;
        while (x < 1024 && (screen[static_cast<size_t>(y) * 1024 + x] & 0xFFFFFFu) == (kFill & 0xFFFFFFu))
            ++x;
        return x;
    }
    static uint32_t At(const std::vector<uint32_t>& screen, int x, int y) {
        return screen[static_cast<size_t>(y) * 1024 + x] & 0xFFFFFFu;
    }
};

TEST_F(LifeGaugeOnScreen, HalfABarSlantsFromThreeHundredPixelsDown) {
    PlaceBoss(0, 7, 0, 512, 400, 900);  // 900 of 1800: 300 pixels on the top row
    ClearScreen(0xFF000000u);
    DrawBosses();
    std::vector<uint32_t> screen = KitTestingReadPixels();
    EXPECT_EQ(FillEnd(screen, 16), 208 + 300);
    EXPECT_EQ(FillEnd(screen, 40), 208 + 300 - 24);
    EXPECT_EQ(FillEnd(screen, 63), 208 + 300 - 47);
    EXPECT_EQ(At(screen, 600, 16), kBack & 0xFFFFFFu);
    EXPECT_EQ(At(screen, 807, 63), kBack & 0xFFFFFFu);
    EXPECT_EQ(At(screen, 808, 40), 0u);  // the bar is 600 wide
    EXPECT_EQ(At(screen, 400, 15), 0u);  // and 48 high, from y = 16
    EXPECT_EQ(At(screen, 400, 64), 0u);
}

TEST_F(LifeGaugeOnScreen, ANearlyEmptyBarLeavesItsLowerRowsBare) {
    PlaceBoss(0, 7, 0, 512, 400, 30);  // 10 pixels on the top row
    ClearScreen(0xFF000000u);
    DrawBosses();
    std::vector<uint32_t> screen = KitTestingReadPixels();
    EXPECT_EQ(FillEnd(screen, 16), 218);
    EXPECT_EQ(FillEnd(screen, 25), 209);
    for (int y = 26; y < 64; ++y) EXPECT_EQ(At(screen, 208, y), kBack & 0xFFFFFFu) << "row " << y;
}

// Records no script writes (phases past the last, negative clocks, kinds
// outside the table) are run and drawn without harm. It asserts nothing
// itself: it is there for the sanitizers (tools/test-sanitized.sh), which
// stop it at any read or write outside the pools or any undefined arithmetic.
TEST(BossUpdate, StrangeRecordsDoNoHarm) {
    ResetGame();
    int slot = 0;
    for (int kind : {0, 7, 8, 10, 11, 12, 15, 16, 17, 99, -4}) {
        for (int phase : {-3, 7, 100}) {
            Boss& boss = PlaceBoss(slot, kind, phase, 512, 200, 30);
            boss.phaseClock = phase == 7 ? -500 : 1 << 20;
            slot = (slot + 1) % kBossPoolSize;
        }
    }
    for (int frame = 0; frame < 50; ++frame) {
        UpdateBosses();
        DrawBosses();
        for (int s = 0; s < kBossPoolSize; ++s) DamageBoss(s);
    }
    LifeGauge gauge;
    for (int s = -1; s <= kBossPoolSize; ++s) LifeGaugeOf(s, &gauge);
    CheckBossPhase(-1);
    CheckBossPhase(kBossPoolSize);
    RunBossPattern(-1);
    DamageBoss(kBossPoolSize);
    ClearBoss(-1);
    SUCCEED();
}

// ---- Small operations ----

TEST(ModFive, KeepsTheFractionOfV) {
    EXPECT_DOUBLE_EQ(ModFive(0), 0);
    EXPECT_DOUBLE_EQ(ModFive(4), 4);
    EXPECT_DOUBLE_EQ(ModFive(5), 0);
    EXPECT_DOUBLE_EQ(ModFive(32767), 2);
    EXPECT_DOUBLE_EQ(ModFive(7.25), 2.25);
    EXPECT_DOUBLE_EQ(ModFive(14.5), 4.5);
}

TEST(ClearBoss, EmptiesTheSlotButKeepsSpeedAndFreeze) {
    ResetGame();
    BossPool[4] = Boss{900, 1, 2, 3.5, 4, 17, 5, 6, 7, 8, 9};
    ClearBoss(4);
    const Boss& boss = BossPool[4];
    EXPECT_EQ(boss.hitPoints, 0);
    EXPECT_EQ(boss.x, 0);
    EXPECT_EQ(boss.y, 0);
    EXPECT_EQ(boss.angle, 0);
    EXPECT_EQ(boss.kind, 0);
    EXPECT_EQ(boss.phaseClock, 0);
    EXPECT_EQ(boss.memo, 0);
    EXPECT_EQ(boss.phase, 0);
    EXPECT_EQ(boss.shieldTime, 0);
    EXPECT_DOUBLE_EQ(boss.speed, 3.5);
    EXPECT_EQ(boss.freezeTime, 9);
}

}  // namespace
