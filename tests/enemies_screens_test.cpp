// Screens of the road scenes and the dialogues, as the game draws them, for a
// person to judge: every wave of every fairy kind (both ways where a kind
// flies both ways, frozen after a bomb where it can survive one) and every
// page of the five dialogues. Each road scene is played from its start with
// the real pictures; the player stands still, cannot be hit and does not
// shoot. Frames are written to enemies_screens/<name>.png. The checks below
// only make sure the screens show what they say.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "enemies/dialogue_script.h"
#include "platform/kit.h"
#include "platform/kit_backend.h"
#include "platform/kit_testing.h"
#include "shell/assets.h"
#include "shell/game.h"
#include "shell/game_state.h"
#include "shell/reset.h"

namespace {

struct RoadScreen {
    const char* name;
    int scene;
    int clock;                // the StageClock of the captured frame
    std::vector<int> kinds;   // on screen, alive
    int bombClock = -1;       // X is pressed on this frame
};
void PrintTo(const RoadScreen& s, std::ostream* out) { *out << s.name; }

const RoadScreen kRoadScreens[] = {
    {"stage1_red_small_both_ways", 1, 150, {36}},
    {"stage1_green_small", 1, 196, {36, 42}},
    {"stage1_crossfire", 1, 1030, {36}},
    {"stage1_red_large", 1, 1230, {21}},
    {"stage1_blue_large_fan", 1, 1846, {24}},
    {"stage1_frozen_after_bomb", 1, 1860, {21, 24}, 1840},
    {"stage2_green_large_and_blue", 3, 170, {28, 24}},
    {"stage2_red_small_fans", 3, 530, {37}},
    {"stage3_blue_dive", 5, 130, {25}},
    {"stage3_rising_fans", 5, 350, {43}},
    {"stage3_amber_large", 5, 580, {30}},
    {"stage3_rain", 5, 1200, {45}},
    {"stage3_fan_fairy", 5, 1750, {31}},
    {"stage4_rain_both_ways", 7, 120, {45}},
    {"stage4_frozen_rain", 7, 126, {45}, 112},
    {"stage4_columns", 7, 520, {32, 33}},
    {"stage4_fan_pair", 7, 1700, {31}},
    {"stage4_rising_fans", 7, 1800, {44}},
    {"stage4_drifters", 7, 2750, {38}},
    {"stage4_frozen_drifters", 7, 2778, {38}, 2762},
    {"stage5_pink_guards", 9, 90, {34}},
    {"stage5_frozen_pink_guards", 9, 100, {34}, 80},
};

// One frame as the kit runs it; only captured frames touch pixels.
void RunFrame(bool rasterise, int key = 0) {
    KitSetRasterise(rasterise);
    bool down[kKeyCodeCount] = {};
    if (key != 0) down[key] = true;
    KitRefreshKeys(down);
    PlayerState.Invulnerability = 2;  // never hit; the sprite shows on even frames
    KitBeginFrame();
    GameFrame();
    KitEndFrame();
}

bool WritePng(const std::string& path, const std::vector<uint32_t>& pixels) {
    std::vector<unsigned char> png =
        KitTestingEncodePng(pixels.data(), kScreenWidth, kScreenHeight, false);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

void Capture(const std::string& name) {
    // The player's sprite shows on even frames.
    RunFrame(true);
    const std::vector<uint32_t> pixels = KitTestingReadPixels();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kScreenWidth) * kScreenHeight);
    EXPECT_TRUE(WritePng("enemies_screens/" + name + ".png", pixels)) << name;
}

void StartScene(int scene) {
    Game = GameState{};
    ResetStage();
    SceneId = scene;
    SeedRandom(20240701u);
}

class EnemyScreens : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(KitTestingStartHeadless());
        DefineDefaultFont();
        LoadTextures();
        DefineFonts();
        std::filesystem::create_directories("enemies_screens");
    }
    static void TearDownTestSuite() { KitTestingStop(); }
};

class RoadScreens : public EnemyScreens, public testing::WithParamInterface<RoadScreen> {};

TEST_P(RoadScreens, ShowTheWave) {
    const RoadScreen& screen = GetParam();
    StartScene(screen.scene);
    // The captured frame is the one whose StageClock is `clock`; an even
    // clock keeps the player in view.
    ASSERT_EQ(screen.clock % 2, 0) << screen.name;
    while (StageClock < screen.clock) {
        // Stage 2's fans wait for the gatekeeper: it is beaten on its way in.
        if (screen.scene == 3 && StageClock == 420) {
            BossPool[0].phase = 1;
            BossPool[0].hitPoints = 0;
        }
        RunFrame(false, StageClock == screen.bombClock ? kKeyX : 0);
    }
    Capture(screen.name);

    for (int kind : screen.kinds) {
        int alive = 0;
        int frozen = 0;
        for (const Enemy& enemy : EnemyPool) {
            if (enemy.hitPoints < 1 || enemy.kind != kind) continue;
            alive += 1;
            frozen += enemy.freezeTime > 0;
        }
        EXPECT_GT(alive, 0) << screen.name << ": kind " << kind;
        if (screen.bombClock >= 0) { EXPECT_EQ(frozen, alive) << screen.name << ": kind " << kind; }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWave, RoadScreens, testing::ValuesIn(kRoadScreens),
                         [](const testing::TestParamInfo<RoadScreen>& test) {
                             return std::string(test.param.name);
                         });

// The clock after which each road scene may end.
int EndOfRoad(int scene) { return scene == 7 ? 3200 : scene == 9 ? 1000 : 1800; }

// The mid-bosses of scenes 3 (slot 0) and 9 (slot 1) beaten in their last
// phase, as the end of those scenes requires.
void BeatMidBoss(int scene) {
    if (scene == 3) BossPool[0].phase = 1;
    if (scene == 9) BossPool[1].phase = 1;
}

TEST_F(EnemyScreens, EveryDialoguePage) {
    for (int dialogue = 1; dialogue <= 5; ++dialogue) {
        const int road = 2 * dialogue - 1;
        StartScene(road);
        // Nobody is left: the scene ends as soon as its clock has passed.
        StageClock = EndOfRoad(road) + 1;
        BeatMidBoss(road);
        const int pages = FindConversation(dialogue).pageCount;
        for (int page = 0; page < pages; ++page) {
            // A press turns a page; the wait comes before the first page.
            if (page == 0) {
                for (int wait = 0; EndClock == 0 || StageClock <= EndClock + 60; ++wait) {
                    ASSERT_LT(wait, 1000) << "dialogue " << dialogue << " never began";
                    RunFrame(false);
                }
            } else {
                RunFrame(false, kKeyZ);
                RunFrame(false);
            }
            if (StageClock % 2 != 0) RunFrame(false);
            ASSERT_EQ(SceneId, road) << "dialogue " << dialogue;
            ASSERT_EQ(DialoguePage, page) << "dialogue " << dialogue;
            Capture("dialogue" + std::to_string(dialogue) + "_page" + std::to_string(page));
        }
        RunFrame(false, kKeyZ);
        EXPECT_EQ(SceneId, road + 1) << "dialogue " << dialogue << " hands over";
    }
}

}  // namespace
