// The stage reset and the stage frame: what the reset clears and keeps, the
// pause gate, the end of each scene, the fades and the stage records.
#include <gtest/gtest.h>

#include "shell/game.h"
#include "shell/game_state.h"
#include "shell/reset.h"
#include "stage/bullets.h"
#include "stage/items.h"
#include "stage/stage_frame.h"
#include "stage_support.h"

namespace {

// ---- The reset ----

TEST(ResetStage, ClearsTheStageAndKeepsWhatCarriesOver) {
    Game = GameState{};
    PlayerState = PlayerRecord{100, 200, 9, 5, 42, 77, 0, 33, 4, 1, 3, 2};
    SceneId = 8;
    StageClock = 999;
    PauseFlag = 12;
    MenuCursor = 2;
    QuitFlag = 1;
    EndClock = 5;
    GameOverClock = 6;
    EndingFlag = 1;
    DialoguePage = 4;
    LaunchFade = 30;
    ShotDamage = 9;
    SaveData.best[2] = 7;
    ShotPool[3] = Shot{1, 5, 5, 1};
    EnemyPool[4].hitPoints = -2;
    EnemyPool[4].x = 3;
    ItemPool[5] = Item{1, 3, 3, 162, 2, 1, 1};
    BulletPool[6] = Bullet{1, 300, 300, 2, 1, 64, 8, 17};
    EffectPool[7] = Effect{10, 20, 135, 4, 3};
    Boss& boss = BossPool[9];
    boss = Boss{500, 1, 2, 6.5, 1, 7, 30, 4, 2, 60, 45};

    ResetStage();

    EXPECT_EQ(PlayerState.PlayerX, 512.0);
    EXPECT_EQ(PlayerState.PlayerY, 668.0);
    EXPECT_EQ(PlayerState.Invulnerability, 0);
    EXPECT_EQ(PlayerState.Lives, 2);
    EXPECT_EQ(PlayerState.MiniCount, 0);
    EXPECT_EQ(PlayerState.Bombs, 1);
    EXPECT_EQ(PlayerState.DeathTimer, 0);
    EXPECT_EQ(PlayerState.Dying, 0);
    EXPECT_EQ(PlayerState.Deaths, 0);
    EXPECT_EQ(PlayerState.Extends, 0);
    EXPECT_EQ(SceneId, kSceneTitle);
    EXPECT_EQ(StageClock, 0);
    EXPECT_EQ(PauseFlag, 0);
    EXPECT_EQ(EndClock, 0);
    EXPECT_EQ(GameOverClock, 0);
    EXPECT_EQ(EndingFlag, 0);
    EXPECT_EQ(DialoguePage, 0);
    EXPECT_EQ(LaunchFade, 0);
    EXPECT_EQ(ShotDamage, 3);
    // Carried over.
    EXPECT_EQ(PlayerState.Charge, 77);
    EXPECT_EQ(PlayerState.BombCooldown, 33);
    EXPECT_EQ(MenuCursor, 2);
    EXPECT_EQ(QuitFlag, 1);
    EXPECT_EQ(SaveData.best[2], 7);
    // Shots, enemies and items are zeroed whole.
    EXPECT_EQ(ShotPool[3].x, 0.0);
    EXPECT_EQ(EnemyPool[4].hitPoints, 0);
    EXPECT_EQ(EnemyPool[4].x, 0.0);
    EXPECT_EQ(ItemPool[5].kind, 0);
    // Bullets and effects are only marked free: later spawns inherit the rest.
    EXPECT_EQ(BulletPool[6].active, 0);
    EXPECT_EQ(BulletPool[6].size, 8);
    EXPECT_EQ(BulletPool[6].timer, 17);
    EXPECT_EQ(EffectPool[7].life, 0);
    EXPECT_EQ(EffectPool[7].kind, 135);
    // A boss slot keeps only its speed and freeze.
    EXPECT_EQ(boss.hitPoints, 0);
    EXPECT_EQ(boss.kind, 0);
    EXPECT_EQ(boss.x, 0.0);
    EXPECT_EQ(boss.phase, 0);
    EXPECT_EQ(boss.phaseClock, 0);
    EXPECT_EQ(boss.memo, 0);
    EXPECT_EQ(boss.shieldTime, 0);
    EXPECT_EQ(boss.speed, 6.5);
    EXPECT_EQ(boss.freezeTime, 45);
}

TEST(ResetStage, ABulletSpawnedAfterTheResetInheritsTheOldTimer) {
    StartStage(1);
    SpawnTimedBullet(77, 40, 300, 300, 1, 0);  // kind 77 keeps its timer from SpawnBullet
    ResetStage();
    SpawnBullet(77, 300, 300, 1, 0);
    EXPECT_EQ(BulletPool[0].timer, 40);
}

// ---- The pause gate ----

class StageFrameTest : public ::testing::Test {
protected:
    void SetUp() override { StartStage(1); }
};

TEST_F(StageFrameTest, AnUnpausedFrameAdvancesTheClockAndEveryPool) {
    SpawnBullet(60, 500, 300, 2, 0);
    SpawnItem(162, 500, 300, 1);
    SpawnEffect(132, 500, 300);
    ShotPool[0] = Shot{1, 500, 500, -kHalfPi};
    StageFrame();
    EXPECT_EQ(StageClock, 1);
    EXPECT_EQ(BulletPool[0].x, 502.0);
    EXPECT_EQ(ItemPool[0].y, 301.0);
    EXPECT_EQ(EffectPool[0].life, 14);
    EXPECT_NEAR(ShotPool[0].y, 480.0, 1e-9);
    EXPECT_EQ(PlayerState.Charge, 1);
}

TEST_F(StageFrameTest, WhilePausedNothingMovesButTheEndCheckStillRecordsEndClock) {
    StageClock = 1801;
    PlayerState.Lives = -1;
    SpawnBullet(60, 300, 300, 2, 0);
    SpawnItem(162, 500, 300, 1);
    SpawnEffect(132, 500, 300);
    ShotPool[0] = Shot{1, 500, 500, -kHalfPi};
    PauseFlag = 1;
    const GameState before = Game;
    for (int frame = 0; frame < 10; ++frame) StageFrame();
    EXPECT_EQ(StageClock, 1801);
    EXPECT_EQ(BulletPool[0].x, 300.0);
    EXPECT_EQ(ItemPool[0].y, 300.0);
    EXPECT_EQ(EffectPool[0].life, 15);
    EXPECT_EQ(ShotPool[0].y, 500.0);
    EXPECT_EQ(PlayerState.Charge, before.PlayerState.Charge);
    EXPECT_EQ(PlayerState.Invulnerability, 0);  // the end action does not run
    EXPECT_EQ(EndClock, 1801);
    EXPECT_EQ(GameOverClock, 1801);
    EXPECT_EQ(PauseFlag, 11);  // the menu counts the paused frames
}

TEST_F(StageFrameTest, CollisionsAreNotTestedWhilePaused) {
    SpawnBullet(60, 512, 668, 0, 0);
    PauseFlag = 1;
    StageFrame();
    EXPECT_EQ(PlayerState.Dying, 0);
    PauseFlag = 0;
    StageFrame();
    EXPECT_EQ(PlayerState.Dying, 1);
}

// ---- The end of each scene ----

struct EndCase {
    int scene;
    int clock;
    int phase;  // of the scene's boss: slot 0 in scenes 2 and 3, slot 1 elsewhere
    bool ended;
};

constexpr EndCase kEndCases[] = {
    {1, 1800, 0, false}, {1, 1801, 0, true},  {3, 1801, 1, true},   {5, 1800, 0, false},
    {2, 100, 2, false},  {2, 101, 2, true},   {4, 5000, 1, false},  {4, 0, 2, true},
    {6, 0, 2, true},     {6, 9999, 1, false}, {7, 3200, 0, false},  {7, 3201, 0, true},
    {8, 0, 3, false},    {8, 0, 4, true},     {9, 1000, 1, false},  {9, 1001, 1, true},
    {10, 0, 5, false},   {10, 0, 6, true},    {0, 99999, 9, false}, {11, 99999, 9, false},
    // The stage 1 boss's bar emptied in phase 0 or 1: it revives next frame.
    {2, 5000, 0, false}, {2, 5000, 1, false},
    // So do the mid-bosses of scenes 3 and 9 in their first phase.
    {3, 5000, 0, false}, {9, 5000, 0, false},
};

TEST(SceneEnded, EachSceneEndsByItsClockOrByItsBossesPhase) {
    for (const EndCase& c : kEndCases) {
        SCOPED_TRACE(testing::Message() << "scene " << c.scene << " clock " << c.clock
                                        << " phase " << c.phase);
        StartStage(c.scene);
        StageClock = c.clock;
        BossPool[c.scene == 2 || c.scene == 3 ? 0 : 1].phase = c.phase;
        EXPECT_EQ(SceneEnded(), c.ended ? 1 : 0);
    }
}

TEST(SceneEnded, NoSceneEndsWhileAnEnemyOrABossIsAlive) {
    StartStage(1);
    StageClock = 100000;
    PlaceEnemy(999, 500, 300, 1);
    EXPECT_EQ(SceneEnded(), 0);
    EnemyPool[999].hitPoints = -5;  // dead records do not count
    EXPECT_EQ(SceneEnded(), 1);
    BossPool[9].hitPoints = 1;
    EXPECT_EQ(SceneEnded(), 0);
    StartStage(10);
    BossPool[1].phase = 6;
    BossPool[1].hitPoints = 3;
    EXPECT_EQ(SceneEnded(), 0);
}

// ---- Boss scenes: the clear fade and the records ----

class ClearTest : public StageFrameTest {
protected:
    // A boss scene whose boss was beaten on the frame at `clock`.
    void EndBossScene(int scene, int clock) {
        StartStage(scene);
        StageClock = clock;
        BossPool[1].phase = 6;
        for (int& best : SaveData.best) best = -1;
    }
    int RunUntilSceneChanges(int limit) {
        const int scene = SceneId;
        int frames = 0;
        while (SceneId == scene && frames < limit) {
            StageFrame();
            ++frames;
        }
        return frames;
    }
};

TEST_F(ClearTest, ABossSceneFadesToTheStageClearAHundredFramesLater) {
    EndBossScene(4, 400);
    PlayerState.Deaths = 1;
    StageFrame();
    EXPECT_EQ(EndClock, 400);
    EXPECT_EQ(PlayerState.Invulnerability, 1);
    EXPECT_EQ(SaveData.cleared[1], 1);
    EXPECT_EQ(SaveData.best[1], 2);
    // StageClock reaches 500 = EndClock + 100 on the 100th frame.
    EXPECT_EQ(RunUntilSceneChanges(200), 99);
    EXPECT_EQ(SceneId, kSceneStageClear);
    EXPECT_EQ(StageClock, 0);
    EXPECT_EQ(PlayerState.Lives, 2);  // no reset on the way to the stage clear
}

TEST_F(ClearTest, TheBestRecordKeepsTheMostLivesAndANoMissClearStoresTen) {
    struct Case {
        int stored, lives, deaths, best;
    };
    const Case cases[] = {
        {-1, 1, 1, 1}, {3, 1, 2, 3}, {1, 4, 1, 4}, {3, 0, 0, 10}, {12, 5, 0, 10}, {-1, -1, 3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " " << c.lives << " " << c.deaths);
        EndBossScene(6, 50);
        SaveData.best[2] = c.stored;
        PlayerState.Lives = c.lives;
        PlayerState.Deaths = c.deaths;
        StageFrame();
        EXPECT_EQ(SaveData.best[2], c.best);
        EXPECT_EQ(SaveData.cleared[2], 1);
    }
}

TEST_F(ClearTest, TheFinalBossLeadsToTheEndingThroughTheReset) {
    EndBossScene(10, 200);
    PlayerState.Lives = 1;
    PlayerState.Deaths = 2;
    PlayerState.Charge = 64;
    EXPECT_EQ(RunUntilSceneChanges(200), 100);
    EXPECT_EQ(SceneId, kSceneEnding);
    EXPECT_EQ(StageClock, 0);
    EXPECT_EQ(DialoguePage, 0);
    EXPECT_EQ(PlayerState.Lives, 2);  // the reset ran
    EXPECT_EQ(PlayerState.Charge, 100);  // filled on the way and kept by the reset
    EXPECT_EQ(SaveData.cleared[4], 1);
    // The record is the player's, taken before the reset: one spare life
    // after two misses, not a no-miss 10.
    EXPECT_EQ(SaveData.best[4], 1);
}

TEST_F(ClearTest, AFreshStageAfterTheEndingShowsTheStageClearAgain) {
    EndBossScene(10, 200);
    RunUntilSceneChanges(200);
    ASSERT_EQ(SceneId, kSceneEnding);
    ResetStage();  // leaving the ending
    SceneId = 2;
    StageClock = 200;
    BossPool[0].phase = 2;  // the stage 1 boss beaten in its last phase
    RunUntilSceneChanges(200);
    EXPECT_EQ(SceneId, kSceneStageClear);
}

TEST_F(ClearTest, StageOneBossSceneEndsOnlyAfterAHundredFrames) {
    StartStage(2);
    BossPool[0].phase = 2;
    StageClock = 100;
    StageFrame();
    EXPECT_EQ(EndClock, 0);
    StageFrame();
    EXPECT_EQ(EndClock, 101);
    EXPECT_EQ(SaveData.cleared[0], 1);
}

// Many shots in one frame can take a middle bar from above 20 to 0: nobody is
// alive until the next frame revives the boss, but the stage is not cleared.
TEST_F(ClearTest, AnEmptiedMiddleBarOfTheStageOneBossRecordsNoClear) {
    StartStage(2);
    StageClock = 500;
    Boss& boss = BossPool[0];
    boss.kind = 7;
    boss.phase = 1;
    boss.hitPoints = 25;
    boss.x = 512;
    boss.y = 200;
    // Ten shots that reach the boss in this frame's contact test: 30 points.
    for (int i = 0; i < 10; ++i) ShotPool[i] = Shot{1, 512.0, 220.0, -kHalfPi};
    StageFrame();
    ASSERT_LE(boss.hitPoints, 0);
    EXPECT_EQ(EndClock, 0);
    EXPECT_EQ(SaveData.cleared[0], 0);
    StageFrame();
    EXPECT_EQ(boss.hitPoints, 1800) << "revived for its last bar";
    EXPECT_EQ(boss.phase, 2);
    EXPECT_EQ(SceneId, 2);
}

// The same gap in the road scenes with a mid-boss: a charge burst that empties
// the first bar after the scene's clock must not end the scene, or the
// dialogue would start its wait and clear the bullets while the mid-boss
// revives, and show its first page at once after the real defeat.
TEST_F(ClearTest, AChargeBurstThatEmptiesAMidBossesFirstBarDoesNotEndTheRoadScene) {
    struct MidBoss {
        int scene, slot, kind, clock, revivedHitPoints;
    };
    for (const MidBoss& mid : {MidBoss{3, 0, 11, 1900, 1400}, MidBoss{9, 1, 16, 1100, 1200}}) {
        SCOPED_TRACE(testing::Message() << "scene " << mid.scene);
        StartStage(mid.scene);
        StageClock = mid.clock;
        Boss& boss = BossPool[mid.slot];
        boss.kind = mid.kind;
        boss.hitPoints = 27;
        boss.x = 512;
        boss.y = 250;
        SpawnBullet(60, 250, 50, 0, 0);  // far from the player
        PlayerState.PlayerX = 512;
        PlayerState.PlayerY = 330;
        PlayerState.Charge = 100;
        Keys({kKeyZ});  // the press that fires the burst
        StageFrame();
        ASSERT_LE(boss.hitPoints, 0) << "the burst emptied the bar in one frame";
        EXPECT_EQ(EndClock, 0);
        EXPECT_EQ(BulletPool[0].active, 1);
        Keys({kKeyZ});
        StageFrame();
        EXPECT_EQ(boss.hitPoints, mid.revivedHitPoints) << "revived for its last bar";
        EXPECT_EQ(boss.phase, 1);
        EXPECT_EQ(EndClock, 0);
    }
}

// ---- Losing the last life ----

TEST_F(ClearTest, TheGameOverFadeSwitchesAHundredFramesAfterTheLastLife) {
    StartStage(3);
    StageClock = 250;
    PlayerState.Lives = -1;
    EXPECT_EQ(RunUntilSceneChanges(200), 100);
    EXPECT_EQ(GameOverClock, 250);
    EXPECT_EQ(SceneId, kSceneGameOver);
    EXPECT_EQ(StageClock, 0);
}

TEST_F(ClearTest, PlayGoesOnUnderTheGameOverFade) {
    StartStage(3);
    StageClock = 250;
    PlayerState.Lives = -1;
    SpawnBullet(60, 300, 300, 2, 0);
    for (int frame = 0; frame < 50; ++frame) StageFrame();
    EXPECT_EQ(SceneId, 3);
    EXPECT_EQ(BulletPool[0].x, 400.0);
}

TEST_F(ClearTest, WhenBothFadesWouldFinishTogetherTheStageClearWins) {
    EndBossScene(8, 300);
    PlayerState.Lives = -1;
    RunUntilSceneChanges(200);
    EXPECT_EQ(GameOverClock, 300);
    EXPECT_EQ(SceneId, kSceneStageClear);
}

TEST_F(ClearTest, ThePauseHoldsTheGameOverFade) {
    StartStage(5);
    StageClock = 40;
    PlayerState.Lives = -1;
    StageFrame();
    PauseFlag = 1;
    for (int frame = 0; frame < 500; ++frame) StageFrame();
    EXPECT_EQ(SceneId, 5);
    EXPECT_EQ(StageClock, 41);
}

}  // namespace
