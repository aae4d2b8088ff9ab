// A composed stage frame with the game's own pictures and fonts: bullets of
// every family, items, effects, the player, the side panel and the pause menu
// over its veil. The frame is written to stage_composed.png (and the same
// frame unpaused to stage_composed_running.png) in the test's working
// directory for looking at.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "enemies/stage_scripts.h"
#include "platform/kit.h"
#include "platform/kit_testing.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "stage/bullets.h"
#include "stage/items.h"
#include "stage/stage_frame.h"
#include "stage_support.h"

namespace {

constexpr int kW = 1024;

void WritePng(const char* path, const std::vector<uint32_t>& pixels) {
    const std::vector<unsigned char> png = KitTestingEncodePng(pixels.data(), kW, 768, false);
    if (std::FILE* file = std::fopen(path, "wb")) {
        std::fwrite(png.data(), 1, png.size(), file);
        std::fclose(file);
    }
}

// Rows of bullets, one family a row, as a boss pattern would lay them out.
void LayOutBullets() {
    const int rows[][6] = {
        {60, 61, 62, 63, 65, 101},  {69, 70, 71, 72, 73, 74},  {75, 76, 77, 78, 79, 64},
        {80, 81, 82, 83, 84, 85},   {86, 90, 95, 96, 100, 102}, {103, 102, 103, 102, 103, 104},
    };
    int row = 0;
    for (const auto& kinds : rows) {
        for (int column = 0; column < 6; ++column) {
            for (int copy = 0; copy < 2; ++copy) {
                const int x = 250 + column * 95 + copy * 40;
                const int y = 90 + row * 62 + copy * 14;
                SpawnBullet(kinds[column], x, y, 2, 0.4 + column * 0.9 + copy * 0.3);
            }
        }
        ++row;
    }
    // A fan of aimed red rice grains and a ring of frost near the player.
    for (int i = 0; i < 16; ++i) SpawnBullet(65, 512, 470, 3, 1.1 + i * 0.06);
    for (int i = 0; i < 24; ++i) SpawnBullet(101, 360, 560, 4, i * kPi / 12);
}

void LayOutItemsAndEffects() {
    for (int i = 0; i < 10; ++i) SpawnItem(162, 420 + i * 18, 500 + (i % 3) * 10, 1);
    SpawnItem(161, 700, 520, 1);
    SpawnEffect(132, 680, 420);
    SpawnEffect(134, 300, 640);
    SpawnEffect(137, 620, 600);
    EffectPool[2].life = 26;
    SpawnEffect(141, 460, 480);
    SpawnEffect(143, 512, 590);
}

class StageScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(KitTestingStartHeadless());
        LoadAssets();
        StartStage(1);
    }
    void TearDown() override {
        ReleaseAllKeys();
        KitTestingStop();
    }
};

TEST_F(StageScreenshot, ComposedFrameShowsThePanelThePoolsAndThePauseMenu) {
    StageClock = 37;  // past the scene's opening flash; no enemy is due
    PlayerState.Lives = 3;
    PlayerState.Charge = 73;
    PlayerState.MiniCount = 42;
    PlayerState.PlayerX = 512;
    PlayerState.PlayerY = 660;
    LayOutBullets();
    LayOutItemsAndEffects();

    // A few frames of play spread the fans and age the effects.
    for (int frame = 0; frame < 8; ++frame) {
        ClearScreen(0xFF000000u);
        StageScene1();
    }
    const std::vector<uint32_t> running = KitTestingReadPixels();
    WritePng("stage_composed_running.png", running);

    // Open the pause and let the veil reach its full darkness.
    for (int frame = 0; frame < 24; ++frame) {
        Keys(frame == 0 ? std::initializer_list<int>{kKeyEsc} : std::initializer_list<int>{});
        ClearScreen(0xFF000000u);
        StageScene1();
    }
    const std::vector<uint32_t> paused = KitTestingReadPixels();
    WritePng("stage_composed.png", paused);

    ASSERT_EQ(paused.size(), running.size());
    // The play field is darker under the veil, the panels are not veiled.
    auto brightness = [](uint32_t c) { return int(c >> 16 & 255) + int(c >> 8 & 255) + int(c & 255); };
    long fieldRunning = 0, fieldPaused = 0, panelRunning = 0, panelPaused = 0;
    for (int y = 400; y < 760; y += 4) {
        for (int x = 200; x < 820; x += 4) {
            fieldRunning += brightness(running[size_t(y) * kW + x]);
            fieldPaused += brightness(paused[size_t(y) * kW + x]);
        }
        for (int x = 0; x < 190; x += 4) {
            panelRunning += brightness(running[size_t(y) * kW + x]);
            panelPaused += brightness(paused[size_t(y) * kW + x]);
        }
    }
    EXPECT_LT(fieldPaused, fieldRunning * 3 / 5);
    EXPECT_EQ(panelPaused, panelRunning);
    EXPECT_EQ(SceneId, 1);
    EXPECT_GE(PauseFlag, 24);
}

}  // namespace
