// The scenery of the ten stage scenes: which pictures each scene scrolls, how
// fast, in which blend mode, and the fade box drawn over them, read back from
// the pixels of the headless kit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "enemies/stage_scripts.h"
#include "platform/kit.h"
#include "platform/kit_backend.h"
#include "platform/kit_testing.h"
#include "shell/game_state.h"

namespace {

constexpr int kFirstLayer = 208;
constexpr int kLastLayer = 224;
constexpr int kLayerHeight = 1536;

// A layer as the scenery tables give it: v = times * StageClock / divisor,
// whole-number division.
struct Layer {
    int texture;
    int times;
    int divisor;
    bool additive;
};

const std::vector<Layer> kStageLayers[] = {
    {},
    {{208, 2, 1, false}, {209, 1, 1, false}},
    {{210, 1, 1, false}, {211, 2, 1, true}, {212, 3, 1, false}, {213, 5, 2, false},
     {214, 3, 1, false}},
    {{215, 1, 1, false}, {216, 2, 1, false}, {217, 1, 1, false}},
    {{218, 1, 1, false}, {219, 2, 1, false}, {220, 2, 5, false}, {221, 3, 1, false},
     {222, 2, 1, false}, {223, 1, 1, false}},
    {{224, 7, 1, false}},
};

const Layer* FindLayer(int scene, int texture) {
    for (const Layer& layer : kStageLayers[(scene + 1) / 2]) {
        if (layer.texture == texture) return &layer;
    }
    return nullptr;
}

std::string SceneAt(int scene, int clock) {
    return "scene " + std::to_string(scene) + ", clock " + std::to_string(clock);
}

struct Rgb {
    int r, g, b;
};

Rgb At(const std::vector<uint32_t>& screen, int x, int y) {
    const uint32_t c = screen[size_t(y) * kScreenWidth + x];
    return {int(c >> 16) & 255, int(c >> 8) & 255, int(c) & 255};
}

class Backdrop : public ::testing::Test {
protected:
    // Dark blue: an additive layer keeps it, a normal one covers it.
    static constexpr uint32_t kBackground = 0xFF000060u;

    static void SetUpTestSuite() {
        ASSERT_TRUE(KitTestingStartHeadless());
        // Transparent but for three yellow stripes of one, two and three rows
        // at rows 0, 512 and 1024: where they land on screen shows the row the
        // layer starts at, whatever the fade box does to their colour.
        std::vector<uint32_t> striped(640 * kLayerHeight, 0x00000000u);
        for (int stripe = 0; stripe < 3; ++stripe) {
            for (int row = 512 * stripe; row <= 512 * stripe + stripe; ++row) {
                for (int x = 0; x < 640; ++x) striped[size_t(row) * 640 + x] = 0xFFFFFF00u;
            }
        }
        AddPicture("TEST_STRIPES", striped);
        AddPicture("TEST_WHITE", std::vector<uint32_t>(640 * kLayerHeight, 0xFFFFFFFFu));
    }
    static void TearDownTestSuite() {
        KitTestingStop();
        KitTestingClearResources();
    }
    void SetUp() override {
        Game = GameState{};
        ShowOnly(0, nullptr);
    }

    static void AddPicture(const char* name, const std::vector<uint32_t>& pixels) {
        const std::vector<unsigned char> png =
            KitTestingEncodePng(pixels.data(), 640, kLayerHeight);
        KitTestingAddResource(name, "IMAGE", png.data(), png.size());
    }

    // Only this scenery slot holds a picture; the others are empty and draw
    // nothing.
    static void ShowOnly(int texture, const char* picture) {
        for (int id = kFirstLayer; id <= kLastLayer; ++id) {
            CreateTexture(id, 0, "NO_SUCH_PICTURE", 0, 0);
        }
        if (picture) { ASSERT_EQ(CreateTexture(texture, 0, picture, 0, 0), kTextureOk); }
    }

    static std::vector<uint32_t> Draw(int scene, int clock, uint32_t background) {
        ClearScreen(background);
        StageClock = clock;
        DrawStageBackdrop(scene);
        EXPECT_EQ(KitTestingRenderMode(), 0) << "scene " << scene << ": back to normal blending";
        return KitTestingReadPixels();
    }
};

// Rows of one screen column that show a stripe when the layer starts at row sy
// of its picture, wrapping round its 1536 rows.
std::vector<bool> ExpectedStripes(int sourceY) {
    std::vector<bool> rows(kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y) {
        const int row = ((sourceY + y) % kLayerHeight + kLayerHeight) % kLayerHeight;
        rows[y] = row == 0 || (row >= 512 && row <= 513) || (row >= 1024 && row <= 1026);
    }
    return rows;
}

std::vector<bool> StripesSeen(const std::vector<uint32_t>& screen, int x) {
    std::vector<bool> rows(kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y) rows[y] = At(screen, x, y).g > 100;
    return rows;
}

TEST_F(Backdrop, EachSceneScrollsItsOwnLayersAtTheirSpeedsAndBlendModes) {
    const int clocks[] = {0, 1, 26, 27, 333, 1001, 2999};
    for (int texture = kFirstLayer; texture <= kLastLayer; ++texture) {
        ShowOnly(texture, "TEST_STRIPES");
        for (int scene = 1; scene <= 10; ++scene) {
            for (int clock : clocks) {
                // The opening flash of a road scene whitens everything.
                if (scene % 2 == 1 && clock < 26) continue;
                const std::vector<uint32_t> screen = Draw(scene, clock, kBackground);
                const std::string where = "texture " + std::to_string(texture) + ", " +
                                          SceneAt(scene, clock);
                const Layer* layer = FindLayer(scene, texture);
                if (!layer) {
                    EXPECT_EQ(StripesSeen(screen, 300), std::vector<bool>(kScreenHeight, false))
                        << where << ": not a layer of this scene";
                    continue;
                }
                const int v = layer->times * clock / layer->divisor;
                const std::vector<bool> expected = ExpectedStripes(1024 - v % kLayerHeight);
                EXPECT_EQ(StripesSeen(screen, 300), expected) << where;
                EXPECT_EQ(StripesSeen(screen, 831), expected) << where << ", right edge";
                EXPECT_EQ(StripesSeen(screen, 191), std::vector<bool>(kScreenHeight, false))
                    << where << ": the layer starts at x = 192";
                // On a stripe row, an additive layer keeps the background's blue.
                int stripeRow = 0;
                while (!expected[stripeRow]) ++stripeRow;
                EXPECT_EQ(At(screen, 300, stripeRow).b > 40, layer->additive) << where;
            }
        }
    }
}

TEST_F(Backdrop, RoadScenesOpenWithAnAdditiveWhiteFlash) {
    struct Flash {
        int clock, alpha;
    };
    const Flash flashes[] = {{0, 255}, {1, 245}, {10, 155}, {25, 5}, {26, 0}, {400, 0}};
    for (int scene : {1, 3, 5, 7, 9}) {
        for (const Flash& f : flashes) {
            const Rgb got = At(Draw(scene, f.clock, kBackground), 500, 400);
            const std::string where = SceneAt(scene, f.clock);
            EXPECT_NEAR(got.r, f.alpha, 3) << where;
            EXPECT_NEAR(got.g, f.alpha, 3) << where;
            // Added to the blue below, not laid over it.
            EXPECT_NEAR(got.b, std::min(255, 0x60 + f.alpha), 3) << where;
        }
    }
}

TEST_F(Backdrop, BossScenesDarkenToAQuarterExceptTheWaterfall) {
    const int clocks[] = {0, 1, 32, 64, 65, 1000};
    for (int scene : {2, 4, 6, 8, 10}) {
        for (int clock : clocks) {
            const Rgb got = At(Draw(scene, clock, 0xFFFFFFFFu), 500, 400);
            const double alpha = scene == 6 ? 0 : std::min(clock, 64);
            // Scene 4 lays its faint red tint first, even with its lowest layer
            // missing.
            double r = 255, g = 255;
            if (scene == 4) {
                r += (0x90 - r) * 9 / 255;
                g -= g * 9 / 255;
            }
            const std::string where = SceneAt(scene, clock);
            EXPECT_NEAR(got.r, r * (255 - alpha) / 255, 3) << where;
            EXPECT_NEAR(got.g, g * (255 - alpha) / 255, 3) << where;
            EXPECT_NEAR(got.b, g * (255 - alpha) / 255, 3) << where;
        }
    }
}

TEST_F(Backdrop, TheDarkeningStopsGrowingAtSixtyFour) {
    for (int scene : {2, 4, 8, 10}) {
        const std::vector<uint32_t> at63 = Draw(scene, 63, 0xFFFFFFFFu);
        const std::vector<uint32_t> at64 = Draw(scene, 64, 0xFFFFFFFFu);
        EXPECT_FALSE(at63 == at64) << "scene " << scene;
        EXPECT_TRUE(Draw(scene, 65, 0xFFFFFFFFu) == at64) << "scene " << scene;
        EXPECT_TRUE(Draw(scene, 5000, 0xFFFFFFFFu) == at64) << "scene " << scene;
    }
}

TEST_F(Backdrop, TheMistGateTintLiesOverItsLowestLayerAndUnderTheRest) {
    ShowOnly(210, "TEST_WHITE");
    const Rgb tinted = At(Draw(4, 0, kBackground), 500, 400);
    EXPECT_NEAR(tinted.r, 251, 3);
    EXPECT_NEAR(tinted.g, 246, 3);
    const Rgb road = At(Draw(3, 30, kBackground), 500, 400);
    EXPECT_NEAR(road.g, 255, 3) << "the road scene has no tint";

    // Under the additive layer: the white it adds saturates over the tint.
    ShowOnly(211, "TEST_WHITE");
    const Rgb added = At(Draw(4, 0, 0xFF000000u), 500, 400);
    EXPECT_NEAR(added.g, 255, 3) << "the tint comes before the additive layer";

    ShowOnly(212, "TEST_WHITE");
    const Rgb over = At(Draw(4, 0, kBackground), 500, 400);
    EXPECT_NEAR(over.r, 255, 3);
    EXPECT_NEAR(over.g, 255, 3) << "a higher layer covers the tint";
}

TEST_F(Backdrop, ScenesOutsideTheStagesDrawNothing) {
    ShowOnly(208, "TEST_WHITE");
    ClearScreen(kBackground);
    const std::vector<uint32_t> before = KitTestingReadPixels();
    for (int scene : {0, 11, -1}) {
        EXPECT_TRUE(Draw(scene, 50, kBackground) == before) << "scene " << scene;
    }
}

}  // namespace
