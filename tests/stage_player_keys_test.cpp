// The player under the keys: the step and its diagonal rule, the normal
// shot's rhythm, the charge gauge and the burst, the bomb key, the L key and
// the hit-box marker.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/kit.h"
#include "shell/game_state.h"
#include "stage/player.h"
#include "stage/shots.h"
#include "stage_support.h"

namespace {

class PlayerKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartStage(1);
        StageClock = 1;
        PlayerState.PlayerX = 500;
        PlayerState.PlayerY = 400;
    }
    void TearDown() override { ReleaseAllKeys(); }

    // One frame: refresh the keys, then the player's update.
    void Frame(std::initializer_list<int> codes) {
        Keys(codes);
        UpdatePlayer();
    }
};

const double kDiagonal = 8 / std::sqrt(2.0);
const double kSlowDiagonal = 4 / std::sqrt(2.0);

struct StepCase {
    const char* name;
    std::vector<int> held;
    std::vector<int> releasedLastFrame;  // these read -1 on the measured frame
    double dx, dy;
};

TEST_F(PlayerKeysTest, StepIsReducedOnlyWhenBothAxesHaveANonZeroCounter) {
    const StepCase cases[] = {
        {"right", {kKeyRight}, {}, 8, 0},
        {"down right", {kKeyDown, kKeyRight}, {}, kDiagonal, kDiagonal},
        {"slow up left", {kKeyLeftShift, kKeyUp, kKeyLeft}, {}, -kSlowDiagonal, -kSlowDiagonal},
        {"slow down", {kKeyLeftShift, kKeyDown}, {}, 0, 4},
        {"up and down cancel but still reduce", {kKeyUp, kKeyDown, kKeyLeft}, {}, -kDiagonal, 0},
        {"left and right cancel unreduced", {kKeyLeft, kKeyRight}, {}, 0, 0},
        {"left and right reduce the up step", {kKeyLeft, kKeyRight, kKeyUp}, {}, 0, -kDiagonal},
        {"a released key reduces but does not move", {kKeyRight}, {kKeyUp}, kDiagonal, 0},
        {"released only: no move", {}, {kKeyUp, kKeyLeft}, 0, 0},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartStage(1);
        StageClock = 1;
        bool down[kKeyCodeCount] = {};
        for (int code : c.held) down[code] = true;
        for (int code : c.releasedLastFrame) down[code] = true;
        KitRefreshKeys(down);
        for (int code : c.releasedLastFrame) down[code] = false;
        KitRefreshKeys(down);
        PlayerState.PlayerX = 500;
        PlayerState.PlayerY = 400;
        UpdatePlayer();
        EXPECT_DOUBLE_EQ(PlayerState.PlayerX, 500 + c.dx);
        EXPECT_DOUBLE_EQ(PlayerState.PlayerY, 400 + c.dy);
    }
}

TEST_F(PlayerKeysTest, TheClampComesAfterTheMove) {
    PlayerState.PlayerX = 195;
    PlayerState.PlayerY = 770;
    Frame({kKeyLeft, kKeyDown});
    EXPECT_EQ(PlayerState.PlayerX, 192.0);
    EXPECT_EQ(PlayerState.PlayerY, 772.0);
}

// ---- The normal shot ----

TEST_F(PlayerKeysTest, TheFirstVolleyNeedsZHeldThreeFramesThenComesEveryThirdFrame) {
    PlayerState.PlayerX = 500.7;
    PlayerState.PlayerY = 400.2;
    StageClock = 1;
    Frame({kKeyZ});  // counter 1
    StageClock = 2;
    Frame({kKeyZ});  // counter 2
    EXPECT_EQ(CountShots(), 0);
    StageClock = 3;
    Frame({kKeyZ});  // counter 3, clock a multiple of 3
    ASSERT_EQ(CountShots(), 4);
    const Shot expected[] = {
        {1, 490, 352, -1.570796},
        {1, 510, 352, -1.570796},
        {1, 532, 432, -1.570796 + 3.141592 / 24},
        {1, 468, 432, -1.570796 - 3.141592 / 24},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ShotPool[i].x, expected[i].x);
        EXPECT_EQ(ShotPool[i].y, expected[i].y);
        EXPECT_DOUBLE_EQ(ShotPool[i].angle, expected[i].angle);
    }
    EXPECT_NEAR(ShotPool[2].angle, -1.4398963333333334, 1e-15);
    for (StageClock = 4; StageClock <= 9; ++StageClock) Frame({kKeyZ});
    EXPECT_EQ(CountShots(), 12);  // volleys at 6 and 9
}

TEST_F(PlayerKeysTest, AVolleyWaitsForTheClockRhythmAfterThreeFrames) {
    StageClock = 0;
    Frame({kKeyZ});
    StageClock = 1;
    Frame({kKeyZ});
    StageClock = 2;
    Frame({kKeyZ});  // counter 3 but the clock is not a multiple of 3
    EXPECT_EQ(CountShots(), 0);
    StageClock = 3;
    Frame({kKeyZ});
    EXPECT_EQ(CountShots(), 4);
}

// ---- Charge and burst ----

TEST_F(PlayerKeysTest, HoldingZKeepsTheGaugeEmptyAndItRefillsAHundredFramesAfterRelease) {
    PlayerState.Charge = 100;
    for (int frame = 0; frame < 5; ++frame) Frame({kKeyZ});
    EXPECT_EQ(PlayerState.Charge, 0);
    Frame({});  // the release frame reads -1: no point
    EXPECT_EQ(PlayerState.Charge, 0);
    for (int frame = 0; frame < 99; ++frame) Frame({});
    EXPECT_EQ(PlayerState.Charge, 99);
    Frame({});
    EXPECT_EQ(PlayerState.Charge, 100);
}

TEST_F(PlayerKeysTest, ATapFiresNoShotButEmptiesAPartlyFilledGauge) {
    PlayerState.Charge = 60;
    StageClock = 3;
    Frame({kKeyZ});
    EXPECT_EQ(PlayerState.Charge, 0);
    EXPECT_EQ(CountShots(), 0);
    EXPECT_EQ(PlayerState.Invulnerability, 0);
}

TEST_F(PlayerKeysTest, AFullGaugeFiresTheBurstCappedByTheFiftyShotSlots) {
    for (int i = 0; i < 10; ++i) SpawnShot(100, 100, 0);
    PlayerState.Charge = 100;
    Frame({kKeyZ});
    EXPECT_EQ(CountShots(), 50);  // 42 burst shots, 40 of them found a slot
    EXPECT_EQ(PlayerState.Charge, 0);
    EXPECT_EQ(PlayerState.Invulnerability, 14);  // 15, then this frame's countdown
    // Column by column for i = 0, then i = 1: (x + 20, y + 22), (x - 17, y + 2), ...
    for (int slot = 10; slot < 16; ++slot) {
        EXPECT_EQ(ShotPool[slot].x, 500.0);
        EXPECT_EQ(ShotPool[slot].y, 400.0);
        EXPECT_EQ(ShotPool[slot].angle, -kHalfPi);
    }
    EXPECT_EQ(ShotPool[16].x, 520.0);
    EXPECT_EQ(ShotPool[16].y, 422.0);
    EXPECT_EQ(ShotPool[17].x, 483.0);
    EXPECT_EQ(ShotPool[17].y, 402.0);
    // Slots 46 to 49 take the first four shots of i = 6; the last two are dropped.
    EXPECT_EQ(ShotPool[46].x, 500.0 + 20 * 6);
    EXPECT_EQ(ShotPool[46].y, 400.0 + 22 * 6);
    EXPECT_EQ(ShotPool[49].x, 500.0 - 20 * 6);
    EXPECT_EQ(ShotPool[49].y, 400.0 + 22 * 6);
}

TEST_F(PlayerKeysTest, TheBurstNeedsAFreshPressOnAFullGauge) {
    PlayerState.Charge = 99;
    Frame({kKeyZ});
    EXPECT_EQ(CountShots(), 0);
    PlayerState.Charge = 100;
    Frame({kKeyZ});  // held, counter 2: not a press
    EXPECT_EQ(CountShots(), 0);
    EXPECT_EQ(PlayerState.Charge, 100);
}

// ---- The bomb key ----

TEST_F(PlayerKeysTest, XFiresOneBombAndTheStockStaysEmptyUntilALifeIsLost) {
    Frame({kKeyX});
    EXPECT_EQ(PlayerState.Bombs, 0);
    EXPECT_EQ(PlayerState.BombCooldown, 59);
    EXPECT_EQ(CountEffects(131), 1);
    Frame({});
    for (int frame = 0; frame < 80; ++frame) Frame({});
    Frame({kKeyX});
    EXPECT_EQ(CountEffects(131), 1);  // no second flash
    EXPECT_EQ(PlayerState.Bombs, 0);
}

TEST_F(PlayerKeysTest, XWithinSixtyFramesOfTheLastBombDoesNothing) {
    Frame({kKeyX});  // the cooldown reads 59 at the end of the bomb's frame
    PlayerState.Bombs = 1;
    for (int frame = 1; frame <= 57; ++frame) Frame({});
    Frame({kKeyX});  // frame 58 after the bomb: the cooldown is still 2
    EXPECT_EQ(PlayerState.Bombs, 1);
    EXPECT_EQ(PlayerState.BombCooldown, 1);
    Frame({});
    Frame({kKeyX});  // frame 60: free again
    EXPECT_EQ(PlayerState.Bombs, 0);
}

TEST_F(PlayerKeysTest, HoldingXFiresOnlyOnThePress) {
    PlayerState.Bombs = 5;
    for (int frame = 0; frame < 100; ++frame) Frame({kKeyX});
    EXPECT_EQ(PlayerState.Bombs, 4);
}

// ---- The L key ----

TEST_F(PlayerKeysTest, LThrowsARowOfTenMiniExtendsAbove) {
    PlayerState.PlayerX = 500.5;
    Frame({kKeyL});
    ASSERT_EQ(CountItems(), 10);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ItemPool[i].kind, 162);
        EXPECT_EQ(ItemPool[i].x, 500.5 + 50 - 10 * i);
        EXPECT_EQ(ItemPool[i].y, 200.0);
        EXPECT_EQ(ItemPool[i].speed, -10.0);
    }
    Frame({kKeyL});
    EXPECT_EQ(CountItems(), 10);
}

// ---- The hit-box marker ----

TEST_F(PlayerKeysTest, TheHitBoxMarkerTakesThreeRandomValuesWhileShiftIsHeld) {
    Keys({kKeyLeftShift});
    SeedRandom(77);
    DrawPlayer();
    const uint32_t afterOne = Game.RandomState;
    SeedRandom(77);
    Random();
    Random();
    Random();
    EXPECT_EQ(afterOne, Game.RandomState);
    Keys({});  // released: -1 is not a held key
    SeedRandom(77);
    DrawPlayer();
    EXPECT_EQ(Game.RandomState, 77u);
}

}  // namespace
