// Fonts and text: face resolution, cell heights, line breaks, cut texts and the
// cache of rendered lines, with the two test faces of tests/fixtures/fonts and
// one face of the system. With SORA_KIT_TEST_WINDOW=1 (and a display) they run
// through the window's renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_testing.h"

namespace {

constexpr int kW = 1024;
// "Sora Pencil" / "そらえんぴつ", and "Sora Brush" / "そらふで等幅" with taller lines.
constexpr const char* kPencil = SORA_SOURCE_DIR "/tests/fixtures/fonts/pencil.ttf";
constexpr const char* kBrush = SORA_SOURCE_DIR "/tests/fixtures/fonts/brush.ttf";

class KitText : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("SORA_KIT_TEST_WINDOW") != nullptr) {
            ASSERT_TRUE(KitTestingStartWindowed()) << "no display for the window's renderer";
        } else {
            ASSERT_TRUE(KitTestingStartHeadless());
        }
        ClearScreen(0xFF000000);
    }
    void TearDown() override {
        KitTestingStop();
        KitTestingClearResources();
    }

    // Registers a test face as a FONTFILE resource; call it through
    // ASSERT_NO_FATAL_FAILURE, so that a face that fails ends the test.
    void Register(const char* resourceName, const char* path) {
        std::vector<unsigned char> bytes = KitTestingReadFile(path);
        ASSERT_FALSE(bytes.empty()) << "cannot read " << path;
        KitTestingAddResource(resourceName, "FONTFILE", bytes.data(), bytes.size());
        ASSERT_EQ(LoadFontResource(0, resourceName), 0);
    }

    // The rows that hold drawn pixels, and the leftmost drawn column of a band.
    static int LeftmostIn(const std::vector<uint32_t>& screen, int top, int bottom) {
        int left = kW;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < kW; ++x) {
                if (screen[size_t(y) * kW + x] != 0xFF000000u) left = std::min(left, x);
            }
        }
        return left;
    }

    // The text part of the newest cache entry (the key starts with the font).
    static std::string NewestCachedText() {
        std::vector<std::string> keys = KitTestingTextCacheKeys();
        return keys.empty() ? "" : keys.front().substr(sizeof(int));
    }
};

TEST_F(KitText, FaceNamesResolveInEveryLanguageOfTheNameTable) {
    ASSERT_NO_FATAL_FAILURE(Register("RC_PENCIL", kPencil));
    ASSERT_NO_FATAL_FAILURE(Register("RC_BRUSH", kBrush));
    ASSERT_EQ(CreateFont(3, "そらえんぴつ", 24, 0xFFFFFFFF, 500, 0), 0);
    ASSERT_EQ(CreateFont(4, "Sora Brush", 24, 0xFFFFFFFF, 500, 0), 0);
    ASSERT_EQ(CreateFont(5, "そらふで等幅", 24, 0xFFFFFFFF, 500, 0), 0);
    ASSERT_EQ(CreateFont(6, "sora pencil", 24, 0xFFFFFFFF, 500, 0), 0);
    EXPECT_EQ(KitTestingResolvedFamily(3), "Sora Pencil");
    EXPECT_EQ(KitTestingResolvedFamily(4), "Sora Brush");
    EXPECT_EQ(KitTestingResolvedFamily(5), "Sora Brush");
    EXPECT_EQ(KitTestingResolvedFamily(6), "Sora Pencil");
}

TEST_F(KitText, UnknownFacesFallBackToTheFirstRegisteredFace) {
    ASSERT_NO_FATAL_FAILURE(Register("RC_BRUSH", kBrush));
    ASSERT_NO_FATAL_FAILURE(Register("RC_PENCIL", kPencil));
    ASSERT_EQ(CreateFont(3, "No Such Face Anywhere", 24, 0xFFFFFFFF, 500, 0), 0);
    EXPECT_EQ(KitTestingResolvedFamily(3), "Sora Brush");
    // The default slot's face exists on no Linux machine.
    ASSERT_EQ(CreateDefaultFont(0, 16, 0xFFFFFFFF), 0);
    EXPECT_EQ(KitTestingResolvedFamily(0), "Sora Brush");
}

TEST_F(KitText, SystemFacesAreFoundThroughFontconfig) {
    ASSERT_NO_FATAL_FAILURE(Register("RC_PENCIL", kPencil));
    ASSERT_EQ(CreateFont(3, "DejaVu Sans", 24, 0xFFFFFFFF, 500, 0), 0);
    // From fonts-dejavu-core, which tools/install-deps.sh installs for the tests.
    EXPECT_EQ(KitTestingResolvedFamily(3), "DejaVu Sans");
}

TEST_F(KitText, FontSlotsAreZeroTo255) {
    EXPECT_EQ(CreateFont(255, "Sora Pencil", 16, 0xFFFFFFFF, 0, 0), 0);
    EXPECT_EQ(CreateFont(256, "Sora Pencil", 16, 0xFFFFFFFF, 0, 0), 1);
    EXPECT_EQ(CreateFont(-1, "Sora Pencil", 16, 0xFFFFFFFF, 0, 0), 1);
    EXPECT_EQ(CreateDefaultFont(1000, 16, 0xFFFFFFFF), 1);
    EXPECT_EQ(CreateDefaultFont(7, 16, 0xFFFFFFFF), 0);
    EXPECT_EQ(DrawText(255, 0, 0, "x"), 255);
    EXPECT_EQ(DrawText(7, 0, 0, "x"), 7);
}

TEST_F(KitText, WithNoFaceAtAllTextStillDrawsSafely) {
    ASSERT_EQ(CreateFont(3, "No Such Face Anywhere", 24, 0xFFFFFFFF, 500, 0), 0);
    EXPECT_EQ(DrawText(3, 10, 10, "text %d", 5), 3);
}

TEST_F(KitText, CellHeightIsTheLineSkip) {
    ASSERT_NO_FATAL_FAILURE(Register("RC_PENCIL", kPencil));
    ASSERT_NO_FATAL_FAILURE(Register("RC_BRUSH", kBrush));
    for (const char* face : {"Sora Pencil", "Sora Brush"}) {
        for (int height : {10, 16, 18, 24, 26, 32, 48, 72}) {
            ASSERT_EQ(CreateFont(3, face, height, 0xFFFFFFFF, 500, 0), 0);
            EXPECT_EQ(KitTestingLineSkip(3), height) << face << " at " << height;
        }
    }
}

TEST_F(KitText, LineBreakStartsTheNextLineOneCellLowerAtTheSameX) {
    ASSERT_NO_FATAL_FAILURE(Register("RC_PENCIL", kPencil));
    ASSERT_EQ(CreateFont(3, "Sora Pencil", 24, 0xFFFFFFFF, 500, 0), 0);
    DrawText(3, 100, 200, "あいう\nかきく");
    std::vector<uint32_t> both = KitTestingReadPixels();
    int firstLeft = LeftmostIn(both, 200, 224), secondLeft = LeftmostIn(both, 224, 248);
    EXPECT_LT(firstLeft, 130);
    EXPECT_LT(secondLeft, 130);

    // Exactly the two lines drawn one by one, the second 24 pixels lower.
    ClearScreen(0xFF000000);
    DrawText(3, 100, 200, "あいう");
    DrawText(3, 100, 224, "かきく");
    EXPECT_EQ(KitTestingReadPixels(), both);
}

TEST_F(KitText, TextTakesTheSlotColourAndUndefinedSlotsUseSlotZero) {
    ASSERT_NO_FATAL_FAILURE(Register("RC_PENCIL", kPencil));
    ASSERT_EQ(CreateFont(0, "Sora Pencil", 48, 0xFFFF0000, 0, 0), 0);
    EXPECT_EQ(DrawText(77, 100, 100, "■"), 0);
    EXPECT_EQ(DrawText(256, 300, 100, "■"), 0);
    EXPECT_EQ(DrawText(-3, 500, 100, "■"), 0);
    std::vector<uint32_t> screen = KitTestingReadPixels();
    // The middle of the full-width square is solid slot-0 red in all three.
    for (int x : {124, 324, 524}) EXPECT_EQ(screen[size_t(124) * kW + x], 0xFFFF0000u) << x;
    ASSERT_EQ(CreateFont(9, "Sora Pencil", 48, 0xFF00FF00, 0, 0), 0);
    EXPECT_EQ(DrawText(9, 100, 300, "■"), 9);
    EXPECT_EQ(KitTestingReadPixels()[size_t(324) * kW + 124], 0xFF00FF00u);
}

TEST_F(KitText, FormattingIsPrintfCutAtAWholeCharacterWithin1023Bytes) {
    ASSERT_NO_FATAL_FAILURE(Register("RC_PENCIL", kPencil));
    ASSERT_EQ(CreateFont(3, "Sora Pencil", 16, 0xFFFFFFFF, 500, 0), 0);
    DrawText(3, 0, 0, "%3d/100", 7);
    EXPECT_EQ(NewestCachedText(), "  7/100");

    std::string ascii(2000, 'x');
    DrawText(3, 0, 0, "%s", ascii.c_str());
    EXPECT_EQ(NewestCachedText(), std::string(1023, 'x'));

    // Two ASCII bytes and three-byte characters: 2 + 3 x 340 = 1022 fits, the
    // 341st character would end at byte 1025.
    std::string kana = "ab";
    for (int i = 0; i < 600; ++i) kana += "あ";
    DrawText(3, 0, 0, "%s", kana.c_str());
    EXPECT_EQ(NewestCachedText(), kana.substr(0, 1022));
}

TEST_F(KitText, TextFarOffTheScreenDrawsNothingThere) {
    ASSERT_NO_FATAL_FAILURE(Register("RC_PENCIL", kPencil));
    ASSERT_EQ(CreateFont(3, "Sora Pencil", 24, 0xFFFFFFFF, 500, 0), 0);
    DrawText(3, INT_MAX - 5, 100, "abcdef");
    DrawText(3, 100, INT_MAX - 5, "abc\ndef");
    DrawText(3, INT_MIN + 5, 300, "abcdef");
    DrawText(3, 200, INT_MIN, "abc\ndef");
    for (uint32_t pixel : KitTestingReadPixels()) ASSERT_EQ(pixel, 0xFF000000u);
}

// An outlined slot rings its text with one pixel of the outline colour: the
// text itself is drawn as before over it, the ring reaches one pixel beyond
// the text on every side, in either render mode, and the outline is
// rasterised once, beside the text's own cached line.
TEST_F(KitText, AnOutlineRingsTheTextWithOnePixelOfItsColour) {
    ASSERT_NO_FATAL_FAILURE(Register("RC_PENCIL", kPencil));
    constexpr uint32_t kGrey = 0xFF808080u;
    auto drawn = [&](uint32_t outline) {
        ClearScreen(kGrey);
        EXPECT_EQ(CreateFont(4, "Sora Pencil", 48, 0xFFFFFFFF, 500, 0), 0);
        EXPECT_EQ(SetFontOutline(4, outline), 0);
        DrawText(4, 100, 100, "そらのもん");
        return KitTestingReadPixels();
    };
    const std::vector<uint32_t> plain = drawn(0);
    const int rendersBefore = KitTestingTextRenders();
    const std::vector<uint32_t> ringed = drawn(0xFF000020u);
    drawn(0xFF000020u);
    EXPECT_EQ(KitTestingTextRenders() - rendersBefore, 1) << "only the outline is new, and only once";

    struct Box {
        int left = kW, right = -1, top = 768, bottom = -1;
        void Add(int x, int y) {
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    } plainInk, ringedInk;
    int solidKept = 0, solid = 0, ringDark = 0, ring = 0;
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < kW; ++x) {
            const uint32_t p = plain[size_t(y) * kW + x], r = ringed[size_t(y) * kW + x];
            if (p != kGrey) plainInk.Add(x, y);
            if (r != kGrey) ringedInk.Add(x, y);
            // Renderers blend within a few units of the exact result.
            if (p == 0xFFFFFFFFu) solid += 1, solidKept += (r >> 16 & 255) >= 250 && (r & 255) >= 250;
            if (p == kGrey && r != kGrey) ring += 1, ringDark += (r & 255) < 0x60;
        }
    }
    ASSERT_GT(solid, 200);
    EXPECT_EQ(solidKept, solid) << "the text is drawn over its outline";
    EXPECT_GT(ring, 200);
    EXPECT_GT(ringDark, ring / 2) << "the ring is dark";
    EXPECT_EQ(ringedInk.left, plainInk.left - 1);
    EXPECT_EQ(ringedInk.right, plainInk.right + 1);
    EXPECT_EQ(ringedInk.top, plainInk.top - 1);
    EXPECT_EQ(ringedInk.bottom, plainInk.bottom + 1);

    // In the additive mode the text is added as before, over a ring that
    // still darkens: the ring is blended normally.
    ClearScreen(kGrey);
    SetRenderMode(1);
    DrawText(4, 100, 100, "そらのもん");
    SetRenderMode(0);
    const std::vector<uint32_t> added = KitTestingReadPixels();
    int addedRing = 0, addedDark = 0;
    for (size_t i = 0; i < added.size(); ++i) {
        if (plain[i] != kGrey || ringed[i] == kGrey) continue;
        ++addedRing;
        addedDark += (added[i] & 255) < 0x60;
    }
    EXPECT_EQ(addedRing, ring);
    EXPECT_GT(addedDark, ring / 2) << "the ring darkens in the additive mode too";

    // Defining the slot again clears the outline; slots past 255 are refused.
    ASSERT_EQ(CreateFont(4, "Sora Pencil", 48, 0xFFFFFFFF, 500, 0), 0);
    ClearScreen(kGrey);
    DrawText(4, 100, 100, "そらのもん");
    EXPECT_EQ(KitTestingReadPixels(), plain);
    EXPECT_EQ(SetFontOutline(256, 0xFF000000u), 1);
    EXPECT_EQ(SetFontOutline(-1, 0xFF000000u), 1);
}

TEST_F(KitText, UnchangedTextIsRasterisedOnceAndTheCacheIsBounded) {
    ASSERT_NO_FATAL_FAILURE(Register("RC_PENCIL", kPencil));
    ASSERT_EQ(CreateFont(3, "Sora Pencil", 24, 0xFFFFFFFF, 500, 0), 0);
    int before = KitTestingTextRenders();
    for (int frame = 0; frame < 100; ++frame) {
        DrawText(3, 10, 10, "エクステンド!");
        DrawText(3, 10, 40, "%3d/100", 42);
    }
    EXPECT_EQ(KitTestingTextRenders() - before, 2);
    for (int value = 0; value < 3000; ++value) DrawText(3, 10, 10, "%d", value);
    EXPECT_LE(KitTestingTextCacheKeys().size(), 512u);
    EXPECT_EQ(NewestCachedText(), "2999");
}

}  // namespace
