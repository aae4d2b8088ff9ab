// The menus read at every phase of the highlight's pulse, drawn with the
// game's own pictures and fonts: the selected label stands out on its box,
// the box shows through the whole pulse, and the other entries read on what
// lies behind them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_testing.h"
#include "shell/assets.h"
#include "shell/game.h"
#include "shell/reset.h"
#include "shell/title.h"
#include "stage/panel.h"
#include "tests/key_support.h"

namespace {

constexpr int kW = 1024;
// Clocks through one pulse: its peak (0), its trough (30) and between.
constexpr int kPhases[] = {0, 10, 20, 30, 40, 50};

// Relative luminance of an sRGB colour, 0 black to 1 white.
double Luminance(uint32_t colour) {
    auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour >> 16 & 255) + 0.7152 * linear(colour >> 8 & 255) +
           0.0722 * linear(colour & 255);
}

double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

struct Rect {
    int x, y, w, h;
};

// An entry's box as it shows: the box's own colour (the middle of its
// pixels) and the label's darkest and brightest strokes on it.
struct EntryReading {
    double box, darkest, brightest;
};

EntryReading ReadEntry(const std::vector<uint32_t>& screen, Rect r) {
    std::vector<double> values;
    for (int y = r.y + 3; y < r.y + r.h - 3; ++y) {
        for (int x = r.x + 3; x < r.x + r.w - 3; ++x) values.push_back(Luminance(screen[size_t(y) * kW + x]));
    }
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return {values[n / 2], values[n / 200], values[n - 1 - n / 200]};
}

class MenusReadable : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(KitTestingStartHeadless());
        ReleaseAllKeys();
        LoadAssets();
        Game = GameState{};
        ResetStage();
        for (int32_t& best : SaveData.best) best = -1;
    }
    void TearDown() override {
        ReleaseAllKeys();
        KitTestingStop();
        KitTestingClearResources();
    }
};

TEST_F(MenusReadable, TheTitleShowsItsSelectedEntryOnAVisibleBoxAndTheOtherOnTheSky) {
    for (int cursor : {0, 1}) {
        for (int clock : kPhases) {
            SCOPED_TRACE(testing::Message() << "entry " << cursor << ", clock " << clock);
            SceneId = kSceneTitle;
            MenuCursor = cursor;
            StageClock = clock;
            ClearScreen(0xFF000000u);
            TitleScreen();
            const std::vector<uint32_t> screen = KitTestingReadPixels();
            const int top = 470 + 50 * cursor;
            const EntryReading selected = ReadEntry(screen, {90, top, 300, 50});
            EXPECT_GE(Contrast(selected.box, selected.darkest), 4.5) << "the label on its box";
            const double sky = Luminance(screen[size_t(top + 25) * kW + 396]);
            EXPECT_GE(selected.box - sky, 0.05) << "the box shows against the sky beside it";

            // The other entry: light strokes in a dark ring, on the sky.
            const EntryReading other = ReadEntry(screen, {90, 470 + 50 * (1 - cursor), 110, 50});
            EXPECT_GE(Contrast(other.brightest, other.box), 1.8);
            EXPECT_GE(Contrast(other.darkest, other.box), 3.0);
        }
    }
}

TEST_F(MenusReadable, TheStageSelectShowsItsSelectedEntryOnAVisibleBoxOverItsBackdrop) {
    for (int cursor : {0, 5}) {  // the first stage and the way back, open on a fresh record
        for (int clock : kPhases) {
            SCOPED_TRACE(testing::Message() << "entry " << cursor << ", clock " << clock);
            SceneId = kSceneStageSelect;
            MenuCursor = cursor;
            StageClock = clock;
            ClearScreen(0xFF000000u);
            StageSelectScreen();
            const std::vector<uint32_t> screen = KitTestingReadPixels();
            const int top = 170 + 50 * cursor;
            const EntryReading selected = ReadEntry(screen, {90, top, 300, 50});
            EXPECT_GE(Contrast(selected.box, selected.darkest), 4.5) << "the label on its box";
            const double backdrop = Luminance(screen[size_t(top + 25) * kW + 70]);
            EXPECT_GE(selected.box - backdrop, 0.05) << "the box shows against the backdrop beside it";
        }
    }
    // The entries not selected, light in a dark ring on the backdrop.
    MenuCursor = 5;
    ClearScreen(0xFF000000u);
    StageSelectScreen();
    const EntryReading first = ReadEntry(KitTestingReadPixels(), {90, 170, 140, 50});
    EXPECT_GE(Contrast(first.brightest, first.box), 2.5);
    EXPECT_GE(Contrast(first.darkest, first.box), 3.0);
}

// Over the play field, dimmed by the pause veil: from a pale sky to black,
// the selected label stands out on the box at every phase (48-pixel text:
// 3 to 1), and the box shows.
TEST_F(MenusReadable, ThePauseMenuShowsItsSelectedEntryOnAVisibleBoxOverAnyField) {
    for (uint32_t field : {0xFFB4D8F4u, 0xFF7A9A6Au, 0xFF303848u, 0xFF000000u}) {
        for (int cursor : {0, 2}) {
            for (int clock : kPhases) {
                SCOPED_TRACE(testing::Message() << std::hex << field << std::dec << ", entry " << cursor
                                                << ", clock " << clock);
                SceneId = 1;
                MenuCursor = cursor;
                PauseFlag = 60 + clock;  // the veil at its full darkness
                ClearScreen(field);
                DrawSidePanel();
                RunPauseMenu();
                const std::vector<uint32_t> screen = KitTestingReadPixels();
                const int top = 190 + 50 * cursor;
                const EntryReading selected = ReadEntry(screen, {242, top, 500, 50});
                EXPECT_GE(Contrast(selected.box, selected.darkest), 3.0) << "the label on its box";
                const double veiled = Luminance(screen[size_t(top + 25) * kW + 232]);
                EXPECT_GE(selected.box - veiled, 0.05) << "the box shows against the field beside it";
            }
        }
    }
}

}  // namespace
