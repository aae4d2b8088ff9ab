// The pause menu under the keys, and what the side panel, the veils, the
// pause menu, the effects, the player and the bullets put on screen (drawn by
// the headless kit).
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_testing.h"
#include "shell/assets.h"
#include "shell/game.h"
#include "shell/game_state.h"
#include "stage/bullets.h"
#include "stage/items.h"
#include "stage/panel.h"
#include "stage/player.h"
#include "stage/stage_frame.h"
#include "stage_support.h"
#include "tests/picture_support.h"

namespace {

// ---- The pause menu ----

class PauseMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartStage(5);
        StageClock = 300;
    }
    void TearDown() override { ReleaseAllKeys(); }

    void Frame(std::initializer_list<int> codes) {
        Keys(codes);
        StageFrame();
    }
};

TEST_F(PauseMenuTest, EscOpensTheMenuOnceAndDoesNotCloseIt) {
    MenuCursor = 2;
    Frame({kKeyEsc});
    EXPECT_EQ(MenuCursor, 0);
    EXPECT_EQ(PauseFlag, 2);     // opened at 1 and run once on the Esc frame
    EXPECT_EQ(StageClock, 301);  // the Esc frame itself still ran unpaused
    for (int frame = 0; frame < 5; ++frame) Frame({kKeyEsc});
    Frame({});
    Frame({kKeyEsc});  // a second press inside the menu
    EXPECT_EQ(PauseFlag, 9);
    EXPECT_EQ(StageClock, 301);
}

TEST_F(PauseMenuTest, ZOnTheEscFrameResumesAtOnce) {
    Frame({kKeyEsc, kKeyZ});
    EXPECT_EQ(PauseFlag, 0);
    Frame({});
    EXPECT_EQ(StageClock, 302);
}

TEST_F(PauseMenuTest, TheCursorWrapsBothWays) {
    Frame({kKeyEsc});
    Frame({});
    Frame({kKeyUp});
    EXPECT_EQ(MenuCursor, 2);
    const int presses[] = {kKeyDown, kKeyDown, kKeyDown};
    for (int key : presses) {
        Frame({key});
        Frame({});
    }
    EXPECT_EQ(MenuCursor, 2);
    Frame({kKeyDown});
    EXPECT_EQ(MenuCursor, 0);
    for (int frame = 0; frame < 10; ++frame) Frame({kKeyDown});  // held: one step only
    EXPECT_EQ(MenuCursor, 0);
}

TEST_F(PauseMenuTest, ResumeGoesOnFromWhereThePauseBegan) {
    SpawnBullet(60, 300, 300, 2, 0);
    Frame({kKeyEsc});
    const double x = BulletPool[0].x;
    Frame({});
    Frame({kKeyZ});
    EXPECT_EQ(PauseFlag, 0);
    EXPECT_EQ(BulletPool[0].x, x);
    Frame({});
    EXPECT_EQ(BulletPool[0].x, x + 2);
}

TEST_F(PauseMenuTest, RestartBeginsTheSameSceneAfreshWithTheMenuClosed) {
    PlayerState.Lives = 0;
    PlayerState.Charge = 40;
    SpawnBullet(60, 300, 300, 2, 0);
    Frame({kKeyEsc});
    Frame({kKeyDown});
    Frame({kKeyZ});
    EXPECT_EQ(SceneId, 5);
    EXPECT_EQ(StageClock, 0);
    EXPECT_EQ(PauseFlag, 0);
    EXPECT_EQ(MenuCursor, 0);
    EXPECT_EQ(PlayerState.Lives, 2);
    EXPECT_EQ(PlayerState.Charge, 41);  // the gauge carries over (plus the Esc frame's point)
    EXPECT_EQ(CountBullets(), 0);
}

TEST_F(PauseMenuTest, TheThirdEntryLeavesForTheStageSelect) {
    Frame({kKeyEsc});
    Frame({kKeyUp});
    Frame({kKeyZ});
    EXPECT_EQ(SceneId, kSceneStageSelect);
    EXPECT_EQ(PauseFlag, 0);
    EXPECT_EQ(MenuCursor, 0);
    EXPECT_EQ(StageClock, 0);
}

// ---- What reaches the screen ----

constexpr int kW = 1024;

class StageScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(KitTestingStartHeadless());
        StartStage(1);
    }
    void TearDown() override {
        ReleaseAllKeys();
        KitTestingStop();
        KitTestingClearResources();
    }

    static uint32_t At(const std::vector<uint32_t>& screen, int x, int y) {
        return screen[size_t(y) * kW + x];
    }

    static bool Near(uint32_t colour, int r, int g, int b, int tolerance = 3) {
        return std::abs(int(colour >> 16 & 255) - r) <= tolerance &&
               std::abs(int(colour >> 8 & 255) - g) <= tolerance &&
               std::abs(int(colour & 255) - b) <= tolerance;
    }
};

TEST_F(StageScreenTest, TheChargeBarRunsFromBlueToNearWhiteOnePixelPerPoint) {
    PlayerState.Charge = 100;
    StageClock = 1;  // not a flash frame
    ClearScreen(0xFF000000u);
    DrawSidePanel();
    const std::vector<uint32_t> screen = KitTestingReadPixels();
    EXPECT_TRUE(Near(At(screen, 884, 311), 0, 0, 255)) << std::hex << At(screen, 884, 311);
    EXPECT_TRUE(Near(At(screen, 983, 315), 252, 252, 255)) << std::hex << At(screen, 983, 315);
    EXPECT_TRUE(Near(At(screen, 984, 311), 0, 0, 0));
    EXPECT_TRUE(Near(At(screen, 884, 316), 0, 0, 0));

    PlayerState.Charge = 10;
    ClearScreen(0xFF000000u);
    DrawSidePanel();
    const std::vector<uint32_t> short_ = KitTestingReadPixels();
    EXPECT_TRUE(Near(At(short_, 893, 311), 22, 22, 255));
    EXPECT_TRUE(Near(At(short_, 894, 311), 0, 0, 0));
}

TEST_F(StageScreenTest, AFullGaugeFlashesWhiteOnOneFrameInFive) {
    PlayerState.Charge = 100;
    StageClock = 10;
    ClearScreen(0xFF000000u);
    DrawSidePanel();
    EXPECT_TRUE(Near(At(KitTestingReadPixels(), 884, 311), 255, 255, 255));
}

TEST_F(StageScreenTest, TheLivesRowShowsNoIconAtMinusOne) {
    LoadSolid(168, "TEST_PLAYERLIFE", 32, 32, 0xFFFF0000u);
    PlayerState.Lives = 2;
    ClearScreen(0xFF000000u);
    DrawSidePanel();
    std::vector<uint32_t> screen = KitTestingReadPixels();
    EXPECT_TRUE(Near(At(screen, 890, 205), 255, 0, 0));  // first icon
    EXPECT_TRUE(Near(At(screen, 918, 205), 255, 0, 0));  // second, 28 to the right
    EXPECT_TRUE(Near(At(screen, 946, 205), 0, 0, 0));    // no third
    PlayerState.Lives = -1;
    ClearScreen(0xFF000000u);
    DrawSidePanel();
    screen = KitTestingReadPixels();
    EXPECT_TRUE(Near(At(screen, 890, 205), 0, 0, 0));
}

// Five or more lives would run off the panel: four icons, closer together,
// and the count after them, all inside the panel's plate (x < 1016).
TEST_F(StageScreenTest, FiveOrMoreLivesShowFourIconsAndTheirCount) {
    DefineFonts();
    LoadSolid(168, "TEST_PLAYERLIFE", 32, 32, 0xFFFF0000u);
    for (int lives : {5, 7, 12}) {
        SCOPED_TRACE(lives);
        PlayerState.Lives = lives;
        ClearScreen(0xFF000000u);
        DrawSidePanel();
        const std::vector<uint32_t> screen = KitTestingReadPixels();
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(At(screen, 890 + 22 * i, 205), 255, 0, 0)) << "icon " << i;
        int red = 0, count = 0, beyondPlate = 0;
        for (int y = 196; y < 232; ++y) {
            for (int x = 982; x < kW; ++x) {
                const uint32_t c = At(screen, x, y);
                red += Near(c, 255, 0, 0);
                const bool ink = (c & 0xFFFFFF) != 0 && !Near(c, 255, 0, 0);
                count += ink;
                beyondPlate += ink && x >= 1016;
            }
        }
        EXPECT_EQ(red, 0) << "no fifth icon";
        EXPECT_GT(count, 40) << "the count is written";
        EXPECT_EQ(beyondPlate, 0);
    }
}

TEST_F(StageScreenTest, ThePauseVeilIsFullOnTheNineteenthFrameOfThePause) {
    // The play field under the veil is white; the veil darkens it by its alpha.
    auto fieldAfterFrame = [&](std::initializer_list<int> codes) {
        Keys(codes);
        ClearScreen(0xFFFFFFFFu);
        StageFrame();
        return int(At(KitTestingReadPixels(), 600, 700) & 255);
    };
    EXPECT_EQ(fieldAfterFrame({kKeyEsc}), 255);  // the panel was drawn before Esc
    int level = 0;
    for (int frame = 2; frame <= 19; ++frame) level = fieldAfterFrame({});
    EXPECT_NEAR(level, 127, 3);
    const int before = fieldAfterFrame({});
    EXPECT_EQ(before, level);
    Keys({});
    // Fewer frames: still lighter.
    StartStage(1);
    fieldAfterFrame({kKeyEsc});
    for (int frame = 2; frame <= 18; ++frame) level = fieldAfterFrame({});
    EXPECT_NEAR(level, 255 - 126, 3);
    fieldAfterFrame({kKeyZ});
    EXPECT_EQ(fieldAfterFrame({}), 255);  // gone at once after resuming
}

TEST_F(StageScreenTest, TheGameOverVeilHoldsStillWhilePaused) {
    StageClock = 200;
    PlayerState.Lives = -1;
    for (int frame = 0; frame < 20; ++frame) StageFrame();
    PauseFlag = 1;
    auto centre = [&] {
        ClearScreen(0xFF000000u);
        StageFrame();
        return At(KitTestingReadPixels(), 300, 50);  // off the pause menu's texts
    };
    const uint32_t first = centre();
    EXPECT_GT(first & 0xFF0000, 0u);  // the reddish veil shows
    for (int frame = 0; frame < 10; ++frame) centre();
    // The pause veil grows on top; without it the colour would be the same.
    PauseFlag = 1;
    const uint32_t later = centre();
    EXPECT_EQ(later, first);
}

TEST_F(StageScreenTest, AHitSparkIsInvisibleForItsFirstTwoFrames) {
    LoadSolid(135, "TEST_EFFECT_HIT", 32, 32, 0xFFFFFFFFu);
    SpawnEffect(135, 500, 400);
    for (int life : {5, 4, 3}) {
        SCOPED_TRACE(life);
        EffectPool[0].life = life;
        ClearScreen(0xFF000000u);
        DrawEffects();
        EXPECT_EQ(At(KitTestingReadPixels(), 500, 400) == 0xFF000000u, life > 3);
    }
}

TEST_F(StageScreenTest, AnEndedEffectGivesItsTextureFullOpacityBack) {
    LoadSolid(132, "TEST_EFFECT_NW", 128, 128, 0xFFFFFFFFu);
    SetTextureAlpha(132, 128);
    SpawnEffect(132, 500, 400);
    UpdateEffects();
    EXPECT_EQ(KitTestingTextureAlpha(132), 128);  // the nova still shows
    for (int frame = 0; frame < 14; ++frame) UpdateEffects();
    EXPECT_EQ(KitTestingTextureAlpha(132), 255);
    SetTextureAlpha(132, 100);
    UpdateEffects();  // every frame, for every free slot of that kind
    EXPECT_EQ(KitTestingTextureAlpha(132), 255);
    EXPECT_EQ(KitTestingRenderMode(), 0);
}

TEST_F(StageScreenTest, EffectsAndThePlayerLeaveTheRenderModeNormal) {
    PlayerState.Invulnerability = 20;
    SpawnEffect(131, 0, 0);
    SpawnEffect(133, 462, 100);
    SpawnEffect(143, 300, 300);
    StageFrame();
    EXPECT_EQ(KitTestingRenderMode(), 0);
}

// ---- The pause highlight ----

TEST_F(StageScreenTest, ThePauseHighlightFollowsTheCursorWithinTheFrame) {
    // Right of the texts, inside the 500-pixel box of entry 0 and of entry 1.
    auto rowsAfterFrame = [&](std::initializer_list<int> codes) {
        Keys(codes);
        ClearScreen(0xFF000000u);
        StageFrame();
        const std::vector<uint32_t> screen = KitTestingReadPixels();
        return std::pair{At(screen, 700, 215) & 255, At(screen, 700, 265) & 255};
    };
    // Near its brightest the pulse shows the box three quarters opaque.
    const auto opened = rowsAfterFrame({kKeyEsc});
    EXPECT_GE(opened.first, 185u);
    EXPECT_EQ(opened.second, 0u);
    const auto moved = rowsAfterFrame({kKeyDown});
    EXPECT_EQ(moved.first, 0u);
    EXPECT_GE(moved.second, 185u);
}

// ---- The player ----

TEST_F(StageScreenTest, ThePlayerCyclesItsThreePicturesAndBlinksWhileInvulnerable) {
    LoadSolid(191, "TEST_HERO1", 96, 96, 0xFFFF0000u);
    LoadSolid(192, "TEST_HERO2", 96, 96, 0xFF00FF00u);
    LoadSolid(193, "TEST_HERO3", 96, 96, 0xFF0000FFu);
    struct Case {
        int clock, invulnerability;
        int picture;  // 0: not drawn
    };
    const Case cases[] = {
        {0, 0, 191},  {9, 0, 191},  {10, 0, 192}, {19, 0, 192}, {20, 0, 193}, {29, 0, 193},
        {30, 0, 192}, {39, 0, 192}, {40, 0, 191}, {12, 4, 192}, {13, 4, 0},   {21, 4, 0},
        {22, 4, 193},
    };
    const uint32_t colours[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
    PlayerState.PlayerX = 400.9;
    PlayerState.PlayerY = 400.9;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "clock " << c.clock << " invulnerable "
                                        << c.invulnerability);
        StageClock = c.clock;
        PlayerState.Invulnerability = c.invulnerability;
        ClearScreen(0xFF000000u);
        DrawPlayer();
        // Inside the 96-pixel sprite, outside the invulnerability disc.
        const uint32_t shown = At(KitTestingReadPixels(), 440, 400);
        EXPECT_EQ(shown, c.picture ? colours[c.picture - 191] : 0xFF000000u) << std::hex << shown;
    }
}

TEST_F(StageScreenTest, TheInvulnerabilityDiscShrinksAndShiftShowsTheHitBoxMarker) {
    // No sprite pictures are loaded: only the discs reach the screen.
    PlayerState.PlayerX = 400;
    PlayerState.PlayerY = 400;
    struct Case {
        int invulnerability;
        int inside, outside;  // distances right of the centre
    };
    for (const Case& c : {Case{40, 27, 33}, Case{1, 8, 13}}) {  // radius 30, then 10
        SCOPED_TRACE(c.invulnerability);
        PlayerState.Invulnerability = c.invulnerability;
        for (const uint32_t sky : {0xFF000000u, 0xFFFFFFFFu}) {
            ClearScreen(sky);
            DrawPlayer();
            const std::vector<uint32_t> screen = KitTestingReadPixels();
            // Pale blue at alpha 0x44 laid over the sky, not added to it:
            // black turns dim blue, and white is tinted, never washed out.
            const uint32_t lit = At(screen, 400 + c.inside, 400);
            if (sky == 0xFF000000u) {
                EXPECT_TRUE(Near(lit, 58, 63, 68)) << std::hex << lit;
            } else {
                EXPECT_TRUE(Near(lit, 245, 250, 255)) << std::hex << lit;
            }
            EXPECT_EQ(At(screen, 400 + c.outside, 400), sky);
        }
    }
    // The marker waits for the bullets and items to be drawn, then shows a
    // disc of radius 6 in a white ring with a dark rim.
    PlayerState.Invulnerability = 0;
    Keys({kKeyLeftShift});
    ClearScreen(0xFF000000u);
    DrawPlayer();
    EXPECT_EQ(At(KitTestingReadPixels(), 402, 400), 0xFF000000u);
    DrawHitBoxMarker();
    const std::vector<uint32_t> screen = KitTestingReadPixels();
    EXPECT_NE(At(screen, 402, 400), 0xFF000000u);
    EXPECT_EQ(At(screen, 407, 400), 0xFFFFFFFFu);
    EXPECT_EQ(At(screen, 409, 400), 0xFF0D1E46u);
    EXPECT_EQ(At(screen, 412, 400), 0xFF000000u);
    ClearScreen(0xFF000000u);
    DrawHitBoxMarker();  // once only
    EXPECT_EQ(At(KitTestingReadPixels(), 402, 400), 0xFF000000u);
}

// ---- Bullets and effects ----

TEST_F(StageScreenTest, GlowKindsAreDrawnWithTheGlowPictures) {
    const uint32_t glow[] = {0xFFC8C8C8u, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u};
    const char* names[] = {"TEST_GLOW_W", "TEST_GLOW_R", "TEST_GLOW_G", "TEST_GLOW_B",
                           "TEST_GLOW_Y"};
    for (int i = 0; i < 5; ++i) LoadSolid(80 + i, names[i], 32, 32, glow[i]);
    struct Case {
        int kind, texture;
    };
    const Case cases[] = {
        {80, 80}, {84, 84}, {85, 80}, {86, 81}, {89, 84}, {90, 80},
        {94, 84}, {95, 80}, {96, 81}, {99, 84},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        StartStage(1);
        SpawnBullet(c.kind, 400, 400, 0, 0);
        ClearScreen(0xFF000000u);
        DrawBullets();
        EXPECT_EQ(At(KitTestingReadPixels(), 400, 400), glow[c.texture - 80]);
    }
}

TEST_F(StageScreenTest, TheHitBurstDoublesInSizeThroughTheMiddleOfItsLife) {
    // The strip repeats outside its picture, so a plain picture stands for
    // every frame of it.
    LoadSolid(134, "TEST_EFFECT_HIDAN", 128, 128, 0xFFFFFFFFu);
    SpawnEffect(134, 400, 400);
    for (int life : {30, 28, 24, 16, 8, 4, 1}) {
        SCOPED_TRACE(life);
        const bool doubled = life >= 8 && life <= 24;  // scale 2, else 1
        EffectPool[0].life = life;
        ClearScreen(0xFF000000u);
        DrawEffects();
        const std::vector<uint32_t> screen = KitTestingReadPixels();
        EXPECT_EQ(At(screen, 450, 400), 0xFFFFFFFFu);
        EXPECT_EQ(At(screen, 500, 400), doubled ? 0xFFFFFFFFu : 0xFF000000u);
    }
}

}  // namespace
