// The pictures each scene wants decoded (host/picture_plan.h), and the whole
// game played with them: with the kit's own rasteriser drawing, no draw of
// normal play waits for its picture, and the decoded pictures stay far below
// the 150 MB that all of them take.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "generated/asset_ids.h"
#include "host/picture_plan.h"
#include "platform/kit.h"
#include "platform/kit_backend.h"
#include "platform/kit_testing.h"
#include "shell/game_state.h"
#include "tests/autopilot.h"
#include "tests/in_process_support.h"
#include "tests/run_support.h"

namespace {

struct PlanCase {
    const char* name;
    int scene, launchFade, menuCursor, endClock, gameOverClock, pause, clock;
    std::vector<int> wanted, notWanted;
};

class PictureWants : public testing::TestWithParam<PlanCase> {};

TEST_P(PictureWants, NowAndNext) {
    const PlanCase& c = GetParam();
    static GameState game;
    game = GameState{};
    game.SceneId = c.scene;
    game.LaunchFade = c.launchFade;
    game.MenuCursor = c.menuCursor;
    game.EndClock = c.endClock;
    game.GameOverClock = c.gameOverClock;
    game.PauseFlag = c.pause;
    game.StageClock = c.clock;
    const std::bitset<256> wanted = PicturePlan::WantedIn(game);
    for (int id : c.wanted) EXPECT_TRUE(wanted.test(size_t(id))) << c.name << ": texture " << id;
    for (int id : c.notWanted) EXPECT_FALSE(wanted.test(size_t(id))) << c.name << ": texture " << id;
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, PictureWants,
    testing::Values(
        PlanCase{"title", 0, 0, 0, 0, 0, 0, 0, {RC_IMAGE_TITLE, RC_TITLE_ROGO, RC_BG_SELECT, RC_IMAGE_ST5}, {RC_BG_1_0}},
        PlanCase{"stage_select", 11, 0, 3, 0, 0, 0, 0, {RC_BG_SELECT, RC_IMAGE_ST4}, {RC_BG_4_0, RC_IMAGE_TITLE}},
        PlanCase{"launching_stage_4", 11, 10, 3, 0, 0, 0, 0, {RC_BG_4_0, RC_BG_4_5, RC_WCOVER_L, RC_IMAGE_ST4},
                 {RC_BG_1_0, RC_IMAGE_ST1, RC_STAND_B4}},
        PlanCase{"stage_1_road_starting", 1, 0, 0, 0, 0, 0, 10, {RC_BG_1_0}, {RC_STAND_B1}},
        PlanCase{"stage_1_boss", 2, 0, 0, 0, 0, 0, 500, {RC_BG_1_0}, {RC_STAND_B1, RC_BG_CLEAR}},
        PlanCase{"back_to_the_title", 11, 10, 5, 0, 0, 0, 0, {RC_IMAGE_TITLE}, {RC_BG_1_0, RC_BG_5}},
        PlanCase{"stage_1_road", 1, 0, 0, 0, 0, 0, 100, {RC_BG_1_0, RC_BG_1_1, RC_STAND_B1, RC_STAND_B1_DOUBT, RC_HERO_STAND1_WORRIED},
                 {RC_BG_2_0, RC_IMAGE_TITLE, RC_BG_CLEAR}},
        PlanCase{"stage_2_boss_cleared", 4, 0, 0, 30, 0, 0, 0, {RC_BG_2_3, RC_BG_CLEAR}, {RC_END_1}},
        PlanCase{"final_boss_cleared", 10, 0, 0, 30, 0, 0, 0, {RC_BG_5, RC_END_1, RC_END_4}, {RC_BG_CLEAR}},
        PlanCase{"game_over_fade", 3, 0, 0, 0, 20, 0, 0, {RC_BG_2_0, RC_BG_OVER}, {RC_IMAGE_TITLE}},
        PlanCase{"paused", 5, 0, 0, 0, 0, 1, 0, {RC_BG_3_0, RC_BG_SELECT, RC_IMAGE_ST1}, {}},
        PlanCase{"game_over", 12, 0, 0, 0, 0, 0, 0, {RC_BG_OVER, RC_IMAGE_TITLE}, {RC_BG_1_0}},
        PlanCase{"ending", 14, 0, 0, 0, 0, 0, 0, {RC_END_2, RC_IMAGE_TITLE}, {RC_BG_5}}),
    [](const testing::TestParamInfo<PlanCase>& param) { return std::string(param.param.name); });

// The whole game as the autopilot plays it, every frame drawn (its pixels
// left out, for speed) with the plan followed as the program follows it,
// and the decoders given the time each frame would give them.
TEST(PicturePlanPlay, NoDrawOfTheWholeGameWaitsForItsPicture) {
    ScratchDirectory scratch("sora-picture-plan");
    scratch.Enter();
    KitPreloadImages();
    ASSERT_TRUE(KitTestingStartHeadless());
    ASSERT_TRUE(KitTestingOwnRasteriser());
    KitTestingDiscardDraws(true);
    PicturePlan plan;
    KitSetRasterise(true);
    plan.Follow(Game = GameState{});
    KitTestingAwaitWantedPictures();
    StartGameInProcess(2);  // the whole-game test's seed
    plan.Follow(Game);
    autopilot::Pilot pilot;
    int waitsAtStart = -1;
    size_t mostResident = 0;
    int64_t frames = 0;
    for (; frames < 200000; ++frames) {
        const autopilot::Keys keys = autopilot::ChooseKeys(pilot);
        bool down[kKeyCodeCount] = {};
        autopilot::KeysToCodes(keys, down);
        KitRefreshKeys(down);
        KitSetRasterise(true);
        KitBeginFrame();
        const bool quit = GameFrame() != 0;
        plan.Follow(Game);
        if (quit) break;
        // A frame lasts 16.7 ms, time enough for the decoders to catch up.
        KitTestingAwaitWantedPictures();
        KitEndFrame();
        if (frames == 0) waitsAtStart = KitTestingPictureWaits();
        mostResident = std::max(mostResident, KitTestingResidentPictureBytes() + KitTestingPreloadedBytes());
    }
    EndGameInProcess();
    const int waits = KitTestingPictureWaits() - waitsAtStart;
    KitTestingDiscardDraws(false);
    KitTestingStop();
    EXPECT_GT(frames, 30000) << "the play ended early";
    EXPECT_EQ(waits, 0) << "draws waited for their pictures";
    EXPECT_LT(mostResident, size_t(48) << 20) << "decoded pictures at most";
    std::printf("%lld frames: %d draws waited after the first frame, at most %.1f MB of pictures decoded\n",
                static_cast<long long>(frames), waits, double(mostResident) / (1 << 20));
}

}  // namespace
