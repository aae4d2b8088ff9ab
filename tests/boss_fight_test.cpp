// Boss fights through the whole stage frame: shots tested after the boss
// update, so a bar spent by a hit changes phase on the next frame, and the
// last bar's end clearing the stage.
#include <gtest/gtest.h>

#include "bosses/boss_control.h"
#include "shell/game.h"
#include "shell/game_state.h"
#include "shell/reset.h"
#include "tests/key_support.h"
#include "tests/pool_counts.h"

namespace {

class BossFight : public testing::Test {
  protected:
    void SetUp() override {
        Game = GameState{};
        SaveData.best[0] = -1;
        ResetStage();
        SeedRandom(99);
        SceneId = 2;  // the stage 1 boss scene
        Frame();      // its first frame places the boss
    }
    // One frame with every key up; the player is never hit, so that what
    // happens is the boss's doing alone.
    static void Frame() {
        Keys({});
        PlayerState.Invulnerability = 1000;
        GameFrame();
    }
    static void ShootAtBoss() { ShotPool[0] = Shot{1, 512, 260, -1.570796}; }
};

TEST_F(BossFight, TheSceneBringsTheStage1BossIn) {
    const Boss& boss = BossPool[0];
    EXPECT_EQ(boss.kind, 7);
    EXPECT_EQ(boss.hitPoints, 1800);
    EXPECT_DOUBLE_EQ(boss.x, 512);
    EXPECT_DOUBLE_EQ(boss.y, 200);
    EXPECT_EQ(boss.phaseClock, 1);
}

TEST_F(BossFight, AHitToTwentyPointsChangesThePhaseOnTheNextFrame) {
    Boss& boss = BossPool[0];
    boss.hitPoints = 23;
    ShootAtBoss();
    Frame();
    EXPECT_EQ(boss.hitPoints, 20);
    EXPECT_EQ(boss.phase, 0);
    EXPECT_EQ(CountEffects(132), 0);  // no burst: the bar is not beaten
    Frame();
    EXPECT_EQ(boss.phase, 1);
    EXPECT_EQ(boss.hitPoints, 1800);
    EXPECT_EQ(boss.shieldTime, 119);
    EXPECT_EQ(boss.phaseClock, 1);

    // Shielded, it takes no damage from the next shot.
    ShootAtBoss();
    Frame();
    EXPECT_EQ(boss.hitPoints, 1800);
    EXPECT_EQ(ShotPool[0].active, 0);
}

TEST_F(BossFight, BeatingTheLastBarClearsTheStage) {
    Boss& boss = BossPool[0];
    while (StageClock <= 100) Frame();
    boss.phase = 2;
    boss.hitPoints = 3;
    ShootAtBoss();
    Frame();
    EXPECT_LE(boss.hitPoints, 0);
    EXPECT_EQ(CountEffects(132), 1);
    EXPECT_NE(EndClock, 0);
    // The white fade runs for 100 frames, then the stage clear screen.
    for (int frame = 0; frame < 100 && SceneId == 2; ++frame) Frame();
    EXPECT_EQ(SceneId, kSceneStageClear);
    EXPECT_EQ(SaveData.cleared[0], 1);
    EXPECT_EQ(SaveData.best[0], 10);  // cleared without a miss
    EXPECT_EQ(boss.phase, 2);  // never revived
}

}  // namespace
