// DrawEnemies on the headless kit: each living enemy's picture of the moment,
// at its size, centred on its truncated position, mirrored by the facing
// rule, in slot order; dead and free records are not drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "enemies/enemies.h"
#include "platform/kit.h"
#include "platform/kit_backend.h"
#include "platform/kit_testing.h"
#include "shell/game_state.h"

namespace {

constexpr uint32_t kBackground = 0xFF000000u;

// Picture `id` is split down the middle: its left half shows green 100, its
// right half green 200, and red tells the id.
uint32_t LeftHalf(int id) { return 0xFF000000u | uint32_t(id * 4) << 16 | 100u << 8; }
uint32_t RightHalf(int id) { return 0xFF000000u | uint32_t(id * 4) << 16 | 200u << 8; }

struct Seen {
    int id;       // 0: background
    bool mirrored;
};

class EnemyPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(KitTestingStartHeadless());
        for (int id = 21; id <= 47; ++id) {
            const int size = id < 36 ? 96 : 64;
            std::vector<uint32_t> pixels(size_t(size) * size);
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    pixels[size_t(y) * size + x] = x < size / 2 ? LeftHalf(id) : RightHalf(id);
                }
            }
            const std::string name = "TEST_FAIRY_" + std::to_string(id);
            const std::vector<unsigned char> png = KitTestingEncodePng(pixels.data(), size, size);
            KitTestingAddResource(name.c_str(), "IMAGE", png.data(), png.size());
            ASSERT_EQ(CreateTexture(id, 0, name.c_str(), 0, 0), kTextureOk);
        }
    }
    static void TearDownTestSuite() {
        KitTestingStop();
        KitTestingClearResources();
    }
    void SetUp() override {
        Game = GameState{};
        StageClock = 15;  // the second picture of every group
    }

    static std::vector<uint32_t> Draw() {
        ClearScreen(kBackground);
        DrawEnemies();
        return KitTestingReadPixels();
    }

    // What lies at (x, y): which picture, and whether its left edge is on
    // the right; `fromLeft` says the pixel is in the picture's left part.
    static Seen At(const std::vector<uint32_t>& screen, int x, int y, bool fromLeft) {
        const uint32_t c = screen[size_t(y) * kScreenWidth + x];
        const int red = int(c >> 16) & 255, green = int(c >> 8) & 255;
        if (green == 0) return {0, false};
        const bool leftHalf = green < 150;
        return {red / 4, leftHalf != fromLeft};
    }
};

TEST_F(EnemyPictures, EachKindShowsItsGroupsPictureAtItsSizeOnItsTruncatedCentre) {
    struct Look {
        int kind, group, size;
    };
    const Look looks[] = {
        {21, 21, 96}, {24, 24, 96}, {25, 24, 96}, {28, 27, 96}, {30, 30, 96}, {31, 30, 96},
        {32, 30, 96}, {33, 33, 96}, {34, 33, 96}, {36, 36, 64}, {37, 36, 64}, {38, 36, 64},
        {42, 42, 64}, {43, 42, 64}, {44, 42, 64}, {45, 45, 64},
    };
    for (const Look& look : looks) {
        SetUp();
        // Heading left: never mirrored.
        EnemyPool[3] = Enemy{1, 400.9, 300.7, 2, 3.141592, look.kind, 0, 0, 0};
        const std::vector<uint32_t> screen = Draw();
        const int half = look.size / 2;
        const int left = 400 - half, right = 400 + half - 1;
        const int top = 300 - half, bottom = 300 + half - 1;
        const std::string where = "kind " + std::to_string(look.kind);
        EXPECT_EQ(At(screen, left, 300, true).id, look.group + 1) << where;
        EXPECT_FALSE(At(screen, left, 300, true).mirrored) << where;
        EXPECT_EQ(At(screen, right, 300, false).id, look.group + 1) << where;
        EXPECT_EQ(At(screen, 400, top, true).id, look.group + 1) << where;
        EXPECT_EQ(At(screen, 400, bottom, true).id, look.group + 1) << where;
        EXPECT_EQ(At(screen, left - 1, 300, true).id, 0) << where;
        EXPECT_EQ(At(screen, right + 1, 300, true).id, 0) << where;
        EXPECT_EQ(At(screen, 400, top - 1, true).id, 0) << where;
        EXPECT_EQ(At(screen, 400, bottom + 1, true).id, 0) << where;
    }
}

TEST_F(EnemyPictures, SmallFairiesFlyingRightAreMirroredAndFrozenOnesStandStill) {
    struct Case {
        int kind;
        double angle;
        int freezeTime;
        int id;
        bool mirrored;
    };
    const Case cases[] = {
        {36, 0, 0, 37, true},          {36, -0.392699, 0, 37, true}, {43, 3.534291, 0, 43, false},
        {45, 1.570796, 0, 46, false},  {45, 0, 0, 46, true},         {21, 0, 0, 22, false},
        {45, 0, 60, 45, false},        // frozen: the first picture, unmirrored
        {36, 0, 60, 37, true},         // the red ones go on flapping and facing
        {24, 0, 60, 24, false},
    };
    for (const Case& c : cases) {
        SetUp();
        EnemyPool[0] = Enemy{5, 500, 400, 3, c.angle, c.kind, 0, 0, c.freezeTime};
        const Seen seen = At(Draw(), 500 - 30, 400, true);
        const std::string where = "kind " + std::to_string(c.kind) + " angle " +
                                  std::to_string(c.angle) + " freeze " +
                                  std::to_string(c.freezeTime);
        EXPECT_EQ(seen.id, c.id) << where;
        EXPECT_EQ(seen.mirrored, c.mirrored) << where;
    }
}

TEST_F(EnemyPictures, OnlyLivingEnemiesAreDrawnAndLaterSlotsLieOnTop) {
    EnemyPool[0] = Enemy{1, 300, 300, 0, 3.141592, 21, 0, 0, 0};
    EnemyPool[1] = Enemy{1, 300, 300, 0, 3.141592, 33, 0, 0, 0};  // same place, drawn after
    EnemyPool[2] = Enemy{-2, 600, 300, 0, 3.141592, 21, 0, 0, 0};  // killed, still held
    EnemyPool[3] = Enemy{0, 600, 500, 0, 3.141592, 21, 0, 0, 0};   // free
    const std::vector<uint32_t> screen = Draw();
    EXPECT_EQ(At(screen, 300, 300, true).id, 34);
    EXPECT_EQ(At(screen, 600, 300, true).id, 0);
    EXPECT_EQ(At(screen, 600, 500, true).id, 0);
}

TEST_F(EnemyPictures, TheAnimationTurnsEveryTenFramesOfTheSceneClock) {
    EnemyPool[0] = Enemy{1, 500, 400, 0, 3.141592, 28, 0, 0, 0};
    const int clocks[] = {0, 9, 10, 20, 29, 30, 100};
    const int pictures[] = {27, 27, 28, 29, 29, 27, 28};
    for (int i = 0; i < 7; ++i) {
        StageClock = clocks[i];
        EXPECT_EQ(At(Draw(), 500, 400, true).id, pictures[i]) << "clock " << clocks[i];
    }
}

}  // namespace
