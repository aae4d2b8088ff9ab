// The title, the stage select, the result screens and the ending under the
// keys, drawn by the headless kit over plain test pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_backend.h"
#include "platform/kit_testing.h"
#include "shell/assets.h"
#include "shell/game.h"
#include "shell/reset.h"
#include "shell/results.h"
#include "shell/save.h"
#include "shell/title.h"
#include "tests/key_support.h"
#include "tests/picture_support.h"
#include "tests/run_support.h"

namespace {

// Each test runs in its own empty working directory, where leaving the stage
// clear screen writes "save.sav".
class ScreenTest : public testing::Test {
protected:
    ScreenTest() : scratch_("sora-screen-test") { scratch_.Enter(); }

    void SetUp() override {
        ASSERT_TRUE(KitTestingStartHeadless());
        ReleaseAllKeys();
        Game = GameState{};
        ResetStage();
        for (int32_t& best : SaveData.best) best = -1;
    }
    void TearDown() override {
        ReleaseAllKeys();
        KitTestingStop();
        KitTestingClearResources();
    }

    // One frame as the game runs it: the keys, a black screen, the scene.
    static void Frame(std::initializer_list<int> codes = {}) {
        Keys(codes);
        GameFrame();
    }
    static void Tap(int key) {
        Frame({key});
        Frame();
    }

    static uint32_t PixelAt(int x, int y) { return KitTestingReadPixels()[size_t(y) * 1024 + x]; }
    static int Red(uint32_t colour) { return colour >> 16 & 255; }
    static int Green(uint32_t colour) { return colour >> 8 & 255; }
    static int Blue(uint32_t colour) { return colour & 255; }

    ScratchDirectory scratch_;
};

// ---- Title ----

TEST_F(ScreenTest, TheGreetingFollowsTheSaveRecord) {
    LoadSolid(172, "TEST_PICTURE_172", 384, 96, 0xFFFF0000u);
    LoadSolid(173, "TEST_PICTURE_173", 384, 96, 0xFF00FF00u);
    LoadSolid(174, "TEST_PICTURE_174", 384, 96, 0xFF0000FFu);
    struct Case {
        int firstLaunch, loaded;
        uint32_t shown;
    } cases[] = {{1, 1, 0xFFFF0000u}, {1, 0, 0xFFFF0000u}, {0, 1, 0xFF00FF00u}, {0, 0, 0xFF0000FFu}};
    for (const Case& c : cases) {
        SaveData.firstLaunch = c.firstLaunch;
        SaveLoaded = c.loaded;
        Frame();
        EXPECT_EQ(PixelAt(640 + 200, 672 + 50), c.shown)
            << "firstLaunch " << c.firstLaunch << ", loaded " << c.loaded;
    }
}

TEST_F(ScreenTest, TitleCursorWrapsAndZActsBeforeTheCursorMoves) {
    Tap(kKeyUp);
    EXPECT_EQ(MenuCursor, 1);
    Tap(kKeyDown);
    EXPECT_EQ(MenuCursor, 0);
    Frame({kKeyZ, kKeyDown});  // "あそぶ" first, then the cursor still moves
    EXPECT_EQ(SceneId, kSceneStageSelect);
    EXPECT_EQ(MenuCursor, 1);
    EXPECT_EQ(QuitFlag, 0);
}

TEST_F(ScreenTest, TheCloseEntryEndsTheProgramAfterItsFrame) {
    Tap(kKeyDown);
    Keys({kKeyZ});
    EXPECT_EQ(GameFrame(), 1);
    EXPECT_EQ(QuitFlag, 1);
}

// ---- Stage select ----

class StageSelectTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        SceneId = kSceneStageSelect;
    }
    // Frames until the scene changes, counted from the frame after the call.
    static int FramesUntilSceneChange() {
        for (int frame = 1; frame <= 200; ++frame) {
            Frame();
            if (SceneId != kSceneStageSelect) return frame;
        }
        return -1;
    }
};

TEST_F(StageSelectTest, AGreyEntryRefusesTheChoiceWithoutAFlash) {
    Tap(kKeyDown);  // stage 2, not open on a fresh record
    Frame({kKeyZ});
    EXPECT_EQ(LaunchFade, 0);
    EXPECT_EQ(PixelAt(200, 700), 0xFF000000u);
    for (int frame = 0; frame < 80; ++frame) Frame();
    EXPECT_EQ(SceneId, kSceneStageSelect);
}

TEST_F(StageSelectTest, TheFlashIsWhite24FramesAfterTheChoiceAndTheStageStarts58After) {
    Frame({kKeyZ});  // stage 1
    EXPECT_EQ(LaunchFade, 2);
    for (int frame = 0; frame < 23; ++frame) Frame({kKeyZ});  // holding Z restarts nothing
    EXPECT_LT(Red(PixelAt(200, 700)), 255);
    Frame();
    EXPECT_EQ(LaunchFade, 26);
    EXPECT_EQ(PixelAt(200, 700), 0xFFFFFFFFu);
    Tap(kKeyDown);  // the cursor keys do nothing while the launch runs
    EXPECT_EQ(MenuCursor, 0);
    EXPECT_EQ(FramesUntilSceneChange(), 58 - 26);
    EXPECT_EQ(SceneId, 1);
    EXPECT_EQ(LaunchFade, 0);
    EXPECT_EQ(StageClock, 0);
}

TEST_F(StageSelectTest, AClearedStageOpensTheNextAndShowsItsStamp) {
    LoadSolid(181, "TEST_PICTURE_181", 128, 128, 0xFFFF00FFu);
    SaveData.cleared[0] = 1;
    SaveData.best[0] = 2;
    Tap(kKeyDown);
    EXPECT_EQ(PixelAt(40 + 20, 173 + 20), 0xFFFF00FFu) << "stage 1's stamp";
    Frame({kKeyZ});
    EXPECT_EQ(FramesUntilSceneChange(), 58);
    EXPECT_EQ(SceneId, 3);
}

TEST_F(StageSelectTest, UpFromTheFirstEntryReachesTheWayBackToTheTitle) {
    Tap(kKeyUp);
    EXPECT_EQ(MenuCursor, 5);
    EXPECT_EQ(PreviewDim, 29);
    Frame({kKeyZ});
    FramesUntilSceneChange();
    EXPECT_EQ(SceneId, kSceneTitle);
    EXPECT_EQ(MenuCursor, 0);
}

TEST_F(StageSelectTest, ACursorMoveDimsThePreviewAndItBrightensOver30Frames) {
    LoadSolid(196, "TEST_PICTURE_196", 1024, 768, 0xFFFFFFFFu);
    Frame({kKeyDown});
    Frame();  // PreviewDim 30 when drawn: black at alpha 210
    EXPECT_NEAR(Red(PixelAt(700, 300)), 255 - 210, 3);
    for (int frame = 0; frame < 30; ++frame) Frame();
    EXPECT_EQ(PixelAt(700, 300), 0xFFFFFFFFu);
}

// The record is taken without range checks: a wild cleared word keeps the
// next stage closed, and its label draws in slot 0, as with any word that
// names no font slot.
TEST_F(StageSelectTest, AWildClearedWordKeepsTheNextStageClosedAndDrawsItInSlotZero) {
    DefineFonts();
    auto stageTwoLabel = [](int32_t cleared) {
        SaveData.cleared[0] = cleared;
        Frame();
        const std::vector<uint32_t> screen = KitTestingReadPixels();
        std::vector<uint32_t> label;
        for (int y = 220; y < 270; ++y) {
            label.insert(label.end(), screen.begin() + y * 1024 + 90, screen.begin() + y * 1024 + 400);
        }
        return label;
    };
    const std::vector<uint32_t> inSlotZero = stageTwoLabel(5);
    EXPECT_NE(stageTwoLabel(0), inSlotZero) << "grey in slot 5";
    EXPECT_EQ(stageTwoLabel(INT32_MIN), inSlotZero);
    EXPECT_EQ(stageTwoLabel(-2147483643), inSlotZero);
    Tap(kKeyDown);
    Frame({kKeyZ});
    EXPECT_EQ(LaunchFade, 0) << "stage 2 stays closed";
}

// ---- Result screens ----

TEST_F(ScreenTest, WithoutEarlierPressesZLeavesTheStageClearFromFrame136) {
    for (int pressFrame : {135, 136}) {
        SetUp();
        SceneId = kSceneStageClear;
        for (int frame = 1; frame < pressFrame; ++frame) Frame();
        Frame({kKeyZ});
        EXPECT_EQ(SceneId, pressFrame == 136 ? kSceneTitle : kSceneStageClear)
            << "Z on frame " << pressFrame;
        TearDown();
    }
    SetUp();
}

TEST_F(ScreenTest, EachZOnTheStageClearScreenBringsTheNextLineForward) {
    SceneId = kSceneStageClear;
    Frame();  // the clock runs two steps a frame: 2
    Frame({kKeyZ});
    EXPECT_EQ(StageClock, 31);  // 3 skipped to 30, then the frame's step
    int presses = 1;
    while (SceneId == kSceneStageClear && presses < 20) {
        Frame();
        Frame({kKeyZ});
        ++presses;
    }
    // Press n skips the clock to 30 n; the tenth finds 300, past 270.
    EXPECT_EQ(presses, 10);
    EXPECT_EQ(SceneId, kSceneTitle);
}

// Drawn in the game's face, the three counters start at one x, with a clear
// gap after even the longest label.
TEST_F(ScreenTest, TheClearCountersLineUpInOneColumnClearOfTheirLabels) {
    DefineFonts();
    SceneId = kSceneStageClear;
    StageClock = 250;  // every line shown, the stamp not yet
    PlayerState.Extends = 4;
    PlayerState.Deaths = 4;
    PlayerState.Lives = 4;
    Frame();
    const std::vector<uint32_t> screen = KitTestingReadPixels();
    std::vector<int> numberLefts;
    for (int top : {150, 210, 270}) {
        SCOPED_TRACE(top);
        // The columns with ink in the row, in runs; the number is the last run.
        std::vector<std::pair<int, int>> runs;
        for (int x = 0; x < 1024; ++x) {
            bool ink = false;
            for (int y = top; y < top + 48 && !ink; ++y) ink = screen[size_t(y) * 1024 + x] != 0xFF000000u;
            if (!ink) continue;
            if (!runs.empty() && x - runs.back().second <= 12) {
                runs.back().second = x;
            } else {
                runs.push_back({x, x});
            }
        }
        ASSERT_GE(runs.size(), 2u);
        const int labelRight = runs[runs.size() - 2].second;
        const int numberLeft = runs.back().first;
        EXPECT_GE(numberLeft - labelRight, 24);
        numberLefts.push_back(numberLeft);
    }
    EXPECT_EQ(numberLefts[1], numberLefts[0]);
    EXPECT_EQ(numberLefts[2], numberLefts[0]);
}

TEST_F(ScreenTest, TheStampRanksTheClear) {
    LoadSolid(180, "TEST_PICTURE_180", 128, 128, 0xFF100000u);
    LoadSolid(181, "TEST_PICTURE_181", 128, 128, 0xFF200000u);
    LoadSolid(182, "TEST_PICTURE_182", 128, 128, 0xFF300000u);
    LoadSolid(183, "TEST_PICTURE_183", 128, 128, 0xFF400000u);
    struct Case {
        int deaths, lives;
        uint32_t stamp;
    } cases[] = {{0, 0, 0xFF400000u}, {0, 5, 0xFF400000u}, {1, 0, 0xFF100000u},
                 {2, 1, 0xFF100000u}, {1, 2, 0xFF200000u}, {1, 3, 0xFF300000u}};
    for (const Case& c : cases) {
        SceneId = kSceneStageClear;
        StageClock = 300;
        PlayerState.Deaths = c.deaths;
        PlayerState.Lives = c.lives;
        Frame();
        EXPECT_EQ(PixelAt(140 + 128, 440 + 128), c.stamp)
            << c.deaths << " misses, " << c.lives << " lives";
    }
}

TEST_F(ScreenTest, TheGameOverScreenReturnsOnZFromItsFirstFrame) {
    SceneId = kSceneGameOver;
    Frame({kKeyZ});
    EXPECT_EQ(SceneId, kSceneTitle);
    EXPECT_EQ(StageClock, 1);
}

// A save that cannot be written when the stage clear screen is left leaves
// the record on disk as it was, and the game still goes on to the title.
TEST_F(ScreenTest, AFailedSaveOnLeavingTheStageClearStillOpensTheTitle) {
    std::ofstream("save.sav", std::ios::binary) << "the old record";
    std::filesystem::create_directory("save.sav.new");  // the new record cannot be created
    SceneId = kSceneStageClear;
    StageClock = 280;
    Frame({kKeyZ});
    EXPECT_EQ(SceneId, kSceneTitle);
    Frame();
    EXPECT_EQ(SceneId, kSceneTitle);
    EXPECT_EQ(ReadFile("save.sav"), "the old record");
}

// A stage 1 clear from the end of its boss scene to the next start: what the
// stage frame records is what leaving the stage clear screen writes, and the
// next start greets the player back, opens stage 2 and stamps stage 1.
TEST_F(ScreenTest, AStageOneClearIsSavedAndShownOnTheNextStart) {
    LoadSolid(173, "TEST_PICTURE_173", 384, 96, 0xFF00FF00u);
    LoadSolid(181, "TEST_PICTURE_181", 128, 128, 0xFF200000u);
    LoadSolid(182, "TEST_PICTURE_182", 128, 128, 0xFF300000u);
    struct Case {
        const char* what;
        int deaths, lives, earlierBest, savedBest;
        uint32_t stamp;
    } cases[] = {
        {"one miss, two spare lives", 1, 2, -1, 2, 0xFF200000u},
        {"no miss, over a larger earlier best", 0, 1, 12, 10, 0xFF300000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game = GameState{};
        ResetStage();
        for (int32_t& best : SaveData.best) best = -1;
        SaveData.best[0] = c.earlierBest;
        SceneId = 2;
        StageClock = 200;
        BossPool[0].phase = 2;  // the boss beaten in its last phase
        PlayerState.Deaths = c.deaths;
        PlayerState.Lives = c.lives;
        for (int frame = 0; frame < 300 && SceneId != kSceneStageClear; ++frame) Frame();
        ASSERT_EQ(SceneId, kSceneStageClear);
        for (int press = 0; press < 20 && SceneId == kSceneStageClear; ++press) Tap(kKeyZ);
        ASSERT_EQ(SceneId, kSceneTitle);

        const std::string file = ReadFile("save.sav");
        ASSERT_EQ(file.size(), 52u);
        int32_t words[13];
        std::memcpy(words, file.data(), sizeof words);
        EXPECT_EQ(words[2], 1);
        EXPECT_EQ(words[7], c.savedBest);

        Game = GameState{};  // the next start
        LoadSave();
        Frame();
        EXPECT_EQ(PixelAt(640 + 200, 672 + 50), 0xFF00FF00u) << "welcome back";
        SceneId = kSceneStageSelect;
        Frame({kKeyDown});
        EXPECT_EQ(PixelAt(40 + 20, 173 + 20), c.stamp);
        Frame({kKeyZ});
        EXPECT_EQ(LaunchFade, 2) << "stage 2 is open";
    }
}

// ---- Ending ----

TEST_F(ScreenTest, TheEndingFadesInFromWhiteOver32Frames) {
    LoadSolid(184, "TEST_PICTURE_184", 1024, 768, 0xFF000000u);
    SceneId = kSceneEnding;
    Frame();
    EXPECT_EQ(Red(PixelAt(50, 50)), 255);
    for (int frame = 1; frame < 16; ++frame) Frame();
    EXPECT_NEAR(Red(PixelAt(50, 50)), 255 - 8 * 15, 3);
    for (int frame = 16; frame < 33; ++frame) Frame();
    EXPECT_EQ(PixelAt(50, 50), 0xFF000000u);
}

TEST_F(ScreenTest, TheEndingAlwaysReturnsToTheTitle) {
    // Pressing Z as fast as possible runs past the white last page; that must
    // still open the title within 31 frames of the last page's fade.
    SceneId = kSceneEnding;
    int frame = 0;
    for (; frame < 400 && SceneId == kSceneEnding; ++frame) Tap(kKeyZ);
    EXPECT_EQ(SceneId, kSceneTitle);
    EXPECT_GT(DialoguePage + frame, 6);
    EXPECT_LT(frame, 60);
}

TEST_F(ScreenTest, TheEndingTurnsItsSixPagesWithZ) {
    SceneId = kSceneEnding;
    for (int page = 0; page < 6; ++page) {
        EXPECT_EQ(DialoguePage, page);
        Tap(kKeyZ);
    }
    EXPECT_EQ(DialoguePage, 6);
    for (int frame = 0; frame < 40 && SceneId == kSceneEnding; ++frame) Frame();
    EXPECT_EQ(SceneId, kSceneTitle);
    EXPECT_EQ(DialoguePage, 0);
}

// The white last page holds 31 frames however long the page before it was
// read: the clock restarts when the page opens.
TEST_F(ScreenTest, TheEndingsWhitePageHolds31FramesAfterAnyLastPage) {
    LoadSolid(187, "TEST_PICTURE_187", 1024, 768, 0xFF000000u);
    for (int clockOnPageFive : {3, 40, 5000}) {
        SCOPED_TRACE(clockOnPageFive);
        Game = GameState{};
        ResetStage();
        SceneId = kSceneEnding;
        DialoguePage = 5;
        StageClock = clockOnPageFive;
        Frame({kKeyZ});
        ASSERT_EQ(DialoguePage, 6);
        int whiteFrames = 0;
        for (; whiteFrames < 100 && SceneId == kSceneEnding; ++whiteFrames) {
            Frame();
            EXPECT_EQ(PixelAt(512, 384), 0xFFFFFFFFu) << "white frame " << whiteFrames;
        }
        EXPECT_EQ(whiteFrames, 31);
        EXPECT_EQ(SceneId, kSceneTitle);
    }
}

// ---- The ending's texts ----

std::vector<std::string> Lines(const char* text) {
    std::vector<std::string> lines(1);
    for (const char* c = text; *c; ++c) {
        if (*c == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += *c;
        }
    }
    return lines;
}

int Characters(const std::string& line) {
    int count = 0;
    for (unsigned char c : line) count += (c & 0xC0) != 0x80;
    return count;
}

bool StartsWith(const std::string& line, const char* start) { return line.rfind(start, 0) == 0; }
bool EndsWith(const std::string& line, const char* end) {
    const size_t n = std::strlen(end);
    return line.size() >= n && line.compare(line.size() - n, n, end) == 0;
}

// Texts 1 to 4 are spoken lines in corner brackets (2, 3, 3 and 2 lines; a
// long one goes on after a full-width space); text 5 is two lines of
// narration and two empty lines, text 6 two pairs of narration lines apart by
// an empty line and closed by a line break. No line is over 31 characters.
TEST(EndingTexts, HaveTheirShapes) {
    const size_t spokenLines[4] = {2, 3, 3, 2};
    for (int text = 0; text < 4; ++text) {
        SCOPED_TRACE(text + 1);
        const std::vector<std::string> lines = Lines(kEndingTexts[text]);
        EXPECT_EQ(lines.size(), spokenLines[text]);
        bool open = false;
        for (const std::string& line : lines) {
            EXPECT_TRUE(StartsWith(line, open ? "　" : "「")) << line;
            open = !EndsWith(line, "」");
        }
        EXPECT_FALSE(open) << "a bracket left open";
    }
    auto shape = [](const char* text) {
        std::string kinds;
        for (const std::string& line : Lines(text)) {
            kinds += line.empty() ? '-' : StartsWith(line, "「") ? 'S' : 'N';
        }
        return kinds;
    };
    EXPECT_EQ(shape(kEndingTexts[4]), "NN--");
    EXPECT_EQ(shape(kEndingTexts[5]), "NN-NN-");
    for (const char* text : kEndingTexts) {
        for (const std::string& line : Lines(text)) EXPECT_LE(Characters(line), 31) << line;
    }
}

// Drawn in the game's face, each text keeps inside the box with margins as
// wide as the text's offset from the box's corner.
TEST_F(ScreenTest, EachEndingTextFitsTheNarrationBox) {
    DefineFonts();
    for (const char* text : kEndingTexts) {
        ClearScreen(0xFF000000u);
        NarrationBox(text);
        const std::vector<uint32_t> screen = KitTestingReadPixels();
        int left = 1024, right = -1, top = 768, bottom = -1;
        for (int y = 0; y < 768; ++y) {
            for (int x = 0; x < 1024; ++x) {
                if (screen[size_t(y) * 1024 + x] == 0xFF000000u) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        SCOPED_TRACE(text);
        ASSERT_GE(right, 0) << "nothing drawn";
        EXPECT_GE(left, 120);
        EXPECT_GE(top, 438);
        EXPECT_LT(right, 100 + 824 - 20);
        EXPECT_LT(bottom, 428 + 200 - 10);
    }
}

}  // namespace
