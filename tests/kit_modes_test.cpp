// The no-raster mode keeps every piece of kit state that drawing does, and the
// start-up preload hands each picture to its CreateTexture call intact.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_backend.h"
#include "platform/kit_testing.h"

namespace {

// Runs the same drawing calls through a headless kit under different conditions and compares what
// they return, the state they leave and the pixels they produce. Pictures and the font are
// registered as resources before the kit starts, and they outlast a stop, so one test can start
// twice on the same assets until TearDown clears them. RunFrame makes the calls of one frame and
// gathers a KitState for comparison. The preload tests add a fixed order: register the pictures,
// begin the preload, start the kit, then create the textures.
constexpr const char* kFace = SORA_SOURCE_DIR "/tests/fixtures/fonts/pencil.ttf";

std::vector<uint32_t> Gradient(int width, int height, uint32_t seed) {
    std::vector<uint32_t> pixels(size_t(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i) {
        // The factor is odd, so the low 24 bits differ for every texel of a picture below
        // 16,777,216 texels, and a misplaced texel shows up. The top byte keeps each one opaque;
        // texel 0 with seed 1 is 0xFF000001.
        pixels[i] = 0xFF000000u | ((uint32_t(i) * 2654435761u + seed) & 0x00FFFFFFu);
    }
    return pixels;
}

void AddPicture(const char* name, int width, int height, uint32_t seed) {
    std::vector<uint32_t> pixels = Gradient(width, height, seed);
    std::vector<unsigned char> png = KitTestingEncodePng(pixels.data(), width, height);
    KitTestingAddResource(name, "IMAGE", png.data(), png.size());
}

// What a frame leaves behind besides pixels.
struct KitState {
    // Return values in call order, failures included, so a call that fails in only one of the
    // modes makes the states differ.
    std::vector<int> results;
    int renderMode;
    std::vector<int> alphas;
    std::vector<std::string> textKeys;
    // Compares member by member, and the vectors element by element, so the order of the text keys
    // counts as well as their content.
    bool operator==(const KitState&) const = default;
};

// A frame that touches every kind of state: opacity, modes, text, results.
KitState RunFrame(int frame) {
    KitState state;
    auto& r = state.results;
    r.push_back(SetTextureAlpha(1, 100 + frame));
    r.push_back(SetTextureAlpha(0, 255));  // empty slot
    SetRenderMode(1);
    r.push_back(DrawTexture(1, 192, 0, 0, frame * 7, 1024, 768, 0));
    SetRenderMode(0);
    r.push_back(DrawTextureRotated(1, 300, 300, 0, 0, 64, 64, 0.01 * frame, 0));
    r.push_back(DrawTextureScaledCentered(2, 300, 300, 0, 0, 64, 64, 1.5, 0));
    r.push_back(DrawTexture(300, 0, 0, 0, 0, 8, 8, 0));
    // The remainder brings back the strings of frames 0 to 2 in frames 3 to 5, so text seen before
    // is asked for again.
    r.push_back(DrawText(3, 10, 10, "%d", frame % 3));
    r.push_back(DrawText(44, 10, 40, "スコア\n%05d", frame * 100));
    DrawBox(0, 0, 1024, 768, MakeColor(frame, 255, 255, 255));
    DrawCircle(500, 500, 20 + frame, 0x80FF0000);
    // Leaves a different mode behind on odd and even frames, so the recorded mode is not a
    // constant that would match by chance.
    SetRenderMode(frame % 2);
    state.renderMode = KitTestingRenderMode();
    for (int id = 0; id < 4; ++id) state.alphas.push_back(KitTestingTextureAlpha(id));
    state.textKeys = KitTestingTextCacheKeys();
    return state;
}

class KitModes : public ::testing::Test {
protected:
    void TearDown() override {
        // The kit stops first, while the resources it was given are still registered.
        KitTestingStop();
        KitTestingClearResources();
    }
    // Call it through ASSERT_NO_FATAL_FAILURE, so that a failed start ends the test.
    void StartWithAssets() {
        std::vector<unsigned char> font = KitTestingReadFile(kFace);
        ASSERT_FALSE(font.empty()) << "cannot read " << kFace;
        KitTestingAddResource("RC_FONT", "FONTFILE", font.data(), font.size());
        AddPicture("RC_LAYER", 64, 96, 1);
        ASSERT_TRUE(KitTestingStartHeadless());
        ASSERT_EQ(CreateTexture(1, 0, "RC_LAYER", 0, 0), 0);
        // The font resource has to be loaded before the CreateFont calls below ask for its face by
        // name.
        ASSERT_EQ(LoadFontResource(0, "RC_FONT"), 0);
        ASSERT_EQ(CreateFont(3, "Sora Pencil", 24, 0xFFFFFFFF, 500, 0), 0);
        ASSERT_EQ(CreateFont(0, "Sora Pencil", 16, 0xFFFFFFFF, 0, 0), 0);
    }
};

TEST_F(KitModes, NoRasterKeepsTheSameStateAndResultsAndTouchesNoPixel) {
    ASSERT_NO_FATAL_FAILURE(StartWithAssets());
    std::vector<KitState> drawn;
    for (int frame = 0; frame < 6; ++frame) drawn.push_back(RunFrame(frame));
    KitTestingStop();

    ASSERT_TRUE(KitTestingStartHeadless());
    ASSERT_EQ(CreateTexture(1, 0, "RC_LAYER", 0, 0), 0);
    ASSERT_EQ(LoadFontResource(0, "RC_FONT"), 0);
    ASSERT_EQ(CreateFont(3, "Sora Pencil", 24, 0xFFFFFFFF, 500, 0), 0);
    ASSERT_EQ(CreateFont(0, "Sora Pencil", 16, 0xFFFFFFFF, 0, 0), 0);
    // Paints a marker colour while rasterising is still on. The black clears and draws in the loop
    // must not reach the screen, so every pixel has to keep this colour at the end.
    ClearScreen(0xFF123456);
    KitSetRasterise(false);
    // Taken after the set-up, so the later comparison counts only text rendered by the six frames.
    int rendersBefore = KitTestingTextRenders();
    for (int frame = 0; frame < 6; ++frame) {
        ClearScreen(0xFF000000);
        EXPECT_EQ(RunFrame(frame), drawn[size_t(frame)]) << "frame " << frame;
    }
    EXPECT_EQ(KitTestingTextRenders(), rendersBefore);
    for (uint32_t pixel : KitTestingReadPixels()) ASSERT_EQ(pixel, 0xFF123456u);
}

TEST_F(KitModes, TextFirstSeenWithoutRasterDrawsWhenRasterResumes) {
    ASSERT_NO_FATAL_FAILURE(StartWithAssets());
    DrawText(3, 100, 100, "ゲームオーバー");
    std::vector<uint32_t> expected = KitTestingReadPixels();
    KitTestingStop();

    ASSERT_NO_FATAL_FAILURE(StartWithAssets());
    KitSetRasterise(false);
    // The text is first met here with nothing rendered for it; the same string drawn after the
    // switch back must not be taken as already done.
    DrawText(3, 100, 100, "ゲームオーバー");
    KitSetRasterise(true);
    // The first run drew on the screen as the start left it, so the match also relies on a fresh
    // screen being opaque black.
    ClearScreen(0xFF000000);
    DrawText(3, 100, 100, "ゲームオーバー");
    EXPECT_EQ(KitTestingReadPixels(), expected);
}

TEST_F(KitModes, PreloadedPicturesArriveIntactInAnyOrderAndAreFreed) {
    // Sizes of the game's pictures, a few of each.
    struct Picture {
        std::string name;
        int width, height;
    };
    std::vector<Picture> pictures;
    const int kSizes[][2] = {{640, 1536}, {1024, 768}, {525, 700}, {128, 128}, {32, 32}, {1024, 128}};
    // Each of the six sizes comes up three times, as at 0, 6 and 12, but the index is also the
    // seed, so swapping two pictures of equal size is still noticed.
    for (int i = 0; i < 18; ++i) {
        pictures.push_back({"RC_PRELOAD_" + std::to_string(i), kSizes[i % 6][0], kSizes[i % 6][1]});
        AddPicture(pictures.back().name.c_str(), pictures.back().width, pictures.back().height, uint32_t(i));
    }
    KitPreloadImages();
    ASSERT_TRUE(KitTestingStartHeadless());
    KitBeginFrame();
    // Backwards: the last pictures the workers reach are asked for first.
    for (int i = int(pictures.size()) - 1; i >= 0; --i) {
        ASSERT_EQ(CreateTexture(100 + i, 0, pictures[size_t(i)].name.c_str(), 0, 0), 0) << i;
    }
    KitEndFrame();
    // Once every picture has been taken and the frame has ended, no preloaded memory may remain.
    EXPECT_EQ(KitTestingPreloadedBytes(), 0u);
    for (int i = 0; i < int(pictures.size()); ++i) {
        const Picture& p = pictures[size_t(i)];
        ClearScreen(0xFF000000);
        // A 32 by 32 corner fits inside even the smallest picture, so the comparison below stays
        // within every source.
        DrawTexture(100 + i, 0, 0, 0, 0, 32, 32, 0);
        std::vector<uint32_t> screen = KitTestingReadPixels();
        std::vector<uint32_t> source = Gradient(p.width, p.height, uint32_t(i));
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // The two rows have different strides: for a picture 640 wide, x 3 and y 2 is
                // screen index 2051 but source index 1283.
                ASSERT_EQ(screen[size_t(y) * 1024 + x], source[size_t(y) * p.width + x]) << p.name;
            }
        }
    }
}

TEST_F(KitModes, PreloadedPictureWithAnOpaqueKeyShowsWhatIsBehindIt) {
    // Solid white with one red texel: the corner key removes the white, so the
    // picture must no longer be drawn as solid.
    std::vector<uint32_t> pixels(64 * 64, 0xFFFFFFFFu);
    pixels[size_t(10) * 64 + 10] = 0xFFFF0000u;
    std::vector<unsigned char> png = KitTestingEncodePng(pixels.data(), 64, 64);
    KitTestingAddResource("RC_WHITE_KEYED", "IMAGE", png.data(), png.size());
    KitPreloadImages();
    ASSERT_TRUE(KitTestingStartHeadless());
    ASSERT_EQ(CreateTexture(5, 0, "RC_WHITE_KEYED", kCornerKey, 0), 0);
    // A background unlike both white and red tells a keyed texel from one that was drawn.
    ClearScreen(0xFF204060);
    DrawTexture(5, 0, 0, 0, 0, 64, 64, 0);
    std::vector<uint32_t> screen = KitTestingReadPixels();
    EXPECT_EQ(screen[size_t(10) * 1024 + 10], 0xFFFF0000u);
    // This texel was opaque white in the picture, so seeing the background here means that the
    // key, not the file's alpha, decided.
    EXPECT_EQ(screen[size_t(30) * 1024 + 30], 0xFF204060u);
    EXPECT_EQ(screen[0], 0xFF204060u);
}

TEST_F(KitModes, PreloadStopsCleanlyWhenTheKitNeverStarts) {
    for (int i = 0; i < 8; ++i) AddPicture(("RC_UNUSED_" + std::to_string(i)).c_str(), 640, 1536, 7);
    KitPreloadImages();
    // No start and no CreateTexture has taken the pictures, so the shutdown alone must release
    // whatever the preload holds.
    KitShutdown();
    EXPECT_EQ(KitTestingPreloadedBytes(), 0u);
}

}  // namespace
