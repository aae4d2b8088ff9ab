// Letterboxing: where the 1024 x 768 picture goes in windows of many sizes,
// and when it is sampled sharp; the overlay's per-second figures.
#include <gtest/gtest.h>

#include "host/presenter.h"

namespace {

struct Case {
    int width, height;
    ScaleMode mode;
    Viewport expected;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.width << "x" << c.height << " " << ScaleModeName(c.mode); }

class Letterbox : public testing::TestWithParam<Case> {};

TEST_P(Letterbox, KeepsTheAspectCentredWithBars) {
    const Case& c = GetParam();
    Viewport v = FitViewport(c.width, c.height, c.mode);
    EXPECT_EQ(v.x, c.expected.x);
    EXPECT_EQ(v.y, c.expected.y);
    EXPECT_EQ(v.width, c.expected.width);
    EXPECT_EQ(v.height, c.expected.height);
    EXPECT_EQ(v.nearest, c.expected.nearest);
}

constexpr ScaleMode kFit = ScaleMode::Fit;
constexpr ScaleMode kInteger = ScaleMode::Integer;

INSTANTIATE_TEST_SUITE_P(
    WindowSizes, Letterbox,
    testing::Values(
        // The default window: texel for pixel.
        Case{1024, 768, kFit, {0, 0, 1024, 768, true}},
        Case{1024, 768, kInteger, {0, 0, 1024, 768, true}},
        Case{1024, 768, ScaleMode::Smooth, {0, 0, 1024, 768, false}},
        // High-DPI 2x, and a whole factor with bars.
        Case{2048, 1536, kFit, {0, 0, 2048, 1536, true}},
        Case{2148, 1536, kFit, {50, 0, 2048, 1536, true}},
        // 1080p: fit is smooth, integer keeps 1x.
        Case{1920, 1080, kFit, {240, 0, 1440, 1080, false}},
        Case{1920, 1080, kInteger, {448, 156, 1024, 768, true}},
        Case{1920, 1080, ScaleMode::Sharp, {240, 0, 1440, 1080, true}},
        // 1440p and 4K.
        Case{2560, 1440, kFit, {320, 0, 1920, 1440, false}},
        Case{3840, 2160, kFit, {480, 0, 2880, 2160, false}},
        Case{3840, 2160, kInteger, {896, 312, 2048, 1536, true}},
        // Within 2 % of a whole factor: thin bars rather than a blur.
        Case{1040, 780, kFit, {8, 6, 1024, 768, true}},
        Case{1100, 825, kFit, {0, 0, 1100, 825, false}},
        // A tall window: bars above and below.
        Case{768, 1024, kFit, {0, 224, 768, 576, false}},
        // Smaller than the picture: integer cannot help, so it shrinks smoothly.
        Case{800, 600, kFit, {0, 0, 800, 600, false}},
        Case{800, 600, kInteger, {0, 0, 800, 600, false}},
        // A minimised window.
        Case{0, 0, kFit, {0, 0, 0, 0, true}}));

TEST(Letterbox, ScaleModesHaveNames) {
    for (ScaleMode mode : {ScaleMode::Fit, ScaleMode::Integer, ScaleMode::Sharp, ScaleMode::Smooth}) {
        ScaleMode parsed = ScaleMode::Smooth;
        EXPECT_TRUE(ParseScaleMode(ScaleModeName(mode), parsed));
        EXPECT_EQ(parsed, mode);
    }
    ScaleMode parsed;
    EXPECT_FALSE(ParseScaleMode("stretch", parsed));
}

TEST(FrameStats, ReportsTheLastWholeSecond) {
    constexpr int64_t kMs = 1000000;
    FrameStats stats;
    int64_t now = 0;
    // Frames of 16 ms with one of 40 ms; the figures appear once a second
    // has passed.
    for (int frame = 0; frame < 200 && stats.Figures().framesPerSecond == 0; ++frame) {
        now += frame == 30 ? 40 * kMs : 16 * kMs;
        stats.Frame(now, frame == 10 ? 9 * kMs : 2 * kMs);
    }
    EXPECT_GT(stats.Figures().framesPerSecond, 55);
    EXPECT_LT(stats.Figures().framesPerSecond, 65);
    EXPECT_DOUBLE_EQ(stats.Figures().worstFrameMillis, 40);
    EXPECT_DOUBLE_EQ(stats.Figures().worstWorkMillis, 9);
}

}  // namespace
