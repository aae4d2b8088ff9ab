// The frame callbacks: the values GameInit starts the game with, and the
// scene switch of GameFrame with its quit result.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_backend.h"
#include "platform/kit_testing.h"
#include "shell/game.h"
#include "tests/run_support.h"

namespace {

// Each test starts the headless kit in its own empty working directory,
// where the game keeps "save.sav".
class StartTest : public testing::Test {
protected:
    StartTest() : scratch_("sora-start-test") { scratch_.Enter(); }
    void SetUp() override {
        ASSERT_TRUE(KitTestingStartHeadless());
        Game = GameState{};  // as the program starts: everything zero
    }
    void TearDown() override { KitTestingStop(); }

    ScratchDirectory scratch_;
};

TEST_F(StartTest, GameInitStartsAtTheTitleWithTheStartValuesAndAFreshRecord) {
    KitSetCalendarTime(1234567u);
    GameInit();

    // Everything not named stays zero: the charge gauge, ShotDamage, the
    // bosses and the effects wait for the first stage reset.
    GameState expected{};
    expected.RandomState = 1234567u;  // seeded, and not drawn from at start
    expected.PlayerState.PlayerX = 512.0;
    expected.PlayerState.PlayerY = 668.0;
    expected.PlayerState.Lives = 2;
    expected.PlayerState.Bombs = 1;
    expected.SaveData.marker = 1;
    for (int32_t& best : expected.SaveData.best) best = -1;
    EXPECT_TRUE(Game == expected);
    EXPECT_EQ(KitTestingTextureAlpha(2), 128) << "the pictures are loaded";
    EXPECT_EQ(KitTestingTextureAlpha(188), 255);
}

TEST_F(StartTest, GameInitTakesAValidRecord) {
    const int32_t record[13] = {0, 1, 1, 0, 0, 0, 0, 3, -1, -1, -1, -1, 0};
    std::ofstream("save.sav", std::ios::binary).write(reinterpret_cast<const char*>(record), 52);
    GameInit();
    EXPECT_EQ(SaveLoaded, 1);
    EXPECT_EQ(SaveData.cleared[0], 1);
    EXPECT_EQ(SaveData.best[0], 3);
    EXPECT_EQ(SceneId, kSceneTitle);
}

// A scene number outside 0..14 runs nothing: a black screen, the state as it
// was, and the game going on.
TEST_F(StartTest, AnUndefinedSceneLeavesABlackScreenAndTheGameRunning) {
    for (int scene : {-1, 15, 1000}) {
        SCOPED_TRACE(scene);
        Game = GameState{};
        SceneId = scene;
        StageClock = 77;
        const GameState before = Game;
        EXPECT_EQ(GameFrame(), 0);
        EXPECT_TRUE(Game == before);
        const std::vector<uint32_t> screen = KitTestingReadPixels();
        EXPECT_EQ(screen[0], 0xFF000000u);
        EXPECT_EQ(screen[768 / 2 * 1024 + 512], 0xFF000000u);
    }
}

TEST_F(StartTest, GameFrameAsksToEndOnlyWhenQuitFlagIsOne) {
    const struct {
        int flag, result;
    } cases[] = {{0, 0}, {1, 1}, {2, 0}, {-1, 0}};
    for (const auto& c : cases) {
        SceneId = 99;
        QuitFlag = c.flag;
        EXPECT_EQ(GameFrame(), c.result) << "QuitFlag " << c.flag;
    }
}

}  // namespace
