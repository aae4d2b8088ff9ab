// Screens of every boss in every phase, as the game draws them: each boss
// scene is played from its start with the real pictures (the player stands
// still and cannot be hit), the boss is taken through its phases the way a
// spent bar does it, its pattern runs up to a chosen phaseClock, and that
// frame is rasterised and written to boss_screens/<name>.png for a person to
// judge. The checks below only make sure the screens show what they say.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_backend.h"
#include "platform/kit_testing.h"
#include "shell/assets.h"
#include "shell/game.h"
#include "shell/game_state.h"
#include "shell/reset.h"
#include "tests/key_support.h"

namespace {

struct BossScreen {
    const char* name;
    int kind;
    int phase;
    int t;          // the phaseClock of the captured frame
    int hitPoints;  // set on entering the phase when not 0 (the last bar's doubling)
};
void PrintTo(const BossScreen& s, std::ostream* out) { *out << s.name; }

const BossScreen kScreens[] = {
    {"stage1_boss_phase0", 7, 0, 560, 0},
    {"stage1_boss_phase1", 7, 1, 390, 0},
    {"stage1_boss_phase2", 7, 2, 200, 0},
    {"stage2_midboss_phase0_rings", 11, 0, 370, 0},
    {"stage2_midboss_phase0_streams", 11, 0, 640, 0},
    {"stage2_midboss_phase1", 11, 1, 300, 0},
    {"stage2_trio_phase0", 12, 0, 420, 0},
    {"stage2_trio_phase1", 12, 1, 200, 0},
    {"stage2_trio_phase2", 12, 2, 340, 0},
    {"stage3_boss_phase0", 10, 0, 480, 0},
    {"stage3_boss_phase1", 10, 1, 115, 0},
    {"stage3_boss_phase2", 10, 2, 285, 0},
    {"stage3_boss_phase3", 10, 3, 300, 0},
    {"stage4_boss_phase0", 15, 0, 150, 0},
    {"stage4_boss_phase1", 15, 1, 470, 0},
    {"stage4_boss_phase2", 15, 2, 260, 0},
    {"stage4_boss_phase3", 15, 3, 330, 0},
    {"stage4_boss_phase4", 15, 4, 310, 0},
    {"stage5_midboss_phase0", 16, 0, 250, 0},
    {"stage5_midboss_phase1", 16, 1, 200, 0},
    {"final_boss_phase0", 17, 0, 150, 0},
    {"final_boss_phase1", 17, 1, 190, 0},
    {"final_boss_phase2", 17, 2, 260, 0},
    {"final_boss_phase3", 17, 3, 200, 0},
    {"final_boss_phase4", 17, 4, 220, 0},
    {"final_boss_phase5", 17, 5, 300, 0},
    {"final_boss_phase6", 17, 6, 1710, 0},
    {"final_boss_phase6_below_1800", 17, 6, 1710, 1799},
};

int SceneOf(int kind) {
    switch (kind) {
        case 7: return 2;
        case 11: return 3;
        case 12: return 4;
        case 10: return 6;
        case 15: return 8;
        case 16: return 9;
        default: return 10;
    }
}

int SlotOf(int kind) { return kind == 7 || kind == 11 ? 0 : 1; }
bool IsTrio(int kind) { return kind == 12; }

// One frame as the kit runs it, keys up; only captured frames touch pixels.
void RunFrame(bool rasterise) {
    KitSetRasterise(rasterise);
    Keys({});
    PlayerState.Invulnerability = 2;  // never hit; the sprite shows on even frames
    KitBeginFrame();
    GameFrame();
    KitEndFrame();
}

// Ends the current bar the way shots do, so that the next update sweeps,
// showers and revives the boss into its next phase.
void SpendBar(int kind) {
    if (IsTrio(kind)) {
        for (int slot = 1; slot <= 3; ++slot) BossPool[slot].hitPoints = 0;
    } else {
        BossPool[SlotOf(kind)].hitPoints = 20;
    }
}

bool WritePng(const std::string& path, const std::vector<uint32_t>& pixels) {
    std::vector<unsigned char> png =
        KitTestingEncodePng(pixels.data(), kScreenWidth, kScreenHeight, false);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

class BossScreens : public testing::TestWithParam<BossScreen> {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(KitTestingStartHeadless());
        LoadAssets();
        std::filesystem::create_directories("boss_screens");
    }
    static void TearDownTestSuite() { KitTestingStop(); }
};

TEST_P(BossScreens, ShowsTheBossInItsPhase) {
    const BossScreen screen = GetParam();
    Game = GameState{};
    ResetStage();
    SceneId = SceneOf(screen.kind);
    SeedRandom(20240601u);
    const int slot = SlotOf(screen.kind);
    Boss& boss = BossPool[slot];

    // The scene's own schedule brings the boss in.
    for (int frame = 0; frame < 2000 && boss.hitPoints <= 0; ++frame) RunFrame(false);
    ASSERT_EQ(boss.kind, screen.kind);
    // Its entry, before any bar is spent.
    if (screen.phase > 0)
        while (boss.phaseClock < 200) RunFrame(false);
    while (boss.phase < screen.phase) {
        SpendBar(screen.kind);
        RunFrame(false);
    }
    if (screen.hitPoints != 0) boss.hitPoints = screen.hitPoints;
    while (boss.phaseClock < screen.t) RunFrame(false);
    // The player's sprite shows on even frames; the scene clock moves only
    // the scenery and the animations.
    if (StageClock % 2 != 0) StageClock += 1;
    RunFrame(true);

    EXPECT_EQ(boss.phase, screen.phase);
    EXPECT_EQ(boss.phaseClock, screen.t + 1);
    EXPECT_GT(boss.hitPoints, 0);
    std::vector<uint32_t> pixels = KitTestingReadPixels();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kScreenWidth) * kScreenHeight);
    EXPECT_TRUE(WritePng(std::string("boss_screens/") + screen.name + ".png", pixels));
}

INSTANTIATE_TEST_SUITE_P(EveryPhase, BossScreens, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<BossScreen>& test) {
                             return std::string(test.param.name);
                         });

}  // namespace
